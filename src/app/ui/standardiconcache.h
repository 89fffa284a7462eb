#pragma once

#include <QHash>
#include <QIcon>
#include <QProxyStyle>

// Keeps the style's standard icons once made. Every page window asks for
// the same title-bar and system-menu icons, and the style would otherwise
// read their image files again for each window. The window-control icons
// are the program's own drawings: reading the style's files for them made
// every start load and probe all image format plugins.
class CStandardIconCache final : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

private:
    mutable QHash<quint64, QIcon> m_icons;
};

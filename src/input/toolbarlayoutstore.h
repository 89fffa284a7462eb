#pragma once

// The toolbar layout record of the running program: loaded once, held, and
// saved when the options page hands over a new one; layoutChanged tells the
// toolbar to rebuild (also when only the label and icon bits changed with
// it). Reached through g_pToolbarLayout, which the bars of the main window
// set while they exist; a test builds its own over a temporary file.

#include "toolbarlayout.h"

#include <QObject>
#include <QString>

class CToolbarLayoutStore final : public QObject
{
    Q_OBJECT

public:
    // Loads the record of file (normalised; the default when unreadable).
    explicit CToolbarLayoutStore(const QString &file, QObject *parent = nullptr);

    const ToolbarLayout &layout() const { return m_layout; }
    const QString &file() const { return m_file; }

    // Normalises, holds and saves the layout and announces it. False when
    // the record could not be written; the toolbar follows it either way.
    bool SetLayout(const ToolbarLayout &layout);

Q_SIGNALS:
    void layoutChanged();

private:
    QString m_file;
    ToolbarLayout m_layout;
};

extern CToolbarLayoutStore *g_pToolbarLayout;

/*
 * Holds the tab control in a fixed toolbar and draws a one pixel border around it. The band's
 * height follows the tab control's bandHeightChanged signal, down to nothing when there are no
 * rows. Whether the user wants the band is kept in m_shown, which LoadStyle reads from the
 * settings and SaveStyle writes back.
 */
#include "tabbarband.h"

#include "comsystem.h"
#include "settings.h"
#include "tabctrlex.h"

#include <QLayout>
#include <QPainter>

namespace {
const QString TabBarSection = QStringLiteral("TabBar");
const QString StyleKey = QStringLiteral("Style");
} // namespace

CTabBarBand::CTabBarBand(QWidget *parent)
    : QToolBar(parent)
    , m_tabs(new CTabCtrlEx(this))
{
    setObjectName(QStringLiteral("TabBarBand"));
    setMovable(false);
    setFloatable(false);
    setAllowedAreas(Qt::TopToolBarArea);
    // The band draws its own border; the style adds nothing around the tabs.
    setStyleSheet(QStringLiteral("QToolBar { border: 0px; padding: %1px; spacing: 0px; }").arg(BorderWidth));
    layout()->setContentsMargins(0, 0, 0, 0);
    addWidget(m_tabs);
    connect(m_tabs, &CTabCtrlEx::bandHeightChanged, this, &CTabBarBand::FollowTabHeight);
    // The signal reports only later changes, so the first height is taken over here.
    FollowTabHeight(m_tabs->BandHeight());
    setVisible(m_shown);
    // Only the tab bar command shows or hides the band.
    toggleViewAction()->setVisible(false);
}

void CTabBarBand::ApplySettings(const CComSystem &system)
{
    m_tabs->SetTabWidth(system.GetTabWidth());
    m_tabs->SetAlwaysShow(system.IsOption(OptionTabBar, TabBarOption::AlwaysShow));
}

void CTabBarBand::LoadStyle(const QString &settingsFile)
{
    // A value other than 0 hides the band, not just 1.
    SetBandShown(ReadSettingInt(TabBarSection, StyleKey, 1, settingsFile) == 0);
}

bool CTabBarBand::SaveStyle(const QString &settingsFile) const
{
    return WriteSettingInt(TabBarSection, StyleKey, m_shown ? 0 : 1, settingsFile);
}

void CTabBarBand::SetBandShown(bool shown)
{
    // Kept apart from isVisible(), which is also false while the main window is hidden, so
    // SaveStyle writes the user's choice.
    m_shown = shown;
    setVisible(shown);
}

void CTabBarBand::SetFlatLook(bool flat)
{
    m_tabs->SetFlatLook(flat);
    update();
}

// Tabs 24 pixels high give a band of 24 + 2 = 26.
void CTabBarBand::FollowTabHeight(int height)
{
    // Without rows the band collapses completely, border included.
    setFixedHeight(height > 0 ? height + 2 * BorderWidth : 0);
}

void CTabBarBand::paintEvent(QPaintEvent *)
{
    if (height() == 0)
        return;
    QPainter painter(this);
    const QPalette &pal = palette();
    // With a one pixel pen, drawRect reaches one pixel further right and down than the rectangle's
    // size, so the outline is made one smaller to stay inside the widget.
    const QRect outer = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(rect(), pal.color(QPalette::Button));
    if (m_tabs->IsFlatLook()) {
        painter.setPen(pal.color(QPalette::Dark));
        painter.drawRect(outer);
    } else {
        // Dark shadow outside, highlight inside on the top and left.
        painter.setPen(pal.color(QPalette::Shadow));
        painter.drawRect(outer);
        painter.setPen(pal.color(QPalette::Light));
        painter.drawLine(1, 1, width() - 2, 1);
        painter.drawLine(1, 1, 1, height() - 2);
    }
}

#pragma once

// The band of its own below the main window's toolbars that holds the tab
// bar: no gripper, as high as the tab rows (nothing at all without rows), and
// shown or hidden by the user with "TabBar"/"Style" remembering the choice
// (1 hidden, 0 shown).

#include <QToolBar>

class CComSystem;
class CTabCtrlEx;

class CTabBarBand final : public QToolBar
{
    Q_OBJECT

public:
    explicit CTabBarBand(QWidget *parent = nullptr);

    CTabCtrlEx *TabCtrl() const { return m_tabs; }

    // Tab width ("TabBar"/"Width") and always-show ("Option"/"TabBar" 0x1).
    void ApplySettings(const CComSystem &system);

    // Reads "TabBar"/"Style" (default 1: hidden) when the main window is made.
    void LoadStyle(const QString &settingsFile);
    // Writes the band's hidden state back when the main window goes away.
    bool SaveStyle(const QString &settingsFile) const;

    bool IsBandShown() const { return m_shown; }
    void SetBandShown(bool shown);
    // Command 32816 "タブバー": hides the band when it is shown, else shows it.
    void ToggleBand() { SetBandShown(!m_shown); }

    // The tab look and the band's own border follow the flat-menu choice.
    void SetFlatLook(bool flat);

    static constexpr int BorderWidth = 1;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void FollowTabHeight(int height);

    CTabCtrlEx *m_tabs;
    bool m_shown = false;
};

#pragma once

// The general settings of "Brambleway.ini": read once at start-up with their
// defaults and range checks, answered from memory, written the moment they
// change (and only then). Every change is announced, so the bars and windows
// that show a setting follow it at once. Reached through g_pComSystem; a test
// may construct its own instance over any settings file.

#include "optionbits.h"

#include <QObject>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>

// Option categories (option words "Option"/...).
enum OptionCategory : int {
    OptionMain = 0,
    OptionWindow = 1,
    OptionAddressBar = 2,
    OptionSearchBar = 3,
    OptionFavorites = 4,
    OptionHistoryBar = 5, // no word of its own: selects the closed-page limit only
    OptionTool = 6,
    OptionTabBar = 7,
    OptionSecurity = 8,
};

class CComSystem final : public QObject
{
    Q_OBJECT

public:
    explicit CComSystem(const QString &settingsFile, QObject *parent = nullptr);

    // Creates g_pComSystem over ProfilePaths::settingsFile() and loads it.
    static bool InitInstance();
    static void ExitInstance(); // safe when absent; writes nothing
    // The program's settings, or the built-in defaults for the parts that
    // run without them (a test of one window): the one home of every default.
    static const CComSystem &Current();

    void Load(); // reads every field in the documented order

    const QString &settingsFile() const { return m_file; }

    // MainFrame/State
    bool IsState(quint32 mask) const;
    void SetState(quint32 mask, bool on, bool save);
    void ToggleState(quint32 mask);
    quint32 GetState() const { return m_state; }
    // Bits of MainFrame/State kept in memory only.
    static constexpr quint32 StateSessionOnlyBits = MainState::NewPageRepeatsBlank;

    // MainFrame/DLCtrl (0x400 always set)
    quint32 GetDLCtrl() const { return m_dlCtrl; }
    quint32 SetDLCtrl(quint32 value);
    void ToggleDLCtrl(quint32 mask);

    // Option words
    bool IsOption(int category, quint32 mask) const;
    quint32 GetOption(int category) const;
    void SetOption(int category, quint32 word);
    int GetOptionMode(int category, quint32 mask) const;
    static quint32 SetOptionMode(quint32 mask, quint32 word, int mode);

    // History sizes (categories 2, 3, 5)
    int GetHistoryCount(int category) const;
    void SetHistoryCount(int category, int n);

    // How many closed pages the closed-page list keeps (0-255). Stored as
    // "HistoryBar"/"Count", the name files already carry; category 5 of the
    // history sizes is the same value (historyCountChanged announces it).
    static constexpr quint8 DefaultClosedPageLimit = 99;
    int GetClosedPageLimit() const { return m_closedPageLimit; }
    void SetClosedPageLimit(int n) { SetHistoryCount(OptionHistoryBar, n); }

    // HistoryBar/State
    bool IsHistoryBarState(quint32 mask) const;
    void SetHistoryBarState(quint32 mask, bool on);

    // Single values ("%d", written when they differ; no range check here)
    int GetAutoRefreshTimer() const { return m_autoRefresh; }
    void SetAutoRefreshTimer(int seconds);
    int GetZoom() const { return m_zoom; }
    void SetZoom(int percent);
    int GetTabWidth() const { return m_tabWidth; }
    void SetTabWidth(int width);
    int GetWindowMax() const { return m_windowMax; }
    void SetWindowMax(int n);
    int GetBrowseManagerTimer() const { return m_browseManagerTimer; }
    void SetBrowseManagerTimer(int seconds);
    int GetFaviconDays() const { return m_faviconDays; }
    void SetFaviconDays(int days);
    int GetBrowseManagerCount() const { return m_browseManagerCount; }
    void SetBrowseManagerCount(int n);

    // WebFrame/Window and WebFrame/Style
    bool GetChildSize(int &width, int &height) const;
    void SetChildSize(int width, int height);
    quint32 GetChildStyle() const { return m_childStyle; }
    void SetChildStyle(quint32 value);

    // Option/Index: the options dialog's page shown last (0-18, default 0).
    static constexpr int LastOptionPage = 18;
    int GetOptionIndex() const { return m_optionIndex; }
    void SetOptionIndex(int index);

    // ExtractTool/State: read from the file on every call
    QString GetExtractFilter() const;
    void SetExtractFilter(const QString &text);
    static QString DefaultExtractFilter();

    // The single values, as valueChanged names them.
    enum class Value {
        AutoRefreshTimer,
        Zoom,
        TabWidth,
        WindowMax,
        BrowseManagerTimer,
        FaviconDays,
        BrowseManagerCount,
        ExtractFilter,
    };
    Q_ENUM(Value)

Q_SIGNALS:
    // changedBits: the bits that differ from before (never 0).
    void stateChanged(quint32 changedBits);
    void dlCtrlChanged(quint32 changedBits);
    void optionChanged(int category, quint32 changedBits);
    void historyCountChanged(int category, int count);
    void historyBarStateChanged(quint32 changedBits);
    void valueChanged(CComSystem::Value value);

private:
    // The default of each category's word (0 for the history bar, which has none).
    static constexpr std::array<quint32, 9> DefaultOptionWords = {
        MainOption::Default,    WindowOption::Default, BarOption::Default,
        BarOption::Default,     FavoritesOption::Default, 0,
        ToolOption::Default,    TabBarOption::Default, SecurityOption::Default,
    };

    void WriteState();
    template<typename T>
    void StoreValue(T &field, int value, const QString &section, const QString &key, Value which);

    QString m_file;
    quint32 m_state = MainState::Default;
    quint32 m_childSize = 0;
    quint32 m_childStyle = 2;
    quint32 m_dlCtrl = NewWindowDLCtrl::Default | NewWindowDLCtrl::AlwaysSet;
    qint32 m_autoRefresh = 60;
    qint16 m_zoom = 100;
    qint16 m_tabWidth = 150;
    quint8 m_historyBarState = HistoryBarState::Default;
    std::array<quint32, 9> m_options = DefaultOptionWords;
    qint32 m_windowMax = 30;
    qint16 m_browseManagerTimer = 10;
    qint8 m_faviconDays = 30;
    qint8 m_browseManagerCount = 1;
    quint8 m_addressCount = 20;
    quint8 m_searchCount = 20;
    quint8 m_closedPageLimit = DefaultClosedPageLimit;
    qint32 m_optionIndex = 0;
};

extern CComSystem *g_pComSystem;

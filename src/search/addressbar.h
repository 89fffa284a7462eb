#pragma once

// The address bar: the address field (an editable drop-down list of the typed
// addresses, newest first, with completion while typing) and the go button
// 35001. It shows the active window's address and opens what the user types,
// picks or drops where the "AddressBar" option word says. It asks for every
// opening and command by signal; the main window connects them.
//
// The history lives in "AddressBar.ini" of the profile folder: read when the
// bar is made, rewritten (or, with "Main" bit 0x8, deleted) when it goes.
// User-interface thread only.

#include "optionbits.h"
#include "barhistoryfile.h"
#include "comsystem.h"
#include "pageopenmode.h"

#include <QColor>
#include <QIcon>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class CAddressComboBox;
class CAddressEdit;
class QAction;
class QComboBox;
class QCompleter;
class QDropEvent;
class QKeyEvent;
class QLineEdit;
class QStringListModel;
class QToolButton;

class CAddressBar final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int GoButtonCommand = 35001;
    static constexpr int MaxAddressLength = 2047;
    // Bits of the general "Main" option word read here.
    static constexpr quint32 DeleteHistoryOnExitOption = MainOption::DeleteAddressHistoryAtExit;
    static constexpr quint32 SiteIconsOffOption = MainOption::SiteIconsOff;
    // The field's background while the active page has blocked content.
    static constexpr QRgb BlockedHighlightColor = 0xFFFF6060; // RGB 255, 96, 96

    // The site icon of an address; a null icon means none (the picture given
    // to RefreshIcon is shown).
    using SiteIconLookup = std::function<QIcon(const QString &address)>;
    // More addresses to complete from (visited pages), asked at each edit.
    using CompletionSource = std::function<QStringList()>;

    // Reads the history file of the profile folder with the history count of
    // the settings (no profile folder: no history file at all).
    explicit CAddressBar(QWidget *parent = nullptr);
    // Writes the history file, or deletes it when "Main" bit 0x8 is set.
    ~CAddressBar() override;

    // --- What the main window shows -----------------------------------------------

    // The active window's address. Nothing happens when the field already
    // holds it (ignoring case). While the user is editing the field (it has
    // the focus and was typed into, or a list is open) the typed text stays;
    // the address is shown when the field loses the focus without opening.
    void SetAddress(const QString &url);
    QString Text() const;
    // The light-red background of a page with blocked content.
    void SetBlockedHighlight(bool on);
    bool IsBlockedHighlight() const { return m_highlight; }

    // --- Site icons ---------------------------------------------------------------

    void SetSiteIconLookup(SiteIconLookup lookup);
    // noSiteIcon is image 0 of the shared image list: shown for addresses
    // without a site icon and for everything while site icons are off
    // ("Main" bit 0x2000). Sets the icon of the field and of every entry
    // again (also after site icons were switched on or off).
    void RefreshIcon(const QIcon &noSiteIcon);
    // The site icon the list shows for its entry index.
    QIcon ListIcon(int index) const;
    // A site icon was fetched for the address prefix: the entries beginning
    // with it (ignoring case), and the field when its text does, look their
    // icons up again.
    void RefreshIconsForPrefix(const QString &prefix);
    // The go button's picture (from the toolbar bitmap).
    void SetGoButtonIcon(const QIcon &icon);

    // --- Completion ---------------------------------------------------------------

    // The addresses of the open pages, completed from besides the history.
    void SetOpenPageAddresses(const QStringList &addresses);
    void SetCompletionSource(CompletionSource source);

    // --- History ------------------------------------------------------------------

    QStringList History() const { return m_history.Entries(); }
    int HistoryCount() const { return m_history.Count(); }
    // A new history count, applied to the list at once (0 to 255).
    void SetHistoryCount(int count);
    QString HistoryFile() const { return m_history.File(); }
    // Rewrites the history file from the list (removed when the list is
    // empty). False when it could not be written.
    bool SaveHistory();
    // Empties the list and removes the file (private-data cleanup, and the
    // exit with "Main" bit 0x8). False when the file could not be removed.
    bool DeleteHistoryFile();
    // Whether a change of the history is still to be written.
    bool IsHistorySavePending() const { return m_history.IsSavePending(); }

    // --- Commands routed here -----------------------------------------------------

    // 32819: the field gets the focus with its whole text selected.
    void FocusAndSelectAll();
    // Opens the list, the field keeping the keyboard.
    void ShowDropDown();
    // A plain F4 that no binding took elsewhere in the main window: opens or
    // closes the list.
    void ToggleDropDown();
    bool IsDropDownOpen() const;
    // 35001: opens the field's text with the go button's open mode.
    void ExecuteGoButton();

    // Edit commands by focus: true while the keyboard is in the field (or in
    // its open list); then undo 32791, cut 32792, copy 32793, paste 32797 and
    // select all 32798 run on the field. Other ids are ignored.
    bool HasEditFocus() const;
    void ExecuteEditCommand(int id);
    // Menu state of those commands, for the field.
    bool IsEditCommandEnabled(int id) const;

    // --- Parts, for the toolbar and tests -----------------------------------------

    QComboBox *comboBox() const;
    QLineEdit *lineEdit() const;
    QToolButton *goButton() const { return m_goButton; }
    QCompleter *completer() const { return m_completer; }

Q_SIGNALS:
    // Open text in the place mode names (never PageOpenNothing). asTyped:
    // text as the user typed it, to be completed into an address; false for
    // dropped files, which are paths or addresses already.
    void openRequested(const QString &text, PageOpenMode mode, bool asTyped);
    // A key in the field ran a main-window command (Ctrl+W: 32885).
    void commandRequested(int id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Open(const QString &text, quint32 action);
    bool HandleFieldKey(QKeyEvent *event);
    bool HandleListKey(QKeyEvent *event);
    bool RunBindingStages(QKeyEvent *event, bool editingOnly);
    bool HandleDrag(QEvent *event);
    void DropFiles(const QStringList &paths);
    bool IsUserEditing() const;
    void ShowAddress(const QString &url);
    void SyncList(int selected);
    void UpdateGoTooltip();
    void MarkCompletionStale();
    void RefreshCompletion();
    QIcon IconFor(const QString &address) const;
    void SetFieldIcon(const QIcon &icon);
    void SetListIcon(int index, const QIcon &icon);
    bool SuggestionsShown() const;

    CBarHistoryFile m_history{MaxAddressLength, QStringLiteral("AddressBar.ini"), OptionAddressBar,
                              DeleteHistoryOnExitOption};
    CAddressComboBox *m_combo = nullptr;
    CAddressEdit *m_edit = nullptr;
    QToolButton *m_goButton = nullptr;
    QAction *m_fieldIconAction = nullptr;
    QCompleter *m_completer = nullptr;
    QStringListModel *m_completionModel = nullptr;
    QStringList m_openPageAddresses;
    CompletionSource m_completionSource;
    bool m_completionStale = true;
    SiteIconLookup m_siteIconLookup;
    QIcon m_noSiteIcon;
    qint64 m_fieldIconKey = 0;
    QString m_pendingAddress;
    bool m_hasPendingAddress = false;
    bool m_highlight = false;
};

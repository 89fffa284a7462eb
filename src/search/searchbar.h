#pragma once

// The search bar: the search field (an editable drop-down list of the
// searched texts, newest first, with the current site's name in gray while
// it is empty and unfocused), the search button 35002 with the menu of
// search sites, and the find (35003, 35004), select-word (35005) and
// automatic-marking (35006) buttons. Text is searched on the web with a
// search site and opens where the "SearchBar" option word says; the find and
// mark buttons hand their work to the main window's commands, which reach
// the field through SearchFieldPort.
//
// The history lives in "SearchBar.ini" of the profile folder: read when the
// bar is made, rewritten (or, with "Main" bit 0x10, deleted) when it goes.
// User-interface thread only.

#include "optionbits.h"
#include "barhistoryfile.h"
#include "comsystem.h"
#include "pageopenmode.h"
#include "searchfieldport.h"
#include "searchurlbuilder.h"

#include <QChar>
#include <QHash>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

// baroptions.h; not included here, where its helpers would meet the main
// window's own of the same name.
enum BarOpenAction : quint32;

class CAddressComboBox;
class CAddressEdit;
class QComboBox;
class QDropEvent;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QToolButton;

class CSearchBar final : public QWidget, public SearchFieldPort
{
    Q_OBJECT

public:
    static constexpr int SearchButtonCommand = 35002;
    static constexpr int FindNextButtonCommand = 35003;
    static constexpr int FindPreviousButtonCommand = 35004;
    static constexpr int SelectWordButtonCommand = 35005;
    static constexpr int MarkingButtonCommand = 35006;
    static constexpr int MaxTextLength = 255;
    // The "Main" option bit that deletes the history at exit.
    static constexpr quint32 DeleteHistoryOnExitOption = MainOption::DeleteSearchHistoryAtExit;
    // The "MainFrame" "State" bit of automatic marking (button 35006).
    static constexpr quint32 AutoMarkingState = MainState::AutoMarking;

    // The site icon of a template URL; a null icon means none (the button's
    // own picture is shown).
    using SiteIconLookup = std::function<QIcon(const QString &templateUrl)>;

    // Reads the history file of the profile folder with the history count of
    // the settings and builds the site menu (no profile folder: no history
    // file at all).
    explicit CSearchBar(QWidget *parent = nullptr);
    // Writes the history file, or deletes it when "Main" bit 0x10 is set.
    ~CSearchBar() override;

    // --- Searching ----------------------------------------------------------------

    // Searches text (trimmed; empty does nothing) for an action: the history
    // takes it first, then the address is built with the site of letter (a
    // null letter: the current site) and opened with the action's mode.
    // False when nothing was opened (empty text, a message, mode "nothing").
    bool Search(const QString &text, BarOpenAction action, QChar letter = QChar());
    // Words typed into the address bar, searched with the current site and
    // opened with mode (the address bar's); the search history is left alone.
    bool SearchTyped(const QString &text, PageOpenMode mode);
    // The address of the active window's page, for "<ALL+SITE>".
    void SetActivePageSource(std::function<QString()> source) { m_activePage = std::move(source); }

    // --- Commands routed here -----------------------------------------------------

    // 35002-35006 and 42201-42500 (a site from the menu); false for others.
    bool ExecuteCommand(int id);
    bool IsChecked(int id) const;
    // 32820: the field gets the focus with its whole text selected.
    void FocusAndSelectAll();
    void SelectWord();
    // The site list changed (added, edited): the menu is built again.
    void RebuildSiteMenu();
    // The menu, for the toolbar and tests.
    QMenu *siteMenu() const { return m_siteMenu; }
    // The marking button follows "State" bit 0x4 (another command may flip it).
    void RefreshMarkingButton();

    // --- Query linkage ------------------------------------------------------------

    // The active window's page is at address (after a top-level navigation or
    // an activation): while linkage is on, the words of a search result
    // address go into the field.
    void ApplyQueryLinkage(const QString &address);

    // --- SearchFieldPort ----------------------------------------------------------

    QString FindText(bool remember) override;
    QString WholeText() const override;
    void PutText(const QString &text) override;
    bool IsFieldShown() const override;
    void FocusField() override;

    // --- The cue ------------------------------------------------------------------

    bool IsCueShown() const;
    QString CueText() const;

    // --- History ------------------------------------------------------------------

    QStringList History() const { return m_history.Entries(); }
    int HistoryCount() const { return m_history.Count(); }
    void SetHistoryCount(int count);
    QString HistoryFile() const { return m_history.File(); }
    bool SaveHistory();
    // A change of the history not yet in its file (it is written soon).
    bool IsHistorySavePending() const { return m_history.IsSavePending(); }
    bool DeleteHistoryFile();

    // --- Site icons ---------------------------------------------------------------

    // Site icons come from the icon cache once it exists; until then, and for
    // a template without one, the button shows its own picture.
    void SetSiteIconLookup(SiteIconLookup lookup);

    // --- Edit commands by focus ---------------------------------------------------

    bool HasEditFocus() const;
    void ExecuteEditCommand(int id);
    bool IsEditCommandEnabled(int id) const;

    // --- Parts, for the toolbar and tests -----------------------------------------

    QComboBox *comboBox() const;
    QLineEdit *lineEdit() const;
    QToolButton *button(int command) const;
    bool IsDropDownOpen() const;
    void ToggleDropDown();
    // Places kept after the bar's own for the shown lines of "SearchButton.ini".
    int ReservedPlaces() const { return m_reservedPlaces; }

Q_SIGNALS:
    // Open a search result address in the place mode names (never
    // PageOpenNothing).
    void openRequested(const QString &url, PageOpenMode mode);
    // A button or key asks for a main-window command (the find and mark
    // commands, a site from the menu, the add-site dialog).
    void commandRequested(int id);
    // The history changed: a saver may write it soon.
    void historyChanged();
    // A search stopped with a message; it is shown as given.
    void searchStopped(const SearchUrlBuilder::Message &message);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool OpenSearch(const QString &query, const std::optional<SearchSiteLine> &site, PageOpenMode mode);
    void AddHistory(const QString &text);
    void SyncList(int selected);
    bool HandleFieldKey(QKeyEvent *event);
    bool HandleListKey(QKeyEvent *event);
    bool HandleDrag(QEvent *event, bool searchOnDrop);
    void ShowMessage(const SearchUrlBuilder::Message &message);
    void UpdateCue();
    void UpdateSearchButton();
    void ToggleMarking();
    void RequestFind(int command);
    QString FieldText() const;

    CBarHistoryFile m_history{MaxTextLength, QStringLiteral("SearchBar.ini"), OptionSearchBar,
                              DeleteHistoryOnExitOption};
    CAddressComboBox *m_combo = nullptr;
    CAddressEdit *m_edit = nullptr;
    QMenu *m_siteMenu = nullptr;
    QHash<int, QToolButton *> m_buttons;
    SiteIconLookup m_siteIconLookup;
    QHash<QString, QIcon> m_siteIcons; // one picture per template URL
    QIcon m_searchIcon;
    std::function<QString()> m_activePage;
    QString m_linkedAddress;
    int m_reservedPlaces = 0;
};

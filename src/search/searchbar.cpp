/*
 * Builds the search field with its buttons and turns keys, clicks, drops and list choices into
 * searches or commands. A search goes from Search through the history and OpenSearch to the
 * openRequested signal; buttons and menu items only emit commandRequested, and ExecuteCommand does
 * the work when the command comes back. The current site lives in the shared site list, so cue,
 * tooltip and icon are refreshed after it changes. History changes pass through SyncList, which
 * refills the list and keeps the user's text.
 */
#include "searchbar.h"

#include "addresscombobox.h"
#include "addressedit.h"
#include "baroptions.h"
#include "comsearchbutton.h"
#include "comsearchquery.h"
#include "comsearchsite.h"
#include "commandids.h"
#include "comsystem.h"
#include "fieldcommands.h"
#include "fileops.h"
#include "messagebox.h"
#include "profile.h"
#include "searchbarglyphs.h"
#include "searchwords.h"
#include "sitemenu.h"
#include "stringtable.h"

#include <QAbstractItemView>
#include <QActionGroup>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QToolButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int kImageSize = 16;
constexpr QSize kButtonSize(23, 22);

bool IsEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

QString FirstLine(const QString &text)
{
    const qsizetype newline = text.indexOf(u'\n');
    return newline < 0 ? text : text.first(newline);
}

QString SecondLine(const QString &text)
{
    const qsizetype newline = text.indexOf(u'\n');
    return newline < 0 ? text : text.sliced(newline + 1);
}

// The letter of a Ctrl + letter key ("A" to "Z"), null for other keys.
QChar CtrlLetter(const QKeyEvent *event)
{
    // The keypad flag is dropped before the comparison; what is left must be Ctrl alone, so
    // Ctrl+Shift+A gives a null letter.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::ControlModifier)
        return QChar();
    const int key = event->key();
    if (key < Qt::Key_A || key > Qt::Key_Z)
        return QChar();
    // Key codes and letters both run in alphabetical order, so Ctrl+C has offset 2 and yields "C".
    return QChar(u'A' + (key - Qt::Key_A));
}

} // namespace

CSearchBar::CSearchBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"SearchBar"_s);
    setAcceptDrops(true);

    m_combo = new CAddressComboBox(this);
    m_combo->setObjectName(u"SearchField"_s);
    m_edit = new CAddressEdit(m_combo);
    // The combo box takes ownership of the field here and becomes editable. This has to come
    // before setCompleter, which needs a line edit and must remove the default completer that
    // setLineEdit installs.
    m_combo->setLineEdit(m_edit);
    // The combo box must not add entered text by itself, since its items mirror m_history and are
    // refilled from there.
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    // A plain field: no completion from the history while typing.
    m_combo->setCompleter(nullptr);
    m_combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_combo->setMinimumContentsLength(12);
    m_combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_edit->setMaxLength(MaxTextLength);
    m_edit->setAcceptDrops(true);

    const QColor ink = palette().color(QPalette::ButtonText);
    m_searchIcon = SearchBarGlyphs::Icon(SearchBarGlyph::WebSearch, ink);
    const struct
    {
        int command;
        SearchBarGlyph glyph;
    } buttons[] = {
            {SearchButtonCommand, SearchBarGlyph::WebSearch},
            {FindNextButtonCommand, SearchBarGlyph::FindNext},
            {FindPreviousButtonCommand, SearchBarGlyph::FindPrevious},
            {SelectWordButtonCommand, SearchBarGlyph::SelectWord},
            {MarkingButtonCommand, SearchBarGlyph::Marking},
    };
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(m_combo, 1);
    for (const auto &face : buttons) {
        auto *button = new QToolButton(this);
        button->setObjectName(u"SearchButton%1"_s.arg(face.command));
        button->setIconSize(QSize(kImageSize, kImageSize));
        // The search button gets 12 pixels more for its menu arrow, 35 by 22 against 23 by 22.
        button->setFixedSize(face.command == SearchButtonCommand ? QSize(kButtonSize.width() + 12, kButtonSize.height())
                                                                  : kButtonSize);
        button->setAutoRaise(true);
        button->setIcon(SearchBarGlyphs::Icon(face.glyph, ink));
        const QString text = LoadString(face.command);
        button->setStatusTip(FirstLine(text));
        // The search button's tooltip depends on the current site, so UpdateSearchButton sets it.
        if (face.command != SearchButtonCommand)
            button->setToolTip(SecondLine(text));
        button->setCheckable(face.command == MarkingButtonCommand);
        // The lambda outlives the local table, so it captures its own copy of the number.
        const int command = face.command;
        connect(button, &QToolButton::clicked, this, [this, command] { Q_EMIT commandRequested(command); });
        layout->addWidget(button);
        m_buttons.insert(command, button);
    }
    QToolButton *search = m_buttons.value(SearchButtonCommand);
    m_siteMenu = new QMenu(search);
    m_siteMenu->setObjectName(u"SearchSiteMenu"_s);
    search->setMenu(m_siteMenu);
    search->setPopupMode(QToolButton::MenuButtonPopup);
    search->setAcceptDrops(true);
    search->installEventFilter(this);
    // The bar filters its own events as well, so that drops on its free area take the same path
    // through eventFilter as those on the field.
    installEventFilter(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    m_edit->SetKeyHandler([this](QKeyEvent *event) { return HandleFieldKey(event); });
    m_edit->installEventFilter(this);
    m_combo->view()->installEventFilter(this);

    // The combo box hands the field its focus events directly, past any filter.
    connect(m_edit, &CAddressEdit::focusGained, this, &CSearchBar::UpdateCue);
    connect(m_edit, &CAddressEdit::focusLost, this, &CSearchBar::UpdateCue);
    // Moving through the open list only previews an entry in the field; the search waits for
    // textActivated.
    connect(m_combo, &QComboBox::highlighted, this, [this](int index) { m_edit->setText(m_combo->itemText(index)); });
    // textActivated comes last of the choice's signals, after the list has
    // finished with the index, so the list may be rebuilt here.
    connect(m_combo, &QComboBox::textActivated, this,
            [this](const QString &text) { Search(text, BarOpenListChoice); });

    // The list is filled from the history without a current entry, and the field starts empty.
    SyncList(-1);
    m_edit->clear();
    if (g_pComSearchButton)
        m_reservedPlaces = g_pComSearchButton->ShownCount();
    // The options page or the add dialog replaced the list: menu, cue and
    // button follow at once.
    if (g_pComSearchSite)
        connect(g_pComSearchSite, &CComSearchSite::sitesChanged, this, &CSearchBar::RebuildSiteMenu);
    RebuildSiteMenu();
    RefreshMarkingButton();
}

CSearchBar::~CSearchBar()
{
    // The history is finished while the bar is still whole. The combo box is then deleted here
    // rather than by the QWidget destructor, which runs after this class's members are gone, when
    // a late focus signal could still reach UpdateCue.
    m_history.Finish();
    FieldCommands::ReleaseField(m_edit, m_combo, this);
}

QComboBox *CSearchBar::comboBox() const
{
    return m_combo;
}

QLineEdit *CSearchBar::lineEdit() const
{
    return m_edit;
}

QToolButton *CSearchBar::button(int command) const
{
    return m_buttons.value(command);
}

QString CSearchBar::FieldText() const
{
    // The cue is only a placeholder: an empty field stays empty for every action.
    return m_edit->text();
}

// --- Searching -------------------------------------------------------------------

bool CSearchBar::Search(const QString &text, BarOpenAction action, QChar letter)
{
    const QString query = SearchWords::QueryOf(text);
    if (query.isEmpty())
        return false;
    // The text is remembered before the address is built, so it stays in the history even if the
    // search ends in a message or the mode opens nothing.
    AddHistory(query);
    std::optional<SearchSiteLine> site;
    // Without a site list, or without a matching site, site stays empty and the builder decides
    // what comes of it.
    if (g_pComSearchSite)
        site = letter.isNull() ? g_pComSearchSite->CurrentSite() : g_pComSearchSite->SiteOfLetter(letter);
    return OpenSearch(query, site, BarOpenMode(OptionSearchBar, action));
}

bool CSearchBar::SearchTyped(const QString &text, PageOpenMode mode)
{
    // This text did not come through the search field, whose own limit would have cut it, so the
    // 255 character limit is applied here.
    const QString query = SearchWords::QueryOf(text).left(MaxTextLength);
    if (query.isEmpty())
        return false;
    std::optional<SearchSiteLine> site;
    if (g_pComSearchSite)
        site = g_pComSearchSite->CurrentSite();
    return OpenSearch(query, site, mode);
}

bool CSearchBar::OpenSearch(const QString &query, const std::optional<SearchSiteLine> &site, PageOpenMode mode)
{
    // The page address is handed over as a function, which gives an empty string as long as no
    // page source has been set.
    const SearchUrlBuilder::Result result = SearchUrlBuilder::Build(site, query, [this] {
        return m_activePage ? m_activePage() : QString();
    });
    if (result.message) {
        ShowMessage(*result.message);
        return false;
    }
    // The mode is tested after the message, so a problem with the search is reported even when the
    // mode is to open nothing.
    if (result.url.isEmpty() || mode == PageOpenNothing)
        return false;
    Q_EMIT openRequested(result.url, mode);
    return true;
}

void CSearchBar::ShowMessage(const SearchUrlBuilder::Message &message)
{
    Q_EMIT searchStopped(message);
    const unsigned icon = message.icon == SearchUrlBuilder::Message::Icon::Warning ? MB_ICONWARNING
                                                                                   : MB_ICONINFORMATION;
    QMessageBox *box = CreateMessageBox(this, message.text, message.caption, MB_OK | icon);
    box->setObjectName(u"SearchMessage"_s);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    // open() returns at once, so the search call ends while the box is still on screen; the box
    // deletes itself when closed and must not be used after this line.
    box->open();
}

// --- Commands ----------------------------------------------------------------------

bool CSearchBar::ExecuteCommand(int id)
{
    switch (id) {
    case SearchButtonCommand:
        Search(FieldText(), BarOpenButton);
        return true;
    case FindNextButtonCommand:
        RequestFind(Cmd::FindNext);
        return true;
    case FindPreviousButtonCommand:
        RequestFind(Cmd::FindPrevious);
        return true;
    case SelectWordButtonCommand:
        SelectWord();
        return true;
    case MarkingButtonCommand:
        ToggleMarking();
        return true;
    default:
        break;
    }
    // Every number in the site range counts as handled, even one that Choose turns down, so it is
    // not passed on as an unknown command.
    if (id >= SiteMenu::FirstSiteCommand && id <= SiteMenu::LastSiteCommand) {
        if (g_pComSearchSite && SiteMenu::Choose(*g_pComSearchSite, id)) {
            for (QAction *action : m_siteMenu->actions()) {
                // Separators carry no data, which reads as 0, and the add and edit commands lie
                // below 42201, so the test leaves only the sites.
                if (action->data().toInt() >= SiteMenu::FirstSiteCommand)
                    action->setChecked(action->data().toInt() == id);
            }
            UpdateCue();
            UpdateSearchButton();
        }
        return true;
    }
    return false;
}

bool CSearchBar::IsChecked(int id) const
{
    if (id == MarkingButtonCommand)
        return CComSystem::Current().IsState(AutoMarkingState);
    // Command 42203 is checked when the current index is 2.
    if (id >= SiteMenu::FirstSiteCommand && id <= SiteMenu::LastSiteCommand)
        return g_pComSearchSite && g_pComSearchSite->Current() == id - SiteMenu::FirstSiteCommand;
    return false;
}

void CSearchBar::RequestFind(int command)
{
    // The find command takes the text (and the history) through FindText.
    if (!SearchWords::QueryOf(FieldText()).isEmpty())
        Q_EMIT commandRequested(command);
    // The focus moves for an empty field too, so that the user can type what to find.
    FocusField();
}

void CSearchBar::ToggleMarking()
{
    // The stored state is flipped first, because both the button and the test below read it back.
    // A click has already flipped the checkable button by itself, and the refresh brings it in
    // line with the state.
    if (g_pComSystem)
        g_pComSystem->ToggleState(AutoMarkingState);
    RefreshMarkingButton();
    const bool on = IsChecked(MarkingButtonCommand);
    // Switching off clears the marks whatever the field holds; switching on with an empty field
    // only changes the state, as there is nothing to mark.
    if (!on)
        Q_EMIT commandRequested(Cmd::ClearMark);
    else if (!FieldText().isEmpty())
        Q_EMIT commandRequested(Cmd::Mark);
}

void CSearchBar::RefreshMarkingButton()
{
    if (QToolButton *marking = m_buttons.value(MarkingButtonCommand))
        marking->setChecked(IsChecked(MarkingButtonCommand));
}

void CSearchBar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The state may have changed while the bar was hidden, so the button reads it again on each
    // show.
    RefreshMarkingButton();
}

void CSearchBar::FocusAndSelectAll()
{
    m_edit->setFocus(Qt::ShortcutFocusReason);
    m_edit->selectAll();
}

void CSearchBar::SelectWord()
{
    // Without a selection the cursor stands for an empty range, with start equal to end. The range
    // is read before the focus moves.
    int start = m_edit->cursorPosition();
    int end = start;
    if (m_edit->hasSelectedText()) {
        start = m_edit->selectionStart();
        end = m_edit->selectionEnd();
    }
    FocusField();
    const SearchWords::Selection next = SearchWords::NextWord(m_edit->text(), start, end);
    // setSelection wants a length, not an end: a word from 4 to 9 is selected with 4 and 5.
    m_edit->setSelection(next.start, next.end - next.start);
}

// --- The site menu -----------------------------------------------------------------

void CSearchBar::RebuildSiteMenu()
{
    // Clearing deletes the actions the menu owns, so no QAction pointer may be kept across a
    // rebuild.
    m_siteMenu->clear();
    if (g_pComSearchSite) {
        // Build may make another site current, which is why cue and button are updated only after
        // the loop, and also when there is no site list.
        const QList<SiteMenuItem> items = SiteMenu::Build(*g_pComSearchSite);
        for (const SiteMenuItem &item : items) {
            if (item.kind == SiteMenuItem::Kind::Separator) {
                m_siteMenu->addSeparator();
                continue;
            }
            QAction *action = m_siteMenu->addAction(item.text);
            action->setData(item.command);
            if (item.kind == SiteMenuItem::Kind::Site) {
                action->setCheckable(true);
                action->setChecked(item.checked);
            }
            const int command = item.command;
            connect(action, &QAction::triggered, this, [this, command] { Q_EMIT commandRequested(command); });
        }
    }
    UpdateCue();
    UpdateSearchButton();
}

void CSearchBar::SetSiteIconLookup(SiteIconLookup lookup)
{
    m_siteIconLookup = std::move(lookup);
    // The stored pictures came from the previous lookup and would otherwise hide what the new one
    // returns.
    m_siteIcons.clear();
    UpdateSearchButton();
}

void CSearchBar::UpdateSearchButton()
{
    QToolButton *search = m_buttons.value(SearchButtonCommand);
    std::optional<SearchSiteLine> site;
    if (g_pComSearchSite)
        site = g_pComSearchSite->CurrentSite();
    const bool hasSite = site && !site->IsSeparator();
    search->setToolTip(hasSite ? SearchWords::SiteTooltip(site->name) : LoadString(SearchButtonCommand));
    QIcon icon;
    if (hasSite && m_siteIconLookup && !site->urlTemplate.isEmpty()) {
        // The answer is kept per template URL, a null icon included, so a template without an icon
        // is looked up once and not again until SetSiteIconLookup empties the cache.
        auto it = m_siteIcons.find(site->urlTemplate);
        if (it == m_siteIcons.end())
            it = m_siteIcons.insert(site->urlTemplate, m_siteIconLookup(site->urlTemplate));
        icon = it.value();
    }
    search->setIcon(icon.isNull() ? m_searchIcon : icon);
}

// --- The cue -----------------------------------------------------------------------

QString CSearchBar::CueText() const
{
    if (!g_pComSearchSite)
        return QString();
    const std::optional<SearchSiteLine> site = g_pComSearchSite->CurrentSite();
    // A separator can be the current line; it has no name to show, so it gives no cue.
    return site && !site->IsSeparator() ? site->name : QString();
}

// Called on focus changes and whenever the current site may have changed, since the placeholder
// depends on both.
void CSearchBar::UpdateCue()
{
    // The placeholder is drawn in the palette's gray placeholder colour.
    m_edit->setPlaceholderText(m_edit->hasFocus() ? QString() : CueText());
}

bool CSearchBar::IsCueShown() const
{
    return m_edit->text().isEmpty() && !m_edit->hasFocus() && !m_edit->placeholderText().isEmpty();
}

// --- Keys --------------------------------------------------------------------------

bool CSearchBar::HandleFieldKey(QKeyEvent *event)
{
    const int key = event->key();
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
    // Site letters come before the key bindings: with a site of letter C, Ctrl+C searches with
    // that site instead of copying. The key is taken even if the field is empty and no search
    // starts.
    if (const QChar letter = CtrlLetter(event); !letter.isNull() && g_pComSearchSite && g_pComSearchSite->HasLetter(letter)) {
        Search(FieldText(), BarOpenButton, letter);
        return true;
    }
    if (IsEnterKey(key)) {
        // The list is closed before the search, so it is no longer open when the history refills
        // it.
        if (m_combo->IsListOpen())
            m_combo->hidePopup();
        Search(FieldText(), BarOpenEnter);
        return true;
    }
    if (key == Qt::Key_Escape) {
        if (m_combo->IsListOpen())
            m_combo->hidePopup();
        // Escape is taken even with the list closed, so it does not go on to the binding stages.
        return true;
    }
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        // With the list open, the arrows are left to the normal handling; with it closed, they
        // open it.
        if (m_combo->IsListOpen())
            return false;
        m_combo->showPopup();
        return true;
    }
    if (key == Qt::Key_F4 && plain) {
        ToggleDropDown();
        return true;
    }
    // What is left goes through both binding stages, and main-window commands leave the bar as a
    // signal.
    return FieldCommands::RunBindingStages(event, m_edit, false, [this](int id) { Q_EMIT commandRequested(id); });
}

bool CSearchBar::HandleListKey(QKeyEvent *event)
{
    const int key = event->key();
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
    // The open list receives the keys in place of the field, so closing it has to be handled here
    // as well, and the focus is put back by hand.
    if ((key == Qt::Key_F4 && plain) || key == Qt::Key_Escape) {
        m_combo->hidePopup();
        m_edit->setFocus(Qt::PopupFocusReason);
        return true;
    }
    // Enter chooses the entry (the list's own handling, then a search).
    return false;
}

bool CSearchBar::IsDropDownOpen() const
{
    return m_combo->IsListOpen();
}

void CSearchBar::ToggleDropDown()
{
    if (m_combo->IsListOpen())
        m_combo->hidePopup();
    else
        m_combo->showPopup();
}

bool CSearchBar::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // The event type is tested before the cast, as only key events may be treated as QKeyEvent. A
    // filter result of true keeps the event from the watched widget.
    if (watched == m_combo->view() && type == QEvent::KeyPress)
        return HandleListKey(static_cast<QKeyEvent *>(event));
    const bool drag = type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop;
    // Drops on the bar outside its field and buttons fill the field too.
    if (drag && (watched == m_edit || watched == this))
        return HandleDrag(event, false);
    if (drag && watched == m_buttons.value(SearchButtonCommand))
        return HandleDrag(event, true);
    return QWidget::eventFilter(watched, event);
}

// --- Drops -------------------------------------------------------------------------

bool CSearchBar::HandleDrag(QEvent *event, bool searchOnDrop)
{
    // Drag enter and drag move events derive from QDropEvent, so one cast serves all three types.
    auto *drag = static_cast<QDropEvent *>(event);
    const QMimeData *mime = drag->mimeData();
    if (!mime || !mime->hasText()) {
        drag->ignore();
        // Refused drags are reported as handled too, otherwise the field's own drop handling would
        // run after this.
        return true;
    }
    // Copy is preferred because a move could make the source delete its text; if the source does
    // not offer copying, its proposed action is used.
    Qt::DropAction action = Qt::CopyAction;
    if (!(drag->possibleActions() & action))
        action = drag->proposedAction();
    drag->setDropAction(action);
    drag->accept();
    // Enter and move events only announce that a drop is welcome; the field changes on the drop
    // itself.
    if (event->type() != QEvent::Drop)
        return true;
    const QString dropped = mime->text();
    QString text = dropped;
    // With Ctrl the dropped text is appended: "red" and "blue" give "red blue", and "red " with a
    // trailing blank gets no second one. Without Ctrl it replaces the field's text.
    if ((drag->modifiers() & Qt::ControlModifier) && !m_edit->text().isEmpty()) {
        const QString old = m_edit->text();
        text = old.endsWith(u' ') ? QString(old + dropped) : QString(old + u' ' + dropped);
    }
    m_edit->setText(text.left(MaxTextLength));
    m_edit->setFocus(Qt::OtherFocusReason);
    if (searchOnDrop)
        Search(m_edit->text(), BarOpenButton);
    return true;
}

// --- Query linkage -----------------------------------------------------------------

void CSearchBar::ApplyQueryLinkage(const QString &address)
{
    // A repeated report of the same address does nothing, so words the user has typed since then
    // are not overwritten.
    if (address == m_linkedAddress)
        return;
    // The address is noted even while linkage is off, so switching linkage on takes effect from
    // the next different address. An empty address is noted as well, which lets the same page
    // apply again later.
    m_linkedAddress = address;
    if (!g_pComSearchQuery || !g_pComSearchQuery->IsEnabled() || address.isEmpty())
        return;
    if (const std::optional<QString> words = g_pComSearchQuery->WordsOf(address))
        PutText(*words);
}

// --- SearchFieldPort ---------------------------------------------------------------

QString CSearchBar::FindText(bool remember)
{
    const QString text = FieldText();
    if (text.isEmpty())
        return QString();
    // The whole text goes into the history even when only a selection is returned, and not if it
    // is the newest entry already.
    if (remember && (m_history.Entries().isEmpty() || m_history.Entries().first() != text)) {
        const int start = m_edit->selectionStart();
        const int length = int(m_edit->selectedText().size());
        const int cursor = m_edit->cursorPosition();
        AddHistory(text);
        // Refilling the list sets the field's text anew and loses the selection, so it is put
        // back. selectionStart is -1 without a selection, and then only the cursor is restored.
        if (start >= 0 && length > 0)
            m_edit->setSelection(start, length);
        else
            m_edit->setCursorPosition(cursor);
    }
    return m_edit->hasSelectedText() ? m_edit->selectedText() : text;
}

QString CSearchBar::WholeText() const
{
    return FieldText();
}

void CSearchBar::PutText(const QString &given)
{
    // The text is cut before it is compared: a text of 300 characters would otherwise never equal
    // the 255 in the field and would be set again on every call.
    const QString text = given.left(MaxTextLength);
    if (text.isEmpty() || text == m_edit->text())
        return;
    m_edit->setText(text);
    AddHistory(text);
}

bool CSearchBar::IsFieldShown() const
{
    return isVisible();
}

void CSearchBar::FocusField()
{
    // OtherFocusReason keeps the field's selection (a Tab would select all).
    m_edit->setFocus(Qt::OtherFocusReason);
}

// --- The history -------------------------------------------------------------------

void CSearchBar::AddHistory(const QString &text)
{
    if (!m_history.Add(text))
        return;
    // The newest entry comes first, so index 0 is the text just added.
    SyncList(0);
    Q_EMIT historyChanged();
}

// Shows the history in the list without touching what the user has in the field.
void CSearchBar::SyncList(int selected)
{
    const QString text = m_edit->text();
    const int cursor = m_edit->cursorPosition();
    // Clearing and refilling change the current index several times; listeners of the combo box
    // must not take that for a choice by the user.
    const QSignalBlocker blocker(m_combo);
    m_combo->clear();
    m_combo->addItems(m_history.Entries());
    // Adding items to an empty combo box makes the first one current, so -1 has to be set
    // explicitly. An index past the end, such as 0 with an empty history, also becomes -1.
    m_combo->setCurrentIndex(selected < m_combo->count() ? selected : -1);
    // Changing the index overwrites the field's text, so the saved text is set again, and then the
    // cursor, which setText moves to the end. A selection is not restored here.
    if (m_edit->text() != text) {
        m_edit->setText(text);
        m_edit->setCursorPosition(cursor);
    }
}

void CSearchBar::SetHistoryCount(int count)
{
    if (!m_history.SetCount(count))
        return;
    // The current entry is kept if it still fits: with a count of 10, index 4 stays and index 12
    // becomes -1.
    SyncList(m_combo->currentIndex() < m_history.Count() ? m_combo->currentIndex() : -1);
    Q_EMIT historyChanged();
}

bool CSearchBar::SaveHistory()
{
    return m_history.Save();
}

bool CSearchBar::DeleteHistoryFile()
{
    const bool deleted = m_history.Delete();
    // The list is refilled whether or not the deletion succeeded, and the text in the field stays.
    SyncList(-1);
    return deleted;
}

// --- Edit commands -----------------------------------------------------------------

bool CSearchBar::HasEditFocus() const
{
    // The open list takes the keyboard from the field, so it counts as focus; otherwise the edit
    // commands would be disabled while it is open.
    return m_edit->hasFocus() || m_combo->IsListOpen();
}

void CSearchBar::ExecuteEditCommand(int id)
{
    FieldCommands::Run(m_edit, id);
}

bool CSearchBar::IsEditCommandEnabled(int id) const
{
    return FieldCommands::IsEnabled(m_edit, HasEditFocus(), id);
}

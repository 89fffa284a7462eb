/*
 * Runs an address field with a history list, a completion pop-up and a Go button. Enter, a list
 * choice and the button lead to Open, which records the text in the history, rebuilds the list and
 * emits openRequested; dropped files emit that signal directly and leave the history alone. In the
 * other direction SetAddress shows an address at once, or holds it as pending while the user is
 * editing, until the field loses focus. Keys arrive through the field's key handler and through an
 * event filter on the list's view. Changes to the history only mark the completion stale, and the
 * next edit rebuilds it.
 */
#include "addressbar.h"

#include "addresscombobox.h"
#include "addressedit.h"
#include "baroptions.h"
#include "bartooltip.h"
#include "fieldcommands.h"
#include "comsystem.h"
#include "fileops.h"
#include "profile.h"
#include "siteicondelegate.h"
#include "stringtable.h"
#include "urlutil.h"
#include "windowglyphs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QSet>
#include <QStyle>
#include <QStringListModel>
#include <QToolButton>
#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int kImageSize = 16;
constexpr QSize kButtonSize(23, 22);

bool IsEnterKey(int key)
{
    // Qt reports the main Return key and the keypad's Enter as two different keys.
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The paths of the local files among dropped data.
QStringList DroppedFiles(const QMimeData *mime)
{
    QStringList paths;
    if (!mime || !mime->hasUrls())
        return paths;
    const QList<QUrl> urls = mime->urls();
    for (const QUrl &url : urls) {
        // Web links are left out here, so a dragged link gives an empty list and HandleDrag treats
        // it as text.
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    return paths;
}

} // namespace

CAddressBar::CAddressBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"AddressBar"_s);

    m_combo = new CAddressComboBox(this);
    m_combo->setObjectName(u"AddressField"_s);
    m_edit = new CAddressEdit(m_combo);
    m_combo->setLineEdit(m_edit);
    // Rows come from m_history through SyncList; the combo box must not add typed text on its own.
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    m_combo->setIconSize(QSize(kImageSize, kImageSize));
    m_combo->setItemDelegate(new CSiteIconDelegate(m_combo));
    // Long addresses must not widen the band.
    m_combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_combo->setMinimumContentsLength(20);
    m_combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_edit->setMaxLength(MaxAddressLength);
    m_edit->setAcceptDrops(true);
    // A visible action takes up room even without an icon, so it stays hidden until SetFieldIcon
    // gets an icon that is not null.
    m_fieldIconAction = m_edit->addAction(QIcon(), QLineEdit::LeadingPosition);
    m_fieldIconAction->setVisible(false);

    // The combo box's own inline completer would complete from the typed
    // history only and report completions as list choices: replace it by a
    // pop-up over the history and the visited addresses, on the field itself.
    const QPointer<QCompleter> own = m_combo->completer();
    // This call may itself delete the old completer if the field owns it. The guarded pointer is
    // then null and the delete below does nothing.
    m_combo->setCompleter(nullptr);
    delete own.data();
    m_completionModel = new QStringListModel(this);
    m_completer = new QCompleter(m_completionModel, this);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    // Typed text matches anywhere in an address, so a word from the middle of a path finds it too.
    m_completer->setFilterMode(Qt::MatchContains);
    m_completer->setCompletionMode(QCompleter::PopupCompletion);
    m_edit->setCompleter(m_completer);

    m_goButton = new QToolButton(this);
    m_goButton->setObjectName(u"GoButton"_s);
    m_goButton->setIconSize(QSize(kImageSize, kImageSize));
    m_goButton->setFixedSize(kButtonSize);
    m_goButton->setAutoRaise(true);
    const WindowGlyph go = layoutDirection() == Qt::RightToLeft ? WindowGlyph::GoLeft : WindowGlyph::GoRight;
    m_goButton->setIcon(WindowGlyphs::Icon(go, palette().color(QPalette::ButtonText)));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_combo, 1);
    layout->addWidget(m_goButton);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    m_edit->SetKeyHandler([this](QKeyEvent *event) { return HandleFieldKey(event); });
    m_edit->installEventFilter(this);
    // Created now, so that this filter runs before the list's own handling.
    m_combo->view()->installEventFilter(this);

    connect(m_edit, &CAddressEdit::focusLost, this, [this](Qt::FocusReason reason) {
        // A list opening takes the keyboard for a while: still editing.
        if (reason == Qt::PopupFocusReason || !m_hasPendingAddress)
            return;
        // Text typed but not opened gives way to the address that arrived meanwhile. With none
        // pending, the typed text stays.
        m_hasPendingAddress = false;
        ShowAddress(m_pendingAddress);
    });
    connect(m_goButton, &QToolButton::clicked, this, &CAddressBar::ExecuteGoButton);
    connect(m_edit, &QLineEdit::textChanged, this, &CAddressBar::UpdateGoTooltip);
    // Runs before the pop-up filters the model, which follows textEdited.
    connect(m_edit, &QLineEdit::textEdited, this, [this] {
        // A completion source is asked again at every edit, as its answers can change without a
        // call to MarkCompletionStale. Without a source, the list is rebuilt only when stale.
        if (m_completionStale || m_completionSource)
            RefreshCompletion();
    });
    // The field previews the row the user moves to. setText emits textChanged but not textEdited,
    // so the tooltip follows while the completion is left alone.
    connect(m_combo, &QComboBox::highlighted, this, [this](int index) {
        m_edit->setText(m_combo->itemText(index));
        SetFieldIcon(ListIcon(index));
    });
    // textActivated comes last of the choice's signals, after the list has
    // finished with the index, so the list may be rebuilt here.
    connect(m_combo, &QComboBox::textActivated, this,
            [this](const QString &text) { Open(text, BarOpenListChoice); });

    SyncList(-1);
    UpdateGoTooltip();
}

CAddressBar::~CAddressBar()
{
    m_history.Finish();
    // The child widgets are deleted later, in the base class destructor, so the field and the
    // combo box still exist here.
    FieldCommands::ReleaseField(m_edit, m_combo, this);
}

QComboBox *CAddressBar::comboBox() const
{
    return m_combo;
}

QLineEdit *CAddressBar::lineEdit() const
{
    return m_edit;
}

QString CAddressBar::Text() const
{
    return m_edit->text();
}

// --- Opening ---------------------------------------------------------------------

void CAddressBar::Open(const QString &text, quint32 action)
{
    if (text.isEmpty())
        return;
    // The text enters the history even when the mode below turns out to be PageOpenNothing.
    m_history.Add(text);
    SyncList(0);
    // Clearing the flag ends the edit as IsUserEditing sees it, so a following SetAddress can show
    // the page's address. The older pending address is dropped as well, or losing focus would put
    // it over the text just opened.
    m_edit->setModified(false);
    m_hasPendingAddress = false;
    MarkCompletionStale();
    const PageOpenMode mode = BarOpenMode(OptionAddressBar, BarOpenAction(action));
    if (mode != PageOpenNothing)
        Q_EMIT openRequested(text, mode, true);
}

void CAddressBar::ExecuteGoButton()
{
    Open(m_edit->text(), BarOpenButton);
}

// --- Keys --------------------------------------------------------------------------

bool CAddressBar::SuggestionsShown() const
{
    return m_completer->popup() && m_completer->popup()->isVisible();
}

// Returns true when the key is used up. The order of the branches matters: the suggestions are
// dealt with before the list, and both before the key bindings.
bool CAddressBar::HandleFieldKey(QKeyEvent *event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Only Ctrl, Alt and Shift count; the keypad modifier does not make a key count as modified.
    const bool plain = !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
    const bool suggestions = SuggestionsShown();

    if (IsEnterKey(key)) {
        if (suggestions)
            m_completer->popup()->hide();
        // With the list open, Enter takes the current row instead of the field's text.
        if (m_combo->IsListOpen())
            return HandleListKey(event);
        Open(m_edit->text(), BarOpenEnter);
        return true;
    }
    // Closes one thing at a time, suggestions first. The key is used up even when nothing is open,
    // and the text stays as it is.
    if (key == Qt::Key_Escape) {
        if (suggestions)
            m_completer->popup()->hide();
        else if (m_combo->IsListOpen())
            m_combo->hidePopup();
        return true;
    }
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        // Left unused, so that the pop-up can move its own selection.
        if (suggestions)
            return false;
        if (m_combo->IsListOpen())
            return RunBindingStages(event, true);
        // Modifiers are not tested here, so Alt+Down opens the list just as Down does.
        ShowDropDown();
        return true;
    }
    if (key == Qt::Key_F4 && plain) {
        if (suggestions)
            m_completer->popup()->hide();
        else
            ToggleDropDown();
        return true;
    }
    if (key == Qt::Key_Tab && plain && suggestions) {
        // Tab takes the suggestion (its text is already in the field).
        m_completer->popup()->hide();
        m_edit->end(false);
        return true;
    }
    return RunBindingStages(event, false);
}

// Reached both from the view's event filter and from HandleFieldKey. False leaves the key to the
// list's own handling, such as moving the current row.
bool CAddressBar::HandleListKey(QKeyEvent *event)
{
    const int key = event->key();
    if (IsEnterKey(key)) {
        const QModelIndex current = m_combo->view()->currentIndex();
        // Copied before Open clears and refills the rows. With no current row, the field's text is
        // opened.
        const QString text = current.isValid() ? m_combo->itemText(current.row()) : m_edit->text();
        m_combo->hidePopup();
        // SyncList, called by Open, keeps whatever the field holds, so the row's text must be
        // there first.
        if (current.isValid())
            m_edit->setText(text);
        Open(text, BarOpenEnter);
        return true;
    }
    if (key == Qt::Key_F4
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))) {
        m_combo->hidePopup();
        return true;
    }
    if (key == Qt::Key_Up || key == Qt::Key_Down)
        return RunBindingStages(event, true);
    return false;
}

bool CAddressBar::RunBindingStages(QKeyEvent *event, bool editingOnly)
{
    // Command ids reported by the stages are passed on as a signal, not carried out here.
    return FieldCommands::RunBindingStages(event, m_edit, editingOnly, [this](int id) { Q_EMIT commandRequested(id); });
}

bool CAddressBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_combo->view() && event->type() == QEvent::KeyPress)
        return HandleListKey(static_cast<QKeyEvent *>(event));
    // Caught before the line edit sees them, as it would otherwise insert dropped text by itself.
    if (watched == m_edit
        && (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove
            || event->type() == QEvent::Drop))
        return HandleDrag(event);
    return QWidget::eventFilter(watched, event);
}

// --- Drops -------------------------------------------------------------------------

bool CAddressBar::HandleDrag(QEvent *event)
{
    // The enter and move events derive from QDropEvent, so one cast serves all three types.
    auto *drag = static_cast<QDropEvent *>(event);
    const QMimeData *mime = drag->mimeData();
    const QStringList files = DroppedFiles(mime);
    // Files win when a drag carries both files and text.
    const bool isText = files.isEmpty() && mime && mime->hasText();
    if (files.isEmpty() && !isText) {
        drag->ignore();
        // True even for a refused drag, so that the line edit does not get to accept it after all.
        return true;
    }
    // Files are offered as a link, text as a copy.
    Qt::DropAction action = isText ? Qt::CopyAction : Qt::LinkAction;
    // A source that offers only copying gets its own proposed action for files, since a link is
    // not among the possible ones.
    if (!(drag->possibleActions() & action))
        action = drag->proposedAction();
    drag->setDropAction(action);
    drag->accept();
    // Enter and move events only answer whether a drop is possible; nothing changes before the
    // drop itself.
    if (event->type() != QEvent::Drop)
        return true;
    if (isText) {
        m_edit->setText(mime->text());
        // Dropped text is not opened, only placed for editing. setText clears the modified flag,
        // so it is set again here; together with the focus it makes IsUserEditing true and holds
        // back page addresses.
        m_edit->setModified(true);
        m_edit->setFocus(Qt::OtherFocusReason);
    } else {
        DropFiles(files);
    }
    return true;
}

void CAddressBar::DropFiles(const QStringList &paths)
{
    for (const QString &path : paths) {
        // Symbolic links are followed to the end; a missing target is skipped.
        const QString target = QFileInfo(path).canonicalFilePath();
        if (target.isEmpty())
            continue;
        QString address = UrlFromAddress(target).toString();
        // The suffix tested is that of the resolved target, in any case: a link named "a" that
        // leads to "Page.URL" counts as a shortcut.
        if (QFileInfo(target).suffix().compare(u"url"_s, Qt::CaseInsensitive) == 0) {
            address = ReadShortcutUrl(target);
            // A dropped shortcut opens its page; a script in it never runs.
            if (address.isEmpty() || !AcceptOutsideAddress(address))
                continue;
        }
        // The mode is fixed and the bar's options are not asked. The last argument is false here,
        // while Open passes true.
        Q_EMIT openRequested(address, PageOpenNewWindow, false);
    }
}

// --- Showing the active page ---------------------------------------------------------

bool CAddressBar::IsUserEditing() const
{
    if (m_combo->IsListOpen() || SuggestionsShown())
        return true;
    // Focus alone is not editing: a user who clicked into the field without typing still sees the
    // address follow the page.
    return m_edit->hasFocus() && m_edit->isModified();
}

void CAddressBar::SetAddress(const QString &url)
{
    if (IsUserEditing()) {
        // Only the latest address is kept; a second call during the same edit replaces the first.
        m_pendingAddress = url;
        m_hasPendingAddress = true;
        return;
    }
    m_hasPendingAddress = false;
    ShowAddress(url);
}

void CAddressBar::ShowAddress(const QString &url)
{
    // Text that is equal apart from case leaves the cursor, the icon and the list's selection
    // alone.
    if (url.compare(m_edit->text(), Qt::CaseInsensitive) == 0)
        return;
    const QIcon icon = IconFor(url);
    // Dropping the selected row can empty the field, so this comes before setText.
    if (icon.cacheKey() != m_fieldIconKey)
        m_combo->setCurrentIndex(-1);
    m_edit->setText(url);
    // Shows the start of a long address rather than its end.
    m_edit->setCursorPosition(0);
    SetFieldIcon(icon);
}

void CAddressBar::SetBlockedHighlight(bool on)
{
    if (on == m_highlight)
        return;
    m_highlight = on;
    if (on) {
        // Only the Base role is set, so the field still inherits its other colours.
        QPalette palette;
        palette.setColor(QPalette::Base, QColor::fromRgb(BlockedHighlightColor));
        m_edit->setPalette(palette);
    } else {
        // An empty palette resolves nothing: the field inherits its colours again.
        m_edit->setPalette(QPalette());
    }
}

// --- Icons ---------------------------------------------------------------------------

QIcon CAddressBar::IconFor(const QString &address) const
{
    if (!m_siteIconLookup || IsMainOption(MainOption::SiteIconsOff))
        return m_noSiteIcon;
    const QIcon icon = m_siteIconLookup(address);
    return icon.isNull() ? m_noSiteIcon : icon;
}

void CAddressBar::SetFieldIcon(const QIcon &icon)
{
    // Kept for ShowAddress, which compares it with the next address's icon.
    m_fieldIconKey = icon.cacheKey();
    m_fieldIconAction->setIcon(icon);
    m_fieldIconAction->setVisible(!icon.isNull());
}

QIcon CAddressBar::ListIcon(int index) const
{
    return m_combo->itemData(index, CSiteIconDelegate::SiteIconRole).value<QIcon>();
}

void CAddressBar::SetListIcon(int index, const QIcon &icon)
{
    m_combo->setItemData(index, icon, CSiteIconDelegate::SiteIconRole);
}

void CAddressBar::SetSiteIconLookup(SiteIconLookup lookup)
{
    // Icons already shown do not change here; RefreshIcon looks them up again.
    m_siteIconLookup = std::move(lookup);
}

void CAddressBar::RefreshIcon(const QIcon &noSiteIcon)
{
    // Stored first, because IconFor falls back to it in the loop below.
    m_noSiteIcon = noSiteIcon;
    for (int i = 0; i < m_combo->count(); ++i)
        SetListIcon(i, IconFor(m_combo->itemText(i)));
    SetFieldIcon(IconFor(m_edit->text()));
}

void CAddressBar::RefreshIconsForPrefix(const QString &prefix)
{
    // Each text starts with an empty prefix, so without this test an empty one would refresh every
    // row.
    if (prefix.isEmpty() || IsMainOption(MainOption::SiteIconsOff))
        return;
    for (int i = 0; i < m_combo->count(); ++i) {
        const QString entry = m_combo->itemText(i);
        if (entry.startsWith(prefix, Qt::CaseInsensitive))
            SetListIcon(i, IconFor(entry));
    }
    if (m_edit->text().startsWith(prefix, Qt::CaseInsensitive))
        SetFieldIcon(IconFor(m_edit->text()));
}

void CAddressBar::SetGoButtonIcon(const QIcon &icon)
{
    m_goButton->setIcon(icon);
}

void CAddressBar::UpdateGoTooltip()
{
    m_goButton->setToolTip(GoButtonTooltip(LoadString(GoButtonCommand), m_edit->text()));
}

// --- The list and the history ----------------------------------------------------------

// Shows the history in the list without touching what the user has in the field.
void CAddressBar::SyncList(int selected)
{
    // Clearing an editable combo box and choosing a row both overwrite the field, so its text,
    // cursor and modified flag are saved here and put back at the end.
    const QString text = m_edit->text();
    const int cursor = m_edit->cursorPosition();
    const bool modified = m_edit->isModified();
    // Silences the combo box only. The field's own signals still run, so the Go tooltip stays
    // right.
    const QSignalBlocker blocker(m_combo);
    m_combo->clear();
    for (const QString &entry : m_history.Entries()) {
        m_combo->addItem(entry);
        SetListIcon(m_combo->count() - 1, IconFor(entry));
    }
    // With an empty history SyncList(0) finds 0 < 0 false and selects nothing.
    m_combo->setCurrentIndex(selected < m_combo->count() ? selected : -1);
    if (m_edit->text() != text) {
        m_edit->setText(text);
        m_edit->setCursorPosition(cursor);
    }
    // Comes last, because setText above clears the flag.
    m_edit->setModified(modified);
}

void CAddressBar::SetHistoryCount(int count)
{
    if (!m_history.SetCount(count))
        return;
    // If row 7 was selected and Count() is now 5, nothing is selected; row 2 would stay selected.
    SyncList(m_combo->currentIndex() < m_history.Count() ? m_combo->currentIndex() : -1);
    MarkCompletionStale();
}

bool CAddressBar::SaveHistory()
{
    return m_history.Save();
}

bool CAddressBar::DeleteHistoryFile()
{
    const bool deleted = m_history.Delete();
    // The list is rebuilt whether or not the deletion succeeded; the caller learns the result from
    // the return value.
    SyncList(-1);
    MarkCompletionStale();
    return deleted;
}

// --- Completion ------------------------------------------------------------------------

void CAddressBar::SetOpenPageAddresses(const QStringList &addresses)
{
    m_openPageAddresses = addresses;
    MarkCompletionStale();
}

void CAddressBar::SetCompletionSource(CompletionSource source)
{
    m_completionSource = std::move(source);
    MarkCompletionStale();
}

void CAddressBar::MarkCompletionStale()
{
    // Rebuilt at the next edit: a model reset under an open pop-up would
    // empty it while the user looks at it.
    m_completionStale = true;
}

void CAddressBar::RefreshCompletion()
{
    m_completionStale = false;
    QStringList addresses;
    QSet<QString> seen;
    const auto take = [&](const QStringList &list) {
        for (const QString &address : list) {
            if (address.isEmpty())
                continue;
            // Addresses that differ only in case count as one, and the first spelling wins. The
            // history is taken first, so its "Docs/A" keeps out "docs/a" from an open page.
            const QString key = address.toCaseFolded();
            if (seen.contains(key))
                continue;
            seen.insert(key);
            addresses.append(address);
        }
    };
    take(m_history.Entries());
    take(m_openPageAddresses);
    if (m_completionSource)
        take(m_completionSource());
    // With a source set this runs at every edit; an unchanged list is not set again, which spares
    // the model a reset.
    if (addresses != m_completionModel->stringList())
        m_completionModel->setStringList(addresses);
}

// --- Focus and edit commands -------------------------------------------------------------

void CAddressBar::FocusAndSelectAll()
{
    m_edit->setFocus(Qt::ShortcutFocusReason);
    // Selecting does not mark the text as modified, so a page address can still replace it until
    // the user types.
    m_edit->selectAll();
}

bool CAddressBar::IsDropDownOpen() const
{
    return m_combo->IsListOpen();
}

void CAddressBar::ShowDropDown()
{
    if (m_combo->IsListOpen())
        return;
    // The suggestions close first, so that the two lists are not open together.
    if (SuggestionsShown())
        m_completer->popup()->hide();
    m_combo->showPopup();
}

void CAddressBar::ToggleDropDown()
{
    if (m_combo->IsListOpen())
        m_combo->hidePopup();
    else
        ShowDropDown();
}

bool CAddressBar::HasEditFocus() const
{
    // An open list takes the keyboard from the field but still counts, so IsEditCommandEnabled
    // treats the field as focused meanwhile.
    return m_edit->hasFocus() || m_combo->IsListOpen();
}

void CAddressBar::ExecuteEditCommand(int id)
{
    FieldCommands::Run(m_edit, id);
}

bool CAddressBar::IsEditCommandEnabled(int id) const
{
    return FieldCommands::IsEnabled(m_edit, HasEditFocus(), id);
}

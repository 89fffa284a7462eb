/*
 * Edits key bindings and menu display keys in m_editor, a working copy that prepare() loads from
 * the commands and applyChanges() writes back. The modifier boxes and a row of the key list give a
 * slot, and m_slot holds the one shown. Selecting or capturing a key leads to showSlot(), which
 * fills the category, command list and details from the editor. Choices in those controls change
 * the editor for m_slot and mark the page as changed. While the page fills its own controls,
 * m_filling keeps their signals from being taken for user input.
 */
#include "optionpagekeyboard.h"

#include "comcmd.h"
#include "optioncontext.h"
#include "optionmessage.h"
#include "shortcutcaptureedit.h"
#include "stringtable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int kStringNone = 37029; // "（なし）"

// Sets the model before returning, because the view gets its selection model with it and the
// constructor connects to that selection model.
QListView *makeList(QStringListModel *model, const QString &name, QWidget *parent)
{
    auto *view = new QListView(parent);
    view->setObjectName(name);
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setUniformItemSizes(true);
    return view;
}

// Changing the current row emits currentChanged, so callers set m_filling first if the handler
// must not run.
void selectRow(QListView *view, int row)
{
    const QModelIndex index = view->model()->index(row, 0);
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    view->scrollTo(index);
}

} // namespace

COptionPageKeyboard::COptionPageKeyboard(const QString &title, const COptionContext &context, QWidget *parent)
    : COptionPage(title, parent)
    , m_commands(context.commands)
{
    m_ctrl = new QCheckBox(u"Ctrl(&T)"_s, this);
    m_ctrl->setObjectName(u"ctrlCheck"_s);
    m_alt = new QCheckBox(u"Alt(&L)"_s, this);
    m_alt->setObjectName(u"altCheck"_s);
    m_shift = new QCheckBox(u"Shift(&S)"_s, this);
    m_shift->setObjectName(u"shiftCheck"_s);

    m_keyModel = new QStringListModel(this);
    m_keyList = makeList(m_keyModel, u"keyList"_s, this);

    m_capture = new CShortcutCaptureEdit(this);
    m_capture->setObjectName(u"shortcutField"_s);
    auto *captureLabel = new QLabel(u"ショートカットキー入力(&I):"_s, this);
    captureLabel->setBuddy(m_capture);

    m_categoryList = new QComboBox(this);
    m_categoryList->setObjectName(u"categoryList"_s);
    // Items are added in the order of Categories(), so the combo box index serves directly as the
    // category number.
    for (const CommandCategory &category : CComCmd::Categories())
        m_categoryList->addItem(category.name.toString());
    auto *categoryLabel = new QLabel(u"カテゴリー(&G):"_s, this);
    categoryLabel->setBuddy(m_categoryList);

    m_commandModel = new QStringListModel(this);
    m_commandList = makeList(m_commandModel, u"commandList"_s, this);
    auto *commandLabel = new QLabel(u"コマンド(&C):"_s, this);
    commandLabel->setBuddy(m_commandList);

    m_description = new QLabel(this);
    m_description->setObjectName(u"description"_s);
    m_description->setWordWrap(true);
    m_description->setFrameShape(QFrame::StyledPanel);
    m_description->setMinimumHeight(m_description->fontMetrics().lineSpacing() * 2 + 6);
    m_description->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_displayKeyList = new QComboBox(this);
    m_displayKeyList->setObjectName(u"displayKeyList"_s);
    auto *displayLabel = new QLabel(u"メニュー表示(&M):"_s, this);
    displayLabel->setBuddy(m_displayKeyList);

    m_reset = new QPushButton(u"リセット(&R)"_s, this);
    m_reset->setObjectName(u"resetButton"_s);

    auto *modifiers = new QHBoxLayout;
    modifiers->addWidget(m_ctrl);
    modifiers->addWidget(m_alt);
    modifiers->addWidget(m_shift);
    modifiers->addStretch();

    auto *keys = new QVBoxLayout;
    keys->addLayout(modifiers);
    keys->addWidget(m_keyList, 1);
    keys->addWidget(captureLabel);
    keys->addWidget(m_capture);

    auto *commands = new QVBoxLayout;
    commands->addWidget(categoryLabel);
    commands->addWidget(m_categoryList);
    commands->addWidget(commandLabel);
    commands->addWidget(m_commandList, 1);
    commands->addWidget(m_description);
    commands->addWidget(displayLabel);
    commands->addWidget(m_displayKeyList);

    auto *columns = new QHBoxLayout;
    columns->addLayout(keys, 2);
    columns->addLayout(commands, 3);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_reset);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);

    // A different modifier combination gives different slots and key texts, so the whole key list
    // is rebuilt.
    for (QCheckBox *box : {m_ctrl, m_alt, m_shift})
        connect(box, &QCheckBox::toggled, this, [this] {
            if (!m_filling)
                fillKeys();
        });
    connect(m_keyList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                // A row without a slot is passed on as -1, which the choosing methods treat as
                // nothing to bind.
                if (!m_filling && current.isValid())
                    showSlot(CKeyBindingEditor::SlotOf(current.row(), ctrl(), alt(), shift()).value_or(-1));
            });
    connect(m_capture, &CShortcutCaptureEdit::keyCaptured, this, &COptionPageKeyboard::captureKey);
    // activated is emitted for a user's choice and not for setCurrentIndex(), so fillCommands()
    // can set the category without coming back here.
    connect(m_categoryList, &QComboBox::activated, this, &COptionPageKeyboard::chooseCategory);
    connect(m_commandList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (!m_filling && current.isValid())
                    chooseCommand(current.row());
            });
    connect(m_displayKeyList, &QComboBox::activated, this, &COptionPageKeyboard::chooseDisplayKey);
    connect(m_reset, &QPushButton::clicked, this, [this] {
        // The reset is handed over as a callback, so it is up to AskOptionReset to run it.
        AskOptionReset(this, this->title(), [this] { reset(); });
    });
}

bool COptionPageKeyboard::prepare()
{
    if (!m_commands)
        return false;
    // Loading comes first because fillKeys() ends in showSlot(), which reads the command from the
    // editor.
    m_editor.Load(*m_commands);
    fillKeys();
    return true;
}

bool COptionPageKeyboard::applyChanges()
{
    if (!m_commands)
        return false;
    // Store puts the bindings into the live command object before Save writes them out, so a
    // failed save returns false with the new keys already in use.
    m_editor.Store(*m_commands);
    return m_commands->Save(SaveKeys);
}

bool COptionPageKeyboard::ctrl() const
{
    return m_ctrl->isChecked();
}

bool COptionPageKeyboard::alt() const
{
    return m_alt->isChecked();
}

bool COptionPageKeyboard::shift() const
{
    return m_shift->isChecked();
}

// The inner block ends the guard before selectKey() runs, which sets its own. Replacing the string
// list resets the model and drops the selection, so a row has to be selected again.
void COptionPageKeyboard::fillKeys()
{
    {
        const QScopedValueRollback filling(m_filling, true);
        m_keyModel->setStringList(CKeyBindingEditor::KeyTexts(ctrl(), alt(), shift()));
    }
    selectKey(0);
}

void COptionPageKeyboard::selectKey(int keyIndex)
{
    {
        const QScopedValueRollback filling(m_filling, true);
        selectRow(m_keyList, keyIndex);
    }
    // Called directly because the guard above has kept the selection handler from doing it.
    showSlot(CKeyBindingEditor::SlotOf(keyIndex, ctrl(), alt(), shift()).value_or(-1));
}

void COptionPageKeyboard::showSlot(int slot)
{
    m_slot = slot;
    const quint16 id = m_editor.CommandOf(slot);
    // An unbound key keeps the category shown last.
    const int category = id != 0 ? CComCmd::CategoryOf(id) : m_category;
    // The category falls back to 0 when CategoryOf() returns a negative number, so the combo box
    // index stays usable.
    fillCommands(category < 0 ? 0 : category, id);
    showDetails(id);
}

// Row 0 is the "none" entry, so commands start at row 1. If the selected command is at index 2 of
// m_shownCommands, row 3 is selected; an id that is not in the category, such as 0, gives index -1
// and selects row 0.
void COptionPageKeyboard::fillCommands(int category, quint16 selected)
{
    const QScopedValueRollback filling(m_filling, true);
    m_category = category;
    m_categoryList->setCurrentIndex(category);
    m_shownCommands = CKeyBindingEditor::CategoryCommands(category);
    QStringList texts{LoadString(kStringNone)};
    for (quint16 id : std::as_const(m_shownCommands))
        texts.append(CKeyBindingEditor::CommandListText(id));
    m_commandModel->setStringList(texts);
    const qsizetype row = m_shownCommands.indexOf(selected);
    selectRow(m_commandList, row < 0 ? 0 : int(row) + 1);
}

// Each entry carries its slot as item data, with -1 for "none". That entry is added first to the
// emptied box and so becomes current; it stays current unless a choice equals the command's
// display key. For id 0 the description is empty and the box is disabled.
void COptionPageKeyboard::showDetails(quint16 id)
{
    const QScopedValueRollback filling(m_filling, true);
    m_description->setText(id != 0 ? CComCmd::CommandPrompt(id) : QString());
    m_displayKeyList->clear();
    m_displayKeyList->addItem(LoadString(kStringNone), -1);
    const std::optional<int> displayKey = m_editor.DisplayKey(id);
    for (int slot : m_editor.DisplayKeyChoices(id)) {
        m_displayKeyList->addItem(CComCmd::SlotText(slot).value_or(QString()), slot);
        if (displayKey == slot)
            m_displayKeyList->setCurrentIndex(m_displayKeyList->count() - 1);
    }
    m_displayKeyList->setEnabled(id != 0);
}

// Reverses the row offset of fillCommands(): row 3 gives index 2, while row 0 or a row past the
// end gives 0, meaning no command.
quint16 COptionPageKeyboard::commandAtRow(int row) const
{
    return row >= 1 && row <= m_shownCommands.size() ? m_shownCommands[row - 1] : 0;
}

void COptionPageKeyboard::captureKey(int slot)
{
    const std::optional<KeySlotParts> parts = CComCmd::DecodeSlot(slot);
    if (!parts)
        return;
    {
        // With the guard set, up to three toggled signals are ignored and the key list is built
        // once, after the boxes have their final states.
        const QScopedValueRollback filling(m_filling, true);
        m_ctrl->setChecked(parts->ctrl);
        m_alt->setChecked(parts->alt);
        m_shift->setChecked(parts->shift);
        m_keyModel->setStringList(CKeyBindingEditor::KeyTexts(ctrl(), alt(), shift()));
    }
    selectKey(parts->keyIndex);
}

void COptionPageKeyboard::chooseCommand(int row)
{
    if (m_slot < 0)
        return;
    const quint16 id = commandAtRow(row);
    // Selecting the command that is already bound changes nothing and leaves the page unmarked.
    // Row 0 gives id 0, which removes the binding.
    if (id == m_editor.CommandOf(m_slot))
        return;
    m_editor.Bind(m_slot, id);
    setChanged();
    // The command list already shows the chosen row, so just the details need refreshing.
    showDetails(id);
}

// The new category opens on its "none" row, so a command bound to the slot is unbound to match
// what is shown. On an unbound slot the user is just browsing, and the page is not marked as
// changed.
void COptionPageKeyboard::chooseCategory(int category)
{
    if (category == m_category)
        return;
    fillCommands(category, 0);
    if (m_slot >= 0 && m_editor.CommandOf(m_slot) != 0) {
        m_editor.Bind(m_slot, 0);
        setChanged();
    }
    showDetails(0);
}

void COptionPageKeyboard::chooseDisplayKey(int index)
{
    const quint16 id = m_editor.CommandOf(m_slot);
    if (id == 0)
        return;
    const int slot = m_displayKeyList->itemData(index).toInt();
    // Turns the -1 of the "none" entry into an empty optional, the form DisplayKey() uses for a
    // command without a display key.
    const std::optional<int> chosen = slot >= 0 ? std::optional<int>(slot) : std::nullopt;
    if (chosen == m_editor.DisplayKey(id))
        return;
    // The page is marked just when the editor reports that it took the new key.
    if (m_editor.SetDisplayKey(id, chosen))
        setChanged();
}

void COptionPageKeyboard::reset()
{
    m_editor.Reset();
    // The same slot stays selected, but its command may differ after the reset, so category, list
    // and details are filled again.
    showSlot(m_slot);
    setChanged();
}

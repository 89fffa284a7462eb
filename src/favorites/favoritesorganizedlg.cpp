/*
 * Edits favorites in place: the tree's current item is copied into two edit fields, and Apply
 * writes them back as a rename, a rewritten shortcut, or both. m_shown is the item the fields
 * belong to, which during a change of selection is still the old one. The enabled state of the
 * Apply button doubles as the mark for unapplied edits, and ConfirmLeaving relies on it. Each
 * change of current item therefore passes through ConfirmLeaving before ShowItem overwrites the
 * fields.
 */
#include "favoritesorganizedlg.h"

#include "comfavorites.h"
#include "favoritesadddlg.h"
#include "favoritestree.h"
#include "favoritestreemodel.h"
#include "fileopsui.h"
#include "messagebox.h"
#include "programicon.h"
#include "validatefilename.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
constexpr int ChangedQuestion = 38030;
constexpr int NameExistsText = 38014;
constexpr int RenameErrorCaption = 38015;
} // namespace

CFavoritesOrganizeDlg::CFavoritesOrganizeDlg(CComFavorites &store, const CComImageList *images, QWidget *parent)
    : QDialog(parent)
    , m_store(store)
    , m_images(images)
    , m_model(new FavoritesTreeModel(store, this))
{
    setObjectName(u"FavoritesOrganizeDlg"_s);
    setWindowTitle(u"お気に入りの整理"_s);
    setWindowIcon(ProgramIcon());
    // The model is filled before the tree is made and before the first item is selected at the end
    // of the constructor.
    m_model->Build();
    m_tree = new CFavoritesTree(m_model, images, this);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_tree, 1);
    auto *side = new QVBoxLayout;
    auto *form = new QGridLayout;
    auto *titleLabel = new QLabel(u"タイトル(&T)"_s, this);
    m_title = new QLineEdit(this);
    titleLabel->setBuddy(m_title);
    m_addressLabel = new QLabel(u"URL(&U)"_s, this);
    m_address = new QLineEdit(this);
    m_addressLabel->setBuddy(m_address);
    form->addWidget(titleLabel, 0, 0);
    form->addWidget(m_title, 1, 0);
    form->addWidget(m_addressLabel, 2, 0);
    form->addWidget(m_address, 3, 0);
    side->addLayout(form);
    m_apply = new QPushButton(u"適用(&A)"_s, this);
    m_apply->setEnabled(false); // enabled by an edit
    auto *add = new QPushButton(u"追加(&I)..."_s, this);
    auto *remove = new QPushButton(u"削除(&D)"_s, this);
    auto *newFolder = new QPushButton(u"新規フォルダー(&N)"_s, this);
    auto *close = new QPushButton(u"閉じる(&C)"_s, this);
    for (QPushButton *button : {m_apply, add, remove, newFolder})
        side->addWidget(button);
    side->addStretch(1);
    side->addWidget(close);
    layout->addLayout(side);
    resize(560, 400);

    // textEdited comes only from the user's typing, not from setText, so filling the fields in
    // ShowItem does not count as an edit.
    connect(m_title, &QLineEdit::textEdited, this, &CFavoritesOrganizeDlg::UpdateApply);
    connect(m_address, &QLineEdit::textEdited, this, &CFavoritesOrganizeDlg::UpdateApply);
    connect(m_apply, &QPushButton::clicked, this, &CFavoritesOrganizeDlg::Apply);
    connect(add, &QPushButton::clicked, this, &CFavoritesOrganizeDlg::AddFavorite);
    connect(remove, &QPushButton::clicked, this, [this] {
        // Shift held during the click deletes for good, the same rule as for the tree's Delete
        // key.
        const bool permanent = QApplication::keyboardModifiers() & Qt::ShiftModifier;
        m_tree->RunCommand(CFavoritesTree::DeleteCommand, m_tree->currentIndex(), permanent);
    });
    connect(newFolder, &QPushButton::clicked, this,
            [this] { m_tree->RunCommand(CFavoritesTree::NewFolderCommand, m_tree->currentIndex()); });
    connect(close, &QPushButton::clicked, this, &CFavoritesOrganizeDlg::reject);
    // setModel gives a view a new selection model, so this connection holds only because the
    // tree's constructor has already set its model.
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &CFavoritesOrganizeDlg::OnCurrentChanged);
    // The items' texts change under the edits when the tree is merged again.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { ShowItem(m_tree->currentIndex()); });

    // Selected after the connections are made, so the fields are filled through OnCurrentChanged.
    // An empty tree sends no such signal, hence the direct call that blanks the fields.
    const QModelIndex first = m_model->index(0, 0);
    if (first.isValid())
        m_tree->setCurrentIndex(first);
    else
        ShowItem(QModelIndex());
}

// Overwrites the fields without asking, so callers must have settled any edits first. A folder
// gets an empty, disabled address; a link whose address cannot be read gets an empty but enabled
// one.
void CFavoritesOrganizeDlg::ShowItem(const QModelIndex &index)
{
    // Kept as a persistent index: it follows the row when it moves and turns invalid when the row
    // is removed, which in turn disables Apply.
    m_shown = index;
    const bool link = index.isValid() && !m_model->IsFolder(index);
    m_title->setText(index.isValid() ? m_model->Name(index) : QString());
    m_address->setText(link ? m_model->AddressOf(index).value_or(QString()) : QString());
    m_address->setEnabled(link);
    m_addressLabel->setEnabled(link);
    m_title->setModified(false);
    m_address->setModified(false);
    m_apply->setEnabled(false);
}

void CFavoritesOrganizeDlg::UpdateApply()
{
    const bool edited = m_title->isModified() || m_address->isModified();
    // An empty title is never complete. The address counts only while its field is enabled, so a
    // folder needs just a title, while a link with its address blanked cannot be applied.
    const bool complete = !m_title->text().isEmpty() && (!m_address->isEnabled() || !m_address->text().isEmpty());
    m_apply->setEnabled(m_shown.isValid() && edited && complete);
}

void CFavoritesOrganizeDlg::OnCurrentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    if (m_reverting)
        return;
    if (!ConfirmLeaving()) {
        // Cancel: the user stays on the item with the edits.
        m_reverting = true;
        // Setting the index back raises currentChanged again. Without m_reverting that second call
        // would ask the same question once more.
        m_tree->setCurrentIndex(previous);
        m_reverting = false;
        return;
    }
    ShowItem(current);
}

bool CFavoritesOrganizeDlg::ConfirmLeaving()
{
    if (!m_shown.isValid() || !m_apply->isEnabled())
        return true;
    switch (MessageById(this, ChangedQuestion, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
        // Yes goes on only if applying works, so a refused name keeps the user on the item. No
        // leaves the fields as they are; the caller goes on to replace them or close.
        return Apply();
    case IDNO:
        return true;
    default:
        return false;
    }
}

// Works on m_shown, not on the tree's current item, because by the time ConfirmLeaving calls it
// the selection has already moved on. The rename comes first, since the address is then written to
// the file under its new name.
bool CFavoritesOrganizeDlg::Apply()
{
    if (!m_shown.isValid())
        return false;
    QModelIndex item = m_shown;
    const QString oldName = m_model->Name(item);
    // Read before the rename. Later only its folder part is used, and a rename does not change
    // that.
    const QString path = m_model->PathOf(item);
    const bool folder = m_model->IsFolder(item);
    QString name = oldName;
    // A title typed back to the old name is no rename and skips both the name check and the model
    // call.
    if (m_title->isModified() && m_title->text() != oldName) {
        if (!ValidateFileName(m_title->text(), this)) {
            m_title->setText(oldName);
            return false;
        }
        switch (m_model->Rename(item, m_title->text())) {
        case CComFavorites::RenameResult::Renamed:
            name = m_title->text();
            break;
        case CComFavorites::RenameResult::NameExists:
            MessageTwoIds(this, RenameErrorCaption, NameExistsText, MB_ICONERROR, oldName);
            m_title->setText(oldName);
            return false;
        // No message is shown here for this result; the old title simply returns.
        case CComFavorites::RenameResult::Failed:
            m_title->setText(oldName);
            return false;
        }
    }
    if (!folder && m_address->isModified()) {
        // The shortcut under its (possibly new) name takes the new address.
        const QString shortcut = QFileInfo(path).absolutePath() + u'/' + name + u".url"_s;
        // A failed write does not undo a rename done above. The modified flags are left set, so
        // the address still counts as unapplied and can be tried again.
        if (!WriteShortcutUrl(name, m_address->text(), shortcut, this))
            return false;
    }
    m_title->setModified(false);
    m_address->setModified(false);
    m_apply->setEnabled(false);
    return true;
}

void CFavoritesOrganizeDlg::AddFavorite()
{
    // The dialog only collects title, address and target path; the shortcut is written here after
    // it is accepted. A dialog that is not ready is never shown.
    CFavoritesAddDlg dialog(m_store, m_images, QString(), QString(), this);
    if (dialog.IsReady() && dialog.exec() == QDialog::Accepted)
        WriteShortcutUrl(dialog.Title(), dialog.Address(), dialog.ShortcutPath(), this);
}

void CFavoritesOrganizeDlg::reject()
{
    // The base call hides the dialog, so it waits until the edits are applied or given up.
    if (ConfirmLeaving())
        QDialog::reject();
}

void CFavoritesOrganizeDlg::closeEvent(QCloseEvent *event)
{
    if (ConfirmLeaving())
        QDialog::closeEvent(event);
    else
        event->ignore();
}

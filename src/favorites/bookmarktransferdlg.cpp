/*
 * Lets the user import a bookmark file into a favorites folder or export a folder to such a file.
 * OK leads through accept() to Run(), which reads the two radio buttons, the folder box and the
 * file field, does the transfer and passes its outcome to Report(). The dialog closes only when
 * Run() succeeds, so a failed attempt can be corrected. Each entry of the folder box carries its
 * path as item data, and the code works with that path rather than the indented text.
 */
#include "bookmarktransferdlg.h"

#include "atomicfile.h"
#include "bookmarktransfer.h"
#include "choosefile.h"
#include "comfavorites.h"
#include "messagebox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
const QString FilePurpose = u"Bookmarks"_s;
const QString FileFilter = u"HTML ファイル (*.htm *.html);;すべてのファイル (*)"_s;
// Bookmark files larger than this are not read (no browser writes them).
constexpr qint64 MaxBookmarkFileSize = 256 * 1024 * 1024;
// The root's own folders have depth 1, so 16 levels below the root are listed; deeper folders
// cannot be chosen.
constexpr int MaxListedDepth = 16;

// Adds the folders below folder depth first, so each one is followed directly by its subfolders
// and the box reads like a tree.
void AddFolders(const CComFavorites &store, const QString &folder, int depth, QComboBox *box)
{
    if (depth > MaxListedDepth)
        return;
    for (const FavoritesItem &item : store.ListFolder(folder)) {
        if (item.kind != FavoritesItem::Kind::Folder)
            continue;
        const QString path = CComFavorites::ItemPath(folder, item);
        if (QFileInfo(path).isSymLink())
            continue; // a link may lead outside the favorites, or round in a loop
        // Two spaces per level show the nesting: a folder at depth 2 is indented by four.
        box->addItem(QString(2 * depth, u' ') + item.name, path);
        AddFolders(store, path, depth + 1, box);
    }
}
} // namespace

CBookmarkTransferDlg::CBookmarkTransferDlg(CComFavorites &store, QWidget *parent)
    : QDialog(parent)
    , m_store(store)
{
    setObjectName(u"BookmarkTransferDlg"_s);
    setWindowTitle(u"インポートおよびエクスポート"_s);
    auto *layout = new QVBoxLayout(this);
    m_import = new QRadioButton(u"ブックマーク ファイルからお気に入りにインポートする(&I)"_s, this);
    m_export = new QRadioButton(u"お気に入りをブックマーク ファイルにエクスポートする(&E)"_s, this);
    m_import->setChecked(true);
    layout->addWidget(m_import);
    layout->addWidget(m_export);

    auto *form = new QFormLayout;
    m_folder = new QComboBox(this);
    form->addRow(u"お気に入りのフォルダー(&F):"_s, m_folder);
    auto *fileRow = new QHBoxLayout;
    m_file = new QLineEdit(this);
    auto *browse = new QPushButton(u"参照(&B)..."_s, this);
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(browse);
    // A row of a layout takes no buddy: the label is made here, for its key.
    auto *fileLabel = new QLabel(u"ファイル(&L):"_s, this);
    fileLabel->setBuddy(m_file);
    form->addRow(fileLabel, fileRow);
    layout->addLayout(form);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(u"キャンセル"_s);
    layout->addWidget(buttons);
    resize(480, sizeHint().height());

    connect(browse, &QPushButton::clicked, this, &CBookmarkTransferDlg::Browse);
    // accept() is overridden, so OK runs the transfer first and does not close the dialog by
    // itself.
    connect(buttons, &QDialogButtonBox::accepted, this, &CBookmarkTransferDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Trims as Run() does, so a name of nothing but spaces keeps OK disabled.
    auto updateOk = [this, buttons] {
        buttons->button(QDialogButtonBox::Ok)->setEnabled(!m_file->text().trimmed().isEmpty());
    };
    connect(m_file, &QLineEdit::textChanged, this, updateOk);
    // No textChanged has come yet, so the initial state of the button is set by hand.
    updateOk();
    FillFolders();
}

void CBookmarkTransferDlg::FillFolders()
{
    // Clearing also drops the current choice; a caller that wants to keep it must select it again.
    m_folder->clear();
    m_folder->addItem(u"お気に入り"_s, m_store.RootPath());
    AddFolders(m_store, m_store.RootPath(), 1, m_folder);
}

void CBookmarkTransferDlg::SetDirection(Direction direction)
{
    (direction == Direction::Import ? m_import : m_export)->setChecked(true);
}

// Returns false and leaves the choice alone when the folder is not listed.
bool CBookmarkTransferDlg::SelectFolder(const QString &folder)
{
    // The stored paths are compared as strings, so "a/b/../c/" is first reduced to "a/c".
    const int index = m_folder->findData(QDir::cleanPath(folder));
    if (index < 0)
        return false;
    m_folder->setCurrentIndex(index);
    return true;
}

void CBookmarkTransferDlg::SetFile(const QString &file)
{
    m_file->setText(file);
}

void CBookmarkTransferDlg::Browse()
{
    const bool open = m_import->isChecked();
    const QString proposed = open ? QString() : u"bookmarks.html"_s;
    // An empty result leaves the field as it was; a chosen path also updates the OK button through
    // textChanged.
    if (const std::optional<QString> path = ChooseFile(this, open, u"html"_s, FileFilter, FilePurpose, proposed))
        m_file->setText(*path);
}

// The text is kept in m_summary even when m_quiet suppresses the message box.
void CBookmarkTransferDlg::Report(bool ok, const QString &text)
{
    m_summary = text;
    if (!m_quiet)
        ShowMessageBox(this, text, windowTitle(), MB_OK | (ok ? MB_ICONINFORMATION : MB_ICONWARNING));
}

// Returns true only after a completed transfer. An empty file name or folder returns false without
// a report.
bool CBookmarkTransferDlg::Run()
{
    const QString file = m_file->text().trimmed();
    const QString folder = m_folder->currentData().toString();
    if (file.isEmpty() || folder.isEmpty())
        return false;
    if (m_import->isChecked()) {
        QFile in(file);
        // The size is asked only once the file is open; a file of exactly the maximum size is
        // still read, because the whole content goes into memory next.
        if (!in.open(QIODevice::ReadOnly) || in.size() > MaxBookmarkFileSize) {
            Report(false, u"ファイル \"%1\" を読み込めませんでした。"_s.arg(file));
            return false;
        }
        const BookmarkTransfer::ImportResult result =
            BookmarkTransfer::Import(m_store, BookmarkFile::Parse(in.readAll()), folder);
        QString text = u"%1 個のフォルダーと %2 個のお気に入りをインポートしました。"_s.arg(result.folders).arg(result.links);
        if (result.skipped > 0)
            text += u"\n%1 個の項目は書き込めませんでした。"_s.arg(result.skipped);
        // Skipped items are mentioned in the text but do not make the import a failure.
        Report(true, text);
        // The import may have created folders, so the list is rebuilt, and the earlier target is
        // then selected again.
        FillFolders();
        SelectFolder(folder);
        return true;
    }
    // The whole folder is collected before anything is written, and the text is written in one go.
    const BookmarkNode tree = BookmarkTransfer::Collect(m_store, folder);
    if (!WriteFileAtomically(file, BookmarkFile::Write(tree))) {
        Report(false, u"ファイル \"%1\" に書き込めませんでした。"_s.arg(file));
        return false;
    }
    Report(true, u"お気に入りを \"%1\" にエクスポートしました。"_s.arg(file));
    return true;
}

void CBookmarkTransferDlg::accept()
{
    // On failure the base accept() is not called, so the dialog stays open with its entries.
    if (Run())
        QDialog::accept();
}

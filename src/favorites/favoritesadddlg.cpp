/*
 * Lets the user pick a favorites folder and file one page, or a checked list of pages, in it. The
 * shared base owns the folder chooser, the button row and the remembered size; a derived
 * constructor first adds its own widgets to the body and then calls FinishLayout, which puts the
 * shared parts below them. OK reaches the accept() override of the dialog at hand. The one-page
 * dialog writes no shortcut and only leaves title, address and path for its caller, while the
 * dialog for every page writes the shortcuts itself and keeps a list of them.
 */
#include "favoritesadddlg.h"

#include "comfavorites.h"
#include "comsystem.h"
#include "favoritesaddrules.h"
#include "favoritesfolderchooser.h"
#include "fileopsui.h"
#include "messagebox.h"
#include "optionbits.h"
#include "programicon.h"
#include "settings.h"
#include "stringtable.h"
#include "validatefilename.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <array>

using namespace Qt::StringLiterals;

namespace {
constexpr int TitleColumnText = 37041;
constexpr int AddressColumnText = 37042;
constexpr int MaxTitleLength = 259;
constexpr int MaxAddressLength = 2048;
constexpr int AddressRole = Qt::UserRole + 1;

// Empty when there is no g_pComSystem; the callers then neither read nor write the size.
QString SettingsFileOrEmpty()
{
    return g_pComSystem ? g_pComSystem->settingsFile() : QString();
}
} // namespace

// --- Shared -------------------------------------------------------------------------

CFavoritesAddBase::CFavoritesAddBase(CComFavorites &store, const CComImageList *images, const QString &sizeSection,
                                     const QSize &minimum, QWidget *parent)
    : QDialog(parent)
    , m_store(store)
    , m_sizeSection(sizeSection)
    , m_body(new QVBoxLayout(this))
    , m_chooser(new CFavoritesFolderChooser(store, images, this))
    , m_buttons(new QDialogButtonBox(this))
{
    setWindowIcon(ProgramIcon());
    setMinimumSize(minimum);
    // A rejection inside the constructor would come before the dialog is shown and so close
    // nothing. The zero timer delays it until the event loop runs, and with this as its context it
    // is dropped if the dialog is destroyed first.
    m_ready = m_chooser->Build();
    if (!m_ready)
        QTimer::singleShot(0, this, &QDialog::reject);
}

// Saving here covers OK, Cancel and closing the window alike. The QWidget part still exists at
// this point, so width() and height() remain valid.
CFavoritesAddBase::~CFavoritesAddBase()
{
    const QString file = SettingsFileOrEmpty();
    if (file.isEmpty())
        return;
    const std::array<qint32, 2> size{qint32(width()), qint32(height())};
    WriteSettingStruct(m_sizeSection, u"Window"_s, size.data(), int(sizeof(size)), file);
}

QPushButton *CFavoritesAddBase::okButton() const
{
    return m_buttons->button(QDialogButtonBox::Ok);
}

// Call this last in a derived constructor: the OK button is made here, and okButton() returns null
// before that.
void CFavoritesAddBase::FinishLayout(QWidget *aboveButtons)
{
    m_body->addWidget(m_chooser, 1);
    if (aboveButtons)
        m_body->addWidget(aboveButtons);
    m_buttons->addButton(QDialogButtonBox::Ok);
    m_buttons->addButton(QDialogButtonBox::Cancel)->setText(u"キャンセル"_s);
    // ActionRole makes the button neither accept nor reject, so the dialog stays open while a
    // folder is created.
    auto *newFolder = m_buttons->addButton(u"新規フォルダー(&N)..."_s, QDialogButtonBox::ActionRole);
    connect(newFolder, &QPushButton::clicked, this, [this] { m_chooser->CreateFolder(this); });
    // accept is virtual, so this connection runs the derived class's checks and writes, not just
    // QDialog's closing.
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_body->addWidget(m_buttons);

    std::array<qint32, 2> size{};
    const QString file = SettingsFileOrEmpty();
    // A stored size below the minimum is raised in each direction separately: 300 x 500 with a
    // minimum of 420 x 300 opens as 420 x 500.
    if (!file.isEmpty() && ReadSettingStruct(m_sizeSection, u"Window"_s, size.data(), int(sizeof(size)), file))
        resize(QSize(size[0], size[1]).expandedTo(minimumSize()));
    else
        resize(minimumSize());
}

// --- One page -----------------------------------------------------------------------

CFavoritesAddDlg::CFavoritesAddDlg(CComFavorites &store, const CComImageList *images, const QString &title,
                                   const QString &address, QWidget *parent)
    : CFavoritesAddBase(store, images, u"FavoritesAddDialog"_s, QSize(420, 300), parent)
{
    setObjectName(u"FavoritesAddDlg"_s);
    setWindowTitle(u"お気に入りに追加"_s);
    auto *form = new QFormLayout;
    m_title = new QLineEdit(title.left(MaxTitleLength), this);
    m_title->setMaxLength(MaxTitleLength);
    m_address = new QLineEdit(address.left(MaxAddressLength), this);
    m_address->setMaxLength(MaxAddressLength);
    form->addRow(u"タイトル(&T):"_s, m_title);
    form->addRow(u"URL(&U):"_s, m_address);
    body()->addLayout(form);
    FinishLayout();
    connect(m_title, &QLineEdit::textChanged, this, &CFavoritesAddDlg::UpdateOk);
    connect(m_address, &QLineEdit::textChanged, this, &CFavoritesAddDlg::UpdateOk);
    // The initial texts were set before the connections, so no signal has reported them; this call
    // gives OK its first state. It must follow FinishLayout, which creates the button.
    UpdateOk();
}

QString CFavoritesAddDlg::Title() const
{
    return m_title->text();
}

QString CFavoritesAddDlg::Address() const
{
    return m_address->text();
}

void CFavoritesAddDlg::UpdateOk()
{
    okButton()->setEnabled(!m_title->text().isEmpty() && !m_address->text().isEmpty());
}

// Each return before QDialog::accept keeps the dialog open with the user's input, so a title can
// be corrected or a replacement declined.
void CFavoritesAddDlg::accept()
{
    const FavoritesAdd::TitleCheck check = FavoritesAdd::CheckTitle(chooser()->ChosenFolder(), Title());
    switch (check.message) {
    case FavoritesAdd::NoMessage:
        break;
    case FavoritesAdd::TitleTooLong:
        MessageById(this, check.message, MB_ICONINFORMATION);
        return;
    case FavoritesAdd::ReplaceQuestion:
        if (MessageById(this, check.message, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        break;
    // Any other result means the title was refused; ValidateFileName gets it with this dialog as
    // parent.
    default:
        ValidateFileName(Title(), this);
        return;
    }
    // Set only once the title has passed or the replacement was confirmed, so ShortcutPath() stays
    // empty after a Cancel.
    m_path = check.path;
    QDialog::accept();
}

// --- Every page ---------------------------------------------------------------------

CFavoritesAddAllPageDlg::CFavoritesAddAllPageDlg(CComFavorites &store, const CComImageList *images,
                                                 const QList<OpenPage> &pages, QWidget *parent)
    : CFavoritesAddBase(store, images, u"FavoritesAddAllPageDialog"_s, QSize(480, 360), parent)
    , m_pages(new QStandardItemModel(0, 2, this))
    , m_now([] { return QDateTime::currentDateTime(); })
{
    setObjectName(u"FavoritesAddAllPageDlg"_s);
    setWindowTitle(u"すべてのページをお気に入りに追加"_s);
    m_pages->setHorizontalHeaderLabels({LoadString(TitleColumnText), LoadString(AddressColumnText)});
    for (const OpenPage &page : pages) {
        // The test below uses the cleaned title, so a page whose title has nothing left after
        // cleaning is dropped too.
        const QString title = FavoritesAdd::CleanTitle(page.title);
        if (title.isEmpty() || page.address.isEmpty())
            continue;
        auto *titleItem = new QStandardItem(title);
        titleItem->setCheckable(true);
        titleItem->setCheckState(Qt::Checked);
        titleItem->setEditable(false);
        // The address travels with the title item, so accept() needs only column 0; the second
        // column is for display.
        titleItem->setData(page.address, AddressRole);
        auto *addressItem = new QStandardItem(page.address);
        addressItem->setEditable(false);
        m_pages->appendRow({titleItem, addressItem});
    }
    m_list = new QTreeView(this);
    m_list->setModel(m_pages);
    m_list->setRootIsDecorated(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setUniformRowHeights(true);
    m_list->header()->setSectionResizeMode(QHeaderView::Stretch);
    body()->addWidget(m_list, 1);
    m_dateFolder = new QCheckBox(u"日時フォルダを作成する(&D)"_s, this);
    // The option is stored negated: the box is checked when NoDateFolder is not set.
    m_dateFolder->setChecked(!(CComSystem::Current().IsOption(OptionTool, ToolOption::NoDateFolder)));
    FinishLayout(m_dateFolder);
}

// Writes one shortcut for each checked row, in list order. A page without a free name or whose
// write fails is left out of m_written, and the others still go ahead.
void CFavoritesAddAllPageDlg::accept()
{
    m_written.clear();
    // The clock is read once, before the loop, so that all pages go into the same folder even if
    // the time moves on meanwhile.
    const QString folder = FavoritesAdd::TargetFolder(chooser()->ChosenFolder(), m_dateFolder->isChecked(), m_now());
    bool folderReady = QFileInfo(folder).isDir();
    for (int row = 0; row < m_pages->rowCount(); ++row) {
        const QStandardItem *item = m_pages->item(row, 0);
        if (item->checkState() != Qt::Checked)
            continue;
        const std::optional<QString> path = CComFavorites::FreeShortcutPath(folder, item->text());
        if (!path)
            continue; // all 255 numbered names are taken
        // The folder is made only when the first shortcut is about to be written, so OK with
        // nothing checked leaves no empty folder behind.
        if (!folderReady) {
            if (!QDir().mkpath(folder)) {
                MessageById(parentWidget(), FavoritesAdd::FolderNotCreated, MB_ICONERROR);
                // Nothing has been written yet when this happens, since every write needs the
                // folder. The dialog stays open and the option below is not saved.
                return;
            }
            folderReady = true;
        }
        if (WriteShortcutUrl(item->text(), item->data(AddressRole).toString(), *path, this))
            m_written.append(*path);
    }
    // The choice is remembered only after OK, and only the NoDateFolder bit changes; the other
    // bits of the word are kept.
    if (g_pComSystem) {
        const quint32 word = g_pComSystem->GetOption(OptionTool);
        g_pComSystem->SetOption(OptionTool, m_dateFolder->isChecked() ? word & ~ToolOption::NoDateFolder
                                                                      : word | ToolOption::NoDateFolder);
    }
    QDialog::accept();
}

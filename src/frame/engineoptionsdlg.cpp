/*
 * Builds the dialog for the engine settings and carries their values between the settings file,
 * the fields and the engine. The constructor creates the fields, wires them and fills them through
 * setOptions() from what EngineOptions::Read() returns. On OK, accept() collects the fields with
 * options(), writes the result to the file and, if asked to, applies it to the engine. The combo
 * box rows double as the stored option values, so the row order is part of the file format.
 */
#include "engineoptionsdlg.h"

#include "stringtable.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
enum Text : int {
    TitleText = 38700,
    HomePageText = 38701,
    StartPagesText = 38702,
    UserAgentText = 38703,
    UserAgentHintText = 38704,
    CookiesText = 38705,
    FirstCookieChoiceText = 38706, // four choices, in policy order
    CacheText = 38710,
    FirstCacheChoiceText = 38711, // three choices, in type order
    CacheSizeText = 38714,
    CacheSizeAutoText = 38715,
    CacheSizeUnitText = 38716,
    OkText = 38920,
    CancelText = 38921,
};
constexpr int MaxHomePageLength = 2047;
} // namespace

CEngineOptionsDlg::CEngineOptionsDlg(const QString &settingsFile, bool applyToEngine, QWidget *parent)
    : QDialog(parent), m_file(settingsFile), m_applyToEngine(applyToEngine)
{
    setObjectName(u"EngineOptionsDialog"_s);
    setWindowTitle(LoadString(TitleText));
    auto *form = new QFormLayout;

    m_homePage = new QLineEdit(this);
    // A longer address is cut to this length, whether it is typed or set by setOptions().
    m_homePage->setMaxLength(MaxHomePageLength);
    form->addRow(LoadString(HomePageText), m_homePage);

    m_startPages = new QPlainTextEdit(this);
    m_startPages->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab moves on to the next field here instead of putting a tab character into the address
    // list.
    m_startPages->setTabChangesFocus(true);
    form->addRow(LoadString(StartPagesText), m_startPages);

    m_userAgent = new QLineEdit(this);
    m_userAgent->setPlaceholderText(applyToEngine ? EngineOptions::DefaultUserAgent() : LoadString(UserAgentHintText));
    m_userAgent->setToolTip(LoadString(UserAgentHintText));
    form->addRow(LoadString(UserAgentText), m_userAgent);

    m_cookies = new QComboBox(this);
    // Row i is policy i, because options() stores the row number itself. Policy 2, for instance,
    // shows text 38708. The texts end at 38709, directly before CacheText, so a further policy
    // would need text ids of its own.
    for (int i = 0; i <= EngineOptions::BlockAllCookies; ++i)
        m_cookies->addItem(LoadString(FirstCookieChoiceText + i));
    form->addRow(LoadString(CookiesText), m_cookies);

    m_cache = new QComboBox(this);
    // Again the row number is the stored value: type 1 shows text 38712. The next id after the
    // three choices already belongs to the cache size label.
    for (int i = 0; i <= EngineOptions::NoCache; ++i)
        m_cache->addItem(LoadString(FirstCacheChoiceText + i));
    form->addRow(LoadString(CacheText), m_cache);

    m_cacheSize = new QSpinBox(this);
    m_cacheSize->setRange(0, EngineOptions::MaxCacheSizeMB);
    // A spin box shows this text in place of the number at its minimum, so a stored 0 reads as the
    // automatic choice while value() still returns 0.
    m_cacheSize->setSpecialValueText(LoadString(CacheSizeAutoText));
    m_cacheSize->setSuffix(LoadString(CacheSizeUnitText));
    form->addRow(LoadString(CacheSizeText), m_cacheSize);
    connect(m_cache, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_cacheSize->setEnabled(index != EngineOptions::NoCache); });

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(LoadString(OkText));
    buttons->button(QDialogButtonBox::Cancel)->setText(LoadString(CancelText));
    connect(buttons, &QDialogButtonBox::accepted, this, &CEngineOptionsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CEngineOptionsDlg::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Comes last because setOptions() writes into the fields created above.
    setOptions(EngineOptions::Read(m_file));
}

// Returns while the dialog is still open. The dialog frees itself on closing, so a caller that
// keeps the pointer must expect it to become invalid.
CEngineOptionsDlg *CEngineOptionsDlg::ShowModal(const QString &settingsFile, bool applyToEngine,
                                                QWidget *parent)
{
    auto *dialog = new CEngineOptionsDlg(settingsFile, applyToEngine, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

// Blank lines among the start pages are dropped and the others trimmed: " a ", "" and "b" give the
// two pages "a" and "b". The cache size is read even while its field is disabled, so choosing no
// cache does not lose the number.
EngineOptions CEngineOptionsDlg::options() const
{
    EngineOptions options;
    options.homePage = m_homePage->text().trimmed();
    for (const QString &line : m_startPages->toPlainText().split(u'\n')) {
        const QString page = line.trimmed();
        if (!page.isEmpty())
            options.startPages.append(page);
    }
    options.userAgent = m_userAgent->text().simplified();
    options.cookiePolicy = m_cookies->currentIndex();
    options.cacheType = m_cache->currentIndex();
    options.cacheSizeMB = m_cacheSize->value();
    return options;
}

void CEngineOptionsDlg::setOptions(const EngineOptions &options)
{
    m_homePage->setText(options.homePage);
    m_startPages->setPlainText(options.startPages.join(u'\n'));
    m_userAgent->setText(options.userAgent);
    m_cookies->setCurrentIndex(options.cookiePolicy);
    m_cache->setCurrentIndex(options.cacheType);
    m_cacheSize->setValue(options.cacheSizeMB);
    // Set here as well as in the signal handler, since currentIndexChanged is not emitted when the
    // stored type equals the row already selected.
    m_cacheSize->setEnabled(options.cacheType != EngineOptions::NoCache);
}

void CEngineOptionsDlg::accept()
{
    const EngineOptions chosen = options();
    chosen.Write(m_file); // a failed write is not reported; the options still apply
    if (m_applyToEngine)
        chosen.ApplyToEngine();
    // Closes the dialog, which is then deleted if it came from ShowModal(), so the saving and
    // applying are done before it.
    QDialog::accept();
}

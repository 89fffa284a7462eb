/*
 * Builds two groups of check boxes, each box tied to one bit of the OptionMain word. The
 * constructor fills m_bits while it creates the boxes, then loads their states from the settings
 * and watches them for changes. Applying runs the same list the other way and writes the merged
 * word back.
 */
#include "optionpageexit.h"

#include "comsystem.h"
#include "optionbits.h"
#include "optioncontext.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

COptionPageExit::COptionPageExit(const QString &title, const COptionContext &context, QWidget *parent)
    : COptionPage(title, parent)
    , m_system(context.system)
{
    struct Box
    {
        QString text;
        quint32 mask;
    };
    // Creates one titled group and registers its boxes in m_bits. The third member of the entry
    // keeps its default of false, so a checked box means a set bit.
    const auto addGroup = [this](QVBoxLayout *layout, const QString &title, std::initializer_list<Box> boxes) {
        auto *group = new QGroupBox(title, this);
        auto *groupLayout = new QVBoxLayout(group);
        for (const Box &box : boxes) {
            auto *check = new QCheckBox(box.text, group);
            groupLayout->addWidget(check);
            m_bits.append({check, box.mask});
        }
        layout->addWidget(group);
    };
    auto *layout = new QVBoxLayout(this);
    addGroup(layout, u"履歴削除"_s,
             {
                 {u"最後に閉じたページの履歴を削除(&F)"_s, MainOption::DeleteClosedPagesAtExit},
                 {u"アドレスバーの履歴を削除(&D)"_s, MainOption::DeleteAddressHistoryAtExit},
                 {u"検索バーの履歴を削除(&S)"_s, MainOption::DeleteSearchHistoryAtExit},
                 {u"Internet Explorer の履歴の削除(&H)"_s, MainOption::DeleteBrowsingHistoryAtExit},
                 {u"Internet Explorer のクッキーの削除(&C)"_s, MainOption::DeleteCookiesAtExit},
                 {u"Internet Explorer の一時ファイルの削除(&T)"_s, MainOption::DeleteCacheAtExit},
             });
    addGroup(layout, u"確認"_s,
             {
                 {u"アプリケーションの終了時に確認(&X)"_s, MainOption::ConfirmExit},
                 {u"ダウンロード中のアプリケーション終了時に確認(&L)"_s, MainOption::ConfirmExitWhileDownloading},
             });
    layout->addStretch(1);

    // This has to follow both addGroup calls, since Show reaches just the boxes already in m_bits.
    if (m_system)
        OptionBitButtons::Show(m_bits, m_system->GetOption(OptionMain));
    for (const OptionBitButton &bit : std::as_const(m_bits))
        watch(bit.button);
}

bool COptionPageExit::applyChanges()
{
    if (!m_system)
        return false;
    // The word is read again here rather than kept from the constructor, so bits of OptionMain
    // that have no box on this page keep their current values.
    m_system->SetOption(OptionMain, OptionBitButtons::Store(m_bits, m_system->GetOption(OptionMain)));
    return true;
}

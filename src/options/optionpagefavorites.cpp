/*
 * Shows two open-mode choices and two check boxes that share the OptionFavorites word. The
 * constructor loads the controls and then watches them. Applying passes the current word through
 * the four controls in turn and writes the result once.
 */
#include "optionpagefavorites.h"

#include "comsystem.h"
#include "optionbitcheckbox.h"
#include "optionbits.h"
#include "optioncontext.h"
#include "optionopenmodecombo.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

COptionPageFavorites::COptionPageFavorites(const QString &title, const COptionContext &context, QWidget *parent)
    : COptionPage(title, parent)
    , m_system(context.system)
    , m_menuMode(new COptionOpenModeCombo(OptionFavorites, FavoritesOption::MenuOpenMode, this))
    , m_barMode(new COptionOpenModeCombo(OptionFavorites, FavoritesOption::BarOpenMode, this))
    , m_linksToBrowseManager(new COptionBitCheckBox(u"[フォルダー内のリンクを開く]はブラウズマネージャーを使用する(&F)"_s,
                                                    FavoritesOption::FolderLinksToBrowseManager, this))
    , m_showHidden(new COptionBitCheckBox(u"隠しファイルを表示する(&H)"_s, FavoritesOption::ShowHidden, this))
{
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(u"ページ表示方法"_s, this);
    auto *form = new QFormLayout(group);
    form->addRow(u"メニュー(&M):"_s, m_menuMode);
    form->addRow(u"バー(&B):"_s, m_barMode);
    layout->addWidget(group);
    layout->addWidget(m_linksToBrowseManager);
    layout->addWidget(m_showHidden);
    layout->addStretch();

    // Without a settings object the page is still built, but nothing is loaded and applyChanges()
    // returns false.
    if (m_system) {
        const quint32 word = m_system->GetOption(OptionFavorites);
        // The combo boxes take the settings object and look up their own state, while the check
        // boxes below are given the word already read.
        m_menuMode->load(*m_system);
        m_barMode->load(*m_system);
        m_linksToBrowseManager->load(word);
        m_showHidden->load(word);
    }
    watch(m_menuMode);
    watch(m_barMode);
    watch(m_linksToBrowseManager);
    watch(m_showHidden);
}

bool COptionPageFavorites::applyChanges()
{
    if (!m_system)
        return false;
    // Each store() call receives the result of the one before. Passing the original word to one of
    // them would lose the choices merged so far, and starting from the current word carries along
    // the bits these controls do not handle.
    quint32 word = m_system->GetOption(OptionFavorites);
    word = m_menuMode->store(word);
    word = m_barMode->store(word);
    word = m_linksToBrowseManager->store(word);
    word = m_showHidden->store(word);
    m_system->SetOption(OptionFavorites, word);
    return true;
}

#include "optionpages.h"

#include "optioncontext.h"
#include "optionpage.h"

#include "optionpagemain.h"
#include "optionpagestartup.h"
#include "optionpageexit.h"
#include "optionpagewindow.h"
#include "optionpageaddressbar.h"
#include "optionpagesearchbar.h"
#include "optionpagesearchquery.h"
#include "optionpagesearchsiteedit.h"
#include "optionpagefavorites.h"
#include "optionpagepagelistbar.h"
#include "optionpagehistorybar.h"
#include "optionpagetabbar.h"
#include "optionpagesecurity.h"
#include "optionpageextracttool.h"
#include "optionpagebrowsemanager.h"
#include "optionpagetoolbar.h"
#include "optionpagekeyboard.h"
#include "optionpagemousegesture.h"
#include "optionpageproxy.h"

using namespace Qt::StringLiterals;

namespace {

const QString Titles[OptionPages::Count] = {
    u"全般"_s,
    u"起動時"_s,
    u"終了時"_s,
    u"ウィンドウ"_s,
    u"アドレスバー"_s,
    u"検索バー"_s,
    u"検索クエリー連携"_s,
    u"検索サイト編集"_s,
    u"お気に入り"_s,
    u"ページ一覧バー"_s,
    u"履歴バー"_s,
    u"タブバー"_s,
    u"セキュリティ"_s,
    u"リンク抽出ツール"_s,
    u"ブラウズマネージャー"_s,
    u"ツールバー"_s,
    u"キーボード"_s,
    u"マウスジェスチャー"_s,
    u"プロキシサーバー"_s,
};

} // namespace

QString OptionPages::Title(int index)
{
    return index >= 0 && index < Count ? Titles[index] : QString();
}

std::unique_ptr<COptionPage> OptionPages::Create(int index, const COptionContext &context)
{
    const QString title = Title(index);
    switch (index) {
    case 0:
        return std::make_unique<COptionPageMain>(title, context);

    case 1:
        return std::make_unique<COptionPageStartUp>(title, context);

    case 2:
        return std::make_unique<COptionPageExit>(title, context);

    case 3:
        return std::make_unique<COptionPageWindow>(title, context);

    case 4:
        return std::make_unique<COptionPageAddressBar>(title, context);

    case 5:
        return std::make_unique<COptionPageSearchBar>(title, context);

    case 6:
        return std::make_unique<COptionPageSearchQuery>(title, context);

    case 7:
        return std::make_unique<COptionPageSearchSiteEdit>(title, context);

    case 8:
        return std::make_unique<COptionPageFavorites>(title, context);

    case 9:
        return std::make_unique<COptionPagePageListBar>(title, context);

    case 10:
        return std::make_unique<COptionPageHistoryBar>(title, context);

    case 11:
        return std::make_unique<COptionPageTabBar>(title, context);

    case 12:
        return std::make_unique<COptionPageSecurity>(title, context);

    case 13:
        return std::make_unique<COptionPageExtractTool>(title, context);

    case 14:
        return std::make_unique<COptionPageBrowseManager>(title, context);

    case 15:
        return std::make_unique<COptionPageToolBar>(title, context);

    case 16:
        return std::make_unique<COptionPageKeyboard>(title, context);

    case 17:
        return std::make_unique<COptionPageMouseGesture>(title, context);

    case 18:
        return std::make_unique<COptionPageProxy>(title, context);

    default:
        return nullptr;
    }
}

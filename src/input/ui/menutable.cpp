/*
 * Holds the menus as constant arrays in which nesting is expressed by order alone: a Popup entry
 * opens a level and the matching End closes it. Readers walk the entries from front to back and
 * keep those whose menu bits match the menu they build. The accessors hand out views of this
 * static data, so nothing is copied and the results stay valid for the whole run of the program.
 * ItemText searches the same table, which lets other menus reuse its wording.
 */
#include "menutable.h"

#include "commandids.h"

#include <array>

namespace MenuTable {

namespace {

// One-letter names keep the mask column of the table narrow. An entry shows up in a menu when its
// mask shares a bit with that menu: B is 1 | 2 = 3, so it matches both 1 and 2, while W matches
// only 2.
constexpr quint8 N = NoWindows;
constexpr quint8 W = WithWindows;
constexpr quint8 B = Both;

// The mask governs the whole popup: when it does not match, the builder skips everything up to the
// matching End, whatever masks the entries inside carry. A B item inside a W popup would therefore
// still be absent from menu 128.
constexpr Entry Popup(quint8 menus, QStringView text) { return {Kind::Popup, menus, 0, text}; }
// The text is kept with its "&" access key mark. It is only a view, so it has to point to storage
// that outlives the table, as the literals below do.
constexpr Entry Item(quint8 menus, quint16 id, QStringView text) { return {Kind::Item, menus, id, text}; }
// Separators carry a mask as well, so that they vanish together with the group they set apart. In
// menu 128 the security menu loses its second submenu and the separator before it, and no stray
// line is left at its end.
constexpr Entry Separator(quint8 menus) { return {Kind::Separator, menus, 0, {}}; }
// Takes no mask because it belongs to the popup it closes. The builder looks at the kind of an End
// before it looks at any mask.
constexpr Entry End() { return {Kind::End, B, 0, {}}; }

using namespace Cmd;

// The indentation is only for the reader; Popup and End alone make the nesting. A missing End
// would turn the next top-level popup into a submenu of the one before. Top-level order matters
// too: counted from 0, the favorites popup is 3 and the window popup 6, as FavoritesMenuPosition
// and WindowMenuPosition say, so a popup inserted before them means changing those constants. In
// menu 128 the window popup is left out and the help popup takes position 6. PageUndo,
// ProxyInternetOptions and Close must stay first in their popups, because the builder recognises
// the filled submenus by them.
constexpr auto kMainMenus = std::to_array<Entry>({
    Popup(B, u"ファイル(&F)"),
        Popup(B, u"新規ウィンドウ(&N)"),
            Item(B, NewPage, u"新しいウィンドウを開く(&E)"),
            Separator(B),
            Item(B, NewBlankPage, u"ブランクページを開く(&B)"),
            Item(B, NewHomePage, u"ホームページを開く(&H)"),
            Item(B, NewSamePage, u"アクティブウィンドウと同じページを開く(&A)"),
        End(),
        Item(W, SaveAs, u"名前を付けて保存(&A)..."),
        Popup(B, u"フォルダーを開く(&O)"),
            Item(B, OpenInstallFolder, u"インストールフォルダー(&I)"),
            Item(B, OpenFavoritesFolder, u"お気に入り(&F)"),
            Item(B, OpenHistoryFolder, u"履歴(&H)"),
            Item(B, OpenTemporaryFilesFolder, u"一時ファイル(&T)"),
        End(),
        Separator(B),
        Item(W, PageSetup, u"ページ設定(&U)..."),
        Item(W, Print, u"印刷(&P)..."),
        Item(W, PrintPreview, u"印刷プレビュー(&V)..."),
        Separator(W),
        Item(B, ImportExport, u"インポートおよびエクスポート(&I)..."),
        Separator(B),
        Item(W, Properties, u"プロパティ(&R)..."),
        Item(B, WorkOffline, u"オフライン作業(&W)"),
        Separator(B),
        Popup(B, u"最後に閉じたページ(&L)"),
            Item(B, PageUndo, u"ページアンドゥ(&U)"),
        End(),
        Separator(B),
        Item(B, Exit, u"アプリケーションの終了(&X)"),
    End(),

    Popup(B, u"編集(&E)"),
        Item(B, Undo, u"元に戻す(&U)"),
        Separator(B),
        Item(B, Cut, u"切り取り(&T)"),
        Item(B, Copy, u"コピー(&C)"),
        Popup(W, u"クリップボードにコピー(&L)"),
            Item(W, CopyTitle, u"タイトルをコピー(&T)"),
            Item(W, CopyUrl, u"URLをコピー(&U)"),
            Item(W, CopyTitleAndUrl, u"タイトルとURLをコピー(&W)"),
        End(),
        Item(B, Paste, u"貼り付け(&P)"),
        Separator(B),
        Item(B, SelectAll, u"すべて選択(&A)"),
        Separator(B),
        Item(B, Find, u"文字列検索(&F)..."),
        Item(W, FindNext, u"下方向に検索(&B)"),
        Item(W, FindPrevious, u"上方向に検索(&N)"),
        Item(W, Mark, u"マーキング(&M)"),
        Item(W, ClearMark, u"マーキング解除(&R)"),
        Separator(W),
        Item(W, FindSelectionNext, u"選択文字で下方向に検索(&D)"),
        Item(W, FindSelectionPrevious, u"選択文字で上方向に検索(&E)"),
        Item(W, MarkSelection, u"選択文字でマーキング(&W)"),
    End(),

    Popup(B, u"表示(&V)"),
        Popup(B, u"ツールバー(&B)"),
            Item(B, ViewStandardToolBar, u"標準のツールバー(&T)"),
            Item(B, ViewAddressBar, u"アドレスバー(&A)"),
            Item(B, ViewSearchBar, u"検索バー(&S)"),
            Separator(B),
            Item(B, LockToolBars, u"ツールバーの固定(&B)"),
            Item(B, CustomizeToolBar, u"ツールバーのカスタマイズ(&C)..."),
        End(),
        Popup(B, u"ドッキングバー(&D)"),
            Item(B, ViewFavoritesBar, u"お気に入りバー(&F)"),
            Item(B, ViewPageListBar, u"ページ一覧バー(&P)"),
            Item(B, ViewHistoryBar, u"履歴バー(&H)"),
            Separator(B),
            Item(B, ViewDockingBars, u"表示一括切替(&S)"),
        End(),
        Item(B, ViewTabBar, u"タブバー(&T)"),
        Item(B, ViewStatusBar, u"ステータスバー(&A)"),
        Separator(B),
        Popup(B, u"フォーカス(&F)"),
            Item(B, FocusPage, u"Webページ(&W)"),
            Separator(B),
            Item(B, FocusAddressBar, u"アドレスバー(&A)"),
            Item(B, FocusSearchBar, u"検索バー(&S)"),
            Separator(B),
            Item(B, FocusFavoritesBar, u"お気に入りバー(&F)"),
            Item(B, FocusPageListBar, u"ページ一覧バー(&P)"),
            Item(B, FocusHistoryBar, u"履歴バー(&H)"),
        End(),
        Separator(B),
        Popup(W, u"移動(&M)"),
            Item(W, Back, u"前に戻る(&B)"),
            Item(W, Forward, u"次に進む(&F)"),
            Item(W, UpFolder, u"上のフォルダーに移動(&U)"),
            Separator(W),
            Item(W, Home, u"ホームページ(&H)"),
        End(),
        Popup(W, u"中止(&S)"),
            Item(W, Stop, u"中止(&T)"),
            Item(W, StopAll, u"すべて中止(&A)"),
        End(),
        Popup(W, u"更新(&R)"),
            Item(W, Refresh, u"更新(&E)"),
            Item(W, RefreshAll, u"すべて更新(&A)"),
            Separator(W),
            Item(W, Reload, u"リロード(&L)"),
            Item(W, ReloadAll, u"すべてリロード(&O)"),
        End(),
        Separator(W),
        Popup(W, u"文字のサイズ(&X)"),
            Item(W, FontLargest, u"最大(&G)"),
            Item(W, FontLarge, u"大(&L)"),
            Item(W, FontMedium, u"中(&M)"),
            Item(W, FontSmall, u"小(&S)"),
            Item(W, FontSmallest, u"最小(&A)"),
        End(),
        Popup(B, u"表示のサイズ(&V)"),
            Item(B, ZoomIn, u"拡大(&E)"),
            Item(B, ZoomOut, u"縮小(&R)"),
            Separator(B),
            Item(B, Zoom400, u"400%"),
            Item(B, Zoom200, u"200%"),
            Item(B, Zoom150, u"150%"),
            Item(B, Zoom125, u"125%"),
            Item(B, Zoom100, u"100%"),
            Item(B, Zoom75, u"75%"),
            Item(B, Zoom50, u"50%"),
            Separator(B),
            Item(B, ZoomCustom, u"任意(&A)..."),
        End(),
        Separator(W),
        Item(W, ViewSource, u"ソースの表示(&C)"),
        Item(W, PrivacyReport, u"プライバシーレポート(&P)..."),
    End(),

    // Menu 129's favorites menu is never shown: the bar always opens the one
    // of menu 128, which the favorites fill.
    Popup(B, u"お気に入り(&A)"),
        Item(N, AddFavorite, u"お気に入りに追加(&A)..."),
        Item(N, AddAllFavorites, u"すべてのページをお気に入りに追加(&P)..."),
        Item(N, OrganizeFavorites, u"お気に入りの整理(&O)..."),
        Separator(B),
    End(),

    Popup(B, u"セキュリティ(&C)"),
        Popup(B, u"新規ウィンドウの設定(&W)"),
            Item(B, NewWindowSecurityAllOff, u"すべてOFF(&O)"),
            Separator(B),
            Item(B, NewWindowImages, u"画像の表示(&I)"),
            Item(B, NewWindowSounds, u"音楽の再生(&M)"),
            Item(B, NewWindowVideo, u"ビデオの再生(&V)"),
            Item(B, NewWindowScripts, u"スクリプトの実行(&S)"),
            Item(B, NewWindowJava, u"Javaの実行(&J)"),
            Item(B, NewWindowActiveX, u"ActiveXの実行(&R)"),
            Separator(B),
            Item(B, PopupInheritSecurity, u"ポップアップ元ウィンドウの設定を継承(&P)"),
        End(),
        Separator(W),
        Popup(W, u"アクティブウィンドウ(&A)"),
            Item(W, ApplySecurityToNewWindows, u"新規ウィンドウの設定に適用(&N)"),
            Item(W, ApplySecurityToAllWindows, u"すべてのウィンドウに適用(&A)"),
            Separator(W),
            Item(W, ActiveSecurityAllOff, u"すべてOFF(&O)"),
            Separator(W),
            Item(W, ActiveImages, u"画像の表示(&I)"),
            Item(W, ActiveSounds, u"音楽の再生(&M)"),
            Item(W, ActiveVideo, u"ビデオの再生(&V)"),
            Item(W, ActiveScripts, u"スクリプトの実行(&S)"),
            Item(W, ActiveJava, u"Javaの実行(&J)"),
            Item(W, ActiveActiveX, u"ActiveXの実行(&R)"),
            Separator(W),
            Item(W, ActiveActiveXDownload, u"ActiveXのダウンロード(&D)"),
        End(),
    End(),

    Popup(B, u"ツール(&T)"),
        Item(B, OpenActive, u"アクティブで開く(&A)"),
        Item(B, BlockPopups, u"ポップアップブロック(&P)"),
        Item(W, PageLock, u"ページロック(&L)"),
        Popup(B, u"自動更新(&R)"),
            Item(W, CancelAllAutoRefresh, u"すべてのページの自動更新を解除(&S)"),
            Separator(W),
            Item(W, AutoRefresh, u"有効にする(&A)"),
            Item(B, AutoRefreshTimer, u"タイマー設定(&T)..."),
        End(),
        Item(B, WindowsUpdate, u"Windows Update(&U)"),
        Separator(B),
        Item(B, LinkExtractTool, u"リンク抽出ツール(&E)..."),
        Item(B, BrowseManager, u"ブラウズマネージャー(&B)..."),
        Separator(B),
        Popup(B, u"プロキシサーバー(&S)"),
            Item(B, ProxyInternetOptions, u"インターネット オプションを使用する(&I)"),
            Separator(B),
            Item(B, ProxyNone, u"プロキシサーバーを使用しない(&D)"),
        End(),
        Separator(B),
        Item(B, InternetOptions, u"インターネット オプション(&I)..."),
        Item(B, Options, u"Brambleway オプション(&O)..."),
    End(),

    Popup(W, u"ウィンドウ(&W)"),
        Item(W, Close, u"閉じる(&O)"),
        Item(W, CloseAll, u"すべて閉じる(&L)"),
        Item(W, CloseOthers, u"アクティブ以外すべて閉じる(&E)"),
        Separator(W),
        Item(W, SendToBack, u"アクティブを最背面に配置(&Z)"),
        Separator(W),
        Item(W, NextWindow, u"次のウィンドウ(&N)"),
        Item(W, PreviousWindow, u"前のウィンドウ(&B)"),
        Separator(W),
        Item(W, Cascade, u"重ねて表示(&C)"),
        Item(W, TileHorizontal, u"上下に並べて表示(&H)"),
        Item(W, TileVertical, u"左右に並べて表示(&T)"),
        Item(W, ArrangeIcons, u"アイコンの整列(&A)"),
    End(),

    Popup(B, u"ヘルプ(&H)"),
        Item(B, OnlineManual, u"オンライン マニュアル(&M)..."),
        Separator(B),
        Item(B, About, u"バージョン情報(&A)..."),
    End(),
});

// 34001: the options dialog at its toolbar page.
constexpr auto kToolbarContextMenu = std::to_array<Entry>({
    Item(B, 34001, u"ツールバーのカスタマイズ(&C)..."),
});

} // namespace

// Returns the entries of both menus mixed; the caller has to filter by the menu bits and, once it
// skips a popup, skip its contents too. BuildMainMenus does this with a depth counter.
std::span<const Entry> MainMenus()
{
    return kMainMenus;
}

// Has to stay a flat list of items and separators, since BuildMenu, which receives it, drops
// popups and their ends while keeping the items between them.
std::span<const Entry> ToolbarContextMenu()
{
    return kToolbarContextMenu;
}

// A linear search from the front, so if an id stands in several places the earliest text wins.
// Menu bits play no part: an item that only menu 129 has is found as well. The access key mark is
// part of the result, which suits a caller that builds another menu item from it.
QStringView ItemText(int id)
{
    for (const Entry &entry : kMainMenus) {
        // The kind has to be tested because popups, separators and ends all have id 0. Without it,
        // ItemText(0) would return the title of the file menu, the first entry, instead of an
        // empty text.
        if (entry.kind == Kind::Item && entry.id == id)
            return entry.text;
    }
    return {};
}

} // namespace MenuTable

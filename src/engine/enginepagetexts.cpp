/*
 * Relabels a page's built-in web actions from a fixed table that pairs each action with a text id,
 * which LoadString resolves at the time of the call.
 */
#include "enginepagetexts.h"

#include "stringtable.h"

#include <QAction>
#include <QWebEnginePage>

#include <iterator>

namespace {
struct ActionText
{
    QWebEnginePage::WebAction action;
    int textId;
};

// Each row carries its own id, so row order doesn't matter; an action without a row keeps the text
// it had.
constexpr ActionText ActionTexts[] = {
    {QWebEnginePage::Back, 61101},
    {QWebEnginePage::Forward, 61102},
    {QWebEnginePage::Reload, 61103},
    {QWebEnginePage::Cut, 61104},
    {QWebEnginePage::Copy, 61105},
    {QWebEnginePage::Paste, 61106},
    {QWebEnginePage::Undo, 61107},
    {QWebEnginePage::Redo, 61108},
    {QWebEnginePage::SelectAll, 61109},
    {QWebEnginePage::PasteAndMatchStyle, 61110},
    {QWebEnginePage::OpenLinkInThisWindow, 61111},
    {QWebEnginePage::OpenLinkInNewWindow, 61112},
    {QWebEnginePage::CopyLinkToClipboard, 61113},
    {QWebEnginePage::DownloadLinkToDisk, 61114},
    {QWebEnginePage::CopyImageToClipboard, 61115},
    {QWebEnginePage::CopyImageUrlToClipboard, 61116},
    {QWebEnginePage::DownloadImageToDisk, 61117},
    {QWebEnginePage::CopyMediaUrlToClipboard, 61118},
    {QWebEnginePage::DownloadMediaToDisk, 61119},
    {QWebEnginePage::SavePage, 61120},
    {QWebEnginePage::ViewSource, 61121},
    {QWebEnginePage::Unselect, 61122},
    {QWebEnginePage::Stop, 61123},
};
} // namespace

// The actions belong to the one page, so each page needs its own call; page must not be null.
void ApplyPageActionTexts(QWebEnginePage *page)
{
    for (const ActionText &entry : ActionTexts) {
        // A null action is skipped and the remaining rows still apply.
        if (QAction *action = page->action(entry.action))
            action->setText(LoadString(entry.textId));
    }
}

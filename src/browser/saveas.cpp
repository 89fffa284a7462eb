/*
 * Saving runs in two stages, because the document's type is known only after a script has run in
 * the page. SaveAs starts the script and returns; its callback then either asks for a path and has
 * the engine save the HTML page, or starts a plain download. The window and the dialog's owner may
 * be gone by then, so both are held weakly.
 */
#include "saveas.h"

#include "browsersettings.h"
#include "choosefile.h"
#include "comsystem.h"
#include "saveasfilename.h"
#include "saveasformat.h"
#include "stringtable.h"
#include "webframe.h"
#include "webview.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

constexpr int SingleFileFilterId = 34601; // "Web アーカイブ、単一のファイル (*.mht *.mhtml)"
constexpr int CompletePageFilterId = 34602; // "Web ページ、完全 (*.htm *.html)"

// A function-local static, made on first use; while it is empty, askForPath uses the program's own
// dialog.
SavePathChooser &chooser()
{
    static SavePathChooser s_chooser;
    return s_chooser;
}

std::optional<ChosenFile> askForPath(QWidget *owner, const QString &extension, const QString &filter,
                                     const QString &proposedName)
{
    const QString purpose = SaveAsPurpose.toString();
    if (chooser())
        return chooser()(owner, extension, filter, purpose, proposedName);
    return ChooseFileWithFilter(owner, false, extension, filter, purpose, proposedName);
}

bool isHtmlType(const QString &type)
{
    return type == u"text/html"_s || type == u"application/xhtml+xml"_s;
}

void saveHtmlDocument(CWebFrame &window, QWidget *owner)
{
    // Turns the yes/no answer back into the option bit, since SaveAsFormatFor takes a mask.
    const quint32 option = BrowserSettings::IsOption(OptionMain, MainOption::SaveAsSingleFile)
        ? MainOption::SaveAsSingleFile
        : 0;
    // Both texts are kept, because the chosen filter is recognised further down by comparing it
    // with the single-file text.
    const QString single = LoadString(SingleFileFilterId);
    const QString complete = LoadString(CompletePageFilterId);
    const QString title = window.GetDocumentTitle();
    std::optional<ChosenFile> chosen;
    // The preferred form only sets the default extension, the proposed name and which filter is
    // listed first; both filters are offered either way.
    if (SaveAsFormatFor(option, true) == SaveAsFormat::SingleFileMht) {
        const QString proposed = SafeFileName(SingleFileSaveName(title, window.GetLocationName()), u"page.mht"_s);
        chosen = askForPath(owner, u"mht"_s, single + u";;"_s + complete, proposed);
    } else {
        chosen = askForPath(owner, u"html"_s, complete + u";;"_s + single, SafeFileName(title, u"page"_s));
    }
    if (!chosen || chosen->path.isEmpty())
        return;
    // The type chosen in the dialog decides, whatever the name ends in.
    // Saving is a download of the engine's own, accepted already; the
    // download manager shows its progress.
    window.view()->enginePage()->Save(chosen->path, chosen->nameFilter == single ? EngineSaveFormat::SingleFile
                                                                                 : EngineSaveFormat::CompletePage);
}

} // namespace

void SetSaveAsChooser(SavePathChooser replacement)
{
    chooser() = std::move(replacement);
}

bool SaveAs(CWebFrame &window, QWidget *owner)
{
    CEnginePage *page = window.view()->enginePage();
    // A page without an address has nothing to save, so no script is started.
    if (page->url().isEmpty())
        return false;
    // The engine tells the document's type only to the page itself.
    const QPointer<CWebFrame> target = &window;
    const QPointer<QWidget> dialogOwner = owner;
    page->RunScript(u"document.contentType"_s,
                        [target, dialogOwner](const QVariant &type) {
                            if (!target || target->IsClosing())
                                return;
                            // An answer that holds no text converts to an empty string, counts as
                            // not HTML and leads to the download.
                            if (isHtmlType(type.toString())) {
                                saveHtmlDocument(*target, dialogOwner);
                                return;
                            }
                            // The document as it is; the download manager asks
                            // where it goes.
                            CEnginePage *shown = target->view()->enginePage();
                            // The page is fetched again through the window, so the callback holds
                            // no raw pointer to it.
                            shown->Download(shown->url());
                        });
    // True means only that the question was put to the page; the user may still cancel.
    return true;
}

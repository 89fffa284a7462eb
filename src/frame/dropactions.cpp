/*
 * Turns dropped data into a search, new windows or a saved picture. PageDrop picks the branch by
 * ClassifyDrop; links and files meet again in OpenInNewWindow, which checks the address and posts
 * an event to the main frame instead of opening the window during the drop. Data that gives no
 * text, address or image is passed over silently.
 */
#include "dropactions.h"

#include "baroptions.h"
#include "choosefile.h"
#include "dropkind.h"
#include "fileops.h"
#include "framemessages.h"
#include "mainframe.h"
#include "searchbar.h"
#include "stringtable.h"
#include "urlutil.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>

using namespace Qt::StringLiterals;

namespace {
constexpr int TemporaryFilesFilter = 37035; // "一時ファイル(*.%1)|*.%1||"
const QString SavePurpose = u"SuperDragAndDrop"_s;
constexpr int MaxLinkSteps = 40; // a loop of symbolic links ends here

// The one way to a new window here, so AcceptOutsideAddress is asked for links and files alike.
// The event queue takes ownership of the posted event.
void OpenInNewWindow(CMainFrame &frame, const QString &address)
{
    if (!address.isEmpty() && AcceptOutsideAddress(address))
        QCoreApplication::postEvent(&frame, new OpenAddressEvent(address, OpenAddressEvent::NewWindow));
}
} // namespace

QString CDropActions::AddressOfDroppedFile(const QString &path)
{
    QString name = path;
    // Each pass follows one link. If the target is still a link after 40 passes, the file is
    // skipped, so a loop such as a -> b -> a ends with an empty address.
    for (int step = 0; QFileInfo(name).isSymLink(); ++step) {
        if (step >= MaxLinkSteps)
            return QString();
        name = QFileInfo(name).symLinkTarget();
    }
    const QFileInfo info(name);
    if (!info.exists())
        return QString();
    // The suffix tested is that of the final target: a link without a suffix that leads to
    // site.url is still read as a shortcut.
    if (info.suffix().compare(u"url"_s, Qt::CaseInsensitive) == 0)
        return ReadShortcutUrl(name); // empty when it names no address
    return name;
}

void CDropActions::OpenFiles(const QStringList &paths)
{
    for (const QString &path : paths)
        OpenInNewWindow(m_frame, AddressOfDroppedFile(path));
}

void CDropActions::PageDrop(const QMimeData *data)
{
    switch (ClassifyDrop(data)) {
    case DropKind::Text: {
        const QString text = DroppedText(data);
        if (CSearchBar *bar = m_frame.searchBar(); bar && !text.isEmpty()) {
            bar->PutText(text);
            bar->Search(text, BarOpenButton);
        }
        return;
    }
    case DropKind::Link:
        OpenInNewWindow(m_frame, DroppedLink(data));
        return;
    case DropKind::Image:
        SaveImage(data);
        return;
    case DropKind::Files:
        OpenFiles(DroppedFiles(data));
        return;
    case DropKind::None:
        return;
    }
}

void CDropActions::SaveImage(const QMimeData *data)
{
    const QImage image = qvariant_cast<QImage>(data->imageData());
    if (image.isNull())
        return;
    const ImageFileName proposed = ProposedImageName(DroppedLink(data));
    // Without a known extension the picture is saved as png; the filter text then becomes
    // "一時ファイル(*.png)|*.png||", and the part before the first bar is kept.
    const QString extension = proposed.extension.isEmpty() ? u"png"_s : proposed.extension;
    // The dialog takes the description; its patterns come from the text.
    const QString filter = LoadString(TemporaryFilesFilter).arg(extension).section(u'|', 0, 0);
    const std::optional<ChosenFile> chosen =
        ChooseFileWithFilter(&m_frame, false, extension, filter, SavePurpose, proposed.name);
    if (!chosen)
        return;
    // The picture as the page showed it, in the format the name asks for.
    image.save(chosen->path);
}

/*
 * Finds the site icon for an address and keeps the shared image list in step with the icon files
 * on disk. IconIndex looks in three places, cheapest first: the answers kept per address, the
 * image list's name map, then the cached file. RequestIcon works from the other end: it starts a
 * download, and OnDownloadFinished loads the written file into the list, drops the kept answers
 * and emits iconArrived. The image list must exist before InitInstance and has to outlive this
 * object, which holds a reference to it.
 */
#include "comfavicon.h"

#include "comimagelist.h"
#include "comsystem.h"
#include "faviconcache.h"
#include "favicondownloader.h"
#include "faviconnames.h"
#include "profile.h"
#include "settings.h"

#include <QFile>
#include <QImageReader>

#include <optional>

using namespace Qt::StringLiterals;

CComFavicon *g_pComFavicon = nullptr;

namespace {
// Pictures larger than this are refused before they are decoded.
constexpr int MaxDecodeMegabytes = 16;
// Bounds the reading loop for a file that holds, or claims to hold, very many pictures; frames
// after the 32nd are not considered.
constexpr int MaxFrames = 32;
} // namespace

CComFavicon::CComFavicon(const QString &cacheFolder, CComImageList &images, QObject *parent)
    : QObject(parent), m_images(images), m_downloader(new FaviconDownloader(cacheFolder, this))
{
    connect(m_downloader, &FaviconDownloader::finished, this, &CComFavicon::OnDownloadFinished);
}

CComFavicon::~CComFavicon()
{
    // The downloader is a child object, destroyed after this body, so it is stopped while this
    // object is still whole.
    ShutDown();
}

bool CComFavicon::InitInstance()
{
    if (g_pComFavicon)
        return true;
    if (!g_pComImageList)
        return false;
    const QString folder = ProfilePaths::profileFolder() + u"favicon"_s;
    // Done before the downloader exists, so no temporary file of this run can be among those
    // removed.
    FaviconCache::RemoveTemporaryFiles(folder);
    g_pComFavicon = new CComFavicon(folder, *g_pComImageList);
    g_pComFavicon->Downloader().SetUserAgent(
            ReadSettingString(u"Internet"_s, u"UserAgent"_s, QString(), ProfilePaths::settingsFile(), 259));
    return true;
}

void CComFavicon::ExpireAtExit()
{
    if (g_pComFavicon && CComSystem::Current().IsOption(OptionMain, MainOption::ExpireSiteIcons))
        g_pComFavicon->ExpireIfDue(g_pComSystem->settingsFile());
}

void CComFavicon::ExitInstance()
{
    if (!g_pComFavicon)
        return;
    g_pComFavicon->ShutDown();
    delete g_pComFavicon;
    g_pComFavicon = nullptr;
}

QString CComFavicon::CacheFolder() const
{
    return m_downloader->CacheFolder();
}

bool CComFavicon::IconsOff()
{
    return CComSystem::Current().IsOption(OptionMain, MainOption::SiteIconsOff);
}

void CComFavicon::RequestIcon(QObject *requester, const QString &pageAddress, const QString &declared)
{
    if (IconsOff())
        return;
    m_downloader->Request(requester, pageAddress, declared);
}

QPixmap CComFavicon::LoadIconFile(const QString &file)
{
    QImageReader reader(file);
    reader.setAllocationLimit(MaxDecodeMegabytes);
    const int side = CComImageList::ImageSize;
    // An icon file holds several sizes: the one nearest to 16 by 16 wins,
    // the larger one on a tie.
    QImage best;
    for (int frame = 0; frame < MaxFrames; ++frame) {
        const QImage image = reader.read();
        if (image.isNull())
            break;
        // Distance is the sum of both sides' differences from 16: 32x32 gives 32, while 24x24 and
        // 8x8 both give 16, and of those two the wider 24x24 wins.
        const auto distance = [side](const QImage &i) { return std::abs(i.width() - side) + std::abs(i.height() - side); };
        if (best.isNull() || distance(image) < distance(best)
            || (distance(image) == distance(best) && image.width() > best.width()))
            best = image;
        if (!reader.jumpToNextImage())
            break;
    }
    if (best.isNull())
        return {};
    if (best.size() != QSize(side, side))
        best = best.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return QPixmap::fromImage(best);
}

// Returns a real index, NoIconMark for a file that gave no picture, or nullopt when there is no
// file. The mark is stored too, so a broken file is not decoded again at each lookup.
std::optional<int> CComFavicon::IndexOfName(const QString &name)
{
    if (const std::optional<int> known = m_images.IndexForName(name))
        return known;
    const QString file = FaviconCache::IconFile(CacheFolder(), name);
    if (!QFile::exists(file))
        return std::nullopt;
    const QPixmap pixmap = LoadIconFile(file);
    const int index = pixmap.isNull() ? -1 : m_images.AddImage(pixmap);
    if (index < 0) {
        m_images.SetIndexForName(name, CComImageList::NoIconMark);
        return CComImageList::NoIconMark;
    }
    // Reached when the file is loaded from disk; later lookups are answered by the name map above
    // and do not touch the file.
    FaviconCache::MarkUsed(file); // used today
    m_images.SetIndexForName(name, index);
    return index;
}

int CComFavicon::IconIndex(const QString &address)
{
    if (IconsOff() || !FaviconNames::IsWebAddress(address))
        return 0;
    if (const auto known = m_answered.constFind(address); known != m_answered.constEnd())
        return *known;
    const QString pageKey = FaviconNames::PageKey(address);
    const QString siteIcon = FaviconNames::SiteIconAddress(address);
    if (pageKey.isEmpty() || siteIcon.isEmpty())
        return 0;
    // The page's own icon goes before the site-wide one. A name carrying the mark also counts as
    // found and ends the search with 0.
    for (const QString &name : {FaviconNames::IconName(pageKey), FaviconNames::IconName(siteIcon)}) {
        if (const std::optional<int> index = IndexOfName(name)) {
            const int answer = *index == CComImageList::NoIconMark ? 0 : *index;
            // The whole table is dropped when full; this costs just repeated lookups, as the name
            // map still holds the indexes.
            if (m_answered.size() >= MaxAnswered)
                m_answered.clear();
            m_answered.insert(address, answer);
            return answer;
        }
    }
    return 0; // nothing remembered: the disk is looked at again next time
}

void CComFavicon::OnDownloadFinished(int result, const QString &pageKey, bool fromSiteIcon, QObject *requester)
{
    if (IconsOff() || result != FaviconDownloader::Written)
        return;
    // A new icon may answer addresses that had another answer before.
    m_answered.clear();
    // Must give the same name that IconIndex looks for, or the new icon would never be found.
    const QString name = FaviconNames::IconName(fromSiteIcon ? FaviconNames::SiteIconAddress(pageKey) : pageKey);
    const QString file = FaviconCache::IconFile(CacheFolder(), name);
    if (QFile::exists(file)) {
        const QPixmap pixmap = LoadIconFile(file);
        const std::optional<int> known = m_images.IndexForName(name);
        if (pixmap.isNull()) {
            m_images.SetIndexForName(name, CComImageList::NoIconMark);
        } else if (known && *known >= CComImageList::FixedImageCount) {
            // Replacing in place keeps the index, so views that already hold it get the new
            // picture. A stored NoIconMark is 1, below the 19 fixed images, and so takes the
            // branch that appends instead of overwriting a fixed picture.
            m_images.ReplaceImage(*known, pixmap);
        } else {
            const int index = m_images.AddImage(pixmap);
            if (index >= 0)
                m_images.SetIndexForName(name, index);
        }
    }
    // Sent last, when the kept answers are gone and the list is updated, so a view that calls
    // IconIndex from its slot sees the new state.
    Q_EMIT iconArrived(FaviconNames::RefreshPrefix(pageKey, fromSiteIcon), pageKey, requester);
}

void CComFavicon::ExpireIfDue(const QString &settingsFile)
{
    const int days = CComSystem::Current().GetFaviconDays();
    const QString stored = ReadSettingString(u"Favicon"_s, u"Date"_s, QString(), settingsFile, 31);
    // The date is written back just when an expiry day is returned; otherwise the stored one
    // stays.
    if (const std::optional<QString> today = FaviconCache::ExpireOncePerDay(CacheFolder(), days, stored))
        WriteSetting(u"Favicon"_s, u"Date"_s, *today, settingsFile);
}

void CComFavicon::ShutDown()
{
    m_downloader->Shutdown();
}

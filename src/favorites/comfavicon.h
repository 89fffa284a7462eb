#pragma once

// Site icons for every view that shows addresses: downloads them into the
// cache folder "favicon" of the profile (FaviconDownloader), loads cached
// icons into the shared image list on demand, and tells the views through
// iconArrived when a download brought a new icon. The whole feature is off
// while "Main" bit IconsOffOption is set; ExpiryOption switches the daily
// expiry of icons unused for "Favicon"/"Days" days. Reached through
// g_pComFavicon; a test may construct its own.
//
// Threading: user-interface thread only.

#include "optionbits.h"

#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QString>

class CComImageList;
class FaviconDownloader;

class CComFavicon final : public QObject
{
    Q_OBJECT

public:
    static constexpr quint32 IconsOffOption = MainOption::SiteIconsOff;
    static constexpr quint32 ExpiryOption = MainOption::ExpireUnusedSiteIcons;

    CComFavicon(const QString &cacheFolder, CComImageList &images, QObject *parent = nullptr);
    ~CComFavicon() override;

    // Creates g_pComFavicon over the profile's "favicon" folder (needs
    // g_pComImageList) and removes the ".tmp" files an earlier run left.
    static bool InitInstance();
    static void ExitInstance(); // shuts down; safe when absent
    // The application's exit, before any component goes: the expiry when
    // ExpiryOption is set.
    static void ExpireAtExit();

    QString CacheFolder() const;
    FaviconDownloader &Downloader() const { return *m_downloader; }
    static bool IconsOff();

    // A browser window completed its top-level page: fetch the page's icon
    // (declared: the icon address the page names, may be relative or empty).
    void RequestIcon(QObject *requester, const QString &pageAddress, const QString &declared = QString());
    // The image list index of the address's site icon; 0 when there is none
    // (yet), when icons are off, or for anything but http and https.
    int IconIndex(const QString &address);

    // The expiry at exit (only when ExpiryOption is set): at the first exit
    // of a day, deletes the icons not used for "Favicon"/"Days" days.
    void ExpireIfDue(const QString &settingsFile);
    // Aborts every download in flight; nothing is reported afterwards.
    void ShutDown();

    // Icons were switched on or off: lookups start afresh.
    void ForgetAnswers() { m_answered.clear(); }

    // An icon file as a 16x16 picture; null when it is not an image.
    static QPixmap LoadIconFile(const QString &file);

Q_SIGNALS:
    // A download brought a new icon: every address starting with prefix
    // (letter case ignored) may show another icon now. requester is the
    // window whose page asked for it (may be gone), pageKey that page.
    void iconArrived(const QString &prefix, const QString &pageKey, QObject *requester);

private:
    void OnDownloadFinished(int result, const QString &pageKey, bool fromSiteIcon, QObject *requester);
    // The index of a name in the map, looking at the disk when it is absent
    // (nullopt: nothing there, nothing remembered).
    std::optional<int> IndexOfName(const QString &name);

    CComImageList &m_images;
    FaviconDownloader *m_downloader;
    // Addresses already answered from the map (their icon or the no-icon
    // mark), so that the views' many lookups skip the names' hashing.
    QHash<QString, int> m_answered;
    static constexpr qsizetype MaxAnswered = 50000;
};

extern CComFavicon *g_pComFavicon;

#pragma once

// What the program does with a drop: the text of a page's refused drop is
// searched in the search bar, a link opens in a new window, an image dragged
// out of a page is saved under a name the user chooses, and files (also
// those dropped on the main window's empty area) open, each in a new
// window: symbolic links are followed and Internet shortcuts opened by
// their address. Script addresses from a drop never run.

#include <QString>
#include <QStringList>

class CMainFrame;
class QMimeData;

class CDropActions final
{
public:
    explicit CDropActions(CMainFrame &frame) : m_frame(frame) {}

    // A drop a page refused.
    void PageDrop(const QMimeData *data);
    // Files dropped on the main window: each opens in a new window.
    void OpenFiles(const QStringList &paths);

    // What a dropped file opens: the file, the page of a shortcut (through
    // symbolic links, which stand in for Windows' shortcuts); empty to skip it.
    static QString AddressOfDroppedFile(const QString &path);

private:
    void SaveImage(const QMimeData *data);

    CMainFrame &m_frame;
};

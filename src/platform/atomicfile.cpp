#include "atomicfile.h"

#include <QFileInfo>
#include <QSaveFile>

namespace {

// Written once at start-up on the user-interface thread, read afterwards.
QString &ownerOnlyFolder()
{
    static QString folder;
    return folder;
}

bool isUnderOwnerOnlyFolder(const QString &path)
{
    const QString &folder = ownerOnlyFolder();
    return !folder.isEmpty() && QFileInfo(path).absoluteFilePath().startsWith(folder);
}

} // namespace

void SetOwnerOnlyFolder(const QString &folder)
{
    ownerOnlyFolder() = folder;
}

bool OpenAtomicFile(QSaveFile &file)
{
    // WORKAROUND: Qt 6.4's buffered QSaveFile drops the error of a short write
    // (file size limit, full disk) while flushing, and commit() then renames a
    // truncated file over the old one. Unbuffered, write() reports the short
    // count itself. Can go when the flush error reaches commit().
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    // The temporary file takes the mode the old file had; a private file is
    // made private here, before a byte of it is written.
    if (isUnderOwnerOnlyFolder(file.fileName())
        && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        return false;
    }
    return true;
}

bool WriteFileAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile out(path);
    if (!OpenAtomicFile(out))
        return false;
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

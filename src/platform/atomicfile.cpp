#include "atomicfile.h"

#include <QSaveFile>

bool OpenAtomicFile(QSaveFile &file)
{
    // WORKAROUND: Qt 6.4's buffered QSaveFile drops the error of a short write
    // (file size limit, full disk) while flushing, and commit() then renames a
    // truncated file over the old one. Unbuffered, write() reports the short
    // count itself. Can go when the flush error reaches commit().
    return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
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

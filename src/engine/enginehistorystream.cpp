#include "enginehistorystream.h"

#include <QDataStream>
#include <QIODevice>
#include <QDateTime>

#include <algorithm>

namespace {

// Microseconds from 1601-01-01 to 1970-01-01, the engine's time origin.
constexpr qint64 kEpochDeltaMicroseconds = Q_INT64_C(11644473600000000);

// The engine's pickle: a 32-bit payload size, then fields aligned to 4
// bytes, in host byte order.
class EnginePickle
{
public:
    void writeInt(qint32 value) { writeRaw(&value, sizeof value); }
    void writeInt64(qint64 value) { writeRaw(&value, sizeof value); }
    void writeNullString() { writeInt(-1); }
    void writeString16(const QString &text)
    {
        writeInt(qint32(text.size() * 2));
        writeRaw(text.utf16(), size_t(text.size()) * 2);
    }
    QByteArray bytes() const
    {
        QByteArray out;
        const quint32 size = quint32(m_payload.size());
        out.append(reinterpret_cast<const char *>(&size), sizeof size);
        return out + m_payload;
    }

private:
    void writeRaw(const void *data, size_t size)
    {
        m_payload.append(static_cast<const char *>(data), qsizetype(size));
        while (m_payload.size() % 4)
            m_payload.append('\0');
    }
    QByteArray m_payload;
};

// Page state of one address in the engine's simple (version 25) form: the
// address and fresh sequence numbers, nothing else. The engine reads the
// entry's address from its page state (an empty state would make it
// "about:blank"), and its renderer wants sequence numbers of its own kind:
// microseconds of the current time, counted up.
QByteArray addressPageState(const QUrl &url)
{
    static qint64 nextSequenceNumber = 0;
    nextSequenceNumber = std::max(nextSequenceNumber + 1, QDateTime::currentMSecsSinceEpoch() * 1000);
    const qint64 itemSequenceNumber = nextSequenceNumber++;
    const qint64 documentSequenceNumber = nextSequenceNumber++;

    EnginePickle pickle;
    pickle.writeInt(25); // version
    pickle.writeInt(0); // referenced files
    pickle.writeString16(url.toString(QUrl::FullyEncoded));
    pickle.writeNullString(); // target
    pickle.writeInt(0); // no scroll or scale state saved
    pickle.writeNullString(); // referrer
    pickle.writeInt(0); // document state
    pickle.writeInt64(itemSequenceNumber);
    pickle.writeInt64(documentSequenceNumber);
    pickle.writeInt(1); // referrer policy: the default
    pickle.writeInt(0); // scroll restoration: auto
    pickle.writeInt(0); // no state object
    pickle.writeInt(0); // no HTTP body
    pickle.writeNullString(); // HTTP content type
    pickle.writeInt(0); // child frames
    return pickle.bytes();
}

} // namespace

EngineHistoryEntry EngineHistoryEntry::madeUp(const QString &title, const QString &address)
{
    EngineHistoryEntry entry;
    entry.virtualUrl = QUrl(address);
    entry.originalRequestUrl = entry.virtualUrl;
    entry.title = title;
    entry.pageState = addressPageState(entry.virtualUrl);
    entry.timestamp = QDateTime::currentMSecsSinceEpoch() * 1000 + kEpochDeltaMicroseconds;
    return entry;
}

std::optional<EngineHistoryStream> EngineHistoryStream::read(const QByteArray &bytes)
{
    QDataStream in(bytes);
    int version = 0;
    int count = 0;
    EngineHistoryStream result;
    in >> version;
    if (in.status() != QDataStream::Ok || version != Version)
        return std::nullopt;
    in >> count >> result.currentIndex;
    if (in.status() != QDataStream::Ok || count < 0 || count > 100000)
        return std::nullopt;
    for (int i = 0; i < count; ++i) {
        EngineHistoryEntry e;
        in >> e.virtualUrl >> e.title >> e.pageState >> e.transitionType >> e.hasPostData
           >> e.referrerUrl >> e.referrerPolicy >> e.originalRequestUrl >> e.isOverridingUserAgent
           >> e.timestamp >> e.httpStatusCode >> e.iconUrl;
        if (in.status() != QDataStream::Ok)
            return std::nullopt;
        result.entries.append(e);
    }
    if (result.currentIndex < -1 || result.currentIndex >= count)
        return std::nullopt;
    return result;
}

QByteArray EngineHistoryStream::write() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << Version << int(entries.size()) << currentIndex;
    for (const EngineHistoryEntry &e : entries) {
        out << e.virtualUrl << e.title << e.pageState << e.transitionType << e.hasPostData
            << e.referrerUrl << e.referrerPolicy << e.originalRequestUrl << e.isOverridingUserAgent
            << e.timestamp << e.httpStatusCode << e.iconUrl;
    }
    return bytes;
}

#include "textlines.h"
#include "initextcodec.h"

QStringList TextLines::Decode(QByteArrayView bytes)
{
    QStringList lines;
    if (bytes.isEmpty())
        return lines;
    const IniText::Encoding encoding = IniText::detect(bytes);
    const QByteArrayView body = bytes.sliced(IniText::byteOrderMark(encoding).size());
    // A CR or LF byte is never part of a CP932 double-byte character, so the
    // whole file decodes at once in every encoding.
    const IniText::LineCodec codec(encoding);
    const QString text = codec.decode(body);
    const QList<QStringView> parts = QStringView(text).split(u'\n');
    lines.reserve(parts.size());
    for (QStringView line : parts) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        lines.append(line.toString());
    }
    if (text.endsWith(u'\n'))
        lines.removeLast();
    return lines;
}

QByteArray TextLines::Encode(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &entry : lines) {
        QString line = entry;
        line.replace(u'\r', u' ').replace(u'\n', u' ');
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

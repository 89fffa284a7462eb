/*
 * Looks up texts by number in a hash built from the embedded .tsv files. The first LoadString or
 * HasString call runs loadTable through table(); later calls only read the finished hash.
 */
#include "stringtable.h"

#include <QDir>
#include <QFile>
#include <QHash>

// Q_INIT_RESOURCE declares its function in the enclosing namespace, so it
// must not stand inside the anonymous one below.
static void initStringResources()
{
    Q_INIT_RESOURCE(strings);
}

namespace {

// One line per text: id, a tab, the text with \n, \t and \\ escaped.
QString unescape(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\' && i + 1 < text.size()) {
            const QChar n = text[++i];
            if (n == u'n')
                out += u'\n';
            else if (n == u't')
                out += u'\t';
            else
                out += n;
        } else {
            out += c;
        }
    }
    return out;
}

QHash<int, QString> loadTable()
{
    initStringResources();
    QHash<int, QString> table;
    const QDir dir(QStringLiteral(":/strings"));
    // Sorted by name, so the merge order is fixed: for an id that occurs twice, the later line or
    // file wins.
    const QStringList files = dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
    for (const QString &name : files) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString content = QString::fromUtf8(file.readAll());
        for (QStringView line : QStringView(content).split(u'\n')) {
            if (line.endsWith(u'\r'))
                line.chop(1);
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            const qsizetype tab = line.indexOf(u'\t');
            // Skips lines without a tab or with nothing before it. Further tabs belong to the
            // text.
            if (tab <= 0)
                continue;
            bool ok = false;
            const int id = line.first(tab).toInt(&ok);
            if (ok)
                table.insert(id, unescape(line.sliced(tab + 1)));
        }
    }
    return table;
}

const QHash<int, QString> &table()
{
    // Initialised once, on the first call.
    static const QHash<int, QString> t = loadTable();
    return t;
}

} // namespace

QString LoadString(int id)
{
    return table().value(id);
}

bool HasString(int id)
{
    return table().contains(id);
}

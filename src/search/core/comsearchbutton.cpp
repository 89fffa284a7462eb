/*
 * Turns the lines of a button file into a list and numbers those with flag 1. InitInstance() makes
 * the global object once but loads the file at every call. Load() hands the raw bytes to
 * ParseLines(), which works out the text encoding, splits the lines and leaves the check of each
 * to SearchButtonLine::Parse(). The global pointer is null before InitInstance() and again after
 * ExitInstance().
 */
#include "comsearchbutton.h"

#include "initextcodec.h"
#include "profile.h"

#include <QFile>
#include <QStringList>

using namespace Qt::StringLiterals;

CComSearchButton *g_pComSearchButton = nullptr;

namespace {

// A file bigger than this is no list of buttons; it is not read at all.
constexpr qint64 kLargestFile = 16 * 1024 * 1024;

std::optional<int> SmallNumber(const QString &field, int highest)
{
    bool ok = false;
    const int value = field.toInt(&ok);
    // The size test refuses "01" and "+1", which toInt() alone would accept.
    if (!ok || value < 0 || value > highest || field.size() != 1)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<SearchButtonLine> SearchButtonLine::Parse(const QString &line)
{
    const QStringList fields = line.split(u'\t');
    if (fields.size() != 4)
        return std::nullopt;
    for (const QString &field : fields) {
        if (field.isEmpty())
            return std::nullopt;
    }
    const std::optional<int> flag = SmallNumber(fields.at(0), 1);
    const std::optional<int> encoding = SmallNumber(fields.at(3), 3);
    if (!flag || !encoding)
        return std::nullopt;
    return SearchButtonLine{*flag == 1, fields.at(1), fields.at(2), *encoding, 0};
}

CComSearchButton::CComSearchButton(const QString &file)
    : m_file(file)
{
}

bool CComSearchButton::InitInstance()
{
    if (!g_pComSearchButton)
        g_pComSearchButton = new CComSearchButton(ProfilePaths::profileFile(u"SearchButton.ini"_s));
    g_pComSearchButton->Load();
    return true;
}

void CComSearchButton::ExitInstance()
{
    delete g_pComSearchButton;
    g_pComSearchButton = nullptr;
}

QList<SearchButtonLine> CComSearchButton::ParseLines(const QByteArray &bytes)
{
    QList<SearchButtonLine> lines;
    if (bytes.isEmpty())
        return lines;
    const IniText::Encoding encoding = IniText::detect(bytes);
    // A byte order mark left in place would join the first flag and make that line fail the
    // one-character test.
    const QByteArrayView body = QByteArrayView(bytes).sliced(IniText::byteOrderMark(encoding).size());
    const QString text = IniText::LineCodec(encoding).decode(body);
    int shown = 0;
    for (QStringView raw : QStringView(text).split(u'\n')) {
        if (raw.endsWith(u'\r'))
            raw.chop(1);
        std::optional<SearchButtonLine> line = SearchButtonLine::Parse(raw.toString());
        if (!line)
            continue;
        // Flags 1, 0, 1 give the commands 42501, 0, 42502: a line with flag 0 stays in the list
        // but uses up no number.
        if (line->shown)
            line->command = FirstCommand + shown++;
        lines.append(*line);
        // Tested after the append, so the 300th shown line is still taken, with command 42800.
        if (shown >= MaxShownLines)
            break;
    }
    return lines;
}

void CComSearchButton::Load()
{
    // Emptied before the file is opened, so a failed reload leaves no buttons instead of the old
    // ones.
    m_lines.clear();
    m_shown = 0;
    QFile in(m_file);
    if (in.size() > kLargestFile || !in.open(QIODevice::ReadOnly))
        return;
    m_lines = ParseLines(in.readAll());
    for (const SearchButtonLine &line : m_lines)
        m_shown += line.shown ? 1 : 0;
}

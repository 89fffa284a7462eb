/*
 * Keeps the closed pages in memory, newest first, and mirrors them to a text file and, when one is
 * set, to the history-bar node. A closing window enters through RecordClosedPage, which makes
 * room, asks the node and then prepends; ReopenClosedPage and ReopenNext move the current position
 * and hand back what is needed to open the page. Recording, trimming by a new limit and dropping
 * untitled entries tell the saver, which calls WriteFile later, while SaveClosedPages writes at
 * once. The node has to be set before LoadClosedPages to receive the loaded entries.
 */
#include "closedpagelist.h"
#include "atomicfile.h"

#include "comsystem.h"
#include "optionbits.h"
#include "initextcodec.h"
#include "profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr QStringView Signature = u"v1.1";
constexpr qsizetype MaxFirstHeaderLength = 7;
// Option/Main: delete the closed-page history at exit.
constexpr quint32 OptionMainDeleteClosedPages = MainOption::DeleteClosedPagesAtExit;

// The file is UTF-8; one that is not valid UTF-8 came from a Windows
// installation and is Shift_JIS (CP932). The INI layer tells them apart the
// same way.
QString decodeText(const QByteArray &bytes)
{
    const IniText::Encoding encoding = IniText::detect(bytes);
    QByteArrayView view(bytes);
    const QByteArray mark = IniText::byteOrderMark(encoding);
    // The mark must not reach Parse, which compares the whole first line with the signature.
    if (!mark.isEmpty() && view.startsWith(mark))
        view = view.sliced(mark.size());
    return IniText::LineCodec(encoding).decode(view);
}

// Lines end with CR LF; a lone LF ends a line too (the text-mode reader of the
// original platform accepted both). A last line without an end still counts.
QList<QStringView> splitLines(QStringView text)
{
    // The views point into the caller's string, which has to outlive them. Text that ends with a
    // line end gives no extra empty line: "a", CR LF, "b", CR LF yields two lines.
    QList<QStringView> lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        const qsizetype next = end < 0 ? text.size() : end + 1;
        if (end < 0)
            end = text.size();
        QStringView line = text.sliced(start, end - start);
        if (line.endsWith(u'\r'))
            line.chop(1);
        lines.append(line);
        start = next;
    }
    return lines;
}

// The platform's decimal conversion: blanks, an optional sign, the digits up
// to the first other character; 0 when there are none. Saturates instead of
// overflowing.
int decimalPrefix(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    qint64 value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        // The 64-bit value is checked after each digit, so it cannot overflow itself. 2147483648
        // stops at 2147483647; with a minus sign the extra 1 gives -2147483648, the lowest int.
        if (value > std::numeric_limits<int>::max()) {
            value = qint64(std::numeric_limits<int>::max()) + (negative ? 1 : 0);
            break;
        }
    }
    return int(negative ? -value : value);
}

bool isFirstHeaderSound(QStringView header)
{
    if (header.size() > MaxFirstHeaderLength)
        return false;
    for (QChar c : header) {
        // isDigit() also accepts digits of other scripts, hence the ASCII test. "12:5" passes, "12
        // :5" does not; an empty header passes and later counts as 0 lines.
        if (!(c.isDigit() && c.unicode() < 0x80) && c != u':')
            return false;
    }
    return true;
}

QString withoutLineBreaks(QString text)
{
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

QStringList travelStrings(const QList<TravelLogItem> &items)
{
    QStringList strings;
    strings.reserve(items.size());
    for (const TravelLogItem &item : items)
        strings.append(MakeClosedPageString(item.title, item.address));
    return strings;
}

} // namespace

QString ClosedPageTitle(QStringView page)
{
    const qsizetype tab = page.indexOf(u'\t');
    return tab < 0 ? QString() : page.first(tab).toString();
}

QString ClosedPageAddress(QStringView page)
{
    // Differs from ClosedPageAddressAfterFirstTab only when there are several tabs: for
    // "A<TAB>B<TAB>C" this gives "C", the other "B<TAB>C".
    const qsizetype tab = page.lastIndexOf(u'\t');
    return tab < 0 ? QString() : page.sliced(tab + 1).toString();
}

QString ClosedPageAddressAfterFirstTab(QStringView page)
{
    const qsizetype tab = page.indexOf(u'\t');
    return tab < 0 ? QString() : page.sliced(tab + 1).toString();
}

QString MakeClosedPageString(const QString &title, const QString &address)
{
    QString cleanTitle = withoutLineBreaks(title);
    cleanTitle.replace(u'\t', u' ');
    return cleanTitle + u'\t' + withoutLineBreaks(address);
}

namespace PageUndoFile {

QList<ClosedPageEntry> Parse(const QByteArray &bytes)
{
    const QString text = decodeText(bytes);
    const QList<QStringView> lines = splitLines(text);
    QList<ClosedPageEntry> entries;
    if (lines.isEmpty() || lines.first() != Signature)
        return entries;
    if (lines.size() < 2 || !isFirstHeaderSound(lines[1]))
        return entries;

    // No count from a header is trusted for allocation: every loop is bounded
    // by the lines the file really holds.
    qsizetype next = 1;
    while (next < lines.size()) {
        const QStringView header = lines[next++];
        // A header without a leading number, or with a negative one, gives no lines to read. The
        // loop then moves on by the header line alone and tries the next line as a header.
        const int total = decimalPrefix(header);
        const qsizetype colon = header.indexOf(u':');
        const int backCount = colon < 0 ? 0 : decimalPrefix(header.sliced(colon + 1));

        ClosedPageEntry entry;
        bool pageRead = false;
        for (int i = 0; i < total && next < lines.size(); ++i) {
            const QString line = lines[next++].toString();
            if (i < backCount) {
                entry.back.append(line);
            } else if (!pageRead) {
                entry.page = line;
                pageRead = true;
            } else {
                entry.forward.append(line);
            }
        }
        // A header such as "2:2" leaves no line for the page, so its entry is dropped.
        if (pageRead)
            entries.append(std::move(entry));
    }
    return entries;
}

QByteArray Serialize(const QList<ClosedPageEntry> &entries)
{
    QString text = Signature.toString() + u"\r\n"_s;
    for (const ClosedPageEntry &entry : entries) {
        // The page line counts too: 2 back and 1 forward entries give the header "4:2", which
        // Parse splits the same way.
        const qsizetype total = entry.back.size() + 1 + entry.forward.size();
        text += QString::number(total) + u':' + QString::number(entry.back.size()) + u"\r\n"_s;
        for (const QString &line : entry.back)
            text += line + u"\r\n"_s;
        text += entry.page + u"\r\n"_s;
        for (const QString &line : entry.forward)
            text += line + u"\r\n"_s;
    }
    return text.toUtf8();
}

} // namespace PageUndoFile

CClosedPageList::CClosedPageList(CComSystem &system, QString file)
    : m_system(system)
    , m_file(std::move(file))
    , m_limit(qBound(0, system.GetClosedPageLimit(), MaxLimit))
    , m_saver([this] { return WriteFile(); })
{
}

void CClosedPageList::RemoveOldest()
{
    // The list must not be empty here; both callers test its size first.
    m_entries.removeLast();
    if (m_node)
        m_node->RemoveOldest();
}

bool CClosedPageList::RecordClosedPage(const ClosedPageRecord &window)
{
    if (window.title.isEmpty() || window.address.isEmpty())
        return false;
    // Without this test the loop below would stop at an empty list and the page would still be
    // added.
    if (m_limit == 0)
        return false;
    // Frees one place for the new entry: with a limit of 10 and 10 entries one goes, and the list
    // is back at 10 after the prepend.
    while (!m_entries.isEmpty() && m_entries.size() >= m_limit)
        RemoveOldest();
    // Asked before the prepend, so a refusal cannot leave the list with an entry that the node
    // lacks.
    if (m_node && !m_node->InsertFront(window.title, window.address))
        return false;

    ClosedPageEntry entry;
    entry.page = MakeClosedPageString(window.title, window.address);
    entry.back = travelStrings(window.back);
    entry.forward = travelStrings(window.forward);
    m_entries.prepend(std::move(entry));
    // Puts the position before the newest entry, so the next ReopenNext starts at index 0 with the
    // page just recorded.
    m_current = -1;
    if (m_node)
        m_node->SelectNone();
    m_saver.Changed();
    return true;
}

std::optional<ClosedPageReopen> CClosedPageList::ReopenClosedPage(int index)
{
    if (index < 0 || index >= m_entries.size())
        return std::nullopt;
    // Set before the address is checked, so that ReopenNext steps past an entry without an address
    // at its next call instead of meeting it again.
    m_current = index;
    if (m_node)
        m_node->SelectItem(index);
    const ClosedPageEntry &entry = m_entries.at(index);
    ClosedPageReopen reopen{ClosedPageAddress(entry.page), entry.back, entry.forward};
    if (reopen.address.isEmpty())
        return std::nullopt;
    return reopen;
}

std::optional<ClosedPageReopen> CClosedPageList::ReopenNext()
{
    // Does not wrap: at the last entry the index equals the count, the result is nullopt and the
    // position stays.
    return ReopenClosedPage(m_current + 1);
}

std::optional<QString> CClosedPageList::ClosedPageText(int index) const
{
    if (index < 0 || index >= m_entries.size())
        return std::nullopt;
    return m_entries.at(index).page;
}

void CClosedPageList::SetClosedPageLimit(int n)
{
    n = qBound(0, n, MaxLimit);
    // Has to come before the trimming, while the size still tells whether entries will go.
    if (m_entries.size() > n)
        m_saver.Changed();
    while (m_entries.size() > n)
        RemoveOldest();
    m_limit = n;
    m_system.SetClosedPageLimit(n);
}

QList<ClosedPageMenuItem> CClosedPageList::BuildFileMenuItems()
{
    QList<ClosedPageMenuItem> items;
    for (int i = 0; i < m_entries.size();) {
        const QString &page = m_entries.at(i).page;
        const QString title = ClosedPageTitle(page);
        if (title.isEmpty()) {
            m_entries.removeAt(i);
            if (m_node)
                m_node->RemoveAt(i);
            m_saver.Changed();
            // i stays as it is, because the removal has moved the next entry into this place.
            continue;
        }
        // An entry at index 255 or later has no command id and gets no item, yet the loop goes on
        // and drops untitled ones there too.
        if (i < MenuCommandCount)
            items.append({title, FirstMenuCommand + i, i == m_current});
        ++i;
    }
    return items;
}

std::optional<int> CClosedPageList::IndexForMenuCommand(int commandId)
{
    if (commandId < FirstMenuCommand || commandId >= FirstMenuCommand + MenuCommandCount)
        return std::nullopt;
    // Only the id range is checked, 42801 giving 0 and 43055 giving 254. The index can still lie
    // beyond the list, which ReopenClosedPage tests.
    return commandId - FirstMenuCommand;
}

void CClosedPageList::LoadClosedPages()
{
    QFile file(m_file);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QList<ClosedPageEntry> loaded = PageUndoFile::Parse(file.readAll());
    for (const ClosedPageEntry &entry : loaded) {
        const QString title = ClosedPageTitle(entry.page);
        const QString address = ClosedPageAddressAfterFirstTab(entry.page);
        if (title.isEmpty() || address.isEmpty())
            continue;
        // Entries already in the list stay in front, and a second call would add the file's
        // entries again.
        m_entries.append(entry);
        if (m_node)
            m_node->Append(title, address);
    }
}

bool CClosedPageList::SaveClosedPages(const QList<ClosedPageRecord> &openWindows)
{
    // Each window is prepended, so the last one ends up newest. With a limit of 5 and 7 windows
    // that can be recorded, the last five remain.
    for (const ClosedPageRecord &window : openWindows)
        RecordClosedPage(window);
    // Recording has reported changes to the saver that the direct write below already covers.
    m_saver.Cancel();
    return WriteFile();
}

bool CClosedPageList::WriteFile()
{
    // A list the user wants gone at exit is not kept on disk meanwhile either.
    if (m_system.IsOption(OptionMain, OptionMainDeleteClosedPages) || m_entries.isEmpty())
        return !QFileInfo::exists(m_file) || QFile::remove(m_file);

    ProfilePaths::CreatePrivateFolder(QFileInfo(m_file).absolutePath());
    return WriteFileAtomically(m_file, PageUndoFile::Serialize(m_entries));
}

/*
 * Checks the tab-separated source files of the string table against the table the program loads.
 * The files are parsed once, before the tests, into a list of good lines and a list of problems,
 * and the later tests only read those lists. A bad line is noted instead of ending the parse, so
 * one run reports them all. A last group of tests compares selected ids with texts written out
 * here, independently of the files.
 */
#include "stringtable.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct TableLine
{
    QString file;
    // Counts from 1, as editors do.
    int lineNumber = 0;
    int id = 0;
    QString text; // unescaped
};

// The text of a line with \n, \t and \\ resolved; empty with a reason in
// problem when the line holds any other backslash sequence.
QString unescaped(QStringView escaped, QString &problem)
{
    QString out;
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        if (escaped[i] != u'\\') {
            out += escaped[i];
            continue;
        }
        // A backslash at the very end leaves next as a null character, which matches no case and
        // is therefore reported as an unknown escape.
        const QChar next = i + 1 < escaped.size() ? escaped[i + 1] : QChar();
        if (next == u'n')
            out += u'\n';
        else if (next == u't')
            out += u'\t';
        else if (next == u'\\')
            out += u'\\';
        else {
            problem = u"unknown escape \\"_s + next;
            return QString();
        }
        // Skips the character that was just resolved. For the three characters \\n this gives a
        // backslash and the letter n; without the skip the second backslash would start an escape
        // of its own and add a line break.
        ++i;
    }
    return out;
}

} // namespace

// The source files of the table: every line is a comment, blank or
// "id<TAB>text"; an id belongs to one file and one line only; the loaded
// table gives each text back exactly.
class tst_StringTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyLineParses();
    void noIdTwice();
    void tableHoldsEveryLine();
    void texts_data();
    void texts();

private:
    // Holds only lines that passed every check in initTestCase(); rejected ones appear in
    // m_problems instead.
    QList<TableLine> m_lines;
    QStringList m_problems;
};

void tst_StringTable::initTestCase()
{
    const QDir folder(QString::fromUtf8(BW_STRING_TABLE_FOLDER));
    const QStringList files = folder.entryList({u"*.tsv"_s}, QDir::Files, QDir::Name);
    // With no files the loops below would have nothing to check and the tests over them would
    // pass.
    QVERIFY(!files.isEmpty());
    // The first tab ends the id, and later tabs belong to the text. An empty text does not match,
    // so an id followed by a bare tab is a problem.
    static const QRegularExpression entry(u"^([0-9]+)\t(.+)$"_s);
    for (const QString &name : files) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Tested on the raw bytes because fromUtf8() would quietly put replacement characters in
        // place of bad sequences. The whole file is then left out of the later checks.
        if (!bytes.isValidUtf8()) {
            m_problems.append(name + u": not UTF-8"_s);
            continue;
        }
        const QStringList lines = QString::fromUtf8(bytes).split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QString line = lines.at(i);
            // Lets files with CRLF line ends give the same texts as files with LF.
            if (line.endsWith(u'\r'))
                line.chop(1);
            const QString where = name + u':' + QString::number(i + 1);
            // Also drops the empty piece that split() yields after a final line break. A line of
            // spaces is not empty and ends up as a problem.
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            const QRegularExpressionMatch match = entry.match(line);
            if (!match.hasMatch()) {
                m_problems.append(where + u": not id<TAB>text"_s);
                continue;
            }
            QString problem;
            const QString text = unescaped(match.capturedView(2), problem);
            // The reason, not the returned text, tells whether unescaping failed.
            if (!problem.isEmpty()) {
                m_problems.append(where + u": "_s + problem);
                continue;
            }
            m_lines.append({name, int(i + 1), match.captured(1).toInt(), text});
        }
    }
}

void tst_StringTable::everyLineParses()
{
    QVERIFY2(m_problems.isEmpty(), qPrintable(m_problems.join(u'\n')));
}

void tst_StringTable::noIdTwice()
{
    // Maps each id to the first place it was seen. A third use is reported against that first
    // place too, so an id on three lines gives two messages.
    QHash<int, QString> seen;
    QStringList twice;
    for (const TableLine &line : std::as_const(m_lines)) {
        const QString where = line.file + u':' + QString::number(line.lineNumber);
        const auto it = seen.constFind(line.id);
        if (it != seen.constEnd())
            twice.append(QString::number(line.id) + u" in "_s + *it + u" and "_s + where);
        else
            seen.insert(line.id, where);
    }
    QVERIFY2(twice.isEmpty(), qPrintable(twice.join(u'\n')));
}

void tst_StringTable::tableHoldsEveryLine()
{
    for (const TableLine &line : std::as_const(m_lines)) {
        // Asked before the text is compared, because LoadString() returns an empty string for an
        // id it lacks, as the -1 case below shows.
        QVERIFY2(HasString(line.id), qPrintable(QString::number(line.id)));
        QCOMPARE(LoadString(line.id), line.text);
    }
    // The entry pattern accepts digits only, so no source line can define a negative id.
    QVERIFY(!HasString(-1));
    QCOMPARE(LoadString(-1), QString());
}

void tst_StringTable::texts_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");

    QTest::newRow("104") << 104 << u"Windows ｿｹｯﾄの初期化に失敗しました。"_s;
    QTest::newRow("38503") << 38503
                           << u"コンポーネントで問題が発生しました。動作を続けますが、問題は解決されていません。"_s;
    QTest::newRow("38005") << 38005 << u"ファイル名を入力してください"_s;
    // The C++ literal stands for two line breaks and one backslash. In the source file the quote
    // has to be written plainly, since unescaped() rejects a backslash before it.
    QTest::newRow("38006") << 38006 << u"次の文字は使用できません\n\n\\ / : , * ? \" < > |"_s;
    QTest::newRow("38007") << 38007 << u"使用できないファイル名です"_s;
    // The placeholder %1 must come back unfilled; inserting a value is left to the caller.
    QTest::newRow("38011") << 38011 << u"\"%1\" が作成できませんでした"_s;
    QTest::newRow("38510") << 38510 << u"ファイルをダウンロード中です\n\nBramblewayを終了しますか？"_s;
    QTest::newRow("38511") << 38511 << u"Bramblewayを終了しますか？"_s;
    QTest::newRow("39001") << 39001
                           << u"<<例外発生>>\n\n原因：メモリ不足\n\nBramblewayを再起動してください\n何度も発生する場合はPCを再起動してください"_s;
    QTest::newRow("39007") << 39007 << u"<<例外発生>>\n\n原因：ファイル操作（ファイルアクセス禁止）\nファイル名：%1"_s;
    QTest::newRow("39013") << 39013
                           << u"<<例外発生>>\n\n原因：ファイル操作（SHARE.EXE 未ロードまたは共有領域ロック済み）\nファイル名：%1\n\nBramblewayを再起動してください"_s;
    QTest::newRow("39018") << 39018
                           << u"<<例外発生>>\n\n原因：OLEディスパッチの例外\n説明：%1\n\nBramblewayを再起動してください"_s;
    QTest::newRow("39021") << 39021 << u"<<例外発生>>\n\n原因：その他の例外\n\nBramblewayを再起動してください"_s;
}

void tst_StringTable::texts()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    // tableHoldsEveryLine() still passes when a text changes in both the files and the table;
    // these fixed texts catch that for the ids listed.
    QCOMPARE(LoadString(id), text);
}

// No application object is created, as the tests need no event loop.
QTEST_APPLESS_MAIN(tst_StringTable)
#include "tst_stringtable.moc"

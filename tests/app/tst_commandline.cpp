/*
 * Checks how command line arguments turn into the list of addresses to open: some become file
 * URLs, shortcut files are replaced by the address they hold, some are dropped and the rest pass
 * unchanged. Qt Test runs initTestCase before the other tests, and it fills a temporary directory
 * with the files that the rows refer to. That path is known only at run time, so rows write {dir}
 * and resolve() puts the real path into both the argument and the expected result.
 */
#include "commandline.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_CommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void parseParam_data();
    void parseParam();
    void keepsArgumentOrder();

private:
    // Works on a copy because replace() changes the string in place; text without {dir} comes back
    // as it was.
    QString resolve(const QString &text) const { return QString(text).replace(u"{dir}"_s, m_dir.path()); }
    void writeFile(const QString &name, const QByteArray &bytes);

    QTemporaryDir m_dir;
};

// A failed check returns only from this helper, but it still marks the running initTestCase as
// failed. The file is closed when the helper ends, so its content is on disk before any parsing.
void tst_CommandLine::writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(m_dir.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

void tst_CommandLine::initTestCase()
{
    QVERIFY(m_dir.isValid());
    writeFile(u"page.html"_s, "<html></html>");
    QVERIFY(QDir(m_dir.path()).mkdir(u"folder"_s));
    writeFile(u"site.url"_s, "[InternetShortcut]\r\nURL=http://example.com/page\r\n");
    writeFile(u"SITE2.URL"_s, "[DEFAULT]\r\nBASEURL=http://x/\r\n[InternetShortcut]\r\nURL=http://example.org/\r\n");
    writeFile(u"nokey.url"_s, "[InternetShortcut]\r\nIconIndex=0\r\n");
    writeFile(u"empty.url"_s, "[InternetShortcut]\r\nURL=\r\n");
    writeFile(u"a #1?.html"_s, "<html></html>");
    writeFile(u"script.url"_s, "[InternetShortcut]\r\nURL=javascript:document.cookie\r\n");
}

void tst_CommandLine::parseParam_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QStringList>("expected");

    // A missing absolute path is dropped, while the relative docs/page.html further down stays as
    // text without having to exist.
    QTest::newRow("missing absolute path dropped") << u"{dir}/nothing-here.html"_s << QStringList();
    QTest::newRow("existing file as its file URL") << u"{dir}/page.html"_s
                                                   << QStringList{u"file://{dir}/page.html"_s};
    QTest::newRow("existing folder as its file URL") << u"{dir}/folder"_s << QStringList{u"file://{dir}/folder"_s};
    // "#" and "?" must be escaped as %23 and %3F, or they would start a fragment or a query. The
    // expected text keeps the space as it is.
    QTest::newRow("file name with URL characters") << u"{dir}/a #1?.html"_s
                                                   << QStringList{u"file://{dir}/a %231%3F.html"_s};
    QTest::newRow("script argument dropped") << u"javascript:alert(1)"_s << QStringList();
    QTest::newRow("script argument in other case and blanks dropped") << u" JavaScript:alert(1)"_s
                                                                      << QStringList();
    // The script check also covers the address read from a shortcut, not just the argument itself.
    QTest::newRow("shortcut holding a script dropped") << u"{dir}/script.url"_s << QStringList();
    QTest::newRow("shortcut gives its address") << u"{dir}/site.url"_s
                                               << QStringList{u"http://example.com/page"_s};
    QTest::newRow("shortcut extension in capitals") << u"{dir}/SITE2.URL"_s
                                                   << QStringList{u"http://example.org/"_s};
    QTest::newRow("shortcut without URL dropped") << u"{dir}/nokey.url"_s << QStringList();
    QTest::newRow("shortcut with empty URL dropped") << u"{dir}/empty.url"_s << QStringList();
    QTest::newRow("missing shortcut dropped") << u"{dir}/gone.url"_s << QStringList();
    QTest::newRow("bare host unchanged") << u"example.com"_s << QStringList{u"example.com"_s};
    QTest::newRow("address unchanged") << u"https://example.com/a?b=c"_s
                                       << QStringList{u"https://example.com/a?b=c"_s};
    QTest::newRow("Windows path stays text") << u"C:\\Users\\someone\\page.html"_s
                                             << QStringList{u"C:\\Users\\someone\\page.html"_s};
    QTest::newRow("relative path unchanged") << u"docs/page.html"_s << QStringList{u"docs/page.html"_s};
    // The same file name as in the temporary directory but without its path: it is kept as text,
    // not replaced by the shortcut's address.
    QTest::newRow("relative shortcut name stays text") << u"site.url"_s << QStringList{u"site.url"_s};
    QTest::newRow("dash argument unchanged") << u"-x"_s << QStringList{u"-x"_s};
}

void tst_CommandLine::parseParam()
{
    QFETCH(QString, argument);
    QFETCH(QStringList, expected);

    // A new object for each row keeps addresses of earlier rows out of the comparison.
    CCommandLine commandLine;
    commandLine.ParseParam(resolve(argument));
    QStringList resolved;
    for (const QString &e : std::as_const(expected))
        resolved.append(resolve(e));
    QCOMPARE(commandLine.addresses(), resolved);
}

// The list starts with the program path, which must not show up in the result. The missing file
// leaves no gap, and b.example before a.example shows that nothing is sorted.
void tst_CommandLine::keepsArgumentOrder()
{
    CCommandLine commandLine;
    commandLine.ParseArguments({u"/usr/bin/brambleway"_s, u"b.example"_s, resolve(u"{dir}/gone"_s),
                                resolve(u"{dir}/site.url"_s), u"a.example"_s});
    // The extra parentheses keep the commas inside the braces from being taken as macro argument
    // separators.
    QCOMPARE(commandLine.addresses(),
             (QStringList{u"b.example"_s, u"http://example.com/page"_s, u"a.example"_s}));
}

QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_commandline.moc"

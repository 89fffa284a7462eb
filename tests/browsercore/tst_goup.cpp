/*
 * Checks how a "go up" address is derived from the current one by shortening its text. A trailing
 * separator is passed over and the rest is cut after the separator before it, which is kept. Web
 * addresses, file: addresses, drive paths, UNC paths and local paths go through the same function
 * but stop at different tops. No result means there is nowhere to go.
 */
#include "goup.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class tst_GoUp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void goUp_data();
    void goUp();
};

void tst_GoUp::goUp_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("target"); // empty: nothing happens

    QTest::newRow("page in a folder") << u"http://example.com/a/b.html"_s << u"http://example.com/a/"_s;
    // index.html stands for its folder, so it is dropped first and the step goes up from /a/, one
    // level further than for b.html above.
    QTest::newRow("index.html of a folder") << u"http://example.com/a/index.html"_s << u"http://example.com/"_s;
    QTest::newRow("index.htm of a folder") << u"http://example.com/a/index.htm"_s << u"http://example.com/"_s;
    QTest::newRow("folder with slash") << u"http://example.com/a/b/"_s << u"http://example.com/a/"_s;
    QTest::newRow("folder without slash") << u"http://example.com/a/b"_s << u"http://example.com/a/"_s;
    QTest::newRow("site root") << u"http://example.com/"_s << QString();
    QTest::newRow("site without slash") << u"http://example.com"_s << QString();
    QTest::newRow("page at the root") << u"http://example.com/x.html"_s << u"http://example.com/"_s;
    // The index name is matched with case, so this counts as an ordinary page and leads to its own
    // folder.
    QTest::newRow("INDEX.HTML is not dropped") << u"http://example.com/a/INDEX.HTML"_s << u"http://example.com/a/"_s;
    // The query is not parsed: the last slash lies inside it, and the cut falls there.
    QTest::newRow("query kept as text") << u"https://example.com/a/b?q=1/2"_s << u"https://example.com/a/b?q=1/"_s;

    QTest::newRow("file: folder b in a on C:") << u"file:///C:/a/b/"_s << u"file:///C:/a/"_s;
    QTest::newRow("file: folder under C:") << u"file:///C:/a/"_s << u"file:///C:/"_s;
    QTest::newRow("file: drive root") << u"file:///C:/"_s << QString();
    QTest::newRow("file: file in a") << u"file:///C:/a/x.txt"_s << u"file:///C:/a/"_s;
    QTest::newRow("file: local folder") << u"file:///home/user/docs/"_s << u"file:///home/user/"_s;
    // A file: address may go up to its root, whereas the plain path /home/ below may not.
    QTest::newRow("file: local top folder") << u"file:///home/"_s << u"file:///"_s;
    QTest::newRow("file: local root") << u"file:///"_s << QString();

    QTest::newRow("drive: folder under the root") << u"C:\\a\\"_s << QString();
    QTest::newRow("drive: folder b in a") << u"C:\\a\\b\\"_s << u"C:\\a\\"_s;
    QTest::newRow("drive: file in a") << u"C:\\a\\x.txt"_s << u"C:\\a\\"_s;
    QTest::newRow("drive: folder without backslash") << u"C:\\a"_s << QString();
    QTest::newRow("UNC share folder") << u"\\\\server\\share\\dir\\"_s << u"\\\\server\\share\\"_s;
    // A share still leads to its server; the server itself is the top.
    QTest::newRow("UNC share") << u"\\\\server\\share\\"_s << u"\\\\server\\"_s;
    QTest::newRow("UNC server") << u"\\\\server\\"_s << QString();
    QTest::newRow("local: folder in a folder") << u"/home/user/"_s << u"/home/"_s;
    QTest::newRow("local: top folder") << u"/home/"_s << QString();
    QTest::newRow("local: file") << u"/home/user/x.txt"_s << u"/home/user/"_s;

    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("about:blank") << u"about:blank"_s << QString();
    QTest::newRow("plain word") << u"example"_s << QString();
}

void tst_GoUp::goUp()
{
    QFETCH(QString, location);
    QFETCH(QString, target);
    const std::optional<QString> result = GoUpAddress(location);
    // An empty column means that no value is returned at all; an empty string in the optional
    // would fail.
    if (target.isEmpty())
        QCOMPARE(result, std::nullopt);
    else
        QCOMPARE(result, std::optional<QString>(target));
}

QTEST_GUILESS_MAIN(tst_GoUp)
#include "tst_goup.moc"

// What a refused drop carries decides what it does: the first format that
// counts, in the drag's own order; an image from a page; the text, link and
// files read from the data; the name proposed for a dragged image.

#include "dropkind.h"

#include <QMimeData>
#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;

// Qt Test calls the slot with the _data suffix first, then runs the test of the same name once for
// each row. A test without such a slot runs once.
class tst_DropKind final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void classify_data();
    void classify();
    void readsTheData();
    void proposedImageNames_data();
    void proposedImageNames();
};

void tst_DropKind::classify_data()
{
    QTest::addColumn<QStringList>("order"); // formats in the order the drag lists them
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("image");
    // Kinds are stored as int, and classify() casts the result the same way, so a mismatch prints
    // as a number.
    QTest::addColumn<int>("kind");
    QTest::newRow("nothing") << QStringList() << QString() << false << int(DropKind::None);
    QTest::newRow("text") << QStringList{u"text/plain"_s} << QString() << false << int(DropKind::Text);
    // This row and "text first" hold the same two formats and the same address. Only their order
    // differs, and it alone turns the result from Link to Text.
    QTest::newRow("link first") << QStringList{u"text/uri-list"_s, u"text/plain"_s} << u"http://127.0.0.1/a"_s
                                << false << int(DropKind::Link);
    QTest::newRow("text first") << QStringList{u"text/plain"_s, u"text/uri-list"_s} << u"http://127.0.0.1/a"_s
                                << false << int(DropKind::Text);
    QTest::newRow("files") << QStringList{u"text/uri-list"_s} << u"file:///tmp/a.html"_s << false
                           << int(DropKind::Files);
    // Without the image data this uri-list would count as a link, as in "link first".
    QTest::newRow("image from a page") << QStringList{u"text/uri-list"_s} << u"http://127.0.0.1/p.png"_s << true
                                       << int(DropKind::Image);
    // A local address outranks the image data: the same formats with an http address give Image.
    QTest::newRow("image of a local file is a file") << QStringList{u"text/uri-list"_s} << u"file:///tmp/p.png"_s
                                                     << true << int(DropKind::Files);
    // HTML is passed over, so a drag with nothing else ends as None.
    QTest::newRow("html only") << QStringList{u"text/html"_s} << QString() << false << int(DropKind::None);
}

void tst_DropKind::classify()
{
    QFETCH(QStringList, order);
    QFETCH(QString, url);
    QFETCH(bool, image);
    QFETCH(int, kind);
    QMimeData data;
    // QMimeData lists its formats in the order they were set, so filling it in the row's order is
    // what reproduces the drag's order.
    for (const QString &format : order) {
        if (format == u"text/uri-list"_s)
            data.setUrls({QUrl(url)});
        else if (format == u"text/plain"_s)
            data.setText(u"some words"_s);
        else
            data.setHtml(u"<b>x</b>"_s);
    }
    // Added last, so the image format stands behind the uri-list. The image rows therefore show
    // that an image is recognised even when it isn't the first format.
    if (image) // what an image's data is announced as
        data.setData(u"application/x-qt-image"_s, QByteArray("picture"));
    QCOMPARE(int(ClassifyDrop(&data)), kind);
}

void tst_DropKind::readsTheData()
{
    QMimeData text;
    text.setText(u"two\r\nlines\nhere"_s);
    // Line breaks go without a space in their place, both the \r\n pair and the lone \n, so the
    // words join up.
    QCOMPARE(DroppedText(&text), u"twolineshere"_s);
    QMimeData link;
    // The file comes first on purpose: DroppedLink has to pass over it to the http address, while
    // DroppedFiles returns only the file, as a plain path without its scheme.
    link.setUrls({QUrl(u"file:///tmp/x"_s), QUrl(u"http://127.0.0.1/y"_s)});
    QCOMPARE(DroppedLink(&link), u"http://127.0.0.1/y"_s);
    QCOMPARE(DroppedFiles(&link), QStringList{u"/tmp/x"_s});
    // Null data is allowed and gives an empty string.
    QCOMPARE(DroppedText(nullptr), QString());
}

void tst_DropKind::proposedImageNames_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("extension");
    // The bracketed number before the extension is dropped, so foo[1].jpg becomes foo.jpg.
    QTest::newRow("copy number") << u"http://127.0.0.1/img/foo[1].jpg"_s << u"foo.jpg"_s << u"jpg"_s;
    // The query is no part of the name, and the extension keeps its spelling, without a dot.
    QTest::newRow("plain") << u"http://127.0.0.1/picture.jpeg?x=1"_s << u"picture.jpeg"_s << u"jpeg"_s;
    // %3A decodes to a colon, which is then removed: a:b.png becomes ab.png.
    QTest::newRow("forbidden characters") << u"http://127.0.0.1/a%3Ab.png"_s << u"ab.png"_s << u"png"_s;
    QTest::newRow("no file name") << u"http://127.0.0.1/"_s << u"127.0.0.1"_s << u"1"_s;
}

void tst_DropKind::proposedImageNames()
{
    QFETCH(QString, address);
    QFETCH(QString, name);
    QFETCH(QString, extension);
    const ImageFileName proposed = ProposedImageName(address);
    QCOMPARE(proposed.name, name);
    QCOMPARE(proposed.extension, extension);
}

// These tests need no window, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(tst_DropKind)
#include "tst_dropkind.moc"

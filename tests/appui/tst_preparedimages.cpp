#include "preparedimages.h"

#include "failonwarnings.h"

#include <QAtomicInt>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A set of one image whose colour says which drawing made it; the drawing
// notes the thread it ran on.
struct Drawing
{
    QColor colour;
    std::atomic<QThread *> thread{nullptr};
    QAtomicInt runs;

    PreparedImages::Draw draw()
    {
        return [this] {
            thread = QThread::currentThread();
            runs.ref();
            QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
            image.fill(colour);
            return QList<QImage>{image};
        };
    }
};

QColor colourOf(const QList<QImage> &set)
{
    return set.isEmpty() ? QColor() : set.first().pixelColor(0, 0);
}

} // namespace

class tst_PreparedImages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { FailOnWarnings(); }
    void cleanup();
    void preparedSetIsDrawnElsewhereAndTakenOnce();
    void unpreparedSetIsDrawnHere();
    void firstPreparationOfANameHolds();
    void discardDropsWhatWasNotTaken();

private:
    // Kept until the test's drawings have ended: a set left untaken is
    // still drawn on its thread after the test function returns.
    Drawing &drawing(QColor colour);
    std::vector<std::unique_ptr<Drawing>> m_drawings;
};

void tst_PreparedImages::cleanup()
{
    PreparedImages::Discard();
    m_drawings.clear();
}

Drawing &tst_PreparedImages::drawing(QColor colour)
{
    m_drawings.push_back(std::make_unique<Drawing>());
    m_drawings.back()->colour = colour;
    return *m_drawings.back();
}

void tst_PreparedImages::preparedSetIsDrawnElsewhereAndTakenOnce()
{
    Drawing &prepared = drawing(Qt::red);
    Drawing &fallback = drawing(Qt::blue);
    PreparedImages::Prepare(u"set"_s, prepared.draw());
    QVERIFY(PreparedImages::IsPrepared(u"set"_s));
    QCOMPARE(colourOf(PreparedImages::Take(u"set"_s, fallback.draw())), QColor(Qt::red));
    QVERIFY(prepared.thread != nullptr);
    QVERIFY(prepared.thread != QThread::currentThread());
    QCOMPARE(fallback.runs.loadRelaxed(), 0);
    // Taken once: the next one is drawn on the spot.
    QVERIFY(!PreparedImages::IsPrepared(u"set"_s));
    QCOMPARE(colourOf(PreparedImages::Take(u"set"_s, fallback.draw())), QColor(Qt::blue));
    QCOMPARE(prepared.runs.loadRelaxed(), 1);
}

void tst_PreparedImages::unpreparedSetIsDrawnHere()
{
    Drawing &prepared = drawing(Qt::red);
    Drawing &here = drawing(Qt::green);
    PreparedImages::Prepare(u"other"_s, prepared.draw());
    QCOMPARE(colourOf(PreparedImages::Take(u"set"_s, here.draw())), QColor(Qt::green));
    QCOMPARE(here.thread.load(), QThread::currentThread());
    // Another name's set is still there.
    QVERIFY(PreparedImages::IsPrepared(u"other"_s));
    QVERIFY(PreparedImages::Take(u"none"_s, {}).isEmpty());
}

void tst_PreparedImages::firstPreparationOfANameHolds()
{
    Drawing &first = drawing(Qt::red);
    Drawing &second = drawing(Qt::blue);
    PreparedImages::Prepare(u"set"_s, first.draw());
    PreparedImages::Prepare(u"set"_s, second.draw());
    QCOMPARE(colourOf(PreparedImages::Take(u"set"_s, {})), QColor(Qt::red));
    QCOMPARE(second.runs.loadRelaxed(), 0);
}

void tst_PreparedImages::discardDropsWhatWasNotTaken()
{
    Drawing &prepared = drawing(Qt::red);
    Drawing &here = drawing(Qt::green);
    PreparedImages::Prepare(u"set"_s, prepared.draw());
    PreparedImages::Discard();
    // The drawing has ended: nothing of it runs after the application goes.
    QCOMPARE(prepared.runs.loadRelaxed(), 1);
    QVERIFY(!PreparedImages::IsPrepared(u"set"_s));
    QCOMPARE(colourOf(PreparedImages::Take(u"set"_s, here.draw())), QColor(Qt::green));
}

QTEST_MAIN(tst_PreparedImages)
#include "tst_preparedimages.moc"

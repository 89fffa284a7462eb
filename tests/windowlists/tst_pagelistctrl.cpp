// The page list: a view of the window list model. Its rows follow the
// model's order and changes, the selection follows the active row, and what
// the mouse, the keys and the context menu ask for comes back as signals.

#include "comimagelist.h"
#include "comcmd.h"
#include "enginetestenv.h"
#include "enginewait.h"
#include "failonwarnings.h"
#include "pagelistctrl.h"
#include "pagelistdelegate.h"
#include "stringtable.h"
#include "webframe.h"
#include "windowlistmodel.h"

#include <QMenu>
#include <QPaintEvent>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_PageListCtrl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void insertion_data();
    void insertion();
    void rowIcons();
    void rowsShowTheirTitles();
    void rowHeightDoesNotFollowTheFirstTitle_data();
    void rowHeightDoesNotFollowTheFirstTitle();
    void changedRowsAreDrawnAgain();
    void moveRows_data();
    void moveRows();
    void selectionStaysOnTheActiveRow();
    void mouse();
    void dragReorders();
    void keys();
    void contextMenu();

private:
    void fill(int n);
    QStringList order() const;
    QRect rowRect(int index) const;
    QPoint textPoint(int index) const;
    QPoint iconPoint(int index) const;

    std::unique_ptr<CComImageList> m_images;
    std::unique_ptr<CWindowListModel> m_model;
    std::unique_ptr<CPageListCtrl> m_list;
    QList<CWebFrame *> m_frames;
};

void tst_PageListCtrl::init()
{
    FailOnWarnings();
    m_images = std::make_unique<CComImageList>();
    m_images->LoadBuiltInImages();
    m_model = std::make_unique<CWindowListModel>();
    m_list = std::make_unique<CPageListCtrl>();
    m_list->SetWindowList(m_model.get());
    m_list->SetImageList(m_images.get());
    m_list->resize(300, 400);
    m_list->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_list.get()));
}

void tst_PageListCtrl::cleanup()
{
    m_list.reset();
    m_model.reset();
    qDeleteAll(m_frames);
    m_frames.clear();
    m_images.reset();
}

// Windows "0".."n-1" at the end, in order; the first is active.
void tst_PageListCtrl::fill(int n)
{
    for (int i = 0; i < n; ++i) {
        auto *frame = new CWebFrame(nullptr, 0);
        frame->setObjectName(QString::number(m_frames.size()));
        m_frames.append(frame);
        m_model->Insert(frame, frame->objectName(), InsertPosition::Last);
    }
}

// The windows of the view's rows, read through the view.
QStringList tst_PageListCtrl::order() const
{
    QStringList names;
    for (int row = 0; row < m_list->model()->rowCount(); ++row)
        names.append(m_list->WindowAt(row) ? m_list->WindowAt(row)->objectName() : u"-"_s);
    return names;
}

QRect tst_PageListCtrl::rowRect(int index) const
{
    return m_list->visualRect(m_list->model()->index(index, 0));
}

QPoint tst_PageListCtrl::textPoint(int index) const
{
    return rowRect(index).center() + QPoint(40, 0);
}

QPoint tst_PageListCtrl::iconPoint(int index) const
{
    const QRect row = rowRect(index);
    return QPoint(row.left() + 8, row.center().y());
}

// The position numbers are cast to InsertPosition: 0 is after the selected window, 1 before it, 2
// at the end and 3 at the front. The selected column differs from row to row to show that the last
// two ignore it.
void tst_PageListCtrl::insertion_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("after selected") << 0 << 1 << QStringList{u"0"_s, u"1"_s, u"new"_s, u"2"_s};
    QTest::newRow("after last") << 0 << 2 << QStringList{u"0"_s, u"1"_s, u"2"_s, u"new"_s};
    QTest::newRow("before selected") << 1 << 1 << QStringList{u"0"_s, u"new"_s, u"1"_s, u"2"_s};
    QTest::newRow("before the first") << 1 << 0 << QStringList{u"new"_s, u"0"_s, u"1"_s, u"2"_s};
    QTest::newRow("last") << 2 << 0 << QStringList{u"0"_s, u"1"_s, u"2"_s, u"new"_s};
    QTest::newRow("first") << 3 << 2 << QStringList{u"new"_s, u"0"_s, u"1"_s, u"2"_s};
}

void tst_PageListCtrl::insertion()
{
    QFETCH(int, position);
    QFETCH(int, selected);
    QFETCH(QStringList, expected);
    fill(3);
    QCOMPARE(m_list->SelectedRow(), 0); // the first row ever is selected
    m_model->SetActive(m_frames.at(selected));
    QCOMPARE(m_list->SelectedRow(), selected);
    auto *frame = new CWebFrame(nullptr, 0);
    frame->setObjectName(u"new"_s);
    m_frames.append(frame);
    const int row = m_model->Insert(frame, u"new"_s, InsertPosition(position));
    QCOMPARE(order(), expected);
    // Insertion does not select; the selection stays with the active window.
    QCOMPARE(m_list->WindowAt(m_list->SelectedRow()), m_frames.at(selected));
    QCOMPARE(m_list->RowIcon(row).pixmap(16, 16).toImage(), m_images->Image(WindowListItem::CreatingIcon).toImage());
}

void tst_PageListCtrl::rowIcons()
{
    fill(2);
    const auto shown = [this](int row) { return m_list->RowIcon(row).pixmap(16, 16).toImage(); };
    m_model->SetIcon(m_frames.at(1), 3, true, 0);
    QCOMPARE(shown(1), m_images->ImageWithOverlay(3, 1).toImage());
    m_model->SetIcon(m_frames.at(1), 0, true, 60);
    QCOMPARE(shown(1), m_images->ImageWithOverlay(0, 3).toImage());
    m_model->SetIcon(m_frames.at(1), 0, false, 60);
    QCOMPARE(shown(1), m_images->ImageWithOverlay(0, 2).toImage());
    QVERIFY(shown(1) != shown(0));
    // What the row draws at its icon's place follows the model.
    const auto drawnIcon = [this] {
        const QRect row = rowRect(1);
        const int margin = CPageListDelegate::Margin(m_list->style(), m_list.get());
        return m_list->viewport()->grab(QRect(row.left() + margin, row.top() + (row.height() - 16) / 2, 16, 16)).toImage();
    };
    const QImage reloading = drawnIcon();
    m_model->SetIcon(m_frames.at(1), 0, false, 0);
    QTRY_VERIFY(drawnIcon() != reloading);
    m_model->SetIcon(m_frames.at(1), 0, false, 60);
    QTRY_COMPARE(drawnIcon(), reloading);
    // Without an image list the rows keep the icon's place but draw none.
    m_list->SetImageList(nullptr);
    QVERIFY(m_list->RowIcon(1).isNull());
}

void tst_PageListCtrl::rowsShowTheirTitles()
{
    fill(3);
    const auto row = [this](int index) { return m_list->viewport()->grab(rowRect(index)).toImage(); };
    m_model->SetTitle(m_frames.at(1), u"ページ"_s);
    m_model->SetTitle(m_frames.at(2), u"別のページ"_s);
    const QImage shortTitle = row(1);
    QVERIFY(shortTitle != row(2));
    // A changed title is drawn as it is now, not as it was laid out before.
    m_model->SetTitle(m_frames.at(1), u"別のページ"_s);
    QCOMPARE(row(1), row(2));
    m_model->SetTitle(m_frames.at(1), u"ページ"_s);
    QCOMPARE(row(1), shortTitle);

    // A title far wider than the row stops before the row's end.
    m_model->SetTitle(m_frames.at(2), u"長いタイトル"_s.repeated(60));
    const QImage wide = row(2);
    QCOMPARE(wide.size(), shortTitle.size());
    QVERIFY(wide != shortTitle);
    const int end = wide.width() - 2;
    for (int y = 0; y < wide.height(); ++y)
        QCOMPARE(wide.pixel(end, y), shortTitle.pixel(end, y));
}

void tst_PageListCtrl::rowHeightDoesNotFollowTheFirstTitle_data()
{
    // Titles that could change a measured height: other glyphs, a fallback font, overflow and no
    // text whatsoever.
    QTest::addColumn<QString>("firstTitle");
    QTest::newRow("Latin") << u"Page"_s;
    QTest::newRow("Japanese, drawn in a fallback font") << u"日本語のページ"_s;
    QTest::newRow("far wider than the row") << u"長いタイトル"_s.repeated(60);
    QTest::newRow("empty") << QString();
}

void tst_PageListCtrl::rowHeightDoesNotFollowTheFirstTitle()
{
    // All rows are as high as the first one; its title must not decide it.
    QFETCH(QString, firstTitle);
    fill(2);
    m_model->SetTitle(m_frames.at(1), u"Page"_s);
    const int height = rowRect(1).height();
    QVERIFY(height >= CComImageList::ImageSize);
    m_model->SetTitle(m_frames.at(0), firstTitle);
    QCOMPARE(rowRect(0).height(), height);
    QCOMPARE(rowRect(1).height(), height);
}

namespace {
// What the list's viewport was asked to draw.
class PaintRecorder final : public QObject
{
public:
    // Collects the regions of all paint events from its construction on, so it is created once
    // earlier drawing is done. The filter returns false to let the widget paint as usual.
    explicit PaintRecorder(QWidget *widget) { widget->installEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};
} // namespace

void tst_PageListCtrl::changedRowsAreDrawnAgain()
{
    fill(4);
    // A row that goes away with its change still to be drawn.
    m_model->SetTitle(m_frames.at(2), u"消える"_s);
    m_model->Remove(m_frames.at(2));
    QTest::qWait(100); // the list has been drawn again as a whole

    PaintRecorder recorder(m_list->viewport());
    // Changes come one by one, each in its own pass of the event loop, as
    // pages report their loading.
    m_model->SetTitle(m_frames.at(1), u"一"_s);
    QCoreApplication::processEvents();
    m_model->SetIcon(m_frames.at(3), 3, true, 0);
    QCoreApplication::processEvents();
    m_model->SetTitle(m_frames.at(0), u"三"_s);
    for (int row = 0; row < 3; ++row) {
        const QRect shown = rowRect(row);
        QTRY_VERIFY2(recorder.painted.contains(shown), qPrintable(QString::number(row)));
    }
}

void tst_PageListCtrl::moveRows_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("after");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("third to the front") << 2 << -1 << QStringList{u"2"_s, u"0"_s, u"1"_s, u"3"_s};
    QTest::newRow("first after the third") << 0 << 2 << QStringList{u"1"_s, u"2"_s, u"0"_s, u"3"_s};
    QTest::newRow("to the end") << 1 << 3 << QStringList{u"0"_s, u"2"_s, u"3"_s, u"1"_s};
    QTest::newRow("onto itself") << 1 << 1 << QStringList{u"0"_s, u"1"_s, u"2"_s, u"3"_s};
    QTest::newRow("out of range") << 4 << 0 << QStringList{u"0"_s, u"1"_s, u"2"_s, u"3"_s};
}

void tst_PageListCtrl::moveRows()
{
    QFETCH(int, from);
    QFETCH(int, after);
    QFETCH(QStringList, expected);
    fill(4);
    m_model->SetIcon(m_frames.at(2), 5, true, 0);
    if (from != after) // as the window manager refuses a move onto itself
        m_model->Move(from, after);
    QCOMPARE(order(), expected);
    // The moved row keeps its images and is selected.
    const int moved = int(order().indexOf(u"2"_s));
    QCOMPARE(m_list->RowIcon(moved).pixmap(16, 16).toImage(), m_images->ImageWithOverlay(5, 1).toImage());
    if (expected != QStringList{u"0"_s, u"1"_s, u"2"_s, u"3"_s})
        QCOMPARE(m_list->WindowAt(m_list->SelectedRow()), m_frames.at(from));
    else
        QCOMPARE(m_list->SelectedRow(), 0);
}

void tst_PageListCtrl::selectionStaysOnTheActiveRow()
{
    fill(4);
    m_model->SetActive(m_frames.at(2));
    QCOMPARE(m_list->SelectedRow(), 2);
    // Keys that move a list's cursor do not select another window.
    m_list->setFocus();
    for (Qt::Key key : {Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown}) {
        QTest::keyClick(m_list.get(), key);
        QCOMPARE(m_list->SelectedRow(), 2);
    }
    // The active row removed: its place is shown active until another
    // window is made active, and the last row removed leaves none.
    m_model->Remove(m_frames.at(2));
    QCOMPARE(m_list->SelectedRow(), 2);
    QCOMPARE(m_list->WindowAt(2), m_frames.at(3));
    m_model->Remove(m_frames.at(3));
    QCOMPARE(m_list->SelectedRow(), -1);
    m_model->SetActive(m_frames.at(0));
    QCOMPARE(m_list->SelectedRow(), 0);
    // A view given the model later shows the same.
    CPageListCtrl other;
    other.SetWindowList(m_model.get());
    QCOMPARE(other.SelectedRow(), 0);
    QCOMPARE(other.WindowAt(1), m_frames.at(1));
}

void tst_PageListCtrl::mouse()
{
    fill(3);
    QList<QObject *> activate;
    connect(m_model->Requests(), &CWindowListRequests::activateRequested, m_list.get(), [&activate](QObject *w) { activate.append(w); });
    QList<QPair<int, QObject *>> action;
    connect(m_model->Requests(), &CWindowListRequests::mouseActionRequested, m_list.get(),
            [&action](int slot, QObject *w) { action.append({slot, w}); });
    QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, textPoint(1));
    QCOMPARE(activate.size(), 1);
    QCOMPARE(activate.at(0), m_frames.at(1));
    QCOMPARE(action.size(), 0);
    QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, iconPoint(2));
    QCOMPARE(action.size(), 1);
    QCOMPARE(action.at(0).first, int(MouseActionPageListIconClick));
    QCOMPARE(action.at(0).second, m_frames.at(2));
    QCOMPARE(activate.size(), 1); // the window manager decides for the icon
    QTest::mouseDClick(m_list->viewport(), Qt::LeftButton, {}, textPoint(0));
    QCOMPARE(action.last().first, int(MouseActionPageListDoubleClick));
    QCOMPARE(action.last().second, m_frames.at(0));
    const int actions = int(action.size());
    const int activations0 = int(activate.size());
    QMouseEvent dclick(QEvent::MouseButtonDblClick, iconPoint(1), m_list->viewport()->mapToGlobal(iconPoint(1)),
                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_list->viewport(), &dclick);
    QCOMPARE(activate.size(), activations0 + 1); // on the icon the double-click only activates
    QCOMPARE(activate.last(), m_frames.at(1));
    QCOMPARE(action.size(), actions);
    // A click beside the items asks for nothing.
    const int activations = int(activate.size());
    QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, QPoint(100, 390));
    QCOMPARE(activate.size(), activations);
}

void tst_PageListCtrl::dragReorders()
{
    fill(4);
    // The window manager moves the window when asked; here the model itself.
    connect(m_model->Requests(), &CWindowListRequests::moveRequested, m_model.get(),
            [this](int from, int after) { m_model->Move(from, after); });
    QTest::mousePress(m_list->viewport(), Qt::LeftButton, {}, textPoint(3));
    QMouseEvent move(QEvent::MouseMove, textPoint(1), m_list->viewport()->mapToGlobal(textPoint(1)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_list->viewport(), &move);
    QCOMPARE(order(), (QStringList{u"0"_s, u"3"_s, u"1"_s, u"2"_s}));
    // Dragging goes on from where the item is now.
    QMouseEvent further(QEvent::MouseMove, textPoint(2), m_list->viewport()->mapToGlobal(textPoint(2)),
                        Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_list->viewport(), &further);
    QCOMPARE(order(), (QStringList{u"0"_s, u"1"_s, u"3"_s, u"2"_s}));
    QTest::mouseRelease(m_list->viewport(), Qt::LeftButton, {}, textPoint(2));
    QMouseEvent after(QEvent::MouseMove, textPoint(0), m_list->viewport()->mapToGlobal(textPoint(0)),
                      Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_list->viewport(), &after);
    QCOMPARE(order(), (QStringList{u"0"_s, u"1"_s, u"3"_s, u"2"_s})); // released: no more moves
}

void tst_PageListCtrl::keys()
{
    fill(3);
    // The window manager's part: an asked window becomes the active one.
    QList<QObject *> activate;
    connect(m_model->Requests(), &CWindowListRequests::activateRequested, m_list.get(), [this, &activate](QObject *w) {
        activate.append(w);
        m_model->SetActive(w);
    });
    bool consume = false;
    int asked = 0;
    m_list->SetKeyHandler([&](QKeyEvent *) {
        ++asked;
        return consume;
    });
    m_list->setFocus();
    QTest::keyClick(m_list.get(), Qt::Key_Down);
    QCOMPARE(asked, 1);
    QCOMPARE(m_list->SelectedRow(), 1);
    QCOMPARE(activate.last(), m_frames.at(1));
    QTest::keyClick(m_list.get(), Qt::Key_Up);
    QCOMPARE(m_list->SelectedRow(), 0);
    QTest::keyClick(m_list.get(), Qt::Key_Up); // nothing before the first
    QCOMPARE(m_list->SelectedRow(), 0);
    consume = true; // the main window's key path took it
    QTest::keyClick(m_list.get(), Qt::Key_Down);
    QCOMPARE(m_list->SelectedRow(), 0);
    QCOMPARE(asked, 4);
}

void tst_PageListCtrl::contextMenu()
{
    const auto openMenu = [this](const QPoint &pos) -> QMenu * {
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, m_list->viewport()->mapToGlobal(pos));
        QCoreApplication::sendEvent(m_list->viewport(), &event);
        QMenu *menu = m_list->findChild<QMenu *>();
        return menu && menu->isVisible() ? menu : nullptr;
    };
    QVERIFY(!openMenu(QPoint(10, 10))); // no menu without windows
    fill(2);
    QList<QObject *> activate;
    connect(m_model->Requests(), &CWindowListRequests::activateRequested, m_list.get(), [&activate](QObject *w) { activate.append(w); });
    QSignalSpy command(m_model->Requests(), &CWindowListRequests::contextMenuCommand);
    QMenu *menu = openMenu(textPoint(1));
    QVERIFY(menu);
    QCOMPARE(activate.last(), m_frames.at(1));
    QStringList texts;
    for (QAction *action : menu->actions())
        texts.append(action->isSeparator() ? u"-"_s : action->text());
    const QStringList expected{LoadString(34007), LoadString(34008), LoadString(34009), LoadString(34010),
                               LoadString(34011), u"-"_s, LoadString(34012), u"-"_s, LoadString(34013),
                               LoadString(34014), u"-"_s, LoadString(34015), LoadString(34016),
                               LoadString(34017), u"-"_s, LoadString(34019), LoadString(34020)};
    QCOMPARE(texts, expected);
    QCOMPARE(LoadString(34010), u"これより上をすべて閉じる(&P)"_s);
    menu->actions().at(3)->trigger();
    QCOMPARE(command.last().at(0).toInt(), 32898);
    QCOMPARE(command.last().at(1).value<QObject *>(), m_frames.at(1)); // the window the menu was opened on
    menu->close();
    BW_TRY_VERIFY(!m_list->findChild<QMenu *>());
    // Beside the items: only "close all".
    menu = openMenu(QPoint(100, 390));
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions().first()->text(), LoadString(34008));
    menu->close();
}

BW_ENGINE_TEST_MAIN(tst_PageListCtrl)
#include "tst_pagelistctrl.moc"

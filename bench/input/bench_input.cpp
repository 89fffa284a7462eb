// The key path of the main window, timed twice:
//  - the binding lookup alone (key event values to command id), as
//    HandleMainKey runs it on every key press;
//  - a real main window: a key bound through the binding table to a probe
//    command registered with the window's dispatcher, from the QKeyEvent to
//    the probe's handler. Once straight into CMainFrame::HandleMainKey (the
//    program's own time), once delivered by Qt to the focused widget with the
//    shortcut check and the propagation up to the main window.
// Figures only; nothing here asserts a time.

#include "commandids.h"
#include "enginetestenv.h"
#include "mainframefixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <functional>
#include <numeric>
#include <vector>

namespace {

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

void lookupOnly()
{
    CComCmd cmd{QString()}; // default bindings, nothing read or written
    KeyBindingTable bindings;
    DisplayKeyTable displayKeys;
    CComCmd::FillDefaults(bindings, displayKeys);
    cmd.SetBindings(bindings);
    cmd.SetDisplayKeys(displayKeys);

    // A mix of bound, unbound and never-counting presses.
    const std::array<KeyPress, 10> presses = {{
        {Qt::Key_F5, Qt::NoModifier, 71},
        {Qt::Key_W, Qt::ControlModifier, 25},
        {Qt::Key_Left, Qt::AltModifier, 113},
        {Qt::Key_A, Qt::NoModifier, 38},
        {Qt::Key_Escape, Qt::ShiftModifier, 9},
        {Qt::Key_Exclam, Qt::ControlModifier | Qt::ShiftModifier, 10},
        {Qt::Key_Underscore, Qt::AltModifier | Qt::ShiftModifier, 97},
        {Qt::Key_Q, Qt::ControlModifier, 24},
        {Qt::Key_F4, Qt::ControlModifier | Qt::ShiftModifier, 70},
        {Qt::Key_Space, Qt::NoModifier, 65},
    }};

    constexpr int kRounds = 2'000'000;
    quint64 checksum = 0;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kRounds; ++i)
        checksum += cmd.CommandForKey(presses[size_t(i) % presses.size()], KeyDispatchMode::MainWindow);
    const qint64 ns = timer.nsecsElapsed();
    out() << "binding lookup only (key event values -> command id): " << double(ns) / kRounds
          << " ns per lookup over " << kRounds << " lookups (checksum " << checksum << ")\n";
}

// Times press() once per round (after(), untimed, follows each); prints
// median, mean and the slowest.
void report(const char *what, int rounds, const std::function<void()> &press,
            const std::function<void()> &after = [] {})
{
    for (int i = 0; i < 200; ++i) { // warm up caches and first-use allocations
        press();
        after();
    }
    std::vector<qint64> ns(static_cast<size_t>(rounds));
    QElapsedTimer timer;
    for (qint64 &sample : ns) {
        timer.start();
        press();
        sample = timer.nsecsElapsed();
        after();
    }
    const double mean = std::accumulate(ns.begin(), ns.end(), 0.0) / rounds;
    std::sort(ns.begin(), ns.end());
    out() << what << ": median " << ns[ns.size() / 2] / 1e3 << " us, mean " << mean / 1e3 << " us, 99th "
          << ns[ns.size() * 99 / 100] / 1e3 << " us, max " << ns.back() / 1e3 << " us (" << rounds
          << " presses)\n";
}

int framePath()
{
    MainFrameFixture bench;
    if (!bench.isValid()) {
        out() << "main window: could not be created and activated\n";
        return 1;
    }
    CMainFrame *frame = bench.frame();

    // The probe takes a bindable id nobody registered, so no real command
    // runs and the figure is the path alone.
    int probe = 0;
    for (int id = Cmd::First; id <= Cmd::LastBindable && probe == 0; ++id) {
        if (!frame->commands().Has(id) && CComCmd::CommandNumber(id) != 0)
            probe = id;
    }
    quint64 calls = 0;
    if (probe == 0 || !frame->commands().Register(probe, [&calls](int) { ++calls; })) {
        out() << "main window: no free bindable command id for the probe\n";
        return 1;
    }
    const Qt::Key key = Qt::Key_F9;
    const Qt::KeyboardModifiers modifiers = Qt::ControlModifier;
    const std::optional<int> slot = CComCmd::KeySlot(KeyPress{key, modifiers, 75}, true);
    if (!slot) {
        out() << "main window: Ctrl+F9 has no key slot\n";
        return 1;
    }
    KeyBindingTable bindings = bench.keys()->Bindings();
    DisplayKeyTable displayKeys = bench.keys()->DisplayKeys();
    CComCmd::BindKey(bindings, displayKeys, *slot, probe);
    bench.keys()->SetBindings(bindings);
    bench.keys()->SetDisplayKeys(displayKeys);

    constexpr int kRounds = 20'000;
    out() << "main window, Ctrl+F9 bound to probe command " << probe << ":\n";

    calls = 0;
    report("  QKeyEvent -> HandleMainKey -> dispatcher -> handler", kRounds, [frame] {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_F9, Qt::ControlModifier, 75, 0x78, 0);
        frame->HandleMainKey(&event);
    });
    const quint64 direct = calls;

    // Where a real press goes first: the focused widget of the window.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : frame;
    calls = 0;
    report(
        "  Qt delivery to the focus widget (shortcut check, propagation) -> handler", kRounds,
        [target] { QTest::keyPress(target, Qt::Key_F9, Qt::ControlModifier); },
        [target] { QTest::keyRelease(target, Qt::Key_F9, Qt::ControlModifier); });
    out() << "  (focus widget: " << target->metaObject()->className() << " \"" << target->objectName() << "\")\n";
    const quint64 delivered = calls;

    // Every timed press must have reached the probe, else the figure is of
    // some other path.
    const quint64 expected = kRounds + 200;
    if (direct != expected || delivered != expected) {
        out() << "  probe calls " << direct << " and " << delivered << ", expected " << expected
              << " each: the figures above are not of the key path\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // The tests' set-up: engine switches, a temporary profile.
    EngineTestEnv::prepare();
    QApplication app(argc, argv);
    EngineTestEnv env;
    if (!env.isValid())
        return 1;
    lookupOnly();
    return framePath();
}

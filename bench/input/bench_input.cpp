// Time from a key event's values (Qt key, modifiers, scan code) to the
// command id: key slot plus binding lookup, as the main window's key path
// runs it on every key press.

#include "comcmd.h"

#include <QElapsedTimer>
#include <QTextStream>

#include <array>

int main()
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

    QTextStream out(stdout);
    out << "key event -> command id: " << kRounds << " lookups in " << ns / 1e6 << " ms, "
        << double(ns) / kRounds << " ns per lookup (checksum " << checksum << ")\n";
    return 0;
}

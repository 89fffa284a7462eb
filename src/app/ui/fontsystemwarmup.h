#pragma once

#include <thread>

// The font system (fontconfig) reads its configuration files and font caches
// the first time anything asks for a font: milliseconds of every start in
// which the program can do nothing else. Made first thing in main, this lets a
// helper thread do that reading while the application object and the
// components start; the first font question waits for it (Finish).
// One at a time, owned by the thread that starts the program.
class FontSystemWarmUp final
{
public:
    FontSystemWarmUp();
    ~FontSystemWarmUp();
    FontSystemWarmUp(const FontSystemWarmUp &) = delete;
    FontSystemWarmUp &operator=(const FontSystemWarmUp &) = delete;

    // Waits until the running warm-up is done; at once when there is none.
    static void Finish();

private:
    std::thread m_reader;
};

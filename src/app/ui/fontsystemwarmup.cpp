#include "fontsystemwarmup.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace {

FontSystemWarmUp *s_running = nullptr;

} // namespace

FontSystemWarmUp::FontSystemWarmUp()
{
    if (s_running)
        return;
    try {
        // Fontconfig is thread-safe: a font question asked before this is
        // done only reads the same files a second time.
        m_reader = std::thread([] { FcInit(); });
    } catch (const std::system_error &) {
        return; // no thread to spare: the first font question reads them
    }
    s_running = this;
}

FontSystemWarmUp::~FontSystemWarmUp()
{
    if (m_reader.joinable())
        m_reader.join();
    if (s_running == this)
        s_running = nullptr;
}

void FontSystemWarmUp::Finish()
{
    if (s_running && s_running->m_reader.joinable())
        s_running->m_reader.join();
}

/*
 * A flag set by the first refusal and cleared by an allowed request, even one allowed because the
 * limit is off, separates the first refusal from its repeats.
 */
#include "windowmaximum.h"

WindowMaximumGuard::Verdict WindowMaximumGuard::check(bool limitOn, int count, int maximum)
{
    if (limitOn && count >= maximum) {
        if (m_warningShown)
            return Verdict::RefusedSilently;
        m_warningShown = true;
        return Verdict::RefusedWithMessage;
    }
    m_warningShown = false;
    return Verdict::Allowed;
}

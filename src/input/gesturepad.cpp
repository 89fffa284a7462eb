/*
 * Collects a gesture letter by letter, testing each one before it is added.
 */
#include "gesturepad.h"

#include "comgesture.h"

using namespace Qt::StringLiterals;

CGesturePad::AppendResult CGesturePad::Append(QChar letter)
{
    if (!u"UDLR"_s.contains(letter))
        return AppendResult::NotADirection;
    // The length is tested before the repeat, so an eleventh letter answers Full even when it
    // equals the last.
    if (m_letters.size() >= CComGesture::kMaxLetters)
        return AppendResult::Full;
    if (!m_letters.isEmpty() && m_letters.back() == letter)
        return AppendResult::SameDirection;
    m_letters += letter;
    return AppendResult::Appended;
}

bool CGesturePad::Backspace()
{
    if (m_letters.isEmpty())
        return false;
    m_letters.chop(1);
    return true;
}

QString CGesturePad::Arrows() const
{
    return CComGesture::ArrowsOf(m_letters);
}

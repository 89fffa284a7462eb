/*
 * Keeps each key at most once, the most recently activated in front. Cycling rotates the whole
 * list, so repeated calls visit every key.
 */
#include "zorderstack.h"

void ZOrderStack::add(Key key)
{
    if (!m_keys.contains(key))
        m_keys.append(key);
}

void ZOrderStack::remove(Key key)
{
    m_keys.removeAll(key);
}

void ZOrderStack::activated(Key key)
{
    // A key that was not added before is inserted here, whereas sendToBottom ignores one.
    m_keys.removeAll(key);
    m_keys.prepend(key);
}

void ZOrderStack::sendToBottom(Key key)
{
    if (m_keys.removeAll(key) > 0)
        m_keys.append(key);
}

ZOrderStack::Key ZOrderStack::cycleNext()
{
    if (m_keys.size() < 2)
        return nullptr;
    // A B C becomes B C A and returns B.
    const Key next = m_keys.at(1);
    m_keys.append(m_keys.takeFirst());
    return next;
}

ZOrderStack::Key ZOrderStack::cyclePrevious()
{
    if (m_keys.size() < 2)
        return nullptr;
    // The reverse rotation: A B C becomes C A B and returns C.
    const Key previous = m_keys.takeLast();
    m_keys.prepend(previous);
    return previous;
}

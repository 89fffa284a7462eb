/*
 * Converts a window placement between its struct and a fixed-size block. Encoding writes each
 * field at a fixed offset without checking it, while decoding reads the same offsets and rejects
 * unusable values. The two offset lists must stay in step.
 */
#include "placementblock.h"

#include <QtEndian>

namespace {
constexpr int MaxCoordinate = 1 << 20; // far beyond any desktop

void put(QByteArray &bytes, int offset, quint32 value)
{
    qToLittleEndian<quint32>(value, bytes.data() + offset);
}

qint32 get(const QByteArray &bytes, int offset)
{
    return qFromLittleEndian<qint32>(bytes.constData() + offset);
}
} // namespace

void WindowPlacement::setNormalRect(const QRect &rect)
{
    // QRect::right() is left + width - 1, so the exclusive edges are built from width and height:
    // left 10 and width 100 store 110, not 109.
    left = rect.left();
    top = rect.top();
    right = rect.left() + rect.width();
    bottom = rect.top() + rect.height();
}

QByteArray EncodePlacement(const WindowPlacement &p)
{
    QByteArray bytes(WindowPlacement::BlockSize, '\0');
    put(bytes, 0, WindowPlacement::BlockSize);
    put(bytes, 4, p.flags);
    put(bytes, 8, p.showCommand);
    put(bytes, 12, quint32(p.minPosition.x()));
    put(bytes, 16, quint32(p.minPosition.y()));
    put(bytes, 20, quint32(p.maxPosition.x()));
    put(bytes, 24, quint32(p.maxPosition.y()));
    put(bytes, 28, quint32(p.left));
    put(bytes, 32, quint32(p.top));
    put(bytes, 36, quint32(p.right));
    put(bytes, 40, quint32(p.bottom));
    return bytes;
}

std::optional<WindowPlacement> DecodePlacement(const QByteArray &bytes)
{
    // The size test must come first, because get reads four bytes without a bounds check.
    if (bytes.size() != WindowPlacement::BlockSize || get(bytes, 0) != WindowPlacement::BlockSize)
        return std::nullopt;
    WindowPlacement p;
    p.flags = quint32(get(bytes, 4));
    p.showCommand = quint32(get(bytes, 8));
    if (p.showCommand > 11) // SW_FORCEMINIMIZE is the last show command
        return std::nullopt;
    p.minPosition = QPoint(get(bytes, 12), get(bytes, 16));
    p.maxPosition = QPoint(get(bytes, 20), get(bytes, 24));
    p.left = get(bytes, 28);
    p.top = get(bytes, 32);
    p.right = get(bytes, 36);
    p.bottom = get(bytes, 40);
    // Bounding each edge also keeps the subtractions in normalRect far from int overflow, as a
    // width then stays below 2^21.
    const auto inRange = [](qint64 v) { return v > -MaxCoordinate && v < MaxCoordinate; };
    if (!inRange(p.left) || !inRange(p.top) || !inRange(p.right) || !inRange(p.bottom))
        return std::nullopt;
    if (p.right <= p.left || p.bottom <= p.top)
        return std::nullopt;
    return p;
}

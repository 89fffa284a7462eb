#pragma once

// The 44-byte window placement block stored as "MainFrame"/"Window": length,
// flags, show command, minimised and maximised positions, restored
// rectangle (left, top, right, bottom), all 32-bit little-endian.

#include <QByteArray>
#include <QPoint>
#include <QRect>

#include <optional>

struct WindowPlacement
{
    static constexpr int BlockSize = 44;
    static constexpr quint32 ShowNormal = 1;
    static constexpr quint32 ShowMinimized = 2;
    static constexpr quint32 ShowMaximized = 3;

    quint32 flags = 0;
    quint32 showCommand = ShowNormal;
    QPoint minPosition{-1, -1};
    QPoint maxPosition{-1, -1};
    // Edges as stored: right and bottom are exclusive.
    int left = 0, top = 0, right = 0, bottom = 0;

    QRect normalRect() const { return QRect(left, top, right - left, bottom - top); }
    void setNormalRect(const QRect &rect);
};

QByteArray EncodePlacement(const WindowPlacement &placement);
// nullopt for a block of the wrong size or length field, an unknown show
// command, or a restored rectangle that is empty or beyond any screen.
std::optional<WindowPlacement> DecodePlacement(const QByteArray &block);

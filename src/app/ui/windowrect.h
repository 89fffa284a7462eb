#pragma once

// Tool windows that remember their place: key "Window" of their section in
// the main settings file holds left, top, right and bottom as a 16-byte block
// (four 32-bit signed integers, little-endian).

#include <QRect>
#include <QString>

#include <optional>

class QWidget;

// Moves the window to the stored rectangle, or centres it on its owner (the
// screen without one) when there is none.
void LoadWindowRect(QWidget *window, const QString &section);
// Stores the window's normal (not maximised) rectangle.
bool SaveWindowRect(const QWidget *window, const QString &section);

// The block and its parse; right and bottom are exclusive, as on Windows. A
// block whose rectangle has no area parses as none.
QByteArray EncodeWindowRect(const QRect &rect);
std::optional<QRect> DecodeWindowRect(const QByteArray &block);

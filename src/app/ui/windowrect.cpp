/*
 * Saves a window's place as a 16-byte settings block and restores it later. Encoding and decoding
 * mirror each other and touch no window, while loading and saving tie them to the settings file.
 * An absent block and a malformed one end in the same fallback, centring.
 */
#include "windowrect.h"

#include "profile.h"
#include "settings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtEndian>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr int BlockSize = 16;

QString windowKey()
{
    return u"Window"_s;
}

// Works on frame rectangles throughout, since move() places the frame and not the client area.
// With no owner and no screen, or an empty area, the window stays where it is.
void centreOnOwner(QWidget *window)
{
    const QWidget *owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    QRect area;
    if (owner)
        area = owner->frameGeometry();
    else if (const QScreen *screen
             = window->screen() ? window->screen() : QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isEmpty())
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(area.center());
    window->move(frame.topLeft());
}

} // namespace

// Adds the size instead of using QRect::right(), which is one less: a rectangle at 10, 20 of 300 x
// 200 is stored as 10, 20, 310, 220.
QByteArray EncodeWindowRect(const QRect &rect)
{
    const qint32 values[4]
        = {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
    QByteArray block(BlockSize, Qt::Uninitialized);
    for (int i = 0; i < 4; ++i)
        qToLittleEndian(values[i], block.data() + i * 4);
    return block;
}

std::optional<QRect> DecodeWindowRect(const QByteArray &block)
{
    if (block.size() != BlockSize)
        return std::nullopt;
    qint32 values[4];
    for (int i = 0; i < 4; ++i)
        values[i] = qFromLittleEndian<qint32>(block.constData() + i * 4);
    // An edited block may hold any numbers: a rectangle without area, or one
    // wider than the numbers can say, is no stored place.
    const qint64 width = qint64(values[2]) - values[0];
    // Subtracted in 64 bits, as 2000000000 - (-2000000000) would overflow an int.
    const qint64 height = qint64(values[3]) - values[1];
    if (width <= 0 || height <= 0 || width > std::numeric_limits<int>::max()
        || height > std::numeric_limits<int>::max())
        return std::nullopt;
    return QRect(values[0], values[1], int(width), int(height));
}

void LoadWindowRect(QWidget *window, const QString &section)
{
    if (!window)
        return;
    QByteArray block(BlockSize, '\0');
    const std::optional<QRect> rect = ReadSettingStruct(section, windowKey(), block.data(),
                                                        BlockSize, ProfilePaths::settingsFile())
                                          ? DecodeWindowRect(block)
                                          : std::nullopt;
    if (!rect) {
        centreOnOwner(window);
        return;
    }
    window->setGeometry(*rect);
}

bool SaveWindowRect(const QWidget *window, const QString &section)
{
    if (!window)
        return false;
    const bool normal = !(window->windowState()
                          & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    // A maximised, minimised or full-screen window stores the geometry it returns to. Both calls
    // leave out the window frame, matching setGeometry() in LoadWindowRect.
    const QRect rect = normal ? window->geometry() : window->normalGeometry();
    const QByteArray block = EncodeWindowRect(rect);
    return WriteSettingStruct(section, windowKey(), block.constData(), BlockSize,
                              ProfilePaths::settingsFile());
}

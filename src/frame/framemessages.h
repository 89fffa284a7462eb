#pragma once

// The program's own messages to the main window, as custom event types whose
// numbers are the message numbers. Senders post them with
// QCoreApplication::postEvent (sendEvent for 40008, which answers); the main
// window is the only receiver.

#include "openoptions.h"

#include <QEvent>
#include <QString>

namespace FrameMessage {
inline constexpr QEvent::Type OpenAddress = QEvent::Type(40001);
// Something below the favorites root changed (a plain QEvent, no payload).
inline constexpr QEvent::Type FavoritesChanged = QEvent::Type(40002);
// Find or mark in the active window: the program's own (40003, the mode is the
// whole word) and the one any sender may post (40004, options in the high half).
inline constexpr QEvent::Type FindInPage = QEvent::Type(40003);
inline constexpr QEvent::Type FindInPageEx = QEvent::Type(40004);
inline constexpr QEvent::Type BrowseManagerOpen = QEvent::Type(40008);
inline constexpr QEvent::Type ComeBack = QEvent::Type(40011);
inline constexpr QEvent::Type NotifyIcon = QEvent::Type(40012);

// Reserves the numbers with Qt so that no other registerEventType() call can
// hand them out. Called once by the main window; harmless when repeated.
void RegisterTypes();
} // namespace FrameMessage

// 40001: open an address in a new or the active window.
class OpenAddressEvent final : public QEvent
{
public:
    enum Flag : quint32 {
        NewWindow = 0x1, // open in a new window
        AsTyped = 0x2, // complete the address as typed text
    };
    OpenAddressEvent(const QString &address, quint32 flags)
        : QEvent(FrameMessage::OpenAddress), m_address(address), m_flags(flags)
    {
    }
    const QString &address() const { return m_address; }
    quint32 flags() const { return m_flags; }

private:
    QString m_address;
    quint32 m_flags;
};

// 40003 / 40004: find or mark in the active window.
class FindInPageEvent final : public QEvent
{
public:
    enum Mode : quint32 {
        FindNext = 0x1,
        FindPrevious = 0x2,
        Mark = 0x4,
        Unmark = 0x8,
    };
    // For 40004 the low 16 bits of word are the mode and the high 16 bits the
    // find options; for 40003 the whole word is the mode.
    FindInPageEvent(QEvent::Type type, const QString &text, quint32 word)
        : QEvent(type), m_text(text), m_word(word)
    {
    }
    const QString &text() const { return m_text; }
    quint32 word() const { return m_word; }

private:
    QString m_text;
    quint32 m_word;
};

// 40008: the browse manager asks for a window for one record; sent, not
// posted: the handler sets opened() when a window was opened.
class BrowseManagerOpenEvent final : public QEvent
{
public:
    explicit BrowseManagerOpenEvent(const OpenOptions &options)
        : QEvent(FrameMessage::BrowseManagerOpen), m_options(options)
    {
    }
    const OpenOptions &options() const { return m_options; }
    bool opened() const { return m_opened; }
    void setOpened(bool opened) { m_opened = opened; }

private:
    OpenOptions m_options;
    bool m_opened = false;
};

// 40011: come back from the notification area or the minimised state.
class ComeBackEvent final : public QEvent
{
public:
    ComeBackEvent() : QEvent(FrameMessage::ComeBack) {}
};

// 40012: the notification icon was clicked.
class NotifyIconEvent final : public QEvent
{
public:
    enum Button { LeftButtonUp, RightButtonUp };
    explicit NotifyIconEvent(Button button) : QEvent(FrameMessage::NotifyIcon), m_button(button) {}
    Button button() const { return m_button; }

private:
    Button m_button;
};

#pragma once

// The window-free rules of in-page find and marking and of the page scans:
// the find option word, the two marking kinds with their colours, how a text
// becomes marking words, the not-found message, and how the raw answers of
// the page (link elements, anchors) become addresses.

#include "optionbits.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace PageFind {

// MainFrame/State: mark the search bar's words in every page as it loads
// (off by default; the search bar's marking button switches it).
inline constexpr quint32 AutoMarkState = MainState::AutoMarking;

// The option word of Find: bit 0 searches upwards, bits 1-3 are find flags.
inline constexpr quint32 FindUp = 0x1;
inline constexpr quint32 WholeWord = 0x2;
inline constexpr quint32 MatchCase = 0x4;
inline constexpr quint32 FromSelectionStart = 0x8; // start at the selection's start, not its end
inline constexpr quint32 FindFlagsMask = WholeWord | MatchCase | FromSelectionStart;

// How a find in one document starts.
enum class FindStart {
    FromSelection = 0, // from the document's selection
    WholeDocument = 1, // from the top (down) or the bottom (up) of the document
    RecheckSelection = 2, // the selection is the text: show it again
};

enum class MarkKind { Search = 0, Find = 1 };

// One colour of a marking kind: the marking element's id and its colours.
struct MarkStyle
{
    QString elementId;
    QString color;
    QString background;
};

inline constexpr int MarkColourCount = 5;
// The tag name a marking element has when it is removed again.
inline constexpr QLatin1StringView MarkTagName{"SPAN"};

QString MarkElementId(MarkKind kind);
// The kind's colours in the order they are used (colour position 0..4).
std::array<MarkStyle, MarkColourCount> MarkStyles(MarkKind kind);
// The start tag of the marking element at a colour position (wrapped into
// 0..4), as the page shows it: <span id='...' style='color:...;background:...;'>.
QString MarkStartTag(MarkKind kind, int colourPosition);
// The colour position after a word that was found.
inline int NextColourPosition(int position) { return (position + 1) % MarkColourCount; }

// The words of a marking text: ideographic spaces count as spaces, and the
// text is split at runs of spaces (no empty words).
QStringList SplitMarkWords(const QString &text);

// What a find or mark message (40003, 40004) asks for.
struct FindMessage
{
    enum class Action { FindDown, FindUp, Mark, Unmark };
    Action action;
    quint32 findWord = 0; // for the find actions: direction and flags for Find
    MarkKind kind = MarkKind::Search; // for Mark and Unmark
};
// The program's own message (40003): the whole word is the mode.
std::optional<FindMessage> DecodeFindMessage(quint32 mode);
// The message any sender may post (40004): the low half is the mode, the
// high half the find word (bit 0 forced on for finding upwards); marking is
// of the find kind.
std::optional<FindMessage> DecodeFindMessageEx(quint32 word);

// A link element's rel names the page's site icon ("shortcut icon" or
// "icon", in any letter case).
bool IsIconRel(const QString &rel);
// An address as the page gave it, with every CR LF pair removed.
QString CleanLinkAddress(const QString &address);
// The first icon link with a non-empty address, from (rel, href) pairs in
// document order; empty when there is none.
QString IconLinkFrom(const QList<std::pair<QString, QString>> &links);

} // namespace PageFind

#pragma once

// The standard toolbar's fifteen buttons and its layout record "ToolBar":
// an ordered list of two-byte entries (button index + 1 or 0 for a
// separator; 1 shown, 0 hidden), "Count" entries stored as a structure block
// under "State". Window-free: the toolbar builds its buttons from the list.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

inline constexpr int kToolbarButtonCount = 15;
// The label of button index i is string kToolbarLabelFirstId + i.
inline constexpr int kToolbarLabelFirstId = 34201;

struct ToolbarEntry
{
    quint8 button = 0; // button index + 1; 0 for a separator
    bool shown = false;

    bool isSeparator() const { return button == 0; }
    int buttonIndex() const { return int(button) - 1; } // -1 for a separator
    friend bool operator==(const ToolbarEntry &, const ToolbarEntry &) = default;
};

using ToolbarLayout = QList<ToolbarEntry>;

// The command of button index 0-14, 0 outside.
quint16 ToolbarButtonCommand(int index);
// Index of the button that runs id, -1 when none does.
int ToolbarButtonOfCommand(int id);
// New page, back and forward carry a drop-down arrow.
bool ToolbarButtonHasDropDown(int index);

// The 18 entries used when nothing (or nothing readable) is stored.
ToolbarLayout DefaultToolbarLayout();

// The stored bytes (Count x 2) as entries, exactly as stored (no checks).
ToolbarLayout DecodeToolbarLayout(const QByteArray &bytes);
QByteArray EncodeToolbarLayout(const ToolbarLayout &layout);

// An index byte of 16 or more becomes a hidden separator; every button that
// occurs nowhere is appended, hidden, in index order. True when something
// was appended (the record is then to be saved again).
bool NormaliseToolbarLayout(ToolbarLayout &layout);

// Reads "ToolBar"/"Count" and "State" from file and normalises the result,
// saving it back when buttons were appended. Count absent, negative, too
// large or not matching the stored block gives the default layout.
ToolbarLayout LoadToolbarLayout(const QString &file);
bool SaveToolbarLayout(const QString &file, const ToolbarLayout &layout);

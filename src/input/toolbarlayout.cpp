/*
 * Ties toolbar button indexes to commands and keeps the button order and visibility in a settings
 * file. Loading uses the stored count to size the block it reads, decodes that block and
 * normalises the list, so the caller gets a layout in which every button occurs. Saving encodes
 * the list and writes both values; loading also calls it when normalising had to add buttons.
 */
#include "toolbarlayout.h"

#include "commandids.h"
#include "settings.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

const QString kSection = u"ToolBar"_s;
const QString kCount = u"Count"_s;
const QString kState = u"State"_s;

// By button index.
constexpr std::array<quint16, kToolbarButtonCount> kButtonCommands = {
    Cmd::NewPage,  Cmd::Back,       Cmd::Forward,         Cmd::UpFolder,    Cmd::Stop,
    Cmd::StopAll,  Cmd::Refresh,    Cmd::RefreshAll,      Cmd::Home,        Cmd::ViewFavoritesBar,
    Cmd::ViewPageListBar, Cmd::ViewHistoryBar, Cmd::Print, Cmd::PageLock, Cmd::LinkExtractTool,
};

// A layout longer than this cannot come from the options page (15 buttons
// and a separator between any two of them); anything longer is damage.
constexpr qint64 kMaxEntries = 255;

} // namespace

quint16 ToolbarButtonCommand(int index)
{
    return index >= 0 && index < kToolbarButtonCount ? kButtonCommands[size_t(index)] : 0;
}

int ToolbarButtonOfCommand(int id)
{
    for (int i = 0; i < kToolbarButtonCount; ++i) {
        if (kButtonCommands[size_t(i)] == id)
            return i;
    }
    return -1;
}

bool ToolbarButtonHasDropDown(int index)
{
    const quint16 id = ToolbarButtonCommand(index);
    return id == Cmd::NewPage || id == Cmd::Back || id == Cmd::Forward;
}

ToolbarLayout DefaultToolbarLayout()
{
    return {
        {1, false},  {0, false},  {2, true},   {3, true},   {4, false}, {5, true},
        {6, false},  {7, true},   {8, false},  {9, true},   {0, true},  {10, true},
        {11, true},  {12, true},  {0, false},  {13, false}, {14, false}, {15, false},
    };
}

ToolbarLayout DecodeToolbarLayout(const QByteArray &bytes)
{
    ToolbarLayout layout;
    layout.reserve(bytes.size() / 2);
    // Stops before an unpaired last byte: five bytes give two entries.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        layout.append({quint8(bytes[i]), bytes[i + 1] != 0});
    return layout;
}

QByteArray EncodeToolbarLayout(const ToolbarLayout &layout)
{
    QByteArray bytes;
    bytes.reserve(layout.size() * 2);
    for (const ToolbarEntry &entry : layout) {
        bytes.append(char(entry.button));
        bytes.append(char(entry.shown ? 1 : 0));
    }
    return bytes;
}

bool NormaliseToolbarLayout(ToolbarLayout &layout)
{
    std::array<bool, kToolbarButtonCount + 1> present{};
    for (ToolbarEntry &entry : layout) {
        // Must come before the lookup below: present has slots 0 to 15, so a stored 200 would
        // index past its end.
        if (entry.button > kToolbarButtonCount)
            entry = {0, false};
        present[entry.button] = true;
    }
    bool appended = false;
    for (int button = 1; button <= kToolbarButtonCount; ++button) {
        if (!present[size_t(button)]) {
            // A layout holding only buttons 2 and 5 gains the other thirteen at its end, and the
            // existing order stays.
            layout.append({quint8(button), false});
            appended = true;
        }
    }
    return appended;
}

ToolbarLayout LoadToolbarLayout(const QString &file)
{
    // The default of -1 tells a missing count from a stored 0. Zero leaves the list empty, so
    // normalising then adds all fifteen buttons hidden.
    const qint64 count = ReadSettingInt(kSection, kCount, -1, file);
    ToolbarLayout layout;
    if (count < 0 || count > kMaxEntries) {
        layout = DefaultToolbarLayout();
    } else if (count > 0) {
        // The limit on count keeps this at 510 bytes or fewer, so neither the cast nor the
        // doubling can overflow.
        QByteArray bytes(int(count) * 2, '\0');
        if (ReadSettingStruct(kSection, kState, bytes.data(), int(bytes.size()), file))
            layout = DecodeToolbarLayout(bytes);
        else
            layout = DefaultToolbarLayout();
    }
    // The default layout already holds buttons 1 to 15, so falling back to it writes nothing.
    if (NormaliseToolbarLayout(layout))
        SaveToolbarLayout(file, layout);
    return layout;
}

bool SaveToolbarLayout(const QString &file, const ToolbarLayout &layout)
{
    const QByteArray bytes = EncodeToolbarLayout(layout);
    // Kept in a variable so that the block is still written when writing the count fails.
    const bool countWritten = WriteSettingInt(kSection, kCount, qint32(layout.size()), file);
    return WriteSettingStruct(kSection, kState, bytes.constData(), int(bytes.size()), file)
           && countWritten;
}

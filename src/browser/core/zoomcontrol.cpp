/*
 * Computes zoom percentages and engine font sizes from menu commands, stored settings and current
 * values. The functions keep no state, and an empty optional tells the caller there is nothing to
 * change or no match.
 */
#include "zoomcontrol.h"

#include <QtGlobal>

namespace {

// Indexed by command offset, so the order must follow the command ids, with one entry for each id
// in the range.
constexpr int FixedZooms[] = {400, 200, 150, 125, 100, 75, 50};

// The engine's medium sizes are 16/13 px (Chromium's defaults); the other
// steps are about 15 % apart.
constexpr EngineFontSizes FontSizes[] = {
    {12, 10}, // smallest
    {14, 11},
    {16, 13}, // medium
    {19, 15},
    {22, 18}, // largest
};

} // namespace

int ClampZoom(int percent)
{
    return qBound(ZoomMin, percent, ZoomMax);
}

int ZoomSettingOrDefault(int stored)
{
    // An out-of-range setting is replaced by the default, whereas ClampZoom() moves it to the
    // nearest limit.
    return stored < ZoomMin || stored > ZoomMax ? ZoomDefault : stored;
}

std::optional<int> ZoomStepUp(int current)
{
    if (current >= ZoomMax)
        return std::nullopt;
    // Near the limit the step is shortened to land exactly on ZoomMax.
    return qMin(current + ZoomStep, ZoomMax);
}

std::optional<int> ZoomStepDown(int current)
{
    if (current < ZoomMin + 1)
        return std::nullopt;
    return qMax(current - ZoomStep, ZoomMin);
}

int ZoomCycle(int current)
{
    // The cycle runs 100, 125, 150, 75 and back to 100; any other zoom, such as 200, goes to 100
    // first.
    switch (current) {
    case 100:
        return 125;
    case 125:
        return 150;
    case 150:
        return 75;
    default:
        return 100;
    }
}

std::optional<int> FixedZoomForCommand(int commandId)
{
    if (commandId < FirstFixedZoomCommand || commandId > LastFixedZoomCommand)
        return std::nullopt;
    return FixedZooms[commandId - FirstFixedZoomCommand];
}

std::optional<int> ZoomForCommand(int commandId, int current)
{
    if (commandId == ZoomStepUpCommand)
        return ZoomStepUp(current);
    if (commandId == ZoomStepDownCommand)
        return ZoomStepDown(current);
    return FixedZoomForCommand(commandId);
}

bool IsFixedZoomChecked(int commandId, int current)
{
    const std::optional<int> fixed = FixedZoomForCommand(commandId);
    // An id outside the fixed range is simply unchecked.
    return fixed && *fixed == current;
}

bool IsZoomDialogValueAccepted(int value)
{
    return value >= ZoomMin && value <= ZoomMax;
}

std::optional<EngineFontSizes> EngineFontSizesFor(int size)
{
    if (size < FontSizeSmallest || size > FontSizeLargest)
        return std::nullopt;
    return FontSizes[size];
}

std::optional<int> FontSizeForEngine(int defaultFontSize)
{
    for (int size = FontSizeSmallest; size <= FontSizeLargest; ++size) {
        // Only an exact match counts: 16 finds the medium step, 15 finds none.
        if (FontSizes[size].defaultFontSize == defaultFontSize)
            return size;
    }
    return std::nullopt;
}

std::optional<int> FontSizeForCommand(int commandId)
{
    if (commandId < FirstFontSizeCommand || commandId > LastFontSizeCommand)
        return std::nullopt;
    // Command ids run from largest to smallest, so the first one gives FontSizeLargest.
    return FontSizeLargest - (commandId - FirstFontSizeCommand);
}

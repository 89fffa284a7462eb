#pragma once

// The artwork of the status bar's indicator panes 1-13: two image lists of
// 13 images each, in pane order (offline, zoom, privacy, secure page, blocked
// content, all OFF, images, sounds, video, scripts, Java, ActiveX run,
// ActiveX download). The "on" list is shown for pane value 2, the "off"
// list for value 1. Drawn with QPainter on transparent 16x16 images.

#include <QList>
#include <QPixmap>

namespace StatusIndicators {
inline constexpr int ImageCount = 13;
inline constexpr int IconSize = 16;
QList<QPixmap> OnImages();
QList<QPixmap> OffImages();
// Has both lists drawn on helper threads, for OnImages and OffImages.
void PrepareImages();
} // namespace StatusIndicators

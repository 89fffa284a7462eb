#pragma once

// The picture of a page view that is not on screen.
//
// The engine draws a page into an image the size of its view (software
// drawing: width x height x 4 bytes, 8 MB for a full-HD window). A hidden view
// keeps that image, so every page under a maximised window would hold one.
// The image is let go while the view is hidden and made again, at the view's
// size, just before it is shown.
//
// WORKAROUND: Qt 6.4 has no public call for this; the render widget's own
// slots that make and drop the image on a size change are invoked by name.
// When they are missing (another Qt), nothing happens and the image is kept.

class QWidget;

namespace EngineRenderImage {

// view: an engine view; its render widget ends its chain of focus proxies.
void Release(QWidget *view);
void Recreate(QWidget *view);

} // namespace EngineRenderImage

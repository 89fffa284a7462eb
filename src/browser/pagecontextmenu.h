#pragma once

// The context menu of a page: the engine's own menu for what lies under the
// pointer (link, image, selection, editable field), tidied so that no two
// separators stand together. Shown without a nested event loop; the menu
// deletes itself when it closes.

class CEngineView;
class QMenu;
class QPoint;

namespace PageContextMenu {

// The menu for the engine's last context-menu request of view; the caller
// owns it.
QMenu *Build(CEngineView *view);
// Builds the menu and pops it up at globalPos; returns it (it is deleted on close).
QMenu *Show(CEngineView *view, const QPoint &globalPos);
// Walks the items from last to first and removes every separator that
// directly follows another separator in that walk.
void RemoveDoubledSeparators(QMenu *menu);

} // namespace PageContextMenu

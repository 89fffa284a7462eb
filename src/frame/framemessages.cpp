/*
 * Registers the frame's fixed message numbers with Qt's event system.
 */
#include "framemessages.h"

void FrameMessage::RegisterTypes()
{
    for (QEvent::Type type : {OpenAddress, FavoritesChanged, FindInPage, FindInPageEx, BrowseManagerOpen, ComeBack, NotifyIcon})
        QEvent::registerEventType(type);
}

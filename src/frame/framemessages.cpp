/*
 * Reserves each message number with Qt by passing it as the hint.
 */
#include "framemessages.h"

void FrameMessage::RegisterTypes()
{
    for (QEvent::Type type : {OpenAddress, FavoritesChanged, BrowseManagerOpen, ComeBack, NotifyIcon})
        QEvent::registerEventType(type);
}

#include "framemessages.h"

void FrameMessage::RegisterTypes()
{
    for (QEvent::Type type : {OpenAddress, BrowseManagerOpen, ComeBack, NotifyIcon})
        QEvent::registerEventType(type);
}

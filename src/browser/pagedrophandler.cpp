#include "pagedrophandler.h"

#include "stringtable.h"
#include "webframe.h"
#include "webframehost.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {
constexpr int SuperDragText = 37034; // "スーパードラッグ&ドロップ"
constexpr int PasteText = 37040;     // "文字列貼り付け"
} // namespace

CPageDropHandler::CPageDropHandler(CWebFrame *frame, QObject *parent)
    : QObject(parent)
    , m_frame(frame)
{
}

void CPageDropHandler::Attach(QWidget *renderWidget)
{
    if (m_renderWidget == renderWidget)
        return;
    if (m_renderWidget)
        m_renderWidget->removeEventFilter(this);
    m_renderWidget = renderWidget;
    if (m_renderWidget)
        m_renderWidget->installEventFilter(this);
}

void CPageDropHandler::ShowStatus(const QString &text)
{
    if (CWebFrameHost *host = m_frame->host())
        host->SetStatusText(text);
}

bool CPageDropHandler::PassToEngine(QEvent *event)
{
    // The engine's own handler runs now, without this filter, so that its
    // answer (the drop action it chose) can be read back.
    m_passing = true;
    QCoreApplication::sendEvent(m_renderWidget, event);
    m_passing = false;
    auto *drag = static_cast<QDropEvent *>(event);
    return drag->isAccepted() && drag->dropAction() != Qt::IgnoreAction;
}

bool CPageDropHandler::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_renderWidget || m_passing)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (event->type() == QEvent::DragEnter)
            m_kind = ClassifyDrop(drag->mimeData());
        m_pageTakes = PassToEngine(event);
        const QString prefix = LoadString(SuperDragText) + u": "_s;
        if (m_pageTakes) {
            ShowStatus(drag->dropAction() == Qt::CopyAction ? prefix + LoadString(PasteText) : QString());
        } else if (m_kind != DropKind::None) {
            // The engine answers a move only a moment later: keep the drag
            // alive for it while offering the program's own action.
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
            ShowStatus(prefix + LoadString(DropKindTextId(m_kind)));
        }
        return true;
    }
    case QEvent::DragLeave:
        PassToEngine(event);
        ShowStatus(QString());
        m_kind = DropKind::None;
        return true;
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        ShowStatus(QString());
        if (m_pageTakes || m_kind == DropKind::None) {
            PassToEngine(event);
            return true;
        }
        // The page did not want it: the engine's drag ends here, and the
        // program takes the data.
        QDragLeaveEvent leave;
        PassToEngine(&leave);
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        if (CWebFrameHost *host = m_frame->host())
            host->HandleRefusedDrop(m_frame, drop->mimeData());
        m_kind = DropKind::None;
        return true;
    }
    default:
        return false;
    }
}

/*
 * Sends the edit commands to whatever holds the keyboard focus. RegisterEditCommands gives the
 * dispatcher the same pair of handlers for each command id: run carries the command out, update
 * tells whether it is enabled. Both work out the target anew through CEditTarget::ForFocus and
 * keep nothing between calls, so they agree as long as the focus stays put. A field is handled
 * through QLineEdit, a list takes nothing, and the page case goes to the active window's view.
 */
#include "editcommands.h"

#include "commanddispatcher.h"
#include "commandids.h"
#include "mainframe.h"
#include "webframe.h"
#include "webview.h"
#include "windowmanager.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>

namespace {

constexpr int EditCommands[] = {Cmd::Undo, Cmd::Cut, Cmd::Copy, Cmd::Paste, Cmd::SelectAll};

// A clipboard can offer text that is empty, so the text itself is tested too; otherwise Paste
// would be enabled with nothing to insert.
bool ClipboardHasText()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText() && !data->text().isEmpty();
}

// The page view of the active window, if any.
CWebView *ActiveView(CMainFrame &frame)
{
    CWebFrame *active = frame.windowManager() ? frame.windowManager()->ActiveWindow() : nullptr;
    return active ? active->view() : nullptr;
}

} // namespace

// Climbs from the focus widget through its parents twice, first for a page view or text field,
// then for a list. The order matters: the editor of a label being renamed sits inside its list,
// and a single search for lists first would take the commands away from it. A null focus, or one
// inside none of these, counts as the page.
CEditTarget CEditTarget::ForFocus(QWidget *focus)
{
    // parentWidget() crosses into pop-ups too: the open list of a drop-down
    // belongs to its field.
    for (QWidget *widget = focus; widget; widget = widget->parentWidget()) {
        if (qobject_cast<CEngineView *>(widget))
            return CEditTarget(Kind::Page, nullptr);
        if (auto *edit = qobject_cast<QLineEdit *>(widget))
            return CEditTarget(Kind::Field, edit);
        // A drop-down that cannot be edited has no field to offer, so the climb goes on; focus in
        // its open list is then caught as a list below.
        if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            if (combo->isEditable() && combo->lineEdit())
                return CEditTarget(Kind::Field, combo->lineEdit());
        }
    }
    for (QWidget *widget = focus; widget; widget = widget->parentWidget()) {
        if (qobject_cast<QAbstractItemView *>(widget))
            return CEditTarget(Kind::List, nullptr);
    }
    return CEditTarget(Kind::Page, nullptr);
}

// The field must not be null, which holds for targets of Kind::Field. Cut and Copy are disabled in
// every echo mode but Normal, so a selected password does not offer itself to the clipboard. A
// read-only field still allows Copy and Select All.
bool CEditTarget::IsFieldCommandEnabled(const QLineEdit *field, int id)
{
    const bool writable = !field->isReadOnly();
    const bool plain = field->echoMode() == QLineEdit::Normal;
    switch (id) {
    case Cmd::Undo:
        return writable && field->isUndoAvailable();
    case Cmd::Cut:
        return writable && plain && field->hasSelectedText();
    case Cmd::Copy:
        return plain && field->hasSelectedText();
    case Cmd::Paste:
        return writable && ClipboardHasText();
    case Cmd::SelectAll:
        return !field->text().isEmpty();
    default:
        return false;
    }
}

void CEditTarget::RunFieldCommand(QLineEdit *field, int id)
{
    switch (id) {
    case Cmd::Undo: field->undo(); break;
    case Cmd::Cut: field->cut(); break;
    case Cmd::Copy: field->copy(); break;
    case Cmd::Paste: field->paste(); break;
    case Cmd::SelectAll: field->selectAll(); break;
    default: break;
    }
}

std::optional<EngineEditAction> CEditTarget::PageAction(int id)
{
    switch (id) {
    case Cmd::Undo: return EngineEditAction::Undo;
    case Cmd::Cut: return EngineEditAction::Cut;
    case Cmd::Copy: return EngineEditAction::Copy;
    case Cmd::Paste: return EngineEditAction::Paste;
    case Cmd::SelectAll: return EngineEditAction::SelectAll;
    default: return std::nullopt;
    }
}

void RegisterEditCommands(CCommandDispatcher &commands, CMainFrame &frame)
{
    // The handlers hold the frame by reference, so it must outlive their registration with the
    // dispatcher.
    const auto run = [&frame](int id) {
        const CEditTarget target = CEditTarget::ForFocus(QApplication::focusWidget());
        switch (target.kind()) {
        case CEditTarget::Kind::Field:
            CEditTarget::RunFieldCommand(target.field(), id);
            return;
        case CEditTarget::Kind::List:
            // The command ends here instead of falling through to the page, which would otherwise
            // be edited while the user works in a list.
            return;
        case CEditTarget::Kind::Page:
            if (CWebView *view = ActiveView(frame); view && CEditTarget::PageAction(id))
                view->enginePage()->TriggerEditAction(*CEditTarget::PageAction(id));
            return;
        }
    };
    const auto update = [&frame](int id) {
        const CEditTarget target = CEditTarget::ForFocus(QApplication::focusWidget());
        switch (target.kind()) {
        case CEditTarget::Kind::Field:
            return CCommandDispatcher::Enabled(CEditTarget::IsFieldCommandEnabled(target.field(), id));
        case CEditTarget::Kind::List:
            return CCommandDispatcher::Enabled(false);
        case CEditTarget::Kind::Page:
            break;
        }
        // With no active window the view is null, and the command shows as disabled.
        CWebView *view = ActiveView(frame);
        const std::optional<EngineEditAction> action = CEditTarget::PageAction(id);
        return CCommandDispatcher::Enabled(view && action && view->enginePage()->IsEditActionEnabled(*action));
    };
    for (int id : EditCommands)
        commands.Register(id, run, update);
}

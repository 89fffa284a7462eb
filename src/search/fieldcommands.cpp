/*
 * Runs editing commands on a line edit, tells whether they can run, and takes a key through two
 * binding stages: first the field's own commands, then the main window's. It keeps no state; the
 * caller supplies the field and the function that receives main-window commands. ReleaseField
 * undoes the handler, filters and connections of a bar before deleting its combo box.
 */
#include "fieldcommands.h"

#include "addressedit.h"
#include "comcmd.h"
#include "commandids.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>

void FieldCommands::Run(QLineEdit *edit, int id)
{
    switch (id) {
    case Cmd::Undo:
        edit->undo();
        break;
    case Cmd::Cut:
        edit->cut();
        break;
    case Cmd::Copy:
        edit->copy();
        break;
    case Cmd::Paste:
        edit->paste();
        break;
    case Cmd::SelectAll:
        edit->selectAll();
        break;
    default:
        break;
    }
}

bool FieldCommands::IsEnabled(const QLineEdit *edit, bool hasFocus, int id)
{
    if (!hasFocus)
        return false;
    switch (id) {
    case Cmd::Undo:
        return edit->isUndoAvailable();
    case Cmd::Cut:
    case Cmd::Copy:
        return edit->hasSelectedText();
    case Cmd::Paste: {
        const QMimeData *clip = QApplication::clipboard()->mimeData();
        return clip && clip->hasText();
    }
    case Cmd::SelectAll:
        return true;
    default:
        return false;
    }
}

bool FieldCommands::RunBindingStages(QKeyEvent *event, QLineEdit *edit, bool editingOnly,
                                     const std::function<void(int)> &post)
{
    if (!g_pComCmd)
        return false;
    const KeyPress press{event->key(), event->modifiers(), event->nativeScanCode()};
    // A command id of 0 means no binding. A key bound in this stage counts as taken even when Run
    // ignores its id, so it does not reach the main window's bindings.
    if (const int id = g_pComCmd->CommandForKey(press, KeyDispatchMode::TextField)) {
        Run(edit, id);
        return true;
    }
    if (editingOnly)
        return false;
    if (const int id = g_pComCmd->CommandForKey(press, KeyDispatchMode::MainWindow)) {
        // The key is taken even without a post function; the command is then dropped.
        if (post)
            post(id);
        return true;
    }
    return false;
}

void FieldCommands::ReleaseField(CAddressEdit *edit, QComboBox *combo, QObject *bar)
{
    // Everything that leads back to the bar is cut before the delete, because destroying the
    // widgets can still send events and signals.
    edit->SetKeyHandler({});
    edit->removeEventFilter(bar);
    combo->view()->removeEventFilter(bar);
    edit->disconnect(bar);
    combo->disconnect(bar);
    delete combo;
}

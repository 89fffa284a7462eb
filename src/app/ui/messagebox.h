#pragma once

// The program's message boxes: a text from the string table, a caption taken
// from the owner window or from the text itself ("text\tcaption"), and the
// style words and results of the Windows message box, so that every caller
// states buttons, icon and default button the same way.

#include <QString>

#include <optional>

class QAbstractButton;
class QMessageBox;
class QWidget;

enum MessageBoxStyle : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_TYPEMASK = 0xF,

    MB_ICONERROR = 0x10,
    MB_ICONHAND = MB_ICONERROR,
    MB_ICONSTOP = MB_ICONERROR,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONEXCLAMATION = MB_ICONWARNING,
    MB_ICONINFORMATION = 0x40,
    MB_ICONASTERISK = MB_ICONINFORMATION,
    MB_ICONMASK = 0xF0,

    MB_DEFBUTTON1 = 0x000,
    MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200,
    MB_DEFMASK = 0xF00,
};

enum MessageBoxResult : int {
    IDOK = 1,
    IDCANCEL = 2,
    IDABORT = 3,
    IDRETRY = 4,
    IDIGNORE = 5,
    IDYES = 6,
    IDNO = 7,
};

// Text id with the owner window's title as caption.
int MessageById(QWidget *owner, int textId, unsigned style = MB_OK);
// The string holds "text\tcaption"; "%1" in it is replaced by the argument.
int MessageWithCaption(QWidget *owner, int id, unsigned style = MB_OK,
                       const std::optional<QString> &argument = std::nullopt);
// Caption and text from two ids; "%1" in the text is replaced by the argument.
int MessageTwoIds(QWidget *owner, int captionId, int textId, unsigned style = MB_OK,
                  const std::optional<QString> &argument = std::nullopt);

// A box with a text built in code (shown modally, plain text).
int ShowMessageBox(QWidget *owner, const QString &text, const QString &caption, unsigned style);

// The caption a box of this owner gets: the title of the owner's window, the
// program's name without one.
QString OwnerCaption(const QWidget *owner);

// The box ShowMessageBox shows, built but not shown, and the result of a
// button of it (tests and callers that need a non-modal box).
QMessageBox *CreateMessageBox(QWidget *owner, const QString &text, const QString &caption,
                              unsigned style);
int MessageBoxResultOf(const QMessageBox &box, const QAbstractButton *clicked);

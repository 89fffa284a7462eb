/*
 * Turns the verdict of CheckFileName on a typed name into yes or no, showing the matching error
 * message for the owner window before it answers no.
 */
#include "validatefilename.h"

#include "filenames.h"
#include "messagebox.h"

int FileNameMessageId(int check)
{
    switch (check) {
    case FileNameEmpty:
        return 38005;
    case FileNameForbiddenCharacter:
        return 38006;
    case FileNameReserved:
        return 38007;
    default:
        return 0;
    }
}

bool ValidateFileName(const QString &name, QWidget *owner)
{
    const int messageId = FileNameMessageId(CheckFileName(name));
    if (messageId == 0)
        return true;
    MessageById(owner, messageId, MB_ICONERROR);
    return false;
}

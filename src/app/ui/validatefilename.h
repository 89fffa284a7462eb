#pragma once

// The file-name rule (CheckFileName) with its messages for names the user
// typed: 38005 empty, 38006 forbidden characters, 38007 reserved name, shown
// with the error icon and the owner window's title as caption.

#include <QString>

class QWidget;

bool ValidateFileName(const QString &name, QWidget *owner);

// The message id for a CheckFileName answer; 0 for a valid name.
int FileNameMessageId(int check);

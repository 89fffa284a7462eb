#pragma once

// The properties of a file or folder (the shell's "properties" verb): name,
// kind, folder, size, last change and, for an Internet shortcut, its address.

#include <QDialog>

class CPropertiesDialog final : public QDialog
{
    Q_OBJECT

public:
    explicit CPropertiesDialog(const QString &path, QWidget *parent = nullptr);
};

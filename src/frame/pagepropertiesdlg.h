#pragma once

// Command 32787 "プロパティ": what the program knows of the active page, its
// title, address, protocol and whether the connection is encrypted. Opened
// without waiting; deletes itself when closed.

#include <QDialog>

class CPagePropertiesDlg final : public QDialog
{
    Q_OBJECT

public:
    CPagePropertiesDlg(const QString &title, const QString &address, QWidget *parent = nullptr);
    static CPagePropertiesDlg *ShowModal(const QString &title, const QString &address, QWidget *parent);
};

#pragma once

// The about box (command 32896): the program icon, its name and version, and
// an "OK" button. Modal; deletes itself when closed.

#include <QDialog>

class CAboutDlg final : public QDialog
{
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget *parent = nullptr);

    // Opens the box over parent without waiting for it; returns the box.
    static CAboutDlg *ShowModal(QWidget *parent);

    static QString VersionText();
};

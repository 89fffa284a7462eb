#pragma once

// "新しいフォルダーの作成": asks for the name of a folder to make. OK is
// enabled while the name holds text, and checks it with the file-name rule.

#include <QDialog>

class QLineEdit;

class CNewFolderDlg final : public QDialog
{
    Q_OBJECT
public:
    explicit CNewFolderDlg(QWidget *parent = nullptr);

    QString FolderName() const;
    QLineEdit *nameEdit() const { return m_name; }

    void accept() override;

private:
    QLineEdit *m_name;
};

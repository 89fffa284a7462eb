#pragma once

// The File menu's import and export of favorites: a bookmark file (the
// format every browser reads and writes) into a favorites folder, or a
// favorites folder, in the user's order, out to a bookmark file.

#include <QDialog>

class CComFavorites;
class QComboBox;
class QLineEdit;
class QRadioButton;

class CBookmarkTransferDlg final : public QDialog
{
    Q_OBJECT
public:
    CBookmarkTransferDlg(CComFavorites &store, QWidget *parent = nullptr);

    enum class Direction { Import, Export };
    void SetDirection(Direction direction);
    // folder: a favorites folder (the root or below); file: the bookmark file.
    bool SelectFolder(const QString &folder);
    void SetFile(const QString &file);
    QComboBox *folderBox() const { return m_folder; }

    // Runs the transfer as OK does; false (with the reason shown) when it failed.
    bool Run();
    // The last run's summary, as shown to the user; without reports shown
    // (tests) it is only kept.
    QString Summary() const { return m_summary; }
    void SetReportsShown(bool shown) { m_quiet = !shown; }

    void accept() override;

private:
    void FillFolders();
    void Browse();
    void Report(bool ok, const QString &text);

    CComFavorites &m_store;
    QRadioButton *m_import;
    QRadioButton *m_export;
    QComboBox *m_folder;
    QLineEdit *m_file;
    QString m_summary;
    bool m_quiet = false;
};

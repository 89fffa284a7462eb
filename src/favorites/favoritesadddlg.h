#pragma once

// The dialogs that add favorites: one page ("お気に入りに追加") or every open
// page ("すべてのページをお気に入りに追加"), each with the folder chooser,
// "新規フォルダー(&N)..." and a size remembered in "Brambleway.ini"
// (section "FavoritesAddDialog" / "FavoritesAddAllPageDialog", key
// "Window": width and height as two 32-bit integers).

#include <QDialog>
#include <QList>
#include <QString>

class CComFavorites;
class CComImageList;
class CFavoritesFolderChooser;
class QCheckBox;
class QDialogButtonBox;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTreeView;
class QVBoxLayout;

// What both dialogs share: the chooser, the buttons and the remembered size.
class CFavoritesAddBase : public QDialog
{
    Q_OBJECT
public:
    CFavoritesFolderChooser *chooser() const { return m_chooser; }
    QPushButton *okButton() const;
    // False when the chooser could not be built (the dialog then closes).
    bool IsReady() const { return m_ready; }

protected:
    CFavoritesAddBase(CComFavorites &store, const CComImageList *images, const QString &sizeSection,
                      const QSize &minimum, QWidget *parent);
    ~CFavoritesAddBase() override;
    // Puts the chooser and the buttons below what the dialog added.
    void FinishLayout(QWidget *aboveButtons = nullptr);
    QVBoxLayout *body() const { return m_body; }
    CComFavorites &store() const { return m_store; }

private:
    CComFavorites &m_store;
    QString m_sizeSection;
    QVBoxLayout *m_body;
    CFavoritesFolderChooser *m_chooser;
    QDialogButtonBox *m_buttons;
    bool m_ready = false;
};

class CFavoritesAddDlg final : public CFavoritesAddBase
{
    Q_OBJECT
public:
    CFavoritesAddDlg(CComFavorites &store, const CComImageList *images, const QString &title,
                     const QString &address, QWidget *parent = nullptr);

    QLineEdit *titleEdit() const { return m_title; }
    QLineEdit *addressEdit() const { return m_address; }
    // After OK: what the caller writes.
    QString Title() const;
    QString Address() const;
    QString ShortcutPath() const { return m_path; }

    void accept() override;

private:
    void UpdateOk();

    QLineEdit *m_title;
    QLineEdit *m_address;
    QString m_path;
};

struct OpenPage {
    QString title;
    QString address;
};

class CFavoritesAddAllPageDlg final : public CFavoritesAddBase
{
    Q_OBJECT
public:
    // pages in page-list order; titles are cleaned of the characters file
    // names cannot hold, and pages without title or address are left out.
    CFavoritesAddAllPageDlg(CComFavorites &store, const CComImageList *images, const QList<OpenPage> &pages,
                            QWidget *parent = nullptr);

    QTreeView *pageList() const { return m_list; }
    QStandardItemModel *pages() const { return m_pages; }
    QCheckBox *dateFolderBox() const { return m_dateFolder; }
    // The files written by the last OK.
    const QStringList &WrittenFiles() const { return m_written; }
    // The time a date folder is named after (tests fix it).
    void SetClock(std::function<QDateTime()> now) { m_now = std::move(now); }

    void accept() override;

private:
    QTreeView *m_list;
    QStandardItemModel *m_pages;
    QCheckBox *m_dateFolder;
    QStringList m_written;
    std::function<QDateTime()> m_now;
};

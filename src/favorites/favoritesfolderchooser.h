#pragma once

// The folder chooser of the add-favorite dialogs: the favorites root
// ("お気に入り") with its folders below it, each level sorted by name
// without regard to case, hidden folders only while the store shows hidden
// items. Also makes a new folder under the chosen one (the new-folder
// dialog's name), with the messages that refuse it.

#include <QTreeView>

class CComFavorites;
class CComImageList;
class QStandardItem;
class QStandardItemModel;

class CFavoritesFolderChooser final : public QTreeView
{
    Q_OBJECT
public:
    CFavoritesFolderChooser(const CComFavorites &store, const CComImageList *images, QWidget *parent = nullptr);

    // Builds the tree anew, the root selected and expanded. False when the
    // root cannot be read.
    bool Build();
    // The selected folder's path (the root path for the root).
    QString ChosenFolder() const;
    bool SelectFolder(const QString &path);

    // Asks for a name and makes the folder under the chosen one; messages
    // 38005-38009 and 38013 refuse it. The new folder is selected.
    bool CreateFolder(QWidget *messageOwner);
    // The same with the name given (the dialog's part done).
    bool CreateFolderNamed(const QString &name, QWidget *messageOwner);

private:
    QStandardItem *NewItem(const QString &name, const QString &path, bool hidden) const;
    void AddChildren(QStandardItem *parent, const QString &path, int depth);
    QStandardItem *FindItem(QStandardItem *from, const QString &path) const;

    const CComFavorites &m_store;
    const CComImageList *m_images;
    QStandardItemModel *m_model;
};

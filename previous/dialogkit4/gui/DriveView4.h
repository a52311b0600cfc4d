// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A tree of the machine's file systems and, on demand, their folders: "/" and the mounted file
/// systems at the top, the folders of an item read when it is expanded and dropped when it is
/// collapsed. Expanded folders are watched, so that folders created, moved or removed by other
/// programs appear and disappear by themselves.
#pragma once

#include <QTreeWidget>

#include <string>

class QFileSystemWatcher;

namespace vq4 {

class CDriveView : public QTreeWidget
{
public:
    explicit CDriveView(QWidget* parent = nullptr);
    ~CDriveView() override;

    /// Fills the tree; the number of file systems shown.
    int InitTree();

    /// Opens the tree down to a folder (names compared exactly) and selects it when asked; false
    /// when a step is not found.
    bool ExpandPath(const std::string& path, bool select);

    /// The full path of an item, put in front of the text given.
    static void GetPathFromItem(std::string& path, const QTreeWidgetItem* item);

    /// Brings an expanded item's folders up to date with the disk, depth first.
    void RefreshDirectory(QTreeWidgetItem* item);

    static bool IsDriveNode(const QTreeWidgetItem* item) { return item && !item->parent(); }
    static bool HasSubdirectory(const std::string& path);
    /// A child of the item with exactly that text, or null.
    static QTreeWidgetItem* FindItem(const QTreeWidgetItem* parent, const std::string& text);

protected:
    /// A folder or file system was selected; a derived view acts on the path.
    virtual void OnSelectionChanged(const std::string& path);

private:
    bool AddDriveNode(const std::string& root);
    int AddDirectoryNodes(QTreeWidgetItem* item, const std::string& path);
    void SetButtonState(QTreeWidgetItem* item, const std::string& path);
    void UpdateButtonState(QTreeWidgetItem* item, const std::string& path);
    static void AddDummyNode(QTreeWidgetItem* item);
    int DeleteChildren(QTreeWidgetItem* item);
    static bool IsPathValid(const std::string& path);
    void addFolder(QTreeWidgetItem* parent, const std::string& name, const std::string& path);
    void unwatch(QTreeWidgetItem* item);
    QTreeWidgetItem* itemOfPath(const std::string& path) const;

    void onExpanded(QTreeWidgetItem* item);
    void onCollapsed(QTreeWidgetItem* item);
    void onSelChanged(QTreeWidgetItem* item);
    void onDirectoryChanged(const QString& path);

    QFileSystemWatcher* m_watcher;
};

} // namespace vq4

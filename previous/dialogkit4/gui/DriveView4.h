// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A tree of the machine's file systems and, on demand, their folders: "/" and the mounted file
/// systems at the top, the folders of an item read when it is expanded and dropped when it is
/// collapsed. Expanded folders are watched, so that folders created, moved or removed by other
/// programs appear and disappear by themselves; a watcher thread follows the mount table, so that
/// media inserted, removed or swapped are seen, and removable media are checked whenever the user
/// touches their item.
#pragma once

#include <QTreeWidget>

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>

class QFileSystemWatcher;

namespace vq4 {

class CDriveView : public QTreeWidget
{
public:
    explicit CDriveView(QWidget* parent = nullptr);
    ~CDriveView() override;

    /// How a file system is shown and checked.
    enum DriveType : int
    {
        DriveFixed = 0,
        DriveRemovable = 1,
        DriveCdRom = 2,
        DriveNetwork = 3,
        DriveRamDisk = 4,
    };

    /// The mount table the view reads ("/proc/self/mounts"; another file for tests).
    static void SetMountTable(const std::string& path);

    /// Fills the tree; the number of file systems shown.
    int InitTree();

    /// The identity of the medium mounted at a root, 0xFFFFFFFF when none is mounted there.
    static std::uint32_t GetSerialNumber(const std::string& root);
    /// For the root of a removable or CD file system: false when no medium is there or another
    /// one than last seen (which is remembered); true for every other path.
    bool IsMediaValid(const std::string& path);
    /// Brings the items of one file system up to date: reset when its medium went or changed,
    /// else its expanded folders refreshed.
    void RefreshDrive(const std::string& root);
    /// The mount table changed (posted by the watcher thread): new file systems are added,
    /// vanished fixed ones removed, removable ones checked.
    void OnDriveContentsChanged();
    /// The number of watcher threads running (one follows the mount table).
    int GetWatcherCount() const { return m_watcherCount; }
    /// The top-level ancestor of an item (the item itself for a file system).
    static QTreeWidgetItem* GetDriveNode(QTreeWidgetItem* item);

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
    /// The tree's look: expand buttons and lines down from the top items.
    virtual bool PreCreateWindow();
    /// A folder or file system was selected; a derived view acts on the path.
    virtual void OnSelectionChanged(const std::string& path);

private:
    /// Starts the watcher thread of the mount table (once; later calls add nothing).
    void CreateMonitoringThread(const std::string& root);
    /// The watcher: re-reads the mount table until stopped and posts OnDriveContentsChanged to
    /// the view when it changed. The exit code.
    static int ThreadFunc(void* param);
    /// Collapses a file system's item, drops its folders and gives it its button again.
    void resetDrive(QTreeWidgetItem* drive);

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
    /// Per removable or CD root: the medium last seen there.
    std::map<std::string, std::uint32_t> m_serials;
    std::thread m_thread;
    std::mutex m_stopMutex;
    std::condition_variable m_stopEvent;
    bool m_stop = false;
    int m_watcherCount = 0;
};

} // namespace vq4

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The tree of file systems and folders.
#include "previous/dialogkit4/gui/DriveView4.h"

#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "platform/SystemInfo.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QMetaObject>

#include <algorithm>
#include <chrono>
#include <set>
#include <sstream>

namespace vq4 {
namespace {

// Shows mounted file systems as the top-level items of a tree and their folders below them, read
// from disk when an item is expanded. A folder not yet read holds one placeholder child, marked by
// this role, so that it can be opened; expanding replaces it with the real folders, and collapsing
// drops them again. Changes arrive in two ways: a file system watcher reports expanded folders,
// and a polling thread reports the mount table by a call queued to the view. Removable media also
// have a stored serial, compared before their folders are trusted to be the same.
constexpr int kPlaceholder = Qt::UserRole + 2;

// Avoids a doubled slash below the root: "/" and "home" give "/home", "/mnt" and "a" give
// "/mnt/a".
std::string join(const std::string& path, const std::string& name)
{
    return !path.empty() && path.back() == '/' ? path + name : path + "/" + name;
}

/// The subfolders of a folder, hidden ones included; false when it cannot be listed.
bool subfolders(const std::string& path, QStringList& names)
{
    QDir dir(QString::fromStdString(path));
    if (!dir.exists() || !dir.isReadable())
        return false;
    // Without NoDotAndDotDot, "." and ".." would be listed as children and an empty folder would
    // look as if it had subfolders.
    names =
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    return true;
}

constexpr int kDriveType = Qt::UserRole + 3;
// Reserved for "nothing mounted"; GetSerialNumber keeps its hashes away from this value.
constexpr std::uint32_t kNoMedium = 0xFFFFFFFFu;

// One path shared by all views, returned by reference so that SetMountTable can replace it.
std::string& mountTable()
{
    static std::string path = "/proc/self/mounts";
    return path;
}

/// One file system of the mount table.
struct MountEntry
{
    std::string point;
    std::string device;
    std::string type;
    std::string options;
};

std::string decodeMountField(const std::string& field)
{
    // Fields are written with octal escapes (a blank is \040).
    std::string decoded;
    // An escape needs three octal digits after the backslash: "a\040b" reads 040 as 32, a blank,
    // and skips the digits, giving "a b". Anything else is copied as it stands.
    for (size_t i = 0; i < field.size(); ++i) {
        const bool escape = field[i] == '\\' && i + 3 < field.size() &&
                            std::all_of(field.begin() + long(i) + 1, field.begin() + long(i) + 4,
                                        [](char c) { return c >= '0' && c <= '7'; });
        if (escape) {
            decoded += char(std::stoi(field.substr(i + 1, 3), nullptr, 8));
            i += 3;
        } else {
            decoded += field[i];
        }
    }
    return decoded;
}

/// The file systems a user keeps files on, "/" first: not the kernel's own, nothing under /dev,
/// /proc, /sys or /run except the media under /run/media.
std::vector<MountEntry> mountEntries()
{
    static const std::set<std::string> pseudo = {
        "proc",    "sysfs",  "devtmpfs",    "devpts",  "cgroup",     "cgroup2",   "securityfs",
        "pstore",  "bpf",    "debugfs",     "tracefs", "mqueue",     "hugetlbfs", "configfs",
        "fusectl", "autofs", "binfmt_misc", "nsfs",    "rpc_pipefs", "efivarfs",  "ramfs"};
    // "/" is entered beforehand, so it is listed even when the table cannot be read. A line for
    // "/" in the table later replaces this entry in place and keeps it first.
    std::vector<MountEntry> entries = {{"/", "", "", ""}};
    std::string mounts;
    if (!tav::readFile(mountTable(), mounts))
        return entries;
    std::istringstream in(mounts);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        MountEntry e;
        if (!(fields >> e.device >> e.point >> e.type) || pseudo.count(e.type))
            continue;
        fields >> e.options;
        // Decoded after the line is split: a blank inside a mount point is still escaped until
        // then and cannot break the field in two.
        e.point = decodeMountField(e.point);
        bool hidden = false;
        for (const char* system : {"/proc", "/sys", "/dev", "/run"})
            if (e.point.compare(0, std::string(system).size(), system) == 0)
                hidden = true;
        // Must follow the loop above, which has already hidden these mounts through their "/run"
        // prefix.
        if (e.point.compare(0, 10, "/run/media") == 0)
            hidden = false;
        if (hidden || e.point.empty())
            continue;
        auto same = std::find_if(entries.begin(), entries.end(),
                                 [&](const MountEntry& x) { return x.point == e.point; });
        if (same == entries.end())
            entries.push_back(e);
        else
            *same = e; // the last mount over a point is the one seen
    }
    return entries;
}

// The order of the tests decides: a disc on /dev/sr0 mounted under /run/media/ is a CD, not a
// removable drive, and a network type is asked for only after the mount point.
CDriveView::DriveType driveType(const MountEntry& e)
{
    if (e.device.compare(0, 7, "/dev/sr") == 0 || e.type == "iso9660" || e.type == "udf")
        return CDriveView::DriveCdRom;
    if (e.point.compare(0, 7, "/media/") == 0 || e.point.compare(0, 11, "/run/media/") == 0)
        return CDriveView::DriveRemovable;
    static const std::set<std::string> network = {"nfs",   "nfs4",       "cifs", "smb3",
                                                  "smbfs", "fuse.sshfs", "9p",   "fuse.rclone"};
    if (network.count(e.type))
        return CDriveView::DriveNetwork;
    if (e.type == "tmpfs")
        return CDriveView::DriveRamDisk;
    return CDriveView::DriveFixed;
}

/// What the watcher thread is handed.
struct WatcherParam
{
    // The view and the three stop pointers are borrowed. They stay valid because the destructor
    // joins the thread before the members go.
    CDriveView* view;
    std::string table;
    /// The table as the tree was filled from it, read before the thread starts, so that no
    /// change between the two is missed.
    std::string seen;
    bool readable;
    std::mutex* stopMutex;
    std::condition_variable* stopEvent;
    const bool* stop;
};

} // namespace

// Connects the handlers but leaves the tree empty; InitTree fills it. The folder watcher is a
// child of the view and is deleted with it.
CDriveView::CDriveView(QWidget* parent)
    : QTreeWidget(parent)
    , m_watcher(new QFileSystemWatcher(this))
{
    CDriveView::PreCreateWindow();
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* i) { onExpanded(i); });
    connect(this, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* i) { onCollapsed(i); });
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* i) { onSelChanged(i); });
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this,
            [this](const QString& p) { onDirectoryChanged(p); });
}

CDriveView::~CDriveView()
{
    // The watcher ends when it sees the stop event; the view waits for it.
    if (m_thread.joinable()) {
        {
            // The flag is set under the mutex the thread waits with, so the change cannot fall
            // between its test of the flag and its going to sleep.
            const std::lock_guard<std::mutex> lock(m_stopMutex);
            m_stop = true;
        }
        m_stopEvent.notify_all();
        m_thread.join();
    }
    m_watcherCount = 0;
}

bool CDriveView::PreCreateWindow()
{
    setHeaderHidden(true);
    setRootIsDecorated(true);
    return true;
}

// Affects later reads of the table. A watcher thread already running keeps the path it was handed
// at its start.
void CDriveView::SetMountTable(const std::string& path)
{
    mountTable() = path;
}

// Called by onSelChanged with the full path once the medium and the folder have been checked.
void CDriveView::OnSelectionChanged(const std::string&)
{}

// Starts the tree afresh and returns the number of file systems added. The serials are dropped
// with the items, since AddDriveNode records them again.
int CDriveView::InitTree()
{
    clear();
    m_serials.clear();
    int added = 0;
    for (const MountEntry& e : mountEntries())
        added += AddDriveNode(e.point) ? 1 : 0;
    return added;
}

// Returns false when root is not in the mount table, or when a file system that is not removable
// has no folder there. Removable ones are accepted without looking at the folder.
bool CDriveView::AddDriveNode(const std::string& root)
{
    const std::vector<MountEntry> entries = mountEntries();
    const auto entry = std::find_if(entries.begin(), entries.end(),
                                    [&](const MountEntry& e) { return e.point == root; });
    if (entry == entries.end())
        return false;
    const DriveType type = driveType(*entry);
    const bool removable = type == DriveRemovable || type == DriveCdRom;
    if (!removable && !QFileInfo(QString::fromStdString(root)).isDir())
        return false;
    // Indexed by the drive type, so the order here must follow the values of the enum.
    static const QStyle::StandardPixmap icons[5] = {QStyle::SP_DriveHDIcon, QStyle::SP_DriveFDIcon,
                                                    QStyle::SP_DriveCDIcon, QStyle::SP_DriveNetIcon,
                                                    QStyle::SP_DriveHDIcon};
    auto* item = new QTreeWidgetItem(QStringList(QString::fromStdString(root)));
    item->setIcon(0, style()->standardIcon(icons[type]));
    item->setData(0, kDriveType, int(type));
    addTopLevelItem(item);
    if (removable) {
        // The medium's folders are read only when the user opens it.
        AddDummyNode(item);
        // Having an entry in m_serials is what makes IsMediaValid check this root at all.
        m_serials[root] = GetSerialNumber(root);
    } else {
        SetButtonState(item, root);
        // Starts the thread at the first such file system; later calls return at once.
        CreateMonitoringThread(root);
    }
    return true;
}

// Hashes what identifies the mount into 32 bits, so that another medium at the same point gives
// another number in all likelihood. Gives kNoMedium when nothing is mounted there or the entry
// names no device.
std::uint32_t CDriveView::GetSerialNumber(const std::string& root)
{
    for (const MountEntry& e : mountEntries()) {
        if (e.point != root || e.device.empty())
            continue;
        // The mounted device and its mount, and the device number the system gave the mount.
        std::string identity = e.device + '\n' + e.type + '\n' + e.options;
        tav::FileStatus st;
        if (tav::fileStatus(root.c_str(), st))
            identity += '\n' + std::to_string(st.device);
        std::uint32_t hash = 2166136261u;
        for (unsigned char c : identity)
            hash = (hash ^ c) * 16777619u;
        // A hash that happens to equal kNoMedium has its lowest bit flipped, so a mounted medium
        // is not taken for a missing one.
        return hash == kNoMedium ? hash ^ 1u : hash;
    }
    return kNoMedium;
}

// Tells whether the folders shown still belong to the medium. A change is reported once, because
// the new serial is stored at the same time: with 5 stored and 7 found it answers false, and true
// at the next call. The caller must therefore reset the drive on false.
bool CDriveView::IsMediaValid(const std::string& path)
{
    const auto stored = m_serials.find(path);
    if (stored == m_serials.end())
        return true; // not the root of a removable or CD file system
    const std::uint32_t serial = GetSerialNumber(path);
    if (serial == kNoMedium) {
        stored->second = kNoMedium;
        return false;
    }
    // A medium that arrives after none was present counts as valid, as there are no folders of
    // another medium to discard.
    const bool same = stored->second == serial || stored->second == kNoMedium;
    stored->second = serial;
    return same;
}

QTreeWidgetItem* CDriveView::GetDriveNode(QTreeWidgetItem* item)
{
    while (item && item->parent())
        item = item->parent();
    return item;
}

void CDriveView::resetDrive(QTreeWidgetItem* drive)
{
    // Keeps onCollapsed and onSelChanged from running while the children are being replaced.
    const QSignalBlocker block(this);
    drive->setExpanded(false);
    DeleteChildren(drive);
    AddDummyNode(drive);
}

void CDriveView::RefreshDrive(const std::string& root)
{
    QTreeWidgetItem* drive = nullptr;
    for (int i = 0; i < topLevelItemCount() && !drive; ++i)
        if (topLevelItem(i)->text(0).toStdString() == root)
            drive = topLevelItem(i);
    if (!drive)
        return;
    // A changed or missing medium closes the drive back to its placeholder; with the same medium
    // the shown folders are compared with the disk. IsMediaValid must come first, or folders of
    // two media would be mixed.
    if (!IsMediaValid(root)) {
        resetDrive(drive);
        return;
    }
    RefreshDirectory(drive);
}

// Runs in the view's thread, queued by ThreadFunc. It compares the top-level items with a fresh
// reading of the table, first removing, then adding.
void CDriveView::OnDriveContentsChanged()
{
    const std::vector<MountEntry> entries = mountEntries();
    auto mounted = [&](const std::string& root) {
        return std::any_of(entries.begin(), entries.end(),
                           [&](const MountEntry& e) { return e.point == root; });
    };
    // File systems that went: removable ones stay, without their medium; others leave the tree.
    for (int i = topLevelItemCount() - 1; i >= 0; --i) {
        // Counting down keeps the remaining indexes right when an item is deleted.
        QTreeWidgetItem* drive = topLevelItem(i);
        const std::string root = drive->text(0).toStdString();
        const int type = drive->data(0, kDriveType).toInt();
        if (type == DriveRemovable || type == DriveCdRom)
            RefreshDrive(root);
        else if (!mounted(root)) {
            // Deleting the current item would otherwise emit a selection change and enter
            // onSelChanged halfway through the removal.
            const QSignalBlocker block(this);
            DeleteChildren(drive);
            delete drive;
        }
    }
    // File systems that came.
    for (const MountEntry& e : entries) {
        bool shown = false;
        for (int i = 0; i < topLevelItemCount() && !shown; ++i)
            shown = topLevelItem(i)->text(0).toStdString() == e.point;
        // AddDriveNode may still refuse the entry; it is then tried again at the next change of
        // the table.
        if (!shown)
            AddDriveNode(e.point);
    }
}

void CDriveView::CreateMonitoringThread(const std::string&)
{
    // One watcher follows the whole mount table; the folders shown are followed by the file
    // system watcher.
    if (m_thread.joinable())
        return;
    std::string seen;
    const bool readable = tav::readFile(mountTable(), seen);
    // The thread takes over this allocation and frees it in ThreadFunc.
    auto* param =
        new WatcherParam {this, mountTable(), seen, readable, &m_stopMutex, &m_stopEvent, &m_stop};
    m_thread = std::thread([param] { ThreadFunc(param); });
    ++m_watcherCount;
}

int CDriveView::ThreadFunc(void* p)
{
    // Copied and freed at once, so that the returns below have nothing to clean up.
    const WatcherParam param = *static_cast<WatcherParam*>(p);
    delete static_cast<WatcherParam*>(p);
    // In the background: the lowest priority of ordinary threads.
    tav::lowerThreadPriority();
    // A table that could not be read at the start ends the thread; later mounts are then not
    // followed.
    if (!param.readable)
        return 1;
    std::string last = param.seen;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(*param.stopMutex);
            // Returns true as soon as stop is set, else false after 250 ms, so the table is read
            // about four times a second and closing the view need not wait out the interval.
            if (param.stopEvent->wait_for(lock, std::chrono::milliseconds(250),
                                          [&] { return *param.stop; }))
                return 0;
        }
        std::string now;
        // A failed read keeps the last contents, and the comparison is made again in the next
        // round.
        if (!tav::readFile(param.table, now) || now == last)
            continue;
        last = now;
        CDriveView* view = param.view;
        // Widgets may be touched only in their own thread, so the call is queued there. Qt drops
        // it if the view is destroyed before it runs.
        QMetaObject::invokeMethod(
            view, [view] { view->OnDriveContentsChanged(); }, Qt::QueuedConnection);
    }
}

// The placeholder has no text. Code that walks children has to test its role before treating a
// child as a folder.
void CDriveView::AddDummyNode(QTreeWidgetItem* item)
{
    auto* dummy = new QTreeWidgetItem;
    dummy->setData(0, kPlaceholder, true);
    item->addChild(dummy);
}

// A folder that cannot be listed counts as having none, so it gets no expand button.
bool CDriveView::HasSubdirectory(const std::string& path)
{
    QStringList names;
    return subfolders(path, names) && !names.isEmpty();
}

// For a newly made item without children; UpdateButtonState is the one for items that may already
// have some.
void CDriveView::SetButtonState(QTreeWidgetItem* item, const std::string& path)
{
    if (HasSubdirectory(path))
        AddDummyNode(item);
}

// Adds a placeholder only to an item without children, so an existing one is not doubled, and
// removes what is left when the last subfolder has gone.
void CDriveView::UpdateButtonState(QTreeWidgetItem* item, const std::string& path)
{
    const bool has = HasSubdirectory(path);
    if (has && item->childCount() == 0) {
        AddDummyNode(item);
        viewport()->update();
    } else if (!has && item->childCount() > 0) {
        DeleteChildren(item);
    }
}

void CDriveView::addFolder(QTreeWidgetItem* parent,
                           const std::string& name,
                           const std::string& path)
{
    auto* child = new QTreeWidgetItem(QStringList(QString::fromStdString(name)));
    child->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    parent->addChild(child);
    // Looks one level deeper for the expand button, so adding 30 folders lists 30 folders on disk.
    SetButtonState(child, join(path, name));
}

// The caller empties the item first. The result 0 stands for no subfolders as well as for a folder
// that cannot be listed; onExpanded closes the item in both cases.
int CDriveView::AddDirectoryNodes(QTreeWidgetItem* item, const std::string& path)
{
    QStringList names;
    if (!subfolders(path, names)) {
        // Lets the user try an unreadable drive again, for instance once a medium is in.
        if (IsDriveNode(item))
            AddDummyNode(item);
        return 0;
    }
    for (const QString& name : names)
        addFolder(item, name.toStdString(), path);
    item->sortChildren(0, Qt::AscendingOrder);
    return int(names.size());
}

// Stops following the folder and what is shown below it. It must run before the item is detached
// or deleted, because the path is built from its parents.
void CDriveView::unwatch(QTreeWidgetItem* item)
{
    std::string path;
    GetPathFromItem(path, item);
    m_watcher->removePath(QString::fromStdString(path));
    for (int i = 0; i < item->childCount(); ++i)
        if (!item->child(i)->data(0, kPlaceholder).toBool())
            unwatch(item->child(i));
}

// Ends the watching below the item, but not of the item itself, and returns the number of children
// removed, a placeholder included.
int CDriveView::DeleteChildren(QTreeWidgetItem* item)
{
    const int n = item->childCount();
    for (int i = 0; i < n; ++i)
        if (!item->child(i)->data(0, kPlaceholder).toBool())
            unwatch(item->child(i));
    qDeleteAll(item->takeChildren());
    return n;
}

// Climbs from the item to its drive and puts each name in front, so path must be empty on entry.
// For "u" in "home" in "/" it grows from "u" to "home/u" to "/home/u"; the root already ends in a
// slash and gets no second one.
void CDriveView::GetPathFromItem(std::string& path, const QTreeWidgetItem* item)
{
    for (; item; item = item->parent()) {
        std::string text = item->text(0).toStdString();
        if (!path.empty() && (text.empty() || text.back() != '/'))
            text += '/';
        path = text + path;
    }
}

bool CDriveView::IsPathValid(const std::string& path)
{
    return QFileInfo(QString::fromStdString(path)).isDir();
}

// Compares names exactly, case included, and finds direct children only. A null parent gives null.
QTreeWidgetItem* CDriveView::FindItem(const QTreeWidgetItem* parent, const std::string& text)
{
    const QString t = QString::fromStdString(text);
    for (int i = 0; parent && i < parent->childCount(); ++i)
        if (parent->child(i)->text(0) == t && !parent->child(i)->data(0, kPlaceholder).toBool())
            return parent->child(i);
    return nullptr;
}

void CDriveView::onExpanded(QTreeWidgetItem* item)
{
    std::string path;
    GetPathFromItem(path, item);
    // The medium is checked before the path: a removable drive is reset and stays in the tree,
    // while an item whose folder has gone is deleted.
    if (!IsMediaValid(path)) {
        resetDrive(GetDriveNode(item));
        return;
    }
    if (!IsPathValid(path)) {
        delete item;
        return;
    }
    const QSignalBlocker block(this);
    // The children are read anew at each expansion, which also removes the placeholder.
    DeleteChildren(item);
    if (AddDirectoryNodes(item, path) == 0) {
        // With signals blocked this does not enter onCollapsed. The folder is not watched either,
        // as nothing of it is shown.
        item->setExpanded(false);
        return;
    }
    m_watcher->addPath(QString::fromStdString(path));
}

void CDriveView::onCollapsed(QTreeWidgetItem* item)
{
    std::string path;
    GetPathFromItem(path, item);
    // The item's own watch ends here; DeleteChildren sees to those below it.
    m_watcher->removePath(QString::fromStdString(path));
    DeleteChildren(item);
    // A drive gets its placeholder without a look at the disk, so it can always be opened again.
    if (IsDriveNode(item) || HasSubdirectory(path))
        AddDummyNode(item);
}

void CDriveView::onSelChanged(QTreeWidgetItem* item)
{
    // The current item is null when the tree has been emptied, and a placeholder stands for no
    // folder.
    if (!item || item->data(0, kPlaceholder).toBool())
        return;
    std::string path;
    GetPathFromItem(path, item);
    if (!IsMediaValid(path)) {
        resetDrive(GetDriveNode(item));
        return;
    }
    if (!IsPathValid(path)) {
        delete item;
        return;
    }
    // An expanded folder is kept current by the watcher; for others the expand button is brought
    // up to date now.
    if (!(item->isExpanded() && item->childCount() > 0))
        UpdateButtonState(item, path);
    OnSelectionChanged(path);
}

QTreeWidgetItem* CDriveView::itemOfPath(const std::string& path) const
{
    // Through the expanded part of the tree only: other folders are not shown.
    std::vector<QTreeWidgetItem*> pending;
    for (int i = 0; i < topLevelItemCount(); ++i)
        pending.push_back(topLevelItem(i));
    while (!pending.empty()) {
        QTreeWidgetItem* item = pending.back();
        pending.pop_back();
        std::string p;
        GetPathFromItem(p, item);
        // A placeholder has no text and so yields its parent's path, but the parent is taken from
        // the stack before it and is the one returned.
        if (p == path)
            return item;
        if (item->isExpanded())
            for (int i = 0; i < item->childCount(); ++i)
                pending.push_back(item->child(i));
    }
    return nullptr;
}

void CDriveView::onDirectoryChanged(const QString& path)
{
    // A report may arrive after its folder was closed or removed; it then finds no item and is
    // ignored.
    if (QTreeWidgetItem* item = itemOfPath(path.toStdString()))
        RefreshDirectory(item);
}

void CDriveView::RefreshDirectory(QTreeWidgetItem* item)
{
    std::string path;
    GetPathFromItem(path, item);
    // A closed folder needs just its button checked. A closed drive is left alone, which keeps its
    // placeholder and does not read its medium.
    if (!(item->isExpanded() && item->childCount() > 0)) {
        if (!IsDriveNode(item)) {
            UpdateButtonState(item, path);
            item->setExpanded(false);
        }
        return;
    }
    const QSignalBlocker block(this);
    // Items whose folders still exist are kept rather than rebuilt, so open branches below them
    // stay open.
    std::set<std::string> kept;
    for (int i = item->childCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* child = item->child(i);
        const std::string name = child->text(0).toStdString();
        if (child->data(0, kPlaceholder).toBool() || !IsPathValid(join(path, name))) {
            // The path needs the parent, so the watch ends before the delete.
            if (!child->data(0, kPlaceholder).toBool())
                unwatch(child);
            delete child;
        } else {
            kept.insert(name);
        }
    }
    QStringList names;
    subfolders(path, names);
    // Inserting into kept fails for names already shown: with a and c kept and a, b, c on disk,
    // only b is added. If the listing fails, names is empty and nothing is added.
    for (const QString& name : names)
        if (kept.insert(name.toStdString()).second)
            addFolder(item, name.toStdString(), path);
    item->sortChildren(0, Qt::AscendingOrder);
    // Goes on through the expanded branches; closed children get their expand button checked.
    for (int i = 0; i < item->childCount(); ++i)
        RefreshDirectory(item->child(i));
}

bool CDriveView::ExpandPath(const std::string& path, bool select)
{
    if (path.empty() || path.front() != '/')
        return false;
    // The file system that holds the path: the longest mount point it starts with.
    QTreeWidgetItem* current = nullptr;
    size_t rootLength = 0;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const std::string root = topLevelItem(i)->text(0).toStdString();
        // The character after the root must be a slash: "/mnt/data/x" lies under "/mnt/data", but
        // "/mnt/database" does not and falls to "/". For "/mnt/data/x" both roots match and the
        // longer one wins.
        const bool under = root == "/" || path == root ||
                           (path.compare(0, root.size(), root) == 0 && path[root.size()] == '/');
        if (under && root.size() >= rootLength) {
            current = topLevelItem(i);
            rootLength = root.size();
        }
    }
    if (!current)
        return false;
    std::string rest = path.substr(rootLength);
    while (!rest.empty() && rest.front() == '/')
        rest.erase(0, 1);
    while (!rest.empty()) {
        // Expanding runs onExpanded at once, which reads the folders that FindItem searches below.
        current->setExpanded(true);
        const size_t slash = rest.find('/');
        const std::string name = rest.substr(0, slash);
        // "home/u" gives the name "home" and leaves "u". A slash at the end is harmless, but a
        // doubled one in the middle gives an empty name, which no folder has, so the result is
        // false.
        rest = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
        current = FindItem(current, name);
        // The folders opened on the way stay open.
        if (!current)
            return false;
    }
    current->setExpanded(true);
    if (select)
        setCurrentItem(current);
    return true;
}

} // namespace vq4

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The tree of file systems and folders.
#include "previous/dialogkit4/gui/DriveView4.h"

#include "platform/Files.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>

#include <algorithm>
#include <set>
#include <sstream>

namespace vq4 {
namespace {

constexpr int kPlaceholder = Qt::UserRole + 2;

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
    names =
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    return true;
}

/// Mount points of the file systems a user keeps files on: not the kernel's own.
std::vector<std::string> mountPoints()
{
    static const std::set<std::string> pseudo = {
        "proc",    "sysfs",  "devtmpfs",    "devpts",  "cgroup",     "cgroup2",   "securityfs",
        "pstore",  "bpf",    "debugfs",     "tracefs", "mqueue",     "hugetlbfs", "configfs",
        "fusectl", "autofs", "binfmt_misc", "nsfs",    "rpc_pipefs", "efivarfs",  "ramfs"};
    std::vector<std::string> points = {"/"};
    std::string mounts;
    if (!tav::readFile("/proc/self/mounts", mounts))
        return points;
    std::istringstream in(mounts);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string device, point, type;
        if (!(fields >> device >> point >> type) || pseudo.count(type))
            continue;
        // Mount points written with octal escapes (a blank is \040).
        std::string decoded;
        for (size_t i = 0; i < point.size(); ++i)
            if (point[i] == '\\' && i + 3 < point.size()) {
                decoded += char(std::stoi(point.substr(i + 1, 3), nullptr, 8));
                i += 3;
            } else {
                decoded += point[i];
            }
        for (const char* system : {"/proc", "/sys", "/dev", "/run"})
            if (decoded.compare(0, std::string(system).size(), system) == 0)
                decoded.clear();
        if (!decoded.empty() && std::find(points.begin(), points.end(), decoded) == points.end())
            points.push_back(decoded);
    }
    return points;
}

} // namespace

CDriveView::CDriveView(QWidget* parent)
    : QTreeWidget(parent)
    , m_watcher(new QFileSystemWatcher(this))
{
    setHeaderHidden(true);
    setRootIsDecorated(true);
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* i) { onExpanded(i); });
    connect(this, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* i) { onCollapsed(i); });
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* i) { onSelChanged(i); });
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this,
            [this](const QString& p) { onDirectoryChanged(p); });
}

CDriveView::~CDriveView() = default;

void CDriveView::OnSelectionChanged(const std::string&)
{}

int CDriveView::InitTree()
{
    clear();
    int added = 0;
    for (const std::string& root : mountPoints())
        added += AddDriveNode(root) ? 1 : 0;
    return added;
}

bool CDriveView::AddDriveNode(const std::string& root)
{
    if (!QFileInfo(QString::fromStdString(root)).isDir())
        return false;
    auto* item = new QTreeWidgetItem(QStringList(QString::fromStdString(root)));
    item->setIcon(0, style()->standardIcon(QStyle::SP_DriveHDIcon));
    addTopLevelItem(item);
    SetButtonState(item, root);
    return true;
}

void CDriveView::AddDummyNode(QTreeWidgetItem* item)
{
    auto* dummy = new QTreeWidgetItem;
    dummy->setData(0, kPlaceholder, true);
    item->addChild(dummy);
}

bool CDriveView::HasSubdirectory(const std::string& path)
{
    QStringList names;
    return subfolders(path, names) && !names.isEmpty();
}

void CDriveView::SetButtonState(QTreeWidgetItem* item, const std::string& path)
{
    if (HasSubdirectory(path))
        AddDummyNode(item);
}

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
    SetButtonState(child, join(path, name));
}

int CDriveView::AddDirectoryNodes(QTreeWidgetItem* item, const std::string& path)
{
    QStringList names;
    if (!subfolders(path, names)) {
        if (IsDriveNode(item))
            AddDummyNode(item);
        return 0;
    }
    for (const QString& name : names)
        addFolder(item, name.toStdString(), path);
    item->sortChildren(0, Qt::AscendingOrder);
    return int(names.size());
}

void CDriveView::unwatch(QTreeWidgetItem* item)
{
    std::string path;
    GetPathFromItem(path, item);
    m_watcher->removePath(QString::fromStdString(path));
    for (int i = 0; i < item->childCount(); ++i)
        if (!item->child(i)->data(0, kPlaceholder).toBool())
            unwatch(item->child(i));
}

int CDriveView::DeleteChildren(QTreeWidgetItem* item)
{
    const int n = item->childCount();
    for (int i = 0; i < n; ++i)
        if (!item->child(i)->data(0, kPlaceholder).toBool())
            unwatch(item->child(i));
    qDeleteAll(item->takeChildren());
    return n;
}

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
    if (!IsPathValid(path)) {
        delete item;
        return;
    }
    const QSignalBlocker block(this);
    DeleteChildren(item);
    if (AddDirectoryNodes(item, path) == 0) {
        item->setExpanded(false);
        return;
    }
    m_watcher->addPath(QString::fromStdString(path));
}

void CDriveView::onCollapsed(QTreeWidgetItem* item)
{
    std::string path;
    GetPathFromItem(path, item);
    m_watcher->removePath(QString::fromStdString(path));
    DeleteChildren(item);
    if (IsDriveNode(item) || HasSubdirectory(path))
        AddDummyNode(item);
}

void CDriveView::onSelChanged(QTreeWidgetItem* item)
{
    if (!item || item->data(0, kPlaceholder).toBool())
        return;
    std::string path;
    GetPathFromItem(path, item);
    if (!IsPathValid(path)) {
        delete item;
        return;
    }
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
    if (QTreeWidgetItem* item = itemOfPath(path.toStdString()))
        RefreshDirectory(item);
}

void CDriveView::RefreshDirectory(QTreeWidgetItem* item)
{
    std::string path;
    GetPathFromItem(path, item);
    if (!(item->isExpanded() && item->childCount() > 0)) {
        if (!IsDriveNode(item)) {
            UpdateButtonState(item, path);
            item->setExpanded(false);
        }
        return;
    }
    const QSignalBlocker block(this);
    std::set<std::string> kept;
    for (int i = item->childCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* child = item->child(i);
        const std::string name = child->text(0).toStdString();
        if (child->data(0, kPlaceholder).toBool() || !IsPathValid(join(path, name))) {
            if (!child->data(0, kPlaceholder).toBool())
                unwatch(child);
            delete child;
        } else {
            kept.insert(name);
        }
    }
    QStringList names;
    subfolders(path, names);
    for (const QString& name : names)
        if (kept.insert(name.toStdString()).second)
            addFolder(item, name.toStdString(), path);
    item->sortChildren(0, Qt::AscendingOrder);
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
        current->setExpanded(true);
        const size_t slash = rest.find('/');
        const std::string name = rest.substr(0, slash);
        rest = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
        current = FindItem(current, name);
        if (!current)
            return false;
    }
    current->setExpanded(true);
    if (select)
        setCurrentItem(current);
    return true;
}

} // namespace vq4

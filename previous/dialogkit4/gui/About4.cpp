// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The information box and the network browser.
#include "previous/dialogkit4/gui/About4.h"

#include "basekit/CMemoryStatus.h"
#include "basekit/MsgBoxes.h"
#include "basekit/StringFuncs.h"
#include "basekit/gui/CWindowPlacement.h"
#include "platform/Files.h"
#include "platform/SystemInfo.h"
#include "previous/basekit4/NetNode4.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/basekit4/SystemInfo4.h"
#include "previous/basekit4/VersionInfo4.h"
#include "previous/dialogkit4/NetAttributes4.h"

#include <QApplication>
#include <QTreeWidget>

#include <cstdio>
#include <sstream>

namespace vq4 {
namespace {

// Fills and runs two dialogs, one with facts about the program and the machine, the other a
// network tree opened from the first. The information box gathers its texts into string members
// once, before the base class sets up the dialog, and DoDataExchange binds them to controls. The
// browser fetches a node's children only when its item is first expanded; selecting an item
// describes its node in m_fields and sends these texts to the controls. Tree items hold plain
// pointers to the nodes under m_root, so the nodes must outlive the items.
std::string kilobytes(std::uint64_t bytes)
{
    char buf[32];
    // The shift rounds down, so 1023 bytes give 0, and the width of 12 aligns the figures at the
    // right: 8589934592 bytes give 8388608 after five blanks.
    std::snprintf(buf, sizeof buf, "%12llu", static_cast<unsigned long long>(bytes >> 10));
    return buf;
}

/// The file system of the mount that holds the folder (the longest matching mount point).
std::string fileSystemOf(const std::string& folder)
{
    std::string mounts;
    if (!tav::readFile("/proc/self/mounts", mounts))
        return std::string();
    std::istringstream in(mounts);
    std::string device, point, type, rest;
    std::string best;
    size_t bestLength = 0;
    // Each pass takes one mount line. A later mount on the same point covers the earlier one,
    // hence >= and not >. With / and /usr mounted, /usr/lib matches both and the second wins by 4
    // characters to 1.
    while (in >> device >> point >> type && std::getline(in, rest))
        if (folder.compare(0, point.size(), point) == 0 && point.size() >= bestLength) {
            best = type;
            bestLength = point.size();
        }
    return best;
}

} // namespace

CAboutDlg::CAboutDlg()
    : BaseDlg(IDD, 2)
{}

bool CAboutDlg::OnInitDialog()
{
    GetLegalCopyrightString(m_copyright);
    m_program = QCoreApplication::applicationFilePath().toStdString();
    // The system folder's volume: this platform compresses no volume.
    std::string root = GetSystemPathPrefix();
    // Both the mount search and the disk size need a path.
    if (root.empty())
        root = "/";
    const std::string fs = fileSystemOf(root);
    if (!fs.empty())
        m_volume = " " + fs;
    std::string name, version;
    GetProductNameString(name);
    GetProductVersionString(version);
    char line[512];
    std::snprintf(line, sizeof line, "%s  %s   < MSC - %u >", name.c_str(), version.c_str(), 1010u);
    m_product = line;
    GetProductLanguage(m_language);
    GetOSVersionString(m_osVersion);
    GetOSLanguage(m_osLanguage);
    GetOSModsString(m_osMods);
    // Read once, so the figures do not change while the box is open.
    const CMemoryStatus memory;
    m_totalPhys = kilobytes(memory.dwTotalPhys);
    m_availPhys = kilobytes(memory.dwAvailPhys);
    m_totalPage = kilobytes(memory.dwTotalPageFile);
    m_availPage = kilobytes(memory.dwAvailPageFile);
    const CSystemInfo info;
    info.GetProcessorType(m_processor);
    std::string revision;
    info.GetProcessorRevision(revision);
    std::snprintf(line, sizeof line, "<%u>  %s", info.GetNumberOfProcessors(), revision.c_str());
    m_revision = line;
    // The size in 64 bits: drives beyond 4 GB are shown as they are.
    std::uint64_t bytes = 0;
    if (tav::diskSize(root, bytes))
        m_driveSize = DriveSizeText(static_cast<unsigned long long>(bytes));

    // The members have to be filled by now, as nothing later in this method passes them to the
    // controls.
    BaseDlg::OnInitDialog();
    CWindowPlacement().Restore("AbtDlg", this);
    if (QWidget* close = item(IdCancel4))
        close->setFocus();
    // False says that the focus has been set already, so the default control does not take it.
    return false;
}

void CAboutDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    using tav::res::DDX_Text;
    DDX_Text(dx, 1638, m_copyright);
    DDX_Text(dx, 1639, m_product);
    DDX_Text(dx, 1640, m_language);
    DDX_Text(dx, 1641, m_osVersion);
    DDX_Text(dx, 1642, m_osLanguage);
    DDX_Text(dx, 1643, m_osMods);
    DDX_Text(dx, 1644, m_totalPhys);
    DDX_Text(dx, 1645, m_availPhys);
    DDX_Text(dx, 1646, m_totalPage);
    DDX_Text(dx, 1647, m_availPage);
    DDX_Text(dx, 1648, m_processor);
    DDX_Text(dx, 1649, m_revision);
    DDX_Text(dx, 1767, m_program);
    DDX_Text(dx, 2088, m_volume);
    DDX_Text(dx, 2089, m_driveSize);
}

void CAboutDlg::OnCommand(int id)
{
    // The browser lives on the stack, so its tree goes when it closes and the next opening starts
    // again from a new root.
    if (id == IdNetBrowse) {
        NetBrowseDlg browser;
        browser.DoModal();
        return;
    }
    BaseDlg::OnCommand(id);
}

void CAboutDlg::OnDestroy()
{
    CWindowPlacement().Save("AbtDlg", this);
}

NetBrowseDlg::NetBrowseDlg()
    : BaseDlg(IDD, 2)
    , m_fields(std::make_unique<NetAttributes>())
{}

NetBrowseDlg::~NetBrowseDlg()
{
    // The tree's items point at the nodes: they go first.
    if (m_tree)
        m_tree->clear();
}

bool NetBrowseDlg::OnInitDialog()
{
    m_tree = new QTreeWidget;
    m_tree->setHeaderHidden(true);
    replaceItem(IdTree, m_tree);
    connect(m_tree, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { OnItemExpanding(item); });
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { OnSelChanged(item); });
    BaseDlg::OnInitDialog();
    m_root = std::make_unique<CNetNode>();
    insertNode(m_root.get(), nullptr);
    // Describes the root at once, without waiting for a selection.
    showNode(*m_root);
    CWindowPlacement().Restore("AbtDlg", this);
    return true;
}

void NetBrowseDlg::insertNode(CNetNode* node, QTreeWidgetItem* parent)
{
    auto* item = new QTreeWidgetItem(QStringList(QString::fromUtf8(node->GetText())));
    item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(node)));
    // The children are not known yet, and an item without children would by default show no arrow
    // to expand it by, so a container gets one by policy.
    item->setChildIndicatorPolicy(node->IsContainer() ? QTreeWidgetItem::ShowIndicator
                                                      : QTreeWidgetItem::DontShowIndicator);
    if (parent) {
        parent->addChild(item);
        // Sorting moves the items away from the order of the node's children, so the pointer
        // stored above, not the row, leads back to the node.
        parent->sortChildren(0, Qt::AscendingOrder);
    } else {
        m_tree->addTopLevelItem(item);
    }
}

void NetBrowseDlg::OnItemExpanding(QTreeWidgetItem* item)
{
    constexpr int kExpandedOnce = Qt::UserRole + 1;
    if (!item || item->data(0, kExpandedOnce).toBool())
        return;
    // Set before the request, so the children are inserted once however often the item is opened
    // and closed; a node whose request failed is not asked again either.
    item->setData(0, kExpandedOnce, true);
    auto* node = static_cast<CNetNode*>(item->data(0, Qt::UserRole).value<void*>());
    if (!node)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const unsigned long error = node->EnumerateNetwork();
    // Restored before the error message can open, which would otherwise show the wait cursor.
    QApplication::restoreOverrideCursor();
    if (error == 0)
        for (unsigned long i = 0; i < node->GetChildCount(); ++i)
            insertNode(node->GetChildNode(i), item);
    else
        SystemErrorMsgBox(error, 43523u);
    // An item with nothing to show below it loses its arrow and closes again.
    if (error != 0 || node->GetChildCount() == 0) {
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
        item->setExpanded(false);
    }
}

void NetBrowseDlg::OnSelChanged(QTreeWidgetItem* item)
{
    // Qt passes null when no item is current, as after the tree is cleared.
    if (!item)
        return;
    if (auto* node = static_cast<CNetNode*>(item->data(0, Qt::UserRole).value<void*>()))
        showNode(*node);
}

void NetBrowseDlg::showNode(const CNetNode& node)
{
    // The strings are renewed first, because UpdateData(false) copies them to the controls through
    // DoDataExchange.
    DescribeNetNode(node, *m_fields);
    UpdateData(false);
}

void NetBrowseDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    if (!m_fields)
        return;
    // The order is that of the control numbers from IdFirstField: index 3, usage, goes to
    // IdFirstField + 3. A new field needs its place here and a higher count in the loop below.
    std::string* fields[] = {&m_fields->scope,   &m_fields->type,      &m_fields->displayType,
                             &m_fields->usage,   &m_fields->localName, &m_fields->remoteName,
                             &m_fields->comment, &m_fields->provider};
    for (int i = 0; i < 8; ++i)
        tav::res::DDX_Text(dx, IdFirstField + i, *fields[i]);
}

void NetBrowseDlg::OnDestroy()
{
    CWindowPlacement().Save("AbtDlg", this);
}

} // namespace vq4

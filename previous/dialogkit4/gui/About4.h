// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous generation's information box (product, program, languages, system, memory,
/// processors, system drive) and the browser of the network resources it opens.
#pragma once

#include "previous/dialogkit4/gui/BaseDlg.h"

#include <memory>
#include <string>

class QTreeWidget;
class QTreeWidgetItem;

namespace vq4 {

class CNetNode;
struct NetAttributes;

class CAboutDlg : public BaseDlg
{
public:
    enum : int
    {
        IDD = 211,
        IdNetBrowse = 1777,
    };
    CAboutDlg();
    void OnCommand(int id) override;

    /// The texts of the controls 1638 to 1649, 1767, 2088 and 2089.
    std::string m_copyright, m_product, m_language, m_osVersion, m_osLanguage, m_osMods;
    std::string m_totalPhys, m_availPhys, m_totalPage, m_availPage, m_processor, m_revision;
    std::string m_program, m_volume, m_driveSize;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnDestroy() override;
};

class NetBrowseDlg : public BaseDlg
{
public:
    enum : int
    {
        IDD = 293,
        IdTree = 1768,
        IdFirstField = 1769,
    };
    NetBrowseDlg();
    ~NetBrowseDlg() override;

    QTreeWidget* tree() const { return m_tree; }
    /// The first expansion of an item enumerates its node's children once.
    void OnItemExpanding(QTreeWidgetItem* item);
    /// Shows the attributes of the item's node.
    void OnSelChanged(QTreeWidgetItem* item);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnDestroy() override;

private:
    void insertNode(CNetNode* node, QTreeWidgetItem* parent);
    void showNode(const CNetNode& node);

    QTreeWidget* m_tree = nullptr;
    std::unique_ptr<CNetNode> m_root;
    std::unique_ptr<NetAttributes> m_fields;
};

} // namespace vq4

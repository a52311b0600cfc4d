// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// One node of the tree of network resources that the network browser opens level by level: the
/// root, then one node per kind of network file system mounted here, its servers, and their
/// shares (each with the folder it is mounted on).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vq4 {

/// The platform's description of a network resource.
struct NETRESOURCE
{
    std::uint32_t dwScope = 0;
    std::uint32_t dwType = 0;
    std::uint32_t dwDisplayType = 0;
    std::uint32_t dwUsage = 0;
    const char* lpLocalName = nullptr;
    const char* lpRemoteName = nullptr;
    const char* lpComment = nullptr;
    const char* lpProvider = nullptr;
};

class CNetNode
{
public:
    /// The root "Network".
    CNetNode();
    /// A node of a resource record; its texts are copied.
    explicit CNetNode(const NETRESOURCE& resource);
    ~CNetNode();
    CNetNode(const CNetNode&) = delete;
    CNetNode& operator=(const CNetNode&) = delete;

    /// Reads the children once; 0 on success, else the error code (an empty read keeps the node
    /// not enumerated, to be tried again).
    unsigned long EnumerateNetwork();
    unsigned long GetChildCount() const { return m_childCount; }
    CNetNode* GetChildNode(unsigned long index) const { return m_children[index]; }

    unsigned long GetScope() const { return m_resource.dwScope; }
    unsigned long GetType() const { return m_resource.dwType; }
    unsigned long GetDisplayType() const { return m_resource.dwDisplayType; }
    unsigned long GetUsage() const { return m_resource.dwUsage; }
    const char* GetLocalName() const { return m_resource.lpLocalName; }
    const char* GetRemoteName() const { return m_resource.lpRemoteName; }
    const char* GetComment() const { return m_resource.lpComment; }
    const char* GetProvider() const { return m_resource.lpProvider; }
    const char* GetText() const { return m_text; }
    int IsContainer() const { return (m_resource.dwUsage & 2u) != 0; }

    static int GetPlatformID();
    static int PlatformIsWindows95() { return GetPlatformID() == 1; }
    static int PlatformIsWindowsNT() { return GetPlatformID() == 2; }

private:
    NETRESOURCE m_resource;
    int m_isRoot;
    int m_enumerated;
    const char* m_text;
    std::vector<CNetNode*> m_children;
    std::uint32_t m_childCount;
};

namespace detail {

/// The mount table the enumeration reads (/proc/self/mounts unless set).
void setMountTable(const std::string& path);

} // namespace detail

} // namespace vq4

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The network browsing node over the mounted network file systems.
#include "previous/basekit4/NetNode4.h"

#include <cstring>
#include <deque>
#include <fstream>
#include <sstream>

namespace vq4 {

namespace {

constexpr std::uint32_t GlobalNet = 2; // RESOURCE_GLOBALNET
constexpr std::uint32_t AnyType = 0;   // RESOURCETYPE_ANY
constexpr std::uint32_t DisplayDomain = 1;
constexpr std::uint32_t DisplayServer = 2;
constexpr std::uint32_t DisplayShare = 3;
constexpr std::uint32_t DisplayNetwork = 6;
constexpr std::uint32_t DisplayRoot = 7;
constexpr std::uint32_t Container = 2;    // RESOURCEUSAGE_CONTAINER
constexpr std::uint32_t Connectable = 1;  // RESOURCEUSAGE_CONNECTABLE
constexpr unsigned long NoNetwork = 1222; // ERROR_NO_NETWORK

std::string& mountTable()
{
    static std::string path = "/proc/self/mounts";
    return path;
}

char* copyText(const char* text)
{
    if (!text)
        return nullptr;
    char* copy = new char[std::strlen(text) + 1];
    std::strcpy(copy, text);
    return copy;
}

/// The mount table's octal escapes (\040 for a blank) undone.
std::string unescape(const std::string& field)
{
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' &&
            field[i + 1] <= '7') {
            out += static_cast<char>(std::stoi(field.substr(i + 1, 3), nullptr, 8));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

struct Mount
{
    std::string provider; ///< the file system type: nfs, nfs4, cifs, smb3, ...
    std::string server;   ///< "//host" (or "host:" for NFS)
    std::string share;    ///< the remote name as mounted
    std::string folder;   ///< where it is mounted
};

bool isNetworkType(const std::string& type)
{
    static const char* const types[] = {"nfs", "nfs4", "cifs", "smb3",      "smbfs",     "ncpfs",
                                        "afs", "9p",   "ceph", "glusterfs", "fuse.sshfs"};
    for (const char* t : types)
        if (type == t)
            return true;
    return false;
}

std::vector<Mount> networkMounts()
{
    std::vector<Mount> mounts;
    std::ifstream in(mountTable());
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string device, folder, type;
        if (!(fields >> device >> folder >> type) || !isNetworkType(type))
            continue;
        Mount m;
        m.provider = type;
        m.share = unescape(device);
        m.folder = unescape(folder);
        // "//host/share" (SMB) or "host:/path" (NFS, sshfs).
        if (m.share.rfind("//", 0) == 0) {
            m.server = m.share.substr(0, m.share.find('/', 2));
        } else {
            const auto colon = m.share.find(':');
            m.server = colon == std::string::npos ? m.share : m.share.substr(0, colon + 1);
        }
        mounts.push_back(m);
    }
    return mounts;
}

} // namespace

void detail::setMountTable(const std::string& path)
{
    mountTable() = path;
}

CNetNode::CNetNode()
    : m_isRoot(1)
    , m_enumerated(0)
    , m_text("Network")
    , m_childCount(0)
{
    m_resource.dwScope = GlobalNet;
    m_resource.dwType = AnyType;
    m_resource.dwDisplayType = DisplayRoot;
    m_resource.dwUsage = Container;
}

CNetNode::CNetNode(const NETRESOURCE& resource)
    : m_resource(resource)
    , m_isRoot(0)
    , m_enumerated(0)
    , m_childCount(0)
{
    m_resource.lpLocalName = copyText(resource.lpLocalName);
    m_resource.lpRemoteName = copyText(resource.lpRemoteName);
    m_resource.lpComment = copyText(resource.lpComment);
    m_resource.lpProvider = copyText(resource.lpProvider);
    m_text = m_resource.lpRemoteName;
}

CNetNode::~CNetNode()
{
    for (CNetNode* child : m_children)
        delete child;
    delete[] m_resource.lpLocalName;
    delete[] m_resource.lpRemoteName;
    delete[] m_resource.lpComment;
    delete[] m_resource.lpProvider;
}

unsigned long CNetNode::EnumerateNetwork()
{
    if (m_enumerated)
        return 0;
    const std::vector<Mount> mounts = networkMounts();
    if (mounts.empty())
        return m_isRoot ? NoNetwork : 0;
    // One level below this node: the providers under the root, a provider's servers, a server's
    // shares. Each distinct name once, in the order of the mount table.
    std::vector<NETRESOURCE> records;
    std::vector<std::string> names;
    const auto addOnce = [&names](const std::string& name) {
        for (const std::string& n : names)
            if (n == name)
                return false;
        names.push_back(name);
        return true;
    };
    std::deque<std::string> keep; // texts of the records until the children copy them
    for (const Mount& m : mounts) {
        NETRESOURCE r;
        r.dwScope = GlobalNet;
        r.dwType = AnyType;
        if (m_isRoot) {
            if (!addOnce(m.provider))
                continue;
            r.dwDisplayType = DisplayNetwork;
            r.dwUsage = Container;
            keep.push_back(m.provider);
            r.lpProvider = keep.back().c_str();
        } else if (m_resource.dwDisplayType == DisplayNetwork) {
            if (!m_resource.lpProvider || m.provider != m_resource.lpProvider || !addOnce(m.server))
                continue;
            r.dwDisplayType = DisplayServer;
            r.dwUsage = Container;
            keep.push_back(m.server);
            r.lpRemoteName = keep.back().c_str();
            r.lpProvider = m_resource.lpProvider;
        } else if (m_resource.dwDisplayType == DisplayServer) {
            if (!m_resource.lpRemoteName || m.server != m_resource.lpRemoteName ||
                !addOnce(m.share))
                continue;
            r.dwDisplayType = DisplayShare;
            r.dwUsage = Connectable;
            keep.push_back(m.share);
            r.lpRemoteName = keep.back().c_str();
            keep.push_back(m.folder);
            r.lpLocalName = keep.back().c_str();
            r.lpProvider = m_resource.lpProvider;
        } else {
            (void)DisplayDomain;
            continue;
        }
        records.push_back(r);
    }
    if (records.empty())
        return 0;
    m_enumerated = 1;
    m_childCount = static_cast<std::uint32_t>(records.size());
    for (const NETRESOURCE& r : records)
        m_children.push_back(new CNetNode(r));
    return 0;
}

int CNetNode::GetPlatformID()
{
    // This system reports the platform of the Windows NT line: there are no Windows 95 providers.
    static const int id = 2;
    return id;
}

} // namespace vq4

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The network browser's texts.
#include "previous/dialogkit4/NetAttributes4.h"

#include "basekit/StringFuncs.h"
#include "previous/basekit4/NetNode4.h"

namespace vq4 {

// Turns a network node's numeric codes and texts into display strings. Type and usage are rebuilt
// from their bits, with a blank after each word, while an unknown scope or display type leaves the
// caller's old text, which matters when one structure is used for several nodes.
void DescribeNetNode(const CNetNode& node, NetAttributes& out)
{
    static const char* const scopes[] = {"CONNECTED", "GLOBALNET", "REMEMBERED", "RECENT",
                                         "CONTEXT"};
    // Scopes count from 1, display types below from 0.
    if (node.GetScope() >= 1 && node.GetScope() <= 5)
        out.scope = scopes[node.GetScope() - 1];

    // Tested first, because with all bits set the bit tests would give "DISK PRINT ".
    if (node.GetType() == 0xFFFFFFFFul) {
        out.type = "UNKNOWN";
    } else {
        out.type.clear();
        if (node.GetType() & 1u)
            out.type += "DISK ";
        if (node.GetType() & 2u)
            out.type += "PRINT ";
    }

    static const char* const displays[] = {"GENERIC",    "DOMAIN",    "SERVER",  "SHARE",
                                           "FILE",       "GROUP",     "NETWORK", "ROOT",
                                           "SHAREADMIN", "DIRECTORY", "TREE"};
    if (node.GetDisplayType() <= 10)
        out.displayType = displays[node.GetDisplayType()];

    const unsigned long usage = node.GetUsage();
    out.usage.clear();
    // Both low bits together read as one word: a usage of 7 gives "ALL NOLOCALDEVICE ".
    if ((usage & 3u) == 3u) {
        out.usage = "ALL ";
    } else {
        if (usage & 1u)
            out.usage += "CONNECTABLE ";
        if (usage & 2u)
            out.usage += "CONTAINER ";
    }
    if (usage & 4u)
        out.usage += "NOLOCALDEVICE ";
    if (usage & 8u)
        out.usage += "SIBLING ";

    // A null text becomes an empty string, since building a std::string from a null pointer is
    // undefined.
    auto text = [](const char* s) { return s ? std::string(s) : std::string(); };
    out.localName = text(node.GetLocalName());
    out.remoteName = text(node.GetRemoteName());
    out.comment = text(node.GetComment());
    out.provider = text(node.GetProvider());
}

std::string DriveSizeText(unsigned long long bytes)
{
    std::string text = std::to_string(bytes);
    InsertSpaces(text, -3);
    return text;
}

} // namespace vq4

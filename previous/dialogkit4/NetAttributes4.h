// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The attributes of a network resource as the network browser shows them.
#pragma once

#include <string>

namespace vq4 {

class CNetNode;

struct NetAttributes
{
    std::string scope;
    std::string type;
    std::string displayType;
    std::string usage;
    std::string localName;
    std::string remoteName;
    std::string comment;
    std::string provider;
};

/// Fills the attributes of a node: scope and display type by name (an unknown value leaves the
/// field as it was), the type and usage bits as words, the node's texts as they are.
void DescribeNetNode(const CNetNode& node, NetAttributes& out);

/// The size of a drive in bytes, split into groups of three digits by blanks.
std::string DriveSizeText(unsigned long long bytes);

} // namespace vq4

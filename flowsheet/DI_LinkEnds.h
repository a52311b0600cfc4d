// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The pins that a drawing read meets first as the partners in a connector's link list. Such a pin
/// is the end of a stream link stored further on, and it belongs to nobody until that link reads
/// it. When the drawing is damaged and its read stops before the link, the pin would be lost: the
/// reader keeps this list and deletes the pins that no link took.
#pragma once

#include <unordered_set>
#include <vector>

class DI_Component;
class DI_Connector;

namespace tav {

class UnclaimedLinkEnds
{
public:
    /// Starts keeping the list for one drawing read (the previous list comes back afterwards).
    UnclaimedLinkEnds();
    ~UnclaimedLinkEnds();
    UnclaimedLinkEnds(const UnclaimedLinkEnds&) = delete;
    UnclaimedLinkEnds& operator=(const UnclaimedLinkEnds&) = delete;

    /// Deletes the pins that are still unclaimed (after the owners of the read have gone).
    void DeleteAll();
    /// After a read: deletes the pins that neither a link nor a component owns, other than the
    /// read's own roots (a damaged file meets them in a link list only); each unlinks itself
    /// from its partners.
    void DeleteOrphans(const DI_Component* root, const DI_Component* background);

    /// A component read as the partner of a connector, or as a stream link's end, kept until it
    /// has its owner; nothing while no drawing read is under way.
    static void Met(DI_Component* component);
    /// A connector that now has its owner, or that is being destroyed.
    static void Claimed(const DI_Component* component);
    /// Records that a component read now has its owner (a composite, a stream link or the
    /// component keeping it as user data), which takes it off the unclaimed list; false when it
    /// had one already in this read (a damaged file naming one object in two places). Always
    /// true while no drawing read is under way.
    static bool Own(const DI_Component* component);
    /// Whether a component read has its owner in this read already (false while no drawing
    /// read is under way).
    static bool Owned(const DI_Component* component);

    /// A connector whose link list the read has taken from the file: a damaged file's lists
    /// need not agree with one another (a link that only one side lists).
    static void LinksRead(DI_Connector* connector);
    /// A component being destroyed while a read is under way: no list of the read keeps it (the
    /// unclaimed ends, the owned ones, the connectors read and their link lists).
    static void Destroyed(const DI_Component* component);
    /// Before a failed read's components go: every list read is emptied, so that no component
    /// on its way out reaches through a list to one that has already gone.
    void ForgetLinks();
    /// After a read: every link is listed by both of its connectors, and a list keeps no
    /// component that is not a connector, so that later edits unlink both sides.
    void MakeLinksMutual();

private:
    std::vector<DI_Component*> m_ends;
    std::vector<DI_Connector*> m_connectors;
    /// The components read that have their owner: a set, as a large drawing's read asks of
    /// every object it reads.
    std::unordered_set<const DI_Component*> m_owned;
    UnclaimedLinkEnds* m_previous;
};

} // namespace tav

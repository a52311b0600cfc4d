// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Owning list of objects: deletes its elements, copies them by cloning, keeps them sorted on
/// request by their own comparison, and loads and stores itself as a file.
#pragma once

#include "basekit/NkObject.h"
#include "platform/Collections.h"

class NkObList : public CObList
{
    TAV_DECLARE_SERIAL(NkObList)
public:
    NkObList();
    NkObList(const NkObList& other);
    NkObList& operator=(const NkObList& other);
    NkObList& operator+=(const NkObList& other);
    ~NkObList() override;

    void AssertValid() const override;
    void Dump(std::ostream& out) const override;

    /// Appends src's pointers at the tail; with detach non-zero src's nodes are then removed
    /// without deleting the objects.
    void Append(NkObList* src, int detach);
    /// Deletes every element (head to tail) and removes all nodes.
    void Empty();
    /// Sorts ascending by the elements' Compare (not stable; no null elements).
    void Sort();
    /// Inserts obj before every element that compares equal to it.
    void InsertObject(NkObject* obj);

    virtual int Load(const std::string& fileName);
    virtual int Store(const std::string& fileName);

    void Serialize(CArchive& ar) override;

protected:
    /// Appends Clone() of each non-null element of other at the tail.
    void Init(const NkObList& other);
};

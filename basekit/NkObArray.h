// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Owning array of objects: deletes its elements, copies them by cloning, sorts and searches them
/// by their own comparison, and loads and stores itself as a file.
#pragma once

#include "basekit/NkObject.h"
#include "platform/Collections.h"

#include <vector>

class NkObArray : public CObArray
{
    TAV_DECLARE_SERIAL(NkObArray)
public:
    NkObArray();
    NkObArray(const NkObArray& other);
    NkObArray& operator=(const NkObArray& other);
    NkObArray& operator+=(const NkObArray& other);
    ~NkObArray() override;

    void AssertValid() const override;
    void Dump(std::ostream& out) const override;

    /// Appends src's pointers themselves; with detach non-zero src is then emptied without
    /// deleting, so that the objects belong to this array alone.
    void Append(NkObArray* src, int detach);
    /// Removes slot i and deletes its object.
    void DeleteAt(int i);
    /// Deletes every element (last slot first) and sets the size to 0.
    void Empty();
    int IsEmpty() const { return GetSize() == 0 ? 1 : 0; }
    /// Sorts ascending by the elements' Compare (not stable; no null elements).
    void Sort();
    /// Binary search by key->Compare(element); 1 with pos at the match, else 0 with pos at the
    /// last index probed (-1 for an empty array).
    int BSearch(int& pos, const NkObject* key) const;
    /// Inserts obj after every element that compares less than or equal to it.
    void InsertObject(NkObject* obj);

    /// Reads the array from a file; a malformed file is reported (message 43782) and leaves the
    /// array empty. 0 only for a missing or empty file.
    virtual int Load(const std::string& fileName);
    virtual int Store(const std::string& fileName);

    void Serialize(CArchive& ar) override;

protected:
    /// Appends Clone() of each element of other (a null element stays a null slot).
    void Init(const NkObArray& other);
};

namespace tav {

/// An element as an NkObject, or null for a null slot or an object of another root.
NkObject* asNkObject(CObject* object);

/// Compare of two elements: their own when both are NkObjects, else by address.
int compareElements(CObject* a, CObject* b);

/// Sorts element pointers ascending by compareElements (not stable).
void sortElements(std::vector<CObject*>& items);

/// Loads a container from a file and turns an archive exception into message 43782 and an empty
/// container (the common part of the containers' Load).
int loadContainerFile(CObject& container, const std::string& fileName, void (*empty)(CObject&));

} // namespace tav

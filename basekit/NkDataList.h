// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// NkDataList: an owning list of data items kept in ascending order, with look-up by data ID.
#pragma once

#include "basekit/NkData.h"
#include "basekit/NkObList.h"

#include <string>

/// Data items ascending by their own Compare; look-ups walk from the head.
class NkDataList : public NkObList
{
    TAV_DECLARE_SERIAL(NkDataList)

public:
    NkDataList();
    NkDataList(const NkDataList& other);
    NkDataList& operator=(const NkDataList& other);
    ~NkDataList() override;

    /// The head item, or null for an empty list.
    NkData* GetFirstData() const;
    /// The item at pos; pos moves to the next node (null after the tail).
    NkData* GetNextData(POSITION& pos) const;
    /// The first item from the head of data ID id, or null.
    NkData* GetData(unsigned id);
    /// The first item from the head comparing equal to key, or null.
    NkData* GetData(const NkData* key);
    /// Takes ownership; inserts item before the first item comparing greater, else at the tail.
    NkData* AddData(NkData* item);
    NkData* ReplaceData(NkData* item);
    /// Removes the node holding this very pointer (nothing is deleted); item, or null.
    NkData* RemoveData(NkData* item);
    /// Removes and deletes the item of data ID id; 1 when there was one.
    int DeleteData(unsigned id);
    /// Replaces the item of the ID by a float parsed from text; 1 when text is not empty.
    int LoadFloatData(unsigned id, const std::string& text);
    /// Replaces the item of the ID by a 16-bit integer parsed from text; 1 when text is not empty.
    int LoadIntData(unsigned id, const std::string& text);

    void Serialize(CArchive& ar) override;
};

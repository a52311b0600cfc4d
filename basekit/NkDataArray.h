// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// NkDataArray: an owning array of data items kept in ascending data-ID order, with look-up by ID
/// and typed set and get operations by ID; one component's property list.
#pragma once

#include "basekit/NkData.h"
#include "basekit/NkObArray.h"

#include <string>

/// Data items ascending by their own Compare (data ID first). The binary searches rely on that
/// order; AddData keeps it. A search argument named sorted chooses the binary (non-zero) or the
/// linear search.
class NkDataArray : public NkObArray
{
    TAV_DECLARE_SERIAL(NkDataArray)

public:
    NkDataArray();
    NkDataArray(const NkDataArray& other);
    NkDataArray& operator=(const NkDataArray& other);
    ~NkDataArray() override;

    NkData* GetAt(int i) { return static_cast<NkData*>(NkObArray::GetAt(i)); }
    const NkData* GetAt(int i) const { return static_cast<const NkData*>(NkObArray::GetAt(i)); }

    /// Binary search comparing data IDs only; 1 with pos at the match, else 0 with pos at the last
    /// index probed (-1 for an empty array).
    int BSearchForDataID(int& pos, const NkData* key) const;
    /// Index of the item of data ID id, or -1.
    int GetDataPos(unsigned id, int sorted) const;
    /// The item of data ID id, or null.
    NkData* GetData(unsigned id, int sorted);
    const NkData* GetData(unsigned id, int sorted) const;
    /// Ordered scan from start: the item at pos when its ID is id; null when an item of a larger
    /// ID or the end is reached. pos is left where the scan stopped.
    NkData* GetData(int& pos, unsigned id, int start);
    const NkData* GetData(int& pos, unsigned id, int start) const;
    /// Binary search with the full comparison of key (ID, then text or second ID).
    NkData* GetData(const NkData* key);
    const NkData* GetData(const NkData* key) const;

    /// Takes ownership; inserts item after every item that compares less than or equal to it.
    NkData* AddData(NkData* item);
    /// Deletes the item of item's ID, then adds item.
    NkData* ReplaceData(NkData* item);
    /// Removes (does not delete) the slot that compares equal to item; item, or null when none.
    NkData* RemoveData(NkData* item);
    /// Removes and deletes the item of data ID id; 1 when there was one.
    int DeleteData(unsigned id);
    /// Removes and deletes the item comparing equal to key; 1 when there was one.
    int DeleteData(const NkData* key);

    /// In an array of text items: the index of the first whose text equals text without regard
    /// to case, or -1.
    int LocateString(const std::string& text) const;

    /// Same size and every item comparing equal to the other's item at the same index.
    int operator==(const NkDataArray& other) const;
    int operator!=(const NkDataArray& other) const { return !(*this == other); }

    /// @name Typed values by data ID
    /// Each Load first deletes the item of the ID; an absent value (empty text, 0) then leaves the
    /// ID without item and returns 0, otherwise a new item is added and 1 returned. Each Unload
    /// returns 1 when the ID has an item of the matching class.
    /// @{
    int LoadFloatData(unsigned id, const std::string& text);
    int LoadFloatData(unsigned id, const double& v);
    int UnloadFloatData(std::string& out, unsigned id) const;
    int UnloadFloatData(float& out, unsigned id) const;
    int UnloadFloatData(double& out, unsigned id) const;
    int LoadIntData(unsigned id, const std::string& text);
    int LoadIntData(unsigned id, int v);
    int UnloadIntData(std::string& out, unsigned id) const;
    int UnloadIntData(int& out, unsigned id) const;
    int LoadUIntData(unsigned id, const std::string& text);
    int LoadUIntData(unsigned id, unsigned v);
    int UnloadUIntData(std::string& out, unsigned id) const;
    int UnloadUIntData(unsigned& out, unsigned id) const;
    int LoadStringData(unsigned id, const std::string& text);
    int UnloadStringData(std::string& out, unsigned id) const;
    /// @}

    void Serialize(CArchive& ar) override;
};

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Array of unsigned numbers with set-like helpers (stream and unit numbers picked by the user),
/// conditional insertion, ranges written as text, and load and store as a file.
#pragma once

#include "platform/Collections.h"

#include <string>

class NkUIntArray : public CUIntArray
{
    TAV_DECLARE_SERIAL(NkUIntArray)
public:
    /// Flags of AddUIntVal and AddUIntRange.
    enum AddFlags : unsigned
    {
        KeepSorted = 1,   ///< insert at the sorted place
        NoDuplicates = 2, ///< refuse a value already present
        Toggle = 4,       ///< a value already present is removed instead
    };

    NkUIntArray();
    /// n elements, each values[i] sign-extended (so -1 becomes 4294967295).
    NkUIntArray(const short* values, int n);
    /// The run from a to b inclusive, in steps of +1 or -1.
    NkUIntArray(int a, int b);
    /// n elements start, start +- 1, ...: ascending when ascending is non-zero.
    NkUIntArray(int start, int n, int ascending);
    NkUIntArray(const NkUIntArray& other);
    NkUIntArray& operator=(const NkUIntArray& other);
    NkUIntArray& operator+=(const NkUIntArray& other);
    ~NkUIntArray() override;

    void AssertValid() const override;
    void Dump(std::ostream& out) const override;

    void Empty() { RemoveAll(); }
    int IsEmpty() const { return GetSize() == 0 ? 1 : 0; }
    int Contains(unsigned v) const;
    /// Removes the first element equal to v; 1 when one was removed.
    int Remove(unsigned v);
    /// Ascending, comparing the difference of two values as a signed 32-bit number.
    void Sort();
    /// Binary search of a sorted array; 1 with pos at the match, else 0 with pos at the last index
    /// probed (-1 for an empty array).
    int BSearch(int& pos, const unsigned& key);
    /// Sorts, then keeps one element of each value.
    void EliminateDuplicates();
    /// Adds v under the flags when allowed is empty or contains v; 1 when v was added.
    int AddUIntVal(unsigned v, unsigned flags, const NkUIntArray& allowed);
    /// Adds the values of a range written "first-last" (a missing or zero bound counts as 1);
    /// the number of elements the array gained.
    int AddUIntRange(const std::string& range, unsigned flags, const NkUIntArray& allowed);
    /// A new array (delete[] by the caller) of the elements cut to 16 bits; null when empty.
    short* GetShortIntArray() const;

    /// Reads the array from a file; 0 (unchanged) when the file is missing or empty. Archive and
    /// file exceptions pass to the caller.
    virtual int Load(const std::string& fileName);
    virtual int Store(const std::string& fileName);

    /// The count and each element as unsigned 16-bit numbers.
    void Serialize(CArchive& ar) override;

protected:
    void Init(const NkUIntArray& other);
};

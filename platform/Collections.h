// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The archivable collections of the object root: an array and a doubly linked list of object
/// pointers (which do not own their objects) and an array of unsigned numbers.
#pragma once

#include "platform/Object.h"

#include <cstdint>
#include <vector>

/// Position of an element in a CObList (null before the head and after the tail).
using POSITION = struct TavListPosition*;

/// Array of object pointers; indices are 0-based ints. The array does not delete its objects.
class CObArray : public CObject
{
    TAV_DECLARE_SERIAL(CObArray)
public:
    CObArray();
    ~CObArray() override;
    CObArray(const CObArray&) = delete;
    CObArray& operator=(const CObArray&) = delete;

    int GetSize() const { return static_cast<int>(m_data.size()); }
    int GetCount() const { return GetSize(); }
    int GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_data.empty(); }

    /// Changes the size; new slots are null. growBy is accepted and ignored.
    void SetSize(int newSize, int growBy = -1);
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() { m_data.clear(); }

    CObject* GetAt(int index) const;
    void SetAt(int index, CObject* element);
    CObject*& ElementAt(int index);
    CObject* operator[](int index) const { return GetAt(index); }
    CObject*& operator[](int index) { return ElementAt(index); }
    CObject** GetData() { return m_data.data(); }
    const CObject* const* GetData() const { return m_data.data(); }

    /// Sets the element, growing the array when index is past its end.
    void SetAtGrow(int index, CObject* element);
    /// Appends an element; its index.
    int Add(CObject* element);
    /// Appends the pointers of another array; the index of the first appended.
    int Append(const CObArray& src);
    void Copy(const CObArray& src);
    /// Inserts count copies of element at index (appending when index is the size or beyond).
    void InsertAt(int index, CObject* element, int count = 1);
    void InsertAt(int startIndex, const CObArray* newArray);
    void RemoveAt(int index, int count = 1);

    /// Writes the element count and each element as an object pointer, or reads them back (the
    /// array is resized to the count read; the objects read belong to the caller).
    void Serialize(CArchive& ar) override;

private:
    void check(int index) const;
    std::vector<CObject*> m_data;
};

/// Doubly linked list of object pointers. The list does not delete its objects.
class CObList : public CObject
{
    TAV_DECLARE_SERIAL(CObList)
public:
    explicit CObList(int blockSize = 10);
    ~CObList() override;
    CObList(const CObList&) = delete;
    CObList& operator=(const CObList&) = delete;

    int GetCount() const { return m_count; }
    int GetSize() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }

    CObject*& GetHead();
    CObject* GetHead() const;
    CObject*& GetTail();
    CObject* GetTail() const;
    CObject* RemoveHead();
    CObject* RemoveTail();
    POSITION AddHead(CObject* element);
    POSITION AddTail(CObject* element);
    void AddHead(CObList* list);
    void AddTail(CObList* list);
    void RemoveAll();

    POSITION GetHeadPosition() const;
    POSITION GetTailPosition() const;
    /// The element at pos; pos moves to the next (null after the tail).
    CObject*& GetNext(POSITION& pos);
    CObject* GetNext(POSITION& pos) const;
    /// The element at pos; pos moves to the previous (null before the head).
    CObject*& GetPrev(POSITION& pos);
    CObject* GetPrev(POSITION& pos) const;
    CObject*& GetAt(POSITION pos);
    CObject* GetAt(POSITION pos) const;
    void SetAt(POSITION pos, CObject* element);
    void RemoveAt(POSITION pos);
    POSITION InsertBefore(POSITION pos, CObject* element);
    POSITION InsertAfter(POSITION pos, CObject* element);
    /// Position of the first element equal to value after startAfter (from the head when null).
    POSITION Find(const CObject* value, POSITION startAfter = nullptr) const;
    /// Position of the element with a 0-based index, or null.
    POSITION FindIndex(int index) const;

    /// Writes the element count and each element as an object pointer, or reads them back and
    /// appends them (the objects read belong to the caller).
    void Serialize(CArchive& ar) override;

private:
    TavListPosition* m_head = nullptr;
    TavListPosition* m_tail = nullptr;
    int m_count = 0;
};

/// Array of unsigned 32-bit numbers.
class CUIntArray : public CObject
{
    TAV_DECLARE_SERIAL(CUIntArray)
public:
    CUIntArray();
    ~CUIntArray() override;
    CUIntArray(const CUIntArray&) = default;
    CUIntArray& operator=(const CUIntArray&) = default;

    int GetSize() const { return static_cast<int>(m_data.size()); }
    int GetCount() const { return GetSize(); }
    int GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_data.empty(); }
    void SetSize(int newSize, int growBy = -1);
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() { m_data.clear(); }

    unsigned GetAt(int index) const;
    void SetAt(int index, unsigned element);
    unsigned& ElementAt(int index);
    unsigned operator[](int index) const { return GetAt(index); }
    unsigned& operator[](int index) { return ElementAt(index); }
    unsigned* GetData() { return m_data.data(); }
    const unsigned* GetData() const { return m_data.data(); }
    void SetAtGrow(int index, unsigned element);
    int Add(unsigned element);
    int Append(const CUIntArray& src);
    void Copy(const CUIntArray& src);
    void InsertAt(int index, unsigned element, int count = 1);
    void RemoveAt(int index, int count = 1);

    /// Writes the count and each element as a 32-bit number, or reads them back.
    void Serialize(CArchive& ar) override;

private:
    void check(int index) const;
    std::vector<unsigned> m_data;
};

namespace tav {

/// Deletes an object together with the objects its object arrays and lists hold, at any depth:
/// the collections never delete their elements, and whoever read one from an archive owns them.
void deleteWithContents(CObject* object);

} // namespace tav

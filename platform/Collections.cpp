// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Archivable arrays and lists of object pointers and of unsigned numbers.
#include "platform/Collections.h"

#include "platform/Archive.h"

#include <algorithm>
#include <stdexcept>
#include <string>

struct TavListPosition
{
    TavListPosition* next = nullptr;
    TavListPosition* prev = nullptr;
    CObject* data = nullptr;
};

TAV_IMPLEMENT_SERIAL(CObArray, CObject, 0)
TAV_IMPLEMENT_SERIAL(CObList, CObject, 0)
TAV_IMPLEMENT_SERIAL(CUIntArray, CObject, 0)

namespace {

[[noreturn]] void badIndex(const char* where, int index, int size)
{
    throw std::out_of_range(std::string(where) + ": index " + std::to_string(index) +
                            " outside 0.." + std::to_string(size - 1));
}

} // namespace

// ---- CObArray ----

CObArray::CObArray() = default;
CObArray::~CObArray() = default;

void CObArray::check(int index) const
{
    if (index < 0 || index >= GetSize())
        badIndex("CObArray", index, GetSize());
}

void CObArray::SetSize(int newSize, int)
{
    m_data.resize(static_cast<std::size_t>(std::max(newSize, 0)), nullptr);
}

CObject* CObArray::GetAt(int index) const
{
    check(index);
    return m_data[static_cast<std::size_t>(index)];
}

void CObArray::SetAt(int index, CObject* element)
{
    check(index);
    m_data[static_cast<std::size_t>(index)] = element;
}

CObject*& CObArray::ElementAt(int index)
{
    check(index);
    return m_data[static_cast<std::size_t>(index)];
}

void CObArray::SetAtGrow(int index, CObject* element)
{
    if (index < 0)
        badIndex("CObArray", index, GetSize());
    if (index >= GetSize())
        SetSize(index + 1);
    m_data[static_cast<std::size_t>(index)] = element;
}

int CObArray::Add(CObject* element)
{
    m_data.push_back(element);
    return GetSize() - 1;
}

int CObArray::Append(const CObArray& src)
{
    const int first = GetSize();
    m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end());
    return first;
}

void CObArray::Copy(const CObArray& src)
{
    if (&src != this)
        m_data = src.m_data;
}

void CObArray::InsertAt(int index, CObject* element, int count)
{
    if (index < 0 || count < 0)
        badIndex("CObArray", index, GetSize());
    if (index > GetSize())
        SetSize(index);
    m_data.insert(m_data.begin() + index, static_cast<std::size_t>(count), element);
}

void CObArray::InsertAt(int startIndex, const CObArray* newArray)
{
    if (startIndex < 0)
        badIndex("CObArray", startIndex, GetSize());
    if (startIndex > GetSize())
        SetSize(startIndex);
    const std::vector<CObject*> copy = newArray->m_data;
    m_data.insert(m_data.begin() + startIndex, copy.begin(), copy.end());
}

void CObArray::RemoveAt(int index, int count)
{
    if (index < 0 || count < 0 || index + count > GetSize())
        badIndex("CObArray", index + count - 1, GetSize());
    m_data.erase(m_data.begin() + index, m_data.begin() + index + count);
}

void CObArray::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<std::uint32_t>(m_data.size()));
        for (CObject* element : m_data)
            ar.WriteObject(element);
    } else {
        // Every element takes at least its two-byte tag.
        // As with a list: a read that fails part-way deletes the objects it had read (its owner
        // never sees them) and leaves the array empty, then passes the failure on.
        const std::uint32_t count = ar.ReadCount(2);
        SetSize(static_cast<int>(count));
        std::uint32_t i = 0;
        try {
            for (; i < count; ++i)
                m_data[i] = ar.ReadObject(nullptr);
        } catch (...) {
            for (std::uint32_t k = 0; k < i; ++k)
                tav::deleteWithContents(m_data[k]);
            m_data.clear();
            throw;
        }
    }
}

// ---- CObList ----

CObList::CObList(int)
{}

CObList::~CObList()
{
    RemoveAll();
}

CObject*& CObList::GetHead()
{
    if (!m_head)
        throw std::out_of_range("CObList: empty list has no head");
    return m_head->data;
}

CObject* CObList::GetHead() const
{
    if (!m_head)
        throw std::out_of_range("CObList: empty list has no head");
    return m_head->data;
}

CObject*& CObList::GetTail()
{
    if (!m_tail)
        throw std::out_of_range("CObList: empty list has no tail");
    return m_tail->data;
}

CObject* CObList::GetTail() const
{
    if (!m_tail)
        throw std::out_of_range("CObList: empty list has no tail");
    return m_tail->data;
}

CObject* CObList::RemoveHead()
{
    CObject* data = GetHead();
    RemoveAt(m_head);
    return data;
}

CObject* CObList::RemoveTail()
{
    CObject* data = GetTail();
    RemoveAt(m_tail);
    return data;
}

POSITION CObList::AddHead(CObject* element)
{
    auto* node = new TavListPosition {m_head, nullptr, element};
    if (m_head)
        m_head->prev = node;
    else
        m_tail = node;
    m_head = node;
    ++m_count;
    return node;
}

POSITION CObList::AddTail(CObject* element)
{
    auto* node = new TavListPosition {nullptr, m_tail, element};
    if (m_tail)
        m_tail->next = node;
    else
        m_head = node;
    m_tail = node;
    ++m_count;
    return node;
}

void CObList::AddHead(CObList* list)
{
    std::vector<CObject*> items;
    for (POSITION pos = list->GetHeadPosition(); pos;)
        items.push_back(list->GetNext(pos));
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        AddHead(*it);
}

void CObList::AddTail(CObList* list)
{
    std::vector<CObject*> items;
    for (POSITION pos = list->GetHeadPosition(); pos;)
        items.push_back(list->GetNext(pos));
    for (CObject* item : items)
        AddTail(item);
}

void CObList::RemoveAll()
{
    while (m_head) {
        TavListPosition* next = m_head->next;
        delete m_head;
        m_head = next;
    }
    m_tail = nullptr;
    m_count = 0;
}

POSITION CObList::GetHeadPosition() const
{
    return m_head;
}

POSITION CObList::GetTailPosition() const
{
    return m_tail;
}

CObject*& CObList::GetNext(POSITION& pos)
{
    TavListPosition* node = pos;
    pos = node->next;
    return node->data;
}

CObject* CObList::GetNext(POSITION& pos) const
{
    TavListPosition* node = pos;
    pos = node->next;
    return node->data;
}

CObject*& CObList::GetPrev(POSITION& pos)
{
    TavListPosition* node = pos;
    pos = node->prev;
    return node->data;
}

CObject* CObList::GetPrev(POSITION& pos) const
{
    TavListPosition* node = pos;
    pos = node->prev;
    return node->data;
}

CObject*& CObList::GetAt(POSITION pos)
{
    return pos->data;
}

CObject* CObList::GetAt(POSITION pos) const
{
    return pos->data;
}

void CObList::SetAt(POSITION pos, CObject* element)
{
    pos->data = element;
}

void CObList::RemoveAt(POSITION pos)
{
    if (pos->prev)
        pos->prev->next = pos->next;
    else
        m_head = pos->next;
    if (pos->next)
        pos->next->prev = pos->prev;
    else
        m_tail = pos->prev;
    delete pos;
    --m_count;
}

POSITION CObList::InsertBefore(POSITION pos, CObject* element)
{
    if (!pos || pos == m_head)
        return AddHead(element);
    auto* node = new TavListPosition {pos, pos->prev, element};
    pos->prev->next = node;
    pos->prev = node;
    ++m_count;
    return node;
}

POSITION CObList::InsertAfter(POSITION pos, CObject* element)
{
    if (!pos || pos == m_tail)
        return AddTail(element);
    auto* node = new TavListPosition {pos->next, pos, element};
    pos->next->prev = node;
    pos->next = node;
    ++m_count;
    return node;
}

POSITION CObList::Find(const CObject* value, POSITION startAfter) const
{
    for (TavListPosition* node = startAfter ? startAfter->next : m_head; node; node = node->next)
        if (node->data == value)
            return node;
    return nullptr;
}

POSITION CObList::FindIndex(int index) const
{
    if (index < 0 || index >= m_count)
        return nullptr;
    TavListPosition* node = m_head;
    while (index-- > 0)
        node = node->next;
    return node;
}

void CObList::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<std::uint32_t>(m_count));
        for (TavListPosition* node = m_head; node; node = node->next)
            ar.WriteObject(node->data);
    } else {
        const std::uint32_t count = ar.ReadCount(2);
        // The objects read belong to the list's owner once the list is read; a read that fails
        // part-way deletes those it added (its owner never sees them), then passes the failure on.
        const int before = m_count;
        try {
            for (std::uint32_t i = 0; i < count; ++i)
                AddTail(ar.ReadObject(nullptr));
        } catch (...) {
            while (m_count > before)
                tav::deleteWithContents(RemoveTail());
            throw;
        }
    }
}

void tav::deleteWithContents(CObject* object)
{
    if (auto* array = dynamic_cast<CObArray*>(object)) {
        for (int k = 0; k < array->GetSize(); ++k)
            deleteWithContents(array->GetAt(k));
        array->RemoveAll();
    } else if (auto* list = dynamic_cast<CObList*>(object)) {
        while (list->GetCount() > 0)
            deleteWithContents(list->RemoveTail());
    }
    delete object;
}

// ---- CUIntArray ----

CUIntArray::CUIntArray() = default;
CUIntArray::~CUIntArray() = default;

void CUIntArray::check(int index) const
{
    if (index < 0 || index >= GetSize())
        badIndex("CUIntArray", index, GetSize());
}

void CUIntArray::SetSize(int newSize, int)
{
    m_data.resize(static_cast<std::size_t>(std::max(newSize, 0)), 0u);
}

unsigned CUIntArray::GetAt(int index) const
{
    check(index);
    return m_data[static_cast<std::size_t>(index)];
}

void CUIntArray::SetAt(int index, unsigned element)
{
    check(index);
    m_data[static_cast<std::size_t>(index)] = element;
}

unsigned& CUIntArray::ElementAt(int index)
{
    check(index);
    return m_data[static_cast<std::size_t>(index)];
}

void CUIntArray::SetAtGrow(int index, unsigned element)
{
    if (index < 0)
        badIndex("CUIntArray", index, GetSize());
    if (index >= GetSize())
        SetSize(index + 1);
    m_data[static_cast<std::size_t>(index)] = element;
}

int CUIntArray::Add(unsigned element)
{
    m_data.push_back(element);
    return GetSize() - 1;
}

int CUIntArray::Append(const CUIntArray& src)
{
    const int first = GetSize();
    m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end());
    return first;
}

void CUIntArray::Copy(const CUIntArray& src)
{
    if (&src != this)
        m_data = src.m_data;
}

void CUIntArray::InsertAt(int index, unsigned element, int count)
{
    if (index < 0 || count < 0)
        badIndex("CUIntArray", index, GetSize());
    if (index > GetSize())
        SetSize(index);
    m_data.insert(m_data.begin() + index, static_cast<std::size_t>(count), element);
}

void CUIntArray::RemoveAt(int index, int count)
{
    if (index < 0 || count < 0 || index + count > GetSize())
        badIndex("CUIntArray", index + count - 1, GetSize());
    m_data.erase(m_data.begin() + index, m_data.begin() + index + count);
}

void CUIntArray::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<std::uint32_t>(m_data.size()));
        for (unsigned v : m_data)
            ar << static_cast<std::uint32_t>(v);
    } else {
        const std::uint32_t count = ar.ReadCount(4);
        m_data.assign(count, 0u);
        for (auto& v : m_data) {
            std::uint32_t x = 0;
            ar >> x;
            v = x;
        }
    }
}

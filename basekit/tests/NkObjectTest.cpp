// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The object root and its owning containers: ownership, cloning, ordering, archived forms, and
/// load and store as files including damaged files.
#include "basekit/NkObject.h"

#include "BaseHome.h"
#include "basekit/NkFile.h"
#include "basekit/NkObArray.h"
#include "basekit/NkObList.h"
#include "basekit/NkUIntArray.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/Host.h"

#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// A numbered item; counts its live instances so that tests see leaks and double deletes.
class Item : public NkObject
{
    TAV_DECLARE_SERIAL(Item)
public:
    explicit Item(int v = 0, int t = 0)
        : value(v)
        , tag(t)
    {
        ++s_live;
    }
    Item(const Item& other)
        : NkObject(other)
        , value(other.value)
        , tag(other.tag)
    {
        ++s_live;
    }
    ~Item() override { --s_live; }
    NkObject* Clone() const override { return new Item(*this); }
    int Compare(const NkObject* other) const override
    {
        return value - static_cast<const Item*>(other)->value;
    }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << value;
        else
            ar >> value;
    }

    std::int32_t value;
    int tag;
    static int s_live;
};

int Item::s_live = 0;

std::vector<int> values(const NkObArray& a)
{
    std::vector<int> out;
    for (int i = 0; i < a.GetSize(); ++i)
        out.push_back(a.GetAt(i) ? static_cast<Item*>(a.GetAt(i))->value : -999);
    return out;
}

std::vector<int> values(const NkObList& l)
{
    std::vector<int> out;
    for (POSITION pos = l.GetHeadPosition(); pos;)
        out.push_back(static_cast<Item*>(l.GetNext(pos))->value);
    return out;
}

std::vector<unsigned> values(const NkUIntArray& a)
{
    return std::vector<unsigned>(a.GetData(), a.GetData() + a.GetSize());
}

class Containers : public BaseHome
{
protected:
    ~Containers() override { EXPECT_EQ(Item::s_live, 0) << "leaked or doubly deleted items"; }
};

} // namespace

TAV_IMPLEMENT_SERIAL(Item, NkObject, 1)

TEST(NkObject, RootRegistrationAndDefaults)
{
    const CRuntimeClass* cls = CRuntimeClass::FromName("NkObject");
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->m_wSchema, 1u);
    for (const char* name : {"NkObArray", "NkObList", "NkUIntArray"}) {
        std::unique_ptr<CObject> object(CRuntimeClass::CreateObject(name));
        ASSERT_TRUE(object) << name;
        EXPECT_EQ(object->GetRuntimeClass()->m_wSchema, 1u);
    }
    NkObject a, b;
    EXPECT_EQ(a.Clone(), nullptr);
    EXPECT_EQ(a.Compare(&a), 0);
    EXPECT_EQ(a.Compare(&b) < 0, &a < &b);
}

TEST_F(Containers, ArrayOwnsClonesAndKeepsNullSlots)
{
    NkObArray a;
    a.Add(new Item(1));
    a.Add(nullptr);
    a.Add(new Item(3));
    NkObArray copy(a);
    EXPECT_EQ(values(copy), (std::vector<int> {1, -999, 3}));
    EXPECT_NE(copy.GetAt(0), a.GetAt(0));
    copy += a;
    EXPECT_EQ(copy.GetSize(), 6);
    copy = copy;
    EXPECT_EQ(copy.GetSize(), 6);
    copy.DeleteAt(0);
    EXPECT_EQ(values(copy), (std::vector<int> {-999, 3, 1, -999, 3}));

    NkObList list;
    list.AddTail(new Item(1));
    list.AddTail(static_cast<CObject*>(nullptr));
    list.AddTail(new Item(2));
    NkObList listCopy(list);
    EXPECT_EQ(listCopy.GetCount(), 2) << "a list copy skips null elements";
    EXPECT_EQ(Item::s_live, 2 + 3 + 2 + 2);
}

TEST_F(Containers, AppendDetachMovesOwnership)
{
    NkObArray a, b;
    b.Add(new Item(5));
    b.Add(new Item(6));
    a.Append(&b, 1);
    EXPECT_TRUE(b.IsEmpty());
    EXPECT_EQ(values(a), (std::vector<int> {5, 6}));

    NkObList l, m;
    m.AddTail(new Item(7));
    l.Append(&m, 1);
    EXPECT_TRUE(m.IsEmpty());
    EXPECT_EQ(values(l), (std::vector<int> {7}));
}

TEST_F(Containers, SortSearchAndInsertPlaceEqualsOnOppositeSides)
{
    NkObArray a;
    int pos = 0;
    EXPECT_EQ(a.BSearch(pos, nullptr), 0);
    EXPECT_EQ(pos, -1);
    a.Sort();
    for (int v : {5, 1, 4, 2})
        a.Add(new Item(v));
    a.Sort();
    EXPECT_EQ(values(a), (std::vector<int> {1, 2, 4, 5}));
    Item key(4);
    EXPECT_EQ(a.BSearch(pos, &key), 1);
    EXPECT_EQ(pos, 2);
    Item missing(3);
    EXPECT_EQ(a.BSearch(pos, &missing), 0);
    // An empty slot (a damaged file's) sorts before every element.
    a.Add(nullptr);
    a.Add(new Item(3));
    a.Sort();
    EXPECT_EQ(values(a), (std::vector<int> {-999, 1, 2, 3, 4, 5}));

    // Two equal items tagged 1 and 2, then a newcomer tagged 3.
    NkObArray b;
    b.InsertObject(new Item(7, 1));
    b.InsertObject(new Item(7, 2));
    b.InsertObject(new Item(1, 0));
    b.InsertObject(new Item(7, 3));
    EXPECT_EQ(static_cast<Item*>(b.GetAt(3))->tag, 3) << "the array puts a newcomer after equals";
    EXPECT_EQ(values(b), (std::vector<int> {1, 7, 7, 7}));

    NkObList l;
    l.InsertObject(new Item(7, 1));
    l.InsertObject(new Item(7, 2));
    l.InsertObject(new Item(9, 0));
    l.InsertObject(new Item(7, 3));
    EXPECT_EQ(static_cast<Item*>(l.GetHead())->tag, 3) << "the list puts a newcomer before equals";
    EXPECT_EQ(values(l), (std::vector<int> {7, 7, 7, 9}));
    l.InsertObject(new Item(8));
    l.Sort();
    EXPECT_EQ(values(l), (std::vector<int> {7, 7, 7, 8, 9}));
}

TEST_F(Containers, ContainersLoadAndStoreAsFiles)
{
    const std::string path = m_home.path() + "/items.dat";
    {
        NkObArray a;
        a.Add(new Item(10));
        a.Add(nullptr);
        a.Add(new Item(-3));
        EXPECT_EQ(a.Store(path), 1);
    }
    // Count 3, a new class tag for Item, its value, a null tag, a class reference, its value.
    std::string bytes;
    ASSERT_TRUE(tav::readFile(path, bytes));
    EXPECT_EQ(bytes.size(), 2u + (2 + 2 + 2 + 4) + 4 + 2 + 2 + 4);
    NkObArray b;
    b.Add(new Item(99));
    EXPECT_EQ(b.Load(path), 1);
    EXPECT_EQ(values(b), (std::vector<int> {10, -999, -3}));

    const std::string listPath = m_home.path() + "/list.dat";
    NkObList l;
    l.AddTail(new Item(4));
    ASSERT_EQ(l.Store(listPath), 1);
    NkObList m;
    EXPECT_EQ(m.Load(listPath), 1);
    EXPECT_EQ(values(m), (std::vector<int> {4}));
}

TEST_F(Containers, StoreFailsWhereNoFileCanBeWritten)
{
    const std::string home = m_home.path();
    const std::string kept = "kept bytes";
    NkFile holder(m_home.writeFile("held.dat", kept));
    ASSERT_EQ(holder.Open(CFile::modeWrite), 1) << "a writer that keeps others out";
    const std::string readOnly = m_home.writeFile("readonly.dat", kept);
    ::chmod(readOnly.c_str(), 0444);
    const std::string target = m_home.writeFile("target.dat", kept);
    ASSERT_EQ(::symlink((home + "/nowhere/lost.dat").c_str(), (home + "/dangling").c_str()), 0);
    ASSERT_EQ(::symlink(target.c_str(), (home + "/link").c_str()), 0);
    // The superuser writes a file without write permission like any other.
    const bool readOnlyRefused = ::geteuid() != 0;
    struct Case
    {
        const char* name;
        std::string path;
        bool stored;
        bool keepsBytes;
    } cases[] = {
        {"folder", m_home.makeDir("folder.dat"), false, false},
        {"file in use", home + "/held.dat", false, true},
        {"read-only file", readOnly, !readOnlyRefused, readOnlyRefused},
        // A link at the name is replaced by the file stored, never written through.
        {"link to nowhere", home + "/dangling", true, false},
        {"link to a file", home + "/link", true, false},
        {"new name", home + "/fresh.dat", true, false},
        {"file to replace", m_home.writeFile("old.dat", kept), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NkObArray array;
        array.Add(new Item(6));
        NkObList list;
        list.AddTail(new Item(7));
        NkUIntArray numbers;
        numbers.Add(8);
        NkObject root;
        const int expected = c.stored ? 1 : 0;
        EXPECT_EQ(array.Store(c.path), expected);
        EXPECT_EQ(list.Store(c.path), expected);
        EXPECT_EQ(numbers.Store(c.path), expected);
        EXPECT_EQ(root.Store(c.path), expected);
        std::string bytes;
        if (c.keepsBytes) {
            ASSERT_TRUE(tav::readFile(c.path, bytes));
            EXPECT_EQ(bytes, kept);
        }
        if (c.stored) {
            // The last store wins: the root's archived form is empty.
            ASSERT_TRUE(tav::readFile(c.path, bytes));
            EXPECT_TRUE(bytes.empty());
            EXPECT_EQ(numbers.Store(c.path), 1);
            NkUIntArray back;
            EXPECT_EQ(back.Load(c.path), 1);
            EXPECT_EQ(values(back), (std::vector<unsigned> {8}));
        }
    }
    EXPECT_TRUE(tav::directoryExists(home + "/folder.dat"));
    EXPECT_FALSE(tav::directoryExists(home + "/nowhere"));
    std::string bytes;
    ASSERT_TRUE(tav::readFile(target, bytes));
    EXPECT_EQ(bytes, kept) << "the file the link named";
    holder.Close();
}

TEST_F(Containers, MissingOrEmptyFileLeavesTheObjectUnchanged)
{
    const std::string empty = m_home.writeFile("empty.dat", "");
    NkObArray a;
    a.Add(new Item(1));
    EXPECT_EQ(a.Load(empty), 0);
    EXPECT_EQ(a.Load(m_home.path() + "/missing.dat"), 0);
    EXPECT_EQ(values(a), (std::vector<int> {1}));
    EXPECT_FALSE(tav::fileExists(m_home.path() + "/missing.dat"));
    NkUIntArray u(1, 3);
    EXPECT_EQ(u.Load(empty), 0);
    EXPECT_EQ(u.GetSize(), 3);
}

TEST_F(Containers, DamagedFileEmptiesAContainerWithAMessage)
{
    const std::string path = m_home.path() + "/items.dat";
    {
        NkObArray a;
        for (int i = 0; i < 3; ++i)
            a.Add(new Item(i));
        ASSERT_EQ(a.Store(path), 1);
    }
    std::string bytes;
    ASSERT_TRUE(tav::readFile(path, bytes));
    struct Case
    {
        const char* name;
        std::string data;
    } cases[] = {
        {"truncated", bytes.substr(0, bytes.size() - 2)},
        {"other class",
         [&] {
             auto d = bytes;
             d[2 + 6] = 'X'; // first letter of the class name
             return d;
         }()},
        {"huge count", std::string("\xFF\xFF\xFF\xFF\xFF\x7F", 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tav::headlessHost().clear();
        const std::string damaged = m_home.writeFile("damaged.dat", c.data);
        NkObArray a;
        a.Add(new Item(42));
        EXPECT_EQ(a.Load(damaged), 1);
        EXPECT_TRUE(a.IsEmpty());
        ASSERT_EQ(tav::headlessHost().boxes().size(), 1u);
        EXPECT_EQ(tav::headlessHost().boxes()[0].text.rfind("Attempt to Load File " + damaged, 0),
                  0u);
    }
    // The root and the number array pass the exception on.
    const std::string damaged = m_home.writeFile("short.dat", std::string("\x05\x00\x01", 3));
    NkUIntArray u;
    EXPECT_THROW(u.Load(damaged), CArchiveException);
}

TEST_F(Containers, UIntArrayKeeps16BitsThroughItsArchive)
{
    NkUIntArray a;
    a.Add(70000);
    a.Add(5);
    std::vector<std::uint8_t> bytes;
    {
        CArchive ar(bytes, CArchive::store);
        a.Serialize(ar);
        ar << std::int32_t {77};
    }
    EXPECT_EQ(bytes.size(), 2u + 4 + 4);
    NkUIntArray b;
    CArchive in(bytes, CArchive::load);
    b.Serialize(in);
    std::int32_t after = 0;
    in >> after;
    EXPECT_EQ(values(b), (std::vector<unsigned> {4464, 5}));
    EXPECT_EQ(after, 77);
}

TEST_F(Containers, UIntArrayConstructionAndSetHelpers)
{
    const short shorts[] = {3, -1};
    EXPECT_EQ(values(NkUIntArray(shorts, 2)), (std::vector<unsigned> {3, 4294967295u}));
    EXPECT_EQ(values(NkUIntArray(5, 3)), (std::vector<unsigned> {5, 4, 3}));
    EXPECT_EQ(values(NkUIntArray(4, 4)), (std::vector<unsigned> {4}));
    EXPECT_EQ(values(NkUIntArray(10, 3, 0)), (std::vector<unsigned> {10, 9, 8}));
    NkUIntArray none;
    EXPECT_EQ(none.GetShortIntArray(), nullptr);

    NkUIntArray a(std::vector<short> {1, 5}.data(), 2);
    EXPECT_EQ(a.AddUIntVal(5, 4, none), 0);
    EXPECT_EQ(values(a), (std::vector<unsigned> {1}));
    EXPECT_EQ(a.AddUIntVal(5, 4, none), 1);
    NkUIntArray b(std::vector<short> {1, 5, 9}.data(), 3);
    EXPECT_EQ(b.AddUIntVal(4, 1, none), 1);
    EXPECT_EQ(values(b), (std::vector<unsigned> {1, 4, 5, 9}));
    EXPECT_EQ(b.AddUIntVal(4, 0, NkUIntArray(1, 2)), 0);
    EXPECT_EQ(b.AddUIntVal(4, 2, none), 0);

    NkUIntArray d(std::vector<short> {4, 2, 4, 1, 2}.data(), 5);
    d.EliminateDuplicates();
    EXPECT_EQ(values(d), (std::vector<unsigned> {1, 2, 4}));
    int pos = 0;
    EXPECT_EQ(d.BSearch(pos, 4u), 1);
    EXPECT_EQ(pos, 2);
    std::unique_ptr<short[]> s(d.GetShortIntArray());
    EXPECT_EQ(s[2], 4);
}

struct RangeCase
{
    const char* name;
    const char* text;
    unsigned flags;
    std::vector<unsigned> start;
    int gained;
    std::vector<unsigned> result;
};

class UIntRange : public testing::TestWithParam<RangeCase>
{
};

TEST_P(UIntRange, AddsTheOfferedValues)
{
    const auto& c = GetParam();
    NkUIntArray a;
    for (unsigned v : c.start)
        a.Add(v);
    EXPECT_EQ(a.AddUIntRange(c.text, c.flags, NkUIntArray()), c.gained);
    EXPECT_EQ(values(a), c.result);
}

INSTANTIATE_TEST_SUITE_P(
    NkUIntArray,
    UIntRange,
    testing::Values(RangeCase {"Ascending", "3-7", 0, {}, 5, {3, 4, 5, 6, 7}},
                    RangeCase {"Descending", "9-6", 0, {}, 4, {9, 8, 7, 6}},
                    RangeCase {"SingleMeansFromOne", "7", 0, {}, 7, {1, 2, 3, 4, 5, 6, 7}},
                    RangeCase {"ZeroCountsAsOne", "0-3", 0, {}, 3, {1, 2, 3}},
                    RangeCase {"EqualBoundsAddNothing", "5-5", 0, {}, 0, {}},
                    RangeCase {"NoDuplicates", "2-4", 2, {3}, 2, {3, 2, 4}},
                    RangeCase {"NonNumeric", "x-y", 0, {}, 0, {}}),
    [](const auto& i) { return std::string(i.param.name); });

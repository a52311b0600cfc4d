// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Runtime classes, dynamic creation and the binary archive: round trips, the byte layout, and
/// damaged input.
#include "platform/Archive.h"

#include "platform/CFile.h"
#include "platform/Collections.h"
#include "platform/Object.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

class ArchivePoint : public CObject
{
    TAV_DECLARE_SERIAL(ArchivePoint)
public:
    std::int32_t x = 0;
    double y = 0.0;
    std::string label;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << x << y << label;
        else
            ar >> x >> y >> label;
    }
};

class ArchiveNode : public ArchivePoint
{
    TAV_DECLARE_SERIAL(ArchiveNode)
public:
    ~ArchiveNode() override { delete child; }
    CObject* child = nullptr;
    void Serialize(CArchive& ar) override
    {
        ArchivePoint::Serialize(ar);
        if (ar.IsStoring())
            ar << child;
        else
            child = ar.ReadObject(nullptr);
    }
};

class ArchiveOther : public CObject
{
    TAV_DECLARE_SERIAL(ArchiveOther)
};

/// A point that counts the instances alive.
class CountedPoint : public CObject
{
    TAV_DECLARE_SERIAL(CountedPoint)
public:
    static inline int alive = 0;
    CountedPoint() { ++alive; }
    ~CountedPoint() override { --alive; }
    std::int32_t x = 0;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << x;
        else
            ar >> x;
    }
};

class Unarchived : public CObject
{
    TAV_DECLARE_DYNAMIC(Unarchived)
};

} // namespace

TAV_IMPLEMENT_SERIAL(ArchivePoint, CObject, 1)
TAV_IMPLEMENT_SERIAL(ArchiveNode, ArchivePoint, 1)
TAV_IMPLEMENT_SERIAL(ArchiveOther, CObject, 2)
TAV_IMPLEMENT_SERIAL(CountedPoint, CObject, 1)
TAV_IMPLEMENT_DYNAMIC(Unarchived, CObject)

TEST(RuntimeClass, CreatesByNameAndKnowsItsBases)
{
    std::unique_ptr<CObject> object(CRuntimeClass::CreateObject("ArchiveNode"));
    ASSERT_TRUE(object);
    EXPECT_TRUE(object->IsKindOf(TAV_RUNTIME_CLASS(ArchivePoint)));
    EXPECT_TRUE(object->IsKindOf(TAV_RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(object->IsKindOf(TAV_RUNTIME_CLASS(ArchiveOther)));
    EXPECT_STREQ(object->GetRuntimeClass()->m_lpszClassName, "ArchiveNode");
    EXPECT_EQ(CRuntimeClass::FromName("archivenode"), nullptr);
    EXPECT_EQ(CRuntimeClass::CreateObject("Unarchived"), nullptr);
    EXPECT_EQ(CRuntimeClass::CreateObject("NoSuchClass"), nullptr);
}

TEST(Archive, NumbersAndStringsHaveTheirByteLayout)
{
    std::vector<std::uint8_t> bytes;
    {
        CArchive ar(bytes, CArchive::store);
        ar << std::uint16_t {0x1234} << std::int32_t {-2} << 1.0f << std::string("ab")
           << std::string(300, 'x');
        ar.WriteCount(70000);
    }
    // 2 + 4 + 4 + (1 + 2) + (1 + 2 + 300) + (2 + 4)
    ASSERT_EQ(bytes.size(), 322u);
    const std::uint8_t head[] = {0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00,
                                 0x80, 0x3F, 0x02, 'a',  'b',  0xFF, 0x2C, 0x01};
    EXPECT_EQ(0, std::memcmp(bytes.data(), head, sizeof head));
    const std::uint8_t tail[] = {0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00};
    EXPECT_EQ(0, std::memcmp(bytes.data() + 316, tail, sizeof tail));

    CArchive in(bytes, CArchive::load);
    std::uint16_t a = 0;
    std::int32_t b = 0;
    float c = 0;
    std::string d, e;
    in >> a >> b >> c >> d >> e;
    EXPECT_EQ(a, 0x1234);
    EXPECT_EQ(b, -2);
    EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(d, "ab");
    EXPECT_EQ(e, std::string(300, 'x'));
    EXPECT_EQ(in.ReadCount(0), 70000u);
    EXPECT_EQ(in.bytesLeft(), 0u);
}

TEST(Archive, ObjectsRoundTripWithClassTagsOnFirstUseOnly)
{
    ArchiveNode root;
    root.x = 7;
    root.y = 2.5;
    root.label = "feed";
    auto* leaf = new ArchiveNode;
    leaf->x = 8;
    root.child = leaf;
    std::vector<std::uint8_t> bytes;
    {
        CArchive ar(bytes, CArchive::store);
        ar << static_cast<const CObject*>(&root) << static_cast<const CObject*>(nullptr);
    }
    // New class: FFFF, schema 1, name length 11, "ArchiveNode"; then the second node refers to
    // class index 1 as 0x8001.
    const std::uint8_t head[] = {0xFF, 0xFF, 0x01, 0x00, 0x0B, 0x00, 'A', 'r', 'c'};
    EXPECT_EQ(0, std::memcmp(bytes.data(), head, sizeof head));
    const std::size_t second = 2 + 2 + 2 + 11 + 4 + 8 + 1 + 4;
    EXPECT_EQ(bytes[second], 0x01);
    EXPECT_EQ(bytes[second + 1], 0x80);

    CArchive in(bytes, CArchive::load);
    std::unique_ptr<CObject> copy(in.ReadObject(TAV_RUNTIME_CLASS(ArchivePoint)));
    auto* node = dynamic_cast<ArchiveNode*>(copy.get());
    ASSERT_TRUE(node);
    EXPECT_EQ(node->x, 7);
    EXPECT_EQ(node->y, 2.5);
    EXPECT_EQ(node->label, "feed");
    auto* child = dynamic_cast<ArchiveNode*>(node->child);
    ASSERT_TRUE(child);
    EXPECT_EQ(child->x, 8);
    EXPECT_EQ(child->child, nullptr);
    EXPECT_EQ(in.ReadObject(nullptr), nullptr);
}

TEST(Archive, FileArchiveRoundTripsThroughItsBuffer)
{
    tav::test::TempHome home;
    const std::string path = home.path() + "/points.bin";
    {
        CFile file;
        ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
        CArchive ar(&file, CArchive::store, 128);
        for (std::int32_t i = 0; i < 1000; ++i)
            ar << i;
        ar.Close();
        file.Close();
    }
    CFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeRead));
    EXPECT_EQ(file.GetLength(), 4000u);
    CArchive ar(&file, CArchive::load, 128);
    std::int32_t v = 0;
    for (std::int32_t i = 0; i < 1000; ++i) {
        ar >> v;
        ASSERT_EQ(v, i);
    }
    EXPECT_THROW(ar >> v, CArchiveException);
}

struct Damage
{
    const char* name;
    std::vector<std::uint8_t> bytes;
    int cause;
};

class DamagedArchive : public testing::TestWithParam<Damage>
{
};

TEST_P(DamagedArchive, RaisesTheNamedCauseWithoutReadingPastTheData)
{
    auto bytes = GetParam().bytes;
    CArchive in(bytes, CArchive::load);
    try {
        std::unique_ptr<CObject> object(in.ReadObject(TAV_RUNTIME_CLASS(ArchivePoint)));
        ADD_FAILURE() << "no exception";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, GetParam().cause) << e.what();
        EXPECT_EQ(e.m_strFileName, "memory");
    }
}

// ArchivePoint, schema 1, x = 1, y = 0.0, label "a" (8 bytes of double written out).
static const std::vector<std::uint8_t> GoodPoint = {
    0xFF, 0xFF, 0x01, 0x00, 0x0C, 0x00, 'A', 'r', 'c', 'h', 'i', 'v', 'e', 'P', 'o', 'i',
    'n',  't',  1,    0,    0,    0,    0,   0,   0,   0,   0,   0,   0,   0,   1,   'a'};

INSTANTIATE_TEST_SUITE_P(
    Archive,
    DamagedArchive,
    testing::Values(Damage {"Empty", {}, CArchiveException::endOfFile},
                    Damage {"TruncatedInsideObject",
                            std::vector<std::uint8_t>(GoodPoint.begin(), GoodPoint.end() - 5),
                            CArchiveException::endOfFile},
                    Damage {"StringLongerThanData",
                            [] {
                                auto b = GoodPoint;
                                b[30] = 200;
                                return b;
                            }(),
                            CArchiveException::endOfFile},
                    Damage {"UnknownClass",
                            [] {
                                auto b = GoodPoint;
                                b[6] = 'X';
                                return b;
                            }(),
                            CArchiveException::badClass},
                    Damage {"OtherSchema",
                            [] {
                                auto b = GoodPoint;
                                b[2] = 9;
                                return b;
                            }(),
                            CArchiveException::badSchema},
                    Damage {"ClassReferenceToNothing", {0x05, 0x80}, CArchiveException::badIndex},
                    Damage {"ObjectReferenceToNothing", {0x03, 0x00}, CArchiveException::badIndex},
                    Damage {"WrongClass",
                            {0xFF, 0xFF, 0x02, 0x00, 0x0C, 0x00, 'A', 'r', 'c', 'h', 'i', 'v', 'e',
                             'O', 't', 'h', 'e', 'r'},
                            CArchiveException::badClass},
                    Damage {"ClassWithoutFactory",
                            {0xFF, 0xFF, 0xFF, 0xFF, 0x0A, 0x00, 'U', 'n', 'a', 'r', 'c', 'h', 'i',
                             'v', 'e', 'd'},
                            CArchiveException::badClass},
                    Damage {"HugeClassName",
                            {0xFF, 0xFF, 0x01, 0x00, 0xFF, 0xFF},
                            CArchiveException::badClass}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(Archive, SecondReferenceToAnOwnedObjectIsRefused)
{
    ArchivePoint point;
    std::vector<std::uint8_t> bytes;
    {
        CArchive ar(bytes, CArchive::store);
        ar << static_cast<const CObject*>(&point) << static_cast<const CObject*>(&point);
    }
    {
        CArchive in(bytes, CArchive::load);
        std::unique_ptr<CObject> first(in.ReadObject(nullptr));
        EXPECT_THROW(in.ReadObject(nullptr), CArchiveException);
    }
    {
        CArchive in(bytes, CArchive::load);
        std::unique_ptr<CObject> first(in.ReadSharedObject(nullptr));
        EXPECT_EQ(in.ReadSharedObject(nullptr), first.get());
    }
    // An object read only to be skipped is gone: a reference back to it is refused instead of
    // handing out freed memory.
    CArchive in(bytes, CArchive::load);
    in.SkipObject();
    try {
        in.ReadSharedObject(nullptr);
        ADD_FAILURE() << "a reference to a skipped object was taken";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
    }
}

TEST(Archive, WrongDirectionAndUnarchivableClassesAreRefused)
{
    std::vector<std::uint8_t> bytes;
    CArchive out(bytes, CArchive::store);
    std::int32_t v = 0;
    EXPECT_THROW(out >> v, CArchiveException);
    Unarchived plain;
    EXPECT_THROW(out.WriteObject(&plain), CArchiveException);
    CArchive in(bytes, CArchive::load);
    EXPECT_THROW(in << v, CArchiveException);
}

TEST(Archive, WideStringsAreReadAsUtf8)
{
    // 0xFF, 0xFFFE marks a wide string: 2 units "é" and "€".
    std::vector<std::uint8_t> bytes = {0xFF, 0xFE, 0xFF, 0x02, 0xE9, 0x00, 0xAC, 0x20};
    CArchive in(bytes, CArchive::load);
    std::string s;
    in >> s;
    EXPECT_EQ(s, "\xC3\xA9\xE2\x82\xAC");
}

TEST(Archive, EveryTruncationAndByteDamageIsCaught)
{
    ArchiveNode root;
    root.label = std::string(300, 'n');
    auto* mid = new ArchiveNode;
    mid->child = new ArchivePoint;
    root.child = mid;
    std::vector<std::uint8_t> good;
    {
        CArchive ar(good, CArchive::store);
        ar << static_cast<const CObject*>(&root);
    }
    for (std::size_t n = 0; n < good.size(); ++n) {
        std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        CArchive in(cut, CArchive::load);
        EXPECT_THROW(delete in.ReadObject(nullptr), CArchiveException) << "cut at " << n;
    }
    // Any single damaged byte either still reads or raises the archive exception.
    for (std::size_t i = 0; i < good.size(); ++i) {
        for (std::uint8_t v : {std::uint8_t {0x00}, std::uint8_t {0xFF}, std::uint8_t {0x80}}) {
            auto bad = good;
            bad[i] = v;
            CArchive in(bad, CArchive::load);
            try {
                delete in.ReadObject(nullptr);
            } catch (const CArchiveException&) {
            }
        }
    }
}

// A list or an array cut short after some of its objects: those it read are deleted with the
// failure (no owner would see them), and the collection is left empty.
TEST(Archive, ACollectionCutShortDeletesTheObjectsItRead)
{
    const auto cutShort = [](auto& full, auto makeEmpty, auto count, auto drain) {
        std::vector<std::uint8_t> good;
        {
            CArchive ar(good, CArchive::store);
            full.Serialize(ar);
        }
        for (std::size_t n = 0; n < good.size(); ++n) {
            std::vector<std::uint8_t> cut(good.begin(),
                                          good.begin() + static_cast<std::ptrdiff_t>(n));
            CArchive in(cut, CArchive::load);
            auto back = makeEmpty();
            EXPECT_THROW(back.Serialize(in), CArchiveException) << "cut at " << n;
            EXPECT_EQ(count(back), 0) << "cut at " << n;
            EXPECT_EQ(CountedPoint::alive, 3) << "cut at " << n;
        }
        drain(full);
        EXPECT_EQ(CountedPoint::alive, 0);
    };
    CObList list;
    for (int k = 0; k < 3; ++k)
        list.AddTail(new CountedPoint);
    cutShort(
        list, [] { return CObList {}; }, [](const CObList& l) { return l.GetCount(); },
        [](CObList& l) {
            while (l.GetCount() > 0)
                delete l.RemoveTail();
        });
    CObArray array;
    for (int k = 0; k < 3; ++k)
        array.Add(new CountedPoint);
    cutShort(
        array, [] { return CObArray {}; }, [](const CObArray& a) { return a.GetSize(); },
        [](CObArray& a) {
            for (int k = 0; k < a.GetSize(); ++k)
                delete a[k];
            a.RemoveAll();
        });
    // Nested: an array holding an array of two points and a point; the inner array's points go
    // with it when the outer read fails after it.
    CObArray outer;
    auto* inner = new CObArray;
    inner->Add(new CountedPoint);
    inner->Add(new CountedPoint);
    outer.Add(inner);
    outer.Add(new CountedPoint);
    cutShort(
        outer, [] { return CObArray {}; }, [](const CObArray& a) { return a.GetSize(); },
        [](CObArray& a) {
            for (int k = 0; k < a.GetSize(); ++k)
                tav::deleteWithContents(a[k]);
            a.RemoveAll();
        });
}

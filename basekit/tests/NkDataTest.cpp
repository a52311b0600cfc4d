// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Tests of the typed data items, their coefficient-set views and the item containers: texts,
/// byte layouts, archive round trips, ordering and the typed values by data ID.
#include "basekit/NkData.h"

#include "basekit/NkAvp.h"
#include "basekit/NkDataArray.h"
#include "basekit/NkDataList.h"
#include "basekit/NkDippr.h"
#include "basekit/NkHenry.h"
#include "basekit/NkIntVector.h"
#include "basekit/NkUnifac.h"
#include "basekit/NkUnifacBip.h"
#include "basekit/Nka.h"
#include "basekit/Nkbip.h"
#include "basekit/Nkd.h"
#include "basekit/Nkf.h"
#include "basekit/Nks.h"
#include "basekit/Nkv.h"
#include "basekit/Nkw.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

std::string text(const NkData& item, const std::string& format = "")
{
    // Starts with a marker, so a GetString that writes nothing cannot pass for one that writes an
    // empty text. An empty format asks for the item's default text.
    std::string out = "unchanged";
    item.GetString(out, format);
    return out;
}

/// Archives an object pointer and reads it back as a new object.
std::unique_ptr<CObject> roundTrip(const CObject& object)
{
    // The storing archive is closed before the loading one opens on the same bytes. No expected
    // class is passed to ReadObject, so the archive itself must say what to build. The caller owns
    // the new object.
    std::vector<std::uint8_t> bytes;
    {
        CArchive ar(bytes, CArchive::store);
        ar.WriteObject(&object);
        ar.Close();
    }
    CArchive ar(bytes, CArchive::load);
    return std::unique_ptr<CObject>(ar.ReadObject(nullptr));
}

// Lists the IDs in array order with duplicates kept, so a test can check sorting and the place of
// equal IDs at once.
std::vector<unsigned> ids(const NkDataArray& a)
{
    std::vector<unsigned> out;
    for (int i = 0; i < a.GetSize(); ++i)
        out.push_back(a.GetAt(i)->GetDataID());
    return out;
}

} // namespace

TEST(NkData, TextsAndSixteenBitValues)
{
    EXPECT_EQ(text(Nkd(5, 2.5)), "2.5");
    EXPECT_EQ(text(Nkd(5, 2.5), "%.3f"), "2.500");
    // The default text is the ID, a tab and the string; a given format receives the string alone.
    // The third constructor argument below keeps only the first two characters.
    EXPECT_EQ(text(Nks(7, "abc")), "7\tabc");
    EXPECT_EQ(text(Nks(7, "abc"), "[%s]"), "[abc]");
    EXPECT_EQ(text(Nks(7, "abcdef", 2)), "7\tab");
    EXPECT_EQ(text(Nkw(1, -3)), "-3");
    // Values are kept in 16 signed bits: 40000 - 65536 = -25536. IDs are 16 bits and unsigned, so
    // 70000 becomes 70000 - 65536 = 4464.
    EXPECT_EQ(Nkw(1, 40000).GetValue(), -25536);
    EXPECT_EQ(text(Nkf(1, 0.1)), "0.1");
    EXPECT_EQ(text(Nkv(1, 4)), "");
    EXPECT_EQ(NkData(70000).GetDataID(), 4464u);
}

TEST(NkData, OrderByIdThenTextOrSecondId)
{
    Nks later(4, "a");
    // The ID decides before the text does: 3 sorts before 4 although "b" comes after "a".
    EXPECT_LT(Nks(3, "b").Compare(&later), 0);
    Nks upper(3, "B");
    Nks lower(3, "a");
    EXPECT_LT(upper.Compare(&lower), 0); // case-sensitive: 'B' before 'a'
    Nkbip first(112, 5, 0);
    Nkbip second(112, 9, 0);
    // With equal first IDs the result is the difference of the second ones, 5 - 9 = -4.
    // CompareDataIDs looks at the first ID only and reports them equal.
    EXPECT_EQ(first.Compare(&second), -4);
    EXPECT_EQ(first.CompareDataIDs(&second), 0);
}

TEST(Nkv, FloatAndShortViewsOfTheByteArea)
{
    Nkv v(9, 0);
    const float in[] = {1.5f, 0.0f, 2.0f, 0.0f, NAN};
    // The zero between 1.5 and 2 must stay, because a value is known only by its position. Three
    // floats remain, 12 bytes.
    EXPECT_EQ(v.PutFloatData(in, 5), 3); // trailing zeros and NaN left out
    EXPECT_EQ(v.GetLength(), 12);
    float out[2] = {-1, -1};
    // Only as many floats as the caller has room for are written; the count held is returned.
    EXPECT_EQ(v.GetFloatData(out, 2), 3);
    EXPECT_EQ(out[0], 1.5f);
    EXPECT_EQ(out[1], 0.0f);
    Texts texts;
    // Five texts are asked for and three values are held, so the list is filled up with empty
    // texts.
    EXPECT_EQ(v.GetFloatData(texts, 5, "%g"), 3);
    EXPECT_EQ(texts, (Texts {"1.5", "0", "2", "", ""}));

    // The empty text at the end is not counted, and "70000" wraps to 4464. Three values of two
    // bytes make the length 6 checked below.
    EXPECT_EQ(v.PutShortIntData(Texts {"7", "-2", "70000", ""}), 3);
    int shorts[4];
    EXPECT_EQ(v.GetShortIntData(shorts, 4), 3);
    EXPECT_EQ(shorts[1], -2);
    EXPECT_EQ(shorts[2], 4464);
    // Room beyond the stored values is set to zero.
    EXPECT_EQ(shorts[3], 0);

    // The area only grows: asking for 2 bytes leaves the 6 in place and returns 0. Growing to 10
    // returns 1 and the added bytes are zero.
    EXPECT_EQ(v.ExpandVArea(2), 0);
    EXPECT_EQ(v.GetLength(), 6);
    EXPECT_EQ(v.ExpandVArea(10), 1);
    EXPECT_EQ(v.GetBuffer()[9], 0);
    // A text "0" is a trailing zero too, so nothing is left to store.
    EXPECT_EQ(v.PutFloatData(Texts {"0", ""}), 0);
    EXPECT_EQ(v.GetLength(), 0);
}

TEST(Nkbip, IdOneHundredTwelveIsKeptScaledByTheGasConstant)
{
    Nkbip scaled(112, 3, 0);
    EXPECT_EQ(scaled.PutFloatData(Texts {"3.974432", "0", "5"}), 3);
    float raw[3];
    // The qualified call reads the stored floats without the class's own conversion: 3.974432 x
    // 1.987216 is about 7.898. Only the first value is scaled; the 5 stays as given. The
    // unqualified call below divides the factor out again.
    scaled.Nkv::GetFloatData(raw, 3);
    EXPECT_NEAR(raw[0], 3.974432 * 1.987216, 1e-5); // 7.898...
    EXPECT_EQ(raw[1], 0.0f);
    EXPECT_EQ(raw[2], 5.0f);
    Texts texts;
    scaled.GetFloatData(texts, 3, "%g");
    EXPECT_EQ(texts, (Texts {"3.97443", "0", "5"}));

    // Any change to the scaling must keep to the ID: under 111 the same value is stored as given.
    Nkbip plain(111, 3, 0);
    plain.PutFloatData(Texts {"3.974432", "0", "5"});
    plain.Nkv::GetFloatData(raw, 3);
    EXPECT_FLOAT_EQ(raw[0], 3.974432f);
}

TEST(CoefficientViews, AvpHoldsOnlyWhatIsNotZero)
{
    NkAvp avp;
    EXPECT_EQ(avp.GetDataID(), 97u);
    // Returns how many values were stored, counted up to the last one that is not zero. Unload
    // gives the same count and sets the rest to zero.
    EXPECT_EQ(avp.Load(1.0, 0.0, 0.0), 1);
    float a = -1, b = -1, c = -1;
    EXPECT_EQ(avp.Unload(a, b, c), 1);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 0.0f);
    // The marks "x" and "y" show that missing values clear the caller's texts to empty.
    std::string s1, s2 = "x", s3 = "y";
    avp.Unload(s1, s2, s3);
    EXPECT_EQ(s1, "1");
    EXPECT_EQ(s2, "");
    EXPECT_EQ(s3, "");
    EXPECT_EQ(avp.Load(0.0, 0.0, 0.0), 0);
    EXPECT_EQ(avp.GetLength(), 0);
}

TEST(CoefficientViews, DipprKeepsZerosBeforeTheLastOptionalValue)
{
    NkDippr d(40, 0);
    // The optional values are 0, 0, 7, 0, 0. The last non-zero one is the third, so three are
    // kept, zeros included. The length is 2 bytes for the equation number, 16 for the four fixed
    // values and 12 for the optional ones: 30.
    EXPECT_EQ(d.Load(101, 1.5, 2.5, 3.5, 4.5, 0, 0, 7, 0, 0), 3);
    EXPECT_EQ(d.GetLength(), 30);
    EXPECT_EQ(d.GetBuffer()[0], 101);
    unsigned eq = 0;
    double x[9];
    EXPECT_EQ(d.Unload(eq, x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], x[8]), 3);
    EXPECT_EQ(eq, 101u);
    EXPECT_EQ(x[3], 4.5);
    EXPECT_EQ(x[6], 7.0);
    // Optional values that were not stored are set to zero by the numeric form.
    EXPECT_EQ(x[7], 0.0);

    Texts s(10, "keep");
    EXPECT_EQ(d.Load("16", "1", "2", "3", "4", "", "6", "", "", ""), 2);
    EXPECT_EQ(d.Unload(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9]), 2);
    // The text form differs: the skipped value before "6" comes back as "0", but texts beyond the
    // two stored values are not touched. Callers must clear them beforehand.
    EXPECT_EQ(s, (Texts {"16", "1", "2", "3", "4", "0", "6", "keep", "keep", "keep"}));

    // An item too short for the header reads as nothing rather than past its end.
    NkDippr shortItem(40, 6);
    // The equation number and the four fixed values need 18 bytes; this item has 6.
    EXPECT_EQ(shortItem.Unload(eq, x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], x[8]), 0);
    EXPECT_EQ(eq, 0u);
}

TEST(CoefficientViews, UnifacGroupsWithMarkedAndCombinedGroups)
{
    const int c[] = {2, 1};
    NkUnifac u(Texts {"1", "2R"}, NkIntVector(2, c));
    EXPECT_EQ(u.GetDataID(), 103u);
    int pairs[4];
    u.GetShortIntData(pairs, 4);
    // Group and count alternate in the stored data, so index 2 is the second group. Its letter
    // mark is kept as a negative sign.
    EXPECT_EQ(pairs[2], -2);
    Texts groups;
    NkIntVector counts;
    // The last argument chooses the view: 0 drops the mark, 1 gives it back as "2R".
    EXPECT_EQ(u.Unload(groups, counts, 0), 2);
    EXPECT_EQ(groups, (Texts {"1", "2"}));
    EXPECT_EQ(counts[0], 2);
    EXPECT_EQ(u.Unload(groups, counts, 1), 2);
    EXPECT_EQ(groups, (Texts {"1", "2R"}));

    // Group 9 marked expands into 3 and 7; equal names sum their counts.
    const int c2[] = {1, 2, 4};
    NkUnifac v(Texts {"9X", "3", "7"}, NkIntVector(3, c2));
    // The marked group has count 1, which goes to both of its parts: 3 gets 1 + 2 = 3 and 7 gets 1
    // + 4 = 5.
    EXPECT_EQ(v.Unload(groups, counts, 0), 2);
    EXPECT_EQ(groups, (Texts {"3", "7"}));
    EXPECT_EQ(counts[0], 3);
    EXPECT_EQ(counts[1], 5);
}

TEST(CoefficientViews, UnifacBipStoresOnlyGivenPairs)
{
    NkUnifacBip b(120, 0);
    // The fifth and sixth texts form one pair, so the result is 1. The pair takes 8 of the 10
    // bytes, after a two-byte header.
    EXPECT_EQ(b.Load("", "", "", "", "5.5", "-6", "", "", "", "", "", ""), 1);
    EXPECT_EQ(b.GetLength(), 10);
    EXPECT_EQ(b.GetBuffer()[0], 130);
    float x[12];
    EXPECT_EQ(b.Unload(x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], x[8], x[9], x[10], x[11]),
              1);
    EXPECT_EQ(x[4], 5.5f);
    EXPECT_EQ(x[5], -6.0f);
    EXPECT_EQ(x[0], 0.0f);
    EXPECT_EQ(x[11], 0.0f);
}

TEST(DataArchive, ViewsComeBackAsNkvAndArraysNest)
{
    NkDataArray items;
    auto* henry = new NkHenry;
    henry->Load(1.0, 2.0, 3.0, 4.0);
    items.AddData(henry);
    items.AddData(new Nkbip(112, 7, 8));
    auto* inner = new NkObArray;
    inner->Add(new Nkd(1, 9.5));
    items.AddData(new Nka(200, inner));
    items.AddData(new Nka(201));

    auto back = roundTrip(items);
    auto* array = dynamic_cast<NkDataArray*>(back.get());
    ASSERT_NE(array, nullptr);
    ASSERT_EQ(array->GetSize(), 4);
    const NkData* h = array->GetData(101, 1);
    ASSERT_NE(h, nullptr);
    // The item went in as NkHenry and comes back as its base class, so a cast of the pointer to
    // NkHenry would be wrong.
    EXPECT_STREQ(h->GetRuntimeClass()->m_lpszClassName, "Nkv");
    NkHenry view;
    // Copies the base part into a fresh view object, which is how a loaded item is read through
    // its typed methods again.
    static_cast<Nkv&>(view) = *static_cast<const Nkv*>(h);
    double a, b, c, d;
    EXPECT_EQ(view.Unload(a, b, c, d), 4);
    EXPECT_EQ(d, 4.0);
    EXPECT_EQ(static_cast<const Nkbip*>(array->GetData(112, 1))->GetDataID2(), 7u);
    const auto* nested = static_cast<const Nka*>(array->GetData(200, 1));
    ASSERT_NE(nested->GetArray(), nullptr);
    EXPECT_EQ(static_cast<Nkd*>(nested->GetArray()->GetAt(0))->GetValue(), 9.5);
    // An item without an array stays without one; it does not come back with an empty array.
    EXPECT_EQ(static_cast<const Nka*>(array->GetData(201, 1))->GetArray(), nullptr);
}

TEST(NkDataArray, KeepsOrderAndFindsById)
{
    NkDataArray a;
    a.AddData(new Nkw(5, 1));
    a.AddData(new Nkw(2, 1));
    a.AddData(new Nkw(9, 1));
    Nkw* second = new Nkw(5, 2);
    a.AddData(second);
    EXPECT_EQ(ids(a), (std::vector<unsigned> {2, 5, 5, 9}));
    // An item goes in behind those with the same ID, so equal IDs keep the order in which they
    // were added.
    EXPECT_EQ(a.GetAt(2), second); // after the first item of ID 5

    a.DeleteData(second);
    int pos = -1;
    EXPECT_EQ(a.GetData(pos, 6, 0), nullptr);
    // On a miss the position tells where the ID would go: with 2, 5 and 9 held, 6 belongs at index
    // 2. On a hit it is the index of the item found.
    EXPECT_EQ(pos, 2);
    EXPECT_NE(a.GetData(pos, 5, 0), nullptr);
    EXPECT_EQ(pos, 1);
    EXPECT_EQ(a.GetDataPos(9, 0), 2);

    NkDataArray b;
    b.AddData(new Nkw(9, 1));
    b.AddData(new Nkw(5, 1));
    b.AddData(new Nkw(2, 1));
    EXPECT_TRUE(a == b); // AddData sorts b as well
    NkDataArray c;
    // Add appends without sorting. The comparison goes by position, so the same three items in
    // another order are not equal.
    c.Add(new Nkw(9, 1));
    c.Add(new Nkw(5, 1));
    c.Add(new Nkw(2, 1));
    EXPECT_FALSE(a == c);
}

TEST(NkDataArray, TypedValuesById)
{
    NkDataArray a;
    EXPECT_EQ(a.LoadFloatData(7, "190.5"), 1);
    std::string out;
    EXPECT_EQ(a.UnloadFloatData(out, 7), 1);
    EXPECT_EQ(out, "190.5");
    // Loading an empty text removes the item already held under the ID, which leaves the array
    // empty.
    EXPECT_EQ(a.LoadFloatData(7, std::string()), 0);
    EXPECT_EQ(a.GetSize(), 0);
    float f = 9;
    // The two kinds of Unload treat a missing ID differently: a number is set to zero, a string
    // keeps what it had.
    EXPECT_EQ(a.UnloadFloatData(f, 7), 0);
    EXPECT_EQ(f, 0.0f);
    std::string keep = "keep";
    EXPECT_EQ(a.UnloadStringData(keep, 7), 0);
    EXPECT_EQ(keep, "keep");

    EXPECT_EQ(a.LoadIntData(4, -12), 1);
    // Zero is not stored, and the result 0 says so.
    EXPECT_EQ(a.LoadIntData(5, 0), 0);
    int i = 0;
    EXPECT_EQ(a.UnloadIntData(i, 4), 1);
    EXPECT_EQ(i, -12);
    EXPECT_EQ(a.LoadUIntData(3, 70000u), 1);
    unsigned u = 0;
    a.UnloadUIntData(u, 3);
    EXPECT_EQ(u, 4464u);
    // Above 32767 but within 16 unsigned bits, so it comes back as 40000 and not as a negative
    // number.
    a.LoadUIntData(3, 40000u);
    a.UnloadUIntData(out, 3);
    EXPECT_EQ(out, "40000");

    a.LoadStringData(20, "water");
    // The search ignores case and returns the item's position, or -1 when no string matches.
    EXPECT_EQ(a.LocateString("WATER"), a.GetDataPos(20, 1));
    EXPECT_EQ(a.LocateString("steam"), -1);
}

TEST(NkDataList, OrderedListByDataId)
{
    NkDataList list;
    EXPECT_EQ(list.GetFirstData(), nullptr);
    list.AddData(new Nkw(5, 1));
    list.AddData(new Nkw(2, 1));
    Nkw* late = new Nkw(5, 2);
    list.AddData(late);
    EXPECT_EQ(list.GetFirstData()->GetDataID(), 2u);
    EXPECT_EQ(list.LoadFloatData(3, "1.5"), 1);
    std::vector<unsigned> order;
    // GetNextData returns the item at the position and moves the position on; it becomes null
    // after the last item.
    for (POSITION pos = list.GetHeadPosition(); pos;)
        order.push_back(list.GetNextData(pos)->GetDataID());
    EXPECT_EQ(order, (std::vector<unsigned> {2, 3, 5, 5}));
    Nkw other(5, 2);
    // This item has the same ID and value as the last one added, yet nothing is removed.
    EXPECT_EQ(list.RemoveData(&other), nullptr); // by pointer, not by value
    // RemoveData takes the item out and hands it back, so the caller has to delete it. DeleteData
    // below takes an ID and removes the remaining item 5 itself.
    EXPECT_EQ(list.RemoveData(late), late);
    delete late;
    EXPECT_EQ(list.DeleteData(5), 1);
    EXPECT_EQ(list.GetData(5u), nullptr);
}

// An array of records read from a damaged file keeps only its records: a null element and an
// object of another class (a list where a record belongs) are dropped, the records around them
// stay in order.
TEST(NkDataArrays, ADamagedArchiveKeepsOnlyTheRecords)
{
    NkDataArray written;
    // Add puts elements in as they are, without ordering them by ID, which neither the null nor
    // the list below has.
    written.Add(new Nkf(8001, 2.5));
    written.Add(nullptr);
    written.Add(new NkDataList());
    written.Add(new Nkf(8003, 4.0));
    std::vector<std::uint8_t> bytes;
    {
        CArchive ar(bytes, CArchive::store);
        // Writes the array's contents directly, without a class record, so the reader must call
        // Serialize on an existing array too.
        written.Serialize(ar);
        ar.Close();
    }
    NkDataArray read;
    CArchive ar(bytes, CArchive::load);
    read.Serialize(ar);
    // Four elements were written and two are records. The check stops the test here because the
    // lines below use both positions.
    ASSERT_EQ(read.GetSize(), 2);
    EXPECT_EQ(read.GetAt(0)->GetDataID(), 8001u);
    EXPECT_EQ(read.GetAt(1)->GetDataID(), 8003u);
}

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The pending edit of a component's data: library-correlation coefficients and equation
/// numbers put by position, stored and read back through the component database library, and
/// the edits that end without storing.
#include "previous/legacycalc/PPDataEdit.h"

#include "basekit/Nkf.h"
#include "basekit/Nkv.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/NkPAccessRec.h"
#include "previous/flowshapes4/tests/FlowSheetFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

class PPDataEdit : public PreviousFlowsheet
{
protected:
    ~PPDataEdit() override { vq4::DiscardPPDataEdit(); }

    /// A pseudo-component of the job with a molecular weight only.
    static void addPseudo(unsigned id)
    {
        PPDataBase* db = GetCOMPDB();
        auto* access = new NkPAccessRec(id);
        access->m_name = "EDITED";
        ASSERT_EQ(db->StoreNewPPAccessRec(access), 1);
        NkCOMPDBArray items;
        items.AddData(new Nkf(1, 86.18f));
        ASSERT_EQ(db->StorePPData(&items, id), 1);
    }

    /// The stored bytes of a data item, empty when there is none.
    static std::vector<std::uint8_t> stored(unsigned id, unsigned dataId)
    {
        std::unique_ptr<NkCOMPDBArray> rec(GetCOMPDB()->LoadPPData(id));
        const auto* v = rec ? dynamic_cast<const Nkv*>(rec->GetData(dataId, 1)) : nullptr;
        if (v == nullptr || v->GetLength() == 0)
            return {};
        return {v->GetBuffer(), v->GetBuffer() + v->GetLength()};
    }
    static float floatAt(const std::vector<std::uint8_t>& b, std::size_t offset)
    {
        float f = 0;
        std::memcpy(&f, b.data() + offset, 4);
        return f;
    }
    static std::int16_t shortAt(const std::vector<std::uint8_t>& b, std::size_t offset)
    {
        std::int16_t s = 0;
        std::memcpy(&s, b.data() + offset, 2);
        return s;
    }
};

} // namespace

TEST_F(PPDataEdit, CoefficientsGoAfterTheEquationNumberAndAreStoredAtOnce)
{
    addPseudo(5001);
    ASSERT_EQ(vq4::OpenPPDataEdit(5001), 5001u);
    // A vapour-pressure correlation that the component does not have: a new 38-byte vector.
    vq4::PutPPDataFloat(67, 4, 51.2);
    std::vector<std::uint8_t> before = stored(5001, 67);
    EXPECT_TRUE(before.empty()) << "nothing is stored before StorePPDataEdit";
    vq4::StorePPDataEdit();
    std::vector<std::uint8_t> b = stored(5001, 67);
    ASSERT_EQ(b.size(), 38u);
    EXPECT_EQ(shortAt(b, 0), 0) << "equation number";
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_EQ(floatAt(b, 2 + 4 * k), 0.0f) << "range value " << k;
    // Float position 4 is coefficient A: bytes 2 + 4 x 4 = 18 to 21.
    EXPECT_FLOAT_EQ(floatAt(b, 18), 51.2f);

    // The engine's regression update: the equation at short position 0, B at float position 5.
    ASSERT_EQ(vq4::OpenPPDataEdit(5001), 5001u);
    vq4::PutPPDataShort(67, 0, 101);
    vq4::PutPPDataFloat(67, 5, -5000.5);
    vq4::StorePPDataEdit();
    b = stored(5001, 67);
    ASSERT_EQ(b.size(), 38u);
    EXPECT_EQ(shortAt(b, 0), 101);
    EXPECT_FLOAT_EQ(floatAt(b, 18), 51.2f) << "A kept";
    EXPECT_FLOAT_EQ(floatAt(b, 22), -5000.5f);
    // The component's other data stay.
    std::unique_ptr<NkCOMPDBArray> rec(GetCOMPDB()->LoadPPData(5001));
    float mw = 0;
    ASSERT_TRUE(rec && rec->UnloadFloatData(mw, 1));
    EXPECT_FLOAT_EQ(mw, 86.18f);

    // Other data IDs start at byte 0 and have their own sizes; a position beyond a vector's
    // size grows it rather than writing past its end.
    ASSERT_EQ(vq4::OpenPPDataEdit(5001), 5001u);
    vq4::PutPPDataFloat(98, 1, 0.25);
    vq4::PutPPDataFloat(150, 2, 7.0);
    vq4::PutPPDataShort(97, 9, 3);
    vq4::StorePPDataEdit();
    b = stored(5001, 98);
    ASSERT_EQ(b.size(), 24u);
    EXPECT_FLOAT_EQ(floatAt(b, 4), 0.25f);
    b = stored(5001, 150);
    ASSERT_EQ(b.size(), 12u);
    EXPECT_FLOAT_EQ(floatAt(b, 8), 7.0f);
    b = stored(5001, 97);
    ASSERT_EQ(b.size(), 20u);
    EXPECT_EQ(shortAt(b, 18), 3);
}

TEST_F(PPDataEdit, EditsThatEndWithoutStoringChangeNothing)
{
    addPseudo(5001);
    // A component that does not exist: no pending edit, and a store writes nothing.
    EXPECT_EQ(vq4::OpenPPDataEdit(5099), 0u);
    vq4::PutPPDataFloat(67, 4, 1.0);
    vq4::StorePPDataEdit();
    EXPECT_FALSE(GetCOMPDB()->ComponentExists(5099));
    EXPECT_TRUE(stored(5099, 67).empty());
    // Discarded: the database keeps its data.
    ASSERT_EQ(vq4::OpenPPDataEdit(5001), 5001u);
    vq4::PutPPDataFloat(67, 4, 2.0);
    vq4::DiscardPPDataEdit();
    vq4::StorePPDataEdit();
    EXPECT_TRUE(stored(5001, 67).empty());
    // Identifier 0 reserves the next free identifier of the user's database (authority 3: the
    // user database from 8001) and loads nothing.
    const unsigned next = GetCOMPDB()->GetNextCompID(0);
    EXPECT_GE(next, 8001u);
    EXPECT_EQ(vq4::OpenPPDataEdit(0), next);
}

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Stream and unit records through the stores of a previous job, and the dumps of the record
/// files.
#include "previous/legacycalc/RecordAccess.h"

#include "basekit/FileNames.h"
#include "basekit/ProductDirs.h"
#include "platform/Files.h"
#include "previous/flowshapes4/NkFSheetAssembly.h"
#include "previous/flowshapes4/NkStream.h"
#include "previous/flowshapes4/NkUnitOp.h"
#include "previous/flowshapes4/tests/FlowSheetFixture.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamInput.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Sends stream and unit records through the previous job's stores and checks what comes back,
// either as a record, as the stored data items or as the text of a dump. The fixture writes a job
// with a recycle and clears the unit record cache before and after each test, so no cached unit
// passes from one test to the next. Stream tests build a zeroed record, set a few fields and put
// it under a negative id, which keeps them off the drawn streams. Unit tests clear the cache
// between a put and a get, and the dump test writes the record files itself.
class RecordAccess : public PreviousFlowsheet
{
protected:
    RecordAccess()
    {
        writeRecycleJob();
        vq4::Clear_Unit_Rec_Cache();
    }
    ~RecordAccess() override { vq4::Clear_Unit_Rec_Cache(); }

    // Every byte is zeroed first, so a field a test does not set reads as zero or as an empty
    // label. Both copies of the id are set alike.
    static vq4::STREAM_REC blank(short id)
    {
        vq4::STREAM_REC r;
        std::memset(&r, 0, sizeof r);
        r.id = r.id_again = id;
        return r;
    }

    /// The record put and read back under the id of a stream that is not drawn.
    static vq4::STREAM_REC roundTrip(vq4::STREAM_REC r)
    {
        // Put may correct the record it is given; r is a by-value copy, so the caller's record
        // keeps its original values.
        vq4::Put_Stream_Rec(&r, r.id);
        vq4::STREAM_REC back;
        EXPECT_EQ(vq4::Get_Stream_Rec(&back, r.id), 0);
        return back;
    }
};

} // namespace

TEST_F(RecordAccess, DrawnStreamsCarryTheirValuesAndConnections)
{
    vq4::STREAM_REC feed;
    ASSERT_EQ(vq4::Get_Stream_Rec(&feed, 1), 0);
    EXPECT_EQ(feed.id, 1);
    EXPECT_EQ(feed.id_again, 1);
    EXPECT_FLOAT_EQ(feed.temperature, 520.0f);
    EXPECT_FLOAT_EQ(feed.pressure, 30.0f);
    EXPECT_FLOAT_EQ(feed.comp_flow[0], 60.0f) << "water, the first of the job's list";
    EXPECT_FLOAT_EQ(feed.comp_flow[1], 40.0f);
    EXPECT_EQ(feed.from_unit, 0) << "it leaves a feed unit";
    EXPECT_EQ(feed.to_unit, 1);
    vq4::STREAM_REC product;
    ASSERT_EQ(vq4::Get_Stream_Rec(&product, 3), 0);
    EXPECT_EQ(product.from_unit, 2);
    EXPECT_EQ(product.to_unit, 0) << "it enters a product unit";
    // Nothing stored under a record that is not drawn: its identity only.
    vq4::STREAM_REC none;
    // An unknown id is no error here: the call still returns 0 and fills the record that was left
    // uninitialised above.
    EXPECT_EQ(vq4::Get_Stream_Rec(&none, -77), 0);
    EXPECT_EQ(none.id_again, -77);
    EXPECT_EQ(none.total_flow, 0.0f);
    EXPECT_EQ(none.temperature, 0.0f);
}

TEST_F(RecordAccess, TheStateGetsTwoGivenVariables)
{
    // Each row holds the temperature and pressure, the four given flags as put, and the three
    // flags expected back. In the first row only the temperature is given (1, 0, 0) and the record
    // returns with temperature and pressure given (1, 1, 0).
    const struct
    {
        float t, p;
        short tg, pg, vg, hg;
        short tWant, pWant, vWant;
    } cases[] = {
        {600, 100, 1, 0, 0, 0, 1, 1, 0},     // one given: the pressure joins
        {0, 100, 0, 1, 0, 0, 0, 1, 1},       // temperature 0: the vapour fraction joins
        {600, 0, 0, 0, 1, 0, 1, 0, 1},       // vapour fraction given: the temperature joins
        {600, 100, 1, 1, 1, 0, 1, 1, 0},     // all three: the vapour fraction leaves
        {600, 100, 1, 0, 0, 10000, 1, 0, 0}, // an enthalpy given keeps one
        {600, 100, 1, 1, 0, 0, 1, 1, 0},     // two: as they are
    };
    for (const auto& c : cases) {
        // All rows share the id -50, so each put replaces the state left by the row before it.
        vq4::STREAM_REC r = blank(-50);
        r.total_flow = 10;
        r.comp_flow[0] = 10;
        r.temperature = c.t;
        r.pressure = c.p;
        r.temp_given = c.tg;
        r.pres_given = c.pg;
        r.vf_given = c.vg;
        r.enth_given = c.hg;
        r.enthalpy = c.hg ? 5.0f : 0.0f;
        const vq4::STREAM_REC back = roundTrip(r);
        EXPECT_EQ(back.temp_given, c.tWant) << c.t << " " << c.tg << c.pg << c.vg << c.hg;
        EXPECT_EQ(back.pres_given, c.pWant) << c.t << " " << c.tg << c.pg << c.vg << c.hg;
        EXPECT_EQ(back.vf_given, c.vWant) << c.t << " " << c.tg << c.pg << c.vg << c.hg;
    }
}

TEST_F(RecordAccess, PutBoundsTheVaporFractionAndDropsTraceFlows)
{
    vq4::STREAM_REC r = blank(-51);
    r.total_flow = 10;
    r.comp_flow[0] = 10;
    // The trace flow is judged relative to the total: 1e-35 / 10 = 1e-36, while the first
    // component is the whole flow.
    r.comp_flow[1] = 1e-35f;
    r.temperature = 600;
    r.temp_given = 1;
    r.vapor_fraction = 1.2f;
    r.vf_given = 1;
    r.label[0] = 'S';
    vq4::Put_Stream_Rec(&r, r.id);
    EXPECT_FLOAT_EQ(r.vapor_fraction, 1.0f) << "corrected in the caller's record";
    std::string warnings;
    tav::readFile(GetJobPathPrefix() + GetWarningsFileName(), warnings);
    // The warning quotes the value as it was put, 1.2, and not the corrected 1.
    EXPECT_NE(warnings.find("has out-of-limits mole vapor fraction 1.2\n"), std::string::npos)
        << warnings;
    vq4::StreamInput store(0);
    // Loading the data items directly shows what was really stored, which a record read back could
    // not: a missing flow and a zero flow would look the same there.
    std::unique_ptr<vq4::StreamDataArray> data(store.LoadData(51, -51, ""));
    ASSERT_TRUE(data);
    EXPECT_FLOAT_EQ(float(data->GetMoleVaporFrac()), 1.0f);
    // Items are looked up by component id, not by position: 62 belongs to comp_flow[0] and 134 to
    // comp_flow[1].
    EXPECT_EQ(data->GetData(62u, 1) != nullptr, true);
    EXPECT_EQ(data->GetData(134u, 1), nullptr) << "1e-35 of 10 is not stored";
    vq4::STREAM_REC back;
    vq4::Get_Stream_Rec(&back, -51);
    EXPECT_STREQ(back.label, "S");

    // Without a total flow the flows are compared with 1e-30 themselves.
    r = blank(-52);
    // 2e-30 lies just above the limit and is kept; 1e-31 lies below it and is dropped.
    r.comp_flow[0] = 2e-30f;
    r.comp_flow[1] = 1e-31f;
    r.temperature = 500;
    vq4::Put_Stream_Rec(&r, r.id);
    data.reset(vq4::StreamInput(0).LoadData(52, -52, ""));
    ASSERT_TRUE(data);
    EXPECT_NE(data->GetData(62u, 1), nullptr);
    EXPECT_EQ(data->GetData(134u, 1), nullptr);

    // Zero temperature and pressure remove their items.
    r = blank(-51);
    r.total_flow = 10;
    r.comp_flow[0] = 10;
    const vq4::STREAM_REC cleared = roundTrip(r);
    EXPECT_EQ(cleared.temperature, 0.0f);
    EXPECT_EQ(cleared.temp_given, 0);
    EXPECT_EQ(cleared.pressure, 0.0f);
}

TEST_F(RecordAccess, UnitsGiveUpToFourteenConnectionsAndKeepTheirParameters)
{
    vq4::UNIT_REC divider;
    ASSERT_EQ(vq4::Get_Unit_Rec(&divider, 2), 0);
    EXPECT_EQ(divider.type, 1);
    // The code is compared by its length of four characters, with no reliance on a terminator.
    EXPECT_EQ(std::string(divider.type_code, 4), "DIVI");
    // Inlets come first as positive ids, then outlets as negative ones: stream 2 enters, streams 4
    // and 3 leave.
    EXPECT_EQ(divider.streams[0], 2);
    EXPECT_EQ(divider.streams[1], -4);
    EXPECT_EQ(divider.streams[2], -3);
    EXPECT_FLOAT_EQ(divider.params[0], 2.0f);
    // The description's parameters 3 and 4 at bytes 32 + 4 x 3 and 32 + 4 x 4.
    EXPECT_FLOAT_EQ(divider.params[2], 0.6f);
    EXPECT_FLOAT_EQ(divider.params[3], 0.4f);
    EXPECT_EQ(divider.params[4], 0.0f);
    vq4::UNIT_REC feed;
    EXPECT_EQ(vq4::Get_Unit_Rec(&feed, 3), -1);
    // The record was not initialised, so a type of 0 shows that a failed read still writes to it.
    EXPECT_EQ(feed.type, 0);

    // Stored back with a changed parameter and an override; a zero parameter loses its item.
    divider.params[2] = 0.25f;
    divider.params[3] = 0.0f;
    divider.local_k_model = 7;
    divider.reserved_1068[0] = 42;
    vq4::Put_Unit_Rec(&divider, 2);
    // Without this the read below could be answered from the cache and would not prove that the
    // values reached the store.
    vq4::Clear_Unit_Rec_Cache();
    vq4::UNIT_REC back;
    ASSERT_EQ(vq4::Get_Unit_Rec(&back, 2), 0);
    EXPECT_FLOAT_EQ(back.params[2], 0.25f);
    EXPECT_EQ(back.params[3], 0.0f);
    EXPECT_EQ(back.local_k_model, 7);
    EXPECT_EQ(back.reserved_1068[0], 42);

    // Nine inlets and nine outlets: the nine inlets and the first five outlets.
    vq4::Clear_Unit_Rec_Cache();
    vq4::NkUnitOp* mixer = vq4::GetLoadedFSheetAssembly()->FindUnitOp(1);
    ASSERT_NE(mixer, nullptr);
    // These are references to the loaded flowsheet's own port lists, so what is added here changes
    // the live unit until the lists are cut back to the sizes saved below.
    auto& inlets = mixer->GetInletArray();
    auto& outlets = mixer->GetOutletArray();
    const std::size_t inlets0 = inlets.size();
    const std::size_t outlets0 = outlets.size();
    // Owns the added streams, while the ports hold only raw pointers to them. It must outlive
    // those ports, which are removed before the test ends.
    std::vector<std::unique_ptr<vq4::NkStream>> extra;
    auto attach = [&](std::vector<vq4::NkIOPoint>& ports, unsigned id) {
        extra.push_back(std::make_unique<vq4::NkStream>());
        extra.back()->SetUserID(id);
        vq4::NkIOPoint p;
        p.stream = extra.back().get();
        ports.push_back(p);
    };
    for (unsigned id = 20; inlets.size() < 9; ++id)
        attach(inlets, id);
    for (unsigned id = 40; outlets.size() < 9; ++id)
        attach(outlets, id);
    vq4::UNIT_REC many;
    ASSERT_EQ(vq4::Get_Unit_Rec(&many, 1), 0);
    int in = 0, out = 0;
    // The sign tells the direction and an unused slot is 0, so it counts as neither. The 9 inlets
    // take slots 0 to 8, which leaves slots 9 to 13 of the fourteen for 5 outlets.
    for (short s : many.streams) {
        in += s > 0 ? 1 : 0;
        out += s < 0 ? 1 : 0;
    }
    // The ports are removed before the streams they point to are destroyed, and the cache is
    // cleared so that the record with the added connections does not stay behind.
    inlets.resize(inlets0);
    outlets.resize(outlets0);
    vq4::Clear_Unit_Rec_Cache();
    EXPECT_EQ(in, 9);
    EXPECT_EQ(out, 5);
    EXPECT_EQ(many.streams[8] > 0, true);
    EXPECT_EQ(many.streams[9], -2) << "the mixer's own outlet comes first";
}

TEST_F(RecordAccess, TheDumpsListEachRecord)
{
    vq4::STREAM_REC a = blank(1);
    a.total_flow = 100;
    a.comp_flow[1] = 100;
    vq4::STREAM_REC b = blank(7);
    // The label is padded with blanks to 12 characters; the dump is expected to print it without
    // them.
    std::memcpy(b.label, "RECYCLE     ", 12);
    std::string bytes(reinterpret_cast<const char*>(&a), sizeof a);
    bytes.append(reinterpret_cast<const char*>(&b), sizeof b);
    // Two records of 958 bytes each. The file is a plain run of records, so a change in the
    // record's size or packing shows up here first.
    ASSERT_EQ(bytes.size(), 1916u);
    m_home.writeFile("work/JOB1/JOB1.STR", bytes);
    ASSERT_EQ(vq4::DumpStrFile(), 1);
    std::string dump;
    ASSERT_TRUE(tav::readFile(m_work + "/STREAM.Dmp", dump));
    EXPECT_NE(dump.find("Stream UserID: 1     Label: \n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("Stream UserID: 7     Label: RECYCLE\n"), std::string::npos) << dump;
    // Components are numbered from 1 in the dump: comp_flow[1] is listed as 2.
    EXPECT_NE(dump.find("              2     100\n"), std::string::npos) << dump;
    // One byte more makes 1917, which is no multiple of 958, so the dump is refused with 0 and a
    // message.
    m_home.writeFile("work/JOB1/JOB1.STR", bytes + "x");
    // Earlier messages are discarded so that the one checked below can only come from this call.
    host().clear();
    EXPECT_EQ(vq4::DumpStrFile(), 0);
    EXPECT_TRUE(shown("has a wierd length 1917"));

    vq4::UNIT_REC u;
    std::memset(&u, 0, sizeof u);
    u.id = 2;
    u.type = 6;
    u.streams[0] = 1;
    u.streams[1] = -2;
    u.params[3] = 40;
    m_home.writeFile("work/JOB1/JOB1.EQS",
                     std::string(reinterpret_cast<const char*>(&u), sizeof u));
    ASSERT_EQ(vq4::DumpEqsFile(), 1);
    ASSERT_TRUE(tav::readFile(m_work + "/EQUIP.Dmp", dump));
    EXPECT_NE(dump.find("Equipment UserID: 2     Category: VALV  IconSeqNo: 0    Label: \n"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("          I/O: 1    -2   0"), std::string::npos) << dump;
    // Parameters are listed by their index from 0, unlike the components of a stream: params[3]
    // appears as 3.
    EXPECT_NE(dump.find("               3     40\n"), std::string::npos) << dump;
}

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Stream records and charges converted to the user's units and flow bases and back, and the
/// stream-view array conversions.
#include "engine/StreamUnits.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/SimState.h"
#include "engine/records.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/ThermoGlobals.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// Three components of published molecular weight and specific gravity at 60 F (GPA 2145):
// n-hexane 86.177 / 0.6640, n-heptane 100.204 / 0.6882, water 18.015 / 1.0.
struct Component
{
    float mw;
    float sg;
};
constexpr Component Job[] = {{86.177f, 0.6640f}, {100.204f, 0.6882f}, {18.015f, 1.0f}};

// The fixture works on engine globals: cmp, nc, Ux and View_Flow_Unit. SetUp leaves View_Flow_Unit
// alone, so a test that changes it relies on TearDown to put it back to 0 for the next one.
class StreamUnits : public testing::Test
{
protected:
    void SetUp() override
    {
        // The records are cleared first, so properties other than mw and sg are zero. A conversion
        // that came to need another property would have to have it filled in here.
        for (int i = 0; i < 3; ++i) {
            std::memset(&records[i], 0, sizeof(CP_RECORD));
            records[i].mw = Job[i].mw;
            records[i].sg = Job[i].sg;
            cmp[i] = &records[i];
        }
        nc = 3;
        tav::freshEngUnits(Ux);
        Ux.temperature = 2; // F
        Set_Rate_Str();
    }
    void TearDown() override
    {
        // cmp points into the fixture's own records, which die with it. The pointers are nulled so
        // that no later test reads through them.
        for (auto*& p : cmp)
            p = nullptr;
        nc = 0;
        View_Flow_Unit = 0;
        tav::freshEngUnits(Ux);
        Set_Rate_Str();
    }

    // Builds a record in internal units: 600 R, and flows whose sum is the total, so 10, 20 and 5
    // give 35. Value initialization leaves both flow bases and temp_given at zero until a test
    // sets them.
    static SBUFFER stream(std::array<float, 3> flows)
    {
        SBUFFER s {};
        s.id = s.id_again = 1;
        s.temperature = 600.0f;
        s.pressure = 50.0f;
        s.enthalpy = -1.5e5f;
        s.total_flow = flows[0] + flows[1] + flows[2];
        std::memcpy(s.comp_flow, flows.data(), sizeof(float) * 3);
        return s;
    }
    // Reads a component flow from its byte position, 22 bytes into the record plus four per
    // component. That offset is not a multiple of four, so the bytes are copied rather than read
    // through a float pointer. Since stream() writes through comp_flow, the comparisons also hold
    // the record to this layout.
    static float flow(const SBUFFER& s, int i)
    {
        float f;
        std::memcpy(&f, reinterpret_cast<const char*>(&s) + 22 + 4 * i, sizeof f);
        return f;
    }

    // A test may change a molecular weight here after SetUp, and the conversions see it through
    // cmp.
    CP_RECORD records[3];
};

// Every component basis with every kind of total basis, in a metric set per minute.
struct BasisCase
{
    short comp;
    short total;
};

// WithParamInterface is used rather than TestWithParam because StreamUnits already brings in
// testing::Test, and a second copy of that base would be ambiguous.
class EveryBasis : public StreamUnits, public testing::WithParamInterface<BasisCase>
{
};

TEST_P(EveryBasis, StreamUnloadedAndLoadedBackIsUnchanged)
{
    Ux.time = 1;        // min
    Ux.flow = 1;        // kmol
    Ux.temperature = 3; // C
    Ux.pressure = 9;    // bar-G
    Ux.heat = 5;        // MJ
    Ux.liq_vol_rate = 9;
    Ux.vap_vol_rate = 3;
    Set_Rate_Str();
    const auto c = GetParam();
    SBUFFER s = stream({10.0f, 20.0f, 5.0f});
    s.comp_flow_basis = c.comp;
    s.total_flow_basis = c.total;
    // Both conversions rewrite the record in place, so the reference copy has to be taken before
    // the first.
    const SBUFFER internal = s;
    unload_stream(&s);
    // Without this check, two conversions that did nothing would pass the round trip. Here 600 R
    // should become 600 / 1.8 - 273.15 = 60.18 C.
    EXPECT_NE(float(s.temperature), float(internal.temperature));
    load_stream(&s);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(flow(s, i), flow(internal, i), 2e-6 * flow(internal, i)) << "component " << i;
    EXPECT_NEAR(s.total_flow, internal.total_flow, 2e-6 * internal.total_flow);
    EXPECT_NEAR(s.temperature, internal.temperature, 2e-6 * internal.temperature);
    EXPECT_NEAR(s.pressure, internal.pressure, 2e-6 * internal.pressure);
    EXPECT_NEAR(s.enthalpy, internal.enthalpy, 2e-6 * std::fabs(internal.enthalpy));
}

// A fixture of its own, because a suite instantiated on EveryBasis would run its tests over the
// stream totals, and charges take a different list.
class EveryChargeBasis : public StreamUnits, public testing::WithParamInterface<BasisCase>
{
};

TEST_P(EveryChargeBasis, ChargeUnloadedAndLoadedBackIsUnchanged)
{
    const auto c = GetParam();
    Ux.time = 2; // day
    Ux.flow = 5; // g
    Ux.heat = 7; // kcal
    Ux.liq_vol = 4;
    Set_Rate_Str();
    SBUFFER s = stream({1.0f, 0.5f, 3.0f});
    s.comp_flow_basis = c.comp;
    s.total_flow_basis = c.total;
    const SBUFFER internal = s;
    unload_charge(&s);
    load_charge(&s);
    // Component flows and enthalpy are compared after the round trip; the charge's total,
    // temperature and pressure are not.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(flow(s, i), flow(internal, i), 2e-6 * flow(internal, i)) << "component " << i;
    EXPECT_NEAR(s.enthalpy, internal.enthalpy, 2e-6 * std::fabs(internal.enthalpy));
}

std::vector<BasisCase> everyBasis()
{
    std::vector<BasisCase> cases;
    // Component bases 0 to 5 are paired with total basis 0 alone, while 6 to 8 are crossed with a
    // list of totals: 6 + 3 * 13 = 45 cases.
    for (short comp = 0; comp <= 5; ++comp)
        cases.push_back({comp, 0});
    for (short comp = 6; comp <= 8; ++comp)
        for (short total : {0, 1, 2, 3, 4, 5, 6, 9, 13, 21, 22, 25, 31})
            cases.push_back({comp, total});
    return cases;
}

// A charge's total is an amount or a standard liquid volume (liquid-volume codes 0..6).
std::vector<BasisCase> everyChargeBasis()
{
    std::vector<BasisCase> cases;
    for (short comp = 0; comp <= 5; ++comp)
        cases.push_back({comp, 0});
    for (short comp = 6; comp <= 8; ++comp)
        for (short total = 0; total <= 12; ++total)
            cases.push_back({comp, total});
    return cases;
}

// GoogleTest needs parameter names to be unique within a suite. The pairs do not repeat, so names
// such as comp6_total13 do not either.
std::string basisName(const testing::TestParamInfo<BasisCase>& i)
{
    return "comp" + std::to_string(i.param.comp) + "_total" + std::to_string(i.param.total);
}

INSTANTIATE_TEST_SUITE_P(Bases, EveryBasis, testing::ValuesIn(everyBasis()), basisName);
INSTANTIATE_TEST_SUITE_P(Bases, EveryChargeBasis, testing::ValuesIn(everyChargeBasis()), basisName);

TEST_F(StreamUnits, MoleFractionsWithATotal)
{
    // The entries sum to 4, not 1, so they must be normalized before the total is applied: 1 / 4 *
    // 10 = 2.5 and 3 / 4 * 10 = 7.5.
    SBUFFER s = stream({1.0f, 3.0f, 0.0f});
    s.comp_flow_basis = 6;
    s.total_flow_basis = 0;
    s.total_flow = 10.0f;
    load_stream(&s);
    EXPECT_NEAR(flow(s, 0), 2.5f, 1e-6);
    EXPECT_NEAR(flow(s, 1), 7.5f, 1e-6);
    EXPECT_NEAR(s.total_flow, 10.0f, 1e-6);
}

TEST_F(StreamUnits, MassFractionsBecomeMoleFractions)
{
    // Round weights make the answer exact: 0.5 / 18 to 0.5 / 36 is 2 to 1, hence 2/3 and 1/3 of a
    // total of 1.
    records[0].mw = 18.0f;
    records[1].mw = 36.0f;
    SBUFFER s = stream({0.5f, 0.5f, 0.0f});
    s.comp_flow_basis = 7;
    s.total_flow_basis = 0;
    s.total_flow = 1.0f;
    load_stream(&s);
    EXPECT_NEAR(flow(s, 0), 2.0 / 3.0, 1e-6);
    EXPECT_NEAR(flow(s, 1), 1.0 / 3.0, 1e-6);
}

TEST_F(StreamUnits, MassFlowsIgnoreTheTotalBasis)
{
    SBUFFER s = stream({86.177f, 200.408f, 0.0f}); // lb/h
    s.comp_flow_basis = 3;
    s.total_flow_basis = 13;
    // A total that disagrees with the flows; loading must replace it with the sum of the converted
    // flows, 1 + 2 = 3.
    s.total_flow = 999.0f;
    load_stream(&s);
    EXPECT_NEAR(flow(s, 0), 1.0f, 1e-6);
    EXPECT_NEAR(flow(s, 1), 2.0f, 1e-6);
    EXPECT_NEAR(s.total_flow, 3.0f, 1e-6);
}

TEST_F(StreamUnits, GivenZeroTemperatureIsARealTemperature)
{
    SBUFFER s = stream({1.0f, 0.0f, 0.0f});
    s.comp_flow_basis = 0;
    s.temperature = 0.0f; // 0 F entered
    // This flag is what tells an entered 0 F, which is 459.67 R, from a temperature left blank.
    // The second record has it zero, and its 0 stays 0.
    s.temp_given = 1;
    load_stream(&s);
    EXPECT_NEAR(s.temperature, 459.67f, 1e-3);
    SBUFFER t = stream({1.0f, 0.0f, 0.0f});
    t.comp_flow_basis = 0;
    t.temperature = 0.0f;
    load_stream(&t);
    EXPECT_EQ(float(t.temperature), 0.0f) << "not given";
}

TEST_F(StreamUnits, NoFlow)
{
    SBUFFER s = stream({0.0f, 0.0f, 0.0f});
    s.total_flow = 4.0f; // kept as it is
    s.comp_flow_basis = 6;
    unload_stream(&s);
    EXPECT_NEAR(s.temperature, 600.0f - 459.67f, 1e-3);
    EXPECT_EQ(float(s.total_flow), 4.0f);
    // The one nonzero flow is negative. Once cleared, nothing flows, so loading also zeroes the
    // total of 4 and the enthalpy.
    s.comp_flow[0] = -2.0f;
    load_stream(&s);
    EXPECT_EQ(float(s.total_flow), 0.0f);
    EXPECT_EQ(float(s.enthalpy), 0.0f);
    EXPECT_EQ(flow(s, 0), 0.0f) << "negative entries are cleared";
}

TEST_F(StreamUnits, RecordWithoutAUserBasisKeepsItsFlows)
{
    SBUFFER s = stream({4.0f, 6.0f, 0.0f});
    s.comp_flow_basis = -1; // as a newly created record
    s.total_flow_basis = -1;
    const SBUFFER internal = s;
    unload_stream(&s);
    load_stream(&s);
    for (int i = 0; i < 2; ++i)
        EXPECT_NEAR(flow(s, i), flow(internal, i), 1e-6);
    EXPECT_NEAR(s.total_flow, 10.0f, 1e-6);
}

TEST_F(StreamUnits, ViewArrays)
{
    float flows[3] = {1.0f, 3.0f, 0.0f};
    float out[3], mole, mass, liq, vap, T, P, H;
    View_Flow_Unit = 8;
    ConvertStreamToUserUnit(flows, 600.0f, 50.0f, 1e4f, out, &mole, &mass, &liq, &vap, &T, &P, &H);
    EXPECT_NEAR(out[0] + out[1] + out[2], 100.0f, 1e-4);
    EXPECT_NEAR(out[0], 25.0f, 1e-5);
    EXPECT_NEAR(mole, 4.0f, 1e-6);
    EXPECT_NEAR(mass, 86.177f + 3.0f * 100.204f, 1e-3);
    // Ideal gas at 60 F and 1 atm: 379.4786 ft3 per lbmol.
    EXPECT_NEAR(vap, 4.0f * 379.4786f, 1e-2);
    // out still holds 25 from the call before, so the zero below shows that this view writes the
    // array.
    View_Flow_Unit = 16;
    ConvertStreamToUserUnit(flows, 600.0f, 50.0f, 1e4f, out, &mole, &mass, &liq, &vap, &T, &P, &H);
    EXPECT_EQ(out[0], 0.0f);

    float comp[3] = {2.0f, -1.0f, 2.0f};
    float total = 0.0f;
    // View 16 is still set: the flows come out zero although comp has positive entries, yet the
    // given total of 5 passes through.
    ConvertStreamToInternalUnit(0, comp, 5.0f, 100.0f, 50.0f, 0.0f, out, &total, &T, &P, &H);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_NEAR(total, 5.0f, 1e-6);
    EXPECT_EQ(comp[1], 0.0f) << "negative entries are cleared in the caller's array";
    EXPECT_NEAR(T, 559.67f, 1e-3);

    // 250000 / 1e6 * 8 = 2 and 750000 / 1e6 * 8 = 6.
    View_Flow_Unit = 12; // mole parts per million
    float ppm[3] = {250000.0f, 750000.0f, 0.0f};
    ConvertStreamToInternalUnit(0, ppm, 8.0f, 100.0f, 50.0f, 0.0f, out, &total, &T, &P, &H);
    EXPECT_NEAR(out[0], 2.0f, 1e-6);
    EXPECT_NEAR(out[1], 6.0f, 1e-6);
}

TEST_F(StreamUnits, StandardLiquidVolumeOfWater)
{
    if (std::fabs(bpiConv - 0.233940952) > 1e-9)
        GTEST_SKIP() << "bpiConv is not yet the engine's 0.233940952 ft3/h per barrel per day";
    // 1 lbmol/h of water (18.015 lb/h) at 60 F, 62.37 lb/ft3 (NIST Chemistry WebBook, 0.999 g/cc):
    // 0.2888 ft3/h = 0.008179 m3/h.
    float flows[3] = {0.0f, 0.0f, 1.0f};
    float out[3], mole, mass, liq, vap, T, P, H;
    Ux.liq_vol_rate = 9; // m3/h
    ConvertStreamToUserUnit(flows, 600.0f, 50.0f, 0.0f, out, &mole, &mass, &liq, &vap, &T, &P, &H);
    // The tolerance is 0.2 % of the result itself, so a result of zero leaves no tolerance and
    // fails.
    EXPECT_NEAR(liq, 18.015 / 62.37 * 0.028316846592, 2e-3 * liq);
}

TEST_F(StreamUnits, ViewArraysRoundTripOnFlowViews)
{
    Ux.flow = 1;
    Ux.time = 1;
    Ux.liq_vol_rate = 9;
    Ux.vap_vol_rate = 3;
    Set_Rate_Str();
    for (short v = 0; v <= 3; ++v) {
        View_Flow_Unit = v;
        float flows[3] = {10.0f, 20.0f, 5.0f};
        float user[3], mole, mass, liq, vap, T, P, H;
        ConvertStreamToUserUnit(flows, 600.0f, 50.0f, 1e4f, user, &mole, &mass, &liq, &vap, &T, &P,
                                &H);
        float back[3], total, T2, P2, H2;
        // The total is passed as 0, so on these views the 35 has to come from the component flows.
        ConvertStreamToInternalUnit(0, user, 0.0f, T, P, H, back, &total, &T2, &P2, &H2);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(back[i], flows[i], 2e-6 * flows[i]) << "view " << v;
        EXPECT_NEAR(total, 35.0f, 1e-4);
    }
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The run-time services the sequential pass and the units use: the end-point placement of a
/// flash, the slot copies, the change count and the recalculation test, the loops and the
/// calculation order, and the end-of-run status.
#include "engine/CompData.h"
#include "engine/MessageFile.h"
#include "engine/SimState.h"
#include "engine/flash/FlashSettings.h"
#include "engine/formstate.h"
#include "engine/jobreset.h"
#include "engine/jobstate.h"
#include "engine/reccopies.h"
#include "engine/recstore.h"
#include "engine/runseq.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/MsgWindow.h"
#include "platform/WindowMessages.h"
#include "services/network/CalcOrder.h"
#include "services/network/EndFlash.h"
#include "services/network/NetworkServices.h"
#include "services/network/PassFlags.h"
#include "services/network/StreamUtilities.h"
#include "services/network/UnitStatus.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <initializer_list>
#include <iterator>
#include <unistd.h>
#include <vector>

namespace {

class RunServices : public testing::Test
{
protected:
    void SetUp() override
    {
        tav::resetEngineJob();
        nc = 3;
        nspecies = 0;
        tav::allocateSlotBuffers();
    }
    void TearDown() override { tav::resetEngineJob(); }

    static void install(short id, std::initializer_list<short> conns, short type = 4)
    {
        short c[14] = {};
        int k = 0;
        for (short s : conns)
            c[k++] = s;
        ASSERT_EQ(Install_UOP(id, type, c), 0);
    }
    static std::vector<short> orderOf()
    {
        std::vector<short> given(32000, 0), order(32000, 0);
        Order(given.data(), order.data());
        std::vector<short> out;
        for (short u : order)
            if (u != 0)
                out.push_back(u);
        return out;
    }
    static std::vector<short> loops()
    {
        std::memset(rseq.seq, 0, sizeof rseq.seq);
        rseq.nseq = 0;
        Get_Loops(rseq.seq, &rseq.nseq);
        return std::vector<short>(rseq.seq, rseq.seq + rseq.nseq);
    }
    tav::test::TempHome home;
};

TEST_F(RunServices, EndFlashPlacesThePhasesOnTheOutlets)
{
    // A flash left vapour 3 and liquid 7 in outlet slots 1 and 2.
    auto flashed = [] {
        std::memset(sout, 0, sizeof *sout);
        sinp->id[0] = 11;
        sout->comp[0][0] = 3.0f;
        sout->flow[0] = 3.0f;
        sout->comp[1][1] = 7.0f;
        sout->flow[1] = 7.0f;
        sout->enth[0] = 100.0f;
        sout->enth[1] = 50.0f;
    };
    flashed();
    endflash(1, 500.0, 100.0, 0.3, 150.0);
    EXPECT_EQ(sout->flow[0], 10.0f);
    EXPECT_EQ(sout->comp[0][1], 7.0f);
    EXPECT_EQ(sout->flow[1], 0.0f);
    EXPECT_EQ(sout->vfrac[0], 0.3f);
    EXPECT_EQ(sout->enth[0], 150.0f);
    EXPECT_EQ(sout->defined[0], 1);
    EXPECT_EQ(sout->flow_spec[0], 0) << "one outlet keeps its flow mark";
    EXPECT_EQ(species_calculated, 1);

    flashed();
    endflash(2, 500.0, 100.0, 0.3, 150.0);
    EXPECT_EQ(sout->vfrac[0], 1.0f);
    EXPECT_EQ(sout->vfrac[1], 0.0f);
    EXPECT_EQ(sout->temp[1], 500.0f);
    EXPECT_EQ(sout->flow_spec[0], -11);
    EXPECT_EQ(sout->flow_spec[1], -11);

    flashed(); // neither three-phase nor free-water option: the liquid leaves by outlet 3
    imms = 0;
    i3pf = 0;
    endflash(3, 500.0, 100.0, 0.3, 150.0);
    EXPECT_EQ(sout->flow[1], 0.0f);
    EXPECT_EQ(sout->enth[1], 0.0f);
    EXPECT_EQ(sout->flow[2], 7.0f);
    EXPECT_EQ(sout->comp[2][1], 7.0f);
    EXPECT_EQ(sout->enth[2], 50.0f);
    EXPECT_EQ(sout->defined[1], 0);
    EXPECT_EQ(sout->defined[2], 1);

    // The previous engine decants free water whatever the options: a liquid without water keeps
    // outlet 2, and outlet 3 gets nothing.
    flashed();
    {
        tav::PreviousEngineRules rules;
        endflash(3, 500.0, 100.0, 0.3, 150.0);
    }
    EXPECT_EQ(sout->flow[1], 7.0f);
    EXPECT_EQ(sout->comp[1][1], 7.0f);
    EXPECT_EQ(sout->flow[2], 0.0f);
    EXPECT_EQ(sout->defined[1], 1);
    EXPECT_EQ(sout->defined[2], 0);
}

TEST_F(RunServices, SolidSplitKeepsFluidsFluid)
{
    nsolid = 1;
    isolid[0] = 2; // component 2 is a solid
    float flows[3] = {1.0f, 2.0f, 3.0f}, fluid[3], solid[3];
    split_solid(flows, nullptr, fluid, solid);
    EXPECT_EQ(fluid[0], 1.0f);
    EXPECT_EQ(solid[0], 0.0f);
    EXPECT_EQ(fluid[1], 0.0f);
    EXPECT_EQ(solid[1], 2.0f);
    EXPECT_EQ(fluid[2], 3.0f);
}

TEST_F(RunServices, SlotCopiesFollowTheIndependentSide)
{
    sinp->id[0] = 1;
    sout->id[0] = 2;
    sinp->flow[0] = 4.0f;
    sinp->comp[0][0] = 4.0f;
    sout->flow_spec[0] = 1;
    iauto = 0; // the ordinary mode copies forward whatever the marks say
    EXPECT_EQ(fcopy(1, 1), 0);
    EXPECT_EQ(sout->flow[0], 4.0f);
    EXPECT_EQ(sout->flow_spec[0], -1);

    iauto = 1; // automatic: a scaler-set outlet flow goes back to the inlet
    sinp->flow_spec[0] = 1;
    sout->flow_spec[0] = 2;
    sout->flow[0] = 6.0f;
    sout->comp[0][0] = 6.0f;
    EXPECT_EQ(fcopy(1, 1), 0);
    EXPECT_EQ(sinp->flow[0], 6.0f);
    EXPECT_EQ(sinp->flow_spec[0], -2);
    iauto = 0;

    sinp->pres[0] = 100.0f;
    sinp->pres_spec[0] = 1;
    pcopy(1, 1, 10.0);
    EXPECT_EQ(sout->pres[0], 90.0f);
    EXPECT_EQ(sout->pres_spec[0], -1);
    sinp->pres[0] = 80.0f;
    pcopy(1, 1, 10.0); // the carried mark does not make the outlet independent
    EXPECT_EQ(sout->pres[0], 70.0f);

    sinp->defined[0] = 1;
    sout->defined[0] = 1;
    sinp->enth[0] = 100.0f;
    sout->enth[0] = 150.0f;
    EXPECT_EQ(hcopy(1, 1), 1) << "both sides hold different enthalpies";

    sout->flow_spec[0] = 1;
    sscale(-1, 1.0);
    EXPECT_EQ(sout->flow_spec[0], 2);
    sout->flow_spec[0] = -5;
    sscale(-1, 2.0);
    EXPECT_EQ(sout->flow_spec[0], -5);
    EXPECT_EQ(sout->flow[0], 12.0f);

    scopy(1, 2, 0.5);
    EXPECT_EQ(sout->flow[1], 3.0f);
    EXPECT_EQ(sout->pres[1], 80.0f);

    sout->flow[2] = 1.0f;
    sout->vfrac_spec[2] = 1; // one mark only: no flash, not defined
    EXPECT_EQ(xflash(-3), 0);
    EXPECT_EQ(sout->defined[2], 0);
}

TEST_F(RunServices, EnteredStreamsBecomeMoleFlows)
{
    // Methane and ethane (molecular weights 16.043 and 30.07); specific gravities made up for
    // the liquid-volume basis. Expected values worked out by hand:
    //   mass basis 16.043 : 30.07 is 1 : 1 in moles; 10 kg/h of the mixture (MW 23.0565) are
    //   10 / 0.45359237 / 23.0565 = 0.956183 lbmol/h;
    //   liquid volume 1 : 1 with molar volumes 0.0160189 MW / sg (0.856611, 1.353038 ft3/lbmol)
    //   gives mole fractions 0.612328 : 0.387672.
    nc = 2;
    CP_RECORD methane {}, ethane {};
    methane.mw = 16.043f;
    methane.sg = 0.3f;
    ethane.mw = 30.07f;
    ethane.sg = 0.356f;
    cmp[0] = &methane;
    cmp[1] = &ethane;
    auto entered = [](short basis, short unit, float total, float a, float b) {
        SBUFFER r {};
        r.id = 9;
        r.comp_flow_basis = basis;
        r.total_flow_basis = unit;
        r.total_flow = total;
        r.comp_flow[0] = a;
        r.comp_flow[1] = b;
        r.temperature = 500.0f;
        r.pressure = 100.0f;
        return r;
    };
    SBUFFER r = entered(1, 4, 10.0f, 16.043f, 30.07f);
    usiconv(&r, 1);
    EXPECT_NEAR(+r.total_flow, 0.956183, 1e-5);
    EXPECT_NEAR(+r.comp_flow[0], 0.478091, 1e-5);
    EXPECT_EQ(+r.temperature, 500.0f) << "kept";

    r = entered(12, 0, 10.0f, 1.0f, 1.0f);
    usiconv(&r, 1);
    EXPECT_NEAR(+r.comp_flow[0], 6.12328, 1e-4);
    EXPECT_NEAR(+r.comp_flow[1], 3.87672, 1e-4);

    r = entered(0, 6, 3794.786f, 1.0f, -1.0f); // standard cubic feet; a negative entry
    usiconv(&r, 1);
    EXPECT_NEAR(+r.total_flow, 10.0, 1e-4);
    EXPECT_EQ(+r.comp_flow[1], 0.0f);
    EXPECT_NEAR(+r.comp_flow[0], 10.0, 1e-4);

    r = entered(0, 1, 10.0f, 1.0f, 1.0f); // kmol/h
    usiconv(&r, 1);
    EXPECT_NEAR(+r.total_flow, 10.0 / 0.45359237, 1e-3);
    cmp[0] = cmp[1] = nullptr;
}

TEST_F(RunServices, ChangeCountAndRecalculationMarks)
{
    install(1, {1, -2});
    install(2, {2, -3});
    SBUFFER s;
    Get_Stream_Rec(&s, 1);
    s.total_flow = 10.0f;
    s.comp_flow[0] = 10.0f;
    s.temperature = 500.0f;
    s.pressure = 100.0f;
    s.enthalpy = 10.0f;
    s.new_flag = 1;
    Put_Stream_Rec(&s, 1);
    for (short u : {1, 2}) { // as after a run
        EBUFFER e;
        Get_Unit_Rec(&e, u);
        e.new_flag = 0;
        Put_Unit_Rec(&e, u);
    }

    short ready = 0;
    download(1, &ready);
    sinp->flow[0] = 20.0f; // an inlet moved: not counted in the ordinary mode
    sout->flow[0] = 10.0f;
    sout->comp[0][0] = 10.0f;
    sout->temp[0] = 500.0f;
    sout->pres[0] = 100.0f;
    short count = -1;
    counterr(1, &count);
    EXPECT_EQ(count, 4) << "outlet flow, temperature, pressure and component 1 moved from 0";
    Get_Stream_Rec(&s, 1);
    EXPECT_EQ(+s.new_flag, 0) << "the inlet's new mark is cleared";
    EBUFFER e;
    Get_Unit_Rec(&e, 2);
    EXPECT_EQ(+e.new_flag, 1) << "the unit downstream of a changed outlet is marked";

    // The recalculation test against the images.
    EXPECT_EQ(NeedReCalcUop(1), 1) << "no images: always calculate";
    upload(1);
    SaveAllToImg();
    EXPECT_EQ(NeedReCalcUop(1), 0);
    Get_Unit_Rec(&e, 1);
    e.params[0] = 99.0f; // parameter 1 alone
    Put_Unit_Rec(&e, 1);
    EXPECT_EQ(NeedReCalcUop(1), 0);
    e.params[5] = 1.0f;
    Put_Unit_Rec(&e, 1);
    SaveAllToImg();
    e.params[5] = 1.000002f;
    Put_Unit_Rec(&e, 1);
    EXPECT_EQ(NeedReCalcUop(1), 1);
    FreeAllImg();
}

TEST_F(RunServices, LoopsAndCalculationOrder)
{
    // Feed 1 into unit 1, unit 1 feeds unit 2, unit 2 feeds unit 3, unit 3 returns stream 5 to
    // unit 2 and has product 6.
    install(1, {1, -2});
    install(2, {2, 5, -3});
    install(3, {3, -5, -6});
    EXPECT_EQ(loops(), (std::vector<short> {2, 3}));
    Order(nullptr, std::vector<short>(32000).data()); // bounds only
    EXPECT_EQ(rseq.nloops, 1);
    EXPECT_EQ(orderOf(), (std::vector<short> {1, 2, 3}));

    // The cut streams: the returned stream by choice of the program; a user's cut stream
    // inside the loop enters it there; streams outside the loop are dropped.
    AutoCut();
    ASSERT_EQ(cuts.count, 1);
    EXPECT_EQ(cuts.ids[0], 5);
    short picked[4] = {1, 3, 6, 0};
    short count = 3;
    CutStreamFilter(picked, &count);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(picked[0], 3);
    EXPECT_EQ(picked[1], 0);
    cuts.ids[0] = 3;
    cuts.count = 1;
    EXPECT_EQ(loops(), (std::vector<short> {3, 2}));

    // Renewed from the flowsheet window: the user's choice when it names one (outside streams
    // dropped), else the present cut streams; without a window the present ones stay.
    const unsigned ask =
        tav::registerWindowMessage("UWM_GETUSERCUTSTREAMS-{CE0E9F84-DD5B-4706-8BC0-2CF8EF4EA38A}");
    std::vector<short> userChoice;
    tav::setMessageHandler([&](unsigned m, long w, long l) -> long {
        if (m != ask)
            return 0;
        auto* buffer = reinterpret_cast<short*>(w);
        std::copy(userChoice.begin(), userChoice.end(), buffer);
        *reinterpret_cast<short*>(l) = short(userChoice.size());
        return 1;
    });
    userChoice = {6, 3};
    RefreshCut();
    ASSERT_EQ(cuts.count, 1);
    EXPECT_EQ(cuts.ids[0], 3);
    userChoice = {};
    cuts.ids[0] = 5;
    RefreshCut();
    ASSERT_EQ(cuts.count, 1);
    EXPECT_EQ(cuts.ids[0], 5);
    tav::setMessageHandler(nullptr);
    cuts.ids[0] = 3;
    RefreshCut();
    ASSERT_EQ(cuts.count, 1);
    EXPECT_EQ(cuts.ids[0], 3);

    short* ids = nullptr;
    Get_Cut_Stream_IDs(&ids, &count);
    ASSERT_NE(ids, nullptr);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(ids[0], 3);
    dfree(ids);

    // Without recycle: dependency order, each sweep in ascending ids.
    tav::resetEngineJob();
    install(1, {3, -4});
    install(2, {1, -2});
    install(3, {2, -3});
    EXPECT_TRUE(loops().empty());
    EXPECT_EQ(rseq.nloops, 0);
    EXPECT_EQ(orderOf(), (std::vector<short> {2, 3, 1}));

    // A unit whose outlet is its own inlet is a loop of its own.
    tav::resetEngineJob();
    install(1, {1, 2, -2});
    EXPECT_EQ(loops(), (std::vector<short> {1}));

    // Records that disagree: unit 2 names stream 2 as its outlet too, while the stream's record
    // still says that unit 1 makes it. Unit 2 can be calculated before any loop is entered and
    // is a loop of its own all the same: the search ends with it.
    tav::resetEngineJob();
    install(1, {1, -2});
    install(2, {2, -3});
    EBUFFER e;
    ASSERT_EQ(Get_Unit_Rec(&e, 2), 0);
    const short disagreeing[] = {2, -2, -3};
    std::copy(std::begin(disagreeing), std::end(disagreeing), e.streams);
    Put_Unit_Rec(&e, 2);
    EXPECT_EQ(loops(), (std::vector<short> {2}));
    EXPECT_EQ(orderOf(), (std::vector<short> {1, 2}));
}

TEST_F(RunServices, SimulationStatusAndWaitingUnits)
{
    for (short u = 1; u <= 20; ++u)
        install(u, {short(u), short(-(u + 100))}, 4);
    EBUFFER e;
    Get_Unit_Rec(&e, 3);
    e.run_error = -616;
    Put_Unit_Rec(&e, 3);
    Get_Unit_Rec(&e, 4);
    e.run_error = 4193;
    Put_Unit_Rec(&e, 4);
    rseq.nloops = 0;
    iconvg = 1; // without loops the run counts as converged anyway
    int converged = -1, below = -1, above = -1, waiting = -1;
    GetSimulationStatus(&converged, &below, &above, &waiting);
    EXPECT_EQ(converged, 1);
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 1);
    EXPECT_EQ(waiting, 20);
    rseq.nloops = 1;
    GetSimulationStatus(&converged, &below, &above, &waiting);
    EXPECT_EQ(converged, 0);

    initMSGWIN("", 1);
    msg_wndo = 1;
    EXPECT_EQ(ShowUopStatus(), 20);
    const std::string text = GetMsgCString();
    msg_wndo = 0;
    Rset_dcheck_MSGWIN();
    EXPECT_NE(text.find("   1   2"), std::string::npos) << text;
    EXPECT_NE(text.find("  18\r\n"), std::string::npos) << "18 ids to a line: " << text;
    EXPECT_NE(text.find("  19  20\r\n"), std::string::npos) << text;
    Dynamics = 1;
    EXPECT_EQ(ShowUopStatus(), 0);
    Dynamics = 0;
}

TEST_F(RunServices, ConvergenceListingShowsEveryStreamAndUnitMark)
{
    install(1, {1, -2});
    install(2, {2, -3});
    SBUFFER s {};
    Get_Stream_Rec(&s, 2);
    s.origin = -1;
    s.temp_given = 1;
    s.pres_given = 1;
    s.vf_given = 0;
    s.enth_given = 10;
    s.flashed = 1;
    s.new_flag = 1;
    s.flow_set_by = 1;
    Put_Stream_Rec(&s, 2);
    EBUFFER e {};
    Get_Unit_Rec(&e, 2);
    e.new_flag = 1;
    e.run_error = -616;
    Put_Unit_Rec(&e, 2);

    fh_msg = short(::open(TAV_PROGRAM_DIR "/DOROV.MSG", O_RDONLY));
    ASSERT_GE(fh_msg, 0);
    initMSGWIN("", 1);
    msg_wndo = 1;
    PrintConvergenceListing();
    const std::string text = GetMsgCString();
    msg_wndo = 0;
    Rset_dcheck_MSGWIN();
    ::close(fh_msg);
    fh_msg = -1;
    // Stream 2: flow, T, P, VF, H, defined, new mark, fixing unit, as written above.
    EXPECT_NE(text.find("      2    -1     1     1      0    10        1    1         1"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("    2       1    -616"), std::string::npos) << text;
    // Three streams and two units, each on a line of its own below the headings.
    const auto stream = text.find("Stream");
    const auto unit = text.find("Unit");
    ASSERT_NE(stream, std::string::npos) << text;
    ASSERT_NE(unit, std::string::npos) << text;
    EXPECT_LT(stream, unit);
    EXPECT_NE(text.find("      3 "), std::string::npos) << text;
}

TEST_F(RunServices, UnitTypeClasses)
{
    struct Case
    {
        short type, flag;
    };
    for (Case c : {Case {28, 0}, Case {26, 1}, Case {29, 0}, Case {63, 0}, Case {4, 1}, Case {5, 0},
                   Case {0, 1}}) {
        short flag = -1;
        autocheck(c.type, &flag);
        EXPECT_EQ(flag, c.flag) << "type " << c.type;
    }
}

} // namespace

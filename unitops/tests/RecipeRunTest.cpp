// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Batch reactors run from their recipe as a user's batch run takes them: a job written by
/// tavjob with a recipe name, the recipe tables in the private home's recipe data sources, and
/// "VQ5 <job> /R". Checked from the reactor's history file "$BRH" against amounts worked out
/// here, and from the schedule rows the run writes back.
#include "engine/CompData.h"
#include "engine/casefiles.h"
#include "platform/RecordSet.h"
#include "recipes/RcpInstruction.h"
#include "recipes/RecipeDocument.h"
#include "recipes/RecipeTables.h"
#include "services/StreamHistoryRecords.h"
#include "services/batch/BatchRecords.h"
#include "services/batch/BreaRecords.h"
#include "services/batch/DcolmFiles.h"
#include "services/batch/DvslRecords.h"
#include "testing/job/JobRun.h"
#include "unitops/tests/RecordedHistories.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <unistd.h>

namespace recipe_run_test {

using tav::test::JobRun;

/// One phase of the recipe: its kind, schedule (hours) and operation rows by name.
struct RecipePhase
{
    std::string kind;
    double shift = 0, processing = 0;
    std::map<std::string, std::string> rows;
};

class RecipeRun : public JobRun
{
protected:
    /// The recipe tables: the process cell `cell` holding unit 1 (type 55) and one master
    /// recipe with a procedure, a unit procedure bound to the unit, one operation and the phases.
    void writeRecipe(const std::string& cell,
                     const std::vector<RecipePhase>& phases,
                     const std::string& unitType = "55")
    {
        ASSERT_TRUE(tav::recipes::addRecipeDataSources(home.path() + "/recipes.db"));
        db.open(tav::recipes::connectString(tav::recipes::RecipeDataSource));
        CRcpEquipElement c(&db), u(&db);
        c.Description = cell;
        c.Level = 4;
        ASSERT_TRUE(c.Save());
        u.Description = "1";
        u.ClassEquipmentID = unitType;
        u.ContainedIn = c.EquipmentID;
        u.Level = 5;
        ASSERT_TRUE(u.Save());
        const std::string bind = "EquipmentID = '" + u.EquipmentID + "'";
        addElement("", "", "MR", 1, "");
        addElement("MR", "1", "PROC", 2, "EquipmentID = '" + c.EquipmentID + "'");
        addElement("PROC", "1", "UP", 3, bind);
        addElement("UP", "1", "OP", 4, bind);
        for (std::size_t k = 0; k < phases.size(); ++k) {
            const RecipePhase& p = phases[k];
            const std::string id = "PH" + std::to_string(k + 1), step = std::to_string(k + 1);
            const std::string binding = bind + " AND EPI_ID = '" + p.kind + "'";
            addElement("OP", step, id, 5, binding);
            CRcpScheduleParameters s;
            s.Database = &db;
            s.Load(id, "1", step);
            s.TimeShift = std::to_string(p.shift);
            s.TimeShiftUnits = "h";
            s.ProcessingTime = std::to_string(p.processing);
            s.ProcessingTimeUnits = "h";
            s.Save();
            // A phase without operation rows (a distillation) keeps its defaults.
            if (p.rows.empty())
                continue;
            auto set = CreateParameterSet(p.kind);
            auto* op = dynamic_cast<CRcpOperationParameters*>(set.get());
            ASSERT_NE(op, nullptr) << p.kind;
            op->Database = &db;
            op->Load(id, "1", step, binding);
            CRCP_Instruction rows;
            op->FillInstruction(rows);
            for (std::size_t r = 0; r < rows.OperationNames.size(); ++r)
                if (const auto it = p.rows.find(rows.OperationNames[r]); it != p.rows.end())
                    rows.OperationValues[r] = it->second;
            op->SaveFromInstruction(rows);
        }
    }
    void addElement(const std::string& parent,
                    const std::string& step,
                    const std::string& id,
                    int type,
                    const std::string& binding)
    {
        db.execute("INSERT INTO QRT_MRecipeElement (RE_ID, REVersion, RE_Type, RE_Function) "
                   "VALUES (?, '1', ?, ?)",
                   {id, std::to_string(type), binding});
        if (!parent.empty())
            db.execute("INSERT INTO QRT_MRecipeStep (ParentRE, ParentVersion, StepID, RE_ID, "
                       "REVersion) VALUES (?, '1', ?, ?, '1')",
                       {parent, step, id});
    }
    /// The rows of the schedule entries: RE_ID and SchedStatus.
    std::map<std::string, std::string> statuses()
    {
        std::map<std::string, std::string> out;
        tav::odbc::RecordSet set;
        set.open(db, "SELECT RE_ID, SchedStatus FROM QRT_ScheduleEntry");
        while (set.next())
            out[set.text("RE_ID")] = set.text("SchedStatus");
        return out;
    }
    /// Every row of the recipe tables as text, the schedule entries without their status.
    std::vector<std::string> tables()
    {
        std::vector<std::string> out;
        for (const char* sql :
             {"SELECT * FROM QRT_MRecipeElement", "SELECT * FROM QRT_MRecipeStep",
              "SELECT * FROM QRT_ScheduleParameter", "SELECT * FROM VQX_EquipElement",
              "SELECT * FROM VQX_EquipInclude", "SELECT * FROM VQX_EquipInterfaceParameterValue",
              "SELECT ScheduleEntryID, RE_ID, REVersion FROM QRT_ScheduleEntry"}) {
            tav::odbc::RecordSet set;
            set.open(db, sql);
            while (set.next()) {
                std::string row = sql;
                for (const std::string& c : set.columns())
                    row += "|" + set.text(c);
                out.push_back(row);
            }
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    std::size_t rowCount(const char* table)
    {
        tav::odbc::RecordSet set;
        set.open(db, std::string("SELECT * FROM ") + table);
        std::size_t n = 0;
        while (set.next())
            ++n;
        return n;
    }
    struct Point
    {
        double t, T;
        std::array<float, 200> contents;
    };
    std::vector<Point> history()
    {
        std::vector<Point> points;
        for (const tav::test::ReactorRecord& r : tav::test::reactorRecords(1))
            points.push_back({r.time(), r.head[tav::batch::BrhTemperature], r.contents});
        return points;
    }
    tav::odbc::Database db;
};

// Charge, react, react in a recipe run: cyclohexane (85) to methylcyclopentane (84), first
// order with k = 1.5 1/h (the job's constant, E = 0), isothermal at 600 R. The charge takes the
// whole feed (10 lbmol/h taken over one hour: 10 lbmol); each reaction runs 1 h in 10 steps and
// the second goes on from the first: 21 records at 0, 0.1, ..., 2.0 h with A = 10 exp(-1.5 t).
// Every phase run gets SchedStatus 1 written back, and no other row is added.
TEST_F(RecipeRun, ChargeReactReactContinuesTheReaction)
{
    const std::map<std::string, std::string> react {{"Reaction Thermo Mode", "Isothermal"},
                                                    {"Reaction Temperature", "6.000000e+02"}};
    writeRecipe("Plant A", {{"Charge", 0, 0.5, {{"Transfer StreamID", "1"}}},
                            {"React", 0.5, 1, react},
                            {"React", 1.5, 1, react}});
    const std::size_t rowsBefore =
        rowCount("VQX_EquipInterfaceParameterValue") + rowCount("QRT_ScheduleParameter");
    ASSERT_EQ(runProgram("components 85 84\nmodel SRK SRK\n"
                         "stream 1 T 600 P 100 flows 10 0\n"
                         "unit 1 BREA in 1 out 2 set 2=1 4=1 6=10 20=1 49=1\n"
                         "charge 1 T 600 P 100 flows 1 0\n"
                         "reaction 1 A 1.5 E 0 dH -5000 nu 1=-1 2=1\n"
                         "recipe plant a\n"),
              0)
        << log;
    const std::vector<Point> points = history();
    ASSERT_EQ(points.size(), 21u) << log;
    for (std::size_t r = 0; r < points.size(); ++r) {
        const Point& p = points[r];
        EXPECT_NEAR(p.t, 0.1 * double(r), 1e-5) << r;
        EXPECT_NEAR(p.contents[0], 10.0 * std::exp(-1.5 * p.t), 2e-2) << "record " << r + 1;
        EXPECT_NEAR(p.contents[0] + p.contents[1], 10.0, 1e-3) << r;
    }
    const auto status = statuses();
    ASSERT_EQ(status.size(), 3u);
    for (const auto& [id, s] : status)
        EXPECT_EQ(s, "1") << id;
    EXPECT_EQ(rowCount("VQX_EquipInterfaceParameterValue") + rowCount("QRT_ScheduleParameter"),
              rowsBefore);
    EXPECT_EQ(stream(1).batch_stream, 1) << "the charged stream is a batch stream";
    EXPECT_EQ(stream(2).batch_stream, 0);
}

// A dynamic recipe run (6-minute steps over 1 h): the first charge (0 to 0.2 h) takes the whole
// feed at once (10 lbmol); a second charge over 0.2 to 0.5 h adds 10 lbmol in three equal parts
// (at 12, 18 and 24 minutes); heating to 80 C (635.67 R) from 0.5 to 1 h runs the reactor
// without reactions: its history starts at 0.5 h with 20 lbmol at 635.67 R, one record a step.
TEST_F(RecipeRun, DynamicChargeAndHeatAtTheirTimes)
{
    writeRecipe(
        "Plant B",
        {{"Charge", 0, 0.2, {{"Transfer StreamID", "1"}}},
         {"Charge", 0.2, 0.3, {{"Transfer StreamID", "1"}}},
         {"Heat", 0.5, 0.5, {{"HC Option", "HC-Tend"}, {"HC End Temperature", "6.356700e+02"}}}});
    const std::vector<std::string> before = tables();
    ASSERT_EQ(runProgram("components 85 84\nmodel SRK SRK\n"
                         "stream 1 T 600 P 100 flows 10 0\n"
                         "unit 1 BREA in 1 out 2 set 2=1 4=1 6=10 20=1 49=1\n"
                         "charge 1 T 600 P 100 flows 1 0\n"
                         "reaction 1 A 1.5 E 0 dH -5000 nu 1=-1 2=1\n"
                         "dynamic\nsegment 60 step 6\nrecipe Plant B\n"),
              0)
        << log;
    const std::vector<Point> points = history();
    ASSERT_EQ(points.size(), 6u) << log;
    for (std::size_t r = 0; r < points.size(); ++r) {
        EXPECT_NEAR(points[r].t, 0.5 + 0.1 * double(r), 1e-5) << r;
        EXPECT_NEAR(points[r].T, 635.67, 0.01) << r;
        EXPECT_NEAR(points[r].contents[0], 20.0, 1e-3) << r;
    }
    BREA_INPUT rec;
    ASSERT_TRUE(tav::batch::readBreaRecord(1, rec));
    EXPECT_NEAR(rec.contentsTotal, 20.0f, 1e-3f);
    const auto status = statuses();
    for (const auto& [id, s] : status)
        EXPECT_EQ(s, "1") << id;
    EXPECT_EQ(tables(), before) << "the run writes back only the status";
}

// The dynamic vessel in a recipe run: a charge of the whole feed (10 lbmol of cyclohexane and
// 5 of methylcyclopentane), then two transfers out to the same outlet, 50 % and then 20 % of
// the liquid left: the later draw replaces the earlier one in the slot (0.2 x 7.5 = 1.5 lbmol
// in the feed's proportions). The vessel itself is not calculated.
TEST_F(RecipeRun, DynamicVesselRecipeBalance)
{
    const std::map<std::string, std::string> half {{"Transfer StreamID", "3"},
                                                   {"Transfer Amount Option", "Percent"},
                                                   {"Transfer Amount", "50"}};
    std::map<std::string, std::string> fifth = half;
    fifth["Transfer Amount"] = "20";
    writeRecipe("Plant C",
                {{"Charge", 0, 0.5, {{"Transfer StreamID", "1"}}},
                 {"Transfer Out", 0.5, 0.5, half},
                 {"Transfer Out", 1.0, 0.5, fifth}},
                "56");
    ASSERT_EQ(runProgram("components 85 84\nmodel SRK SRK\n"
                         "stream 1 T 560 P 50 flows 10 5\n"
                         "unit 1 DVSL in 1 out 2 3 set 16=4 17=10\n"
                         "recipe Plant C\n"),
              0)
        << log;
    const SBUFFER drawn = stream(3);
    EXPECT_NEAR(drawn.total_flow, 1.5, 1e-4);
    EXPECT_NEAR(drawn.comp_flow[0], 1.0, 1e-4);
    EXPECT_NEAR(drawn.comp_flow[1], 0.5, 1e-4);
    EXPECT_NEAR(stream(2).total_flow, 0.0, 1e-9) << "the vapour outlet is empty";
    for (const auto& [id, s] : statuses())
        EXPECT_EQ(s, "1") << id;
}

// A dynamic recipe run of a closed water vessel at fixed temperature (810 R): a charge of the
// whole feed (10 lbmol/h over one hour, 10 lbmol) spread over the hour's ten 6-minute steps adds
// 1 lbmol a step to the holdup the vessel started with, as its history shows; the step after
// the window adds nothing and marks the charge done.
TEST_F(RecipeRun, DynamicVesselChargeInEqualParts)
{
    writeRecipe("Plant D", {{"Charge", 0, 1, {{"Transfer StreamID", "1"}}}}, "56");
    ASSERT_EQ(runProgram("components 62\nmodel SRK SRK\nsteamtables\n"
                         "stream 1 T 720 P 40 flows 10\n"
                         "unit 1 DVSL in 1 out 2 3 set 2=3 23=810 15=1 16=4 17=8 18=0 19=0 "
                         "20=0.5\n"
                         "charge 1 level P 35.644 vf 0.001 flows 100\n"
                         "dynamic\nsegment 72 step 6\nrecipe Plant D\n"),
              0)
        << log;
    short cached = 0, existed = 0;
    const int fd = Get_DVSLHist_FileHandle(1, &cached, &existed);
    ASSERT_GE(fd, 0);
    std::vector<std::pair<float, double>> held;
    for (int k = 0;; ++k) {
        float t = 0, values[DvslHistValues] = {}, v[200] = {}, l[200] = {}, h[200] = {};
        if (get_dvsl_hist(short(fd), nc, k, DvslHistValues, &t, values, v, l, h) != 0)
            break;
        held.emplace_back(t, double(v[0]) + l[0] + h[0]);
    }
    if (!cached)
        ::close(fd);
    ASSERT_GE(held.size(), 12u) << log;
    for (std::size_t k = 1; k < held.size(); ++k) {
        EXPECT_NEAR(held[k].first, 0.1 * double(k), 1e-4) << k;
        EXPECT_NEAR(held[k].second - held[0].second, std::min(double(k), 10.0), 2e-3) << k;
    }
    for (const auto& [id, s] : statuses())
        EXPECT_EQ(s, "1") << id;
}

// The simultaneous-correction column (unit 1, a deethaniser of six stages, solved steady first
// with both inlets) in a dynamic recipe run of 6-minute steps: a charge of stream 1 (1, 2, 3 and
// 4 lbmol) sets the column's charge, a second charge adds as much (2, 4, 6, 8); the distillation
// from 0.2 to 0.5 h runs the column at 12, 18, 24 and 30 min from its steady profile with the
// holdups of its figures (2, 1, 1, 1, 1 and 5 lbmol), fed by stream 2 alone (on stage 3) (stream 1
// enters only through its items); its history starts at 0.2 h. Over the distillation the holdups
// change by what entered less what left, component by component. A transfer out of all of the
// column's liquid at 0.6 h puts the holdups (from the holdup file and the profile's liquid) into
// stream 5. Every item ends done.
TEST_F(RecipeRun, DynamicColumnChargesDistilsAndTransfersOut)
{
    writeRecipe("Plant E",
                {{"Charge", 0, 0.1, {{"Transfer StreamID", "1"}}},
                 {"Charge", 0.1, 0.1, {{"Transfer StreamID", "1"}}},
                 {"Distill", 0.2, 0.3, {}},
                 {"Transfer Out",
                  0.6,
                  0.1,
                  {{"Transfer StreamID", "5"},
                   {"Transfer Amount Option", "Percent"},
                   {"Transfer Amount", "100"}}}},
                "21");
    std::vector<std::vector<double>> steadyLiquid;
    ASSERT_EQ(runProgram("components 2 3 4 6\nmodel 3 3\n"
                         "stream 1 T 560 P 410 flows 1 2 3 4\n"
                         "stream 2 T 560 P 410 flows 5 25 40 30\n"
                         "unit 1 SCDS in 1 2 out 3 4 5 set 2=6 3=2 4=3 8=1 10=1 11=2.5 13=4 "
                         "14=70 24=5 25=5 34=400\n"
                         "dyncolumn 1 condenser 2 tray 1 reboiler 5 basis moles\n"
                         "dynamic\nsegment 60 step 6\nrecord streams 2 3 4\nrecipe Plant E\n",
                         {}, [] { Dynamics = 0; }),
              0)
        << log;
    const auto liquids = [] {
        std::vector<std::vector<double>> out;
        std::FILE* f = KVDIRfopen(1, "P", "rb");
        std::vector<float> rec(3 + 2 * 4);
        while (f && std::fread(rec.data(), sizeof(float), rec.size(), f) == rec.size())
            out.emplace_back(rec.begin() + 7, rec.end());
        if (f)
            std::fclose(f);
        return out;
    };
    const std::vector<std::vector<double>> start = liquids();
    ASSERT_EQ(start.size(), 6u);
    Dynamics = 3;
    system_time = 0.0f;
    ASSERT_EQ(rerun(), 0) << log;

    DCOLM_INIT init {};
    std::FILE* f = KVDIRfopen(1, "INIT", "rb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fread(init.bytes, 1, sizeof init.bytes, f), sizeof init.bytes);
    std::fclose(f);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(init.charge(i), 2.0 * (i + 1), 1e-5) << "charged component " << i;
    EXPECT_NEAR(init.floatAt(1290), 20.0, 1e-4) << "the charge's total";
    EXPECT_NEAR(unit(1).params[146], 4.0, 1e-6) << "the distillation's steps";

    short notEmpty = 0;
    const short fd = open_KVDIR_binary(1, "$DCHIS", &notEmpty);
    ASSERT_GE(fd, 0);
    std::vector<double> times;
    for (long n = 0;; ++n) {
        tav::dcolm::HistoryRecord r;
        if (!tav::dcolm::getHistoryRecord(fd, n, r, nc))
            break;
        if (r.kind == tav::dcolm::HistoryTop) // one top record a recorded time
            times.push_back(r.time);
    }
    ::close(fd);
    ASSERT_EQ(times.size(), 5u) << log;
    for (std::size_t k = 0; k < times.size(); ++k)
        EXPECT_NEAR(times[k], 0.2 + 0.1 * double(k), 1e-5) << k;

    // The holdup balance of the distillation.
    std::vector<tav::dcolm::StageHoldup> held;
    if (std::FILE* h = KVDIRfopen(1, "AH", "r")) {
        held = tav::dcolm::readStageHoldups(h, 6);
        std::fclose(h);
    }
    ASSERT_EQ(held.size(), 6u);
    const std::vector<std::vector<double>> end = liquids();
    ASSERT_EQ(end.size(), 6u);
    const double given[6] = {2, 1, 1, 1, 1, 5};
    std::array<double, 4> net {}, change {}, contents {};
    for (std::size_t j = 0; j < 6; ++j) {
        double Ls = 0, Le = 0;
        for (int i = 0; i < 4; ++i) {
            Ls += start[j][std::size_t(i)];
            Le += end[j][std::size_t(i)];
        }
        for (std::size_t i = 0; i < 4; ++i) {
            contents[i] += held[j].liquidMoles * end[j][i] / Le;
            change[i] += held[j].liquidMoles * end[j][i] / Le - given[j] * start[j][i] / Ls;
        }
    }
    const double feed[4] = {5, 25, 40, 30};
    for (short id : {3, 4}) {
        const short h = open_KVDIR_binary(id, "$STRH", &notEmpty);
        ASSERT_GE(h, 0);
        for (int k = 1;; ++k) {
            float hours = 0, values[20] = {}, comps[200] = {};
            if (get_stream_hist(h, nc, k, 20, &hours, values, comps) != 0)
                break;
            for (std::size_t i = 0; i < 4; ++i)
                net[i] -= comps[i] * 0.1;
        }
        ::close(h);
    }
    for (std::size_t i = 0; i < 4; ++i) {
        net[i] += feed[i] * 0.4;
        EXPECT_NEAR(change[i], net[i], 2e-4) << "component " << i;
        EXPECT_NEAR(stream(5).comp_flow[i], contents[i], 1e-4) << "transferred component " << i;
    }
    EXPECT_NEAR(stream(5).total_flow, 11.0, 1e-3);
    for (const auto& [id, s] : statuses())
        EXPECT_EQ(s, "1") << id;
}

// The batch column (unit 1, five stages over its pot, propane and isobutane of K = exp(a + 0.01
// T)) in a dynamic recipe run: a charge of the whole of stream 1 (40 and 60 lbmol) becomes the
// charge of operation step 1, which the distillation from 0.1 h runs (reflux ratio 3, 10 lbmol/h
// of distillate for 1 h) with its holdups of 2, 1, 1 and 1 lbmol; its overhead receiver lands in
// outlet 1. A transfer out of all the column holds at 1.5 h moves the pot and the holdups into
// stream 4: with the distillate they are the charge, component by component.
TEST_F(RecipeRun, BatchColumnChargesDistilsAndTransfersOut)
{
    writeRecipe("Plant F",
                {{"Charge", 0, 0.1, {{"Transfer StreamID", "1"}}},
                 {"Distill", 0.1, 1, {}},
                 {"Transfer Out",
                  1.5,
                  0.1,
                  {{"Transfer StreamID", "4"},
                   {"Transfer Amount Option", "Percent"},
                   {"Transfer Amount", "100"}}}},
                "50");
    home.makeDir("jobs/HEAT");
    home.writeFile("jobs/HEAT/POLYK", "3 0 0\n4 -5.106853 0.01 0 0 0\n5 -5.8 0.01 0 0 0\n");
    ASSERT_EQ(runProgram("components 4 5\nmodel 1 3\n"
                         "stream 1 T 530 P 14.696 flows 40 60\n"
                         "unit 1 BATC in 1 out 2 3 4 set 2=5 3=1 4=1 5=2 6=1 8=0 9=14.696\n"
                         "batchstep 1 1 startup 2 first 0 3 second 0 10 dt 0.05 time 1\n"
                         "dynamic\nsegment 120 step 6\nrecipe Plant F\n"),
              0)
        << log;
    B_OPER rec {};
    ASSERT_TRUE(tav::batch::readStepRecord(1, 1, rec));
    EXPECT_NEAR(rec.charge[0], 40.0, 1e-4);
    EXPECT_NEAR(rec.charge[1], 60.0, 1e-4);
    EXPECT_EQ(rec.chargeAdded, 1);
    ACCUM acc {};
    ASSERT_TRUE(tav::batch::readAccumRecord(1, 1, acc));
    const float* top = acc.block(ACCUM::Accumulator);
    EXPECT_NEAR(top[0] + top[1], 10.0, 1e-3) << "10 lbmol/h of distillate for 1 h";
    EXPECT_NEAR(stream(2).comp_flow[0], top[0], 1e-4) << "the overhead receiver in outlet 1";
    EXPECT_NEAR(stream(2).total_flow, 10.0, 1e-3);
    const SBUFFER out = stream(4);
    EXPECT_NEAR(out.total_flow, 90.0, 1e-3);
    EXPECT_NEAR(out.comp_flow[0] + top[0], 40.0, 1e-3);
    EXPECT_NEAR(out.comp_flow[1] + top[1], 60.0, 1e-3);
    for (const auto& [id, s] : statuses())
        EXPECT_EQ(s, "1") << id;
}

} // namespace recipe_run_test

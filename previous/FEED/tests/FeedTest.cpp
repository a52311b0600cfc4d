// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The feed plug-in in a previous run: a previous job whose feed point imports a stream stored
/// with another case of the job, run as the flowsheet's calculation sequence runs it (its feeds,
/// the engine's units, its products); the stream arrives exactly, the flash downstream balances
/// on it, and the cases where the feed leaves its outlet alone; its report.
#include "platform/CFile.h"
#include "platform/DynLib.h"
#include "previous/flowshapes4/CalcSequence.h"
#include "previous/flowshapes4/FlowAssemblies.h"
#include "previous/flowshapes4/NkFSheetAssembly.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Methane, propane and n-butane; the feed of the flash comes from feed unit 2.
const char* const Job = "job JOB1\n"
                        "components 2 4 6\n"
                        "model 3 3\n"
                        "stream 1 T 560 P 400 flows 60 25 15\n"
                        "unit 1 FLAS in 1 out 2 3 set 2=2 3=500 4=300\n";

constexpr unsigned FeedUnit = 2;

// The stream stored with case CASE2: record 7, user id 41, at its own conditions.
constexpr unsigned SourceRec = 7;
constexpr int SourceUser = 41;
constexpr double SourceT = 610.0, SourceP = 250.0;
constexpr double SourceFlows[3] = {12.5, 20.0, 7.25};

class FeedPlugin : public vq4::test::PreviousRunFixture
{
protected:
    FeedPlugin()
    {
        writeJob(Job);
        start();
    }

    /// Stores the source stream as the case `caseCode` of job JOB1 keeps it; an extra component
    /// with a flow when given.
    void storeSource(const std::string& caseCode, unsigned extraComp = 0)
    {
        const std::string base = m_work + "/JOB1/" + caseCode;
        vq4::StreamInput store(base + ".SI", base + ".SR", CFile::modeReadWrite);
        vq4::StreamDataArray s(SourceRec, SourceUser, "imported");
        s.PutStreamData(vq4::StreamTemperatureID, SourceT, 1);
        s.PutStreamData(vq4::StreamPressureID, SourceP, 1);
        const unsigned ids[3] = {2, 4, 6};
        double total = 0;
        for (int i = 0; i < 3; ++i) {
            s.PutCompFlowRate(ids[i], SourceFlows[i]);
            total += SourceFlows[i];
        }
        if (extraComp != 0) {
            s.PutCompFlowRate(extraComp, 5.0);
            total += 5.0;
        }
        s.PutTotalFlow(total);
        // Stored as the other job's store keeps it: its components need not be this job's.
        ASSERT_EQ(store.StoreObj(&s, int(SourceRec)), 1);
    }

    /// The feed unit's container as the user's input leaves it.
    void setFeed(const std::string& caseName,
                 unsigned recID,
                 bool import = true,
                 bool skipWarnings = false,
                 const std::string& work = "=")
    {
        vq4::UnitOpInput units(CFile::modeReadWrite);
        std::unique_ptr<vq4::UnitOpDataArray> data(
            units.LoadData(vq4::FindUnitOpByUserID(FeedUnit)));
        ASSERT_NE(data, nullptr);
        const vq4::UnitOpData importRow {1, 32768, 0, 0, nullptr};
        const vq4::UnitOpData recRow {5, 32772, 1, 0, nullptr};
        const vq4::UnitOpData skipRow {7, 32774, 0, 0, nullptr};
        data->LoadBoolObj(importRow, import ? 1 : 0);
        data->LoadStringData(2, work == "=" ? m_work : work);
        data->LoadStringData(3, "JOB1");
        data->LoadStringData(4, caseName);
        data->LoadUIntObj(recRow, recID);
        data->LoadBoolObj(skipRow, skipWarnings ? 1 : 0);
        ASSERT_EQ(units.StoreData(data.get()), 1);
    }

    /// The run of the flowsheet's calculation sequence: feeds, the engine's units, products.
    int runSequence()
    {
        vq4::NkFSheetAssembly* sheet = vq4::GetLoadedFSheetAssembly();
        EXPECT_NE(sheet, nullptr);
        vq4::CalcSequence* sequence = sheet ? sheet->GetCalcSequence() : nullptr;
        if (!sequence)
            return vq4::CalcFailed;
        int result = sequence->RunAllFeeds(vq4::CalcSteadyState, 0, 0.0);
        if (result != vq4::CalcDone)
            return result;
        runAll();
        return sequence->RunAllProducts(vq4::CalcSteadyState, 0, 0.0);
    }

    void expectImported(const SBUFFER& s)
    {
        EXPECT_EQ(s.temperature, float(SourceT));
        EXPECT_EQ(s.pressure, float(SourceP));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(s.comp_flow[i], float(SourceFlows[i])) << i;
    }
};

} // namespace

TEST_F(FeedPlugin, TheRunTakesTheStreamOfAnotherCaseExactly)
{
    storeSource("CASE2");
    setFeed("CASE2", SourceRec);
    host().clear();
    ASSERT_EQ(runSequence(), vq4::CalcDone);
    EXPECT_TRUE(host().boxes().empty());
    const SBUFFER feed = stream(1);
    expectImported(feed);
    // The engine flashed it again at its own conditions: the total is the flows' sum, and the
    // flash downstream splits exactly what arrived.
    EXPECT_NEAR(feed.total_flow, 39.75, 1e-5);
    const SBUFFER vap = stream(2), liq = stream(3);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(vap.comp_flow[i] + liq.comp_flow[i], SourceFlows[i], 1e-5 * SourceFlows[i])
            << i;
    // The source case is left as it was.
    std::unique_ptr<vq4::StreamDataArray> source;
    {
        vq4::StreamInput store(m_work + "/JOB1/CASE2.SI", m_work + "/JOB1/CASE2.SR", 0);
        source.reset(store.LoadData(SourceRec, 0, ""));
    }
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetStreamID()->m_userID, SourceUser);
    EXPECT_EQ(source->GetTemperature(), SourceT);
}

TEST_F(FeedPlugin, AnEmptyCaseNameReadsTheCaseNamedLikeTheJob)
{
    // JOB1/JOB1.SI is this very case: its stream 7 is stored there first. Without a work folder
    // the job folder is taken from the current folder.
    ASSERT_TRUE(tav::setCurrentDirectory(m_work));
    storeSource("JOB1");
    setFeed("", SourceRec, true, false, "");
    ASSERT_EQ(runSequence(), vq4::CalcDone);
    expectImported(stream(1));
}

TEST_F(FeedPlugin, AComponentMissingFromTheJobIsDroppedWithItsWarning)
{
    ASSERT_TRUE(tav::setCurrentDirectory(m_work));
    storeSource("CASE2", 62); // water is not one of the job's components
    for (const bool skip : {false, true}) {
        setFeed("CASE2", SourceRec, true, skip);
        host().clear();
        ASSERT_EQ(runSequence(), vq4::CalcDone);
        bool warned = false;
        for (const auto& box : host().boxes())
            warned =
                warned || box.text.find("The stream being imported by the FEED\npoint 2 "
                                        "includes the component:\n< 62 >") != std::string::npos;
        EXPECT_EQ(warned, !skip) << skip;

        const SBUFFER s = stream(1);
        expectImported(s);
        EXPECT_NEAR(s.total_flow, 39.75, 1e-5) << skip;
    }
}

struct LeftAloneCase
{
    const char* name;
    bool import;
    unsigned recID;
    const char* caseName;
};

class FeedLeftAlone : public FeedPlugin, public testing::WithParamInterface<LeftAloneCase>
{
};

TEST_P(FeedLeftAlone, TheOutletKeepsItsValuesWithoutAMessage)
{
    const LeftAloneCase& c = GetParam();
    ASSERT_TRUE(tav::setCurrentDirectory(m_work));
    storeSource("CASE2");
    setFeed(c.caseName, c.recID, c.import);
    const SBUFFER before = stream(1);
    host().clear();
    ASSERT_EQ(runSequence(), vq4::CalcDone);
    EXPECT_TRUE(host().boxes().empty());
    const SBUFFER after = stream(1);
    EXPECT_EQ(after.temperature, before.temperature);
    EXPECT_EQ(after.pressure, before.pressure);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(after.comp_flow[i], before.comp_flow[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(Feed,
                         FeedLeftAlone,
                         testing::Values(LeftAloneCase {"NotImporting", false, SourceRec, "CASE2"},
                                         LeftAloneCase {"NoRecord", true, 0, "CASE2"},
                                         LeftAloneCase {"RecordNotStored", true, 99, "CASE2"},
                                         LeftAloneCase {"CaseMissing", true, SourceRec, "NOCASE"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(FeedPlugin, OnlyTheFirstPassAndTheStartOfADynamicRunImport)
{
    tav::DynLib lib;
    ASSERT_TRUE(lib.open(TAV_PROGRAM_DIR "/FEED.DLL")) << lib.error();
    auto calculate = reinterpret_cast<UOPDLLCalculateFn>(lib.symbol("UOPDLLCalculate"));
    ASSERT_NE(calculate, nullptr);
    ASSERT_TRUE(tav::setCurrentDirectory(m_work));
    storeSource("CASE2");
    setFeed("CASE2", SourceRec);
    vq4::UnitOpInput units(0);
    std::unique_ptr<vq4::UnitOpDataArray> data(units.LoadData(vq4::FindUnitOpByUserID(FeedUnit)));
    ASSERT_NE(data, nullptr);
    struct Call
    {
        unsigned pass;
        double step, now;
        bool imports;
    };
    for (const Call c : {Call {1, 0.0, 0.0, false}, Call {0, 0.1, 0.5, false},
                         Call {0, 0.1, 0.0, true}, Call {0, 0.0, 0.0, true}}) {
        SetDynamicCurrentTime(c.now);
        vq4::StreamDataArray out(1, 1, "");
        out.PutTemperature(555.0);
        NkObArray inlets, outlets;
        inlets.Add(nullptr);
        outlets.Add(&out);
        double step = c.step;
        EXPECT_EQ(calculate(FeedUnit, FeedUnit, "", data.get(), &inlets, &outlets, c.pass, step),
                  1);
        EXPECT_EQ(out.GetTemperature(), c.imports ? SourceT : 555.0) << c.pass << " " << c.now;
        outlets.RemoveAll();
    }
    SetDynamicCurrentTime(0.0);
}

TEST_F(FeedPlugin, TheReportNamesTheSourceWhileImporting)
{
    ASSERT_TRUE(tav::setCurrentDirectory(m_work));
    vq4::NkUnitOp* unit = vq4::FindUnitOpByUserID(FeedUnit);
    vq4::UnitOpDLL dll(unit);
    ASSERT_EQ(dll.Failed(), 0);
    setFeed("CASE2", SourceRec, false);
    EXPECT_EQ(std::unique_ptr<std::vector<std::string>>(dll.BuildReport(unit)), nullptr);
    setFeed("CASE2", SourceRec, true);
    {
        vq4::UnitOpInput units(CFile::modeReadWrite);
        std::unique_ptr<vq4::UnitOpDataArray> data(units.LoadData(unit));
        data->LoadUIntObj(vq4::UnitOpData {6, 32773, 1, 0, "%u"}, unsigned(SourceUser));
        units.StoreData(data.get());
    }
    std::unique_ptr<std::vector<std::string>> lines(dll.BuildReport(unit));
    ASSERT_NE(lines, nullptr);
    const std::vector<std::string> expected = {
        "FEED POINT 2",
        "   Imported from work folder . . . " + m_work,
        "   Job name  . . . . . . . . . . . JOB1",
        "   Case name . . . . . . . . . . . CASE2",
        "   Stream  . . . . . . . . . . . . 41",
    };
    EXPECT_EQ(*lines, expected);
}

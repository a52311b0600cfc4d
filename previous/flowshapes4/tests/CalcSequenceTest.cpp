// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The calculation sequence run on units and streams given through the object hooks, with the
/// mixer and splitter plug-ins.
#include "previous/flowshapes4/CalcSequence.h"

#include "basekit/FileNames.h"
#include "basekit/NkIntVector.h"
#include "basekit/NkUIntArray.h"
#include "compdb/Environment.h"
#include "compdb/NkCompArray.h"
#include "compdb/PPDataBase.h"
#include "platform/Archive.h"
#include "platform/CFile.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/basekit4/NkResource.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/flowshapes4/tests/FlowSheetFixture.h"
#include "previous/jobdirs4/JobTolerances.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

constexpr unsigned Water = 62;
constexpr unsigned Ethanol = 134;

struct Unit
{
    unsigned rec;
    int user;
    std::string model;
    std::vector<unsigned> in, out;
};

struct Stream
{
    unsigned rec;
    int user;
};

std::map<unsigned, Unit>& units()
{
    static std::map<unsigned, Unit> u;
    return u;
}

std::map<unsigned, Stream>& streams()
{
    static std::map<unsigned, Stream> s;
    return s;
}

const Unit* unitOf(const vq4::NkUnitOp* u)
{
    return reinterpret_cast<const Unit*>(u);
}

const Stream* streamOf(const vq4::NkStream* s)
{
    return reinterpret_cast<const Stream*>(s);
}

/// Counts the passes of the loop it stands in.
class PassCounter : public vq4::CalcObject
{
public:
    explicit PassCounter(int* count)
        : m_count(count)
    {}
    NkObject* Clone() const override { return new PassCounter(*this); }
    int Calculate(int, int, double) override
    {
        ++*m_count;
        return vq4::CalcDone;
    }

private:
    int* m_count;
};

int engineCalls = 0;

/// Feed (rec 3) -> S1 -> mixer (rec 1) -> S2 -> splitter (rec 2) -> S4 back to the mixer and
/// S3 -> product (rec 4). The feed and product units are left to an engine that needs to do
/// nothing for them.
class Recycle : public PreviousHome
{
protected:
    Recycle()
        : m_streamHooks(vq4::streamObjectHooks())
        , m_unitHooks(vq4::unitOpObjectHooks())
    {
        useProfile();
        useJob();
        useSystemFolder();
        vq4::DeleteJobTolerances();
        auto& env = tav::compdb::environmentOverrides();
        env = {};
        env.system = std::string(TAV_PROGRAM_DIR);
        env.pool = m_home.makeDir("pool");
        env.work = m_work;
        env.job = m_work + "/JOB1";
        env.caseCode = "JOB1";
        env.kModel = "";
        env.authority = 3;
        LoadCOMPDB();
        NkIntVector ids(2, 0);
        ids[0] = int(Water);
        ids[1] = int(Ethanol);
        ids.Store(m_work + "/JOB1/JOB1" + GetCompArrayExt());
        LoadJobCompArray();

        units() = {{3, {3, 1, "FEED", {}, {1}}},
                   {1, {1, 2, "MIXER", {1, 4}, {2}}},
                   {2, {2, 3, "DIVIDER", {2}, {4, 3}}},
                   {4, {4, 4, "PRODUCT", {3}, {}}}};
        streams() = {{1, {1, 1}}, {2, {2, 2}}, {3, {3, 3}}, {4, {4, 4}}};
        vq4::UnitOpObjectHooks h;
        h.recID = [](const vq4::NkUnitOp* u) { return unitOf(u)->rec; };
        h.userID = [](const vq4::NkUnitOp* u) { return unitOf(u)->user; };
        h.label = [](const vq4::NkUnitOp*) { return std::string(); };
        h.modelName = [](const vq4::NkUnitOp* u) { return unitOf(u)->model; };
        h.inletStreams = [](const vq4::NkUnitOp* u) { return unitOf(u)->in; };
        h.outletStreams = [](const vq4::NkUnitOp* u) { return unitOf(u)->out; };
        h.isFeed = [](const vq4::NkUnitOp* u) { return unitOf(u)->in.empty() ? 1 : 0; };
        h.isProduct = [](const vq4::NkUnitOp* u) { return unitOf(u)->out.empty() ? 1 : 0; };
        h.findByRecID = [](unsigned rec) {
            auto it = units().find(rec);
            return it == units().end() ? nullptr : reinterpret_cast<vq4::NkUnitOp*>(&it->second);
        };
        vq4::setUnitOpObjectHooks(h);
        vq4::StreamObjectHooks s;
        s.recID = [](const vq4::NkStream* x) { return streamOf(x)->rec; };
        s.userID = [](const vq4::NkStream* x) { return streamOf(x)->user; };
        s.label = [](const vq4::NkStream*) { return std::string(); };
        s.streamList = [] { return reinterpret_cast<vq4::NkStreamList*>(&streams()); };
        s.findByRecID = [](vq4::NkStreamList*, unsigned rec) {
            auto it = streams().find(rec);
            return it == streams().end() ? nullptr : reinterpret_cast<vq4::NkStream*>(&it->second);
        };
        vq4::setStreamObjectHooks(s);
        vq4::RellRunEntries e;
        e.RellRunOneUnitOp = [](unsigned) {
            ++engineCalls;
            return 1;
        };
        vq4::setRellRunEntries(e);
        engineCalls = 0;

        // The feed: 60 water and 40 ethanol, 100 lbmol/h.
        vq4::StreamInput store(CFile::modeReadWrite);
        vq4::StreamDataArray feed(1, 1, "FEED");
        feed.PutTemperature(520.0);
        feed.PutPressure(30.0);
        feed.PutCompFlowRate(Water, 60.0);
        feed.PutCompFlowRate(Ethanol, 40.0);
        store.StoreData(&feed, 0, nullptr);
        setSplit(0.6);
        // The plug-in table is read once (the system folder check may ask then); the mixer and
        // the splitter are drawn as plug-ins.
        vq4::GetUopModelTable();
        drawStandInsAsPlugIns();
        host().clear();
    }
    ~Recycle() override
    {
        // The flowsheet library's own hooks come back for the tests after these.
        vq4::setUnitOpObjectHooks(m_unitHooks);
        vq4::setStreamObjectHooks(m_streamHooks);
        vq4::setRellRunEntries({});
        vq4::DeleteUopModelTable();
        DeleteJobCompArray();
        DeleteCOMPDB();
        tav::compdb::environmentOverrides() = {};
        vq4::DeleteJobTolerances();
    }

    static void setSplit(double fraction)
    {
        vq4::UnitOpInput input(CFile::modeReadWrite);
        vq4::UnitOpDataArray data(2, 3, std::string(), "DIVIDER");
        data.SetParameter(3, fraction);
        data.SetParameter(4, 1.0 - fraction);
        data.SetParameter(20, 1.0);
        input.StoreData(&data);
    }

    /// U3 S1 [R4 U1 S2 U2 counter] S3 U4.
    static std::unique_ptr<vq4::CalcSequence> sequence(int* passes)
    {
        auto* loop = new vq4::CalcSequence;
        loop->Add(new vq4::CalcRecycleStream(4u, 5));
        loop->Add(new vq4::CalcUnitOp(1u));
        loop->Add(new vq4::CalcStream(2u));
        loop->Add(new vq4::CalcUnitOp(2u));
        loop->Add(new PassCounter(passes));
        auto top = std::make_unique<vq4::CalcSequence>();
        top->Add(new vq4::CalcUnitOp(3u));
        top->Add(new vq4::CalcStream(1u));
        top->Add(new vq4::CalcRecycleLoop(loop));
        top->Add(new vq4::CalcStream(3u));
        top->Add(new vq4::CalcUnitOp(4u));
        return top;
    }

    const vq4::StreamObjectHooks m_streamHooks;
    const vq4::UnitOpObjectHooks m_unitHooks;

    static double totalOf(unsigned rec)
    {
        vq4::StreamInput store(CFile::modeRead);
        std::unique_ptr<vq4::StreamDataArray> data(store.LoadData(rec, 0, std::string()));
        return data ? data->GetTotalMoleRate() : 0.0;
    }
};

} // namespace

TEST_F(Recycle, TheRecycleConvergesToItsClosedFormFasterByWegstein)
{
    // Mixer M = F + R, splitter R = s M: R = s F / (1 - s) = 0.6 * 100 / 0.4 = 150, the product
    // (1 - s) M = 100 and the mixer outlet F + R = 250.
    int passes[2] = {0, 0};
    for (const unsigned method : {1u, 2u}) {
        vq4::SetRecycleConvergenceMethod(method);
        vq4::StreamInput(CFile::modeReadWrite).DeleteRec(4); // the recycle starts empty
        int& count = passes[method - 1];
        auto top = sequence(&count);
        ASSERT_EQ(top->SteadyStateRun(4, NkUIntArray()), vq4::CalcDone) << method;
        // Substitution stops once a pass changes less than the tolerance 0.001, with the error
        // still 0.6 / 0.4 times that change; Wegstein's slope is exact on this linear loop.
        const double tolerance = method == 1 ? 0.3 : 0.05;
        EXPECT_NEAR(totalOf(4), 150.0, tolerance) << method;
        EXPECT_NEAR(totalOf(3), 100.0, tolerance) << method;
        EXPECT_NEAR(totalOf(2), 250.0, 2 * tolerance) << method;
    }
    EXPECT_LT(passes[1], passes[0]);
    EXPECT_GT(passes[0], 10);  // substitution shrinks the error by 0.6 a pass
    EXPECT_EQ(engineCalls, 0); // the feed and product points are their plug-ins' own
}

TEST_F(Recycle, NothingRecycledConvergesAtOnce)
{
    setSplit(0.0); // explicit zero: all of the mixer's outlet goes to the product
    int count = 0;
    auto top = sequence(&count);
    EXPECT_EQ(top->Run(vq4::CalcSteadyState, 0, 0.0), vq4::CalcDone);
    EXPECT_NEAR(totalOf(4), 0.0, 1e-9);
    EXPECT_NEAR(totalOf(3), 100.0, 1e-4);
    EXPECT_LE(count, 3);
}

TEST_F(Recycle, ALimitOfZeroStopsAtFortyPassesAndAsks)
{
    setSplit(1.0); // all recycled: the loop grows for ever
    vq4::SetMaxRecycleIterations(0);
    int count = 0;
    auto top = sequence(&count);
    host().clear();
    host().setFallbackAnswer(tav::IdNo);
    vq4::clearRunFailures();
    EXPECT_EQ(top->Run(vq4::CalcSteadyState, 0, 0.0), vq4::CalcAborted);
    EXPECT_EQ(count, 40);
    ASSERT_EQ(host().boxes().size(), 1u);
    EXPECT_EQ(host().boxes().front().text,
              "Recycle stream 4 did not converge.\r\n\r\nAllow your simulation to continue?");
    // The run's failure names the loop's stream and its passes, whatever the answer.
    EXPECT_TRUE(vq4::runFailures().failed);
    EXPECT_EQ(vq4::runFailures().reasons,
              std::vector<std::string> {"recycle stream 4 did not converge in 40 passes"});
    // Yes goes on with the rest of the sequence and reports the loop as not converged.
    count = 0;
    host().queueAnswer(tav::IdYes);
    EXPECT_EQ(top->Run(vq4::CalcSteadyState, 0, 0.0), vq4::CalcNotConverged);
    // A dynamic step never asks.
    host().clear();
    EXPECT_EQ(top->Run(vq4::CalcDynamic, 3, 1.0), vq4::CalcDone);
    EXPECT_TRUE(host().boxes().empty());
}

TEST_F(Recycle, AUnitWithoutPlugInStopsTheRun)
{
    vq4::setRellRunEntries({}); // no engine
    units()[1].model = "FLASH";
    int count = 0;
    auto top = sequence(&count);
    host().clear();
    EXPECT_EQ(top->SteadyStateRun(4, NkUIntArray()), vq4::CalcFailed);
    ASSERT_EQ(host().boxes().size(), 2u);
    EXPECT_NE(host().boxes()[0].text.find("Attempting to load the FLASH DLL"), std::string::npos);
    EXPECT_EQ(host().boxes()[1].text, "Simulation did not run to completion");
}

TEST_F(Recycle, TheSequenceReadsBackFromItsArchive)
{
    int count = 0;
    auto top = sequence(&count);
    top->RemoveAt(2); // the loop holds the test's counter, which is not archived
    auto* loop = new vq4::CalcSequence;
    loop->Add(new vq4::CalcRecycleStream(4u, 5));
    loop->Add(new vq4::CalcUnitOp(1u));
    top->InsertAt(2, new vq4::CalcRecycleLoop(loop));
    std::vector<std::uint8_t> bytes;
    {
        CArchive out(bytes, CArchive::store);
        out.WriteObject(top.get());
        out.Close();
    }
    CArchive in(bytes, CArchive::load);
    std::unique_ptr<CObject> back(in.ReadObject(nullptr));
    auto* read = dynamic_cast<vq4::CalcSequence*>(back.get());
    ASSERT_TRUE(read);
    ASSERT_EQ(read->GetSize(), 5);
    auto* readLoop = dynamic_cast<vq4::CalcRecycleLoop*>(read->GetEntry(2));
    ASSERT_TRUE(readLoop);
    ASSERT_EQ(readLoop->GetSequence()->GetSize(), 2);
    EXPECT_EQ(
        static_cast<vq4::CalcRecycleStream*>(readLoop->GetSequence()->GetEntry(0))->GetRecID(), 4u);
    NkObArray cuts;
    EXPECT_EQ(read->BuildCutStreamIDArray(cuts), 1);
    EXPECT_EQ(static_cast<vq4::StreamID*>(cuts.GetAt(0))->m_userID, 4);
}

// Who calculates a drawn unit: a model without a plug-in library (none of its name in the
// program folder, or registered without one) is the previous engine's; a model whose plug-in is
// registered or present but does not load is not stood in for by the engine's unit of the same
// type: the user is told which unit and which library, and the unit fails. An end of the flowsheet
// (no inlet) keeps its first pass in later passes and dynamic steps, unless its plug-in records a
// history.
TEST_F(Recycle, AUnitsPlugInThatDoesNotLoadIsNotCalculatedByTheEngine)
{
    const std::string notALibrary = m_home.writeFile("NOTALIB.so", "not a library");
    vq4::GetUopModelTable()->AddModel(
        new vq4::NkModel(m_home.path() + "/MISSING UNIT.DLL", "MISSING UNIT"));
    vq4::GetUopModelTable()->AddModel(new vq4::NkModel(notALibrary, "GARBLED UNIT"));
    vq4::GetUopModelTable()->AddModel(new vq4::NkModel(std::string(), "SET ASIDE"));
    struct Case
    {
        const char* model;
        std::vector<unsigned> inlets;
        int mode, step;
        int result, engine;
        const char* said; // in the one message box, or null for none
    };
    const Case cases[] = {
        {"FLASH", {1, 4}, vq4::CalcSteadyState, 0, vq4::CalcDone, 1, nullptr},
        {"MISSING UNIT",
         {1, 4},
         vq4::CalcSteadyState,
         0,
         vq4::CalcFailed,
         0,
         "Unit 2 (MISSING UNIT) is not calculated: its plug-in did not load"},
        {"GARBLED UNIT", {1, 4}, vq4::CalcDynamic, 2, vq4::CalcFailed, 0, "NOTALIB.so"},
        {"SET ASIDE", {1, 4}, vq4::CalcSteadyState, 0, vq4::CalcDone, 1, nullptr},
        {"FLASH", {}, vq4::CalcDynamic, 0, vq4::CalcDone, 1, nullptr},
        {"FLASH", {}, vq4::CalcDynamic, 3, vq4::CalcDone, 0, nullptr},
        {"FLASH", {}, vq4::CalcSteadyState, 3, vq4::CalcDone, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " mode " + std::to_string(c.mode) + " step " +
                     std::to_string(c.step));
        units()[1].model = c.model;
        units()[1].in = c.inlets;
        engineCalls = 0;
        host().clear();
        vq4::CalcUnitOp unit(1u);
        EXPECT_EQ(unit.Calculate(c.mode, c.step, 1.0), c.result);
        EXPECT_EQ(engineCalls, c.engine);
        if (!c.said) {
            EXPECT_TRUE(host().boxes().empty());
            continue;
        }
        ASSERT_EQ(host().boxes().size(), 1u);
        EXPECT_NE(host().boxes()[0].text.find(c.said), std::string::npos) << host().boxes()[0].text;
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The automation objects through the name dispatcher, on a job of methane, ethane and propane:
/// the array rules (bounds, element types, element 0), slots of the unit being calculated,
/// unknown ids, unit round trips, the flash against the engine's own, a stream not stored when
/// its flash did not converge, and the workbook unit's settings record.
#include "engine/EngUnits.h"
#include "engine/RunSettings.h"
#include "engine/casefiles.h"
#include "engine/flash/tpflash.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/runsummary.h"
#include "engine/thermo/ActivityData.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "platform/Host.h"
#include "spreadsheet/Automation.h"
#include "spreadsheet/ReportHandOver.h"
#include "spreadsheet/WorkbookUnit.h"
#include "testing/job/JobFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <tuple>
#include <unistd.h>

namespace {

using tav::xls::Args;
using tav::xls::Variant;
using tav::xls::VarType;

Variant floatArray(int lower, std::vector<double> values)
{
    Variant v = Variant::ofArray(VarType::Float, lower, values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        v.array->items[i].number = values[i];
    return v;
}

Variant callObject(const std::shared_ptr<tav::xls::AutomationObject>& object,
                   const char* method,
                   Args& args)
{
    Variant result;
    EXPECT_TRUE(object->invoke(method, args, result)) << method;
    return result;
}

class AutomationObjects : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_job.writeJob({tav::test::JobFixture::componentId("methane"),
                        tav::test::JobFixture::componentId("ethane"),
                        tav::test::JobFixture::componentId("propane")},
                       {});
        m_job.load();
        tav::allocateCurrentRecords();
    }
    tav::test::JobFixture m_job;
};

TEST_F(AutomationObjects, StreamsByIdFollowTheArrayRules)
{
    auto streams = tav::xls::createAutomationObject("CStreamInfo");
    ASSERT_TRUE(streams);
    Args none;
    EXPECT_EQ(callObject(streams, "GetNoOfComponents", none).number, 3.0);

    // Stream 7 is one of the job's: a put names a stream the job has.
    ASSERT_EQ(getstm(7), 0);
    ASSERT_EQ(putstm(7), 0);
    Args put({Variant::ofShort(7), Variant::ofFloat(600), Variant::ofFloat(100),
              Variant::ofFloat(1), Variant::ofFloat(-5000), floatArray(1, {1, 2, 3})});
    EXPECT_EQ(callObject(streams, "PutStreamByID", put).number, 3.0);
    // Fewer flows than components would keep component 3 beside a total of the others only:
    // refused, nothing stored; the whole array changes components 1 and 2.
    Args two({Variant::ofShort(7), Variant::ofFloat(620), Variant::ofFloat(100),
              Variant::ofFloat(1), Variant::ofFloat(-5000), floatArray(1, {4, 5})});
    EXPECT_EQ(callObject(streams, "PutStreamByID", two).number, 0.0);
    Args three({Variant::ofShort(7), Variant::ofFloat(610), Variant::ofFloat(100),
                Variant::ofFloat(1), Variant::ofFloat(-5000), floatArray(1, {4, 5, 3})});
    EXPECT_EQ(callObject(streams, "PutStreamByID", three).number, 3.0);
    // Values the stream cannot take, or a stream the job has none of, are refused before
    // anything is stored: the answer is 0 and the stream keeps what it had.
    {
        const double nan = std::nan("");
        struct Refused
        {
            short id;
            double T, P, vf;
            std::vector<double> flows;
            const char* what;
        };
        const Refused refusals[] = {
            {7, 610, 100, 1, {4, nan, 3}, "a flow not a number"},
            {7, 610, 100, 1, {4, 1e30, 3}, "a flow outside the mole flow's domain"},
            {7, nan, 100, 1, {4, 5, 3}, "a temperature not a number"},
            {7, 1e30, 100, 1, {4, 5, 3}, "a temperature outside the temperature's domain"},
            {7, 610, -3, 1, {4, 5, 3}, "a pressure below zero"},
            {7, 610, 100, 1.5, {4, 5, 3}, "a vapour fraction above 1"},
            {8, 610, 100, 1, {4, 5, 3}, "a stream the job has none of"},
            {7, 630, 100, 1, {}, "no flows at all"},
        };
        for (const Refused& r : refusals) {
            Args bad({Variant::ofShort(r.id), Variant::ofFloat(r.T), Variant::ofFloat(r.P),
                      Variant::ofFloat(r.vf), Variant::ofFloat(-5000), floatArray(1, r.flows)});
            EXPECT_EQ(callObject(streams, "PutStreamByID", bad).number, 0.0) << r.what;
        }
        Args back({Variant::ofShort(7), {}, {}, {}, {}, floatArray(1, {0, 0, 0})});
        EXPECT_EQ(callObject(streams, "GetStreamByID", back).number, 3.0);
        EXPECT_EQ(back[5].array->items[0].number, 4.0);
        EXPECT_EQ(back[5].array->items[1].number, 5.0);
        EXPECT_FLOAT_EQ(float(back[1].number), 610.0f);
        Args nanCost({Variant::ofShort(2), Variant::ofFloat(nan), Variant::ofShort(7)});
        EXPECT_EQ(callObject(streams, "SetStreamCost", nanCost).number, 0.0);
    }

    struct Case
    {
        Variant flows;
        double result;
        std::vector<double> after;
    };
    const Case cases[] = {
        {floatArray(0, {-1, -1, -1}), 2, {-1, 4, 5}},           // from 0: element 0 untouched
        {floatArray(1, {-1, -1, -1, -1}), 3, {4, 5, 3, -1}},    // from 1, longer than the job
        {floatArray(2, {-1, -1}), 0, {-1, -1}},                 // a lower bound above 1 is refused
        {Variant::ofArray(VarType::Short, 1, 3), 0, {0, 0, 0}}, // another element type
        {Variant::ofFloat(1), 0, {}},                           // no array
    };
    for (const Case& c : cases) {
        Args get({Variant::ofShort(7), {}, {}, {}, {}, c.flows});
        EXPECT_EQ(callObject(streams, "GetStreamByID", get).number, c.result);
        for (std::size_t i = 0; i < c.after.size(); ++i)
            EXPECT_EQ(get[5].array->items[i].number, c.after[i]) << i;
        if (c.result > 0) {
            EXPECT_FLOAT_EQ(float(get[1].number), 610.0f);
            EXPECT_FLOAT_EQ(float(get[4].number), -5000.0f);
        }
    }
    // A positive id without a record is no stream of the job: refused, nothing read into the
    // array and no record made (it read as a stream of zeros, stored as a new stream).
    Args fresh({Variant::ofShort(99), {}, {}, {}, {}, floatArray(1, {-1, -1, -1})});
    EXPECT_EQ(callObject(streams, "GetStreamByID", fresh).number, 0.0);
    EXPECT_EQ(fresh[5].array->items[0].number, -1.0);
    SBUFFER unmade {};
    EXPECT_FALSE(tav::findStreamRec(99, unmade));

    const std::pair<int, double> positions[] = {
        {0, 0},
        {1, double(tav::test::JobFixture::componentId("methane"))},
        {3, double(tav::test::JobFixture::componentId("propane"))},
        {201, 0}};
    for (const auto& [position, id] : positions) {
        Args a({Variant::ofShort(position)});
        EXPECT_EQ(callObject(streams, "GetComponentIDByPosBaseOne", a).number, id) << position;
    }
    Args cost({Variant::ofShort(2), Variant::ofFloat(12.5), Variant::ofShort(7)});
    EXPECT_EQ(callObject(streams, "SetStreamCost", cost).number, 1.0);
    Args costBack({Variant::ofShort(7), {}, {}});
    EXPECT_EQ(callObject(streams, "GetStreamCost", costBack).number, 1.0);
    EXPECT_EQ(costBack[1].number, 2.0);
    EXPECT_FLOAT_EQ(float(costBack[2].number), 12.5f);
    Variant result;
    EXPECT_FALSE(streams->invoke(22, none, result));
    EXPECT_FALSE(streams->invoke("NoSuchMethod", none, result));
    EXPECT_EQ(streams->dispatchId("getstreambyid"), 3);
}

TEST_F(AutomationObjects, TheUnitBeingCalculatedSeesItsSlots)
{
    tav::allocateSlotBuffers();
    sinp->id[0] = 4;
    sinp->id[1] = 9;
    nsin = 2;
    nsout = 0;
    sinp->temp[0] = 700;
    uspec[1] = 5;
    auto unit = tav::xls::createAutomationObject("CCurUnitOp");
    Args none;
    EXPECT_EQ(callObject(unit, "GetNoOfInlets", none).number, 2.0);
    EXPECT_EQ(callObject(unit, "GetCurUnitOpID", none).number, 5.0);
    Args wide({Variant::ofArray(VarType::Short, 1, 20)});
    EXPECT_EQ(callObject(unit, "GetInletIDs", wide).number, 2.0);
    EXPECT_EQ(wide[0].array->items[0].number, 4.0);
    EXPECT_EQ(wide[0].array->items[1].number, 9.0);
    Args narrow({Variant::ofArray(VarType::Short, 1, 1)});
    EXPECT_EQ(callObject(unit, "GetInletIDs", narrow).number, 1.0);
    Args floats({floatArray(1, {0, 0})});
    EXPECT_EQ(callObject(unit, "GetInletIDs", floats).number, 0.0);
    RerunFlag = 0;
    Args rerun({Variant::ofShort(1)});
    EXPECT_EQ(callObject(unit, "SetRerunFlowsheetFlag", rerun).number, 0.0);
    EXPECT_EQ(callObject(unit, "GetRerunFlowsheetFlag", none).number, 1.0);
    RerunFlag = 0;
    Variant lines = Variant::ofArray(VarType::Text, 0, 3);
    for (auto& line : lines.array->items)
        line = Variant::ofText("100 % done");
    Args messages({lines});
    EXPECT_EQ(callObject(unit, "SetRunTimeMessage", messages).number, 3.0);
    Args number({Variant::ofShort(3)});
    EXPECT_EQ(callObject(unit, "SetRunTimeMessage", number).number, 0.0);

    // A stream in a slot is read from the slot, not from its record.
    auto streams = tav::xls::createAutomationObject("CStreamInfo");
    Args get({Variant::ofShort(4), {}, {}, {}, {}, floatArray(1, {0, 0, 0})});
    callObject(streams, "GetStreamByID", get);
    EXPECT_FLOAT_EQ(float(get[1].number), 700.0f);
    tav::freeSlotBuffers();
}

TEST_F(AutomationObjects, ReactorPhasesOnlyForTheKineticAndBatchReactorBeingCalculated)
{
    // Units 5 (type code stored in lower case), 7 a batch reactor, 6 a flash; 9 has no record.
    for (const auto& [id, type, code] :
         {std::tuple<short, short, const char*> {5, 25, "krea"}, {7, 55, "BREA"}, {6, 2, "FLSH"}}) {
        std::memset(ebuff, 0, sizeof *ebuff);
        ebuff->type = type;
        std::memcpy(ebuff->type_code, code, 4);
        ASSERT_EQ(puteqp(id), 0);
    }
    const float liquid[3] = {1.5f, 2.5f, 3.5f};
    const float vapour[3] = {4.5f, 5.5f, 6.5f};
    std::copy(liquid, liquid + 3, ReactorLiquid);
    std::copy(vapour, vapour + 3, ReactorVapor);
    ReactorLiquid[3] = ReactorVapor[3] = 99.0f; // beyond the job's three components
    struct Case
    {
        short unit;
        const char* method;
        Variant flows;
        double written;
        std::vector<double> expected; // the array's elements after the call
    };
    const std::vector<Case> cases = {
        {5, "GetReactorLiquidPhase", floatArray(1, {0, 0, 0, 0, 0}), 3, {1.5, 2.5, 3.5, 0, 0}},
        {5, "GetReactorVaporPhase", floatArray(1, {0, 0}), 2, {4.5, 5.5}},
        {7, "GetReactorVaporPhase", floatArray(0, {-1, 0, 0, 0}), 3, {-1, 4.5, 5.5, 6.5}},
        {6, "GetReactorLiquidPhase", floatArray(1, {0, 0, 0}), 0, {0, 0, 0}},
        {9, "GetReactorLiquidPhase", floatArray(1, {0, 0, 0}), 0, {0, 0, 0}},
        {5, "GetReactorLiquidPhase", floatArray(2, {0, 0, 0}), 0, {0, 0, 0}},
        {5, "GetReactorLiquidPhase", Variant::ofArray(VarType::Short, 1, 3), 0, {0, 0, 0}},
    };
    auto unit = tav::xls::createAutomationObject("CCurUnitOp");
    for (const Case& c : cases) {
        uspec[1] = c.unit;
        Args a({c.flows});
        EXPECT_EQ(callObject(unit, c.method, a).number, c.written) << c.unit << c.method;
        for (std::size_t k = 0; k < c.expected.size(); ++k)
            EXPECT_FLOAT_EQ(float(a[0].array->items[k].number), float(c.expected[k]))
                << c.unit << c.method << " element " << k;
    }
}

TEST_F(AutomationObjects, UnitConversionRoundTripsAndRefusedCodes)
{
    auto units = tav::xls::createAutomationObject("CEngUnitConversion");
    Args to({Variant::ofShort(2), Variant::ofFloat(671.67), Variant::ofFloat(-1),
             Variant::ofText("x")});
    EXPECT_EQ(callObject(units, "FromInternalUnitToCurUserUnit", to).number, 1.0);
    EXPECT_EQ(to[3].text, Get_Eng_Str(2));
    EXPECT_NEAR(to[2].number, Get_Eng_Field(671.67, 2), 1e-3);
    Args back({Variant::ofShort(2), to[2], Variant::ofFloat(-1)});
    EXPECT_EQ(callObject(units, "FromCurUserUnitToInternalUnit", back).number, 1.0);
    EXPECT_NEAR(back[2].number, 671.67, 1e-3);
    for (int code : {0, 41}) {
        Args refused({Variant::ofShort(code), Variant::ofFloat(1), Variant::ofFloat(-1),
                      Variant::ofText("x")});
        EXPECT_EQ(callObject(units, "FromInternalUnitToCurUserUnit", refused).number, 0.0);
        EXPECT_EQ(refused[2].number, -1.0);
        EXPECT_EQ(refused[3].text, "x");
    }
}

// A stream put in user units with a flash: a state whose flash converged is stored with the
// enthalpy of a flash of its own at that state (whatever enthalpy the macro passed, 0 here); one
// whose flash did not (an enthalpy of 1e12 in the user's heat-rate unit lies beyond every
// temperature of the enthalpy flash's search, 5 to 100000 R, for 6 lbmol/h) is not, the macro is
// told that nothing was written, and the run's warnings name the stream.
TEST_F(AutomationObjects, AStreamWhoseFlashDidNotConvergeIsNotStored)
{
    auto streams = tav::xls::createAutomationObject("CStreamInfo");
    // Stream 7 is one of the job's: a put names a stream the job has.
    ASSERT_EQ(getstm(7), 0);
    ASSERT_EQ(putstm(7), 0);
    Args put({Variant::ofShort(7), Variant::ofFloat(600), Variant::ofFloat(100),
              Variant::ofFloat(1), Variant::ofFloat(-5000), floatArray(1, {1, 2, 3})});
    ASSERT_EQ(callObject(streams, "PutStreamByID", put).number, 3.0);
    const std::string warning = "Warning: Stream 7 of PutStreamInCurUserUnitByID: the flash did "
                                "not converge; the stream is not written.";
    /// The enthalpy [Btu/h] of a flash of the record's flows of its own at 610 R and 100 psia.
    const auto enthalpyAt610 = [](SBUFFER& s) {
        float V[200], L[200], K[200], species[200] = {};
        float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0;
        EXPECT_EQ(MDL_tpflash(s.comp_flow, 1.0, 610.0, 100.0, V, L, &Vt, &Lt, &Hv, &Hl, &Ht, &vf, K,
                              &dH, species),
                  0);
        return Ht;
    };
    struct Case
    {
        const char* name;
        short mode;      // 1 temperature-pressure flash, 4 enthalpy-pressure flash
        double enthalpy; // user heat-rate unit
        double result;   // components written
    };
    const Case cases[] = {
        {"ConvergedTpFlash", 1, 0.0, 3.0},
        {"EnthalpyBeyondTheFlash", 4, 1e12, 0.0},
    };
    float H = 0.0f; // the stored enthalpy that a put which writes nothing leaves
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tav::clearRunWarnings();
        Args user({Variant::ofShort(7), Variant::ofShort(c.mode),
                   Variant::ofFloat(Get_Temperature(610.0)), Variant::ofFloat(Get_Pressure(100.0)),
                   Variant::ofFloat(c.enthalpy), Variant::ofFloat(0.0), Variant::ofFloat(6.0),
                   Variant::ofShort(1), floatArray(1, {1, 2, 3})});
        EXPECT_EQ(callObject(streams, "PutStreamInCurUserUnitByID", user).number, c.result);
        SBUFFER s {};
        ASSERT_EQ(Get_Stream_Rec(&s, 7), 0);
        EXPECT_NEAR(s.temperature, 610.0f, 0.01);
        if (c.result > 0) {
            H = enthalpyAt610(s);
            ASSERT_NE(H, 0.0f);
        }
        EXPECT_NEAR(s.enthalpy, H, 1e-4 * std::fabs(H) + 0.1);
        const auto& w = tav::runWarnings();
        EXPECT_EQ(std::find(w.begin(), w.end(), warning) != w.end(), c.result == 0.0);
    }
    // Two flows for three components would store the third as 0: refused, the stream as it was.
    SBUFFER kept {};
    ASSERT_EQ(Get_Stream_Rec(&kept, 7), 0);
    Args twoFlows({Variant::ofShort(7), Variant::ofShort(1),
                   Variant::ofFloat(Get_Temperature(650.0)), Variant::ofFloat(Get_Pressure(100.0)),
                   Variant::ofFloat(0.0), Variant::ofFloat(0.0), Variant::ofFloat(6.0),
                   Variant::ofShort(1), floatArray(1, {1, 2})});
    EXPECT_EQ(callObject(streams, "PutStreamInCurUserUnitByID", twoFlows).number, 0.0);
    SBUFFER after {};
    ASSERT_EQ(Get_Stream_Rec(&after, 7), 0);
    EXPECT_EQ(std::memcmp(&kept, &after, sizeof kept), 0);
    EXPECT_NEAR(after.temperature, 610.0f, 0.01);
    EXPECT_GT(after.comp_flow[2], 0.0f);
    // A flash mode or a total-flow basis the put does not know: refused by name, the stream as
    // it was (it stored the state given unflashed, or the flows by another basis).
    struct Refused
    {
        short mode, basis;
        const char* said;
    };
    const Refused refused[] = {
        {99, 1, "the flash mode 99 is none of 0 (stored as given) to 4"},
        {-5, 1, "the flash mode -5 is none of 0 (stored as given) to 4"},
        {1, 99, "the total-flow basis 99 is none of 1 to 4"},
        {1, 0, "the total-flow basis 0 is none of 1 to 4"},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.said);
        const std::size_t boxes = tav::headlessHost().boxes().size();
        Args bad({Variant::ofShort(7), Variant::ofShort(r.mode),
                  Variant::ofFloat(Get_Temperature(650.0)), Variant::ofFloat(Get_Pressure(100.0)),
                  Variant::ofFloat(0.0), Variant::ofFloat(0.5), Variant::ofFloat(6.0),
                  Variant::ofShort(r.basis), floatArray(1, {1, 2, 3})});
        EXPECT_EQ(callObject(streams, "PutStreamInCurUserUnitByID", bad).number, 0.0);
        ASSERT_GT(tav::headlessHost().boxes().size(), boxes);
        EXPECT_NE(tav::headlessHost().boxes().back().text.find(r.said), std::string::npos)
            << tav::headlessHost().boxes().back().text;
        SBUFFER now {};
        ASSERT_EQ(Get_Stream_Rec(&now, 7), 0);
        EXPECT_EQ(std::memcmp(&kept, &now, sizeof kept), 0);
    }
    tav::clearRunWarnings();
}

// A reaction value goes only into a unit holding reactions of that kind, and only finite: a
// refused put leaves the unit's reaction file and the job's file list byte for byte as they were.
TEST_F(AutomationObjects, AReactionValueIsTakenOnlyByAReactorOfItsKindAndFinite)
{
    EBUFFER reactor {};
    reactor.type = 25;
    Put_Unit_Rec(&reactor, 4);
    char name[200] = {};
    Check_File_List(4, 0, "U", name);
    // Two reactions (k0 1e5 and k1 2e4 the first's) and a table of two pairs.
    const std::string file = m_job.writeJobFile(name, "2 0\n"
                                                      "1.0e5 2.0e4 3.0 4.0 5.0 1 0 0\n"
                                                      "1\n"
                                                      "3 1.0 2.0 3.0 4.0 5.0\n"
                                                      "7.0e6 8.0e4 9.0 10.0 11.0 0 1 0\n"
                                                      "2\n"
                                                      "3 0.5 1.5 2.5 3.5 4.5\n"
                                                      "5 0.25 1.25 2.25 3.25 4.25\n"
                                                      "2\n"
                                                      "1.0 2.0\n"
                                                      "3.0 4.0\n");
    const auto bytes = [](const std::string& path) {
        std::string text;
        if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
                text.append(buffer, n);
            std::fclose(f);
        }
        return text;
    };
    const std::string list = file.substr(0, file.rfind('.')) + ".XDR"; // the job's file list
    auto units = tav::xls::createAutomationObject("CUnitOpInfo");
    struct Put
    {
        const char* method;
        short unit;
        double value;
        double status; ///< 0 taken
    };
    const double nan = std::nan("");
    const Put puts[] = {
        {"PutKineticReactionPar", 4, nan, 1},
        {"PutKineticReactionPar", 4, HUGE_VAL, 1},
        {"PutEquilibriumReactionPar", 4, 1.0, 1}, // a kinetic reactor holds no equilibrium
        {"PutKineticReactionPar", 9, 1.0, 1},     // no unit 9
    };
    const std::string fileBefore = bytes(file), listBefore = bytes(list);
    ASSERT_FALSE(fileBefore.empty());
    for (const Put& p : puts) {
        SCOPED_TRACE(std::string(p.method) + " " + std::to_string(p.unit));
        // Unit, reaction 1, parameter 2 (k1), component 0, value.
        Args put({Variant::ofShort(p.unit), Variant::ofShort(1), Variant::ofShort(2),
                  Variant::ofShort(0), Variant::ofDouble(p.value)});
        EXPECT_EQ(callObject(units, p.method, put).number, p.status);
        EXPECT_EQ(bytes(file), fileBefore);
        EXPECT_EQ(bytes(list), listBefore);
    }
    Args taken({Variant::ofShort(4), Variant::ofShort(1), Variant::ofShort(2), Variant::ofShort(0),
                Variant::ofDouble(3.5e4)});
    EXPECT_EQ(callObject(units, "PutKineticReactionPar", taken).number, 0.0);
    Args read({Variant::ofDouble(0), Variant::ofShort(4), Variant::ofShort(1), Variant::ofShort(2),
               Variant::ofShort(0)});
    EXPECT_EQ(callObject(units, "GetKineticReactionPar", read).number, 0.0);
    EXPECT_EQ(read[0].number, 3.5e4);
}

TEST_F(AutomationObjects, FlashOfAFeedOfItsOwnIsTheEnginesFlash)
{
    const std::vector<float> feed = {10, 20, 30};
    const tav::test::JobFlash engine = m_job.tp(feed, 500.0, 150.0);
    ASSERT_EQ(engine.status, 0);
    auto flash = tav::xls::createAutomationObject("CFlash");
    Args define({Variant::ofFloat(540), Variant::ofFloat(150), Variant::ofFloat(0),
                 floatArray(1, {10, 20, 30})});
    EXPECT_EQ(callObject(flash, "DefineFeedStream", define).number, 3.0);
    Args tp({Variant::ofFloat(500), Variant::ofFloat(150)});
    EXPECT_EQ(callObject(flash, "CalculateTPFlash", tp).number, 0.0);
    Args none;
    EXPECT_NEAR(callObject(flash, "GetMoleVaporFraction", none).number, engine.vf, 1e-6);
    Args vapour({{}, {}, {}, {}, floatArray(0, {-1, -1, -1, -1})});
    EXPECT_EQ(callObject(flash, "GetVaporStream", vapour).number, 3.0);
    EXPECT_EQ(vapour[4].array->items[0].number, -1.0);
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_NEAR(vapour[4].array->items[k + 1].number, engine.V[k], 1e-4);
    EXPECT_FLOAT_EQ(float(vapour[0].number), 500.0f);
    Args k({floatArray(1, {0, 0, 0})});
    EXPECT_EQ(callObject(flash, "GetKValues", k).number, 3.0);
    EXPECT_NEAR(k[0].array->items[0].number, engine.K[0], 1e-4 * engine.K[0]);
    // The vapour is richer in methane than the liquid.
    EXPECT_GT(k[0].array->items[0].number, 1.0);

    // The K-values of the flash's own phases, asked of the K-value object.
    auto kvalues = tav::xls::createAutomationObject("CKValues");
    Args noneYet({floatArray(1, {0, 0, 0})});
    EXPECT_EQ(callObject(kvalues, "GetKValues", noneYet).number, 0.0); // nothing defined
    Args liquid({Variant::ofFloat(500), Variant::ofFloat(150),
                 floatArray(1, {engine.L[0], engine.L[1], engine.L[2]})});
    EXPECT_EQ(callObject(kvalues, "DefineLiquidStream", liquid).number, 3.0);
    Args vapourRates({floatArray(1, {engine.V[0], engine.V[1], engine.V[2]})});
    EXPECT_EQ(callObject(kvalues, "DefineVaporStreamComponentRates", vapourRates).number, 3.0);
    for (int round = 0; round < 2; ++round) { // handed out, then computed again
        Args out({floatArray(0, {-1, 0, 0, 0})});
        EXPECT_EQ(callObject(kvalues, "GetKValues", out).number, 3.0);
        EXPECT_EQ(out[0].array->items[0].number, -1.0);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(out[0].array->items[i + 1].number, engine.K[i], 1e-3 * engine.K[i]) << i;
    }
    Args ions({floatArray(1, {0, 0, 0})});
    EXPECT_EQ(callObject(kvalues, "GetIonRates", ions).number, 0.0); // no electrolytes
    Args emptied({floatArray(1, {})});
    EXPECT_EQ(callObject(kvalues, "DefineVaporStreamComponentRates", emptied).number, 0.0);
    Args after({floatArray(1, {0, 0, 0})});
    EXPECT_EQ(callObject(kvalues, "GetKValues", after).number, 0.0); // the vapour is gone
}

TEST_F(AutomationObjects, WholeStreamsConvertBothWaysAndTheirPropertiesAreTheEngines)
{
    auto convert = tav::xls::createAutomationObject("CStreamUnitConversion");
    Args internal({Variant::ofFloat(600), Variant::ofFloat(150), Variant::ofFloat(-20000),
                   floatArray(1, {10, 20, 30})});
    EXPECT_EQ(callObject(convert, "DefineStreamInInternalUnit", internal).number, 3.0);
    Args wrongWay({{}, {}, {}, {}, floatArray(1, {0, 0, 0})});
    EXPECT_EQ(callObject(convert, "GetStreamInInternalUnit", wrongWay).number, 0.0);
    EXPECT_EQ(callObject(convert, "DefineStreamInInternalUnit", internal).number, 3.0);
    Args user({{}, {}, {}, {}, {}, {}, {}, floatArray(1, {0, 0, 0})});
    EXPECT_EQ(callObject(convert, "GetStreamInCurUserUnit", user).number, 3.0);
    EXPECT_NEAR(user[0].number, Get_Eng_Field(600, 2), 1e-3);
    Args again({{}, {}, {}, {}, {}, {}, {}, floatArray(1, {0, 0, 0})});
    EXPECT_EQ(callObject(convert, "GetStreamInCurUserUnit", again).number, 0.0); // used once
    // The user values back: the stream as it was defined.
    Args define({user[0], user[1], user[2], user[3], Variant::ofShort(1), user[7]});
    EXPECT_EQ(callObject(convert, "DefineStreamInCurUserUnit", define).number, 3.0);
    Args back({{}, {}, {}, {}, floatArray(1, {0, 0, 0})});
    EXPECT_EQ(callObject(convert, "GetStreamInInternalUnit", back).number, 3.0);
    EXPECT_NEAR(back[0].number, 600.0, 1e-2);
    EXPECT_NEAR(back[1].number, 150.0, 1e-3);
    EXPECT_NEAR(back[3].number, 60.0, 1e-3);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(back[4].array->items[i].number, 10.0 * double(i + 1), 1e-3);

    auto properties = tav::xls::createAutomationObject("CStreamProperty");
    Args code5({Variant::ofShort(5)});
    EXPECT_EQ(callObject(properties, "GetStreamProperty", code5).number, 0.0); // nothing defined
    Args stream({Variant::ofFloat(600), Variant::ofFloat(150), Variant::ofFloat(1),
                 Variant::ofFloat(0), floatArray(1, {10, 20, 30})});
    EXPECT_EQ(callObject(properties, "DefineStream", stream).number, 3.0);
    EXPECT_NEAR(callObject(properties, "GetStreamProperty", code5).number, 60.0,
                1e-3); // total mole flow
    Args code9({Variant::ofShort(9)});
    EXPECT_GT(callObject(properties, "GetStreamProperty", code9).number, 0.0); // actual volume flow

    ASSERT_EQ(getstm(7), 0); // a stream of the job, which the put writes
    ASSERT_EQ(putstm(7), 0);
    Args put({Variant::ofShort(7), Variant::ofFloat(600), Variant::ofFloat(150),
              Variant::ofFloat(1), Variant::ofFloat(0), floatArray(1, {10, 20, 30})});
    callObject(tav::xls::createAutomationObject("CStreamInfo"), "PutStreamByID", put);
    Variant values = floatArray(1, std::vector<double>(100, -1.0));
    Args all({Variant::ofShort(7), values, Variant::ofArray(VarType::Text, 1, 100)});
    EXPECT_EQ(callObject(properties, "GetStreamPropertiesInUserUnits", all).number, 99.0);
    EXPECT_EQ(all[1].array->items[70].number, 0.0);  // place 71: beyond the 68 properties
    EXPECT_EQ(all[1].array->items[99].number, -1.0); // element 100 untouched
    Args none({Variant::ofShort(0), floatArray(1, {0})});
    EXPECT_EQ(callObject(properties, "GetStreamPropertiesInUserUnits", none).number, 0.0);
}

TEST_F(AutomationObjects, UnitParametersByIdAndTheirConversion)
{
    // Unit 2 a tower of 10 stages, unit 3 a flash drum.
    for (const auto& [id, type, code] : {std::tuple {2, 20, "TOWR"}, std::tuple {3, 4, "FLAS"}}) {
        std::memset(ebuff, 0, sizeof *ebuff);
        ebuff->type = short(type);
        std::memcpy(ebuff->type_code, code, 4);
        for (int k = 2; k <= 250; ++k)
            ebuff->params[k - 1] = float(k);
        ebuff->params[1] = 10;
        ASSERT_EQ(puteqp(short(id)), 0);
    }
    auto units = tav::xls::createAutomationObject("CUnitOpInfo");
    Args ten({Variant::ofShort(2), floatArray(1, std::vector<double>(10, -1))});
    EXPECT_EQ(callObject(units, "GetUnitOpSpecByID", ten).number, 10.0);
    EXPECT_EQ(ten[1].array->items[0].number, 2.0); // parameter 1: the id
    EXPECT_EQ(ten[1].array->items[9].number, 10.0);
    Args wide({Variant::ofShort(2), floatArray(1, std::vector<double>(300, -1))});
    EXPECT_EQ(callObject(units, "GetUnitOpSpecByID", wide).number, 250.0);

    Args zeroBased({Variant::ofShort(3), floatArray(0, {9, 9, 9})});
    EXPECT_EQ(callObject(units, "PutUnitOpSpecByID", zeroBased).number, 0.0);
    // Mode 1 gives the drum's vapour fraction as parameter 3: 2 is none (0 to 1), and nothing
    // of that array is written; 0.5 is one.
    Args unsound({Variant::ofShort(3), floatArray(1, {77, 1, 2, 3, 4})});
    EXPECT_EQ(callObject(units, "PutUnitOpSpecByID", unsound).number, 0.0);
    ASSERT_EQ(geteqp(3), 0);
    EXPECT_EQ(ebuff->params[2], 3.0f); // parameter 3 as it was
    // A put clears what the array does not give: five elements would wipe parameters 6 to 250,
    // so a short array is refused whole; the whole array is taken.
    Args five({Variant::ofShort(3), floatArray(1, {77, 1, 0.5, 3, 4})});
    EXPECT_EQ(callObject(units, "PutUnitOpSpecByID", five).number, 0.0);
    ASSERT_EQ(geteqp(3), 0);
    EXPECT_EQ(ebuff->params[2], 3.0f); // parameter 3 as it was
    EXPECT_EQ(ebuff->params[5], 6.0f); // and parameter 6
    std::vector<double> whole = {77, 1, 0.5, 3, 4};
    whole.resize(250, 0.0);
    Args all({Variant::ofShort(3), floatArray(1, whole)});
    EXPECT_EQ(callObject(units, "PutUnitOpSpecByID", all).number, 250.0);
    Args readBack({Variant::ofShort(3), floatArray(1, std::vector<double>(8, -1))});
    callObject(units, "GetUnitOpSpecByID", readBack);
    EXPECT_EQ(readBack[1].array->items[0].number, 3.0); // the id, whatever element 1 held
    EXPECT_EQ(readBack[1].array->items[3].number, 3.0);
    // Parameter 5 is the drum's heat duty, a result: the put leaves the drum waiting for its
    // calculation, so the 4 put there reads not calculated, not as a duty.
    EXPECT_TRUE(std::isnan(readBack[1].array->items[4].number));
    EXPECT_EQ(readBack[1].array->items[5].number, 0.0); // the 0 the array gave

    Args category({Variant::ofShort(2), Variant::ofText("")});
    EXPECT_EQ(callObject(units, "GetUnitOpCategoryByID", category).number, 20.0);
    EXPECT_EQ(category[1].text, "TOWR");
    Args stagesOfDrum({Variant::ofShort(3)});
    EXPECT_EQ(callObject(units, "GetNoOfStagesByID", stagesOfDrum).number, 0.0);
    Args stagesOfTower({Variant::ofShort(2)});
    EXPECT_EQ(callObject(units, "GetNoOfStagesByID", stagesOfTower).number, 10.0);
    Args onePressure({Variant::ofShort(2), floatArray(1, {14.7})});
    EXPECT_EQ(callObject(units, "SetColumnPressureProfile", onePressure).number, 1.0);
    Args drumProfile({Variant::ofShort(3), floatArray(1, {14.7, 15})});
    EXPECT_EQ(callObject(units, "SetColumnPressureProfile", drumProfile).number, -1.0);
    Args hydraulics({Variant::ofShort(3), Variant::ofText("packing"), floatArray(1, {0}),
                     floatArray(1, {0}), floatArray(1, {0})});
    EXPECT_EQ(callObject(units, "GetColumnHydraulicsFromSizing", hydraulics).number, -1.0);
    Args par({Variant::ofFloat(0), Variant::ofShort(5), Variant::ofShort(2)});
    EXPECT_EQ(callObject(units, "GetUnitOpPar", par).number, 1.0);
    EXPECT_EQ(par[0].number, 5.0);

    auto conversion = tav::xls::createAutomationObject("CUnitOpSpecUnitConversion");
    Args noId({floatArray(1, {0, 1, 2}), floatArray(1, {0, 0, 0})});
    EXPECT_EQ(callObject(conversion, "FromInternalUnitsToCurUserUnits", noId).number, 0.0);
    Args tower({floatArray(1, {2, 10, 3}), floatArray(1, {0, 0, 0})});
    EXPECT_EQ(callObject(conversion, "FromInternalUnitsToCurUserUnits", tower).number, 3.0);
    EXPECT_EQ(tower[1].array->items[0].number, 2.0);
    Args other({Variant::ofShort(3)});
    EXPECT_EQ(callObject(conversion, "GetNoOfParameters", other).number, 0.0);
    Args texts({Variant::ofShort(3), Variant::ofShort(2), {}, {}});
    EXPECT_EQ(callObject(conversion, "GetCurUserUnitString", texts).number, 0.0);
}

TEST_F(AutomationObjects, ComponentRecordsByPositionAndCode)
{
    auto data = tav::xls::createAutomationObject("CCompPPData");
    const auto get = [&](int position, int code, int count) {
        Args a({Variant::ofShort(position), Variant::ofShort(code),
                floatArray(1, std::vector<double>(std::size_t(count), -1))});
        const double n = callObject(data, "GetData", a).number;
        std::vector<double> values;
        for (const Variant& v : a[2].array->items)
            values.push_back(v.number);
        return std::pair {n, values};
    };
    EXPECT_EQ(get(1, 0, 1), (std::pair {1.0, std::vector<double> {double(
                                                 tav::test::JobFixture::componentId("methane"))}}));
    // Code 1: the molecular weight of ethane (30.07, CRC Handbook).
    EXPECT_NEAR(get(2, 1, 1).second[0], 30.07, 0.01);
    EXPECT_EQ(get(1, 6, 1).first, 1.0);
    const auto put = [&](int position, int code, std::vector<double> values) {
        Args a(
            {Variant::ofShort(position), Variant::ofShort(code), floatArray(1, std::move(values))});
        return callObject(data, "PutData", a).number;
    };
    EXPECT_EQ(put(3, 24, {123.5}), 1.0);
    EXPECT_EQ(get(3, 11, 1).second[0], 0.0); // the value is now of kind 1
    EXPECT_FLOAT_EQ(float(get(3, 24, 1).second[0]), 123.5f);
    EXPECT_EQ(get(1, 66, 3).first, 3.0); // the form and the first two coefficients
    EXPECT_EQ(put(2, 103, {2, 10, 1, 15, 2}), 5.0);
    EXPECT_EQ(get(2, 103, 6), (std::pair {5.0, std::vector<double> {2, 10, 1, 15, 2, -1}}));
    EXPECT_EQ(put(2, 33, {1}), 0.0);    // read only
    EXPECT_EQ(get(1, 5, 1).first, 0.0); // no such code
    Args zeroBased({Variant::ofShort(1), Variant::ofShort(1), floatArray(0, {0, 0})});
    EXPECT_EQ(callObject(data, "GetData", zeroBased).number, 0.0);
    Args outside({Variant::ofShort(4), Variant::ofShort(1), floatArray(1, {0})});
    EXPECT_EQ(callObject(data, "GetData", outside).number, 0.0);
    Args save({Variant::ofShort(1)});
    EXPECT_EQ(callObject(data, "SaveUserCompData", save).number, 0.0); // a system component
    if (para) {
        Args same(
            {Variant::ofShort(2), Variant::ofShort(2), floatArray(1, std::vector<double>(8, -1))});
        const double n = callObject(data, "GetBIP", same).number;
        EXPECT_GE(n, 2.0);
        EXPECT_EQ(same[2].array->items[0].number, same[2].array->items[1].number);
    }
}

TEST_F(AutomationObjects, TopologyOfAUnitWithTwoFeedsAndAProduct)
{
    // Unit 1: inlets 3 and 7, outlet 9.
    std::memset(ebuff, 0, sizeof *ebuff);
    ebuff->type = 3;
    ebuff->streams[0] = 3;
    ebuff->streams[1] = 7;
    ebuff->streams[2] = -9;
    ASSERT_EQ(puteqp(1), 0);
    for (const auto& [id, from, to] :
         {std::tuple {3, 0, 1}, std::tuple {7, 0, 1}, std::tuple {9, 1, 0}}) {
        ASSERT_EQ(getstm(short(id)), 0);
        sbuff->from_unit = short(from);
        sbuff->to_unit = short(to);
        ASSERT_EQ(putstm(short(id)), 0);
    }
    auto topology = tav::xls::createAutomationObject("CFlowsheet");
    ASSERT_TRUE(topology);
    Args none;
    EXPECT_EQ(callObject(topology, "GetNoOfStreams", none).number, 3.0);
    EXPECT_EQ(callObject(topology, "GetNoOfUnitOps", none).number, 1.0);
    EXPECT_EQ(callObject(topology, "GetNoOfFeedStreams", none).number, 2.0);
    EXPECT_EQ(callObject(topology, "GetNoOfProductStreams", none).number, 1.0);

    struct Case
    {
        int lower, count;
        double result;
        std::vector<double> after;
    };
    const Case cases[] = {{1, 2, 2, {3, 7}}, {0, 5, 3, {-1, 3, 7, 9, -1}}, {2, 3, 0, {-1, -1, -1}}};
    for (const Case& c : cases) {
        Variant ids = Variant::ofArray(VarType::Short, c.lower, std::size_t(c.count));
        for (auto& item : ids.array->items)
            item.number = -1;
        Args a({ids});
        EXPECT_EQ(callObject(topology, "GetAllStreamIDs", a).number, c.result) << c.lower;
        for (std::size_t i = 0; i < c.after.size(); ++i)
            EXPECT_EQ(a[0].array->items[i].number, c.after[i]) << c.lower << " " << i;
    }
    Args counts({Variant::ofShort(1), {}, {}});
    EXPECT_EQ(callObject(topology, "GetStreamCountsToUnitOp", counts).number, 3.0);
    EXPECT_EQ(counts[1].number, 2.0);
    EXPECT_EQ(counts[2].number, 1.0);
    const std::pair<const char*, std::vector<double>> connections[] = {
        {"GetStreamIDsToUnitOp", {3, 7, -9}},
        {"GetInletStreamIDsToUnitOp", {3, 7}},
        {"GetOutletStreamIDsToUnitOp", {9}}};
    for (const auto& [method, ids] : connections) {
        Args a({Variant::ofShort(1), Variant::ofArray(VarType::Short, 1, 5)});
        EXPECT_EQ(callObject(topology, method, a).number, double(ids.size())) << method;
        for (std::size_t i = 0; i < ids.size(); ++i)
            EXPECT_EQ(a[1].array->items[i].number, ids[i]) << method;
    }
    Args unknown({Variant::ofShort(4), Variant::ofArray(VarType::Short, 1, 5)});
    EXPECT_EQ(callObject(topology, "GetStreamIDsToUnitOp", unknown).number, 0.0);
    Args ends({Variant::ofShort(3), {}, {}});
    EXPECT_EQ(callObject(topology, "GetSourceAndTargetForStream", ends).number, 1.0);
    EXPECT_EQ(ends[1].number, 0.0);
    EXPECT_EQ(ends[2].number, 1.0);
    Args time({{}, {}});
    EXPECT_EQ(callObject(topology, "GetDynamicTime", time).number, 2.0);
    EXPECT_EQ(time[0].number, 0.0);
    EXPECT_EQ(time[1].text, "min");
}

TEST_F(AutomationObjects, WorkbookUnitRecordOfTheOlderLengthAndItsDataMapPaths)
{
    // A record written by the previous release: 6060 bytes.
    std::vector<char> older(tav::xls::OlderExcelSettingLength, 0);
    std::strcpy(older.data() + 500, "C7");
    std::strcpy(older.data() + 700, "C7.ods");
    std::strcpy(older.data() + 1180 + 40 * 11, "Slot12");
    short notEmpty = 0;
    const short fd = open_KVDIR_binary(7, "EXCELSETTING", &notEmpty);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write_rec(fd, 1, int(older.size()), older.data()), 0);
    ::close(fd);
    EXCELSETTING record;
    bool held = false;
    ASSERT_TRUE(tav::xls::ReadExcelSetting(7, record, &held));
    EXPECT_TRUE(held);
    EXPECT_EQ(tav::xls::settingText(record.workbook, sizeof record.workbook), "C7.ods");
    EXPECT_EQ(tav::xls::settingText(record.macros[11], sizeof record.macros[11]), "Slot12");
    char form[201] = {};
    EXPECT_EQ(GetExclLabFile(7, form), 1);
    EXPECT_STREQ(form, "C7");
    EXPECT_EQ(GetExclLabFile(8, form), 0); // a new record
    // The unit editor runs the form the record names, else the standard one.
    std::string chosen;
    EXPECT_EQ(ExcelUnitOpForm(7, chosen), 1);
    EXPECT_EQ(chosen, "C7");
    EXPECT_EQ(ExcelUnitOpForm(8, chosen), 1);
    EXPECT_EQ(chosen, "EXCL");

    const std::pair<const char*, const char*> paths[] = {{"FEED.DMF", "FEED.DMT"},
                                                         {"feed.dmf", "feed.dmt"},
                                                         {"FEED.DMT", "FEED.DMT"},
                                                         {"book.xls", ""},
                                                         {".dmt", ""},
                                                         {"/x/Feed.Dmf", ""}};
    for (const auto& [given, used] : paths)
        EXPECT_EQ(tav::xls::unitDataMapPath(given), used) << given;
}

} // namespace

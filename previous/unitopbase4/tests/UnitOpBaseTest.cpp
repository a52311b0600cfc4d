// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The unit data store and the plug-in host with the mixer and splitter plug-ins.
#include "basekit/FileNames.h"
#include "basekit/NkIntVector.h"
#include "compdb/Environment.h"
#include "compdb/NkCompArray.h"
#include "compdb/PPDataBase.h"
#include "platform/CFile.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/jobdirs4/JobTolerances.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// Exercises the unit data store and the plug-in host end to end on a throwaway job. The fixture
// Plugins builds a job with two components and fills the unit hooks with functions that read
// TestUnit objects, so no flowsheet is needed. A test puts streams and parameters into the job's
// stores, lets UnitOpDLL calculate, and reads the outlet streams back from the store. Hooks,
// environment overrides and component tables are process-wide, so the fixture sets them up before
// the body and undoes them afterwards. The last test leaves the fixture out and works on one array
// in memory.
constexpr unsigned Water = 62;
constexpr unsigned Ethanol = 134;

/// A drawn unit as the host sees it through the hooks the flowsheet fills.
struct TestUnit
{
    unsigned rec;
    int user;
    std::string model;
    std::vector<unsigned> in, out;
};

// The map does not own the units: tests register the addresses of their own local objects, and the
// fixture's destructor empties the map so that no stale address reaches the next test.
std::map<unsigned, TestUnit*>& units()
{
    static std::map<unsigned, TestUnit*> u;
    return u;
}

// The NkUnitOp pointer handed around in these tests is really the address of a TestUnit. It must
// be cast back here before it is read; calling an NkUnitOp member on it directly would read the
// wrong object.
const TestUnit* unitOf(const vq4::NkUnitOp* u)
{
    return reinterpret_cast<const TestUnit*>(u);
}

vq4::NkUnitOp* asUnit(TestUnit* u)
{
    return reinterpret_cast<vq4::NkUnitOp*>(u);
}

class Plugins : public PreviousHome
{
protected:
    // The order matters: the job folders come first because the environment paths are built from
    // them, the environment is filled before LoadCOMPDB, and the component list is on disk before
    // LoadJobCompArray is called.
    Plugins()
    {
        useProfile();
        useJob();
        useSystemFolder();
        vq4::DeleteJobTolerances();
        auto& env = tav::compdb::environmentOverrides();
        // Starts from an empty override set, so that a value left by an earlier test cannot mix
        // with the ones set below.
        env = {};
        env.system = std::string(TAV_PROGRAM_DIR);
        env.pool = m_home.makeDir("pool");
        env.work = m_work;
        env.job = m_work + "/JOB1";
        env.caseCode = "JOB1";
        env.kModel = "";
        env.authority = 3;
        LoadCOMPDB();
        // Two entries for the job's component list: water at position 0 and ethanol at position 1.
        // storeStream writes flows for exactly these two.
        NkIntVector ids(2, 0);
        ids[0] = int(Water);
        ids[1] = int(Ethanol);
        ids.Store(m_work + "/JOB1/JOB1" + GetCompArrayExt());
        LoadJobCompArray();

        vq4::UnitOpObjectHooks h;
        h.recID = [](const vq4::NkUnitOp* u) { return unitOf(u)->rec; };
        h.userID = [](const vq4::NkUnitOp* u) { return unitOf(u)->user; };
        h.label = [](const vq4::NkUnitOp*) { return std::string(); };
        h.modelName = [](const vq4::NkUnitOp* u) { return unitOf(u)->model; };
        h.inletStreams = [](const vq4::NkUnitOp* u) { return unitOf(u)->in; };
        h.outletStreams = [](const vq4::NkUnitOp* u) { return unitOf(u)->out; };
        // Lookup succeeds only for units a test has put into units(); another record id gives
        // null.
        h.findByRecID = [](unsigned rec) {
            auto it = units().find(rec);
            return it == units().end() ? nullptr : asUnit(it->second);
        };
        vq4::setUnitOpObjectHooks(h);
    }
    ~Plugins() override
    {
        // The hooks go first, so that nothing can look up a unit while the map is being emptied.
        // The job's component array is then deleted before the component database, the reverse of
        // the loading order.
        vq4::setUnitOpObjectHooks({});
        units().clear();
        vq4::DeleteUopModelTable();
        DeleteJobCompArray();
        DeleteCOMPDB();
        tav::compdb::environmentOverrides() = {};
        vq4::DeleteJobTolerances();
    }

    /// Stores a stream of water and ethanol flows.
    static void storeStream(unsigned rec, double water, double ethanol)
    {
        // The store is a local object, so it is gone again when the helper returns and the plug-in
        // or a later read opens its own.
        vq4::StreamInput store(CFile::modeReadWrite);
        vq4::StreamDataArray s(rec, int(rec), std::string());
        s.PutTemperature(520.0);
        s.PutPressure(30.0);
        s.PutCompFlowRate(Water, water);
        s.PutCompFlowRate(Ethanol, ethanol);
        // A fatal assertion leaves this helper but not the calling test, which would then go on
        // without the stream.
        ASSERT_EQ(store.StoreData(&s, 0, nullptr), 1);
    }

    // The caller owns the result. It may be null when the record is not there, so the tests check
    // it before use or count null as no flow.
    static std::unique_ptr<vq4::StreamDataArray> stream(unsigned rec)
    {
        vq4::StreamInput store(CFile::modeRead);
        return std::unique_ptr<vq4::StreamDataArray>(store.LoadData(rec, 0, std::string()));
    }

    /// The fractions of the two outlets (parameters 3 and 4), or none.
    static void setFractions(const TestUnit& unit, bool store, double first, double second)
    {
        vq4::UnitOpInput input(CFile::modeReadWrite);
        // A new array is built on every call. With store false, parameters 3 and 4 are therefore
        // absent from it, not present with the value zero, which is the difference the splitter
        // test needs.
        vq4::UnitOpDataArray data(unit.rec, unit.user, std::string(), unit.model);
        if (store) {
            data.SetParameter(3, first);
            data.SetParameter(4, second);
        }
        data.SetParameter(20, 7.0); // keeps the array from being empty
        input.StoreData(&data);
    }
};

} // namespace

TEST_F(Plugins, TheMixerAddsItsInlets)
{
    storeStream(1, 30.0, 10.0);
    storeStream(2, 20.0, 5.0);
    // Record 5 with user id 1, fed by streams 1 and 2 and emptying into stream 3. The stream
    // numbers are the record ids used in storeStream above.
    TestUnit mixer {5, 1, "MIXER", {1, 2}, {3}};
    units()[5] = &mixer;
    vq4::UnitOpDLL dll(asUnit(&mixer));
    ASSERT_FALSE(dll.Failed()) << dll.GetDLLPath();
    // The result comes back through the stream store, not through the call: 1 means success, and
    // stream 3 is then loaded to see the flows.
    ASSERT_EQ(dll.Calculate(asUnit(&mixer), 0, 0.0), 1);
    const auto out = stream(3);
    ASSERT_TRUE(out);
    // Water is 30 + 20 = 50 and ethanol 10 + 5 = 15, which gives the total of 65 checked below.
    EXPECT_NEAR(out->GetCompFlowRate(Water), 50.0, 1e-5);
    EXPECT_NEAR(out->GetCompFlowRate(Ethanol), 15.0, 1e-5);
    EXPECT_NEAR(out->GetTotalFlow(), 65.0, 1e-5);
    EXPECT_EQ(out->GetStreamID()->m_recID, 3u);
    // Both inlets were stored at pressure 30, so the outlet has to show 30 whichever inlet the
    // pressure is taken from.
    EXPECT_NEAR(out->GetPressure(), 30.0, 1e-6);
}

TEST_F(Plugins, TheSplitterTakesItsFractionAndAnAbsentFractionIsZero)
{
    storeStream(1, 60.0, 40.0);
    TestUnit divider {6, 2, "DIVIDER", {1}, {2, 3}};
    units()[6] = &divider;
    // The inlet carries 60 + 40 = 100, so a fraction of 0.6 sends 60 to the first outlet and
    // leaves 40 for the second. The two other cases send everything one way, which makes a stored
    // fraction of exactly 0 part of the test.
    const struct
    {
        bool stored;
        double first, second;
        double firstFlow; // total flow to the first outlet, worked by hand from 100
    } cases[] = {{true, 0.6, 0.4, 60.0}, {true, 1.0, 0.0, 100.0}, {true, 0.0, 1.0, 0.0}};
    for (const auto& c : cases) {
        setFractions(divider, c.stored, c.first, c.second);
        // The host object is made anew for each case, after the fractions are stored, so no case
        // depends on an object that saw the earlier ones.
        vq4::UnitOpDLL dll(asUnit(&divider));
        ASSERT_EQ(dll.Calculate(asUnit(&divider), 0, 0.0), 1) << c.first;
        const auto first = stream(2);
        const auto second = stream(3);
        // An outlet that has no stored stream counts as zero flow, so the test does not demand a
        // record for an empty outlet.
        const double one = first ? first->GetTotalMoleRate() : 0.0;
        const double two = second ? second->GetTotalMoleRate() : 0.0;
        EXPECT_NEAR(one, c.firstFlow, 1e-4) << c.first;
        // The fractions of each case add up to 1, so the second outlet must hold whatever the
        // first one leaves of the 100.
        EXPECT_NEAR(two, 100.0 - c.firstFlow, 1e-4) << c.first;
    }
    // No fraction stored: both outlets take nothing (an absent fraction is 0, not a share).
    setFractions(divider, false, 0.0, 0.0);
    {
        vq4::UnitOpDLL dll(asUnit(&divider));
        ASSERT_EQ(dll.Calculate(asUnit(&divider), 0, 0.0), 1);
        // Both outlets still had flows from the last case, so zero here also shows that the old
        // results were replaced or removed.
        for (const unsigned rec : {2u, 3u}) {
            const auto out = stream(rec);
            EXPECT_NEAR(out ? out->GetTotalMoleRate() : 0.0, 0.0, 1e-9) << rec;
        }
    }
    // A fraction outside 0 to 1 is refused.
    setFractions(divider, true, 1.5, 0.0);
    // The fraction 1.5 is found during the calculation: the result 0 is the sign of refusal.
    vq4::UnitOpDLL dll(asUnit(&divider));
    EXPECT_EQ(dll.Calculate(asUnit(&divider), 0, 0.0), 0);
}

TEST_F(Plugins, AUnitWithoutPlugInFailsAndSaysWhichLibraryWasTried)
{
    TestUnit flash {7, 3, "FLASH", {1}, {2}};
    // No plug-in exists for this model name, so the constructor itself does not throw: the failure
    // is kept in the object and asked for with Failed.
    vq4::UnitOpDLL dll(asUnit(&flash));
    EXPECT_TRUE(dll.Failed());
    EXPECT_EQ(dll.Calculate(asUnit(&flash), 0, 0.0), 0);
    // Empties the recorded message boxes, so that the count of one below is the box of DispError
    // alone.
    host().clear();
    dll.DispError();
    // Fatal on purpose: front() on an empty list would be undefined behaviour.
    ASSERT_EQ(host().boxes().size(), 1u);
    EXPECT_NE(host().boxes().front().text.find("Attempting to load the FLASH DLL"),
              std::string::npos);
    EXPECT_NE(host().boxes().front().text.find("FLASH.DLL"), std::string::npos);
}

TEST_F(Plugins, UnitDataKeepTheirIdentityAndParameters)
{
    {
        // The inner block ends the writing store before the same data are opened for reading.
        vq4::UnitOpInput input(CFile::modeReadWrite);
        vq4::UnitOpDataArray data(4, 9, "MIX", "MIXER");
        data.SetParameter(3, 2.5);
        EXPECT_EQ(input.StoreData(&data), 1);
        // An array with an identity but no parameter counts as empty; storing it gives 0 and
        // leaves no record, as the load of record 5 below shows.
        vq4::UnitOpDataArray empty(5, 1, "", "X");
        EXPECT_EQ(input.StoreData(&empty), 0);
    }
    vq4::UnitOpInput input(CFile::modeRead);
    // With user id 0 and empty texts the call asks for an existing record; the identity checked
    // below comes from the store, not from these arguments.
    std::unique_ptr<vq4::UnitOpDataArray> back(input.LoadData(4, 0, "", ""));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetUnitOpID()->m_userID, 9);
    EXPECT_EQ(back->GetUnitOpID()->m_label, "MIX");
    EXPECT_EQ(back->GetUnitOpID()->m_modelName, "MIXER");
    // 2.5 has an exact binary form even in single precision, so an exact comparison holds. The
    // value 0.35 in a later test has none and needs a tolerance.
    EXPECT_EQ(back->GetParameter(3), 2.5);
    // Parameter 1 was never set, and reading it gives 0.0.
    EXPECT_EQ(back->GetParameter(1), 0.0);
    // Record 5 is looked up twice: with user id 0 the missing record gives null, while with a user
    // id the call below returns a new empty array the caller owns.
    EXPECT_EQ(input.LoadData(5, 0, "", ""), nullptr);
    std::unique_ptr<vq4::UnitOpDataArray> fresh(input.LoadData(5, 2, "L", "DIVIDER"));
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->IsEmpty());
}

TEST_F(Plugins, ReservedIdsAndCopiedUnitData)
{
    {
        vq4::UnitOpInput input(CFile::modeReadWrite);
        vq4::UnitOpDataArray data(4, 9, "MIX", "MIXER");
        data.SetParameter(3, 2.5);
        ASSERT_EQ(input.StoreData(&data), 1);
        // A reserved id holds a record of its identity alone; a stored record stays as it is.
        EXPECT_EQ(input.ReserveUnitOpRecID(6), 1);
        EXPECT_EQ(input.ReserveUnitOpRecID(4), 1);
        // Record id 0 cannot be reserved.
        EXPECT_EQ(input.ReserveUnitOpRecID(0), 0);
    }
    {
        vq4::UnitOpInput input(CFile::modeRead);
        std::unique_ptr<vq4::UnitOpDataArray> kept(input.LoadData(4, 0, "", ""));
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->GetParameter(3), 2.5);
        std::unique_ptr<vq4::UnitOpDataArray> reserved(input.LoadData(6, 0, "", ""));
        // A reserved record loads as an object although it holds no parameters, unlike an id that
        // was never stored, which loads as null.
        ASSERT_TRUE(reserved);
        EXPECT_TRUE(reserved->IsEmpty());
    }
    // The copy takes the source's parameters under its own identity; a source without data
    // copies nothing.
    TestUnit source {4, 9, "MIXER", {}, {}};
    TestUnit target {7, 12, "MIXER", {}, {}};
    TestUnit bare {8, 13, "MIXER", {}, {}};
    EXPECT_EQ(vq4::CopyUnitOpData(asUnit(&target), asUnit(&source)), 1);
    // Nothing is stored under record 8, so the copy reports 0. The target keeps the parameters of
    // the first copy, as the 2.5 read back below shows.
    EXPECT_EQ(vq4::CopyUnitOpData(asUnit(&target), asUnit(&bare)), 0);
    TestUnit other {9, 14, "DIVIDER", {}, {}};
    host().clear();
    EXPECT_EQ(vq4::CopyUnitOpData(asUnit(&other), asUnit(&source)), 0);
    EXPECT_TRUE(shown("their models differ"));
    vq4::UnitOpInput input(CFile::modeRead);
    std::unique_ptr<vq4::UnitOpDataArray> copy(input.LoadData(7, 0, "", ""));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetParameter(3), 2.5);
    EXPECT_EQ(copy->GetUnitOpID()->m_recID, 7u);
    // User id 12 is the target's own; a copy that took over the whole record would show the
    // source's 9.
    EXPECT_EQ(copy->GetUnitOpID()->m_userID, 12);
    std::unique_ptr<vq4::UnitOpDataArray> original(input.LoadData(4, 0, "", ""));
    ASSERT_TRUE(original);
    EXPECT_EQ(original->GetUnitOpID()->m_userID, 9);
}

TEST_F(Plugins, AUserValueIsStoredAsTheUnitsParameter)
{
    // Static, because the hook below is a lambda without captures and can name the unit only if it
    // has static storage. It also outlives the test body.
    static TestUnit unit {3, 21, "DIVIDER", {}, {}};
    // Starts from the fixture's hooks and adds one function, so that the record id and model name
    // hooks stay in force.
    vq4::UnitOpObjectHooks h = vq4::unitOpObjectHooks();
    h.findByUserID = [](unsigned user) {
        return user == 21u ? asUnit(&unit) : static_cast<vq4::NkUnitOp*>(nullptr);
    };
    vq4::setUnitOpObjectHooks(h);
    // A fraction has no unit: 0.35 is stored as 0.35.
    EXPECT_NE(vq4::UpdateUnitOpWithUserVal(21, 3, 0.35, vq4::EUI_NO_UNITS, "Split"), 0);
    // Parameter 1 is the unit's id and unknown units store nothing.
    EXPECT_EQ(vq4::UpdateUnitOpWithUserVal(21, 1, 5.0, vq4::EUI_NO_UNITS, "Split"), 0);
    // The hook answers user id 21 only, so 99 finds no unit.
    EXPECT_EQ(vq4::UpdateUnitOpWithUserVal(99, 3, 5.0, vq4::EUI_NO_UNITS, "Split"), 0);
    vq4::UnitOpInput input(CFile::modeRead);
    std::unique_ptr<vq4::UnitOpDataArray> data(input.LoadData(3, 0, "", ""));
    ASSERT_TRUE(data);
    EXPECT_NEAR(data->GetParameter(3), 0.35, 1e-6); // kept as a 4-byte float
    EXPECT_EQ(data->GetUnitOpID()->m_userID, 21);
}

// The accessors by key record: a flag exists only while it is TRUE, a double and a text are
// kept as given, and an absent item leaves the reader's default.
TEST(UnitOpItems, FlagsDoublesAndTexts)
{
    // The fields are the item's key, the string id of its label, its kind, its unit type and its
    // print format. Kind 0 is used here for a flag, 3 for a real number and 5 for a text.
    static const vq4::UnitOpData flag {1, 32769, 0, 0, nullptr};
    static const vq4::UnitOpData real {2, 32770, 3, 0, "%13.5g"};
    static const vq4::UnitOpData text {3, 32771, 5, 0, nullptr};
    vq4::UnitOpDataArray data(5, 7, "Feed A", "FEED");
    // 9 is neither TRUE nor FALSE, so the test can see that reading an absent flag leaves the
    // variable untouched.
    int set = 9;
    EXPECT_EQ(data.UnloadBoolObj(set, flag), 0);
    EXPECT_EQ(set, 9);
    data.LoadBoolObj(flag, 1);
    EXPECT_EQ(data.UnloadBoolObj(set, flag), 1);
    EXPECT_EQ(set, 1);
    // Storing FALSE removes the item set before, so readers may test the mere presence of a flag.
    data.LoadBoolObj(flag, 0);
    EXPECT_EQ(data.UnloadBoolObj(set, flag), 0) << "FALSE is the absent item";
    EXPECT_EQ(data.GetData(flag.m_DataID, 1), nullptr);

    double value = -1.0;
    EXPECT_EQ(data.UnloadDoubleObj(value, real, 0), 0);
    EXPECT_EQ(value, -1.0);
    data.LoadFloatObj(real, 1.0 / 3.0, 0);
    ASSERT_EQ(data.UnloadDoubleObj(value, real, 0), 1);
    // One third is rounded when it is stored as a float, so the expected value goes through the
    // same rounding; comparing with 1.0 / 3.0 itself would fail.
    EXPECT_EQ(value, double(float(1.0 / 3.0))) << "the item is single precision";

    std::string name = "default";
    EXPECT_EQ(data.UnloadStringObj(name, text), 0);
    EXPECT_EQ(name, "default");
    EXPECT_EQ(data.LoadStringObj(text, "CASE2"), 1);
    ASSERT_EQ(data.UnloadStringObj(name, text), 1);
    EXPECT_EQ(name, "CASE2");
    // An empty text deletes the item: the earlier "CASE2" is gone, and the next read reports
    // nothing.
    EXPECT_EQ(data.LoadStringObj(text, ""), 0);
    EXPECT_EQ(data.UnloadStringObj(name, text), 0);
}

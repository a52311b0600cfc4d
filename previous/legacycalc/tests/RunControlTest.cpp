// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's start-up and shut-down, its option block, the input check before a run
/// and the run's refusals.
#include "previous/legacycalc/RunControl.h"

#include "compdb/ClassBits.h"
#include "engine/MessageFile.h"
#include "engine/records.h"
#include "platform/Files.h"
#include "platform/UserException.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/legacycalc/CompListServices.h"
#include "previous/legacycalc/JobServices4.h"
#include "previous/legacycalc/RellFlash.h"
#include "previous/legacycalc/RellProps.h"
#include "previous/legacycalc/RellStartup.h"
#include "previous/legacycalc/TalkFile.h"
#include "services/checks/data_check.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <unistd.h>

using vq4::caseSteps;
using vq4::checkInput;
using vq4::clear_run_series;
using vq4::electrolyteFlag;
using vq4::engineMessage;
using vq4::Get3PhaseFlag;
using vq4::Get_Access_Flags;
using vq4::get_ebuffer;
using vq4::get_first_unit_flag;
using vq4::get_idcom;
using vq4::get_sbuffer;
using vq4::GetModeH;
using vq4::GetModeK;
using vq4::GetWaterImmiscibleFlag;
using vq4::inputCheckCounts;
using vq4::loadComponentData;
using vq4::Normalize;
using vq4::OpenBinary;
using vq4::optionBlock;
using vq4::ReinitializeRellsGlobals;
using vq4::RellIsLoaded;
using vq4::RellShutdown;
using vq4::RellStartup;
using vq4::RestoreFlash;
using vq4::RestoreOrigRellThermo;
using vq4::run_units;
using vq4::SaveOrigRellThermo;
using vq4::SelectLLVFlash;
using vq4::Set3PhaseFlag;
using vq4::Set_Access_Flags;
using vq4::set_default_models;
using vq4::set_first_unit_flag;
using vq4::set_nc;
using vq4::set_nunit;
using vq4::set_run_series;
using vq4::SetModeH;
using vq4::SetModeK;
using vq4::SetRellGlobalThermoVals;
using vq4::SetWaterImmiscibleFlag;

namespace {

// The units and streams of a small flowsheet that the input check reads.
std::map<short, EBUFFER> g_units;
// Keyed by stream id. Both maps outlive a test, so the fixture's constructor empties them and each
// test fills in the units and streams it needs.
std::map<short, SBUFFER> g_streams;
// Tells a run that was refused before the calculation (still 0) from one that reached it.
int g_calculations = 0;

// Returns 0 for a unit in the map and 1 for an absent id. On a miss the caller's record stays
// untouched, so the cleared buffer that GetEqp leaves for unit 9 is GetEqp's own work.
short readUnit(short id, EBUFFER* unit)
{
    auto it = g_units.find(id);
    if (it == g_units.end())
        return 1;
    *unit = it->second;
    return 0;
}

// Follows the same convention as readUnit: 0 when found, 1 when absent, with the record left alone
// on a miss.
short readStream(short id, SBUFFER* stream)
{
    auto it = g_streams.find(id);
    if (it == g_streams.end())
        return 1;
    *stream = it->second;
    return 0;
}

// Ignores the unit list and reports success; only the number of calls matters to the tests.
short calculate(const std::vector<short>&)
{
    ++g_calculations;
    return 0;
}

// Connections are signed: a positive number is an inlet, a negative one an outlet. For example {1,
// -2, -3} gives one inlet and two outlets, which is what NIns and NOuts report for such a unit.
// Unused entries stay 0, and the list must fit the record's stream array.
EBUFFER unit(short id, short type, std::initializer_list<short> streams)
{
    EBUFFER u {};
    u.id = id;
    u.type = type;
    int i = 0;
    for (short s : streams)
        u.streams[i++] = s;
    return u;
}

// The whole flow goes to the first component, which agrees with the single component that
// useFlowsheet declares. Tests that need an inconsistent stream overwrite comp_flow[0] afterwards.
SBUFFER stream(short id, float flow, float temperature, float vf)
{
    SBUFFER s {};
    s.id = id;
    s.total_flow = flow;
    s.temperature = temperature;
    s.pressure = 100.0f;
    s.vapor_fraction = vf;
    s.comp_flow[0] = flow;
    return s;
}

} // namespace

// The engine keeps its state in globals, so the fixture clears the step hooks and the flowsheet
// data on the way in and shuts the engine down on the way out. Starting the engine is left to each
// test, because some check the state before or without a start.
class PreviousEngine : public PreviousHome
{
protected:
    PreviousEngine()
    {
        useProfile();
        useJob();
        useSystemFolder();
        g_units.clear();
        g_streams.clear();
        g_calculations = 0;
        vq4::caseSteps() = {};
    }
    ~PreviousEngine() override
    {
        // Also reached by tests that never call RellStartup, such as the one on the option block.
        RellShutdown();
        vq4::caseSteps() = {};
        set_nc(0);
        set_nunit(0);
        // A run series left at 2 would make the first run of a later test skip its input check.
        clear_run_series();
    }

    // Kept out of the constructor because one test needs a start without the message file. Call it
    // before RellStartup.
    void installMessages()
    {
        // A fatal assertion in a helper leaves only the helper: the test is marked as failed but
        // its body goes on.
        ASSERT_TRUE(tav::copyFile(TAV_PROGRAM_DIR "/DOROV.MSG", m_system + "/DOROV.MSG", false));
    }

    // Call it after filling g_units, because the unit count is taken from the map's size at that
    // moment. A unit added later can be read at once but is not counted until the next call.
    void useFlowsheet()
    {
        vq4::caseSteps().readUnit = readUnit;
        vq4::caseSteps().readStream = readStream;
        vq4::caseSteps().calculate = calculate;
        set_nunit(short(g_units.size()));
        set_nc(1);
        // Each call sets the component again, so a test that wants another one must write it after
        // useFlowsheet.
        get_idcom()[0] = 2;
    }
};

TEST_F(PreviousEngine, AMissingMessageFileAbortsTheStartUpAndALaterStartSucceeds)
{
    RellStartup();
    EXPECT_EQ(RellIsLoaded(), 1) << "the engine stays marked as loaded";
    EXPECT_TRUE(shown("the engine's message file DOROV.MSG of the program folder cannot be read"))
        << "the fatal exit says why, not a bare message number";
    EXPECT_TRUE(shown("Simulation is being aborted\r\nPlease correct data and rerun"));
    EXPECT_EQ(get_sbuffer() != nullptr, true) << "the buffers were allocated before the file";
    // The failed start left the engine marked as loaded, and a start on a loaded engine does
    // nothing, so it has to be shut down before the second attempt.
    RellShutdown();
    EXPECT_EQ(RellIsLoaded(), 0);
    EXPECT_EQ(tav::currentDirectory(), GetWorkDirectory());

    installMessages();
    // Drops the messages of the failed start; otherwise the check below would still find its abort
    // text.
    host().clear();
    RellStartup();
    EXPECT_FALSE(shown("Simulation is being aborted"));
    EXPECT_EQ(vq4::engineMessage(1), " Error: the flowsheet has no unit operations.");
    EXPECT_EQ(tav::currentDirectory(), GetJobDirectory());
    // A second start changes nothing, not even the current directory.
    tav::setCurrentDirectory(m_work);
    RellStartup();
    EXPECT_EQ(tav::currentDirectory(), m_work);
}

TEST_F(PreviousEngine, ANegativeUnitTypeEndsTheCommand)
{
    installMessages();
    RellStartup();
    g_units[1] = unit(1, -2, {1, -2});
    useFlowsheet();
    short ids[] = {1};
    // An illegal type leaves run_units as an exception, unlike the refusals in other tests, which
    // come back as status 2.
    EXPECT_THROW(run_units(ids, 1, 0), CUserException);
    EXPECT_TRUE(shown("Illegal equipment type -2."));
    EXPECT_TRUE(shown("Simulation is being aborted"));
    EXPECT_EQ(g_calculations, 0);
}

TEST_F(PreviousEngine, TheInputCheckRefusesBadStreamsAndUnconnectedUnits)
{
    installMessages();
    RellStartup();
    // vapour fraction, temperature, component flow; whether the run may go ahead
    const struct
    {
        // The rows bracket the limits. A vapour fraction may exceed 1 slightly (1.00005 passes,
        // 1.0002 does not), but below 0 even -0.00002 is refused, as is a component flow of -1e-9.
        float flow, temperature, vf, component;
        bool accepted;
    } rows[] = {
        {10.0f, 500.0f, 1.00005f, 10.0f, true},
        {10.0f, 500.0f, 1.0002f, 10.0f, false},
        {10.0f, 500.0f, -0.00002f, 10.0f, false},
        {10.0f, -1.0f, 0.5f, 10.0f, false},
        {10.0f, 500.0f, 0.5f, -1e-9f, false},
        // Without flow nothing of the stream is checked, not even a negative component flow.
        {0.0f, -1.0f, 2.0f, -1.0f, true}};
    for (const auto& r : rows) {
        g_units.clear();
        g_streams.clear();
        g_units[1] = unit(1, 4, {1, -2});
        g_streams[1] = stream(1, r.flow, r.temperature, r.vf);
        g_streams[1].comp_flow[0] = r.component;
        // The outlet exists but has no flow, so it adds no errors and the verdict rests on stream
        // 1 alone.
        g_streams[2] = stream(2, 0.0f, 0.0f, 0.0f);
        useFlowsheet();
        EXPECT_EQ(vq4::checkInput({1}), r.accepted) << r.vf << " " << r.temperature;
    }
    // A tank without connections passes; a flash without them has two errors.
    g_units.clear();
    g_units[3] = unit(3, 51, {});
    useFlowsheet();
    EXPECT_TRUE(vq4::checkInput({3}));
    g_units[4] = unit(4, 4, {});
    EXPECT_FALSE(vq4::checkInput({4}));
    // The counts cover the last check only: the refused rows above do not add to the 2 errors of
    // unit 4, one for the missing inlet and one for the missing outlet.
    short errors = 0, warnings = 0;
    vq4::inputCheckCounts(errors, warnings);
    EXPECT_EQ(errors, 2);
    EXPECT_TRUE(shown(" Error: unit 4 has no inlet stream."));
    EXPECT_TRUE(shown(" Error: unit 4 has no outlet stream."));
    EXPECT_TRUE(shown(" Data check: 2 error(s), 0 warning(s)."));
}

TEST_F(PreviousEngine, WaterWithoutTheImmiscibleOptionAsksOnceOnTheFirstRun)
{
    installMessages();
    RellStartup();
    g_units[1] = unit(1, 4, {1, -2});
    g_streams[1] = stream(1, 10.0f, 500.0f, 0.0f);
    useFlowsheet();
    // Must follow useFlowsheet, which sets this entry to 2.
    get_idcom()[0] = 62;
    SetWaterImmiscibleFlag(0);
    set_first_unit_flag(1);
    host().queueAnswer(tav::IdNo);
    short ids[] = {1};
    // Answering No refuses the run with status 2 before anything is calculated. The first-run flag
    // is cleared all the same, which is why the second call goes through without the question.
    EXPECT_EQ(run_units(ids, 1, 0), 2);
    EXPECT_TRUE(shown("water is kept in this K model's liquid"));
    EXPECT_EQ(get_first_unit_flag(), 0);
    EXPECT_EQ(g_calculations, 0);
    // The warning is asked only once: the next run goes ahead.
    EXPECT_EQ(run_units(ids, 1, 0), 0);
    EXPECT_EQ(g_calculations, 1);
}

TEST_F(PreviousEngine, ARunWithoutTheUnitCalculationIsRefused)
{
    installMessages();
    RellStartup();
    g_units[1] = unit(1, 4, {1, -2});
    useFlowsheet();
    vq4::caseSteps().calculate = nullptr;
    short ids[] = {-1};
    EXPECT_EQ(run_units(ids, 1, 0), 2);
    EXPECT_TRUE(shown("The unit operation calculation is not available."));
    // A run series past its first run skips the input check.
    set_run_series(2);
    g_units[1].type = 0;
    // A unit of type 4 without streams fails the input check with two errors, so the status 0
    // below shows that the check was skipped.
    g_units[2] = unit(2, 4, {});
    vq4::caseSteps().calculate = calculate;
    short both[] = {2};
    EXPECT_EQ(run_units(both, 1, 0), 0);
}

TEST_F(PreviousEngine, TheOptionBlockAndTheSavedModelChoice)
{
    ReinitializeRellsGlobals();
    const short expected[36] = {3, 3, 3, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                0, 1, 2, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0};
    EXPECT_EQ(std::memcmp(vq4::optionBlock(), expected, sizeof expected), 0);
    // 65541 is 65536 + 5; only the low 16 bits survive, hence model 5.
    SetModeK(65541);
    EXPECT_EQ(GetModeK(), 5);
    SetModeH(7);
    SetRellGlobalThermoVals();
    // Entries 11 to 13 were 0 in the block compared above; now 11 and 12 hold the K-value and
    // enthalpy models.
    EXPECT_EQ(vq4::optionBlock()[11], 5);
    EXPECT_EQ(vq4::optionBlock()[12], 7);
    EXPECT_EQ(vq4::optionBlock()[13], 1);

    // Static, so that the lambda can count without a capture; set to 0 separately because it keeps
    // its value if the test is repeated.
    static int reloads = 0;
    reloads = 0;
    vq4::caseSteps().loadComponentData = [] { ++reloads; };
    SaveOrigRellThermo();
    SetWaterImmiscibleFlag(0);
    RestoreOrigRellThermo();
    EXPECT_EQ(GetWaterImmiscibleFlag(), 1);
    EXPECT_EQ(reloads, 0) << "only the water flag changed";
    // The saved choice outlives the first restore: a second one, without a new save, brings back
    // model 5. As the K model differs this time, the component data is loaded again.
    SetModeK(2);
    RestoreOrigRellThermo();
    EXPECT_EQ(GetModeK(), 5);
    EXPECT_EQ(reloads, 1);

    vq4::electrolyteFlag() = 1;
    Set3PhaseFlag(0);
    // Turns the three-phase flag on and the electrolyte flag off, and remembers both for
    // RestoreFlash.
    SelectLLVFlash();
    EXPECT_EQ(Get3PhaseFlag(), 1);
    EXPECT_EQ(vq4::electrolyteFlag(), 0);
    RestoreFlash();
    EXPECT_EQ(Get3PhaseFlag(), 0);
    EXPECT_EQ(vq4::electrolyteFlag(), 1);

    // With 1 the models still read 5 and 7 while the water flag drops from 1 to 0. With 0 both
    // models become 3 and the flag, set to 1 just before, stays 1.
    set_default_models(1);
    EXPECT_EQ(GetModeK(), 5);
    EXPECT_EQ(GetModeH(), 7);
    EXPECT_EQ(GetWaterImmiscibleFlag(), 0);
    SetWaterImmiscibleFlag(1);
    set_default_models(0);
    EXPECT_EQ(GetModeK(), 3);
    EXPECT_EQ(GetModeH(), 3);
    EXPECT_EQ(GetWaterImmiscibleFlag(), 1);
}

TEST_F(PreviousEngine, VectorFunctionsAndBinaryFiles)
{
    const float v[3] = {1.0f, 1.0f, 2.0f};
    float out[3] = {};
    float sum = 0.0f;
    Normalize(v, 3, out, sum);
    // The sum is 1 + 1 + 2 = 4, and the quotients 0.25 and 0.5 are exact in binary, so plain
    // equality is enough.
    EXPECT_EQ(sum, 4.0f);
    EXPECT_EQ(out[0], 0.25f);
    EXPECT_EQ(out[2], 0.5f);
    const std::string path = m_work + "/NEW.BIN";
    // Neither possible answer, so the 0 below proves that OpenBinary wrote it.
    short existed = 7;
    int fd = OpenBinary(path.c_str(), &existed);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(existed, 0);
    ::close(fd);
    fd = OpenBinary(path.c_str(), &existed);
    EXPECT_EQ(existed, 1);
    ::close(fd);
}

TEST_F(PreviousEngine, AccessFlagsAndAddOnModels)
{
    Set_Access_Flags(1 + 8);
    // The two words number their bits differently: 9 becomes 0x48, and 0x21 reads back as 4
    // because just one of its two bits has a counterpart.
    EXPECT_EQ(GetAccessCOMPDB(), 0x40u | 0x08u);
    EXPECT_EQ(Get_Access_Flags(), 9);
    SetAccessCOMPDB(0x20 | 0x01);
    EXPECT_EQ(Get_Access_Flags(), 4) << "other bits are dropped";
    // The access bits are global and the fixture does not reset them.
    SetAccessCOMPDB(0);
}

TEST(StreamInputErrors, BothEnginesRules)
{
    const float negative[2] = {5.0f, -1e-9f};
    // The current engine checks component flows of a stream without flow; the previous does not.
    EXPECT_EQ(tav::streamInputErrors(0.0f, -5.0f, 3.0f, negative, 2, false),
              std::vector<short>({8}));
    EXPECT_TRUE(tav::streamInputErrors(0.0f, -5.0f, 3.0f, negative, 2, true).empty());
    // With flow, the same kind of values bring errors 6 and 7 as well as 8; without flow the
    // previous rules reported none of them.
    EXPECT_EQ(tav::streamInputErrors(1.0f, -5.0f, 1.0002f, negative, 2, true),
              std::vector<short>({6, 7, 8}));
    // The count of 1 keeps the negative second entry out of the check, and a temperature of
    // exactly 0 is accepted.
    EXPECT_TRUE(tav::streamInputErrors(1.0f, 0.0f, 1.00005f, negative, 1, true).empty());
}

TEST(MessageText, RecordsOfADescriptor)
{
    const std::string path = testing::TempDir() + "/msgtext.msg";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    char record[MsgRecordSize];
    // Records are padded with blanks and carry no line ends. Trailing blanks are cut unless a $
    // marks the end of the text, so the second record keeps its two blanks.
    const char* texts[] = {"First text", "Ends in blanks  $", "", "$"};
    for (const char* t : texts) {
        std::memset(record, ' ', sizeof record);
        std::memcpy(record, t, std::strlen(t));
        std::fwrite(record, 1, sizeof record, f);
    }
    std::fclose(f);
    const int fd = ::open(path.c_str(), O_RDONLY);
    EXPECT_EQ(tav::readMessageText(fd, 1), "First text");
    EXPECT_EQ(tav::readMessageText(fd, 2), "Ends in blanks  ");
    EXPECT_EQ(tav::readMessageText(fd, 3), "");
    // The file has four records; a number past the end gives an empty text, as does the invalid
    // descriptor below.
    EXPECT_EQ(tav::readMessageText(fd, 9), "");
    EXPECT_EQ(tav::readMessageText(-1, 1), "");
    ::close(fd);
}

TEST_F(PreviousEngine, TheCaseTalkFileCarriesTheModelsAndRunSettings)
{
    installMessages();
    RellStartup();
    const std::string talk = std::string(vq4::Get_Case_Code()) + ".TLK";
    EXPECT_EQ(GetModeK(), 3) << "a case without a talk file keeps the defaults";
    g_units[1] = unit(1, 4, {1, -2});
    useFlowsheet();
    SetModeK(9);
    SetModeH(5);
    vq4::runSettings().maxIterations = 77;
    short ids[] = {1};
    EXPECT_EQ(run_units(ids, 1, 0), 0);
    vq4::TalkSettings written;
    // Read before the shutdown, so the file must already have been written when run_units
    // returned.
    ASSERT_TRUE(vq4::readTalkFile(talk, written, "."));
    EXPECT_EQ(written.models[0], 9);
    EXPECT_EQ(written.models[1], 5);
    EXPECT_EQ(written.maxRecycle, 77);
    RellShutdown();
    // The globals are set up again between shutdown and start, so that the settings expected below
    // are those carried by the talk file.
    ReinitializeRellsGlobals();
    RellStartup();
    EXPECT_EQ(GetModeK(), 9);
    EXPECT_EQ(GetModeH(), 5);
    EXPECT_EQ(vq4::runSettings().maxIterations, 77);
}

// A unit read into the engine's buffer, and its own thermodynamic set switched in and out.
TEST_F(PreviousEngine, TheUnitBufferAndTheUnitsOwnThermodynamicSet)
{
    installMessages();
    RellStartup();
    static int reloads = 0;
    reloads = 0;
    vq4::caseSteps().loadComponentData = [] { ++reloads; };
    g_units[1] = unit(1, 4, {1, -2, -3});
    g_units[2] = unit(2, 4, {3, -4});
    g_units[2].local_immiscible = 2;
    g_units[3] = unit(3, 4, {4, -5});
    g_units[3].local_k_model = 10;
    g_units[3].local_three_phase = 2;
    g_units[4] = unit(4, 4, {5, -6});
    // The same model as the job's, which is set to 3 below.
    g_units[4].local_k_model = 3;
    useFlowsheet();
    SetModeK(3);
    SetModeH(3);
    SetWaterImmiscibleFlag(0);
    Set3PhaseFlag(0);

    // A missing unit: the reader's status and a cleared buffer with only its ids.
    EXPECT_EQ(vq4::GetEqp(9), 1);
    EXPECT_EQ(get_ebuffer()->id, 9);
    EXPECT_EQ(get_ebuffer()->id_again, 9);
    EXPECT_EQ(get_ebuffer()->params[0], 9.0f);
    EXPECT_EQ(get_ebuffer()->type, 0);
    EXPECT_EQ(get_ebuffer()->streams[0], 0);
    // The reader returns only 0 or 1, so status 2 for id 0 comes from GetEqp itself.
    EXPECT_EQ(vq4::GetEqp(0), 2);
    EXPECT_EQ(vq4::GetEqp(1), 0);
    EXPECT_EQ(get_ebuffer()->type, 4);
    EXPECT_EQ(vq4::NIns(1), 1);
    EXPECT_EQ(vq4::NOuts(1), 2);

    // ChkTherm fills these with the job's settings, and RestoreTherm needs them back unchanged.
    // The -1 shows that switched is written even when it ends up 0.
    short k = 0, h = 0, imms = 0, set = 0, three = 0, switched = -1;
    // The water/hydrocarbon option 2 makes water immiscible without a model switch.
    vq4::ChkTherm(2, &k, &h, &imms, &set, &three, &switched);
    EXPECT_EQ(switched, 0);
    EXPECT_EQ(GetWaterImmiscibleFlag(), 1);
    EXPECT_EQ(reloads, 0);
    // The restore is needed even when switched is 0, because the water flag was changed without a
    // model switch.
    vq4::RestoreTherm(switched, k, h, imms, set, three);
    EXPECT_EQ(GetWaterImmiscibleFlag(), 0);
    // The unit's own K-value model 10 (and its three-phase option) while it is switched in.
    vq4::ChkTherm(3, &k, &h, &imms, &set, &three, &switched);
    EXPECT_EQ(switched, 1);
    EXPECT_EQ(GetModeK(), 10);
    EXPECT_EQ(Get3PhaseFlag(), 1);
    EXPECT_EQ(reloads, 1);
    vq4::RestoreTherm(switched, k, h, imms, set, three);
    EXPECT_EQ(GetModeK(), 3);
    EXPECT_EQ(Get3PhaseFlag(), 0);
    // One reload when the unit's model went in and one when the job's came back.
    EXPECT_EQ(reloads, 2);
    // A unit's own model equal to the job's reloads nothing.
    vq4::ChkTherm(4, &k, &h, &imms, &set, &three, &switched);
    EXPECT_EQ(switched, 0);
    EXPECT_EQ(reloads, 2);
}

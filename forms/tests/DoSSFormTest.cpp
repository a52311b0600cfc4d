// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Running a form by name headless: map search, loading in user units, saving in internal units,
/// the protect and answer combinations, refusals and malformed maps.
#include "forms/DoSSForm.h"

#include "engine/EngUnits.h"
#include "engine/QuantityCodes.h"
#include "engine/SimState.h"
#include "engine/formstate.h"
#include "engine/jobpaths.h"
#include "engine/records.h"
#include "engine/workset.h"
#include "forms/CMyServer.h"
#include "forms/VariableMap.h"
#include "forms/tests/FormsTestSupport.h"
#include "platform/Files.h"
#include "platform/Host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

using namespace tav;
using namespace tav::test;

namespace {

constexpr const char* FormDoc =
    "<form caption=\"T\"><field valueId=\"6003\"/><button type=\"ok\" text=\"OK\"/></form>";

/// The head of the stream record, as the installation's stream input map declares it.
constexpr const char* StreamMap =
    "Stream input map: the head of the stream record, from the stream "
    "number to the enthalpy flow (a long comment line before the "
    "dictionary)\n"
    "DIC 6\n"
    "STRNO 1 INT LONG\n"
    "TOTAL 2 FLOAT MOLE DOUBLE\n"
    "TEMP  3 FLOAT TEMP DOUBLE\n"
    "PRES  4 FLOAT PRES DOUBLE\n"
    "VFRAC 5 FLOAT DOUBLE 0\n"
    "ENTH  6 FLOAT QRATE DOUBLE\n"
    "WINDOW\n";

std::string trimSlash(std::string path)
{
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
    return path;
}

SBUFFER stream()
{
    SBUFFER s {};
    s.id = 4;
    s.total_flow = 100.0f;
    s.temperature = 540.0f; // degR
    s.pressure = 14.7f;     // psia
    s.vapor_fraction = 0.25f;
    return s;
}

class DoSSFormTest : public FormJobTest
{
};

// The stream's input end to end: the job's map wins over the program's, the fields arrive in the
// user's units, and the typed temperature goes back in internal units.
TEST_F(DoSSFormTest, LoadsInUserUnitsAndSavesInternalUnits)
{
    put("prog", "STRIN.map", "DIC 1\nX 1 INT LONG\n");
    put("prog", "STRIN.my", FormDoc);
    put("job", "STRIN.map", StreamMap);
    put("job", "STRIN.my", FormDoc);
    Ux.temperature = 1; // K
    Ux.pressure = 5;    // kPa
    CaptureRunner runner;
    runner.answer = 1;
    runner.doubles = {{6003, 310.0}};
    setFormRunner(&runner);

    SBUFFER s = stream();
    const int before = GetnSSFormChanged();
    const int result = Do_SS_Form("STRIN", &s, 7, 0);

    EXPECT_EQ(result, 1);
    EXPECT_EQ(trimSlash(runner.folderSeen), trimSlash(jobDir)); // the job's copy is run
    EXPECT_EQ(runner.pathSeen, "STRIN.my");
    EXPECT_EQ(runner.presetSeen, 1);
    EXPECT_EQ(formLong(7001), 4);
    // 14.7 psia = 101.353 kPa (1 psi = 6.89476 kPa).
    EXPECT_NEAR(formDouble(6004), 101.353, 1e-3);
    EXPECT_NEAR(formDouble(6005), 0.25, 1e-7);
    EXPECT_EQ(formLong(VarIndex), 7);
    // 310 K = 558 degR; the only field that changed is the temperature.
    EXPECT_NEAR(s.temperature, 558.0f, 1e-3);
    EXPECT_NEAR(s.pressure, 14.7f, 1e-5);
    EXPECT_EQ(GetnSSFormChanged() - before, 1);
    EXPECT_EQ(formItemCount(), 0);
    EXPECT_EQ(trimSlash(currentDirectory()), trimSlash(jobDir));
}

// Without a copy in the job folders, the program folder's map and form are used; the headless
// runner applies its script to the real form document.
TEST_F(DoSSFormTest, ProgramFolderAndScriptedHeadlessRun)
{
    put("prog", "STRIN.map", StreamMap);
    put("prog", "STRIN.my", FormDoc);
    Ux.temperature = 1;
    HeadlessFormRunner::Step step;
    step.form = "STRIN";
    step.values = {{6003, "300"}, {6002, "50"}};
    step.answer = 1;
    headlessFormRunner().queue(step);
    SBUFFER s = stream();
    const int before = GetnSSFormChanged();
    EXPECT_EQ(Do_SS_Form("STRIN", &s, 0, 0), 1);
    ASSERT_EQ(headlessFormRunner().shown().size(), 1u);
    EXPECT_NEAR(s.temperature, 540.0f, 1e-3); // 300 K = 540 degR: written back, not changed
    EXPECT_NEAR(s.total_flow, 50.0f, 1e-6);
    EXPECT_EQ(GetnSSFormChanged() - before, 1);
}

TEST_F(DoSSFormTest, ExplicitPathOpensThereOnly)
{
    const std::string dir = home.makeDir("elsewhere");
    std::ofstream(dir + "/F1.map") << "DIC 1\nN 1 INT LONG\n";
    std::ofstream(dir + "/F1.my") << FormDoc;
    put("job", "F1.map", "DIC 0\n");
    CaptureRunner runner;
    setFormRunner(&runner);
    short value = 5;
    EXPECT_EQ(Do_SS_Form((dir + "/F1").c_str(), &value, 0, 0), 1);
    EXPECT_EQ(formLong(7001), 5);
    EXPECT_EQ(trimSlash(runner.folderSeen), trimSlash(dir));
}

TEST_F(DoSSFormTest, RefusalsLeaveTheRecordAlone)
{
    CaptureRunner runner;
    setFormRunner(&runner);
    short value = 9;
    EXPECT_EQ(Do_SS_Form("", &value, 0, 0), 0);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(Do_SS_Form(std::string(68, 'N').c_str(), &value, 0, 0), 0);
    ASSERT_EQ(boxes().size(), 1u);
    headlessHost().clear();

    EXPECT_EQ(Do_SS_Form("NOFORM", &value, 0, 0), 0);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0], "NOFORM.map not found.");
    EXPECT_EQ(trimSlash(currentDirectory()), trimSlash(jobDir));

    put("job", "F2.map", "DIC 1\nN 1 INT LONG\n");
    put("job", "F2.my", FormDoc);
    SINPUTS running {};
    sinp = &running; // a run of the unit sequence is in progress
    EXPECT_EQ(Do_SS_Form("F2", &value, 0, 0), 0);
    sinp = nullptr;
    EXPECT_EQ(boxes().back(), "Editing not allowed during the run time.");
    EXPECT_EQ(runner.runs, 0);
    EXPECT_EQ(value, 9);
}

// A map without its form document beside it: the run reports it, and the preset decides.
TEST_F(DoSSFormTest, MissingFormDocumentKeepsThePreset)
{
    put("job", "F3.map", "DIC 1\nN 1 INT LONG 1\n");
    short value = 3; // bias 1: shown as 2, stored back as 3
    EXPECT_EQ(Do_SS_Form("F3", &value, 0, 0), 1);
    EXPECT_EQ(formLong(7001), 2);
    EXPECT_EQ(value, 3);
    ASSERT_FALSE(boxes().empty());
    EXPECT_EQ(boxes()[0], "Hvwmoal, OpenDocFile F3.my .");
}

TEST_F(DoSSFormTest, LanguageCopyOnlyForProgramMaps)
{
    const std::string lang = home.makeDir("prog/lang");
    std::strcpy(lang_path, (lang + "/").c_str());
    VQLang = 1;
    std::ofstream(lang + "/F4.my") << FormDoc;
    put("prog", "F4.map", "DIC 0\n");
    put("prog", "F4.my", FormDoc);
    CaptureRunner runner;
    setFormRunner(&runner);
    Do_SS_Form("F4", nullptr, 0, 0);
    EXPECT_EQ(trimSlash(runner.folderSeen), trimSlash(lang));

    put("job", "F4.map", "DIC 0\n");
    put("job", "F4.my", FormDoc);
    Do_SS_Form("F4", nullptr, 0, 0);
    EXPECT_EQ(trimSlash(runner.folderSeen), trimSlash(jobDir));
}

TEST_F(DoSSFormTest, ContextVariables)
{
    put("job", "F5.map", "DIC 0\n");
    put("job", "F5.my", FormDoc);
    Ux.temperature = 1;
    for (int id = 7251; id <= 7280; ++id)
        setFormLong(id, 1);
    Dynamics = 1;
    modek = 4;
    CaptureRunner runner;
    setFormRunner(&runner);
    Do_SS_Form("F5", nullptr, 0, 0);
    EXPECT_EQ(formLong(7251), 0);
    EXPECT_EQ(formLong(7280), 0);
    EXPECT_EQ(formText(8502), Get_Eng_Str(2));
    EXPECT_EQ(formText(8539), Get_Eng_Str(40)); // quantity 39 is skipped
    EXPECT_EQ(formText(8540), Get_Eng_Str(41));
    EXPECT_EQ(formLong(8619), 1);
    EXPECT_EQ(formLong(8718), 4);
    EXPECT_EQ(formText(8561), job_path);
    EXPECT_EQ(formText(8563), "C:\\Spead\\");
    // 8580 is the temperature factor: 1 degR = 5/9 K.
    EXPECT_NEAR(formDouble(8580), 5.0 / 9.0, 1e-6);
}

// Every protect / dynamic-edit / dynamic-time / answer combination.
struct ProtectCase
{
    const char* name;
    int protect;
    bool dynaEdit;
    bool pastTimeZero;
    std::optional<long> answer; // none: the form closes without setting 8606
    long preset;
    int result;
    bool written;
    bool dynamicMessage;
};

class ProtectTest : public FormJobTest, public ::testing::WithParamInterface<ProtectCase>
{
};

TEST_P(ProtectTest, PresetResultAndWriteBack)
{
    const auto& c = GetParam();
    put("job", "P.map", "DIC 1\nN 1 INT LONG\n");
    put("job", "P.my", FormDoc);
    Dynamics = c.pastTimeZero || c.dynaEdit ? 1 : 0;
    system_time = c.pastTimeZero ? 5.0f : 0.0f;
    AllowDynaEdit = c.dynaEdit ? 1 : 0;
    CaptureRunner runner;
    runner.answer = c.answer;
    short value = 10;
    setFormLong(7001, 0);
    // The form types 11 into the field before it closes.
    class Typing : public FormRunner
    {
    public:
        explicit Typing(CaptureRunner& inner)
            : m_inner(inner)
        {}
        bool gotoModal(const std::string& p, int l) override
        {
            m_inner.gotoModal(p, l);
            setFormLong(7001, 11);
            return true;
        }
        bool gotoModeless(const std::string& p, int l) override { return gotoModal(p, l); }

    private:
        CaptureRunner& m_inner;
    } typing(runner);
    setFormRunner(&typing);

    const int result = Do_SS_Form("P", &value, 0, c.protect);
    EXPECT_EQ(runner.presetSeen, c.preset);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(value, c.written ? 11 : 10);
    const bool shown =
        !boxes().empty() &&
        boxes().back() == "For dynamic simulation you must reset to initial state to edit data.";
    EXPECT_EQ(shown, c.dynamicMessage);
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    ProtectTest,
    ::testing::Values(
        ProtectCase {"Editable", 0, false, false, 1, 1, 1, true, false},
        ProtectCase {"EditableCancelled", 0, false, false, 0, 1, 0, false, false},
        ProtectCase {"EditableClosedByBox", 0, false, false, std::nullopt, 1, 1, true, false},
        ProtectCase {"ViewOnly", 2, false, false, 1, -200, 0, false, false},
        ProtectCase {"ViewOnlyPastZero", 2, false, true, 1, -200, 0, false, true},
        ProtectCase {"ViewOnlyWithDynaEdit", 2, true, false, 1, -200, 1, true, false},
        ProtectCase {"ProtectedPastZero", 1, false, true, 1, -100, 0, false, true},
        ProtectCase {"ProtectedPastZeroClosed", 1, false, true, std::nullopt, -100, 0, false, true},
        ProtectCase {"ProtectedAtZero", 1, false, false, 1, -200, 0, false, false},
        ProtectCase {"ProtectedWithDynaEdit", 1, true, true, 1, 1, 1, true, false},
        ProtectCase {"ProtectedWithDynaEditCancelled", 1, true, true, 0, 1, 0, false, false}),
    [](const auto& p) { return std::string(p.param.name); });

// The field rules of the map: a biased integer, a one-character flag, an over-long text.
TEST_F(DoSSFormTest, FieldRules)
{
    put("job", "R.map",
        "DIC 3\n"
        "COUNT 1 INT LONG 1\n"
        "FLAG  2 STRING 1 LONG\n"
        "NAME  3 STRING 10 STRING\n");
    put("job", "R.my", FormDoc);
#pragma pack(push, 1)
    struct Rec
    {
        short count;
        char flag;
        char name[10];
    };
#pragma pack(pop)
    static_assert(sizeof(Rec) == 13);
    Rec r {1, 'Y', "abc"};
    HeadlessFormRunner::Step step;
    step.values = {{8003, "ABCDEFGHIJKL"}};
    step.answer = 1;
    headlessFormRunner().queue(step);
    EXPECT_EQ(Do_SS_Form("R", &r, 0, 0), 1);
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(r.flag, '1');
    EXPECT_EQ(std::memcmp(r.name, "ABCDEFGHIJ", 10), 0); // no terminator
    // Loaded again: the last byte becomes the terminator, 9 characters show.
    step.values = {{7002, "0"}};
    headlessFormRunner().queue(step);
    EXPECT_EQ(Do_SS_Form("R", &r, 0, 0), 1);
    EXPECT_EQ(formText(8003), "ABCDEFGHI");
    EXPECT_EQ(r.flag, 0);
}

// A malformed map is reported as such and never writes into the caller's record.
struct BadMapCase
{
    const char* name;
    const char* map;
    const char* message;
};

class BadMapTest : public FormJobTest, public ::testing::WithParamInterface<BadMapCase>
{
};

TEST_P(BadMapTest, ReportedAndRecordUntouched)
{
    const auto& c = GetParam();
    put("job", "B.map", c.map);
    put("job", "B.my", FormDoc);
    unsigned char record[32];
    for (int i = 0; i < 32; ++i)
        record[i] = static_cast<unsigned char>('a' + i % 26);
    unsigned char before[32];
    std::memcpy(before, record, 32);
    HeadlessFormRunner::Step step;
    step.values = {{7001, "77"}, {8002, "zz"}, {6003, "1.5"}};
    step.answer = 1;
    headlessFormRunner().queue(step);
    const int changed = GetnSSFormChanged();

    EXPECT_EQ(Do_SS_Form("B", record, 0, 0), 0);
    EXPECT_EQ(std::memcmp(record, before, 32), 0);
    EXPECT_EQ(GetnSSFormChanged(), changed);
    bool reported = false;
    for (const auto& text : boxes())
        reported = reported || text.find(c.message) != std::string::npos;
    EXPECT_TRUE(reported) << c.message;
}

INSTANTIATE_TEST_SUITE_P(
    Maps,
    BadMapTest,
    ::testing::Values(
        BadMapCase {"UnknownType", "DIC 3\nA 1 INT LONG\nB 2 STRNG 4\nC 3 FLOAT DOUBLE\n",
                    "B Item 2 Data type error"},
        BadMapCase {"BeyondCount", "DIC 2\nA 1 INT LONG\nB 2 STRING 4\nC 3 FLOAT DOUBLE\n",
                    "Item no 3 > DIC max no of items 2"},
        BadMapCase {"ZeroCount", "DIC 0\nA 1 INT LONG\n", "Item no 1 > DIC max no of items 0"},
        BadMapCase {"OverLongLine",
                    "DIC 2\nA 1 INT LONG\nB 2 STRING 4 STRING                                  "
                    "                                        comment\n",
                    "B.map line 3 is longer than 83 characters"}),
    [](const auto& p) { return std::string(p.param.name); });

// Only an unknown type word, an item beyond the declared count and an over-long line make a map
// refuse to write; an undeclared item is a warning, and the confirmed form saves and returns 1.
TEST_F(DoSSFormTest, UndeclaredItemIsAWarning)
{
    put("job", "U.map", "DIC 3\nA 1 INT LONG\nC 3 FLOAT DOUBLE\n");
    put("job", "U.my", FormDoc);
    // Item 1 at offset 0 (2 bytes), item 3 right after it: item 2 takes no room.
    unsigned char record[6] = {};
    HeadlessFormRunner::Step step;
    step.values = {{7001, "77"}, {6003, "1.5"}};
    step.answer = 1;
    headlessFormRunner().queue(step);
    EXPECT_EQ(Do_SS_Form("U", record, 0, 0), 1);
    std::int16_t a = 0;
    float c = 0.0f;
    std::memcpy(&a, record, 2);
    std::memcpy(&c, record + 2, 4);
    EXPECT_EQ(a, 77);
    EXPECT_EQ(c, 1.5f);
    bool warned = false;
    for (const auto& text : boxes())
        warned = warned || text.find("DataItem 2 not defined") != std::string::npos;
    EXPECT_TRUE(warned);
}

// Items that would lie past the caller's record, or past the largest record a map describes
// (offsets are 16-bit), are refused with the map's name and line, and never read or written.
struct OversizeMapCase
{
    const char* name;
    const char* map;
    std::size_t recordSize;
    const char* message;
};

class OversizeMapTest : public FormJobTest, public ::testing::WithParamInterface<OversizeMapCase>
{
};

TEST_P(OversizeMapTest, RefusedWithFileAndLine)
{
    const auto& c = GetParam();
    put("job", "O.map", c.map);
    put("job", "O.my", FormDoc);
    std::vector<unsigned char> record(c.recordSize + 64, 'q'); // 64 guard bytes after the record
    HeadlessFormRunner::Step step;
    step.values = {{7001, "77"}, {8002, std::string(100, 'z')}, {8003, std::string(100, 'z')}};
    step.answer = 1;
    headlessFormRunner().queue(step);

    Do_SS_Form("O", record.data(), 0, 0, c.recordSize);
    EXPECT_EQ(std::count(record.begin() + std::ptrdiff_t(c.recordSize), record.end(), 'q'), 64);
    bool reported = false;
    for (const auto& text : boxes())
        reported = reported || text.find(c.message) != std::string::npos;
    EXPECT_TRUE(reported) << c.message;
}

INSTANTIATE_TEST_SUITE_P(
    Maps,
    OversizeMapTest,
    ::testing::Values(
        OversizeMapCase {"StringPastTheRecord", "DIC 2\nA 1 INT LONG\nB 2 STRING 20000\n", 32,
                         "O.map line 3: the item B ends at byte 20002, past the record of 32 "
                         "bytes"},
        OversizeMapCase {"StringLongerThanAnyRecord", "DIC 1\nA 1 STRING 40000\n", 32,
                         "O.map line 2: the string item A is 40000 bytes long"},
        OversizeMapCase {"ItemsPastTheLargestRecord",
                         "DIC 3\nA 1 INT LONG\nB 2 STRING 20000\nC 3 STRING 20000\n", 40000,
                         "O.map line 4: the item C ends at byte 40002, past the record of "
                         "32767 bytes"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(DoSSFormTest, MapWithoutDictionaryHasNoItems)
{
    put("job", "E.map", "");
    put("job", "E.my", FormDoc);
    short value = 1;
    EXPECT_EQ(Do_SS_Form("E", &value, 0, 0), 1);
    EXPECT_TRUE(boxes().size() <= 0u);
    EXPECT_EQ(value, 1);
}

} // namespace

namespace {

// The installation's stream input form and map, run from a script file as a command-line run
// does: the map parses without a message and reaches the component flows.
TEST_F(DoSSFormTest, InstalledStreamFormFromScriptFile)
{
    for (const char* file : {"STRIN.my", "STRIN.map"}) {
        std::string text;
        ASSERT_TRUE(readFile(std::string(TAV_SOURCE_DIR) + "/data/forms/" + file, text));
        put("prog", file, text);
    }
    const std::string script = put("work", "run.script",
                                   "# stream 4\n"
                                   "STRIN 6007=12.5 6206=1 answer=1\n");
    std::string error;
    ASSERT_TRUE(headlessFormRunner().loadScript(script, error)) << error;
    SBUFFER s = stream();
    s.comp_flow[0] = 10.0f;
    EXPECT_EQ(Do_SS_Form("STRIN", &s, 4, 0), 1);
    EXPECT_TRUE(boxes().empty());
    EXPECT_FLOAT_EQ(s.comp_flow[0], 12.5f);
    EXPECT_FLOAT_EQ(s.comp_flow[199], 1.0f);
    EXPECT_FLOAT_EQ(s.temperature, 540.0f);

    const std::string bad = put("work", "bad.script", "STRIN 6007=1\nSTRIN oops\n");
    EXPECT_FALSE(headlessFormRunner().loadScript(bad, error));
    EXPECT_NE(error.find("bad.script line 2"), std::string::npos) << error;
}

} // namespace

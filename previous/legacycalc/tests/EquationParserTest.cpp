// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's equation parser on a previous job: programs reading and writing the
/// job's streams and units through the built-in calls, values shown in the user's units, the
/// run-menu command with its remembered program name and its refusals.
#include "previous/legacycalc/EquationParser.h"

#include "engine/CostIndex.h"
#include "engine/jobpaths.h"
#include "engine/workset.h"
#include "forms/FormRunner.h"
#include "platform/Files.h"
#include "previous/flowshapes4/tests/FlowSheetFixture.h"
#include "previous/jobdirs4/JobSystem.h"
#include "previous/legacycalc/RecordAccess.h"
#include "previous/legacycalc/RellStartup.h"
#include "previous/legacycalc/ReportObject.h"
#include "previous/legacycalc/RunControl.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitkit4/EUProfile4.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

namespace {

class PreviousParser : public PreviousFlowsheet
{
protected:
    PreviousParser()
    {
        EXPECT_TRUE(tav::copyFile(TAV_PROGRAM_DIR "/DOROV.MSG", m_system + "/DOROV.MSG", false));
        vq4::caseSteps() = {};
        // Streams 1 to 4, the mixer 1 and the divider 2; water and ethanol.
        writeRecycleJob();
        vq4::SystemStartup(0);
        vq4::RellStartup();
        tav::headlessFormRunner().clear();
        // The form documents of the program folder.
        Set_Prog_Path(TAV_PROGRAM_DIR "/");
    }
    ~PreviousParser() override
    {
        tav::resetJobPaths();
        tav::headlessFormRunner().clear();
        vq4::RellShutdown();
        vq4::SystemShutdown();
        vq4::caseSteps() = {};
        vq4::Clear_Unit_Rec_Cache();
    }

    /// Runs a program body in the job folder (the engine's current directory); its printed lines.
    std::string run(const std::string& body)
    {
        std::ofstream("prog.txt") << "Tavrino_Link test {\n" << body << "\n}\n";
        vq4::parser2("prog.txt", "res.txt");
        std::string text;
        EXPECT_TRUE(tav::readFile("res.txt", text));
        return text;
    }

    static int option(const char* (*label)(int), const std::string& text)
    {
        for (int k = 0; k < 20; ++k)
            if (text == label(k))
                return k;
        ADD_FAILURE() << "no option " << text;
        return 0;
    }
};

TEST_F(PreviousParser, AProgramReadsAndWritesTheJobsStreamsAndUnits)
{
    vq4::STREAM_REC feed;
    ASSERT_EQ(vq4::Get_Stream_Rec(&feed, 1), 0);
    ASSERT_NEAR(feed.temperature, 520.0f, 1e-3);
    // The language's values of the engine calls are integers (kind 3) until a real variable
    // takes them.
    EXPECT_EQ(run("float f[2];\nfloat t, p, v, h;\nint n;\nVQ_Get_Process_Stream(1, f, t, p, v, "
                  "h);\nn = VQ_No_Of_Components();\nprintf(\"%.2f %.2f %.1f %.1f %d\\n\", t, p, "
                  "f[0], f[1], n);"),
              "520.00 30.00 60.0 40.0 2\n");

    // A stream written back: the total is the sum of the flows.
    (void)run("float f[2];\nf[0] = 3;\nf[1] = 7;\nVQ_Put_Process_Stream(1, f, 600, 45, 0, -5);");
    vq4::STREAM_REC s;
    ASSERT_EQ(vq4::Get_Stream_Rec(&s, 1), 0);
    EXPECT_FLOAT_EQ(s.total_flow, 10.0f);
    EXPECT_FLOAT_EQ(s.temperature, 600.0f);
    EXPECT_FLOAT_EQ(s.pressure, 45.0f);
    EXPECT_FLOAT_EQ(s.comp_flow[1], 7.0f);

    // The unit's parameters in the language's view: element 1 the id (the record's parameter
    // 0), element k the record's parameter k-1: the divider's split fractions 0.6 and 0.4.
    EXPECT_EQ(run("float e[251];\nVQ_Get_Equip_Parameters(2, e);\nprintf(\"%g %g %g %g\\n\", "
                  "e[0], e[1], e[3], e[4]);\ne[4] = 0.25;\nVQ_Put_Equip_Parameters(2, e);"),
              "0 2 0.6 0.4\n");
    vq4::Clear_Unit_Rec_Cache();
    vq4::UNIT_REC divider;
    ASSERT_EQ(vq4::Get_Unit_Rec(&divider, 2), 0);
    EXPECT_FLOAT_EQ(divider.params[3], 0.25f);

    // Unit id 0: the unit named by element 1 is written and the array becomes the current
    // unit's block.
    std::fill(std::begin(uspec), std::end(uspec), 0.0f);
    (void)run("float e[251];\nVQ_Get_Equip_Parameters(2, e);\ne[4] = 0.5;\n"
              "VQ_Put_Equip_Parameters(0, e);");
    EXPECT_FLOAT_EQ(uspec[1], 2.0f);
    EXPECT_FLOAT_EQ(uspec[4], 0.5f);
    vq4::Clear_Unit_Rec_Cache();
    ASSERT_EQ(vq4::Get_Unit_Rec(&divider, 2), 0);
    EXPECT_FLOAT_EQ(divider.params[3], 0.5f);

    // Class 3: the mixer's inlets 1 and 4 and outlet 2; the divider's outlets 4 and 3.
    EXPECT_EQ(run("printf(\"%d %d %d %d %d\\n\", VQ_Get_Value(3, 1, 1, 0), VQ_Get_Value(3, 1, "
                  "2, 0), VQ_Get_Value(3, 1, 3, 0), VQ_Get_Value(3, 1, -1, 0), VQ_Get_Value(3, 2, "
                  "-2, 0));"),
              "1 4 0 2 3\n");
    // Connections counted in slot order among the first 13: inlets 3 and 5, outlets 4 and 6;
    // the 14th slot is not looked at.
    vq4::caseSteps().readUnit = [](short, EBUFFER* unit) -> short {
        *unit = EBUFFER {};
        const short connections[14] = {3, -4, 5, -6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9};
        std::memcpy(unit->streams, connections, sizeof connections);
        return 0;
    };
    EXPECT_EQ(run("printf(\"%d %d %d %d %d\\n\", VQ_Get_Value(3, 7, -2, 0), VQ_Get_Value(3, 7, 2, "
                  "0), VQ_Get_Value(3, 7, 3, 0), VQ_Get_Value(3, 7, -3, 0), VQ_Get_Value(3, 0, 1, "
                  "0));"),
              "6 5 0 0 0\n");
    vq4::caseSteps().readUnit = nullptr;
    // Class 1: index 0 and item 5 give 0; water's molecular weight 18.015.
    EXPECT_EQ(run("float a, b, m;\na = VQ_Get_Value(1, 4, 0, 0);\nb = VQ_Get_Value(1, 5, 1, 0);\n"
                  "m = VQ_Get_Value(1, 1, 1, 0);\nprintf(\"%g %g %.3f\\n\", a, b, m);"),
              "0 0 18.015\n");
    // Lists: the streams and units of the flowsheet, the components' database ids.
    EXPECT_EQ(run("int s[10];\nint c[2];\nint n, m, k;\nn = VQ_Int_Array_Function(1, 0, 0, s);\n"
                  "printf(\"%d %d %d \", n, s[0], s[3]);\nm = VQ_Int_Array_Function(2, 0, 0, s);\n"
                  "k = VQ_Int_Array_Function(4, 0, 0, c);\n"
                  "printf(\"%d %d %d %d %d\\n\", m, s[1], k, c[0], c[1]);"),
              "4 1 4 2 2 2 62 134\n");
    // Composition of a stream without flow stays zero; mole fractions of the written feed.
    EXPECT_EQ(run("float x[2];\nx[0] = 9;\nVQ_Float_Array_Function(1, 3, 4, x);\nprintf(\"%g %g "
                  "\", x[0], x[1]);\nVQ_Float_Array_Function(1, 1, 4, x);\nprintf(\"%g %g\\n\", "
                  "x[0], x[1]);"),
              "0 0 0.3 0.7\n");
}

TEST_F(PreviousParser, AProgramReachedAgainWhileOneRunsIsRefused)
{
    // A unit read that runs a program of its own, as a calculator unit run by the program would.
    std::ofstream("inner.txt") << "Tavrino_Link inner {\nprintf(\"inner\\n\");\n}\n";
    vq4::caseSteps().readUnit = [](short id, EBUFFER* unit) -> short {
        vq4::parser2("inner.txt", "inner.out");
        *unit = EBUFFER {};
        unit->id = id;
        unit->streams[0] = 8;
        return 0;
    };
    host().clear();
    EXPECT_EQ(run("int s;\ns = VQ_Get_Value(3, 1, 1, 0);\nprintf(\"outer %d\\n\", s);"),
              "outer 8\n");
    EXPECT_FALSE(tav::fileExists("inner.out"));
    EXPECT_TRUE(shown("inner.txt is not run")) << "the refusal is told";
    vq4::caseSteps().readUnit = nullptr;
    // Once the outer program has ended, the same program runs.
    vq4::parser2("inner.txt", "inner.out");
    std::string text;
    ASSERT_TRUE(tav::readFile("inner.out", text));
    EXPECT_EQ(text, "inner\n");
}

TEST_F(PreviousParser, ValuesAreShownInTheUsersUnits)
{
    ASSERT_NE(vq4::GetEUProfile(), nullptr);
    vq4::SetCurEUOpt(vq4::EUI_TEMPERATURE, option(&vq4::GetTemperatureStr, "F"));
    vq4::SetCurEUOpt(vq4::EUI_PRESSURE, option(&vq4::GetPressureStr, "bar"));
    // 600 R - 459.67 = 140.33 F; 60 psia x 6894.757 Pa/psi = 4.13685 bar (NIST SP 811); code
    // 22 is not a quantity of this engine: the value unchanged.
    EXPECT_EQ(run("float t, p, x, y;\nt = VQ_Show_Eng_Unit(2, 600);\np = VQ_Show_Eng_Unit(4, 60);\n"
                  "x = VQ_Show_Eng_Unit(22, 12.5);\ny = VQ_Show_Eng_Unit(0, 3);\n"
                  "printf(\"%.2f %.4f %g %g\\n\", t, p, x, y);"),
              "140.33 4.1369 12.5 3\n");
    // A temperature difference has no offset: 10.5 R is 10.5 F.
    EXPECT_EQ(run("float d;\nd = VQ_Show_Eng_Unit(3, 10.5);\nprintf(\"%g\\n\", d);"), "10.5\n");
    // A heat rate per temperature difference in degrees C, the job's heat rate in MMBtu/h (1 Btu/h
    // shows as 1e-06): 1000 Btu/(h R) is 0.001 MMBtu/(h R), and one degree C being 1.8 R, 0.0018
    // MMBtu/(h C).
    vq4::SetCurEUOpt(vq4::EUI_TEMPERATURE, option(&vq4::GetTemperatureStr, "C"));
    EXPECT_EQ(run("float ua, h;\nua = VQ_Show_Eng_Unit(12, 1000);\nh = VQ_Show_Eng_Unit(6, 1);\n"
                  "printf(\"%.4g %g\\n\", ua, h);"),
              "0.0018 1e-06\n");
}

TEST_F(PreviousParser, CostFiguresAndUnitLabelsReachAProgram)
{
    // The costing table of the last costed run: unit 2 with its two cost figures.
    unsigned char* table = vq4::get_costing_table();
    ASSERT_NE(table, nullptr);
    COST_INDEX c {};
    c.key[3] = 2;
    c.base[3] = 12500.0f;
    c.current[3] = 13750.0f;
    std::memcpy(table, &c, sizeof c);
    EXPECT_EQ(run("float a, b, c, d, e;\na = VQ_Get_Value(4, 2, 0, 0);\nb = VQ_Get_Value(4, 2, 1, "
                  "0);\nc = VQ_Get_Value(4, 2, 5, 0);\nd = VQ_Get_Value(4, 1, 0, 0);\ne = "
                  "VQ_Get_Value(4, 0, 0, 0);\nprintf(\"%g %g %g %g %g\\n\", a, b, c, d, e);"),
              "12500 13750 13750 0 0\n");

    // Kind 1: the label of a form unit code in the user's units; other kinds leave the text.
    vq4::SetCurEUOpt(vq4::EUI_TEMPERATURE, option(&vq4::GetTemperatureStr, "F"));
    vq4::SetCurEUOpt(vq4::EUI_PRESSURE, option(&vq4::GetPressureStr, "bar"));
    EXPECT_EQ(
        run("char t[20];\nchar p[20];\nchar b[20];\nchar n[20];\n"
            "VQ_Char_Str_Function(1, 2, 0, t);\nVQ_Char_Str_Function(1, 4, 0, p);\n"
            "VQ_Char_Str_Function(1, 43, 0, b);\nVQ_Char_Str_Function(2, 2, 0, n);\n"
            "VQ_Print_Char_Str(t);\nprintf(\"|\");\nVQ_Print_Char_Str(p);\nprintf(\"|\");\n"
            "VQ_Print_Char_Str(b);\nprintf(\"|\");\nVQ_Print_Char_Str(n);\nprintf(\"|\\n\");"),
        "F|bar|Bad Units||\n");
}

TEST_F(PreviousParser, TheRunMenuRemembersTheProgramAndRunsItIntoAReport)
{
    std::ofstream("calc.txt") << "Tavrino_Link calc {\nfloat f[2];\nfloat t, p, v, h;\n"
                                 "VQ_Get_Process_Stream(1, f, t, p, v, h);\n"
                                 "printf(\"feed at %.1f R\\n\", t);\n}\n";
    // No "#parser" yet: the form is offered 40 blanks.
    tav::headlessFormRunner().queue({"PARSER", {{8001, "calc.txt"}}, 1});
    vq4::RellExecuteParser();
    ASSERT_EQ(tav::headlessFormRunner().shown().size(), 1u);
    EXPECT_NE(tav::headlessFormRunner().shown()[0].find("PARSER.my"), std::string::npos);
    std::string text;
    ASSERT_TRUE(tav::readFile("$$$PARS.TXT", text)) << tav::headlessFormRunner().shown()[0];
    EXPECT_EQ(text, "feed at 520.0 R\n");
    ASSERT_TRUE(tav::readFile("#parser", text));
    EXPECT_EQ(text, "calc.txt\n");
    EXPECT_EQ(vq4::reportLevel(), 0);

    // A name of more than 30 characters is cut; it names no file: message 2800, no report.
    host().clear();
    const std::string longName(34, 'q');
    tav::headlessFormRunner().queue({"PARSER", {{8001, longName}}, 1});
    vq4::RellExecuteParser();
    ASSERT_TRUE(tav::readFile("#parser", text));
    EXPECT_EQ(text, std::string(30, 'q') + "\n");
    EXPECT_FALSE(host().boxes().empty()) << "message 2800";
    EXPECT_EQ(vq4::reportLevel(), 0);

    // A name starting "vq5" in any case is remembered and runs nothing, silently.
    for (const char* name : {"vq5tool", "Vq5calc.txt"}) {
        host().clear();
        tav::deleteFile("$$$PARS.TXT");
        tav::headlessFormRunner().queue({"PARSER", {{8001, name}}, 1});
        vq4::RellExecuteParser();
        ASSERT_TRUE(tav::readFile("#parser", text));
        EXPECT_EQ(text, std::string(name) + "\n");
        EXPECT_TRUE(host().boxes().empty()) << name;
        EXPECT_FALSE(tav::fileExists("$$$PARS.TXT")) << name;
    }

    // Cancelled: "#parser" is kept as it was and nothing runs.
    tav::headlessFormRunner().queue({"PARSER", {{8001, "calc.txt"}}, 0});
    vq4::RellExecuteParser();
    ASSERT_TRUE(tav::readFile("#parser", text));
    EXPECT_EQ(text, "Vq5calc.txt\n");
}

} // namespace

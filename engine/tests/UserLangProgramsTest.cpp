// SPDX-License-Identifier: GPL-3.0-or-later
// Programs of the user expression language run through the engine's parse entry: what each
// prints, which diagnostics it gives and whether it ends accepted or failed. The expected texts
// are worked out by hand from the language's rules (written beside each case).
#include "ThermoTestJob.h"
#include "engine/CompData.h"
#include "engine/CostIndex.h"
#include "engine/EngUnits.h"
#include "engine/MessageFile.h"
#include "engine/jobpaths.h"
#include "engine/jobreset.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/runsummary.h"
#include "engine/userlang/CondState.h"
#include "engine/userlang/ExprRuntime.h"
#include "engine/userlang/Interpreter.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "platform/Files.h"
#include "testing/TempHome.h"
#include "testing/job/JobFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

namespace {

using tav::userlang::ParseResult;

struct Program
{
    const char* what;
    const char* body;     // statements inside one link block, starting on line 2
    const char* messages; // everything printed and reported, in order
    ParseResult result;
};

// Line 1 is the block's head, so the body's first line is line 2.
std::string wrap(const char* body)
{
    return std::string("Tavrino_Link test {\n") + body + "\n}\n";
}

const Program Programs[] = {
    // A field or precision past what a conversion's text holds stands as written (formatting it
    // would ask gigabytes), and takes no value.
    {"a conversion wider than its text stands as written",
     "float x;\nx = 2;\nprintf(\"%1111111.1111111111e|%8.3f|%.501f\\n\", x, x);",
     "%1111111.1111111111e|   2.000|%.501f\n", ParseResult::Accepted},
    {"1e5 is the integer 1 followed by the name e5", "float x;\nx = 1e5;",
     "Syntax Error, near line 3\n", ParseResult::Accepted},
    {"1.e5 and .5e1 are real constants", "float x;\nx = 1.e5 + .5e1;\nprintf(\"%g\\n\", x);",
     "100005\n", ParseResult::Accepted},
    {"&= is two tokens", "int x;\nx &= 1;", "Syntax Error, near line 3\n", ParseResult::Accepted},
    {"comments do not nest", "int x;\n/* a /* b */ x = 1; */\nx = 2;",
     "Syntax Error, near line 3\n", ParseResult::Accepted},
    {"an empty then-block is a syntax error", "int x;\nif (1 > 0) { }",
     "Syntax Error, near line 3\n", ParseResult::Accepted},
    {"a - -b is a unary minus", "float a, b;\na = 5;\nb = 2;\nprintf(\"%g\\n\", a - -b);", "7\n",
     ParseResult::Accepted},
    {"-a * b groups as (-a) * b, a + b * c binds the product first",
     "float a;\na = -2 * 3 + 4 * 5;\nprintf(\"%g\\n\", a);", "14\n", ParseResult::Accepted},
    {"a chained comparison is a syntax error", "int x;\nif (1 < 2 < 3) x = 1;",
     "Syntax Error, near line 3\n", ParseResult::Accepted},
    {"a bare name is no condition", "int x;\nif (x) x = 1;", "Syntax Error, near line 3\n",
     ParseResult::Accepted},
    // x = 1: first branch; -1: second; -9: the else block.
    {"else-if chain",
     "float x, y;\nx = 1;\nif (x > 0) { y = 1; } else if (x > -5) { y = 2; } else { y = 3; }\n"
     "printf(\"%g \", y);\nx = -1;\n"
     "if (x > 0) { y = 1; } else if (x > -5) { y = 2; } else { y = 3; }\n"
     "printf(\"%g \", y);\nx = -9;\n"
     "if (x > 0) { y = 1; } else if (x > -5) { y = 2; } else { y = 3; }\n"
     "printf(\"%g\\n\", y);",
     "1 2 3\n", ParseResult::Accepted},
    // (3 > 1 || 1 > 2) && 1 > 3 is false (with "&&" binding first it would be true);
    // (3 > 2 || 1 > 2) && 5 > 1 is true.
    {"conditions join left to right",
     "int y;\nif (3 > 1 || 1 > 2 && 1 > 3) y = 1; else y = 2;\n"
     "printf(\"%d \", y);\nif (3 > 2 || 1 > 2 && 5 > 1) y = 1; else y = 2;\n"
     "printf(\"%d\\n\", y);",
     "2 1\n", ParseResult::Accepted},
    // The nested construct's else-branch follows its own condition; the statement after it obeys
    // the outer construct only.
    {"an if inside a branch",
     "if (1 > 0) { if (2 > 3) { printf(\"a\"); } else { printf(\"b\"); } printf(\"c\"); }\n"
     "if (1 > 2) { if (3 > 2) { printf(\"d\"); } printf(\"e\"); } else { printf(\"f\\n\"); }",
     "bcf\n", ParseResult::Accepted},
    // There is no third level: the innermost if counts as a further if of the nested level (its
    // true condition replaces the nested level's false one, so "a" prints), and its end clears
    // the nested level, so "b" obeys the outer construct only.
    {"an if three deep is one more if of the nested level",
     "if (1 > 0) {\n if (1 > 2) {\n  if (1 > 0) { printf(\"a\"); }\n  printf(\"b\");\n }\n}\n"
     "printf(\"\\n\");",
     "ab\n", ParseResult::Accepted},
    // A plain else whose statement is an if: a nested construct in the else-branch.
    {"plain then- and else-statements with an if as the else",
     "if (1 > 2) printf(\"a\"); else if (1 > 0) printf(\"b\"); else printf(\"c\");\n"
     "printf(\"\\n\");",
     "b\n", ParseResult::Accepted},
    // A chain remembers a taken branch only when one of its statements was tested: the first
    // branch holds only a declaration, so the second true branch still takes effect.
    {"a true branch without a tested statement",
     "if (1 > 0) { float z; } else if (2 > 1) { printf(\"second\\n\"); }", "second\n",
     ParseResult::Accepted},
    // The loop still runs its iterations (the counter ends at 3), but its start assignment and
    // its body take no effect in the branch that is not taken.
    {"a loop in a branch not taken",
     "int i, n;\nn = 0;\nif (1 > 2) { for (i = 0; i < 3; i++) { n = n + 1; } }\n"
     "printf(\"%d %d\\n\", i, n);",
     "3 0\n", ParseResult::Accepted},
    {"no statement takes effect while a jump is pending",
     "goto end;\nif (1 > 0) { printf(\"no\"); } else { printf(\"no\"); }\nend:\n"
     "if (1 > 0) { printf(\"yes\\n\"); }",
     "yes\n", ParseResult::Accepted},
    {"a braced then-block takes no plain else", "int x;\nif (1 > 0) { x = 1; } else x = 2;",
     "Syntax Error, near line 3\n", ParseResult::Accepted},
    {"goto skips forward to its label",
     "goto skip;\nprintf(\"no\\n\");\nskip:\nprintf(\"yes\\n\");", "yes\n", ParseResult::Accepted},
    {"a goto to an earlier label skips the rest",
     "back:\nprintf(\"a\\n\");\ngoto back;\nprintf(\"b\\n\");", "a\n", ParseResult::Accepted},
    // i < 3 from 1: i = 1, 2; afterwards i holds 3.
    {"loop with i < 3",
     "int i;\nfor (i = 1; i < 3; i++) { printf(\"%d \", i); }\nprintf(\"%d\\n\", i);", "1 2 3\n",
     ParseResult::Accepted},
    // The bound variable 2.9 is truncated to 2: i = 1, 2.
    {"loop with i <= n at n 2.9",
     "int i;\nfloat n;\nn = 2.9;\nfor (i = 1; i <= n; i++) { printf(\"%d \", i); "
     "}\nprintf(\"%d\\n\", i);",
     "1 2 3\n", ParseResult::Accepted},
    // The counter steps by 1 from 0.5: 0.5, 1.5, 2.5 pass i < 3, 3.5 ends the loop.
    {"loop from 0.5",
     "float i;\nfor (i = 0.5; i < 3; i++) { printf(\"%g \", i); }\nprintf(\"%g\\n\", i);",
     "0.5 1.5 2.5 3.5\n", ParseResult::Accepted},
    {"loop whose start is above its bound",
     "int i;\nfor (i = 5; i <= 3; i++) { printf(\"x\"); }\nprintf(\"%d\\n\", i);", "5\n",
     ParseResult::Accepted},
    // The declaration takes effect while the body is read; the first run of the body declares it
    // again. The message cites the line pass 1 has reached (the loop's closing brace, line 3).
    {"a loop body that declares a variable",
     "int i;\nfor (i = 1; i <= 2; i++) { float z;\n}\nprintf(\"after\\n\");",
     "Variable defined twice, near line 4\n", ParseResult::Failed},
    // 2 x 3 runs of the inner body.
    {"two nested loops",
     "int i, j, n;\nfor (i = 0; i < 2; i++) {\n for (j = 0; j < 3; j++) { n = n + 1; "
     "}\n}\nprintf(\"%d %d %d\\n\", n, i, j);",
     "6 2 3\n", ParseResult::Accepted},
    {"three nested loops are refused",
     "int i, j, k;\nfor (i = 0; i < 2; i++) { for (j = 0; j < 2; j++) { for (k = 0; k < 2; k++) { "
     "i = i; } } }",
     "Loops nest at most two deep, near line 3\n", ParseResult::Failed},
    // int 7 / 2 holds 3.5 and prints 3 with %d; float and double print their value; 2.9 and -2.9
    // as int give 2 and -2; abs has kind 1 and prints nothing; a text alone keeps "%%" as "%";
    // fabs and exp give integer values (kind 3), printed as the truncated number.
    {"printf of each kind",
     "int i;\nfloat f;\ndouble d;\ni = 7 / 2;\nf = 7 / 2;\nd = 0.25;\n"
     "printf(\"%d %g %g\\n\", i, f, d);\ni = 2.9;\nprintf(\"%d \", i);\ni = "
     "-2.9;\nprintf(\"%d\\n\", i);\n"
     "printf(\"%d\\n\", abs(i));\nprintf(\"100%%\\n\");\nprintf(\"%g %d\\n\", fabs(-1.5), exp(0));",
     "3 3.5 0.25\n2 -2\n100%\n1 1\n", ParseResult::Accepted},
    {"an undefined name fails even in a branch not taken",
     "int x;\nif (1 > 2) { x = y; }\nprintf(\"after\\n\");",
     "Variable (y) used but not defined, near line 3\n", ParseResult::Failed},
    {"an element past the end fails", "float a[3];\na[2] = 1;\na[3] = 1;",
     "array index out of range, near line 4\n", ParseResult::Failed},
    {"elements and matrices",
     "float a[3][2];\nint i, j;\ni = 1;\nj = 0;\na[i][j] = 4;\na[2][1] = a[1][0] * 2;\n"
     "printf(\"%g %g\\n\", a[1][0], a[2][1]);",
     "4 8\n", ParseResult::Accepted},
    // A factor's correlation inside its range, its lower end and its upper end: 3.99 below 5
    // keeps 1, 199 above 140 takes 140's value, 10^(0.03881 - 0.11272 y + 0.08183 y^2) at
    // y = log10 140 = 2.14613: 1.492.
    {"a branch inside a branch assigns",
     "float pg, y, fp;\npg = 3.99;\nfp = 1.0;\nif (pg > 5.0) {\ny = log10(pg);\nif (pg > 140.0) {\n"
     "y = log10(140.0);\n}\nfp = pow(10.0, 0.03881 + -0.11272 * y + 0.08183 * y * y);\n}\n"
     "printf(\"%.3f \", fp);\npg = 199.0;\nif (pg > 5.0) {\ny = log10(pg);\nif (pg > 140.0) {\n"
     "y = log10(140.0);\n}\nfp = pow(10.0, 0.03881 + -0.11272 * y + 0.08183 * y * y);\n}\n"
     "printf(\"%.3f\\n\", fp);",
     "1.000 1.492\n", ParseResult::Accepted},
    {"a line beginning with # is skipped",
     "int x;\n  # anything at all ;;\nx = 3;\nprintf(\"%d\\n\", x);", "3\n", ParseResult::Accepted},
};

class UserLangPrograms : public testing::Test
{
protected:
    void SetUp() override
    {
        tav::setCurrentDirectory(home.path());
        std::strcpy(infile, (home.path() + "/JOB").c_str());
        reps = home.path() + "/messages.txt";
        reps_file = std::fopen(reps.c_str(), "w");
        spec_file = 1;
    }
    void TearDown() override
    {
        spec_file = 0;
        if (reps_file)
            std::fclose(reps_file);
        reps_file = nullptr;
        infile[0] = '\0';
    }
    std::string messages()
    {
        std::fflush(reps_file);
        std::string text;
        (void)tav::readFile(reps, text);
        return text;
    }
    void clearMessages()
    {
        std::fclose(reps_file);
        reps_file = std::fopen(reps.c_str(), "w");
    }

    tav::test::TempHome home;
    std::string reps;
};

TEST_F(UserLangPrograms, EachProgramGivesItsLinesAndResult)
{
    for (const Program& p : Programs) {
        SCOPED_TRACE(p.what);
        const std::string input = home.writeFile("prog.txt", wrap(p.body));
        clearMessages();
        parser2(input.c_str(), "test");
        EXPECT_EQ(messages(), p.messages);
        for (const char* ext : {".TMP", ".TM1", ".TM2"})
            EXPECT_FALSE(std::filesystem::exists(std::string(infile) + ext)) << ext;
        // The same program once more through the interpreter itself for its result code.
        clearMessages();
        EXPECT_EQ(tav::userlang::runParse(input, "out.txt", "res.txt", "dbg.txt"), p.result);
        std::string results;
        ASSERT_TRUE(tav::readFile("res.txt", results));
        EXPECT_EQ(results, p.messages) << "the result file holds the same lines";
        EXPECT_EQ(sym_defined_count(), 0);
        EXPECT_EQ(expr_line_no, 0);
    }
}

// The positions of an if construct that no program can tell apart: the end of a then-branch
// clears both branch flags of the outer level but selects the second branch of a nested one, and
// a nested construct stays open while "else" is the last token.
TEST(UserLangCondState, PositionsThatProgramsCannotShow)
{
    cond_state_reset();
    EXPECT_EQ(cond_state_active(), 1) << "no construct open";
    cond_state_set_jump(1);
    EXPECT_EQ(cond_state_active(), 0) << "a jump is pending";
    cond_state_set_jump(0);

    cond_state_update(CondIfKeyword, 335);
    cond_state_relation(false);
    cond_state_update(CondRelationDone, ')');
    cond_state_update(CondThenBegins, ')');
    EXPECT_EQ(cond_state_active(), 0) << "the then-branch of a false condition";
    cond_state_update(CondThenEnds, ';');
    EXPECT_EQ(cond_state_active(), 1) << "outer level: neither branch after the then-branch";
    cond_state_update(CondIfComplete, ';');

    cond_state_update(CondIfKeyword, 335);
    cond_state_relation(true);
    cond_state_update(CondThenBeginsBrace, '{');
    cond_state_update(CondIfKeyword, 335); // nested
    cond_state_relation(true);
    cond_state_update(CondThenBegins, ')');
    EXPECT_EQ(cond_state_active(), 1);
    cond_state_update(CondThenEnds, ';');
    EXPECT_EQ(cond_state_active(), 0) << "nested level: the second branch of a true condition";
    cond_state_update(CondIfComplete, CondElseToken);
    EXPECT_EQ(cond_state_active(), 0) << "still the nested construct after an else";
    cond_state_update(CondIfComplete, ';');
    EXPECT_EQ(cond_state_active(), 1) << "the nested construct closed: the outer then-branch";
    cond_state_reset();
}

TEST_F(UserLangPrograms, DeepNestingEndsSilentlyAfterEarlierStatements)
{
    std::string deep = "float x;\nprintf(\"before\\n\");\nx = ";
    deep += std::string(201, '(') + "1" + std::string(201, ')') + ";\nprintf(\"after\\n\");";
    const std::string input = home.writeFile("deep.txt", wrap(deep.c_str()));
    EXPECT_EQ(tav::userlang::runParse(input, "o.txt", "r.txt", "d.txt"), ParseResult::Accepted);
    EXPECT_EQ(messages(), "before\n");
    // 150 levels are fine.
    std::string fine = "float x;\nx = " + std::string(150, '(') + "2" + std::string(150, ')') +
                       ";\nprintf(\"%g\\n\", x);";
    clearMessages();
    EXPECT_EQ(tav::userlang::runParse(home.writeFile("fine.txt", wrap(fine.c_str())), "o.txt",
                                      "r.txt", "d.txt"),
              ParseResult::Accepted);
    EXPECT_EQ(messages(), "2\n");
}

TEST_F(UserLangPrograms, LoopBodyFileAndEmptyInputs)
{
    EXPECT_EQ(tav::userlang::runParseText("", "o.txt", "r.txt", "d.txt"), ParseResult::Accepted);
    EXPECT_EQ(tav::userlang::runParseText("/* only */ // comments\n\n", "o.txt", "r.txt", "d.txt"),
              ParseResult::Accepted);
    EXPECT_FALSE(std::filesystem::exists("inter1.txt")) << "no loop, no body file";
    EXPECT_EQ(tav::userlang::runParseText(
                  wrap("int i;\nfor (i = 0; i < 1; i++) { i = i; printf(\"x\"); }"), "o.txt",
                  "r.txt", "d.txt"),
              ParseResult::Accepted);
    std::string body;
    ASSERT_TRUE(tav::readFile("inter1.txt", body));
    EXPECT_EQ(body, "Tavrino_Link inter1\n{ \ni = i ; \nprintf ( \"x\" ) ; \n}\n");
    // A comment run of 600 characters cannot be scanned: the parse ends with the scanner's message.
    clearMessages();
    EXPECT_EQ(tav::userlang::runParseText(wrap(("/*" + std::string(600, 'c') + "*/").c_str()),
                                          "o.txt", "r.txt", "d.txt"),
              ParseResult::Accepted);
    EXPECT_EQ(messages(), "L0029: PCLEX input buffer overflowed\n");
}

// Engine calls that read the job: a stream's properties, the cost-index table, units created and
// connected, the job's unit choices. The job of the fixture below: components of molecular weight
// 16 and 30; stream 3 carries 1 and 3 lbmol/h at 600 R, 100 psia, vapour fraction 0.25 and
// 1000 Btu/h; the cost-index table holds the keys 4, 7 and 4 again.
const Program EngineCallPrograms[] = {
    // Total flow 4, mass flow 1 x 16 + 3 x 30 = 106 lb/h, molecular weight 106 / 4 = 26.5; stream
    // id 0 gives 0. The value printed directly has the integer kind: 600.
    {"VQ_Get_Value type 2: stream properties",
     "float t, p, v, f, m, w, z;\nt = VQ_Get_Value(2, 3, 1, 0);\np = VQ_Get_Value(2, 3, 2, 0);\n"
     "v = VQ_Get_Value(2, 3, 3, 0);\nf = VQ_Get_Value(2, 3, 5, 0);\n"
     "m = VQ_Get_Value(2, 3, 6, 0);\nw = VQ_Get_Value(2, 3, 11, 0);\n"
     "z = VQ_Get_Value(2, 0, 5, 0);\nprintf(\"%g %g %g %g \", t, p, v, f);\n"
     "printf(\"%g %g %g %d\\n\", m, w, z, VQ_Get_Value(2, 3, 1, 0));",
     "600 100 0.25 4 106 26.5 0 600\n", ParseResult::Accepted},
    // The first entry with key 4 answers (base 100, current 150.5); any b but 0 reads the current
    // index; key 9 is not in the table; a key of 0 or less gives 0.
    {"VQ_Get_Value type 4: cost indices",
     "float b, c, d, n, z;\nb = VQ_Get_Value(4, 4, 0, 0);\nc = VQ_Get_Value(4, 4, 1, 0);\n"
     "d = VQ_Get_Value(4, 7, -3, 0);\nn = VQ_Get_Value(4, 9, 0, 0);\n"
     "z = VQ_Get_Value(4, 0, 0, 0);\nprintf(\"%g %g %g %g %g\\n\", b, c, d, n, z);",
     "100 150.5 250 0 0\n", ParseResult::Accepted},
    // Unit 12 becomes a flash drum (type 4) with stream 3 in and stream 4 out; the connection
    // scan then finds inlet 3, outlet 4 and no second inlet. The function's result is 0. A type
    // outside the type table (999) makes no unit 13.
    {"VQ_Int_Array_Function 6: a unit created and connected",
     "int e[14];\nfloat r;\ne[0] = 3;\ne[1] = -4;\nr = VQ_Int_Array_Function(6, 12, 4, e);\n"
     "printf(\"%g %d %d %d\\n\", r, VQ_Get_Value(3, 12, 1, 0), VQ_Get_Value(3, 12, -1, 0), "
     "VQ_Get_Value(3, 12, 2, 0));\nVQ_Int_Array_Function(6, 13, 999, e);\n"
     "printf(\"%d\\n\", VQ_Get_Value(3, 13, 1, 0));",
     "0 3 4 0\n0\n", ParseResult::Accepted},
    // The first three unit choices: time 0, flow 0, temperature 3 (C). 671.67 R is 212 F, 100 C.
    {"VQ_Int_Array_Function 7: the job's unit choices",
     "int u[3];\nchar t[20];\nfloat x;\nu[0] = 0;\nu[1] = 0;\nu[2] = 3;\n"
     "VQ_Int_Array_Function(7, 3, 0, u);\nVQ_Char_Str_Function(1, 2, 0, t);\n"
     "x = VQ_Show_Eng_Unit(2, 671.67);\nVQ_Print_Char_Str(t);\nprintf(\" %.4g\\n\", x);",
     "C 100\n", ParseResult::Accepted},
};

class UserLangEngineCalls : public UserLangPrograms
{
protected:
    void SetUp() override
    {
        tav::resetEngineJob();
        tav::resetJobPaths();
        UserLangPrograms::SetUp();
        talk_infile((home.path() + "/JOB").c_str());
        tav::allocateCurrentRecords();
        comps.emplace();
        comps->rec(comps->add(1, 190.6, 4.6e6, 0.011)).mw = 16.0f;
        comps->rec(comps->add(2, 305.3, 4.9e6, 0.099)).mw = 30.0f;
        SBUFFER s {};
        Get_Stream_Rec(&s, 3);
        s.comp_flow[0] = 1.0f;
        s.comp_flow[1] = 3.0f;
        s.total_flow = 4.0f;
        s.temperature = 600.0f;
        s.pressure = 100.0f;
        s.vapor_fraction = 0.25f;
        s.enthalpy = 1000.0f;
        Put_Stream_Rec(&s, 3);
        costs.key[0] = 4;
        costs.key[1] = 7;
        costs.key[2] = 4;
        costs.base[0] = 100.0f;
        costs.base[1] = 200.0f;
        costs.base[2] = 300.0f;
        costs.current[0] = 150.5f;
        costs.current[1] = 250.0f;
        costs.current[2] = 350.0f;
        cindex = reinterpret_cast<unsigned char*>(&costs);
    }
    void TearDown() override
    {
        cindex = nullptr;
        UserLangPrograms::TearDown();
        comps.reset(); // the records are the fixture's: taken out before the job reset frees any
        tav::resetEngineJob();
        tav::resetJobPaths();
    }
    std::optional<tav::test::ThermoTestJob> comps;
    COST_INDEX costs {};
};

TEST_F(UserLangEngineCalls, EachProgramGivesItsLinesAndResult)
{
    for (const Program& p : EngineCallPrograms) {
        SCOPED_TRACE(p.what);
        const std::string input = home.writeFile("prog.txt", wrap(p.body));
        clearMessages();
        parser2(input.c_str(), "test");
        EXPECT_EQ(messages(), p.messages);
    }
    // What the programs left in the job: unit 12 as made through the interface, its streams
    // pointing at it, the counts raised, the unit choices set.
    EBUFFER e {};
    Get_Unit_Rec(&e, 12);
    EXPECT_EQ(e.type, 4);
    EXPECT_EQ(std::string(e.type_code, 4), "FLAS");
    EXPECT_EQ(e.new_flag, 1);
    EXPECT_EQ(e.user_created, 1);
    EXPECT_EQ(e.streams[0], 3);
    EXPECT_EQ(e.streams[1], -4);
    Get_Unit_Rec(&e, 13);
    EXPECT_EQ(e.type, 0);
    SBUFFER s {};
    Get_Stream_Rec(&s, 3);
    EXPECT_EQ(s.to_unit, 12);
    Get_Stream_Rec(&s, 4);
    EXPECT_EQ(s.from_unit, 12);
    EXPECT_GE(nunit, 12);
    EXPECT_GE(nstream, 4);
    EXPECT_EQ(Ux.temperature, 3);
}

// The flash statements give the program no status: one that did not converge is named among
// the run's warnings, one that converged is not. On a methane-propane job (SRK) loaded as the
// program loads it, an enthalpy of 1e12 Btu/h on 4 lbmol/h lies beyond every temperature of the
// enthalpy flash's search (5 to 100000 R); a flash of the same feed at 1000 R and 14.7 psia (a
// gas) converges.
class UserLangFlashStatements : public UserLangPrograms
{
protected:
    void SetUp() override
    {
        UserLangPrograms::SetUp();
        job.emplace();
        job->writeJob({tav::test::JobFixture::componentId("methane"),
                       tav::test::JobFixture::componentId("propane")},
                      {3});
        job->load();
        tav::allocateCurrentRecords();
    }
    void TearDown() override
    {
        job.reset();
        UserLangPrograms::TearDown();
    }
    std::optional<tav::test::JobFixture> job;
};

TEST_F(UserLangFlashStatements, AFlashThatDidNotConvergeIsNamedInTheWarnings)
{
    const char* body =
        "float f[2];\nfloat V[2];\nfloat L[2];\nfloat K[2];\nfloat sp[2];\n"
        "float vt, lt, t, hv, hl, ht, vf, dh;\nf[0] = 1;\nf[1] = 3;\n"
        "VQ_tpflash(f, 0, 1000, 14.7, V, L, vt, lt, hv, hl, ht, vf, K, dh, sp);\n"
        "printf(\"%g\\n\", vf);\n"
        "VQ_hspflash(f, 100, 1.e12, 0, 600, V, L, vt, lt, t, hv, hl, ht, K, vf, sp);";
    const std::string input = home.writeFile("prog.txt", wrap(body));
    tav::clearRunWarnings();
    clearMessages();
    parser2(input.c_str(), "test");
    EXPECT_EQ(messages(), "1\n") << "the gas flash's vapour fraction";
    const std::vector<std::string>& w = tav::runWarnings();
    const auto noted = [&](const std::string& text) {
        return std::find(w.begin(), w.end(), text) != w.end();
    };
    EXPECT_TRUE(noted("Warning: VQ_hspflash: the flash did not converge; its outputs hold the "
                      "flash's last estimate."))
        << ::testing::PrintToString(w);
    EXPECT_FALSE(noted("Warning: VQ_tpflash: the flash did not converge; its outputs hold the "
                       "flash's last estimate."))
        << ::testing::PrintToString(w);
    tav::clearRunWarnings();
}

} // namespace

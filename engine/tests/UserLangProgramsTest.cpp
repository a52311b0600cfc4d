// SPDX-License-Identifier: GPL-3.0-or-later
// Programs of the user expression language run through the engine's parse entry: what each
// prints, which diagnostics it gives and whether it ends accepted or failed. The expected texts
// are worked out by hand from the language's rules (written beside each case).
#include "engine/MessageFile.h"
#include "engine/jobpaths.h"
#include "engine/userlang/ExprRuntime.h"
#include "engine/userlang/Interpreter.h"
#include "engine/utilities.h"
#include "platform/Files.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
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

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The run settings read from a case's talk file, written here from the talk file's layout.
#include "previous/legacycalc/ParseRellsTLKFile.h"

#include "basekit/ProductDirs.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/jobdirs4/JobTolerances.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

/// The settings a talk file carries for the run control.
struct TalkSettings
{
    // The defaults are mostly distinct and mostly unlike what the tests expect when nothing is
    // read, so a field taken from the wrong place shows up as a wrong value.
    int maxIterations = 30;
    int method = 1; ///< as stored: the convergence method less one
    int acceleration = 3;
    int sequenceLength = 4;
    int keptLength = 2;
    double tolerances[5] = {0.01, 0.02, 0.003, 0.004, 0.005};
    double wegLower = -5.0, wegUpper = 0.5, eigen = 0.7;
};

// The format must take exactly one double; snprintf cuts anything beyond 63 characters.
std::string fmt(const char* format, double v)
{
    char text[64];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

// Four is a minimum width: 30 becomes "  30", but 1000 fills the field and leaves no blank before
// it.
std::string d4(int v)
{
    char text[16];
    std::snprintf(text, sizeof text, "%4d", v);
    return text;
}

/// One list of 16-bit values, 20 a line; an empty list is one empty line.
void writeList(std::string& out, int length)
{
    if (length == 0) {
        out += "\r\n";
        return;
    }
    // A line ends after every twentieth value and after the last one. 45 values give lines of 20,
    // 20 and 5; exactly 20 give one line, since both conditions meet on the same value and add a
    // single line end.
    for (int i = 0; i < length; ++i) {
        out += d4(i + 1);
        if (i % 20 == 19 || i == length - 1)
            out += "\r\n";
    }
}

/// The talk file of the layout: title, counts, version line, component lines, options, the run
/// line, the sequence, the kept list, the tear streams, tolerances and acceleration values.
/// lastLine cuts the file after that many lines (0: whole).
std::string
talkFile(const TalkSettings& s, const std::vector<int>& components, std::size_t lastLine = 0)
{
    // These lines get their line ends at the final join, while the lists text built later carries
    // its own, because one list may span several lines.
    std::vector<std::string> lines;
    lines.push_back(std::string(80, ' '));
    std::string counts;
    // The first count must equal the number of component lines that follow.
    for (int v : {static_cast<int>(components.size()), 3, 2, 0, 0, 1})
        counts += d4(v);
    lines.push_back(counts);
    std::string version;
    for (int i = 0; i < 15; ++i)
        version += d4(i == 7 ? 340 : 0);
    lines.push_back(version);
    for (int id : components)
        lines.push_back(d4(id) + "COMPONENT");
    std::string options;
    for (int v : {3, 3, 3, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0})
        options += d4(v);
    lines.push_back(options);
    std::string run;
    // The kept length comes before the sequence length here, yet the sequence itself is written
    // first below. Swapping either order would pair a length with the wrong list.
    for (int v : {s.maxIterations, s.method, s.acceleration, s.keptLength, s.sequenceLength})
        run += d4(v);
    lines.push_back(run);
    std::string lists;
    writeList(lists, s.sequenceLength);
    writeList(lists, s.keptLength);
    std::string tear;
    for (int i = 0; i < 10; ++i)
        tear += d4(i == 0 ? 5 : 0);
    lists += tear + "\r\n";
    std::string tol;
    for (int i = 0; i < 5; ++i)
        tol += (i ? " " : "") + fmt("%12.4e", s.tolerances[i]);
    lists += tol + "\r\n";
    lists += fmt("%12.5f", s.wegLower) + " " + fmt("%12.5f", s.wegUpper) + " " +
             fmt("%12.5f", s.eigen) + " " + fmt("%12.5f", 1.0) + "\r\n";
    std::string out;
    for (const std::string& l : lines)
        out += l + "\r\n";
    out += lists;
    // Each pass moves pos just past one line end, so a lastLine of 6 keeps six whole lines
    // including the last "\r\n".
    if (lastLine) {
        std::size_t pos = 0;
        for (std::size_t i = 0; i < lastLine && pos != std::string::npos; ++i)
            pos = out.find("\r\n", pos) + 2;
        out.resize(pos);
    }
    return out;
}

// The job tolerances outlive a single test, so they are deleted both before and after each one;
// otherwise values applied by one talk file could satisfy the next test.
class TalkFile : public PreviousHome
{
protected:
    TalkFile()
    {
        useProfile();
        useJob();
        vq4::DeleteJobTolerances();
    }
    ~TalkFile() override { vq4::DeleteJobTolerances(); }
    void write(const std::string& text)
    {
        // Binary mode keeps "\r\n" as written on every platform. The temporary stream closes at
        // the end of the statement, so the file is complete before it is parsed.
        std::ofstream(GetJobPathPrefix() + vq4::GetCaseCode() + ".TLK", std::ios::binary) << text;
    }
    // The array follows the order of the tolerance line in the talk file: temperature, pressure,
    // mole vapour fraction, heat rate, flow rate.
    static void expectTolerances(const double (&t)[5])
    {
        EXPECT_DOUBLE_EQ(vq4::GetTemperatureTolerance(), t[0]);
        EXPECT_DOUBLE_EQ(vq4::GetPressureTolerance(), t[1]);
        EXPECT_DOUBLE_EQ(vq4::GetMoleVaporFracTolerance(), t[2]);
        EXPECT_DOUBLE_EQ(vq4::GetHeatRateTolerance(), t[3]);
        EXPECT_DOUBLE_EQ(vq4::GetFlowRateTolerance(), t[4]);
    }
};

} // namespace

TEST_F(TalkFile, ConvergenceSettingsAndTolerancesAreApplied)
{
    // The lengths vary how many lines stand before the tolerances: 45 takes three, 20 exactly one,
    // 0 one empty line and 21 two. Miscounting them would make the later values come from the
    // wrong line.
    const struct
    {
        const char* name;
        int sequence, kept;
    } lists[] = {{"45 and 2 entries", 45, 2}, {"20 and 0", 20, 0}, {"0 and 21", 0, 21}};
    for (const auto& l : lists) {
        // Without both resets, the values applied in the previous round would still be there and
        // could hide a failed read.
        vq4::ResetJobCFGValues();
        vq4::DeleteJobTolerances();
        TalkSettings s;
        s.sequenceLength = l.sequence;
        s.keptLength = l.kept;
        write(talkFile(s, {62, 134, 2}));
        ParseRellsTLKFile();
        EXPECT_EQ(vq4::GetMaxRecycleIterations(), 30u) << l.name;
        // The file stores 1, and the method in force is one more.
        EXPECT_EQ(vq4::GetRecycleConvergenceMethod(), 2u) << l.name;
        unsigned frequency = 0;
        double lower = 0, upper = 0, factor = 0;
        vq4::GetWegsteinConvergenceValues(frequency, lower, upper);
        // The acceleration field of the run line serves as the frequency of both the Wegstein and
        // the eigenvalue settings.
        EXPECT_EQ(frequency, 3u) << l.name;
        EXPECT_DOUBLE_EQ(lower, -5.0) << l.name;
        EXPECT_DOUBLE_EQ(upper, 0.5) << l.name;
        vq4::GetEigenValueConvergenceValues(frequency, factor);
        EXPECT_EQ(frequency, 3u) << l.name;
        EXPECT_DOUBLE_EQ(factor, 0.7) << l.name;
        expectTolerances({0.01, 0.02, 0.003, 0.004, 0.005});
    }
}

TEST_F(TalkFile, ZeroIterationsGiveTwentyAndAShortFileKeepsTheRest)
{
    TalkSettings s;
    s.maxIterations = 0;
    // Cut after the run line: title, counts, version, one component, options, run = 6 lines.
    write(talkFile(s, {62}, 6));
    // These differ from the file's 3, -5.0 and 0.5. The run line survives the cut and holds
    // acceleration 3, yet the frequency must stay 1 because the line with the bounds is gone.
    vq4::SetWegsteinConvergenceValues(1, -2.0, 0.2);
    ParseRellsTLKFile();
    EXPECT_EQ(vq4::GetMaxRecycleIterations(), 20u);
    EXPECT_EQ(vq4::GetRecycleConvergenceMethod(), 2u);
    unsigned frequency = 0;
    double lower = 0, upper = 0;
    vq4::GetWegsteinConvergenceValues(frequency, lower, upper);
    EXPECT_EQ(frequency, 1u) << "the acceleration values are unchanged";
    EXPECT_DOUBLE_EQ(lower, -2.0);
    // With the stored tolerances deleted and none in the cut file, each getter gives 0.001.
    expectTolerances({0.001, 0.001, 0.001, 0.001, 0.001});
}

TEST_F(TalkFile, NoTalkFileChangesNothingAndZeroTolerancesAreKept)
{
    // No talk file has been written at this point, and 55 is neither the 30 of the settings nor
    // the 20 used for zero.
    vq4::SetMaxRecycleIterations(55);
    ParseRellsTLKFile();
    EXPECT_EQ(vq4::GetMaxRecycleIterations(), 55u);

    // A tolerance of 0 in the file leaves the case's value (a zero tolerance is not stored).
    TalkSettings s;
    s.tolerances[1] = 0.0;
    vq4::SetPressureTolerance(0.25);
    write(talkFile(s, {}));
    ParseRellsTLKFile();
    EXPECT_DOUBLE_EQ(vq4::GetPressureTolerance(), 0.25);
    // The temperature tolerance shows that the file was read and that only the zero entry was
    // passed over.
    EXPECT_DOUBLE_EQ(vq4::GetTemperatureTolerance(), 0.01);
}

TEST_F(TalkFile, WideValuesWrittenAgainstEachOtherAreToldApart)
{
    TalkSettings s;
    // The run line starts "10001000   3", so splitting at blanks would read one number; the fields
    // have to be taken by their width of four.
    s.maxIterations = 1000;
    s.method = 1000; // "%4d" of both: "10001000"
    write(talkFile(s, {62}));
    ParseRellsTLKFile();
    EXPECT_EQ(vq4::GetMaxRecycleIterations(), 1000u);
    EXPECT_EQ(vq4::GetRecycleConvergenceMethod(), 1001u);
}

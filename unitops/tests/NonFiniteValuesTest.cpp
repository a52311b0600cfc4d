// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Numbers that are not finite, in jobs written by tavjob and run by "VQ5 <job> /R": a unit
/// parameter or a feed value that is no finite number is refused by the data check, which names
/// the unit and the parameter (or the stream and the quantity), and nothing is run; a calculation
/// that overflows fails its unit, and the run, naming the unit and the quantity. The job's files
/// are left as they were by a refused job.
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace non_finite_values_test {

using tav::test::JobRun;

using NonFiniteJob = JobRun;

constexpr const char* Header = "components methane ethane\nmodel SRK SRK\n";

std::string fileText(const std::string& path)
{
    std::string text;
    tav::readFile(path, text);
    return text;
}

TEST_F(NonFiniteJob, AParameterThatIsNoNumberIsRefusedByTheDataCheck)
{
    struct Case
    {
        int parameter;
        float value;
        const char* message;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {2, nan, "Error: unit 1: parameter 2 is not a finite number."}, // the flash mode
        {3, inf, "Error: unit 1: parameter 3 is not a finite number."},
        {4, -inf, "Error: unit 1: parameter 4 is not a finite number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        fresh();
        const int status = runProgram(std::string(Header) + "stream 1 T 540 P 300 flows 30 10\n" +
                                          "unit 1 FLAS in 1 out 2 3 set 2=2 3=500 4=250\n",
                                      {}, [&] { setParam(1, c.parameter, c.value); });
        EXPECT_NE(status, 0) << log;
        EXPECT_NE(log.find(c.message), std::string::npos) << log;
        EXPECT_NE(log.find("failed its data check; nothing was run"), std::string::npos) << log;
        // Nothing was run: the label is named by the refusal alone, no report printed it.
        std::string rest = log;
        for (std::size_t at; (at = rest.find("\"Flash mode\" is ")) != std::string::npos;)
            rest.erase(at, 16);
        EXPECT_EQ(rest.find("Flash mode"), std::string::npos) << log;
        // Run again as it stands: refused again, the job's files as they were.
        const std::string folder = home.path() + "/jobs/HEAT/HEAT";
        const std::string eqs = fileText(folder + ".EQS"), str = fileText(folder + ".STR");
        EXPECT_NE(rerun(), 0) << log;
        EXPECT_NE(log.find(c.message), std::string::npos) << log;
        EXPECT_FALSE(eqs.empty());
        EXPECT_TRUE(fileText(folder + ".EQS") == eqs);
        EXPECT_TRUE(fileText(folder + ".STR") == str);
    }
    // The neighbour: the largest finite value is not refused by this check; in the drum's duty,
    // a result of its mode (temperature and pressure given) that the drum does not read, it is
    // what a run or an edit left: outside the duty's domain, it is cleared, said, and the run
    // writes the duty it finds.
    fresh();
    const int status = runProgram(std::string(Header) + "stream 1 T 540 P 300 flows 30 10\n" +
                                      "unit 1 FLAS in 1 out 2 3 set 2=2 3=500 4=250\n",
                                  {}, [&] { setParam(1, 5, 3.0e38f); });
    EXPECT_EQ(log.find("is not a finite number"), std::string::npos) << log;
    EXPECT_NE(log.find("Warning: unit 1 (FLAS) parameter 5 \"Heat duty\" is 3e+38: a result of "
                       "the unit's mode, which it writes and does not read, outside -1e+13 to "
                       "1e+13 Btu/h: cleared to 0 (not given)."),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Data check: 0 error(s)"), std::string::npos) << log;
    EXPECT_EQ(status, 0) << log;
    EXPECT_LT(std::fabs(param(1, 5)), 1e9) << "the duty the run found";
}

TEST_F(NonFiniteJob, AnOverflowFailsTheUnitThatMakesItAndTheRun)
{
    // 1.05e34 lbmol/h of methane at 540 R: an enthalpy of -3.4e38 Btu/h, just inside single
    // precision; cooled to 300 R it leaves it (-INF), and the compressor after the cooler would
    // work on it (a work of INF, an enthalpy of NaN): it is left not calculated, for the
    // cooler's failure.
    const int status = runProgram(std::string(Header) + "stream 1 T 540 P 100 flows 1.05e34 1\n" +
                                  "unit 1 HTXR in 1 out 2 set 4=300\n" +
                                  "unit 2 COMP in 2 out 3 set 2=0 3=1000 4=1 5=0.75\n");
    EXPECT_NE(status, 0) << log;
    EXPECT_NE(log.find("*** Equip.   1  ***"), std::string::npos) << log;
    EXPECT_NE(log.find("* The enthalpy of an outlet stream is not a finite number."),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("ran with failures: 1 unit(s) ended with errors, 1 unit(s) were not "
                       "calculated"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Not calculated: its inlet stream 2 was not calculated, for a failure "
                       "upstream"),
              std::string::npos)
        << log;
    EXPECT_NE(unit(1).run_error, 0);
    EXPECT_NE(unit(2).new_flag, 0);
    // 1e33 lbmol/h: every number stays finite, and the same flowsheet runs (a work of 4.3e36
    // Btu/h, 4.26 MMBtu/h per 1000 lbmol/h).
    fresh();
    EXPECT_EQ(runProgram(std::string(Header) + "stream 1 T 540 P 100 flows 1e33 1\n" +
                         "unit 1 HTXR in 1 out 2 set 4=540\n" +
                         "unit 2 COMP in 2 out 3 set 2=0 3=1000 4=1 5=0.75\n"),
              0)
        << log;
    EXPECT_NEAR(param(2, 6), 4.26e36, 0.02e36);
}

TEST_F(NonFiniteJob, AFeedTooLargeToFlashIsRefused)
{
    // 3e38 lbmol/h: the feed's enthalpy is beyond single precision. tavjob refuses to write the
    // job, naming the feed, its flow and the largest total flow whose enthalpy a record holds:
    // methane near 540 R (300 K) has an enthalpy of about its ideal-gas enthalpy of formation,
    // -74.87 kJ/mol = -32190 Btu/lbmol (NIST), so 3.40282e38 / 32190 = 1.057e34 lbmol/h (the
    // gas's departure at 100 psia and the trace of ethane within 1 %).
    const std::string folder = home.makeDir("jobs") + "/BIG";
    const std::string file =
        home.writeFile("big.txt", "job BIG\n" + std::string(Header) +
                                      "stream 1 T 540 P 100 flows 3e38 1\n"
                                      "unit 1 COMP in 1 out 2 set 2=0 3=1000 4=1 5=0.75\n");
    const std::string out = home.path() + "/tavjob.log";
    const std::string command =
        "\"" TAV_PROGRAM_DIR "/tavjob\" \"" + file + "\" \"" + folder + "\" > \"" + out + "\" 2>&1";
    EXPECT_NE(std::system(command.c_str()), 0);
    const std::string said = fileText(out);
    const std::string refusal = "feed stream 1: its flows, 3e+38 lbmol/h in all, have an "
                                "enthalpy past the largest number its record holds "
                                "(3.40282e+38); at its temperature and pressure its total flow "
                                "may be from 0 to ";
    const auto at = said.find(refusal);
    ASSERT_NE(at, std::string::npos) << said;
    EXPECT_NEAR(std::atof(said.c_str() + at + refusal.size()), 3.40282e38 / 32190.0, 0.01e34)
        << said;
    EXPECT_FALSE(tav::fileExists(folder + "/BIG.STR")) << "a job was written";
    // A flow past the largest single-precision number is refused as such.
    home.writeFile("big.txt", "job BIG\n" + std::string(Header) +
                                  "stream 1 T 540 P 100 flows 1e39 1\n"
                                  "unit 1 COMP in 1 out 2 set 2=0 3=1000 4=1 5=0.75\n");
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_NE(fileText(out).find("feed stream 1: its flows, 1e+39 lbmol/h in all, are past the "
                                 "largest flow its record holds, 3.40282e+38 lbmol/h"),
              std::string::npos)
        << fileText(out);
    EXPECT_FALSE(tav::fileExists(folder + "/BIG.STR")) << "a job was written";

    // A record that holds such a feed all the same (written otherwise) is refused before
    // anything runs, and its files stay as they were.
    const int status = runProgram(std::string(Header) + "stream 1 T 540 P 100 flows 1e3 1\n" +
                                      "unit 1 COMP in 1 out 2 set 2=0 3=1000 4=1 5=0.75\n",
                                  {}, [] {
                                      SBUFFER s = stream(1);
                                      s.comp_flow[0] = s.total_flow = 3e38f;
                                      s.enthalpy = -std::numeric_limits<float>::infinity();
                                      Put_Stream_Rec(&s, 1);
                                  });
    EXPECT_NE(status, 0) << log;
    EXPECT_NE(log.find("not a number: its enthalpy is -inf (its total flow 3e+38 lbmol/h)"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("ran to completion"), std::string::npos) << log;
    const std::string job = home.path() + "/jobs/HEAT/HEAT";
    const std::string eqs = fileText(job + ".EQS"), str = fileText(job + ".STR");
    EXPECT_NE(rerun(), 0) << log;
    EXPECT_FALSE(str.empty());
    EXPECT_TRUE(fileText(job + ".EQS") == eqs);
    EXPECT_TRUE(fileText(job + ".STR") == str);
}

} // namespace non_finite_values_test

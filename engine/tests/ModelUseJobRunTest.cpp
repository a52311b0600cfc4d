// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// What a run says of the models it uses, as a user's run has it (written by tavjob, run with
/// "VQ5 <job> /R"): the warnings name only states the run's streams have, the interaction
/// parameters the report prints are those the run used, with their source, and a model's
/// warnings agree with the job's own options.
#include "engine/tests/ProgramJobRun.h"
#include "platform/Files.h"

#include <string>

namespace {

class ModelUseJobRun : public tav::test::ProgramJobRun
{
protected:
    std::string summary() const
    {
        std::string text;
        tav::readFile(folder + "/ErrSum.Txt", text);
        return text;
    }
    std::string report() const
    {
        std::string text;
        tav::readFile(folder + "/" + job + ".doc", text);
        return text;
    }
};

// Methane/hydrogen sulfide 20/80 at 200 K and 5 MPa is a liquid with a vapour (own
// Peng-Robinson flash with the printed k_ij 0.093: vapour fraction 0.0966), which a pump
// refuses. Its outlet, judged once after the pass at the state the pump's trial gave it (209.7 K
// and 40 MPa), is then printed "not calculated": the run's warnings say nothing of that state,
// while the warning on the feed's own state stays.
TEST_F(ModelUseJobRun, AFailedUnitsOutletIsWarnedOfNoState)
{
    writeJob("PUMPV", "job PUMPV\ncomponents methane \"hydrogen sulfide\"\nmodel PR PR\n"
                      "units SI temperature K pressure MPa\n"
                      "stream 1 T 200K P 5MPa flows kmol/h 20 80\n"
                      "unit 1 PUMP in 1 out 2 set 2=40MPa 4=1\n");
    ASSERT_EQ(run(), 1) << log;
    const std::string text = summary();
    EXPECT_NE(text.find("inlet stream 1 is vapour by a fraction of 0.0965"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("Stream 2 (an outlet of unit 1)"), std::string::npos) << text;
    EXPECT_EQ(report().find("Stream 2 (an outlet of unit 1)"), std::string::npos);
    EXPECT_NE(text.find("Stream 1 lies there"), std::string::npos) << text;
}

} // namespace

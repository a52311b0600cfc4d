// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The settings files of a previous job and of the work folder ("VQ4JOB.CFG", "TVRNWORK.CFG"):
/// the input is both files, and the values a session reads of them are read (the case code,
/// the recycle convergence settings, the flowsheet's value display, the work folder's job),
/// then a value is written into each.
#include "basekit/FileNames.h"
#include "basekit/JobConfig.h"
#include "basekit/ProductDirs.h"
#include "fuzz/FuzzSupport.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/basekit4/SysSettings4.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string job = [] {
        tav::fuzz::home();
        const std::string work = tav::fuzz::folder("work");
        const std::string folder = tav::fuzz::folder("work/JOB1");
        SetWorkAndJobPathPrefix(work, folder);
        return folder;
    }();
    const tav::fuzz::InputScope scope;
    tav::fuzz::writeInput(job + vq4::GetVQ4JobCFGFile(), data, size);
    tav::fuzz::writeInput(GetWorkPathPrefix() + GetTVRNWorkCFGFile(), data, size);
    std::string value;
    (void)GetWorkString(value, "JobCode");
    (void)GetWorkString(value, "DefJob");
    tav::UpdateJobCaseCode();
    (void)vq4::GetCaseCode();
    (void)vq4::GetJobString(value, "CaseCode");
    (void)vq4::GetJobInt("Dynamics", 0);
    (void)vq4::GetRecycleConvergenceMethod();
    unsigned frequency = 0;
    double lower = 0.0, upper = 0.0;
    (void)vq4::GetWegsteinConvergenceValues(frequency, lower, upper);
    (void)vq4::GetEigenValueConvergenceValues(frequency, lower);
    (void)vq4::GetMaxRecycleIterations();
    if (vq4::GetJobString(value, "FlowRate") != 0) {
        NkFSheetVals vals;
        tav::readFSheetVals(value, vals);
    }
    (void)vq4::SetJobInt("Checked", 1);
    (void)SetWorkString("Checked", "1");
    return 0;
}

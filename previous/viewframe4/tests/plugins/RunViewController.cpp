// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A plug-in of the run view's tests, built for the models "CONTROLLER", "FEED" and "PRODUCT": it
/// calculates nothing (its outlets stay as stored), and its history plot writes the record and
/// user IDs of the unit asked for, one line per call, to CTRLPLOT.TXT in the job folder, so that
/// a test can tell which controller plotted and how often.
#include "basekit/NkDataArray.h"
#include "basekit/ProductDirs.h"
#include "previous/unitopbase4/UnitOpDLL.h"

#include <fstream>
#include <string>

#ifndef PLUGIN_MODEL
#define PLUGIN_MODEL "CONTROLLER"
#endif

extern "C" {

const char* UOPDLLGetName()
{
    return PLUGIN_MODEL;
}

NkDataArray* UOPDLLLoadXRefArray()
{
    return new NkDataArray;
}

int UOPDLLGetUserInput(
    unsigned, unsigned, const std::string&, vq4::UnitOpDataArray*, NkObArray*, NkObArray*)
{
    return 1;
}

int UOPDLLCalculate(unsigned,
                    unsigned,
                    const std::string&,
                    vq4::UnitOpDataArray*,
                    NkObArray*,
                    NkObArray*,
                    unsigned,
                    double&)
{
    return 1;
}

int UOPDLLPlotHistory(unsigned recID, unsigned userID, const std::string&, vq4::UnitOpDataArray*)
{
    std::ofstream(GetJobPathPrefix() + "CTRLPLOT.TXT", std::ios::app)
        << recID << ' ' << userID << '\n';
    return 1;
}
}

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The mixer plug-in "MIXER": its first outlet takes the sum of the component flows and heat
/// rates of all inlets, at the first inlet's temperature and the lowest inlet pressure.
#include "basekit/NkDataArray.h"
#include "basekit/NkObArray.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <string>
#include <vector>

using vq4::StreamData;
using vq4::StreamDataArray;

extern "C" {

const char* UOPDLLGetName()
{
    return "MIXER";
}

NkDataArray* UOPDLLLoadXRefArray()
{
    return new NkDataArray;
}

int UOPDLLGetUserInput(
    unsigned, unsigned, const std::string&, vq4::UnitOpDataArray*, NkObArray*, NkObArray*)
{
    // The mixer has no parameters to enter.
    return 1;
}

int UOPDLLCalculate(unsigned,
                    unsigned,
                    const std::string&,
                    vq4::UnitOpDataArray*,
                    NkObArray* inlets,
                    NkObArray* outlets,
                    unsigned,
                    double&)
{
    auto* out = static_cast<StreamDataArray*>(outlets->GetAt(0));
    if (!out)
        return 1; // nothing to write
    StreamDataArray sum;
    bool first = true;
    double pressure = 0.0, heat = 0.0;
    bool hasHeat = false;
    for (int i = 0; i < inlets->GetSize(); ++i) {
        const auto* in = static_cast<const StreamDataArray*>(inlets->GetAt(i));
        if (!in)
            continue;
        for (int j = 0; j < in->GetSize(); ++j) {
            const unsigned id = in->GetAt(j)->GetDataID();
            if (id == 0)
                continue;
            if (id > vq4::MaxCompDataID)
                break;
            sum.PutCompFlowRate(id, sum.GetCompFlowRate(id) +
                                        static_cast<const StreamData*>(in->GetAt(j))->GetValue());
        }
        double h = 0.0;
        if (in->GetHeatRate(h)) {
            heat += h;
            hasHeat = true;
        }
        double p = 0.0;
        if (in->GetPressure(p) && (first || p < pressure))
            pressure = p;
        if (first)
            sum.PutTemperature(in->GetTemperature());
        first = false;
    }
    sum.PutPressure(pressure);
    if (hasHeat)
        sum.PutHeatRate(heat);
    *out = sum;
    return 1;
}

std::vector<std::string>*
UOPDLLBuildReport(unsigned, unsigned userID, const std::string& label, vq4::UnitOpDataArray*)
{
    auto* lines = new std::vector<std::string>;
    lines->push_back("MIXER " + std::to_string(userID) + (label.empty() ? "" : " - " + label));
    return lines;
}
}

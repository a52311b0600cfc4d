// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The splitter plug-in "DIVIDER": parameter 3 + i is the fraction of the inlet that leaves by
/// outlet i, as the engine's divider numbers them. An absent fraction is 0 (the parameter store
/// keeps no item for a value of 0, so an explicit zero split must not read as anything else).
#include "basekit/NkDataArray.h"
#include "basekit/NkObArray.h"
#include "platform/Host.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <string>
#include <vector>

using vq4::StreamDataArray;

namespace {

/// The outlet at port i takes the inlet scaled to fraction of its flow.
void split(const StreamDataArray& in, NkObArray* outlets, int i, double fraction)
{
    if (i >= outlets->GetSize())
        return;
    auto* out = static_cast<StreamDataArray*>(outlets->GetAt(i));
    if (!out)
        return;
    *out = in;
    out->AdjustTotalFlowRate(fraction * in.GetTotalFlow());
}

} // namespace

extern "C" {

const char* UOPDLLGetName()
{
    return "DIVIDER";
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
                    unsigned userID,
                    const std::string&,
                    vq4::UnitOpDataArray* data,
                    NkObArray* inlets,
                    NkObArray* outlets,
                    unsigned,
                    double&)
{
    const auto* in = static_cast<const StreamDataArray*>(inlets->GetAt(0));
    if (!in)
        return 1;
    for (int i = 0; i < outlets->GetSize(); ++i) {
        const double fraction = data ? data->GetParameter(3u + unsigned(i)) : 0.0;
        if (fraction < 0.0 || fraction > 1.0) {
            tav::host().printMessage("DIVIDER " + std::to_string(userID) +
                                     ": a split fraction must lie between 0 and 1");
            return 0;
        }
    }
    for (int i = 0; i < outlets->GetSize(); ++i)
        split(*in, outlets, i, data ? data->GetParameter(3u + unsigned(i)) : 0.0);
    return 1;
}

std::vector<std::string>*
UOPDLLBuildReport(unsigned, unsigned userID, const std::string& label, vq4::UnitOpDataArray* data)
{
    auto* lines = new std::vector<std::string>;
    lines->push_back("DIVIDER " + std::to_string(userID) + (label.empty() ? "" : " - " + label));
    for (unsigned i = 0; i < 2; ++i)
        lines->push_back("Outlet " + std::to_string(i + 1) + " fraction " +
                         std::to_string(data ? data->GetParameter(3 + i) : 0.0));
    return lines;
}
}

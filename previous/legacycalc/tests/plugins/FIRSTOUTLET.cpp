// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A plug-in of the tests, "FIRSTOUTLET": its first outlet takes half the component flows of the
/// first inlet and 7 lbmol/h of water, at 600 R, 150 psia, vapour fraction 0.25 and a heat rate
/// of -5000 Btu/h, with a total flow of half the inlet's component flows; it returns nothing for
/// any other outlet. The recycle iteration it was given is kept in parameter 30, and the number
/// of its calculations of the unit so far in the 16-bit whole number of item 110. A container
/// that holds item 173 (a record id) has that record of the unit store written during the
/// calculation (an identity and a long text), as a plug-in that runs units itself has their
/// records stored meanwhile.
#include "basekit/NkDataArray.h"
#include "basekit/NkObArray.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <string>
#include <vector>

#ifndef PLUGIN_MODEL
#define PLUGIN_MODEL "FIRSTOUTLET"
#endif

using vq4::StreamData;
using vq4::StreamDataArray;

namespace {

constexpr unsigned Water = 62;

} // namespace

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
                    vq4::UnitOpDataArray* data,
                    NkObArray* inlets,
                    NkObArray* outlets,
                    unsigned pass,
                    double&)
{
    if (data) {
        data->SetParameter(30, double(pass) + 100.0);
        int calls = 0;
        data->UnloadIntData(calls, 110);
        data->LoadIntData(110, calls + 1);
        int other = 0;
        if (data->UnloadIntData(other, 173) && other > 0) {
            vq4::UnitOpInput store(2);
            vq4::UnitOpDataArray stored(unsigned(other), other, "OTHER", "");
            stored.LoadStringData(180, std::string(400, 'x'));
            store.StoreData(&stored);
        }
    }
    const auto* in = static_cast<const StreamDataArray*>(inlets->GetAt(0));
    auto* out = static_cast<StreamDataArray*>(outlets->GetAt(0));
    if (!in || !out)
        return 1;
    StreamDataArray half;
    double sum = 0.0;
    for (int j = 0; j < in->GetSize(); ++j) {
        const unsigned id = in->GetAt(j)->GetDataID();
        if (id == 0)
            continue;
        if (id > vq4::MaxCompDataID)
            break;
        const double flow = static_cast<const StreamData*>(in->GetAt(j))->GetValue();
        half.PutCompFlowRate(id, 0.5 * flow);
        sum += 0.5 * flow;
    }
    half.PutCompFlowRate(Water, 7.0);
    half.PutTemperature(600.0);
    half.PutPressure(150.0);
    half.PutMoleVaporFrac(0.25);
    half.PutHeatRate(-5000.0);
    half.PutTotalFlow(sum);
    *out = half;
    for (int i = 1; i < outlets->GetSize(); ++i) {
        delete outlets->GetAt(i);
        outlets->SetAt(i, nullptr);
    }
    return 1;
}

std::vector<std::string>*
UOPDLLBuildReport(unsigned, unsigned, const std::string&, vq4::UnitOpDataArray*)
{
    return nullptr;
}

int UOPDLLPlotHistory(unsigned, unsigned, const std::string&, vq4::UnitOpDataArray*)
{
    return 1;
}
}

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The mixer plug-in "MIXER": its first outlet takes the sum of the component flows and heat
/// rates of all inlets at the lowest inlet pressure, and the previous engine flashes it there at
/// that enthalpy (an adiabatic mix). Without the engine the outlet keeps the first inlet's
/// temperature beside the summed heat rate.
#include "basekit/NkDataArray.h"
#include "basekit/NkObArray.h"
#include "platform/CFile.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamEngine.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <memory>
#include <string>
#include <vector>

using vq4::StreamData;
using vq4::StreamDataArray;

namespace {
/// The mark of an enthalpy that a calculation set: the engine flashes the stream at it.
constexpr int CalculatedEnthalpy = 10000;
} // namespace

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
    const auto reflash = vq4::streamEngineEntries().RellReflashStream;
    const vq4::StreamID* id = out->GetStreamID();
    if (!hasHeat || !reflash || !id || id->m_userID <= 0)
        return 1;
    // The outlet's state follows from its pressure and the inlets' enthalpy: the engine's
    // enthalpy-pressure flash of the stored stream (an enthalpy marked as calculated, no
    // temperature), read back whole.
    out->DeleteData(vq4::StreamTemperatureID);
    out->DeleteData(vq4::StreamVaporFracID);
    out->PutStreamData(vq4::StreamPressureID, pressure, 1);
    out->PutStreamData(vq4::StreamHeatRateID, heat, CalculatedEnthalpy);
    const vq4::StreamID identity = *id;
    {
        vq4::StreamInput store(CFile::modeReadWrite);
        store.StoreData(out, 3, vq4::FindStreamByRecID(identity.m_recID));
    }
    reflash(unsigned(identity.m_userID));
    vq4::StreamInput store(CFile::modeRead);
    std::unique_ptr<StreamDataArray> flashed(store.LoadData(&identity));
    if (flashed)
        *out = *flashed;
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

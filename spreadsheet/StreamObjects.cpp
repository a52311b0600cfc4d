// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stream information object `CStreamInfo`, the current unit-operation object `CCurUnitOp`
/// and the engineering-unit conversion object `CEngUnitConversion`.
#include "compmgmt/reflsh.h"
#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/StreamUnits.h"
#include "engine/eqpvars.h"
#include "engine/flash/hspflash.h"
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "engine/formstate.h"
#include "engine/props/StreamProperty.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/runsummary.h"
#include "engine/thermo/JobComponents.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "platform/Host.h"
#include "platform/Strings.h"
#include "services/network/PassFlags.h"
#include "services/opc/OtsVariables.h"
#include "services/thermo/ParticleSizes.h"
#include "spreadsheet/AutomationArrays.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace tav::xls {
namespace {

constexpr int MaxComponents = 200;

// A stream in a slot of the unit being calculated.
struct Slot
{
    SINPUTS* buffer = nullptr;
    int index = -1;
};

// The first inlet slot, then outlet slot, holding the stream; none when the slots do not exist.
Slot findSlot(short id)
{
    for (SINPUTS* buffer : {sinp, sout}) {
        const short count = buffer == sinp ? nsin : nsout;
        for (int k = 0; buffer && k < count && k < NumSlots; ++k)
            if (buffer->id[k] == id)
                return {buffer, k};
    }
    return {};
}

// ---- CStreamInfo ----

// A get of a stream's property from outside: a stream the job has none of, or a component it
// does not have, is refused by name (the call answers 0), never read as a value of 0.
Variant streamGet(Args& a, const char* caller, double (*get)(short, short))
{
    const short stream = a.shortAt(2), code = a.shortAt(1);
    if (const std::string fault = streamVariableFault(stream, code); !fault.empty()) {
        tav::host().messageBox(std::string(caller) + ": " + fault + ".", "TAVRINO",
                               tav::MbOk | tav::MbIconWarning);
        return Variant::ofShort(0);
    }
    a.set(0, Variant::ofFloat(get(stream, code)));
    return Variant::ofShort(1);
}

class CStreamInfo : public AutomationClass<CStreamInfo>
{
public:
    const char* className() const override { return "CStreamInfo"; }
    static const std::vector<AutomationMethod<CStreamInfo>>& methods();
};

// The conditions and component flows of a stream.
struct StreamValues
{
    float flows[MaxComponents] = {};
    float total = 0, T = 0, P = 0, vf = 0, H = 0;
};

// A stream as the getters see it: its slot while the slot buffers exist, else its record (read
// with getstm, which makes an empty one for a new positive id); false when the record fails.
bool loadStream(short id, StreamValues& v)
{
    if (const Slot s = sinp ? findSlot(id) : Slot {}; s.buffer) {
        std::copy_n(s.buffer->comp[s.index], MaxComponents, v.flows);
        v.total = s.buffer->flow[s.index];
        v.T = s.buffer->temp[s.index];
        v.P = s.buffer->pres[s.index];
        v.vf = s.buffer->vfrac[s.index];
        v.H = s.buffer->enth[s.index];
        return true;
    }
    if (getstm(id) != 0)
        return false;
    // An outlet no unit calculated reads not a number throughout (outletNotCalculated).
    if (outletNotCalculated(*sbuff)) {
        const float none = std::numeric_limits<float>::quiet_NaN();
        std::fill_n(v.flows, MaxComponents, none);
        v.total = v.T = v.P = v.vf = v.H = none;
        return true;
    }
    std::copy_n(sbuff->comp_flow, MaxComponents, v.flows);
    v.total = sbuff->total_flow;
    v.T = sbuff->temperature;
    v.P = sbuff->pressure;
    v.vf = sbuff->vapor_fraction;
    v.H = sbuff->enthalpy;
    return true;
}

// Stores flows 1..n and the conditions: into the stream's slot while a run is in progress, else
// into its record (the other flows kept); false when the record cannot be read or stored.
bool storeStream(short id, const StreamValues& v, int n)
{
    if (const Slot s = while_run_sim() ? findSlot(id) : Slot {}; s.buffer) {
        std::copy_n(v.flows, n, s.buffer->comp[s.index]);
        s.buffer->vfrac[s.index] = v.vf;
        s.buffer->flow[s.index] = v.total;
        s.buffer->temp[s.index] = v.T;
        s.buffer->pres[s.index] = v.P;
        s.buffer->enth[s.index] = v.H;
        return true;
    }
    if (getstm(id) != 0)
        return false;
    const SBUFFER before = *sbuff;
    std::copy_n(v.flows, n, sbuff->comp_flow);
    sbuff->total_flow = v.total;
    sbuff->temperature = v.T;
    sbuff->pressure = v.P;
    sbuff->vapor_fraction = v.vf;
    sbuff->enthalpy = v.H;
    // A stream given new values leaves the unit it feeds waiting for a calculation (and so every
    // unit after it), as an edit in the window does: their numbers are those of the stream as it
    // was.
    const bool changed =
        std::memcmp(before.comp_flow, sbuff->comp_flow, sizeof before.comp_flow) != 0 ||
        before.total_flow != sbuff->total_flow || before.temperature != sbuff->temperature ||
        before.pressure != sbuff->pressure || before.vapor_fraction != sbuff->vapor_fraction ||
        before.enthalpy != sbuff->enthalpy;
    const short fed = sbuff->to_unit;
    if (changed)
        sbuff->new_flag = 1;
    if (putstm(id) != 0)
        return false;
    EBUFFER unit {};
    if (changed && fed > 0 && Get_Unit_Rec(&unit, fed) == 0 && unit.new_flag == 0) {
        unit.new_flag = 1;
        Put_Unit_Rec(&unit, fed);
    }
    return true;
}

/// Why the stream values a caller from outside gives cannot be stored ("" when they can): no
/// stream of the id in the job, or a value the stream cannot take (refusedStreamValue, by the
/// domains of the quantities). Shown naming the call, which then writes nothing.
bool streamValuesRefused(short id,
                         const double* flows,
                         int n,
                         double T,
                         double P,
                         double vf,
                         double H,
                         const char* caller)
{
    // A unit's macro writing its outlet during a run is judged by the run, which fails the
    // unit by name over a state that is none.
    if (while_run_sim() != 0 && findSlot(id).buffer)
        return false;
    SBUFFER record {};
    std::string why = id < 1 || !tav::findStreamRec(id, record)
                          ? "there is no stream " + std::to_string(id) + " in the job"
                          : std::string();
    const auto check = [&](short code, double value, const std::string& what) {
        if (why.empty())
            if (const std::string refused = refusedStreamValue(code, value, false);
                !refused.empty())
                why = "stream " + std::to_string(id) + ": " + what + " " + refused;
    };
    check(1, T, "the temperature");
    check(2, P, "the pressure");
    check(3, vf, "the vapour fraction");
    check(4, H, "the enthalpy");
    // During a run a component's flow is checked by its size: a macro's unit may give a stream
    // flowing backwards (its flows negative), which the run then marks so. A caller from
    // outside gives no negative flow.
    const bool running = while_run_sim() != 0;
    for (int k = 0; k < n; ++k)
        check(short(-(k + 1)), running ? std::fabs(flows[k]) : flows[k],
              "the flow of component " + std::to_string(k + 1));
    if (why.empty())
        return false;
    tav::host().messageBox(std::string(caller) + ": " + why + "; nothing was written.", "TAVRINO",
                           tav::MbOk | tav::MbIconWarning);
    return true;
}

Variant putStreamByID(Args& a)
{
    const VariantArray* array = a.arrayAt(5, VarType::Float);
    if (!array)
        return Variant::ofShort(0);
    // A stream is its flows with its state: fewer flows than the job's components would keep
    // the others beside a total of the given ones only, so the put is refused whole.
    if (array->upper() < nc) {
        tav::host().messageBox(
            "PutStreamByID: stream " + std::to_string(a.shortAt(0)) +
                ": the array gives the flows of " + std::to_string(std::max(array->upper(), 0)) +
                " component(s) where the job has " + std::to_string(nc) + " (elements 1 to " +
                std::to_string(nc) + "); nothing was written.",
            "TAVRINO", tav::MbOk | tav::MbIconWarning);
        return Variant::ofShort(0);
    }
    const int n = std::max(0, std::min<int>(nc, array->upper()));
    StreamValues v;
    double given[MaxComponents] = {};
    for (int k = 1; k <= n; ++k)
        given[k - 1] = array->at(k)->number;
    if (streamValuesRefused(a.shortAt(0), given, n, a.doubleAt(1), a.doubleAt(2), a.doubleAt(3),
                            a.doubleAt(4), "PutStreamByID"))
        return Variant::ofShort(0);
    readFloatItems(a, 5, v.flows, n);
    for (int k = 0; k < n; ++k)
        v.total += v.flows[k];
    v.T = float(a.doubleAt(1));
    v.P = float(a.doubleAt(2));
    v.vf = float(a.doubleAt(3));
    v.H = float(a.doubleAt(4));
    const short id = a.shortAt(0);
    SBUFFER before {};
    const bool running = while_run_sim() != 0 && findSlot(id).buffer;
    const bool kept = !running && tav::findStreamRec(id, before);
    if (!storeStream(id, v, n))
        return Variant::ofShort(0);
    // An enthalpy of 0 is no state: a stream with flow stored so reads as not defined to every
    // unit it feeds. Its state is then the flash of the temperature, pressure and flows given
    // (the vapour fraction follows from them), as a reflash of the stream makes it; a flash
    // that finds none leaves the stream as it was.
    if (!running && v.H == 0.0f && v.total > 0.0f && reflsh(id) == 0) {
        if (kept && getstm(id) == 0) {
            *sbuff = before;
            (void)putstm(id);
        }
        tav::host().messageBox("PutStreamByID: stream " + std::to_string(id) +
                                   ": no state is found at the temperature, pressure and flows "
                                   "given (the enthalpy given is 0, the mark of none); nothing "
                                   "was written.",
                               "TAVRINO", tav::MbOk | tav::MbIconWarning);
        return Variant::ofShort(0);
    }
    return Variant::ofShort(n);
}

Variant getStreamByID(Args& a)
{
    const short id = a.shortAt(0);
    if (!a.arrayAt(5, VarType::Float))
        return Variant::ofShort(0);
    StreamValues v;
    const bool inSlot = sinp && findSlot(id).buffer;
    if (!loadStream(id, v))
        return Variant::ofShort(0);
    // The record read is stored back unchanged (the store keeps a new record's id).
    const bool stored = inSlot || putstm(id) == 0;
    const int written = writeFloatItems(a, 5, v.flows, nc);
    a.set(1, Variant::ofFloat(v.T));
    a.set(2, Variant::ofFloat(v.P));
    a.set(3, Variant::ofFloat(v.vf));
    a.set(4, Variant::ofFloat(v.H));
    return Variant::ofShort(stored ? written : 0);
}

Variant putStreamInUserUnits(Args& a)
{
    if (View_Flow_Unit == 16)
        return Variant::ofShort(0);
    const short mode = a.shortAt(1);
    float values[MaxComponents] = {};
    const int count = readFloatItems(a, 8, values, nc);
    if (count <= 0)
        return Variant::ofShort(0);
    // The stream is stored with every component's flow: the components the array does not give
    // would be stored as 0, so fewer flows than the job's components are refused.
    if (count < nc) {
        tav::host().messageBox(
            "PutStreamInCurUserUnitByID: stream " + std::to_string(a.shortAt(0)) +
                ": the array gives the flows of " + std::to_string(count) +
                " component(s) where the job has " + std::to_string(nc) + "; nothing was written.",
            "TAVRINO", tav::MbOk | tav::MbIconWarning);
        return Variant::ofShort(0);
    }
    // The flash mode and the total flow's basis are those the put knows: 1 to 4 flash the
    // stream, 0 stores it as given; the basis is moles, mass, liquid or vapour volume (1 to 4).
    // Another would store the stream unflashed, or its flows converted by a basis not asked.
    const short basis = a.shortAt(7);
    if (mode < 0 || mode > 4 || basis < 1 || basis > 4) {
        tav::host().messageBox(
            "PutStreamInCurUserUnitByID: stream " + std::to_string(a.shortAt(0)) + ": " +
                (mode < 0 || mode > 4
                     ? "the flash mode " + std::to_string(mode) +
                           " is none of 0 (stored as given) to 4"
                     : "the total-flow basis " + std::to_string(basis) + " is none of 1 to 4") +
                "; nothing was written.",
            "TAVRINO", tav::MbOk | tav::MbIconWarning);
        return Variant::ofShort(0);
    }
    // What the caller gives is checked before it is converted or flashed: a value that is not
    // a number never reaches the stream.
    {
        double given[MaxComponents] = {};
        for (int k = 0; k < count; ++k)
            given[k] = double(values[k]);
        bool finite = std::isfinite(a.doubleAt(2)) && std::isfinite(a.doubleAt(3)) &&
                      std::isfinite(a.doubleAt(4)) && std::isfinite(a.doubleAt(5)) &&
                      std::isfinite(a.doubleAt(6));
        for (int k = 0; k < count; ++k)
            finite = finite && std::isfinite(given[k]);
        if (!finite && !(while_run_sim() != 0 && findSlot(a.shortAt(0)).buffer)) {
            tav::host().messageBox("PutStreamInCurUserUnitByID: stream " +
                                       std::to_string(a.shortAt(0)) +
                                       ": a value given is not a finite number; nothing was "
                                       "written.",
                                   "TAVRINO", tav::MbOk | tav::MbIconWarning);
            return Variant::ofShort(0);
        }
    }
    StreamValues v;
    ConvertStreamToInternalUnit(short(basis - 1), values, float(a.doubleAt(6)),
                                float(a.doubleAt(2)), float(a.doubleAt(3)), float(a.doubleAt(4)),
                                v.flows, &v.total, &v.T, &v.P, &v.H);
    v.vf = float(a.doubleAt(5));
    float V[MaxComponents], L[MaxComponents], K[MaxComponents], species[MaxComponents];
    float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, dH = 0, out = 0;
    short status = 0;
    // An enthalpy of 0 tells these flashes to leave the phases' enthalpies out; the stream's
    // enthalpy is made of them, so any other value asks for them.
    const double ask = v.H != 0.0f ? double(v.H) : 1.0;
    switch (mode) {
    case 1:
        status =
            tpflash(v.flows, ask, v.T, v.P, V, L, &Vt, &Lt, &Hv, &Hl, &Ht, &v.vf, K, &dH, species);
        v.H = Ht;
        break;
    case 2:
        status = vpflash(v.flows, v.vf, v.P, ask, v.T, 0, V, L, &Vt, &Lt, &out, &Hv, &Hl, &Ht, K,
                         &dH, species);
        v.T = out;
        v.H = Ht;
        break;
    case 3:
        status = vtflash(v.flows, v.vf, v.T, ask, v.P, 0, V, L, &Vt, &Lt, &out, &Hv, &Hl, &Ht, K,
                         &dH, species);
        v.P = out;
        v.H = Ht;
        break;
    case 4:
        status = hspflash(v.flows, v.P, v.H, 0, v.T, V, L, &Vt, &Lt, &out, &Hv, &Hl, &Ht, K, &v.vf,
                          species);
        v.T = out;
        break;
    default:
        break;
    }
    // A state that its flash did not complete is not stored: the stream keeps what it had, the
    // macro is told that nothing was written and the run's warnings say why.
    if (!tav::flashConverged(
            status, "Stream " + std::to_string(a.shortAt(0)) + " of PutStreamInCurUserUnitByID",
            "the stream is not written"))
        return Variant::ofShort(0);
    {
        double flows[MaxComponents] = {};
        const int n = std::min<int>(nc, MaxComponents);
        for (int k = 0; k < n; ++k)
            flows[k] = double(v.flows[k]);
        if (streamValuesRefused(a.shortAt(0), flows, n, v.T, v.P, v.vf, v.H,
                                "PutStreamInCurUserUnitByID"))
            return Variant::ofShort(0);
    }
    return Variant::ofShort(storeStream(a.shortAt(0), v, std::min<int>(nc, MaxComponents)) ? count
                                                                                           : 0);
}

Variant getStreamInUserUnits(Args& a)
{
    if (!a.arrayAt(9, VarType::Float))
        return Variant::ofShort(0);
    StreamValues v;
    if (!loadStream(a.shortAt(0), v))
        v = StreamValues(); // a stream of zeros
    float values[MaxComponents] = {}, mole = 0, mass = 0, liquid = 0, vapour = 0, Tu = 0, Pu = 0,
          Hu = 0;
    if (View_Flow_Unit == 16)
        ConvertStreamToUserConCentration(v.flows, v.T, v.P, v.H, v.vf, values, &mole, &mass,
                                         &liquid, &vapour, &Tu, &Pu, &Hu);
    else
        ConvertStreamToUserUnit(v.flows, v.T, v.P, v.H, values, &mole, &mass, &liquid, &vapour, &Tu,
                                &Pu, &Hu);
    const float outputs[] = {Tu, Pu, Hu, v.vf, mole, mass, liquid, vapour};
    for (std::size_t k = 0; k < 8; ++k)
        a.set(k + 1, Variant::ofFloat(outputs[k]));
    return Variant::ofShort(writeFloatItems(a, 9, values, nc));
}

Variant userUnitTexts(Args& a)
{
    static const char* const fractionTexts[] = {
        "mole fractions", "mass fractions", "std liq volume fractions", "std vap volume fractions",
        "mole %",         "mass %",         "std liq volume %",         "std vap volume %",
        "mole ppm",       "mass ppm",       "std liq volume ppm",       "std vap volume ppm"};
    static const int flowFields[] = {1, 16, 29, 30};
    const int option = View_Flow_Unit;
    std::string component;
    if (option >= 0 && option <= 3)
        component = Get_Eng_Str(flowFields[option]);
    else if (option == 16)
        component = Get_Liq_Den_Str();
    else if (option >= 4 && option <= 15)
        component = fractionTexts[option - 4];
    const std::string texts[] = {
        Get_Eng_Str(2),  Get_Eng_Str(4),  Get_Eng_Str(6),
        Get_Eng_Str(1),  Get_Eng_Str(16), Get_Eng_Str(29),
        Get_Eng_Str(30), component,       option >= 0 && option <= 3 ? "Flowrates" : "Components"};
    for (std::size_t k = 0; k < 9; ++k)
        a.set(k, Variant::ofText(texts[k]));
    return Variant();
}

const std::vector<AutomationMethod<CStreamInfo>>& CStreamInfo::methods()
{
    using S = CStreamInfo;
    static const std::vector<AutomationMethod<S>> table = {
        {"GetNoOfComponents", [](S&, Args&) { return Variant::ofShort(nc); }},
        {"PutStreamByID", [](S&, Args& a) { return putStreamByID(a); }},
        {"GetStreamByID", [](S&, Args& a) { return getStreamByID(a); }, JobIdKind::Stream, 0,
         Variant::ofShort(0)},
        {"GetIDsOfComponents",
         [](S&, Args& a) {
             return Variant::ofShort(std::max(writeShortItems(a, 0, idcom, nc), 0));
         }},
        {"GetComponentNameByPosBaseOne",
         [](S&, Args& a) {
             const short k = a.shortAt(0);
             char name[20] = {};
             if (k >= 1 && k <= nc)
                 Get_Compi_Name(short(k - 1), name);
             return Variant::ofText(name);
         }},
        {"GetComponentIDByPosBaseOne",
         [](S&, Args& a) {
             const short k = a.shortAt(0);
             return Variant::ofShort(k >= 1 && k <= MaxComponents ? idcom[k - 1] : 0);
         }},
        {"GetStreamLabelByID",
         [](S&, Args& a) {
             if (getstm(a.shortAt(0)) != 0)
                 return Variant::ofText("");
             return Variant::ofText(
                 std::string(sbuff->label, strnlen(sbuff->label, sizeof sbuff->label)));
         },
         JobIdKind::Stream, 0, Variant::ofText("")},
        {"ReflashStream", [](S&, Args& a) { return Variant::ofShort(reflsh(a.shortAt(0))); }},
        {"PutStreamInCurUserUnitByID", [](S&, Args& a) { return putStreamInUserUnits(a); }},
        {"GetStreamInCurUserUnitByID", [](S&, Args& a) { return getStreamInUserUnits(a); },
         JobIdKind::Stream, 0, Variant::ofShort(0)},
        {"GetCurUserUnitString", [](S&, Args& a) { return userUnitTexts(a); }},
        {"OTSGetStreamPar",
         [](S&, Args& a) { return streamGet(a, "OTSGetStreamPar", OTSGetStreamVarValue); }},
        {"OTSPutStreamPar",
         [](S&, Args& a) {
             return Variant::ofShort(
                 OTSPutStreamVarValue(a.shortAt(0), a.shortAt(1), a.doubleAt(2)) == 0);
         }},
        {"OTSGetStreamParInUserUnit",
         [](S&, Args& a) {
             return streamGet(a, "OTSGetStreamParInUserUnit", OTSGetStreamVarValueInUserUnit);
         }},
        {"OTSPutStreamParInUserUnit",
         [](S&, Args& a) {
             return Variant::ofShort(
                 OTSPutStreamVarValueInUserUnit(a.shortAt(0), a.shortAt(1), a.doubleAt(2)) == 0);
         }},
        {"GetStreamCost",
         [](S&, Args& a) {
             if (getstm(a.shortAt(0)) != 0)
                 return Variant::ofBool(false);
             a.set(1, Variant::ofShort(sbuff->cost_basis));
             a.set(2, Variant::ofFloat(sbuff->cost));
             return Variant::ofBool(true);
         },
         JobIdKind::Stream, 0, Variant::ofBool(false)},
        {"SetStreamCost",
         [](S&, Args& a) {
             const short id = a.shortAt(2);
             // A cost is a finite number, of a stream of the job.
             SBUFFER record {};
             std::string why = id < 1 || !tav::findStreamRec(id, record)
                                   ? "there is no stream " + std::to_string(id) + " in the job"
                                   : std::string();
             const double cost = a.doubleAt(1);
             if (why.empty() && !(std::isfinite(cost) && std::fabs(cost) <= 1e20))
                 why = "the cost of stream " + std::to_string(id) + " is not a finite number";
             if (!why.empty()) {
                 tav::host().messageBox("SetStreamCost: " + why + "; nothing was written.",
                                        "TAVRINO", tav::MbOk | tav::MbIconWarning);
                 return Variant::ofBool(false);
             }
             if (getstm(id) != 0)
                 return Variant::ofBool(false);
             sbuff->cost_basis = a.shortAt(0);
             sbuff->cost = float(a.doubleAt(1));
             return Variant::ofBool(putstm(id) == 0);
         }},
        {"GetParticleSizeDistribution",
         [](S&, Args& a) {
             short cuts = 0;
             float sizes[MaxComponents] = {}, fractions[MaxComponents] = {};
             if (GetStreamPSD(a.shortAt(0), a.shortAt(1), &cuts, sizes, fractions) != 1)
                 return Variant::ofShort(0);
             VariantArray* s = a.arrayAt(3, VarType::Float);
             VariantArray* f = a.arrayAt(4, VarType::Float);
             if (!s || !f)
                 return Variant::ofShort(0);
             a.set(2, Variant::ofShort(cuts));
             for (int k = 0; k < cuts; ++k) {
                 if (Variant* v = s->at(s->lower + k))
                     v->number = sizes[k];
                 if (Variant* v = f->at(f->lower + k))
                     v->number = fractions[k];
             }
             a.markWritten(3);
             a.markWritten(4);
             return Variant::ofShort(1);
         },
         JobIdKind::Stream, 0, Variant::ofShort(0)},
        {"PutParticleSizeDistribution",
         [](S&, Args& a) {
             const short stream = a.shortAt(0), solid = a.shortAt(1), cuts = a.shortAt(2);
             if (stream < 1 || solid < 1 || cuts < 1)
                 return Variant::ofShort(2);
             VariantArray* s = a.has(3) && a[3].array && a[3].array->element == VarType::Float
                                   ? a[3].array.get()
                                   : nullptr;
             VariantArray* f = a.has(4) && a[4].array && a[4].array->element == VarType::Float
                                   ? a[4].array.get()
                                   : nullptr;
             if (!s || !f)
                 return Variant::ofShort(5);
             if (int(s->items.size()) < cuts || int(f->items.size()) < cuts)
                 return Variant::ofShort(4);
             std::vector<float> sizes(static_cast<std::size_t>(cuts)),
                 fractions(static_cast<std::size_t>(cuts));
             for (int k = 0; k < cuts; ++k) {
                 sizes[std::size_t(k)] = float(s->items[std::size_t(k)].number);
                 fractions[std::size_t(k)] = float(f->items[std::size_t(k)].number);
             }
             if (PutStreamPSD(stream, solid, cuts, sizes.data(), fractions.data()) != 1)
                 return Variant::ofShort(6);
             // The engine normalised and sorted them: the caller's arrays come back so.
             for (int k = 0; k < cuts; ++k) {
                 s->items[std::size_t(k)].number = sizes[std::size_t(k)];
                 f->items[std::size_t(k)].number = fractions[std::size_t(k)];
             }
             a.markWritten(3);
             a.markWritten(4);
             return Variant::ofShort(0);
         }},
        {"GetSolids",
         [](S&, Args& a) {
             VariantArray* ids = a.has(0) && a[0].array && a[0].array->element == VarType::Short
                                     ? a[0].array.get()
                                     : nullptr;
             if (!ids)
                 return Variant::ofShort(-1);
             short solids[20] = {};
             const short count = GetSolidCompIDs(solids);
             const int room = int(ids->items.size());
             for (int k = 0; k < count && k < room; ++k)
                 ids->items[std::size_t(k)].number = solids[k];
             a.markWritten(0);
             return Variant::ofShort(room < count ? -4 : count);
         }},
        {"PutSolidFlag",
         [](S&, Args& a) {
             const short count = a.shortAt(0), flag = a.shortAt(2);
             if ((flag != 0 && flag != 1) || count < 0)
                 return Variant::ofShort(-1);
             if (count == 0)
                 return Variant::ofShort(0);
             const VariantArray* ids =
                 a.has(1) && a[1].array && a[1].array->element == VarType::Short ? a[1].array.get()
                                                                                 : nullptr;
             if (!ids)
                 return Variant::ofShort(-1);
             if (int(ids->items.size()) < count)
                 return Variant::ofShort(-2);
             std::vector<short> list(static_cast<std::size_t>(count));
             for (int k = 0; k < count; ++k)
                 list[std::size_t(k)] = short(ids->items[std::size_t(k)].number);
             return Variant::ofShort(PutSolidCompIDs(count, flag == 1, list.data()));
         }},
    };
    return table;
}

// ---- CCurUnitOp ----

class CCurUnitOp : public AutomationClass<CCurUnitOp>
{
public:
    const char* className() const override { return "CCurUnitOp"; }
    static const std::vector<AutomationMethod<CCurUnitOp>>& methods();
};

Variant slotIds(Args& a, const SINPUTS* buffer)
{
    if (!a.arrayAt(0, VarType::Short) || !buffer)
        return Variant::ofShort(0);
    VariantArray* ids = a.arrayAt(0, VarType::Short);
    const int n = std::min(ids->upper(), NumSlots);
    int count = 0;
    for (int k = 1; k <= n && buffer->id[k - 1] > 0; ++k, ++count)
        ids->at(k)->number = buffer->id[k - 1];
    a.markWritten(0);
    return Variant::ofShort(count);
}

// The reactor's phase content (ReactorLiquid or ReactorVapor) into elements 1..n of argument 0:
// only for the unit being calculated when it is a kinetic or a batch reactor, whose record is read
// into the shared unit-record buffer.
Variant reactorPhase(Args& a, const float* flows)
{
    const auto unit = short(uspec[1] + 0.1f);
    if (geteqp(unit) != 0)
        return Variant::ofShort(0);
    const std::string code(ebuff->type_code, sizeof ebuff->type_code);
    if (!tav::iequals(code, "KREA") && !tav::iequals(code, "BREA"))
        return Variant::ofShort(0);
    const int written = writeFloatItems(a, 0, flows, std::min<int>(nc, 200));
    return Variant::ofShort(std::max(written, 0));
}

int runTimeMessages(const Variant& v)
{
    if (v.type == VarType::Text) {
        dspmsg("%s", v.text.c_str());
        return 1;
    }
    if (v.type != VarType::Array || !v.array || v.array->element != VarType::Text)
        return 0;
    for (const Variant& line : v.array->items)
        dspmsg("%s", line.text.c_str());
    return int(v.array->items.size());
}

const std::vector<AutomationMethod<CCurUnitOp>>& CCurUnitOp::methods()
{
    using C = CCurUnitOp;
    static const std::vector<AutomationMethod<C>> table = {
        {"GetNoOfInlets", [](C&, Args&) { return Variant::ofShort(nsin); }},
        {"GetInletIDs", [](C&, Args& a) { return slotIds(a, sinp); }},
        {"GetNoOfOutlets", [](C&, Args&) { return Variant::ofShort(nsout); }},
        {"GetOutletIDs", [](C&, Args& a) { return slotIds(a, sout); }},
        {"GetCurUnitOpID", [](C&, Args&) { return Variant::ofShort(int(uspec[1] + 0.5f)); }},
        {"GetLoopCount", [](C&, Args&) { return Variant::ofLong(klp); }},
        {"GetLoopLimit", [](C&, Args&) { return Variant::ofLong(loopmax); }},
        {"GetRerunFlowsheetFlag", [](C&, Args&) { return Variant::ofShort(RerunFlag); }},
        {"SetRerunFlowsheetFlag",
         [](C&, Args& a) {
             const short before = RerunFlag;
             RerunFlag = a.shortAt(0);
             return Variant::ofShort(before);
         }},
        {"GetReactorLiquidPhase", [](C&, Args& a) { return reactorPhase(a, ReactorLiquid); }},
        {"GetReactorVaporPhase", [](C&, Args& a) { return reactorPhase(a, ReactorVapor); }},
        {"SetRunTimeMessage",
         [](C&, Args& a) { return Variant::ofShort(a.has(0) ? runTimeMessages(a[0]) : 0); }},
    };
    return table;
}

// ---- CEngUnitConversion ----

class CEngUnitConversion : public AutomationClass<CEngUnitConversion>
{
public:
    const char* className() const override { return "CEngUnitConversion"; }
    static const std::vector<AutomationMethod<CEngUnitConversion>>& methods();
};

const std::vector<AutomationMethod<CEngUnitConversion>>& CEngUnitConversion::methods()
{
    using U = CEngUnitConversion;
    static const std::vector<AutomationMethod<U>> table = {
        {"FromInternalUnitToCurUserUnit",
         [](U&, Args& a) {
             const short code = a.shortAt(0);
             if (code < 1 || code > 40)
                 return Variant::ofShort(0);
             a.set(2, Variant::ofFloat(Get_Eng_Field(a.doubleAt(1), code)));
             a.set(3, Variant::ofText(Get_Eng_Str(code)));
             return Variant::ofShort(1);
         }},
        {"FromCurUserUnitToInternalUnit",
         [](U&, Args& a) {
             const short code = a.shortAt(0);
             if (code < 1 || code > 40)
                 return Variant::ofShort(0);
             a.set(2, Variant::ofFloat(Put_Eng_Field(a.doubleAt(1), code)));
             return Variant::ofShort(1);
         }},
    };
    return table;
}

// ---- CStreamUnitConversion and CStreamProperty ----

class CStreamUnitConversion : public AutomationClass<CStreamUnitConversion>
{
public:
    const char* className() const override { return "CStreamUnitConversion"; }
    static const std::vector<AutomationMethod<CStreamUnitConversion>>& methods();

    int state = 0; ///< 0 nothing, 1 defined in user units, 2 in internal units
    short basis = -1;
    StreamValues stream;
};

const std::vector<AutomationMethod<CStreamUnitConversion>>& CStreamUnitConversion::methods()
{
    using U = CStreamUnitConversion;
    static const std::vector<AutomationMethod<U>> table = {
        {"DefineStreamInCurUserUnit",
         [](U& u, Args& a) {
             if (View_Flow_Unit == 16)
                 return Variant::ofShort(0);
             u.state = 1;
             u.stream = StreamValues();
             const int read = readFloatItems(a, 5, u.stream.flows, nc);
             if (read < 0)
                 return Variant::ofShort(0);
             u.stream.T = float(a.doubleAt(0));
             u.stream.P = float(a.doubleAt(1));
             u.stream.H = float(a.doubleAt(2));
             u.stream.total = float(a.doubleAt(3));
             u.basis = a.shortAt(4);
             return Variant::ofShort(read);
         }},
        {"GetStreamInInternalUnit",
         [](U& u, Args& a) {
             if (u.state != 1 || !a.arrayAt(4, VarType::Float))
                 return Variant::ofShort(0);
             StreamValues internal;
             ConvertStreamToInternalUnit(short(u.basis - 1), u.stream.flows, u.stream.total,
                                         u.stream.T, u.stream.P, u.stream.H, internal.flows,
                                         &internal.total, &internal.T, &internal.P, &internal.H);
             a.set(0, Variant::ofFloat(internal.T));
             a.set(1, Variant::ofFloat(internal.P));
             a.set(2, Variant::ofFloat(internal.H));
             a.set(3, Variant::ofFloat(internal.total));
             u.state = 0;
             return Variant::ofShort(std::max(writeFloatItems(a, 4, internal.flows, nc), 0));
         }},
        {"GetStreamInCurUserUnit",
         [](U& u, Args& a) {
             if (View_Flow_Unit == 16 || u.state != 2 || !a.arrayAt(7, VarType::Float))
                 return Variant::ofShort(0);
             float values[MaxComponents] = {}, mole = 0, mass = 0, liquid = 0, vapour = 0, T = 0,
                   P = 0, H = 0;
             ConvertStreamToUserUnit(u.stream.flows, u.stream.T, u.stream.P, u.stream.H, values,
                                     &mole, &mass, &liquid, &vapour, &T, &P, &H);
             const float outputs[] = {T, P, H, mole, mass, liquid, vapour};
             for (std::size_t k = 0; k < 7; ++k)
                 a.set(k, Variant::ofFloat(outputs[k]));
             u.state = 0;
             return Variant::ofShort(std::max(writeFloatItems(a, 7, values, nc), 0));
         }},
        {"DefineStreamInInternalUnit",
         [](U& u, Args& a) {
             u.state = 2;
             u.stream = StreamValues();
             const int read = readFloatItems(a, 3, u.stream.flows, nc);
             if (read < 0)
                 return Variant::ofShort(0);
             u.stream.T = float(a.doubleAt(0));
             u.stream.P = float(a.doubleAt(1));
             u.stream.H = float(a.doubleAt(2));
             return Variant::ofShort(read);
         }},
        {"GetCurUserUnitString", [](U&, Args& a) { return userUnitTexts(a); }},
    };
    return table;
}

class CStreamProperty : public AutomationClass<CStreamProperty>
{
public:
    const char* className() const override { return "CStreamProperty"; }
    static const std::vector<AutomationMethod<CStreamProperty>>& methods();

    bool defined = false;
    StreamValues stream;
};

const std::vector<AutomationMethod<CStreamProperty>>& CStreamProperty::methods()
{
    using P = CStreamProperty;
    static const std::vector<AutomationMethod<P>> table = {
        {"GetNoOfComponents", [](P&, Args&) { return Variant::ofShort(nc); }},
        {"DefineStream",
         [](P& p, Args& a) {
             if (!a.arrayAt(4, VarType::Float))
                 return Variant::ofShort(0);
             std::fill(std::begin(p.stream.flows), std::end(p.stream.flows), 0.0f);
             const int read = readFloatItems(a, 4, p.stream.flows, nc);
             p.defined = read > 0;
             if (p.defined) {
                 p.stream.T = float(a.doubleAt(0));
                 p.stream.P = float(a.doubleAt(1));
                 p.stream.vf = float(a.doubleAt(2));
                 p.stream.H = float(a.doubleAt(3));
             } else {
                 p.stream = StreamValues();
             }
             return Variant::ofShort(read);
         }},
        {"GetStreamProperty",
         [](P& p, Args& a) {
             if (!p.defined)
                 return Variant::ofFloat(0);
             return Variant::ofFloat(Get_Stream_Property(p.stream.flows, p.stream.T, p.stream.P,
                                                         p.stream.vf, p.stream.H, a.shortAt(0)));
         }},
        {"GetStreamPropertiesInUserUnits",
         [](P&, Args& a) {
             constexpr int Places = 100;
             float values[Places] = {};
             std::vector<std::array<char, 64>> texts(Places);
             std::vector<char*> labels;
             for (auto& t : texts) {
                 t.fill('\0');
                 labels.push_back(t.data());
             }
             if (GetStreamIDPropsInUserUnits(a.shortAt(0), values, labels.data()) == 0)
                 return Variant::ofShort(0);
             VariantArray* out = a.arrayAt(1, VarType::Float);
             if (!out)
                 return Variant::ofShort(0);
             const int m = std::min(out->upper(), 99);
             for (int k = 1; k <= m; ++k)
                 out->at(k)->number = k <= 68 ? values[k] : 0.0;
             a.markWritten(1);
             if (VariantArray* units = a.arrayAt(2, VarType::Text)) {
                 for (int k = 1; k <= std::min(units->upper(), 99); ++k)
                     units->at(k)->text =
                         k <= 68 ? std::string(labels[std::size_t(k)]) : std::string();
                 a.markWritten(2);
             }
             return Variant::ofShort(std::max(m, 0));
         }},
    };
    return table;
}

const bool s_registered = [] {
    registerAutomationClass("CStreamUnitConversion",
                            [] { return std::make_shared<CStreamUnitConversion>(); });
    registerAutomationClass("CStreamProperty", [] { return std::make_shared<CStreamProperty>(); });
    registerAutomationClass("CStreamInfo", [] { return std::make_shared<CStreamInfo>(); });
    registerAutomationClass("CCurUnitOp", [] { return std::make_shared<CCurUnitOp>(); });
    registerAutomationClass("CEngUnitConversion",
                            [] { return std::make_shared<CEngUnitConversion>(); });
    return true;
}();

} // namespace
} // namespace tav::xls

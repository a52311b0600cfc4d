// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Operator-training gets and puts of stream and unit variables and the queue of puts made while
/// a run is in progress.
#include "services/opc/OtsVariables.h"

#include "compmgmt/reflsh.h"
#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/eqpvars.h"
#include "engine/jobpaths.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/StdLiquidVolume.h"
#include "engine/props/StreamProperty.h"
#include "engine/reccopies.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "platform/Host.h"
#include "services/checks/InputDomains.h"
#include "services/checks/UnitChecks.h"
#include "services/jobfiles/DescribedUnits.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <string>
#include <vector>

int nPendingVariables = 0;

namespace {

/// Message 651: the stream cannot be scaled to the total asked for.
constexpr short ScaleNotPositive = 651;
/// Unit type of the spreadsheet unit, whose own puts take effect at once.
constexpr short SpreadsheetUnitType = tav::unitCode(tav::UnitType::Excel);
/// Flash-mode marks of an enthalpy-pressure re-flash.
constexpr short PressureGiven = 1, UserEnthalpyGiven = 99;

std::array<PendingVariable*, MaxPendingVariables> s_pending {};

/// The component position and kind of a negative code: 0 mole, 1 mass, 2 liquid volume.
struct ComponentCode
{
    int position;
    int kind;
};

ComponentCode decodeComponent(short code)
{
    const int k = -int(code) - 1;
    if (k >= 400)
        return {k - 400, 2};
    if (k >= 200)
        return {k - 200, 1};
    return {k, 0};
}

/// True when a put made now waits for the end of the time step: a run is in progress and the
/// unit being calculated is not a spreadsheet unit.
bool mustQueue()
{
    if (while_run_sim() == 0)
        return false;
    const short unit = short(uspec[1]);
    if (unit > 0) {
        EBUFFER rec {};
        if (tav::findUnitRec(unit, rec) && rec.id == unit && rec.type == SpreadsheetUnitType)
            return false;
    }
    return true;
}

short apply(const PendingVariable& p)
{
    if (p.kind == 1)
        return p.userUnit ? PutEqpVarValueInUserUnit(p.id, p.variable, p.value)
                          : PutEqpVarValue(p.id, p.variable, p.value);
    return p.userUnit ? PutStreamVarValueInUserUnit(p.id, p.variable, p.value)
                      : PutStreamVarValue(p.id, p.variable, p.value);
}

short queueOrApply(
    short kind, short id, short variable, double value, short userUnit, const char* caller)
{
    if (nPendingVariables >= MaxPendingVariables) {
        const std::string text = std::string("Too many variables in ") + caller;
        tav::host().messageBox(text, "TAVRINO", tav::MbOk);
    }
    const PendingVariable put {kind, id, variable, value, userUnit};
    if (mustQueue() && nPendingVariables < MaxPendingVariables) {
        auto* entry = static_cast<PendingVariable*>(dmalloc(sizeof(PendingVariable)));
        if (entry) {
            *entry = put;
            s_pending[std::size_t(nPendingVariables++)] = entry;
            return 0;
        }
    }
    return apply(put);
}

/// Copies the stored stream into the unit working set's inlet and outlet slots that hold it.
void followInSlots(const SBUFFER& s)
{
    const auto copy = [&s](SINPUTS* slots, short used) {
        if (!slots)
            return;
        for (int k = 0; k < std::min<int>(used, NumSlots); ++k) {
            if (slots->id[k] != s.id)
                continue;
            std::copy(s.comp_flow, s.comp_flow + std::clamp<int>(nc, 0, 200), slots->comp[k]);
            slots->flow[k] = s.total_flow;
            slots->enth[k] = s.enthalpy;
            slots->temp[k] = s.temperature;
            slots->pres[k] = s.pressure;
            slots->vfrac[k] = s.vapor_fraction;
            return;
        }
    };
    copy(sinp, nsin);
    copy(sout, nsout);
}

/// A conversion from the user's unit that is linear in the value, at the value 0 too: the
/// conversions keep an exact 0 as "not given", so 0 is taken on the line through 0.5 and 1.
template <typename Convert>
double linearAtZero(Convert convert, double value)
{
    if (value != 0.0)
        return double(convert(value));
    return 2.0 * double(convert(0.5)) - double(convert(1.0));
}

} // namespace

double userTemperature(double value)
{
    return linearAtZero(Put_Temperature, value);
}

double userPressure(double value)
{
    return linearAtZero(Put_Pressure, value);
}

namespace {

/// A unit's value handed over from outside (the automation objects, the tag server) passes the
/// check a job file's value passes: a number that is not finite is refused at once, and a
/// parameter (1 to 250) that the parameter tables refuse once it is written is written back as it
/// was, the refusal told. 1 when refused, else the put's own answer.
short checkedUnitPut(
    short id, short variable, double value, short userUnit, const char* caller, bool queue)
{
    const auto refuse = [caller](const std::string& why) {
        tav::host().messageBox(std::string(caller) + ": " + why, "TAVRINO",
                               tav::MbOk | tav::MbIconWarning);
        return short(1);
    };
    if (const std::string fault = unitVariableFault(id, variable); !fault.empty())
        return refuse(fault + "; nothing was written.");
    EBUFFER before {};
    if (!std::isfinite(value)) {
        (void)Get_Unit_Rec(&before, id);
        return refuse(tav::checks::namedParameterValue(id, before.type, variable, value) +
                      ", not a finite number; the unit keeps its value.");
    }
    const bool parameter = variable >= 2 && variable <= 250 && id > 0 &&
                           Get_Unit_Rec(&before, id) == 0 && before.type > 0;
    // Why the unit's record as the put leaves it is refused ("" when it is not), and whether
    // the check itself failed.
    bool checkFailed = false;
    const auto refusalOf = [&](const EBUFFER& after) -> std::string {
        try {
            // Refused as a record being written is refused, and as the data check refuses a
            // record of a run (a code that is none of the parameter's codes, 7.5 for a whole
            // code): only what this value makes newly refused, never a refusal the unit held
            // before.
            const auto newlyRefused = [&](bool complete) {
                return tav::checks::domainRefuses(after, variable, complete) &&
                       !tav::checks::domainRefuses(before, variable, complete);
            };
            const bool asWritten = newlyRefused(false);
            std::string why;
            if (!std::isfinite(after.params[variable - 1]) || asWritten || newlyRefused(true)) {
                why = "not a finite number";
                for (const std::string& text : tav::checks::domainRefusals(after, !asWritten))
                    if (text.find("parameter " + std::to_string(variable) + " ") !=
                        std::string::npos)
                        why = text;
            } else if (const std::vector<std::string> errors =
                           tav::checks::newCheckErrors(before, after);
                       !errors.empty()) {
                // And as the unit's check of the data check judges it: a target that is no
                // unit or stream of the job, a variable its target has none of.
                why = errors.front();
            }
            while (!why.empty() && why.back() == '.')
                why.pop_back();
            return why;
        } catch (const std::exception& error) {
            checkFailed = true;
            return error.what();
        }
    };
    const auto refused = [&](const std::string& why) {
        tav::host().messageBox(
            std::string(caller) + ": " + why + (checkFailed ? "" : "; the unit keeps its value."),
            "TAVRINO", tav::MbOk | (checkFailed ? tav::MbIconError : tav::MbIconWarning));
        return short(1);
    };
    // A put made during a run waits for the end of the time step: it is judged now, on the
    // record it will leave, so that a value the job's check refuses is never queued (nothing
    // would judge it when the queue is applied).
    if (queue && parameter && mustQueue()) {
        EBUFFER trial = before;
        if (EqpRecordAfterPut(trial, id, variable, value, userUnit))
            if (const std::string why = refusalOf(trial); !why.empty())
                return refused(why);
    }
    const int queued = nPendingVariables;
    const PendingVariable put {1, id, variable, value, userUnit};
    const short result =
        queue ? queueOrApply(1, id, variable, value, userUnit, caller) : apply(put);
    if (!parameter || nPendingVariables != queued)
        return result;
    EBUFFER after {};
    if (Get_Unit_Rec(&after, id) != 0)
        return result;
    if (const std::string why = refusalOf(after); !why.empty()) {
        Put_Unit_Rec(&before, id);
        return refused(why);
    }
    // A value handed over is no value of the job description's line for the unit; outside a
    // run it leaves the unit, and every unit after it, waiting for a calculation, as an edit of
    // its form does.
    if (std::memcmp(after.params, before.params, sizeof after.params) != 0) {
        tav::forgetDescribedUnit(Get_Job_File(""), infile, id);
        if (while_run_sim() == 0 && Dynamics == 0 && after.new_flag == 0) {
            after.new_flag = 1;
            Put_Unit_Rec(&after, id);
        }
    }
    return result;
}

} // namespace

std::string unitIdFault(short id)
{
    // Looked up without creating: a read of the record table makes a record for an unknown id,
    // and a refused call writes nothing to the job.
    EBUFFER rec {};
    if (id < 1 || !tav::findUnitRec(id, rec) || rec.id != id || rec.type <= 0)
        return "there is no unit " + std::to_string(id) + " in the job";
    return "";
}

std::string streamIdFault(short id)
{
    SBUFFER record {};
    if (id < 1 || !tav::findStreamRec(id, record))
        return "there is no stream " + std::to_string(id) + " in the job";
    return "";
}

std::string unitVariableFault(short id, short variable)
{
    if (std::string fault = unitIdFault(id); !fault.empty())
        return fault;
    EBUFFER rec {};
    Get_Unit_Rec(&rec, id);
    if (!IsEqpVar(rec.type, variable))
        return "unit " + std::to_string(id) + " has no variable " + std::to_string(variable) +
               " (its parameters are 1 to 250)";
    return "";
}

std::string streamVariableFault(short id, short code)
{
    if (std::string fault = streamIdFault(id); !fault.empty())
        return fault;
    if (code < 0) {
        const ComponentCode c = decodeComponent(code);
        if (c.position < 0 || c.position >= nc || c.position >= 200)
            return "the code " + std::to_string(code) + " names component " +
                   std::to_string(c.position + 1) + "; the job has " + std::to_string(nc);
    }
    if (code == 0 || code >= StreamPropCount)
        return "a stream has no property " + std::to_string(code) + " (its properties are 1 to " +
               std::to_string(StreamPropCount - 1) + ", a component's flow a negative code)";
    return "";
}

short CheckedPutEqpVarValue(
    short id, short variable, double value, short userUnit, const char* caller)
{
    return checkedUnitPut(id, variable, value, userUnit, caller, false);
}

short OTSPutEqpVarValue(short id, short variable, double value)
{
    return checkedUnitPut(id, variable, value, 0, "OTSPutEqpVarValue", true);
}

short OTSPutEqpVarValueInUserUnit(short id, short variable, double value)
{
    return checkedUnitPut(id, variable, value, 1, "OTSPutEqpVarValueInUserUnit", true);
}

namespace {

/// A stream put that names no stream of the job, or a value the stream cannot take, is refused
/// when it is made, not found by the run, and the refusal is shown naming the call.
bool streamPutRefused(short id, short code, double value, bool userUnit, const char* caller)
{
    std::string why = streamVariableFault(id, code);
    // Only the conditions and the flows are put: the other properties follow from them.
    if (why.empty() && code > PropActualVolume)
        why = "stream property " + std::to_string(code) +
              " cannot be put (the properties put are 1 to " + std::to_string(PropActualVolume) +
              ", a component's flow a negative code)";
    if (why.empty())
        if (const std::string refused = refusedStreamValue(code, value, userUnit); !refused.empty())
            why = "the value of stream " + std::to_string(id) + " property " +
                  std::to_string(code) + " " + refused;
    if (why.empty())
        return false;
    tav::host().messageBox(std::string(caller) + ": " + why + "; nothing was written.", "TAVRINO",
                           tav::MbOk | tav::MbIconWarning);
    return true;
}

} // namespace

short OTSPutStreamVarValue(short id, short code, double value)
{
    if (streamPutRefused(id, code, value, false, "OTSPutStreamVarValue"))
        return 1;
    return queueOrApply(0, id, code, value, 0, "OTSPutStreamVarValue");
}

short OTSPutStreamVarValueInUserUnit(short id, short code, double value)
{
    if (streamPutRefused(id, code, value, true, "OTSPutStreamVarValueInUserUnit"))
        return 1;
    // The message names the internal-unit put here too, as the operators know it.
    return queueOrApply(0, id, code, value, 1, "OTSPutStreamVarValue");
}

bool outletNotCalculated(const SBUFFER& s)
{
    return s.from_unit > 0 && streamNotCalculated(s);
}

double OTSGetStreamVarValue(short id, short code)
{
    SBUFFER s {};
    ELEB e {};
    OTS_Get_StrSpecies_Rec(&s, &e, id);
    if (outletNotCalculated(s))
        return std::numeric_limits<double>::quiet_NaN();
    return Get_Stream_Property(s.comp_flow, s.temperature, s.pressure, s.vapor_fraction, s.enthalpy,
                               code);
}

double OTSGetStreamVarValueInUserUnit(short id, short code)
{
    const double value = OTSGetStreamVarValue(id, code);
    const float mw = code >= 60 ? Solid_Mw : code >= 41 ? Liq_Mw : code >= 26 ? Vap_Mw : Total_Mw;
    return Show_Stream_Property(value, mw, code);
}

short PutStreamVarValue(short id, short code, double value)
{
    if (id < 1)
        return 1;
    SBUFFER s {};
    if (Get_Stream_Rec(&s, id) != 0 || s.id != id)
        return 1;
    const SBUFFER before = s;
    double reference = s.total_flow;
    if (code < 0) {
        const ComponentCode c = decodeComponent(code);
        // A component that the job does not have is no part of the record.
        if (c.position < 0 || c.position >= nc || c.position >= 200)
            return 1;
        double flow = value;
        if (c.kind == 1)
            flow = cmp[c.position] && cmp[c.position]->mw > 0.0f
                       ? value / double(cmp[c.position]->mw)
                       : 0.0;
        else if (c.kind == 2)
            flow = value / (double(bpi(short(c.position))) * bpiConv);
        s.comp_flow[c.position] = float(flow);
        s.total_flow = vadd(s.comp_flow, nc);
    } else if (code == 1) {
        s.temperature = float(value);
    } else if (code == 2) {
        s.pressure = float(value);
    } else if (code == 3) {
        s.vapor_fraction = float(value);
    } else if (code == 4) {
        s.enthalpy = float(value);
        s.pres_given = PressureGiven;
        s.enth_given = UserEnthalpyGiven;
    }
    Put_Stream_Rec(&s, id);
    if (code <= 4) {
        reflsh(id);
    } else {
        if (code == 6)
            reference = double(mweight(s.comp_flow)) * reference;
        else if (code >= 7 && code <= 9)
            reference = Get_Stream_Property(s.comp_flow, s.temperature, s.pressure,
                                            s.vapor_fraction, s.enthalpy, code);
        const short negative = value < 0.0 ? 1 : 0;
        double factor = std::max(std::fabs(value), 1e-10) / (reference + 1e-15);
        if (!(float(factor) > zero)) {
            DLL_prnmsg(ScaleNotPositive);
            factor = 1e-10;
        }
        xscale(id, factor);
        Get_Stream_Rec(&s, id);
        s.reverse_flow = negative;
        Put_Stream_Rec(&s, id);
    }
    if (while_run_sim() != 0) {
        Get_Stream_Rec(&s, id);
        followInSlots(s);
    } else if (Dynamics == 0 && Get_Stream_Rec(&s, id) == 0 &&
               (std::memcmp(before.comp_flow, s.comp_flow, sizeof s.comp_flow) != 0 ||
                before.temperature != s.temperature || before.pressure != s.pressure ||
                before.vapor_fraction != s.vapor_fraction || before.enthalpy != s.enthalpy)) {
        // A stream given new values outside a run leaves the unit it feeds, and every unit
        // after it, waiting for a calculation: their numbers are those of the stream as it was.
        s.new_flag = 1;
        Put_Stream_Rec(&s, id);
        EBUFFER fed {};
        if (s.to_unit > 0 && Get_Unit_Rec(&fed, s.to_unit) == 0 && fed.new_flag == 0) {
            fed.new_flag = 1;
            Put_Unit_Rec(&fed, s.to_unit);
        }
    }
    return 0;
}

bool streamValueFromUserUnit(short code, double value, double& internal)
{
    internal = value;
    if (code < 0) {
        switch (decodeComponent(code).kind) {
        case 0:
            internal = Put_Mole_Rate(value);
            break;
        case 1:
            internal = Put_Mass_Rate(value);
            break;
        default:
            internal = Put_Liq_Vol_Rate(value);
            break;
        }
        return true;
    }
    switch (code) {
    case 1:
        internal = userTemperature(value);
        return true;
    case 2:
        internal = userPressure(value);
        return true;
    case 3:
        return true;
    case 4:
        internal = Put_Heat_Rate(value);
        return true;
    case 5:
    case 6:
        internal = Put_Mass_Rate(value);
        return true;
    case 7:
        internal = Put_Liq_Vol_Rate(value);
        return true;
    case 8:
    case 9:
        internal = Put_Vap_Vol_Rate(value);
        return true;
    default:
        return false;
    }
}

std::string refusedStreamValue(short code, double value, bool userUnit)
{
    if (!std::isfinite(value))
        return "is not a finite number";
    if (std::fabs(value) > double(FLT_MAX))
        return "is out of the range of the tag's type";
    double v = value;
    if (userUnit && !streamValueFromUserUnit(code, value, v))
        return std::string();
    if (!std::isfinite(v) || std::fabs(v) > double(FLT_MAX))
        return "is out of the range of the tag's type";
    if (code == 1 && !(v > 0.0))
        return "is below absolute zero";
    if (code == 2 && !(v > 0.0))
        return "is not above zero absolute pressure";
    if (code == 3 && !(v >= 0.0 && v <= 1.0))
        return "is not a vapour fraction from 0 to 1";
    // No flow an outside caller gives is negative: a component's flow never is, and a feed's
    // total below zero would be scaled to its size, the run then taking the stream as flowing
    // forwards at that rate.
    if ((code < 0 || (code >= 5 && code <= 9)) && v < 0.0)
        return "is a negative flow";
    // The domains of the quantities, as a job's description and its units' parameters have
    // them (a temperature of 1e30 R is no state a stream can be in).
    const char* quantity = code == 1                                     ? "temperature"
                           : code == 2                                   ? "pressure"
                           : code == 4                                   ? "heat-duty"
                           : code < 0 && decodeComponent(code).kind == 0 ? "mole-flow"
                           : code < 0 && decodeComponent(code).kind == 1 ? "mass-flow"
                           : code == 5                                   ? "mole-flow"
                           : code == 6                                   ? "mass-flow"
                                                                         : nullptr;
    if (quantity)
        if (const tav::checks::QuantityDomain* q = tav::checks::domainTable().quantity(quantity);
            q && !q->domain.contains(v))
            return "is outside the domain of a " + std::string(quantity) + ", " + q->domain.text +
                   (q->unit.empty() || q->unit == "-" ? std::string() : " " + q->unit);
    return std::string();
}

short PutStreamVarValueInUserUnit(short id, short code, double value)
{
    double v = value;
    if (!streamValueFromUserUnit(code, value, v))
        return 1;
    return PutStreamVarValue(id, code, v);
}

void OTSProcessAllPendingVariables()
{
    for (int k = 0; k < nPendingVariables; ++k) {
        PendingVariable*& entry = s_pending[std::size_t(k)];
        if (entry)
            apply(*entry);
        dfree(entry);
        entry = nullptr;
    }
    nPendingVariables = 0;
}

void FreeProcessAllPendingVariables()
{
    for (int k = 0; k < nPendingVariables; ++k) {
        dfree(s_pending[std::size_t(k)]);
        s_pending[std::size_t(k)] = nullptr;
    }
    nPendingVariables = 0;
}

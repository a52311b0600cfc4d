// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Registry scan, server loading, the material object and the engine's calls into the package.
#include "capeopen/client/PackageUse.h"

#include "capeopen/client/Package10.h"
#include "capeopen/client/ServerLibrary.h"
#include "capeopen/interfaces/CapeThermo093.h"
#include "capeopen/matcls/COMatObj.h"
#include "capeopen/thmsys/COThmSys.h"
#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/formstate.h"
#include "engine/jobreset.h"
#include "engine/thermo/CapeOpenCalls.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"
#include "platform/DynLib.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/Registry.h"
#include "resources/sharedres/ResourceChain.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <strings.h>
#include <utility>

namespace tav::capeopen {
namespace {

using namespace tav::co;
using tav::reg::Hive;

constexpr double RankinePerKelvin = 1.8;
constexpr double PaPerPsi = tav::PaPerPsia;
constexpr double JPerMolPerBtuPerLbmol = 2.326;
constexpr double ReferenceT = 536.67; // R
constexpr double ReferenceP = 1e-05;  // psia
constexpr const char* VapourPhase = "Vapor";
constexpr const char* LiquidPhase = "Liquid";
constexpr const char* OverallPhase = "Overall";
/// The thermo system's server library, beside the program, when no registration names one.
constexpr const char* ThermoSystemServerFile = "libVQXThmSys.so";

/// The material template's server library, beside the program, when no registration names one.
constexpr const char* MaterialServerFile = "libVQXMatCls.so";

/// A value the client marks as not yet calculated before it asks the package for it: what the
/// package does not set stays unknown.
const double NotCalculated = std::numeric_limits<double>::quiet_NaN();

bool calculated(const CapeArrayDouble& values)
{
    return !values.empty() &&
           std::none_of(values.begin(), values.end(), [](double v) { return std::isnan(v); });
}

/// The job's loaded package: the library, the package object and its material object.
struct Loaded
{
    std::unique_ptr<DynLib> library;
    ICapeUnknown* package = nullptr;
    ICapeThermoPropertyPackage* package10 = nullptr; ///< the package through the 1.0 calls
    ICOMatObj* material = nullptr;                   ///< made by the material template
    ICapeThermoMaterial* view = nullptr;             ///< its 1.1 view, the engine's material object
    std::string progId;                              ///< the package's
    CapeArrayString ids;                             ///< the package's component identifiers
    std::vector<int> packageIndex; ///< per job component: its index in the package, or -1
    std::size_t packageCount = 0;
    bool twoPhaseK = false; ///< the package calculates K-values itself
    std::vector<double> offsets;
    std::string name; ///< the package's registered name, for messages
};

Loaded& loaded()
{
    static Loaded l;
    return l;
}

std::string classKey(const std::string& clsid)
{
    return "CLSID\\" + clsid;
}

/// The package made by the last createPackage while the one before it is kept for a rollback.
Loaded& previous()
{
    static Loaded p;
    return p;
}

void releaseMaterialOf(Loaded& l)
{
    if (l.material && l.package)
        if (auto* context =
                ask<ICapeThermoMaterialContext>(l.package, IID_ICapeThermoMaterialContext)) {
            context->UnsetMaterial();
            context->Release();
        }
    if (l.view)
        l.view->Release();
    l.view = nullptr;
    if (l.material)
        l.material->Release();
    l.material = nullptr;
}

/// Releases a holder's material object and package and closes its library.
void releaseLoaded(Loaded& l)
{
    releaseMaterialOf(l);
    if (l.package10)
        l.package10->Release();
    l.package10 = nullptr;
    l.ids.clear();
    if (l.package) {
        if (auto* utilities = ask<ICapeUtilities>(l.package, IID_ICapeUtilities)) {
            utilities->Terminate();
            utilities->Release();
        }
        l.package->Release();
    }
    l.package = nullptr;
    l.packageIndex.clear();
    l.packageCount = 0;
    l.twoPhaseK = false;
    l.offsets.clear();
    l.library.reset();
}

/// Puts the engine's package and material object to those of the job's holder.
void publish()
{
    capeTPP = loaded().package;
    capeTMO = loaded().view;
}

void resetOnJobEnd()
{
    releasePackage();
}

const bool registered = (tav::registerJobReset(&resetOnJobEnd), true);

/// Maps each job component to the first package compound with its CAS number (ids and cas in
/// the package's order); a component the package lacks maps to -1. The material object answers
/// the identifiers as its components.
void mapJobComponents(const CapeArrayString& ids, const CapeArrayString& cas)
{
    Loaded& l = loaded();
    l.ids = ids;
    if (l.material)
        l.material->SetComponentIds(&ids);
    l.packageCount = cas.size();
    l.packageIndex.assign(std::size_t(std::max<short>(nc, 0)), -1);
    for (int k = 0; k < nc; ++k)
        for (std::size_t i = 0; i < cas.size() && l.packageIndex[std::size_t(k)] < 0; ++i)
            if (!cas[i].empty() && cas[i] == CCasNo[k])
                l.packageIndex[std::size_t(k)] = int(i);
}

/// The CAS numbers of the package's compound list that are given, for as many compounds as it
/// has identifiers.
std::vector<std::string> givenCas(const CapeArrayString& ids, const CapeArrayString& cas)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < ids.size() && i < cas.size(); ++i)
        if (!cas[i].empty())
            out.push_back(cas[i]);
    return out;
}

std::string resourceText(unsigned id, const char* fallback)
{
    std::string text;
    return tav::res::loadString(id, text) ? text : std::string(fallback);
}

/// A job component as the component-list message names it: its name and CAS number.
std::string componentLabel(int k)
{
    char name[40] = {};
    Get_Compi_Name(short(k), name);
    std::string text(name);
    text.erase(text.find_last_not_of(' ') + 1);
    if (text.empty())
        text = std::to_string(idcom[k]);
    return text + " (" + CCasNo[k] + ")";
}

/// The job's package through the 1.0 calls, and its material object's 1.0 face.
ICapeThermoPropertyPackage* package10()
{
    return loaded().package10;
}
ICapeThermoMaterialObject* material10()
{
    return loaded().material;
}

/// The material object's phase names of a phase code: the phase of the composition ("Liquid",
/// "Vapor", "Overall") and the phase of its existence and temperature ("liquid", "vapor",
/// "Overall").
const char* compositionPhase(short phase)
{
    return phase == 0 ? LiquidPhase : (phase == 1 ? VapourPhase : OverallPhase);
}
const char* conditionPhase(short phase)
{
    return phase == 0 ? "liquid" : (phase == 1 ? "vapor" : OverallPhase);
}

/// The composition z (amounts or fractions, job order) as mole fractions in the package's order;
/// false when z holds a component the package lacks or nothing at all.
bool packageFractions(const float* z, CapeArrayDouble& x)
{
    const Loaded& l = loaded();
    x.assign(l.packageCount, 0.0);
    double sum = 0.0;
    for (int k = 0; k < nc; ++k) {
        const double v = z[k] > 0.0f ? double(z[k]) : 0.0;
        if (v > 0.0 && l.packageIndex[std::size_t(k)] < 0)
            return false;
        if (v > 0.0)
            x[std::size_t(l.packageIndex[std::size_t(k)])] = v;
        sum += v;
    }
    if (sum <= 0.0)
        return false;
    for (double& v : x)
        v /= sum;
    return true;
}

/// Fills the material object with the composition z at T [R] and P [psia] for phase (0 liquid,
/// 1 vapour, any other code the overall phase): its mole fractions, existence, temperature and
/// the overall temperature and pressure, by `SetProp`. What the package set for that phase
/// before is forgotten. False (nothing set) when z holds a component the package lacks or
/// nothing at all.
bool co_setMaterialState(const float* z, double T, double P, short phase)
{
    Loaded& l = loaded();
    CapeArrayDouble x;
    if (!l.package10 || !l.material || !packageFractions(z, x))
        return false;
    ICapeThermoMaterialObject* mo = material10();
    const CapeArrayString none;
    mo->SetProp("fraction", compositionPhase(phase), none, "", "mole", x);
    mo->SetProp("phaseExistance", conditionPhase(phase), none, "pure", "", x);
    mo->SetProp("temperature", conditionPhase(phase), none, "", "", {T / RankinePerKelvin});
    mo->SetProp("temperature", OverallPhase, none, "", "", {T / RankinePerKelvin});
    mo->SetProp("pressure", OverallPhase, none, "", "", {P * PaPerPsi});
    return true;
}

/// One property of one phase of the composition z at T [R], P [psia] by the 1.0 calls: the
/// material object filled, `PropCheck`, `CalcProp` (skipped when the package reports the
/// property not valid) and `GetProp` on the molar basis ("density" on the mass basis). values
/// receives what was read back (empty when nothing). 1 when the material object could not be
/// filled or the calculation failed, else 0.
short getProp10(
    const char* property, const float* z, double T, double P, short phase, CapeArrayDouble& values)
{
    values.clear();
    if (!co_setMaterialState(z, T, P, phase))
        return 1;
    ICapeThermoPropertyPackage* pkg = package10();
    ICapeThermoMaterialObject* mo = material10();
    const char* name = phase == 0 ? "liquid" : (phase == 1 ? "vapor" : OverallPhase);
    short result = 0;
    CapeArrayBoolean valid;
    const bool skip = pkg->PropCheck(mo, {property}, &valid) == CapeOk &&
                      std::find(valid.begin(), valid.end(), 0) != valid.end();
    const char* basis = strcasecmp(property, "density") == 0 ? "mass" : "mole";
    mo->SetProp(property, name, {}, "mixture", basis, {NotCalculated});
    if (!skip && pkg->CalcProp(mo, {property}, {name}, "mixture") != CapeOk)
        result = 1;
    if (mo->GetProp(property, name, {}, "mixture", basis, &values) != CapeOk || !calculated(values))
        values.clear();
    return result;
}

/// A property of one phase (0 liquid, 1 vapour) that the package calculated; false when it
/// delivered none.
bool phaseProperty(
    short phase, const char* property, const float* z, double T, double P, CapeArrayDouble& out)
{
    return getProp10(property, z, T, P, phase, out) == 0 && !out.empty();
}

/// A property between the liquid x and the vapour y (component flows) at T [R], P [psia] by the
/// 1.0 calls: both phases filled, the vapour's phase fraction its share of the two, `CalcProp`
/// for "VaporLiquid" (the property once) and `GetProp`, with perComponent for the material
/// object's component identifiers, one value per package component
/// (values in the package's order). 1 when the call could not be made or failed, else 0.
short getVLProp10(const char* property,
                  bool perComponent,
                  const float* x,
                  const float* y,
                  double T,
                  double P,
                  CapeArrayDouble& values)
{
    values.clear();
    if (!co_setMaterialState(x, T, P, 0) || !co_setMaterialState(y, T, P, 1))
        return 1;
    ICapeThermoPropertyPackage* pkg = package10();
    ICapeThermoMaterialObject* mo = material10();
    double liquid = 0.0, vapour = 0.0;
    for (int k = 0; k < nc; ++k) {
        liquid += x[k] > 0.0f ? x[k] : 0.0f;
        vapour += y[k] > 0.0f ? y[k] : 0.0f;
    }
    mo->SetProp("phaseFraction", VapourPhase, {}, "", "mole", {vapour / (liquid + vapour)});
    // The property is asked for once: a package gives a per-component property for every
    // component in one call (and may refuse requests longer than its property list).
    CapeArrayString ids;
    if (perComponent)
        mo->get_ComponentIds(&ids);
    mo->SetProp(property, "VaporLiquid", {}, "Mixture", "mole",
                CapeArrayDouble(perComponent ? loaded().packageCount : 1, NotCalculated));
    const short result =
        pkg->CalcProp(mo, {property}, {"VaporLiquid"}, "Mixture") == CapeOk ? 0 : 1;
    if (mo->GetProp(property, "VaporLiquid", ids, "Mixture", "mole", &values) != CapeOk ||
        !calculated(values))
        values.clear();
    return result;
}

/// K-values: the package's own two-phase K-values when it offers them, else the ratio of the
/// liquid's and the vapour's fugacity coefficients.
/// The forms in which the package gives K-values: its two-phase "kvalue", the ratio of its
/// fugacity coefficients, or of the exponentials of their logarithms.
enum KForm
{
    TwoPhaseK = 0,
    FugacityK = 1,
    LogFugacityK = 2
};

short packageKValuesUntraced(int form, float* y, float* x, double T, double P, float* K);
bool propertyCallPossible(ICapeUnknown* pkg, ICapeThermoMaterial* mo);

/// K-values in one form with their codes in the history: two-phase 4375 (failed -4406),
/// fugacity coefficients 4380 and 4381 (-4411, -4412), their logarithms 4382 and 4383 (-4413,
/// -4414).
short tracedKValues(int form, float* y, float* x, double T, double P, float* K)
{
    const short start[3][2] = {{4375, 0}, {4380, 4381}, {4382, 4383}};
    const short failure[3][2] = {{4406, 0}, {4411, 4412}, {4413, 4414}};
    for (short c : start[form])
        if (c)
            addInforMsg(c);
    const short status = packageKValuesUntraced(form, y, x, T, P, K);
    if (status != 0)
        for (short c : failure[form])
            if (c)
                addInforMsg(short(-c));
    return status;
}

/// K-values of the job's model code 40: the package's own two-phase K-values when it offers
/// them, else from its fugacity coefficients.
short packageKValues(float* y, float* x, double T, double P, float* K)
{
    return tracedKValues(loaded().twoPhaseK ? TwoPhaseK : FugacityK, y, x, T, P, K);
}

/// K-values in the form the job's switches ask for, after the checks of every property call.
short packageKValuesAs(int form, float* y, float* x, double T, double P, float* K)
{
    if (form < TwoPhaseK || form > LogFugacityK)
        return 1;
    if (!propertyCallPossible(static_cast<ICapeUnknown*>(capeTPP),
                              static_cast<ICapeThermoMaterial*>(capeTMO)))
        return 1;
    return tracedKValues(form, y, x, T, P, K);
}

short packageKValuesUntraced(int form, float* y, float* x, double T, double P, float* K)
{
    Loaded& l = loaded();
    CapeArrayDouble k;
    if (form == TwoPhaseK) {
        // An empty phase takes the other's composition, as the engine's models do.
        const float* vy = std::any_of(y, y + nc, [](float v) { return v > 0.0f; }) ? y : x;
        const float* vx = std::any_of(x, x + nc, [](float v) { return v > 0.0f; }) ? x : y;
        if (getVLProp10("kvalues", true, vx, vy, T, P, k) != 0 || k.size() != l.packageCount)
            return 1;
    } else {
        // Both phases filled, the fugacity coefficients of each component in the liquid and
        // the vapour calculated together and read back per phase.
        const char* property =
            form == LogFugacityK ? "logFugacityCoefficient" : "fugacityCoefficient";
        if (!co_setMaterialState(x, T, P, 0) || !co_setMaterialState(y, T, P, 1))
            return 1;
        ICapeThermoMaterialObject* mo = material10();
        double liquid = 0.0, vapour = 0.0;
        for (int c = 0; c < nc; ++c) {
            liquid += x[c] > 0.0f ? x[c] : 0.0f;
            vapour += y[c] > 0.0f ? y[c] : 0.0f;
        }
        if (mo->SetProp("phaseFraction", VapourPhase, {}, "", "mole",
                        {vapour / (liquid + vapour)}) != CapeOk)
            return 1;
        CapeArrayString ids;
        mo->get_ComponentIds(&ids);
        for (const char* phase : {LiquidPhase, VapourPhase})
            mo->SetProp(property, phase, {}, "Mixture", "mole",
                        CapeArrayDouble(ids.size(), NotCalculated));
        const CapeArrayString props(ids.size(), property);
        if (package10()->CalcProp(mo, props, {LiquidPhase, VapourPhase}, "Mixture") != CapeOk)
            return 1;
        CapeArrayDouble phiV, phiL;
        if (mo->GetProp(property, VapourPhase, ids, "Mixture", "mole", &phiV) != CapeOk ||
            mo->GetProp(property, LiquidPhase, ids, "Mixture", "mole", &phiL) != CapeOk ||
            !calculated(phiV) || !calculated(phiL))
            return 1;
        k.assign(l.packageCount, 0.0);
        for (std::size_t i = 0; i < k.size() && i < phiV.size() && i < phiL.size(); ++i) {
            if (form == LogFugacityK)
                k[i] = std::exp(phiL[i] - phiV[i]);
            else
                k[i] = phiV[i] > 0.0 && phiL[i] > 0.0
                           ? std::exp(std::log(phiL[i]) - std::log(phiV[i]))
                           : 0.0;
        }
    }
    for (int c = 0; c < nc; ++c) {
        const int i = l.packageIndex[std::size_t(c)];
        if (i < 0 || k[std::size_t(i)] <= 0.0)
            return 1;
        K[c] = float(k[std::size_t(i)]);
    }
    return 0;
}

short packageEnthalpyUntraced(float* f, double T, double P, short phase, double* H);

/// The enthalpy with its codes in the history (4389, failed -4419).
short packageEnthalpy(float* f, double T, double P, short phase, double* H)
{
    addInforMsg(4389);
    const short status = packageEnthalpyUntraced(f, T, P, phase, H);
    if (status != 0)
        addInforMsg(-4419);
    return status;
}

short packageEnthalpyUntraced(float* f, double T, double P, short phase, double* H)
{
    double amount = 0.0;
    for (int k = 0; k < nc; ++k)
        amount += f[k] > 0.0f ? f[k] : 0.0f;
    *H = 0.0;
    if (amount <= 0.0)
        return 0;
    CapeArrayDouble h;
    if (!phaseProperty(phase == 1 ? 1 : 0, "enthalpy", f, T, P, h))
        return 1;
    double total = h[0] / JPerMolPerBtuPerLbmol * amount;
    const Loaded& l = loaded();
    for (int k = 0; k < nc && std::size_t(k) < l.offsets.size(); ++k)
        total -= (f[k] > 0.0f ? f[k] : 0.0f) * l.offsets[std::size_t(k)];
    *H = total;
    return 0;
}

/// The package's entropy [Btu/(h R)] of the flows f in phase (1 vapour, 0 liquid) on its own
/// scale; false when the package gives none.
bool packageEntropyRaw(const float* f, double T, double P, short phase, double& S)
{
    double amount = 0.0;
    for (int k = 0; k < nc; ++k)
        amount += f[k] > 0.0f ? f[k] : 0.0f;
    S = 0.0;
    if (amount <= 0.0)
        return true;
    CapeArrayDouble s;
    if (!phaseProperty(phase == 1 ? 1 : 0, "entropy", f, T, P, s))
        return false;
    S = s[0] / (JPerMolPerBtuPerLbmol * RankinePerKelvin) * amount;
    return true;
}

/// One value the package left on the material object; false when it left none.
bool readValue(const char* property, const char* phase, double& v)
{
    CapeArrayDouble values;
    if (material10()->GetProp(property, phase, {}, "Mixture", "mole", &values) != CapeOk ||
        !calculated(values))
        return false;
    v = values.back();
    return true;
}

/// The flash worker behind the engine's package flashes (see CapeOpenCalls::flash).
short packageFlash(int type,
                   float* f,
                   double target,
                   int targetKind,
                   double T,
                   double P,
                   double VF,
                   float* V,
                   float* L,
                   float* Vt,
                   float* Lt,
                   float* Hv,
                   float* Hl,
                   float* Ht,
                   float* vfOut,
                   float* TorP,
                   float* K,
                   float* dH)
{
    Loaded& l = loaded();
    ICapeUnknown* pkg = static_cast<ICapeUnknown*>(capeTPP);
    ICapeThermoMaterial* mo = static_cast<ICapeThermoMaterial*>(capeTMO);
    if (!pkg || !mo || pkg != l.package || !l.material) {
        addInforMsg(-4397);
        return 1;
    }
    if (!propertyCallPossible(pkg, mo))
        return 2;
    double F = 0.0, hsum = 0.0;
    for (int k = 0; k < nc; ++k) {
        F += f[k];
        if (std::size_t(k) < l.offsets.size())
            hsum += l.offsets[std::size_t(k)] * f[k];
    }
    // A feed without any amount has no composition to give the package: no answer.
    if (!(F > 0.0))
        return 1;
    double ssum = 0.0;
    if (targetKind == 2) {
        // The package's entropy scale against the engine's: pure vapours at 536.67 R, 1 atm.
        std::vector<float> unit(std::size_t(std::max<short>(nc, 1)), 0.0f);
        for (int k = 0; k < nc; ++k) {
            std::fill(unit.begin(), unit.end(), 0.0f);
            unit[std::size_t(k)] = 1.0f;
            double raw = 0.0;
            if (!packageEntropyRaw(unit.data(), 536.67, 14.696, 1, raw))
                return 1;
            float own = 0.0f;
            entropy_by_model(unit.data(), 536.67, 14.696, 1, &own);
            ssum += (raw - own) * f[k];
        }
    }
    // The material object holds the feed, one mole of it, with its given conditions.
    ICapeThermoMaterialObject* mo10 = material10();
    CapeArrayDouble z;
    if (!packageFractions(f, z) ||
        mo10->SetProp("fraction", OverallPhase, {}, "", "mole", z) != CapeOk)
        return 1;
    mo10->SetProp("phaseExistance", "liquid", {}, "pure", "", z);
    mo10->SetProp("phaseExistance", "vapor", {}, "pure", "", z);
    mo10->SetProp("temperature", OverallPhase, {}, "", "", {T / RankinePerKelvin});
    mo10->SetProp("pressure", OverallPhase, {}, "", "", {P * PaPerPsi});
    if (targetKind == 1)
        mo10->SetProp("enthalpy", "overall", {}, "Mixture", "mole",
                      {(target + hsum) * JPerMolPerBtuPerLbmol / F});
    else if (targetKind == 2)
        mo10->SetProp("entropy", "overall", {}, "Mixture", "mole",
                      {(target + ssum) * JPerMolPerBtuPerLbmol * RankinePerKelvin / F});
    mo10->SetProp("phaseFraction", VapourPhase, {}, "", "mole", {VF});
    mo10->SetProp("totalFlow", OverallPhase, {}, "", "mole", {1.0});

    static const char* const flashTypes[] = {"TP", "PVF", "TVF", "PH", "TH", "PS", "TS"};
    const CapeResult solved =
        package10()->CalcEquilibrium(mo10, flashTypes[std::clamp(type, 0, 6)], {});
    // A package that found no equilibrium leaves no answer to read back.
    if (solved != CapeOk)
        return 1;

    double vf = 0.0;
    if (type == 1 || type == 2) {
        vf = VF;
    } else {
        double liquid = 0.0;
        if (!readValue("phaseFraction", VapourPhase, vf) || vf > 1.0 || vf < 0.0) {
            if (!readValue("phaseFraction", "liquid", liquid))
                return 1;
            vf = 1.0 - liquid;
        }
    }
    double Tout = T, Pout = P;
    if (type == 1 || type == 3 || type == 5) {
        double tK = 0.0;
        if (!readValue("temperature", OverallPhase, tK))
            return 1;
        Tout = tK * RankinePerKelvin;
        *TorP = float(Tout);
    } else if (type != 0) {
        double pPa = 0.0;
        if (!readValue("pressure", OverallPhase, pPa))
            return 1;
        Pout = pPa / PaPerPsi;
        *TorP = float(Pout);
    }
    // The phase compositions in job order; a phase the package did not describe is empty.
    auto composition = [&](const char* phase, std::vector<double>& out) {
        out.assign(std::size_t(std::max<short>(nc, 1)), 0.0);
        CapeArrayDouble x;
        if (mo10->GetProp("fraction", phase, l.ids, "", "mole", &x) != CapeOk ||
            x.size() != l.packageCount)
            return false;
        for (int k = 0; k < nc; ++k) {
            const int i = l.packageIndex[std::size_t(k)];
            out[std::size_t(k)] = i >= 0 ? x[std::size_t(i)] : 0.0;
        }
        return true;
    };
    std::vector<double> y, x;
    const bool hasVapour = composition(VapourPhase, y), hasLiquid = composition(LiquidPhase, x);
    if ((vf > 0.0 && !hasVapour) || (vf < 1.0 && !hasLiquid))
        return 1;
    for (int k = 0; k < nc; ++k) {
        V[k] = float(y[std::size_t(k)] * F * vf);
        L[k] = float(x[std::size_t(k)] * F * (1.0 - vf));
    }
    // The enthalpies of the phases there, on the engine's scale.
    const CapeArrayString phases = vf > 0.0 && vf < 1.0
                                       ? CapeArrayString {LiquidPhase, VapourPhase}
                                       : CapeArrayString {vf >= 1.0 ? VapourPhase : LiquidPhase};
    for (const std::string& phase : phases)
        mo10->SetProp("enthalpy", phase, {}, "Mixture", "mole", {NotCalculated});
    package10()->CalcProp(mo10, CapeArrayString(phases.size(), "enthalpy"), phases, "Mixture");
    auto phaseEnthalpy = [&](const char* phase, const float* flows, double share, double& H) {
        double h = 0.0;
        if (!readValue("enthalpy", phase, h))
            return false;
        H = h / JPerMolPerBtuPerLbmol * F * share;
        for (int k = 0; k < nc && std::size_t(k) < l.offsets.size(); ++k)
            H -= l.offsets[std::size_t(k)] * flows[k];
        return true;
    };
    double hv = 0.0, hl = 0.0;
    if (vf < 1.0 && !phaseEnthalpy(LiquidPhase, L, 1.0 - vf, hl))
        return 1;
    if (vf > 0.0 && !phaseEnthalpy(VapourPhase, V, vf, hv))
        return 1;
    *Hl = float(hl);
    *Hv = float(hv);
    *Ht = float(hl + hv);
    *dH = float(hl + hv - target);
    // K-values of a two-phase answer, and of a bubble or dew point from its incipient phase (a
    // saturation point's K-values are what its callers want of it).
    const bool saturation = (type == 1 || type == 2) && hasVapour && hasLiquid;
    if ((vf > 0.0 && vf < 1.0) || saturation)
        for (int k = 0; k < nc; ++k)
            if (x[std::size_t(k)] > 0.0)
                K[k] = float(y[std::size_t(k)] / x[std::size_t(k)]);
    double vt = 0.0, lt = 0.0;
    for (int k = 0; k < nc; ++k) {
        vt += V[k];
        lt += L[k];
    }
    *Vt = float(vt);
    *Lt = float(lt);
    *vfOut = float(vf);
    return 0;
}

/// The checks before every property call: a package and its material object (else -4397 in the
/// history), and every job component among the package's compounds, whose list is read again
/// (else -4398).
bool propertyCallPossible(ICapeUnknown* pkg, ICapeThermoMaterial* mo)
{
    const Loaded& l = loaded();
    if (!pkg || !mo || pkg != l.package || !l.package10 || !l.material || mo != l.view) {
        addInforMsg(-4397);
        return false;
    }
    return CO_chkCompList(pkg, nullptr, 1) == 0;
}

/// A property of one phase that the package delivers in SI: its name, the history codes of the
/// liquid and the vapour and the SI value of one engine unit.
struct PhasePropertyCall
{
    const char* property;
    short startLiquid, startVapour, failureLiquid, failureVapour;
    double siPerEngineUnit;
};

/// Thermal conductivity: 1 Btu/(h ft F) = 1.73073 W/(m K).
constexpr PhasePropertyCall ThermalConductivityCall {
    "thermalConductivity", 4372, 4371, 4403, 4402, 1.73073};
/// Viscosity: 1 cP = 0.001 Pa s.
constexpr PhasePropertyCall ViscosityCall {"viscosity", 4374, 4373, 4405, 4404, 0.001};
/// Molar entropy: 1 Btu/(lbmol R) = 1055.056 J / (453.592 mol x (1/1.8) K).
constexpr PhasePropertyCall EntropyCall {"entropy", 4368, 4377,
                                         4399,      4408, JPerMolPerBtuPerLbmol* RankinePerKelvin};
/// Molar heat capacity: 1 Btu/(lbmol R) = 4.18681147896 J/(mol K).
constexpr PhasePropertyCall HeatCapacityCall {"heatCapacity", 4379, 4376,
                                              4410,           4407, 4.18681147896};
/// Mass density: 1 lb/ft3 = 0.453592 kg / 0.0283168 m3.
constexpr PhasePropertyCall DensityCall {"density", 4370, 4369, 4401, 4400, 0.453592 / 0.0283168};
/// Compressibility factor: no unit.
constexpr PhasePropertyCall CompressibilityCall {
    "compressibilityFactor", 4378, 4396, 4409, 4421, 1.0};

/// The property of phase (0 liquid, any other code traced as vapour) of the flows in engine
/// units, with its start code and, when the package call fails, its failure code in the
/// history. 0 when the package delivered the value, else 1 (value untouched): a property the
/// package says it cannot calculate for the phase is not delivered, though nothing failed.
short tracedPhaseProperty(const PhasePropertyCall& c,
                          ICapeUnknown* pkg,
                          ICapeThermoMaterial* mo,
                          float* flows,
                          double T,
                          double P,
                          short phase,
                          double& value)
{
    addInforMsg(phase == 0 ? c.startLiquid : c.startVapour);
    float v = std::numeric_limits<float>::quiet_NaN();
    const short status = co_getProp(c.property, pkg, mo, flows, T, P, phase, &v);
    if (status != 0)
        addInforMsg(short(-(phase == 0 ? c.failureLiquid : c.failureVapour)));
    if (status != 0 || std::isnan(v))
        return 1;
    value = double(v) / c.siPerEngineUnit;
    return 0;
}

/// The property of phase of the flows in engine units; 0 when the package delivers none.
float phasePropertyCall(const PhasePropertyCall& c,
                        ICapeUnknown* pkg,
                        ICapeThermoMaterial* mo,
                        float* flows,
                        double T,
                        double P,
                        short phase)
{
    double v = 0.0;
    (void)tracedPhaseProperty(c, pkg, mo, flows, T, P, phase, v);
    return float(v);
}

double positiveTotal(const float* flows)
{
    double F = 0.0;
    for (int k = 0; k < nc; ++k)
        F += flows[k] > 0.0f ? flows[k] : 0.0f;
    return F;
}

/// The package's entropy [Btu/(h R)] of the flows on its own scale; 0 done, else 1.
short entropyRaw(ICapeUnknown* pkg,
                 ICapeThermoMaterial* mo,
                 float* flows,
                 double T,
                 double P,
                 short phase,
                 double& S)
{
    double s = 0.0;
    if (tracedPhaseProperty(EntropyCall, pkg, mo, flows, T, P, phase, s) != 0)
        return 1;
    S = s * positiveTotal(flows);
    return 0;
}

/// The package's entropy [Btu/(h R)] of the flows on the system's scale: its own less, per
/// component, the difference between the package's and the job's models' entropies of the pure
/// vapour at 536.67 R and 14.696 psia (recomputed at every call). 0 done, else 1.
short entropySystemScale(ICapeUnknown* pkg,
                         ICapeThermoMaterial* mo,
                         float* flows,
                         double T,
                         double P,
                         short phase,
                         double& S)
{
    std::vector<float> unit(std::size_t(std::max<short>(nc, 1)), 0.0f);
    double reference = 0.0;
    for (int k = 0; k < nc; ++k) {
        std::fill(unit.begin(), unit.end(), 0.0f);
        unit[std::size_t(k)] = 1.0f;
        double raw = 0.0;
        if (entropyRaw(pkg, mo, unit.data(), 536.67, 14.696, 1, raw) != 0)
            return 1;
        float own = 0.0f;
        entropy_by_model(unit.data(), 536.67, 14.696, 1, &own);
        reference += (raw - double(own)) * double(flows[k]);
    }
    double raw = 0.0;
    if (entropyRaw(pkg, mo, flows, T, P, phase, raw) != 0)
        return 1;
    S = raw - reference;
    return 0;
}

/// The engine's call of a property of the job's package: the value in engine units into out;
/// 0 done, else 1 (out untouched).
short engineCall(const PhasePropertyCall& c, float* f, double T, double P, short phase, float* out)
{
    double v = 0.0;
    if (tracedPhaseProperty(c, static_cast<ICapeUnknown*>(capeTPP),
                            static_cast<ICapeThermoMaterial*>(capeTMO), f, T, P, phase, v) != 0)
        return 1;
    *out = float(v);
    return 0;
}

ICapeUnknown* jobPackage()
{
    return static_cast<ICapeUnknown*>(capeTPP);
}

ICapeThermoMaterial* jobMaterial()
{
    return static_cast<ICapeThermoMaterial*>(capeTMO);
}

const bool callsInstalled = [] {
    CapeOpenCalls& calls = capeOpenCalls();
    calls.kValues = &packageKValues;
    calls.kValuesAs = &packageKValuesAs;
    calls.enthalpy = &packageEnthalpy;
    calls.flash = &packageFlash;
    calls.entropy = [](float* f, double T, double P, short phase, float* S) -> short {
        double v = 0.0;
        if (entropySystemScale(jobPackage(), jobMaterial(), f, T, P, phase, v) != 0)
            return 1;
        *S = float(v);
        return 0;
    };
    calls.heatCapacity = [](float* f, double T, double P, short phase, float* cp) {
        return engineCall(HeatCapacityCall, f, T, P, phase, cp);
    };
    calls.density = [](float* f, double T, double P, short phase, float* rho) {
        return engineCall(DensityCall, f, T, P, phase, rho);
    };
    calls.compressibility = [](float* f, double T, double P, short phase, float* Z) {
        return engineCall(CompressibilityCall, f, T, P, phase, Z);
    };
    calls.thermalConductivity = [](float* f, double T, double P, short phase) {
        return co_coThermalConductivity(jobPackage(), jobMaterial(), f, T, P, phase);
    };
    calls.viscosity = [](float* f, double T, double P, short phase) {
        return co_coViscosity(jobPackage(), jobMaterial(), f, T, P, phase);
    };
    calls.surfaceTension = [](float* f, double T, double P) {
        return co_coSurfaceTension(jobPackage(), jobMaterial(), f, T, P);
    };
    return true;
}();

} // namespace

bool scanRegistry(std::vector<RegisteredServer>& out)
{
    out.clear();
    if (!tav::reg::keyExists(Hive::ClassesRoot, "CLSID"))
        return false;
    for (const std::string& clsid : tav::reg::subKeys(Hive::ClassesRoot, "CLSID")) {
        const std::string key = classKey(clsid);
        std::string kind;
        for (const std::string& category :
             tav::reg::subKeys(Hive::ClassesRoot, key + "\\Implemented Categories")) {
            if (strcasecmp(category.c_str(), CategoryPropertyPackage) == 0)
                kind = "package";
            else if (strcasecmp(category.c_str(), CategoryThermoSystem) == 0)
                kind = "system";
            if (!kind.empty())
                break;
        }
        if (kind.empty())
            continue;
        const auto progId = tav::reg::getString(Hive::ClassesRoot, key + "\\ProgID", "");
        const auto name = tav::reg::getString(Hive::ClassesRoot, key + "\\CapeDescription", "Name");
        if (!progId || progId->empty() || !name)
            continue;
        out.push_back({*progId, kind});
    }
    return true;
}

void getCapeDescription(const std::string& progId, std::array<std::string, 7>& texts)
{
    const std::string clsid = classIdOf(progId);
    if (clsid.empty())
        return;
    static const char* const names[7] = {
        "Name", "Description", "CapeVersion", "ComponentVersion", "VendorURL", "HelpURL", "About"};
    const std::string key = classKey(clsid) + "\\CapeDescription";
    for (int k = 0; k < 7; ++k)
        if (auto v = tav::reg::getString(Hive::ClassesRoot, key, names[k]))
            texts[std::size_t(k)] = *v;
}

std::string capeName(const std::string& progId)
{
    std::array<std::string, 7> t;
    getCapeDescription(progId, t);
    return t[0];
}

std::string capeVersion(const std::string& progId)
{
    std::array<std::string, 7> t;
    getCapeDescription(progId, t);
    return t[2];
}

namespace {

/// The package object of progId: created by the suite's thermo system (the registered class, else
/// the library beside the program), which keeps the package's library loaded; else, for the
/// error's text, from the package's own server library.
ICapeUnknown* packageObject(const std::string& progId,
                            const std::string& clsid,
                            std::unique_ptr<DynLib>& library,
                            std::string& error)
{
    ICapeUnknown* s = createSuiteObject(CLSID_COThmSys, ThermoSystemServerFile);
    ICapeUnknown* pkg = nullptr;
    if (auto* thermo = ask<ICapeThermoSystem>(s, IID_ICapeThermoSystem)) {
        if (thermo->ResolvePropertyPackage(progId, &pkg) != CapeOk)
            pkg = nullptr;
        thermo->Release();
    }
    if (s)
        s->Release();
    if (pkg)
        return pkg;
    return createServerObject(clsid, progId, library, error);
}

} // namespace

bool createPackage(const std::string& progId, std::string& error)
{
    const std::string clsid = classIdOf(progId);
    if (clsid.empty()) {
        error = progId + ": not registered";
        return false;
    }
    std::unique_ptr<DynLib> library;
    auto* object = packageObject(progId, clsid, library, error);
    if (!object)
        return false;
    auto* routine = ask<ICapeThermoPropertyRoutine>(object, IID_ICapeThermoPropertyRoutine);
    auto* compounds = ask<ICapeThermoCompounds>(object, IID_ICapeThermoCompounds);
    const bool usable = routine && compounds;
    if (routine)
        routine->Release();
    if (compounds)
        compounds->Release();
    if (!usable) {
        object->Release();
        error = progId + ": the server gave no property package";
        return false;
    }
    if (auto* utilities = ask<ICapeUtilities>(object, IID_ICapeUtilities)) {
        const CapeResult r = utilities->Initialize();
        utilities->Release();
        if (r != CapeOk) {
            object->Release();
            error = progId + ": the package could not be initialised";
            return false;
        }
    }
    releaseLoaded(previous());
    previous() = std::exchange(loaded(), Loaded {});
    Loaded& l = loaded();
    l.library = std::move(library);
    l.package = object;
    l.package10 = propertyPackage10(object);
    l.progId = progId;
    l.name = capeName(progId);
    publish();
    return true;
}

void commitPackage()
{
    releaseLoaded(previous());
}

void rollbackPackage()
{
    releaseLoaded(loaded());
    loaded() = std::exchange(previous(), Loaded {});
    publish();
}

int loadCompounds(PackageContents& c)
{
    Loaded& l = loaded();
    auto* compounds = ask<ICapeThermoCompounds>(l.package, IID_ICapeThermoCompounds);
    if (!compounds)
        return 1;
    c = PackageContents {};
    const CapeResult r = compounds->GetCompoundList(c.ids, c.formulae, c.names, c.boilingPointsK,
                                                    c.molecularWeights, c.cas);
    compounds->Release();
    const std::size_t n = c.ids.size();
    if (r != CapeOk || n == 0 || c.formulae.size() != n || c.names.size() != n ||
        c.boilingPointsK.size() != n || c.molecularWeights.size() != n || c.cas.size() != n)
        return 1;
    auto* routine = ask<ICapeThermoPropertyRoutine>(l.package, IID_ICapeThermoPropertyRoutine);
    auto* phases = ask<ICapeThermoPhases>(l.package, IID_ICapeThermoPhases);
    bool listed = routine && phases;
    CapeArrayString states, keys;
    if (listed)
        listed = routine->GetSinglePhasePropList(c.properties) == CapeOk &&
                 phases->GetPhaseList(c.phases, states, keys) == CapeOk;
    CapeArrayString twoPhase;
    l.twoPhaseK = listed && routine->GetTwoPhasePropList(twoPhase) == CapeOk &&
                  std::find(twoPhase.begin(), twoPhase.end(), "kvalue") != twoPhase.end();
    if (routine)
        routine->Release();
    if (phases)
        phases->Release();
    if (!listed)
        return 1;

    mapJobComponents(c.ids, c.cas);
    return compareCOTPcompList(CCasNo, givenCas(c.ids, c.cas), 0);
}

namespace {

/// A new material template (one reference); null when none can be had.
ICapeThermoMaterialTemplate* newMaterialTemplate()
{
    ICapeUnknown* object = createSuiteObject(CLSID_COMatTemp, MaterialServerFile);
    auto* t = ask<ICapeThermoMaterialTemplate>(object, IID_ICapeThermoMaterialTemplate);
    if (object)
        object->Release();
    return t;
}

} // namespace

bool createMaterialObject()
{
    Loaded& l = loaded();
    if (!l.package)
        return false;
    releaseMaterialOf(l);
    publish();
    ICapeThermoMaterialTemplate* t = newMaterialTemplate();
    if (!t)
        return false;
    t->SetProp("ProgID", &l.progId);
    ICapeThermoMaterialObject* mo = nullptr;
    const CapeResult made = t->CreateMaterialObject(&mo);
    t->Release();
    auto* own = made == CapeOk ? ask<ICOMatObj>(mo, IID_ICOMatObj) : nullptr;
    if (mo)
        mo->Release();
    if (!own)
        return true;
    l.material = own;
    l.view = materialView(own);
    own->SetComponentIds(&l.ids);
    // The components' molar masses as the package lists them.
    if (auto* compounds = ask<ICapeThermoCompounds>(l.package, IID_ICapeThermoCompounds)) {
        CapeArrayString ids, formulae, names, cas;
        CapeArrayDouble tb, mw;
        if (compounds->GetCompoundList(ids, formulae, names, tb, mw, cas) == CapeOk)
            own->SetProp("molecularWeight", "", {}, "", "", mw);
        compounds->Release();
    }
    capeTMO = l.view;
    // Enthalpy offsets: the package's pure vapour at the reference state against the
    // component's heat of formation, so that package enthalpies join the system's basis.
    l.offsets.assign(std::size_t(std::max<short>(nc, 0)), 0.0);
    std::vector<float> z(std::size_t(std::max<short>(nc, 1)), 0.0f);
    for (int k = 0; k < nc; ++k) {
        CapeArrayDouble h;
        std::fill(z.begin(), z.end(), 0.0f);
        z[std::size_t(k)] = 1.0f;
        if (l.packageIndex.size() == std::size_t(nc) && l.packageIndex[std::size_t(k)] >= 0 &&
            phaseProperty(1, "enthalpy", z.data(), ReferenceT, ReferenceP, h) && !h.empty())
            l.offsets[std::size_t(k)] =
                h[0] / JPerMolPerBtuPerLbmol - (cmp[k] ? double(cmp[k]->hf) : 0.0);
    }
    return true;
}

void releasePackage()
{
    releaseLoaded(previous());
    releaseLoaded(loaded());
    publish();
}

bool packageLoaded()
{
    const Loaded& l = loaded();
    return l.package && l.material && capeTPP == l.package;
}

int checkJobComponents(bool)
{
    if (!loaded().package)
        return 1;
    PackageContents c;
    return loadCompounds(c);
}

const std::vector<double>& enthalpyOffsets()
{
    return loaded().offsets;
}

} // namespace tav::capeopen

using tav::co::CapeArrayDouble;
using tav::co::CapeArrayString;
using tav::co::CapeOk;
using tav::co::ICapeThermoPropertyRoutine;
using tav::co::IID_ICapeThermoPropertyRoutine;

short co_getProp(const char* property,
                 tav::co::ICapeUnknown* pkg,
                 tav::co::ICapeThermoMaterial* mo,
                 float* flows,
                 double T,
                 double P,
                 short phase,
                 float* v)
{
    using namespace tav::capeopen;
    if (!propertyCallPossible(pkg, mo))
        return 1;
    // Flows without any amount give no composition: the package is not asked about the one
    // the material object held before.
    CapeArrayDouble values;
    const short result = getProp10(property, flows, T, P, phase, values);
    if (!values.empty())
        *v = float(values.back());
    return result;
}

short co_getVLProp(const char* property,
                   tav::co::ICapeUnknown* pkg,
                   tav::co::ICapeThermoMaterial* mo,
                   float* x,
                   float* y,
                   double T,
                   double P,
                   float* v)
{
    using namespace tav::capeopen;
    if (!propertyCallPossible(pkg, mo))
        return 1;
    CapeArrayDouble values;
    const short result = getVLProp10(property, false, x, y, T, P, values);
    if (!values.empty())
        *v = float(values.back());
    return result;
}

float co_coThermalConductivity(tav::co::ICapeUnknown* pkg,
                               tav::co::ICapeThermoMaterial* mo,
                               float* flows,
                               double T,
                               double P,
                               short phase)
{
    return tav::capeopen::phasePropertyCall(tav::capeopen::ThermalConductivityCall, pkg, mo, flows,
                                            T, P, phase);
}

float co_coViscosity(tav::co::ICapeUnknown* pkg,
                     tav::co::ICapeThermoMaterial* mo,
                     float* flows,
                     double T,
                     double P,
                     short phase)
{
    return tav::capeopen::phasePropertyCall(tav::capeopen::ViscosityCall, pkg, mo, flows, T, P,
                                            phase);
}

float co_coSurfaceTension(
    tav::co::ICapeUnknown* pkg, tav::co::ICapeThermoMaterial* mo, float* flows, double T, double P)
{
    // 1 dyn/cm = 0.001 N/m.
    addInforMsg(4395);
    float v = 0.0f;
    if (co_getVLProp("surfaceTension", pkg, mo, flows, flows, T, P, &v) != 0)
        addInforMsg(-4420);
    return float(double(v) / 0.001);
}

void co_coEntropyRaw(tav::co::ICapeUnknown* pkg,
                     tav::co::ICapeThermoMaterial* mo,
                     float* flows,
                     double T,
                     double P,
                     short phase,
                     float* S)
{
    double v = 0.0;
    (void)tav::capeopen::entropyRaw(pkg, mo, flows, T, P, phase, v);
    *S = float(v);
}

void co_coEntropy(tav::co::ICapeUnknown* pkg,
                  tav::co::ICapeThermoMaterial* mo,
                  float* flows,
                  double T,
                  double P,
                  short phase,
                  float* S)
{
    double v = 0.0;
    (void)tav::capeopen::entropySystemScale(pkg, mo, flows, T, P, phase, v);
    *S = float(v);
}

float co_coHeatCapacity(tav::co::ICapeUnknown* pkg,
                        tav::co::ICapeThermoMaterial* mo,
                        float* flows,
                        double T,
                        double P,
                        short phase)
{
    return tav::capeopen::phasePropertyCall(tav::capeopen::HeatCapacityCall, pkg, mo, flows, T, P,
                                            phase);
}

void co_coDensity(tav::co::ICapeUnknown* pkg,
                  tav::co::ICapeThermoMaterial* mo,
                  float* flows,
                  double T,
                  double P,
                  short phase,
                  float* rho)
{
    *rho =
        tav::capeopen::phasePropertyCall(tav::capeopen::DensityCall, pkg, mo, flows, T, P, phase);
}

void co_coCompressibilityFactor(tav::co::ICapeUnknown* pkg,
                                tav::co::ICapeThermoMaterial* mo,
                                float* flows,
                                double T,
                                double P,
                                short phase,
                                float* Z,
                                short* flag)
{
    *flag = 0;
    *Z = tav::capeopen::phasePropertyCall(tav::capeopen::CompressibilityCall, pkg, mo, flows, T, P,
                                          phase);
}

namespace tav::capeopen {
namespace {

/// Molar enthalpy: 1 Btu/lbmol = 1055.056 J / 453.592 mol.
constexpr PhasePropertyCall EnthalpyCall {"enthalpy", 4389, 4389,
                                          4419,       4419, JPerMolPerBtuPerLbmol};

/// K-values of the form with the history: start codes, the package and component checks, the
/// failure codes when no K-values came. K keeps what it held unless the package delivers them.
void tracedKCall(int form,
                 ICapeUnknown* pkg,
                 ICapeThermoMaterial* mo,
                 float* x,
                 float* y,
                 double T,
                 double P,
                 float* K)
{
    const short start[3][2] = {{4375, 0}, {4380, 4381}, {4382, 4383}};
    const short failure[3][2] = {{4406, 0}, {4411, 4412}, {4413, 4414}};
    for (short c : start[form])
        if (c)
            addInforMsg(c);
    if (propertyCallPossible(pkg, mo) && packageKValuesUntraced(form, y, x, T, P, K) == 0)
        return;
    for (short c : failure[form])
        if (c)
            addInforMsg(short(-c));
}

} // namespace
} // namespace tav::capeopen

void co_coEnthalpy(tav::co::ICapeUnknown* pkg,
                   tav::co::ICapeThermoMaterial* mo,
                   float* flows,
                   double T,
                   double P,
                   short phase,
                   float* H)
{
    double h = 0.0;
    *H = 0.0f;
    if (tav::capeopen::tracedPhaseProperty(tav::capeopen::EnthalpyCall, pkg, mo, flows, T, P, phase,
                                           h) == 0)
        *H = float(h * tav::capeopen::positiveTotal(flows));
}

void co_coEnthalpyRef(tav::co::ICapeUnknown* pkg,
                      tav::co::ICapeThermoMaterial* mo,
                      float* flows,
                      double T,
                      double P,
                      short phase,
                      float* H)
{
    co_coEnthalpy(pkg, mo, flows, T, P, phase, H);
    const std::vector<double>& dhRef = tav::capeopen::enthalpyOffsets();
    double h = *H;
    for (int k = 0; k < nc && std::size_t(k) < dhRef.size(); ++k)
        h -= dhRef[std::size_t(k)] * flows[k];
    *H = float(h);
}

void co_coKValues(tav::co::ICapeUnknown* pkg,
                  tav::co::ICapeThermoMaterial* mo,
                  float* x,
                  float* y,
                  double T,
                  double P,
                  float* K)
{
    tav::capeopen::tracedKCall(tav::capeopen::TwoPhaseK, pkg, mo, x, y, T, P, K);
}

void co_coFugacityCoefficient(tav::co::ICapeUnknown* pkg,
                              tav::co::ICapeThermoMaterial* mo,
                              float* x,
                              float* y,
                              double T,
                              double P,
                              float* K)
{
    tav::capeopen::tracedKCall(tav::capeopen::FugacityK, pkg, mo, x, y, T, P, K);
}

void co_coLogFugacityCoefficient(tav::co::ICapeUnknown* pkg,
                                 tav::co::ICapeThermoMaterial* mo,
                                 float* x,
                                 float* y,
                                 double T,
                                 double P,
                                 float* K)
{
    tav::capeopen::tracedKCall(tav::capeopen::LogFugacityK, pkg, mo, x, y, T, P, K);
}

int compareCOTPcompList(const char (*jobCas)[20], const std::vector<std::string>& pkgCas, int mode)
{
    using namespace tav::capeopen;
    std::vector<int> missing;
    for (int j = 0; j < nc; ++j)
        if (std::find(pkgCas.begin(), pkgCas.end(), std::string(jobCas[j])) == pkgCas.end())
            missing.push_back(j);
    if (missing.empty())
        return 0;
    const std::string package = loaded().name;
    std::string text;
    if (missing.size() == 1) {
        text = componentLabel(missing[0]) +
               resourceText(61466, " is not supported by CAPE-OPEN thermo package, ");
    } else {
        // The list starts with the second missing component; each further one goes in front.
        std::string list = componentLabel(missing[1]) + " ";
        for (std::size_t k = 2; k < missing.size(); ++k)
            list = componentLabel(missing[k]) + ", " + list;
        text = list + resourceText(61465, " and ") + componentLabel(missing[0]) +
               resourceText(61467, " are not supported by CAPE-OPEN thermo package, ");
    }
    text += package +
            resourceText(61468, ". Change the component list or select other CAPE-OPEN package.");
    if (mode == 0)
        tav::host().messageBox(text, "Tavrino", tav::MbOk | tav::MbIconWarning);
    else if (mode == 1)
        addInforMsg(-4398);
    return 2;
}

int CO_chkCompList(tav::co::ICapeUnknown* pkg, const char*, int mode)
{
    using namespace tav::capeopen;
    using namespace tav::co;
    CapeArrayString ids, formulae, names, cas;
    CapeArrayDouble boilingPoints, weights;
    // The job's package through its 1.0 face; any other package through one made for the call.
    const bool job = pkg && pkg == loaded().package && loaded().package10;
    ICapeThermoPropertyPackage* package = job ? loaded().package10 : propertyPackage10(pkg);
    if (!package || package->GetComponentList(&ids, &formulae, &names, &boilingPoints, &weights,
                                              &cas) != CapeOk) {
        ids.clear();
        cas.clear();
    }
    if (package && !job)
        package->Release();
    cas.resize(std::min(cas.size(), ids.size()));
    if (job)
        mapJobComponents(ids, cas);
    return compareCOTPcompList(CCasNo, givenCas(ids, cas), mode);
}

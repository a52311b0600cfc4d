// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Heat capacities and the liquid-state heat of formation of the previous generation, over the
/// component database's records and library equations.
#include "previous/compdb4/HeatCapacity4.h"

#include "basekit/NkDippr.h"
#include "basekit/NkIghc.h"
#include "basekit/SysSettings.h"
#include "basekit/Warnings.h"
#include "compdb/CompPPData.h"
#include "compdb/Correlations.h"
#include "compdb/Estimators.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/PPData.h"
#include "compdb/PPDataBase.h"
#include "engine/thermo/IdealGas.h"
#include "previous/unitkit4/EUConvert4.h"

#include <cmath>
#include <memory>

using vq4::PutSpecificEnthalpy;
using vq4::PutSpecificHeat;

namespace {

constexpr double RToK = 0.5555555555555556;
constexpr double T0K = 298.15;
/// The gas constant in J/(kmol K), the unit of the library equations.
constexpr double RJ = 8314.462618;
/// The gas constant in Btu/(lbmol F).
constexpr double RBase = 1.987216;

// Unit options of the specific heat and the specific enthalpy.
constexpr int OptJoule = 2;
constexpr int OptKcal = 3;

struct DipprView
{
    unsigned equation = 0;
    double tmin = 0, vmin = 0, tmax = 0, vmax = 0, A = 0, B = 0, C = 0, D = 0, E = 0;
    bool ok = false;
};

DipprView unload(const Nkv* item)
{
    DipprView v;
    if (!item || item->GetLength() < 18)
        return v;
    NkDippr view(item->GetDataID(), 0);
    static_cast<Nkv&>(view) = *item;
    view.Unload(v.equation, v.tmin, v.vmin, v.tmax, v.vmax, v.A, v.B, v.C, v.D, v.E);
    v.ok = true;
    return v;
}

const Nkv* item(const NkCOMPDBArray* record, unsigned id)
{
    return dynamic_cast<const Nkv*>(record->GetData(id, 1));
}

bool value(const NkCOMPDBArray* record, unsigned id, double& out)
{
    return record->UnloadFloatData(out, id) != 0;
}

/// The ideal-gas heat capacity in base units from a library record or a polynomial record.
double idealGasCp(
    const Nkv* library, const Nkv* polynomial, unsigned id, double TK, double TcK, bool& found)
{
    found = true;
    if (library)
        return PutSpecificHeat(vq4::LibraryIdealGasCp(library, id, TK, TcK), OptJoule);
    if (polynomial)
        return PutSpecificHeat(::CalcIGHC(polynomial, TK, TcK), OptKcal);
    found = false;
    return 0.0;
}

/// The corresponding-states liquid heat capacity over Cp0 at T below Tc (both in R).
double correspondingStates(double cp0, double T, double Tc, double w)
{
    const double x = 1.0 - T / Tc;
    return cp0 + RBase * (0.5 + 2.2 * w) * (3.67 + 11.64 * std::pow(x, 4) + 0.634 / x);
}

/// The integral of A + B T + C T^2 + D T^3 + E T^4 from t0 to t1 (the liquid form: its second
/// term taken as B (t0 + t1) / 2 times the difference, the first as A).
double polynomial5Integral(const double* c, double t0, double t1)
{
    const double dT = t1 - t0;
    return (c[0] + c[1] * (t0 + t1) / 2.0) * dT + c[2] / 3.0 * (std::pow(t1, 3) - std::pow(t0, 3)) +
           c[3] / 4.0 * (std::pow(t1, 4) - std::pow(t0, 4)) +
           c[4] / 5.0 * (std::pow(t1, 5) - std::pow(t0, 5));
}

/// The library equation's ideal-gas enthalpy change from t0 to t1 [K] in J/kmol (equations 100
/// and 107; 0 for any other).
double libraryIntegral(const DipprView& v, double t0, double t1)
{
    if (v.equation == 100) {
        const double c[5] = {v.A, v.B, v.C, v.D, v.E};
        return polynomial5Integral(c, t0, t1);
    }
    if (v.equation == 107)
        return v.A * (t1 - t0) +
               v.B * v.C * (1.0 / std::tanh(v.C / t1) - 1.0 / std::tanh(v.C / t0)) -
               v.D * v.E * (std::tanh(v.E / t1) - std::tanh(v.E / t0));
    return 0.0;
}

/// The ideal-gas enthalpy change from t0 to t1 [K] in base units; found false when neither
/// record is there. Past the end of the library equation's range the change follows the heat
/// capacity's continuation.
double idealGasDeltaH(
    const Nkv* library, const Nkv* polynomial, unsigned id, double t0, double t1, bool& found)
{
    found = true;
    if (library) {
        const DipprView v = unload(library);
        if (v.equation != 100 && v.equation != 107)
            return 0.0;
        if (v.tmax > v.tmin && v.tmax > t0 && t1 > v.tmax) {
            const double end = libraryIntegral(v, t0, v.tmax);
            const tav::IdealGasPastRange past =
                tav::idealGasCpPastRange(id, v.tmax, CalcDippr(library, v.tmax, 0.0),
                                         CalcDippr(library, v.tmax - 1.0, 0.0), t1, RJ);
            return PutSpecificEnthalpy(end + past.h, OptJoule);
        }
        return PutSpecificEnthalpy(libraryIntegral(v, t0, t1), OptJoule);
    }
    if (polynomial) {
        float a[6] = {};
        polynomial->GetFloatData(a, 6);
        const double dT = t1 - t0;
        double h = (a[0] + a[1] * (t0 + t1) / 2.0) * dT;
        for (int k = 2; k < 6; ++k)
            h += a[k] / (k + 1.0) * (std::pow(t1, k + 1) - std::pow(t0, k + 1));
        return PutSpecificEnthalpy(h, OptKcal);
    }
    found = false;
    return 0.0;
}

/// The liquid enthalpy change from t0 to t1 [K] of a library liquid record, in base units.
double liquidDeltaH(const Nkv* liquid, double t0, double t1)
{
    const DipprView v = unload(liquid);
    const double c[5] = {v.A, v.B, v.C, v.D, v.E};
    return PutSpecificEnthalpy(polynomial5Integral(c, t0, t1), OptJoule);
}

/// The heat of vaporization at T [R] (0 at or above Tc): the library record, else Watson's form
/// from the value at the normal boiling point; found false with neither.
double vaporization(
    const Nkv* library, double hvb, bool hasHvb, double T, double Tc, double Tb, bool& found)
{
    found = true;
    if (T / Tc >= 1.0)
        return library || hasHvb ? 0.0 : (found = false, 0.0);
    if (library)
        return CalcSHV(Tc, T, library);
    if (hasHvb)
        return hvb * std::pow((1.0 - T / Tc) / (1.0 - Tb / Tc), 0.38);
    found = false;
    return 0.0;
}

/// The database's record of a component not in the job's loaded data, or null.
std::unique_ptr<NkCOMPDBArray> loadRecord(unsigned compID)
{
    PPDataBase* db = GetCOMPDB();
    return std::unique_ptr<NkCOMPDBArray>(db ? db->LoadPPData(compID) : nullptr);
}

const CompPPData* loaded(unsigned compID)
{
    return GetPPDataAddress().GetCompPPData(compID);
}

} // namespace

double vq4::LibraryIdealGasCp(const Nkv* record, unsigned compID, double TK, double TcK)
{
    const DipprView v = unload(record);
    // Past the end of the fitted range a library equation runs away (water's, fitted to 1000 K,
    // gives 80 J/(mol K) at 3000 K for 56): continue it as the engine does.
    if (v.ok && v.tmax > v.tmin && v.tmax > 1.0 && TK > v.tmax) {
        const double end = CalcDippr(record, v.tmax, TcK);
        const double below = CalcDippr(record, v.tmax - 1.0, TcK);
        return tav::idealGasCpPastRange(compID, v.tmax, end, below, TK, RJ).cp;
    }
    return CalcDippr(record, TK, TcK);
}

double vq4::CalcIGHC(unsigned compID, const double& T)
{
    if (const CompPPData* data = loaded(compID))
        return CalcIGHC(data, compID, T);
    const auto record = loadRecord(compID);
    return record ? CalcIGHC(record.get(), compID, T) : 0.0;
}

double vq4::CalcIGHC(const CompPPData* data, unsigned compID, const double& T)
{
    if (!data || T <= 0.0 || data->TcMissing())
        return 0.0;
    bool found = false;
    const double cp = idealGasCp(data->DIGHCMissing() ? nullptr : data->m_DIGHC,
                                 data->IGHCMissing() ? nullptr : data->m_IGHC, compID, T * RToK,
                                 data->m_TcK, found);
    if (!found)
        PutWarning(55041u, compID);
    return cp;
}

double vq4::CalcIGHC(const NkCOMPDBArray* record, unsigned compID, const double& T)
{
    if (!record || T <= 0.0)
        return 0.0;
    double Tc = 0.0;
    if (!value(record, DidTc, Tc)) {
        PutWarning(55011u, compID);
        return 0.0;
    }
    bool found = false;
    const double cp = idealGasCp(item(record, DidDIGHC), item(record, DidIGHC), compID, T * RToK,
                                 Tc * RToK, found);
    if (!found)
        PutWarning(55041u, compID);
    return cp;
}

double vq4::CalcLHC(unsigned compID, const double& T)
{
    if (const CompPPData* data = loaded(compID))
        return CalcLHC(data, compID, T);
    const auto record = loadRecord(compID);
    return record ? CalcLHC(record.get(), compID, T) : 0.0;
}

double vq4::CalcLHC(const CompPPData* data, unsigned compID, const double& T)
{
    if (!data || T <= 0.0 || data->TcMissing())
        return 0.0;
    if (!data->DLHCMissing())
        return PutSpecificHeat(CalcDippr(data->m_DLHC, T * RToK, data->m_TcK), OptJoule);
    if (data->WMissing() || T >= data->m_TcR)
        return 0.0;
    const double cp0 = CalcIGHC(data, compID, T);
    if (cp0 == 0.0) {
        PutWarning(55022u, compID);
        return 0.0;
    }
    return correspondingStates(cp0, T, data->m_TcR, data->m_W);
}

double vq4::CalcLHC(const NkCOMPDBArray* record, unsigned compID, const double& T)
{
    if (!record || T <= 0.0)
        return 0.0;
    double Tc = 0.0, w = 0.0;
    if (!value(record, DidTc, Tc)) {
        PutWarning(55011u, compID);
        return 0.0;
    }
    if (const Nkv* liquid = item(record, DidDLHC))
        return PutSpecificHeat(CalcDippr(liquid, T * RToK, Tc * RToK), OptJoule);
    if (!value(record, DidOmega, w)) {
        PutWarning(55018u, compID);
        return 0.0;
    }
    if (T >= Tc) {
        PutWarning(55024u, compID, T, Tc);
        return 0.0;
    }
    const double cp0 = CalcIGHC(record, compID, T);
    if (cp0 == 0.0) {
        PutWarning(55022u, compID);
        return 0.0;
    }
    return correspondingStates(cp0, T, Tc, w);
}

namespace {

/// The steps shared by both forms once the data are gathered (temperatures in R).
struct LhofData
{
    double Tc = 0, Tb = 0, hf = 0, hvb = 0;
    bool hasHvb = false;
    const Nkv* libraryHv = nullptr;
    const Nkv* liquid = nullptr;
    const Nkv* libraryIG = nullptr;
    const Nkv* polynomialIG = nullptr;
};

/// 0 with found false when the heats of vaporization or the ideal-gas data are missing.
double liquidHeatOfFormation(
    const LhofData& d, unsigned id, double T, int path, bool& hvFound, bool& igFound)
{
    constexpr double T0R = 536.67;
    hvFound = igFound = true;
    const double T1 = T > d.Tc && CalcAccordingToRell() ? d.Tc : T;
    const double hv0 = vaporization(d.libraryHv, d.hvb, d.hasHvb, T0R, d.Tc, d.Tb, hvFound);
    if (!hvFound)
        return 0.0;
    const double hv1 = vaporization(d.libraryHv, d.hvb, d.hasHvb, T1, d.Tc, d.Tb, hvFound);
    const double t1 = T1 * RToK;
    const double liquidChange = liquidDeltaH(d.liquid, T0K, t1);
    const double igChange = idealGasDeltaH(d.libraryIG, d.polynomialIG, id, T0K, t1, igFound);
    if (!igFound)
        return 0.0;
    return path ? d.hf + igChange - hv1 : d.hf - hv0 + liquidChange;
}

} // namespace

double vq4::CalcLHOF(unsigned compID, const double& T, int path)
{
    if (const CompPPData* data = loaded(compID))
        return CalcLHOF(data, compID, T, path);
    const auto record = loadRecord(compID);
    return record ? CalcLHOF(record.get(), compID, T, path) : 0.0;
}

double vq4::CalcLHOF(const CompPPData* data, unsigned compID, const double& T, int path)
{
    if (!data || T <= 0.0 || data->TcMissing() || data->TbMissing() || data->DLHCMissing())
        return 0.0;
    LhofData d;
    d.Tc = data->m_TcR;
    d.Tb = data->m_TbR;
    d.hf = data->m_DHBtu;
    d.hasHvb = !data->HLMissing();
    d.hvb = data->m_HLBtu;
    d.libraryHv = data->DHVMissing() ? nullptr : data->m_DHV;
    d.liquid = data->m_DLHC;
    d.libraryIG = data->DIGHCMissing() ? nullptr : data->m_DIGHC;
    d.polynomialIG = data->IGHCMissing() ? nullptr : data->m_IGHC;
    bool hv = true, ig = true;
    const double h = liquidHeatOfFormation(d, compID, T, path, hv, ig);
    if (hv && !ig)
        PutWarning(55042u, compID);
    return h;
}

double vq4::CalcLHOF(const NkCOMPDBArray* record, unsigned compID, const double& T, int path)
{
    if (!record || T <= 0.0)
        return 0.0;
    LhofData d;
    if (!value(record, DidTc, d.Tc)) {
        PutWarning(55011u, compID);
        return 0.0;
    }
    if (!value(record, DidTb, d.Tb)) {
        PutWarning(55014u, compID);
        return 0.0;
    }
    if (!value(record, DidDH, d.hf)) {
        PutWarning(55016u, compID);
        d.hf = 0.0;
    }
    d.liquid = item(record, DidDLHC);
    if (!d.liquid) {
        PutWarning(55029u, compID);
        return 0.0;
    }
    d.hasHvb = value(record, DidHL, d.hvb);
    d.libraryHv = item(record, DidDHV);
    d.libraryIG = item(record, DidDIGHC);
    d.polynomialIG = item(record, DidIGHC);
    bool hv = true, ig = true;
    const double h = liquidHeatOfFormation(d, compID, T, path, hv, ig);
    if (!hv)
        PutWarning(55019u, compID);
    else if (!ig)
        PutWarning(55042u, compID);
    return h;
}

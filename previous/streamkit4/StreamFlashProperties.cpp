// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A stream's properties computed from one temperature-pressure flash of its data: the phase
/// split kept in the array's flash cache and the phase and stream properties from it.
#include "compdb/NkCompArray.h"
#include "compdb/PPData.h"
#include "previous/compdb4/PropertyUnits4.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamEngine.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace vq4 {

namespace {

/// The engine's vectors hold up to 200 components; a shorter job list still gets that room.
constexpr int EngineVectorSize = 200;
// GetVapCpCvIdeal subtracts this from a heat capacity, so it has to be in the same molar units as
// the engine's Cp.
constexpr double GasConstant = 1.987216;   ///< Btu/(lbmol R)
constexpr double StdTemperature = 519.67;  ///< 60 F [R]
constexpr double StdPressure = 14.69594;   ///< 1 atm [psia]
constexpr double ReidTemperature = 559.67; ///< 100 F [R]
// The component id under which heatingValue looks water up in the job's component list; it is an
// id, not a position.
constexpr unsigned WaterID = 62;
constexpr short LiquidPhase = 0, VaporPhase = 1;

// The length of the part of the engine vectors that carries data. It is 0 when there is no
// component list, so loops over it then do nothing.
int jobComponentCount()
{
    const NkCompArray* list = GetCompArray();
    return list ? list->GetSize() : 0;
}

/// A temporary single-precision copy of a cached vector for an engine routine.
std::vector<float> engineVector(const NkVector& v)
{
    // The zero padding matters as much as the copy: the routines take a non-const pointer without
    // a length, so a 12-component job still hands over 200 floats, of which the last 188 are 0.
    // The copy also keeps the routine away from the cached vector.
    std::vector<float> out(std::size_t(std::max(v.GetSize(), EngineVectorSize)), 0.0f);
    for (int i = 0; i < v.GetSize(); ++i)
        out[std::size_t(i)] = float(v[i]);
    return out;
}

/// The stream's component flows as an engine vector, or an empty vector without components.
std::vector<float> flowVector(const StreamDataArray& data)
{
    // The array built here is a raw new[] allocation, hence the array form of unique_ptr, which
    // releases it with delete[].
    std::unique_ptr<float[]> x(data.BuildCompMoleFlowRateArray());
    if (!x)
        return {};
    const int n = jobComponentCount();
    // The result is at least EngineVectorSize long, so its size is not the component count.
    // Callers test empty() for a job without components and take the count from
    // jobComponentCount().
    std::vector<float> out(std::size_t(std::max(n, EngineVectorSize)), 0.0f);
    std::copy(x.get(), x.get() + n, out.begin());
    return out;
}

// The table is read anew at each use, so routines registered later by setStreamEngineEntries are
// picked up. An entry may be null, and callers have to test it before the call.
const StreamEngineEntries& engine()
{
    return streamEngineEntries();
}

} // namespace

// Returns the flows in the order of the job's component list, which is the position order the
// engine expects, not the order of the stream's own entries. The caller owns the array and frees
// it with delete[]; without components the result is null.
float* StreamDataArray::BuildCompMoleFlowRateArray() const
{
    const NkCompArray* list = GetCompArray();
    const int n = list ? list->GetSize() : 0;
    if (n == 0)
        return nullptr;
    auto* x = new float[std::size_t(n)];
    for (int i = 0; i < n; ++i)
        x[i] = float(GetCompFlowRate(list->GetCompID(i)));
    return x;
}

// Runs the flash at most once for the cached state and returns 1 when the split can be used, 0
// when it cannot. The phase properties go through this call before they use cached values, so
// several properties of one stream share a single flash.
int StreamDataArray::InitFlashData() const
{
    // A failure is remembered like a success: while either flag is set the engine is not called
    // again, so a stream that cannot be flashed does not repeat the attempt for each property
    // asked.
    if (m_flashDone || m_flashFailed)
        return !m_flashFailed;
    std::vector<float> x = flowVector(*this);
    // The scalar results are cleared before the attempt and so stay 0 if it fails. The flow
    // vectors are not cleared; after a failure they must not be read, which is why users check the
    // return value first.
    m_liqMoles = m_vapMoles = m_ionSum = m_liqEnthalpy = m_vapEnthalpy = 0.0;
    const int n = jobComponentCount();
    const NkCompArray* ions = GetElecArray();
    const int m = ions ? ions->GetSize() : 0;
    const std::size_t size = x.size();
    std::vector<float> vap(size, 0.0f), liq1(size, 0.0f), liq2(size, 0.0f), work(size, 0.0f);
    // The engine writes its species flows whenever it holds species, whatever the job's
    // electrolyte list says: the ion array always has room.
    std::vector<float> ionFlows(std::size_t(std::max(m, EngineVectorSize)), 0.0f);
    float vflow = 0, lflow = 0, hv = 0, hl = 0, htot = 0, vfrac = 0, dh = 0;
    const StreamEngineEntries& e = engine();
    // An engine without the flag routine counts as two-phase.
    const bool threePhase = e.Get3PhaseFlag && e.Get3PhaseFlag() != 0;
    // Without components, engine, temperature or pressure nothing can be flashed: at 0 R the
    // engine's flash would report a vapour of infinite density as a success.
    const bool flashable = n > 0 && GetTemperature() > 0.0 && GetPressure() > 0.0;
    // Starts as failed, so a stream that cannot be flashed, or an engine lacking the routine for
    // the chosen mode, ends up as a failure. There is no fallback from the three-phase flash to
    // the two-phase one.
    unsigned status = 1;
    if (flashable && threePhase && e.LLVTPFlash)
        status = e.LLVTPFlash(x.data(), 1.0, GetTemperature(), GetPressure(), vap.data(),
                              liq1.data(), liq2.data(), &vflow, &lflow, &hv, &hl, &htot, &vfrac,
                              work.data(), &dh, ionFlows.data());
    else if (flashable && !threePhase && e.TPFlash)
        status =
            e.TPFlash(x.data(), 1.0, GetTemperature(), GetPressure(), vap.data(), liq1.data(),
                      &vflow, &lflow, &hv, &hl, &htot, &vfrac, work.data(), &dh, ionFlows.data());
    m_flashFailed = status != 0 ? 1 : 0;
    if (!m_flashFailed) {
        m_liqMoles = double(lflow);
        m_vapMoles = double(vflow);
        m_liqEnthalpy = double(hl);
        m_vapEnthalpy = double(hv);
        // Only the first n places carry components; the rest of the engine-sized buffer is padding
        // and is left behind.
        m_vapFlows = NkVector(n, vap.data());
        m_liq1Flows = NkVector(n, liq1.data());
        m_liq2Flows = NkVector(n, liq2.data());
        // The total liquid is the sum of both liquid phases, so 3 and 1.5 lbmol/h of a component
        // give 4.5. After a two-phase flash liq2 still holds its initial zeros and the total
        // equals the first liquid.
        m_liqFlows = NkVector(n, 0.0);
        for (int i = 0; i < n; ++i)
            m_liqFlows[i] = m_liq1Flows[i] + m_liq2Flows[i];
        m_ionFlows = NkVector(m, ionFlows.data());
        // The sum tells GetTotalPH whether there are ions at all; it stays 0 when the electrolyte
        // list is empty.
        for (int i = 0; i < m; ++i)
            m_ionSum += m_ionFlows[i];
    }
    // Set after a failure as well: it marks the attempt as made, while m_flashFailed holds its
    // outcome.
    m_flashDone = 1;
    return !m_flashFailed;
}

// ---- Phase properties ----

namespace {

/// A phase of the cached split: its mole flow and flows, with the stream's conditions.
struct Phase
{
    // Held by reference, as are the flows, so a Phase must not outlive the array it was built
    // from. The getters below use it as a temporary within one expression.
    const StreamDataArray& data;
    double moles;
    const NkVector& flows;
    short phase;

    bool flowing() const { return data.InitFlashData() && moles > 0.0; }
    double mw() const
    {
        const NkCompArray* list = GetCompArray();
        return flowing() && list ? list->CalcMW(flows) : 0.0;
    }
    double mass() const { return flowing() ? moles * mw() : 0.0; }
    // Takes the conditions as arguments and picks the engine routine by the phase code. It gives 0
    // for a phase without flow or a missing routine, and callers that divide by the density have
    // to test for that.
    double density(double t, double p) const
    {
        if (!flowing())
            return 0.0;
        const auto fn = phase == LiquidPhase ? engine().LDense : engine().VDense;
        if (!fn)
            return 0.0;
        std::vector<float> v = engineVector(flows);
        float rho = 0.0f;
        fn(v.data(), t, p, &rho);
        return double(rho);
    }
    double density() const { return density(data.GetTemperature(), data.GetPressure()); }
    // Mass over density at the stream's conditions: a mass of 1000 at a density of 50 takes a
    // volume of 20. Both must be positive, which keeps a missing density routine from causing a
    // division by zero.
    double actualVolume() const
    {
        const double m = mass(), rho = density();
        return m > 0.0 && rho > 0.0 ? m / rho : 0.0;
    }
    // Uses the liquid density routine whatever the phase, at 60 F and 1 atm. For the vapour this
    // is therefore the volume its flows would take as a liquid, not a gas volume.
    double stdLiquidVolume() const
    {
        const double m = mass();
        if (!(m > 0.0) || !engine().LDense)
            return 0.0;
        std::vector<float> v = engineVector(flows);
        float rho = 0.0f;
        engine().LDense(v.data(), StdTemperature, StdPressure, &rho);
        return rho > 0.0f ? m / double(rho) : 0.0;
    }
    double stdVaporVolume() const { return data.InitFlashData() ? moles * StdGasVolume : 0.0; }
    /// A routine of the phase vector at the stream's temperature and pressure.
    template <class Fn>
    double at(Fn fn) const
    {
        if (!data.InitFlashData() || !fn)
            return 0.0;
        std::vector<float> v = engineVector(flows);
        return double(fn(v.data(), data.GetTemperature(), data.GetPressure()));
    }
    /// A routine that also takes the phase code.
    template <class Fn>
    double withPhase(Fn fn) const
    {
        if (!data.InitFlashData() || !fn)
            return 0.0;
        std::vector<float> v = engineVector(flows);
        return double(fn(v.data(), data.GetTemperature(), data.GetPressure(), phase));
    }
    double entropy() const
    {
        if (!data.InitFlashData() || !engine().Entropy)
            return 0.0;
        std::vector<float> v = engineVector(flows);
        float s = 0.0f;
        engine().Entropy(v.data(), data.GetTemperature(), data.GetPressure(), phase, &s);
        return double(s);
    }
    double zFactor() const
    {
        if (!data.InitFlashData() || !engine().ZFactor)
            return 0.0;
        std::vector<float> v = engineVector(flows);
        float z = 0.0f;
        short failed = 0;
        engine().ZFactor(v.data(), data.GetTemperature(), data.GetPressure(), phase, &z, &failed);
        // A nonzero value in the routine's last output discards z and gives 0.
        return failed != 0 ? 0.0 : double(z);
    }
};

// Built on the combined liquid flows, so after a three-phase flash the two liquids are treated as
// one mixture in the liquid properties.
Phase liquid(const StreamDataArray& d)
{
    return {d, d.m_liqMoles, d.m_liqFlows, LiquidPhase};
}

Phase vapour(const StreamDataArray& d)
{
    return {d, d.m_vapMoles, d.m_vapFlows, VaporPhase};
}

} // namespace

double StreamDataArray::GetLiqMoleRate() const
{
    return InitFlashData() ? m_liqMoles : 0.0;
}
double StreamDataArray::GetLiqMassRate() const
{
    return liquid(*this).mass();
}
double StreamDataArray::GetLiqStdLiqVol() const
{
    return liquid(*this).stdLiquidVolume();
}
double StreamDataArray::GetLiqStdVapVol() const
{
    return liquid(*this).stdVaporVolume();
}
double StreamDataArray::GetLiqActVol() const
{
    return liquid(*this).actualVolume();
}
double StreamDataArray::GetLiqActDensity() const
{
    return liquid(*this).density();
}
double StreamDataArray::GetLiqMW() const
{
    return liquid(*this).mw();
}
// The enthalpy comes straight from the flash results; no further engine routine is called for it.
double StreamDataArray::GetLiqEnthalpy() const
{
    return InitFlashData() ? m_liqEnthalpy : 0.0;
}
double StreamDataArray::GetLiqEntropy() const
{
    return liquid(*this).entropy();
}
double StreamDataArray::GetLiqCp() const
{
    return liquid(*this).withPhase(engine().Cp);
}
double StreamDataArray::GetLiqCv() const
{
    return liquid(*this).withPhase(engine().Cv);
}
double StreamDataArray::GetLiqZFactor() const
{
    return liquid(*this).zFactor();
}
double StreamDataArray::GetLiqViscosity() const
{
    return liquid(*this).at(engine().LVisco);
}
double StreamDataArray::GetLiqThermalConductivity() const
{
    return liquid(*this).at(engine().Lthc);
}
double StreamDataArray::GetLiqSurfaceTension() const
{
    return liquid(*this).at(engine().SurfaceTension);
}

double StreamDataArray::GetVapMoleRate() const
{
    return InitFlashData() ? m_vapMoles : 0.0;
}
double StreamDataArray::GetVapMassRate() const
{
    return vapour(*this).mass();
}
double StreamDataArray::GetVapStdLiqVol() const
{
    return vapour(*this).stdLiquidVolume();
}
double StreamDataArray::GetVapStdVapVol() const
{
    return vapour(*this).stdVaporVolume();
}
double StreamDataArray::GetVapActVol() const
{
    return vapour(*this).actualVolume();
}
double StreamDataArray::GetVapActDensity() const
{
    return vapour(*this).density();
}
double StreamDataArray::GetVapMW() const
{
    return vapour(*this).mw();
}
double StreamDataArray::GetVapEnthalpy() const
{
    return InitFlashData() ? m_vapEnthalpy : 0.0;
}
double StreamDataArray::GetVapEntropy() const
{
    return vapour(*this).entropy();
}
double StreamDataArray::GetVapCp() const
{
    return vapour(*this).withPhase(engine().Cp);
}
double StreamDataArray::GetVapCv() const
{
    return vapour(*this).withPhase(engine().Cv);
}
// A Cv of 0 stands for a failed flash or a missing routine here, and the ratio is then 0 instead
// of a division by zero.
double StreamDataArray::GetVapCpCv() const
{
    const double cv = GetVapCv();
    return cv > 0.0 ? GetVapCp() / cv : 0.0;
}
// Takes Cv as Cp - R, the ideal gas relation, instead of asking the engine for it. A Cp of
// 7.987216 gives 7.987216 / 6, about 1.33. The test against R keeps the divisor positive and also
// covers a Cp of 0 from a failed flash.
double StreamDataArray::GetVapCpCvIdeal() const
{
    const double cp = GetVapCp();
    return cp > GasConstant ? cp / (cp - GasConstant) : 0.0;
}
double StreamDataArray::GetVapZFactor() const
{
    return vapour(*this).zFactor();
}
double StreamDataArray::GetVapViscosity() const
{
    return vapour(*this).at(engine().GVisco);
}
double StreamDataArray::GetVapThermalConductivity() const
{
    return vapour(*this).at(engine().Vthc);
}

// ---- Stream totals ----

double StreamDataArray::GetTotalActVol() const
{
    return GetLiqActVol() + GetVapActVol();
}

double StreamDataArray::GetTotalEntropy() const
{
    return GetLiqEntropy() + GetVapEntropy();
}

// A result of 0 means no vapour, a failed flash or a stream without mass; callers cannot tell
// these apart from the value.
double StreamDataArray::GetTotalMassVaporFrac() const
{
    const double vapMass = GetVapMassRate(), total = GetTotalMassRate();
    return vapMass != 0.0 && total > 0.0 ? vapMass / total : 0.0;
}

double StreamDataArray::GetTotalActDensity() const
{
    // The exact comparisons only pick out the single-phase ends, where one density is the answer.
    // A failed flash also gives a fraction of 0 and then a liquid density of 0.
    const double f = GetTotalMassVaporFrac();
    if (f == 0.0)
        return GetLiqActDensity();
    if (f == 1.0)
        return GetVapActDensity();
    // Both phases: the mass of the fluid over the volume it takes, the volumes of the phases
    // adding up (a mass-weighted mean of the two densities would overstate it).
    const double volume = GetTotalActVol();
    // For example, 100 of liquid at density 50 takes 2 and 10 of vapour at 0.5 takes 20, so the
    // result is 110 / 22 = 5, where the mass-weighted mean would be about 45.5.
    return volume > 0.0 ? (GetLiqMassRate() + GetVapMassRate()) / volume : 0.0;
}

namespace {

/// Gross (first) or net (second) heating value of the flows without their water.
double heatingValue(const StreamDataArray& data, bool gross)
{
    std::vector<float> x = flowVector(data);
    if (x.empty() || !engine().HeatingValues)
        return 0.0;
    // The list needs no null test: flowVector returned flows, so the job has components.
    const NkCompArray* list = GetCompArray();
    const int water = list->GetArrayPos(WaterID);
    // A negative position means the job has no water. Otherwise its flow is zeroed in the local
    // copy only, and the stream keeps its water.
    if (water >= 0)
        x[std::size_t(water)] = 0.0f;
    float g = 0.0f, n = 0.0f;
    engine().HeatingValues(x.data(), &g, &n);
    return double(gross ? g : n);
}

/// Flash point or pour point of the flows; a result below 10 counts as none.
double pointOf(const StreamDataArray& data, void (*fn)(float*, float*))
{
    std::vector<float> x = flowVector(data);
    if (x.empty() || !fn)
        return 0.0;
    float out = 0.0f;
    fn(x.data(), &out);
    return out < 10.0f ? 0.0 : double(out);
}

} // namespace

double StreamDataArray::GetTotalGrossHVal() const
{
    return heatingValue(*this, true);
}

double StreamDataArray::GetTotalNetHVal() const
{
    return heatingValue(*this, false);
}

// Weights each component's vapour pressure at 100 F by its flow and hands the sum to the engine's
// RVP routine as its second argument.
double StreamDataArray::GetTotalReidVP() const
{
    std::vector<float> x = flowVector(*this);
    const StreamEngineEntries& e = engine();
    if (x.empty() || !e.VP || !e.RVP)
        return 0.0;
    double s = 0.0;
    for (int i = 0; i < jobComponentCount(); ++i)
        if (x[std::size_t(i)] != 0.0f)
            s += double(e.VP(short(i), ReidTemperature)) * double(x[std::size_t(i)]);
    // A sum below 0.001 returns 0 without calling RVP, and larger sums are limited to 10. Flows of
    // 2 and 3 with vapour pressures of 1.5 and 4 add up to 15, so 10 is passed.
    if (s < 0.001)
        return 0.0;
    float out = 0.0f;
    e.RVP(x.data(), std::min(s, 10.0), &out);
    return double(out);
}

double StreamDataArray::GetTotalFlashPoint() const
{
    return pointOf(*this, engine().FlashPoint);
}

double StreamDataArray::GetTotalPourPoint() const
{
    return pointOf(*this, engine().PourPoint);
}

double StreamDataArray::GetTotalPH() const
{
    // The order matters: m_ionSum is only filled by InitFlashData, so the flash has to come first.
    // Written as a negated comparison, the test also rejects a sum that is not a number.
    if (!InitFlashData() || !(m_ionSum > 0.0) || !engine().IonPH)
        return 0.0;
    std::vector<float> ions = engineVector(m_ionFlows);
    float strength = 0.0f, pH = 0.0f;
    engine().IonPH(ions.data(), GetTemperature(), &strength, &pH);
    return double(pH);
}

double StreamDataArray::GetTotalAPIG() const
{
    return GetAPIGFromSG(GetSG());
}

// Mixes the critical values from the component records, weighted by flow, without any flash.
// Returns 1 only if the components counted had a record with Tc, Pc, Vc and W present; with 0 the
// outputs may still hold values from the data that was found.
int StreamDataArray::CalcCritVals(double& tc, double& pc, double& omega) const
{
    tc = pc = omega = 0.0;
    const double n = GetTotalMoleRate();
    if (!(n > 0.0))
        return 0;
    const PPData& records = GetPPDataAddress();
    bool complete = true;
    double sumTc = 0.0, sumPc = 0.0, sumW = 0.0, sumTcVc = 0.0, sumVc = 0.0;
    for (int i = 0; i < GetSize(); ++i) {
        const unsigned id = GetAt(i)->GetDataID();
        // Entries whose id lies outside the component range are other kinds of stream data and do
        // not count as missing records.
        if (id < 1 || id > MaxCompDataID)
            continue;
        const double x = GetCompFlowRate(id);
        const CompPPData* r = records.GetCompPPData(id);
        if (!r) {
            complete = false;
            continue;
        }
        if (r->TcMissing() || r->PcMissing() || r->VcMissing() || r->WMissing())
            complete = false;
        sumTc += x * r->m_TcR;
        sumPc += x * r->m_PcPsia;
        sumW += x * r->m_W;
        sumTcVc += x * r->m_TcR * r->m_Vc;
        sumVc += x * r->m_Vc;
    }
    const double tpc = sumTc / n, ppc = sumPc / n;
    omega = sumW / n;
    // Tc is weighted by critical volume as well as flow. Equal flows with Tc 400 and 600 and Vc 1
    // and 3 give 2200 / 4 = 550, where the plain mole average tpc is 500.
    tc = sumVc > 0.0 ? sumTcVc / sumVc : 0.0;
    // Corrects the mole average pressure for the gap between the two temperatures. With ppc 600,
    // omega 0.2, tpc 500 and tc 550 the factor is 6.794, and pc is 600 + 600 * 6.794 * 50 / 500,
    // about 1007.6. Both temperatures must be positive, since tpc is a divisor.
    pc = tpc > 0.0 && tc > 0.0 ? ppc + ppc * (4.93 * omega + 5.808) * (tc - tpc) / tpc : 0.0;
    return complete ? 1 : 0;
}

// The completeness result of CalcCritVals is dropped here and in GetTotalPC, so a value may come
// from incomplete records. Code that has to know calls CalcCritVals itself.
double StreamDataArray::GetTotalTC() const
{
    double tc = 0.0, pc = 0.0, omega = 0.0;
    CalcCritVals(tc, pc, omega);
    return tc;
}

double StreamDataArray::GetTotalPC() const
{
    double tc = 0.0, pc = 0.0, omega = 0.0;
    CalcCritVals(tc, pc, omega);
    return pc;
}

} // namespace vq4

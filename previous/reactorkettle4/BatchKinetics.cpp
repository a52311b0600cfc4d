// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's reaction kinetics: the kinetics records of item 18, the power-law and
/// adsorption rate equations in the liquid, the depletion limit and the explicit reaction step.
#include "basekit/Nka.h"
#include "basekit/Nkv.h"
#include "compdb/NkCompArray.h"
#include "platform/Host.h"
#include "previous/kineticfit4/ReactionKinetics.h"
#include "previous/reactorkettle4/BatchParams.h"
#include "previous/reactorkettle4/BatchRecords.h"
#include "previous/reactorkettle4/DyBatRxt.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace vq4 {

namespace {

/// The gas constant, Btu/(lbmol R).
constexpr double BatchGasConstant = 1.987216;

// A record is a head of 66 bytes followed by entries of 48 bytes each, so two entries make 162
// bytes.
constexpr int KineticsHeadBytes = 66;
constexpr int KineticsEntryBytes = 48;

/// The kinetics record of reaction r in item 18, or null.
const Nkv* kineticsRecord(const UnitOpDataArray& data, unsigned r)
{
    // Item 18 holds a set, the set an array, and the array one record per reaction, counted from
    // 1. Each cast is checked, so an item of another type ends in null.
    const auto* set = dynamic_cast<const Nka*>(data.GetData(18, 1));
    const auto* nested = set ? dynamic_cast<const NkDataArray*>(set->GetArray()) : nullptr;
    return nested ? dynamic_cast<const Nkv*>(nested->GetData(r, 1)) : nullptr;
}

/// exp(-E / RT); 1 without an energy, 0 for an energy at no temperature.
double batchArrhenius(double energy, double rt)
{
    // Tested before the temperature, so a reaction without activation energy keeps its full rate
    // factor even when rt is zero.
    if (energy == 0.0)
        return 1.0;
    return rt > 0.0 ? std::exp(-energy / rt) : 0.0;
}

} // namespace

// Returns false and leaves out untouched if the record is absent, shorter than its head or
// unreadable even after trimming.
bool ReadBatchKinetics(const UnitOpDataArray& data, unsigned r, BatchKineticsRecord& out)
{
    const Nkv* rec = kineticsRecord(data, r);
    const std::uint8_t* b = rec ? rec->GetBuffer() : nullptr;
    if (!b || rec->GetLength() < KineticsHeadBytes)
        return false;
    // The rate fit's record of a reaction has this layout; its reader is used.
    std::vector<std::uint8_t> bytes(b, b + rec->GetLength());
    ReactionKineticsRecord k;
    // The entry count sits in the first two bytes, low byte first. It is rewritten to the number
    // of whole entries and the tail is dropped: 200 bytes hold (200 - 66) / 48 = 2 entries and are
    // cut to 162. The length check above keeps the subtraction from wrapping.
    if (!k.FromBytes(bytes)) {
        // A record cut short keeps the entries it holds whole.
        const std::size_t whole =
            (bytes.size() - std::size_t(KineticsHeadBytes)) / std::size_t(KineticsEntryBytes);
        bytes[0] = std::uint8_t(whole & 0xFF);
        bytes[1] = std::uint8_t((whole >> 8) & 0xFF);
        bytes.resize(std::size_t(KineticsHeadBytes) + whole * std::size_t(KineticsEntryBytes));
        if (!k.FromBytes(bytes))
            return false;
    }
    // Cleared first, so entries from an earlier read into the same object do not pile up.
    out = BatchKineticsRecord();
    out.freqFactor = k.frequencyFactor;
    out.actEnergy = k.activationEnergy;
    out.beta = k.beta;
    out.heatOfReaction = k.heatOfReaction;
    for (const ReactionComponentTerms& c : k.components)
        out.entries.push_back(
            {c.component, c.stoich, c.expFactor, c.adsorbFactor, c.adsorbEnergy, c.adsorbExponent});
    return true;
}

// Rebuilds the reaction tables from nothing, fills them from the records, then converts the
// energies. Returns m_ErrorCode, which may hold a code set before this call.
int DyBatRxt::LoadKinetics(UnitOpDataArray* data)
{
    const unsigned nr = m_Spec->m_NumReactions;
    m_Reactions.clear();
    m_ReactionComps.clear();
    // Every reaction gets a slot for every component, so FuncDerivs can index by reaction and
    // component position without looking for gaps.
    for (unsigned r = 0; r < nr; ++r) {
        m_Reactions.push_back(std::make_unique<ReactionData>());
        m_ReactionComps.emplace_back();
        for (unsigned i = 0; i < m_NumComps; ++i)
            m_ReactionComps.back().push_back(std::make_unique<ReactionCompData>());
    }
    m_DHrxnGiven = NkIntVector(int(nr), 0);
    m_ReactionExtents = NkVector(int(nr), 0.0);

    // A reaction whose record cannot be read keeps its default data and the others still load.
    // Records count from 1, the tables from 0.
    for (unsigned r = 0; data && r < nr; ++r) {
        BatchKineticsRecord rec;
        if (!ReadBatchKinetics(*data, r + 1, rec))
            continue;
        ReactionData& rd = *m_Reactions[r];
        rd.m_FreqFactor = rec.freqFactor;
        rd.m_ActEnergy = rec.actEnergy;
        rd.m_Beta = rec.beta;
        rd.m_HeatOfReaction = rec.heatOfReaction;
        if (rd.m_HeatOfReaction != 0.0)
            m_DHrxnGiven[int(r)] = 1;
        for (const BatchKineticsEntry& e : rec.entries) {
            // Entries are placed by component ID, so their order in the record does not matter. An
            // ID not found among the reactor's components is skipped, and a repeated one
            // overwrites the earlier entry.
            const int pos = m_comps ? m_comps->GetArrayPos(e.compID) : -1;
            if (pos < 0 || pos >= int(m_NumComps))
                continue;
            ReactionCompData& cd = *m_ReactionComps[r][std::size_t(pos)];
            cd.m_CompID = e.compID;
            cd.m_Stoich = e.stoich;
            cd.m_ExpFactor = e.expFactor;
            cd.m_AdsorbFac = e.adsorbFac;
            cd.m_AdsorbE = e.adsorbE;
            cd.m_AdsorbExp = e.adsorbExp;
            // A reactant entered without exponent still stops its reaction once used up.
            if (cd.m_Stoich < 0.0 && cd.m_ExpFactor == 0.0)
                cd.m_ExpFactor = 1e-9;
        }
    }

    // One factor, obtained by converting 1.0, scales all energies. It must be applied once per
    // load, which holds because the tables were rebuilt above.
    const double fE = PutHeat(1.0, m_RateUnits->m_ActivationUnits);
    bool heatGiven = false;
    for (unsigned r = 0; r < nr; ++r) {
        m_Reactions[r]->m_ActEnergy *= fE;
        m_Reactions[r]->m_HeatOfReaction *= fE;
        for (auto& cd : m_ReactionComps[r])
            cd->m_AdsorbE *= fE;
        heatGiven = heatGiven || m_DHrxnGiven[int(r)] != 0;
    }
    // Asked only at run step 0 and only if some reaction has a nonzero heat. Answering no sets
    // error 101, which the return passes to the caller.
    if (m_RunStep == 0 && heatGiven) {
        const tav::MsgAnswer answer = tav::host().messageBox(
            "You specified reaction heat. The program will adjust the enthalpy calculation based "
            "on the given reaction heat. Do you want to continue?",
            BatchModelName, tav::MbYesNo | tav::MbIconQuestion);
        if (answer == tav::IdNo)
            m_ErrorCode = 101;
    }
    return m_ErrorCode;
}

// Turns the moles in y into component rates in dydx and leaves the reaction rates in
// m_ReactionExtents. Only mode 4 with a positive step h limits the rates to the material present.
void FuncDerivs(double h, NkVector& y, NkVector& dydx, int mode, DyBatRxt* reactor)
{
    DyBatRxt& rx = *reactor;
    const int nc = int(rx.m_NumComps);
    const int nr = int(rx.m_Reactions.size());
    const RateUnits& units = *rx.m_RateUnits;
    // The rate equation is evaluated in the units the kinetics were entered in: vol and fn convert
    // the volume and moles going in, ft the time and amount of the rate coming out.
    const double vol = GetLiqVol(rx.m_Vessel->m_LiquidVolume, units.m_VolUnits);
    const double fn = GetMole(1.0, units.m_FlowUnits);
    const double ft = PutMole(GetDynTimeInterval(1.0, units.m_TimeUnits), units.m_FlowUnits);
    const double rt = BatchGasConstant * rx.m_Temperature;

    std::vector<double> conc(std::size_t(nc), 0.0);
    for (int i = 0; i < nc; ++i) {
        // Negative moles count as zero, since a fractional power of a negative number is not a
        // number. With no liquid volume all concentrations are zero.
        const double c = std::max(y[i], 0.0) * fn;
        conc[std::size_t(i)] = vol != 0.0 ? c / vol : 0.0;
    }
    if (rx.m_ReactionExtents.GetSize() != nr)
        rx.m_ReactionExtents = NkVector(nr, 0.0);

    std::vector<double> rate(std::size_t(nr), 0.0);
    for (int r = 0; r < nr; ++r) {
        const ReactionData& rd = *rx.m_Reactions[std::size_t(r)];
        const double k = rd.m_FreqFactor * batchArrhenius(rd.m_ActEnergy * fn, rt);
        double product = 1.0;
        double sum = 0.0;
        for (int i = 0; i < nc; ++i) {
            const ReactionCompData& cd = *rx.m_ReactionComps[std::size_t(r)][std::size_t(i)];
            const double c = conc[std::size_t(i)];
            // Only nonzero exponents enter the product. The 1e-9 set by LoadKinetics works here as
            // a switch: any positive concentration gives a factor of practically 1, a
            // concentration of zero gives 0 and stops the reaction.
            if (cd.m_ExpFactor != 0.0)
                product *= std::pow(c, cd.m_ExpFactor);
            // A term with exponent zero is left out; otherwise it would add its constant factor to
            // the sum at any concentration.
            if (cd.m_AdsorbExp != 0.0) {
                const double ka = batchArrhenius(cd.m_AdsorbE * fn, rt);
                sum += cd.m_AdsorbFac * ka * std::pow(c, cd.m_AdsorbExp);
            }
        }
        // The adsorption sum slows the reaction: with k = 2, a product of 0.5, a sum of 1 and beta
        // = 2 the rate is 2 * 0.5 / 4 = 0.25, before the unit factor and the volume.
        rate[std::size_t(r)] = k * product * ft / std::pow(1.0 + sum, rd.m_Beta) * vol;
    }

    auto nu = [&rx](int r, int i) {
        return rx.m_ReactionComps[std::size_t(r)][std::size_t(i)]->m_Stoich;
    };
    // Component rates R[r][i] = rate_r nu_ri.
    std::vector<std::vector<double>> comp(std::size_t(nr),
                                          std::vector<double>(std::size_t(nc), 0.0));
    for (int r = 0; r < nr; ++r)
        for (int i = 0; i < nc; ++i)
            comp[std::size_t(r)][std::size_t(i)] = rate[std::size_t(r)] * nu(r, i);

    if (mode == 4 && h > 0.0) {
        // Each pass brings the first over-consumed component exactly to zero and starts again.
        for (int guard = 0; guard <= nc * (nr + 1); ++guard) {
            int limited = -1;
            double p = 0.0;
            for (int i = 0; i < nc && limited < 0; ++i) {
                double prod = 0.0, cons = 0.0;
                for (int r = 0; r < nr; ++r) {
                    const double v = comp[std::size_t(r)][std::size_t(i)];
                    (v > 0.0 ? prod : cons) += v;
                }
                // Amounts down to -1e-10 pass as rounding. Production and consumption are kept
                // apart because only the consuming reactions are cut.
                if (y[i] + (prod + cons) * h < -1e-10) {
                    limited = i;
                    p = prod;
                }
            }
            if (limited < 0)
                break;
            const int i = limited;
            std::vector<double> w(std::size_t(nr), 0.0);
            int first = -1;
            for (int r = 0; r < nr; ++r) {
                // The consuming reactions keep their proportions to one another, as weights
                // relative to the first. That one has a negative component rate, so its reaction
                // rate is not zero and can be divided by.
                if (comp[std::size_t(r)][std::size_t(i)] >= 0.0)
                    continue;
                if (first < 0) {
                    first = r;
                    w[std::size_t(r)] = 1.0;
                } else {
                    w[std::size_t(r)] = rate[std::size_t(r)] / rate[std::size_t(first)];
                }
            }
            // The net consumption that uses up the amount present plus what is produced in the
            // step. With y = 1, h = 0.5 and no production it is -2. Two reactions with coefficient
            // -1 and rates 3 and 1 have weights 1 and 1/3, so s = -4/3 and the rates become 1.5
            // and 0.5, which consume exactly 1 in the step.
            const double allowed = -(p + y[i] / h);
            double s = 0.0;
            for (int r = 0; r < nr; ++r)
                s += w[std::size_t(r)] * nu(r, i);
            if (first < 0 || s == 0.0)
                break;
            // Reactions with zero weight keep their rate. For the others the rates of all
            // components are recomputed, so the stoichiometry holds and the next pass sees the
            // reduced products.
            for (int r = 0; r < nr; ++r) {
                if (w[std::size_t(r)] == 0.0)
                    continue;
                rate[std::size_t(r)] = w[std::size_t(r)] * allowed / s;
                for (int j = 0; j < nc; ++j)
                    comp[std::size_t(r)][std::size_t(j)] = rate[std::size_t(r)] * nu(r, j);
            }
        }
    }

    for (int i = 0; i < nc; ++i) {
        double d = 0.0;
        for (int r = 0; r < nr; ++r)
            d += comp[std::size_t(r)][std::size_t(i)];
        dydx[i] = d;
        // Catches a component still overdrawn when the loop above ended early: its own rate is set
        // to empty it exactly at the end of the step.
        if (mode == 4 && h > 0.0 && y[i] + d * h < 0.0 && std::fabs(y[i] + d * h) > 1e-10)
            dydx[i] = -y[i] / h;
    }
    // Stored after the limiting, so these are the rates that belong to the amounts left, not the
    // unrestricted ones.
    for (int r = 0; r < nr; ++r)
        rx.m_ReactionExtents[r] = rate[std::size_t(r)];
}

// Takes one explicit step from a single evaluation of the derivatives at its start; the time
// argument is not used. Passing mode 4 together with h is what switches on the depletion limit in
// FuncDerivs. All vectors must already hold n elements.
void RK4(NkVector& y,
         NkVector& dydx,
         int n,
         double,
         double h,
         NkVector& yout,
         BatchDerivsFn derivs,
         DyBatRxt* reactor)
{
    derivs(h, y, dydx, 4, reactor);
    for (int i = 0; i < n; ++i) {
        // With y = 2, a rate of -3 and h = 0.5 the result is 0.5. The clamp removes the tiny
        // negative remainders that the limit tolerates.
        yout[i] = y[i] + dydx[i] * h;
        if (yout[i] < 0.0)
            yout[i] = 0.0;
    }
}

// Advances the liquid moles of the charge by one time step into m_StateVector; the charge itself
// is only read.
void DyBatRxt::IntegrateReactions()
{
    const int nc = int(m_NumComps);
    if (m_StateVector.GetSize() != nc)
        m_StateVector = NkVector(nc, 0.0);
    if (m_CompRates.GetSize() != nc)
        m_CompRates = NkVector(nc, 0.0);
    // Without reactions the state is just the present charge.
    if (m_Reactions.empty()) {
        for (int i = 0; i < nc; ++i)
            m_StateVector[i] = double(m_Charge->m_LiqCompMoles[std::size_t(i)]);
        return;
    }
    NkVector y(nc, 0.0);
    for (int i = 0; i < nc; ++i)
        y[i] = double(m_Charge->m_LiqCompMoles[std::size_t(i)]);
    RK4(y, m_CompRates, nc, m_Time, m_TimeStep, m_StateVector, FuncDerivs, this);
    for (int i = 0; i < nc; ++i) {
        if (m_StateVector[i] < 0.0)
            m_StateVector[i] = 0.0;
        const double change = m_StateVector[i] - y[i];
        // The rates are taken again from the change really made, after clamping, so that rate
        // times step matches the new state: a change of -0.5 over a step of 0.1 gives -5. Changes
        // within 1e-10 count as none.
        m_CompRates[i] = std::fabs(change) > 1e-10 ? change / m_TimeStep : 0.0;
    }
}

} // namespace vq4

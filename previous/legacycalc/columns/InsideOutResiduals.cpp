// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Outside-loop residuals of the previous engine's inside-out column: the stage energy balances
/// with their enthalpy source terms (decanted water, feeds, steam, interconnections), the
/// targets of the condenser, reboiler, side draws, stage products, pumparounds and side
/// strippers.
#include "engine/CompData.h"
#include "engine/props/HeatingValue.h"
#include "engine/props/LiquidVolume.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/ReidVapourPressure.h"
#include "engine/props/StdLiquidVolume.h"
#include "previous/legacycalc/columns/ColumnWork.h"
#include "previous/legacycalc/thermo/Tbp.h"
#include "previous/legacycalc/thermo/TbpCurves.h"
#include "services/thermo/PetroleumCurves.h"

#include <algorithm>
#include <vector>

namespace vq4::towr {

namespace {

// The width of a component row in fv and fl, never below 1, so that row offsets stay valid without
// components.
int residualComps()
{
    return std::clamp<int>(nc, 1, MaxComponents);
}

/// The stage's vapour (phase 2) or liquid component row as a 200-entry vector.
std::vector<float> stageRow(int j, short phase)
{
    std::vector<float> row(200, 0.0f);
    const std::vector<float>& flows = phase == 2 ? fv : fl;
    const int comps = std::clamp<int>(nc, 0, MaxComponents);
    for (int c = 0; c < comps; ++c)
        row[std::size_t(c)] = flows[std::size_t(j) * std::size_t(residualComps()) + std::size_t(c)];
    return row;
}

/// Mass fraction of component c in the flows (0 when the mass is not positive).
float massFractionOf(std::vector<float>& row, int c)
{
    const float total = fmass(row.data());
    if (!(total > 0.0f) || c < 0 || c >= MaxComponents)
        return 0.0f;
    // The mass of one component is found by weighing a row that holds that component alone, so
    // both masses come from the same routine.
    std::vector<float> one(200, 0.0f);
    one[std::size_t(c)] = row[std::size_t(c)];
    return fmass(one.data()) / total;
}

/// Residual of the energy balance of stage s (1-based) in balance mode `mode`, the equation's
/// value `xeq`[i] being the stage's heat input; false when s is not a stage.
bool stageBalanceResidual(int i, int s, short mode, float* out)
{
    const int j = s - 1, u = s - 2;
    if (j < 0 || j >= nstage)
        return false;
    // The liquid and vapour leaving are multiplied by drl and drv, which are one plus draw over
    // flow, so the side draws of the stage leave with the same enthalpy as the main streams.
    double g = double(xeq[std::size_t(i)]) -
               double(tfl[std::size_t(j)]) * drl[std::size_t(j)] * hl[std::size_t(j)] -
               double(drv[std::size_t(j)]) * hv[std::size_t(j)] * tfv[std::size_t(j)];
    const double above = u >= 0 ? double(tfl[std::size_t(u)]) * hl[std::size_t(u)] : 0.0;
    const double below = s < nstage ? double(tfv[std::size_t(s)]) * hv[std::size_t(s)] : 0.0;
    // The mode names the neighbours that feed the stage: 3 the liquid from above, 1 the vapour
    // from below, 2 both. With a heat input of 1000, leaving streams of 600 and 1000, and 360 from
    // above and 1260 from below, mode 2 gives 1020 before the scaling by hfac. Feeds, steam and
    // interconnections are added later by towr_residuals.
    if (mode == 3)
        g += above;
    else if (mode == 2)
        g += above + below;
    else if (mode == 1)
        g += below;
    *out = float(g * hfac);
    return true;
}

// The sum runs in double precision so that small flows are not lost beside large ones.
float rowTotal(const std::vector<float>& row)
{
    double sum = 0.0;
    for (float x : row)
        sum += x;
    return float(sum);
}

/// The flow of component ieq[i] (1-based) in the row, 0 when it is not a component.
float firstComponentOf(int i, const std::vector<float>& row)
{
    const int c = ieq[std::size_t(i)] - 1;
    return c >= 0 && c < residualComps() ? row[std::size_t(c)] : 0.0f;
}

/// Sum of the values of components ieq[i]..jeq[i] (1-based; the first alone when the second is
/// not above it).
float rangeSumOf(int i, const std::vector<float>& values)
{
    // Component numbers are 1-based: 2 and 4 cover entries 1 to 3, while 3 and 0 cover entry 2
    // alone.
    const int first = ieq[std::size_t(i)] - 1;
    const int last = std::max<int>(jeq[std::size_t(i)] - 1, first);
    double sum = 0.0;
    for (int c = std::max(first, 0); c <= last && c < residualComps(); ++c)
        sum += values[std::size_t(c)];
    return float(sum);
}

/// The component flows as masses (flow times molecular weight).
std::vector<float> massesOf(const std::vector<float>& row)
{
    // Each component is weighed on its own, which lets rangeSumOf add masses in the same way as it
    // adds moles.
    std::vector<float> m(row.size(), 0.0f);
    for (int c = 0; c < residualComps(); ++c) {
        std::vector<float> one(200, 0.0f);
        one[std::size_t(c)] = row[std::size_t(c)];
        m[std::size_t(c)] = fmass(one.data());
    }
    return m;
}

/// Mass fraction of components ieq[i]..jeq[i] in the row (0 when the mass is not positive).
float rangeMassFraction(int i, std::vector<float>& row)
{
    const float total = fmass(row.data());
    return total > 0.0f ? rangeSumOf(i, massesOf(row)) / total : 0.0f;
}

/// Standard liquid volume fraction of components ieq[i]..jeq[i], from the components' liquid
/// molar volumes at 60 F and 1 atm.
float rangeVolumeFraction(int i, const std::vector<float>& row)
{
    std::vector<float> vol(row.size(), 0.0f);
    double total = 0.0;
    for (int c = 0; c < residualComps(); ++c) {
        float v = 0.0f;
        // The temperature is 60 F in degrees Rankine; the volumes found are weighted by the molar
        // flows.
        getv(519.67, 14.696, short(c), &v);
        vol[std::size_t(c)] = row[std::size_t(c)] * v;
        total += vol[std::size_t(c)];
    }
    return total > 0.0 ? float(rangeSumOf(i, vol) / total) : 0.0f;
}

/// Standard liquid volume flow [barrels per day].
float stdVolumeOf(std::vector<float>& row)
{
    float v = 0.0f;
    bpsd(row.data(), &v);
    return v;
}

/// API gravity from the mass over the standard liquid volume (42 gallons a barrel, 8.345 lb
/// of water a gallon); 0 without mass or volume.
float apiGravityOf(std::vector<float>& row)
{
    const double m = fmass(row.data()), v = stdVolumeOf(row);
    if (!(m > 0.0) || !(v > 0.0))
        return 0.0f;
    // Barrels per day become gallons per hour, so the mass has to be in pounds per hour. For
    // example 100000 lb/h at 8000 barrels per day is 14000 gallons per hour, a specific gravity of
    // 0.856 and about 33.8 API.
    const double sg = m / (v / 24.0 * 42.0) / 8.345;
    return float(141.5 / sg - 131.5);
}

float tbpOf(std::vector<float>& row, double percent)
{
    float v = 0.0f;
    tbp(row.data(), percent, 0, &v);
    return v;
}

float d86Of(std::vector<float>& row, double percent)
{
    float v = 0.0f;
    d86(row.data(), percent, &v);
    return v;
}

/// Residual of the composition and property targets shared by the top and bottom products
/// (modes 5, 6, 9 to 17) on the product's component flows; 0 for any other mode.
float productRowResidual(int i, short mode, std::vector<float>& z, float total)
{
    // The target is in xeq; yeq holds the percent point for the distillation curve modes.
    const float v = xeq[std::size_t(i)];
    const double y = yeq[std::size_t(i)];
    switch (mode) {
    case 5:
        return rel_error(rangeSumOf(i, z), v);
    case 6:
        // Fractions and component ratios count a tenth of their relative error, so a 20 % miss
        // gives 0.02. An empty product has a fraction of 0 and gives -0.1 against a nonzero
        // target.
        return 0.1f * rel_error(total != 0.0f ? rangeSumOf(i, z) / total : 0.0f, v);
    case 9: {
        // Here jeq is the component in the denominator, not the end of a range.
        const int b = jeq[std::size_t(i)] - 1;
        const float den = b >= 0 && b < residualComps() ? z[std::size_t(b)] : 0.0f;
        return 0.1f * rel_error(den > 0.0f ? firstComponentOf(i, z) / den : 0.0f, v);
    }
    case 10:
        return rel_error(stdVolumeOf(z), v);
    case 11:
        return rel_error(fmass(z.data()), v);
    case 12:
        return 0.1f * rel_error(rangeMassFraction(i, z), v);
    case 13:
        return rel_error(tbpOf(z, y), v);
    case 14:
        return rel_error(d86Of(z, y), v);
    case 15:
        // The mean weight is taken over the row's own sum rather than the total passed in.
        return rel_error(avgmw(z.data(), rowTotal(z)), v);
    case 16:
        return rel_error(apiGravityOf(z), v);
    case 17:
        return 0.1f * rel_error(rangeVolumeFraction(i, z), v);
    default:
        return 0.0f;
    }
}

} // namespace

// Residual of a target on the top of the column. Modes for the condenser itself are worked out
// here; the remaining ones go to productRowResidual with the top product's component flows. The
// result is zeroed first, so a column without stages leaves 0.
void cond_spec_residual(int i, short mode, float* out)
{
    *out = 0.0f;
    if (nstage < 1)
        return;
    const float v = xeq[std::size_t(i)];
    const float L1 = tfl[0], V1 = tfv[0], R = twr->dist_ratio;
    std::vector<float> liquid = stageRow(0, 1);
    // The top product: R times the stage-1 liquid with a total condenser, else the vapour
    // leaving stage 1.
    std::vector<float> z = totc ? liquid : stageRow(0, 2);
    // Only the product copy is scaled by the distillate ratio; the unscaled liquid is still needed
    // for the mass of the stage-1 liquid in mode 19.
    if (totc)
        for (float& x : z)
            x *= R;
    const float Z = totc ? R * L1 : V1;
    switch (mode) {
    case 1:
        // The ratio R is distillate over stage-1 liquid, so its inverse is the reflux ratio: R of
        // 0.25 gives 4. The floor of 1e-30, and 1e30 for a top without vapour, avoid a division by
        // zero.
        if (totc)
            *out = rel_error(1.0f / std::max(R, 1e-30f), v);
        else
            *out = rel_error(V1 > 0.0f ? L1 / V1 : 1e30f, v);
        break;
    case 2: // the condenser duty as the heat input of stage 1's energy balance
        // Balance mode 2 also counts the vapour from stage 2; there is no stage above, so that
        // term is 0.
        stageBalanceResidual(i, 1, 2, out);
        break;
    case 3:
        *out = rel_error(t[0], v);
        break;
    // Against a very small distillate target a relative error would grow out of proportion, so the
    // plain difference is used. With a feed of 1000 and a target of 0.05, a product of 0.06 gives
    // 0.01 instead of 0.2.
    case 4:
        *out = totc && v < 1e-4f * tfmol ? Z - v : rel_error(Z, v);
        break;
    case 7: { // recovery of component ieq from the feeds
        // A component that is out of range or absent from the feed has a recovery of 0. The error
        // is a plain difference with a total condenser and relative otherwise.
        const int c = ieq[std::size_t(i)] - 1;
        const float fed = c >= 0 && c < residualComps() ? twr->feed_comp_total[c] : 0.0f;
        const float fr = fed > 0.0f ? firstComponentOf(i, z) / fed : 0.0f;
        *out = totc ? fr - v : rel_error(fr, v);
        break;
    }
    // The same choice of plain or relative error applies to the product as a fraction of the total
    // feed.
    case 8:
        *out = totc ? (tfmol != 0.0f ? Z / tfmol : 0.0f) - v
                    : rel_error(tfmol != 0.0f ? Z / tfmol : 0.0f, v);
        break;
    case 18:
        *out = rel_error(L1, v);
        break;
    case 19:
        *out = rel_error(fmass(liquid.data()), v);
        break;
    default:
        *out = productRowResidual(i, mode, z, Z);
        break;
    }
}

// Residual of a target on heater number loc (1-based), whose stage is looked up in htr_stage. As
// for the condenser, modes not handled here go to productRowResidual, with the stage liquid as the
// product. A heater or stage out of range leaves 0.
void reb_spec_residual(int i, short mode, short loc, float* out)
{
    *out = 0.0f;
    const int n = loc - 1;
    if (n < 0 || n >= nreb)
        return;
    const int s = twr->htr_stage[n];
    if (s < 1 || s > nstage)
        return;
    const float v = xeq[std::size_t(i)];
    const std::size_t j = std::size_t(s - 1);
    // The product is the liquid leaving the heater's stage; the boil-up the vapour it sends up.
    std::vector<float> z = stageRow(s - 1, 1);
    std::vector<float> vapour = stageRow(s - 1, 2);
    const float Ls = tfl[j], Vs = tfv[j];
    switch (mode) {
    // The boil-up ratio, vapour over liquid leaving the stage.
    case 1:
        *out = rel_error(Ls != 0.0f ? Vs / Ls : 0.0f, v);
        break;
    case 2: // the duty as the heat input of the stage's balance with the liquid from above
        // Balance mode 3 leaves out the vapour from below, so only the liquid from above and the
        // duty enter the stage.
        stageBalanceResidual(i, s, 3, out);
        break;
    case 3:
        *out = rel_error(t[j], v);
        break;
    case 4:
        *out = rel_error(Ls, v);
        break;
    case 7: {
        const int c = ieq[std::size_t(i)] - 1;
        // Recovery in the bottom product is compared by plain difference: 0.95 against 0.98 gives
        // -0.03.
        const float fed = c >= 0 && c < residualComps() ? twr->feed_comp_total[c] : 0.0f;
        *out = (fed > 0.0f ? firstComponentOf(i, z) / fed : 0.0f) - v;
        break;
    }
    case 8:
        *out = rel_error(tfmol != 0.0f ? Ls / tfmol : 0.0f, v);
        break;
    case 18:
        *out = rel_error(Vs, v);
        break;
    case 19:
        *out = rel_error(fmass(vapour.data()), v);
        break;
    default:
        *out = productRowResidual(i, mode, z, Ls);
        break;
    }
}

// Residual of a target on the streams of stage loc (1-based). The mode numbers are a set of their
// own: 5 is the vapour flow here but a component flow in productRowResidual. A mode without a case
// leaves 0.
void prod_spec_residual(int i, short mode, short loc, float* out)
{
    *out = 0.0f;
    const int c = loc - 1;
    if (c < 0 || c >= nstage)
        return;
    const float v = xeq[std::size_t(i)];
    const double y = yeq[std::size_t(i)];
    std::vector<float> l = stageRow(c, 1), vap = stageRow(c, 2);
    const float L = tfl[std::size_t(c)], V = tfv[std::size_t(c)];
    const float P = p[std::size_t(c)];
    float value = 0.0f;
    switch (mode) {
    case 1:
        *out = rel_error(t[std::size_t(c)], v);
        break;
    case 2:
        *out = rel_error(L, v);
        break;
    case 3:
        *out = rel_error(firstComponentOf(i, l), v);
        break;
    // The stage liquid is the divisor, and the error is weighted by a tenth like the other
    // fraction targets.
    case 4:
        *out = 0.1f * rel_error(L != 0.0f ? firstComponentOf(i, l) / L : 0.0f, v);
        break;
    case 5:
        *out = rel_error(V, v);
        break;
    case 6:
        *out = rel_error(firstComponentOf(i, vap), v);
        break;
    case 7:
        *out = 0.1f * rel_error(V > 0.0f ? firstComponentOf(i, vap) / V : 0.0f, v);
        break;
    case 8:
        *out = rel_error(stdVolumeOf(l), v);
        break;
    // Mean molecular weight times molar flow gives the mass flow of the liquid.
    case 9:
        *out = rel_error(avgmw(l.data(), L) * L, v);
        break;
    case 10:
        *out = 0.1f * rel_error(massFractionOf(l, ieq[std::size_t(i)] - 1), v);
        break;
    case 11:
        *out = rel_error(tbpOf(l, y), v);
        break;
    case 12:
        *out = rel_error(d86Of(l, y), v);
        break;
    case 13:
        *out = rel_error(avgmw(l.data(), L), v);
        break;
    case 14:
        *out = rel_error(apiGravityOf(l), v);
        break;
    case 15:
        *out = rel_error(L != 0.0f ? V / L : 0.0f, v);
        break;
    case 16:
        *out = rel_error(tbpOf(vap, y), v);
        break;
    case 17:
        *out = rel_error(d86Of(vap, y), v);
        break;
    case 19:
    case 20:
        // In the paired modes from 19 on, the first number of each pair takes the vapour row and
        // the second the liquid row.
        tvp(mode == 19 ? vap.data() : l.data(), &value);
        *out = rel_error(value, v);
        break;
    case 21: // TBP at 10 mmHg of the liquid
        // This temperature and the D1160 one below count a twentieth of their relative error.
        tbp10mm(l.data(), y, &value);
        *out = 0.05f * rel_error(value, v);
        break;
    case 22:
    case 23:
        flap(mode == 22 ? vap.data() : l.data(), &value);
        *out = rel_error(value, v);
        break;
    case 24:
    case 25:
        pour(mode == 24 ? vap.data() : l.data(), &value);
        *out = rel_error(value, v);
        break;
    case 26: // D1160 temperature of the liquid
        ::t1160(l.data(), y, &value);
        *out = 0.05f * rel_error(value, v);
        break;
    case 27:
    case 28: // Reid vapour pressure at the stage pressure
        rvp(mode == 27 ? vap.data() : l.data(), P, &value);
        *out = rel_error(value, v);
        break;
    default:
        break;
    }
}

// Residual of a target on pumparound loc (1-based). Flow-based modes take the composition and
// total of the stage it is drawn from, so the stage flows must be current.
void pa_spec_residual(int i, short mode, short loc, float* out)
{
    *out = 0.0f;
    const int k = loc - 1;
    if (k < 0 || k >= npump)
        return;
    const int d = twr->pa_draw_stage[k] - 1;
    if (d < 0 || d >= nstage)
        return;
    const float v = xeq[std::size_t(i)];
    // Any phase code other than 2 is read as liquid.
    const short phase = twr->pa_phase[k] == 2 ? 2 : 1;
    std::vector<float> z = stageRow(d, phase);
    const float W = phase == 2 ? tfv[std::size_t(d)] : tfl[std::size_t(d)];
    const float F = twr->pa_flow[k];
    switch (mode) {
    case 1:
        *out = rel_error(W != 0.0f ? F / W : 0.0f, v);
        break;
    case 2:
        *out = rel_error(F, v);
        break;
    // The row holds the flow of the whole stage, so its volume is taken per mole and multiplied by
    // the pumped flow: 6000 barrels per day for 200 moles and a pumparound of 50 gives 1500.
    case 3:
        *out = rel_error(W != 0.0f ? stdVolumeOf(z) / W * F : 0.0f, v);
        break;
    case 4:
        *out = rel_error(avgmw(z.data(), W) * F, v);
        break;
    // For return modes 2 to 4 the duty is the one towr_stage_enthalpies last worked out, so that
    // call has to come first.
    case 5:
        *out = rel_error(twr->pa_duty[k], v);
        break;
    default:
        break;
    }
}

// Residual of a target on a side stripper. Most modes look at the liquid leaving the last stage of
// its section, which is its product; modes 4 and 5 look at the draw that feeds it.
void strip_spec_residual(int i, short mode, short loc, float* out)
{
    *out = 0.0f;
    const int k = loc; // the stripper's section; section 0 is the main column
    if (k < 1 || k > nstrip)
        return;
    const int c = twr->sec_last[k] - 1;
    if (c < 0 || c >= nstage)
        return;
    const float v = xeq[std::size_t(i)];
    const double y = yeq[std::size_t(i)];
    std::vector<float> z = stageRow(c, 1);
    const float L = tfl[std::size_t(c)];
    // Sections count the main column as 0, while the stripper arrays start with the first
    // stripper, hence k - 1.
    const float D = twr->strip_liq_flow[k - 1];
    switch (mode) {
    case 1:
        *out = rel_error(L, v);
        break;
    case 2:
        *out = rel_error(firstComponentOf(i, z), v);
        break;
    case 3:
        *out = 0.1f * rel_error(L > 0.0f ? firstComponentOf(i, z) / L : 0.0f, v);
        break;
    case 4:
        *out = rel_error(D, v);
        break;
    case 5: { // the draw over the liquid of its draw stage, always relative
        // A draw of 30 from a liquid of 120 against a target of 0.2 gives 0.25 / 0.2 - 1 = 0.25. A
        // zero target or an empty draw stage gives 0.
        const int ds = twr->strip_draw_stage[k - 1] - 1;
        const float Ld = ds >= 0 && ds < nstage ? tfl[std::size_t(ds)] : 0.0f;
        *out = Ld != 0.0f && v != 0.0f ? D / Ld / v - 1.0f : 0.0f;
        break;
    }
    case 6:
        *out = rel_error(stdVolumeOf(z), v);
        break;
    case 7:
        *out = rel_error(avgmw(z.data(), L) * L, v);
        break;
    case 8:
        *out = rel_error(tbpOf(z, y), v);
        break;
    case 9:
        *out = rel_error(d86Of(z, y), v);
        break;
    default:
        break;
    }
}

// Relative error of a against the target b: 110 against 100 gives 0.1. For a target of zero it
// returns a itself, which avoids the division.
float rel_error(float a, float b)
{
    return b != 0.0f ? a / b - 1.0f : a - b;
}

// Tells whether equation i is an energy balance: a stage balance (type 4), or a condenser or
// reboiler target given as a duty (mode 2). towr_residuals uses it to decide which equations
// receive enthalpy sources. An index outside the equation list gives 0.
short is_energy_eq(int i)
{
    if (i < 0 || std::size_t(i) >= itypeq.size())
        return 0;
    const short type = itypeq[std::size_t(i)], mode = modeq[std::size_t(i)];
    return (type == 4 || ((type == 1 || type == 2) && mode == 2)) ? 1 : 0;
}

// Residual of a target on side draw loc (1-based). The draw has the composition of its stage's
// vapour or liquid, so fractions and curve temperatures are read from the stage row and flows are
// scaled to the draw.
void sidedraw_spec_residual(int i, short mode, short loc, float* out)
{
    *out = 0.0f;
    const int k = loc - 1;
    if (k < 0 || k >= nsidep)
        return;
    const int j = twr->sd_stage[k] - 1;
    if (j < 0 || j >= nstage)
        return;
    const short phase = twr->sd_phase[k] == 2 ? 2 : 1;
    const float T = phase == 2 ? tfv[std::size_t(j)] : tfl[std::size_t(j)];
    std::vector<float> row = stageRow(j, phase);
    // The component index is clamped because it is read for every mode, including those that name
    // no component.
    const int c1 = std::clamp<int>(ieq[std::size_t(i)] - 1, 0, MaxComponents - 1);
    const float xc = row[std::size_t(c1)];
    const float v = xeq[std::size_t(i)], y = yeq[std::size_t(i)];
    const float draw = twr->sd_flow[k];
    float value = 0.0f;
    switch (mode) {
    case 1:
        *out = rel_error(T != 0.0f ? draw / T : 0.0f, v);
        break;
    case 2:
        *out = rel_error(draw, v);
        break;
    // The draw ratio times the component's stage flow is its flow in the draw. The ratio comes
    // from stripping_factors_update and must match the present flows.
    case 3:
        *out = rel_error(twr->sd_ratio[k] * xc, v);
        break;
    case 4:
        *out = 0.1f * rel_error(T != 0.0f ? xc / T : 0.0f, v);
        break;
    case 5:
        // As for pumparounds, the volume per mole of the stage stream is multiplied by the draw.
        bpsd(row.data(), &value);
        *out = rel_error(T != 0.0f ? value / T * draw : 0.0f, v);
        break;
    case 6:
        *out = rel_error(draw * avgmw(row.data(), T), v);
        break;
    case 7:
        *out = 0.1f * rel_error(massFractionOf(row, c1), v);
        break;
    case 8:
        tbp(row.data(), y, 0, &value);
        *out = rel_error(value, v);
        break;
    case 9:
        d86(row.data(), y, &value);
        *out = rel_error(value, v);
        break;
    default:
        break;
    }
}

// Fills values with one residual for each equation in two passes: first each equation's own
// residual by its type, then the enthalpy sources on the energy balances. The stage enthalpies and
// interconnection enthalpies have to be up to date before the call.
void towr_residuals(short count, float* values)
{
    for (int i = 0; i < count && std::size_t(i) < itypeq.size(); ++i) {
        const short mode = modeq[std::size_t(i)], loc = loceq[std::size_t(i)];
        switch (itypeq[std::size_t(i)]) {
        case 3:
            sidedraw_spec_residual(i, mode, loc, &values[i]);
            break;
        case 1:
            cond_spec_residual(i, mode, &values[i]);
            break;
        case 2:
            reb_spec_residual(i, mode, loc, &values[i]);
            break;
        case 5:
            prod_spec_residual(i, mode, loc, &values[i]);
            break;
        case 6:
            pa_spec_residual(i, mode, loc, &values[i]);
            break;
        case 7:
            strip_spec_residual(i, mode, loc, &values[i]);
            break;
        case 4:
            // For a stage balance loc is the stage and mode tells which neighbours feed it. If loc
            // is not a stage, the entry in values is left as it was.
            stageBalanceResidual(i, loc, mode, &values[i]);
            break;
        default:
            break;
        }
    }
    // The equation of stage s is expected at index s - 1. If a condenser or reboiler target other
    // than a duty stands there, the source is skipped, since that residual is no heat balance.
    // This pass must follow the loop above, which assigns the values and would overwrite the sums.
    const auto source = [count, values](int s, double term) {
        if (s >= 1 && s <= count && is_energy_eq(s - 1))
            values[s - 1] += float(term * hfac);
    };
    // Decanted water carries its enthalpy out of the stage, hence the minus sign; the sources
    // below bring theirs in.
    for (int k = 0; k < ndec; ++k)
        source(twr->dec_stage[k], -double(twr->dec_water[k]) * twr->dec_wenth[k]);
    for (int k = 0; k < nfeed; ++k)
        source(twr->feed_stage[k], double(twr->feed_flow[k]) * twr->feed_enth[k]);
    for (int k = 0; k < nstm; ++k)
        source(twr->stm_stage[k], double(twr->stm_flow[k]) * twr->stm_enth[k]);
    // The enthalpies are those set by towr_stage_enthalpies, so a pumparound's heating or cooling
    // reaches the stage it returns to through this term.
    for (int k = 0; k < nintx; ++k)
        source(twr->ic_to_stage[k], double(twr->ic_flow[k]) * twr->ic_enth[k]);
}

} // namespace vq4::towr

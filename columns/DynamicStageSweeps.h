// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The start-up model of the dynamic columns (the distillation and crude towers, the
/// simultaneous-correction column): a column started from its initial charge. At time zero the
/// charge is in the reboiler (the condenser filled to its volume, or every stage to its holdup),
/// a trace on the trays; each step the stages are flashed from the bottom up with the reboiler's
/// duty, their holdups move by what enters less what leaves, and from the top down the liquid
/// above each stage's holdup overflows to the stage below. The column runs at total reflux until
/// every stage holds liquid and the stage model takes over. It reads the dynamic column records
/// (`dcinit`, `bhold`) and the column metal of the unit.
#pragma once

#include <cstring>
#include <functional>
#include <vector>

namespace tav::tower {

/// The smallest flow or holdup a stage of the flash and start-up models keeps [lbmol].
inline constexpr double Trace = 1e-12;
/// The field of the initial-state record with the length [h] of the flash model's start-up
/// from the initial charge.
inline constexpr int StartupTime = 46;

/// The stages of a column in the start-up model: temperatures [R], pressures [psia], the
/// component amounts leaving each stage over the step (stage-major), their totals, the stage
/// liquids' and vapours' molar enthalpies, what the column's feeds (and its side heaters) bring to
/// each stage over the step (component amounts, enthalpy [Btu]), its side strippers and
/// pumparounds.
struct StageColumn
{
    short unit = 0;
    int nstage = 0, nc = 0;
    int bottom = 0;     ///< the last stage of the main column (0-based)
    int mainStages = 0; ///< stages of the main column
    bool cond = false, rb = false, totc = false;
    std::vector<double> t, p, fl, fv, tfl, tfv, hl, hv;
    std::vector<double> feedComp, feedH;
    /// A side stripper: its section (1-based top and bottom stages), the main-column stage it
    /// draws from and the one its top vapour returns to, its reboiler's duty over the step [Btu].
    struct Stripper
    {
        int top = 0, bottom = 0, draw = 1, ret = 1;
        double rebDuty = 0;
    };
    /// A pumparound: the stage it draws from, the one it returns to, its duty over the step.
    struct Pump
    {
        int draw = 1, ret = 1;
        double duty = 0;
    };
    std::vector<Stripper> strippers;
    std::vector<Pump> pumps;
    /// The holdup that stays on stage j at the column's present liquid (with `held` >= 0 at the
    /// outflow that drains what it holds beyond that in one step).
    std::function<double(const StageColumn&, int j, double held)> holdupTarget;

    double& at(std::vector<double>& a, int j, int i) const { return a[std::size_t(j * nc + i)]; }
    double at(const std::vector<double>& a, int j, int i) const
    {
        return a[std::size_t(j * nc + i)];
    }
    /// Liquid fractions of stage j (200 entries; zeros without liquid).
    std::vector<float> liquid(int j) const;
};

/// Copies the stage profile (temperatures, pressures, flows leaving each stage and their totals)
/// of a column's work or the start-up model into another.
template <class From, class To>
void copyStageProfile(const From& from, To& to)
{
    to.t = from.t;
    to.p = from.p;
    to.fl = from.fl;
    to.fv = from.fv;
    to.tfl = from.tfl;
    to.tfv = from.tfv;
}

/// The column at time zero of a start from the initial charge: the charge in the reboiler, the
/// condenser filled to its volume (or every stage to its holdup), a trace on the trays; every
/// stage at the charge's temperature, its liquid a trace of the charge's composition, no vapour.
/// `held` takes each stage's holdup [lbmol].
void chargeTimeZero(StageColumn& w, std::vector<double>& held);

/// What a start-up step leaves besides the column's state: the duties [Btu/h] and the heat each
/// wall took from the ambient over the step.
struct StartupOutcome
{
    double Qc = 0, Qr = 0;
    std::vector<double> wallOut;
    bool solved = false;
};

/// One step of the start-up model from the state in w (amounts per step; at the first step the
/// time-zero state of the initial charge) and the stage holdups `held`, both left as the step
/// ends. The reboiler boils with its duty `Qr` [Btu/h]; the top pressure floats (the column's
/// unit type `unitType`) to meet the condenser duty `target` when the start-up's pressure option
/// is set. Not solved (the unit stopped) when a stage's flash fails.
StartupOutcome dcolm_startup_step(StageColumn& w,
                                  std::vector<double>& held,
                                  double dt,
                                  bool first,
                                  int unitType,
                                  double Qr,
                                  double target);

/// Whether the column is still starting up: some stage of the main column (the reboiler aside)
/// passes no liquid down or, below the top, no vapour up (flows of at least `least`).
bool stillStartingUp(const std::vector<double>& tfl,
                     const std::vector<double>& tfv,
                     int bottom,
                     bool rb,
                     double least);

/// The column after one step of the stage-by-stage flash model: amounts per step.
struct FlashState
{
    std::vector<double> fl, fv, tfl, tfv, t, hl, hv, held, heldVapour;
    std::vector<double> wallIn, wallOut; ///< heat from the fluid and the ambient to each wall
    std::vector<double> drawnShare;      ///< share of each stage's liquid draws taken
    std::vector<double> vapourShare;     ///< share of each stage's vapour side draws taken
    double D = 0, B = 0, Qc = 0, Qr = 0;
    std::vector<double> decanted; ///< what the decanter drew off (component amounts)
    bool failed = false;
    int stage = 0; ///< the stage whose flash failed
    /// With `FlashInputs::deficit`: the vapour left of every stage that sent up no vapour plus
    /// its subcooled contents' vapour deficit (negative), summed over the column, and whether
    /// the partial condenser's top formed no vapour.
    double deficit = 0;
    bool topDry = false;
};

/// What one sweep of the flash model starts from (amounts per step): the liquid and vapour each
/// stage holds, the holdup each tray keeps, the liquid that reaches each stage from the one
/// above (indexed by the stage it left, with its enthalpy [Btu]: the previous step's, or with a
/// tray dead time the liquid that left one dead time ago), each stage's vapour space [ft3] (0
/// without vapour holdups), the reflux, distillate and bottoms rates [lbmol/h] and the
/// reboiler's duty [Btu/h].
struct FlashInputs
{
    std::vector<double> held, stay, prev_liq_comp, aboveH, heldVapour, space;
    std::vector<double> strip, pump; ///< liquid drawn by each stripper and pumparound
    std::vector<double> drawOn;      ///< their draws and the liquid side draws on each stage
    std::vector<double> side;        ///< the amount each side draw asks for
    std::vector<double> vapourOn;    ///< the vapour side draws on each stage
    double R = 0, D = 0, B = 0, Qr = 0;
    bool partial = false; ///< a partial condenser with its duty `partialQc` [Btu/h]
    bool deficit = false; ///< the vapour deficits of the subcooled stages are summed
    double partialQc = 0;
    bool startup = false;  ///< the start-up at total reflux: no distillate, no bottoms
    double condTarget = 0; ///< the condenser's holdup it fills to in the start-up [lbmol]
    /// A total condenser that is no vessel: its reflux and distillate [lbmol] over the step out
    /// of the liquid C [lbmol] it condenses (by the condenser's target), in place of R and D.
    std::function<void(double C, double& reflux, double& distillate)> condenserSplit;
    /// A reboiler that is no vessel: its bottoms [lbmol] over the step out of its liquid X
    /// [lbmol], in place of B.
    std::function<double(double X)> bottomsOf;
    /// A partial condenser that is no vessel: its reflux [lbmol] over the step out of its
    /// liquid X [lbmol], in place of R.
    std::function<double(double X)> refluxOf;
    /// A total condenser's decanter: what it draws off (component amounts) of the liquid the
    /// condenser condenses (component amounts) at T [R] and P [psia]; the condenser's holdup,
    /// reflux and distillate share what it returns.
    std::function<std::vector<double>(const std::vector<double>& liquid, double T, double P)>
        decant;
};

/// One sweep of the flash model at the stage pressures of w: the reboiler with the liquid it
/// holds, the liquid from the stage above and its duty; each stage above with its holdup, the
/// vapour that rises from below in this step and the liquid from the stage above; the total
/// condenser at its bubble point. Side strippers are swept first, each fed the liquid drawn
/// from its draw stage in the previous step, their top vapour joining their return stages; a
/// pumparound returns the liquid drawn in the previous step with its duty. With vapour spaces each
/// stage keeps the vapour its space holds at its temperature and pressure and sends the rest up;
/// with column metal each stage's wall takes its heat from the contents before the flash. Each
/// stage keeps its holdup; the condenser's reflux and distillate and the reboiler's bottoms leave
/// at their own rates, the rest stays in the vessel. A vessel's liquid side draws take their
/// share of its reflux or bottoms, a partial condenser's vapour side draws of its vapour product.
FlashState dcolm_stage_sweep(const StageColumn& w, const FlashInputs& in, double dt);

/// The last trial sweep of a top-pressure iteration, kept with its stage pressures and the wall
/// temperatures (`TiM`) it left: the iteration ends on the profile of its last trial unless it
/// steps back, so that the step's own sweep at the profile found is, bit for bit, that trial
/// again and is taken from here instead of being flashed once more.
template <class Sweep>
class LastTrialSweep
{
public:
    void keep(const std::vector<double>& p, const Sweep& sweep, const std::vector<double>& walls)
    {
        m_p = p;
        m_sweep = sweep;
        m_walls = walls;
        m_kept = true;
    }
    /// The kept sweep when it was made at the pressures p (bit for bit), null otherwise.
    const Sweep* at(const std::vector<double>& p) const
    {
        if (!m_kept || p.size() != m_p.size() ||
            (!p.empty() && std::memcmp(p.data(), m_p.data(), p.size() * sizeof(double)) != 0))
            return nullptr;
        return &m_sweep;
    }
    /// The wall temperatures the kept sweep left.
    const std::vector<double>& walls() const { return m_walls; }

private:
    std::vector<double> m_p, m_walls;
    Sweep m_sweep {};
    bool m_kept = false;
};

/// The vapour left `left` [lbmol] of a stage that sent up no vapour plus the vapour deficit of
/// its contents z (200 component amounts) at T and P: when they are subcooled (their bubble
/// pressure Pb below P) the deficit is (P - Pb) Ve / (Pe - Pb), a negative amount, from the
/// vapour Ve and pressure Pe of their flash at T to a vapour fraction of 1e-4 (0 when it fails).
double subcooled_vapour_deficit(std::vector<float>& z, double T, double P, double left);

/// Whether the flash model's partial condenser top carries the vapour deficit: its vapour product
/// (outlet 1) goes on to a unit downstream or a flow scaler downstream asks for `demand` > 0.
bool topCarriesDeficit(double demand);
/// The residual of the top-pressure iteration of a partial condenser top for a sweep of `nc`
/// components: 1 - the mass of the top's vapour over the step / the mass `demand` the flow
/// scaler downstream takes over the step; a dry top's vapour is the deficit, at its trace's
/// weight.
double topVapourResidual(const FlashState& g, int nc, double demand);
/// After a step of the flash model ending with a dry partial condenser top: its vapour product
/// (outlet 1, rates, step `dt` hours) carries the deficit, flowing the other way; otherwise the
/// outlet's flow direction is the drawn one.
void carryTopDeficit(const FlashState& f, double dt);

/// The trays whose liquid passes a dead time: from the first tray below the condenser
/// (`cond`: the column has one) down to the last tray above the bottom of the main column.
bool delayedTray(bool cond, int bottom, int j);
/// The liquid tray j let go one dead time ago, the oldest slot of its ring: its `nc` component
/// amounts over the step of dt hours appended to `a`, its molar enthalpy into `hL`. False when
/// the ring cannot be read.
bool read_delayed_liquid(short unit, int j, int nc, double dt, std::vector<double>& a, float& hL);
/// The liquid that left each delayed tray one dead time ago: with the tray dead time on (the
/// holdup figures' dead time of at least one step), the ring of every tray not yet filled
/// primed with the flows it passes on in the profile (t, p, the component amounts fl and fv
/// leaving each stage over the step `dt`, stage-major with nc components), for each tray its
/// component amounts over the step and its molar enthalpy (empty for the other stages). False,
/// with the unit stopped, when a ring cannot be read.
bool delayedLiquids(short unit,
                    bool cond,
                    int bottom,
                    int nc,
                    const std::vector<double>& fl,
                    const std::vector<double>& fv,
                    const std::vector<double>& t,
                    const std::vector<double>& p,
                    double dt,
                    std::vector<std::vector<double>>& amounts,
                    std::vector<float>& hL);
/// The flash model's liquid reaching each stage from the one above (`in.above`, `in.aboveH`):
/// what that stage let go in the previous step (the profile of w), or with the tray dead time
/// what it let go one dead time ago. False, with the unit stopped, when a ring cannot be read.
bool flashAboveLiquids(const StageColumn& w, double dt, FlashInputs& in);
/// With the tray dead time on, the liquid each delayed tray let go in the flash model's step f
/// goes into its ring; false, with the unit stopped, when a ring cannot be written.
bool keepDelayedLiquids(const StageColumn& w, const FlashState& f, double dt);

/// The residual of the top-pressure iteration for a condenser duty Qc of a sweep against the
/// duty given (`target`, Btu/h): relative, or for a duty of at most 1000 Btu/h absolute.
double condenserDutyResidual(double Qc, double target);
/// Stops the unit (status -1868) after the flash of stage `stage` (0-based) failed in the step
/// (`what`: the kind of step) from the present time.
void stopFailedFlash(short unit, int stage, const char* what);
/// Tells the user when the reboiler took less than its given duty `Qr` [Btu/h] in the step's
/// sweep `f` (its contents would not flash with it, or would boil dry).
void reportReboilerDuty(short unit, const FlashState& f, double Qr);

} // namespace tav::tower

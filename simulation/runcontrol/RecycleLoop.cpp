// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Recycle-loop iteration and its acceleration.
#include "simulation/runcontrol/RecycleLoop.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/OutsideLinks.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/UpCalls.h"
#include "engine/flash/FlashSettings.h"
#include "engine/formstate.h"
#include "engine/jobreset.h"
#include "engine/jobstate.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/runseq.h"
#include "engine/runsummary.h"
#include "engine/thermo/CompRecords.h"
#include "engine/unitlabels.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/MsgWindow.h"
#include "forms/ReportOutput.h"
#include "forms/ScrWindow.h"
#include "services/RecordSetup.h"
#include "services/jobfiles/JobSettings.h"
#include "services/jobfiles/JobWriter.h"
#include "services/network/NetworkGraph.h"
#include "services/network/NetworkServices.h"
#include "services/network/OutletCheck.h"
#include "services/network/PassFlags.h"
#include "services/network/UnitStatus.h"
#include "services/reports/FlowsheetBalances.h"
#include "simulation/runcontrol/Controllers.h"
#include "simulation/runcontrol/UnitPass.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int MaxEntries = 32000;
constexpr int MaxAccelerated = 10;
constexpr int MaxComponents = 200;
/// Offset of the previous values behind the latest values in the history buffer.
constexpr int PreviousOffset = MaxAccelerated * MaxComponents;

int lastIterations = 0;

/// What the last loop that did not converge left: passes, the stream that moved most and by
/// how much; empty when every loop of the run converged.
std::string lastNonConvergence;
const bool s_nonConvergenceReset =
    (tav::registerJobReset([] { lastNonConvergence.clear(); }), true);

/// How many holds of the loops' verdicts are open (a feedback controller's search nests them).
int verdictHolds = 0;

/// The outcome of each loop's latest run of the run's loop list that did not converge: its units
/// and the run's message, and whether that was noted as the run's verdict (a run under a hold
/// leaves it to be noted once the hold decides). A loop whose latest run converged has none.
struct LoopFailure
{
    std::vector<short> ids;
    std::string text;
    bool noted = false;
};
std::map<int, LoopFailure> latestFailures;
const bool s_latestFailuresReset = (tav::registerJobReset([] { latestFailures.clear(); }), true);

/// The run's verdict of a loop that did not converge: its units hold the last pass's trial, no
/// result, and the run's summary, report and last lines say so.
void noteFailure(LoopFailure& failure)
{
    if (failure.noted)
        return;
    failure.noted = true;
    lastNonConvergence = failure.text;
    tav::noteUnconvergedLoop(failure.ids, failure.text.substr(7));
    tav::noteRunWarning(failure.text);
    dspmsg(" *** %s\n", failure.text.c_str());
}

/// The iteration in which each accelerated stream's history last advanced (0: not in this loop).
/// The dominant-eigenvalue step works only on streams whose history advanced in its own
/// iteration: a stream whose unit reported no change keeps an older history, and the step
/// would take several iterations' drift for one and throw the stream back by the same jump
/// every time, round and round without converging.
int historyAdvanced[MaxAccelerated] = {};

/// The iterations of this loop in which a Wegstein step moved a stream, and those after which a
/// dominant-eigenvalue step moved them: the passes they disturb say nothing of the loop's own
/// rate of closing in.
std::vector<int> wegsteinSteps;
std::vector<int> eigenvalueSteps;

/// While set, the loop makes plain passes only: a loop that looks converged right after an
/// acceleration step is judged on passes from the values it reached, not on the step's jump.
bool accelerationHeld = false;

/// The rate the last dominant-eigenvalue step of this loop took: the share of its change the
/// loop keeps a pass along its slowest direction.
double eigenvalueRate = 0.0;

/// The smallest change, as a share of the flow it changes, that a rate is measured on: the
/// flows are single-precision numbers, and a change of a few of their last digits gives a rate
/// of no meaning, which a step would magnify into a jump.
constexpr double ResolvedChange = 1e-5;
/// The largest rate a loop is accelerated at: a loop keeping more of its change is left to its
/// plain passes (a step of more than 10000 changes would magnify the flows' rounding).
constexpr double MostRate = 0.9999;

void forgetHistoryIterations()
{
    std::fill(std::begin(historyAdvanced), std::end(historyAdvanced), 0);
    wegsteinSteps.clear();
    eigenvalueSteps.clear();
    accelerationHeld = false;
    eigenvalueRate = 0.0;
}

bool steppedIn(const std::vector<int>& steps, int k)
{
    return std::find(steps.begin(), steps.end(), k) != steps.end();
}

void noteStep(std::vector<int>& steps, int k)
{
    if (!steppedIn(steps, k))
        steps.push_back(k);
}

int components()
{
    return std::clamp<int>(nc, 0, MaxComponents);
}

/// The history of the accelerated streams lives in the pass's buffer; it is read and written
/// through copies, as the buffer is not placed for float access.
float history(int index)
{
    float v = 0.0f;
    if (xpre)
        std::memcpy(&v, xpre->bytes + std::size_t(index) * sizeof(float), sizeof v);
    return v;
}

void setHistory(int index, float v)
{
    if (xpre)
        std::memcpy(xpre->bytes + std::size_t(index) * sizeof(float), &v, sizeof v);
}

float latest(int s, int i)
{
    return history(s * MaxComponents + i);
}

float previous(int s, int i)
{
    return history(PreviousOffset + s * MaxComponents + i);
}

void setLatest(int s, int i, float v)
{
    setHistory(s * MaxComponents + i, v);
}

void setPrevious(int s, int i, float v)
{
    setHistory(PreviousOffset + s * MaxComponents + i, v);
}

/// Position of the stream among the accelerated streams, or -1.
int acceleratedPosition(short stream)
{
    if (stream <= 0)
        return -1;
    for (int p = 0; p < MaxAccelerated; ++p)
        if (iaccstrm[p] == stream)
            return p;
    return -1;
}

bool stopRequested()
{
    if (iesc() != 0 || Esc_Calc != 0) {
        Esc_Sens = 1;
        return true;
    }
    return false;
}

/// Whether a connection of the unit carries a stream changed since its last calculation: any
/// inlet, and for a unit of class 1 also any outlet.
bool hasChangedConnection(const EBUFFER& e, short unitClass)
{
    for (short c : e.streams) {
        if (c == 0)
            break;
        if (c < 0 && unitClass != 1)
            continue;
        SBUFFER s;
        if (Get_Stream_Rec(&s, short(std::abs(c))) == 0 && s.new_flag == 1)
            return true;
    }
    return false;
}

/// The loop's progress also goes to the status line, so that a run without the screen window
/// (a command-line run) shows it.
void showProgress(const std::string& line)
{
    Disp_Olh_String(line.c_str());
}

std::string text(const char* field, std::size_t size)
{
    return std::string(field, strnlen(field, size));
}

/// Whether a unit of the list is marked for recalculation: a stream it reads changed after its
/// calculation in this iteration. A feedback controller's trials recalculate the units between
/// its adjusted unit and itself outside the loop's count, so a loop whose count is 0 still needs
/// another iteration while one of its units is marked. (The automatic mode marks units for its
/// own propagation and iterates them by their marks already.)
bool anyMarkedForRecalculation(const short* list, int first, int last)
{
    if (iauto == 1)
        return false;
    for (int q = first; q <= last; ++q) {
        EBUFFER e;
        if (list[q] > 0 && Get_Unit_Rec(&e, list[q]) == 0 && e.new_flag == 1)
            return true;
    }
    return false;
}

/// The material balance of a loop's units over its iterations. The count of unconverged values
/// compares each iteration with the one before it, which a slow loop (a large recycle against a
/// small purge) passes long before it reaches its solution: the loop's units then still gain or
/// lose material, more than the flow tolerance of what enters them. A loop counts as converged
/// only when that imbalance is within the flow tolerance, or no longer moves (units that do not
/// keep their mass by themselves, such as a reaction whose coefficients do not balance): a
/// pass that moves it by a share of itself is a loop still on its way. Where every unit of the
/// loop keeps each component it takes, each component must close within the flow tolerance of
/// its own flow as well (tav::componentClosure): the total mass of a large component would
/// hide a small one still far from its balance (0.2 % of the methane beside 0.02 % of the mass).
/// Where a reactor of the loop makes and uses components, and every other unit keeps them, each
/// element's atoms must close within the flow tolerance of its own atoms (tav::elementClosure):
/// a large inert of other elements would hide a reactant still far from its balance.
class LoopBalance
{
public:
    LoopBalance(const short* list, int first, int last)
    {
        for (int q = first; q <= last; ++q)
            if (list[q] > 0)
                units_.push_back(list[q]);
        byComponent_ = tav::everyUnitKeepsComponents(units_);
        byElement_ = !byComponent_ && tav::everyUnitKeepsElements(units_);
    }
    /// Takes the imbalance after an iteration; whether it allows the loop to count as converged.
    bool settled()
    {
        double in = 0.0, out = 0.0;
        std::vector<double> componentsIn, componentsOut;
        if (iauto == 2 || Dynamics != 0 || !flows(in, out, componentsIn, componentsOut) ||
            !(in > 0.0))
            return true;
        const double imbalance = (in - out) / in;
        last_ = imbalance;
        worst_ = byComponent_ ? tav::componentClosure(componentsIn, componentsOut)
                 : byElement_ ? tav::elementClosure(componentsIn, componentsOut)
                              : tav::ComponentClosure {};
        history_.push_back({imbalance, worst_.share});
        const double tolerance = ftol > 0.0f ? double(ftol) : 0.001;
        if (std::fabs(imbalance) <= tolerance && worst_.share <= tav::componentTolerance())
            return true;
        // Still where over the last passes it moved by no more than a hundredth of itself, or by
        // no more than the single-precision flows resolve: a loop closing in slowly (a large
        // recycle beside a small purge) moves it by a share of itself each pass, however small
        // that share is in the throughput, and an accelerated one may stand a pass or two
        // before moving on; neither is converged while its balance is open.
        if (history_.size() <= StillPasses)
            return false;
        const auto& before = history_[history_.size() - 1 - StillPasses];
        const auto still = [](double now, double then) {
            return std::fabs(now - then) <= std::max(0.01 * std::fabs(now), 1e-7);
        };
        return still(imbalance, before.first) && still(worst_.share, before.second);
    }

    /// The imbalance of the last pass, a share of what enters the units.
    double last() const { return last_; }
    /// The component (or the element, where a reactor of the loop changes its components) that
    /// closed worst in the last pass, against its own flow (none where the loop's units do not
    /// keep their components or their atoms).
    const tav::ComponentClosure& worstComponent() const { return worst_; }

private:
    bool member(short unit) const
    {
        return unit > 0 && std::find(units_.begin(), units_.end(), unit) != units_.end();
    }
    /// The mass flows [lb/h] and the component flows [lbmol/h] into the units from outside
    /// them and out of them; false when one of their streams flows against its drawn direction.
    bool flows(double& in,
               double& out,
               std::vector<double>& componentsIn,
               std::vector<double>& componentsOut) const
    {
        const int n = components();
        componentsIn.assign(std::size_t(n), 0.0);
        componentsOut.assign(std::size_t(n), 0.0);
        for (short unit : units_) {
            EBUFFER e;
            if (Get_Unit_Rec(&e, unit) != 0)
                continue;
            for (short c : e.streams) {
                if (c == 0)
                    break;
                SBUFFER s;
                if (Get_Stream_Rec(&s, short(std::abs(c))) != 0)
                    continue;
                if (s.reverse_flow == 1)
                    return false;
                const bool entering = c > 0 && !member(s.from_unit);
                const bool leaving = c < 0 && !member(s.to_unit);
                if (!entering && !leaving)
                    continue;
                (entering ? in : out) += tav::net::streamMass(s);
                std::vector<double>& side = entering ? componentsIn : componentsOut;
                for (int i = 0; i < n; ++i)
                    side[std::size_t(i)] += s.comp_flow[i];
            }
        }
        return true;
    }
    /// The passes over which an imbalance that no longer moves is judged still.
    static constexpr std::size_t StillPasses = 10;
    std::vector<short> units_;
    bool byComponent_ = false;
    bool byElement_ = false;
    /// Per pass: the mass imbalance and the worst component's share.
    std::vector<std::pair<double, double>> history_;
    double last_ = 0.0;
    tav::ComponentClosure worst_;
};

/// How far a loop still is from its solution. The count of unconverged values compares each
/// iteration with the one before it: a loop that closes in on its solution slowly (a
/// feed-effluent exchanger whose heat comes round again and again) changes its temperatures by
/// less than the tolerance from one iteration to the next while it is still many tolerances
/// away. The changes of a converging loop shrink by about the same ratio every iteration, so
/// what is left to change is the last change times ratio / (1 - ratio). A loop counts as
/// converged only when that is within the tolerances: the temperature and the pressure
/// (relative, as the count takes them), the vapour fraction, the total and the component flows
/// of the streams its units send out. The ratio comes from iterations that no acceleration
/// step disturbed: a step's jump says nothing of how fast the loop itself closes in.
class LoopSettling
{
public:
    LoopSettling(const short* list, int first, int last)
    {
        for (int q = first; q <= last; ++q) {
            EBUFFER e;
            if (list[q] <= 0 || Get_Unit_Rec(&e, list[q]) != 0)
                continue;
            for (short c : e.streams) {
                if (c == 0)
                    break;
                const short id = short(-c);
                if (c < 0 && std::find(streams_.begin(), streams_.end(), id) == streams_.end())
                    streams_.push_back(id);
            }
        }
        for (short id : streams_)
            last_.push_back(record(id));
    }
    /// Takes the streams after iteration k; whether what is left to change is within the
    /// tolerances.
    bool settled(int k)
    {
        double change = 0.0;
        for (std::size_t j = 0; j < streams_.size(); ++j) {
            const SBUFFER now = record(streams_[j]);
            const double c = scaledChange(last_[j], now);
            if (c > change || j == 0) {
                worst_ = {streams_[j], c, describeChange(last_[j], now)};
            }
            change = std::max(change, c);
            last_[j] = now;
        }
        // A Wegstein step moves a stream within its iteration, and the units before that
        // stream's unit take the jump in the next one; a dominant-eigenvalue step after an
        // iteration moves the streams the next one starts from.
        // A step takes out most of the change along the loop's slowest direction, and the
        // plain passes after it see its faster directions die away first: they shrink by a
        // smaller share than the loop keeps along the slow one, of which the step leaves a part.
        // The rate taken before the step (and the step's own) stays the floor of the rate over
        // the passes in which the faster directions die away.
        if (steppedIn(wegsteinSteps, k) || steppedIn(eigenvalueSteps, k - 1)) {
            carried_ = std::max(ratio_ < 1.0 ? ratio_ : 0.0,
                                steppedIn(eigenvalueSteps, k - 1) ? eigenvalueRate : 0.0);
            carriedFrom_ = k;
        }
        const bool plain = !wegsteinIteration(k) && !wegsteinIteration(k - 1) &&
                           !eigenvalueAfter(k - 1) && !steppedIn(wegsteinSteps, k) &&
                           !steppedIn(wegsteinSteps, k - 1) && !steppedIn(eigenvalueSteps, k - 1);
        if (plain && plainBefore_ && change_ > 0.0)
            ratios_.push_back({k, change / change_});
        plainBefore_ = plain;
        stepInLast_ = steppedIn(wegsteinSteps, k);
        change_ = change;
        // Right after an acceleration step the faster parts of the loop's response die away
        // first, and the changes shrink faster than the loop closes in: the ratio taken is the
        // largest of the last few iterations, unless the last one grew.
        while (!ratios_.empty() && ratios_.front().first < k - RatioWindow)
            ratios_.erase(ratios_.begin());
        ratio_ = ratios_.empty() ? 0.0 : ratios_.back().second;
        if (ratio_ < 1.0) {
            for (const auto& r : ratios_)
                if (r.second < 1.0)
                    ratio_ = std::max(ratio_, r.second);
            if (k - carriedFrom_ <= RatioWindow)
                ratio_ = std::max(ratio_, carried_);
        }
        left_ = 0.0;
        if (iauto == 2 || Dynamics != 0 || !(ratio_ > 0.0) || ratio_ >= 1.0)
            return true;
        left_ = change * ratio_ / (1.0 - ratio_);
        return left_ <= 1.0;
    }

    /// The outlet that changed most in the last iteration: its id, its change in tolerances
    /// and what changed ("total flow 60.46 to 100 lbmol/h").
    struct Change
    {
        short stream = 0;
        double tolerances = 0.0;
        std::string what;
    };
    const Change& worst() const { return worst_; }
    /// What the last pass leaves to change, in tolerances, and the share of its change the loop
    /// keeps a pass; 0 where the rate was not judged.
    double left() const { return left_; }
    double ratio() const { return ratio_; }
    /// Whether the last judgement stands on a plain pass: no Wegstein step moved a stream within
    /// it. A step may land near a point the loop does not keep: only a plain pass from where it
    /// ended shows whether it stays. (A dominant-eigenvalue step follows the judgement of its
    /// pass, and the next pass starts from it and is judged on its own change.)
    bool trusted() const { return !stepInLast_; }

    /// Takes the streams again after a dominant-eigenvalue step: the next iteration starts
    /// from the stepped values, and its change is measured from them.
    void restart()
    {
        for (std::size_t j = 0; j < streams_.size(); ++j)
            last_[j] = record(streams_[j]);
    }

private:
    static SBUFFER record(short id)
    {
        SBUFFER s {};
        if (Get_Stream_Rec(&s, id) != 0)
            s = SBUFFER {};
        return s;
    }
    /// The change from old to now in tolerances: 1 is a change the count just lets pass.
    static double scaledChange(const SBUFFER& old, const SBUFFER& now)
    {
        const double fTol = ftol > 0.0f ? double(ftol) : 0.001;
        const double tTol = ttol > 0.0f ? double(ttol) : 0.001;
        const double pTol = ptol > 0.0f ? double(ptol) : 0.001;
        const double vTol = vtol > 0.0f ? double(vtol) : 0.001;
        const double f = now.total_flow;
        if (!(f > 1e-15))
            return 0.0;
        double worst = std::fabs(f - old.total_flow) / (fTol * f);
        if (now.temperature > 0.0f && old.temperature > 0.0f)
            worst = std::max(worst, std::fabs(double(now.temperature) - old.temperature) /
                                        (tTol * now.temperature));
        if (now.pressure > 0.0f && old.pressure > 0.0f)
            worst = std::max(worst, std::fabs(double(now.pressure) - old.pressure) /
                                        (pTol * now.pressure));
        // A boiling stream holds its temperature while its heat moves its vapour fraction.
        worst = std::max(worst, std::fabs(double(now.vapor_fraction) - old.vapor_fraction) / vTol);
        // Each component against its own flow, a trace against a small share of the total
        // (as the loop's balance judges it): a large component's change never hides a small
        // one's.
        for (int i = 0; i < components(); ++i) {
            const double own = std::max(double(now.comp_flow[i]), tav::ComponentShareOfTotal * f);
            worst = std::max(worst, std::fabs(now.comp_flow[i] - old.comp_flow[i]) / (fTol * own));
        }
        return worst;
    }
    /// The quantity of the stream that changed most for its tolerance, from old to now in the
    /// user's units.
    static std::string describeChange(const SBUFFER& old, const SBUFFER& now)
    {
        const double fTol = ftol > 0.0f ? double(ftol) : 0.001;
        const double tTol = ttol > 0.0f ? double(ttol) : 0.001;
        const double pTol = ptol > 0.0f ? double(ptol) : 0.001;
        const double vTol = vtol > 0.0f ? double(vtol) : 0.001;
        char text[200];
        double worst = 0.0;
        std::snprintf(text, sizeof text, "total flow %.6g to %.6g %s",
                      double(Get_Mole_Rate(old.total_flow)), double(Get_Mole_Rate(now.total_flow)),
                      Get_Mole_Rate_Str());
        std::string what = text;
        const double f = now.total_flow;
        if (f > 1e-15)
            worst = std::fabs(f - old.total_flow) / (fTol * f);
        const auto take = [&](double c, const std::string& line) {
            if (c > worst) {
                worst = c;
                what = line;
            }
        };
        if (now.temperature > 0.0f && old.temperature > 0.0f) {
            std::snprintf(text, sizeof text, "temperature %.6g to %.6g %s",
                          double(Get_Temperature(old.temperature)),
                          double(Get_Temperature(now.temperature)), Get_Temperature_Str());
            take(std::fabs(double(now.temperature) - old.temperature) / (tTol * now.temperature),
                 text);
        }
        if (now.pressure > 0.0f && old.pressure > 0.0f) {
            std::snprintf(text, sizeof text, "pressure %.6g to %.6g %s",
                          double(Get_Pressure(old.pressure)), double(Get_Pressure(now.pressure)),
                          Get_Pressure_Str());
            take(std::fabs(double(now.pressure) - old.pressure) / (pTol * now.pressure), text);
        }
        std::snprintf(text, sizeof text, "vapour fraction %.4f to %.4f", double(old.vapor_fraction),
                      double(now.vapor_fraction));
        take(std::fabs(double(now.vapor_fraction) - old.vapor_fraction) / vTol, text);
        for (int i = 0; i < components(); ++i) {
            const double x = now.comp_flow[i];
            if (!(x > 0.0) || !cmp[i])
                continue;
            const double own = std::max(x, tav::ComponentShareOfTotal * f);
            const std::string name(cmp[i]->name, strnlen(cmp[i]->name, 16));
            std::snprintf(text, sizeof text, "flow of %s %.6g to %.6g %s",
                          name.substr(0, name.find_last_not_of(' ') + 1).c_str(),
                          double(Get_Mole_Rate(old.comp_flow[i])), double(Get_Mole_Rate(x)),
                          Get_Mole_Rate_Str());
            take(std::fabs(x - old.comp_flow[i]) / (fTol * own), text);
        }
        return what;
    }
    static bool anyAccelerated()
    {
        return std::any_of(iaccstrm, iaccstrm + MaxAccelerated, [](short s) { return s > 0; });
    }
    /// The passes in which the method may step: the ratio is taken from none of them, whether
    /// or not a step moved a stream.
    static bool wegsteinIteration(int k)
    {
        const int every = ifreq < 1 ? 4 : ifreq;
        return ispd == 1 && k >= 3 && k % every == 0 && anyAccelerated();
    }
    static bool eigenvalueAfter(int k)
    {
        return ispd == 2 && ifreq >= 1 && k >= 4 && k % ifreq == 0 && anyAccelerated();
    }
    Change worst_;
    std::vector<short> streams_;
    std::vector<SBUFFER> last_;
    double change_ = 0.0; ///< the change of the last iteration, in tolerances
    static constexpr int RatioWindow = 8;
    std::vector<std::pair<int, double>> ratios_; ///< iteration and ratio of plain changes
    double ratio_ = 0.0; ///< the ratio taken: how much of its change the loop keeps a pass
    bool plainBefore_ = false;
    bool stepInLast_ = false;
    double carried_ = 0.0; ///< the rate before the last acceleration step
    int carriedFrom_ = 0;  ///< the pass the last step disturbed first
    double left_ = 0.0;
};

/// Whether a loop that passed every test must still make plain passes before it counts as
/// converged: an acceleration step moved its streams too lately for the last change and the
/// loop's rate to be its own. The steps are held until those passes are made.
bool holdForPlainPasses(const LoopSettling& settling)
{
    if (settling.trusted())
        return false;
    accelerationHeld = true;
    return true;
}

/// A plain pass made from a step that did not hold: the loop is still on its way, and the
/// acceleration takes it on again.
void releaseHeldAcceleration(const LoopSettling& settling)
{
    if (accelerationHeld && settling.trusted())
        accelerationHeld = false;
}

/// The values of a unit's streams as an iteration found them. A unit that stores its working set
/// during its own calculation (the exchanger between the trials of its duty search) leaves its
/// later trials in the stream records: the count of changes would then see none, and the
/// acceleration steps would take the calculated value for the one the iteration started from.
/// Before the count, the values of the streams its slots hold are put back as they were; the
/// upload after it stores the calculated ones.
class StartingValues
{
public:
    explicit StartingValues(const EBUFFER& e)
    {
        for (short c : e.streams) {
            if (c == 0)
                break;
            SBUFFER s;
            if (Get_Stream_Rec(&s, short(std::abs(c))) == 0)
                kept_.push_back(s);
        }
    }
    void restore() const
    {
        for (const SBUFFER& was : kept_) {
            if (!inSlots(was.id))
                continue;
            SBUFFER now;
            if (Get_Stream_Rec(&now, was.id) != 0 || sameValues(was, now))
                continue;
            now.total_flow = was.total_flow;
            now.temperature = was.temperature;
            now.pressure = was.pressure;
            now.vapor_fraction = was.vapor_fraction;
            now.enthalpy = was.enthalpy;
            std::copy(std::begin(was.comp_flow), std::end(was.comp_flow), now.comp_flow);
            Put_Stream_Rec(&now, was.id);
        }
    }

private:
    static bool inSlots(short id)
    {
        for (int k = 0; k < NumSlots; ++k)
            if ((sinp && k < nsin && std::abs(sinp->id[k]) == id) ||
                (sout && k < nsout && std::abs(sout->id[k]) == id))
                return true;
        return false;
    }
    static bool sameValues(const SBUFFER& a, const SBUFFER& b)
    {
        return a.total_flow == b.total_flow && a.temperature == b.temperature &&
               a.pressure == b.pressure && a.vapor_fraction == b.vapor_fraction &&
               a.enthalpy == b.enthalpy &&
               std::equal(std::begin(a.comp_flow), std::end(a.comp_flow), std::begin(b.comp_flow));
    }
    std::vector<SBUFFER> kept_;
};

/// One unit's calculation in iteration k of a loop: skipped in the automatic mode when nothing
/// it reads has changed; a feedback controller iterates with the loop's list; the count of
/// unconverged variables (its line printed when printCount is set), the record's new mark and
/// parameters, the Wegstein step and the upload follow. The count, or -1 when the unit was not
/// calculated.
/// The "converged" lines of the loops that settled, kept back until the run judged its units,
/// each with the loop's units.
bool deferringLoopVerdicts = false;
std::vector<std::pair<std::vector<short>, std::string>> keptConvergedLines;

/// The name of the first unit of list[first..last] that ended with an error ("" when none): a
/// loop holding one settled on that unit's trial, which is no converged result.
std::string failedUnitOf(const short* list, int first, int last)
{
    for (int q = first; list && q <= last; ++q) {
        EBUFFER e;
        const short unit = short(std::abs(int(list[q])));
        if (unit > 0 && Get_Unit_Rec(&e, unit) == 0 && tav::endedWithError(e))
            return tav::unitName(e);
    }
    return {};
}

/// Stores the parameters a calculated unit left in the working set into its record; a unit that
/// is no recycle unit, or one without unconverged variables, is no longer new.
void storeUnitParameters(short unit, short unitClass, short count)
{
    EBUFFER e;
    Get_Unit_Rec(&e, unit);
    if (unitClass != 1 || count == 0)
        e.new_flag = 0;
    for (int p = 1; p <= 250; ++p)
        e.params[p - 1] = uspec[p];
    Put_Unit_Rec(&e, unit);
}

int iterateUnit(short unit, int k, short* list, bool printCount)
{
    EBUFFER e;
    if (unit <= 0 || Get_Unit_Rec(&e, unit) != 0)
        return -1;
    short unitClass = 0;
    autocheck(e.type, &unitClass);
    if (iauto == 1 && e.new_flag == 0 && !hasChangedConnection(e, unitClass)) {
        dspmsg("Skip Equip # %d", int(unit));
        newline();
        return -1;
    }
    // A unit that reads an inlet without results is not calculated in any pass.
    if (tav::heldFromRun(unit))
        return -1;
    if (tav::isFeedbackController(unit)) {
        fdbkc(unit, list);
    } else {
        const StartingValues start(e);
        CalcUnit(unit, 1);
        start.restore();
    }

    short count = 0;
    counterr(unit, &count);
    if (printCount)
        dspmsg(" Equip. # %3d, %4s  %12s,  No of unconverged var = %d\n", int(unit),
               text(e.type_code, sizeof e.type_code).c_str(), text(e.label, sizeof e.label).c_str(),
               int(count));
    storeUnitParameters(unit, unitClass, count);
    // The history of the accelerated streams moves on in every pass, and the steps act in
    // every pass they are due: a loop whose passes each change less than the tolerance may
    // still be far from its solution (a large recycle beside a small purge), and it is then
    // that the steps carry it there.
    WegsteinAccelerate(unit, short(std::min(k, 32767)));
    upload(unit);
    return count;
}

/// A loop run in an order of its units that starts elsewhere than its own (a controller's trials
/// start it at the unit they adjust) ends its last pass on the units before that start in the
/// loop's own order: the units after them read the streams those wrote before the last pass,
/// which is the loop's tolerance off what they read now. Their duty, work and outlets would not
/// belong to their inlets. The units from the start of the run's order up to the loop's own
/// first unit are calculated once more, so that the loop ends as a pass in its own order ends:
/// every unit but the loop's first reads what its upstream unit wrote in the same pass, and the
/// first reads its cut stream, as the judgement of the units takes it.
void completeRotatedPass(int i, short* list, int first, int last)
{
    const short own = short(std::abs(rseq.seq[rseq.loop_start[i]]));
    int at = -1;
    for (int q = first; q <= last; ++q)
        if (std::abs(list[q]) == own) {
            at = q;
            break;
        }
    if (at <= first)
        return;
    for (int q = first; q < at; ++q) {
        const short unit = short(std::abs(list[q]));
        if (unit <= 0 || tav::heldFromRun(unit) || stopRequested())
            continue;
        if (tav::isFeedbackController(unit)) {
            fdbkc(unit, list);
        } else {
            EBUFFER e;
            if (Get_Unit_Rec(&e, unit) != 0)
                continue;
            short unitClass = 0;
            autocheck(e.type, &unitClass);
            CalcUnit(unit, 1);
            short count = 0;
            counterr(unit, &count);
            storeUnitParameters(unit, unitClass, count);
            upload(unit);
        }
    }
}

} // namespace

int tav::lastLoopIterations()
{
    return lastIterations;
}

void WegsteinAccelerate(short unit, short k)
{
    if (iauto == 2 || !sout)
        return;
    if (ifreq < 1)
        ifreq = 4;
    EBUFFER e;
    if (Get_Unit_Rec(&e, unit) != 0)
        return;
    const bool step = ispd == 1 && k >= 3 && k % ifreq == 0 && !accelerationHeld;
    const int n = components();
    for (int c = 1; c < 14; ++c) {
        const short conn = e.streams[c];
        if (conn == 0)
            break;
        if (conn > 0)
            continue;
        const short s = short(-conn);
        const int p = acceleratedPosition(s);
        if (p < 0)
            continue;
        int slot = -1;
        for (int j = 0; j < nsout && j < NumSlots; ++j)
            if (std::abs(sout->id[j]) == s)
                slot = j;
        if (slot < 0)
            continue;
        SBUFFER rec;
        if (Get_Stream_Rec(&rec, s) != 0)
            continue;
        float* y = sout->comp[slot];
        for (int i = 0; i < n; ++i) {
            const double x = rec.comp_flow[i];
            const double calculated = y[i];
            // The slope of the loop's answer for this component against what it started from:
            // the change it made against the change it was given in the pass before.
            if (step) {
                const double d = x - previous(p, i);
                const double size = std::max(std::fabs(x), std::fabs(calculated));
                if (std::fabs(d) >= ftol && std::fabs(d) >= ResolvedChange * size) {
                    const double m = (calculated - x) / d;
                    if (m != 1.0) {
                        // The bounds keep a slope from one pass from throwing the loop far.
                        float q = float(m / (m - 1.0));
                        rangeck(&q, wegl, wegu);
                        const double next = q * x + (1.0 - q) * calculated;
                        y[i] = next < 0.0 ? 0.0f : float(next);
                        if (y[i] != float(calculated))
                            noteStep(wegsteinSteps, k);
                    }
                }
            }
            if (ispd == 2) {
                setPrevious(p, i, latest(p, i));
                setLatest(p, i, float(x));
                historyAdvanced[p] = k;
            } else {
                setPrevious(p, i, float(x));
                setLatest(p, i, float(calculated));
            }
        }
        const double oldTotal = sout->flow[slot];
        double total = 0.0;
        for (int i = 0; i < n; ++i)
            total += y[i];
        if (oldTotal != 0.0)
            sout->enth[slot] = float(sout->enth[slot] * (total / oldTotal));
        sout->flow[slot] = float(total);
    }
}

void DominantEigenvalueAccelerate(short k)
{
    if (ifreq < 1 || k < 4 || k % ifreq != 0 || accelerationHeld)
        return;
    const int n = components();
    // The accelerated streams are the non-zero entries of the list, as for the Wegstein step:
    // the run's input check counts only the cut streams it puts in front of the job's own.
    const int streams = MaxAccelerated;
    const auto fresh = [&](int s) { return iaccstrm[s] > 0 && historyAdvanced[s] == k; };
    double numerator = 0.0, denominator = 0.0, flow = 0.0;
    for (int s = 0; s < streams; ++s) {
        SBUFFER rec;
        if (!fresh(s) || Get_Stream_Rec(&rec, iaccstrm[s]) != 0)
            continue;
        for (int i = 0; i < n; ++i) {
            numerator += std::fabs(double(rec.comp_flow[i]) - latest(s, i));
            denominator += std::fabs(double(latest(s, i)) - previous(s, i));
            flow += std::fabs(double(rec.comp_flow[i]));
        }
    }
    // Changes the single-precision flows do not resolve measure no ratio.
    if (denominator < ResolvedChange * flow)
        denominator = 0.0;
    if (denominator == 0.0)
        return;
    const double lambda = numerator / denominator;
    if (lambda < 0.0 || lambda > MostRate)
        return;
    // The damping keeps a ratio that is not yet the loop's own from throwing it far.
    const double factor = double(alpha) / (1.0 - lambda);
    if (factor != 1.0)
        noteStep(eigenvalueSteps, k);
    if (factor != 1.0)
        eigenvalueRate = lambda;
    for (int s = 0; s < streams; ++s) {
        SBUFFER rec;
        if (!fresh(s) || Get_Stream_Rec(&rec, iaccstrm[s]) != 0)
            continue;
        double total = 0.0;
        for (int i = 0; i < n; ++i) {
            const double base = latest(s, i);
            const double next = base + (rec.comp_flow[i] - base) * factor;
            rec.comp_flow[i] = next < 0.0 ? 0.0f : float(next);
            total += rec.comp_flow[i];
        }
        if (rec.total_flow > 0.0f)
            rec.enthalpy = float(rec.enthalpy * (total / rec.total_flow));
        rec.total_flow = float(total);
        Put_Stream_Rec(&rec, iaccstrm[s]);
    }
}

void RunRecycleLoop(int i, short* list, short* done)
{
    if (!list || i < 0 || i >= rseq.nloops || i >= 50)
        return;
    int n = 0;
    while (n < MaxEntries && list[n] != 0)
        ++n;
    int first = n, last = -1;
    for (int j = rseq.loop_start[i]; j <= rseq.loop_end[i] && j < MaxEntries; ++j) {
        const short unit = short(std::abs(rseq.seq[j]));
        for (int q = 0; q < n; ++q)
            if (list[q] == unit) {
                first = std::min(first, q);
                last = std::max(last, q);
            }
    }
    iconvg = 1;
    if (last < first)
        return;

    int k = 1;
    const int limit = loopmax;
    bool converged = false;
    forgetHistoryIterations();
    LoopBalance balance(list, first, last);
    LoopSettling settling(list, first, last);
    // Which test held the last pass back: the count of changed values, what is left to change
    // at the loop's rate, or the material balance of its units. The run's message quotes it.
    bool countHeld = false, settlingHeld = false, balanceHeld = false;
    for (; k <= limit; ++k) {
        if (iauto == 0) {
            dspmsg(" * Recycle Loop # %d\n", k);
            showProgress(" * Recycle Loop # " + std::to_string(k));
        }
        klp = short(std::min(k, 32767));
        if (RecyclePlot != 0 && iauto != 2)
            Record_Streams(float(k));
        int unconverged = 0;
        for (int q = first; q <= last; ++q) {
            if (stopRequested()) {
                if (done)
                    for (int r = first; r <= last; ++r)
                        done[r] = 1;
                lastIterations = k;
                return;
            }
            const int count = iterateUnit(list[q], k, list, iauto == 0);
            if (count < 0)
                continue;
            if (done)
                done[q] = 1;
            unconverged += count;
        }
        const bool balanced = balance.settled();
        const bool steady = settling.settled(k);
        const bool settled = steady && balanced;
        countHeld = unconverged != 0 || anyMarkedForRecalculation(list, first, last);
        settlingHeld = !steady;
        balanceHeld = !balanced;
        if (unconverged == 0 && !anyMarkedForRecalculation(list, first, last) && settled &&
            !holdForPlainPasses(settling)) {
            iconvg = 0;
            converged = true;
            break;
        }
        settlingHeld = settlingHeld || !settling.trusted();
        releaseHeldAcceleration(settling);
        if (ispd == 2) {
            DominantEigenvalueAccelerate(short(std::min(k, 32767)));
            settling.restart();
        }
        if (k % 5 == 0) {
            const tav::SavingMidRun midRun;
            autosave();
        }
        // Data maps and data boxes follow the iterations unless a reconciliation holds plant
        // data, which this build has not.
        if (DataBoxRecy != 0) {
            if (HasDataMap != 0)
                ExecDataMap(0, 0, nullptr);
            RefreshDataBoxes();
        }
    }
    if (converged)
        completeRotatedPass(i, list, first, last);
    OPCPump(false);
    lastIterations = converged ? k : limit;
    if (iauto == 1 && iconvg == 0) {
        dspmsg("\n AutoCalc done.\n");
    } else if (iauto != 2) {
        char line[80];
        const std::string failed = iconvg == 1 ? std::string() : failedUnitOf(list, first, last);
        std::string said;
        if (iconvg == 1) {
            std::snprintf(line, sizeof line, " *** Recycle did NOT converge in %d iterations.",
                          limit);
            said = line;
        } else if (!failed.empty()) {
            said = " *** Recycle did NOT converge: its unit " + failed + " failed.";
        } else {
            std::snprintf(line, sizeof line, " Recycle loop converged in %d iterations.", k);
            said = line;
            if (deferringLoopVerdicts) {
                std::vector<short> ids;
                for (int q = first; q <= last; ++q)
                    if (list[q] != 0)
                        ids.push_back(short(std::abs(int(list[q]))));
                keptConvergedLines.emplace_back(std::move(ids), said);
                said.clear();
            }
        }
        if (!said.empty()) {
            dspmsg("%s\n", said.c_str());
            showProgress(said);
        }
    }
    if (iconvg == 1 && iauto != 2 && Dynamics == 0 && limit > 0) {
        // What the user must know of a loop that did not converge: how many passes it had, the
        // stream that moved most in the last one and by how much. The run's summary, its report
        // and its last lines list it, and the streams it prints are those of that last pass.
        std::string units;
        std::vector<short> ids;
        for (int q = first; q <= last; ++q)
            if (list[q] > 0) {
                units += (units.empty() ? "" : ", ") + std::to_string(list[q]);
                ids.push_back(list[q]);
            }
        const LoopSettling::Change& worst = settling.worst();
        char size[64];
        std::snprintf(size, sizeof size, "%.3g", worst.tolerances);
        std::string text = "Error: the recycle loop of units " + units + " did not converge in " +
                           std::to_string(limit) + (limit == 1 ? " pass" : " passes");
        if (worst.stream > 0)
            text += "; in the last pass stream " + std::to_string(worst.stream) +
                    " changed most: " + worst.what + ", " + size + " times its tolerance";
        // A last change within the tolerance is not the loop's answer where the loop closes in
        // slowly: what the verdict judged is quoted beside it.
        if (!countHeld && settlingHeld && settling.left() > 0.0) {
            char left[160];
            std::snprintf(left, sizeof left,
                          ", and as each pass keeps %.3g of the change before it, what is left "
                          "to change is %.3g times its tolerance",
                          settling.ratio(), settling.left());
            text += left;
        } else if (!countHeld && balanceHeld) {
            const double tolerance = ftol > 0.0f ? double(ftol) : 0.001;
            const tav::ComponentClosure& worstComponent = balance.worstComponent();
            char open[256];
            if (std::fabs(balance.last()) <= tolerance &&
                worstComponent.share > tav::componentTolerance() && worstComponent.component >= 0) {
                const std::string trimmed = tav::closureName(worstComponent);
                std::snprintf(open, sizeof open,
                              "; its units still take in %.6g and give out %.6g %s of %s, %.3g "
                              "of its own flow, over the flow tolerance %.3g",
                              double(Get_Mole_Rate(worstComponent.in)),
                              double(Get_Mole_Rate(worstComponent.out)), Get_Mole_Rate_Str(),
                              trimmed.c_str(), worstComponent.share, tav::componentTolerance());
            } else {
                std::snprintf(open, sizeof open,
                              "; its units still gain or lose %.3g of the mass entering them, "
                              "over the flow tolerance %.3g",
                              balance.last(), tolerance);
            }
            text += open;
        }
        text += "; the streams shown are those of pass " + std::to_string(limit) +
                ", not a converged result.";
        LoopFailure& failure = latestFailures[i];
        failure = {ids, text, false};
        // A loop run as a trial of a feedback controller's search is judged by the search: the
        // value it settles on decides whether the loop's last run stands.
        if (verdictHolds == 0)
            noteFailure(failure);
    } else {
        latestFailures.erase(i);
    }
}

tav::LoopVerdictHold::LoopVerdictHold()
{
    ++verdictHolds;
}

tav::LoopVerdictHold::~LoopVerdictHold()
{
    --verdictHolds;
}

std::string tav::latestLoopFailure(int loop)
{
    const auto at = latestFailures.find(loop);
    return at == latestFailures.end() ? std::string() : at->second.text;
}

bool tav::noteHeldLoopFailures()
{
    if (verdictHolds != 0)
        return false;
    bool any = false;
    for (auto& [loop, failure] : latestFailures)
        if (!failure.noted) {
            noteFailure(failure);
            any = true;
        }
    return any;
}

bool tav::failLoopsHoldingFailedUnits()
{
    bool any = false;
    for (int i = 0; i < rseq.nloops && i < 50; ++i) {
        std::vector<short> ids;
        std::string units, failed;
        for (int j = rseq.loop_start[i]; j <= rseq.loop_end[i] && j < MaxEntries; ++j) {
            const short unit = short(std::abs(rseq.seq[j]));
            EBUFFER e;
            if (unit <= 0 || Get_Unit_Rec(&e, unit) != 0)
                continue;
            ids.push_back(unit);
            units += (units.empty() ? "" : ", ") + std::to_string(unit);
            if (failed.empty() && tav::endedWithError(e))
                failed = tav::unitName(e);
        }
        if (failed.empty())
            continue;
        const std::string text = "Error: the recycle loop of units " + units +
                                 " did not converge: its unit " + failed +
                                 " failed, and the loop's units read its trial in every pass; "
                                 "no result.";
        lastNonConvergence = text;
        tav::noteUnconvergedLoop(ids, text.substr(7));
        tav::noteRunWarning(text);
        // The run's progress ends the loop with its verdict: a failure the unit invariants
        // found after the passes settled is no convergence either.
        const std::string said = " *** Recycle did NOT converge: its unit " + failed + " failed.";
        dspmsg("%s\n", said.c_str());
        showProgress(said);
        std::erase_if(keptConvergedLines, [&ids](const auto& kept) {
            return std::any_of(kept.first.begin(), kept.first.end(), [&ids](short unit) {
                return std::find(ids.begin(), ids.end(), unit) != ids.end();
            });
        });
        any = true;
    }
    if (any) {
        tav::markPassNotConverged();
        iconvg = 1;
    }
    return any;
}

void tav::deferLoopVerdicts(bool on)
{
    deferringLoopVerdicts = on;
    if (on)
        keptConvergedLines.clear();
}

void tav::withdrawLoopVerdict(int loop)
{
    if (loop < 0 || loop >= rseq.nloops || loop >= 50)
        return;
    std::vector<short> ids;
    for (int j = rseq.loop_start[loop]; j <= rseq.loop_end[loop] && j < MaxEntries; ++j)
        ids.push_back(short(std::abs(rseq.seq[j])));
    std::erase_if(keptConvergedLines, [&ids](const auto& kept) {
        return std::any_of(kept.first.begin(), kept.first.end(), [&ids](short unit) {
            return std::find(ids.begin(), ids.end(), unit) != ids.end();
        });
    });
}

void tav::announceLoopVerdicts()
{
    for (const auto& kept : keptConvergedLines) {
        dspmsg("%s\n", kept.second.c_str());
        showProgress(kept.second);
    }
    keptConvergedLines.clear();
}

const std::string& tav::loopNonConvergence()
{
    return lastNonConvergence;
}

void tav::forgetLoopNonConvergence()
{
    lastNonConvergence.clear();
}

short LoopCalcIterate(short* list, short count)
{
    // The units of the list, signs dropped, as a zero-ended list for feedback controllers.
    std::vector<short> units;
    for (int q = 0; q < count && list; ++q)
        if (list[q] != 0)
            units.push_back(short(std::abs(list[q])));
    units.push_back(0);

    const int limit = loopmax;
    int k = 1;
    bool converged = false;
    forgetHistoryIterations();
    LoopBalance balance(units.data(), 0, int(units.size()) - 2);
    LoopSettling settling(units.data(), 0, int(units.size()) - 2);
    for (; k <= limit; ++k) {
        if (iauto != 1) {
            dspmsg(" * Recycle Loop # %d\n", k);
            showProgress(" * Recycle Loop # " + std::to_string(k));
        }
        klp = short(std::min(k, 32767));
        int unconverged = 0;
        for (std::size_t q = 0; q + 1 < units.size(); ++q) {
            if (iesc() != 0 || Esc_Calc != 0)
                return 1;
            const int n = iterateUnit(units[q], k, units.data(), true);
            if (n > 0)
                unconverged += n;
        }
        const bool balanced = balance.settled();
        const bool settled = settling.settled(k) && balanced;
        if (unconverged == 0 &&
            !anyMarkedForRecalculation(units.data(), 0, int(units.size()) - 2) && settled &&
            !holdForPlainPasses(settling)) {
            converged = true;
            break;
        }
        releaseHeldAcceleration(settling);
        if (ispd == 2) {
            DominantEigenvalueAccelerate(short(std::min(k, 32767)));
            settling.restart();
        }
        if (k % 5 == 0) {
            const tav::SavingMidRun midRun;
            autosave();
        }
    }
    if (iauto == 1 && converged) {
        dspmsg("\n AutoCalc done.\n");
        return 0;
    }
    char line[80];
    const std::string failed =
        converged ? failedUnitOf(units.data(), 0, int(units.size()) - 2) : std::string();
    std::string said;
    if (!converged) {
        std::snprintf(line, sizeof line, " *** Recycle did NOT converge in %d iterations.", limit);
        said = line;
    } else if (!failed.empty()) {
        said = " *** Recycle did NOT converge: its unit " + failed + " failed.";
    } else {
        std::snprintf(line, sizeof line, " Recycle loop converged in %d iterations.", k);
        said = line;
    }
    dspmsg("%s\n", said.c_str());
    showProgress(said);
    return converged && failed.empty() ? 0 : 1;
}

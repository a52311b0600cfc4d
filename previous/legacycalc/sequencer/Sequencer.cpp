// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's pass, recycle loop, unit calculation, write-back and unit dispatch.
#include "previous/legacycalc/sequencer/Sequencer.h"

#include "basekit/MsgBoxes.h"
#include "basekit/NkUIntArray.h"
#include "basekit/Warnings.h"
#include "compmgmt/ComponentLoad.h"
#include "compmgmt/StreamPropTable.h"
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/tpflash.h"
#include "engine/jobstate.h"
#include "engine/layouts/ControllerParams.h"
#include "engine/props/ModelRanges.h"
#include "engine/props/PropertyRanges.h"
#include "engine/psdrecs.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/runseq.h"
#include "engine/runsummary.h"
#include "engine/thermo/IdealGas.h"
#include "engine/thermo/KValues.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "platform/Host.h"
#include "platform/Numbers.h"
#include "platform/UserException.h"
#include "previous/flowshapes4/CalcSequence.h"
#include "previous/flowshapes4/FlowAssemblies.h"
#include "previous/flowshapes4/NkFSheetAssembly.h"
#include "previous/flowshapes4/NkStream.h"
#include "previous/flowshapes4/NkUnitOp.h"
#include "previous/jobdirs4/JobTolerances.h"
#include "previous/legacycalc/ExitTavrino.h"
#include "previous/legacycalc/IonRecords.h"
#include "previous/legacycalc/JobServices4.h"
#include "previous/legacycalc/PluginUnit.h"
#include "previous/legacycalc/RecordAccess.h"
#include "previous/legacycalc/RellFlash.h"
#include "previous/legacycalc/RellMessages.h"
#include "previous/legacycalc/RellStartup.h"
#include "previous/legacycalc/RunControl.h"
#include "previous/legacycalc/StreamReflash.h"
#include "previous/legacycalc/TalkFile.h"
#include "previous/legacycalc/columns/BatchUnit.h"
#include "previous/legacycalc/columns/ColumnWork.h"
#include "previous/legacycalc/columns/ElectrolyteSystem.h"
#include "previous/legacycalc/columns/ScDriver.h"
#include "previous/legacycalc/columns/SplitUnit.h"
#include "previous/legacycalc/sequencer/Compressor.h"
#include "previous/legacycalc/sequencer/Controller.h"
#include "previous/legacycalc/sequencer/EquilibriumReactor.h"
#include "previous/legacycalc/sequencer/GibbsReactor.h"
#include "previous/legacycalc/sequencer/HeatExchanger.h"
#include "previous/legacycalc/sequencer/KineticReactor.h"
#include "previous/legacycalc/sequencer/Pump.h"
#include "previous/legacycalc/thermo/Pipe.h"
#include "services/jobfiles/JobSettings.h"
#include "services/network/CalcOrder.h"
#include "services/network/NetworkServices.h"
#include "services/network/OutletCheck.h"
#include "services/network/PassFlags.h"
#include "services/network/UnitInvariants.h"
#include "services/network/UnitStatus.h"
#include "simulation/runcontrol/LoopCalc.h"
#include "simulation/runcontrol/RecycleLoop.h"
#include "simulation/runcontrol/UnitPass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

using tav::UnitType;

namespace vq4 {

namespace {

/// Status of a unit whose working set could not be loaded.
constexpr short NotLoaded = 2135;
/// A solid without a size distribution in the first inlet of a solids unit.
constexpr short NoDistribution = 1238;
/// A unit type whose calculation the previous engine does not have here.
constexpr short TypeNotAvailable = 4900;
constexpr short TypeNotAvailableLine = 4901;
/// Standard liquid volume of solids, ft3/h per barrel per day, of the previous engine.
constexpr double PreviousBpiConv = 0.233957;
/// The entries of this engine's order and loop lists.
constexpr int EngineOrderLength = 32000;

struct PassState
{
    std::vector<short> calculated; ///< per unit id, set once the unit was calculated in the pass
};

/// The units whose last calculation of the run failed. Owner: the sequencer; reset at the
/// start of every calculation.
/// "* Controller: the target was not reached within the iteration limit."
constexpr short ControllerIterationLimit = 645;

std::vector<short>& failedUnits()
{
    static std::vector<short> units;
    return units;
}

PassState& pass()
{
    static PassState s;
    return s;
}

void markCalculated(short unit)
{
    auto& flags = pass().calculated;
    if (unit > 0 && std::size_t(unit) < flags.size())
        flags[std::size_t(unit)] = 1;
}

bool wasCalculated(short unit)
{
    const auto& flags = pass().calculated;
    return unit > 0 && std::size_t(unit) < flags.size() && flags[std::size_t(unit)] != 0;
}

std::string field(const char* text, std::size_t width)
{
    std::string s(text, strnlen(text, width));
    s.resize(width, ' ');
    return s;
}

/// Writes printf-style text to the run's messages, line by line (a line ends at its newline).
void runLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
void runLine(const char* format, ...)
{
    char text[512];
    std::va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::string all(text);
    std::size_t from = 0;
    while (from < all.size()) {
        std::size_t to = all.find('\n', from);
        if (to == std::string::npos)
            to = all.size();
        if (to > from || (to < all.size() && from > 0))
            tav::host().printMessage(all.substr(from, to - from));
        from = to + 1;
    }
}

/// A numbered message of the engine's message file, formatted with the values, as a run line.
template <class... Args>
void runMessage(short n, Args... args)
{
    runLine("%s", tav::formatMessageText(engineMessage(n).c_str(), args...).c_str());
}

bool isFeedbackController(const EBUFFER& e)
{
    return e.type == UnitType::Controller && e.params[tav::cont::ControllerMode] == 2.0f;
}

/// A feedback controller that this engine runs itself: one that a controller plug-in serves is
/// calculated as a unit, by its plug-in.
bool runsOwnFeedback(short unit, const EBUFFER& e)
{
    return isFeedbackController(e) && !pluginServesUnit(unit, e.type);
}

bool isColumn(short type)
{
    return tav::isStagedColumn(type);
}

bool stopRequested()
{
    return Check_Escape() != 0 || Esc_Calc != 0;
}

int orderLength(const short* order)
{
    int n = 0;
    for (int i = 0; i < OrderLength; ++i)
        if (order[i] != 0)
            n = i + 1;
    return n;
}

bool inRecycleSequence(short unit)
{
    for (int i = 0; i < std::min<int>(rseq.nseq, OrderLength); ++i)
        if (std::abs(rseq.seq[i]) == unit)
            return true;
    return false;
}

} // namespace

void LoopUnitRange(int loop, const short* order, int n, int& lo, int& hi)
{
    lo = -1;
    hi = -1;
    for (int j = rseq.loop_start[loop]; j <= rseq.loop_end[loop] && j < OrderLength; ++j) {
        const short unit = short(std::abs(rseq.seq[j]));
        for (int q = 0; q < n; ++q)
            if (std::abs(order[q]) == unit) {
                lo = lo < 0 ? q : std::min(lo, q);
                hi = std::max(hi, q);
            }
    }
}

namespace {

bool wholeLoopInOrder(int loop, const short* order, int n)
{
    for (int j = rseq.loop_start[loop]; j <= rseq.loop_end[loop] && j < OrderLength; ++j) {
        const short unit = short(std::abs(rseq.seq[j]));
        bool found = false;
        for (int q = 0; q < n && !found; ++q)
            found = std::abs(order[q]) == unit;
        if (!found)
            return false;
    }
    return true;
}

bool streamChanged(short id)
{
    SBUFFER s;
    return ::Get_Stream_Rec(&s, id) == 0 && s.new_flag == 1;
}

} // namespace

short eqp_type_check(short type)
{
    short flag = 1;
    autocheck(type, &flag);
    return flag;
}

void process_unit_messages(short)
{
    tav::host().processEvents();
}

namespace {

/// The unit's own thermodynamic choice for its calculation: the record's models and set (0 the
/// job's saved ones), with the component data set up again when they differ; the water and
/// three-phase options of the record (stored plus 1).
void switchUnitThermodynamics(const EBUFFER& e)
{
    const short k = e.local_k_model != 0 ? e.local_k_model : global_K;
    const short h = e.local_h_model != 0 ? e.local_h_model : global_H;
    const short b = e.local_bip_set != 0 ? e.local_bip_set : global_ibips;
    if (k != modek || h != modeh || b != ibip_set) {
        modek = k;
        modeh = h;
        ibip_set = b;
        // The job's electrolyte system is reloaded from the previous job's own files.
        const PreviousJobFiles files;
        dbase(1, -1);
    }
    ignore_elec = e.local_elec;
    if (e.local_immiscible >= 1)
        imms = short(e.local_immiscible - 1);
    if (e.local_three_phase >= 1)
        i3pf = short(e.local_three_phase - 1);
    if (modek == 25)
        imms = 0;
}

/// The units the run's last pass bypassed, each with its warning: a unit fed no flow calculated
/// nothing, and the run says so once it ends, as the current program's run does.
std::map<short, std::string>& bypassedUnits()
{
    static std::map<short, std::string> units;
    return units;
}

/// The bypass of a unit without inlet flow: every outlet emptied, its state zero.
void bypassUnit(short unit)
{
    runLine(" Zero flow rate in equip. %d.  By-pass\n", int(unit));
    if (Dynamics == 0) {
        std::string inlets;
        for (int k = 0; k < nsin && k < NumSlots; ++k)
            if (sinp->id[k] != 0)
                inlets += (inlets.empty() ? "" : ", ") + std::to_string(std::abs(sinp->id[k]));
        bypassedUnits()[unit] = "Warning: unit " + std::to_string(unit) +
                                " is fed no flow (stream" +
                                (inlets.find(',') != std::string::npos ? "s " : " ") + inlets +
                                "): it is bypassed, its outlets carry no flow and its results "
                                "are not calculated.";
    }
    for (int k = 0; k < nsout && k < NumSlots; ++k) {
        std::memset(sout->comp[k], 0, sizeof sout->comp[k]);
        sout->flow[k] = 0.0f;
        sout->temp[k] = 0.0f;
        sout->pres[k] = 0.0f;
        sout->vfrac[k] = 0.0f;
        sout->enth[k] = 0.0f;
    }
}

bool neverBypassed(short type)
{
    return type == UnitType::BatchColumn || type == UnitType::Tank ||
           type == UnitType::StreamReference ||
           (type >= UnitType::BatchReactor && type <= UnitType::RampControl);
}

bool solidsHandling(short type)
{
    return tav::isSolidsUnit(type);
}

bool userAddedOrEmpty(short type)
{
    return tav::isAdd1ToAd10(type) || (type >= UnitType::Plmr && type <= UnitType::Meta);
}

/// Every solid of inlet slot 1 has a size distribution (message 1238 for the first that has none).
bool distributionsGiven()
{
    if (npcut <= 0 || !spsd)
        return true;
    for (int s = 0; s < std::clamp<int>(nsolid, 0, 20); ++s) {
        double sum = 0.0;
        for (int c = 0; c < std::clamp<int>(npcut, 0, 50); ++c)
            sum += spsd->row[s][c];
        if (!(sum > 0.0)) {
            runMessage(NoDistribution, int(sinp->id[0]));
            return false;
        }
    }
    return true;
}

/// The job's stream and unit ids of the drawn flowsheet (user ids).
void drawnIds(std::vector<short>& streams, std::vector<short>& units)
{
    NkFSheetAssembly* sheet = GetLoadedFSheetAssembly();
    if (!sheet)
        return;
    NkUIntArray rec, user;
    if (sheet->GetStreamList()) {
        sheet->GetStreamList()->GetStreamIDs(rec, user);
        for (int i = 0; i < user.GetSize(); ++i)
            streams.push_back(short(user[i]));
    }
    rec.RemoveAll();
    user.RemoveAll();
    if (sheet->GetUnitOpList()) {
        sheet->GetUnitOpList()->GetUnitOpIDs(rec, user);
        for (int i = 0; i < user.GetSize(); ++i)
            units.push_back(short(user[i]));
    }
}

/// The run's settings of the previous engine in the engine's run globals, under its rules, with
/// its solids volume factor and option words; everything restored at its end.
class RunScope
{
public:
    RunScope()
        : bpi_(bpiConv)
    {
        if (loopmax <= 0)
            loopmax = 50;
        ispd = std::clamp<short>(ispd, 0, 2);
        if (ifreq <= 1)
            ifreq = 4;
        bpiConv = PreviousBpiConv;
        passEngineOptions();
        setPreviousLoopCalcPass(loop_calc_pass);
    }
    ~RunScope()
    {
        setPreviousLoopCalcPass(nullptr);
        bpiConv = bpi_;
    }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

private:
    tav::PreviousEngineRules rules_;
    RunGlobals globals_;
    double bpi_;
};

} // namespace

short& trace_level = tav::previousTraceLevel();

RunGlobals::RunGlobals()
    : loopmax_(loopmax)
    , ispd_(ispd)
    , ifreq_(ifreq)
    , wegl_(wegl)
    , wegu_(wegu)
    , alpha_(alpha)
    , tols_ {ttol, ptol, vtol, htol, ftol}
    , f_method_(f_method)
{
    const RunSettings& r = runSettings();
    loopmax = r.maxIterations;
    ispd = r.method;
    ifreq = r.speedUp;
    wegl = r.wegLower;
    wegu = r.wegUpper;
    alpha = r.eigenDamping;
    ttol = r.tempTol;
    ptol = r.presTol;
    vtol = r.vfTol;
    htol = r.enthTol;
    ftol = r.flowTol;
    // The case's flash method: 1 hands aqueous electrolyte feeds to the electrolyte flash, which
    // a three-phase job does not use (as its electrolyte load decides).
    f_method = r.flashAlgorithm == 1 && i3pf == 0 ? 1 : 0;
}

RunGlobals::~RunGlobals()
{
    loopmax = loopmax_;
    ispd = ispd_;
    ifreq = ifreq_;
    wegl = wegl_;
    wegu = wegu_;
    alpha = alpha_;
    ttol = tols_[0];
    ptol = tols_[1];
    vtol = tols_[2];
    htol = tols_[3];
    ftol = tols_[4];
    f_method = f_method_;
}

void RunGlobals::keep() const
{
    RunSettings& r = runSettings();
    r.maxIterations = short(std::clamp<std::int32_t>(loopmax, 0, 32767));
    r.method = ispd;
    r.speedUp = ifreq;
    r.wegLower = wegl;
    r.wegUpper = wegu;
    r.eigenDamping = alpha;
    r.tempTol = ttol;
    r.presTol = ptol;
    r.vfTol = vtol;
    r.enthTol = htol;
    r.flowTol = ftol;
}

short recycleIteration()
{
    return klp;
}

bool previousTypeAvailable(short type)
{
    static constexpr short Built[] = {1,  2,  3,  4,  6,  8,  9,  10, 13, 14, 15,
                                      16, 17, 19, 26, 30, 31, 32, 33, 34, 35, 36,
                                      37, 38, 39, 40, 41, 42, 51, 52, 53, 60};
    // The stoichiometric reactor, heat exchanger, fired heater, multi-stream exchanger, kinetic
    // reactor, Gibbs reactor and equilibrium reactor.
    static constexpr short ReactorsAndExchangers[] = {5, 7, 11, 18, 25, 28, 29};
    return std::find(std::begin(Built), std::end(Built), type) != std::end(Built) ||
           std::find(std::begin(ReactorsAndExchangers), std::end(ReactorsAndExchangers), type) !=
               std::end(ReactorsAndExchangers);
}

void time_switch()
{
    if (!(uspec[3] > 1e-10f))
        return;
    for (int k = 0; k < nsout && k < NumSlots; ++k) {
        std::fill_n(sout->comp[k], std::clamp<int>(nc, 0, 200), 0.0f);
        sout->flow[k] = 0.0f;
        sout->temp[k] = 0.0f;
        sout->pres[k] = 0.0f;
        sout->vfrac[k] = 0.0f;
        sout->enth[k] = 0.0f;
        if (nspecies > 0 && eout)
            std::fill_n(eout->flow[k], std::clamp<int>(nspecies, 0, 200), 0.0f);
    }
}

void unitFlashFailed()
{
    prnmsg(UnitFlashFailed, tav::wholeOr<int>(uspec[1], 0));
    uspec[0] = -float(UnitFlashFailed);
}

void DispatchUnitOp(short unit)
{
    species_calculated = 0;
    EBUFFER e;
    if (unit < 1 || ::Get_Unit_Rec(&e, unit) != 0 || e.type < 1 || e.type > UnitType::Excel)
        return;
    const short type = e.type;
    if (solidsHandling(type) && !distributionsGiven())
        return;
    double inletFlow = 0.0;
    for (int k = 0; k < nsin && k < NumSlots; ++k)
        inletFlow += sinp->flow[k];
    if (inletFlow < 1e-15 && !neverBypassed(type) && (iauto == 0 || eqp_type_check(type) == 0)) {
        bypassUnit(unit);
        return;
    }
    bypassedUnits().erase(unit);
    eqp_type = type;
    // The inlets as the unit was given them: a unit that fails gives them back unchanged.
    const auto givenInlets = sinp ? std::make_unique<SINPUTS>(*sinp) : nullptr;
    const short savedImms = imms, savedI3pf = i3pf;
    switchUnitThermodynamics(e);
    if (type == UnitType::TimeSwitch) {
        time_switch();
    } else if (type == UnitType::Pipe) {
        pipe();
    } else if (type == UnitType::HeatExchanger) {
        old_heatex();
    } else if (type == UnitType::Equilibrium) {
        old_erea();
    } else if (type == UnitType::KineticReactor) {
        krea();
    } else if (type == UnitType::GibsReactor) {
        gibs();
    } else if (type == UnitType::Pump && previousTypeAvailable(type)) {
        old_liqpump();
    } else if (type == UnitType::Scds) {
        vq4::scd::scds_driver(unit);
    } else if (type == UnitType::BatchColumn) {
        vq4::batch::batch_column_unit(unit);
    } else if (type == UnitType::Controller) {
        feedfwd();
    } else if (type == UnitType::Compressor || type == UnitType::Expander) {
        cmpexp();
    } else if (previousTypeAvailable(type)) {
        RunExcelAs(unit, type);
    } else if (pluginServesUnit(unit, type)) {
        Calc_Plugin_Unit();
    } else if (type == UnitType::Tower || type == UnitType::TowerPlus) {
        // The inside-out column (a plug-in registered for its model serves it instead): a plain
        // tower, or a tower with strippers and pumparounds set up from its record "C".
        towr::towr_run(type == UnitType::TowerPlus ? 1 : 0);
    } else if (tav::isAdd1ToAd10(type)) {
        user_added_unit_slot(type);
    } else if (!userAddedOrEmpty(type)) {
        const std::string code(e.type_code, strnlen(e.type_code, sizeof e.type_code));
        runMessage(TypeNotAvailableLine, int(unit), code.c_str(), int(type));
        uspec[0] = float(TypeNotAvailable);
    }
    if (npcut > 0 && type < UnitType::VacuumFilter)
        MixInletPSD();
    if (ignore_elec == 0)
        tav::speciateUnitOutlets();
    // A unit that failed writes nothing into the streams it was given, and its outlets are
    // cleared when the run ends (the sign that tells its failure is not kept below).
    std::vector<short>& failed = failedUnits();
    failed.erase(std::remove(failed.begin(), failed.end(), unit), failed.end());
    if (tav::isErrorStatus(int(uspec[0]))) {
        failed.push_back(unit);
        if (givenInlets && iauto == 0)
            *sinp = *givenInlets;
    }
    // The previous engine stores the number of the message a unit raised as it stands.
    if (uspec[0] < 0.0f)
        uspec[0] = -uspec[0];
    imms = savedImms;
    i3pf = savedI3pf;
    ignore_elec = 0;
    eqp_type = 0;
}

void upload(short unit)
{
    ::upload(unit);
    EBUFFER e;
    if (::Get_Unit_Rec(&e, unit) != 0)
        return;
    const bool marksChanged = isFeedbackController(e) || e.type == UnitType::StreamReference;
    for (int k = 0; k < nsin && k < NumSlots; ++k) {
        SBUFFER s;
        if (::Get_Stream_Rec(&s, sinp->id[k]) != 0)
            continue;
        s.to_unit = unit;
        ::Put_Stream_Rec(&s, sinp->id[k]);
    }
    for (int k = 0; k < nsout && k < NumSlots; ++k) {
        SBUFFER s;
        if (::Get_Stream_Rec(&s, sout->id[k]) != 0)
            continue;
        s.from_unit = unit;
        if (marksChanged)
            s.new_flag = 1;
        ::Put_Stream_Rec(&s, sout->id[k]);
    }
    e.run_error = short(uspec[0]);
    ::Put_Unit_Rec(&e, unit);
}

void calc_unit(short unit, short defer)
{
    if (Esc_Calc != 0)
        return;
    short notReady = 0;
    download(unit, &notReady);
    if (notReady != 0) {
        uspec[0] = float(NotLoaded);
        upload(unit);
        return;
    }
    EBUFFER e;
    if (::Get_Unit_Rec(&e, unit) == 0 && e.type != 0 && trace_level > 0)
        runLine(" Calc. unit %4d %4s  %12s \n", int(unit), field(e.type_code, 4).c_str(),
                field(e.label, 12).c_str());
    // Between units the interactive mode keeps the windows answering.
    if (trace_level == 0)
        process_unit_messages(unit);
    if (e.type == UnitType::Controller && pluginServesUnit(unit, e.type))
        calcPluginController(unit);
    else
        DispatchUnitOp(unit);
    if (trace_level == 0 && e.type == UnitType::BatchColumn)
        process_unit_messages(unit);
    if (defer == 0)
        upload(unit);
}

namespace {

/// A recycle loop over the positions of `order` that hold its units; feedback controllers are run
/// at nesting level `level` over the calculation order `sequence`.
/// Iterates positions lo to hi of `order` as one recycle loop; false when the user stopped it.
bool iterateRange(short* order, int lo, int hi, short* sequence, int level)
{
    iconvg = 1;
    int k = 1;
    for (; k <= loopmax; ++k) {
        if (iauto == 0)
            runLine(" * Recycle Loop # %d\n", k);
        klp = short(k);
        int sum = 0;
        for (int j = lo; j <= hi; ++j) {
            if (stopRequested()) {
                for (int r = lo; r <= hi; ++r)
                    markCalculated(short(std::abs(order[r])));
                return false;
            }
            const short u = short(std::abs(order[j]));
            EBUFFER e;
            if (u == 0 || ::Get_Unit_Rec(&e, u) != 0)
                continue;
            const short m = eqp_type_check(e.type);
            bool calculate = true;
            if (iauto == 1) {
                bool changed = e.new_flag != 0;
                for (short c : e.streams)
                    if (!changed && ((c > 0) || (c < 0 && m == 1)))
                        changed = streamChanged(short(std::abs(c)));
                calculate = changed;
            } else if (k >= 2 && isColumn(e.type)) {
                bool changed = false;
                for (short c : e.streams)
                    if (!changed && c > 0)
                        changed = streamChanged(c);
                calculate = changed;
            }
            if (!calculate)
                continue;
            if (runsOwnFeedback(u, e)) {
                runFeedbackController(u, sequence, level);
                markCalculated(u);
                continue;
            }
            calc_unit(u, 1);
            markCalculated(u);
            short c = 0;
            counterr(u, &c);
            runLine(" Equip. # %3d, %4s  %12s,  No of unconverged var = %d\n", int(u),
                    field(e.type_code, 4).c_str(), field(e.label, 12).c_str(), int(c));
            sum += c;
            if (::Get_Unit_Rec(&e, u) == 0) {
                if (!(m == 1 && c > 0))
                    e.new_flag = 0;
                for (int p = 1; p <= NumUnitParams; ++p)
                    e.params[p - 1] = uspec[p];
                ::Put_Unit_Rec(&e, u);
            }
            if (c > 0)
                WegsteinAccelerate(u, short(k));
            upload(u);
        }
        if (sum == 0) {
            iconvg = 0;
            break;
        }
        if (ispd == 2)
            DominantEigenvalueAccelerate(short(k));
        if (k % 5 == 0)
            save_psd();
    }
    if (iauto != 0 && iconvg == 0)
        runLine("\n AutoCalc done.\n");
    else if (iconvg == 0)
        runLine(" Recycle loop converged in %d iterations.\n", k);
    else
        runLine(" *** Recycle did NOT converge in %d iterations.\n", int(loopmax));
    return true;
}

void iterateLoop(int loop, short* order, short* sequence, int level)
{
    int lo = -1, hi = -1;
    LoopUnitRange(loop, order, orderLength(order), lo, hi);
    iconvg = 1;
    if (lo >= 0)
        (void)iterateRange(order, lo, hi, sequence, level);
}

} // namespace

short loop_calc_pass(short* list, short count)
{
    std::vector<short> units(OrderLength, 0);
    const int n = std::clamp<int>(count, 0, OrderLength);
    std::copy_n(list, n, units.begin());
    if (n == 0)
        return 0;
    const bool finished = iterateRange(units.data(), 0, n - 1, units.data(), 0);
    return finished && iconvg == 0 ? 0 : 1;
}

void run_recycle_loop(int loop, short* order)
{
    iterateLoop(loop, order, order, 0);
}

void RunControllerLoop(int loop, short* list, short* order)
{
    iterateLoop(loop, list, order, 1);
}

void RunControllerLoop2(int loop, short* list, short* order)
{
    iterateLoop(loop, list, order, 2);
}

void RunControllerLoop3(int loop, short* list, short* order)
{
    iterateLoop(loop, list, order, 3);
}

void run_sequence(short* order)
{
    Esc_Calc = 0;
    const short savedImms = imms;
    global_K = modek;
    global_H = modeh;
    global_ibips = ibip_set;
    const int n = orderLength(order);
    pass().calculated.assign(32768, 0);
    tav::allocateSlotBuffers();
    klp = 0;
    for (int i = 0; i < n; ++i) {
        if (stopRequested())
            break;
        const short u = order[i];
        EBUFFER e;
        if (u == 0 || wasCalculated(u) || ::Get_Unit_Rec(&e, u) != 0)
            continue;
        int loop = -1;
        if (inRecycleSequence(u))
            for (int L = 0; L < std::min<int>(rseq.nloops, MaxLoops) && loop < 0; ++L)
                for (int j = rseq.loop_start[L]; j <= rseq.loop_end[L] && j < OrderLength; ++j)
                    if (std::abs(rseq.seq[j]) == u) {
                        loop = L;
                        break;
                    }
        if (loop >= 0 && wholeLoopInOrder(loop, order, n)) {
            run_recycle_loop(loop, order);
            if (iconvg == 1 || iauto != 0)
                break;
            continue;
        }
        if (runsOwnFeedback(u, e))
            fdbkc(u, order);
        else
            calc_unit(u, 0);
        markCalculated(u);
    }
    tav::freeSlotBuffers();
    pass().calculated.clear();
    if (trace_level != 0)
        Disp_Error_String("Press any key to continue...");
    imms = savedImms;
    if (global_K != modek || global_H != modeh || global_ibips != ibip_set) {
        modek = global_K;
        modeh = global_H;
        ibip_set = global_ibips;
        const PreviousJobFiles files;
        dbase(1, -1);
    }
    global_K = global_H = global_ibips = 0;
    Esc_Calc = 0;
}

namespace {

/// The drawn streams and the calculated units of the job, whose records the pass reads.
struct JobRecords
{
    std::vector<short> streams, units;
    std::map<short, UNIT_REC> unitsAsRead; ///< the unit records as the run read them
};

/// The run's record of a unit made current before it is written back: a parameter the run did
/// not change since it read the record takes the value stored now, so that what was stored
/// meanwhile (a plug-in's result, a receiver a batch column filled) is not written over with
/// the value the run read at its start.
void keepStoredSinceRead(UNIT_REC& record, const UNIT_REC& asRead, short id)
{
    Clear_Unit_Rec_Cache();
    UNIT_REC now;
    if (vq4::Get_Unit_Rec(&now, id) != 0)
        return;
    for (std::size_t k = 1; k < std::size(record.params); ++k)
        if (record.params[k] == asRead.params[k])
            record.params[k] = now.params[k];
}

/// The records of the run in progress (null outside a run).
JobRecords*& runInProgress()
{
    static JobRecords* job = nullptr;
    return job;
}

/// The job's records into the engine's store, with the recycle sequence of the flowsheet.
JobRecords loadRecords()
{
    if (!sbuff || !ebuff)
        tav::allocateCurrentRecords();
    Free_Stream_Mem();
    Free_Unit_Mem();
    JobRecords job;
    std::vector<short> streams, units;
    drawnIds(streams, units);
    for (short id : streams) {
        STREAM_REC s;
        if (vq4::Get_Stream_Rec(&s, id) == 0) {
            ::Put_Stream_Rec(&s, id);
            job.streams.push_back(id);
        }
    }
    for (short id : units) {
        UNIT_REC u;
        if (vq4::Get_Unit_Rec(&u, id) == 0 && u.type > 0) {
            ::Put_Unit_Rec(&u, id);
            job.units.push_back(id);
            job.unitsAsRead[id] = u;
        }
    }
    Clear_Unit_Rec_Cache();
    Update_nstream_nunit();
    std::memset(rseq.seq, 0, sizeof rseq.seq);
    rseq.nseq = 0;
    rseq.nloops = 0;
    Get_Loops(rseq.seq, &rseq.nseq);
    return job;
}

/// The calculation order of the given units (all units when none is given), at most OrderLength.
std::vector<short> calculationOrder(const std::vector<short>& units)
{
    std::vector<short> given(EngineOrderLength, 0), order(EngineOrderLength, 0);
    for (std::size_t i = 0; i < units.size() && i < std::size_t(OrderLength); ++i)
        given[i] = short(std::abs(units[i]));
    Order(given.data(), order.data());
    std::vector<short> sequence(OrderLength, 0);
    for (int i = 0, filled = 0; i < EngineOrderLength && order[std::size_t(i)] != 0; ++i)
        if (filled < OrderLength)
            sequence[std::size_t(filled++)] = order[std::size_t(i)];
    return sequence;
}

void freeRecords()
{
    Free_Stream_Mem();
    Free_Unit_Mem();
}

/// Names the unit whose calculation the engine's fatal exit ended (a flash asked at a
/// temperature the previous engine refuses outright) and the exit's message, in a box after the
/// exit's own: what the exit said names no unit.
void nameUnitAtFatalExit(short unit)
{
    EBUFFER e;
    if (unit < 1 || ::Get_Unit_Rec(&e, unit) != 0 || e.type < 1 || e.type > tav::MaxUnitType)
        return;
    const short message = fatalExitMessage() > 0 ? fatalExitMessage() : short(1961);
    std::string said = tav::messageText(message);
    said.erase(0, said.find_first_not_of(" *"));
    said.erase(said.find_last_not_of(" \n") + 1);
    std::string text = "Error: unit " + std::to_string(unit) + " (" +
                       std::string(neqname[e.type], 4) +
                       ") is not calculated: the engine's fatal check ended its calculation (" +
                       std::to_string(message) + ": " + said + ")";
    // The check's text speaks of an outlet at 1 degree whatever the temperature was: the
    // temperature refused, and the range the models take, say what was wrong.
    if (message == 616 && tav::refusedModelTemperature() > 0.0)
        text += ": the calculation asked the models for " +
                tav::formatMessageText("%g", tav::refusedModelTemperature()) +
                " R, outside the 10 to 10000 R the previous engine's models take";
    text += ".";
    noteRunFailureReason(text);
    BeepMsgBox(text, tav::MbOk, tav::MbIconError, 0);
}

/// The run's verdict on the units that failed, each named with why, in the run's messages and
/// in the job's warnings report (the Warnings command shows it): the judgements' own messages,
/// and for a unit that ended with an error of its own (printed as the engine raised it, without
/// the unit) a line that names the unit and its message.
void nameFailedUnits(const std::vector<short>& sequence, const std::vector<std::string>& judged)
{
    std::vector<std::string> lines = judged;
    for (short id : sequence) {
        EBUFFER e;
        if (id < 1 || ::Get_Unit_Rec(&e, id) != 0 || e.type < 1 || e.type > tav::MaxUnitType)
            continue;
        const bool failed =
            std::find(failedUnits().begin(), failedUnits().end(), id) != failedUnits().end();
        const short status = short(std::abs(e.run_error));
        if (!failed || status == 0)
            continue;
        const std::string name = tav::unitName(e);
        if (std::any_of(judged.begin(), judged.end(), [&](const std::string& line) {
                return line.rfind("Error: unit " + name + " ", 0) == 0;
            }))
            continue;
        std::string said = tav::messageText(status);
        said.erase(0, said.find_first_not_of(" *"));
        said.erase(said.find_last_not_of(" \n") + 1);
        std::string text = "Error: unit " + name + " (" + std::string(neqname[e.type], 4) +
                           ") is not calculated: its message " + std::to_string(status);
        if (!said.empty())
            text += " (\"" + said + "\")";
        text += "; its outlets are not calculated.";
        tav::host().printMessage(text);
        lines.push_back(text);
    }
    for (const std::string& line : lines) {
        (void)PutWarning("%s", line.c_str());
        noteRunFailureReason(line);
    }
}

} // namespace

void storeRunRecordsInJob()
{
    JobRecords* job = runInProgress();
    if (!job)
        return;
    for (short id : job->streams) {
        SBUFFER s;
        if (tav::findStreamRec(id, s))
            vq4::Put_Stream_Rec(&s, id);
        ELEB e;
        if (nspecies > 0 && ::Get_Species_Rec(&e, id) == 0)
            vq4::Put_Species_Rec(&e, unsigned(id));
    }
    for (short id : job->units) {
        EBUFFER u;
        if (!tav::findUnitRec(id, u))
            continue;
        keepStoredSinceRead(u, job->unitsAsRead.at(id), id);
        vq4::Put_Unit_Rec(&u, id);
        ::Put_Unit_Rec(&u, id);
        job->unitsAsRead[id] = u;
    }
    Clear_Unit_Rec_Cache();
}

void loadRunRecordsFromJob()
{
    JobRecords* job = runInProgress();
    if (!job)
        return;
    for (short id : job->streams) {
        STREAM_REC s;
        if (vq4::Get_Stream_Rec(&s, id) == 0)
            ::Put_Stream_Rec(&s, id);
    }
    Clear_Unit_Rec_Cache();
    for (short id : job->units) {
        UNIT_REC u;
        if (vq4::Get_Unit_Rec(&u, id) == 0 && u.type > 0) {
            ::Put_Unit_Rec(&u, id);
            job->unitsAsRead[id] = u;
        }
    }
    Clear_Unit_Rec_Cache();
}

std::vector<short> flowsheetSequence()
{
    const tav::PreviousEngineRules rules;
    loadRecords();
    std::vector<short> order = calculationOrder({});
    freeRecords();
    order.erase(std::find(order.begin(), order.end(), short(0)), order.end());
    return order;
}

namespace {

/// The range table's warnings of the run's streams: each stream that carries flow has its
/// properties calculated as the current program's stream report calculates them (its transport
/// properties among them, which no unit of the run asks for), and every row its state lies
/// beyond is named with the stream, as the current program's run summary names them.
void nameRangeWarningsOfRunStreams()
{
    for (short id : tav::allStreamIds()) {
        SBUFFER s {};
        if (::Get_Stream_Rec(&s, id) != 0 || !(s.total_flow > 0.0f))
            continue;
        PROP_VECTOR pv;
        try {
            (void)tav::streamPropertyColumn(id, nullptr, &pv, nullptr);
        } catch (const CUserException&) {
            // A state the property models end at is the stream's own judgement's to name.
        }
    }
    tav::nameRangeWarningsOfStreams();
}

} // namespace

namespace {

/// What is wrong with the recycle tolerances of the case's talk file or with the job settings'
/// tolerances; empty when each is a fraction above 0 and below 1.
std::string caseToleranceFault()
{
    // A case without a talk file keeps the engine's defaults, which are such fractions.
    static const char* const names[] = {"temperature", "pressure", "vapour fraction", "enthalpy",
                                        "flow rate"};
    const std::array<float, 5>& t = talkSettings().tolerances;
    for (std::size_t k = 0; k < t.size(); ++k)
        if (!(t[k] > 0.0f && t[k] < 1.0f)) {
            char value[32];
            std::snprintf(value, sizeof value, "%g", double(t[k]));
            return std::string("the case's talk file holds a recycle ") + names[k] +
                   " tolerance of " + value + ": the tolerance is a fraction above 0 and below 1";
        }
    return JobToleranceFault();
}

} // namespace

short calculateUnits(const std::vector<short>& units)
{
    const RunScope scope;
    trace_level = runSettings().trace;
    JobRecords job = loadRecords();
    // A list given as the calculation sequence is one recycle loop of its own.
    if (runSequenceFlag() != 0 && !units.empty()) {
        std::memset(rseq.seq, 0, sizeof rseq.seq);
        const int n = std::min<int>(int(units.size()), OrderLength);
        std::copy_n(units.begin(), n, rseq.seq);
        rseq.nseq = short(n);
    }
    std::vector<short> sequence = calculationOrder(units);
    std::fill(std::begin(iaccstrm), std::end(iaccstrm), short(0));
    for (int i = 0; i < std::min<int>(cuts.count, 10); ++i)
        iaccstrm[i] = cuts.ids[i];
    iconvg = 0;
    // The recycle tolerances the case holds are fractions above 0 and below 1 (a value beyond
    // would end every loop at once, or never): a case that holds another is not run, and
    // nothing of the job is changed.
    if (const std::string fault = caseToleranceFault(); !fault.empty()) {
        const std::string text = "Error: " + fault + "; nothing was run.";
        tav::host().printMessage(text);
        (void)PutWarning("%s", text.c_str());
        noteRunFailureReason(fault + "; nothing was run");
        freeRecords();
        return 2;
    }
    // A feed whose stored derived values its state does not make is flashed again from its
    // state (its temperature, pressure and flows as the user gave them) with the job's models
    // before its unit takes it. After a change of the models that is what their values are
    // expected to be; otherwise the record was damaged and the run says so, with both values.
    if (Dynamics == 0) {
        const bool modelsChanged = modelsChangedSinceRecordsStored();
        for (const StoredFeedFault& f : storedFeedFaults()) {
            // The run's copy of the feed is the reflashed record.
            STREAM_REC s;
            if (reflash_stream(f.stream) == 1 && vq4::Get_Stream_Rec(&s, f.stream) == 0)
                ::Put_Stream_Rec(&s, f.stream);
            if (modelsChanged)
                continue;
            const std::string text = "Warning: feed stream " + std::to_string(f.stream) + " " +
                                     f.fault + "; it is flashed again from its state.";
            tav::host().printMessage(text);
            (void)PutWarning("%s", text.c_str());
        }
        Clear_Unit_Rec_Cache();
    }
    // A steady flowsheet of units that only pass on what they take, that no stream feeds, has
    // nothing to calculate: the run is refused as the current program refuses it.
    if (const std::string empty = tav::noFlowRefusal(); !empty.empty()) {
        const std::string text = "Error: " + empty + "; nothing was run.";
        tav::host().printMessage(text);
        (void)PutWarning("%s", text.c_str());
        noteRunFailureReason(empty + "; nothing was run");
        freeRecords();
        return 2;
    }
    runInProgress() = &job;
    // A unit that fails gets back the results it held before the run.
    const tav::RecordsBeforeRun before;
    failedUnits().clear();
    fatalExitMessage() = 0;
    tav::refusedModelTemperature() = 0.0;
    // The models' and the range table's warnings are given once a run, as the current
    // program's data check starts them; a steady run's table warnings name the streams whose
    // states lie beyond a row once the run has calculated them.
    tav::clearModelRangeWarnings();
    tav::clearIdealGasRangeWarnings();
    tav::clearPropertyRanges();
    tav::deferRangeWarnings(Dynamics == 0);
    const std::size_t warnedAtStart = tav::runWarnings().size();
    bypassedUnits().clear();
    try {
        run_sequence(sequence.data());
    } catch (const CUserException&) {
        // The engine's fatal exit ends the run inside the unit being calculated: the run names
        // that unit, and writes nothing of the pass into the job (its files stay as they were)
        // before the exit ends the command.
        nameUnitAtFatalExit(short(std::lround(uspec[1])));
        runInProgress() = nullptr;
        freeRecords();
        throw;
    }
    // The input check's warnings, which the user let the run go on over, are the run's: the
    // job's warnings report keeps them beside its own.
    for (const std::string& line : takeInputCheckWarnings())
        (void)PutWarning("%s", line.c_str());
    short result = iconvg == 1 ? 1 : 0;
    if (result == 1)
        noteRunFailureReason("the recycle calculation did not converge in " +
                             std::to_string(int(loopmax)) + " iterations");
    if (Dynamics == 0) {
        // A feedback controller whose search ended at its iteration limit did not bring its
        // measured variable to the target: what it leaves is not the answer asked, and it has
        // failed as a unit that ends with its own error has.
        for (short id : sequence) {
            EBUFFER e;
            if (id > 0 && ::Get_Unit_Rec(&e, id) == 0 && isFeedbackController(e) &&
                e.run_error == ControllerIterationLimit &&
                std::find(failedUnits().begin(), failedUnits().end(), id) == failedUnits().end())
                failedUnits().push_back(id);
        }
        std::vector<std::string> verdicts;
        std::vector<short> judged;
        for (short id : sequence)
            if (id > 0 && std::find(judged.begin(), judged.end(), id) == judged.end())
                judged.push_back(id);
        // Every outlet the units wrote is judged as the current engine judges its own: a state
        // outside the range of a stream's state or not finite, or beyond an end of the job's
        // models that stops, fails its unit by name; a unit that failed leaves its outlets, and
        // those of the units downstream, not calculated. The models' range warnings are the
        // run's (in the job's warnings report too).
        if (!judged.empty()) {
            const std::vector<std::string> marked =
                tav::markUncalculatedOutlets(judged, failedUnits(), false);
            verdicts.insert(verdicts.end(), marked.begin(), marked.end());
            if (!marked.empty() || !failedUnits().empty())
                result = 2;
        }
        // Each unit's answer is judged by the physics of its type before any record goes back;
        // not across a recycle loop that did not converge, whose balances cannot close (the run
        // says that it did not converge).
        if (result != 1 && !judged.empty()) {
            const std::vector<std::string> broken = tav::judgeUnitInvariants(judged);
            verdicts.insert(verdicts.end(), broken.begin(), broken.end());
            if (!broken.empty())
                result = 2;
        }
        nameFailedUnits(judged, verdicts);
        before.restoreFailed(failedUnits());
        for (const auto& [unit, text] : bypassedUnits()) {
            tav::host().printMessage(text);
            tav::noteRunWarning(text);
        }
        // (Not with an electrolyte system: the report's calculation sets the component data
        // up again for a unit's own models, which would leave the job's species behind.)
        if (nspecies == 0)
            nameRangeWarningsOfRunStreams();
    }
    tav::deferRangeWarnings(false);
    // Every warning of the run (the units', the models' and the range table's, and the
    // judgement's: a pressure a unit is given beyond its feeds') is the run's: the job's
    // warnings report holds them as the current program's run summary does.
    for (std::size_t i = warnedAtStart; i < tav::runWarnings().size(); ++i)
        (void)PutWarning("%s", tav::runWarnings()[i].c_str());
    // The records back into the drawn streams and units (with electrolytes, the streams' true
    // species too), keeping what plug-ins stored meanwhile.
    storeRunRecordsInJob();
    noteStoredRecordModels();
    runInProgress() = nullptr;
    freeRecords();
    return result;
}

} // namespace vq4

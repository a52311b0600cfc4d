// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The unit input check dispatcher and its two entries.
#include "services/checks/UnitChecks.h"

#include "engine/MessageFile.h"
#include "engine/UnitType.h"
#include "engine/formstate.h"
#include "engine/jobreset.h"
#include "engine/layouts/ColumnParams.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/MsgWindow.h"
#include "forms/ReportOutput.h"
#include "platform/Strings.h"
#include "services/batch/DcolmSetup.h"
#include "services/checks/CheckParams.h"
#include "services/checks/GibbsElements.h"
#include "services/checks/InputDomains.h"
#include "services/checks/ReactorChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using tav::UnitType;

short in_dcheck = 0;
short nocheck = 0;
short No_BREA_plot = 0;

namespace {

std::vector<std::pair<short, std::string>> s_unitMessages;

[[maybe_unused]] const bool resetRegistered = [] {
    tav::registerJobReset([] {
        in_dcheck = nocheck = 0;
        s_unitMessages.clear();
    });
    return true;
}();

/// The question after one unit's check: go on, or back to the unit's input.
constexpr short GoOnQuestion = 4452;
/// Said instead of the question when a parameter is not a finite number.
constexpr short NotFiniteKept = 3460;
/// "Error: %s": a parameter's value the parameter tables refuse.
constexpr short DomainRefusal = 4476;
/// The crude tower, whose check may change its parameter 2.
constexpr short CrudeTower = tav::unitCode(tav::UnitType::TowerPlus);
/// The Gibbs reactor, checked only before a run.
constexpr short GibbsReactor = tav::unitCode(tav::UnitType::GibsReactor);

using Check = void (*)();

/// The check of a unit type; null for the types that have none in this build.
Check checkOf(short type)
{
    switch (type) {
    case unitCode(UnitType::Divider):
        return ckdivi;
    case unitCode(UnitType::ComponentSep):
        return ckcsep;
    case unitCode(UnitType::Mixer):
        return ckmixe;
    case unitCode(UnitType::Flash):
        return ckflas;
    case unitCode(UnitType::Stoichio):
        return ckreac;
    case unitCode(UnitType::Valve):
        return ckvalv;
    case unitCode(UnitType::HeatExchanger):
        return ckhtxr;
    case unitCode(UnitType::Pump):
        return ckpump;
    case unitCode(UnitType::Llv):
        return ckllvf;
    case unitCode(UnitType::PhaseGenerator):
        return ckpgen;
    case unitCode(UnitType::FiredHeater):
        return ckfire;
    case unitCode(UnitType::TowerPlus):
        return cktpls;
    case unitCode(UnitType::ShortcutColumn):
        return ckshor;
    case unitCode(UnitType::Compressor):
    case unitCode(UnitType::Expander):
        return ckcomp;
    case unitCode(UnitType::Vessel):
        return ckvesl;
    case unitCode(UnitType::Lng):
        return cklngh;
    case unitCode(UnitType::Tower):
        return cktowr;
    case unitCode(UnitType::Scds):
        return ckscds;
    case unitCode(UnitType::BatchColumn):
        return ckbatc;
    case unitCode(UnitType::Tank):
        return cktank;
    case unitCode(UnitType::BatchReactor):
        return ckbrea;
    case unitCode(UnitType::DynamicVessel):
        return ckdvsl;
    case unitCode(UnitType::Pipe):
        return ckpipe;
    case unitCode(UnitType::Extra):
        return ckextr;
    case unitCode(UnitType::Meta):
        return ckmeta;
    case unitCode(UnitType::VacuumFilter):
        return ckfltr;
    case unitCode(UnitType::Centrifuge):
        return ckcfug;
    case unitCode(UnitType::Washer):
        return ckwash;
    case unitCode(UnitType::Cyclone):
        return ckcycl;
    case unitCode(UnitType::Hydrocyclone):
        return ckhcyc;
    case unitCode(UnitType::Venturi):
        return ckvscr;
    case unitCode(UnitType::Precipitator):
        return ckespt;
    case unitCode(UnitType::Screen):
        return ckscre;
    case unitCode(UnitType::Baghouse):
        return ckbagh;
    case unitCode(UnitType::Dryer):
        return ckdrye;
    case unitCode(UnitType::Crystallizer):
        return ckcrys;
    case unitCode(UnitType::Sedimentator):
        return ckcsed;
    case unitCode(UnitType::Crusher):
        return ckcrsh;
    case unitCode(UnitType::KineticReactor):
        return ckkrea;
    case unitCode(UnitType::GibsReactor):
        return ckgibs;
    case unitCode(UnitType::Equilibrium):
        return ckerea;
    case unitCode(UnitType::StreamReference):
        return cksref;
    case unitCode(UnitType::Controller):
        return ckcont;
    case unitCode(UnitType::Loop):
        return ckloop;
    case unitCode(UnitType::Recorder):
        return cksrec;
    case unitCode(UnitType::ControlValve):
        return ckcval;
    case unitCode(UnitType::PidController):
        return ckpidc;
    case unitCode(UnitType::RampControl):
        return ckramp;
    case unitCode(UnitType::Node):
        return cknode;
    default:
        // The checks of the unit types this build cannot calculate yet (reactors, pressure
        // changers, columns, control and network units) come with them.
        return nullptr;
    }
}

/// Said of a unit of one inlet given more: its id, its type's code and its count of inlets.
constexpr short OneInletGivenMore = 6334;
/// Said of an exchanger of one inlet a side given more: its id, its code, its most, its count.
constexpr short OneInletASide = 6335;

/// The most inlets a unit type takes, where its calculation reads fewer than it may be given: a
/// further inlet would carry material the unit never sees, and its balances would fail on it.
/// `own` is the type's own message of the count (the unit's id, then its count of inlets); 0
/// takes the common one. Types that mix their inlets (a drum, a mixer, a reactor, a vessel) and
/// columns, whose feeds their parameters place, take as many as they are given.
struct InletLimit
{
    UnitType type;
    short most;
    short own = 0;
};

constexpr InletLimit InletLimits[] = {
    {UnitType::Divider, 1},
    {UnitType::Valve, 1},
    {UnitType::HeatExchanger, 2},
    {UnitType::Pump, 1},
    {UnitType::Llv, 1},
    {UnitType::StreamReference, 1},
    {UnitType::ShortcutColumn, 1},
    {UnitType::Controller, 1},
    {UnitType::Compressor, 1},
    {UnitType::Expander, 1},
    {UnitType::Pipe, 1},
    {UnitType::VacuumFilter, 1, 578},
    {UnitType::Centrifuge, 1, 579},
    {UnitType::Cyclone, 1, 580},
    {UnitType::Hydrocyclone, 1, 581},
    {UnitType::Precipitator, 1, 582},
    {UnitType::Screen, 1, 583},
    {UnitType::Baghouse, 1, 584},
    {UnitType::Sedimentator, 1, 585},
    {UnitType::Crusher, 1, 586},
    // A tank makes its outlet from its own amounts.
    {UnitType::Tank, 0, 5986},
    {UnitType::TimeSwitch, 1},
    {UnitType::Loop, 1},
    {UnitType::Recorder, 1},
    {UnitType::TimeDelay, 1},
    {UnitType::ControlValve, 1},
    {UnitType::PidController, 1},
    {UnitType::RampControl, 1},
};

/// Refuses a unit given more inlets than its type takes, naming the unit, its type and the count.
void refuseFurtherInlets(short type, short id)
{
    for (const InletLimit& limit : InletLimits) {
        if (type != limit.type || nsin <= limit.most)
            continue;
        if (limit.own != 0) {
            errmsg2(limit.own, id, nsin);
            return;
        }
        const std::string code(neqname[type], strnlen(neqname[type], 4));
        if (limit.most == 1)
            prnmsg(OneInletGivenMore, int(id), code.c_str(), int(nsin));
        else
            prnmsg(OneInletASide, int(id), code.c_str(), int(limit.most), int(nsin));
        countOne(nerr);
        return;
    }
}

} // namespace

void ckunit(EBUFFER* record)
{
    if (nocheck != 0 || record == nullptr || record->type == 0)
        return;
    for (int i = 0; i < 250; ++i)
        uspec[i + 1] = record->params[i];
    uspec[0] = float(record->run_error);
    const short id = record->id;
    nsin = nins(id);
    nsout = nouts(id);
    tav::checks::setCheckedType(record->type);
    refuseFurtherInlets(record->type, id);
    if (Check check = checkOf(record->type))
        check();
    // A column that may run dynamically: its dynamic set-up.
    if (tav::isColumn(record->type))
        (void)check_dcolm_setup(id);
    if (record->type == CrudeTower)
        record->params[tav::tpls::NumberOfStages] = uspec[2];
}

short check_unit(EBUFFER* record)
{
    if (record == nullptr || record->type == GibbsReactor)
        return 0;
    const short type = record->type;
    char caption[40];
    const char* code = type >= 0 && type <= tav::MaxUnitType ? neqname[type] : "    ";
    std::snprintf(caption, sizeof caption, "%.4s %d", code, int(record->id));
    initMSGWIN(caption, 1);
    // A parameter that is not a finite number is never kept: the window shows why and the
    // input opens again, without the question that would keep it.
    bool nonFinite = false;
    for (int k = 1; k < int(std::size(record->params)); ++k)
        nonFinite = nonFinite || !std::isfinite(record->params[k]);
    if (!nonFinite) {
        char question[80] = {};
        tav::readMessageFormat(GoOnQuestion, question);
        setAnswersMSGWIN(question, "YNyn");
    }
    msg_wndo = 1;
    // The values the parameter tables refuse: the type's check leaves those to the tables.
    if (nocheck == 0 && type > 0) {
        std::vector<std::string> refusals;
        try {
            refusals = tav::checks::domainRefusals(*record, false);
        } catch (const std::exception& x) {
            refusals = {x.what()};
        }
        for (const std::string& text : refusals) {
            prnmsg(DomainRefusal, text.c_str());
            countOne(nerr);
        }
    }
    if (nonFinite && nocheck == 0)
        prnmsg(NotFiniteKept);
    ckunit(record);
    const int answer = showMSGWIN();
    msg_wndo = 0;
    if (nonFinite)
        return 1;
    return answer == 'Y' || answer == 'y' || answer == -1 ? 0 : 1;
}

void check_unit_list(short* ids)
{
    s_unitMessages.clear();
    if (nocheck != 0)
        return;
    short* all = nullptr;
    short n = 0;
    Get_All_Unit_Ids(&all, &n);
    const bool every = ids == nullptr || ids[0] <= 0;
    // What a unit's check adds to the message window is its own: a run's tables list its
    // warnings under the unit. Each unit's check starts on an empty window and its text is moved
    // to the text held for the window, which the window takes back at the end: the window's text
    // of a job of thousands of units is not copied again for each of them.
    std::string held = GetMsgCString();
    SetMsgCString("");
    for (short i = 0; i < n && all; ++i) {
        const short id = all[i];
        if (!every && member(id, ids, 32000) < 0)
            continue;
        geteqp(id);
        ckunit(ebuff);
        std::string own = GetMsgCString();
        if (!own.empty()) {
            held += own;
            s_unitMessages.emplace_back(id, std::move(own));
            SetMsgCString("");
        }
    }
    SetMsgCString(held);
    dfree(all);
}

const std::vector<std::pair<short, std::string>>& tav::checks::unitCheckMessages()
{
    return s_unitMessages;
}

std::vector<std::string> tav::checks::unitCheckErrors(const EBUFFER& record)
{
    std::vector<std::string> errors;
    if (nocheck != 0 || record.type <= 0 || record.type == GibbsReactor)
        return errors;
    // The check runs on the working set and writes into the message window: both are kept and
    // put back, with the counts, the window's state and the unit record buffer, which a check
    // reading another unit's record may fill.
    float keptSpec[251];
    std::copy(std::begin(uspec), std::end(uspec), std::begin(keptSpec));
    const short keptIn = nsin, keptOut = nsout, keptErrors = nerr, keptWarnings = nwar;
    const short keptWindow = msg_wndo;
    const std::string keptText = GetMsgCString();
    std::optional<EBUFFER> keptRecord;
    if (ebuff)
        keptRecord = *ebuff;
    SetMsgCString("");
    msg_wndo = 1;
    EBUFFER checked = record;
    ckunit(&checked);
    const std::string text = GetMsgCString();
    SetMsgCString(keptText);
    msg_wndo = keptWindow;
    nerr = keptErrors;
    nwar = keptWarnings;
    nsin = keptIn;
    nsout = keptOut;
    std::copy(std::begin(keptSpec), std::end(keptSpec), std::begin(uspec));
    if (keptRecord)
        *ebuff = *keptRecord;
    for (std::string line : tav::splitLines(text)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        // "Error: unit 1 (RAMP) parameter 2 ...": the finding, without its heading.
        std::size_t at = line.find("Error:");
        if (at == std::string::npos)
            continue;
        at = line.find_first_not_of(' ', at + 6);
        if (at != std::string::npos)
            errors.push_back(line.substr(at));
    }
    return errors;
}

std::vector<std::string> tav::checks::newCheckErrors(const EBUFFER& before, const EBUFFER& after)
{
    const std::vector<std::string> old = unitCheckErrors(before);
    std::vector<std::string> found;
    for (const std::string& line : unitCheckErrors(after))
        if (std::find(old.begin(), old.end(), line) == old.end())
            found.push_back(line);
    return found;
}

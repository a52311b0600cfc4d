// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's input editor.
#include "services/batch/BreaEditor.h"

#include "engine/CompData.h"
#include "engine/DynaSchedule.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/QuantityCodes.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/jobstate.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/workset.h"
#include "forms/DoSSForm.h"
#include "forms/FormEntry.h"
#include "forms/ReportOutput.h"
#include "platform/Host.h"
#include "services/batch/BatchColumnEditor.h"
#include "services/batch/BatchGridEdits.h"
#include "services/batch/BreaRecords.h"
#include "services/batch/UnitRecordFile.h"
#include "services/checks/KineticReactionSet.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

short BREA_SS = 0;

namespace {

constexpr short NoVesselPage = 2317, NoFeed = 2406, NoProduct = 2407, NoProfileMode = 2879;

float& param(EBUFFER& e, int k)
{
    return e.params[k - 1];
}

int whole(float v)
{
    return int(std::trunc(v));
}

int zoneCount(EBUFFER& e)
{
    return whole(param(e, 16)) + whole(param(e, 17));
}

bool vesselPageApplies(EBUFFER& e)
{
    return std::fabs(param(e, 4) - 5.0f) < 0.001f || zoneCount(e) > 0 || param(e, 3) > 0.0f;
}

/// The charge as a stream record of a free id: shown in the stream editor grid when `editing`,
/// read back into the record, and the stream removed again.
void Edit_BR_Charge(bool editing, BREA_INPUT& rec)
{
    const std::vector<short> ids = tav::allStreamIds();
    const int highest = ids.empty() ? 0 : int(ids.back());
    const short id = short(highest <= 1 ? 100 : std::min(highest + 100, 32000));
    const int n = std::clamp(int(nc), 0, 200);
    SBUFFER s {};
    s.id = s.id_again = id;
    std::memcpy(s.comp_flow, rec.chargeAmounts, sizeof(float) * std::size_t(n));
    s.total_flow = rec.chargeTotal;
    s.temperature = rec.chargeT;
    s.pressure = rec.chargeP;
    s.enthalpy = rec.chargeH;
    s.vapor_fraction = rec.chargeVf;
    s.total_flow_basis = rec.chargeTotalUnit;
    s.comp_flow_basis = rec.chargeCompUnit;
    s.origin = rec.chargeDisplay[0];
    s.temp_given = rec.chargeDisplay[1];
    s.pres_given = rec.chargeDisplay[2];
    s.vf_given = rec.chargeDisplay[3];
    Put_Stream_Rec(&s, id);
    if (editing)
        doBatchStreamEditing(id, "Reactor Charge");
    SBUFFER back {};
    if (Get_Stream_Rec(&back, id) == 0) {
        std::memcpy(rec.chargeAmounts, back.comp_flow, sizeof(float) * std::size_t(n));
        rec.chargeTotal = back.total_flow;
        rec.chargeT = back.temperature;
        rec.chargeP = back.pressure;
        rec.chargeH = back.enthalpy;
        rec.chargeVf = back.vapor_fraction;
        rec.chargeTotalUnit = back.total_flow_basis;
        rec.chargeCompUnit = back.comp_flow_basis;
        rec.chargeDisplay[0] = back.origin;
        rec.chargeDisplay[1] = back.temp_given;
        rec.chargeDisplay[2] = back.pres_given;
        rec.chargeDisplay[3] = back.vf_given;
    }
    // The charge's stream belongs to the page alone: nothing of it stays in the job.
    Delete_Stream_Rec(id);
}

void editGeneral(EBUFFER& e, BREA_INPUT& rec)
{
    param(e, 64) = rec.levelVolume;
    (void)Do_SS_Form("BRG", &param(e, 2), e.id, SS_Prot(), 249 * sizeof(float));
    rec.levelVolume = param(e, 64);
}

/// The rate units of the kinetics, the enthalpy reference temperature and the mass basis.
void Edit_BR_Units(EBUFFER& e, BREA_INPUT& rec)
{
    float b[10] = {float(rec.amountUnit),
                   float(rec.energyUnit),
                   float(rec.volumeUnit),
                   float(rec.timeUnit),
                   rec.Tref,
                   param(e, 54),
                   param(e, 55)};
    (void)Do_SS_Form("BRU", b, e.id, SS_Prot(), sizeof b);
    rec.amountUnit = short(whole(b[0]));
    rec.energyUnit = short(whole(b[1]));
    rec.volumeUnit = short(whole(b[2]));
    rec.timeUnit = short(whole(b[3]));
    rec.Tref = b[4];
    param(e, 54) = b[5];
    param(e, 55) = b[6];
}

void Edit_BR_Reactions(EBUFFER& e, const BREA_INPUT& rec)
{
    tav::checks::KineticReactionSet set;
    tav::checks::loadKineticReactionSet(e.id, whole(param(e, 20)), set);
    set.table.setRateForm(whole(param(e, 4)));
    tav::checks::editKineticReactionSet(e.id, set, 1, std::fabs(param(e, 52) - 2.0f) < 0.0001f);
    // One workbook rate function for all reactions: the dialog of its rate expressions.
    if (whole(param(e, 52)) == 1) {
        if (const auto& editor = tav::checks::userRateEditor()) {
            std::string rateUnits;
            Rate_Unit_Text(0, rec.amountUnit, rec.volumeUnit, param(e, 54), param(e, 55),
                           rateUnits);
            editor(unsigned(e.id), tav::recordLabel(e.label).c_str(), unsigned(set.table.count()),
                   rateUnits.c_str(), Get_Liq_Vol_Str());
        } else {
            (void)tav::host().messageBox(
                "Batch reactor " + std::to_string(e.id) +
                    ": the editor of user rate expressions is not available in this build.",
                "Tavrino", tav::MbOk | tav::MbIconInformation);
        }
    }
    (void)tav::checks::writeKineticReactionSet(e.id, set.table);
}

/// The operating profile of thermal modes 4 (temperatures) and 6 (duties): 20 times, then 20
/// values.
void Edit_BR_Profile(EBUFFER& e)
{
    const int mode = whole(param(e, 4));
    if (mode != 4 && mode != 6) {
        Disp_Error_Message(NoProfileMode);
        return;
    }
    tav::checks::KineticReactionSet set;
    tav::checks::loadKineticReactionSet(e.id, whole(param(e, 20)), set);
    constexpr int N = KineticRxnTable::MaxPairs;
    float b[2 * N] = {};
    const auto& points = set.table.pairs();
    for (std::size_t k = 0; k < points.size() && k < std::size_t(N); ++k) {
        b[k] = points[k].first;
        b[N + k] = points[k].second;
    }
    (void)Do_SS_Form(mode == 4 ? "BRTP" : "BRTH", b, e.id, SS_Prot(), sizeof b);
    std::vector<std::pair<float, float>> edited;
    for (int k = 0; k < N; ++k)
        edited.emplace_back(b[k], b[N + k]);
    set.table.setPairs(std::move(edited));
    (void)tav::checks::writeKineticReactionSet(e.id, set.table);
}

/// The vessel, its wall and agitator and the heat-transfer zones on one block: the vessel values
/// 0-25, the wall conductivity, the level-control volume, the initial wall temperature, the zone
/// count, the vessel values 30-35 and the static head; zone q's 49 values from element 50 (q + 1).
void Edit_BR_Vessel(EBUFFER& e, BREA_INPUT& rec)
{
    std::vector<float> b(500, 0.0f);
    std::copy(rec.vessel, rec.vessel + 26, b.begin());
    b[26] = rec.wallConductivity;
    b[27] = rec.levelVolume;
    b[28] = rec.initialWallT;
    b[29] = float(zoneCount(e));
    std::copy(rec.vessel30, rec.vessel30 + 6, b.begin() + 30);
    b[36] = rec.staticHead;
    const int zones = std::clamp(zoneCount(e), 0, 7);
    for (int q = 0; q < zones; ++q) {
        rec.zones[q].values[0] = float(q + 1);
        std::copy(rec.zones[q].values + 1, rec.zones[q].values + 50, b.begin() + 50 * (q + 1));
    }
    (void)Do_SS_Form("BRR", b.data() + 1, whole(param(e, 1)), SS_Prot(), 499 * sizeof(float));
    std::copy(b.begin(), b.begin() + 26, rec.vessel);
    rec.wallConductivity = b[26];
    rec.levelVolume = b[27];
    rec.initialWallT = b[28];
    std::copy(b.begin() + 30, b.begin() + 36, rec.vessel30);
    rec.staticHead = b[36];
    const int count = std::clamp(whole(b[29]), 0, 7);
    int jackets = 0, coils = 0;
    for (int q = 0; q < count; ++q) {
        float* v = rec.zones[q].values;
        v[0] = float(q + 1);
        std::copy(b.begin() + 50 * (q + 1), b.begin() + 50 * (q + 1) + 49, v + 1);
        // A zone of type 0 is a circular channel (a coil); any other a jacket.
        const bool circular = whole(v[17]) == 0;
        v[1] = circular ? 1.0f : 0.0f;
        ++(circular ? coils : jackets);
    }
    param(e, 16) = float(jackets);
    param(e, 17) = float(coils);
}

void Edit_BR_Relief(EBUFFER& e, BREA_INPUT& rec)
{
    float b[50] = {};
    std::copy(rec.relief1, rec.relief1 + 14, b);
    std::copy(rec.relief2, rec.relief2 + 6, b + 14);
    (void)Do_SS_Form("BRELIEF", b, whole(param(e, 1)), SS_Prot(), sizeof b);
    std::copy(b, b + 14, rec.relief1);
    std::copy(b + 14, b + 20, rec.relief2);
}

/// A rate shown in the user's units (`show`) or stored in internal ones by its basis code: 0
/// and 1 mass (a molar rate follows the same conversion), 2 liquid volume, or vapour volume for
/// a vapour draw; other codes unconverted.
float convertRate(float x, short basis, bool vapour, bool show)
{
    if (basis == 0 || basis == 1)
        return show ? Get_Mass_Rate(x) : Put_Mass_Rate(x);
    if (basis == 2 && vapour)
        return show ? Get_Vap_Vol_Rate(x) : Put_Vap_Vol_Rate(x);
    if (basis == 2)
        return show ? Get_Liq_Vol_Rate(x) : Put_Liq_Vol_Rate(x);
    return x;
}

/// A rate schedule (20 times, 20 rates and the basis code after them) on its form, the rates
/// shown by the basis before the form and stored by the basis the form leaves.
void editSchedule(const char* form, float* times, short& basis, short id, bool vapour)
{
    float* rates = times + 20;
    for (int k = 0; k < 20; ++k)
        rates[k] = convertRate(rates[k], basis, vapour, true);
    (void)Do_SS_Form(form, times, id, SS_Prot(), 40 * sizeof(float) + sizeof(short));
    for (int k = 0; k < 20; ++k)
        rates[k] = convertRate(rates[k], basis, vapour, false);
}

/// Feed 1 or 2 by its cumulative amounts (the unit's "ACF"), written at once.
void Edit_BR_Cum_Feed(EBUFFER& e, int feed)
{
    BREA_ACFEED acf;
    (void)tav::batch::readUnitRecordFile(e.id, "ACF", &acf, sizeof acf);
    BREA_ACFEED_HALF& h = acf.feed[feed - 1];
    auto convert = [&h](bool show) {
        for (float& a : h.amounts)
            if (h.basis == 0 || h.basis == 1)
                a = show ? Get_Mass(a) : Put_Mass(a);
            else if (h.basis == 2)
                a = show ? Get_Liq_Vol(a) : Put_Liq_Vol(a);
    };
    convert(true);
    (void)Do_SS_Form("ACFEED1", &h, feed, SS_Prot(), sizeof h);
    convert(false);
    if (!tav::batch::writeUnitRecordFile(e.id, "ACF", &acf, sizeof acf))
        Disp_Error_String(("Batch reactor " + std::to_string(e.id) +
                           ": its cumulative feed file ACF cannot be written.")
                              .c_str());
}

void Edit_BR_Feed(EBUFFER& e, BREA_INPUT& rec, int feed)
{
    if (whole(param(e, feed == 1 ? 44 : 45)) == 1) {
        Edit_BR_Cum_Feed(e, feed);
        return;
    }
    if (feed == 1)
        editSchedule("BRFEED1", rec.feed1Times, rec.feed1Basis, e.id, false);
    else
        editSchedule("BRFEED2", rec.feed2Times, rec.feed2Basis, e.id, false);
}

/// The liquid product's and the vapour vent's rate schedules.
void Edit_BR_Liq_Draw(EBUFFER& e, BREA_INPUT& rec)
{
    editSchedule("BRPROD", rec.liqTimes, rec.liqBasis, e.id, false);
}

void Edit_BR_Vap_Draw(EBUFFER& e, BREA_INPUT& rec)
{
    editSchedule("BRVPROD", rec.vapTimes, rec.vapBasis, e.id, true);
}

void editPlot(EBUFFER& e, BREA_INPUT& rec)
{
    (void)Do_SS_Form("BRPLOT", rec.plotSel, e.id, SS_Prot(), sizeof rec.plotSel);
}

void chooseFromMenu(int choice, EBUFFER& e, BREA_INPUT& rec)
{
    switch (choice) {
    case 1:
        iEditBatchUOP = e.id;
        Edit_BR_Charge(true, rec);
        break;
    case 2:
        editGeneral(e, rec);
        break;
    case 3:
        Edit_BR_Units(e, rec);
        break;
    case 4:
        Edit_BR_Reactions(e, rec);
        break;
    case 5:
        Edit_BR_Profile(e);
        break;
    case 6:
        if (vesselPageApplies(e))
            Edit_BR_Vessel(e, rec);
        else
            Disp_Error_Message(NoVesselPage);
        break;
    case 8:
        if (param(e, 9) > 0.0f)
            Edit_BR_Feed(e, rec, 1);
        if (param(e, 10) > 0.0f)
            Edit_BR_Feed(e, rec, 2);
        if (!(param(e, 9) > 0.0f) && !(param(e, 10) > 0.0f))
            Disp_Error_Message(NoFeed);
        break;
    case 9:
        if (param(e, 11) > 0.0f || param(e, 42) > 0.0f) {
            if (param(e, 11) > 0.0f)
                Edit_BR_Liq_Draw(e, rec);
            if (param(e, 42) > 0.0f)
                Edit_BR_Vap_Draw(e, rec);
        } else {
            Disp_Error_Message(NoProduct);
        }
        break;
    case 10:
        Edit_BR_Relief(e, rec);
        break;
    case 11:
        editPlot(e, rec);
        break;
    default: // 7 and any other choice: nothing
        break;
    }
}

/// A new reactor: every page its input asks for, in order, with the defaults of the film
/// correlations and the wall.
void firstTime(EBUFFER& e, BREA_INPUT& rec)
{
    iEditBatchUOP = e.id;
    Edit_BR_Charge(true, rec);
    param(e, 49) = 1.0f;
    editGeneral(e, rec);
    Edit_BR_Units(e, rec);
    Edit_BR_Reactions(e, rec);
    if (whole(param(e, 4)) == 4 || whole(param(e, 4)) == 6)
        Edit_BR_Profile(e);
    const float film[8] = {0.67f, 0.33f, 0.14f, 0.33f, 0.62f, 0.33f, 0.14f, 0.87f};
    for (int i = 0; i < 8; ++i)
        rec.vessel[15 + i] = film[i];
    rec.wallConductivity = 27.5f;
    if (vesselPageApplies(e))
        Edit_BR_Vessel(e, rec);
    if (param(e, 9) > 0.0f)
        Edit_BR_Feed(e, rec, 1);
    if (param(e, 10) > 0.0f)
        Edit_BR_Feed(e, rec, 2);
    if (param(e, 11) > 0.0f)
        editSchedule("BRPROD", rec.liqTimes, rec.liqBasis, e.id, false);
    if (param(e, 42) > 0.0f)
        editSchedule("BRVPROD", rec.vapTimes, rec.vapBasis, e.id, true);
    editPlot(e, rec);
}

/// The job after the editor: dynamic, one batch of the reactor alone when nothing but the
/// reactor's own contents takes part, its run time and first time step from the reactor's.
void setRunTime(EBUFFER& e, const BREA_INPUT& rec)
{
    BREA_SS = 0;
    const bool dynamic = whole(param(e, 4)) == 5 || rec.relief1[2] > 0.0f ||
                         whole(param(e, 9)) > 0 || whole(param(e, 10)) > 0 ||
                         whole(param(e, 11)) > 0 || whole(param(e, 42)) > 0 ||
                         Count_Equipment() != 1;
    if (Dynamics == 0)
        Dynamics = 1;
    if (!dynamic)
        BREA_SS = 1;
    if (!(param(e, 2) > 0.0f))
        param(e, 2) = 1.0f;
    if (Dynamics == 1)
        overall_time = param(e, 2) * 60.0f;
    if (dyna_sch && dyna_sch->nentries <= 1 && Dynamics == 1 && !(dyna_sch->duration[0] > 0.0f)) {
        // A new job's schedule holds no segment yet: the reactor's run becomes its first.
        dyna_sch->nentries = 1;
        dyna_sch->duration[0] = overall_time;
        if (!(param(e, 6) > 1.0f))
            param(e, 6) = 50.0f;
        system_time_step = overall_time / param(e, 6);
        dyna_sch->time_step[0] = float(system_time_step);
    }
}

} // namespace

void edit_brea(EBUFFER* unit)
{
    if (!unit || unit->id <= 0)
        return;
    EBUFFER& e = *unit;
    if (!(param(e, 2) > 0.0f))
        param(e, 2) = 1.0f;
    if (!(param(e, 6) > 1.0f))
        param(e, 6) = 50.0f;
    if (param(e, 49) != 1.0f)
        param(e, 49) = 0.0f;
    if (param(e, 52) > 2.0f)
        param(e, 52) = 0.0f;

    BREA_INPUT rec;
    if (!tav::batch::readBreaRecord(e.id, rec))
        firstTime(e, rec);
    for (int choice = 0;;) {
        Repaint_Wndo();
        choice = doQuickMenu("RELL.MSG", "@BX01", "@BX00", 8, 26, 1, choice);
        if (choice <= 0)
            break;
        chooseFromMenu(choice, e, rec);
    }

    Copy_BR_C_To_Params(&rec, &e);
    if (!tav::batch::writeBreaRecord(e.id, rec))
        Disp_Error_String(
            ("Batch reactor " + std::to_string(e.id) + ": its record BR_C cannot be written.")
                .c_str());
    setRunTime(e, rec);
    Put_Unit_Rec(&e, e.id);
    if (ebuff && ebuff != &e)
        *ebuff = e;
}

void edit_batch_reactor(short id)
{
    EBUFFER e {};
    if (Get_Unit_Rec(&e, id) == 0)
        edit_brea(&e);
}

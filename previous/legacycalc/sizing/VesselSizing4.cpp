// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's separator design. The diameter and length loops, the walls, weights and
/// volume are the current drum design's (the same method); the K factor keeps the previous
/// engine's floor of 0.05 ft/s, and the report is the previous engine's.
#include "previous/legacycalc/sizing/VesselSizing4.h"

#include "basekit/ProductDirs.h"
#include "engine/UnitType.h"
#include "engine/casefiles.h"
#include "engine/idnames.h"
#include "engine/utilities.h"
#include "forms/DoSSForm.h"
#include "platform/Files.h"
#include "previous/legacycalc/EngUnits4.h"
#include "previous/legacycalc/RecordAccess.h"
#include "previous/legacycalc/RellProps.h"
#include "previous/legacycalc/RellReportLines.h"
#include "previous/legacycalc/ReportLines4.h"
#include "previous/legacycalc/ResultViews.h"
#include "previous/legacycalc/RunControl.h"
#include "previous/legacycalc/sizing/SizingUnits4.h"
#include "services/sizing/VesselDesign.h"
#include "services/sizing/VesselSizing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

using tav::UnitType;

namespace vq4 {

namespace {

VesselResults g_vesselResults;
constexpr short VsPickerPrompt = 1594;

/// The unit types with a separator: flash drum, vessel, dynamic vessel and the columns.
bool vsHandled(short type)
{
    return tav::hasSeparatorVessel(type);
}

/// The record fields the two designs share.
::VesselSizingRecord vsMaterial(double P,
                                double S,
                                double E,
                                double Eh,
                                double CA,
                                double weightAllowance,
                                short headType,
                                double metalDensity,
                                double straightFlange,
                                double minDiameter)
{
    ::VesselSizingRecord r {};
    r.design_press = float(P);
    r.allow_stress = float(S);
    r.shell_eff = float(E);
    r.head_eff = float(Eh);
    r.corr_allow = float(CA);
    r.wt_allow = float(weightAllowance);
    r.head_type = headType;
    r.metal_density = float(metalDensity);
    r.flange = float(straightFlange);
    r.min_diam = float(minDiameter);
    return r;
}

/// The phase table and the blank line that ends it.
void vsPhases(double Wv, double Wl, double rhoV, double rhoL)
{
    rpt_msg(1518);
    rpt_msg(1542, Get_Mass_Rate(Wv), Get_Mass_Rate_Str(), Get_Mass_Rate(Wl), Get_Mass_Rate_Str());
    rpt_msg(1544, Get_Vap_Vol_Rate(rhoV > 0.0 ? Wv / rhoV : 0.0), Get_Act_Vap_Vol_Rate_Str(),
            Get_Liq_Vol_Rate(rhoL > 0.0 ? Wl / rhoL : 0.0), Get_Act_Liq_Vol_Rate_Str());
    rpt_msg(1543, Get_Vap_Den(rhoV), Get_Vap_Den_Str(), Get_Liq_Den(rhoL), Get_Liq_Den_Str());
    rpt_newline();
}

void vsKeep(const tav::sizing::VesselDesignResult& d)
{
    g_vesselResults.D = d.D;
    g_vesselResults.L = d.L;
    g_vesselResults.shell = d.mech.shell;
    g_vesselResults.head = d.mech.head;
}

} // namespace

const VesselResults& vessel_results()
{
    return g_vesselResults;
}

double vessel_k_factor(double K, double Wv, double Wl, double rhoV, double rhoL)
{
    if (K > 0.0)
        return K;
    const double X = (Wl / Wv) * std::sqrt(rhoV / rhoL);
    return std::max(tav::sizing::watkinsK(X), 0.05);
}

void vertical_vessel(double Wv,
                     double Wl,
                     double rhoV,
                     double rhoL,
                     double K,
                     double surgeTime,
                     double retentionTime,
                     double HLL,
                     double NLL,
                     double minDisengaging,
                     double minInlet,
                     double mistEliminator,
                     double P,
                     double S,
                     double E,
                     double Eh,
                     double CA,
                     double weightAllowance,
                     short headType,
                     double metalDensity,
                     double straightFlange,
                     double minDiameter)
{
    g_vesselResults = {};
    vsPhases(Wv, Wl, rhoV, rhoL);
    ::VesselSizingRecord r = vsMaterial(P, S, E, Eh, CA, weightAllowance, headType, metalDensity,
                                        straightFlange, minDiameter);
    r.kv = float(vessel_k_factor(K, Wv, Wl, rhoV, rhoL));
    r.surge_time = float(surgeTime);
    r.hold_time = float(retentionTime);
    r.hll = float(HLL);
    r.nll = float(NLL);
    r.min_diseng = float(minDisengaging);
    r.min_inlet_hll = float(minInlet);
    r.mist_pad = float(mistEliminator);
    const tav::sizing::VesselDesignResult d =
        tav::sizing::verticalVesselDesign({Wv, Wl, rhoV, rhoL}, r);

    rpt_msg(1520, Get_Velocity(d.K), Get_Velocity_Str());
    rpt_msg(1522, Get_Length(minDisengaging), Get_Length_Str());
    rpt_msg(1523, Get_Length(minInlet), Get_Length_Str());
    rpt_msg(1525, Get_Length(mistEliminator), Get_Length_Str());
    rptEngineLines([&] { tav::sizing::printVesselMaterial(tav::sizing::materialOf(r)); });
    rpt_newline();
    rpt_msg(1534, Get_Length(d.D), Get_Length_Str());
    rpt_msg(1532, Get_Velocity(d.u), Get_Velocity_Str());
    rpt_msg(1521, d.surge);
    rpt_msg(1589, d.hold);
    rpt_msg(1533, Get_Length(d.hll), Get_Length_Str());
    rpt_msg(1588, Get_Length(d.nll), Get_Length_Str());
    rpt_msg(1535, Get_Length(d.L), Get_Length_Str());
    rpt_msg(1549, d.L / d.D);
    rptEngineLines([&] {
        tav::sizing::printVesselThickness(d.mech);
        tav::sizing::printVesselWeights(d.mech);
    });
    vsKeep(d);
}

void horizontal_vessel(double Wv,
                       double Wl,
                       double rhoV,
                       double rhoL,
                       double K,
                       double lengthToDiameter,
                       double spare,
                       double kMultiplier,
                       double minRetentionTime,
                       double vapourAreaFraction,
                       double P,
                       double S,
                       double E,
                       double Eh,
                       double CA,
                       double weightAllowance,
                       short headType,
                       double metalDensity,
                       double straightFlange,
                       double minDiameter)
{
    (void)spare; // kept in the record, not used by the design
    g_vesselResults = {};
    vsPhases(Wv, Wl, rhoV, rhoL);
    ::VesselSizingRecord r = vsMaterial(P, S, E, Eh, CA, weightAllowance, headType, metalDensity,
                                        straightFlange, minDiameter);
    // A computed K takes the multiplier; a given one is used as it stands.
    double Kused = vessel_k_factor(K, Wv, Wl, rhoV, rhoL);
    if (!(K > 0.0))
        Kused *= kMultiplier > 0.0 ? kMultiplier : 1.25;
    r.kv = float(Kused);
    r.kv_mult = 1.0f;
    r.l_over_d = float(lengthToDiameter);
    r.hold_time = float(minRetentionTime);
    r.vap_area_frac = float(vapourAreaFraction);
    const tav::sizing::VesselDesignResult d =
        tav::sizing::horizontalVesselDesign({Wv, Wl, rhoV, rhoL}, r);

    rpt_msg(1520, Get_Velocity(d.K), Get_Velocity_Str());
    rpt_msg(1549, d.lOverD);
    rpt_msg(1545, d.vapAreaFrac);
    rptEngineLines([&] { tav::sizing::printVesselMaterial(tav::sizing::materialOf(r)); });
    rpt_newline();
    rpt_msg(1534, Get_Length(d.D), Get_Length_Str());
    rpt_msg(1532, Get_Velocity(d.u), Get_Velocity_Str());
    rpt_msg(1589, d.residence);
    rpt_msg(1535, Get_Length(d.L), Get_Length_Str());
    rptEngineLines([&] {
        tav::sizing::printVesselThickness(d.mech);
        tav::sizing::printVesselWeights(d.mech);
    });
    vsKeep(d);
}

void vessel(short id)
{
    g_vesselResults = {};
    ::VesselSizingRecord rec {};
    char name[32];
    std::snprintf(name, sizeof name, "$VS%d", int(id));
    {
        std::FILE* f = std::fopen(tav::resolveCase(GetJobPathPrefix() + name).c_str(), "rb");
        if (f == nullptr)
            return;
        const bool whole = std::fread(&rec, sizeof rec, 1, f) == 1;
        std::fclose(f);
        if (!whole)
            return;
    }
    UNIT_REC e {};
    if (vq4::Get_Unit_Rec(&e, id) != 0 || !vsHandled(e.type))
        return;
    // The drum's feed is gathered by the current drum sizing from the job's records.
    loadEngineRecords();
    tav::PreviousEngineRules rules;
    short k = 0, h = 0, imms = 0, set = 0, threePhase = 0, switched = 0;
    (void)chktherm(id, &k, &h, &imms, &set, &threePhase, &switched);
    const tav::sizing::DrumFeed feed = tav::sizing::drumFeed(id);
    restoretherm(switched, k, h, imms, set, threePhase);
    if (!feed.ok)
        return;
    const tav::sizing::DrumLoads& d = feed.loads;
    const double P = rec.design_press > 0.0f ? double(rec.design_press) : 1.2 * feed.P;
    const bool column = tav::isColumn(e.type);
    rpt_newline();
    if (rec.orientation != 0) {
        rpt_msg(column ? short(1553) : short(1551), int(id));
        horizontal_vessel(d.Wv, d.Wl, d.rhov, d.rhol, rec.kv, rec.l_over_d, rec.reserved,
                          rec.kv_mult, rec.hold_time, rec.vap_area_frac, P, rec.allow_stress,
                          rec.shell_eff, rec.head_eff, rec.corr_allow, rec.wt_allow, rec.head_type,
                          rec.metal_density, rec.flange, rec.min_diam);
    } else {
        rpt_msg(column ? short(1552) : short(1517), int(id));
        vertical_vessel(d.Wv, d.Wl, d.rhov, d.rhol, rec.kv, rec.surge_time, rec.hold_time, rec.hll,
                        rec.nll, rec.min_diseng, rec.min_inlet_hll, rec.mist_pad, P,
                        rec.allow_stress, rec.shell_eff, rec.head_eff, rec.corr_allow, rec.wt_allow,
                        rec.head_type, rec.metal_density, rec.flange, rec.min_diam);
    }

    // The design into the unit: orientation and head codes as the unit types keep them.
    const bool vertical = rec.orientation == 0;
    const short ht = rec.head_type;
    const VesselResults& r = g_vesselResults;
    if (e.type == UnitType::DynamicVessel) {
        set_unit_parameters(id, {{17, vertical ? 0.0 : 1.0},
                                 {18, ht == 1   ? 0.0
                                      : ht == 0 ? 1.0
                                                : 2.0},
                                 {15, r.D},
                                 {16, r.L}});
    } else if (e.type == UnitType::Flash || e.type == UnitType::Vessel) {
        const int b =
            e.type == UnitType::Flash ? 5 : 24; // the orientation's index; the others follow it
        set_unit_parameters(id, {{b, vertical ? 1.0 : 0.0},
                                 {b + 1, r.D},
                                 {b + 2, r.L},
                                 {b + 3, r.shell},
                                 {b + 4, r.head},
                                 {b + 5, ht == 1   ? 0.0
                                         : ht == 0 ? 1.0
                                                   : double(ht)},
                                 {b + 6, rec.flange},
                                 {b + 8, rec.metal_density}});
    }
}

void vessel_sizing()
{
    std::string title = picker_title(VsPickerPrompt);
    // The picker checks the unit types in the engine's records.
    loadEngineRecords();
    short types[6] = {
        tav::unitCode(tav::UnitType::TowerPlus), tav::unitCode(tav::UnitType::Scds),
        tav::unitCode(tav::UnitType::Tower),     tav::unitCode(tav::UnitType::Flash),
        tav::unitCode(tav::UnitType::Vessel),    tav::unitCode(tav::UnitType::DynamicVessel)};
    short ids[1] = {0};
    if (Sel_Unit_Ids(ids, 1, 6, types, title.data()) < 1 || ids[0] < 1)
        return;
    const short id = ids[0];
    ::VesselSizingRecord rec {};
    if (edit_sizing_record(
            "$VS" + std::to_string(id), &rec, sizeof rec,
            [&] { rec = tav::sizing::vesselDefaults(); },
            [&] {
                (void)Do_SS_Form("VESSEL", &rec, id, 0, sizeof rec);
                (void)Do_SS_Form(rec.orientation != 0 ? "HORVES" : "VERVES", &rec, id, 0,
                                 sizeof rec);
            }))
        vessel(id);
}

} // namespace vq4

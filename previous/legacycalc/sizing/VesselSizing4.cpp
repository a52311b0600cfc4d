// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's separator design. The diameter and length loops, the walls, weights and
/// volume are the current drum design's (the same method); the K factor keeps the previous
/// engine's floor of 0.05 ft/s, and the report is the previous engine's.
#include "previous/legacycalc/sizing/VesselSizing4.h"

#include "previous/legacycalc/EngUnits4.h"
#include "previous/legacycalc/RellReportLines.h"
#include "previous/legacycalc/ReportLines4.h"
#include "services/sizing/VesselDesign.h"
#include "services/sizing/VesselSizing.h"

#include <cmath>

namespace vq4 {

namespace {

VesselResults g_vesselResults;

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

} // namespace vq4

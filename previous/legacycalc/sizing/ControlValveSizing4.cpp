// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's control valve sizing. The stream's phases at the valve's inlet and
/// outlet, the liquid, flashing and two-phase Cv equations and the catalogue search are the
/// current sizing code's (the same method); the vapour equation is the previous engine's own
/// universal gas sizing form.
#include "previous/legacycalc/sizing/ControlValveSizing4.h"

#include "basekit/ProductDirs.h"
#include "engine/UnitType.h"
#include "engine/UpCalls.h"
#include "engine/casefiles.h"
#include "engine/records.h"
#include "engine/utilities.h"
#include "forms/DoSSForm.h"
#include "platform/Files.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/legacycalc/EngUnits4.h"
#include "previous/legacycalc/RecordAccess.h"
#include "previous/legacycalc/RellProps.h"
#include "previous/legacycalc/ReportLines4.h"
#include "previous/legacycalc/RunControl.h"
#include "previous/legacycalc/sizing/SizingUnits4.h"
#include "services/sizing/ControlValveSizing.h"
#include "services/sizing/StreamPhases.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

using tav::UnitType;

namespace vq4 {

namespace {

constexpr short CvPickerPrompt = 1591;
constexpr short CvNotBelowInlet = 1646;
constexpr double CvWaterDensity = 62.43;  // lb/ft3, specific gravity 1
constexpr double CvDefaultLiquid = 62.34; // lb/ft3, a liquid phase without a density
constexpr double CvGallonsPerFt3 = 7.48;

CvResults g_cvResults;
/// The catalogue of the sizing under way (loaded and freed by cvalve_size_stream).
const tav::sizing::ValveTable* g_cvCatalogue = nullptr;

std::string cvRecordFile(short id)
{
    char name[32];
    std::snprintf(name, sizeof name, "$CV%d", int(id));
    return tav::nativePath(GetJobPathPrefix() + name);
}

/// The stored record; false when the file is missing or shorter than the record.
bool readCvRecord(short id, CV_REC& rec)
{
    std::FILE* f = std::fopen(tav::resolveCase(cvRecordFile(id)).c_str(), "rb");
    if (f == nullptr)
        return false;
    const bool whole = std::fread(&rec, sizeof rec, 1, f) == 1;
    std::fclose(f);
    return whole;
}

CV_REC cvDefaults()
{
    CV_REC rec {};
    rec.criticalFlowFactor = 0.98f;
    rec.correctionFactor = 1.0f;
    rec.seat = 1;
    return rec;
}

/// The phase table: vapour first, liquid second, in the user's units.
void printCvPhases(double V, double L, double rhoV, double rhoL)
{
    rpt_newline();
    rpt_msg(1518);
    rpt_msg(1542, Get_Mass_Rate(V), Get_Mass_Rate_Str(), Get_Mass_Rate(L), Get_Mass_Rate_Str());
    const double qv = rhoV > 0.0 ? V / rhoV : 0.0, ql = rhoL > 0.0 ? L / rhoL : 0.0;
    rpt_msg(1544, Get_Vap_Vol_Rate(qv), Get_Act_Vap_Vol_Rate_Str(), Get_Liq_Vol_Rate(ql),
            Get_Act_Liq_Vol_Rate_Str());
    rpt_msg(1543, Get_Vap_Den(rhoV), Get_Vap_Den_Str(), Get_Liq_Den(rhoL), Get_Liq_Den_Str());
}

} // namespace

const CvResults& cvalve_results()
{
    return g_cvResults;
}

double cvalve_required(double W,
                       double rho1,
                       double rho2,
                       double P1,
                       double P2,
                       double Pv,
                       double Pc,
                       double FL,
                       double Fc,
                       short phase,
                       double Gg,
                       bool* choked)
{
    *choked = false;
    const double dP = P1 - P2;
    if (!(W > 1e-10) || !(dP > 0.0))
        return 0.0;
    const double fc = Fc > 0.0 ? Fc : 1.0;
    if (phase == 1) {
        // The universal gas sizing equation: critical once the drop reaches FL^2 P1 / 2.
        if (FL * FL * P1 * 0.5 > dP)
            return W / (3.22 * std::sqrt((P2 + P1) * dP * Gg)) / fc;
        *choked = true;
        return W / (std::sqrt(Gg) * FL * P1 * 2.8);
    }
    tav::sizing::CvInput in;
    in.W = W;
    in.rho1 = rho1;
    in.rho2 = rho2;
    in.P1 = P1;
    in.P2 = P2;
    in.Pv = Pv;
    in.Pc = Pc;
    in.FL = FL;
    in.Fp = fc;
    in.regime = phase == 0   ? tav::sizing::ValveRegime::Liquid
                : phase == 2 ? tav::sizing::ValveRegime::Flashing
                             : tav::sizing::ValveRegime::TwoPhase;
    const tav::sizing::CvResult r = tav::sizing::evaluateCv(in);
    *choked = r.choked;
    return r.sized ? r.Cv : 0.0;
}

void cvalve_calc(double W,
                 double rho1,
                 double rho2,
                 double P,
                 double P2,
                 double Pv,
                 double Pc,
                 double FL,
                 double Fc,
                 short phase,
                 short seat,
                 double Gg,
                 double h)
{
    if (!(W > 1e-10))
        return;
    const double P1 = std::fabs(h) > 1e-10 ? P + rho1 * h / 144.0 : P;
    if (!(P1 - P2 > 0.0)) {
        rpt_msg(CvNotBelowInlet, Get_Pressure(P1), Get_Pressure_Str());
        return;
    }
    rpt_newline();
    rpt_msg(1580, Get_Mass_Rate(W), Get_Mass_Rate_Str());
    rpt_msg(1572, Get_Pressure(P), Get_Pressure_Str());
    rpt_msg(1573, Get_Pressure(P2), Get_Pressure_Str());
    rpt_msg(1574, FL);
    rpt_msg(1575, Fc);
    rpt_msg(2863, Get_Length(h), Get_Length_Str());
    if (seat >= 1)
        rpt_msg(short(1575 + seat));

    bool choked = false;
    const double Cv = cvalve_required(W, rho1, rho2, P1, P2, Pv, Pc, FL, Fc, phase, Gg, &choked);
    rpt_msg(phase >= 2 ? short(1587) : choked ? short(1585) : short(1586));
    rpt_msg(1581, Cv);

    double rated = 0.0, size = 0.0;
    if (g_cvCatalogue != nullptr)
        tav::sizing::selectValve(*g_cvCatalogue, seat, Cv,
                                 phase == 2 ? tav::sizing::ValveRegime::Flashing
                                            : tav::sizing::ValveRegime::Liquid,
                                 rated, size);
    if (seat >= 1) {
        if (rated > 0.0) {
            rpt_msg(1582, rated);
            rpt_msg(1584, Cv / rated);
        }
        if (size > 0.0)
            rpt_msg(1583, Get_Diameter(size), Get_Diameter_Str());
    }
    g_cvResults.ratedCv = rated;
    g_cvResults.downstreamPressure = P2;
    g_cvResults.staticHead = h;
}

void cvalve_size_stream(short id)
{
    SBUFFER* const buffer = get_sbuffer();
    CV_REC rec {};
    if (id < 1 || buffer == nullptr || !readCvRecord(id, rec) || !(rec.downstreamPressure > 0.0f))
        return;
    tav::PreviousEngineRules rules;
    (void)readStreamBuffer(id);
    const SBUFFER s = *buffer;
    tav::sizing::ValveTable catalogue;
    if (!tav::sizing::loadValveTable(GetSystemPathPrefix() + "CONTV.DAT", catalogue))
        return;
    g_cvCatalogue = &catalogue;

    short k = 0, hm = 0, imms = 0, set = 0, threePhase = 0, switched = 0;
    (void)chktherm(s.from_unit, &k, &hm, &imms, &set, &threePhase, &switched);
    const double P2 = rec.downstreamPressure, head = rec.staticHead;
    if (s.total_flow > 1e-10f) {
        const double T = s.temperature, P = s.pressure;
        if (!(T > 0.0) || !(P > 0.0)) {
            // Nothing to size: no lines.
        } else if (!(P2 < P)) {
            rpt_msg(CvNotBelowInlet, Get_Pressure(P), Get_Pressure_Str());
        } else {
            const tav::sizing::StreamPhases in = tav::sizing::streamPhases(s, T, P);
            short phase = in.vf <= 0.0 ? 0 : in.vf >= 1.0 ? 1 : 3;
            double V = in.vapourMass, L = in.liquidMass;
            double rhoV = V > 0.0 ? in.vapourDensity : 0.0, rhoL = L > 0.0 ? in.liquidDensity : 0.0;
            const double Gg = V > 0.0 ? in.vapourMolecularWeight / 28.96 * 520.0 / T : 1.0;
            double rho1 = L > 0.0 ? rhoL : rhoV;
            rpt_newline();
            rpt_msg(1571, int(id));
            printCvPhases(V, L, rhoV, rhoL);

            const double W = V + L;
            double rho2 = rho1;
            if (phase != 1) {
                if (!(rhoV > 0.0))
                    rhoV = 1.0;
                if (!(rhoL > 0.0))
                    rhoL = CvDefaultLiquid;
                rho1 = W / (L / rhoL + V / rhoV);
                // Isenthalpic to the downstream pressure; densities at T and P2.
                const tav::sizing::StreamPhases out = tav::sizing::streamPhasesAtEnthalpy(s, P2, T);
                if (out.vf > 0.0 && out.vf < 1.0 && phase == 0)
                    phase = 2;
                if (out.vapourMass > 0.0) {
                    V = out.vapourMass;
                    rhoV = out.vapourDensity > 0.0 ? out.vapourDensity : rhoV;
                }
                if (out.liquidMass > 0.0) {
                    L = out.liquidMass;
                    rhoL = out.liquidDensity > 0.0 ? out.liquidDensity : rhoL;
                }
                rho2 = W / (L / rhoL + V / rhoV);
            }
            const double Pv = phase == 0 ? tav::sizing::bubblePressure(s, T) : 0.0;
            g_cvResults = {};
            cvalve_calc(W, rho1, rho2, P, P2, Pv, in.pseudoCriticalPressure, rec.criticalFlowFactor,
                        rec.correctionFactor, phase, rec.seat, Gg, head);
        }
    }
    restoretherm(switched, k, hm, imms, set, threePhase);
    g_cvCatalogue = nullptr;

    // The rated Cv, downstream pressure and static head go into the control valve fed.
    if (s.to_unit >= 1 && g_cvResults.ratedCv > 0.0) {
        UNIT_REC e {};
        if (vq4::Get_Unit_Rec(&e, s.to_unit) == 0 && e.type == UnitType::ControlValve)
            set_unit_parameters(s.to_unit, {{1, g_cvResults.ratedCv},
                                            {5, g_cvResults.downstreamPressure},
                                            {25, g_cvResults.staticHead}});
    }
}

void cvalve_sizing()
{
    g_cvResults = {};
    std::string title = picker_title(CvPickerPrompt);
    short ids[1] = {0};
    if (Sel_Stream_Ids(ids, 1, title.data()) < 1 || ids[0] < 1)
        return;
    const short id = ids[0];
    CV_REC rec {};
    if (edit_sizing_record(
            "$CV" + std::to_string(id), &rec, sizeof rec, [&] { rec = cvDefaults(); },
            [&] { (void)Do_SS_Form("CONTV", &rec, id, 0, sizeof rec); }))
        cvalve_size_stream(id);
}

} // namespace vq4

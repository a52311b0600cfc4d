// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's orifice sizing. The bore iteration is the current orifice sizing's (the
/// same discharge-coefficient, expansion and quality equations); the record, the stream
/// preparation with the previous line sizing as the diameter's fallback and the report are the
/// previous engine's.
#include "previous/legacycalc/sizing/OrificeSizing4.h"

#include "basekit/ProductDirs.h"
#include "engine/UpCalls.h"
#include "engine/casefiles.h"
#include "engine/props/HeatCapacity.h"
#include "engine/props/LiquidViscosity.h"
#include "engine/props/TransportProps.h"
#include "engine/records.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/utilities.h"
#include "forms/DoSSForm.h"
#include "platform/Files.h"
#include "previous/legacycalc/EngUnits4.h"
#include "previous/legacycalc/RellProps.h"
#include "previous/legacycalc/ReportLines4.h"
#include "previous/legacycalc/RunControl.h"
#include "previous/legacycalc/sizing/SizingUnits4.h"
#include "previous/legacycalc/thermo/LineSizing.h"
#include "services/sizing/OrificeSizing.h"
#include "services/sizing/StreamPhases.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace vq4 {

namespace {

constexpr short OrPickerPrompt = 1591;

// Stream 12 gives "$OR12" after the job's path prefix. orifice_sizing stores the record under the
// same "$OR" and id, so the two spellings must stay alike or the sizing will not find what the
// form saved.
std::string orRecordFile(short id)
{
    char name[32];
    std::snprintf(name, sizeof name, "$OR%d", int(id));
    return tav::nativePath(GetJobPathPrefix() + name);
}

} // namespace

double orifice_calc(double T,
                    double P,
                    double V,
                    double L,
                    double rhoV,
                    double rhoL,
                    double muV,
                    double muL,
                    double k,
                    double z,
                    double D,
                    double dP,
                    short taps,
                    short phase,
                    double t)
{
    // Written as a negated test so that a NaN rate also returns 0, before anything is printed.
    if (!(V + L > 1e-10))
        return 0.0;
    rpt_newline();
    rpt_msg(1518);
    rpt_msg(1542, Get_Mass_Rate(V), Get_Mass_Rate_Str(), Get_Mass_Rate(L), Get_Mass_Rate_Str());
    // An absent phase comes in with density 0; its volume rate is then printed as 0 instead of
    // dividing by zero.
    rpt_msg(1544, Get_Vap_Vol_Rate(rhoV > 0.0 ? V / rhoV : 0.0), Get_Act_Vap_Vol_Rate_Str(),
            Get_Liq_Vol_Rate(rhoL > 0.0 ? L / rhoL : 0.0), Get_Act_Liq_Vol_Rate_Str());
    rpt_msg(1543, Get_Vap_Den(rhoV), Get_Vap_Den_Str(), Get_Liq_Den(rhoL), Get_Liq_Den_Str());
    if (phase > 0)
        rpt_msg(1561, k);
    rpt_newline();
    // The effective phase: no vapour is liquid flow, then no liquid vapour flow.
    short effective = phase;
    // With phase 2, V = 5000 and L = 0 the regime becomes 1. The bore and the Y line follow this
    // value, while the k line above follows the phase as passed.
    if (!(V > 1e-10))
        effective = 0;
    else if (!(L > 1e-10))
        effective = 1;
    tav::sizing::OrificeInput in;
    in.T = T;
    in.P = P;
    in.Wv = V;
    in.Wl = L;
    in.rhov = rhoV;
    in.rhol = rhoL;
    in.muv = muV;
    in.mul = muL;
    in.k = k;
    in.z = z;
    in.taps = taps;
    in.D = D;
    in.hw = dP;
    in.alpha = t;
    in.regime = effective;
    const tav::sizing::OrificeResult r = tav::sizing::orifice_bore(in);
    // The taps code selects one of messages 1563 to 1566; the clamp keeps a code outside 0 to 3
    // within that range, so 7 prints 1566.
    rpt_msg(short(1563 + std::clamp<short>(taps, 0, 3)));
    rpt_msg(1570, dP, "in H2O");
    rpt_msg(1555, r.Re);
    if (t > 0.001)
        rpt_msg(3010);
    rpt_msg(1556, r.K);
    if (effective > 0)
        rpt_msg(1562, r.Y);
    rpt_msg(1557, r.C);
    rpt_msg(1558, r.beta);
    rpt_msg(1560, Get_Diameter(D), Get_Diameter_Str());
    rpt_msg(1559, Get_Diameter(r.bore), Get_Diameter_Str());
    return r.beta;
}

double orifice_size_stream(short id)
{
    SBUFFER* const buffer = get_sbuffer();
    if (id < 1 || buffer == nullptr)
        return 0.0;
    OrificeSizingRecord rec {};
    {
        std::FILE* f = std::fopen(tav::resolveCase(orRecordFile(id)).c_str(), "rb");
        if (f == nullptr)
            return 0.0;
        // One item of the full record size is asked for, so a truncated file counts as no record
        // and ends the sizing with 0.
        const bool whole = std::fread(&rec, sizeof rec, 1, f) == 1;
        std::fclose(f);
        if (!whole || !(rec.differential > 0.0f))
            return 0.0;
    }
    // Without a pipe diameter the stream's line is sized for it (this sizing only).
    double D = rec.pipeDiameter;
    if (!(D > 0.0))
        D = line_size_stream(id);
    if (!(D > 0.0))
        return 0.0;
    tav::PreviousEngineRules rules;
    (void)readStreamBuffer(id);
    // The values are copied out of the shared stream buffer, so the rest of the sizing does not
    // depend on what later calls leave in it.
    const SBUFFER s = *buffer;
    // chktherm fills these values and restoretherm takes them back, so every return below this
    // point has to call restoretherm first. The returns above come before chktherm and need no
    // such call.
    short kk = 0, h = 0, imms = 0, set = 0, threePhase = 0, switched = 0;
    (void)chktherm(s.from_unit, &kk, &h, &imms, &set, &threePhase, &switched);
    // These values stand for a phase that is absent: k stays 1.3 without vapour, and z stays 0
    // without liquid.
    double V = 0, L = 0, rhoV = 0, rhoL = 0, muV = 0, muL = 0, k = 1.3, z = 0;
    short phase = 2;
    const double T = s.temperature, P = s.pressure;
    double beta = 0.0;
    // Only a flowing stream is turned away for its temperature or pressure. One without flow goes
    // on, gets its heading printed and receives 0 from orifice_calc.
    if (s.total_flow > 1e-10f && !(T > 0.0 && P > 0.0)) {
        restoretherm(switched, kk, h, imms, set, threePhase);
        return 0.0;
    }
    if (s.total_flow > 1e-10f) {
        const tav::sizing::StreamPhases ph = tav::sizing::streamPhases(s, T, P);
        // A vapour fraction of 0.4 gives 2, while exactly 0 or 1 gives a single phase.
        phase = ph.vf <= 0.0 ? 0 : ph.vf >= 1.0 ? 1 : 2;
        V = ph.vapourMass;
        L = ph.liquidMass;
        if (V > 0.0) {
            auto y = tav::sizing::fractionsOf(ph.vapour.data());
            rhoV = ph.vapourDensity;
            muV = gvisco(y.data(), T, P);
            // Kapa is given a writable pointer and ph is const, hence the copy. It takes the
            // phase's own amounts, not the fractions in y.
            auto vapour = ph.vapour;
            k = Kapa(vapour.data(), T, P, 1);
        }
        if (L > 0.0) {
            auto x = tav::sizing::fractionsOf(ph.liquid.data());
            rhoL = ph.liquidDensity;
            muL = lvisco(x.data(), T, P);
            float Z = 0;
            short err = 0;
            zfactor(x.data(), T, P, 0, &Z, &err);
            z = Z;
        }
    }
    rpt_newline();
    rpt_msg(1554, int(id));
    beta = orifice_calc(T, P, V, L, rhoV, rhoL, muV, muL, k, z, D, rec.differential, rec.taps,
                        phase, rec.plateExpansion);
    restoretherm(switched, kk, h, imms, set, threePhase);
    return beta;
}

void orifice_sizing()
{
    std::string title = picker_title(OrPickerPrompt);
    short ids[1] = {0};
    if (Sel_Stream_Ids(ids, 1, title.data()) < 1 || ids[0] < 1)
        return;
    const short id = ids[0];
    OrificeSizingRecord rec {};
    // The sizing runs only when edit_sizing_record returns true, and it reads the record back from
    // its file instead of taking rec. A record left at its zero defaults has no differential
    // pressure, so it yields 0 and prints nothing.
    if (edit_sizing_record(
            "$OR" + std::to_string(id), &rec, sizeof rec, [&] { rec = {}; },
            [&] { (void)Do_SS_Form("ORIFICE", &rec, id, 0, sizeof rec); }))
        (void)orifice_size_stream(id);
}

} // namespace vq4

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's stream property pages.
#include "previous/legacycalc/PropertyPages4.h"

#include "basekit/ProductDirs.h"
#include "compmgmt/StreamPropTable.h"
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/ReportWriter.h"
#include "engine/formstate.h"
#include "engine/props/MixtureMass.h"
#include "engine/records.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/ThermoGlobals.h"
#include "platform/Files.h"
#include "previous/legacycalc/EngUnits4.h"
#include "previous/legacycalc/OutputSettings.h"
#include "previous/legacycalc/RellProps.h"
#include "previous/legacycalc/ReportLines4.h"
#include "previous/legacycalc/RunControl.h"
#include "previous/legacycalc/StreamTables4.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vq4 {

namespace {

/// A stream whose phases' flash did not converge: its page says so instead of its properties.
constexpr short PhasesNotConverged = 5347;

// The settings record is viewed as raw bytes because the switches are addressed by byte offset.
// The offsets used below are tied to the record's layout: inserting or moving a field changes what
// ppOn and ppWord read. Neither checks its offset against the record's size.
const unsigned char* ppBytes()
{
    return reinterpret_cast<const unsigned char*>(&outputSettings());
}

bool ppOn(std::size_t byte)
{
    return ppBytes()[byte] != 0;
}

short ppWord(std::size_t byte)
{
    // Copied rather than read through a short pointer, since a byte offset need not be aligned for
    // a short.
    short w = 0;
    std::memcpy(&w, ppBytes() + byte, sizeof w);
    return w;
}

/// The mass-specific value of a molar one in the user's units.
double ppPerMass(double molar, double mw)
{
    return mw > 0.0 ? Get_Mass_Heat(molar, mw) : 0.0;
}

double ppMass(float* x)
{
    return fmass(x);
}

double ppSum(const float* x)
{
    // Adds up in double and over the first nc entries only; later places in the array do not
    // count.
    double s = 0.0;
    for (short i = 0; i < nc; ++i)
        s += x[i];
    return s;
}

} // namespace

void pr_props_pages(const short* ids, short n)
{
    if (n <= 0)
        return;
    const short basis = outputSettings().compositionOption;
    // The calculator's warnings are kept in memory: they are these pages' alone, and no file of
    // any folder is made, emptied or removed for them.
    FILE* const kept = prop_msg;
    // Until prop_msg is put back after the loop, warnings go to this memory stream. A return added
    // in between would leave the redirection in force.
    prop_msg = tav::openMemoryStream();
    STREAM_PROPS rec {};
    std::snprintf(::subtitle, sizeof ::subtitle, "%s", msg_text(1357).c_str());
    const std::string progress = msg_text(1395);
    std::vector<float> v(200), l(200), s(200);
    for (short k = 0; k < n; ++k) {
        const short id = ids[k];
        if (id <= 0)
            continue;
        (void)readStreamBuffer(id);
        // Taken by value, so that a later read into the buffer behind the pointer cannot change
        // this stream's figures.
        const SBUFFER stream = *get_sbuffer();
        // The flow test is a negated comparison so that a NaN flow is skipped as well. A skipped
        // stream gets no page.
        if (!(stream.total_flow >= 1e-15f) || stream.temperature == 0.0f || stream.pressure == 0.0f)
            continue;
        if (!progress.empty())
            Display_One_Line_Message(tav::formatMessageText(progress.c_str(), int(id)).c_str());
        // chktherm fills these six for the unit the stream leaves, and restoretherm takes them
        // back to undo the switch. It runs before split is tested, so a stream that did not
        // converge cannot leave the unit's set active for the next one.
        short km = 0, hm = 0, imms = 0, set = 0, three = 0, switched = 0;
        (void)chktherm(stream.from_unit, &km, &hm, &imms, &set, &three, &switched);
        // Cleared for each stream, so that a value not calculated here cannot show the previous
        // stream's.
        rec = STREAM_PROPS {};
        std::vector<float> flows(stream.comp_flow, stream.comp_flow + 200);
        const bool split = calc_stream_props(flows.data(), stream.temperature, stream.pressure,
                                             stream.vapor_fraction, stream.enthalpy, id, &rec,
                                             v.data(), l.data(), s.data());
        restoretherm(switched, km, hm, imms, set, three);
        rpt_newpage();
        if (!split) {
            // No page of properties from phases whose flash did not converge.
            rpt_msg(PhasesNotConverged, int(id));
            continue;
        }
        pr_props_lines(&rec);
        pr_comp_table(flows.data(), v.data(), l.data(), s.data(), basis);
    }
    std::string warnings;
    // Closing the stream hands its text over to warnings. If it could not be opened, prop_msg is
    // null and warnings stays empty.
    if (prop_msg)
        (void)tav::closeMemoryStream(prop_msg, warnings);
    prop_msg = kept;
    if (spec_file == 0 && ppOn(234) && ::lot123 == 0 && ::excel == 0) {
        std::istringstream in(warnings);
        std::string line;
        while (std::getline(in, line)) {
            rpt_put(line);
            rpt_newline();
        }
    }
}

void pr_props_lines(STREAM_PROPS* rec)
{
    const float* r = rec->v;
    // r[5] is a divisor below. A record with zero, a negative value or NaN there prints nothing,
    // not even the heading.
    if (!(r[5] > 0.0f))
        return;
    const short id = short(r[0]);
    SBUFFER stream {};
    (void)readStreamRecord(id, &stream);
    // The length is bounded by the field because a label that fills it may have no terminating
    // null.
    const std::string name(stream.label, strnlen(stream.label, sizeof stream.label));
    rpt_msg(766, int(id), name.c_str());
    rpt_msg(767);

    if (ppOn(216))
        rpt_msg(768, Get_Temperature_Str(), Get_Temperature(r[1]));
    if (ppOn(217))
        rpt_msg(769, Get_Pressure_Str(), Get_Pressure(r[2]));
    if (ppOn(218))
        rpt_msg(770, double(r[3]));
    if (ppOn(222))
        rpt_msg(771, Get_Temperature_Str(), Get_Temperature(r[26]));
    if (ppOn(223))
        rpt_msg(772, Get_Pressure_Str(), Get_Pressure(r[25]));
    if (ppOn(224) && nspecies <= 0)
        rpt_msg(773, double(r[52]));
    if (ppOn(225))
        rpt_msg(860, double(r[6] / r[5] / 28.9625));
    if (ppOn(226))
        rpt_msg(792, double(r[53]));

    const double mw = r[6] / r[5];
    if (ppOn(232) && r[68] != 0.0f) {
        rpt_msg(2013);
        // r[68] and r[37] are per unit of mass while Get_Mass_Heat expects a molar value, so they
        // are multiplied by the molecular weight first.
        rpt_msg(2014, Get_Mass_Heat_Str(), Get_Mass_Heat(r[68] * mw, mw));
        rpt_msg(2015, Get_Mass_Heat_Str(), Get_Mass_Heat(r[37] * mw, mw));
    }
    if (r[61] > 0.0f)
        rpt_msg(1263, Get_Pressure_Str(), Get_Pressure(r[61]));
    if (r[70] > 0.0f)
        rpt_msg(2088, Get_Pressure_Str(), Get_Pressure(r[70]));

    if (ppOn(220))
        rpt_msg(774, Get_Heat_Rate_Str(), Get_Heat_Rate(r[4]), Get_Heat_Rate(r[21]),
                Get_Heat_Rate(r[22]), Get_Heat_Rate(r[62]));
    if (ppOn(221)) {
        // Converts a heat rate per degree: if one internal unit of heat rate is 0.252 user units
        // and one degree is 0.556 user degrees, k is about 0.453.
        const double k = Get_Heat_Rate(1.0) / Get_Delta_T(1.0);
        rpt_msg(775, Get_Heat_Str(), Get_Time_Str(), Get_Delta_T_Str(), (r[54] + r[55]) * k,
                r[54] * k, r[55] * k);
    }

    // Solids are taken off before the phase fraction is applied, as r[3] covers the rest only.
    // With r[5] = 100, r[63] = 180 and r[64] = 18, Fs is 10 and F is 90; r[3] = 0.5 then prints
    // 100, 45, 45 and 10. The mass line below works alike with r[51].
    const double Fs = r[64] > 0.0f ? r[63] / r[64] : 0.0;
    const double F = std::max(0.0, r[5] - Fs);
    if (ppOn(214))
        rpt_msg(776, Get_Mole_Rate_Str(), Get_Mole_Rate(r[5]), Get_Mole_Rate(r[3] * F),
                Get_Mole_Rate((1.0 - r[3]) * F), Get_Mole_Rate(Fs));
    const double M = std::max(0.0, double(r[6]) - r[63]);
    if (ppOn(215))
        rpt_msg(777, Get_Mass_Rate_Str(), Get_Mass_Rate(r[6]), Get_Mass_Rate(r[51] * M),
                Get_Mass_Rate((1.0 - r[51]) * M), Get_Mass_Rate(r[63]));
    if (ppOn(227))
        rpt_msg(778, mw, double(r[23]), double(r[24]), double(r[64]));

    // The overall density comes from the summed phase volumes, not from averaged densities: a mass
    // of 1000 with volumes 15, 80 and 5 gives 1000 / 100 = 10.
    const double Vs = r[65] > 0.0f ? r[63] / r[65] : 0.0;
    const double V = r[48] + r[49] + Vs;
    const double mixed = V > 0.0 ? r[6] / V : 0.0;
    if (ppOn(228))
        rpt_msg(779, Get_Liq_Den_Str(), Get_Liq_Den(mixed), Get_Liq_Den(r[9]), Get_Liq_Den(r[7]),
                Get_Liq_Den(r[65]));
    if (ppOn(229))
        rpt_msg(780, Get_Act_Vap_Vol_Rate_Str(), Get_Vap_Vol_Rate(V), Get_Vap_Vol_Rate(r[49]),
                Get_Vap_Vol_Rate(r[48]), Get_Vap_Vol_Rate(Vs));
    // The solid share is what the other two leave of the total, such as 10 - 4 - 5 = 1. Without
    // solid components it is set to 0, since the difference would only show rounding; the clamp
    // stops a small negative result.
    const double solidLiq = nsolid > 0 ? std::max(0.0, double(r[50]) - r[60] - r[47]) : 0.0;
    if (ppOn(230))
        rpt_msg(781, Get_Std_Liq_Vol_Rate_Str(), Get_Liq_Vol_Rate(r[50]), Get_Liq_Vol_Rate(r[60]),
                Get_Liq_Vol_Rate(r[47]), Get_Liq_Vol_Rate(solidLiq));
    const double solidVap = nsolid > 0 ? std::max(0.0, double(r[59]) - r[10] - r[38]) : 0.0;
    if (ppOn(231))
        rpt_msg(782, Get_Std_Vap_Vol_Rate_Str(), Get_Vap_Vol_Rate(r[59]), Get_Vap_Vol_Rate(r[10]),
                Get_Vap_Vol_Rate(r[38]), Get_Vap_Vol_Rate(solidVap));

    const auto perMassCp = [](double molar, double phaseMw) {
        return phaseMw > 0.0 ? Get_Mass_Cp(molar, phaseMw) : 0.0;
    };
    if (ppOn(248))
        rpt_msg(784, Get_Mass_Cp_Str(), perMassCp(r[15], r[23]), perMassCp(r[16], r[24]),
                perMassCp(r[66], r[64]));
    if (r[17] > 0.0f) {
        if (ppOn(249))
            rpt_msg(861, double(r[15] / r[17]));
        // With r[15] = 8 this prints 8 / 6.013, about 1.33.
        if (ppOn(250))
            rpt_msg(2016, double(r[15] / (r[15] - 1.987)));
    }
    if (ppOn(251))
        rpt_msg(785, double(r[11]), double(r[12]));
    if (ppOn(252))
        rpt_msg(786, Get_Visc_Str(), Get_Visc(r[13]), Get_Visc(r[14]));
    if (ppOn(272))
        rpt_msg(787, Get_SurfTen_Str(), Get_SurfTen(r[40]));
    if (ppOn(273) && r[67] != 0.0f)
        rpt_msg(2017, Get_Mass_Heat_Str(), ppPerMass(r[67], r[24]));
    if (ppOn(253))
        rpt_msg(788, Get_TC_Str(), Get_TC(r[19]), Get_TC(r[20]));

    bool petroleum = false;
    // The section's heading appears if at least one switch in this range is on, so a new line's
    // switch has to lie within it or the line may never be reached.
    for (std::size_t b = 279; b <= 292; ++b)
        petroleum = petroleum || ppOn(b);
    if (petroleum) {
        rpt_newline();
        rpt_msg(789);
        if (ppOn(280))
            rpt_msg(791, double(r[33]));
        // A value of 1 in r[33] gives 10 and 0.85 gives about 35; zero or less prints 0 instead of
        // dividing by it.
        if (ppOn(281))
            rpt_msg(792, r[33] > 0.0f ? 141.5 / r[33] - 131.5 : 0.0);
        if (ppOn(279))
            rpt_msg(790, double(r[29]));
        if (ppOn(284))
            rpt_msg(796, Get_Temperature_Str(), Get_Temperature(r[31]));
        if (ppOn(285))
            rpt_msg(797, Get_Temperature_Str(), Get_Temperature(r[30]));
        if (ppOn(286))
            rpt_msg(798, Get_Temperature_Str(), Get_Temperature(r[57]));
        if (ppOn(287))
            rpt_msg(799, Get_Temperature_Str(), Get_Temperature(r[56]));
        if (ppOn(282))
            rpt_msg(793, Get_Mass_Rate_Str(), Get_Mass_Rate(r[43] + r[44] + r[63]),
                    Get_Mass_Rate(r[44]), Get_Mass_Rate(r[43]), Get_Mass_Rate(r[63]));
        if (ppOn(283))
            rpt_msg(794, Get_Std_Liq_Vol_Rate_Str(), Get_Liq_Vol_Rate(r[41]),
                    Get_Liq_Vol_Rate(r[46]), Get_Liq_Vol_Rate(r[45]));
        if (ppOn(290))
            rpt_msg(795, Get_Std_Vap_Vol_Rate_Str(), Get_Vap_Vol_Rate(r[35]));
    }
    rpt_newline();
}

void pr_comp_table(float* x, float* v, float* l, float* s, short basis)
{
    // An unknown basis or a stream with practically no flow prints nothing, not even the header.
    if (basis <= 0 || basis > 12 || ppSum(x) < 1e-15)
        return;
    const double f = basis >= 9 ? 100.0 : 1.0;
    float* vectors[4] = {x, v, l, s};
    double totals[4], masses[4], volumes[4];
    for (int k = 0; k < 4; ++k) {
        // Kept per vector, so that each column is normalised by its own phase and adds up to 1 or
        // 100 by itself. An absent phase has a total of 0, which the cases below turn into a
        // column of zeros.
        totals[k] = ppSum(vectors[k]);
        masses[k] = ppMass(vectors[k]);
        volumes[k] = std_liq_vol(vectors[k]);
    }
    // The header messages lie in two number ranges: basis 1 uses 1411 and basis 10 uses 1420, but
    // 11 and 12 use 2018 and 2019.
    const short header = short(basis <= 10 ? 1410 + basis : 2007 + basis);
    const char* unit = nullptr;
    if (basis == 1)
        unit = amount_mode ? Get_Mole_Str() : Get_Mole_Rate_Str();
    else if (basis == 2)
        unit = amount_mode ? Get_Mass_Str() : Get_Mass_Rate_Str();
    else if (basis == 3)
        unit = amount_mode ? Get_Liq_Vol_Str() : Get_Std_Liq_Vol_Rate_Str();
    else if (basis == 4)
        unit = Get_Std_Vap_Vol_Rate_Str();
    rpt_put(unit ? msg_format(header, unit) : msg_format(header));
    rpt_newline();
    // The clamp keeps the row message within 2010 to 2012 whatever number the settings hold. Flow
    // bases (1 to 4) and fractions have separate format settings.
    const short rowFormat = std::clamp<short>(ppWord(basis <= 4 ? 328 : 332), 0, 2);
    const short row = short(2010 + rowFormat);
    const double gas = std_vap_factor();
    for (short i = 0; i < nc; ++i) {
        char name[17] = {};
        Get_Compi_Name(i, name);
        double value[4];
        for (int k = 0; k < 4; ++k) {
            const double flow = vectors[k][i];
            const double mw = cmp[i]->mw;
            switch (basis) {
            case 1:
                value[k] = Get_Mole_Rate(flow);
                break;
            case 2:
                value[k] = Get_Mass_Rate(flow * mw);
                break;
            case 3:
                value[k] = Get_Liq_Vol_Rate(comp_std_liq_vol(i) * flow * StdLiqFactor);
                break;
            case 4:
                value[k] = Get_Vap_Vol_Rate(flow * gas);
                break;
            case 6:
            case 10:
                // Basis 6 gives a fraction and 10 a percentage: a flow of 2 with molecular weight
                // 18 in a phase of mass 100 gives 0.36 or 36.
                value[k] = masses[k] > 0.0 ? flow * mw / masses[k] * f : 0.0;
                break;
            case 7:
            case 11:
                value[k] = volumes[k] > 0.0 ? comp_std_liq_vol(i) * flow / volumes[k] * f : 0.0;
                break;
            default: // 5, 8, 9, 12
                value[k] = totals[k] > 0.0 ? flow / totals[k] * f : 0.0;
                break;
            }
        }
        rpt_msg(row, static_cast<const char*>(name), value[0], value[1], value[2], value[3]);
    }
    rpt_newline();
}

} // namespace vq4

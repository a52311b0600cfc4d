// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The report section that prints the job's assay input as its files hold it.
#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/formstate.h"
#include "engine/props/Distillation.h"
#include "engine/thermo/CompRecords.h"
#include "forms/ReportOutput.h"
#include "services/assay/AssayInput.h"
#include "services/assay/Characterization.h"
#include "services/assay/CurveConversions.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr double Rankine = 459.67;

// Numbered messages.
constexpr short RangeLine = 1168;  ///< also 1168 + the molecular-weight method
constexpr short CritMethod = 1172; ///< 1172 + the critical-property method
constexpr short StreamLine = 1176; ///< also 1176 + the curve type
constexpr short CurvePressure = 1184;
constexpr short VolumeBasis = 1185;
constexpr short WeightBasis = 1186;
constexpr short CurveHeading = 1187;
constexpr short PointLine = 1188;
constexpr short BulkApi = 1189;
constexpr short BulkSg = 1190;
constexpr short LightEnds = 1191; ///< also 1191 + the light-end basis
constexpr short LightEndLine = 1196;
constexpr short GravityTitle = 1197;
constexpr short GravityHeading = 1198; ///< 1198 to 1201 by gravity type and basis
constexpr short SharedCuts = 2160;
constexpr short OwnCuts = 2161;
constexpr short D86Method = 2186; ///< 2186 + the D86-to-TBP method (0 to 2)
constexpr short ConvertedTitle = 2189;

constexpr double MmHgPerPsi = 51.71493;

void line(short n)
{
    prnmsg(n);
    newline();
}

/// A rate of the assay in the user's unit of the report: a volume rate in the crude rate unit, a
/// mass rate in the mass rate unit.
double shownRate(double rate, short code)
{
    return code <= 4 ? double(Get_Crude_Rate(rate_to_bpsd(rate, code)))
                     : double(Get_Mass_Rate(rate_to_lb_per_hour(rate, code)));
}

const char* shownRateUnit(short code)
{
    return code <= 4 ? Get_Crude_Rate_Str() : Get_Mass_Rate_Str();
}

/// The stream's curve converted to the atmospheric TBP curve, by the assay's D86 method, as the
/// characterisation converts it before cutting.
void printTbpConversion(const ASSAY_INPUT& r, int s)
{
    short n = std::min<short>(r.ncurve[s], AssayCurvePoints);
    if (r.curve_type[s] == 3 || n < 2)
        return;
    float pct[AssayCurvePoints] = {}, temp[AssayCurvePoints] = {};
    float outPct[AssayCurvePoints] = {}, outTemp[AssayCurvePoints] = {};
    for (int p = 0; p < n; ++p) {
        pct[p] = r.curve_pct[s][p];
        temp[p] = float(r.curve_temp[s][p] - Rankine);
    }
    const short savedMethod = new_api;
    new_api = r.d86_method;
    curve_to_tbp(r.curve_type[s], &n, pct, temp, outPct, outTemp, double(r.curve_pressure[s]));
    new_api = savedMethod;
    line(ConvertedTitle);
    line(r.curve_basis[s] == 2.0f ? WeightBasis : VolumeBasis);
    prnmsg(CurveHeading, Get_Temperature_Str());
    newline();
    for (int p = 0; p < n; ++p) {
        prnmsg(PointLine, double(outPct[p]), double(Get_Temperature(outTemp[p] + Rankine)));
        newline();
    }
    newline();
}

} // namespace

void print_assay_input()
{
    auto r = std::make_unique<ASSAY_INPUT>();
    AssayStreamOptions options;
    if (read_assay_files(r.get(), &options) != 0)
        return;
    std::snprintf(subtitle, sizeof subtitle, "PETROLEUM ASSAY DATA ANALYSIS INPUT");
    newpage();
    line(short(RangeLine + r->mw_method));
    line(short(CritMethod + r->crit_method));
    if (r->d86_method >= 0 && r->d86_method <= 2)
        line(short(D86Method + r->d86_method));
    newline();
    for (int k = 0; k < r->nrange; ++k) {
        prnmsg(RangeLine, int(r->range_cuts[k]), double(Get_Temperature(r->range_start[k])),
               double(Get_Temperature(r->range_end[k])), Get_Temperature_Str());
        newline();
    }
    for (int s = 0; s < r->nstream; ++s) {
        newline();
        const short code = r->rate_unit[s];
        prnmsg(StreamLine, int(r->stream_ids[s]), shownRate(r->total_rate[s], code),
               shownRateUnit(code), shownRate(r->water_rate[s], code), shownRateUnit(code));
        newline();
        line(options.own_cuts[s] != 0 ? OwnCuts : SharedCuts);
        if (r->curve_type[s] >= 1 && r->curve_type[s] <= 7)
            line(short(StreamLine + r->curve_type[s]));
        if (r->curve_type[s] == 5 || r->curve_type[s] == 6) {
            prnmsg(CurvePressure, double(Get_Pressure(r->curve_pressure[s] / MmHgPerPsi)),
                   Get_Pressure_Str());
            newline();
        }
        newline();
        line(r->curve_basis[s] == 2.0f ? WeightBasis : VolumeBasis);
        prnmsg(CurveHeading, Get_Temperature_Str());
        newline();
        for (int p = 0; p < r->ncurve[s]; ++p) {
            prnmsg(PointLine, double(r->curve_pct[s][p]),
                   double(Get_Temperature(r->curve_temp[s][p])));
            newline();
        }
        newline();
        printTbpConversion(*r, s);
        const bool sg = r->gravity_type[s] == 2;
        if (r->ngravity[s] > 1) {
            line(GravityTitle);
            newline();
            line(short(GravityHeading + (sg ? 2 : 0) + (r->curve_basis[s] == 2.0f ? 1 : 0)));
            for (int p = 0; p < r->ngravity[s]; ++p) {
                prnmsg(PointLine, double(r->gravity_pct[s][p]), double(r->gravity_value[s][p]));
                newline();
            }
            newline();
        }
        prnmsg(sg ? BulkSg : BulkApi, double(r->bulk_gravity[s]));
        newline();
        newline();
        double sum = 0.0;
        for (int i = 0; i < AssayLightEnds; ++i)
            sum += r->light_amount[s][i];
        if (sum > 0.0) {
            line(LightEnds);
            const short basis =
                r->light_basis[s] >= 1 && r->light_basis[s] <= 4 ? r->light_basis[s] : short(1);
            // Rates are kept in internal units and shown in the user's, as the sheet shows them.
            if (basis == 3 || basis == 4) {
                prnmsg(short(LightEnds + basis),
                       basis == 3 ? Get_Mole_Rate_Str() : Get_Mass_Rate_Str());
                newline();
            } else {
                line(short(LightEnds + basis));
            }
            for (int i = 0; i < nc && i < AssayLightEnds; ++i) {
                const float a = r->light_amount[s][i];
                if (!(a > 0.0f) || cmp[i] == nullptr)
                    continue;
                char name[17] = {};
                std::memcpy(name, cmp[i]->name, 16);
                prnmsg(LightEndLine, name,
                       double(basis == 3   ? Get_Mole_Rate(a)
                              : basis == 4 ? Get_Mass_Rate(a)
                                           : a));
                newline();
            }
        }
    }
}

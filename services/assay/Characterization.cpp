// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The crude assay characterisation: cuts, pseudo-components and the assay streams' flows.
#include "services/assay/Characterization.h"

#include "compdb/dbase/ComponentAccess.h"
#include "compdb/ppx/ppxfiles.h"
#include "compmgmt/ComponentLoad.h"
#include "compmgmt/reflsh.h"
#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/QuantityCodes.h"
#include "engine/ReportWriter.h"
#include "engine/WindowMessageNames.h"
#include "engine/balances.h"
#include "engine/jobpaths.h"
#include "engine/props/CriticalCorrelations.h"
#include "engine/props/Distillation.h"
#include "engine/props/ModelRanges.h"
#include "engine/props/StdLiquidVolume.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/runsummary.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/TableModels.h"
#include "engine/utilities.h"
#include "forms/ReportOutput.h"
#include "platform/Host.h"
#include "platform/WindowMessages.h"
#include "services/assay/AssayEntry.h"
#include "services/assay/CrudeDistribution.h"
#include "services/assay/CrudeImport.h"
#include "services/assay/CurveConversions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double Rankine = 459.67;
constexpr double FtPerBarrelDay = 0.2339417; ///< ft3/h per barrel per day
constexpr double WaterDensity = 62.37116;    ///< lb/ft3 at SG 1
constexpr double InverseWaterDensity = 0.01603305;
constexpr double WaterMolesPerBarrel = 0.8097249; ///< lbmol/h per barrel per day of water
constexpr double BarrelsPerFt3 = 4.2742857;
constexpr short WaterId = 62;
constexpr int MaxCuts = 200;

// Numbered messages.
constexpr short TooManyComponents = 1215;
constexpr short NotCharacterised = 1216;
constexpr short LightEndPointAdded = 1217;
constexpr short CurveHeading = 1218;
constexpr short CurvePoint = 1219;
constexpr short CurveNotRising = 1220;
constexpr short GravityBelowLightEnds = 1221;
constexpr short GravityPoint = 1222;
constexpr short ReportTitle = 1223;
constexpr short CutTableTitle = 1224;
constexpr short CutTableHeading = 1225;
constexpr short CutTableUnits = 1883;
constexpr short CutLine = 1226;
constexpr short FurtherHeading = 1227;
constexpr short FurtherLine = 1228;
constexpr short FurtherUnits = 2193;
constexpr short TooFewPoints = 1229;
constexpr short TemperatureNotPositive = 1230;
constexpr short GravityNotPositive = 1231;
constexpr short NoGravity = 1232;
constexpr short NoRanges = 1233;
constexpr short CurveFalls = 1244;
constexpr short NegativeLightEnd = 1251;
constexpr short LightEndsFillTheStream = 1252;
constexpr short NoCut = 1253;
constexpr short NoHydrocarbon = 1258;
constexpr short HeavyLightEnd = 4231;
/// The normal boiling point above which a light end is warned of (R): the freezing point of water.
constexpr float LightEndBoilingLimit = 491.0f;
constexpr short NoWater = 1728;

double interp(double x, int n, const float* xs, const float* ys)
{
    float y = 0.0f;
    quafit(x, &y, short(n), const_cast<float*>(xs), const_cast<float*>(ys));
    return y;
}

/// The specific gravity at 50 % of stream s's gravity curve (its values in API).
double gravityCurveMidSg(const ASSAY_INPUT& r, int s)
{
    float sg[AssayCurvePoints] = {};
    for (int p = 0; p < r.ngravity[s] && p < AssayCurvePoints; ++p)
        sg[p] = tosg(r.gravity_value[s][p]);
    return interp(50.0, std::min<int>(r.ngravity[s], AssayCurvePoints), r.gravity_pct[s], sg);
}

short waterPosition()
{
    return CompPosition(WaterId, idcom, nc);
}

/// The properties of one cut.
struct Cut
{
    double tb = 0; ///< normal boiling point [F]
    double sg = 0, api = 0, mw = 0, tc = 0, pc = 0, kw = 0, omega = 0;
    float further[6] = {};                  ///< the outputs of misc
    double mass = 0, volume = 0, moles = 0; ///< totals over the streams
    int significant = 0;                    ///< streams for which the cut was significant
};

void cutProperties(Cut& c, const ASSAY_INPUT& r)
{
    float tc = 0, pc = 0, omega = 0;
    tccorr(r.crit_method, c.tb, c.api, &tc);
    pccorr(r.crit_method, c.tb, c.api, &pc);
    c.tc = tc;
    c.pc = pc;
    c.kw = std::pow(c.tb + Rankine, 0.33333) / c.sg;
    omgcorr(short(r.crit_method == 3 ? 2 : 1), c.tb, c.tc, c.pc, c.kw, &omega);
    c.omega = omega;
    ::misc(c.tb, c.mw, c.api, c.tc, c.pc, c.kw, c.further);
}

/// The stream's TBP curve [F] by percent, from its assay curve (converted once).
struct TbpCurve
{
    int n = 0;
    float pct[AssayCurvePoints + 13] = {};
    float temp[AssayCurvePoints + 13] = {};
};

TbpCurve tbpOf(const ASSAY_INPUT& r, int s)
{
    TbpCurve c;
    short n = r.ncurve[s];
    float pct[AssayCurvePoints], temp[AssayCurvePoints];
    std::copy(r.curve_pct[s], r.curve_pct[s] + AssayCurvePoints, pct);
    std::copy(r.curve_temp[s], r.curve_temp[s] + AssayCurvePoints, temp);
    curve_to_tbp(r.curve_type[s], &n, pct, temp, c.pct, c.temp, r.curve_pressure[s]);
    c.n = n;
    return c;
}

/// The percent of the TBP curve at temperature t [F]. The points of a flat part of the curve
/// count as one, at the part's first percent below t and at its last percent from t on.
double percentAt(double t, const TbpCurve& c)
{
    float temps[AssayCurvePoints + 13], pcts[AssayCurvePoints + 13];
    short n = 0;
    for (int k = 0; k < c.n; ++k) {
        if (n > 0 && c.temp[k] == temps[n - 1]) {
            if (t >= temps[n - 1])
                pcts[n - 1] = c.pct[k];
            continue;
        }
        temps[n] = c.temp[k];
        pcts[n++] = c.pct[k];
    }
    float at = 0.0f;
    quafit_percent(t, &at, n, temps, pcts);
    return at;
}

void printMessage(short n)
{
    prnmsg(n);
    newline();
}

} // namespace

float rate_to_bpsd(double rate, short code)
{
    static const double factor[4] = {1.0, 24.0, 6.28956, 150.94943};
    return code >= 1 && code <= 4 ? float(rate * factor[code - 1]) : float(rate);
}

double rate_to_lb_per_hour(double rate, short code)
{
    switch (code) {
    case 5:
        return rate / 24.0;
    case 7:
        return rate * 2.20462 / 24.0;
    case 8:
        return rate * 2.20462;
    default:
        return rate;
    }
}

void sort_values(float* values, short count, short descending)
{
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (int i = 0; i + 1 < count && !swapped; ++i)
            for (int j = i + 1; j < count; ++j) {
                const bool outOfOrder =
                    descending != 0 ? values[j] > values[i] : values[j] < values[i];
                if (outOfOrder) {
                    std::swap(values[i], values[j]);
                    swapped = true;
                    break;
                }
            }
    }
}

namespace tav {

void newAssayDefaults(ASSAY_INPUT& r, bool poundUnits)
{
    r.mw_method = r.crit_method = r.d86_method = 1;
    for (int s = 0; s < AssayStreams; ++s) {
        r.gravity_type[s] = poundUnits ? 1 : 2;
        r.rate_unit[s] = poundUnits ? 1 : 4;
        r.light_basis[s] = 1;
        r.curve_basis[s] = 1.0f;
        r.curve_type[s] = 3;
    }
    r.nrange = 3;
    const float starts[3] = {559.67f, 1259.67f, 1659.67f};
    const float ends[3] = {1259.67f, 1659.67f, 2059.67f};
    const short cuts[3] = {28, 8, 4};
    for (int k = 0; k < 3; ++k) {
        r.range_start[k] = starts[k];
        r.range_end[k] = ends[k];
        r.range_cuts[k] = cuts[k];
    }
}

std::vector<double> assayCutPoints(const ASSAY_INPUT& r, double T0, double Tend)
{
    std::vector<double> cuts;
    double start = T0;
    for (int k = 0; k < r.nrange; ++k) {
        double E = r.range_end[k];
        const int n = r.range_cuts[k];
        // A range without cuts, or one that ends below the start, gives no cut.
        if (n < 1 || E <= start)
            continue;
        const double width = (E - start) / n;
        if (E > Tend)
            E = Tend;
        if (start > Tend)
            break;
        const int nPrime = int((E - start) / width + 0.6);
        if (nPrime < 1)
            break;
        const double w = (E - start) / nPrime;
        for (int j = nPrime - 1; j >= 0; --j)
            cuts.push_back(E - w / 2 - j * w);
        start = E;
        if (E == Tend)
            break;
    }
    return cuts;
}

} // namespace tav

short run_assay_input(ASSAY_INPUT* record, AssayStreamOptions* options)
{
    ASSAY_INPUT& r = *record;
    const short read = read_assay_files(record, options);
    if (read == 2)
        return 1;
    if (read == 1)
        tav::newAssayDefaults(r, std::strcmp(Get_Mass_Str(), "lb") == 0);
    // The light ends are the job's components that are not assay pseudo-components.
    r.nlight = 0;
    for (int i = 0; i < nc && r.nlight < AssayLightEnds; ++i)
        if (!is_pseudo_component(idcom[i]))
            r.light_ids[r.nlight++] = idcom[i];
    // The user enters or changes the assay; backing out leaves the files as they were.
    if (tav::enterAssay(r, *options, read == 1) == AssayEntry::Cancelled)
        return AssayInputCancelled;
    // Streams that name a crude of the assay database take their assay from it.
    tav::CrudeDatabaseCheck check;
    for (int s = 0; s < r.nstream; ++s)
        if (options->crude_number[s] > 0)
            (void)tav::importCrudeAssay(r, *options, s, check);
    (void)write_assay_files(record, options);

    short result = 0;
    for (int s = 0; s < r.nstream; ++s) {
        if (options->crude_number[s] <= 0)
            continue;
        for (int i = 0; i < r.nlight; ++i) {
            if (idcom[i] == WaterId || r.light_amount[s][i] < 0.000001f)
                continue;
            if (cmp[i] != nullptr && cmp[i]->tb > LightEndBoilingLimit) {
                char name[17] = {};
                std::memcpy(name, cmp[i]->name, 16);
                prnmsg(HeavyLightEnd, int(r.stream_ids[s]), name,
                       tav::jobUnitText(LightEndBoilingLimit, 2, 6).c_str());
                newline();
            }
        }
    }
    new_api = r.d86_method;
    int cuts = 0;
    for (int k = 0; k < r.nrange; ++k) {
        r.range_start[k] = float(r.range_start[k] - Rankine);
        r.range_end[k] = float(r.range_end[k] - Rankine);
        cuts += r.range_cuts[k];
    }
    if (r.nlight + cuts > MaxCuts) {
        printMessage(TooManyComponents);
        result = 1;
    }
    for (int s = 0; s < r.nstream; ++s) {
        if (r.ncurve[s] < 3) {
            prnmsg(TooFewPoints, int(r.stream_ids[s]));
            newline();
            result = 1;
        }
        // A curve read from the files must rise as the sheet's curves do.
        if (tav::distillationCurveFalls(r.curve_pct[s], r.curve_temp[s], r.ncurve[s])) {
            prnmsg(CurveFalls, int(r.stream_ids[s]));
            newline();
            result = 1;
        }
        for (int p = 0; p < r.ncurve[s]; ++p) {
            if (!(r.curve_temp[s][p] > 0.0f)) {
                prnmsg(TemperatureNotPositive, int(r.stream_ids[s]));
                newline();
                result = 1;
            }
            r.curve_temp[s][p] = float(r.curve_temp[s][p] - Rankine);
            r.curve_pct[s][p] = std::clamp(r.curve_pct[s][p], 0.0001f, 100.0f);
        }
    }
    for (int s = 0; s < r.nstream; ++s)
        for (int i = 0; i < r.nlight; ++i)
            if (r.light_amount[s][i] < 0.0f) {
                prnmsg(NegativeLightEnd, int(r.stream_ids[s]));
                newline();
                result = 1;
                break;
            }
    for (int s = 0; s < r.nstream; ++s) {
        r.total_rate[s] = std::max(rate_to_bpsd(r.total_rate[s], r.rate_unit[s]), 0.00000001f);
        r.water_rate[s] = rate_to_bpsd(r.water_rate[s], r.rate_unit[s]);
    }
    for (int s = 0; s < r.nstream; ++s) {
        if (r.gravity_type[s] == 2) {
            for (int p = 0; p < r.ngravity[s]; ++p) {
                if (!(r.gravity_value[s][p] > 0.0001f)) {
                    prnmsg(GravityNotPositive, int(r.stream_ids[s]));
                    newline();
                    return 1;
                }
                r.gravity_value[s][p] = toapi(r.gravity_value[s][p]);
            }
            if (r.bulk_gravity[s] > 0.0f)
                r.bulk_gravity[s] = toapi(r.bulk_gravity[s]);
        }
        if (r.bulk_gravity[s] == 0.0f && r.ngravity[s] <= 1) {
            prnmsg(NoGravity, int(r.stream_ids[s]));
            newline();
            return 1;
        }
    }
    for (int s = 0; s < r.nstream; ++s) {
        if (r.rate_unit[s] <= 4)
            continue;
        // The stream's gravity as the characterisation takes it: the bulk gravity, else the
        // gravity curve's at 50 %.
        const double sg =
            r.bulk_gravity[s] != 0.0f ? tosg(r.bulk_gravity[s]) : gravityCurveMidSg(r, s);
        const double rho = sg * WaterDensity;
        const auto toLbPerHour = [&](double rate) {
            return rate_to_lb_per_hour(rate, r.rate_unit[s]);
        };
        // The total holds the water: the hydrocarbon is the rest, at its own gravity.
        const double water = toLbPerHour(r.water_rate[s]) / WaterDensity / FtPerBarrelDay;
        const double oil =
            (toLbPerHour(r.total_rate[s]) - toLbPerHour(r.water_rate[s])) / rho / FtPerBarrelDay;
        r.total_rate[s] = float(oil + water);
        r.water_rate[s] = float(water);
    }
    for (int s = 0; s < r.nstream; ++s)
        if (!(r.total_rate[s] > r.water_rate[s])) {
            prnmsg(NoHydrocarbon, int(r.stream_ids[s]));
            newline();
            result = 1;
        }
    if (r.nrange < 1) {
        printMessage(NoRanges);
        result = 1;
    }
    return result;
}

short characterize_assay()
{
    auto record = std::make_unique<ASSAY_INPUT>();
    AssayStreamOptions options;
    ASSAY_INPUT& r = *record;
    const short input = run_assay_input(record.get(), &options);
    if (input == AssayInputCancelled)
        return 1;
    // The input's own errors are on the report already.
    if (input != 0 || r.nstream < 1) {
        printMessage(NotCharacterised);
        return 1;
    }
    const int nlight = r.nlight;
    const short water = waterPosition();

    // Start and end of the boiling range: the heaviest light end, the streams' TBP curves.
    double heaviest = -1e30;
    bool anyLight = false;
    for (int s = 0; s < r.nstream; ++s)
        for (int i = 0; i < nlight; ++i)
            if (i != water && r.light_amount[s][i] > 0.00000001f) {
                float tb = 0.0f;
                tbget(short(i), &tb);
                heaviest = std::max(heaviest, double(tb));
                anyLight = true;
            }
    std::vector<TbpCurve> curves(size_t(r.nstream));
    double Tend = -1000.0, Tstart = 90000.0;
    for (int s = 0; s < r.nstream; ++s) {
        if (r.curve_type[s] == 7)
            r.curve_basis[s] = 1.0f;
        curves[size_t(s)] = tbpOf(r, s);
        const TbpCurve& c = curves[size_t(s)];
        Tend = std::max(Tend, interp(99.99, c.n, c.pct, c.temp));
        Tstart = std::min(Tstart, interp(0.001, c.n, c.pct, c.temp));
    }
    const double T0 = anyLight ? heaviest : Tstart;
    const std::vector<double> points = tav::assayCutPoints(r, T0, Tend);
    if (int(points.size()) + nlight >= MaxCuts + 1 || points.empty()) {
        printMessage(points.empty() ? NoCut : TooManyComponents);
        printMessage(NotCharacterised);
        return 1;
    }
    // (Temperatures in F here.) A curve that boils past the last cut range's end is lumped into
    // the last cut: its material
    // above that end takes the last cut's boiling point, which the streams' curves then print.
    // Said once a stream, naming the curve's end and the last range's.
    double lastEnd = -1e30;
    for (int k = 0; k < r.nrange; ++k)
        if (r.range_cuts[k] > 0)
            lastEnd = std::max(lastEnd, double(r.range_end[k]));
    for (int s = 0; s < r.nstream; ++s) {
        const TbpCurve& c = curves[size_t(s)];
        const double end = interp(100.0, c.n, c.pct, c.temp);
        if (lastEnd > -1e29 && end > lastEnd + 1.0) {
            const double past = 100.0 - interp(lastEnd, c.n, c.temp, c.pct);
            char share[32];
            std::snprintf(share, sizeof share, "%.3g", past);
            const std::string text =
                "Warning: assay stream " + std::to_string(s + 1) + ": its TBP curve reaches " +
                tav::jobUnitText(end + Rankine, 2, 6) + ", past the end of the last cut range, " +
                tav::jobUnitText(lastEnd + Rankine, 2, 6) + ": its " + share +
                " % (by volume) boiling above is lumped into the last cut, whose boiling point "
                "the stream's curves take there; extend the cut ranges to the curve's end.";
            tav::host().printMessage(text);
            tav::noteJobWarning(text);
        }
    }
    // So at the other end: a curve that starts below the first cut range's start has its material
    // below lumped into the first cut, said from 5 % of it on. A curve whose initial point lies
    // below methane's normal boiling point (-258.7 F) is no crude's: its temperatures were likely
    // given in another unit (plain numbers are taken as R). Said once a stream.
    double firstStart = 1e30;
    for (int k = 0; k < r.nrange; ++k)
        if (r.range_cuts[k] > 0)
            firstStart = std::min(firstStart, double(r.range_start[k]));
    constexpr double MethaneBoilingF = -258.7;
    // A curve's first few per cent (its initial point's tail) belong in the first cut.
    constexpr double LumpedFirstShare = 5.0;
    // A temperature [F] in the job's unit alone: the warnings are printed in the job's reports.
    const auto shown = [](double F) {
        std::string text = tav::jobUnitText(F + Rankine, 2, 6);
        const std::size_t beside = text.find(" (");
        return beside == std::string::npos ? text : text.substr(0, beside);
    };
    for (int s = 0; s < r.nstream; ++s) {
        const TbpCurve& c = curves[size_t(s)];
        const double start = interp(0.0, c.n, c.pct, c.temp);
        const std::string who =
            "Warning: assay stream " + std::to_string(s + 1) + ": its TBP curve ";
        const double below = firstStart < 1e29 && start < firstStart - 1.0
                                 ? interp(firstStart, c.n, c.temp, c.pct)
                                 : 0.0;
        if (below >= LumpedFirstShare) {
            char share[32];
            std::snprintf(share, sizeof share, "%.3g", below);
            const std::string text =
                who + "starts at " + shown(start) + ", below the start of the first cut range, " +
                shown(firstStart) + ": its " + share +
                " % (by volume) boiling below is lumped into the first cut; extend the cut ranges "
                "to the curve's start.";
            tav::host().printMessage(text);
            tav::noteJobWarning(text);
        }
        // The D86 points entered beyond the range of the conversion that made the TBP curve;
        // the D1160 and D2887 points beyond the scope of their test.
        const short curve = r.curve_type[s];
        const bool d86 = curve == 1, d2887 = curve == 7;
        const tav::ModelRange* testRow =
            d86 ? tav::modelRange(tav::ModelFamily::Distillation, r.d86_method)
                : tav::modelRange(tav::ModelFamily::DistillationTest, curve);
        const char* test = d86 ? "D86" : d2887 ? "D2887" : "D1160";
        if (const tav::ModelRange* row = testRow; row && row->hiK > 0.0) {
            const double topF = row->hiK * 1.8 - Rankine;
            int at = -1;
            for (int k = 0; k < r.ncurve[s] && k < AssayCurvePoints; ++k)
                if (r.curve_temp[s][k] > topF &&
                    (at < 0 || r.curve_temp[s][k] > r.curve_temp[s][at]))
                    at = k;
            if (at >= 0) {
                char percent[32];
                std::snprintf(percent, sizeof percent, "%.3g", double(r.curve_pct[s][at]));
                const std::string text = "Warning: assay stream " + std::to_string(s + 1) +
                                         ": its " + test + " curve at " + percent + " %, " +
                                         shown(r.curve_temp[s][at]) +
                                         ", lies beyond the range of the " + row->name + " (" +
                                         test + " temperatures to " + shown(topF) + ", " +
                                         row->basis + "); its TBP curve there is extrapolated.";
                tav::host().printMessage(text);
                tav::noteJobWarning(text);
            }
        }
        if (start < MethaneBoilingF) {
            const std::string text =
                who + "starts at " + shown(start) +
                ", below the normal boiling point of methane (" + shown(MethaneBoilingF) +
                "), where no crude boils: were its temperatures given in another unit (plain "
                "numbers are taken as R)?";
            tav::host().printMessage(text);
            tav::noteJobWarning(text);
        }
    }
    std::vector<Cut> cuts(points.size());
    for (size_t p = 0; p < points.size(); ++p)
        cuts[p].tb = points[p];
    std::vector<Cut> splits;
    // The flows of each assay stream by position (light ends, cuts, split cuts).
    std::vector<std::vector<double>> streamFlows(size_t(r.nstream));
    std::vector<double> lightPercent(size_t(r.nstream), 0.0);
    std::vector<double> hydrocarbon(size_t(r.nstream), 0.0);

    for (int s = 0; s < r.nstream; ++s) {
        double H = double(r.total_rate[s]) - r.water_rate[s];
        hydrocarbon[size_t(s)] = H;
        const double W = r.water_rate[s] * WaterMolesPerBarrel;
        double G = r.bulk_gravity[s];
        const bool given = G != 0.0;
        TbpCurve tbpc = curves[size_t(s)];
        int ng = r.ngravity[s];
        float gpct[AssayCurvePoints + 2] = {}, gsg[AssayCurvePoints + 2] = {};
        for (int p = 0; p < ng && p < AssayCurvePoints; ++p) {
            gpct[p] = r.gravity_pct[s][p];
            gsg[p] = tosg(r.gravity_value[s][p]);
        }
        if (ng > 1) {
            if (!given)
                G = toapi(gravityCurveMidSg(r, s));
            if (gpct[ng - 1] < 95.0f) {
                gsg[ng] = float(interp(100.0, ng, gpct, gsg) + 0.15);
                gpct[ng] = 100.0f;
                ++ng;
            }
        }
        const double SGb = tosg(G);
        const double V = H * FtPerBarrelDay;
        const double M = V * SGb * WaterDensity;
        const bool weightBasis = r.curve_basis[s] == 2.0f;

        // Light ends as volume percents of the hydrocarbon.
        double lightMass = 0.0;
        if (water >= 0)
            r.light_amount[s][water] = 0.0f;
        std::vector<double> lightVolPct(size_t(nlight), 0.0);
        for (int i = 0; i < nlight; ++i) {
            const double amount = r.light_amount[s][i];
            const double sgi = cmp[i] ? cmp[i]->sg : 0.0;
            const double mwi = cmp[i] ? cmp[i]->mw : 0.0;
            double m = 0.0;
            switch (r.light_basis[s]) {
            case 2:
                m = M * amount / 100.0;
                break;
            case 3:
                m = amount * mwi;
                break;
            case 4:
                m = amount;
                break;
            default:
                m = V * amount / 100.0 * sgi * WaterDensity;
                break;
            }
            if (i != water)
                lightMass += m;
            lightVolPct[size_t(i)] = r.light_basis[s] == 1  ? amount
                                     : sgi > 0.0 && V > 0.0 ? m / (sgi * WaterDensity) / V * 100.0
                                                            : 0.0;
        }
        const double lightWeightPct = M > 0.0 ? lightMass / M * 100.0 : 0.0;
        double R = 0.0;
        int heavy = -1;
        double heavySG = 0.0;
        for (int i = 0; i < nlight; ++i) {
            if (i == water || idcom[i] == WaterId)
                continue;
            R += lightVolPct[size_t(i)];
            if (lightVolPct[size_t(i)] > 0.00000001) {
                float tb = 0.0f, tbh = 0.0f;
                tbget(short(i), &tb);
                if (heavy >= 0)
                    tbget(short(heavy), &tbh);
                if (heavy < 0 || tb > tbh)
                    heavy = i;
                if (cmp[i])
                    heavySG = std::max(heavySG, double(cmp[i]->sg));
            }
        }
        // The light ends are part of the hydrocarbon: they cannot fill it.
        if (R >= 100.0) {
            prnmsg(LightEndsFillTheStream, int(r.stream_ids[s]), R);
            newline();
            printMessage(NotCharacterised);
            return 1;
        }
        // The heaviest light end's point on the TBP curve.
        if (heavy >= 0 && (r.curve_basis[s] == 1.0f || r.curve_basis[s] == 0.0f)) {
            float tbh = 0.0f;
            tbget(short(heavy), &tbh);
            const double at = R - lightVolPct[size_t(heavy)] / 2.0;
            const bool present =
                std::any_of(tbpc.pct, tbpc.pct + tbpc.n, [&](float p) { return p == float(at); });
            if (!present && tbpc.n < AssayCurvePoints + 13) {
                int k = 0;
                while (k < tbpc.n && tbpc.pct[k] <= at)
                    ++k;
                for (int j = tbpc.n; j > k; --j) {
                    tbpc.pct[j] = tbpc.pct[j - 1];
                    tbpc.temp[j] = tbpc.temp[j - 1];
                }
                tbpc.pct[k] = float(at);
                tbpc.temp[k] = tbh;
                ++tbpc.n;
                printMessage(LightEndPointAdded);
                prnmsg(CurveHeading, Get_Temperature_Str());
                newline();
                for (int j = 0; j < tbpc.n; ++j) {
                    prnmsg(CurvePoint, double(tbpc.pct[j]),
                           double(Get_Temperature(tbpc.temp[j] + Rankine)));
                    newline();
                }
                for (int j = 1; j < tbpc.n; ++j)
                    if (!(tbpc.temp[j] > tbpc.temp[j - 1])) {
                        prnmsg(CurveNotRising, int(r.stream_ids[s]));
                        newline();
                    }
            }
        }
        if (ng > 1 && r.curve_basis[s] != 2.0f) {
            if (heavySG > 0.0 && R < gpct[0]) {
                if (toapi(heavySG) >= toapi(gsg[0])) {
                    for (int j = ng; j > 0; --j) {
                        gpct[j] = gpct[j - 1];
                        gsg[j] = gsg[j - 1];
                    }
                    gpct[0] = float(R);
                    gsg[0] = float(heavySG);
                    ++ng;
                } else {
                    printMessage(GravityBelowLightEnds);
                    prnmsg(GravityPoint, R, double(toapi(heavySG)));
                    newline();
                }
            }
        }
        float tbp13s[13];
        for (int i = 0; i < 13; ++i)
            tbp13s[i] = float(interp(volpct[i], tbpc.n, tbpc.pct, tbpc.temp));
        std::copy(tbp13s, tbp13s + 13, tbp13);
        tbptod86();
        // The light ends' share of the hydrocarbon volume, whatever the curve's basis.
        const double lightVolumePercent = R;
        if (weightBasis)
            R = lightWeightPct;

        // Cut volume (or weight) percents between the boundaries of the cuts. Each cut lies in
        // the middle of its own slice of its range, and the first slice starts at the start of
        // the boiling range: every upper boundary is the lower one mirrored about the cut.
        const size_t nCuts = cuts.size();
        std::vector<double> pct(nCuts, 0.0);
        double upper = T0;
        double before = 0.0;
        for (size_t p = 0; p < nCuts; ++p) {
            upper = 2.0 * cuts[p].tb - upper;
            const double boundary = std::min(upper, double(tbp13s[12]));
            if (p + 1 == nCuts) {
                pct[p] = std::max(100.0 - R - before, 0.0);
                break;
            }
            const double at = percentAt(boundary, tbpc);
            const double v = at - R - before;
            pct[p] = v < 0.0 || !(at > R) ? 0.0 : v;
            before += pct[p];
        }
        // Cut gravities: a constant Watson factor, or the gravity curve.
        std::vector<double> sg(nCuts), mw(nCuts), mass(nCuts), moles(nCuts);
        const auto fromGravityCurve = [&] {
            for (size_t p = 0; p < nCuts; ++p) {
                sg[p] = interp(percentAt(cuts[p].tb, tbpc), ng, gpct, gsg);
            }
        };
        if (ng < 2) {
            float vabp = 0.0f, meabp = 0.0f;
            vabpx(astm13, &vabp);
            mabpx(astm13, vabp, &meabp);
            const double kw = std::pow(meabp + Rankine, 0.3333) / SGb;
            for (size_t p = 0; p < nCuts; ++p)
                sg[p] = std::pow(cuts[p].tb + Rankine, 0.3333) / kw;
        } else {
            fromGravityCurve();
        }
        // Light-end moles; the hydrocarbon light ends' volume, mass and moles.
        std::vector<double> lightMoles(size_t(nlight), 0.0);
        double lightVol = 0.0, lightM = 0.0, lightN = 0.0;
        for (int i = 0; i < nlight; ++i) {
            if (i == water || idcom[i] == WaterId) {
                lightMoles[size_t(i)] = W;
                continue;
            }
            const double sgi = cmp[i] ? cmp[i]->sg : 0.0;
            const double mwi = cmp[i] ? cmp[i]->mw : 0.0;
            const double vol = V * lightVolPct[size_t(i)] / 100.0;
            const double m = vol * sgi * WaterDensity;
            lightMoles[size_t(i)] = mwi > 0.0 ? m / mwi : 0.0;
            lightVol += vol;
            lightM += m;
            lightN += lightMoles[size_t(i)];
        }
        // Gravity balance: the cuts' mass over the hydrocarbon volume gives the bulk gravity.
        for (int i = 0;;) {
            double totalMass = lightM, volumeSum = lightVol;
            for (size_t p = 0; p < nCuts; ++p) {
                sg[p] = tosg(toapi(sg[p]));
                if (weightBasis) {
                    mass[p] = M * pct[p] / 100.0;
                    volumeSum += mass[p] / (sg[p] * WaterDensity);
                } else {
                    mass[p] = V * pct[p] / 100.0 * sg[p] * WaterDensity;
                }
                float m = 0.0f;
                mwcorr(r.mw_method, cuts[p].tb, toapi(sg[p]), &m);
                mw[p] = m;
                moles[p] = m > 0.0f ? mass[p] / m : 0.0;
                totalMass += mass[p];
            }
            const double SGc = totalMass / (weightBasis ? volumeSum : V) * InverseWaterDensity;
            const auto scale = [&] {
                for (double& g : sg)
                    g *= SGb / SGc;
            };
            if (!(SGc > 0.0) || std::fabs(SGb - SGc) / SGb < 0.0001 || i > 8 || (ng > 1 && !given))
                break;
            if (ng <= 1) {
                scale();
                ++i;
                continue;
            }
            if (gpct[ng - 2] > 85.0f || i > 7) {
                // The gravity curve cannot move further: the cut gravities are scaled, and
                // scaled again until the bulk gravity is met (the light ends do not scale), with
                // the masses and moles of the scaled gravities.
                scale();
                ng = 1;
                i = 0;
                continue;
            }
            ++i;
            const double d = std::max((gpct[ng - 1] - gpct[ng - 2]) / 100.0, 0.01);
            gsg[ng - 1] = float(std::min(gsg[ng - 1] + 2.0 * (SGb - SGc) / d, 1.4));
            if (toapi(gsg[ng - 1]) < -25.0f || i > 5) {
                i = 0;
                ng = 1;
                scale();
            } else {
                fromGravityCurve();
            }
        }
        // A stream given by its mass and a gravity curve alone: its volume came from the curve's
        // gravity at 50 %, its gravity is the one its cuts make up. Its volume is the one that
        // holds its mass at that gravity (light ends, cuts and their flows in proportion).
        if (!given && ng > 1 && r.rate_unit[s] > 4 && !weightBasis) {
            double totalMass = lightM;
            for (double m : mass)
                totalMass += m;
            const double f = totalMass > 0.0 ? M / totalMass : 1.0;
            H *= f;
            hydrocarbon[size_t(s)] = H;
            for (int i = 0; i < nlight; ++i)
                if (i != water && idcom[i] != WaterId)
                    lightMoles[size_t(i)] *= f;
            for (size_t p = 0; p < nCuts; ++p) {
                mass[p] *= f;
                moles[p] *= f;
            }
        }
        for (size_t p = 0; p < nCuts; ++p) {
            cuts[p].sg = sg[p];
            cuts[p].api = toapi(sg[p]);
            cuts[p].mw = mw[p];
            cutProperties(cuts[p], r);
        }
        // Flows of the stream: light ends, then the cuts; cuts shared with an earlier stream
        // become the stream's own when it asks for them.
        double total = W;
        for (int i = 0; i < nlight; ++i)
            if (i != water && idcom[i] != WaterId)
                total += lightMoles[size_t(i)];
        for (double m : moles)
            total += m;
        std::vector<double> flows(size_t(nlight) + nCuts + splits.size(), 0.0);
        for (int i = 0; i < nlight; ++i)
            flows[size_t(i)] = lightMoles[size_t(i)];
        for (size_t p = 0; p < nCuts; ++p) {
            if (total > 0.0 && moles[p] > 0.001 * total)
                ++cuts[p].significant;
            flows[size_t(nlight) + p] = moles[p];
        }
        if (options.own_cuts[s] != 0) {
            for (size_t p = 0; p < nCuts; ++p) {
                if (cuts[p].significant <= 1 || !(moles[p] > 0.001 * total) ||
                    nlight + int(nCuts + splits.size()) >= MaxCuts)
                    continue;
                Cut split = cuts[p];
                split.tb = cuts[p].tb + double(splits.size() + 1) * 0.001;
                split.mass = split.volume = split.moles = 0.0;
                split.mass = moles[p] * mw[p];
                split.volume = weightBasis
                                   ? moles[p] * mw[p] / (sg[p] * WaterDensity) * BarrelsPerFt3
                                   : pct[p] / 100.0 * H;
                split.moles = moles[p];
                split.significant = 1;
                splits.push_back(split);
                flows.push_back(moles[p]);
                flows[size_t(nlight) + p] = 0.0;
                moles[p] = 0.0;
                pct[p] = 0.0;
                cuts[p].significant = 1;
            }
        }
        for (size_t p = 0; p < nCuts; ++p) {
            cuts[p].mass += moles[p] * mw[p];
            cuts[p].volume += weightBasis
                                  ? moles[p] * mw[p] / (sg[p] * WaterDensity) * BarrelsPerFt3
                                  : pct[p] / 100.0 * H;
            cuts[p].moles += moles[p];
        }
        streamFlows[size_t(s)] = flows;
        lightPercent[size_t(s)] = lightVolumePercent;
    }

    // The split cuts join the list; each cut's properties from its totals over the streams.
    cuts.insert(cuts.end(), splits.begin(), splits.end());
    for (Cut& c : cuts) {
        if (c.moles > 0.0)
            c.mw = c.mass / c.moles;
        if (c.mass > 0.0 && c.volume > 0.0) {
            c.sg = c.mass / (c.volume * FtPerBarrelDay) * InverseWaterDensity;
            c.api = toapi(c.sg);
            cutProperties(c, r);
        }
    }

    // Report.
    newline();
    prnmsg(ReportTitle, infile);
    newline();
    printMessage(CutTableTitle);
    printMessage(CutTableHeading);
    prnmsg(CutTableUnits, Get_Temperature_Str(), Get_Temperature_Str(), Get_Pressure_Str());
    newline();
    for (const Cut& c : cuts) {
        prnmsg(CutLine, int(Get_Temperature(c.tb + Rankine)), c.api,
               double(Get_Temperature(c.tc + Rankine)), double(Get_Pressure(c.pc)), c.omega, c.mw,
               c.kw);
        newline();
    }
    newline();
    printMessage(FurtherHeading);
    // In the report's units: the critical volume per mole in its liquid-volume and amount units,
    // the solubility parameter in its own, the ideal-gas Cp coefficients (T in K) in its molar
    // heat capacity; the liquid volume constant is the correlations' own constant.
    const double perMole = double(Get_Eng_Field(1.0, 31));
    const std::string volumeUnit = std::string(Get_Liq_Vol_Str()) + "/" + Get_Eng_Str(31);
    prnmsg(FurtherUnits, Get_Temperature_Str(), volumeUnit.c_str(), Get_Solub_Str(),
           Get_Molar_Cp_Str());
    newline();
    for (const Cut& c : cuts) {
        prnmsg(FurtherLine, int(Get_Temperature(c.tb + Rankine)),
               double(Get_Liq_Vol(c.further[0])) / perMole, double(Get_Solub(c.further[1])),
               double(c.further[2]), double(Get_Molar_Cp(c.further[3])),
               double(Get_Molar_Cp(c.further[4])), double(Get_Molar_Cp(c.further[5])));
        newline();
    }
    newline();

    // The pseudo-components in the job's component database, and the new component list.
    Prepare_COMPDB();
    for (int id = 5001; id <= 5200; ++id)
        if (CompExists(short(id)))
            DeleteCompPPData(id);
    CloseOut_COMPDB();
    Prepare_COMPDB();
    std::vector<short> ids(r.light_ids, r.light_ids + nlight);
    for (size_t p = 0; p < cuts.size(); ++p) {
        const Cut& c = cuts[p];
        CP_RECORD cp {};
        cp.mw = float(c.mw);
        cp.tc = float(c.tc + Rankine);
        cp.pc = float(c.pc);
        cp.vc = c.further[0];
        cp.tb = float(c.tb + Rankine);
        cp.solpar = c.further[1];
        cp.lvc = c.further[2];
        cp.ighc[0] = c.further[3];
        cp.ighc[1] = c.further[4];
        cp.ighc[2] = c.further[5];
        cp.omega = float(c.omega);
        cp.watsonk = float(c.kw);
        cp.mabp = float(c.tb + Rankine);
        cp.api = float(c.api);
        cp.sg = float(c.sg);
        cp.groups[0][0] = std::int32_t(c.mw / 14.0);
        if (cp.groups[0][0] > 0) {
            cp.ngroups = 1;
            cp.groups[0][1] = 2;
        }
        char name[17];
        std::memset(cp.name, ' ', sizeof cp.name);
        std::snprintf(name, sizeof name, "NBP%d%s", int(Get_Temperature(c.tb + Rankine)),
                      Get_Temperature_Str());
        name[15] = '\0';
        std::memcpy(cp.name, name, std::strlen(name) + 1);
        const short id = short(5001 + p);
        CHEMC_RECORD chem {};
        COMP_MISC other {};
        ION_DATA ion {};
        Write_PP_Data(&cp, &chem, &other, &ion, id);
        ids.push_back(id);
    }
    CloseOut_COMPDB();
    nc = short(ids.size());
    std::copy(ids.begin(), ids.end(), idcom);
    Update_Component_List(ids.data(), nc);
    dbase(0, -1);

    // The assay streams' flows; the cut flows carry the hydrocarbon volume less the light ends.
    for (int s = 0; s < r.nstream; ++s) {
        SBUFFER rec;
        if (Get_Stream_Rec(&rec, r.stream_ids[s]) != 0)
            continue;
        const std::vector<double>& f = streamFlows[size_t(s)];
        std::fill(rec.comp_flow, rec.comp_flow + 200, 0.0f);
        for (size_t i = 0; i < f.size() && i < 200; ++i)
            rec.comp_flow[i] = float(f[i]);
        float cutsOnly[200] = {};
        for (int i = nlight; i < nc; ++i)
            cutsOnly[i] = rec.comp_flow[i];
        float vol = 0.0f;
        bpsd(cutsOnly, &vol);
        const double wanted = hydrocarbon[size_t(s)] * (1.0 - lightPercent[size_t(s)] / 100.0);
        if (vol > 0.0f)
            for (int i = 0; i < nc; ++i)
                if (is_pseudo_component(idcom[i]))
                    rec.comp_flow[i] = float(rec.comp_flow[i] * wanted / vol);
        double total = 0.0;
        for (int i = 0; i < nc; ++i)
            total += rec.comp_flow[i];
        if (nc > 0 && rec.comp_flow[nc - 1] < 0.000001 * total) {
            rec.comp_flow[nc - 1] = 0.0f;
            total = 0.0;
            for (int i = 0; i < nc; ++i)
                total += rec.comp_flow[i];
        }
        rec.total_flow = float(total);
        Put_Stream_Rec(&rec, r.stream_ids[s]);
        reflsh(r.stream_ids[s]);
    }
    // The database's property curves over the components of the streams that have them.
    tav::distributeCrudeProperties(r, options);
    return 0;
}

short characterizeJobAssay(bool show)
{
    if (nc <= 0 || waterPosition() < 0) {
        char text[120] = {};
        Get_Stri(NoWater, text);
        const std::string prompt = std::string(text) + "\nDo you wish to continue?";
        if (tav::host().messageBox(prompt, "Assay", tav::MbYesNo | tav::MbIconQuestion) !=
            tav::IdYes)
            return 1;
    }
    const int destination = Get_Rpt_Dest();
    Set_Rpt_Dest(83);
    Open_Report(reinterpret_cast<RptHeaderFn>(&newpage_header), nullptr);
    const short result = characterize_assay();
    // Not shown, the report is closed without a viewer.
    if (!show)
        Set_Rpt_Dest('N');
    Close_Report();
    Set_Rpt_Dest(destination);
    return result;
}

void assay_characterization()
{
    // The job's components and assay streams changed: the job asks to be saved.
    if (characterizeJobAssay(true) == 0) {
        SetFlowsheetModifiedFlag(1);
        tav::sendWindowMessage(UWM_SETFLOWSHEETDOC_DIRTY, 0, 0);
    }
}

std::vector<short> tav::uncharacterisedAssayStreams()
{
    auto record = std::make_unique<ASSAY_INPUT>();
    AssayStreamOptions options;
    std::vector<short> ids;
    if (read_assay_files(record.get(), &options) != 0)
        return ids;
    // The characterisation puts its cuts (ids 5001 on) into the component list.
    bool cuts = false;
    for (int i = 0; i < std::clamp<int>(nc, 0, 200); ++i)
        cuts = cuts || is_pseudo_component(idcom[i]) != 0;
    for (int s = 0; s < std::clamp<int>(record->nstream, 0, AssayStreams); ++s) {
        SBUFFER stream;
        const short id = record->stream_ids[s];
        if (id > 0 && (!cuts || Get_Stream_Rec(&stream, id) != 0 || !(stream.total_flow > 0.0f)))
            ids.push_back(id);
    }
    return ids;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/aircooler/Design.h"

#include "basekit/MsgBoxes.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/jobpaths.h"
#include "engine/launch.h"
#include "exchangers/aircooler/AirCoolerCase.h"
#include "exchangers/aircooler/Rating.h"
#include "exchangers/common/RootFinder.h"
#include "forms/MsgWindow.h"
#include "platform/Files.h"
#include "resources/sharedres/ResourceChain.h"
#include "services/network/ComplexOptimizer.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace tav::aircool {
namespace {

constexpr int MaxIterations = 100;

/// The rows of the design log and the design log's file name.
const char* const DesignLogName = "design.dat";

void setBayWidth(AirCase& c, double W)
{
    ACHX_BUNDLE& b = c.rec.bundle;
    b.width = W / (b.across > 0 ? b.across : 1);
    b.tubesPerRow = int(std::floor(b.width * 12 / c.rec.tube.pitch - 0.5));
    c.rec.tube.totalTubes = short(b.tubesPerRow * b.rows);
}

void setBayLength(AirCase& c, double L)
{
    c.rec.tube.length = L / (c.rec.bundle.along > 0 ? c.rec.bundle.along : 1);
}

void setPasses(AirCase& c, int np)
{
    c.rec.tube.passes = short(np);
}

/// The fouling solve in progress.
struct FoulingState
{
    AirCase* c = nullptr;
    int count = 0;
};

FoulingState& fouling()
{
    static FoulingState s;
    return s;
}

void foulingWithSlope(double total, double* value, double* slope, double lo, double hi)
{
    const double lower = std::fmin(lo, hi), upper = std::fmax(lo, hi);
    *value = FoulingResidual(total);
    const double s = 0.005 * total;
    if (s == 0.0)
        *slope = (FoulingResidual(total + 1e-6) - *value) / 1e-6;
    else if (total - s < lower)
        *slope = (FoulingResidual(total + s) - *value) / s;
    else if (total + s > upper)
        *slope = (*value - FoulingResidual(total - s)) / s;
    else
        *slope = (FoulingResidual(total + s) - FoulingResidual(total - s)) / (2 * s);
    FoulingState& f = fouling();
    ++f.count;
    char line[40];
    std::snprintf(line, sizeof line, "Iteration %d", f.count);
    Display_One_Line_Message(line);
}

std::string foulingText(unsigned id, double total)
{
    char text[200];
    std::snprintf(text, sizeof text, tav::res::loadString(id).c_str(), double(Get_FoulF(total)));
    return text;
}

} // namespace

int ReduceTubePasses(int* np, const AirCase& c)
{
    if (0.75 * c.rec.general.allowedDp > c.rec.results.tubeDpFric)
        return 0;
    if (*np == 1)
        return 2;
    static const std::vector<int> lists[] = {
        {6, 3, 2, 1}, {8, 4, 2, 1}, {10, 5, 2, 1}, {12, 6, 4, 3, 2, 1}};
    const int rows = c.rec.bundle.rows;
    switch (rows) {
    case 2:
    case 3:
    case 5:
    case 7:
    case 9:
    case 11:
        *np = 1;
        break;
    case 4:
        *np = *np / 2;
        break;
    case 6:
    case 8:
    case 10:
    case 12: {
        const std::vector<int>& list = lists[rows == 6 ? 0 : rows == 8 ? 1 : rows == 10 ? 2 : 3];
        std::size_t i = 0;
        while (i < list.size() && list[i] != *np)
            ++i;
        *np = i < list.size() ? list[i + 1 < list.size() ? i + 1 : i] : list[0];
        break;
    }
    default:
        break;
    }
    return 1;
}

int WidenBay(double* W, const AirCase& c)
{
    if (0.75 * c.rec.general.allowedDp > c.rec.results.tubeDpFric)
        return 0;
    if (*W > 20)
        return 2;
    *W += 2;
    return 1;
}

int LengthenBay(double* L, const AirCase& c, double W)
{
    if (c.rec.results.areaRequired < c.rec.results.areaEffective)
        return 0;
    const double l = *L;
    if ((W > 11 && l > 41) || (W < 6.1 && l > 2 * W + 1) || (W > 7 && W < 9 && l > 25) ||
        (W > 9 && W < 11 && l > 33))
        return 2;
    *L += 2;
    return 1;
}

int WidenSquareBay(double* W, const AirCase& c)
{
    if (c.rec.results.areaRequired < c.rec.results.areaEffective)
        return 0;
    if (*W > 21)
        return 2;
    *W += 2;
    return 1;
}

void RecordDesignStep(int row, DesignLogRow* rows, const AirCase& c)
{
    const ACHX_RESULTS& r = c.rec.results;
    DesignLogRow& d = rows[row];
    d.iteration = row;
    d.excess =
        r.areaRequired != 0 ? 100 * (r.areaEffective - r.areaRequired) / r.areaRequired : 0.0;
    d.airCoef = r.airCoef;
    d.tubeCoef = r.tubeCoef;
    d.dPT = r.tubeDpFric;
    d.bayWidth = c.rec.bundle.across * c.rec.bundle.width;
    d.bayLength = c.rec.bundle.along * c.rec.tube.length;
    d.passes = c.rec.tube.passes;
}

bool WriteDesignLog(int count, const DesignLogRow* rows)
{
    GoToJobDir();
    std::FILE* f = tav::openFileToWrite(DesignLogName, "w+");
    if (f == nullptr)
        return false;
    const char* header = "\nIter,   Excess,       aS,       aT,      dPT,     bayW,     bayL, nTP";
    std::fputs(tav::res::loadString(27189).c_str(), f);
    std::fputs(header, f);
    for (int i = 0; i < count; ++i)
        std::fprintf(f, "\n%4d, %8.1f, %8.1f, %8.1f, %8.1f, %8.2f, %8.2f, %2d", rows[i].iteration,
                     rows[i].excess, rows[i].airCoef, rows[i].tubeCoef, rows[i].dPT,
                     rows[i].bayWidth, rows[i].bayLength, rows[i].passes);
    std::fputs(header, f);
    for (unsigned id = 27190; id <= 27197; ++id)
        std::fputs(tav::res::loadString(id).c_str(), f);
    tav::closeWrittenFile(f);
    return true;
}

void BrowseDesignLog()
{
    GoToJobDir();
    Browse_File(DesignLogName, "");
}

int DesignAirCooler(RateFunction rate, AirCase& c)
{
    while_rgs_elec = 1;
    Esc_Calc = 0;
    std::vector<DesignLogRow> log(MaxIterations + 1);
    ACHX_BUNDLE& b = c.rec.bundle;
    double W = 2.0, L = 2.0;
    int np = b.rows;
    setPasses(c, np);
    if (c.airOutSpecified() == 0) {
        const int n = c.points();
        const double Q = std::fabs(c.pp(n - 1).h - c.pp(0).h);
        const double Tmin = std::fmin(c.process.tIn, c.process.tOut);
        const double A =
            Q / ((Tmin - c.air.tIn) * 0.2398) / (c.rec.air.faceVelocity * 3600 * 0.0739065);
        const double side = std::floor(std::sqrt(A)) + 1;
        if (side > 2)
            W = L = side;
    }
    setBayWidth(c, W);
    setBayLength(c, L);
    int result = 0, i = 0;
    bool stopped = false;
    if (rate(c) != 0) {
        result = -1;
    } else {
        for (;;) {
            if (i >= MaxIterations) {
                result = 2;
                break;
            }
            char line[40];
            std::snprintf(line, sizeof line, "Iteration %d", i + 1);
            Display_One_Line_Message(line);
            RecordDesignStep(i, log.data(), c);
            bool changed = false, failed = false, limit = false;
            const int passes = ReduceTubePasses(&np, c);
            int widened = -1;
            if (passes == 1) {
                setPasses(c, np);
                changed = true;
                failed = rate(c) != 0;
            } else if (passes == 2) {
                widened = WidenBay(&W, c);
                if (widened == 1) {
                    np = b.rows;
                    setPasses(c, np);
                    setBayWidth(c, W);
                    changed = true;
                    failed = rate(c) != 0;
                } else if (widened == 2) {
                    AirMessage("Bay width reached the maximum, 20 feet.");
                    limit = true;
                }
            }
            if (!failed && !limit && (passes == 0 || widened == 0)) {
                const int longer = LengthenBay(&L, c, W);
                if (longer == 1) {
                    np = b.rows;
                    setPasses(c, np);
                    setBayLength(c, L);
                    changed = true;
                    failed = rate(c) != 0;
                } else if (longer == 2) {
                    const int wider = WidenSquareBay(&W, c);
                    if (wider == 1) {
                        L = W;
                        setBayLength(c, L);
                        np = b.rows;
                        setPasses(c, np);
                        setBayWidth(c, W);
                        changed = true;
                        failed = rate(c) != 0;
                    } else if (wider == 2) {
                        AirMessage("Bay reached the maximum, 20X40 feet.");
                        limit = true;
                    }
                }
            }
            if (failed || limit) {
                result = -1;
                break;
            }
            if (!changed) {
                result = 0;
                break;
            }
            if (iesc() != 0 || Esc_Calc != 0) {
                stopped = true;
                break;
            }
            ++i;
        }
    }
    RecordDesignStep(i, log.data(), c);
    b.rowsPerPass = c.rec.tube.passes != 0 ? b.rows / c.rec.tube.passes : b.rows;
    WriteDesignLog(i + 1, log.data());
    if (stopped)
        result = 0;
    while_rgs_elec = 0;
    Esc_Calc = 0;
    return result;
}

double FoulingResidual(double total)
{
    AirCase& c = *fouling().c;
    c.rec.general.tubeFouling = total / 2;
    c.rec.general.airFouling = total / 2;
    RateAirCooler(c);
    const ACHX_RESULTS& r = c.rec.results;
    if (r.areaRequired == 0)
        return -101062.0;
    return (r.areaEffective - r.areaRequired) / r.areaRequired;
}

int RateFouling(AirCase& c)
{
    ACHX_GENERAL& g = c.rec.general;
    const double Rt = g.tubeFouling, Ra = g.airFouling;
    g.tubeFouling = g.airFouling = 0;
    RateAirCooler(c);
    if (c.rec.results.areaEffective - c.rec.results.areaRequired < 0) {
        BeepMsgBox(25750, 0, 0, 0);
        g.tubeFouling = Rt, g.airFouling = Ra;
        return 1;
    }
    const int option = g.foulingOption;
    g.foulingOption = 2;
    FoulingState& f = fouling();
    f.c = &c;
    f.count = 0;
    rtNewBis(foulingWithSlope, 10.0, 0.0, 0.005, 1e-6);
    const double T = g.tubeFouling + g.airFouling;
    g.foulingOption = option;
    if (option == 0) {
        if (Ra > T) {
            AirMessage(foulingText(25751, T).c_str());
            g.tubeFouling = Rt, g.airFouling = Ra;
        } else {
            g.tubeFouling = T - Ra, g.airFouling = Ra;
        }
    } else if (option == 1) {
        if (Rt > T) {
            AirMessage(foulingText(25752, T).c_str());
            g.tubeFouling = Rt, g.airFouling = Ra;
        } else {
            g.tubeFouling = Rt, g.airFouling = T - Rt;
        }
    }
    return 0;
}

} // namespace tav::aircool

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Tray conditions from a column profile.
#include "services/internals/TrayProfile.h"

#include "engine/CompData.h"
#include "engine/UnitType.h"
#include "engine/layouts/ColumnParams.h"
#include "engine/props/LiquidViscosity.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/TransportProps.h"
#include "engine/recstore.h"
#include "engine/runsummary.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "platform/FileHandles.h"
#include "services/reports/ColumnStages.h"

#include <cstdio>

using tav::UnitType;

namespace tav {

namespace {

constexpr short NotATrayColumn = 575;
constexpr short NoProfile = 812;

} // namespace

void trayProperties(TrayConditions& c)
{
    c.Wv = fmass(c.y.data());
    c.Wl = fmass(c.x.data());
    float rho = 0.0f;
    vdense(c.y.data(), c.Tv, c.Pv, &rho);
    c.rhoV = rho;
    rho = 0.0f;
    ldense(c.x.data(), c.T, c.P, &rho);
    c.rhoL = rho;
    c.muL = lvisco(c.x.data(), c.T, c.P);
    c.sigma = surften(c.x.data(), c.T, c.P);
    c.mwL = mweight(c.x.data());
}

TrayProfile::~TrayProfile()
{
    if (fd >= 0)
        tav::fileClose(fd);
}

bool TrayProfile::open(short unitId, short step)
{
    id = unitId;
    if (unitId < 1 || Get_Unit_Rec(&unit, unitId) != 0 || !isTrayColumn(unit.type)) {
        prnmsg(NotATrayColumn, int(unitId));
        newline();
        return false;
    }
    stages = int(unit.params[tav::ColumnNumberOfStages]);
    fd = columns::openStageFile(unitId, unit, step, divisor);
    if (fd < 0) {
        prnmsg(NoProfile, int(unitId));
        newline();
        return false;
    }
    if (stages < 1 || check_prof_size(short(fd), nc, short(stages)) != 0) {
        tav::fileClose(fd);
        fd = -1;
        return false;
    }
    return true;
}

bool TrayProfile::stage(
    int s, float& T, float& P, std::vector<float>& V, std::vector<float>& L) const
{
    if (fd < 0 || s < 1 || s > stages)
        return false;
    V.assign(200, 0.0f);
    L.assign(200, 0.0f);
    float third = 0.0f;
    return scale_tray(short(fd), nc, short(s), &T, &P, &third, V.data(), L.data(), divisor) == 0;
}

bool TrayProfile::conditions(int s, TrayConditions& c) const
{
    std::vector<float> V, L;
    float T = 0.0f, P = 0.0f;
    if (!stage(s, T, P, V, L))
        return false;
    c.x = L;
    c.T = T;
    c.P = P;
    if (IsColmBottom(id, short(s)) != 0 || (unit.type != UnitType::TowerPlus && s == stages)) {
        c.y = V;
        c.Tv = T;
        c.Pv = P;
    } else {
        float Tv = 0.0f, Pv = 0.0f;
        if (!stage(s + 1, Tv, Pv, c.y, L))
            return false;
        c.Tv = Tv;
        c.Pv = Pv;
    }
    trayProperties(c);
    return true;
}

std::string floodNote(double percent)
{
    return percent >= 100.0 ? "past flood" : percent >= 80.0 ? "80 percent of flood or above" : "";
}

void notePastFlood(short unit, const std::string& stage, const char* part, double percent)
{
    if (!(percent >= 100.0))
        return;
    char text[200];
    std::snprintf(text, sizeof text,
                  "Warning: column %d, %s: %.1f percent of flood; the %s is past flood and its "
                  "rating does not hold.",
                  int(unit), stage.c_str(), percent, part);
    noteRunWarning(text);
}

} // namespace tav

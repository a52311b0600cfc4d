// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's line sizing of a stream.
#include "previous/legacycalc/thermo/LineSizing.h"

#include "compmgmt/chk_therm.h"
#include "engine/CompData.h"
#include "engine/MessageFile.h"
#include "engine/UpCalls.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/recstore.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/DoSSForm.h"
#include "forms/PickerForms.h"
#include "forms/ReportOutput.h"
#include "platform/Files.h"
#include "previous/legacycalc/EngUnits4.h"
#include "previous/legacycalc/thermo/LinePhases.h"
#include "previous/legacycalc/thermo/PipeSizing.h"
#include "services/sizing/LineCorrelations.h"
#include "services/sizing/LineSizing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace vq4 {

namespace {

constexpr short PickerTitle = 1591;
constexpr double DefaultLiquidDensity = 62.43; // lb/ft3, water at 60 F
constexpr double GallonsPerFt3 = 7.48;

std::string lineFile(short id)
{
    char name[32];
    std::snprintf(name, sizeof name, "$LN%d", int(id));
    return Get_Job_File(name);
}

/// The stored line record of a stream; false when the file is missing or short.
bool readLineRecord(short id, LINE_REC& rec)
{
    const std::string path = tav::resolveCase(lineFile(id));
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        return false;
    const bool whole = std::fread(&rec, sizeof rec, 1, f) == 1;
    std::fclose(f);
    return whole;
}

/// The phases and properties of the stream in the stream buffer; false when it has no flow,
/// temperature or pressure.
bool streamPhases(LinePhases& ph)
{
    SBUFFER& s = *sbuff;
    if (!(s.total_flow > 1e-10f) || !(s.temperature > 0.0f) || !(s.pressure > 0.0f))
        return false;
    std::array<float, 200> species {};
    if (spbuff != nullptr)
        std::copy_n(spbuff->species_flow, 200, species.begin());
    ph = line_phases(s.comp_flow, s.temperature, s.pressure, s.vapor_fraction, s.enthalpy,
                     species.data());
    return true;
}

void printLineReport(short id,
                     const LinePhases& ph,
                     short method,
                     double schedule,
                     float inside,
                     float nominal,
                     float gradient)
{
    const tav::line::LineResults& r = tav::line::lineResults();
    char name[13] = {};
    std::memcpy(name, sbuff->label, 12);
    // Each message ends its own line; a new line separates the blocks.
    newline();
    prnmsg(1430, int(id), name);
    newline();
    prnmsg(1431);
    prnmsg(1433, Get_Mass_Rate_Str(), Get_Visc_Str());
    prnmsg(1434, Get_Mass_Rate(ph.Wv), Get_Visc(ph.muv), Get_Vap_Den(ph.rhov), Get_Vap_Den_Str());
    prnmsg(1435, Get_Mass_Rate(ph.Wl), Get_Visc(ph.mul), Get_Liq_Den(ph.rhol), Get_Liq_Den_Str());
    const bool liquidOnly = !(ph.Wv > 0.0);
    prnmsg(1436, Get_Mass_Rate(ph.Wv + ph.Wl),
           liquidOnly ? Get_Liq_Den(r.mixtureDensity) : Get_Vap_Den(r.mixtureDensity),
           liquidOnly ? Get_Liq_Den_Str() : Get_Vap_Den_Str());
    newline();
    prnmsg(1437);
    if (method == 3) {
        prnmsg(1438);
        prnmsg(1439);
        prnmsg(1440, r.vapourRe, r.vapourF, r.vapourGradient);
        prnmsg(1441, r.liquidRe, r.liquidF, r.liquidGradient);
    }
    newline();
    prnmsg(1442);
    prnmsg(1443, Get_Diameter_Str(), Get_Diameter_Str(), Get_Velocity_Str());
    prnmsg(1444, Get_Diameter(inside), Get_Diameter(nominal), schedule, double(gradient),
           Get_Velocity(r.velocity));
    newline();
    prnmsg(short((method == 3 ? 1445 : 3055) + r.pattern));
}

} // namespace

void RellSizePipe()
{
    tav::BusyScope busy;
    size_pipe();
}

void size_pipe()
{
    char title[100] = {};
    Get_Stri(PickerTitle, title);
    short ids[1] = {0};
    if (Sel_Stream_Ids(ids, 1, title) > 0)
        (void)line_size_stream(ids[0]);
}

float line_size_stream(short id)
{
    LINE_REC rec {};
    short existed = 0;
    const short fd = open_binary(lineFile(id).c_str(), &existed);
    if (fd < 0)
        return 0.0f;
    if (existed == 0 || ::pread(fd, &rec, sizeof rec, 0) != ssize_t(sizeof rec)) {
        rec = {};
        rec.roughness = 0.00015f;
        rec.design = 1.0f;
    }
    (void)Do_SS_Form("LINE", &rec, id, 0, sizeof rec);
    const bool written = ::pwrite(fd, &rec, sizeof rec, 0) == ssize_t(sizeof rec);
    ::close(fd);
    if (!written)
        return 0.0f;
    return line_calc(id);
}

float line_calc(short id)
{
    // Without a job's record buffers there is no stream to read.
    if (id < 1 || sbuff == nullptr)
        return 0.0f;
    LINE_REC rec {};
    if (!readLineRecord(id, rec))
        return 0.0f;
    tav::PreviousEngineRules rules;
    if (!(rec.length > 0.0f))
        rec.length = 100.0f;
    if (!(rec.roughness > 0.0f))
        rec.roughness = 0.00015f;
    const short method = int(rec.method) == 1 ? 6 : 3;
    short mode = short(int(rec.design) + 1);
    if (mode == 4 || mode == 5)
        mode = 0;
    if (mode == 2 && !(rec.allowance > 0.0f))
        return 0.0f;
    const short schedule = short(rec.schedule);

    tav::line::LoadSchTable(std::string(Get_System_Pfx()) + "PSCH.TBL");
    getstm(id);
    short saved[6] = {};
    chk_therm(sbuff->from_unit, &saved[0], &saved[1], &saved[2], &saved[3], &saved[4], &saved[5]);

    LinePhases ph;
    double P = 0.0;
    bool sized = true;
    if (int(rec.source) == 1) {
        ph = {rec.vapourMass,      rec.liquidMass,      rec.vapourDensity,  rec.liquidDensity,
              rec.vapourViscosity, rec.liquidViscosity, rec.surfaceTension, rec.liquidGpm};
        if (!(ph.rhol > 0.0))
            ph.rhol = DefaultLiquidDensity;
        if (!(ph.Wl > 0.0))
            ph.Wl = ph.qliq * 60.0 / GallonsPerFt3 * ph.rhol;
        else if (!(ph.qliq > 0.0))
            ph.qliq = ph.Wl / 60.0 * GallonsPerFt3 / ph.rhol;
        P = rec.inletPressure;
    } else {
        sized = streamPhases(ph);
        P = sbuff->pressure;
    }

    float inside = 0.0f;
    if (sized) {
        float nominal = 0.0f, gradient = 0.0f;
        pipe_size_calc(P, ph.Wv, ph.Wl, ph.rhov, ph.rhol, ph.muv, ph.mul, ph.sigma, ph.qliq, method,
                       mode, schedule, rec.length, rec.roughness, rec.elevation, rec.hazenWilliams,
                       rec.diameter, rec.allowance, &inside, &nominal, &gradient);
        printLineReport(id, ph, method, schedule, inside, nominal, gradient);
    }

    restore_therm(saved[5], saved[0], saved[1], saved[2], saved[3], saved[4]);
    tav::line::FreeSchTable();
    return inside;
}

} // namespace vq4

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Structured packing sections and their export to the packing vendor's workbook.
#include "services/internals/StructuredPacking.h"

#include "basekit/ProductDirs.h"
#include "engine/CompData.h"
#include "engine/QuantityCodes.h"
#include "engine/casefiles.h"
#include "engine/formstate.h"
#include "engine/jobpaths.h"
#include "engine/props/TransportProps.h"
#include "engine/recstore.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/DoSSForm.h"
#include "forms/ReportOutput.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "services/internals/PackedColumnRating.h"
#include "services/internals/SectionEditorRecords.h"
#include "services/internals/TrayProfile.h"
#include "services/internals/TraySections.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

int (*pWriteSpackWorkbook)(const tav::SPACK_EXPORT*, short, const char*) = nullptr;

// Named rather than anonymous: the library's unity build merges anonymous namespaces.
namespace spack_detail {

constexpr short CrudeColumn = 12, TowerColumn = 20, ScdsColumn = 21, BatchColumnType = 50;
constexpr short StructuredKind = 3;

enum Message : short
{
    NotAColumn = 575,
    FirstBeyondColumn = 3306,
    LastBeyondColumn = 3307,
    LastAboveFirst = 3308,
    BadStageRange = 4184,
};

constexpr double KgPerLb = 0.453592, CubicMetrePerCubicFoot = 0.0283168, MetrePerFoot = 0.3048;

/// The template of the vendor workbook in the program folder.
constexpr const char* TemplateName = "sulpak2vq.xlsx";

bool printing()
{
    return PackNoPrint == 0;
}

template <class... Args>
void report(short message, Args... args)
{
    if (!printing())
        return;
    prnmsg(message, args...);
    newline();
}

std::string workbookPath(short unit)
{
    char name[200] = {};
    spack_workbook_name(name, unit);
    return Get_Job_File(name);
}

tav::SPACK_EXPORT::End toSI(const tav::SPackLoads& l)
{
    tav::SPACK_EXPORT::End e;
    e.vapourMass = l.vapourMass * KgPerLb;
    e.liquidMass = l.liquidMass * KgPerLb;
    e.vapourDensity = l.vapourDensity * KgPerLb / CubicMetrePerCubicFoot;
    e.liquidDensity = l.liquidDensity * KgPerLb / CubicMetrePerCubicFoot;
    e.surfaceTension = l.surfaceTension;
    e.vapourViscosity = l.vapourViscosity;
    e.liquidViscosity = l.liquidViscosity;
    return e;
}

/// The loads at stage s: the gross liquid leaving it, and the vapour entering from below (that
/// of s itself on the column's bottom stage). False when the profile has no such stage.
bool loadsAt(const tav::TrayProfile& profile, const TOWR_PRINT& print, int s, tav::SPackLoads& l)
{
    tav::TrayConditions c;
    if (!profile.conditions(s, c))
        return false;
    const double Ln = vadd(c.x.data(), nc);
    float Lg = float(Ln);
    GetGrossLiquid(s, Ln, &print, &Lg);
    if (Ln > 0.0 && double(Lg) != Ln) {
        for (int i = 0; i < nc; ++i)
            c.x[std::size_t(i)] = float(c.x[std::size_t(i)] * (Lg / Ln));
        tav::trayProperties(c);
    }
    l.vapourMass = c.Wv;
    l.liquidMass = c.Wl;
    l.vapourDensity = c.rhoV;
    l.liquidDensity = c.rhoL;
    l.surfaceTension = c.sigma;
    l.liquidViscosity = c.muL;
    l.vapourViscosity = gvisco(c.y.data(), c.Tv, c.Pv);
    return true;
}

/// The checks of a section; false after its message.
bool sectionChecked(const tav::SPACK_SECTION& r, int N)
{
    if (r.firstStage < 1 || r.lastStage < 1) {
        report(BadStageRange, int(r.firstStage), int(r.lastStage), N);
        return false;
    }
    if (r.firstStage > N) {
        report(FirstBeyondColumn, int(r.firstStage), N);
        return false;
    }
    if (r.lastStage > N) {
        report(LastBeyondColumn, int(r.lastStage), N);
        return false;
    }
    if (r.firstStage > r.lastStage) {
        report(LastAboveFirst, int(r.lastStage), int(r.firstStage));
        return false;
    }
    return r.diameterGiven == 0 || r.diameter > 0.0;
}

bool columnType(short type)
{
    return type == CrudeColumn || type == TowerColumn || type == ScdsColumn ||
           type == BatchColumnType;
}

} // namespace spack_detail

namespace spackd = spack_detail;

namespace tav {

SPACK_EXPORT spackExportBlock(const SPACK_SECTION& r,
                              int top,
                              int bottom,
                              const SPackLoads& atTop,
                              const SPackLoads& atBottom)
{
    SPACK_EXPORT b;
    b.present = 1;
    b.diameter = r.diameter * spackd::MetrePerFoot;
    b.packingType = std::int32_t(r.packingType);
    b.material = std::int32_t(r.material);
    b.stages = double(bottom - top);
    b.hetp = r.hetp;
    b.packedHeight = r.packedHeight * spackd::MetrePerFoot;
    b.sectionFactor = r.sectionFactor;
    b.end[0] = spackd::toSI(atTop);
    b.end[1] = spackd::toSI(atBottom);
    return b;
}

const char* spackPackingType(int index)
{
    static const char* const Types[] = {
        "M64.X",  "M64.Y",  "M125.X", "M125.Y", "M170.Y", "M170.X",  "M2Y",     "M2X",
        "M250.X", "M250.Y", "M252.Y", "M350.X", "M350.Y", "M452.Y",  "M500.X",  "M500.Y",
        "M750.Y", "M752.Y", "M125.Y", "N250.X", "N250.Y", "MG64.X",  "MG90.X",  "MG64.Y",
        "MG40.Y", "BX",     "BXPlus", "CY",     "BXPFP",  "MC250.Y", "MC350.Y", "NR0.7",
        "NR1",    "NR1.5",  "NR1.75", "NR2",    "NR2.5",  "NR3"};
    return index >= 0 && index < int(std::size(Types)) ? Types[index] : "NR3";
}

const char* spackMaterial(int index)
{
    static const char* const Materials[] = {
        "1.0330 (DIN)", "1.4000 (DIN)", "1.4016 (DIN)", "1.4301 (DIN)", "1.4306 (DIN)",
        "1.4404 (DIN)", "1.4435 (DIN)", "1.4439 (DIN)", "1.4462 (DIN)", "1.4512 (DIN)",
        "1.4529 (DIN)", "1.4539 (DIN)", "1.4541 (DIN)", "1.4571 (DIN)", "2.0060 (DIN)",
        "2.0321 (DIN)", "2.4360 (DIN)", "2.4602 (DIN)", "2.4610 (DIN)", "2.4617 (DIN)",
        "2.4819 (DIN)", "3.0255 (DIN)", "3.7025 (DIN)", "410S (AISI)",  "304 (AISI)",
        "304L (AISI)",  "316L (AISI)",  "317L (AISI)",  "Other..."};
    return index >= 0 && index < int(std::size(Materials)) ? Materials[index] : "Other...";
}

std::string spackColumn(int k, int second)
{
    return std::string(1, char('C' + 2 * k + (second != 0 ? 1 : 0)));
}

void setSPackDefaults(SPACK_SECTION& r, const EBUFFER& e, int sections)
{
    std::memset(&r, 0, sizeof r);
    setPackingSectionDefaults(spackd::StructuredKind, reinterpret_cast<unsigned char*>(&r));
    packingDefaultStages(e, sections, r.firstStage, r.lastStage);
}

} // namespace tav

int spack_workbook_name(char* buffer, short unit)
{
    return std::sprintf(buffer, "%s%dSulpak.xlsx", infile, int(unit));
}

int write_spack_workbook(const tav::SPACK_EXPORT* blocks, short count, short unit)
{
    const std::string path = spackd::workbookPath(unit);
    if (!pWriteSpackWorkbook) {
        (void)tav::host().messageBox("The spreadsheet link is not available: nothing written to " +
                                         path,
                                     "TAVRINO", tav::MbOk);
        return 0;
    }
    return pWriteSpackWorkbook(blocks, count, path.c_str());
}

void compSPack(short unit, short sections, short step)
{
    spack_export(unit, sections, step);
}

void spack_export(short unit, short sections, short step)
{
    using namespace tav;
    const std::string done = "Data exported to " + spackd::workbookPath(unit);
    if (unit <= 0 || sections <= 0)
        return;
    EBUFFER e {};
    if (Get_Unit_Rec(&e, unit) != 0 || !spackd::columnType(e.type)) {
        spackd::report(spackd::NotAColumn, int(unit));
        return;
    }
    TrayProfile profile;
    if (!profile.open(unit, step))
        return;
    const int N = profile.stages;
    auto print = std::make_unique<TOWR_PRINT>();
    std::memset(print.get(), 0, sizeof *print);
    LoadTowrDrawData(unit, print.get());
    std::vector<SPACK_EXPORT> blocks(MaxSPackSections);
    const short count = std::min(sections, MaxSPackSections);
    std::snprintf(subtitle, sizeof subtitle, "%s", "PACKED TOWER");
    const std::vector<int> feeds = packedColumnFeedStages(unit);
    auto fed = [&](int j) { return std::find(feeds.begin(), feeds.end(), j) != feeds.end(); };
    bool any = false;
    for (short k = 1; k <= count; ++k) {
        SPACK_SECTION r {};
        if (!readTraySection(unit, "$SPK", k, &r, sizeof r))
            continue;
        if (!spackd::sectionChecked(r, N))
            return;
        int h = r.firstStage, l = r.lastStage;
        if (h == 1 && !fed(1))
            h = 2;
        if (l == N && !fed(N))
            l = N - 1;
        SPackLoads top, bottom;
        if (!spackd::loadsAt(profile, *print, h, top) ||
            !spackd::loadsAt(profile, *print, l, bottom))
            return;
        blocks[std::size_t(k - 1)] = spackExportBlock(r, h, l, top, bottom);
        any = true;
    }
    // Nothing is written without a section record; a written workbook is announced.
    if (any && write_spack_workbook(blocks.data(), count, unit) != 0)
        (void)host().messageBox(done, "TAVRINO", MbOk);
}

bool spack_fresh_workbook(short unit)
{
    const std::string source = GetSystemPathPrefix() + spackd::TemplateName;
    const std::string target = spackd::workbookPath(unit);
    tav::FileStatus st;
    const bool readOnly =
        tav::fileStatus(target.c_str(), st) && !(st.permissions & tav::PermOwnerWrite);
    // A read-only copy refuses the template this time; made writable, it takes it next time.
    const bool copied =
        !readOnly && tav::fileExists(source) && tav::copyFile(source, target, false);
    if (tav::fileExists(source) && tav::fileStatus(target.c_str(), st))
        (void)tav::filePermit(target.c_str(), st.permissions | tav::PermOwnerWrite);
    return copied;
}

void sizeSPack(short unit, short sections, short step)
{
    using tav::SPACK_SECTION;
    if (!ebuff)
        return;
    const short count = std::min(sections, tav::MaxSPackSections);
    if (count <= 0)
        return;
    const EBUFFER e = *ebuff;
    int result = 0;
    for (short k = 1; k <= count; ++k) {
        SPACK_SECTION r {};
        if (!tav::readTraySection(unit, "$SPK", k, &r, sizeof r))
            tav::setSPackDefaults(r, e, count);
        result = Do_SS_Form("SPACK", &r, k, SS_Prot(), sizeof r);
        tav::settlePackingShellData(spackd::StructuredKind, reinterpret_cast<unsigned char*>(&r));
        (void)tav::writeTraySection(unit, "$SPK", k, &r, sizeof r);
    }
    if (spack_fresh_workbook(unit) && result > 0)
        compSPack(unit, count, step);
}

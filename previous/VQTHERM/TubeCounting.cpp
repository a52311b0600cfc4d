// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Tube counting of the previous exchanger module.
#include "previous/VQTHERM/TubeCounting.h"

#include "basekit/MsgBoxes.h"
#include "exchangers/vqtherm5/TubeCount.h"
#include "platform/Host.h"
#include "previous/VQTHERM/ModuleTexts.h"
#include "previous/VQTHERM/WorkRecords.h"
#include "previous/legacycalc/EngineServices4.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace vq4::hx {

TubeCount::TubeCount(int baffleType,
                     int rearHead,
                     int layout,
                     int passes,
                     double tubeOD,
                     double pitch,
                     double bundleDiameter,
                     double shellDiameter,
                     double topSpace,
                     double bottomSpace)
    : m_baffleType(baffleType)
    , m_rearHead(rearHead)
    , m_layout(layout)
    , m_passes(passes)
    , m_tubeOD(tubeOD)
    , m_pitch(pitch)
    , m_bundleDiameter(bundleDiameter)
    , m_shellDiameter(shellDiameter)
    , m_topSpace(topSpace)
    , m_bottomSpace(bottomSpace)
{}

TubeCount::~TubeCount() = default;

double TubeCount::SegmentFraction(double x)
{
    return TubeCountSegmentFraction(x);
}

bool TubeCount::LookUpTable()
{
    if (m_shellDiameter < 8.0)
        return false;
    const int table = ::TubeCount::tableIndex(m_rearHead, m_layout, m_passes, m_tubeOD, m_pitch);
    return table >= 0 && ReadCountTable(table);
}

bool TubeCount::ReadCountTable(int table)
{
    if (table >= 23)
        return false;
    const std::string name = ::TubeCount::tableName(table);
    char path[1024] = "";
    bool opened = false;
    if (vq4::Find_File(path, name.c_str()) == 0 &&
        ::TubeCount::readTable(path, m_rearHead == 6, m_passes, m_shellDiameter, &Count1, &Count2,
                               &opened))
        return true;
    if (!opened) {
        tav::res::ResourceScope scope(moduleResources());
        PrintfMsgBoxStyle(0, tav::MbIconInformation, 33532, name.c_str());
    }
    return false;
}

void TubeCount::DeductBundleSegments()
{
    double share = 0.0;
    for (double h : {m_topSpace, m_bottomSpace})
        if (std::fabs(h) > 1e-12)
            share += SegmentFraction((1.0 - 2.0 * h / m_shellDiameter) * m_bundleDiameter /
                                     m_shellDiameter);
    Count2 = (1.0 - share) * Count1;
}

int TubeCount::Run()
{
    if (!LookUpTable()) {
        const double k = m_layout == 0 || m_layout == 1 ? 0.866 : 1.0;
        const double cell = k * m_pitch * m_pitch;
        Count1 = m_bundleDiameter * m_bundleDiameter / cell;
        Count2 = 0.78 * m_bundleDiameter * m_bundleDiameter / cell;
    }
    if (m_baffleType == 3)
        DeductBundleSegments();
    return 1;
}

double CountTubes()
{
    const WorkRecords& r = records();
    const Record& c = r.Clearance;
    const double ds = r.ShellGeo.f64(shell::SHL_IN_DIAM);
    const double bypass = c.f64(clearance::CLR_BYPASS);
    const double bundle = ds - bypass;
    const double top = c.f64(clearance::CLR_BUNDLE_TOP_SPACE);
    const double bottom = c.f64(clearance::CLR_BUNDLE_BOTTOM_SPACE);
    const int passes = r.TubeGeo.i16(tubes::TUB_PASSES);
    TubeCount count(r.Baffles.i16(baffles::BAF_TYPE), r.General.i16(general::TEMA_RHEAD),
                    r.TubeGeo.i16(tubes::TUB_LAYOUT), passes, r.TubeGeo.f64(tubes::TUB_OUT_DIAM),
                    r.TubeGeo.f64(tubes::TUB_PITCH), bundle, ds, top, bottom);
    count.Run();
    double n = count.GetCount2();
    if (!(std::fabs(bundle) > 1e-12))
        return n;
    const double excess = std::max(0.0, top - bypass) + std::max(0.0, bottom - bypass);
    n -= excess * n / bundle / 2.0;
    const int sp = state().shellPType;
    const bool kettleBoiling = r.General.i16(general::SHL_PROCESS_TYPE) == 4 &&
                               r.General.i16(general::HX_EXCH_TYPE) == 2 &&
                               r.htxrInfo.i16(info::REBOILER_TYPE) == 1 &&
                               (sp == EVAPORATIN || sp == BOILING);
    if (passes > 1 && !kettleBoiling)
        n -= (passes - 1) * c.f64(clearance::CLR_PASS_LANE) * n / bundle;
    return n;
}

} // namespace vq4::hx

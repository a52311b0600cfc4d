// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/vqtherm5/TubeCount.h"

#include "basekit/MsgBoxes.h"
#include "engine/jobpaths.h"
#include "exchangers/vqtherm5/Construction.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "platform/Files.h"
#include "resources/sharedres/ResourceChain.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

constexpr double Zero = 1e-12;

bool near(double a, double b)
{
    return std::fabs(a - b) < 0.001;
}

bool fixedHead(int rearHead)
{
    return rearHead == 0 || rearHead == 1 || rearHead == 2 || rearHead == 7;
}

bool floatingHead(int rearHead)
{
    return rearHead == 3 || rearHead == 4 || rearHead == 5;
}

bool triangular(int pattern)
{
    return pattern == 0 || pattern == 1;
}

} // namespace

double TubeCountSegmentFraction(double x)
{
    static const double s[] = {0.5,   0.43,  0.375, 0.3125, 0.25, 0.195,
                               0.145, 0.098, 0.05,  0.02,   0.0};
    if (x >= 1.0 || std::fabs(x) <= Zero || x < 0.0)
        return 0.0;
    const int i = std::min(9, int(x / 0.1));
    const double xi = 0.1 * i;
    return s[i] + (x - xi) / 0.1 * (s[i + 1] - s[i]);
}

TubeCount::TubeCount(int baffleType,
                     int rearHead,
                     int pattern,
                     int passes,
                     double tubeDiameter,
                     double pitch,
                     double outerTubeLimit,
                     double shellDiameter,
                     double topSpace,
                     double bottomSpace)
    : baffleType_(baffleType)
    , rearHead_(rearHead)
    , pattern_(pattern)
    , passes_(passes)
    , tube_(tubeDiameter)
    , pitch_(pitch)
    , otl_(outerTubeLimit)
    , ds_(shellDiameter)
    , top_(topSpace)
    , bottom_(bottomSpace)
{}

int TubeCount::tableIndex(int rearHead, int pattern, int passes, double tube, double pitch)
{
    struct Entry
    {
        int kind; ///< 0 fixed, 1 U-tube, 2 floating head
        bool triangular;
        double tube, pitch;
    };
    static const Entry entries[] = {
        {0, true, 0.625, 0.78125}, {0, true, 0.75, 0.9375}, {0, true, 0.75, 1.0},
        {0, true, 1.0, 1.25},      {0, true, 1.25, 1.5625}, {1, true, 0.625, 0.78125},
        {1, false, 0.625, 0.875},  {1, true, 0.75, 0.9375}, {1, false, 0.75, 1.0},
        {1, true, 0.75, 1.0},      {1, false, 1.0, 1.25},   {1, true, 1.0, 1.25},
        {1, false, 1.25, 1.5625},  {1, true, 1.25, 1.5625}, {2, true, 0.625, 0.78125},
        {2, false, 0.625, 0.875},  {2, true, 0.75, 0.9375}, {2, false, 0.75, 1.0},
        {2, true, 0.75, 1.0},      {2, false, 1.0, 1.25},   {2, true, 1.0, 1.25},
        {2, false, 1.25, 1.5625},  {2, true, 1.25, 1.5625},
    };
    int kind = -1;
    if (fixedHead(rearHead) && (passes == 1 || passes == 2 || passes == 4 || passes == 6) &&
        triangular(pattern))
        kind = 0;
    else if (rearHead == 6 && (passes == 2 || passes == 4))
        kind = 1;
    else if (floatingHead(rearHead) && (passes == 1 || passes == 2 || passes == 4 || passes == 6))
        kind = 2;
    if (kind < 0)
        return -1;
    for (int i = 0; i < int(std::size(entries)); ++i) {
        const Entry& e = entries[i];
        if (e.kind == kind && (kind == 0 || e.triangular == triangular(pattern)) &&
            near(e.tube, tube) && near(e.pitch, pitch))
            return i;
    }
    return -1;
}

std::string TubeCount::tableName(int index)
{
    static const char letters[] = "123456789abcdefghijklmn";
    return std::string("gtcount") + letters[index] + ".sf";
}

bool TubeCount::lookUp()
{
    if (ds_ < 8.0)
        return false;
    const int index = tableIndex(rearHead_, pattern_, passes_, tube_, pitch_);
    if (index < 0)
        return false;
    const std::string name = tableName(index);
    bool opened = true;
    if (readTable(Get_Prog_File(name.c_str()), rearHead_ == 6, passes_, ds_, &area_, &layout_,
                  &opened))
        return true;
    if (!opened) {
        char text[600];
        std::snprintf(text, sizeof text, tav::res::loadString(25532).c_str(), name.c_str());
        BeepMsgBox(text, 0, 64, 25532);
    }
    return false;
}

bool TubeCount::readTable(const std::string& path,
                          bool uTube,
                          int passes,
                          double shellDiameter,
                          double* count1,
                          double* count2,
                          bool* opened)
{
    std::ifstream in(tav::resolveCase(path));
    *opened = bool(in);
    if (!in)
        return false;
    int rows = 0, columns = 0;
    double maxDs = 0.0;
    if (!(in >> rows >> columns >> maxDs) || rows < 1 || columns < 2)
        return false;
    // The value pair of the passes: 1, 2, 4, 6 passes (U-tubes: 2, 4).
    int pair = 0;
    if (uTube)
        pair = passes == 2 ? 0 : 1;
    else
        pair = passes == 1 ? 0 : (passes == 2 ? 1 : (passes == 4 ? 2 : 3));
    if (columns < 1 + 2 * (pair + 1) || std::fabs(maxDs) < shellDiameter)
        return false;
    std::vector<double> previous(std::size_t(columns), 0.0), row(std::size_t(columns), 0.0);
    for (int r = 0; r < rows; ++r) {
        for (double& v : row)
            if (!(in >> v))
                return false;
        const double d = row[0];
        const std::size_t a = 1 + 2 * std::size_t(pair), l = a + 1;
        if (d == shellDiameter) {
            *count1 = row[a];
            *count2 = row[l];
            return true;
        }
        // Between the first row and a smaller shell there is no row to interpolate from.
        if (d > shellDiameter && r > 0 && previous[0] < shellDiameter) {
            const double f = (shellDiameter - d) / (d - previous[0]);
            *count1 = row[a] + (row[a] - previous[a]) * f;
            *count2 = row[l] + (row[l] - previous[l]) * f;
            return true;
        }
        previous = row;
    }
    return false;
}

bool TubeCount::kettle() const
{
    const vqt::Blocks* b = vqt::module().blocks.get();
    if (!b)
        return false;
    const int shellP = vqt::module().shellPType;
    return b->general.i16(vqt::HX_GENERAL::shellProcessType) == 4 &&
           b->general.i16(vqt::HX_GENERAL::heatExchangeClass) == 2 &&
           b->info.i16(vqt::info::reboilerType) == 1 && (shellP == 5 || shellP == 6);
}

void TubeCount::layoutFormula()
{
    const vqt::Blocks* b = vqt::module().blocks.get();
    const double lane = b ? b->clearance.f64(vqt::HX_CLEARANCE::passClearance) : 0.0;
    double d = 1.0;
    if (passes_ > 1 && !kettle()) {
        const double w = lane > Zero ? lane : 0.654;
        const double circle = 0.7853975 * otl_ * otl_;
        if (rearHead_ == 6)
            d = 1.0 - (2.0 * otl_ + w * otl_ * (passes_ - 2) / 2.0) / circle;
        else
            d = 1.0 - (0.9375 * otl_ + 0.9375 * otl_ * (passes_ - 2) / 2.0) / circle;
        if (d < Zero)
            d = 0.01;
    }
    const double v = triangular(pattern_) ? 0.866 : 1.0;
    area_ = 0.985 * 3.14159 * d * otl_ * otl_ / (4.0 * v * pitch_ * pitch_);
    layout_ = 0.9257 * area_ - 4.0;
    if (layout_ < 7.03) {
        if (2.0 * pitch_ + tube_ > otl_)
            layout_ = 4.01;
        if (pitch_ / 0.7071068 + tube_ > otl_)
            layout_ = 3.01;
        if (pitch_ / 0.8660254 + tube_ > otl_)
            layout_ = 2.01;
        if (pitch_ + tube_ > otl_)
            layout_ = 1.01;
    }
}

int TubeCount::Count()
{
    const vqt::Blocks* b = vqt::module().blocks.get();
    const double bypass = b ? b->clearance.f64(vqt::HX_CLEARANCE::shellIDToOTLClearance) : 0.0;
    const double lane = b ? b->clearance.f64(vqt::HX_CLEARANCE::passClearance) : 0.0;
    const double standard = BundleShellClearance(ds_, rearHead_);
    const double off = std::fabs(bypass - standard);
    if (lane > Zero || off > 0.1 || !lookUp())
        layoutFormula();
    if (baffleType_ == 3) {
        const double cut = b ? b->baffles.f64(vqt::HX_BAFFLES::baffleCut) : 0.0;
        const double h = cut * ds_ / 100.0;
        const double top = std::max(top_, h), bottom = std::max(bottom_, h);
        double s = 0.0;
        for (double space : {top, bottom})
            if (std::fabs(space) > Zero)
                s += TubeCountSegmentFraction((ds_ - 2.0 * space) / otl_);
        layout_ = (1.0 - s) * area_;
    }
    const double removed = b ? b->shell.f64(vqt::HX_SHELL::removalFraction) : 0.0;
    if (removed > Zero)
        layout_ = (1.0 - removed) * area_;
    return 1;
}

double CountTubes()
{
    vqt::Blocks& b = vqt::blocks();
    const double d = b.shell.f64(vqt::HX_SHELL::shellInsideDiameter);
    const double bypass = b.clearance.f64(vqt::HX_CLEARANCE::shellIDToOTLClearance);
    const double otl = d - bypass;
    double tube = b.tube.f64(vqt::HX_TUBES::tubeOutDiameter);
    if (b.tube.i16(vqt::HX_TUBES::tubeCode) != 0)
        tube += 2.0 * b.fin.f64(vqt::HX_FINTUBE::finHeight);
    const int passes = b.tube.i16(vqt::HX_TUBES::tubePasses);
    const double top = b.clearance.f64(vqt::HX_CLEARANCE::topNozzleSpaceToBundle);
    const double bottom = b.clearance.f64(vqt::HX_CLEARANCE::bottomNozzleSpaceToBundle);
    TubeCount count(b.baffles.i16(vqt::HX_BAFFLES::baffleType),
                    b.general.i16(vqt::HX_GENERAL::TEMARHead),
                    b.tube.i16(vqt::HX_TUBES::tubeLayout), passes, tube,
                    b.tube.f64(vqt::HX_TUBES::tubePitch), otl, d, top, bottom);
    count.Count();
    const double a = count.areaCount();
    double n = count.layoutCount();
    const double excess = std::max(0.0, top - bypass) + std::max(0.0, bottom - bypass);
    const double m = std::fabs(otl) > Zero ? a - a * excess / otl / 2.0 : a;
    const int baffleType = b.baffles.i16(vqt::HX_BAFFLES::baffleType);
    if (baffleType == 3) {
        if (m <= n)
            n = m;
    } else if (bottom > bypass || top > bypass) {
        n = m;
    }
    const bool kettle = b.general.i16(vqt::HX_GENERAL::shellProcessType) == 4 &&
                        b.general.i16(vqt::HX_GENERAL::heatExchangeClass) == 2 &&
                        b.info.i16(vqt::info::reboilerType) == 1 &&
                        (vqt::module().shellPType == 5 || vqt::module().shellPType == 6);
    const double lane = b.clearance.f64(vqt::HX_CLEARANCE::passClearance);
    if (passes > 1 && !kettle && lane > Zero && std::fabs(otl) > Zero)
        n = a - lane * a * (passes - 1) / otl;
    return n;
}

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The pump, compressor and control-valve curve editors.
#include "services/gui/CurveEditors.h"

#include "engine/QuantityCodes.h"
#include "engine/casefiles.h"
#include "forms/DoSSForm.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "services/gui/ColumnFiles.h"
#include "services/thermo/QuickSheet.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

namespace {

constexpr int MaxCurves = 10;
constexpr int Points = 20;
constexpr int SinglePoints = 40;
constexpr int TableFloats = 630;
constexpr float TinyFlow = 1e-6f;

using tav::gui::p;

/// The speed-line table of a unit: 630 floats, all 0 unless the file holds exactly 2520 bytes.
std::array<float, TableFloats> readTable(short id, const char* kind)
{
    std::array<float, TableFloats> t {};
    const int fd = KVDIRopen(id, kind, tav::OpenReadOnly, 0);
    if (fd < 0)
        return t;
    if (tav::fileLength(fd) < 0 || tav::fileLength(fd) != std::int64_t(sizeof t) ||
        tav::fileReadAt(fd, t.data(), sizeof t, 0) != std::int64_t(sizeof t))
        t.fill(0.0f);
    tav::fileClose(fd);
    return t;
}

void writeTable(short id, const char* kind, const std::array<float, TableFloats>& t)
{
    // Written whole or not at all: a failed write leaves the curves as they were.
    if (std::FILE* f = KVDIRreplace(id, kind, "wb")) {
        std::fwrite(t.data(), 1, sizeof t, f);
        tav::closeWrittenFile(f);
    }
}

/// One speed line as its form edits it: speed, flows, first values, second values.
struct CurveForm
{
    float speed;
    float flow[Points];
    float first[Points];
    float second[Points];
    float spare[20];
};
static_assert(sizeof(CurveForm) == 81 * sizeof(float));

/// Moves the points of positive flow to the front in their order: a point whose flow is not
/// above 0 takes the next positive point after it, which is cleared.
void closeGaps(CurveForm& c)
{
    for (int i = 0; i < Points; ++i) {
        if (c.flow[i] > 0.0f)
            continue;
        for (int j = i + 1; j < Points; ++j)
            if (c.flow[j] > 0.0f) {
                c.flow[i] = c.flow[j];
                c.first[i] = c.first[j];
                c.second[i] = c.second[j];
                c.flow[j] = c.first[j] = c.second[j] = 0.0f;
                break;
            }
    }
}

/// The speed lines of a unit, one form each.
void editSpeedLines(
    short id, int count, const char* kind, const char* firstForm, const char* otherForms)
{
    std::array<float, TableFloats> t = readTable(id, kind);
    for (int k = 0; k < count; ++k) {
        CurveForm c {};
        c.speed = t[std::size_t(20 + k)];
        for (int i = 0; i < Points; ++i) {
            c.flow[i] = t[std::size_t(i)];
            c.first[i] = t[std::size_t(30 + 20 * k + i)];
            c.second[i] = t[std::size_t(230 + 20 * k + i)];
        }
        (void)Do_SS_Form(k == 0 ? firstForm : otherForms, &c, id, SS_Prot(), sizeof c);
        if (k == 0 && !(c.flow[0] > 0.0f))
            c.flow[0] = TinyFlow;
        closeGaps(c);
        // The flows are shared by all lines: the first line's form sets them.
        if (k == 0)
            for (int i = 0; i < Points; ++i)
                t[std::size_t(i)] = c.flow[i];
        t[std::size_t(20 + k)] = c.speed;
        for (int i = 0; i < Points; ++i) {
            t[std::size_t(30 + 20 * k + i)] = c.first[i];
            t[std::size_t(230 + 20 * k + i)] = c.second[i];
        }
    }
    writeTable(id, kind, t);
}

/// The single curve of a unit on its grid: "flow value value" lines.
void editSingleCurve(short id, const char* kind, const char* grid, bool tinyFirstFlow)
{
    std::array<float, SinglePoints * 3> t {};
    if (std::FILE* f = KVDIRfopen(id, kind, "r")) {
        for (int r = 0; r < SinglePoints; ++r) {
            float* row = t.data() + 3 * r;
            if (std::fscanf(f, "%f %f %f", row, row + 1, row + 2) != 3) {
                row[0] = row[1] = row[2] = 0.0f;
                break;
            }
        }
        tav::closeWrittenFile(f);
    }
    (void)doQuickSheet(grid, t.data(), SinglePoints, 3, 0);
    if (tinyFirstFlow && !(t[0] > 0.0f))
        t[0] = TinyFlow;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(KVDIRreplace(id, kind, "w"),
                                                      tav::closeWrittenFile);
    if (!f)
        return;
    for (int r = 0; r < SinglePoints; ++r) {
        const float* row = t.data() + 3 * r;
        if (row[0] > 0.0f)
            std::fprintf(f.get(), "%e %e %e \n", double(row[0]), double(row[1]), double(row[2]));
    }
}

/// The speed-line count of parameter n, cut to ten and written back.
int curveCount(EBUFFER& e, int n)
{
    if (p(e, n) > float(MaxCurves))
        p(e, n) = float(MaxCurves);
    return int(p(e, n));
}

} // namespace

void edit_comp_curve(EBUFFER* unit)
{
    if (!unit || unit->id < 1 || p(*unit, 2) != 5.0f)
        return;
    const int count = curveCount(*unit, 25);
    const bool polytropic = p(*unit, 29) == 1.0f;
    if (count > 1)
        editSpeedLines(unit->id, count, "MP", polytropic ? "MPERP0" : "MPERF0",
                       polytropic ? "MPERPX" : "MPERFX");
    else
        editSingleCurve(unit->id, "O", polytropic ? "PERP" : "PERF", false);
}

void edit_pump_curve(EBUFFER* unit)
{
    if (!unit || unit->id < 1 || p(*unit, 24) != 2.0f)
        return;
    const int count = curveCount(*unit, 29);
    if (count > 1)
        editSpeedLines(unit->id, count, "PUMPM", "LMPERF0", "LMPERFX");
    else
        editSingleCurve(unit->id, "PUMP1", "LPERF", true);
}

void edit_cval_curve(EBUFFER* unit)
{
    if (!unit || int(p(*unit, 4)) != 2)
        return;
    constexpr int CurvePoints = 50;
    std::array<float, 2 * CurvePoints> t {};
    std::copy_n(&p(*unit, 51), t.size(), t.begin());
    (void)doQuickSheet("CVALCURVE", t.data(), CurvePoints, 2, 0);
    std::fill_n(&p(*unit, 51), t.size(), 0.0f);
    int stored = 0;
    for (int i = 0; i < CurvePoints; ++i) {
        const float x = t[std::size_t(2 * i)], y = t[std::size_t(2 * i + 1)];
        if (i == 0 || (x > 0.0f && y > 0.0f)) {
            p(*unit, 51 + 2 * stored) = x;
            p(*unit, 52 + 2 * stored) = y;
            ++stored;
        }
    }
}

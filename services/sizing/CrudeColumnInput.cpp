// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The crude column's input printout.
#include "services/sizing/CrudeColumnInput.h"

#include "engine/MessageFile.h"
#include "engine/UnitType.h"
#include "engine/casefiles.h"
#include "engine/recstore.h"
#include "engine/unitlabels.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "services/reports/EquipmentPrintout.h"
#include "services/sizing/CrudeColumnRecord.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace tav::crude;

constexpr short Crude = tav::unitCode(tav::UnitType::TowerPlus);
constexpr int GroupColumns = 4;

/// Prints `n` columns of `count` values each (value i of column s is `value(s, i)`, i from 1)
/// under the labels of the section's label file, in groups of four columns; a non-zero `heading`
/// heads each group with the numbers of its columns.
template <class Value>
void printSection(const char* code, int n, int count, short heading, Value value)
{
    auto labels = std::make_unique<SS_LAB>();
    for (int first = 0; first < n; first += GroupColumns) {
        const int m = std::min(GroupColumns, n - first);
        std::memset(labels.get(), 0, sizeof(SS_LAB));
        read_ssdf(Crude, code, labels.get());
        if (heading != 0) {
            char text[100] = {};
            Get_Stri(heading, text);
            dspmsg("%s", text);
            for (int s = 0; s < m; ++s)
                dspmsg(" %12d", first + s + 1);
            newline();
        }
        std::vector<float> values(std::size_t(250 * m), 0.0f);
        for (int s = 0; s < m; ++s)
            for (int i = 1; i <= count && i < 250; ++i)
                values[std::size_t(i * m + s)] = value(first + s, i);
        report_labelled_values(Crude, labels.get(), values.data(), short(m), 250);
    }
}

} // namespace

void print_crude_input(short /*unused*/, short id)
{
    EBUFFER e {};
    if (id < 1 || Get_Unit_Rec(&e, id) != 0 || e.type != Crude)
        return;
    auto c = std::make_unique<CrudeRecord>();
    {
        auto raw = std::make_unique<CRUDE_IN>();
        if (get_towr(id, raw.get()) == 0)
            std::memcpy(c->bytes, raw->bytes, RecordBytes);
    }
    const std::string label = tav::recordLabel(e.label);
    prnmsg(1210, int(id), label.c_str());
    newline();
    prnmsg(1027);
    CSVprnmsg(1036, int(c->count(0)), int(c->count(2)));
    CSVprnmsg(1037, int(c->count(4)), int(c->count(6)));
    newline();
    prnmsg(1028);
    newline();

    printSection("COLM", 1, 18, 0, [&](int, int i) {
        return i <= 16 ? c->f(ColumnAt + 4 * (i - 1)) : e.params[i == 17 ? 214 : 225];
    });
    prnmsg(1029);
    newline();
    printSection("COND", 1, 34, 0, [&](int, int i) { return c->f(CondenserAt + 4 * (i - 1)); });
    prnmsg(1030);
    newline();
    printSection("REBL", 1, 29, 0, [&](int, int i) { return c->f(ReboilerAt + 4 * (i - 1)); });
    if (const int n = c->count(0); n > 0) {
        prnmsg(1031);
        newline();
        printSection("STRP", n, 26, 1432, [&](int s, int i) {
            return i <= 24 ? c->f(StripperAt + StripperStride * s + 4 * (i - 1))
                           : e.params[(i == 25 ? 215 : 226) + s];
        });
    }
    if (const int n = c->count(2); n > 0) {
        prnmsg(1032);
        newline();
        printSection("PMPA", n, 15, 1425, [&](int s, int i) {
            return c->f(PumparoundAt + PumparoundStride * s + 4 * (i - 1));
        });
    }
    if (const int n = c->count(6); n > 0) {
        prnmsg(1033);
        newline();
        printSection("SIDE", n, 21, 1426,
                     [&](int s, int i) { return c->f(SideAt + SideStride * s + 4 * (i - 1)); });
    }
    if (const int n = c->count(4); n > 0) {
        prnmsg(1034);
        newline();
        printSection("EXCH", n, 4, 1427, [&](int s, int i) {
            return c->f(ExchangerAt + ExchangerStride * s + 4 * (i - 1));
        });
    }
    if (const int n = c->count(8); n > 0) {
        prnmsg(1035);
        newline();
        printSection("STGX", n, 50, 0, [&](int s, int i) {
            return c->f(StageSpecAt + StageSpecStride * s + 4 * (i - 1));
        });
    }
    double sum = 0.0;
    for (int i = 0; i < ConvergenceFloats; ++i)
        sum += c->f(ConvergenceAt + 4 * i);
    if (sum != 0.0) {
        prnmsg(1038);
        newline();
        printSection("CONX", 1, ConvergenceFloats, 0,
                     [&](int, int i) { return c->f(ConvergenceAt + 4 * (i - 1)); });
    }
    if (e.params[101] > 0.0f) {
        prnmsg(2830);
        newline();
        printSection("TCOST", 1, 101, 0, [&](int, int i) { return e.params[58 + i]; });
    }
}

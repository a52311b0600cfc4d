// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The crude column's input editor.
#include "services/gui/CrudeColumnEditor.h"

#include "engine/EngineMessages.h"
#include "engine/QuantityCodes.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/recstore.h"
#include "engine/workset.h"
#include "forms/DoSSForm.h"
#include "forms/FormEntry.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "services/batch/DcolmSetup.h"
#include "services/gui/ColumnEditors.h"
#include "services/sizing/CrudeColumnRecord.h"
#include "services/thermo/QuickSheet.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace tav::crude;

float& param(EBUFFER& e, int k)
{
    return e.params[k - 1];
}

int totalStages(const CrudeRecord& c)
{
    int n = int(c.f(ColumnAt));
    for (int s = 0; s < c.count(0); ++s)
        n += int(c.f(StripperAt + StripperStride * s));
    return n;
}

/// The main column: its 16 floats and unit parameters 215 and 226 on a 100-float work record.
void editColumn(CrudeRecord& c, EBUFFER& e)
{
    std::vector<float> w(100, 0.0f);
    for (int i = 0; i < 16; ++i)
        w[std::size_t(i)] = c.f(ColumnAt + 4 * i);
    w[16] = param(e, 215);
    w[17] = param(e, 226);
    (void)Do_SS_Form("COLM", w.data(), e.id, SS_Prot(), w.size() * sizeof(float));
    for (int i = 0; i < 16; ++i)
        c.setF(ColumnAt + 4 * i, w[std::size_t(i)]);
    param(e, 215) = w[16];
    param(e, 226) = w[17];
}

/// Stripper s: its 24 floats and unit parameters 216 + s and 227 + s.
void editStripper(CrudeRecord& c, EBUFFER& e, int s)
{
    std::vector<float> w(100, 0.0f);
    const int at = StripperAt + StripperStride * s;
    for (int i = 0; i < 24; ++i)
        w[std::size_t(i)] = c.f(at + 4 * i);
    w[24] = param(e, 216 + s);
    w[25] = param(e, 227 + s);
    (void)Do_SS_Form("STRP", w.data(), s + 1, SS_Prot(), w.size() * sizeof(float));
    for (int i = 0; i < 24; ++i)
        c.setF(at + 4 * i, w[std::size_t(i)]);
    param(e, 216 + s) = w[24];
    param(e, 227 + s) = w[25];
}

void editBlocks(CrudeRecord& c, const char* form, int countAt, int at, int stride, int bytes)
{
    for (int i = 0; i < c.count(countAt); ++i)
        (void)Do_SS_Form(form, c.bytes + at + stride * i, i + 1, SS_Prot(), std::size_t(bytes));
}

/// The stage targets, one block after another while the block just edited is in use.
void editStageSpecs(CrudeRecord& c, short id)
{
    for (int i = 0; i < MaxBlocks; ++i) {
        const int at = StageSpecAt + StageSpecStride * i;
        (void)Do_SS_Form("STGX", c.bytes + at, id, SS_Prot(), StageSpecStride);
        if (!(c.f(at) > 0.0f))
            break;
    }
}

/// The convergence data, with the unit parameters they stand for, then the pressure profile and
/// the efficiencies they ask for.
void editConvergence(CrudeRecord& c, EBUFFER& e)
{
    const int params[4] = {106, 107, 108, 214};
    const int at[4] = {5170, 5174, 5178, 5186};
    for (int i = 0; i < 4; ++i)
        c.setF(at[i], param(e, params[i]));
    (void)Do_SS_Form("CONX", c.bytes + ConvergenceAt, e.id, SS_Prot(), ConvergenceFloats * 4);
    for (int i = 0; i < 4; ++i)
        param(e, params[i]) = c.f(at[i]);
    param(e, 2) = float(totalStages(c));
    param(e, 194) = c.f(PressureOptionAt);
    if (int(c.f(PressureOptionAt)) == 1)
        edit_pressure_profile(&e);
    if (param(e, 214) > 0.0f) {
        if (param(e, 214) > 1.1f)
            edit_component_efficiencies(e.id);
        else
            edit_overall_efficiencies(e.id);
    }
}

void editEstimates(CrudeRecord& c)
{
    std::vector<float> t(EstimateRows * EstimateCols);
    std::memcpy(t.data(), c.bytes + EstimatesAt, t.size() * sizeof(float));
    (void)doQuickSheet("ESTI", t.data(), EstimateRows, EstimateCols, 0);
    std::memcpy(c.bytes + EstimatesAt, t.data(), t.size() * sizeof(float));
}

void editSection(int choice, CrudeRecord& c, EBUFFER& e)
{
    switch (choice) {
    case 1:
        (void)Do_SS_Form("CONF", c.bytes, e.id, SS_Prot(), RecordBytes);
        for (int at = 0; at <= 6; at += 2) {
            const short n = c.count(at);
            std::memcpy(c.bytes + at, &n, sizeof n);
        }
        break;
    case 2:
        editColumn(c, e);
        break;
    case 3:
        (void)Do_SS_Form("COND", c.bytes + CondenserAt, e.id, SS_Prot(), 34 * 4);
        break;
    case 4:
        (void)Do_SS_Form("REBL", c.bytes + ReboilerAt, e.id, SS_Prot(), 29 * 4);
        break;
    case 5:
        for (int s = 0; s < c.count(0); ++s)
            editStripper(c, e, s);
        break;
    case 6:
        editBlocks(c, "PMPA", 2, PumparoundAt, PumparoundStride, PumparoundStride - 4);
        break;
    case 7:
        editBlocks(c, "EXCH", 4, ExchangerAt, ExchangerStride, ExchangerStride - 4);
        break;
    case 8:
        editBlocks(c, "SIDE", 6, SideAt, SideStride, SideStride - 4);
        break;
    case 9:
        editStageSpecs(c, e.id);
        break;
    case 10:
        editConvergence(c, e);
        break;
    case 11:
        editEstimates(c);
        break;
    case 12:
        (void)Do_SS_Form("TCOST", &param(e, 60), e.id, SS_Prot(), (250 - 59) * sizeof(float));
        break;
    default:
        break;
    }
}

/// Rewrites the estimates file: one line per row whose stage (truncated) is above 0.
void writeEstimates(short id, const CrudeRecord& c)
{
    std::FILE* f = KVDIRreplace(id, "E", "w");
    if (!f) {
        Disp_Error_String("The initial estimates file of the crude column cannot be written.");
        return;
    }
    for (int r = 0; r < EstimateRows; ++r) {
        const int at = EstimatesAt + 4 * EstimateCols * r;
        const int stage = int(c.f(at));
        if (stage > 0)
            std::fprintf(f, "%d %e %e %e %e \n", stage, double(c.f(at + 4)), double(c.f(at + 8)),
                         double(c.f(at + 12)), double(c.f(at + 16)));
    }
    tav::closeWrittenFile(f);
}

} // namespace

void edit_crud(EBUFFER* unit)
{
    const short id = unit->id;
    auto c = std::make_unique<CrudeRecord>();
    auto raw = std::make_unique<CRUDE_IN>();
    const bool isNew = get_towr(id, raw.get()) != 0;
    if (!isNew)
        std::memcpy(c->bytes, raw->bytes, RecordBytes);
    EBUFFER e {};
    if (Get_Unit_Rec(&e, id) != 0)
        e = *unit;
    short notEmpty = 0;
    const short fd = open_KVDIR_binary(id, "C", &notEmpty);

    if (isNew)
        for (int choice = 1; choice <= 11; ++choice)
            editSection(choice, *c, e);
    for (int choice = 0;;) {
        Repaint_Wndo();
        choice = doQuickMenu("RELL.MSG", "@EC01", "@EC00", 7, 21, 1, choice);
        if (choice <= 0)
            break;
        editSection(choice, *c, e);
    }

    param(e, 2) = float(totalStages(*c));
    Put_Unit_Rec(&e, id);
    unit->params[1] = param(e, 2);
    short used = 0;
    for (int i = 0; i < MaxBlocks; ++i)
        if (c->f(StageSpecAt + StageSpecStride * i) > 0.0f)
            ++used;
    std::memcpy(c->bytes + 8, &used, sizeof used);

    if (fd < 0 || tav::fileWriteAt(fd, c->bytes, RecordBytes, 0) != RecordBytes)
        Disp_Error_String("The crude column input file cannot be written.");
    if (fd >= 0)
        tav::fileClose(fd);
    writeEstimates(id, *c);
    // In a dynamic job, the column's dynamic set-up.
    if (Dynamics != 0)
        edit_dcolm_setup(id);
}

void edit_crude_column(short id)
{
    EBUFFER e {};
    if (Get_Unit_Rec(&e, id) == 0)
        edit_crud(&e);
}

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch column's input editor.
#include "services/batch/BatchColumnEditor.h"

#include "engine/ColumnTables.h"
#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/QuantityCodes.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/layouts/ColumnParams.h"
#include "engine/props/MixtureMass.h"
#include "engine/recstore.h"
#include "engine/unitparams.h"
#include "forms/DoSSForm.h"
#include "forms/FormEntry.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "services/batch/BatchGridEdits.h"
#include "services/batch/BatchRecords.h"
#include "services/batch/BatchStepEdits.h"
#include "services/checks/UnitChecks.h"
#include "services/thermo/QuickSheet.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

short iEditBatchUOP = 0;

namespace {

/// Size of the live-chart and history-chart set-up records.
constexpr std::size_t PlotSetupBytes = 52;
constexpr int ProfileRows = 20;

/// The mean molecular weight of the column's charge (step 1), for flow rates shown in a mass
/// unit; 1 without a charge.
double chargeWeight()
{
    if (iEditBatchUOP <= 0)
        return 1.0;
    B_OPER first;
    (void)tav::batch::readStepRecord(iEditBatchUOP, 1, first);
    const float mw = first.chargeTotal > 0 ? mweight(first.charge) : 0.0f;
    return mw > 0 ? mw : 1.0;
}

/// Converts the step's unit-dependent fields: `show` to the user's units, else back.
void convertStep(B_OPER& r, bool show)
{
    const double mw = chargeWeight();
    auto flow = [&](float& v) { v = show ? Get_Flow_Rate(v, mw) : Put_Flow_Rate(v, mw); };
    auto heat = [&](float& v) { v = show ? Get_Heat_Rate(v) : Put_Heat_Rate(v); };
    auto temp = [&](float& v) { v = show ? Get_Temperature(v) : Put_Temperature(v); };
    auto volRate = [&](float& v) { v = show ? Get_Liq_Vol_Rate(v) : Put_Liq_Vol_Rate(v); };
    auto vol = [&](float& v) { v = show ? Get_Liq_Vol(v) : Put_Liq_Vol(v); };
    auto amount = [&](float& v) { v = show ? Get_Mass(v) : Put_Mass(v); };

    switch (r.target1Kind) {
    case 1:
        heat(r.target1Value);
        break;
    case 2:
        temp(r.target1Value);
        break;
    case 5:
    case 6:
        flow(r.target1Value);
        break;
    default:
        break;
    }
    switch (r.target2Kind) {
    case 0:
    case 1:
    case 4:
    case 5:
        flow(r.target2Value);
        break;
    case 2:
        volRate(r.target2Value);
        break;
    case 3:
        heat(r.target2Value);
        break;
    default:
        break;
    }
    if (r.stopWhen > 0 && (r.stopKind == 0 || r.stopKind == 1))
        amount(r.stopValue);
    else if (r.stopWhen > 0 && r.stopKind == 2)
        vol(r.stopValue);
    else if (r.stopWhen > 0 && r.stopKind == 8)
        temp(r.stopValue);
    for (int w = 0; w < 5; ++w) {
        if (r.sideKind[w] == 2)
            volRate(r.sideRate[w]);
        else
            flow(r.sideRate[w]);
    }
    if (r.potBasis == 0 || r.potBasis == 1)
        amount(r.potTarget);
    else if (r.potBasis == 2)
        vol(r.potTarget);
    if (r.holdupUnit != 0) {
        amount(r.stageHoldup);
        amount(r.condHoldup);
    } else {
        vol(r.stageHoldup);
        vol(r.condHoldup);
    }
}

/// Step 1's pot charge: record 1 (created defaults when unreadable) through the charge grid.
void editFirstCharge(short unit)
{
    B_OPER rec;
    (void)tav::batch::readStepRecord(unit, 1, rec);
    rec.step = 1;
    iEditBatchUOP = unit;
    Edit_Batch_Charge(1, rec);
    if (!tav::batch::writeStepRecord(unit, 1, rec))
        Disp_Error_String("The batch step file of the column cannot be written.");
}

/// Reads a profile file of (stage, value) lines into the table, packed from the top, keeping the
/// stages within (0, last]; `below` keeps only stages below `last`.
void readProfile(const char* ext, int last, bool below, std::array<float, 2 * ProfileRows>& t)
{
    t.fill(0.0f);
    char name[300];
    std::snprintf(name, sizeof name, "%s.%s", infile, ext);
    std::FILE* f = std::fopen(Get_Job_File(name), "r");
    if (!f)
        return;
    int kept = 0;
    for (int attempt = 0; attempt < ProfileRows; ++attempt) {
        float stage = 0, value = 0;
        if (std::fscanf(f, "%e %e", &stage, &value) != 2)
            break;
        const int s = int(stage);
        if (s > 0 && (below ? s < last : s <= last)) {
            t[std::size_t(2 * kept)] = stage;
            t[std::size_t(2 * kept + 1)] = value;
            ++kept;
        }
    }
    std::fclose(f);
}

void writeProfile(const char* ext, const std::array<float, 2 * ProfileRows>& t)
{
    char name[300];
    std::snprintf(name, sizeof name, "%s.%s", infile, ext);
    std::FILE* f = tav::openFileToReplace(Get_Job_File(name), "w");
    if (!f) {
        Disp_Error_String(
            (std::string("The profile file ") + name + " of the batch column cannot be written.")
                .c_str());
        return;
    }
    for (int r = 0; r < ProfileRows; ++r)
        if (t[std::size_t(2 * r)] > 0)
            std::fprintf(f, "%d %e\n", int(t[std::size_t(2 * r)]),
                         double(t[std::size_t(2 * r + 1)]));
    tav::closeWrittenFile(f);
}

void editProfile(const char* ext, const char* sheet, int last, bool below)
{
    std::array<float, 2 * ProfileRows> t {};
    readProfile(ext, last, below, t);
    (void)doQuickSheet(sheet, t.data(), ProfileRows, 2, 0);
    writeProfile(ext, t);
}

void runChoice(int choice, short unit)
{
    switch (choice) {
    case 1:
        editFirstCharge(unit);
        break;
    case 2:
        Edit_Batch_Config(unit);
        break;
    case 3:
        Edit_Batch_Steps(unit);
        break;
    case 4:
        Edit_Batch_Plot(unit);
        break;
    case 5:
    case 6: {
        std::int16_t step = 0;
        if (Do_SS_Form("ASKSTEP", &step, unit, 0, sizeof step) > 0) {
            if (choice == 5)
                Insert_Batch_Step(unit, step);
            else
                Delete_Batch_Step(unit, step);
        }
        break;
    }
    case 7: {
        std::int16_t steps[2] = {0, 0};
        if (Do_SS_Form("OPCOPY", steps, unit, 0, sizeof steps) > 0)
            Copy_Batch_Step(unit, steps[0], steps[1]);
        break;
    }
    default:
        break;
    }
}

} // namespace

void Show_Batch_Step_Units(B_OPER& rec)
{
    convertStep(rec, true);
}

void Store_Batch_Step_Units(B_OPER& rec)
{
    convertStep(rec, false);
}

void Edit_Batch_Charge(short step, B_OPER& rec)
{
    const short temp = scratchStreamId();
    SBUFFER s {};
    (void)Get_Stream_Rec(&s, temp);
    const int n = std::min<int>(nc, MaxRecordComponents);
    for (int i = 0; i < n; ++i)
        s.comp_flow[i] = rec.charge[i];
    s.total_flow = rec.chargeTotal;
    s.temperature = rec.chargeTemp;
    s.pressure = rec.chargePres;
    s.enthalpy = rec.chargeEnth;
    s.vapor_fraction = rec.chargeVf;
    s.total_flow_basis = rec.chargeWords[0];
    s.comp_flow_basis = rec.chargeWords[1];
    s.origin = rec.chargeWords[2];
    s.temp_given = rec.chargeWords[3];
    s.pres_given = rec.chargeWords[4];
    s.vf_given = rec.chargeWords[5];
    Put_Stream_Rec(&s, temp);

    doBatchStreamEditing(temp, step == 1 ? "Pot Charge" : "Pot Add");

    (void)Get_Stream_Rec(&s, temp);
    for (int i = 0; i < n; ++i)
        rec.charge[i] = s.comp_flow[i];
    rec.chargeTotal = s.total_flow;
    rec.chargeTemp = s.temperature;
    rec.chargePres = s.pressure;
    rec.chargeEnth = s.enthalpy;
    rec.chargeVf = s.vapor_fraction;
    rec.chargeWords[0] = s.total_flow_basis;
    rec.chargeWords[1] = s.comp_flow_basis;
    rec.chargeWords[2] = s.origin;
    rec.chargeWords[3] = s.temp_given;
    rec.chargeWords[4] = s.pres_given;
    rec.chargeWords[5] = s.vf_given;
    if (step == 1)
        f_charge = rec.chargeTotal;

    // The scratch record stays in the stream table, emptied.
    ClearSbuff(&s);
    Put_Stream_Rec(&s, temp);
}

void Edit_Batch_Config(short unit)
{
    EBUFFER e {};
    if (Get_Unit_Rec(&e, unit) != 0)
        return;
    unload_unit(&e);
    if (!(e.params[tav::batc::NumberOfStages] > 0))
        e.params[tav::batc::SolutionMethod] = 1.0f;
    (void)Do_SS_Form("BATC", &e.params[1], unit, SS_Prot(), 38 * sizeof(float));
    load_unit(&e);
    if (e.params[tav::batc::CondenserType] >= 2)
        e.params[tav::batc::SolutionMethod] = 1.0f;
    Put_Unit_Rec(&e, unit);

    if (bfig)
        std::memcpy(bfig->v, e.params, sizeof bfig->v);
    Check_Batch_Config(e.params);
    nstage = short(e.params[tav::batc::NumberOfStages]);
    const int stages = int(e.params[tav::batc::NumberOfStages]);
    if (e.params[tav::batc::HoldupProfileFile] > 0) {
        const int basis = int(e.params[tav::batc::HoldupBasis]);
        editProfile("HPF", basis == 0 ? "BHVOL" : basis == 1 ? "BHMOL" : "BHMAS", stages, true);
    }
    if (e.params[tav::batc::PressureProfileFile] > 0)
        editProfile("PPF", "BPFI", stages, false);
}

void Edit_Batch_Steps(short unit)
{
    EBUFFER e {};
    if (Get_Unit_Rec(&e, unit) != 0)
        return;
    const int n = int(bfig ? bfig->param(3) : e.params[tav::batc::NumberOfOperatingSteps]);
    float sideStages = 0;
    for (int k = 19; k <= 28; ++k)
        sideStages += bfig ? bfig->param(k) : e.params[k - 1];
    int jump = 0;
    for (int s = 1; s <= n; ++s) {
        if (jump > 0 && jump <= n && s < jump)
            continue;
        B_OPER rec;
        (void)tav::batch::readStepRecord(unit, s, rec);
        rec.step = std::int16_t(s);
        rec.navigate = 0;
        rec.gotoStep = 0;
        iEditBatchUOP = unit;
        Show_Batch_Step_Units(rec);
        (void)Do_SS_Form("BOPER", &rec, s, SS_Prot(), 334);
        if (s > 1) {
            if (rec.chargeAdded != 0) {
                iEditBatchUOP = unit;
                Edit_Batch_Charge(short(s), rec);
            } else {
                std::memset(rec.charge, 0, 205 * sizeof(float));
            }
        }
        if (sideStages > 0)
            (void)Do_SS_Form("BOPER1", reinterpret_cast<char*>(&rec) + 334, s, SS_Prot(), 70);
        Store_Batch_Step_Units(rec);
        if (!tav::batch::writeStepRecord(unit, s, rec)) {
            Disp_Error_String("The batch step file of the column cannot be written.");
            return;
        }
        jump = 0;
        if (rec.navigate == 1 && rec.gotoStep >= 1 && rec.gotoStep <= n) {
            jump = rec.gotoStep;
            s = 0;
        } else if (rec.navigate == 2) {
            return;
        }
    }
}

void Edit_Batch_Plot(short unit)
{
    short notEmpty = 0;
    const short fd = open_KVDIR_binary(unit, "$DPL", &notEmpty);
    std::int16_t w[PlotSetupBytes / 2] = {};
    const bool read = fd >= 0 && notEmpty &&
                      tav::fileReadAt(fd, w, PlotSetupBytes, 0) == std::int64_t(PlotSetupBytes);
    if (!read) {
        std::fill(std::begin(w), std::end(w), std::int16_t(0));
        w[2] = 3;
        for (int i = 0; i < std::min<int>(nc, 20); ++i)
            w[6 + i] = std::int16_t(i + 1);
    }
    (void)Do_SS_Form("DPLOT", w, unit, SS_Prot(), PlotSetupBytes);
    if (w[6] == 0)
        w[6] = 1;
    if (fd < 0 || tav::fileWriteAt(fd, w, PlotSetupBytes, 0) != std::int64_t(PlotSetupBytes))
        Disp_Error_String("The run chart set-up of the batch column cannot be written.");
    if (fd >= 0)
        tav::fileClose(fd);
}

void edit_batch(EBUFFER* unit)
{
    const short u = unit->id;
    Batch_Alloc();
    short notEmpty = 0;
    const short fd = open_KVDIR_binary(u, "B", &notEmpty);
    if (fd >= 0)
        tav::fileClose(fd);
    std::memcpy(bfig->v, unit->params, sizeof bfig->v);
    if (!notEmpty) {
        editFirstCharge(u);
        Edit_Batch_Config(u);
        Edit_Batch_Steps(u);
        Edit_Batch_Plot(u);
    }
    for (int choice = 0;;) {
        Repaint_Wndo();
        choice = doQuickMenu("RELL.MSG", "@BD01", "@BD00", 8, 26, 1, choice);
        if (choice <= 0)
            break;
        runChoice(choice, u);
    }
    Batch_Free();
    EBUFFER stored {};
    if (Get_Unit_Rec(&stored, u) == 0)
        *unit = stored;
}

void edit_batch_column(short id)
{
    EBUFFER e {};
    if (Get_Unit_Rec(&e, id) == 0)
        edit_batch(&e);
}

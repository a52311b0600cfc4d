// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's kinetics and profile commands.
#include "previous/reactorkettle4/gui/BatchTableCommands.h"

#include "basekit/MsgBoxes.h"
#include "basekit/NkMatrix.h"
#include "basekit/NkObArray.h"
#include "basekit/Nkv.h"
#include "compdb/NkCompArray.h"
#include "editkit/gui/NkEdit.h"
#include "previous/dialogkit4/ColGrid4.h"
#include "previous/dialogkit4/gui/Edits4.h"
#include "previous/dialogkit4/gui/NkColDlg.h"
#include "previous/reactorkettle4/BatchParams.h"
#include "previous/reactorkettle4/BatchRecords.h"
#include "previous/reactorkettle4/BatchSchedules.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitopbase4/UnitOpData.h"
#include "resources/sharedres/ResourceChain.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace vq4 {

namespace {

using namespace tav::res;

/// Appends one control to a template (built out of line: the compiler's bounds check of an
/// inlined text copy misfires on the brace form).
[[gnu::noinline]] void tableControl(DialogTemplate& d,
                                    int id,
                                    Ctl kind,
                                    int x,
                                    int y,
                                    int cx,
                                    int cy,
                                    unsigned style,
                                    const char* text)
{
    DialogControl c;
    c.id = id;
    c.kind = kind;
    c.x = x;
    c.y = y;
    c.cx = cx;
    c.cy = cy;
    c.style = style;
    c.text = text;
    d.controls.push_back(std::move(c));
}

constexpr unsigned TableEditStyle = CsBorder | CsTabStop | CsAutoHScroll;

const ResourceModule& tableResources()
{
    static const ResourceModule module = [] {
        ResourceModule m("reactorkettle4_tables");
        m.addString(32837, "Reaction Kinetics - Reaction %u");
        m.addString(32801, "Time / Temperature Profile");
        m.addString(32808, "Time / Heat Duty Profile");
        DialogTemplate k;
        k.id = KineticsDlg::TemplateId;
        k.caption = "Reaction Kinetics";
        k.cx = 220;
        k.cy = 96;
        const char* const names[4] = {"Frequency factor", "Activation energy", "Beta",
                                      "Heat of reaction"};
        for (int i = 0; i < 4; ++i) {
            tableControl(k, 65535, Ctl::Static, 8, 8 + 16 * i, 90, 8, CsNone, names[i]);
            tableControl(k, KineticsDlg::IdFreqFactor + i, Ctl::Edit, 100, 6 + 16 * i, 80, 12,
                         TableEditStyle, "");
        }
        tableControl(k, 998, Ctl::DefButton, 40, 74, 50, 14, CsTabStop, "&OK");
        tableControl(k, 999, Ctl::Button, 130, 74, 50, 14, CsTabStop, "&Cancel");
        m.addDialog(k);
        DialogTemplate p;
        p.id = ProfileStepsDlg::TemplateId;
        p.caption = "Profile";
        p.cx = 230;
        p.cy = 120;
        p.controls = {
            {65535, Ctl::Static, 8, 8, 90, 8, CsNone, "Number of Steps"},
            {ProfileStepsDlg::IdSteps, Ctl::Edit, 100, 6, 40, 12, TableEditStyle, ""},
            {65535, Ctl::GroupBox, 4, 24, 222, 30, CsNone, " Time values "},
            {4131, Ctl::Radio, 10, 36, 100, 10, CsTabStop | CsGroup, "Absolute values"},
            {4132, Ctl::Radio, 112, 36, 110, 10, CsTabStop, "Relative to previous value"},
            {65535, Ctl::GroupBox, 4, 58, 222, 30, CsNone, " Profile values "},
            {4133, Ctl::Radio, 10, 70, 100, 10, CsTabStop | CsGroup, "Absolute values"},
            {4134, Ctl::Radio, 112, 70, 110, 10, CsTabStop, "Relative to previous value"},
            {998, Ctl::DefButton, 40, 98, 50, 14, CsTabStop, "&OK"},
            {999, Ctl::Button, 140, 98, 50, 14, CsTabStop, "&Cancel"},
        };
        m.addDialog(p);
        return m;
    }();
    return module;
}

std::string formatted(unsigned stringId, unsigned n)
{
    char buf[256];
    std::snprintf(buf, sizeof buf, loadString(stringId).c_str(), n);
    return buf;
}

/// The text of a constant: empty for 0, else in the item's print format.
std::string constantText(double v, unsigned id)
{
    std::string out;
    if (v != 0.0)
        BuildUserString(out, v, BatchParam(id).m_UnitKind, BatchParam(id).m_Format);
    return out;
}

/// A profile: thermal mode, its record, its row-count item, its set-up caption, grid title,
/// value column titles and unit kinds, and the message of zero steps.
struct ProfileTable
{
    int mode;
    unsigned record, countItem, caption;
    const char* gridTitle;
    const char* valueTitle[2];
    int valueKind[2];
    const char* notNeeded;
    const char* zeroSteps;
};

const ProfileTable TempProfile = {3,
                                  24,
                                  23,
                                  32801,
                                  "Time / Temperature Profile",
                                  {"Temperature", "Delta T"},
                                  {18, 19},
                                  "Temperature Profile not needed\nfor specified Thermal Mode",
                                  "Zero Time / Temperature\nProfile steps specified"};
const ProfileTable DutyProfile = {5,
                                  26,
                                  25,
                                  32808,
                                  "Time / Heat Duty Profile",
                                  {"Heat Duty", "Delta HeatDuty"},
                                  {32, 32},
                                  "HeatDuty Profile not needed\nfor specified Thermal Mode",
                                  "Zero Time / HeatDuty\nProfile steps specified"};

int profileCommand(const ProfileTable& t, UnitOpDataArray* data)
{
    const ResourceScope scope(&tableResources());
    int mode = -1;
    if (!data || !data->UnloadIntObj(mode, BatchParam(7)) || mode != t.mode) {
        BeepMsgBox(t.notNeeded, 0, 0, 0);
        return 2;
    }
    ScheduleRecord stored;
    const auto* old = dynamic_cast<const Nkv*>(data->GetData(t.record, 1));
    const bool had = ReadScheduleRecord(old, stored);
    const std::uint8_t* b = had ? old->GetBuffer() : nullptr;
    ProfileStepsDlg d(t.caption);
    if (!stored.rows.empty())
        BuildUserString(d.m_Steps, double(stored.rows.size()), "%g", 0);
    d.m_TimeMode = b ? int(b[4]) : 0;
    d.m_ValueMode = b ? int(b[6]) : 0;
    if (d.DoModal() != 1)
        return 2;
    const int n = std::atoi(d.m_Steps.c_str());
    const int timeMode = d.m_TimeMode == 1 ? 1 : 0, valueMode = d.m_ValueMode == 1 ? 1 : 0;
    if (n <= 0) {
        BeepMsgBox(t.zeroSteps, 0, 0, 0);
        data->DeleteData(t.record);
        data->DeleteData(t.countItem);
        return 1;
    }
    // The temperature profile's changes start from 0 in the user's temperature unit.
    const double base = t.record == 24 ? PutTemperature(0.0, -1) : 0.0;
    std::vector<std::pair<double, double>> rows;
    for (const ScheduleRow& r : stored.rows)
        rows.emplace_back(r.time, r.value);
    NkMatrix grid = ScheduleGrid(rows, n, timeMode, valueMode, base);
    std::vector<std::string> titles;
    for (int i = 0; i < n; ++i) {
        char title[32];
        std::snprintf(title, sizeof title, "Step %02u >>", unsigned(i + 1));
        titles.push_back(title);
    }
    NkObArray columns;
    columns.Add(new ColSpecs(timeMode ? "Delta Time" : "Time", "%.5g", 5, 0, 0.0, 0.0));
    columns.Add(new ColSpecs(t.valueTitle[valueMode], "%.5g", t.valueKind[valueMode], 0, 0.0, 0.0));
    std::vector<double> cells(std::size_t(n) * 2, 0.0);
    for (int i = 0; i < n; ++i) {
        cells[std::size_t(2 * i)] = grid(i, 0);
        cells[std::size_t(2 * i + 1)] = grid(i, 1);
    }
    NkColDlg table(t.gridTitle, &titles, &columns, cells.data(), 1);
    const int result = table.DoModal();
    if (result != 1)
        return result;
    if (had)
        data->DeleteData(t.record);
    const NkMatrix edited(n, 2, cells.data());
    if (Nkv* rec = BuildScheduleRecord(t.record, edited, 0, timeMode, valueMode, base)) {
        ScheduleRecord check;
        ReadScheduleRecord(rec, check);
        data->AddData(rec);
        data->LoadUIntObj(BatchParam(t.countItem), unsigned(check.rows.size()));
    }
    return result;
}

} // namespace

KineticsDlg::KineticsDlg(unsigned captionId, unsigned reaction)
    : BaseDlg(TemplateId, 2, FocusWindow(), &tableResources())
    , m_captionId(captionId)
    , m_reaction(reaction)
{}

bool KineticsDlg::OnInitDialog()
{
    for (int id = IdFreqFactor; id <= IdHeatOfReaction; ++id)
        (new NkFloatEdit)->SubclassDlgItem(unsigned(id), this);
    const bool ok = BaseDlg::OnInitDialog();
    setWindowTitle(QString::fromStdString(formatted(m_captionId, m_reaction)));
    return ok;
}

void KineticsDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    BaseDlg::DoDataExchange(dx);
    tav::res::DDX_Text(dx, IdFreqFactor, m_FreqFactor);
    tav::res::DDX_Text(dx, IdActEnergy, m_ActEnergy);
    tav::res::DDX_Text(dx, IdBeta, m_Beta);
    tav::res::DDX_Text(dx, IdHeatOfReaction, m_HeatOfReaction);
}

ProfileStepsDlg::ProfileStepsDlg(unsigned captionId)
    : BaseDlg(TemplateId, 2, FocusWindow(), &tableResources())
    , m_captionId(captionId)
{}

bool ProfileStepsDlg::OnInitDialog()
{
    (new NkIntEdit)->SubclassDlgItem(IdSteps, this);
    const bool ok = BaseDlg::OnInitDialog();
    setWindowTitle(QString::fromStdString(loadString(m_captionId)));
    return ok;
}

void ProfileStepsDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    BaseDlg::DoDataExchange(dx);
    tav::res::DDX_Text(dx, IdSteps, m_Steps);
    tav::res::DDX_Radio(dx, IdTimeAbsolute, m_TimeMode);
    tav::res::DDX_Radio(dx, IdValueAbsolute, m_ValueMode);
}

int BatchKineticsCommand(
    unsigned, const std::string&, UnitOpDataArray* data, NkObArray*, NkObArray*)
{
    const ResourceScope scope(&tableResources());
    const NkCompArray* comps = GetCompArray();
    const int nc = comps ? comps->GetSize() : 0;
    if (nc == 0) {
        BeepMsgBox(43152, 0, 0, 0);
        return 2;
    }
    unsigned reactions = 0;
    if (data)
        data->UnloadUIntObj(reactions, BatchParam(1));
    if (reactions == 0) {
        BeepMsgBox("No reactions specified on\nGeneral Information screen", 0, 0, 0);
        return 2;
    }
    int result = 2;
    for (unsigned r = 1; r <= reactions; ++r) {
        BatchKineticsRecord rec;
        ReadBatchKinetics(*data, r, rec);
        KineticsDlg d(32837, r);
        d.m_FreqFactor = constantText(rec.freqFactor, 19);
        d.m_ActEnergy = constantText(rec.actEnergy, 20);
        d.m_Beta = constantText(rec.beta, 21);
        d.m_HeatOfReaction = constantText(rec.heatOfReaction, 22);
        if (d.DoModal() != 1)
            continue;
        const double a = std::strtod(d.m_FreqFactor.c_str(), nullptr);
        const double e = std::strtod(d.m_ActEnergy.c_str(), nullptr);
        const double beta = std::strtod(d.m_Beta.c_str(), nullptr);
        const double dh = std::strtod(d.m_HeatOfReaction.c_str(), nullptr);
        std::vector<double> cells(std::size_t(nc) * 5, 0.0);
        for (const BatchKineticsEntry& entry : rec.entries) {
            const int row = comps->GetArrayPos(entry.compID);
            if (row < 0 || row >= nc)
                continue;
            const double terms[5] = {entry.stoich, entry.expFactor, entry.adsorbFac, entry.adsorbE,
                                     entry.adsorbExp};
            for (int c = 0; c < 5; ++c)
                cells[std::size_t(row) * 5 + std::size_t(c)] = terms[c];
        }
        std::vector<std::string> titles;
        for (int i = 0; i < nc; ++i)
            titles.push_back(comps->GetCompName(i));
        NkObArray columns;
        for (const char* name : {"Stoich", "ExpFactor", "AdsorbFac", "AdsorbE", "AdsorbExp"})
            columns.Add(new ColSpecs(name, "%12.4g", 0, 0, 0.0, 0.0));
        NkColDlg grid(formatted(32837, r), &titles, &columns, cells.data(), 1);
        result = grid.DoModal();
        if (result != 1)
            continue;
        WriteBatchKinetics(*data, r, a, e, beta, dh, NkMatrix(nc, 5, cells.data()), *comps);
    }
    return result;
}

int BatchTempProfileCommand(
    unsigned, const std::string&, UnitOpDataArray* data, NkObArray*, NkObArray*)
{
    return profileCommand(TempProfile, data);
}

int BatchDutyProfileCommand(
    unsigned, const std::string&, UnitOpDataArray* data, NkObArray*, NkObArray*)
{
    return profileCommand(DutyProfile, data);
}

} // namespace vq4

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's kinetics and profile commands.
#include "previous/reactorkettle4/gui/BatchTableCommands.h"

#include "basekit/MsgBoxes.h"
#include "basekit/NkMatrix.h"
#include "basekit/NkObArray.h"
#include "basekit/Nka.h"
#include "basekit/Nkv.h"
#include "compdb/NkCompArray.h"
#include "editkit/gui/NkEdit.h"
#include "previous/dialogkit4/ColGrid4.h"
#include "previous/dialogkit4/gui/Edits4.h"
#include "previous/dialogkit4/gui/NkColDlg.h"
#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/reactorkettle4/BatchParams.h"
#include "previous/reactorkettle4/BatchRecords.h"
#include "previous/reactorkettle4/BatchSchedules.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitopbase4/UnitOpData.h"
#include "resources/sharedres/ResourceChain.h"

#include <QComboBox>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace vq4 {

namespace {

using namespace tav::res;

constexpr unsigned TableEditStyle = CsBorder | CsTabStop | CsAutoHScroll;

// The module is built once, on the first call, and stays for the life of the program. The dialog
// constructors get its address and the commands put it in force through a ResourceScope, so both
// work from the same templates and strings.
const ResourceModule& tableResources()
{
    static const ResourceModule module = [] {
        ResourceModule m("reactorkettle4_tables");
        // formatted() fills the %u with the reaction number. The two profile captions below hold
        // no placeholder and are loaded as they stand.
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
        // Each edit gets its id by adding i to IdFreqFactor, so the names must keep the order of
        // the enum in KineticsDlg. For i = 2 the label is "Beta", the id 4126 + 2 = 4128, which is
        // IdBeta, and the edit sits at y = 6 + 32 = 38.
        for (int i = 0; i < 4; ++i) {
            appendControl(k, 65535, Ctl::Static, 8, 8 + 16 * i, 90, 8, CsNone, names[i]);
            appendControl(k, KineticsDlg::IdFreqFactor + i, Ctl::Edit, 100, 6 + 16 * i, 80, 12,
                          TableEditStyle, "");
        }
        appendControl(k, 998, Ctl::DefButton, 40, 74, 50, 14, CsTabStop, "&OK");
        appendControl(k, 999, Ctl::Button, 130, 74, 50, 14, CsTabStop, "&Cancel");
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
        DialogTemplate f;
        f.id = FeedScheduleDlg::TemplateId;
        f.caption = "Feed Rate Schedule";
        f.cx = 250;
        f.cy = 136;
        appendControl(f, 65535, Ctl::Static, 8, 8, 110, 8, CsNone, "Feed rate (or amount) units");
        appendControl(f, FeedScheduleDlg::IdUnits, Ctl::ComboBox, 120, 6, 110, 80, CsTabStop, "");
        appendControl(f, 65535, Ctl::Static, 8, 24, 110, 8, CsNone,
                      "Number of rate (or amount) changes");
        appendControl(f, FeedScheduleDlg::IdSteps, Ctl::Edit, 120, 22, 40, 12, TableEditStyle, "");
        appendControl(f, 65535, Ctl::GroupBox, 4, 40, 242, 30, CsNone, " Time values ");
        appendControl(f, 4131, Ctl::Radio, 10, 52, 100, 10, CsTabStop | CsGroup, "Absolute values");
        appendControl(f, 4132, Ctl::Radio, 120, 52, 120, 10, CsTabStop,
                      "Relative to previous value");
        appendControl(f, 65535, Ctl::GroupBox, 4, 74, 242, 30, CsNone, " Values ");
        // In this dialog the second group does not choose between absolute and relative entry:
        // index 0 means that the values are rates, index 1 that they are cumulative amounts. That
        // is why feedCommand() later asks scheduleGrid() not to treat them as changes.
        appendControl(f, 4133, Ctl::Radio, 10, 86, 100, 10, CsTabStop | CsGroup, "Feed rate");
        appendControl(f, 4134, Ctl::Radio, 120, 86, 120, 10, CsTabStop, "Cumulative amount");
        appendControl(f, 998, Ctl::DefButton, 50, 114, 50, 14, CsTabStop, "&OK");
        appendControl(f, 999, Ctl::Button, 150, 114, 50, 14, CsTabStop, "&Cancel");
        m.addDialog(f);
        // Both draw dialogs share one layout and differ in captions and in the ids of the units
        // box and the step count. These ids must match what unitsId() and stepsId() return: 4221
        // and 4222 for liquid, 4223 and 4224 for vapour.
        for (const bool liquid : {true, false}) {
            DialogTemplate w;
            w.id = liquid ? DrawScheduleDlg::LiquidTemplateId : DrawScheduleDlg::VapourTemplateId;
            w.caption = liquid ? "Liquid Product Draw Schedule" : "Vapor Product Draw Schedule";
            w.cx = 250;
            w.cy = 136;
            appendControl(w, 65535, Ctl::Static, 8, 8, 110, 8, CsNone, "Draw rate units");
            appendControl(w, liquid ? 4221 : 4223, Ctl::ComboBox, 120, 6, 120, 80, CsTabStop, "");
            appendControl(w, 65535, Ctl::Static, 8, 24, 110, 8, CsNone, "Number of Rate Changes");
            appendControl(w, liquid ? 4222 : 4224, Ctl::Edit, 120, 22, 40, 12, TableEditStyle, "");
            appendControl(w, 65535, Ctl::GroupBox, 4, 40, 242, 30, CsNone, " Time values ");
            appendControl(w, 4131, Ctl::Radio, 10, 52, 100, 10, CsTabStop | CsGroup,
                          "Absolute values");
            appendControl(w, 4132, Ctl::Radio, 120, 52, 120, 10, CsTabStop,
                          "Relative to previous value");
            appendControl(w, 65535, Ctl::GroupBox, 4, 74, 242, 30, CsNone, " Rate changes ");
            appendControl(w, 4133, Ctl::Radio, 10, 86, 100, 10, CsTabStop | CsGroup,
                          "Absolute values");
            appendControl(w, 4134, Ctl::Radio, 120, 86, 120, 10, CsTabStop,
                          "Relative to previous value");
            appendControl(w, 998, Ctl::DefButton, 50, 114, 50, 14, CsTabStop, "&OK");
            appendControl(w, 999, Ctl::Button, 150, 114, 50, 14, CsTabStop, "&Cancel");
            m.addDialog(w);
        }
        return m;
    }();
    return module;
}

// The loaded string is itself the format, so it must hold at most one placeholder, and that one
// for an unsigned number. Text beyond 255 characters is cut off.
std::string formatted(unsigned stringId, unsigned n)
{
    char buf[256];
    std::snprintf(buf, sizeof buf, loadString(stringId).c_str(), n);
    return buf;
}

/// The text of a constant: empty for 0, else in the item's print format.
std::string constantText(double v, unsigned id)
{
    // A zero thus appears as a blank field. strtod() in BatchKineticsCommand() turns the blank
    // back into 0, so opening and confirming the dialog does not change such a constant.
    std::string out;
    if (v != 0.0)
        BuildUserString(out, v, BatchParam(id).m_UnitKind, BatchParam(id).m_Format);
    return out;
}

/// A profile: thermal mode, its record, its row-count item, its set-up caption, grid title,
/// value column titles and unit kinds, and the message of zero steps.
struct ProfileTable
{
    // profileCommand() goes on only if the reactor's thermal mode, item 7, equals this number.
    int mode;
    unsigned record, countItem, caption;
    const char* gridTitle;
    // Index 0 serves absolute entry and index 1 entry as changes; the value mode picks from this
    // array and from the unit kinds below. A temperature difference converts without the offset of
    // its scale, so temperature has two kinds, 18 and 19, while heat duty uses 32 for both.
    const char* valueTitle[2];
    int valueKind[2];
    const char* notNeeded;
    const char* zeroSteps;
};

// The initialisers go by position: mode 3, record 24, count item 23, caption string 32801, then
// the texts and unit kinds. A field added to the struct must be added at the same place in both
// tables.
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

/// The grid of a time table and its record stored on OK: the stored rows shown as entered
/// (times and, where the table takes them, values as changes), then the confirmed grid turned
/// back into the record in the container (with its row count, for the profiles). The grid's
/// result.
int scheduleGrid(NkDataArray& container,
                 unsigned record,
                 const ScheduleRecord& stored,
                 int n,
                 unsigned units,
                 int timeMode,
                 int valueMode,
                 bool valueChanges,
                 double base,
                 const std::string& title,
                 const char* valueTitle,
                 int valueKind,
                 UnitOpDataArray* countData,
                 unsigned countItem)
{
    // n is the step count just entered and need not equal the number of stored rows, so
    // ScheduleGrid() gets both and the result is read for n rows.
    std::vector<std::pair<double, double>> rows;
    for (const ScheduleRow& r : stored.rows)
        rows.emplace_back(r.time, r.value);
    // Without value changes the value mode is not a matter of display. A feed of cumulative
    // amounts has valueMode 1 and valueChanges false, so 0 is passed here and the amounts appear
    // as stored.
    const int shownValues = valueChanges ? valueMode : 0;
    const NkMatrix grid = ScheduleGrid(rows, n, timeMode, shownValues, base);
    std::vector<std::string> titles;
    for (int i = 0; i < n; ++i) {
        char t[32];
        std::snprintf(t, sizeof t, "Step %02u >>", unsigned(i + 1));
        titles.push_back(t);
    }
    NkObArray columns;
    // Time keeps unit kind 5 in both modes; just the title tells the user that changes are
    // expected.
    columns.Add(new ColSpecs(timeMode ? "Delta Time" : "Time", "%.5g", 5, 0, 0.0, 0.0));
    columns.Add(new ColSpecs(valueTitle, "%.5g", valueKind, 0, 0.0, 0.0));
    // The cells lie row by row, two to a step: time at 2i, value at 2i + 1. The third step (i = 2)
    // therefore uses cells 4 and 5. The grid dialog and the matrix built after it rely on the same
    // layout.
    std::vector<double> cells(std::size_t(n) * 2, 0.0);
    for (int i = 0; i < n; ++i) {
        cells[std::size_t(2 * i)] = grid(i, 0);
        cells[std::size_t(2 * i + 1)] = grid(i, 1);
    }
    // The dialog gets a bare pointer to the cells, and the edited numbers are read from them
    // afterwards, so the vector must not be resized or destroyed while the grid is open.
    NkColDlg table(title, &titles, &columns, cells.data(), 1);
    const int result = table.DoModal();
    // Leaving here comes before the old record is deleted, so a cancelled grid keeps the stored
    // schedule.
    if (result != 1)
        return result;
    // The old record makes way for the new one under the same id. The caller's pointer to it, and
    // to its buffer, must be taken as gone from here on; the rows live on in the stored copy and
    // the modes have already been passed as numbers.
    container.DeleteData(record);
    const NkMatrix edited(n, 2, cells.data());
    // Feeds keep their values as entered: only profiles and draws sum their changes back.
    Nkv* rec = BuildScheduleRecord(record, edited, units, timeMode, valueMode, base, valueChanges);
    if (rec) {
        // The row count is taken by reading the finished record back rather than from n, so the
        // count item agrees with the rows that the record really holds. The reading is done before
        // the container receives the record.
        ScheduleRecord check;
        ReadScheduleRecord(rec, check);
        container.AddData(rec);
        // Feeds and draws pass a null pointer and 0 here, as they keep no separate count item.
        if (countData && countItem != 0)
            countData->LoadUIntObj(BatchParam(countItem), unsigned(check.rows.size()));
    }
    return result;
}

// Runs the set-up dialog, then the grid. The result is 2 if the profile does not apply or the
// set-up is not confirmed, 1 if zero steps removed it, and otherwise what scheduleGrid() returns.
int profileCommand(const ProfileTable& t, UnitOpDataArray* data)
{
    // The scope lasts until the command returns, since the dialogs look up their captions by
    // string id while they open.
    const ResourceScope scope(&tableResources());
    // The start value -1 matches neither profile's mode (3 or 5), so a mode that was never filled
    // in is refused like a wrong one.
    int mode = -1;
    if (!data || !data->UnloadIntObj(mode, BatchParam(7)) || mode != t.mode) {
        BeepMsgBox(t.notNeeded, 0, 0, 0);
        return 2;
    }
    ScheduleRecord stored;
    const auto* old = dynamic_cast<const Nkv*>(data->GetData(t.record, 1));
    const bool had = ReadScheduleRecord(old, stored);
    // The buffer is touched only if the record could be read. Its byte 4 gives the time mode and
    // its byte 6 the value mode with which the dialog opens; without a record both start as
    // absolute.
    const std::uint8_t* b = had ? old->GetBuffer() : nullptr;
    ProfileStepsDlg d(t.caption);
    if (!stored.rows.empty())
        BuildUserString(d.m_Steps, double(stored.rows.size()), "%g", 0);
    d.m_TimeMode = b ? int(b[4]) : 0;
    d.m_ValueMode = b ? int(b[6]) : 0;
    if (d.DoModal() != 1)
        return 2;
    // A blank or non-numeric step count becomes 0 and takes the branch for zero steps.
    const int n = std::atoi(d.m_Steps.c_str());
    // Anything but 1 counts as absolute, including -1 for no selection. The value mode is thereby
    // 0 or 1 and can index the two-element title and unit arrays.
    const int timeMode = d.m_TimeMode == 1 ? 1 : 0, valueMode = d.m_ValueMode == 1 ? 1 : 0;
    if (n <= 0) {
        BeepMsgBox(t.zeroSteps, 0, 0, 0);
        // Entering zero steps is the way to remove a profile. The record and its count item go
        // together, so no count is left that speaks of rows which no longer exist, and 1 reports
        // the change.
        data->DeleteData(t.record);
        data->DeleteData(t.countItem);
        return 1;
    }
    // The temperature profile's changes start from 0 in the user's temperature unit.
    const double base = t.record == 24 ? PutTemperature(0.0, -1) : 0.0;
    return scheduleGrid(*data, t.record, stored, n, 0, timeMode, valueMode, true, base, t.gridTitle,
                        t.valueTitle[valueMode], t.valueKind[valueMode], data, t.countItem);
}

// Gives 0 if the list is missing, the slot lies past its end or is empty, or the stream has no id.
unsigned slotUser(NkObArray* list, int slot)
{
    auto* s = list && slot < list->GetSize() ? dynamic_cast<StreamDataArray*>(list->GetAt(slot))
                                             : nullptr;
    const StreamID* id = s ? s->GetStreamID() : nullptr;
    return id ? unsigned(id->m_userID) : 0u;
}

// dynamic_cast yields null for a null entry and for an object of another type, so both count as
// unused, just like a slot past the end.
bool slotUsed(NkObArray* list, int slot)
{
    return list && slot < list->GetSize() && dynamic_cast<StreamDataArray*>(list->GetAt(slot));
}

// Asks for a schedule for each connected inlet among slots 0 to 7, one stream after the other. The
// schedules sit in a nested array under item 110, where the slot number is the record id.
int feedCommand(UnitOpDataArray* data, NkObArray* inlets)
{
    const ResourceScope scope(&tableResources());
    if (!data)
        return 2;
    int result = 2;
    for (int slot = 0; slot <= 7; ++slot) {
        if (!slotUsed(inlets, slot))
            continue;
        const unsigned user = slotUser(inlets, slot);
        // Looked up again on each pass, because an earlier pass may have created the nested array.
        auto* set = dynamic_cast<Nka*>(data->GetData(110, 1));
        auto* nested = set ? dynamic_cast<NkDataArray*>(set->GetArray()) : nullptr;
        ScheduleRecord stored;
        const auto* old =
            nested ? dynamic_cast<const Nkv*>(nested->GetData(unsigned(slot), 1)) : nullptr;
        const bool had = ReadScheduleRecord(old, stored);
        const std::uint8_t* b = had ? old->GetBuffer() : nullptr;
        FeedScheduleDlg d(user);
        d.m_Units = had ? int(stored.units) : 0;
        if (!stored.rows.empty())
            BuildUserString(d.m_Steps, double(stored.rows.size()), "%g", 0);
        d.m_TimeMode = b ? int(b[4]) : 0;
        d.m_ValueMode = b ? int(b[6]) : 0;
        // Cancelling the set-up of one stream leaves its schedule alone and goes on to the next
        // stream; it does not end the command.
        if (d.DoModal() != 1)
            continue;
        const int n = std::atoi(d.m_Steps.c_str());
        const int timeMode = d.m_TimeMode == 1 ? 1 : 0, valueMode = d.m_ValueMode == 1 ? 1 : 0;
        // Zero steps removes this slot's schedule only. The nested array and the schedules of the
        // other feeds stay.
        if (n <= 0) {
            if (nested)
                nested->DeleteData(unsigned(slot));
            result = 1;
            continue;
        }
        // scheduleGrid() needs a container to write into, so the array is made before the grid
        // opens. It is handed over inside the Nka but still used through this pointer below.
        if (!nested) {
            nested = new UnitOpDataArray;
            data->AddData(new Nka(110, nested));
        }
        // No selection (-1) falls back to 0, the mole rate.
        const unsigned units = d.m_Units < 0 ? 0u : unsigned(d.m_Units);
        // One unit kind for each entry of the units box, in the same order: units 4, "Mass
        // amount", gives kind 14. Reordering the box in FeedScheduleDlg::OnInitDialog() means
        // reordering this table.
        static const int kinds[6] = {16, 17, 23, 13, 14, 22};
        char title[128];
        std::snprintf(title, sizeof title, "Feed Rate Schedule - Stream %u", user);
        const char* valueTitles[2] = {"Feed Rate", "Cumulative Feed"};
        result =
            scheduleGrid(*nested, unsigned(slot), stored, n, units, timeMode, valueMode, false, 0.0,
                         title, valueTitles[valueMode], kinds[units > 5 ? 5 : units], nullptr, 0);
    }
    return result;
}

/// A draw: outlet slot, record, set-up dialog, grid title, value titles and kinds by units.
int drawCommand(bool liquid, UnitOpDataArray* data, NkObArray* outlets)
{
    const ResourceScope scope(&tableResources());
    const int slot = liquid ? 1 : 0;
    const unsigned record = liquid ? 111 : 112;
    if (!data)
        return 2;
    if (!slotUsed(outlets, slot)) {
        BeepMsgBox(liquid ? "There is no stream connected\nto your batch reactor's liquid\n"
                            "product point <outlet #3>"
                          : "There is no stream connected\nto your batch reactor's vapor\n"
                            "product point <outlet #4>",
                   0, 0, 0);
        // A schedule entered for a stream that has since been disconnected is dropped along with
        // the message, so the record does not outlive its outlet stream.
        data->DeleteData(record);
        return 2;
    }
    const unsigned user = slotUser(outlets, slot);
    ScheduleRecord stored;
    const auto* old = dynamic_cast<const Nkv*>(data->GetData(record, 1));
    const bool had = ReadScheduleRecord(old, stored);
    const std::uint8_t* b = had ? old->GetBuffer() : nullptr;
    // The liquid and vapour dialogs differ in nothing but the flag that they pass to their base,
    // so everything after the choice works through the base reference.
    std::unique_ptr<DrawScheduleDlg> dialog;
    if (liquid)
        dialog = std::make_unique<LiqDrawScheduleDlg>(user);
    else
        dialog = std::make_unique<VapDrawScheduleDlg>(user);
    DrawScheduleDlg& d = *dialog;
    d.m_Units = had ? int(stored.units) : 0;
    if (!stored.rows.empty())
        BuildUserString(d.m_Steps, double(stored.rows.size()), "%g", 0);
    d.m_TimeMode = b ? int(b[4]) : 0;
    d.m_ValueMode = b ? int(b[6]) : 0;
    if (d.DoModal() != 1)
        return 2;
    const int timeMode = d.m_TimeMode == 1 ? 1 : 0, valueMode = d.m_ValueMode == 1 ? 1 : 0;
    // This test must come before the step count is read. The choice needs no steps, and a blank
    // count would otherwise take the branch for zero steps, which deletes the record and writes no
    // header.
    if (d.m_Units == 3) {
        // Drawn to keep the pressure (the vapour) or the holdup: a header without rows.
        data->DeleteData(record);
        data->AddData(BuildScheduleHeader(record, 3, timeMode, valueMode));
        return 1;
    }
    const int n = std::atoi(d.m_Steps.c_str());
    if (n <= 0) {
        data->DeleteData(record);
        return 1;
    }
    const unsigned units = d.m_Units < 0 ? 0u : unsigned(d.m_Units);
    // Units 3 has already returned, so the last two cases stand for units 2, the actual volume
    // rate, which has its own kind for liquid (23) and for vapour (26).
    const int kind = units == 0 ? 16 : units == 1 ? 17 : liquid ? 23 : 26;
    char title[128];
    std::snprintf(title, sizeof title,
                  liquid ? "Liquid Product Draw Schedule - Stream %u"
                         : "Vapor Product Draw Schedule - Stream %u",
                  user);
    const char* valueTitles[2] = {liquid ? "Liq. DrawRate" : "Vap. DrawRate",
                                  liquid ? "Delta LiqDraw" : "Delta VapDraw"};
    // With relative entry the changes are summed from the base 0.0: draws entered as 10, 5 and -3
    // are stored as rates of 10, 15 and 12.
    return scheduleGrid(*data, record, stored, n, units, timeMode, valueMode, true, 0.0, title,
                        valueTitles[valueMode], kind, nullptr, 0);
}

} // namespace

KineticsDlg::KineticsDlg(unsigned captionId, unsigned reaction)
    : BaseDlg(TemplateId, 2, FocusWindow(), &tableResources())
    , m_captionId(captionId)
    , m_reaction(reaction)
{}

bool KineticsDlg::OnInitDialog()
{
    // The loop relies on the four ids being consecutive, 4126 to 4129. The special edits must be
    // attached before the base call, which moves the member texts into the controls.
    for (int id = IdFreqFactor; id <= IdHeatOfReaction; ++id)
        (new NkFloatEdit)->SubclassDlgItem(unsigned(id), this);
    const bool ok = BaseDlg::OnInitDialog();
    setWindowTitle(QString::fromStdString(formatted(m_captionId, m_reaction)));
    return ok;
}

void KineticsDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    // The same calls serve both directions: they fill the controls when the dialog opens and read
    // them back when it is confirmed. A field left out here would be neither shown nor returned.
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
    // One template serves both profiles, so the title comes from the string id that the command
    // passed in.
    setWindowTitle(QString::fromStdString(loadString(m_captionId)));
    return ok;
}

void ProfileStepsDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    BaseDlg::DoDataExchange(dx);
    tav::res::DDX_Text(dx, IdSteps, m_Steps);
    // Naming the first radio of each group is enough; the member receives the index of the chosen
    // one, 0 or 1.
    tav::res::DDX_Radio(dx, IdTimeAbsolute, m_TimeMode);
    tav::res::DDX_Radio(dx, IdValueAbsolute, m_ValueMode);
}

FeedScheduleDlg::FeedScheduleDlg(unsigned streamID)
    : BaseDlg(TemplateId, 2, FocusWindow(), &tableResources())
    , m_streamID(streamID)
{}

bool FeedScheduleDlg::OnInitDialog()
{
    (new NkIntEdit)->SubclassDlgItem(IdSteps, this);
    // Filling the box and the base call's transfer can raise the same notifications as a user's
    // choice. Without this flag OnNotify() could read half-filled controls back into the members
    // and overwrite the stored units or mode.
    m_transferring = true;
    // The order of the entries gives m_Units its meaning: 0 to 2 are rates, 3 to 5 are amounts.
    // OnNotify() tests against 2 and feedCommand() indexes its unit kinds by it.
    if (auto* c = itemAs<QComboBox>(IdUnits))
        c->addItems({"Mole rate", "Mass rate", "Volume rate", "Mole amount", "Mass amount",
                     "Volume amount"});
    const bool ok = BaseDlg::OnInitDialog();
    m_transferring = false;
    char caption[128];
    std::snprintf(caption, sizeof caption, "Feed Rate Schedule - Stream %u", m_streamID);
    setWindowTitle(caption);
    return ok;
}

void FeedScheduleDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    BaseDlg::DoDataExchange(dx);
    DDX_CBIndex(dx, IdUnits, m_Units);
    tav::res::DDX_Text(dx, IdSteps, m_Steps);
    tav::res::DDX_Radio(dx, IdTimeAbsolute, m_TimeMode);
    tav::res::DDX_Radio(dx, IdRate, m_ValueMode);
}

// Keeps the units and the kind of value in step. The control that the user touched wins and the
// other one follows it; other notifications go to the base class.
void FeedScheduleDlg::OnNotify(int id, tav::res::Notify code)
{
    const bool units = id == IdUnits && code == tav::res::Notify::SelChange;
    const bool radio = (id == IdRate || id == IdCumulative) && code == tav::res::Notify::Clicked;
    if (!units && !radio) {
        BaseDlg::OnNotify(id, code);
        return;
    }
    // The dialog's own transfers set the controls too: they are not the user's changes.
    if (m_transferring)
        return;
    // Set again for the write-back below, whose own notifications would otherwise re-enter this
    // method.
    m_transferring = true;
    UpdateData(true);
    // Going over to rates with an amount unit selected always lands on the first rate: "Mass
    // amount" (4) becomes "Mole rate" (0).
    if (id == IdRate && m_ValueMode == 0 && m_Units > 2) {
        m_Units = 0;
    } else if (id == IdCumulative && m_ValueMode == 1 && m_Units <= 2) {
        // The reverse lands on the first amount, so "Mass rate" (1) becomes "Mole amount" (3).
        m_Units = 3;
    } else if (units) {
        // At most one of the two tests takes effect. Choosing unit 5 with rates selected skips the
        // first and sets mode 1 in the second; choosing unit 1 with amounts selected sets mode 0,
        // and the second is then skipped because 1 is not above 2.
        if (m_ValueMode == 1 && m_Units <= 2)
            m_ValueMode = 0;
        if (m_ValueMode == 0 && m_Units > 2)
            m_ValueMode = 1;
    }
    UpdateData(false);
    // Must be cleared on the way out, or later changes by the user would be ignored.
    m_transferring = false;
}

DrawScheduleDlg::DrawScheduleDlg(bool liquid, unsigned streamID)
    : BaseDlg(liquid ? LiquidTemplateId : VapourTemplateId, 2, FocusWindow(), &tableResources())
    , m_liquid(liquid)
    , m_streamID(streamID)
{}

bool DrawScheduleDlg::OnInitDialog()
{
    (new NkIntEdit)->SubclassDlgItem(unsigned(stepsId()), this);
    // The position in the list is the stored unit number. drawCommand() treats position 3 as the
    // choice without steps in both lists, so that entry must stay fourth.
    if (auto* c = itemAs<QComboBox>(unitsId())) {
        if (m_liquid)
            c->addItems(
                {"Mole rate", "Mass rate", "Actual liqVol rate", "Maintain holdup (not ready)"});
        else
            c->addItems(
                {"Mole rate", "Mass rate", "Actual vapVol rate", "Draw to keep P constant"});
    }
    const bool ok = BaseDlg::OnInitDialog();
    char caption[128];
    std::snprintf(caption, sizeof caption,
                  m_liquid ? "Liquid Product Draw Schedule - Stream %u"
                           : "Vapor Product Draw Schedule - Stream %u",
                  m_streamID);
    setWindowTitle(caption);
    return ok;
}

void DrawScheduleDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    BaseDlg::DoDataExchange(dx);
    // The ids depend on the liquid flag, since the two templates number these two controls
    // differently.
    DDX_CBIndex(dx, unitsId(), m_Units);
    tav::res::DDX_Text(dx, stepsId(), m_Steps);
    tav::res::DDX_Radio(dx, IdTimeAbsolute, m_TimeMode);
    tav::res::DDX_Radio(dx, IdValueAbsolute, m_ValueMode);
}

// The menu's commands share one signature. This one and those below ignore the unit's number and
// name and forward only the arguments that they need.
int BatchFeedScheduleCommand(
    unsigned, const std::string&, UnitOpDataArray* data, NkObArray* inlets, NkObArray*)
{
    return feedCommand(data, inlets);
}

int BatchLiqDrawCommand(
    unsigned, const std::string&, UnitOpDataArray* data, NkObArray*, NkObArray* outlets)
{
    return drawCommand(true, data, outlets);
}

int BatchVapDrawCommand(
    unsigned, const std::string&, UnitOpDataArray* data, NkObArray*, NkObArray* outlets)
{
    return drawCommand(false, data, outlets);
}

// Goes through the reactions one by one: first the four constants, then a grid with a row for each
// component. Both parts are written together at the end of a pass.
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
    // Stays 0 if there is no data, so the check below also ends the command for a null pointer,
    // and the loop may dereference data freely.
    unsigned reactions = 0;
    if (data)
        data->UnloadUIntObj(reactions, BatchParam(1));
    if (reactions == 0) {
        BeepMsgBox("No reactions specified on\nGeneral Information screen", 0, 0, 0);
        return 2;
    }
    int result = 2;
    // Reactions are numbered from 1, in the records as well as in the captions.
    for (unsigned r = 1; r <= reactions; ++r) {
        BatchKineticsRecord rec;
        ReadBatchKinetics(*data, r, rec);
        KineticsDlg d(32837, r);
        d.m_FreqFactor = constantText(rec.freqFactor, 19);
        d.m_ActEnergy = constantText(rec.actEnergy, 20);
        d.m_Beta = constantText(rec.beta, 21);
        d.m_HeatOfReaction = constantText(rec.heatOfReaction, 22);
        // Cancelling the constants skips this reaction, grid included, and moves on to the next.
        if (d.DoModal() != 1)
            continue;
        const double a = std::strtod(d.m_FreqFactor.c_str(), nullptr);
        const double e = std::strtod(d.m_ActEnergy.c_str(), nullptr);
        const double beta = std::strtod(d.m_Beta.c_str(), nullptr);
        const double dh = std::strtod(d.m_HeatOfReaction.c_str(), nullptr);
        // Five cells to a component, row by row. The AdsorbE value (column 3) of the third
        // component (row 2) is cell 2 * 5 + 3 = 13.
        std::vector<double> cells(std::size_t(nc) * 5, 0.0);
        for (const BatchKineticsEntry& entry : rec.entries) {
            // Entries are matched by component id, not by position, so coefficients follow their
            // component if the list is reordered. An entry whose component is no longer in the
            // list does not reach the grid, and components without an entry keep zeros.
            const int row = comps->GetArrayPos(entry.compID);
            if (row < 0 || row >= nc)
                continue;
            // The order must agree with the column names below, since nothing but position links a
            // number to its title.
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
        // Reached only if both the constants and the grid were confirmed; cancelling the grid
        // therefore discards the constants just typed for this reaction too.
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

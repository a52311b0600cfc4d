// SPDX-License-Identifier: GPL-3.0-or-later
#include "previous/kineticfit4/gui/AnalysisCommands.h"

#include "basekit/MsgBoxes.h"
#include "basekit/NkFile.h"
#include "basekit/SysKeys.h"
#include "basekit/gui/CWindowPlacement.h"
#include "compdb/NkCompArray.h"
#include "platform/CFile.h"
#include "platform/Host.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/dialogkit4/gui/Combos4.h"
#include "previous/dialogkit4/gui/Edits4.h"
#include "previous/dialogkit4/gui/FileDialogs4.h"
#include "previous/kineticfit4/RateAnalysis.h"
#include "previous/kineticfit4/RateFileReader.h"
#include "previous/kineticfit4/RateFitTexts.h"
#include "previous/kineticfit4/RateRegression.h"
#include "previous/kineticfit4/gui/ExperimentDialogs.h"
#include "previous/kineticfit4/gui/RateFitWindows.h"
#include "previous/kineticfit4/gui/SelEDlg.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitkit4/EUProfile4.h"
#include "resources/sharedres/ResourceChain.h"

#include <QComboBox>
#include <QListWidget>
#include <QStringList>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace vq4 {

namespace {

// Pairs of shown text and pattern, separated by bars and closed by a double bar.
constexpr const char* kAnyFileFilter = " All Files  *.* |*.*||";
constexpr unsigned kFileDialogFlags = 0x0004 | 0x0002; // hide read-only, overwrite prompt

// The radio buttons of the nine column kinds, in kind order.
constexpr int kKindRadios[] = {4850, 4851, 1974, 4855, 4856, 4857, 4858, 4859, 4860};

// The resource string itself is the printf format and gets text as its single argument, so it may
// hold one %s and no other conversion. Results longer than 1199 characters are cut to fit the
// buffer.
std::string formatted(unsigned id, const std::string& text)
{
    char buffer[1200];
    std::snprintf(buffer, sizeof buffer, tav::res::loadString(id).c_str(), text.c_str());
    return buffer;
}

void analysisMessage(const std::string& text)
{
    BeepMsgBox(text, tav::MbOk, tav::MbIconWarning, 0);
}

// Gives six significant digits: 1234567 becomes "1.23457e+06". ModEDlg fills its fields with this
// text and conditionsOf reads the same text back, so an accepted dialog stores the rounded value,
// here 1234570.
std::string shownValue(double v)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

// The conditions of a dialog's texts in internal units (an unchecked one: option -1, value 0).
struct Conditions
{
    int pressureUnits = -1;
    double pressure = 0.0;
    int temperatureUnits = -1;
    double temperature = 0.0;
    int volumeUnits = -1;
    double volume = 0.0;
    int speedConstant = 0;
    double speed = 0.0;
};

// A template because RRExpDlg and ModEDlg are both read through the same member names. Texts go
// through std::atof, so "12abc" counts as 12 and an empty text as 0. The Put functions then turn
// the number from the chosen units into internal ones.
template <class Dlg>
Conditions conditionsOf(const Dlg& d)
{
    Conditions c;
    if (d.m_constantPressure) {
        c.pressureUnits = d.m_pressureUnits;
        c.pressure = PutPressure(std::atof(d.m_pressure.c_str()), d.m_pressureUnits);
    }
    if (d.m_constantTemperature) {
        c.temperatureUnits = d.m_temperatureUnits;
        c.temperature = PutTemperature(std::atof(d.m_temperature.c_str()), d.m_temperatureUnits);
    }
    if (d.m_constantVolume) {
        c.volumeUnits = d.m_volumeUnits;
        c.volume = PutLiqVol(std::atof(d.m_volume.c_str()), d.m_volumeUnits);
    }
    // Speed has no units option; the flag alone tells whether the value counts.
    c.speedConstant = d.m_constantSpeed;
    c.speed = d.m_constantSpeed ? std::atof(d.m_speed.c_str()) : 0.0;
    return c;
}

// Overwrites all eight fields, so a condition the user has unchecked loses its earlier value and
// goes back to units -1 and value 0.
void applyConditions(RawExperimentObj& e, const Conditions& c)
{
    e.m_pressureUnits = c.pressureUnits;
    e.m_pressure = c.pressure;
    e.m_temperatureUnits = c.temperatureUnits;
    e.m_temperature = c.temperature;
    e.m_volumeUnits = c.volumeUnits;
    e.m_volume = c.volume;
    e.m_constantAgitatorSpeed = c.speedConstant;
    e.m_agitatorSpeed = c.speed;
}

// The rows listed on a column page: (key, value) of the segments, the middle of long lists left
// out.
std::vector<std::string> observationLines(const RawColumnObj& column)
{
    // Filled only when the list is shortened or the column has several segments; a short single
    // segment returns early.
    std::vector<std::pair<int, double>> first;
    std::vector<std::pair<int, double>> last;
    std::vector<const RawColSegmentObj*> segments;
    for (POSITION pos = column.m_segments.GetHeadPosition(); pos;)
        segments.push_back(static_cast<const RawColSegmentObj*>(column.m_segments.GetNext(pos)));
    // A value without a stored key gets its index within the segment as key.
    auto rows = [](const RawColSegmentObj* s) {
        std::vector<std::pair<int, double>> r;
        for (int i = 0; i < s->m_values.GetSize(); ++i)
            r.push_back({i < s->m_keys.GetSize() ? s->m_keys[i] : i, s->m_values[i]});
        return r;
    };
    std::vector<std::string> lines;
    auto line = [&](int key, double v) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%u\t%g", unsigned(key), v);
        lines.push_back(buffer);
    };
    if (segments.empty())
        return lines;
    if (segments.size() == 1) {
        const auto all = rows(segments[0]);
        // Up to 50 rows are listed in full. From 51 on, 23 rows, four dotted lines and 23 rows
        // make 50 lines again: with 51 rows, indexes 0 to 22 and 28 to 50 are shown and five are
        // left out.
        if (all.size() < 51) {
            for (const auto& [k, v] : all)
                line(k, v);
            return lines;
        }
        first.assign(all.begin(), all.begin() + 23);
        last.assign(all.end() - 23, all.end());
    } else {
        // With several segments only the outer two are read: the start of the first and the end of
        // the last. Either may hold fewer than 23 rows, hence the std::min, without which the
        // iterators would run out of range. Two segments of 5 rows give 5 + 4 + 5 = 14 lines.
        const auto a = rows(segments.front());
        const auto b = rows(segments.back());
        first.assign(a.begin(), a.begin() + std::min<std::ptrdiff_t>(23, std::ptrdiff_t(a.size())));
        last.assign(b.end() - std::min<std::ptrdiff_t>(23, std::ptrdiff_t(b.size())), b.end());
    }
    for (const auto& [k, v] : first)
        line(k, v);
    for (int i = 0; i < 4; ++i)
        lines.push_back("....\t....");
    for (const auto& [k, v] : last)
        line(k, v);
    return lines;
}

} // namespace

// Ties the three analysis commands to entries 1 to 3 of the rate menu; they are reached through
// these handlers rather than by a direct call from here.
void OfferAnalysisCommands()
{
    SetRateMenuHandler(1, NewAnalysis);
    SetRateMenuHandler(2, LoadAnalysis);
    SetRateMenuHandler(3, ModifyAnalysis);
}

// ---- ModADlg ----

ModADlg::ModADlg(RawRateRegObj* analysis, unsigned captionId)
    : BaseDlg(134, 2, nullptr, GetRateFitResourceHandle())
    , m_name(analysis ? analysis->m_name : std::string())
    , m_analysis(analysis)
    , m_captionId(captionId)
{}

ModADlg::~ModADlg() = default;

bool ModADlg::OnInitDialog()
{
    // Editing and removing need an experiment to work on. Without one their buttons are disabled
    // and operation 1, adding, is preselected.
    const bool any = m_analysis && m_analysis->GetExperimentCount() > 0;
    if (!any)
        m_operation = 1;
    BaseDlg::OnInitDialog();
    setWindowTitle(QString::fromStdString(tav::res::loadString(m_captionId)));
    for (int id : {4862, 4864})
        if (QWidget* w = item(id))
            w->setEnabled(any);
    CWindowPlacement().Restore("ModADlg", this);
    return true;
}

void ModADlg::DoDataExchange(tav::res::DataExchange& dx)
{
    BaseDlg::DoDataExchange(dx);
    tav::res::DDX_Text(dx, 4861, m_name);
    // The radio position is the operation that ModifyAnalysisLoop acts on: 0 edits, 1 adds and 2
    // removes an experiment.
    tav::res::DDX_Radio(dx, 4862, m_operation);
}

// A click on an operation is choice and confirmation in one: the dialog closes with OK and
// ModifyAnalysisLoop runs the operation, then shows a new dialog.
void ModADlg::OnCommand(int id)
{
    if (id == 4862 || id == 4863 || id == 4864) {
        OnOK();
        return;
    }
    BaseDlg::OnCommand(id);
}

// Uses the same key as the Restore call in OnInitDialog; the two must stay equal for the window to
// come back where it was.
void ModADlg::OnDestroy()
{
    CWindowPlacement().Save("ModADlg", this);
}

// ---- ModEDlg ----

ModEDlg::ModEDlg(RawExperimentObj* experiment, unsigned captionId)
    : RRExpDlg(136, "ModEDlg")
    , m_experiment(experiment)
    , m_captionId(captionId)
{
    // Without an experiment the members keep the defaults set by RRExpDlg.
    if (!experiment)
        return;
    const RawExperimentObj& e = *experiment;
    m_name = e.m_name;
    // A stored value of zero is taken as "not held constant", so the box stays unchecked and the
    // units keep their default. The test is on the internal value, before conversion to the shown
    // units. Pressure and volume follow the same rule.
    if (e.m_temperature != 0.0) {
        m_constantTemperature = 1;
        m_temperatureUnits = e.m_temperatureUnits;
        m_temperature = shownValue(GetTemperature(e.m_temperature, e.m_temperatureUnits));
    }
    if (e.m_pressure != 0.0) {
        m_constantPressure = 1;
        m_pressureUnits = e.m_pressureUnits;
        m_pressure = shownValue(GetPressure(e.m_pressure, e.m_pressureUnits));
    }
    if (e.m_volume != 0.0) {
        m_constantVolume = 1;
        m_volumeUnits = e.m_volumeUnits;
        m_volume = shownValue(GetLiqVol(e.m_volume, e.m_volumeUnits));
    }
    // Speed has its own flag in the experiment, so unlike the other conditions a constant speed of
    // 0 is still shown as checked.
    m_constantSpeed = e.m_constantAgitatorSpeed;
    if (m_constantSpeed)
        m_speed = shownValue(e.m_agitatorSpeed);
}

ModEDlg::~ModEDlg() = default;

bool ModEDlg::OnInitDialog()
{
    RRExpDlg::OnInitDialog();
    setWindowTitle(QString::fromStdString(tav::res::loadString(m_captionId)));
    return true;
}

void ModEDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    RRExpDlg::DoDataExchange(dx);
    // The positions 0 to 3 are the cases of the switch in EditExperiment: view, add, update and
    // remove a rate file.
    tav::res::DDX_Radio(dx, 4867, m_operation);
}

// The base call handles the condition fields first. Button 4868, which adds a file, is left out of
// the list because it also works for an experiment that has no files yet.
void ModEDlg::UpdateEnabling()
{
    RRExpDlg::UpdateEnabling();
    const bool files = m_experiment && !m_experiment->m_rateFiles.empty();
    for (int id : {4867, 4869, 4870})
        if (QWidget* w = item(id))
            w->setEnabled(files);
}

// Only some buttons close the dialog. Viewing (4867) does so at once, and so does adding (4868)
// while the experiment has no files. Otherwise adding, updating and removing only record the
// choice through UpdateData and wait for OK. The feed schedule (4891) opens on top and leaves this
// dialog as it is.
void ModEDlg::OnCommand(int id)
{
    switch (id) {
    case 4891:
        EditFeedSchedule(m_experiment);
        return;
    case 4867:
        OnOK();
        return;
    case 4868:
        if (m_experiment && m_experiment->m_rateFiles.empty())
            OnOK();
        else
            UpdateData(true);
        return;
    case 4869:
    case 4870:
        UpdateData(true);
        return;
    default:
        RRExpDlg::OnCommand(id);
    }
}

// ---- The column description sheet ----

ColPage::ColPage()
    : BasePage(133, 2)
{}

ColPage::~ColPage() = default;

bool ColPage::OnInitDialog()
{
    // Both lists are created and attached before the base call and Refresh, because DoDataExchange
    // and Refresh pass over a list whose pointer is still null.
    m_units = new UnitkitComboBox(m_column ? m_column->m_unitCategory : 0);
    m_units->SubclassDlgItem(4852, this);
    m_component = new CompIDComboBox(GetCompArray(), false);
    m_component->SubclassDlgItem(4853, this);
    BasePage::OnInitDialog();
    Refresh();
    if (auto* list = itemAs<QListWidget>(4854); list && m_column)
        for (const std::string& l : observationLines(*m_column))
            list->addItem(QString::fromStdString(l));
    return true;
}

// Saving writes straight into the RawColumnObj without a working copy, so a choice is in the
// column as soon as it is exchanged, before the sheet is closed.
void ColPage::DoDataExchange(tav::res::DataExchange& dx)
{
    BasePage::DoDataExchange(dx);
    if (!m_column)
        return;
    tav::res::DDX_Radio(dx, kKindRadios[0], m_column->m_kind);
    if (auto* combo = itemAs<QComboBox>(4852)) {
        if (dx.saving())
            m_column->m_units = combo->currentIndex();
        else
            combo->setCurrentIndex(m_column->m_units);
    }
    // Component 0 stands for no choice. A negative number is raised to 0 before the cast, as -1
    // would turn into a huge unsigned index.
    if (m_component) {
        if (dx.saving())
            m_column->m_component = int(m_component->GetCurSel());
        else
            m_component->SetCurSel(unsigned(std::max(m_column->m_component, 0)));
    }
}

// Brings the controls in line with the column. The units list is refilled before its index is set,
// since the index refers to the new category's entries. A category of 0 has no units to choose,
// and a component can be chosen only for the two kinds where DescribeColumns demands one.
void ColPage::Refresh()
{
    if (!m_column)
        return;
    if (m_units) {
        m_units->InitContents(m_column->m_unitCategory);
        m_units->setCurrentIndex(m_column->m_units);
        m_units->setEnabled(m_column->m_unitCategory != 0);
    }
    if (m_component) {
        m_component->SetCurSel(unsigned(std::max(m_column->m_component, 0)));
        m_component->setEnabled(m_column->m_kind == RateColComponent ||
                                m_column->m_kind == RateColReactionRate);
    }
}

void ColPage::OnCommand(int id)
{
    if (std::find(std::begin(kKindRadios), std::end(kKindRadios), id) != std::end(kKindRadios) &&
        m_column) {
        // The old kind has to be read first, because UpdateData overwrites it in the column.
        const int before = m_column->m_kind;
        UpdateData(true);
        // Units and component belong to the old kind, so a real change resets them to "not
        // chosen", which DescribeColumns refuses where they are needed. Clicking the current kind
        // again keeps them. The Refresh below then puts the reset values into the controls;
        // otherwise the next exchange would save the old choices back.
        if (m_column->m_kind != before) {
            m_column->m_unitCategory = RateColumnUnitCategory(m_column->m_kind);
            m_column->m_units = -1;
            m_column->m_component = 0;
        }
        Refresh();
        return;
    }
    BasePage::OnCommand(id);
}

// Makes one page per column, titled from 1 upwards. The pages point into the caller's list, so the
// columns must outlive the sheet.
RRColSht::RRColSht(NkObList& columns, const std::string& caption)
    : BaseSheet(caption, 2)
{
    JoinRateFitTexts();
    const std::string format = tav::res::loadString(33079);
    int i = 0;
    for (POSITION pos = columns.GetHeadPosition(); pos; ++i) {
        auto page = std::make_unique<ColPage>();
        char title[64];
        std::snprintf(title, sizeof title, format.c_str(), unsigned(i + 1));
        page->m_title = title;
        page->m_column = static_cast<RawColumnObj*>(columns.GetNext(pos));
        // The sheet gets a plain pointer while m_pages owns the page; moving the unique_ptr leaves
        // the page at the same address.
        AddPage(page.get(), page->m_title);
        m_pages.push_back(std::move(page));
    }
}

RRColSht::~RRColSht() = default;

// ---- The commands ----

int DescribeColumns(NkObList& columns, const std::string& title)
{
    JoinRateFitTexts();
    // Shows the sheet again after each fault, with the user's entries still in the columns, until
    // the description passes or is cancelled. A passing one has at least two described columns, so
    // the result 0 can only mean cancelled.
    for (;;) {
        RRColSht sheet(columns, formatted(33095, title));
        if (sheet.DoModal() != 1)
            return 0;
        int counts[9] = {};
        int described = 0;
        std::vector<const RawColumnObj*> list;
        for (POSITION pos = columns.GetHeadPosition(); pos;) {
            const auto* c = static_cast<const RawColumnObj*>(columns.GetNext(pos));
            list.push_back(c);
            // The range check protects the array index; a kind outside 0 to 8 is not counted by
            // kind.
            if (c->m_kind >= 0 && c->m_kind <= 8)
                ++counts[c->m_kind];
            if (c->m_kind != RateColIgnore)
                ++described;
        }
        // Only the first broken rule is reported. Time with component passes: two described
        // columns, and time satisfies both "at least one of" rules. Reaction heat with reaction
        // rate fails the last of them, as there is no temperature, time or component column. Units
        // and components are checked column by column only after these rules hold.
        std::string fault;
        if (described < 2)
            fault = tav::res::loadString(32818);
        else if (counts[RateColTime] > 1)
            fault = tav::res::loadString(32819);
        else if (counts[RateColTemperature] > 1)
            fault = tav::res::loadString(32820);
        else if (counts[RateColTotalVolume] > 1)
            fault = tav::res::loadString(32821);
        else if (counts[RateColReactionHeat] + counts[RateColTime] + counts[RateColReactionRate] ==
                 0)
            fault = tav::res::loadString(32822);
        else if (counts[RateColTemperature] + counts[RateColTime] + counts[RateColComponent] == 0)
            fault = tav::res::loadString(32883);
        else
            for (std::size_t i = 0; i < list.size() && fault.empty(); ++i) {
                const RawColumnObj& c = *list[i];
                // Ignored, X and Y columns need neither units nor a component.
                if (c.m_kind == RateColIgnore || c.m_kind == RateColX || c.m_kind == RateColY)
                    continue;
                char text[300];
                // Units stay at -1 until chosen. The number in the message is i + 1, matching the
                // page titles.
                if (c.m_units < 0) {
                    std::snprintf(text, sizeof text, tav::res::loadString(32823).c_str(),
                                  unsigned(i + 1));
                    fault = text;
                } else if ((c.m_kind == RateColComponent || c.m_kind == RateColReactionRate) &&
                           c.m_component <= 0) {
                    std::snprintf(text, sizeof text, tav::res::loadString(32824).c_str(),
                                  unsigned(i + 1));
                    fault = text;
                }
            }
        if (fault.empty())
            return described;
        analysisMessage(fault);
    }
}

int ChooseRateFile(std::string& file)
{
    JoinRateFitTexts();
    // Cleared first so that a cancelled dialog leaves an empty name and returns 0.
    file.clear();
    std::string start;
    GetSysString(start, GetRateImportFileKey());
    NkFileDialog dialog(start, 33075, true, kAnyFileFilter, nullptr, kFileDialogFlags, nullptr);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        file = dialog.selectedFiles().front().toStdString();
        // Remembered as the starting point of the next import, even if the check below then finds
        // no such file.
        SetSysString(GetRateImportFileKey(), file);
    }
    return !file.empty() && NkFile::Exists(file) ? 1 : 0;
}

// Until the experiment accepts the columns they belong to this function, which must delete them
// one by one on each failing path, including a read that stopped half way. AppendRows is tried
// only when AddSideBySide refuses. Returns 1 when either accepts.
int AddRateFile(RawExperimentObj& experiment, const std::string& file)
{
    NkObList columns;
    if (!ReadRateFile(columns, file) || !DescribeColumns(columns, file)) {
        while (!columns.IsEmpty())
            delete columns.RemoveHead();
        return 0;
    }
    if (experiment.AddSideBySide(columns, file) || experiment.AppendRows(columns, file))
        return 1;
    while (!columns.IsEmpty())
        delete columns.RemoveHead();
    return 0;
}

// Asks in turn for the file, the column descriptions and the conditions. Giving up at any step
// deletes the columns read so far and leaves the analysis as it was.
int AddExperiment(RawRateRegObj& analysis)
{
    std::string file;
    if (!ChooseRateFile(file))
        return 0;
    NkObList columns;
    auto discard = [&columns] {
        while (!columns.IsEmpty())
            delete columns.RemoveHead();
    };
    if (!ReadRateFile(columns, file)) {
        discard();
        return 0;
    }
    if (!DescribeColumns(columns, file)) {
        discard();
        return 0;
    }
    RRExpDlg dlg;
    // A new experiment starts with the user's current unit options; ModEDlg starts from those
    // stored in the experiment.
    dlg.m_pressureUnits = GetCurEUOpt(20);
    dlg.m_temperatureUnits = GetCurEUOpt(18);
    dlg.m_volumeUnits = GetCurEUOpt(22);
    if (dlg.DoModal() != 1) {
        discard();
        return 0;
    }
    const Conditions c = conditionsOf(dlg);
    // From here on the columns go with the new experiment, so discard must not be called any more.
    analysis.AppendExperiment(new RawExperimentObj(
        1, dlg.m_name, columns, file, c.temperatureUnits, c.temperature, c.pressureUnits,
        c.pressure, c.volumeUnits, c.volume, c.speedConstant, c.speed));
    return 1;
}

RawExperimentObj* PickExperiment(RawRateRegObj& analysis, unsigned captionId, unsigned promptId)
{
    std::vector<std::string> names;
    analysis.GetExperimentNames(names);
    SelEDlg dlg(1, names, analysis.m_name, captionId, promptId);
    if (dlg.DoModal() != 1)
        return nullptr;
    NkBOOLVector picked;
    if (dlg.GetSelection(picked) == 0)
        return nullptr;
    // Positions in the selection match the order of GetExperimentNames. Only the first one picked
    // is used.
    for (int i = 0; i < picked.GetSize(); ++i)
        if (picked[i])
            return analysis.GetExperiment(i);
    return nullptr;
}

int PickRateFile(RawExperimentObj& experiment, unsigned captionId, unsigned promptId)
{
    SelFRDlg dlg(experiment.m_rateFiles, experiment.m_name, captionId, promptId);
    // The range is checked even after OK because callers index m_rateFiles with the result without
    // a further test.
    if (dlg.DoModal() != 1 || dlg.m_chosen < 0 ||
        dlg.m_chosen >= int(experiment.m_rateFiles.size()))
        return -1;
    return dlg.m_chosen;
}

// Opens the sheet on the experiment's own columns instead of freshly read ones, so the choices
// change the experiment directly.
int ViewRateFile(RawExperimentObj& experiment)
{
    return DescribeColumns(experiment.m_columns, experiment.m_name) != 0 ? 1 : 0;
}

void UpdateRateFile(RawExperimentObj& experiment)
{
    const int at = PickRateFile(experiment, 33093, 33094);
    if (at < 0)
        return;
    // A copy, not a reference: the entry is erased from the list below, yet the name is still
    // needed to read the file again.
    const std::string name = experiment.m_rateFiles[std::size_t(at)];
    // If the experiment cannot drop the file, the list is left alone and nothing is read again.
    if (!experiment.DropRateFile(name))
        return;
    auto& files = experiment.m_rateFiles;
    files.erase(std::remove(files.begin(), files.end(), name), files.end());
    // Reads the file anew and has its columns described again. If the user cancels that, the file
    // stays out of the experiment.
    AddRateFile(experiment, name);
}

void RemoveRateFile(RawExperimentObj& experiment)
{
    const int at = PickRateFile(experiment, 33091, 33092);
    if (at < 0)
        return;
    const std::string name = experiment.m_rateFiles[std::size_t(at)];
    // The name leaves the list only once the experiment has dropped the file's data.
    if (experiment.DropRateFile(name)) {
        auto& files = experiment.m_rateFiles;
        files.erase(std::remove(files.begin(), files.end(), name), files.end());
    }
}

int EditExperiment(RawExperimentObj& experiment)
{
    int result = 0;
    // Each pass builds a new dialog from the experiment, so it shows the results of the previous
    // operation. Cancel ends the loop but keeps what earlier passes stored.
    for (;;) {
        ModEDlg dlg(&experiment, 33090);
        if (dlg.DoModal() != 1)
            return result;
        // OK counts as a change even if nothing was edited. Name and conditions are stored before
        // the operation runs, so they are kept if the operation itself is cancelled.
        result = 1;
        experiment.m_name = dlg.m_name;
        applyConditions(experiment, conditionsOf(dlg));
        switch (dlg.m_operation) {
        case 0:
            ViewRateFile(experiment);
            break;
        case 1: {
            std::string file;
            if (ChooseRateFile(file))
                AddRateFile(experiment, file);
            break;
        }
        case 2:
            UpdateRateFile(experiment);
            break;
        case 3:
            RemoveRateFile(experiment);
            break;
        // OK without a chosen operation leaves m_operation at -1 and ends the editing.
        default:
            return result;
        }
    }
}

int EditExperiments(RawRateRegObj& analysis)
{
    // A single experiment is edited without asking which one.
    if (analysis.GetExperimentCount() == 1)
        return EditExperiment(*analysis.GetExperiment(0));
    int result = 0;
    // Goes on until the choice is cancelled. EditExperiment stands left of the || so that it still
    // runs once result is 1; the other way round it would be skipped.
    while (RawExperimentObj* e = PickExperiment(analysis, 33085, 33086))
        result = EditExperiment(*e) || result;
    return result;
}

int RemoveChosenExperiment(RawRateRegObj& analysis)
{
    const int n = analysis.GetExperimentCount();
    if (n == 0)
        return 0;
    RawExperimentObj* candidate =
        n == 1 ? analysis.GetExperiment(0) : PickExperiment(analysis, 33087, 33088);
    if (!candidate)
        return 0;
    // RemoveExperiment takes a position, while PickExperiment returns a pointer, so the pointer is
    // looked up again.
    int position = -1;
    for (int i = 0; i < n; ++i)
        if (analysis.GetExperiment(i) == candidate)
            position = i;
    return RemoveExperiment(analysis, position);
}

// Runs the chosen operations until the user is done, then saves if something changed. Returns 0
// when no experiment is left, in which case nothing is saved, and 1 otherwise; NewAnalysis keeps
// or deletes its object by this result.
int ModifyAnalysisLoop(RawRateRegObj& analysis, unsigned captionId)
{
    JoinRateFitTexts();
    bool changed = false;
    for (;;) {
        ModADlg dlg(&analysis, captionId);
        // Cancel drops only the name typed in this last dialog. Changes from earlier passes remain
        // and are still saved below.
        if (dlg.DoModal() != 1)
            break;
        if (dlg.m_name != analysis.m_name) {
            analysis.m_name = dlg.m_name;
            changed = true;
        }
        int r = 0;
        if (dlg.m_operation == 0)
            r = EditExperiments(analysis);
        else if (dlg.m_operation == 1)
            r = AddExperiment(analysis);
        else if (dlg.m_operation == 2)
            r = RemoveChosenExperiment(analysis);
        else
            break;
        changed = changed || r == 1;
    }
    if (analysis.GetExperimentCount() == 0)
        return 0;
    if (!changed)
        return 1;
    // Only an analysis without a file asks for one. The dialog starts from the data file used last
    // or, failing that, from the save file setting.
    if (analysis.m_filePath.empty()) {
        std::string name;
        GetSysString(name, GetRateDataFileKey());
        if (name.empty())
            GetSysString(name, GetRateSaveFileKey());
        for (;;) {
            NkFileDialog dialog(name, 32829, false, kAnyFileFilter, nullptr, kFileDialogFlags,
                                nullptr);
            if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
                name.clear();
                break;
            }
            name = dialog.selectedFiles().front().toStdString();
            // The file name in capitals: the folders keep the case they have.
            const std::size_t slash = name.find_last_of('/');
            // Without a slash the whole name is the file name. For "/data/run1.txt" the last slash
            // is at 5, so capitals start at 6 and give "/data/RUN1.TXT".
            const std::size_t at = slash == std::string::npos ? 0 : slash + 1;
            std::transform(name.begin() + std::ptrdiff_t(at), name.end(),
                           name.begin() + std::ptrdiff_t(at),
                           [](unsigned char ch) { return char(std::toupper(ch)); });
            // Creating the file now shows whether it can be written while the user can still
            // choose another. On failure the reason is shown and the dialog opens again at the
            // same name.
            NkFile probe(name);
            if (probe.Open(CFile::modeCreate | CFile::modeWrite)) {
                probe.Close();
                break;
            }
            std::string reason;
            probe.GetOpenProblem(reason);
            char text[1600];
            std::snprintf(text, sizeof text, tav::res::loadString(43499).c_str(), name.c_str(),
                          reason.c_str());
            analysisMessage(text);
        }
        analysis.m_filePath = name;
    }
    // If the file dialog was cancelled the path is still empty: nothing is written, but the
    // analysis stays changed in memory and the result is 1.
    if (!analysis.m_filePath.empty())
        analysis.Save();
    return 1;
}

void NewAnalysis()
{
    auto* analysis = new RawRateRegObj;
    // On success the pointer is handed to SetLoadedAnalysis and must not be deleted here.
    if (ModifyAnalysisLoop(*analysis, 33083) == 1)
        SetLoadedAnalysis(analysis);
    else
        delete analysis;
}

// Works on an object of its own, so the analysis already loaded stays in place until another file
// has been read successfully.
void LoadAnalysis()
{
    JoinRateFitTexts();
    auto* analysis = new RawRateRegObj;
    std::string name;
    GetSysString(name, GetRateDataFileKey());
    if (name.empty())
        GetSysString(name, GetRateSaveFileKey());
    for (;;) {
        NkFileDialog dialog(name, 32830, true, kAnyFileFilter, nullptr, kFileDialogFlags, nullptr);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            break;
        name = dialog.selectedFiles().front().toStdString();
        if (!NkFile::Exists(name)) {
            analysisMessage(formatted(32831, name));
            continue;
        }
        analysis->m_filePath = name;
        if (analysis->Load()) {
            // Only a file that loaded is remembered as the data file.
            SetSysString(GetRateDataFileKey(), name);
            SetLoadedAnalysis(analysis);
            return;
        }
        // A failed Load may have filled part of the object, so the next try starts with a new one.
        delete analysis;
        analysis = new RawRateRegObj;
    }
    // Reached only when the dialog is cancelled; a loaded object has left through the return
    // above.
    delete analysis;
}

void ModifyAnalysis()
{
    RawRateRegObj* analysis = GetLoadedAnalysis();
    if (!analysis)
        return;
    // The result is not needed, as the count below tells the same. An analysis whose last
    // experiment was removed is unloaded, after which this pointer must not be used.
    ModifyAnalysisLoop(*analysis, 33084);
    if (analysis->GetExperimentCount() == 0)
        DeleteLoadedAnalysis();
}

} // namespace vq4

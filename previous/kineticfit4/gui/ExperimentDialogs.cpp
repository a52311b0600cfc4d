// SPDX-License-Identifier: GPL-3.0-or-later
#include "previous/kineticfit4/gui/ExperimentDialogs.h"

#include "basekit/Nkw.h"
#include "basekit/gui/CWindowPlacement.h"
#include "previous/dialogkit4/ColGrid4.h"
#include "previous/dialogkit4/gui/Combos4.h"
#include "previous/dialogkit4/gui/Edits4.h"
#include "previous/dialogkit4/gui/NkColDlg.h"
#include "previous/kineticfit4/FeedScheduleRecords.h"
#include "previous/kineticfit4/RateAnalysis.h"
#include "previous/kineticfit4/RateFitTexts.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/streamkit4/gui/StreamDlg.h"
#include "resources/sharedres/ResourceChain.h"

#include <QComboBox>
#include <QListWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace vq4 {

namespace {

// Check box, value edit and unit list (0 for none) of each constant condition.
struct ConditionControls
{
    // The id OnCommand looks for: a click on this box refreshes the enabling of the edit and the
    // unit list in the same row.
    int check;
    int edit;
    int units;
};
// The rows stand for temperature, pressure, volume and speed. UpdateEnabling pairs them by index
// with its own array of flags, so both must keep this order.
constexpr ConditionControls kConditions[] = {
    {4839, 4840, 4841}, {4842, 4843, 4844}, {4845, 4846, 4847}, {4848, 4849, 0}};

constexpr int kBasisCombo = 4885;
constexpr int kChangesEdit = 4886;
// First button of its group, so DoDataExchange passes its id for the pair: absolute times are 0 in
// m_relativeTimes and relative times are 1. The rate and cumulative pair works the same way with
// m_cumulative.
constexpr int kAbsoluteRadio = 4887;
constexpr int kRelativeRadio = 4890;
constexpr int kRateRadio = 4888;
constexpr int kCumulativeRadio = 4889;

// The position in this list is the value of m_basis: 0 to 2 are rates, 3 to 5 are amounts. The
// comparisons in FRateDlg and the unit table in EditFeedSchedule depend on this order.
const char* const kFeedBases[] = {"Mole rate",   "Mass rate",   "Volume rate",
                                  "Mole amount", "Mass amount", "Volume amount"};

// Exchanges a list's position rather than its text. An index of -1, the initial value of the unit
// members, leaves the combo box without a selection, and reading such a box gives -1 back. A
// template without the control leaves index as it was.
void exchangeUnits(tav::res::DataExchange& dx, QComboBox* combo, int& index)
{
    if (!combo)
        return;
    if (dx.saving())
        index = combo->currentIndex();
    else
        combo->setCurrentIndex(index);
}

} // namespace

// ---- RRExpDlg ----

RRExpDlg::RRExpDlg()
    : RRExpDlg(132, "RRExpDlg")
{}

// The key is kept as a bare pointer, so the string behind it must outlive the dialog; a literal,
// as the default constructor passes, does.
RRExpDlg::RRExpDlg(unsigned templateId, const char* placementKey)
    : BaseDlg(templateId, 2, nullptr, GetRateFitResourceHandle())
    , m_placementKey(placementKey)
{}

RRExpDlg::~RRExpDlg() = default;

bool RRExpDlg::OnInitDialog()
{
    (new NkFloatEdit)->SubclassDlgItem(4840, this);
    (new NkFloatEdit)->SubclassDlgItem(4843, this);
    (new NkFloatEdit)->SubclassDlgItem(4846, this);
    (new NkPosFloatEdit(0))->SubclassDlgItem(4849, this);
    (new UnitkitComboBox(18))->SubclassDlgItem(4841, this);
    (new UnitkitComboBox(20))->SubclassDlgItem(4844, this);
    (new UnitkitComboBox(22))->SubclassDlgItem(4847, this);
    BaseDlg::OnInitDialog();
    // Works from the member flags, not from the boxes, so the first enabling follows what the
    // caller stored before the dialog opened.
    UpdateEnabling();
    CWindowPlacement().Restore(m_placementKey, this);
    return true;
}

// One list serves both directions, as dx decides whether members are read or written. The values
// travel as text, so converting them to numbers is left to the caller.
void RRExpDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    BaseDlg::DoDataExchange(dx);
    tav::res::DDX_Text(dx, 4838, m_name);
    tav::res::DDX_Check(dx, 4839, m_constantTemperature);
    tav::res::DDX_Text(dx, 4840, m_temperature);
    exchangeUnits(dx, itemAs<QComboBox>(4841), m_temperatureUnits);
    tav::res::DDX_Check(dx, 4842, m_constantPressure);
    tav::res::DDX_Text(dx, 4843, m_pressure);
    exchangeUnits(dx, itemAs<QComboBox>(4844), m_pressureUnits);
    tav::res::DDX_Check(dx, 4845, m_constantVolume);
    tav::res::DDX_Text(dx, 4846, m_volume);
    exchangeUnits(dx, itemAs<QComboBox>(4847), m_volumeUnits);
    tav::res::DDX_Check(dx, 4848, m_constantSpeed);
    tav::res::DDX_Text(dx, 4849, m_speed);
}

// Applies the member flags to the controls, so the members must be current when it is called.
// Controls absent from the template are skipped. For i = 3 the speed flag sets edit 4849, and the
// units entry of 0 ends the row there.
void RRExpDlg::UpdateEnabling()
{
    const int* flags[] = {&m_constantTemperature, &m_constantPressure, &m_constantVolume,
                          &m_constantSpeed};
    // The bound has to match the length of both kConditions and flags; a fifth condition needs a
    // row in each and a larger bound.
    for (int i = 0; i < 4; ++i) {
        if (QWidget* w = item(kConditions[i].edit))
            w->setEnabled(*flags[i] != 0);
        if (kConditions[i].units != 0)
            if (QWidget* w = item(kConditions[i].units))
                w->setEnabled(*flags[i] != 0);
    }
}

void RRExpDlg::OnCommand(int id)
{
    for (const ConditionControls& c : kConditions)
        if (id == c.check) {
            // The enabling follows the box at once.
            UpdateData(true);
            // Needs the UpdateData(true) before it: without that the flags would still hold the
            // state from before the click.
            UpdateEnabling();
            return;
        }
    BaseDlg::OnCommand(id);
}

void RRExpDlg::OnDestroy()
{
    CWindowPlacement().Save(m_placementKey, this);
}

// ---- FRateDlg ----

FRateDlg::FRateDlg(unsigned captionId, const std::string& name)
    : BaseDlg(140, 2, nullptr, GetRateFitResourceHandle())
    , m_captionId(captionId)
    , m_name(name)
{}

FRateDlg::~FRateDlg() = default;

bool FRateDlg::OnInitDialog()
{
    // The entries have to be in the box before m_basis is shown, because setting an index on an
    // empty combo box selects nothing.
    if (auto* combo = itemAs<QComboBox>(kBasisCombo))
        for (const char* basis : kFeedBases)
            combo->addItem(basis);
    (new NkPosIntEdit)->SubclassDlgItem(kChangesEdit, this);
    BaseDlg::OnInitDialog();
    char caption[300];
    // The loaded string is the format and takes the name as its one argument. A longer result is
    // cut to fit the 300-byte buffer, terminator included.
    std::snprintf(caption, sizeof caption, tav::res::loadString(m_captionId).c_str(),
                  m_name.c_str());
    setWindowTitle(QString::fromStdString(caption));
    CWindowPlacement().Restore("FRateDlg", this);
    return true;
}

void FRateDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    BaseDlg::DoDataExchange(dx);
    exchangeUnits(dx, itemAs<QComboBox>(kBasisCombo), m_basis);
    tav::res::DDX_Text(dx, kChangesEdit, m_changes);
    tav::res::DDX_Radio(dx, kAbsoluteRadio, m_relativeTimes);
    tav::res::DDX_Radio(dx, kRateRadio, m_cumulative);
}

void FRateDlg::OnCommand(int id)
{
    // The basis and the kind of changes stay consistent: rates with a rate basis, amounts with
    // an amount basis.
    if (id == kRateRadio || id == kCumulativeRadio) {
        // Brings the clicked radio and the current basis into the members, which the tests below
        // compare.
        UpdateData(true);
        // A basis of the wrong half moves to the first entry of the other half, and a fitting one
        // is kept. With basis 4 (mass amount), a click on the rate button gives m_cumulative 0 and
        // so basis 0 (mole rate); basis 1 would stay 1.
        if (m_cumulative == 0 && m_basis >= 3)
            m_basis = 0;
        else if (m_cumulative == 1 && m_basis <= 2)
            m_basis = 3;
        // Writes the corrected pair back, so the list shows the basis that the members now hold.
        UpdateData(false);
        return;
    }
    // The time form has no bearing on the basis, so reading the controls is enough.
    if (id == kAbsoluteRadio || id == kRelativeRadio) {
        UpdateData(true);
        return;
    }
    BaseDlg::OnCommand(id);
}

void FRateDlg::OnNotify(int id, tav::res::Notify code)
{
    if (id == kBasisCombo && code == tav::res::Notify::SelEndOk) {
        UpdateData(true);
        // The opposite direction to OnCommand: here the chosen basis decides the radio. Picking
        // entry 5 sets cumulative, picking entry 2 sets rate.
        m_cumulative = m_basis >= 3 ? 1 : 0;
        UpdateData(false);
        return;
    }
    BaseDlg::OnNotify(id, code);
}

void FRateDlg::OnDestroy()
{
    CWindowPlacement().Save("FRateDlg", this);
}

// ---- SelFRDlg ----

SelFRDlg::SelFRDlg(const std::vector<std::string>& entries,
                   const std::string& name,
                   unsigned captionId,
                   unsigned promptId)
    : BaseDlg(137, 2, nullptr, GetRateFitResourceHandle())
    , m_entries(entries)
    , m_name(name)
    , m_captionId(captionId)
    , m_promptId(promptId)
{}

SelFRDlg::~SelFRDlg() = default;

bool SelFRDlg::OnInitDialog()
{
    BaseDlg::OnInitDialog();
    if (auto* list = itemAs<QListWidget>(4872)) {
        for (const std::string& e : m_entries) {
            auto* entry = new QListWidgetItem(QString::fromStdString(e), list);
            entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
            entry->setCheckState(Qt::Unchecked);
        }
        // At most one entry is marked: the one chosen last.
        QObject::connect(list, &QListWidget::itemClicked, this, [this, list](QListWidgetItem* e) {
            // The rows were added in the order of m_entries, so the row number is also the index
            // into it. Until a first click m_chosen stays -1. The loop after this sets the mark of
            // each row anew, so a second click on the marked entry leaves it marked.
            m_chosen = list->row(e);
            for (int i = 0; i < list->count(); ++i)
                list->item(i)->setCheckState(i == m_chosen ? Qt::Checked : Qt::Unchecked);
        });
    }
    setWindowTitle(QString::fromStdString(tav::res::loadString(m_captionId)));
    setItemText(4865, tav::res::loadString(m_promptId));
    CWindowPlacement().Restore("SelFRDlg", this);
    return true;
}

void SelFRDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    BaseDlg::DoDataExchange(dx);
    tav::res::DDX_Text(dx, 4838, m_name);
}

void SelFRDlg::OnDestroy()
{
    CWindowPlacement().Save("SelFRDlg", this);
}

// ---- The feed of an experiment ----

void EditFeedSchedule(RawExperimentObj* experiment)
{
    // The edit runs through three dialogs: the stream, the kind and size of the schedule, then its
    // table. Leaving any of them without OK returns before the schedule in the settings is
    // touched.
    if (!experiment)
        return;
    JoinRateFitTexts();
    UnitOpDataArray& settings = experiment->m_settings;
    // The cast gives null both for an absent entry and for one of another type; either way a new
    // stream reference is made.
    auto* streamItem = dynamic_cast<Nkw*>(settings.GetData(1, 1));
    if (!streamItem) {
        StreamInput store(2);
        const unsigned id = store.GetNextRecID();
        store.Close();
        streamItem = new Nkw(1, std::int16_t(id));
        // Stored before the stream dialog opens, so the new reference stays in the settings even
        // if that dialog is cancelled.
        settings.AddData(streamItem);
    }
    const int rec = streamItem->GetValue();
    {
        NkObArray streams;
        streams.Add(new StreamID(unsigned(rec), -rec, std::string()));
        StreamDlg dialog(streams, nullptr, 0, 0);
        dialog.SetDlgTitle("Feed Schedule");
        if (dialog.DoModal() != 1)
            return;
    }
    FeedScheduleRecord stored;
    ReadFeedSchedule(settings, stored);
    FRateDlg kind(33101, experiment->m_name);
    kind.m_basis = stored.basis;
    // Presets the number of changes with that of the stored times, "0" when there are none.
    kind.m_changes = std::to_string(stored.times.size());
    kind.m_relativeTimes = stored.relativeTimes;
    kind.m_cumulative = stored.cumulative;
    if (kind.DoModal() != 1)
        return;
    // Empty or non-numeric text gives 0, so clearing the field and pressing OK deletes the
    // schedule just as entering 0 does.
    const int n = std::atoi(kind.m_changes.c_str());
    if (n <= 0) {
        DeleteFeedSchedule(settings);
        return;
    }
    // The grid gets this buffer through table.data() and the same vector is stored after OK, so it
    // must not be resized while the grid is open.
    std::vector<double> table = FeedScheduleTable(stored, n, kind.m_relativeTimes);
    std::vector<std::string> rows;
    for (int k = 1; k <= n; ++k) {
        char label[40];
        std::snprintf(label, sizeof label, tav::res::loadString(33102).c_str(), unsigned(k));
        rows.push_back(label);
    }
    // The value column's units follow the basis: mole, mass and volume rates, then amounts.
    const int valueUnits[] = {16, 17, 23, 13, 14, 22};
    NkObArray specs; // owns its column descriptions
    specs.Add(new ColSpecs(tav::res::loadString(kind.m_relativeTimes ? 33103 : 33104), "%.5g", 54,
                           0, 0.0, 0.0));
    // The clamp keeps the index inside the table even when no basis is selected: -1 becomes 0 and
    // gives 16. Basis 4 (mass amount) gives 14.
    specs.Add(new ColSpecs(tav::res::loadString(kind.m_cumulative ? 33106 : 33107), "%.5g",
                           valueUnits[std::clamp(kind.m_basis, 0, 5)], 0, 0.0, 0.0));
    char caption[300];
    std::snprintf(caption, sizeof caption, tav::res::loadString(33101).c_str(),
                  experiment->m_name.c_str());
    // Takes the addresses of rows and specs, which are declared earlier and so outlive the grid.
    NkColDlg grid(caption, &rows, &specs, table.data(), 1);
    if (grid.DoModal() != 1)
        return;
    StoreFeedScheduleTable(settings, kind.m_basis, kind.m_relativeTimes, kind.m_cumulative, table);
}

} // namespace vq4

// SPDX-License-Identifier: GPL-3.0-or-later
#include "previous/kineticfit4/gui/ReactionEntry.h"

#include "basekit/MsgBoxes.h"
#include "basekit/NkObArray.h"
#include "basekit/gui/CWindowPlacement.h"
#include "compdb/NkCompArray.h"
#include "previous/dialogkit4/ColGrid4.h"
#include "previous/dialogkit4/gui/Combos4.h"
#include "previous/dialogkit4/gui/Edits4.h"
#include "previous/dialogkit4/gui/NkColDlg.h"
#include "previous/kineticfit4/AnalysisKeys.h"
#include "previous/kineticfit4/RateAnalysis.h"
#include "previous/kineticfit4/RateFitTexts.h"
#include "previous/kineticfit4/RateRegression.h"
#include "previous/kineticfit4/ReactionKinetics.h"
#include "previous/kineticfit4/gui/RateFitWindows.h"
#include "previous/unitkit4/EUConvert4.h"

#include <QComboBox>

#include <cstdio>
#include <cstdlib>

namespace vq4 {

namespace {

// Edits the reactions of the loaded analysis in two stages: the units with the reaction count,
// then for each reaction its six constants followed by a grid of component terms. The two dialogs
// hold only texts and combo indexes; the operations fill them from m_settings, run them and write
// back when the result is 1. The count stored by the first stage is the loop bound of the second,
// so the units have to be confirmed first. Control ids, members and quantities are paired by array
// position, so parallel arrays must be changed together.
const int kKineticsEditIds[6] = {4807, 4808, 4809, 4810, 4835, 4836};
// Runs parallel to kUnitQuantities and to the index list in REUDlg::DoDataExchange: combo 4803 is
// built for quantity 22 and exchanged with m_volumeUnits.
const int kUnitCombos[4] = {4802, 4803, 4804, 4805};
const int kUnitQuantities[4] = {54, 22, 30, 13};

// The string resource itself is the printf format, so it may consume no more than the one unsigned
// argument. Results longer than 255 characters are cut by snprintf.
std::string formatRateText(unsigned id, unsigned value)
{
    char text[256];
    std::snprintf(text, sizeof text, tav::res::loadString(id).c_str(), value);
    return text;
}

} // namespace

// ---- RKxnDlg ----

RKxnDlg::RKxnDlg(unsigned captionId, unsigned reaction)
    : BaseDlg(130, 2, nullptr, GetRateFitResourceHandle())
    , m_captionId(captionId)
    , m_reaction(reaction)
{}

RKxnDlg::~RKxnDlg() = default;

bool RKxnDlg::OnInitDialog()
{
    for (int id : kKineticsEditIds)
        (new NkFloatEdit)->SubclassDlgItem(static_cast<unsigned>(id), this);
    BaseDlg::OnInitDialog();
    setWindowTitle(QString::fromStdString(formatRateText(m_captionId, m_reaction)));
    // The key must equal the one used in OnDestroy, or the saved placement is not found again.
    CWindowPlacement().Restore("RKxnDlg", this);
    return true;
}

void RKxnDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    BaseDlg::DoDataExchange(dx);
    // Same order as kKineticsEditIds: the third text, m_beta, belongs to edit 4809. The exchange
    // object decides the direction, so this one loop both fills the edits and reads them.
    std::string* texts[] = {&m_frequencyFactor, &m_activationEnergy, &m_beta,
                            &m_heatOfReaction,  &m_xExponent,        &m_yExponent};
    for (int i = 0; i < 6; ++i)
        tav::res::DDX_Text(dx, kKineticsEditIds[i], *texts[i]);
}

void RKxnDlg::OnDestroy()
{
    CWindowPlacement().Save("RKxnDlg", this);
}

// ---- REUDlg ----

REUDlg::REUDlg()
    : BaseDlg(129, 2, nullptr, GetRateFitResourceHandle())
{}

REUDlg::~REUDlg() = default;

bool REUDlg::OnInitDialog()
{
    for (int i = 0; i < 4; ++i)
        (new UnitkitComboBox(kUnitQuantities[i]))
            ->SubclassDlgItem(static_cast<unsigned>(kUnitCombos[i]), this);
    (new NkPosIntEdit)->SubclassDlgItem(4801, this);
    (new NkTemperatureEdit)->SubclassDlgItem(4806, this);
    BaseDlg::OnInitDialog();
    CWindowPlacement().Restore("REUDlg", this);
    return true;
}

void REUDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    BaseDlg::DoDataExchange(dx);
    tav::res::DDX_Text(dx, 4801, m_reactions);
    int* indexes[] = {&m_timeUnits, &m_volumeUnits, &m_heatUnits, &m_moleUnits};
    for (int i = 0; i < 4; ++i) {
        // A combo that is not found is skipped, and its member then keeps the index it had.
        auto* combo = itemAs<QComboBox>(kUnitCombos[i]);
        if (!combo)
            continue;
        // The setting is the row number in the combo, not a unit name, so the order of the rows is
        // part of the stored data. With no row selected, Qt reports -1.
        if (dx.saving())
            *indexes[i] = combo->currentIndex();
        else
            combo->setCurrentIndex(*indexes[i]);
    }
    DDX_NkEditText(dx, 4806, m_referenceTemperature);
}

void REUDlg::OnDestroy()
{
    CWindowPlacement().Save("REUDlg", this);
}

// ---- Operations ----

int EditRateEquationUnits()
{
    RawRateRegObj* analysis = GetLoadedAnalysis();
    // A result other than 1 makes EditReactionSpecifications stop before the kinetics.
    if (!analysis)
        return 2;
    UnitOpDataArray& s = analysis->m_settings;
    auto key = [](int k) -> const UnitOpData& { return AnalysisKeyRecord(k); };
    REUDlg dlg;
    s.UnloadUIntObj(dlg.m_reactions, key(KeyReactionCount));
    s.UnloadIntObj(dlg.m_timeUnits, key(KeyTimeUnits));
    s.UnloadIntObj(dlg.m_volumeUnits, key(KeyVolumeUnits));
    s.UnloadIntObj(dlg.m_heatUnits, key(KeyActivationUnits));
    s.UnloadIntObj(dlg.m_moleUnits, key(KeyMoleUnits));
    s.UnloadFloatObj(dlg.m_referenceTemperature, key(KeyTemperatureReference), 1);
    const int result = dlg.DoModal();
    if (result == 1) {
        // The count goes into m_settings here, which is where EditReactionKinetics reads it when
        // the same menu command continues.
        s.LoadUIntObj(key(KeyReactionCount), dlg.m_reactions);
        s.LoadIntObj(key(KeyTimeUnits), dlg.m_timeUnits);
        s.LoadIntObj(key(KeyVolumeUnits), dlg.m_volumeUnits);
        s.LoadIntObj(key(KeyActivationUnits), dlg.m_heatUnits);
        s.LoadIntObj(key(KeyMoleUnits), dlg.m_moleUnits);
        s.LoadFloatObj(key(KeyTemperatureReference), dlg.m_referenceTemperature, 0);
        analysis->Save();
    }
    return result;
}

int EditReactionKinetics()
{
    RawRateRegObj* analysis = GetLoadedAnalysis();
    if (!analysis)
        return 2;
    NkCompArray* comps = GetCompArray();
    // A missing component list counts as empty. The grid below takes its rows from this list, so
    // without components there is nothing to enter.
    const int nc = comps ? comps->GetSize() : 0;
    if (nc == 0) {
        BeepMsgBox(tav::res::loadString(33461), 0, 0, 0);
        return 2;
    }
    UnitOpDataArray& s = analysis->m_settings;
    unsigned reactions = 0;
    s.UnloadUIntObj(reactions, AnalysisKeyRecord(KeyReactionCount));
    if (reactions == 0) {
        BeepMsgBox(tav::res::loadString(32837), 0, 0, 0);
        return 2;
    }
    // Ends up as the result of the last dialog shown, whatever happened to earlier reactions;
    // EditReactionSpecifications does not use it.
    int result = 2;
    for (unsigned r = 1; r <= reactions; ++r) {
        ReactionKineticsRecord record;
        LoadReactionKinetics(s, static_cast<int>(r), record);

        RKxnDlg kinetics(32838, r);
        // values, texts and formatKeys share one order: index 3 is the heat of reaction in the
        // record, its text in the dialog and format key 11.
        double* values[] = {&record.frequencyFactor, &record.activationEnergy, &record.beta,
                            &record.heatOfReaction,  &record.xExponent,        &record.yExponent};
        std::string* texts[] = {
            &kinetics.m_frequencyFactor, &kinetics.m_activationEnergy, &kinetics.m_beta,
            &kinetics.m_heatOfReaction,  &kinetics.m_xExponent,        &kinetics.m_yExponent};
        const int formatKeys[] = {8, 9, 10, 11, 35, 36};
        for (int i = 0; i < 6; ++i)
            BuildUserString(*texts[i], *values[i], 0, AnalysisKeyRecord(formatKeys[i]).m_Format);
        result = kinetics.DoModal();
        // Leaving this dialog skips only the current reaction; the loop goes on with the next one
        // and nothing is stored for this one.
        if (result != 1)
            continue;
        // Text that does not start with a number, an empty one included, becomes 0.
        for (int i = 0; i < 6; ++i)
            *values[i] = std::strtod(texts[i]->c_str(), nullptr);

        // One row per component of the job's list; stored terms of components still listed.
        std::vector<double> grid(static_cast<std::size_t>(nc) * 5, 0.0);
        // The grid is stored row by row with five values each: the component in row 2 has its
        // stoichiometric term at index 10 and its adsorption exponent at index 14.
        for (const ReactionComponentTerms& c : record.components) {
            const int row = comps->GetArrayPos(c.component);
            if (row < 0 || row >= nc)
                continue;
            // This order has to match the column titles below and the order in which the row is
            // read back into the record.
            const double terms[] = {c.stoich, c.expFactor, c.adsorbFactor, c.adsorbEnergy,
                                    c.adsorbExponent};
            for (int j = 0; j < 5; ++j)
                grid[static_cast<std::size_t>(row) * 5 + static_cast<std::size_t>(j)] = terms[j];
        }
        std::vector<std::string> rowTitles;
        for (int i = 0; i < nc; ++i)
            rowTitles.push_back(comps->GetCompName(i));
        NkObArray columns;
        for (const char* name : {"Stoich", "ExpFactor", "AdsorbFac", "AdsorbE", "AdsorbExp"})
            columns.Add(new ColSpecs(name, "%12.4g", 0, 0, 0.0, 0.0));
        // The dialog works directly on the memory of grid, so grid, the titles and the columns
        // must outlive it and grid must not be resized meanwhile.
        NkColDlg terms(formatRateText(32838, r), &rowTitles, &columns, grid.data(), 1);
        result = terms.DoModal();
        // The constants typed in the first dialog are dropped as well, because the record is
        // stored only after both dialogs were confirmed.
        if (result != 1)
            continue;
        // Rebuilt from the grid: every listed component gets an entry, even with all terms 0, and
        // terms of components no longer in the list disappear.
        record.components.clear();
        for (int i = 0; i < nc; ++i) {
            const double* row = grid.data() + static_cast<std::size_t>(i) * 5;
            record.components.push_back(
                {comps->GetCompID(i), row[0], row[1], row[2], row[3], row[4]});
        }
        StoreReactionKinetics(s, static_cast<int>(r), record);
    }
    // One save after the loop covers all reactions stored in it, and it also runs when some or all
    // were skipped.
    analysis->Save();
    return result;
}

void EditReactionSpecifications()
{
    if (EditRateEquationUnits() == 1)
        EditReactionKinetics();
}

void OfferReactionEntry()
{
    SetRateMenuHandler(5, EditReactionSpecifications);
}

} // namespace vq4

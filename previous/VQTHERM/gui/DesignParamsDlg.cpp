// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The design parameters dialog of the previous exchanger module and its template.
#include "previous/VQTHERM/gui/DesignParamsDlg.h"

#include "previous/VQTHERM/InputSequence.h"
#include "previous/VQTHERM/gui/ExchangerTemplates.h"
#include "previous/unitkit4/EUConvert4.h"
#include "resources/sharedres/ResourceChain.h"

#include <QAbstractButton>

#include <cstdio>
#include <cstdlib>

namespace vq4::hx {

namespace {

using namespace tav::res;
constexpr unsigned DpEdit = CsBorder | CsTabStop | CsAutoHScroll;

const char* const DpRowNames[DesignParamsDlg::Rows] = {
    "Shell Diameter", "Tube Length",      "Tube Numbers",     "Tube Passes",
    "Baffle Space",   "Shell DPressure",  "Tube DPressure",   "Tube Velocity",
    "Shell Velocity", "Tube Film Coeff.", "Shell Film Coeff."};
/// The unit kind of each row; -1 for the whole numbers of rows 2 and 3.
constexpr int DpRowUnits[DesignParamsDlg::Rows] = {EUI_DIAMETER,
                                                   EUI_LENGTH,
                                                   -1,
                                                   -1,
                                                   EUI_DIAMETER,
                                                   EUI_DELTA_P,
                                                   EUI_DELTA_P,
                                                   EUI_VELOCITY,
                                                   EUI_VELOCITY,
                                                   EUI_HEAT_TRANSFER_COEFF,
                                                   EUI_HEAT_TRANSFER_COEFF};

DialogTemplate designParamsTemplate()
{
    DialogTemplate d;
    d.id = DesignParamsDlg::IDD;
    d.caption = "Design Parameters Selection";
    d.cx = 363;
    d.cy = 218;
    auto& c = d.controls;
    appendControl(c, 65535, Ctl::GroupBox, 4, 2, 355, 190, CsNone, "Control Variables For Design");
    appendControl(c, 65535, Ctl::Static, 84, 13, 24, 8, CsNone, "Fixed");
    appendControl(c, 65535, Ctl::Static, 126, 13, 40, 8, CsNone, "Value");
    appendControl(c, 65535, Ctl::Static, 176, 13, 24, 8, CsNone, "Range");
    appendControl(c, 65535, Ctl::Static, 204, 13, 50, 8, CsNone, "Lower Limit");
    appendControl(c, 65535, Ctl::Static, 260, 13, 50, 8, CsNone, "Upper Limit");
    for (int k = 0; k < DesignParamsDlg::Rows; ++k) {
        const auto& r = DesignParamsDlg::RowIds[std::size_t(k)];
        const int y = 24 + 14 * k;
        appendControl(c, r.use, Ctl::CheckBox, 10, y + 1, 74, 10, CsTabStop, DpRowNames[k]);
        appendControl(c, r.fixed, Ctl::CheckBox, 88, y + 1, 12, 10, CsTabStop, "");
        appendControl(c, r.value, Ctl::Edit, 104, y, 66, 12, DpEdit, "");
        appendControl(c, r.range, Ctl::CheckBox, 180, y + 1, 12, 10, CsTabStop, "");
        appendControl(c, r.lower, Ctl::Edit, 198, y, 56, 12, DpEdit, "");
        appendControl(c, r.upper, Ctl::Edit, 258, y, 56, 12, DpEdit, "");
        if (DpRowUnits[k] >= 0)
            appendControl(c, 42001 + DpRowUnits[k], Ctl::Static, 316, y + 2, 46, 8, CsNone, "");
    }
    appendControl(c, 65535, Ctl::Static, 10, 180, 80, 8, CsNone, "Safty Factor:");
    appendControl(c, DesignParamsDlg::IdSafetyFactor, Ctl::Edit, 104, 178, 66, 12, DpEdit, "");
    appendControl(c, 1, Ctl::DefButton, 110, 198, 50, 14, CsTabStop, "OK");
    appendControl(c, 2, Ctl::Button, 200, 198, 50, 14, CsTabStop, "Cancel");
    return d;
}

ResourceModule& designParamsModule()
{
    static ResourceModule module = [] {
        ResourceModule m("VQTHERM_design_params");
        m.addDialog(designParamsTemplate());
        return m;
    }();
    return module;
}

} // namespace

void JoinDesignParamsTemplates()
{
    joinResourceChain(&designParamsModule());
}

namespace {

/// The record's three reals of a real-valued row.
const double* dpRealsOf(const DesignControls& c, int row)
{
    switch (row) {
    case 0:
        return c.shellDiam;
    case 1:
        return c.tubeLen;
    case 4:
        return c.baffleSpace;
    case 5:
        return c.shellDP;
    case 6:
        return c.tubeDP;
    case 7:
        return c.tubeVel;
    case 8:
        return c.shellVel;
    case 9:
        return c.tubeFilm;
    case 10:
        return c.shellFilm;
    default:
        return nullptr;
    }
}

double* dpRealsOf(DesignControls& c, int row)
{
    return const_cast<double*>(dpRealsOf(static_cast<const DesignControls&>(c), row));
}

/// The record's range flag of a row: the velocities' are crossed over.
int dpRangeSlot(int row)
{
    return row == 7 ? 8 : row == 8 ? 7 : row;
}

std::string dpUserText(double value, int unit)
{
    if (value == 0.0)
        return {};
    std::string text;
    BuildUserString(text, value, unit, "%13.5g");
    return text;
}

double dpBaseValue(const std::string& text, int unit)
{
    if (text.find_first_not_of(" \t") == std::string::npos)
        return 0.0;
    return GetBaseValue(text, unit);
}

} // namespace

const std::array<DesignParamsDlg::RowControls, DesignParamsDlg::Rows> DesignParamsDlg::RowIds = {{
    {13305, 13334, 13304, 13353, 13313, 13314},
    {13331, 13347, 13328, 13354, 13329, 13330},
    {13306, 13348, 13307, 13355, 13316, 13317},
    {13311, 13349, 13312, 13356, 13318, 13319},
    {13308, 13350, 13310, 13357, 13320, 13321},
    {13309, 13351, 13315, 13358, 13322, 13323},
    {13324, 13352, 13325, 13359, 13326, 13327},
    {13360, 13363, 13333, 13367, 13335, 13336},
    {13346, 13364, 13337, 13368, 13338, 13339},
    {13361, 13365, 13340, 13369, 13341, 13342},
    {13362, 13366, 13343, 13370, 13344, 13345},
}};

DesignParamsDlg::DesignParamsDlg()
    : BaseDlg(IDD, 2)
{}

DesignParamsDlg::DesignParamsDlg(const DesignControls& c)
    : BaseDlg(IDD, 2)
{
    for (int i = 0; i < 3; ++i) {
        m_tubeCount[std::size_t(i)] = std::uint16_t(c.tubeCount[i]);
        m_tubePasses[std::size_t(i)] = std::uint16_t(c.tubePasses[i]);
    }
    for (int k = 0; k < Rows; ++k)
        if (const double* v = dpRealsOf(c, k))
            for (int i = 0; i < 3; ++i)
                m_texts[std::size_t(k)][std::size_t(i)] = dpUserText(v[i], DpRowUnits[k]);
    m_safetyText = dpUserText(c.safetyFactor, EUI_NO_UNITS);
    for (int k = 0; k < Rows; ++k) {
        m_use[std::size_t(k)] = c.useVar[k];
        m_fixed[std::size_t(k)] = c.fixVar[k];
        m_range[std::size_t(k)] = c.rangeVar[dpRangeSlot(k)];
    }
    for (int k = 0; k < Rows; ++k)
        applyRowRule(k);
}

DesignParamsDlg::~DesignParamsDlg() = default;

int DesignParamsDlg::ReadBack(DesignControls& c) const
{
    for (int i = 0; i < 3; ++i) {
        c.tubeCount[i] = m_tubeCount[std::size_t(i)];
        c.tubePasses[i] = m_tubePasses[std::size_t(i)];
    }
    for (int k = 0; k < Rows; ++k)
        if (double* v = dpRealsOf(c, k))
            for (int i = 0; i < 3; ++i)
                v[i] = dpBaseValue(m_texts[std::size_t(k)][std::size_t(i)], DpRowUnits[k]);
    c.safetyFactor = dpBaseValue(m_safetyText, EUI_NO_UNITS);
    for (int k = 0; k < Rows; ++k) {
        c.useVar[k] = m_use[std::size_t(k)];
        c.fixVar[k] = m_fixed[std::size_t(k)];
        c.rangeVar[dpRangeSlot(k)] = m_range[std::size_t(k)];
    }
    return 1;
}

void DesignParamsDlg::applyRowRule(int row)
{
    const std::size_t k = std::size_t(row);
    if (m_use[k] == 0) {
        m_fixedEnabled[k] = m_rangeEnabled[k] = 0;
        m_valueEnabled[k] = m_lowerEnabled[k] = m_upperEnabled[k] = 0;
        return;
    }
    m_fixedEnabled[k] = m_rangeEnabled[k] = 1;
    if (m_fixed[k] == 1 && m_range[k] == 0) {
        m_valueEnabled[k] = 1;
        m_lowerEnabled[k] = m_upperEnabled[k] = 0;
    } else if (m_fixed[k] == 0 && m_range[k] == 1) {
        m_valueEnabled[k] = 0;
        m_lowerEnabled[k] = m_upperEnabled[k] = 1;
    } else {
        m_valueEnabled[k] = m_lowerEnabled[k] = m_upperEnabled[k] = 0;
        if (row == 0)
            m_fixed[k] = m_range[k] = 0;
    }
}

bool DesignParamsDlg::OnInitDialog()
{
    const bool result = BaseDlg::OnInitDialog();
    AllowOnUpdateCommands(true);
    refreshControls();
    return result;
}

void DesignParamsDlg::refreshControls()
{
    for (int k = 0; k < Rows; ++k) {
        const std::size_t i = std::size_t(k);
        const RowControls& r = RowIds[i];
        const std::pair<int, int> boxes[3] = {
            {r.use, m_use[i]}, {r.fixed, m_fixed[i]}, {r.range, m_range[i]}};
        for (const auto& [id, flag] : boxes)
            if (auto* b = itemAs<QAbstractButton>(id))
                b->setChecked(flag != 0);
        const std::pair<int, int> enables[5] = {{r.fixed, m_fixedEnabled[i]},
                                                {r.range, m_rangeEnabled[i]},
                                                {r.value, m_valueEnabled[i]},
                                                {r.lower, m_lowerEnabled[i]},
                                                {r.upper, m_upperEnabled[i]}};
        for (const auto& [id, enabled] : enables)
            if (QWidget* w = item(id))
                w->setEnabled(enabled != 0);
    }
}

void DesignParamsDlg::DoDataExchange(DataExchange& dx)
{
    BaseDlg::DoDataExchange(dx);
    for (int k = 0; k < Rows; ++k) {
        const std::size_t i = std::size_t(k);
        const RowControls& r = RowIds[i];
        if (k == 2 || k == 3) {
            // Value, lower and upper edits; the tube count keeps its upper limit first.
            auto& counts = k == 2 ? m_tubeCount : m_tubePasses;
            const int lowerSlot = k == 2 ? 2 : 1, upperSlot = k == 2 ? 1 : 2;
            const std::pair<int, int> countSlots[3] = {
                {r.value, 0}, {r.lower, lowerSlot}, {r.upper, upperSlot}};
            for (const auto& [id, slot] : countSlots) {
                std::string text;
                if (!dx.saving())
                    text = std::to_string(counts[std::size_t(slot)]);
                DDX_Text(dx, id, text);
                if (dx.saving())
                    counts[std::size_t(slot)] =
                        std::uint16_t(std::strtoul(text.c_str(), nullptr, 10));
            }
        } else {
            DDX_Text(dx, r.value, m_texts[i][0]);
            DDX_Text(dx, r.lower, m_texts[i][1]);
            DDX_Text(dx, r.upper, m_texts[i][2]);
        }
        DDX_Check(dx, r.use, m_use[i]);
        DDX_Check(dx, r.fixed, m_fixed[i]);
        DDX_Check(dx, r.range, m_range[i]);
    }
    DDX_Text(dx, IdSafetyFactor, m_safetyText);
}

void DesignParamsDlg::OnNotify(int id, Notify code)
{
    if (code == Notify::Clicked) {
        for (int k = 0; k < Rows; ++k) {
            const std::size_t i = std::size_t(k);
            const RowControls& r = RowIds[i];
            if (id == r.use) {
                m_use[i] = m_use[i] ? 0 : 1;
                applyRowRule(k);
            } else if (id == r.fixed) {
                m_fixed[i] = 1;
                m_range[i] = 0;
                m_valueEnabled[i] = 1;
                m_lowerEnabled[i] = m_upperEnabled[i] = 0;
            } else if (id == r.range) {
                m_fixed[i] = 0;
                m_range[i] = 1;
                m_valueEnabled[i] = 0;
                m_lowerEnabled[i] = m_upperEnabled[i] = 1;
            } else
                continue;
            refreshControls();
            return;
        }
    }
    BaseDlg::OnNotify(id, code);
}

int EditDesignParameters()
{
    DesignControls controls = DesignControlsFromLimits();
    DesignParamsDlg dialog(controls);
    const int result = dialog.DoModal();
    dialog.ReadBack(controls);
    StoreDesignControls(controls);
    return result;
}

} // namespace vq4::hx

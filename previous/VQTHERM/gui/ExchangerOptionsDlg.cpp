// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The exchanger options dialog: its template, the switching of its value fields by mode and
/// the range warning of the utility vapour fraction.
#include "previous/VQTHERM/gui/ExchangerOptionsDlg.h"

#include "editkit/gui/NkEdit.h"
#include "platform/Host.h"
#include "previous/VQTHERM/WorkRecords.h"
#include "previous/VQTHERM/gui/ExchangerTemplates.h"
#include "previous/unitkit4/EUConvert4.h"
#include "resources/sharedres/ResourceChain.h"

#include <QLineEdit>

#include <cstdio>
#include <cstdlib>

namespace vq4::hx {

namespace {

using namespace tav::res;
constexpr unsigned XoEdit = CsBorder | CsTabStop | CsAutoHScroll;

DialogTemplate optionsTemplate()
{
    DialogTemplate d;
    d.id = ExchangerOptionsDlg::IDD;
    d.caption = " HEAT EXCHANGER OPTIONS";
    d.cx = 270;
    d.cy = 196;
    auto& c = d.controls;
    appendControl(c, 65535, Ctl::GroupBox, 6, 4, 258, 26, CsNone, "Specify Process Side: ");
    appendControl(c, 12720, Ctl::Radio, 14, 15, 70, 10, CsGroup | CsTabStop, "Tube Side");
    appendControl(c, 12721, Ctl::Radio, 100, 15, 70, 10, CsNone, "Shell Side");
    appendControl(c, 65535, Ctl::Static, 6, 38, 110, 8, CsNone, "Utility Side Pressure Drop: ");
    appendControl(c, 12722, Ctl::Edit, 120, 36, 60, 12, XoEdit, "");
    appendControl(c, 42001 + EUI_DELTA_P, Ctl::Static, 184, 38, 40, 8, CsNone, "");
    appendControl(c, 65535, Ctl::Static, 6, 54, 110, 8, CsNone, "Process Inlet Pressure:    ");
    appendControl(c, 12723, Ctl::Edit, 120, 52, 60, 12, XoEdit, "");
    appendControl(c, 42001 + EUI_PRESSURE, Ctl::Static, 184, 54, 40, 8, CsNone, "");
    appendControl(c, 65535, Ctl::GroupBox, 6, 70, 258, 52, CsNone, "Specify Utility Mode: ");
    appendControl(c, 12724, Ctl::Radio, 14, 80, 100, 10, CsGroup | CsTabStop, "Fix Flow");
    appendControl(c, 12725, Ctl::Radio, 14, 94, 100, 10, CsNone, "Fix Outlet Temp     -->");
    appendControl(c, 12727, Ctl::Edit, 120, 93, 60, 12, XoEdit, "");
    appendControl(c, 42001 + EUI_TEMPERATURE, Ctl::Static, 184, 95, 40, 8, CsNone, "");
    appendControl(c, 12726, Ctl::Radio, 14, 108, 100, 10, CsNone, "Fix Vapor Fraction -->");
    appendControl(c, 12728, Ctl::Edit, 120, 107, 60, 12, XoEdit, "");
    appendControl(c, 65535, Ctl::GroupBox, 6, 126, 258, 40, CsNone, "Specify Reboiler Mode:  ");
    appendControl(c, 12729, Ctl::Radio, 14, 137, 100, 10, CsGroup | CsTabStop,
                  "Outlet Temperature -->");
    appendControl(c, 12731, Ctl::Edit, 120, 136, 60, 12, XoEdit, "");
    appendControl(c, 42001 + EUI_TEMPERATURE, Ctl::Static, 184, 138, 40, 8, CsNone, "");
    appendControl(c, 12730, Ctl::Radio, 14, 151, 100, 10, CsNone, "Vapor Fraction        -->");
    appendControl(c, 12732, Ctl::Edit, 120, 150, 60, 12, XoEdit, "");
    appendControl(c, 998, Ctl::DefButton, 65, 174, 50, 14, CsTabStop, "&OK");
    appendControl(c, 999, Ctl::Button, 155, 174, 50, 14, CsTabStop, "&Cancel");
    return d;
}

ResourceModule& optionsModule()
{
    static ResourceModule module = [] {
        ResourceModule m("VQTHERM_options");
        m.addDialog(optionsTemplate());
        return m;
    }();
    return module;
}

} // namespace

void JoinExchangerOptionsTemplates()
{
    joinResourceChain(&optionsModule());
}

namespace {

constexpr int XoEditIds[6] = {12722, 12723, 12727, 12728, 12731, 12732};
constexpr int XoUnits[6] = {EUI_DELTA_P,  EUI_PRESSURE,    EUI_TEMPERATURE,
                            EUI_NO_UNITS, EUI_TEMPERATURE, EUI_NO_UNITS};
constexpr const char* XoFormats[6] = {"%13.5g", "%13.5g", "%12.4g", "%12.4g", "%12.4g", "%12.4g"};

} // namespace

ExchangerOptionsDlg::ExchangerOptionsDlg(unsigned unitId, unsigned accessMode)
    : BaseDlg(IDD, accessMode)
    , m_unitId(unitId)
{
    const double low = 0.0, high = 1.0;
    m_edits[0] = std::make_unique<NkPosFloatEdit>(EUI_DELTA_P);
    m_edits[1] = std::make_unique<NkPressureEdit>();
    m_edits[2] = std::make_unique<NkTemperatureEdit>();
    m_edits[3] = std::make_unique<NkFRangeEdit>(low, high, EUI_NO_UNITS);
    m_edits[4] = std::make_unique<NkTemperatureEdit>();
    m_edits[5] = std::make_unique<NkFRangeEdit>(low, high, EUI_NO_UNITS);
}

ExchangerOptionsDlg::~ExchangerOptionsDlg() = default;

bool ExchangerOptionsDlg::OnInitDialog()
{
    for (int i = 0; i < 6; ++i)
        m_edits[std::size_t(i)]->SubclassDlgItem(unsigned(XoEditIds[i]), this);
    // Every update of the utility vapour fraction, typed or put in, is checked.
    if (auto* vapour = itemAs<QLineEdit>(IdUtilityVapour))
        QObject::connect(vapour, &QLineEdit::textChanged, this, [this] { utilityVapourUpdated(); });
    const bool result = BaseDlg::OnInitDialog();
    if (m_unitId != 0) {
        const std::string caption = windowTitle().toStdString();
        char title[256];
        std::snprintf(title, sizeof title, loadString(43390).c_str(), m_unitId, caption.c_str());
        setWindowTitle(QString::fromStdString(title));
    }
    AllowOnUpdateCommands(true);
    const std::pair<int, int> enables[4] = {{IdReboilerTemperature, 0},
                                            {IdReboilerVapour, 1},
                                            {IdProcessTemperature, 2},
                                            {IdProcessVapour, 3}};
    for (const auto& [id, flag] : enables)
        if (QWidget* w = item(id))
            w->setEnabled(m_reboilerFlags[std::size_t(flag)] != 0);
    return result;
}

void ExchangerOptionsDlg::DoDataExchange(DataExchange& dx)
{
    BaseDlg::DoDataExchange(dx);
    DDX_Radio(dx, IdTubeSide, m_processSide);
    for (int i = 0; i < 6; ++i)
        DDX_NkEditText(dx, XoEditIds[i], m_texts[std::size_t(i)]);
    DDX_Radio(dx, IdFixFlow, m_utilityMode);
    DDX_Radio(dx, IdReboilerTemperature, m_reboilerMode);
}

void ExchangerOptionsDlg::utilityVapourUpdated()
{
    auto* vapour = itemAs<QLineEdit>(IdUtilityVapour);
    if (!vapour)
        return;
    m_texts[3] = vapour->text().toStdString();
    const double v = std::atof(m_texts[3].c_str());
    if (v > 1.0 || v < 0.0)
        tav::host().messageBox("Vapor fraction only takes a value between 0 and 1", "", tav::MbOk);
}

void ExchangerOptionsDlg::setGroupState(int firstEdit,
                                        int secondEdit,
                                        bool firstWritable,
                                        bool secondWritable)
{
    // The members' texts go back into both edits first.
    for (int i = 0; i < 6; ++i)
        if (XoEditIds[i] == firstEdit || XoEditIds[i] == secondEdit)
            setItemText(XoEditIds[i], m_texts[std::size_t(i)]);
    if (auto* e = itemAs<QLineEdit>(firstEdit))
        e->setReadOnly(!firstWritable);
    if (auto* e = itemAs<QLineEdit>(secondEdit))
        e->setReadOnly(!secondWritable);
}

void ExchangerOptionsDlg::OnNotify(int id, Notify code)
{
    if (code == Notify::Clicked) {
        switch (id) {
        case IdFixFlow:
            setGroupState(IdUtilityTemperature, IdUtilityVapour, false, false);
            return;
        case IdFixTemperature:
            setGroupState(IdUtilityTemperature, IdUtilityVapour, true, false);
            return;
        case IdFixVapour:
            setGroupState(IdUtilityTemperature, IdUtilityVapour, false, true);
            return;
        case IdReboilerTemperature:
            setGroupState(IdProcessTemperature, IdProcessVapour, true, false);
            return;
        case IdReboilerVapour:
            setGroupState(IdProcessTemperature, IdProcessVapour, false, true);
            return;
        default:
            break;
        }
    }
    BaseDlg::OnNotify(id, code);
}

int DoExchangerOptionsDlg(ExchangerOptions* options,
                          unsigned unitId,
                          unsigned accessMode,
                          int exchangerType)
{
    if (!options)
        return 0;
    ExchangerOptionsDlg dialog(unitId, accessMode);
    dialog.m_processSide = options->processSide;
    dialog.m_utilityMode = options->utilityMode - 1;
    dialog.m_reboilerMode = options->reboilerMode - 2;
    const double values[6] = {
        options->utilityPressureDrop,      options->processInletPressure,
        options->utilityOutletTemperature, options->utilityOutletVapourFraction,
        options->processOutletTemperature, options->processOutletVapourFraction};
    for (int i = 0; i < 6; ++i)
        BuildUserString(dialog.m_texts[std::size_t(i)], values[i], XoUnits[i], XoFormats[i]);
    const bool reboiler = exchangerType == REBOILER || exchangerType == REBOILER_RECIRCULATION;
    dialog.m_reboilerFlags.fill(reboiler ? 1 : 0);
    if (dialog.DoModal() != 1)
        return 0;
    options->processSide = short(dialog.m_processSide);
    options->utilityMode = short(dialog.m_utilityMode + 1);
    options->reboilerMode = short(dialog.m_reboilerMode + 2);
    double* targets[6] = {
        &options->utilityPressureDrop,      &options->processInletPressure,
        &options->utilityOutletTemperature, &options->utilityOutletVapourFraction,
        &options->processOutletTemperature, &options->processOutletVapourFraction};
    for (int i = 0; i < 6; ++i)
        *targets[i] = GetBaseValue(dialog.m_texts[std::size_t(i)], XoUnits[i]);
    return 1;
}

} // namespace vq4::hx

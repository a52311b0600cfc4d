// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's vessel sheet, its command, and the circulation-streams command
/// with its dialog.
#include "previous/reactorkettle4/gui/ReactorVesselSheet.h"

#include "basekit/MsgBoxes.h"
#include "editkit/gui/NkEdit.h"
#include "previous/dialogkit4/gui/Edits4.h"
#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/flowshapes4/NkStream.h"
#include "previous/reactorkettle4/BatchParams.h"
#include "previous/reactorkettle4/gui/BatchInputMenu.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/unitopbase4/UnitOpData.h"
#include "previous/unitopbase4/gui/UnitOpDlg.h"
#include "resources/sharedres/ResourceChain.h"

#include <QComboBox>
#include <QLineEdit>

#include <cstdio>
#include <cstdlib>

namespace vq4 {

namespace {

using namespace tav::res;

constexpr unsigned SpecEditStyle = CsBorder | CsTabStop | CsAutoHScroll;

/// The unit kinds of page 1's twenty fields (0: none).
constexpr int Page1Kinds[ReactorSpecPage1::Fields] = {22, 22, 8,  11, 8, 22, 22, 27, 39, 41,
                                                      40, 40, 46, 8,  0, 33, 0,  0,  0,  0};
const char* const Page1Labels[ReactorSpecPage1::Fields] = {"Reactor volume",
                                                           "Base volume",
                                                           "Reactor diameter",
                                                           "Base area",
                                                           "Wall thickness",
                                                           "Wall volume",
                                                           "Holdup",
                                                           "Wall density",
                                                           "Wall Cp",
                                                           "Wall therm. cond.",
                                                           "Reactor/Jacket hi_j",
                                                           "Reactor/Coil   hi_c",
                                                           "Reactor fouling",
                                                           "Impeller diameter",
                                                           "Impeller speed rpm",
                                                           "Motor power",
                                                           "Coefficient a",
                                                           "Coefficient b",
                                                           "Coefficient c",
                                                           "Coefficient f"};
constexpr int CirculationTemplate = 147;

const ResourceModule& specResources()
{
    static const ResourceModule module = [] {
        ResourceModule m("reactorkettle4_spec");
        DialogTemplate p1;
        p1.id = ReactorSpecPage1::TemplateId;
        p1.caption = "Page 1";
        p1.cx = 300;
        p1.cy = 300;
        p1.style = DsChild;
        for (int i = 0; i < ReactorSpecPage1::Fields; ++i) {
            const int y = 6 + 14 * i;
            appendControl(p1, 65535, Ctl::Static, 8, y + 2, 120, 8, CsNone, Page1Labels[i]);
            appendControl(p1, ReactorSpecPage1::IdFirst + i, Ctl::Edit, 130, y, 70, 12,
                          SpecEditStyle, "");
            if (Page1Kinds[i] != 0)
                appendControl(p1, 42001 + Page1Kinds[i], Ctl::Static, 204, y + 2, 60, 8, CsNone,
                              "");
        }
        m.addDialog(p1);
        DialogTemplate p2;
        p2.id = ReactorSpecPage2::TemplateId;
        p2.caption = "Page 2";
        p2.cx = 300;
        p2.cy = 120;
        p2.style = DsChild;
        const char* const labels2[ReactorSpecPage2::Fields] = {
            "Coefficient a", "Coefficient b", "Coefficient c",      "Coefficient f",
            "U_loss",        "A_loss",        "Ambient temperature"};
        for (int i = 0; i < ReactorSpecPage2::Fields; ++i) {
            const int y = 6 + 14 * i;
            appendControl(p2, 65535, Ctl::Static, 8, y + 2, 120, 8, CsNone, labels2[i]);
            appendControl(p2, ReactorSpecPage2::IdFirst + i, Ctl::Edit, 130, y, 70, 12,
                          SpecEditStyle, "");
        }
        m.addDialog(p2);
        DialogTemplate p3;
        p3.id = ReactorSpecPage3::TemplateId;
        p3.caption = "Page 3";
        p3.cx = 300;
        p3.cy = 240;
        p3.style = DsChild;
        appendControl(p3, 65535, Ctl::Static, 8, 4, 200, 8, CsNone,
                      "DIERS Relief Device Spec"
                      "ification");
        appendControl(p3, ReactorSpecPage3::IdDiers, Ctl::CheckBox, 8, 16, 200, 10, CsTabStop,
                      "Turn on DIERS facility?");
        const struct
        {
            int id;
            const char* label;
            bool combo;
        } rows[] = {{4162, "Vessel model", true},
                    {4163, "Device type ", true},
                    {4164, "C0", false},
                    {4165, "Nozzle Area", false},
                    {4166, "Discharge coeff", false},
                    {4167, "Vent Flow Model", true},
                    {4168, "Set pressure", false},
                    {4169, "Back pressure", false},
                    {4170, "Vent stream no.", false},
                    {4171, "Kb", false},
                    {4172, "Kp", false},
                    {4173, "Kw", false},
                    {4174, "Kv", false}};
        int y = 30;
        for (const auto& r : rows) {
            appendControl(p3, 65535, Ctl::Static, 8, y + 2, 110, 8, CsNone, r.label);
            appendControl(p3, r.id, r.combo ? Ctl::ComboBox : Ctl::Edit, 120, y, r.combo ? 130 : 70,
                          r.combo ? 60 : 12, r.combo ? CsTabStop : SpecEditStyle, "");
            y += 15;
        }
        m.addDialog(p3);
        DialogTemplate c;
        c.id = CirculationTemplate;
        c.caption = "Circulation Streams Spec"
                    "ification";
        c.cx = 300;
        c.cy = 180;
        for (int i = 1; i <= 10; ++i) {
            const int yy = 6 + 14 * (i - 1);
            char label[32];
            std::snprintf(label, sizeof label, "Stream %d", i);
            appendControl(c, 65535, Ctl::Static, 8, yy + 2, 50, 8, CsNone, label);
            appendControl(c, 4286 + i, Ctl::Edit, 60, yy, 40, 12, SpecEditStyle, "");
            appendControl(c, 4297 + 2 * (i - 1), Ctl::Radio, 110, yy, 90, 10, CsTabStop | CsGroup,
                          "reactor liquid outlet");
            appendControl(c, 4298 + 2 * (i - 1), Ctl::Radio, 200, yy, 90, 10, CsTabStop,
                          "reactor vapor outlet");
        }
        appendControl(c, 998, Ctl::DefButton, 60, 156, 50, 14, CsTabStop, "&OK");
        appendControl(c, 999, Ctl::Button, 180, 156, 50, 14, CsTabStop, "&Cancel");
        m.addDialog(c);
        return m;
    }();
    return module;
}

double leadingNumber(const std::string& text)
{
    return std::atof(text.c_str());
}

/// The discharge coefficient's default of a device type.
const char* defaultDischarge(int device)
{
    return device == 0 ? "0.953" : device == 1 ? "0.8" : "0.62";
}

/// The ten circulation rows: a stream number and its outlet, the outlet choice open only for a
/// row with a stream.
class CirculationDlg : public UnitOpDlg
{
public:
    CirculationDlg(unsigned userID, const std::string& label)
        : UnitOpDlg(userID, label, CirculationTemplate, &specResources())
    {}
    std::array<std::string, 10> m_Streams;
    std::array<int, 10> m_Phases {};
    std::array<int, 10> m_Enabled {};

protected:
    bool OnInitDialog() override
    {
        for (int i = 1; i <= 10; ++i)
            (new NkPosIntEdit)->SubclassDlgItem(unsigned(4286 + i), this);
        for (int i = 0; i < 10; ++i)
            m_Enabled[std::size_t(i)] = std::atoi(m_Streams[std::size_t(i)].c_str()) != 0;
        AllowOnUpdateCommands(true);
        const bool ok = UnitOpDlg::OnInitDialog();
        apply();
        return ok;
    }
    void DoDataExchange(DataExchange& dx) override
    {
        UnitOpDlg::DoDataExchange(dx);
        for (int i = 0; i < 10; ++i) {
            tav::res::DDX_Text(dx, 4287 + i, m_Streams[std::size_t(i)]);
            tav::res::DDX_Radio(dx, 4297 + 2 * i, m_Phases[std::size_t(i)]);
        }
    }
    void OnNotify(int id, Notify code) override
    {
        if (code == Notify::Change && id >= 4287 && id <= 4296) {
            const int i = id - 4287;
            auto* e = itemAs<QLineEdit>(id);
            m_Enabled[std::size_t(i)] = e && e->text().toInt() != 0;
            apply();
            return;
        }
        UnitOpDlg::OnNotify(id, code);
    }

private:
    void apply()
    {
        for (int i = 0; i < 10; ++i)
            for (int id : {4297 + 2 * i, 4298 + 2 * i})
                if (QWidget* w = item(id))
                    w->setEnabled(m_Enabled[std::size_t(i)] != 0);
    }
};

} // namespace

// ---- Page 1 ----

ReactorSpecPage1::ReactorSpecPage1()
    : BasePage(TemplateId, 2, &specResources())
{}

void ReactorSpecPage1::filmRule()
{
    const bool hiJ = leadingNumber(text(IdHiJacket)) != 0.0;
    const bool hiC = leadingNumber(text(IdHiCoil)) != 0.0;
    if (hiJ && hiC) {
        text(IdImpellerDia).clear();
        text(IdImpellerSpeed).clear();
        for (int id : {IdImpellerDia, IdImpellerSpeed})
            if (auto* e = itemAs<QLineEdit>(id))
                e->clear();
        m_Enabled[0] = m_Enabled[1] = 0;
        for (int k = 3; k < 7; ++k)
            m_Enabled[std::size_t(k)] = 0;
    } else if (hiJ) {
        m_Enabled[0] = m_Enabled[1] = 1;
        for (int k = 3; k < 7; ++k)
            m_Enabled[std::size_t(k)] = 0;
    } else {
        m_Enabled[0] = m_Enabled[1] = 1;
        for (int k = 3; k < 7; ++k)
            m_Enabled[std::size_t(k)] = 1;
    }
}

void ReactorSpecPage1::motorRule()
{
    const bool both =
        leadingNumber(text(IdImpellerDia)) != 0.0 && leadingNumber(text(IdImpellerSpeed)) != 0.0;
    m_Enabled[2] = both ? 0 : 1;
}

void ReactorSpecPage1::applyFlags()
{
    const int ids[7] = {IdImpellerDia,    IdImpellerSpeed,  IdMotorPower,    IdFirstCoeff,
                        IdFirstCoeff + 1, IdFirstCoeff + 2, IdFirstCoeff + 3};
    for (int k = 0; k < 7; ++k)
        BatchEnableControl(item(ids[k]), m_Enabled[std::size_t(k)] != 0);
}

bool ReactorSpecPage1::OnInitDialog()
{
    for (int i = 0; i < Fields; ++i)
        (new NkFloatEdit(Page1Kinds[i]))->SubclassDlgItem(unsigned(IdFirst + i), this);
    filmRule();
    motorRule();
    AllowOnUpdateCommands(true);
    m_transferring = true;
    const bool ok = BasePage::OnInitDialog();
    m_transferring = false;
    applyFlags();
    return ok;
}

void ReactorSpecPage1::DoDataExchange(DataExchange& dx)
{
    BasePage::DoDataExchange(dx);
    for (int i = 0; i < Fields; ++i)
        tav::res::DDX_Text(dx, IdFirst + i, m_Texts[std::size_t(i)]);
}

void ReactorSpecPage1::OnNotify(int id, Notify code)
{
    if (code == Notify::Change && !m_transferring) {
        auto read = [&](int which) {
            if (auto* e = itemAs<QLineEdit>(which))
                text(which) = e->text().toStdString();
        };
        if (id == IdHiJacket || id == IdHiCoil) {
            read(IdHiJacket);
            read(IdHiCoil);
            filmRule();
            applyFlags();
            return;
        }
        if (id == IdImpellerDia || id == IdImpellerSpeed) {
            read(IdImpellerDia);
            read(IdImpellerSpeed);
            motorRule();
            applyFlags();
            return;
        }
    }
    BasePage::OnNotify(id, code);
}

// ---- Page 2 ----

ReactorSpecPage2::ReactorSpecPage2()
    : BasePage(TemplateId, 2, &specResources())
{}

bool ReactorSpecPage2::OnInitDialog()
{
    const int kinds[6] = {0, 0, 0, 0, 40, 11};
    for (int i = 0; i < 6; ++i)
        (new NkFloatEdit(kinds[i]))->SubclassDlgItem(unsigned(IdFirst + i), this);
    (new NkTemperatureEdit)->SubclassDlgItem(unsigned(IdFirst + 6), this);
    return BasePage::OnInitDialog();
}

void ReactorSpecPage2::DoDataExchange(DataExchange& dx)
{
    BasePage::DoDataExchange(dx);
    for (int i = 0; i < 6; ++i)
        tav::res::DDX_Text(dx, IdFirst + i, m_Texts[std::size_t(i)]);
    DDX_NkEditText(dx, IdFirst + 6, m_Texts[6]);
}

// ---- Page 3 ----

ReactorSpecPage3::ReactorSpecPage3()
    : BasePage(TemplateId, 2, &specResources())
{}

void ReactorSpecPage3::enableRelief(bool on)
{
    for (int id = IdVesselModel; id <= IdKv; ++id)
        BatchEnableControl(item(id), on);
}

bool ReactorSpecPage3::OnInitDialog()
{
    (new NkFloatEdit)->SubclassDlgItem(IdC0, this);
    (new NkFloatEdit(11))->SubclassDlgItem(IdNozzleArea, this);
    (new NkFloatEdit)->SubclassDlgItem(IdDischarge, this);
    (new NkPressureEdit)->SubclassDlgItem(IdSetP, this);
    (new NkPressureEdit)->SubclassDlgItem(IdBackP, this);
    (new NkIntEdit)->SubclassDlgItem(IdVentStream, this);
    for (int id = IdKb; id <= IdKv; ++id)
        (new NkFloatEdit)->SubclassDlgItem(unsigned(id), this);
    AllowOnUpdateCommands(true);
    m_transferring = true;
    if (auto* c = itemAs<QComboBox>(IdVesselModel))
        c->addItems({"Bubbly", "Churn-turbulent", "Homogeneous vessel"});
    if (auto* c = itemAs<QComboBox>(IdDeviceType))
        c->addItems({"Relief valve", "Relief valve & rupture disc", "Rupture disc"});
    if (auto* c = itemAs<QComboBox>(IdVentModel))
        c->addItems(
            {"HEM", "ERM", "Henry-Fauske HNE", "Non-flashing liquid", "Single phase vapor"});
    if (m_Diers) {
        if (leadingNumber(m_Discharge) == 0.0)
            m_Discharge = defaultDischarge(m_DeviceType);
    } else {
        m_SetP.clear();
    }
    const bool ok = BasePage::OnInitDialog();
    m_transferring = false;
    enableRelief(m_Diers != 0);
    return ok;
}

void ReactorSpecPage3::DoDataExchange(DataExchange& dx)
{
    BasePage::DoDataExchange(dx);
    DDX_CBIndex(dx, IdVesselModel, m_VesselModel);
    DDX_CBIndex(dx, IdDeviceType, m_DeviceType);
    tav::res::DDX_Text(dx, IdC0, m_C0);
    tav::res::DDX_Text(dx, IdNozzleArea, m_NozzleArea);
    tav::res::DDX_Text(dx, IdDischarge, m_Discharge);
    DDX_CBIndex(dx, IdVentModel, m_VentModel);
    DDX_NkEditText(dx, IdSetP, m_SetP);
    DDX_NkEditText(dx, IdBackP, m_BackP);
    tav::res::DDX_Text(dx, IdVentStream, m_VentStream);
    tav::res::DDX_Text(dx, IdKb, m_Kb);
    tav::res::DDX_Text(dx, IdKp, m_Kp);
    tav::res::DDX_Text(dx, IdKw, m_Kw);
    tav::res::DDX_Text(dx, IdKv, m_Kv);
    tav::res::DDX_Check(dx, IdDiers, m_Diers);
}

void ReactorSpecPage3::OnNotify(int id, Notify code)
{
    if (id == IdDeviceType && code == Notify::SelChange && !m_transferring) {
        auto* c = itemAs<QComboBox>(IdDeviceType);
        auto* e = itemAs<QLineEdit>(IdDischarge);
        const int device = c ? c->currentIndex() : -1;
        m_DeviceType = device;
        m_Discharge = e ? e->text().toStdString() : m_Discharge;
        // A device's default follows the device; a value of the user's own stays.
        const double v = leadingNumber(m_Discharge);
        for (int other = 0; other < 3; ++other)
            if (other != device && !m_Discharge.empty() &&
                v == std::atof(defaultDischarge(other))) {
                m_Discharge = defaultDischarge(device);
                break;
            }
        if (e)
            e->setText(QString::fromStdString(m_Discharge));
        return;
    }
    if (id == IdDiers && code == Notify::Clicked) {
        m_Diers = m_Diers ? 0 : 1;
        if (!m_Diers) {
            m_SetP.clear();
            if (auto* e = itemAs<QLineEdit>(IdSetP))
                e->clear();
        }
        enableRelief(m_Diers != 0);
        return;
    }
    BasePage::OnNotify(id, code);
}

ReactorSpecSheet::ReactorSpecSheet(const std::string& title,
                                   unsigned unitID,
                                   const std::string& label,
                                   unsigned accessMode)
    : UnitOpSheet(title, unitID, label, accessMode)
{
    m_Page1.SetAccessMode(accessMode);
    m_Page2.SetAccessMode(accessMode);
    m_Page3.SetAccessMode(accessMode);
}

void ReactorSpecSheet::AddPages()
{
    AddPage(&m_Page1, "Page 1");
    AddPage(&m_Page2, "Page 2");
    AddPage(&m_Page3, "Page 3");
}

int BatchReactorSpecCommand(
    unsigned userID, const std::string& label, UnitOpDataArray* data, NkObArray*, NkObArray*)
{
    if (!data)
        return 2;
    const ResourceScope scope(&specResources());
    ReactorSpecSheet sheet("Batch Reactor Specifications", userID, label, 2);
    auto text = [&](unsigned id, std::string& out) {
        data->UnloadFloatObj(out, BatchParam(id), 1);
    };
    // Item 2, then 27 to 45 on page 1; 46 to 52 on page 2.
    text(2, sheet.m_Page1.m_Texts[0]);
    for (int i = 1; i < ReactorSpecPage1::Fields; ++i)
        text(unsigned(26 + i), sheet.m_Page1.m_Texts[std::size_t(i)]);
    for (int i = 0; i < ReactorSpecPage2::Fields; ++i)
        text(unsigned(46 + i), sheet.m_Page2.m_Texts[std::size_t(i)]);
    ReactorSpecPage3& p3 = sheet.m_Page3;
    data->UnloadBoolObj(p3.m_Diers, BatchParam(311));
    data->UnloadIntObj(p3.m_VesselModel, BatchParam(53));
    data->UnloadIntObj(p3.m_DeviceType, BatchParam(54));
    text(55, p3.m_C0);
    text(56, p3.m_NozzleArea);
    text(57, p3.m_Discharge);
    data->UnloadIntObj(p3.m_VentModel, BatchParam(58));
    text(59, p3.m_SetP);
    text(60, p3.m_BackP);
    unsigned vent = 0;
    data->UnloadUIntObj(vent, BatchParam(61));
    if (vent != 0)
        if (const NkStream* s = FindStreamByRecID(vent))
            p3.m_VentStream = std::to_string(s->GetUserID());
    text(62, p3.m_Kb);
    text(63, p3.m_Kp);
    text(64, p3.m_Kw);
    text(65, p3.m_Kv);
    sheet.AddPages();
    const int result = sheet.DoModal();
    if (result != 1)
        return result;
    auto store = [&](unsigned id, const std::string& v) {
        data->LoadFloatObj(BatchParam(id), v, 1);
    };
    store(2, sheet.m_Page1.m_Texts[0]);
    for (int i = 1; i < ReactorSpecPage1::Fields; ++i)
        store(unsigned(26 + i), sheet.m_Page1.m_Texts[std::size_t(i)]);
    for (int i = 0; i < ReactorSpecPage2::Fields; ++i)
        store(unsigned(46 + i), sheet.m_Page2.m_Texts[std::size_t(i)]);
    data->LoadBoolObj(BatchParam(311), p3.m_Diers);
    data->LoadIntObj(BatchParam(53), p3.m_VesselModel);
    data->LoadIntObj(BatchParam(54), p3.m_DeviceType);
    store(55, p3.m_C0);
    store(56, p3.m_NozzleArea);
    store(57, p3.m_Discharge);
    data->LoadIntObj(BatchParam(58), p3.m_VentModel);
    store(59, p3.m_SetP);
    store(60, p3.m_BackP);
    const int number = std::atoi(p3.m_VentStream.c_str());
    if (number != 0) {
        if (const NkStream* s = FindStreamByUserID(unsigned(number)))
            data->LoadUIntObj(BatchParam(61), s->GetRecID());
        else
            PrintfMsgBox(43756, unsigned(number));
    }
    store(62, p3.m_Kb);
    store(63, p3.m_Kp);
    store(64, p3.m_Kw);
    store(65, p3.m_Kv);
    return result;
}

int BatchCirculationCommand(
    unsigned userID, const std::string& label, UnitOpDataArray* data, NkObArray*, NkObArray*)
{
    if (!data)
        return 2;
    CirculationDlg d(userID, label);
    for (int i = 0; i < 10; ++i) {
        data->UnloadUIntObj(d.m_Streams[std::size_t(i)], BatchParam(unsigned(279 + i)));
        data->UnloadIntObj(d.m_Phases[std::size_t(i)], BatchParam(unsigned(289 + i)));
    }
    const int result = d.DoModal() == 1 ? 1 : 2;
    if (result != 1)
        return result;
    for (int i = 0; i < 10; ++i) {
        data->LoadUIntObj(BatchParam(unsigned(279 + i)), d.m_Streams[std::size_t(i)]);
        data->LoadIntObj(BatchParam(unsigned(289 + i)), d.m_Phases[std::size_t(i)]);
    }
    return result;
}

} // namespace vq4

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's vessel sheet: the vessel, its wall and the contents-side film
/// model (page 1), the coil correlation and the heat loss (page 2), the DIERS relief device
/// (page 3). Given film coefficients close the impeller data and the correlation; the relief
/// data stay closed while DIERS is off, and the discharge coefficient follows the device.
#pragma once

#include "previous/dialogkit4/gui/Sheets4.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <array>
#include <string>

class NkObArray;

namespace vq4 {

class UnitOpDataArray;

class ReactorSpecPage1 : public BasePage
{
public:
    enum : int
    {
        TemplateId = 133,
        IdFirst = 4135, ///< 4135-4154: the twenty fields
        IdHiJacket = 4145,
        IdHiCoil = 4146,
        IdImpellerDia = 4148,
        IdImpellerSpeed = 4149,
        IdMotorPower = 4150,
        IdFirstCoeff = 4151,
        Fields = 20,
    };
    ReactorSpecPage1();

    std::array<std::string, Fields> m_Texts;
    /// Impeller diameter, impeller speed, motor power, the four coefficients.
    std::array<int, 7> m_Enabled {1, 1, 1, 1, 1, 1, 1};

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnNotify(int id, tav::res::Notify code) override;

private:
    void filmRule();
    void motorRule();
    void applyFlags();
    std::string& text(int id) { return m_Texts[std::size_t(id - IdFirst)]; }
    bool m_transferring = false;
};

class ReactorSpecPage2 : public BasePage
{
public:
    enum : int
    {
        TemplateId = 134,
        IdFirst = 4155, ///< 4155-4161
        Fields = 7,
    };
    ReactorSpecPage2();

    std::array<std::string, Fields> m_Texts;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
};

class ReactorSpecPage3 : public BasePage
{
public:
    enum : int
    {
        TemplateId = 135,
        IdVesselModel = 4162,
        IdDeviceType = 4163,
        IdC0 = 4164,
        IdNozzleArea = 4165,
        IdDischarge = 4166,
        IdVentModel = 4167,
        IdSetP = 4168,
        IdBackP = 4169,
        IdVentStream = 4170,
        IdKb = 4171,
        IdKp = 4172,
        IdKw = 4173,
        IdKv = 4174,
        IdDiers = 4323,
    };
    ReactorSpecPage3();

    int m_VesselModel = -1, m_DeviceType = -1, m_VentModel = -1;
    std::string m_C0, m_NozzleArea, m_Discharge, m_SetP, m_BackP, m_VentStream;
    std::string m_Kb, m_Kp, m_Kw, m_Kv;
    int m_Diers = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnNotify(int id, tav::res::Notify code) override;

private:
    void enableRelief(bool on);
    bool m_transferring = false;
};

class ReactorSpecSheet : public UnitOpSheet
{
public:
    ReactorSpecSheet(const std::string& title,
                     unsigned unitID,
                     const std::string& label,
                     unsigned accessMode);
    /// Adds the three pages, which take their members' values as they are added (the command
    /// fills the members first).
    void AddPages();

    ReactorSpecPage1 m_Page1;
    ReactorSpecPage2 m_Page2;
    ReactorSpecPage3 m_Page3;
};

int BatchReactorSpecCommand(unsigned, const std::string&, UnitOpDataArray*, NkObArray*, NkObArray*);
int BatchCirculationCommand(unsigned, const std::string&, UnitOpDataArray*, NkObArray*, NkObArray*);

} // namespace vq4

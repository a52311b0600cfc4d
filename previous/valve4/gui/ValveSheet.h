// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The control valve's input sheet: the valve, its controller and destination on page 1, the
/// run-time plot on page 2.
#pragma once

#include "previous/dialogkit4/gui/Sheets4.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"
#include "previous/valve4/ValveSheetMembers.h"

#include <string>

namespace vq4 {

class ValvePage1 : public BasePage
{
public:
    ValvePage1();
    ValveSheetMembers* m_members = nullptr;

    /// The page's template (the plug-in's dialog 129), numbered apart in the resource chain.
    static constexpr unsigned TemplateId = 24129;
    enum : int
    {
        IdCoef = 4502,
        IdRange = 4503,
        IdEqualPercentage = 4504,
        IdCritFF = 4506,
        IdSupply = 4507,
        IdDownstream = 4508,
        IdController = 4509,
        IdPosition = 4510,
        IdTimeConst = 4511,
        IdAv = 4512,
        IdBv = 4513,
        IdMassRate = 4514,
        IdCtrlOut = 4515,
        IdSSPosition = 4516,
        IdSSCtrlOut = 4517,
        IdDestination = 4518,
        IdVapor = 4520,
        IdOption = 4524,
        IdMaxFlow = 4525,
        IdSaveHistory = 4541,
        IdManual = 4542,
    };

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnNotify(int id, tav::res::Notify code) override;

private:
    /// A destination empties and disables the downstream pressure, a maximum flow the
    /// coefficient.
    void followEntries();
};

class ValvePage2 : public BasePage
{
public:
    ValvePage2();
    ValveSheetMembers* m_members = nullptr;

    /// The page's template (the plug-in's dialog 130).
    static constexpr unsigned TemplateId = 24130;
    enum : int
    {
        IdFrequency = 4532,
        IdYMin = 4533,
        IdYMax = 4534,
        IdPlotFlow = 4535,
        IdPlotPosition = 4536,
        IdPlotDownstream = 4537,
        IdPlotUpstream = 4538,
        IdPlotDrop = 4539,
        IdPlotOn = 4540,
    };

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
};

class ValveSheet : public UnitOpSheet
{
public:
    ValveSheet(unsigned userID, const std::string& label);
    void AddPages();
    ValvePage1 m_page1;
    ValvePage2 m_page2;
};

} // namespace vq4

extern "C" int
ValveInputSheet(unsigned userID, const std::string& label, vq4::ValveSheetMembers* members);

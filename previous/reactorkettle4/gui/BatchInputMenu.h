// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's input: the popup menu of its sixteen input commands, the commands of the
/// initial and current charge (the stream dialog on the charge's stream record) and of the rate
/// equation units, with the dialog of the latter. The plug-in loads this window library to run
/// the menu.
#pragma once

#include "previous/dialogkit4/gui/BaseDlg.h"

#include <string>

class NkObArray;
class QWidget;

namespace vq4 {

class UnitOpDataArray;

/// The rate equation units: the positions in the unit lists of time, volume, energy and moles,
/// and the reference temperature of the heats of reaction as the user sees it.
class RateUnitsDlg : public BaseDlg
{
public:
    enum : int
    {
        TemplateId = 130,
        IdTimeUnits = 4121,
        IdVolUnits = 4122,
        IdActivationUnits = 4123,
        IdFlowUnits = 4124,
        IdRefTemp = 4125,
    };
    RateUnitsDlg(unsigned unitID, unsigned accessMode);

    int m_TimeUnits = -1;
    int m_VolUnits = -1;
    int m_ActivationUnits = -1;
    int m_FlowUnits = -1;
    std::string m_RefTemp;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;

private:
    unsigned m_unitID;
};

/// Opens or closes a control of an input dialog: a typed edit keeps the state it is given (the
/// dialog's idle pass brings the window in line with it), any other control takes it at once.
void BatchEnableControl(QWidget* control, bool on);

/// One input command: the unit's number and label, its items and its streams; 1 when it stored
/// something, 2 when not.
using BatchInputCommand = int (*)(unsigned userID,
                                  const std::string& label,
                                  UnitOpDataArray* data,
                                  NkObArray* inlets,
                                  NkObArray* outlets);

int BatchGenInfoCommand(unsigned, const std::string&, UnitOpDataArray*, NkObArray*, NkObArray*);
int BatchInitialChargeCommand(
    unsigned, const std::string&, UnitOpDataArray*, NkObArray*, NkObArray*);
int BatchCurrentChargeCommand(
    unsigned, const std::string&, UnitOpDataArray*, NkObArray*, NkObArray*);
int BatchRateUnitsCommand(unsigned, const std::string&, UnitOpDataArray*, NkObArray*, NkObArray*);

} // namespace vq4

/// The menu loop: the command chosen runs, the menu comes back until "Close" (or a confirmed
/// quit when the menu is dismissed); 2 when no command stored anything, else the last result of
/// a command that was not 2.
extern "C" int BatchInputMenu(unsigned userID,
                              const std::string& label,
                              vq4::UnitOpDataArray* data,
                              NkObArray* inlets,
                              NkObArray* outlets);

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's general information dialog: the number of reactions, the vessel's volume,
/// the step and its tolerance, the phase and plot options, the thermal mode with its temperature
/// or duty, the pressure choice and the last step's results; only the fields of the chosen
/// thermal mode and pressure option are open.
#pragma once

#include "previous/unitopbase4/gui/UnitOpDlg.h"

#include <string>

namespace vq4 {

class BatchGenInfoDlg : public UnitOpDlg
{
public:
    enum : int
    {
        TemplateId = 129,
        IdReactions = 4100,
        IdVolume = 4101,
        IdTimeStep = 4103,
        IdPhase = 4104,
        IdPlotOption = 4105,
        IdFirstMode = 4106,
        IdIsoTemp = 4112,
        IdHeatDuty = 4113,
        IdPressure = 4114,
        IdMaxPressure = 4115,
        IdCurTemp = 4116,
        IdCurPressure = 4117,
        IdWallTemp = 4118,
        IdConductedHeat = 4119,
        IdReactionHeat = 4120,
        IdInitPressure = 4270,
        IdFirstCp = 4271,
        IdTolerance = 4277,
        IdCalcPressure = 4278,
    };
    BatchGenInfoDlg(unsigned userID, const std::string& label);

    std::string m_Reactions, m_Volume, m_TimeStep, m_Tolerance;
    int m_Phase = -1, m_PlotOption = -1, m_ThermalMode = -1;
    std::string m_IsoTemp, m_HeatDuty;
    int m_CpChoice = 0;
    std::string m_MaxPressure, m_InitPressure, m_Pressure;
    int m_CalcPressure = 0;
    std::string m_CurTemp, m_CurPressure, m_WallTemp, m_ConductedHeat, m_ReactionHeat;

    /// The enable flags of the isothermal temperature, the heat duty, the fixed pressure and the
    /// initial pressure.
    int m_IsoTempOn = 0, m_HeatDutyOn = 0, m_PressureOn = 1, m_InitPressureOn = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnNotify(int id, tav::res::Notify code) override;

private:
    void modeFlags(int mode);
    void pressureFlags(bool calculate);
    void applyFlags();
};

} // namespace vq4

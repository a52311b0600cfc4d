// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The regression controls of the loaded analysis: the set-up dialog of mode, type, solver,
/// tolerances, counts, reaction conditions, time interval and RC1 flag, and the menu operation
/// that fills it from the analysis settings and stores it back.
#pragma once

#include "previous/dialogkit4/gui/BaseDlg.h"

#include <string>

class NkEdit;

namespace vq4 {

class RegCDlg : public BaseDlg
{
public:
    RegCDlg();
    ~RegCDlg() override;

    int m_type = -1;
    int m_solver = -1;
    int m_mode = -1;
    std::string m_parameters;
    std::string m_samplings;
    std::string m_variablesTolerance;
    std::string m_functionTolerance;
    std::string m_factorTolerance;
    std::string m_initialTemperature;
    std::string m_pressure;
    std::string m_volume;
    std::string m_timeInterval;
    int m_rc1 = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnCommand(int id) override;
    void OnDestroy() override;

private:
    void enableInitialTemperature(bool enable);

    NkEdit* m_edits[9] = {};
};

/// Main-menu operation 6: edits the regression controls of the loaded analysis and, on OK,
/// stores them and saves the analysis file.
void EditRegressionControls();

/// The RC1 calorimeter data of the loaded analysis: its initial charge (a batch stream) and the
/// dose component, marked with 1 in a grid of the job's components.
void EditRC1ChargeAndDose();

} // namespace vq4

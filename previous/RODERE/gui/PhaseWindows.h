// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The thermo library's windows: the phase envelope of a stream (its start temperatures asked
/// in a dialog, the curves in the warning log and an XY plot), and the Hengstebeck diagram of a
/// column with its key-selection dialog.
#pragma once

#include "previous/dialogkit4/gui/BaseDlg.h"

#include <memory>
#include <string>

namespace vq4 {

class CompPosComboBox;
class TrayInfo;

/// The start temperatures of the bubble and dew curves, in the user's unit (empty: default).
class EnvelopeTempDlg : public BaseDlg
{
public:
    enum : unsigned
    {
        IDD = 273
    };
    EnvelopeTempDlg();
    std::string m_bubbleText;
    std::string m_dewText;

protected:
    void DoDataExchange(tav::res::DataExchange& dx) override;
};

/// The light and heavy key of a column; the indices count "No selection" as 0.
class KeySelectionDlg : public BaseDlg
{
public:
    enum : unsigned
    {
        IDD = 318
    };
    KeySelectionDlg();
    ~KeySelectionDlg() override;
    int lightIndex = -1;
    int heavyIndex = -1;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;

private:
    CompPosComboBox* m_light;
    CompPosComboBox* m_heavy;
};

/// Traces the stream's envelope by the job's cubic equation of state and opens its plot.
void CalcPhaseEnvelope(unsigned streamRecID, unsigned streamUserID);

/// Proposes the keys, lets the user confirm them and opens the column's diagram.
void HengstebeckPlot(int column, int nTrays, const TrayInfo* const trays);

} // namespace vq4

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Small modal dialogs of the previous generation that read and write a handful of values: the
/// miscellaneous program settings, the placement of a converted drawing, the range of a plot and
/// the results file of a sensitivity study.
#pragma once

#include "previous/dialogkit4/gui/BaseDlg.h"
#include "previous/dialogkit4/gui/Edits4.h"

#include <string>

class QSpinBox;

namespace vq4 {

/// The miscellaneous program settings; written only after OK.
class MiscSettingsDlg : public BaseDlg
{
public:
    enum : int
    {
        IDD = 290,
        IdStreamCount = 2078,
        IdStreamSpin = 2079,
        IdScale = 2070,
        IdNotePad = 2080,
        IdWinCalc = 2081,
        IdUseRegistry = 1765,
        IdEditRegistry = 1962,
    };
    MiscSettingsDlg();
    /// IDOK (1) after the settings were written, or IDCANCEL (2).
    int DoModal();

    /// The check boxes in the order of the settings they show.
    static constexpr int FlagCount = 21;
    int m_flags[FlagCount] = {};
    int m_streamCount = 0;
    std::string m_scale;
    std::string m_notePad;
    std::string m_winCalc;

    /// Starts the registry editor: the setting "RegEdit", else "REGEDIT.EXE", from its file
    /// (never through a shell); an error box names the program when it cannot be started.
    void OnClickedExecRegEdit();
    /// Enables "Edit Registry" while the registry box is checked and the settings are kept in
    /// the registry.
    void OnUpdateExecRegEdit();
    /// "Edit Registry", the registry box, and the base's commands.
    void OnCommand(int id) override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnDestroy() override;

private:
    void readSettings();
    void writeSettings() const;

    NkPosIntEdit m_scaleEdit;
    QSpinBox* m_spin = nullptr;
};

/// Where and how large the job importer places a converted drawing.
class VQ5ConvPars : public tav::res::ResourceDialog
{
public:
    enum : int
    {
        IDD = 324,
        IdX = 2133,
        IdY = 2132,
        IdScale = 2134,
    };
    VQ5ConvPars();
    /// OK (1) and Cancel (2).
    using ResourceDialog::OnCommand;
    int m_x = 0;
    int m_y = 0;
    double m_scale = 0.0;

protected:
    void DoDataExchange(tav::res::DataExchange& dx) override;
};

/// The temperature range and the number of points of a plot.
class PlotRangeDlg : public BaseDlg
{
public:
    enum : int
    {
        IDD = 300,
        IdLower = 1813,
        IdUpper = 1814,
        IdPoints = 1815,
        IdFlag = 2086,
    };
    explicit PlotRangeDlg(const std::string& title);
    std::string m_title;
    std::string m_lower;
    std::string m_upper;
    std::string m_points;
    int m_flag = 1;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnDestroy() override;

private:
    NkTemperatureEdit m_lowerEdit;
    NkTemperatureEdit m_upperEdit;
    NkPosIntEdit m_pointsEdit;
};

/// The step of a plot range: (upper - lower) / (points - 1), 0 for fewer than 2 points. A plot
/// asks again (after "Plot of %s\r\nhas no X-Axis range") while it is not positive.
double PlotRangeStep(double lower, double upper, unsigned points);

/// The results file of a sensitivity study and whether earlier results are kept.
class SAResultsDlg : public BaseDlg
{
public:
    enum : int
    {
        IDD = 295,
        IdFileName = 1779,
        IdKeep = 1780,
    };
    SAResultsDlg(const std::string& title, bool priorResults);
    std::string m_fileName;
    int m_keep = 0;
    std::string m_title;
    bool m_priorResults;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnDestroy() override;

private:
    NkFileNameEdit m_fileNameEdit;
};

} // namespace vq4

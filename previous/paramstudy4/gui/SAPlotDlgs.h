// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The plot dialogs of a study: titles, axis labels, each variable's label and scale factor and
/// the variables of the X and Y axes, written back into the study head on OK.
#pragma once

#include "previous/dialogkit4/gui/BaseDlg.h"
#include "previous/dialogkit4/gui/Edits4.h"

#include <memory>
#include <string>

namespace vq4 {

class SAObject;

/// The part the two dialogs share: the texts, the variables' labels and scale factors.
class SAPlotDlgBase : public BaseDlg
{
public:
    /// The caller's choice after OK: the X radio's index (-1 none).
    int m_xChoice = 1;

protected:
    SAPlotDlgBase(unsigned templateId,
                  const char* placementName,
                  SAObject& head,
                  std::string& title,
                  std::string& subtitle,
                  std::string& xLabel,
                  std::string& yLabel,
                  bool runNumberRow);

    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnDestroy() override;
    /// On OK the labels and scale factors go back into the head.
    void WriteBack();

    SAObject& m_head;
    std::string& m_title;
    std::string& m_subtitle;
    std::string& m_xLabel;
    std::string& m_yLabel;
    /// 0 run number, 1 independent, 2 to 11 dependent 1 to 10.
    std::string m_labels[12];
    std::string m_scales[12];
    bool m_runNumberRow;

private:
    const char* m_placementName;
    std::unique_ptr<NkPosFloatEdit> m_scaleEdits[12];
};

class XYPlotDlg : public SAPlotDlgBase
{
public:
    enum : int
    {
        IDD = 296,
    };
    XYPlotDlg(SAObject& head,
              std::string& title,
              std::string& subtitle,
              std::string& xLabel,
              std::string& yLabel);
    int DoModal();

    void OnUpdateDepVarPlotLabel(unsigned n);
    void OnUpdateDepVarRadioButton(unsigned n);
    void OnUpdateDepVarCheckBox(unsigned n);
    void OnUpdateDepVarScaleFactor(unsigned n);

    /// The Y boxes: 0 independent, 1 to 10 dependent 1 to 10.
    int m_yChecks[11] = {};

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
};

class ParamPlotDlg : public SAPlotDlgBase
{
public:
    enum : int
    {
        IDD = 297,
        IdLegendFormat = 1791,
    };
    ParamPlotDlg(SAObject& head,
                 std::string& title,
                 std::string& subtitle,
                 std::string& xLabel,
                 std::string& yLabel,
                 std::string& legendFormat);
    int DoModal();

    void OnUpdateDepVarPlotLabel(unsigned n);
    void OnUpdateXAxisDepVarRadioButton(unsigned n);
    void OnUpdateYAxisDepVarRadioButton(unsigned n);
    void OnUpdateDepVarScaleFactor(unsigned n);

    /// The Y radio's index: 0 independent, 1 to 10 dependent; -1 none.
    int m_yChoice = -1;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;

private:
    std::string& m_legendFormat;
};

} // namespace vq4

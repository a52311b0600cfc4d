// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Building and maintaining the loaded analysis: the modification dialogs of an analysis and of
/// an experiment, the column description sheet of an imported rate file, and the main menu's
/// commands that create, load and modify analyses, their experiments and their rate files.
#pragma once

#include "basekit/NkObList.h"
#include "previous/dialogkit4/gui/BaseDlg.h"
#include "previous/dialogkit4/gui/Sheets4.h"
#include "previous/kineticfit4/gui/ExperimentDialogs.h"

#include <memory>
#include <string>
#include <vector>

namespace vq4 {

class RawColumnObj;
class RawExperimentObj;
class RawRateRegObj;
class UnitkitComboBox;
class CompIDComboBox;

class ModADlg : public BaseDlg
{
public:
    ModADlg(RawRateRegObj* analysis, unsigned captionId);
    ~ModADlg() override;
    std::string m_name;
    int m_operation = -1;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnCommand(int id) override;
    void OnDestroy() override;

private:
    RawRateRegObj* m_analysis;
    unsigned m_captionId;
};

class ModEDlg : public RRExpDlg
{
public:
    ModEDlg(RawExperimentObj* experiment, unsigned captionId);
    ~ModEDlg() override;
    int m_operation = -1;

    /// The conditions' fields, and the rate-file operations while the experiment has rate files.
    void UpdateEnabling() override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnCommand(int id) override;

private:
    RawExperimentObj* m_experiment;
    unsigned m_captionId;
};

/// The page of one column: what its values are, their units and component (edited in place).
class ColPage : public BasePage
{
public:
    ColPage();
    ~ColPage() override;
    std::string m_title;
    RawColumnObj* m_column = nullptr;

    /// Fills the units and component lists for the column's kind and enables them.
    void Refresh();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnCommand(int id) override;

private:
    UnitkitComboBox* m_units = nullptr;
    CompIDComboBox* m_component = nullptr;
};

class RRColSht : public BaseSheet
{
public:
    RRColSht(NkObList& columns, const std::string& caption);
    ~RRColSht() override;
    ColPage* page(int i) const { return m_pages[std::size_t(i)].get(); }
    int GetPageCount() const { return int(m_pages.size()); }

private:
    std::vector<std::unique_ptr<ColPage>> m_pages;
};

void NewAnalysis();
void LoadAnalysis();
void ModifyAnalysis();
int ModifyAnalysisLoop(RawRateRegObj& analysis, unsigned captionId);
int AddExperiment(RawRateRegObj& analysis);
int EditExperiments(RawRateRegObj& analysis);
int EditExperiment(RawExperimentObj& experiment);
int RemoveChosenExperiment(RawRateRegObj& analysis);
RawExperimentObj* PickExperiment(RawRateRegObj& analysis, unsigned captionId, unsigned promptId);
int ViewRateFile(RawExperimentObj& experiment);
int AddRateFile(RawExperimentObj& experiment, const std::string& file);
void UpdateRateFile(RawExperimentObj& experiment);
void RemoveRateFile(RawExperimentObj& experiment);
/// The position of the chosen rate file in the experiment's list, -1 when none.
int PickRateFile(RawExperimentObj& experiment, unsigned captionId, unsigned promptId);
/// Asks for a rate file to import; 1 when the chosen file exists.
int ChooseRateFile(std::string& file);
/// Lets the user describe the columns; the number not ignored, 0 when cancelled.
int DescribeColumns(NkObList& columns, const std::string& title);

} // namespace vq4

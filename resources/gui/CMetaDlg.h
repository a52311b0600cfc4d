// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The embedded-flowsheet unit operation's dialog: the embedded job, the map between streams of
/// the current job and of the embedded one (13 inlets, 13 outlets), and the calculation sequence
/// of the embedded job (from its XML side file) to run inside it.
#pragma once

#include "resources/sharedres/gui/ResourceDialog.h"

#include <QLineEdit>

#include <array>
#include <string>

/// Edit field of a stream number: digits and control keys only.
class CPosIntEdit : public QLineEdit
{
public:
    CPosIntEdit();
    ~CPosIntEdit() override;

protected:
    /// Digits (characters that are alphanumeric but not alphabetic).
    virtual bool CharIsOK(unsigned ch);
    void keyPressEvent(QKeyEvent* event) override;
};

class CMetaDlg : public tav::res::ResourceDialog
{
public:
    static constexpr int StreamCount = 52;

    explicit CMetaDlg(QWidget* parent = nullptr);
    ~CMetaDlg() override;

    /// Fills the combo with the unit-operation groups of the job's XML side file (shown only when
    /// it has some); a missing side file also empties the group name.
    void FindCalculationSequences();

    /// The edit field identifier of each stream number, in member order.
    static const std::array<int, StreamCount>& StreamControlIds();
    /// Where the two stream numbers of map row `row` (1 to 13) stand in m_streams, in the order of
    /// the row's fields: an inlet row's current-job and child-job IDs, an outlet row's child-job
    /// and current-job IDs.
    static std::array<int, 2> RowMembers(bool outlet, int row);
    /// The side file of a job file: the path without its last four characters, plus ".xml".
    static std::string SideFilePath(const std::string& jobPath);

    std::string m_jobPath;
    std::array<int, StreamCount> m_streams {}; ///< 0 = no stream
    int m_runGroup = 0;
    std::string m_group;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnOK() override;
    void OnCommand(int id) override;
    void OnNotify(int id, tav::res::Notify code) override;

    void OnBrowse();
    void OnClickedOk();
    void OnRunseq();
    void OnKillfocusJobsource();
    void OnSelendokGroupCombo();

private:
    std::array<CPosIntEdit, StreamCount> m_edits;
};

/// How many more steps an interactive dynamic run continues (dialog 140).
class RStepsDlg : public tav::res::ResourceDialog
{
public:
    explicit RStepsDlg(QWidget* parent = nullptr);
    int m_steps = 1;

protected:
    void DoDataExchange(tav::res::DataExchange& dx) override;
};

/// Asks for the steps, starting with the given count; on OK stores the count (1 to 10000) and
/// returns 1, otherwise leaves it and returns 0.
short RSteps(short* count);

/// The explanation of snapshots with its "Do not show this message again." box (dialog 148).
class SnapShotMsgDlg : public tav::res::ResourceDialog
{
public:
    explicit SnapShotMsgDlg(QWidget* parent = nullptr);

    int m_dontShowAgain = 0;
    std::string m_message;

protected:
    void DoDataExchange(tav::res::DataExchange& dx) override;
};

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The run of the current sensitivity study: the flowsheet run once per step of its rows, the
/// independent and parameter variables set before each run, one point of the dependent
/// variables appended to its results file after each.
#pragma once

class NkUIntArray;

namespace vq4 {

class CalcSequence;

/// What the run view's simulation control dialog offers the run: its opening with the number of
/// runs, the progress of each run and its closing. The abort and pause buttons set the run
/// flags (SetAbortFlag, SetPauseFlag), which the run polls.
class SensitivityRunControl
{
public:
    virtual ~SensitivityRunControl() = default;
    virtual void Open(int runCount) = 0;
    virtual void UpdateProgress(int run) = 0;
    virtual void Close() = 0;
};

/// Runs the current study: mode 0 all unit operations, 1 the recycle loop of ids, 2 and 3 the
/// unit operations of ids (user IDs in pick order). The engine's own calculation sequence runs
/// when the settings choose it, else the flowsheet's sequence. Problems are shown as messages.
/// @param control  the control dialog of the run, or null for none
/// @return whether every run of the study completed
bool SensitivityRun(CalcSequence* sequence,
                    int mode,
                    const NkUIntArray& ids,
                    SensitivityRunControl* control = nullptr);

} // namespace vq4

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The controller unit (type 15): a feedback controller iterates an adjusted variable of a stream
/// or unit until a measured variable meets its setpoint, recalculating the units between them at
/// every trial; a feed-forward controller writes a value computed from a measured variable into
/// the adjusted variable once per calculation. The variable access serves the simultaneous solve.
#pragma once

#include <utility>
#include <vector>

/// Iterates the feedback controller over the units of the pass's sequence (32000 ids, ended by 0).
void fdbkc(short controller, short* sequence);
/// Whether the feedback controller's trials iterate recycle loop `loop` (its index in the run's
/// loop list) whole over the pass's sequence: the search then judges the loop's runs.
bool FeedbackIteratesLoop(short controller, short* sequence, int loop);
/// While it lives, the recycle tolerances are no coarser than a tenth of the feedback
/// controller's own tolerance (nor finer than 1e-5, the rounding the loops' records keep): a loop
/// its trials iterate converges finer than the controller judges its measured value, so that
/// the value measured is the trial's, not the loop's leftover change. Put back however it ends.
class FeedbackLoopTolerances
{
public:
    explicit FeedbackLoopTolerances(short controller);
    ~FeedbackLoopTolerances();
    FeedbackLoopTolerances(const FeedbackLoopTolerances&) = delete;
    FeedbackLoopTolerances& operator=(const FeedbackLoopTolerances&) = delete;

private:
    float saved_[5];
};
/// The feed-forward controller calculation on the working set.
void feedfwd();
/// The order of the steady pass under way (n ids): a feed-forward controller judges by it whether
/// the unit it writes to was calculated before it.
void SetControllerRunOrder(const short* list, int n);
/// 0 when the unit is no controller; otherwise 1 after ControllerValueAndError with its adjusted
/// unit (mode 1 writes value, mode 0 reads it and the error).
short AccessControllerVariable(short unit, short mode, double* value, double* error);
void ControllerValueAndError(
    short controller, short adjusted, short mode, double* value, double* error);
/// Reads (mode 0) or writes (mode 1) variable number of a stream (kind 0) or unit (kind 1).
void AccessProcessVariable(short mode, short kind, short id, short number, double* value);
/// While held, a feedback controller calculated in an equation-based dynamic step measures its
/// value without judging it: the step calculates it again once its other units are, so that it
/// judges (and prints) what the step ends at, not the state of the step's start of a unit the
/// run calculates after it.
void HoldFeedbackJudgement(bool held);
/// The feedback controllers (with the value they hold) an equation-based network step holds at a
/// limit of what they adjust, short of the run's step: they measure without judging; none when
/// empty.
void HoldFeedbackJudgementAtLimit(const std::vector<std::pair<short, double>>& held);

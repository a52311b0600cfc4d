// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The process-wide switches of the previous flowsheet drawings: whether stream ids, unit ids,
/// stream labels, unit labels and inlet and outlet markers are drawn. Every setter returns the
/// previous value, so that callers restore it afterwards.
#pragma once

namespace vq4 {

int GetStreamIDSwitch();
int GetUnitOpIDSwitch();
int GetStreamLabelSwitch();
int GetUnitOpLabelSwitch();
int SetStreamIDSwitch(int value);
int SetUnitOpIDSwitch(int value);
int SetStreamLabelSwitch(int value);
int SetUnitOpLabelSwitch(int value);
int SwitchStreamIDsOn();
int SwitchStreamIDsOff();
int SwitchUnitOpIDsOn();
int SwitchUnitOpIDsOff();
int SwitchStreamLabelsOn();
int SwitchStreamLabelsOff();
int SwitchUnitOpLabelsOn();
int SwitchUnitOpLabelsOff();

int GetInletSwitch();
int GetOutletSwitch();
int SetInletSwitch(int value);
int SetOutletSwitch(int value);
int SwitchInletsOn();
int SwitchInletsOff();
int SwitchOutletsOn();
int SwitchOutletsOff();

} // namespace vq4

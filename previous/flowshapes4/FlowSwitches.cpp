// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The drawing switches.
#include "previous/flowshapes4/FlowSwitches.h"

namespace vq4 {

namespace {

// All switches start on. Values are stored as given, without being limited to 0 and 1; the
// flowsheet code treats any value other than 0 as on.
struct Switches
{
    int streamIDs = 1, unitOpIDs = 1, streamLabels = 1, unitOpLabels = 1, inlets = 1, outlets = 1;
};

// A single instance for the process, created on first use, so the switches can be read during
// start-up of other modules.
Switches& switches()
{
    static Switches s;
    return s;
}

// Returning the old value is what lets a caller switch something off for one drawing and put it
// back: with the switch at 1, setting 0 returns 1, which is then passed to the setter again.
int exchange(int& slot, int value)
{
    const int previous = slot;
    slot = value;
    return previous;
}

} // namespace

int GetStreamIDSwitch()
{
    return switches().streamIDs;
}
int GetUnitOpIDSwitch()
{
    return switches().unitOpIDs;
}
int GetStreamLabelSwitch()
{
    return switches().streamLabels;
}
int GetUnitOpLabelSwitch()
{
    return switches().unitOpLabels;
}
int SetStreamIDSwitch(int value)
{
    return exchange(switches().streamIDs, value);
}
int SetUnitOpIDSwitch(int value)
{
    return exchange(switches().unitOpIDs, value);
}
int SetStreamLabelSwitch(int value)
{
    return exchange(switches().streamLabels, value);
}
int SetUnitOpLabelSwitch(int value)
{
    return exchange(switches().unitOpLabels, value);
}
// The On and Off forms go through the setter, so they too return the value to restore.
int SwitchStreamIDsOn()
{
    return SetStreamIDSwitch(1);
}
int SwitchStreamIDsOff()
{
    return SetStreamIDSwitch(0);
}
int SwitchUnitOpIDsOn()
{
    return SetUnitOpIDSwitch(1);
}
int SwitchUnitOpIDsOff()
{
    return SetUnitOpIDSwitch(0);
}
int SwitchStreamLabelsOn()
{
    return SetStreamLabelSwitch(1);
}
int SwitchStreamLabelsOff()
{
    return SetStreamLabelSwitch(0);
}
int SwitchUnitOpLabelsOn()
{
    return SetUnitOpLabelSwitch(1);
}
int SwitchUnitOpLabelsOff()
{
    return SetUnitOpLabelSwitch(0);
}

int GetInletSwitch()
{
    return switches().inlets;
}
int GetOutletSwitch()
{
    return switches().outlets;
}
int SetInletSwitch(int value)
{
    return exchange(switches().inlets, value);
}
int SetOutletSwitch(int value)
{
    return exchange(switches().outlets, value);
}
int SwitchInletsOn()
{
    return SetInletSwitch(1);
}
int SwitchInletsOff()
{
    return SetInletSwitch(0);
}
int SwitchOutletsOn()
{
    return SetOutletSwitch(1);
}
int SwitchOutletsOff()
{
    return SetOutletSwitch(0);
}

} // namespace vq4

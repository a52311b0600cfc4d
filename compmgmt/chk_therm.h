// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The bracket that puts one unit's own thermodynamic settings in force for work on its streams
/// outside a run, and puts the job's settings back afterwards.
#pragma once

/// Puts the local settings of unit `unit` in force. Returns the job's `modek`, `modeh`, `imms`,
/// `ibip_set` and `i3pf` as they were on entry, and `changed` = 1 when the component data were
/// rebuilt for the unit's models. Ids outside 1..`nunit` change nothing.
void chk_therm(short unit,
               short* kModel,
               short* hModel,
               short* immiscible,
               short* bipSet,
               short* threePhase,
               short* changed);

/// Puts back the values that chk_therm returned (and the electrolyte settings it saved),
/// rebuilding the component data when chk_therm did. The brackets do not nest.
void restore_therm(
    short changed, short kModel, short hModel, short immiscible, short bipSet, short threePhase);

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The column profile plot: the temperature profile of a column, the relative volatilities of
/// chosen components against a key component, or the vapour and liquid flows and the flows or
/// fractions of chosen components, each against the stage number. The choices are kept per column
/// in its settings file "$PLTW" and edited in the form "PLTW" each time.
#pragma once

/// The menu command: asks for one column (and a batch column's step) and plots its profile.
/// Leaves the engine's axis flags x_reverse and y_reverse at 0.
void plot_profile();

/// Plots the profile of one column; step is the operation step of a batch column.
void plot_profile_curves(short unit, short step);

/// Opens a column's plot settings where another engine keeps them (the previous engine's
/// "$PLTW<unit>"): the descriptor, read-write, created when missing, not_empty set when it held
/// data. Null restores the job's file list.
using ProfileSettingsOpener = short (*)(short unit, short* notEmpty);
void setProfileSettingsOpener(ProfileSettingsOpener opener);

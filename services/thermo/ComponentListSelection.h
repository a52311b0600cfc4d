// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The component list command: the engineer chooses the job's components; the component data are
/// reloaded, solids marked, the models proposed for a new job, a CAPE-OPEN material object kept in
/// step, every stream's flows carried over by component id and the streams re-flashed.
#pragma once

/// Menu command "Component &List".
void Select_Comp_List();

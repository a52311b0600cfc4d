// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The menu bar of the importer's main window (menu 128): a drop-down per hosted library group
/// (jobs and cases, the import, the component databank, engineering units, thermodynamic models,
/// the previous engine's commands, reports, drawing objects, tools, view, help), every command of
/// the importer's command table on one item.
#pragma once

#include "resources/sharedres/ResourceChain.h"

#include <set>

/// The main frame's menu resource as it is loaded, before the frame deletes its sixth top-level
/// item (position 5: the run commands of the full program, which the importer accepts and
/// ignores). Item texts come from the libraries' string resources where they have one.
tav::res::MenuResource ImporterMenuResource();

/// Position of the top-level item the main frame deletes after loading its menu.
constexpr int DeletedMenuPosition = 5;

/// The commands after which the component menu ("&Databank", its "&View/Edit" drop-down) is
/// opened again, so that the next editor can be chosen for the same component.
const std::set<unsigned>& ComponentMenuCommands();

/// The run view's menu bar (menu 135) in its fifteen top-level positions: Control, the
/// engineering units, Edit FlowSheet (a command), Components, Thermo, Streams, UnitOps, Run
/// (with the sensitivity analysis and dynamics drop-downs), View, Plot, Output, Utils, EqSize,
/// Zoom and Help.
tav::res::MenuResource RunViewMenuResource();

/// The disabled item of the sensitivity drop-down that shows the current study's name.
constexpr unsigned CurrentStudyItem = 43478;

/// The disabled item that shows the selected component's name.
constexpr unsigned SelectedComponentItem = 43479;

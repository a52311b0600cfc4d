// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The flowsheet view's commands on the names and ids of the selected streams and unit
/// operations: "&Edit Name" (the label and the record's name), "&Edit ID" (the records
/// renumbered by the run control, then the ID boxes and the cut-stream list redrawn to agree),
/// and "&Show ID" (the ID boxes shown or hidden together) with its check mark; the View menu's
/// commands that show or hide the ID boxes of all streams or all unit operations; finding a unit
/// or a stream by its id; and the flowsheet id a component of the drawing stands for.
#pragma once

#include <string>

class CLoggerDoc;
class DI_Component;

namespace tav {

class DiagramViewLink;

/// Command ids of the view's right-button menu in flowsheet mode.
inline constexpr unsigned EditIdCommand = 32841;
inline constexpr unsigned EditNameCommand = 32842;
inline constexpr unsigned ShowIdCommand = 32843;
/// Command ids of the View menu: the ID boxes of all streams or all units, and the find commands.
inline constexpr unsigned ShowStreamIdsCommand = 35041;
inline constexpr unsigned HideStreamIdsCommand = 35042;
inline constexpr unsigned ShowUnitIdsCommand = 35043;
inline constexpr unsigned HideUnitIdsCommand = 35044;
inline constexpr unsigned FindUnitOpCommand = 33007;
inline constexpr unsigned FindStreamCommand = 33008;

/// Renames each selected unit and stream on the forms "NEWULBL" and "NEWSLBL".
void FlowsheetEditName(CLoggerDoc& doc, DiagramViewLink& view);
/// Changes the id of each selected unit and stream on the forms "NEWUID" and "NEWSID".
void FlowsheetEditId(CLoggerDoc& doc, DiagramViewLink& view);
/// Shows or hides the ID boxes of the selection, in the direction of the first one it meets.
void FlowsheetShowId(CLoggerDoc& doc, DiagramViewLink& view);
/// After a paste: every selected unit symbol and stream without an ID box gets one, and the
/// ID boxes the selected streams have come to the front, all in one undoable step.
void BringIDsToFront(CLoggerDoc& doc, DiagramViewLink& view);
/// The check mark of Show ID: 1 all shown (or nothing to show), 0 all hidden, 2 mixed.
int FlowsheetShowIdCheck(CLoggerDoc& doc, DiagramViewLink& view);
/// Routes the three commands and the four ID-box commands of the View menu; false for any
/// other command.
bool FlowsheetIdCommand(CLoggerDoc& doc, DiagramViewLink& view, unsigned id);

/// Shows or hides the ID boxes of every stream (kind 2), every unit operation (kind 1) or both
/// (kind 0) of the drawing. Hiding never deletes a box; showing makes only the missing ones
/// (none for feed and product symbols). The selection stays as it was.
void FlowsheetShowIDs(CLoggerDoc& doc, DiagramViewLink& view, unsigned kind, bool show);

/// The first top-level unit symbol (stream: stream link) of the drawing with that id, or null.
DI_Component* FlowsheetFindComponent(CLoggerDoc& doc, int id, bool stream);

/// The flowsheet id a component stands for: a unit's id, minus a stream's id (also for their ID
/// boxes), 0 for anything else and for null.
int GetFlowsheetCompID(const DI_Component* component);

/// The item number of a flowsheet id for the tooltips: a unit is its id, a stream 100000 + its
/// id, nothing -1.
int FlowsheetTooltipItem(int flowsheetId);

/// The tooltip text of an item: a stream (above 99999) as the stream printout prints it in the
/// job's component flow units, a unit as the equipment printout prints it. Empty for an item of
/// 0 or less and while a report is open.
std::string FlowsheetTooltipText(int item);

} // namespace tav

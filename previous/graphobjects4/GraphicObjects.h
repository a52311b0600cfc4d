// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The commands that open the editors of the previous generation's reusable drawings: New, Edit,
/// Copy and Delete for symbols, icons, unit operations, flow groups and process-flow diagrams, and
/// the run document of the loaded job. Each hands its document to the running program.
#pragma once

namespace vq4 {

void NewSymbol();
void EditSymbol();
void CopySymbol();
void DeleteSymbol();
void NewIcon();
void EditIcon();
void CopyIcon();
void DeleteIcon();
void NewUnitOp();
void EditUnitOp();
void CopyUnitOp();
void DeleteUnitOp();
void NewFGroup();
void EditFGroup();
void CopyFGroup();
void DeleteFGroup();
void NewPFD();
void EditPFD();
void CopyPFD();
void DeletePFD();
void LoadCurJob();

/// Offers the diagram commands (New, Copy, Edit and Delete of a process-flow diagram) to the run
/// view through the table of the documents' library. The programs call it at start-up; safe to
/// call any number of times.
void InstallPFDCommands();

} // namespace vq4

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The entry points of the sensitivity studies that the run view's sensitivity menu and its run
/// of a study call: the current study, the study file and the results file of the case, the
/// study commands, the results-file question, the plot and the report. The commands with
/// dialogs are in the library's window part (paramstudy4_gui).
#pragma once

#include <string>

class NkObArray;
class NkObject;
class NkVector;

namespace vq4 {

class PlotVals;
class SAObject;

// ---- The current study (this library) ----

/// The name of the current study; empty when none is current (and when the library loads).
const std::string& GetCurSAName();
void SetCurSAName(const std::string& name);
void EmptyCurSAName();
/// Nonzero when no study is current.
int CurSANameIsEmpty();

// ---- The study file of the case (this library) ----

/// Job path prefix + case code + ".SAD".
std::string GetSADataPath();
/// The studies of the study file into the array (emptied first); a missing or unreadable file
/// gives none.
void LoadSAObjects(NkObArray& studies);
/// Writes the array as the study file; 1 when written.
int StoreSAObjects(NkObArray& studies);
/// A copy of the first stored study named as the current one (case-sensitive), owned by the
/// caller; null when there is none.
SAObject* LoadCurSAObject();
/// Replaces the first stored study of the same name (case-sensitive) by a copy of the study, or
/// appends one; 1.
int StoreSAObject(const SAObject* study);

// ---- The results file of a study (this library) ----

/// The base name of a study's results file: its results name, or the case code when empty.
std::string GetSAResultsBaseName(const SAObject& study);
/// Job path prefix + base name + ".SAR".
std::string GetSAResultsPath(const SAObject& study);
/// Appends a copy of the object (a study head or a point) to the results file: the whole file
/// read, the element added, the whole file written; 1 when written.
int AppendSAResults(const std::string& path, const NkObject& element);

// ---- The report (this library) ----

/// The results of the current study as a report window, from the report's format file.
void ReportSensitivity();

// ---- Commands with dialogs (paramstudy4_gui) ----

void NewSensitivity();
void EditSensitivity();
void CopySensitivity();
void RenameSensitivity();
void DeleteSensitivity();
void LoadSensitivity();
/// Asks for the current study's results file and whether its prior results stay, and clears,
/// keeps or renames it; 1 when the user confirmed (the run may go ahead).
int PrepareSAResultsFile();
/// The results of the current study in an XY plot window, set up in the plot dialogs.
void PlotSensitivity();
/// The plot values of a results array chosen in the plot dialog of its last head (whose labels
/// and scale factors the dialog may change), owned by the caller; null when nothing is plotted.
PlotVals* BuildSAPlotVals(NkObArray& results);

} // namespace vq4

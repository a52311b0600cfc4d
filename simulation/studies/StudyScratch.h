// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The snapshot a study takes of the job before it runs and removes after it ("$$$SnapShot",
/// beside the job's files), and the hidden note that says it is under way. A program ended in
/// the middle of a study leaves both; every opener of the job (a run without a window, the
/// automation server's load, tavjob's rewrite) removes the files the note names, and says so.
#pragma once

#include <string>
#include <vector>

namespace tav {

/// The name of the studies' snapshot: the program's own.
inline constexpr const char* StudyScratchSnapshot = "$$$SnapShot";

/// Why a snapshot cannot be taken under `name` (the snapshot's name without its folder, with or
/// without an extension): the studies' own name, in any letter case (a file is found by its name
/// in any case), is the program's, and a snapshot under it would be written over and removed by
/// the next study. "" when the name is not that one.
std::string studyScratchNameFault(const std::string& name);

/// The files under the studies' snapshot name in `folder` (any extension, any letter case), by
/// their paths for a message; "" when there are none.
std::string studyScratchFiles(const std::string& folder);

/// The hidden note beside the job `code` of `folder` that its study's snapshot is under way.
std::string studyScratchNote(const std::string& folder, const std::string& code);

/// Writes the note before a study of the job takes its snapshot, naming the study file, the
/// process that runs it and when, the files already there that are named as that process names
/// the files it writes whole beside a file ("NAME.tmp<pid>": the user's, never removed as the
/// study's), and the files the snapshot writes (one for each of the job's files it copies, and
/// its marker). Written straight under its name where there is none, so
/// that a program ended as it writes it leaves nothing beside it. False with `why` when it
/// cannot be written; the study is then not run.
bool writeStudyScratchNote(const std::string& folder,
                           const std::string& code,
                           const std::string& studyFile,
                           std::string& why);

/// Before a study takes its snapshot: writes the note (writeStudyScratchNote) when none is there
/// yet (the automation server writes its own before it runs a study) and no file under the
/// snapshot's name is there (a file the study did not write is never named as its). A note
/// that is there names from then on also the files the snapshot writes for the job's files the
/// study made since it was written (its calculation sequence). True when this call wrote it;
/// the caller then ends it (endStudyScratchNote). `fault` says why the study cannot take its
/// snapshot ("" when it can): a note that is there cannot be brought up to date, or, with no
/// note, a file under the snapshot's name is there (the user's, which the snapshot would write
/// over and remove). The study then takes no snapshot and is not run, so that no file of its
/// snapshot is ever left that the note does not name, and no file of the user's is lost to it.
bool beginStudyScratchNote(const std::string& folder,
                           const std::string& code,
                           const std::string& studyFile,
                           std::string& fault);

/// Once the study has taken its snapshot: the note, when there is one, names every file under
/// the snapshot's name now in the folder (none was there when the study began).
void noteStudyScratchTaken(const std::string& folder, const std::string& code);

/// Once the study has ended: the note goes when its snapshot is gone.
void endStudyScratchNote(const std::string& folder, const std::string& code);

/// Removes what a study of the job `code` left in `folder` when its program ended before the
/// study did: the regular files that its note names, the files its process was writing whole
/// beside them or beside the note (named after the file, ".tmp" and that process, not there
/// when the note was first written: the note lists those as the user's, so that they stay
/// however the folder was copied since), then the note. What was
/// removed (and what under the snapshot's name was not, the note not naming it), for the opener to
/// say; "" when there was no note.
std::string removeCutStudyScratch(const std::string& folder, const std::string& code);

/// What programs ended in the middle of their work left beside the job `code` of `folder` (with
/// or without a trailing '/'), ended as each would have ended it, by every opener of the job once
/// it holds the job's lock: the old job's files a rewrite by tavjob had gathered and not yet put
/// aside (endHistoryGatheringLeft), and a study's snapshot (removeCutStudyScratch). What was
/// done, one sentence each, for the opener to say; empty when nothing was left.
std::vector<std::string> endLeftoversOfCutPrograms(const std::string& folder,
                                                   const std::string& code);

} // namespace tav

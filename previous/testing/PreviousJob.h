// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Previous-generation jobs for tests, written from a tavjob description by the previous
/// generation's own save paths only: the job settings, the component list, the stream and unit
/// stores and the case's flowsheet with its drawing tables.
#pragma once

#include <functional>
#include <string>

namespace tav::jobtool {
struct JobDescription;
}

namespace vq4 {
class NkUnitOpAssembly;
class StreamDataArray;
} // namespace vq4

namespace tav::test {

/// The unit-operation icon of a model with that many inlets and outlets, from the job's
/// unit-operation table; made (a frame with its inlet markers left and outlet markers right) and
/// stored at the user's level when the table has none. The job's symbol table receives the
/// standard "Inlet" and "Outlet" pictures the same way. The tables must be loaded.
vq4::NkUnitOpAssembly* previousUnitIcon(const std::string& model, int inlets, int outlets);

/// The model name of a tavjob unit code ("MIXE" gives "MIXER"), or of the unit type for a code
/// the previous generation spells otherwise (type above 0); the code itself for the codes that
/// have no model of the previous generation's plug-ins here.
std::string previousModelName(const std::string& code, int type = 0);

/// Writes the current job and case of the previous generation from the description: every feed
/// of the description comes from a FEED unit and every stream that leaves the flowsheet goes to
/// a PRODUCT unit; streams and units keep the description's ids as record and user ids. The case
/// also gets its talk file (components, counts, recycle settings), its engineering-unit profile
/// (".UA", the description's units) and an empty case directory; the component list is its
/// ".CA". The
/// component database must be open. Throws tav::Error for what the writer does not provide
/// (values given in other units than the engine's).
void writePreviousJob(const tav::jobtool::JobDescription& job);

/// Edits the stored record of the stream of user id `stream` in the case store `stem` (its ".SI"
/// index and ".SR" records, "<work>/JOB1/JOB1." for instance) as its own class stores it, so
/// that it reads whole; returns the number of that stream's records edited and stored again.
int editPreviousStreamRecord(const std::string& stem,
                             int stream,
                             const std::function<void(vq4::StreamDataArray&)>& edit);

} // namespace tav::test

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job settings that the main settings file (".TLK") holds besides those that other engine
/// headers already declare (the run settings of `engine/RunSettings.h`, the load switches of
/// component management): convergence and sequence settings, transport-model choices, run
/// options, the names of the job's CAPE-OPEN package and the values kept for older readers.
#pragma once

#include "compmgmt/ActivityParams.h"
#include "compmgmt/CompLoadState.h"
#include "engine/CostIndex.h"
#include "engine/RunSettings.h"
#include "engine/props/Distillation.h"
#include "engine/props/TransportOptions.h"

#include <cstdint>
#include <string>

class TiXmlDocument;
struct REPORT_SET;

// Owner: the job input reader (jobin) fills them at job start and the job writer (jobsave) writes
// them back; the run control reads them. Reset at job shut-down (tav::resetEngineJob).
extern char title[81];          ///< title line of the settings file (read, never written)
extern short ispd;              ///< recycle acceleration switch
extern short ifreq;             ///< acceleration frequency (4 in a new job)
extern short iaccstrm[10];      ///< accelerated stream ids
extern short naccs;             ///< non-zero entries of iaccstrm
extern short modes;             ///< entropy model code
extern char COTPP_ProgId[80];   ///< program id of the job's CAPE-OPEN thermo system
extern char COTSYS_pName[80];   ///< package name inside that system
extern char COTPP_Name[80];     ///< name of the package shown to the user
extern std::int32_t HasDataMap; ///< the job has spreadsheet data maps
// Owner: the run control. The job's thermodynamic choice saved at the start of each pass, so a
// unit with its own choice can be switched back (0 outside a pass). Reset at job shut-down.
extern short global_K;
extern short global_H;
extern short global_ibips;
extern short global_elec;

/// The job's XML side file, kept loaded from jobin until the job closes (null before). Owner: the
/// job input reader; the job writer saves it.
extern TiXmlDocument* flowsheet_doc;

namespace tav {
/// True while the open job was refused because a newer version of the program saved it: its
/// files are neither converted nor written back. Owner: the job input reader; cleared at job
/// shut-down.
bool jobRefused();
void setJobRefused(bool refused);
/// Refuses the job being opened because one of its files cannot be what it must be: the user is
/// told (text names the file and the fault) in an error box, and the job's files are neither
/// read further nor written back, so that every file stays as it was found.
void refuseDamagedJob(const std::string& text);
/// The version in line 3 of a job's ".TLK" file (the eighth number), or 0 when it has none.
short tlkVersion(const std::string& path);
/// The version of the job files this program writes.
inline constexpr short JobFileVersion = 564;
/// Length of the cost-index record.
inline constexpr int CostIndexBytes = 1008;
/// The fourteen values of line 3 and the two of the legacy pair line that older programs wrote,
/// kept as read (line 3 values 0..6 and 8..14 are legacy[0..13], the pair legacy[14..15]).
extern short jobLegacyValues[16];
/// Gives the settings of this header the values of a new job.
void resetJobSettings();
} // namespace tav

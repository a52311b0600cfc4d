// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Particle-size distributions of the streams: one record per stream in a table of the record
/// store, saved to the job's ".PSD" (cut sizes) and ".PSDX" (distributions) files, and moved into
/// and out of the working distribution `psdi` through which unit operations work on them.
#pragma once

#include <cstdint>

/// Most solids with a distribution, and most size cuts.
inline constexpr int MaxPsdSolids = 20;
inline constexpr int MaxPsdCuts = 50;

// The number of solids `nsolid` is a thermodynamic option (engine/thermo/ThermoGlobals.h).

// Owner: the distribution records; npcut and psize are read from the job's ".PSD" file at job
// start, psdi is the unit operations' working array. Reset to 0 at job shut-down.
extern short npcut;                          ///< number of size cuts (0..50)
extern float psize[MaxPsdCuts];              ///< cut sizes, in the order of the cuts
extern float psdi[MaxPsdSolids][MaxPsdCuts]; ///< fraction of solid s in cut k

#pragma pack(push, 1)
/// Distribution record of a stream, 4004 bytes: the stream id and 20 rows of 50 cut fractions.
struct PSD_REC
{
    std::int32_t id;
    float dist[MaxPsdSolids][MaxPsdCuts];
};
#pragma pack(pop)
static_assert(sizeof(PSD_REC) == 4004);

void Load_StreamPSD_Data(const char* name);
void Flush_StreamPSD_Recs();
void Free_StreamPSD_Mem();
short getpsd(short id);
short putpsd(short id);
short getOldpsd(int fd, short id);

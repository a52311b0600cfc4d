// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The case's talk file (case code and ".TLK"): the previous engine's settings of a case as text
/// lines, read at session start and written after runs and at session end.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace vq4 {

/// What the talk file holds. Values this engine does not interpret are kept as read.
struct TalkSettings
{
    std::string title;
    short streamCount = 0;
    short unitCount = 0;
    short flagA = 0;
    short sequenceMode = 0;
    /// Seven kept values, the file version, seven kept values.
    std::array<short, 15> header {};
    /// Database ids of the job's components, in list order.
    std::vector<short> components;
    /// K-value, enthalpy and density models, options 3 and 4, the water-immiscible flag (option
    /// 6), options 21, 22, 23, 24, 27, 25, 26.
    std::array<short, 13> models {};
    /// The global K-value and enthalpy models (options 11 and 12), written in place of the models
    /// when above 0, and the global interaction-parameter set (option 13).
    short globalKModel = 0;
    short globalHModel = 0;
    short globalBipSet = 0;
    short maxRecycle = 40;
    short recycleMethod = 0;
    short speedUp = 0;
    std::vector<short> sequence;
    std::vector<short> kept;
    std::array<short, 10> tears {};
    /// Temperature, pressure, vapour fraction, enthalpy and flow-rate tolerances.
    std::array<float, 5> tolerances {0.001f, 0.001f, 0.001f, 0.001f, 0.001f};
    float wegsteinLower = -5.0f;
    float wegsteinUpper = 0.0f;
    float eigenDamping = 0.7f;
    float flashDamping = 1.0f;
    /// Polymer component, constants B and C.
    std::array<float, 3> polymer {};
    /// Database ids of the solids.
    std::vector<short> solids;
    std::array<short, 2> kept2 {};
    short bipSetCount = 0;
    short bipSet = 0;
    /// Options 14 to 20 and one further setting.
    std::array<short, 8> transport {};
    float flashTolerance = 0.0f;
    short trace = 0;
    short electrolyteModel = 0;
    short flashAlgorithm = 0;
    short heatOfMixing = 0;
    std::vector<short> henry;
    short keptWord = 0;
    std::array<float, 3> keptFloats {};
    std::array<short, 2> kept3 {};
    short kept4 = 0;
    short heatOfSolution = 0;
    std::vector<short> species;

    short version() const { return header[7]; }
    /// The number of tear streams: the ids that are not 0.
    int tearCount() const;
};

/// The version this engine writes.
inline constexpr short TalkFileVersion = 340;

/// Reads a talk file over the settings; false when it cannot be opened (the settings unchanged).
/// Lines up to the polymer line must be there, a missing one ends the reading; later lines are
/// read when present. `componentName` gives the names the writer puts after the ids; the old
/// polynomial data of files before version 300 become "POLYK", "POLYHL" and "POLYHV" in
/// `folder` (an empty folder: they are read over and not written).
bool readTalkFile(const std::string& path, TalkSettings& settings, const std::string& folder);
/// What is wrong with the talk file at path, read without changing anything: empty when it is
/// one this engine reads whole, else what is missing or damaged (no file, no bytes, a version
/// this engine does not read, lines missing before the polymer line, a negative count or a
/// component id below 1).
std::string talkFileFault(const std::string& path);
/// Writes the settings as a talk file of version 340 with a blank title; false when it cannot be
/// written. `names` holds the component names in list order (missing ones are written empty).
bool writeTalkFile(const std::string& path,
                   const TalkSettings& settings,
                   const std::vector<std::string>& names);

/// The current case's settings.
TalkSettings& talkSettings();
/// Opens the case's particle-size file (reading its interval count and size grid), then reads the
/// current case's talk file (job folder, case code, ".TLK") into the case's settings, which start
/// from their defaults; a missing file leaves them so.
void read_talk();
/// Writes the case's settings as its talk file, with the job's component names, and closes the
/// particle-size file.
void write_talk();

/// @name Particle sizes (case code and ".PSD": 200-byte records; record 1 the interval count,
/// record 2 the size grid, record 5s - 3 + b solid b of stream s for the first five solids; solid
/// b from the sixth on in its own file, case code and "._%02u", record s)
/// @{
inline constexpr int PsdSizes = 50;
inline constexpr int PsdSolids = 20;
/// Block 0 the size grid, block b the distribution of solid b of the current stream.
using PsdBuffer = std::array<std::array<float, PsdSizes>, PsdSolids + 1>;
PsdBuffer& psdBuffer();
/// The number of size intervals in use.
short psdIntervals();
/// Reads the distributions of the case's solids in stream s into the buffer: 1 for s below 1,
/// else the status of the last record read (0 read whole; a block not read whole stays zero).
short getpsd(short stream);
/// Writes them: 1 for s below 1, else the status of the last record written.
short putpsd(short stream);
/// Sets the number of size intervals and writes records 1 and 2 (the count and the size grid of
/// the buffer's block 0); 0 when both were written.
short putPsdGrid(short intervalCount);
/// @}

} // namespace vq4

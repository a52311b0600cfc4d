// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The check of a previous case's files before anything reads them for a conversion: each file
/// is read as its reader reads it, and nothing is written.
#pragma once

#include <string>
#include <vector>

namespace vq4 {

class StreamDataArray;

/// The temperatures the previous engine's models take, in R: a run refuses a feed outside them,
/// and so does a conversion, whose writers calculate the feeds with those models.
constexpr double kLowestModelTemperature = 10.0;
constexpr double kHighestModelTemperature = 10000.0;

/// What the stored data of a feed stream hold that no feed can, judged as the conversion judges
/// a feed's record (each value within the domain of the stream value it becomes, the total the
/// sum of the component flows, no component's flow given twice; the values its flows make, the
/// sum, molecular weight and specific gravity, only as numbers, since a run makes them again),
/// or a flow of a component that
/// is not one of `caseComponents` (the case's, whose flows alone the engine's record holds);
/// empty when the data are a feed's.
std::string feedRecordFault(const StreamDataArray& data,
                            const std::vector<unsigned>& caseComponents);

/// The first damaged file of the case `caseCode` in the job folder (ending in a separator), as
/// "path: what is wrong"; empty when every file is sound. Checked in turn: the picture tables
/// of the work folder and the job ("NkSYMBOL.UF", "NkICON.UF", "NkUNITOP.UF": each read whole
/// when there), the flowsheet (".WFS": there, not empty, read whole), the stream store (".SI"
/// index, ".SR" records: each record listed is the data of a stream the flowsheet draws under
/// the same ids, each value within the domain of the stream value it becomes, its total the sum
/// of its component flows), the unit store (".EI", ".ER": each record the data of a unit the
/// flowsheet draws under the same ids, each parameter it gives within the domain of the
/// parameter of the unit it becomes), every feed stream of the flowsheet having its data,
/// the talk file (".TLK", its count line read as the current program reads it), the case
/// directory (".$DR"), the component list (".CA": the talk file's components, each in the
/// component database) and the engineering-unit profile (".UA": read whole). A store without
/// either of its files holds nothing and is sound; one of the two without the other is damaged.
std::string DamagedCaseFile(const std::string& jobFolder, const std::string& caseCode);

} // namespace vq4

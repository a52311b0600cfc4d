// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's flat stream and unit-operation records, built from the data items of the
/// drawn streams and units and stored back into them, and the readable dumps of a case's stream
/// and equipment files. The records are byte for byte the current engine's ".STR" and ".EQS"
/// records.
#pragma once

#include "engine/records.h"

namespace vq4 {

/// The 958-byte stream record.
using STREAM_REC = SBUFFER;
/// The 1148-byte unit-operation record.
using UNIT_REC = EBUFFER;

/// Fills the record of stream `id` (a user id; -r the record r of a stream that is not drawn):
/// 0, or -1 when the stream is not drawn and nothing is stored for it.
int Get_Stream_Rec(STREAM_REC* record, short id);
/// Stores the record as the stream's data; a vapour fraction outside 0 to 1 is brought inside in
/// the caller's record too.
void Put_Stream_Rec(STREAM_REC* record, short id);
/// Writes "STREAM.Dmp" in the work folder from the case's ".STR": 1 when written.
int DumpStrFile();

/// What the stored data of stream `id` hold that no feed can (feedRecordFault with the loaded
/// case's components), as "<the case's stream file>: (stream id) what is wrong"; empty when
/// they are a feed's or nothing is stored.
std::string feedStreamRecordFault(short id);

/// Fills the record of unit `id` (a user id): 0, or -1 when the unit is not drawn or is a feed or
/// product. The last record is cached until Clear_Unit_Rec_Cache or the next Put_Unit_Rec.
short Get_Unit_Rec(UNIT_REC* record, short id);
/// Stores the record's overrides, engine words, parameters and store flag.
void Put_Unit_Rec(UNIT_REC* record, short id);
void Clear_Unit_Rec_Cache();
/// Writes "EQUIP.Dmp" in the work folder from the case's ".EQS": 1 when written.
int DumpEqsFile();

} // namespace vq4

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// StreamInput: the stream record files of a case (".SI"/".SR", and ".SI0"/".SR0" for the
/// time-zero copy) seen as a store of stream data arrays, one per record id.
#pragma once

#include "previous/basekit4/GuardedDataFile.h"

#include <string>

namespace vq4 {

class NkStream;
class StreamDataArray;
class StreamID;

class StreamInput : public GuardedDataFile
{
public:
    /// Opens the current job and case's stream files (0 read only, 2 read and write).
    explicit StreamInput(unsigned openMode = 0);
    StreamInput(const std::string& indexName, const std::string& dataName, unsigned openMode);
    ~StreamInput() override;

    /// The stored array of the record, owned by the caller. Without a stored record: null when
    /// userID is 0, else a new array holding only the identity. A stored record takes userID
    /// (when not 0) and a non-empty label. A damaged record is named and gives null, and is kept:
    /// this store refuses to write over it.
    StreamDataArray* LoadData(unsigned recID, int userID, const std::string& label);
    StreamDataArray* LoadData(const NkStream* stream);
    StreamDataArray* LoadData(const StreamID* id);
    /// Normalises the array with the flags mode and stores it under the stream's record (the
    /// identity's without a stream); an empty array deletes the record and gives 0. The stream
    /// is handed the array in either case.
    int StoreData(StreamDataArray* data, int mode, NkStream* stream);
    /// Stores the source's data as the target's (flags 1).
    int CopyStreamData(NkStream* target, const NkStream* source);
    /// Empties the drawn stream and deletes the record.
    int DeleteStreamData(unsigned recID, NkStream* stream);
    /// Reserves a free record for a new stream (user id -recID, flags 3); 0 when it is in use.
    int ReserveStreamRecID(unsigned recID);
};

/// The time-zero copy of the stream files, the data at the start of a dynamic run.
class StreamTime0Input : public StreamInput
{
public:
    explicit StreamTime0Input(unsigned openMode = 0);
};

/// Opens the stream store for writing and copies the source's data to the target.
int CopyStreamData(NkStream* target, const NkStream* source);

} // namespace vq4

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Reading the fixed records of the older product generation's files: little-endian integers,
/// single-precision values and short names, and the choice of the record size by file length.
#pragma once

#include "platform/CFile.h"
#include "previous/jobdirs4/JobDirDialogs.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vq4::oldfiles {

/// The colour of no fill.
inline constexpr std::uint32_t NoFill = 0xFFFFFFFF;

std::int16_t i16(const unsigned char* p);
std::uint16_t u16(const unsigned char* p);
float f32(const unsigned char* p);
/// The characters up to the first NUL, at most width, with trailing blanks removed.
std::string name(const unsigned char* p, std::size_t width);
/// The larger size when the length is a multiple of it (an empty file too), else the smaller
/// when it is a multiple of that, else 0.
std::size_t recordSize(std::size_t length, std::size_t larger, std::size_t smaller);
/// The bytes of an older file; false when it does not exist or cannot be read.
bool readOlderFile(const std::string& path, std::string& bytes);
/// The progress window of a conversion of count records of a kind (its string number): none for
/// 25 records or fewer.
std::unique_ptr<JobProgress> conversionProgress(std::size_t count, unsigned kindId);

/// Gives a store that holds records the older file's times and attributes, then closes it.
template <class Store>
void finishStore(Store& store, const std::string& olderPath)
{
    if (!store.IsEmpty()) {
        CFileStatus status;
        if (CFile::GetStatus(olderPath, status))
            store.SetStatus(status);
    }
    store.Close();
}

} // namespace vq4::oldfiles

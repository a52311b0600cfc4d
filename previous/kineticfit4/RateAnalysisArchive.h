// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stored forms of the analysis's fields: 16-bit numbers, strings, string lists, vectors and
/// owned object lists. Every read raises CArchiveException on damaged or short data, so that the
/// analysis file's loader can refuse the file as a whole.
#pragma once

#include "platform/Archive.h"

#include <string>
#include <vector>

class NkIntVector;
class NkVector;
class NkObList;
struct CRuntimeClass;

namespace vq4::ratefit {

void writeInt16(CArchive& ar, int value);
/// A 16-bit number read back sign-extended.
int readInt16(CArchive& ar);
/// A 16-bit number read back zero-extended.
int readUInt16(CArchive& ar);

void writeStringList(CArchive& ar, const std::vector<std::string>& list);
void readStringList(CArchive& ar, std::vector<std::string>& list);

/// A 16-bit count followed by 16-bit elements.
void writeIntVector(CArchive& ar, const NkIntVector& v);
void readIntVector(CArchive& ar, NkIntVector& v);
/// A 16-bit count followed by doubles.
void writeRealVector(CArchive& ar, const NkVector& v);
void readRealVector(CArchive& ar, NkVector& v);

/// A count followed by the objects with their class tags.
void writeObjectList(CArchive& ar, const NkObList& list);
/// Reads a list of objects of one class into the (emptied) list; another class is damage.
void readObjectList(CArchive& ar, NkObList& list, const CRuntimeClass* elementClass);

} // namespace vq4::ratefit

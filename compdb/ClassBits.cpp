// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Component class names, the shared class filter and the database access word.
#include "compdb/ClassBits.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int ClassBitsSize = 4;

const char* const ClassNames[] = {"Miscellaneous", "Alcohol",     "Aldehyde",     "Amine",
                                  "CarbAcid",      "Ester",       "Ether",        "Halogen",
                                  "HydroCarbon",   "Ketone",      "Nitrile",      "Phenol",
                                  "Solid",         "Electrolyte", "True Species", "Thermal Fluids"};

// Shared by every picker of the process; zero at load.
unsigned char s_classFilter[ClassBitsSize] = {0, 0, 0, 0};

// Restricts the databases that take part in lookups; zero (no restriction) at load.
unsigned s_accessWord = 0;

int clampLength(int length)
{
    return std::clamp(length, 0, ClassBitsSize);
}

} // namespace

int GetClassBitsSize()
{
    return ClassBitsSize;
}

int GetClassNamesCount()
{
    return static_cast<int>(sizeof(ClassNames) / sizeof(ClassNames[0]));
}

const char* GetClassNameA(int classNo)
{
    if (classNo < 0 || classNo >= GetClassNamesCount())
        return "";
    return ClassNames[classNo];
}

void GetClassBits(unsigned char* dest, int length)
{
    std::memcpy(dest, s_classFilter, static_cast<size_t>(clampLength(length)));
}

void SetClassBits(const unsigned char* src, int length)
{
    std::memcpy(s_classFilter, src, static_cast<size_t>(clampLength(length)));
}

unsigned GetAccessCOMPDB()
{
    return s_accessWord;
}

unsigned GetAccessCOMPDBFlags()
{
    return s_accessWord == 0 ? 0xFFFFFFFFu : s_accessWord;
}

unsigned SetAccessCOMPDB(unsigned flags)
{
    const unsigned previous = s_accessWord;
    s_accessWord = flags;
    return previous;
}

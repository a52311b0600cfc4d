// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The locations of one data file at the six levels of the component database (case, job, work,
/// pool manager, pool, system), each tagged with its access level.
#pragma once

#include "basekit/NkObArray.h"

#include <string>

/// One location: the full path and its access level (1 to 6).
class NkVQDir : public CObject
{
public:
    NkVQDir(const std::string& prefix, const std::string& name, const char* extension, int level);
    ~NkVQDir() override;

    std::string path;
    int level;
};

/// The six locations of a base file name, in ascending level order. Owns its entries.
class NkVQDirArray : public NkObArray
{
public:
    /// A null dummyExtension means GetDummyExt().
    NkVQDirArray(const std::string& name, const char* dummyExtension);
    /// The same list over the folder prefixes given (each ending in a separator), for a library
    /// whose folders come from settings of its own.
    NkVQDirArray(const std::string& name,
                 const char* dummyExtension,
                 const std::string& jobPrefix,
                 const std::string& workPrefix,
                 const std::string& poolPrefix,
                 const std::string& systemPrefix);
    ~NkVQDirArray() override;

    /// The entry at index i (0 to 5).
    NkVQDir* GetDir(int i) const { return static_cast<NkVQDir*>(GetAt(i)); }
};

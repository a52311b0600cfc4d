// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The locations of a data file at the database levels.
#include "basekit/NkVQDirArray.h"

#include "basekit/FileNames.h"
#include "basekit/JobConfig.h"
#include "basekit/ProductDirs.h"

// Builds the candidate paths of a data file, from the most local level to the system level. Each
// path is plain concatenation of prefix, name and extension, so the prefix must bring its own
// separator, and a null extension adds nothing. The array constructors only fill the list.
NkVQDir::NkVQDir(const std::string& prefix,
                 const std::string& name,
                 const char* extension,
                 int levelValue)
    : path(prefix + name + (extension ? extension : ""))
    , level(levelValue)
{}

NkVQDir::~NkVQDir() = default;

NkVQDirArray::NkVQDirArray(const std::string& name, const char* dummyExtension)
    : NkVQDirArray(name,
                   dummyExtension,
                   GetJobPathPrefix(),
                   GetWorkPathPrefix(),
                   GetPoolPathPrefix(),
                   GetSystemPathPrefix())
{}

NkVQDirArray::NkVQDirArray(const std::string& name,
                           const char* dummyExtension,
                           const std::string& job,
                           const std::string& work,
                           const std::string& pool,
                           const std::string& system)
{
    // Level 1 is named after the case code, not after the file name passed in.
    Add(new NkVQDir(job, GetCaseCode(), dummyExtension ? dummyExtension : GetDummyExt(), 1));
    Add(new NkVQDir(job, name, GetUserExt(), 2));
    Add(new NkVQDir(work, name, GetUserExt(), 3));
    // Levels 4 and 5 share the pool folder and differ only in extension.
    Add(new NkVQDir(pool, name, GetUserExt(), 4));
    Add(new NkVQDir(pool, name, GetPoolExt(), 5));
    Add(new NkVQDir(system, name, GetSystemExt(), 6));
}

NkVQDirArray::~NkVQDirArray() = default;

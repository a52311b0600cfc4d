// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's interaction-parameter files through the engine's readers.
#include "previous/legacycalc/inputs/InteractionFiles.h"

#include "compmgmt/AuxModelFiles.h"
#include "compmgmt/ModelDataFiles.h"
#include "compmgmt/precalc.h"
#include "engine/SimState.h"
#include "engine/jobpaths.h"
#include "engine/jobstate.h"
#include "previous/legacycalc/JobServices4.h"
#include "previous/legacycalc/RellStartup.h"

#include <cstdio>
#include <cstring>

namespace vq4 {

namespace {

/// The engine's model, parameter set and job code set from the case for the object's lifetime.
class CaseModelScope
{
public:
    CaseModelScope()
        : modek_(modek)
        , set_(ibip_set)
    {
        std::memcpy(infile_, infile, sizeof infile_);
        modek = short(GetModeK());
        ibip_set = short(GetBIPSet());
        std::snprintf(infile, sizeof infile, "%s", Get_Case_Code());
    }
    ~CaseModelScope()
    {
        modek = modek_;
        ibip_set = set_;
        std::memcpy(infile, infile_, sizeof infile_);
    }
    CaseModelScope(const CaseModelScope&) = delete;
    CaseModelScope& operator=(const CaseModelScope&) = delete;

private:
    short modek_, set_;
    char infile_[sizeof infile];
};

} // namespace

void bip_file_path(char* path, int size)
{
    if (path == nullptr || size <= 0)
        return;
    const CaseModelScope scope;
    char name[sizeof infile + 16] = {};
    Get_Bip_FName(name);
    std::snprintf(path, std::size_t(size), "%s", name);
}

void read_tsrk()
{
    bool fellBack = false;
    {
        const CaseModelScope scope;
        gettsrk();
        fellBack = modek == 3;
    }
    if (fellBack)
        SetModeK(3);
}

void bwrs_setup()
{
    const CaseModelScope scope;
    Calc_BWRS_Parameters();
}

void read_late_components()
{
    const CaseModelScope scope;
    read_late_comp();
}

} // namespace vq4

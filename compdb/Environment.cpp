// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The component database's view of the product folders, the job and the user's authority.
#include "compdb/Environment.h"

#include "basekit/Authority.h"
#include "basekit/JobConfig.h"
#include "basekit/ProductDirs.h"

namespace tav::compdb {

namespace {

std::string withSeparator(std::string path)
{
    if (!path.empty() && path.back() != '/' && path.back() != '\\')
        path += '/';
    return path;
}

} // namespace

EnvironmentOverrides& environmentOverrides()
{
    static EnvironmentOverrides s_overrides;
    return s_overrides;
}

std::string systemPrefix()
{
    const auto& o = environmentOverrides();
    return o.system ? withSeparator(*o.system) : GetSystemPathPrefix();
}

std::string poolPrefix()
{
    const auto& o = environmentOverrides();
    return o.pool ? withSeparator(*o.pool) : GetPoolPathPrefix();
}

std::string workPrefix()
{
    const auto& o = environmentOverrides();
    return o.work ? withSeparator(*o.work) : GetWorkPathPrefix();
}

std::string jobPrefix()
{
    const auto& o = environmentOverrides();
    return o.job ? withSeparator(*o.job) : GetJobPathPrefix();
}

std::string vq3SystemPrefix()
{
    const auto& o = environmentOverrides();
    return o.vq3System ? withSeparator(*o.vq3System) : GetVQ3SystemPathPrefix();
}

std::string caseCode()
{
    const auto& o = environmentOverrides();
    return o.caseCode ? *o.caseCode : GetCaseCode();
}

std::string kModelName()
{
    const auto& o = environmentOverrides();
    return o.kModel ? *o.kModel : GetKModelName();
}

int userAuthority()
{
    const auto& o = environmentOverrides();
    return o.authority ? *o.authority : GetUserAuthority();
}

} // namespace tav::compdb

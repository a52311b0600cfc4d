// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Machine and thread facts from sysconf, uname, statvfs and setpriority.
#include "platform/SystemInfo.h"

#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace tav {

long memoryPageSize()
{
    return ::sysconf(_SC_PAGESIZE);
}

long onlineProcessorCount()
{
    return ::sysconf(_SC_NPROCESSORS_ONLN);
}

bool kernelRelease(std::string& release, std::string& version)
{
    struct utsname info
    {
    };
    if (::uname(&info) != 0)
        return false;
    release = info.release;
    version = info.version;
    return true;
}

bool diskSize(std::string_view path, std::uint64_t& bytes)
{
    struct statvfs vfs
    {
    };
    if (::statvfs(std::string(path).c_str(), &vfs) != 0)
        return false;
    bytes = static_cast<std::uint64_t>(vfs.f_blocks) * vfs.f_frsize;
    return true;
}

void lowerThreadPriority()
{
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), 19);
}

} // namespace tav

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Shared set-up of the fuzz targets: a private home folder made once per process (the readers
/// look for their files below it), a headless host whose message boxes answer by themselves, and
/// the writing of an input into a file.
#pragma once

#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/Registry.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace tav::fuzz {

/// The process's private home folder (made on first use; no trailing separator).
inline const std::string& home()
{
    static const std::string path = [] {
        std::string pattern = tav::tempDirectory() + "/tavrino-fuzz-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        tav::setHomeRoot(pattern);
        tav::reg::reload();
        tav::setHost(nullptr);
        return pattern;
    }();
    return path;
}

/// A folder below the home folder, made when missing; ends in '/'.
inline std::string folder(const std::string& name)
{
    const std::string dir = home() + "/" + name;
    std::filesystem::create_directories(dir);
    return dir + "/";
}

/// Writes the input into a file and returns its path.
inline std::string writeInput(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

/// Forgets what the headless host logged, so that a long run does not grow it without bound.
inline void clearHost()
{
    tav::headlessHost().clear();
}

} // namespace tav::fuzz

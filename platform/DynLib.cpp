// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Dynamic libraries through dlopen.
#include "platform/DynLib.h"

#include "platform/Files.h"

#include <cctype>
#include <dlfcn.h>
#include <filesystem>
#include <link.h>
#include <utility>
#include <vector>

namespace tav {

DynLib::~DynLib()
{
    close();
}

DynLib::DynLib(DynLib&& other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr))
    , m_error(std::move(other.m_error))
{}

DynLib& DynLib::operator=(DynLib&& other) noexcept
{
    if (this != &other) {
        close();
        m_handle = std::exchange(other.m_handle, nullptr);
        m_error = std::move(other.m_error);
    }
    return *this;
}

bool DynLib::open(std::string_view name)
{
    close();
    const std::filesystem::path path(nativePath(name));
    std::vector<std::string> candidates {path.string()};
    const std::string ext = path.extension().string();
    if (ext == ".DLL" || ext == ".dll") {
        const auto dir = path.parent_path();
        const auto stem = path.stem().string();
        candidates.push_back((dir / ("lib" + stem + ".so")).string());
        candidates.push_back((dir / (stem + ".so")).string());
    }
    for (const auto& candidate : candidates) {
        const std::string resolved = resolveCase(candidate);
        m_handle = ::dlopen(resolved.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (m_handle) {
            m_error.clear();
            return true;
        }
        const char* err = ::dlerror();
        m_error = err ? err : "cannot load " + resolved;
    }
    return false;
}

void* openLibrary(std::string_view path, std::string* error)
{
    ::dlerror();
    void* handle = ::dlopen(std::string(path).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle && error) {
        const char* why = ::dlerror();
        *error = why ? why : "";
    }
    return handle;
}

void* librarySymbol(void* handle, std::string_view name)
{
    return handle ? ::dlsym(handle, std::string(name).c_str()) : nullptr;
}

std::string libraryOfAddress(const void* address)
{
    Dl_info info {};
    if (::dladdr(address, &info) == 0 || !info.dli_fname)
        return {};
    return info.dli_fname;
}

void closeLibrary(void* handle)
{
    if (handle)
        ::dlclose(handle);
}

void DynLib::close()
{
    if (m_handle)
        ::dlclose(m_handle);
    m_handle = nullptr;
}

void* DynLib::symbol(std::string_view name) const
{
    if (!m_handle)
        return nullptr;
    return ::dlsym(m_handle, std::string(name).c_str());
}

std::string loadedLibraryPath(std::string_view fileName)
{
    struct Search
    {
        std::string wanted;
        std::string found;
    } search {std::string(fileName), {}};
    ::dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            if (!info->dlpi_name || !*info->dlpi_name)
                return 0;
            const std::string path = info->dlpi_name;
            const std::string name = std::filesystem::path(path).filename().string();
            if (name.size() != s->wanted.size())
                return 0;
            for (std::size_t i = 0; i < name.size(); ++i)
                if (std::tolower(static_cast<unsigned char>(name[i])) !=
                    std::tolower(static_cast<unsigned char>(s->wanted[i])))
                    return 0;
            s->found = std::filesystem::absolute(path).string();
            return 1;
        },
        &search);
    return search.found;
}

} // namespace tav

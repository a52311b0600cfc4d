// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Dynamic libraries loaded by name (plug-ins, the user-added model library) and their entry
/// points.
#pragma once

#include <string>
#include <string_view>

namespace tav {

/// A loaded library; closed when the object goes.
class DynLib
{
public:
    DynLib() = default;
    ~DynLib();
    DynLib(const DynLib&) = delete;
    DynLib& operator=(const DynLib&) = delete;
    DynLib(DynLib&& other) noexcept;
    DynLib& operator=(DynLib&& other) noexcept;

    /// Loads a library by path. A name given as "x.DLL" is also looked for as "libx.so" and "x.so"
    /// in the same folder. False (with error() set) when it cannot be loaded.
    bool open(std::string_view name);
    void close();
    bool isOpen() const { return m_handle != nullptr; }

    /// Address of an exported symbol, or nullptr.
    void* symbol(std::string_view name) const;

    /// Text of the last failure.
    const std::string& error() const { return m_error; }

private:
    void* m_handle = nullptr;
    std::string m_error;
};

/// Loads a library by exactly the path given (a name without a folder goes to the system's own
/// library search); its handle, or null with the reason in error (when given).
void* openLibrary(std::string_view path, std::string* error = nullptr);

/// The address of an exported symbol of a handle from openLibrary, or null.
void* librarySymbol(void* handle, std::string_view name);

/// Unloads a handle from openLibrary (null is ignored).
void closeLibrary(void* handle);

/// The file name, as the loader has it, of the library (or program) that holds an address; empty
/// when none does.
std::string libraryOfAddress(const void* address);

/// The full path of the library of that file name loaded in this process (the program's own
/// libraries included), compared without regard to case; empty when none is loaded.
std::string loadedLibraryPath(std::string_view fileName);

} // namespace tav

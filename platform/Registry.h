// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The settings registry as file-backed hives: each hive is a text file under the home root's
/// "registry" folder, so tests run on a private copy by pointing TAVRINO_HOME (or setHomeRoot)
/// elsewhere. Key paths use '\' or '/' between their parts and compare without regard to case, as
/// the registry does.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tav::reg {

enum class Hive
{
    CurrentUser,  ///< HKEY_CURRENT_USER
    DefaultUser,  ///< HKEY_USERS\.Default, the profile a new user starts from
    ClassesRoot,  ///< HKEY_CLASSES_ROOT
    LocalMachine, ///< HKEY_LOCAL_MACHINE
};

bool keyExists(Hive hive, std::string_view key);

/// Creates a key and its parents; true when it exists afterwards.
bool createKey(Hive hive, std::string_view key);

/// Deletes a key with its values and subkeys; true when it is gone afterwards.
bool deleteKey(Hive hive, std::string_view key);

/// A string value, or nothing when the key or the value does not exist or holds a number.
std::optional<std::string> getString(Hive hive, std::string_view key, std::string_view name);

/// Sets a string value, creating the key.
bool setString(Hive hive, std::string_view key, std::string_view name, std::string_view value);

/// A 32-bit number value, or nothing when it does not exist or holds a string.
std::optional<std::uint32_t> getDword(Hive hive, std::string_view key, std::string_view name);

/// Sets a 32-bit number value, creating the key.
bool setDword(Hive hive, std::string_view key, std::string_view name, std::uint32_t value);

/// Deletes one value; true when it is gone afterwards.
bool deleteValue(Hive hive, std::string_view key, std::string_view name);

/// Names of the direct subkeys of a key, in the order they were created.
std::vector<std::string> subKeys(Hive hive, std::string_view key);

/// Names of the values of a key, in the order they were created.
std::vector<std::string> valueNames(Hive hive, std::string_view key);

/// Copies a key with its values and subkeys from one hive to another (existing values are
/// replaced).
bool copyKey(Hive fromHive, std::string_view fromKey, Hive toHive, std::string_view toKey);

/// Forgets the cached hives, so that the next call reads the files under the current home root
/// again.
void reload();

/// Path of the file that holds a hive.
std::string hiveFile(Hive hive);

} // namespace tav::reg

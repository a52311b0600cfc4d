// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// What the previous engine's sizing commands share: the picker's title, the record file edited
/// in its forms, and results written into a unit's own input.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

namespace vq4 {

/// Stores the values as the unit's record parameters (index k of the record's parameter array,
/// 1 to 249) in the unit's stored input, whatever its type keeps there; nothing for a unit that
/// is not drawn.
void set_unit_parameters(short id, std::initializer_list<std::pair<int, double>> values);

/// For its scope, the engine's job folder and job code are the previous job's when the engine
/// has no job folder (the previous start-up does not set one), so that the files the current
/// engine's routines read and write for a command are the previous job's; both are restored
/// afterwards.
class EngineJobFolder
{
public:
    EngineJobFolder();
    ~EngineJobFolder();
    EngineJobFolder(const EngineJobFolder&) = delete;
    EngineJobFolder& operator=(const EngineJobFolder&) = delete;

private:
    bool m_set = false;
    char m_code[80] = {};
};

/// A picker's title: message n up to its dollar mark, at most 75 characters.
std::string picker_title(short n);

/// Opens or creates the record file (name in the job folder), reads the record (the defaults
/// when the file is new or shorter), runs the forms over it and writes it back whatever they
/// answer; false when the file could not be opened or written.
bool edit_sizing_record(const std::string& name,
                        void* record,
                        std::size_t length,
                        const std::function<void()>& defaults,
                        const std::function<void()>& forms);

} // namespace vq4

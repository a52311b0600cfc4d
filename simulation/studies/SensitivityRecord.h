// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The sensitivity study's record `SA_IN` (636 bytes, the study's record file byte for byte): the
/// varied variable X, the optional parameter Y and twelve result variables. While a study is open
/// the engine's pointer `sain` holds it; the data check reads it before every study run.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// One result variable of a study (44 bytes).
struct SA_DEP
{
    std::int16_t var;  ///< variable number: stream property code or unit parameter index
    std::int16_t id;   ///< stream or unit id; above 0 marks the slot as used
    std::int16_t kind; ///< 0 unit operation, 1 stream
    std::int16_t eu;   ///< engineering-unit class code
    std::int16_t tray; ///< above 0: the value comes from the column's tray profile
    char reserved_10[4];
    char label[30]; ///< zero-terminated
};

/// The study record (636 bytes, little-endian, no padding).
struct SA_IN
{
    std::int16_t x_var;  ///< X variable number; must not be 0
    std::int16_t x_id;   ///< X stream or unit id; must be above 0
    std::int16_t x_kind; ///< 0 unit operation, 1 stream
    std::int16_t x_eu;   ///< X engineering-unit class code
    char reserved_8[6];
    std::int16_t x_steps; ///< number of steps; must be above 0
    float x_start;        ///< internal units
    float x_end;          ///< internal units
    char x_label[30];
    std::int16_t y_var; ///< Y variable number; must not be 0 when Y is used
    std::int16_t y_id;  ///< above 0: a two-variable study
    std::int16_t y_kind;
    std::int16_t y_eu;
    char reserved_62[6];
    std::int16_t y_steps;
    float y_start;
    float y_end;
    char y_label[30];
    SA_DEP dep[12]; ///< result variables, slots 1 to 12
};

#pragma pack(pop)

static_assert(sizeof(SA_DEP) == 44);
static_assert(offsetof(SA_DEP, label) == 14);
static_assert(sizeof(SA_IN) == 636);
static_assert(offsetof(SA_IN, x_steps) == 14);
static_assert(offsetof(SA_IN, x_start) == 16);
static_assert(offsetof(SA_IN, x_label) == 24);
static_assert(offsetof(SA_IN, y_var) == 54);
static_assert(offsetof(SA_IN, y_steps) == 68);
static_assert(offsetof(SA_IN, y_start) == 70);
static_assert(offsetof(SA_IN, y_label) == 78);
static_assert(offsetof(SA_IN, dep) == 108);

/// Opens the study record file `name` in the job folder (created empty when missing) and reads
/// it into a new zero-filled record in `sain`; a file shorter than the record reads as an empty
/// record. A name that cannot be a file of the job folder (a path, or one the system refuses) is
/// shown as "%s invalid file name." and leaves `sain` an empty record with no file. An open study
/// is closed first.
bool SA_Open_Record(const char* name);

/// Writes the record back to its file (when one is open), closes it, frees the record and
/// clears `sain` and `run_sens`.
void SA_Close();

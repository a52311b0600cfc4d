// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The schedule of a dynamic run (the job's ".SCH" record): up to 20 segments, each with its
/// duration, time step and optional stop condition, and how far a run got through them.
#pragma once

#include <cstddef>
#include <cstdint>

/// Dynamic-run schedule, 808 bytes; the layout of the job's ".SCH" file. Times in minutes.
#pragma pack(push, 1)
struct DYNA_SCHEDULE
{
    std::int16_t nentries;        ///< segments in use (byte 0)
    float schedule_time;          ///< simulated time at the end of the last run call (byte 2)
    std::int16_t current;         ///< segment to continue with, from 0 (byte 6)
    float duration[20];           ///< length of each segment (byte 8)
    float time_step[20];          ///< time step of each segment (byte 88)
    std::int16_t stop_kind[20];   ///< 0 none, 1 stream property, 2 unit parameter (byte 168)
    std::int16_t stop_test[20];   ///< 0 equal, 1 above, 2 below, 3 rising, 4 falling (byte 208)
    std::int16_t stop_object[20]; ///< stream id (kind 1) or unit id (kind 2) (byte 248)
    std::int16_t stop_item[20];   ///< property code or 1-based parameter number (byte 288)
    float target[20];             ///< target value in internal units (byte 328)
    std::int16_t target_unit[20]; ///< engineering-unit code that shows the target (byte 408)
    float tolerance[20];          ///< tolerance of the equality test (byte 448)
    float elapsed[20];            ///< time already run in each segment (byte 528)
    std::int16_t
        segment_flag[20]; ///< carried with its segment when the list is compacted (byte 608)
    float previous[20];   ///< value the stop test saw at the previous step (byte 648)
    /// 1: a command-line run from time zero first solves the flowsheet in a steady run and
    /// takes its state as time zero, as the window's run-mode choice and run from time zero do
    /// after a steady run (byte 728; 0 in schedules that do not say so)
    std::int16_t steady_start;
    std::uint8_t reserved[78]; ///< kept as read (byte 730)
};
#pragma pack(pop)
static_assert(sizeof(DYNA_SCHEDULE) == 808, "the schedule record is 808 bytes");
static_assert(offsetof(DYNA_SCHEDULE, time_step) == 88);
static_assert(offsetof(DYNA_SCHEDULE, stop_kind) == 168);
static_assert(offsetof(DYNA_SCHEDULE, target) == 328);
static_assert(offsetof(DYNA_SCHEDULE, elapsed) == 528);
static_assert(offsetof(DYNA_SCHEDULE, previous) == 648);
static_assert(offsetof(DYNA_SCHEDULE, steady_start) == 728);

/// The job's dynamic-run schedule, or null when the job has none. Owner: the batch and dynamic
/// data loader (job start); the record belongs to it. Set back to null at job shut-down.
extern DYNA_SCHEDULE* dyna_sch;

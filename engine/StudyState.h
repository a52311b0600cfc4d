// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The engine's pointer to the open sensitivity study's record.
#pragma once

/// The open sensitivity study's record (`SA_IN`, simulation/studies/SensitivityRecord.h), null
/// when no study is open. Owner: the studies module, which allocates and frees it and clears it
/// at job shut-down; the data check reads it by its byte layout.
extern struct SA_IN* sain;

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The process-flow-diagram commands the run view offers (new, copy, edit, delete), filled by the
/// graphic object library that holds them (it builds on this library, so the run view reaches
/// them through this table); an empty entry does nothing.
#pragma once

namespace vq4 {

struct PFDCommandTable
{
    void (*newPFD)() = nullptr;
    void (*copyPFD)() = nullptr;
    void (*editPFD)() = nullptr;
    void (*deletePFD)() = nullptr;
};

PFDCommandTable& pfdCommands();

} // namespace vq4

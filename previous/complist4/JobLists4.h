// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A job's component and electrolyte lists: the order that puts ionic components last, the
/// import of another job's list file with its pseudo-component files, and the previous
/// engine's part in a list change.
#pragma once

#include <functional>
#include <string>

class NkCompArray;

namespace vq4 {

/// Moves the components of class Electrolyte or True Species behind the others, each group in
/// its former order (the same objects move).
void MoveIonicComponentsLast(NkCompArray& list);

/// What the previous engine does when a job's lists change; empty while it is not loaded.
struct CompListEngineHooks
{
    std::function<bool()> isLoaded;                     ///< `RellIsLoaded`
    std::function<void()> searchSpecies;                ///< `RellSearchSpecies`
    std::function<void(int wasEmpty)> updateComponents; ///< `UpdateRellsComponents`
    std::function<void()> updateElectrolytes;           ///< `UpdateRellsElectrolytes`
};
CompListEngineHooks& GetCompListEngineHooks();

/// Copies another job's or case's list file (".CA" or the older ".CL") and its pseudo-component
/// files into the job, then reloads the job's lists and property data. The job's own list is
/// empty when this is offered, so an empty list file of the job gives way to the import. 0 when
/// nothing was imported.
int ImportJobCompList(const std::string& chosenPath);

} // namespace vq4

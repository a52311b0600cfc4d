// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's calculation entry: one call is one integration step of a dynamic run.
#pragma once

#include <functional>
#include <string>

class NkObArray;

namespace vq4 {

class DyBatRxt;
class UnitOpDataArray;

/// Sorts the connected streams into their roles by slot (inlets 0-7 feeds, 8-10 jacket or
/// external-coil utilities, 11 and up internal coils; outlets 0 vapour and 1 liquid product,
/// 2-4 jacket and 5 and up coil utilities), loads and checks the input and runs the driver of the
/// thermal mode; 1 on success, 0 when the call failed or was refused. A time step of 0 (not a
/// dynamic run) is refused with a message box.
int BatchReactorCalculate(unsigned recID,
                          unsigned unitNumber,
                          const std::string& label,
                          UnitOpDataArray* data,
                          NkObArray* inlets,
                          NkObArray* outlets,
                          unsigned runStep,
                          double& timeStep);

/// Called with the reactor state of each calculation once its input is loaded, before the
/// driver runs (for the program's tests; empty by default).
void setBatchStateObserver(std::function<void(const DyBatRxt&)> observer);

} // namespace vq4

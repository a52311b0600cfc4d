// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stream property entry while the property calculator is not part of the build: it reports
/// the calculator as not available and answers 0, the value its callers treat as unusable. Defined
/// weak, so that the property library's own entry takes its place at link time.
#include "engine/props/StreamProperty.h"

#include "engine/thermo/ModelAvailability.h"

#include <string>

__attribute__((weak)) float Get_Stream_Property(float*, double, double, double, double, short code)
{
    tav::reportModelUnavailable("Stream property calculator (Get_Stream_Property, code " +
                                std::to_string(code) + ")");
    return 0.0f;
}

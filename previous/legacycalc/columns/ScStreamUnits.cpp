// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Stream and scalar unit conversions of the previous engine over this engine's converters: the
/// conversion method is the same; the previous engine keys the stream by its id in the shared
/// stream buffer and knows only two options of its mole converters.
#include "previous/legacycalc/columns/ScStreamUnits.h"

#include "engine/dispconv.h"
#include "engine/records.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "services/network/StreamUtilities.h"

namespace vq4 {

void usiconv(short id, short already_internal)
{
    if (!sbuff)
        return;
    if (sbuff->id != id)
        ::getstm(id);
    const short unit = sbuff->total_flow_basis;
    ::usiconv(sbuff, already_internal);
    if ((unit == 7 || unit == 8) && !(sbuff->pressure > 0.0f)) {
        // The composition cannot give a density without a pressure: the conversion reported
        // it (615) and the record is not stored. An empty composition is stored as converted.
        double s = 0.0;
        for (int i = 0; i < 200; ++i)
            s += sbuff->comp_flow[i];
        if (s > 0.0)
            return;
    }
    ::putstm(id);
}

float vrshow(double x, short option)
{
    return ::vrshow(x, option);
}

float toft3(double x, short option)
{
    return ::toft3(x, option);
}

float tohr(double x, short option)
{
    return ::tohr(x, option);
}

float show_time(double x, short option)
{
    return ::show_time(x, option);
}

float mole_show(double x, short option)
{
    return option == 1 || option == 2 ? ::mole_show(x, option) : float(x);
}

float to_lbmol(double x, short option)
{
    return option == 1 || option == 2 ? ::to_lbmol(x, option) : float(x);
}

} // namespace vq4

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The current exchanger module's records for one call of its shared methods (Bell-Delaware,
/// the stream analysis, the bundle's layout pitches and strip widths, the rod-baffle areas):
/// the geometry and calculation mode those methods read are copied there from this module's
/// records for the call and put back after it.
#pragma once

#include <cstdint>
#include <vector>

namespace vq4::hx {

/// Made for the call when the current module has no records; otherwise its records keep
/// everything but the copied fields, which are restored on leaving.
class CurrentGeometryScope
{
public:
    CurrentGeometryScope();
    ~CurrentGeometryScope();
    CurrentGeometryScope(const CurrentGeometryScope&) = delete;
    CurrentGeometryScope& operator=(const CurrentGeometryScope&) = delete;

private:
    bool m_made = false;
    std::int16_t m_saved = 0, m_savedMode = 0;
    std::vector<unsigned char> m_savedTube, m_savedFin, m_savedBaffles, m_savedClearance,
        m_savedShell;
};

} // namespace vq4::hx

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The current exchanger module's records for one call of its shared methods.
#include "previous/VQTHERM/CurrentGeometryScope.h"

#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "previous/VQTHERM/WorkRecords.h"

#include <algorithm>

namespace vq4::hx {

using i16 = std::int16_t;

CurrentGeometryScope::CurrentGeometryScope()
{
    vqt::HX_MODULE& m = vqt::module();
    m_made = !m.blocks;
    if (m_made)
        vqt::AllocateBlocks();
    const WorkRecords& r = records();
    vqt::Blocks& b = vqt::blocks();
    m_saved = b.general.i16(vqt::HX_GENERAL::TEMAStyle);
    m_savedTube.assign(b.tube.data(), b.tube.data() + vqt::TubeGeoSize);
    m_savedFin.assign(b.fin.data(), b.fin.data() + vqt::FinnedTubeSize);
    m_savedBaffles.assign(b.baffles.data(), b.baffles.data() + vqt::BafflesSize);
    m_savedClearance.assign(b.clearance.data(), b.clearance.data() + vqt::ClearanceSize);
    m_savedShell.assign(b.shell.data(), b.shell.data() + vqt::ShellGeoSize);
    b.shell.set<double>(vqt::HX_SHELL::shellInsideDiameter, r.ShellGeo.f64(shell::SHL_IN_DIAM));
    namespace G = vqt::HX_GENERAL;
    namespace T = vqt::HX_TUBES;
    namespace F = vqt::HX_FINTUBE;
    b.general.set<i16>(G::TEMAStyle, r.General.i16(general::TEMAStyle));
    m_savedMode = b.general.i16(G::calcMode);
    b.general.set<i16>(G::calcMode, r.General.i16(general::CALCUL_MODE));
    b.tube.set<i16>(T::tubePasses, r.TubeGeo.i16(tubes::TUB_PASSES));
    b.tube.set<i16>(T::tubeLayout, r.TubeGeo.i16(tubes::TUB_LAYOUT));
    b.tube.set<double>(T::tubeOutDiameter, r.TubeGeo.f64(tubes::TUB_OUT_DIAM));
    b.tube.set<double>(T::tubePitch, r.TubeGeo.f64(tubes::TUB_PITCH));
    b.tube.set<i16>(T::tubeCode, r.TubeGeo.i16(tubes::TUB_FIN_CODE));
    b.fin.set<i16>(F::sMethod, r.FinnedTube.i16(fins::FIN_SHELL_SIDE_METHOD));
    b.fin.set<double>(F::Dreq, r.FinnedTube.f64(fins::FIN_EQUIVALENT_DIAM));
    b.baffles.set<double>(vqt::HX_BAFFLES::baffleOverlap, r.Baffles.f64(baffles::BAF_X_OVERLAP));
    b.clearance.set<double>(vqt::HX_CLEARANCE::shellIDToOTLClearance,
                            r.Clearance.f64(clearance::CLR_BYPASS));
    b.clearance.set<double>(vqt::HX_CLEARANCE::topNozzleSpaceToBundle,
                            r.Clearance.f64(clearance::CLR_BUNDLE_TOP_SPACE));
    b.clearance.set<double>(vqt::HX_CLEARANCE::bottomNozzleSpaceToBundle,
                            r.Clearance.f64(clearance::CLR_BUNDLE_BOTTOM_SPACE));
}

CurrentGeometryScope::~CurrentGeometryScope()
{
    if (m_made) {
        vqt::FreeBlocks();
        return;
    }
    vqt::Blocks& b = vqt::blocks();
    b.general.set<i16>(vqt::HX_GENERAL::TEMAStyle, m_saved);
    b.general.set<i16>(vqt::HX_GENERAL::calcMode, m_savedMode);
    std::copy(m_savedTube.begin(), m_savedTube.end(), b.tube.data());
    std::copy(m_savedFin.begin(), m_savedFin.end(), b.fin.data());
    std::copy(m_savedBaffles.begin(), m_savedBaffles.end(), b.baffles.data());
    std::copy(m_savedClearance.begin(), m_savedClearance.end(), b.clearance.data());
    std::copy(m_savedShell.begin(), m_savedShell.end(), b.shell.data());
}

} // namespace vq4::hx

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's relief-device command over the current relief sizing: the previous
/// record is the first 620 bytes of the current one (the same fields), its result bytes and its
/// zero tail standing where the current record keeps options that the previous engine does not
/// have, so these are cleared before the sizing and the previous rules asked for.
#include "previous/legacycalc/sizing/ReliefSizing4.h"

#include "basekit/ProductDirs.h"
#include "engine/casefiles.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/utilities.h"
#include "forms/DoSSForm.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "previous/legacycalc/RecordAccess.h"
#include "previous/legacycalc/RellReportLines.h"
#include "previous/legacycalc/ResultViews.h"
#include "previous/legacycalc/sizing/ReliefVessel4.h"
#include "services/sizing/ReliefSizing.h"
#include "services/sizing/ReliefTwoPhase.h"

#include <cstdio>
#include <cstring>

namespace vq4 {

namespace {

constexpr std::size_t RsRecordBytes = sizeof(RVALV_INP);
static_assert(RsRecordBytes == 620 && sizeof(ReliefRecord) > RsRecordBytes);

/// The current record of a previous one: results (80-95) and the zero tail (208-239) cleared,
/// which leaves the latent heat of the liquid, the isenthalpic expansion, no dynamic vessel and
/// no overrides.
ReliefRecord rsCurrentRecord(const float* record)
{
    ReliefRecord r {};
    std::memcpy(&r, record, RsRecordBytes);
    char* bytes = reinterpret_cast<char*>(&r);
    std::memset(bytes + offsetof(RVALV_INP, ventQuality), 0, 16);
    std::memset(bytes + offsetof(RVALV_INP, zero), 0, sizeof(RVALV_INP::zero));
    return r;
}

ReliefCase rsPrevious(const ReliefCase& c)
{
    ReliefCase k = c;
    k.previousRules = true;
    k.basis = 0;
    return k;
}

} // namespace

void relief_device_sizing()
{
    tav::PreviousEngineRules rules;
    const std::string path = tav::nativePath(GetJobPathPrefix() + "$RVALV.INP");
    short existed = 0;
    const short fd = open_binary(path.c_str(), &existed);
    if (fd < 0) {
        rptText("The relief record " + path + " could not be opened.");
        rptNewLine();
        return;
    }
    RVALV_INP rec = relief_input_defaults();
    if (existed != 0) {
        RVALV_INP stored {};
        if (tav::fileReadAt(fd, &stored, RsRecordBytes, 0) == std::int64_t(RsRecordBytes))
            rec = stored;
    }
    // The form edits the current record's layout; the previous record is its first 620 bytes.
    ReliefRecord form {};
    std::memcpy(&form, &rec, RsRecordBytes);
    if (Do_SS_Form("RVAL", &form, 0, 0, sizeof form) == 0) {
        tav::fileClose(fd);
        return;
    }
    std::memcpy(&rec, &form, RsRecordBytes);
    const bool written =
        tav::fileWriteAt(fd, &rec, RsRecordBytes, 0) == std::int64_t(RsRecordBytes);
    tav::fileClose(fd);
    if (!written) {
        rptText("The relief record " + path + " could not be written.");
        rptNewLine();
        return;
    }
    if (rec.stream >= 1.0f) {
        const ReliefRecord header = rsCurrentRecord(reinterpret_cast<const float*>(&rec));
        rptEngineLines([&] { Print_Relief_Header(header); });
    }
    diers_relief(reinterpret_cast<float*>(&rec));
}

void diers_relief(float* record)
{
    tav::PreviousEngineRules rules;
    const ReliefRecord r = rsCurrentRecord(record);
    loadEngineRecords();
    ReliefOutcome out;
    rptEngineLines([&] { Relief_Sizing(r, true, &out); });
    RVALV_INP* rec = reinterpret_cast<RVALV_INP*>(record);
    rec->ventQuality = float(out.x);
    rec->vapourCapacity = float(out.vapourFlow);
    rec->throatPressure = float(out.throat);
    rec->reliefRate = float(out.W);
    // The outlet stream took the relieved mixture in the engine's store: the drawn stream too.
    const short outlet = short(r.ventStream);
    if (outlet > 0 && outlet != short(r.stream) && out.W > 0.0) {
        SBUFFER s {};
        if (::Get_Stream_Rec(&s, outlet) == 0 && s.id == outlet)
            vq4::Put_Stream_Rec(&s, outlet);
    }
}

void Diers(float* record)
{
    diers_relief(record);
}

ReliefAreaResult diers_required_area(const ReliefCase& c)
{
    return Relief_Area(rsPrevious(c));
}

ReliefAreaResult diers_vent_flux(const ReliefCase& c, double A, double xGuess)
{
    return Relief_Vent(rsPrevious(c), A, xGuess);
}

double vent_flow_flux(const ReliefCase& c, double x, double* throat, double* Gc)
{
    Set_TwoPhase_Basis(0);
    return Calc_TwoPhase_G(c.model, c.vapour, c.liquid, x, c.T, c.P, c.k, c.Pb, throat, Gc);
}

double omega_parameter(const ReliefCase& c, double x, double* v0)
{
    Set_TwoPhase_Basis(0);
    return Omega_Two_Point(c.vapour, c.liquid, x, c.T, c.P, v0);
}

double hem_flux(const ReliefCase& c, double x, double* throat, double* Gc)
{
    Set_TwoPhase_Basis(0);
    return Calc_Fitted_G(c.model, c.vapour, c.liquid, x, c.T, c.P, c.k, c.Pb, throat, Gc);
}

bool hem_volume_fits(const ReliefCase& c, double x, double* v0, tav::sizing::PhaseFit& fit)
{
    Set_TwoPhase_Basis(0);
    return Fit_Phase_Props(0.7, c.vapour, c.liquid, x, c.T, c.P, v0, fit);
}

double homogeneous_vessel_area(const ReliefCase& c)
{
    return Direct_TwoPhase_Area(c.liquid, c.Q, c.Ps, c.T, c.overpressure, c.Kd);
}

double runaway_vent_area(const ReliefCase& c)
{
    return Runaway_Tempered_Area(c);
}

double partial_disengagement_area(const ReliefCase& c)
{
    bool disengaged = false;
    return Coupled_Vessel_Area(rsPrevious(c), &disengaged);
}

} // namespace vq4

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's control valve sizing: the "$CV<stream id>" record of a stream (38
/// bytes), the Cv the stream needs down to the record's downstream pressure (liquid, vapour,
/// flashing liquid, two-phase), the smallest valve of "CONTV.DAT" that passes it, and the rated
/// Cv, downstream pressure and static head written into the control valve the stream enters.
/// Internal units: lb/h, psia, R, lb/ft3, ft; valve sizes in inches.
#pragma once

#include <cstdint>

namespace vq4 {

#pragma pack(push, 1)
/// The control valve record of a stream, as stored in "$CV<stream id>".
struct CV_REC
{
    float downstreamPressure; ///< psia; nothing is sized while it is not above 0
    float criticalFlowFactor; ///< FL
    float correctionFactor;   ///< divides the subcritical Cv
    std::int16_t seat;        ///< 1 single-seat, 2 double-seat (the catalogue column)
    float staticHead;         ///< ft, signed; its head is added to the inlet pressure
    char unused[20];
};
#pragma pack(pop)
static_assert(sizeof(CV_REC) == 38);

/// What a sizing leaves for the control valve unit: the rated Cv (0 when no valve was chosen),
/// the downstream pressure and the static head. Cleared at the start of each sizing.
struct CvResults
{
    double ratedCv = 0, downstreamPressure = 0, staticHead = 0;
};
const CvResults& cvalve_results();

/// The command: one stream picked (message 1591), its record edited in the form "CONTV" (new
/// records get FL 0.98, correction factor 1 and the single seat), stored whether or not the form
/// was confirmed, and the stream sized.
void cvalve_sizing();
/// Sizes the stream from its stored record, prints the sizing and updates the type-58 unit it
/// enters.
void cvalve_size_stream(short id);
/// The sizing proper: prints the valve data, the required Cv and the valve chosen from the
/// catalogue loaded by cvalve_size_stream; sets the results. phase: 0 liquid, 1 vapour, 2
/// flashing liquid, 3 two-phase.
void cvalve_calc(double W,
                 double rho1,
                 double rho2,
                 double P,
                 double P2,
                 double Pv,
                 double Pc,
                 double FL,
                 double Fc,
                 short phase,
                 short seat,
                 double Gg,
                 double h);

/// The required Cv by the previous engine's equations; 0 when nothing is sized (no flow, or the
/// head-corrected inlet pressure not above P2). choked: the choked or critical branch was taken.
double cvalve_required(double W,
                       double rho1,
                       double rho2,
                       double P1,
                       double P2,
                       double Pv,
                       double Pc,
                       double FL,
                       double Fc,
                       short phase,
                       double Gg,
                       bool* choked);

} // namespace vq4

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's relief-device input record ("$RVALV.INP", 620 bytes, form "RVAL") and
/// the protected vessel's geometry: the area exposed to a fire, the vessel and head volumes, the
/// liquid volume at a level and the level that holds a volume. Lengths ft, areas ft2, volumes
/// ft3, pressures psia.
#pragma once

#include <cstddef>

namespace vq4 {

#pragma pack(push, 1)
/// The job-wide relief input record. "list" fields hold a choice index as a float.
struct RVALV_INP
{
    float stream;         ///< stream that gives the fluid composition
    float mode;           ///< list: 0, 2 emergency vents, 1, 3 relief devices; 2, 3 rate the area
    float diameter;       ///< vessel diameter
    float length;         ///< cylinder length
    float vesselType;     ///< list: 0 vertical, else horizontal
    float headType;       ///< list: 0 ellipsoidal ... 5 spherical vessel
    float depthRatio;     ///< head depth over vessel radius; 0: the head type's default
    float liquidLevel;    ///< 0: from the vapour volume fraction
    float vapourFraction; ///< vapour volume fraction
    float vesselModel;    ///< list
    float C0;             ///< drift-flux distribution parameter
    float nozzleArea;     ///< ft2, rating modes
    float dischargeCoefficient;
    float ventFlowModel; ///< list
    float setPressure;
    float overpressure; ///< %
    float backPressure;
    float heatModel; ///< list: 0-3 fire, 4 heat rate, 5 vent rate, 6 runaway
    float ventRate;  ///< lb/h
    float heatRate;  ///< Btu/h
    float ventQuality, vapourCapacity, throatPressure, reliefRate; ///< results of the sizing
    float aboveGround; ///< bottom of the vessel over grade
    float environmentFactor;
    float fireFacilities; ///< list: 0 without drainage and fire fighting
    float dTdtS, dTdtM;   ///< K/s, runaway
    float pipeLD;         ///< runaway vent line L/D
    float Kb, Kp, Kw, Kv;
    float certification; ///< list
    float inletFriction, inletDiameter, inletLength;
    float outletDiameter, outletLength;
    float maxOutletDrop; ///< % of the relieving pressure
    float deviceType;    ///< list: 0 valve, 1 rupture disk, 2 both
    float valveSelection;
    float topHeadType; ///< list stored plus one; 0: as the head type
    float topDepthRatio;
    float inletRoughness, outletRoughness;
    float outletFriction;
    float unused192;
    float outletStream;
    float valveType;
    float vapourCvOption; ///< 1: Cv = Cp - 1.987
    char zero[32];
    char header[8][30]; ///< project #, name, tag, scenario, page, by, date, rev
    char remarks[2][70];
};
#pragma pack(pop)
static_assert(sizeof(RVALV_INP) == 620);
static_assert(offsetof(RVALV_INP, ventQuality) == 80 && offsetof(RVALV_INP, maxOutletDrop) == 160);
static_assert(offsetof(RVALV_INP, vapourCvOption) == 204 && offsetof(RVALV_INP, header) == 240);

/// The defaults of a new record: all zero but the back pressure (14.696) and the outlet drop
/// (10 %).
RVALV_INP relief_input_defaults();

/// The wetted or exposed area of the vessel under the fire model (0 process vessel, wetted up to
/// 25 ft above grade; 1-3 up to 30 ft; a spherical vessel, head type 5, by its sphere area).
double ExposedArea(short fireModel,
                   double D,
                   double L,
                   short horizontal,
                   short headType,
                   double level,
                   double elevation,
                   double depthRatio,
                   short topHeadType,
                   double topDepthRatio);

/// The head's depth ratio: the stored one when above 1e-10, else the type's default.
double head_depth_ratio(short headType, double stored);
/// Total volume and the volume of one head of a vessel of radius R and cylinder length L.
void vessel_volume(double R, double L, double e, short headType, double* total, double* head);
/// The liquid volume at level h; code 1 when the level lies above the vessel (the volume is then
/// the total), else 0.
double vessel_liquid_volume(double R,
                            double L,
                            double e,
                            short horizontal,
                            double total,
                            double head,
                            double h,
                            short* code);
/// The level that holds the liquid volume V: the vessel height when V exceeds the total, 0 when
/// V is not above 0. Message 2417 into the open report when it does not converge below 0.98 of
/// the total.
double vessel_level_from_volume(
    double R, double L, double e, short horizontal, double total, double head, double V);

} // namespace vq4

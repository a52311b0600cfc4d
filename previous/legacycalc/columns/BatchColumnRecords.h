// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's batch column work records: its operation step `B_OPER` (1132 bytes,
/// fields at the byte offsets of the stored record) and stage holdups `HOLDUP` (802 bytes), with
/// the column parameters, receivers and side-draw receivers in the layouts the two engines share
/// (`BFIG`, `ACCUM`, `ACSIDE`). The pointers name the records while a batch routine runs.
#pragma once

#include "services/batch/BatchRecords.h"

#include <cstdint>

namespace vq4::batch {

#pragma pack(push, 1)
/// One operation step, record n of the unit's "B" file (byte offsets in the comments).
struct B_OPER
{
    std::int16_t step;            ///< 0
    std::int16_t startup;         ///< 2: start flag
    std::int16_t kind1;           ///< 4: first target kind 0 to 4
    float value1;                 ///< 6
    std::int16_t kind2;           ///< 10: second target kind 0 to 5
    float value2;                 ///< 12
    std::int16_t comp1;           ///< 16: component of a composition target (1-based)
    std::int16_t comp2;           ///< 18
    float f20;                    ///< 20: must not be negative
    std::uint8_t b24[4];          ///< 24
    float timeStep;               ///< 28 [h]
    std::int16_t stopObject;      ///< 32: 0 none, 1 first receiver, 2 distillate, 3 pot
    std::int16_t stopKind;        ///< 34: 0 to 10
    float stopTarget;             ///< 36
    std::int16_t stopFirst;       ///< 40: component range of the stop test (1-based)
    std::int16_t stopLast;        ///< 42
    float stopTol;                ///< 44
    float minTime;                ///< 48 [h]
    std::int16_t every;           ///< 52: history interval
    std::int16_t receiver1;       ///< 54: unit of the first receiver
    std::int16_t receiver2;       ///< 56: unit of the second receiver
    float topPressure;            ///< 58
    float dpTop;                  ///< 62
    float dpColumn;               ///< 66
    float f70, f74;               ///< 70, 74
    std::int16_t potAdd;          ///< 78
    float distEstimate;           ///< 80
    float refluxEstimate;         ///< 84
    std::int16_t tStage[5];       ///< 88
    float tEstimate[5];           ///< 98
    float elapsed;                ///< 118 [h]
    float condHeat;               ///< 122 [Btu]
    float rebHeat;                ///< 126 [Btu]
    std::int16_t histStage[5];    ///< 130
    std::int16_t histPhase[5];    ///< 140: 0 liquid, 1 vapour
    float dtUsed;                 ///< 150 [h]
    std::uint8_t b154[32];        ///< 154
    float endPressure;            ///< 186
    std::int16_t fixedStage;      ///< 190
    float fixedValue;             ///< 192
    std::uint8_t b196[10];        ///< 196
    std::int16_t sideReceiver[5]; ///< 206
    std::int16_t sidePhase[5];    ///< 216: positive vapour
    std::int16_t sideBasis[5];    ///< 226: 2 liquid volume rate, else mass rate
    float sideRate[5];            ///< 236
    float drawRate[5];            ///< 256
    float charge[200];            ///< 276 [lbmol]
    float chargeTotal;            ///< 1076
    float chargeTemp;             ///< 1080
    float chargeEnth;             ///< 1084
    float chargePres;             ///< 1088
    float chargeVf;               ///< 1092
    std::int16_t chargeUnits[6];  ///< 1096
    std::uint8_t b1108[24];       ///< 1108
};
/// Holdup of each stage and its basis (0 volume, 1 moles, 2 mass).
struct HOLDUP
{
    float h[200];
    std::int16_t basis;
};
#pragma pack(pop)
static_assert(sizeof(B_OPER) == 1132);
static_assert(offsetof(B_OPER, dtUsed) == 150 && offsetof(B_OPER, sideReceiver) == 206);
static_assert(offsetof(B_OPER, charge) == 276 && offsetof(B_OPER, chargeTotal) == 1076);
static_assert(sizeof(HOLDUP) == 802);

/// The work records while a batch routine runs (null otherwise).
extern ::BFIG* bfig;
extern B_OPER* boper;
extern HOLDUP* bhold;
extern ::ACCUM* accum;
extern ::ACSIDE* acside;

/// Allocates the five records, zero-filled.
void Batch_Alloc();
/// Frees them (side draws, receivers, holdups, step, parameters) and clears the pointers.
void Batch_Free();

} // namespace vq4::batch

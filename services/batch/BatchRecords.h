// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The records of a batch column (unit type 50) and of the dynamic columns that reuse them: the
/// column parameters `BFIG`, the operation-step record `B_OPER`, the stage holdups `HOLDUP`, the
/// product accumulators `ACCUM` and `ACSIDE`, and the initial-state record `DCOLM_INIT` of a
/// dynamic column. The stored records keep their byte layouts (little-endian, packed). The work
/// records of the column in hand are held through the pointers below; the step, accumulator and
/// side-product files of a unit ("B", "D", "Q") are read and written record by record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

/// Largest number of stages of a batch column (stage 1 the condenser, the last the pot).
inline constexpr int MaxBatchStages = 500;
/// Largest number of components a record holds.
inline constexpr int MaxRecordComponents = 200;
/// The status-line message shown while a column's history is read for a chart or a printout.
inline constexpr short ReadingHistory = 1815;

#pragma pack(push, 1)

/// Parameters 1 to 39 of the batch column's unit record; element k - 1 holds parameter k.
struct BFIG
{
    float v[39];
    /// Parameter k (1 to 39).
    float param(int k) const { return v[k - 1]; }
    float& param(int k) { return v[k - 1]; }
};
static_assert(sizeof(BFIG) == 156);

/// One operation step of a batch column (record n of the unit's file "B" is step n); a dynamic
/// column keeps one as record 1 of its "B" file.
struct B_OPER
{
    std::int16_t step;         ///< 0: operation step number
    std::int16_t startup;      ///< 2: 0 current content, 1 total reflux, 2 (step 1) spread charge
    std::int16_t target1Kind;  ///< 4: kind of the first target, 0 to 6
    float target1Value;        ///< 6
    std::int16_t target2Kind;  ///< 10: kind of the second target, 0 to 5
    float target2Value;        ///< 12
    std::int16_t icspe;        ///< 16: first component of a composition target (1-based)
    std::int16_t jcspe;        ///< 18: last component
    float tcond;               ///< 20: temperature of a subcooled total condenser
    float subc;                ///< 24: degrees of subcooling
    float timeStep;            ///< 28: time step [h]
    std::int16_t stopWhen;     ///< 32: 0 time, 1 accumulator, 2 distillate, 3 pot
    std::int16_t stopKind;     ///< 34: measured variable of the stop test
    float stopValue;           ///< 36: stop value; with stopWhen 0 the step's duration [h]
    std::int16_t stopComp1;    ///< 40: first component of the stop test
    std::int16_t stopComp2;    ///< 42: last component
    float stopTol;             ///< 44
    float minTime;             ///< 48: no stop before this time [h]
    std::int16_t recordEvery;  ///< 52: every n-th time step is recorded
    std::int16_t overheadTank; ///< 54: unit receiving accumulator 1
    std::int16_t decanterTank; ///< 56: unit receiving accumulator 2
    float topPressure;         ///< 58: condenser pressure of the step (used when > 0)
    float condDp;              ///< 62: condenser pressure drop of the step
    float columnDp;            ///< 66: column pressure drop of the step
    float alpha;               ///< 70: decanter split factor alpha
    float beta;                ///< 74: decanter split factor beta
    std::int16_t chargeAdded;  ///< 78: 1 when a charge was written into the step
    float distEstimate;        ///< 80: distillate rate estimate [lbmol/h]
    float refluxEstimate;      ///< 84: reflux ratio estimate
    std::int16_t tempStage[5]; ///< 88: stages of the temperature estimates
    float tempEstimate[5];     ///< 98
    float elapsed;             ///< 118: result: elapsed time of the step [h]
    float condHeat;            ///< 122: result: condenser heat over the step [Btu]
    float rebHeat;             ///< 126: result: reboiler heat over the step [Btu]
    std::int16_t histStage[5]; ///< 130: stages recorded in the history
    std::int16_t histPhase[5]; ///< 140: their phase, 0 liquid, 1 vapour
    float lastStep;            ///< 150: result: length of the last time step [h]
    float lastCondQ;           ///< 154: result: condenser heat of the last time step
    float lastRebQ;            ///< 158: result: reboiler heat of the last time step
    float lastReflux;          ///< 162: result: returned liquid of the last time step
    float feedScale[5];        ///< 166: reservoir feed scales
    float endPressure;         ///< 186: condenser pressure at the end of the step
    std::int16_t fixedStage;   ///< 190: stage whose temperature is fixed
    float fixedTemp;           ///< 192
    std::uint8_t endedEarly;   ///< 196: result: 1 when the pot ran dry before the stop test held
    std::uint8_t unused197;    ///< 197
    float reflux_mass;         ///< 198: result: reflux mass of the last time step [lb]
    std::int16_t reinit;       ///< 202: reinitialise the composition profile
    std::int16_t fixedMode;    ///< 204: how the fixed stage temperature is met
    std::int16_t makeupStream; ///< 206: stream id of the pot make-up inlet
    std::int16_t potBasis;     ///< 208: basis of the pot target
    float potTarget;           ///< 210
    std::int16_t navigate;     ///< 214: step editor navigation
    std::int16_t gotoStep;     ///< 216
    float stageHoldup;         ///< 218: stage holdup of the step
    float condHoldup;          ///< 222: condenser holdup of the step
    std::int16_t holdupUnit;   ///< 226: holdup unit of the step
    float effTop;              ///< 228: efficiency of stage 2 for the step
    float effBottom;           ///< 232: efficiency of the last stage above the pot
    std::uint8_t words236[98]; ///< 236: further words of the calculation
    std::int16_t sideTank[5];  ///< 334: tank unit of each side product
    std::int16_t sidePhase[5]; ///< 344: 0 liquid, 1 vapour
    std::int16_t sideKind[5];  ///< 354: rate kind of each side product
    float sideRate[5];         ///< 364: rate of each side product
    float sideDuty[5];         ///< 384: duty of side heat exchangers [Btu/h]
    float charge[MaxRecordComponents]; ///< 404: charge, component amounts [lbmol]
    float chargeTotal;                 ///< 1204
    float chargeTemp;                  ///< 1208
    float chargeEnth;                  ///< 1212: total enthalpy of the charge [Btu]
    float chargePres;                  ///< 1216
    float chargeVf;                    ///< 1220
    std::int16_t
        chargeWords[6]; ///< 1224: words saying which conditions of the charge stream are given
    float accumMoles;   ///< 1236: result: accumulator amount [lbmol]
    float accumMass;    ///< 1240: result: accumulator mass [lb]
    float potMoles;     ///< 1244: result: pot amount [lbmol]
    float potMass;      ///< 1248: result: pot mass [lb]
    std::int32_t historyCount;  ///< 1252: dynamic column: history records written so far
    std::uint8_t words1256[76]; ///< 1256: further words of the calculation
};
static_assert(sizeof(B_OPER) == 1332);
static_assert(offsetof(B_OPER, timeStep) == 28 && offsetof(B_OPER, recordEvery) == 52);
static_assert(offsetof(B_OPER, elapsed) == 118 && offsetof(B_OPER, histStage) == 130);
static_assert(offsetof(B_OPER, fixedTemp) == 192 && offsetof(B_OPER, reflux_mass) == 198);
static_assert(offsetof(B_OPER, stageHoldup) == 218 && offsetof(B_OPER, effBottom) == 232);
static_assert(offsetof(B_OPER, sideTank) == 334 && offsetof(B_OPER, sideDuty) == 384);
static_assert(offsetof(B_OPER, charge) == 404 && offsetof(B_OPER, chargeWords) == 1224);
static_assert(offsetof(B_OPER, accumMoles) == 1236 && offsetof(B_OPER, historyCount) == 1252);

/// Holdup of every stage (index 0 the condenser) and the holdup unit: 0 volume [ft3], 1 moles
/// [lbmol], 2 mass [lb]. The pot has no fixed holdup.
struct HOLDUP
{
    float h[MaxBatchStages];
    std::int16_t unit;
};

/// The product accumulators: five blocks of 200 component amounts, then the total, temperature,
/// pressure, enthalpy and vapour fraction.
struct ACCUM
{
    enum Block
    {
        Accumulator = 0,  ///< all distillate collected in the overhead tank
        Distillate = 1,   ///< the distillate of the last time step
        Pot = 2,          ///< the pot contents
        Decanter = 3,     ///< the decanter tank (second distillate)
        DecanterLast = 4, ///< the decanter product of the last time step
    };
    enum Summary
    {
        Total = 200,
        Temperature = 201,
        Pressure = 202,
        Enthalpy = 203,
        VapourFraction = 204,
    };
    static constexpr int BlockSize = 205;
    float v[5 * BlockSize];
    float* block(int b) { return v + b * BlockSize; }
    const float* block(int b) const { return v + b * BlockSize; }
};
static_assert(sizeof(ACCUM) == 4100);

/// The side-product accumulators.
struct ACSIDE
{
    std::int16_t stage[5];              ///< 0: stages of side products 1 to 5 (0: none)
    float comp[5][MaxRecordComponents]; ///< 10: component amounts collected
    float total[5];                     ///< 4010
    float enth[5];                      ///< 4030
    float temp[5];                      ///< 4050
    float pres[5];                      ///< 4070
    float vf[5];                        ///< 4090: 1 vapour, 0 liquid
    float lastDraw[5];                  ///< 4110: amount drawn in the last time step
};
static_assert(sizeof(ACSIDE) == 4130);
static_assert(offsetof(ACSIDE, total) == 4010 && offsetof(ACSIDE, lastDraw) == 4110);

/// The initial-state record of a dynamic column (file "INIT", 1518 bytes). The fields the
/// columns read are reached by their byte offsets.
struct DCOLM_INIT
{
    std::uint8_t bytes[1518];

    std::int16_t shortAt(int offset) const
    {
        std::int16_t v;
        std::memcpy(&v, bytes + offset, sizeof v);
        return v;
    }
    float floatAt(int offset) const
    {
        float v;
        std::memcpy(&v, bytes + offset, sizeof v);
        return v;
    }
    void setShort(int offset, std::int16_t v) { std::memcpy(bytes + offset, &v, sizeof v); }
    void setFloat(int offset, float v) { std::memcpy(bytes + offset, &v, sizeof v); }

    std::int16_t startMode() const { return shortAt(0); }
    std::int16_t holdupSource() const { return shortAt(4); }
    std::int16_t topPressureOption() const { return shortAt(6); }
    std::int16_t Ivapor_holdup() const { return shortAt(8); }
    std::int16_t historyInterval() const { return shortAt(12); }
    std::int16_t metalModel() const { return shortAt(16); }
    std::int16_t flashModel() const { return shortAt(18); }
    /// Component amounts of the initial charge (offset 490).
    float charge(int i) const { return floatAt(490 + 4 * i); }
};
static_assert(sizeof(DCOLM_INIT) == 1518);

#pragma pack(pop)

/// The work records of the batch or dynamic column in hand; null while none is under way.
/// `Batch_Alloc` (batch columns) and `dcolm_alloc_records` (dynamic columns) allocate them.
extern BFIG* bfig;
extern B_OPER* boper;
extern HOLDUP* bhold;
extern ACCUM* accum;
extern ACSIDE* acside;
/// The initial-state record of the dynamic column in hand (allocated by `dcolm_alloc_records`).
extern DCOLM_INIT* dcinit;

/// Allocates the five batch records (`bfig`, `boper`, `bhold`, `accum`, `acside`), zero-filled.
void Batch_Alloc();
/// Releases them in the reverse order and sets the pointers to null.
void Batch_Free();
/// Allocates the six records of a dynamic column (the five batch records and `dcinit`).
void dcolm_alloc_records();
/// Releases them and sets the pointers to null.
void dcolm_free_records();

namespace tav::batch {

/// A newly created operation-step record: all zero except the step number, the initial-charge
/// flag of step 1, a time step of 0.05 h, an operating time of 1 h, a stop tolerance of 0.001
/// and a record frequency of 3.
B_OPER newStepRecord(int step);

/// Record `step` of the unit's operation-step file "B". A record that cannot be read in full
/// gives the created defaults (and false).
bool readStepRecord(short unit, int step, B_OPER& rec);
/// The unit's operation steps read one after another through one open file, each as
/// readStepRecord reads it: a check that walks every step opens the file once, not per step.
class StepRecordReader
{
public:
    explicit StepRecordReader(short unit)
        : m_unit(unit)
    {}
    ~StepRecordReader();
    StepRecordReader(const StepRecordReader&) = delete;
    StepRecordReader& operator=(const StepRecordReader&) = delete;
    /// As readStepRecord(unit, step, rec).
    bool read(int step, B_OPER& rec);

private:
    short m_unit;
    short m_fd = -1;
};
/// Writes record `step` of "B"; false when the file cannot be opened or written.
bool writeStepRecord(short unit, int step, const B_OPER& rec);
/// Record n of the accumulator file "D" (the state after step n); zeros (and false) when it
/// cannot be read in full.
bool readAccumRecord(short unit, int n, ACCUM& rec);
bool writeAccumRecord(short unit, int n, const ACCUM& rec);
/// Record n of the side-product file "Q"; zeros (and false) when it cannot be read in full.
bool readSideRecord(short unit, int n, ACSIDE& rec);
bool writeSideRecord(short unit, int n, const ACSIDE& rec);

} // namespace tav::batch

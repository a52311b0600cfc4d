// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The working set of the unit being calculated: its parameters, the slot buffers of its inlet and
/// outlet streams with their species, distributions and flow directions, the current stream, unit
/// and species records with their get and put functions, and the column and hold-up services that
/// unit operations use on top of them.
#pragma once

#include "engine/records.h"

#include <cstdint>

/// Number of inlet and of outlet slots.
inline constexpr int NumSlots = 13;

#pragma pack(push, 1)

/// Inlet or outlet slot buffer (SINPUTS and SOUTPUTS have this layout), 10842 bytes.
struct SINPUTS
{
    short id[NumSlots];         ///< stream id; 0 = empty slot
    float flow[NumSlots];       ///< total_flow
    float temp[NumSlots];       ///< temperature
    float pres[NumSlots];       ///< pressure
    float vfrac[NumSlots];      ///< vapor_fraction
    float enth[NumSlots];       ///< enthalpy
    float comp[NumSlots][200];  ///< comp_flow
    short flow_spec[NumSlots];  ///< origin
    short temp_spec[NumSlots];  ///< temp_given
    short pres_spec[NumSlots];  ///< pres_given
    short vfrac_spec[NumSlots]; ///< vf_given
    short enth_spec[NumSlots];  ///< enth_given
    short defined[NumSlots];    ///< flashed
};
using SOUTPUTS = SINPUTS;
static_assert(sizeof(SINPUTS) == 10842);

/// Species flows of the slots (EINPUTS and EOUTPUTS), 10400 bytes.
struct EINPUTS
{
    float flow[NumSlots][200];
};
using EOUTPUTS = EINPUTS;
static_assert(sizeof(EINPUTS) == 10400);

/// Flow directions of the slots, 104 bytes.
struct SDIRECT
{
    short dir_in[NumSlots];  ///< reverse_flow of the inlet slots
    short dir_out[NumSlots]; ///< reverse_flow of the outlet slots
    short fix_in[NumSlots];  ///< flow_set_by of the inlet slots
    short fix_out[NumSlots]; ///< flow_set_by of the outlet slots
};
static_assert(sizeof(SDIRECT) == 104);

/// Particle-size distributions of the slots, 520 rows of 50 cuts: solid s of inlet slot j is row
/// j * nsolid + s, of outlet slot j row 260 + j * nsolid + s.
struct SPSDIO
{
    float row[520][50];
};
static_assert(sizeof(SPSDIO) == 104000);

/// Previous values of accelerated streams, laid out by the run control.
struct XSPEED
{
    unsigned char bytes[16000];
};

/// Input record of a crude tower with side strippers, 5594 bytes, read by position.
struct CRUDE_IN
{
    unsigned char bytes[5594];
};

/// Tower drawing and print data of a column unit.
struct TOWR_PRINT
{
    short stages;
    short stripper_stages[10];
    short strippers;
    short pumparounds;
    short extra_count;
    short side_draws;
    short feeds;
    short unused_a[2];
    short feed_stages[21];
    short stripper_draw_stages[10];
    short stripper_return_stages[10];
    short pa_draw_stages[10];
    short pa_return_stages[10];
    short unused_b[10];
    short side_draw_stages[10];
    short unused_c[30];
    short result_key;
    short unused_d[40];
    float stripper_flows[10];
    float unused_e[10];
    float pa_flows[10];
    float pa_flows_again[10];
    float side_draw_flows[10];
    float unused_f[10];
    float result_value;
    float unused_g[2];
    float pa_second[10]; ///< added to the enthalpy of a pump-around's return (a duty)
    float extra[20];
    float pa_third[10];
    float unused_h[31];
    std::int32_t feed_ids[10];
};

#pragma pack(pop)

static_assert(sizeof(CRUDE_IN) == 5594);
static_assert(sizeof(TOWR_PRINT) == 916);

// Owner: the network services fill these before a unit's calculation and empty them after it.
// Reset at job shut-down.
extern float uspec[251]; ///< [0] status of the calculation, [1..250] the unit's parameters
extern short nsin;       ///< inlet slots in use
extern short nsout;      ///< outlet slots in use

// Owner: the run control, which allocates them at the start of each sequential pass and frees them
// at its end (tav::allocateSlotBuffers, tav::freeSlotBuffers); null outside a pass. They are placed
// so that their float arrays lie on 4-byte boundaries: free them only with tav::freeSlotBuffers.
extern SINPUTS* sinp;
extern SOUTPUTS* sout;
extern EINPUTS* einp;
extern EOUTPUTS* eout;
extern SPSDIO* spsd;
extern SDIRECT* sdir;
extern XSPEED* xpre;

// Owner: the run control, which allocates them at job start (tav::allocateCurrentRecords); freed
// at job shut-down (tav::resetEngineJob), never with dfree, as they are placed so that their float
// arrays are aligned. spbuff, the current species buffer, is declared with the record store.
extern SBUFFER* sbuff;
extern EBUFFER* ebuff;

// Owner: the column solver while it solves a column: its number of side strippers and the list of
// its nstrip + 1 bottom stages (null when no column is being solved). Reset at job shut-down.
extern short nstrip;
extern short* twr;

// Owner: the kinetic reactor and the batch reactor, which copy their latest phase split into them
// (liquid and vapour component flows, lbmol/h, in component order) before they evaluate user rate
// expressions; a workbook macro reads them through its current-unit object. Reset at job shut-down.
extern float ReactorLiquid[200];
extern float ReactorVapor[200];

short getstm(short id);
short putstm(short id);
short geteqp(short id);
short puteqp(short id);
short nins(short id);
short nouts(short id);
short while_run_sim();

short gettray(short fd,
              short count,
              short stage,
              float* T,
              float* P,
              float* third,
              float* first,
              float* second);
short puttray(short fd,
              short count,
              short stage,
              double T,
              double P,
              double third,
              const float* first,
              const float* second);
short scale_tray(short fd,
                 short count,
                 short stage,
                 float* T,
                 float* P,
                 float* third,
                 float* first,
                 float* second,
                 double divisor);
short check_prof_size(short fd, short count, short stages);

short GetColumnProfile(short unit, short stage, float* first, float* second, float* T, float* P);
/// Writes the unit's pressure-profile file "PP" anew, one line "stage pressure" for each of the
/// entries whose stage lies in the column (parameter 2) and whose pressure is above 0; only for
/// the staged columns. Returns 0, or 1 when the unit is no such column, the file cannot be
/// written or fewer than two lines were written.
short CreateColumnPressureProfile(short unit,
                                  short count,
                                  const short* stages,
                                  const float* pressures);
void LoadTowrDrawData(short unit, TOWR_PRINT* print);
void GetGrossLiquid(int stage, double liquid, const TOWR_PRINT* print, float* out);
short IsColmBottom(short unit, short stage);
short RunTimeBottomStage(short stage, short bottom);

/// The liquid that enters a stage of a column unit (types 12, 20, 21): the liquid of the stage
/// above with the feeds and pump-around returns of the stage, flashed together. 1 on success, 0
/// for a unit that is not such a column, a failed profile read or a flash that is not available.
short GetLiquidEnteringStage(
    int unit, short stage, float* comp, float* T, float* P, double* H, float* flow);

/// Keeps the outlet slots of a unit before its calculation in a dynamic run (for ProcessHoldups).
void BackupSout(int unit);

/// Hold-up of the outlet streams in a dynamic run: per outlet slot, the vessel volume [ft3] and
/// the filled fraction (updated).
void ProcessHoldups(int unit, const float* volume, float* fraction);

/// The same hold-up for one stream whose previous state is given.
void ProcessHoldupX(double volume,
                    float* fraction,
                    float* flow,
                    float* T,
                    float* P,
                    float* VF,
                    float* H,
                    float* comp,
                    double,
                    double T0,
                    double P0,
                    double VF0,
                    double H0,
                    float* comp0);

namespace tav {

/// Allocates the slot buffers of a sequential pass (zero-filled); a pass is under way from here.
void allocateSlotBuffers();

/// Frees the slot buffers at the end of a pass.
void freeSlotBuffers();

/// Allocates the current stream, unit and species records of a job (sbuff, ebuff, spbuff).
void allocateCurrentRecords();

} // namespace tav

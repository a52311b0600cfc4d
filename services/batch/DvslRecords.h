// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The state record of a dynamic vessel (unit type 56) kept between time steps in its side file
/// "DVI", the vessel's history file "$DVH", the handle caches that keep both open during a run
/// and an in-memory table of vessel records. Amounts in lbmol, flows in lbmol/h, R, psia, Btu and
/// Btu/h. The stored records are little-endian and packed.
#pragma once

#include <cstddef>
#include <cstdint>

struct EBUFFER;

#pragma pack(push, 1)
/// The 9416-byte state record of a dynamic vessel. Component arrays hold 200 entries.
struct DVESL_INPUT
{
    float inlet[200];        ///< 0: inlet component flows (forward feed slots)
    float utilIn[200];       ///< 800: jacket utility inlet component flows
    float vapourOut[200];    ///< 1600: vapour outlet flows; at time zero the vapour composition
    float reliefOut[200];    ///< 2400: relief outlet flows
    float liquidOut[3][200]; ///< 3200: liquid outlets 1 to 3
    float inletT, inletP, inletVf, inletH; ///< 5600: first feed slot's state, feed enthalpy flow
    float utilInT, utilInP, utilInVf, utilInH;     ///< 5616
    float utilOutT, utilOutP, utilOutVf, utilOutH; ///< 5632
    float vapourOutH;                              ///< 5648
    float reliefOutH;                              ///< 5652
    float reliefVf;                                ///< 5656
    float liquidOutH[3];                           ///< 5660
    float total[200];                              ///< 5672: total holdup per component
    float light[200];                              ///< 6472: light-liquid holdup
    float heavy[200];                              ///< 7272: heavy-liquid holdup
    float vapour[200];                             ///< 8072: vapour holdup
    float T, P;                                    ///< 8872: vessel temperature and pressure
    float H;                                       ///< 8880: holdup enthalpy
    float Hv, Hl, Hh;             ///< 8884: vapour, light-liquid and heavy-liquid holdup enthalpies
    float params[80];             ///< 8896: the unit's parameters 0 to 79
    std::int16_t plotOptions[40]; ///< 9216: history plot options
    std::int16_t printOptions[60]; ///< 9296: history printout options
};
#pragma pack(pop)
static_assert(sizeof(DVESL_INPUT) == 9416);
static_assert(offsetof(DVESL_INPUT, inletT) == 5600);
static_assert(offsetof(DVESL_INPUT, total) == 5672);
static_assert(offsetof(DVESL_INPUT, T) == 8872);
static_assert(offsetof(DVESL_INPUT, params) == 8896);
static_assert(offsetof(DVESL_INPUT, plotOptions) == 9216);

/// Bytes of the record that a reset at time zero clears; the option blocks after them survive.
inline constexpr int DvslStateBytes = 9216;
/// Values of a history record between its time and its holdups.
inline constexpr short DvslHistValues = 20;

/// Writes history record `index`: time [h], n values and the vapour, light-liquid and
/// heavy-liquid holdups (nc each); 4 + 4 n + 12 nc bytes at index x that length.
void put_dvsl_hist(short handle,
                   short nc,
                   int index,
                   short n,
                   float time,
                   const float* values,
                   const float* vapour,
                   const float* light,
                   const float* heavy);
/// Reads history record `index`; 0 when the whole record was read, else 1 (outputs untouched).
short get_dvsl_hist(short handle,
                    short nc,
                    int index,
                    short n,
                    float* time,
                    float* values,
                    float* vapour,
                    float* light,
                    float* heavy);

/// Writes the history record of a step for which vessel `e` holds no answer: at `hours`, its
/// values and holdups not-a-number, in place of the records at or after that time that a failed
/// calculation left, and the count of records written (parameter 14 of `e`) set to follow it.
/// False, and nothing written, when the vessel writes no history (parameter 15 is 0).
bool recordDvslNotCalculated(EBUFFER& e, float hours);

/// The handle of the unit's "DVI" file: from the cache (cached 1, existed 1), or opened (existed
/// 1 when it had content) and kept in the first free slot (cached 1) or, with none free, given to
/// the caller to close (cached 0). -1 for an id below 1 or a file that cannot be opened.
int Get_DVSL_FileHandle(short id, short* cached, short* existed);
/// The same for the unit's "$DVH" history file.
int Get_DVSLHist_FileHandle(short id, short* cached, short* existed);
/// Closes every kept handle of the side files (history files) and frees their slots.
void Close_fh_DVSL();
void Close_fh_DVSLHist();
/// Closes the unit's kept history handle and removes its "$DVH" file.
void removeDvslHistory(short id);

/// Reads the unit's side file into rec; a missing or short file gives an all-zero record.
/// True when a whole record was read.
bool readDvslRecord(short id, DVESL_INPUT& rec);
/// Writes rec as the unit's side file; false when it cannot be written.
bool writeDvslRecord(short id, const DVESL_INPUT& rec);

/// Empties the unit's vessel record, so that it holds none (readDvslRecord returns false): the
/// state of a vessel before its first step.
void clearDvslRecord(short id);

/// The in-memory table of vessel records (500 slots): 1 stored / found / saved, else 0.
short PutDVSL_Mem(short id, const DVESL_INPUT* rec);
short GetDVSL_Mem(short id, DVESL_INPUT* rec);
short SaveDVSL_Mem(short id);
void FreeALLDVSL_Mem();

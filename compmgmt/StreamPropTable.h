// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stream property tables of the report: the property vector of one stream (whole stream,
/// vapour, liquid, solid, water-free and petroleum values in internal units), the table layout of
/// a block of streams, and the table command that groups the streams into blocks.
#pragma once

#include <cstdio>

/// Property vector of one stream: 111 floats in internal units, slot by slot as the report
/// layouts read them (slot 0 the stream id, 1 T, 2 P, 3 vapour fraction, 4 enthalpy, 5 moles,
/// 6 mass, 7 liquid density, ... 91 vapour humidity; beside solids 92 the fluid's moles and 93
/// its mass). Slots a stream has no value for stay 0.
struct PROP_VECTOR
{
    float v[111];
};

/// The slots of a stream with solids that carry its fluid's own moles and mass.
inline constexpr int FluidMolesSlot = 92, FluidMassSlot = 93;

/// 0: the streams of a table carry flows (rates are shown); non-zero: they carry amounts. Owner:
/// the report code, which sets it for the duration of a table.
extern short batch_colm;

/// The open warnings stream of a property table (kept in memory), or null outside a table.
extern FILE* prop_msg;

/// The report settings record (488 bytes) whose flags choose the printed properties, or null
/// (the open job's settings, job_report_settings). Owner: the report driver, which points it at
/// the settings of the report it writes.
extern const unsigned char* stream_report_settings;
/// The open job's report settings record (488 bytes), which every table outside a report (the
/// window's views, the histories) reads; null without a job (no optional property). Owner: the
/// job input reader, which sets it when a job starts; cleared at job shut-down.
extern const unsigned char* job_report_settings;

/// Fills the zeroed vector from the stream state and hands back the vapour, liquid and solid
/// component flows (200 each). Components used outside their correlation range are listed in
/// prop_msg while it is open.
void calc_stream_props(float* flows,
                       double T,
                       double P,
                       double vf,
                       double H,
                       short id,
                       PROP_VECTOR* pv,
                       float* vap,
                       float* liq,
                       float* sol);

/// Writes a warning line to prop_msg for every significant component of flows whose correlation
/// of the given kind (1 vapour viscosity ... 12 solid density) is used outside its range at T.
void prop_range_check(short code, short id, float* flows, double T, double P);

/// Writes one block of the stream property table: one column per stream.
void print_prop_table(short* ids, short n, PROP_VECTOR* pv);

/// The per-stream property report: every listed stream with flow on a page of its own, its
/// properties side by side for the whole stream and its phases, and its component flows on the
/// basis of the report settings.
void prop_flow(short* ids, short n);

/// The property lines of one stream's vector.
void print_stream_props(PROP_VECTOR* pv);

/// The component table of one stream: total, vapour, liquid and solid flows on the basis (1 moles
/// ... 17 component liquid densities); the stream record gives the state for basis 17.
void print_comp_flows(
    float* flows, float* vap, float* liq, float* sol, short basis, const struct SBUFFER* stream);

/// Writes the stream property tables of the listed streams, `columns` streams per block (below
/// 1: as many as the report width holds), batch streams first.
void proptab(short* ids, short n, short columns);

/// The block loop of proptab over one group of streams.
void proptab_group(short* ids, short n, short columns);

struct SBUFFER;

namespace tav {

/// Opens a warnings stream of the table's own as prop_msg, kept in memory (no file is made);
/// false when it cannot be.
bool openPropertyWarnings();
/// Closes prop_msg; with show, and when the report settings ask for it (word at byte
/// 234) and the output is neither a side file nor a spreadsheet, its warnings are first shown.
void closePropertyWarnings(bool show);
/// Starts a new report: the progress line of each stream is shown once per report, however many
/// of its sections calculate the stream's properties.
void resetStreamPropertyProgress();
/// From now on the report's property tables keep the properties they calculate and take those
/// kept for a stream whose record is unchanged (a report and its CSV form show the same streams);
/// fresh forgets those kept before.
void reuseStreamProperties(bool fresh);
/// The property tables calculate every stream again; forget drops the properties kept.
void stopReusingStreamProperties(bool forget);
/// The property vector of stream id (zeroed first; zeros stay for a stream without flow),
/// calculated under the thermodynamic settings of the unit the stream leaves; the progress line
/// (a format taking the id) is shown when given, and the stream record copied when copy is
/// given; the vapour, liquid and solid component flows (200 each) are handed back when given.
/// False for an id of 0 or less.
bool streamPropertyColumn(short id,
                          const char* progressFormat,
                          PROP_VECTOR* pv,
                          SBUFFER* copy,
                          float* vap = nullptr,
                          float* liq = nullptr,
                          float* sol = nullptr);

} // namespace tav

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The pressure-flow network read out of the stream and unit records: how a stream pairs with the
/// stream on the other side of a unit, and the searches along a chain of units (pressure nodes,
/// flow scalers, pressure-change units, holdup units, scaler counts). Nothing is kept between
/// calls: every search reads the records anew. Ids are stream and unit ids of the record store.
#pragma once

#include "engine/UnitType.h"
#include "engine/records.h"

#include <cstddef>
#include <string>

// Unit types that take part in the network.
namespace tav::net {
inline constexpr short Valve = tav::unitCode(tav::UnitType::Valve);
inline constexpr short Exchanger = tav::unitCode(tav::UnitType::HeatExchanger);
inline constexpr short Pump = tav::unitCode(tav::UnitType::Pump);
inline constexpr short CrudeTower = tav::unitCode(tav::UnitType::TowerPlus);
inline constexpr short Controller = tav::unitCode(tav::UnitType::Controller);
inline constexpr short Compressor = tav::unitCode(tav::UnitType::Compressor);
inline constexpr short MultiExchanger = tav::unitCode(tav::UnitType::Lng);
inline constexpr short Expander = tav::unitCode(tav::UnitType::Expander);
inline constexpr short Tower = tav::unitCode(tav::UnitType::Tower);
inline constexpr short ShortcutTower = tav::unitCode(tav::UnitType::Scds);
inline constexpr short Pipe = tav::unitCode(tav::UnitType::Pipe);
inline constexpr short BatchReactor = tav::unitCode(tav::UnitType::BatchReactor);
inline constexpr short DynamicVessel = tav::unitCode(tav::UnitType::DynamicVessel);
inline constexpr short ControlValve = tav::unitCode(tav::UnitType::ControlValve);
inline constexpr short PidController = tav::unitCode(tav::UnitType::PidController);
inline constexpr short Node = tav::unitCode(tav::UnitType::Node);

/// Parameter n (1..250) of a unit record.
float param(const EBUFFER& e, int n);
/// Parameter n truncated toward zero to a 16-bit whole number.
short iparam(const EBUFFER& e, int n);
/// Sets parameter n of a unit record.
void setParam(EBUFFER& e, int n, float v);
/// Number of inlets and outlets (entries before the first 0).
int inletCount(const EBUFFER& e);
int outletCount(const EBUFFER& e);
/// The outlet paired with an inlet stream (position k + number of inlets), 0 when none.
short pairedOutlet(const EBUFFER& e, short inlet);
/// The inlet paired with an outlet stream: connection 1, or for side-by-side exchangers the inlet
/// of the same position; 0 when none.
short pairedInlet(const EBUFFER& e, short outlet);
/// Whether flow passes the unit unchanged from the stream to its paired stream.
bool flowPairs(const EBUFFER& e, short stream);
/// Whether the unit is a column, batch reactor or dynamic vessel (a holdup unit).
bool isHoldup(short type);
/// The first outlet of a unit, 0 when it has none.
short firstOutlet(const EBUFFER& e);
/// Whether the run is dynamic.
bool dynamicRun();
/// The mass flow [lb/h] of a stream record's components.
double streamMass(const SBUFFER& s);
/// Reads up to n bytes of the unit's job file of the kind into buf (zero-filled first) when the
/// job's file list has one; nothing is created. Returns the number of bytes read.
std::size_t readUnitFile(short unit, const char* kind, void* buf, std::size_t n);
/// Opens the unit's job file of the kind for reading when the job's file list has one (nothing is
/// created); the descriptor, or -1. The caller closes it.
int openUnitFile(short unit, const char* kind);
/// The float at a byte offset of a record buffer.
float floatAt(const void* record, std::size_t offset);
/// The 16-bit value at a byte offset of a record buffer.
short shortAt(const void* record, std::size_t offset);
} // namespace tav::net

short GetUpStreamNode(short stream);
short GetDownStreamNode(short stream);
short GetDownStreamNodeOrHoldup(short stream);
/// The holdup unit or node heading the flow-paired chain above the stream (0 otherwise); src
/// receives the chain's first stream.
short GetSourceStream(short stream, short* src);
/// Appends the units met downstream of the stream to list (count in and out).
void GetDownStreamUops(short stream, short* list, int* count);
short GetUpStreamFlowScaler(short stream);
short GetDownStreamFlowScaler(short stream);
/// Why no flow scaler downstream of the stream sets its flow, as a clause naming the unit the
/// stream feeds, the unit the search for a flow scaler ended at and what would set the flow
/// there; empty when GetDownStreamFlowScaler finds one.
std::string DownStreamFlowUnset(short stream);
short GetUpStreamDpUop(short stream);
short GetDownStreamDpUop(short stream);
void CountUpStreamScaler(short stream, int* count);
void CountDownStreamScaler(short stream, int* count);
int CountUpDownScaler(short stream);
/// Number of pipes and control valves downstream of the stream.
void EstimateStreamScaler(short stream, int* count);
short IsUnitBetweenNodes(short unit);
short UpdatePipeElevation(short unit);

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The entry points of the shell-and-tube and double-pipe exchanger module: interactive use,
/// input editing of a flowsheet unit, rating inside a flowsheet run, printing and the fouling
/// factors of the spreadsheet link. Each takes the flowsheet id of a heat-exchanger or column unit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#pragma pack(push, 1)
/// The record of one rating inside a flowsheet run: the caller owns it and zero-fills it; the
/// module reads `maxFoulingRun` and writes the rest. Pressure drops psi, coefficient
/// Btu/hr-ft2-F, area ft2, temperatures R, fouling hr-ft2-F/Btu.
struct HTXRSimData
{
    std::int32_t calcStatus; ///< 0 when the rating succeeded, otherwise its failure code
    double dP1;              ///< side of the unit's first connection, nozzles and static head
    double dP2;              ///< the other side
    double Utotal;           ///< written only when above 1e-12
    double areaActual;
    double LMTDtotal;
    double excessArea;           ///< percent
    std::int16_t maxFoulingRun;  ///< 1 asks for the maximum-fouling calculation
    unsigned char reserved54[6]; ///< not used by the module
    double tubeFouling;
    double shellFouling;
    double reserved76[2]; ///< not used by the module
    double dPNoNozzle1;   ///< without nozzle losses (plus the static head of a vertical unit)
    double dPNoNozzle2;
    double rebFlow1; ///< vapour part of the reboiler circulation
    double rebFlow2; ///< liquid part
    double endTemp;
    double dPInletLine;
    double dPReturnLine;
    double Fcorr; ///< LMTD correction factor
};
#pragma pack(pop)
static_assert(sizeof(HTXRSimData) == 156);
static_assert(offsetof(HTXRSimData, excessArea) == 44);
static_assert(offsetof(HTXRSimData, maxFoulingRun) == 52);
static_assert(offsetof(HTXRSimData, tubeFouling) == 60);
static_assert(offsetof(HTXRSimData, dPNoNozzle1) == 92);
static_assert(offsetof(HTXRSimData, rebFlow1) == 108);
static_assert(offsetof(HTXRSimData, Fcorr) == 148);

/// A dynamic run writes each zone's shell-side film coefficient into the second double.
struct HTXRDynSimData
{
    double untouched;
    double uShell;
};

int DoVQTherm5(short unit);
int DoDoublePipe5(short unit);
void EditHTXRSimInput(short unit);
void EditDPHXSimInput(short unit);
void RunHTXRSimulation(short unit, HTXRSimData* data);
void RunDPHXSimulation(short unit, HTXRSimData* data);
void RunHTXRDynSimulation(short unit, HTXRDynSimData** zones, int* count);
void RunDPHXDynSimulation(short unit, HTXRDynSimData** zones, int* count);
void printHTXRSim(short unit);
void printDPHXSim(short unit);
/// The messages the module kept of the unit's last run; `asWarnings` for a run whose rating
/// stood, whose messages are then warnings, not errors.
void PrintHTXRSimErrMsg(short unit, bool asWarnings = false);
/// The messages the double-pipe module kept of the unit's last run (as PrintHTXRSimErrMsg).
void PrintDPHXSimErrMsg(short unit, bool asWarnings = false);
/// PrintHTXRSimErrMsg (`doublePipe` false) or PrintDPHXSimErrMsg, the texts of the messages
/// printed also returned, in their order.
std::vector<std::string> KeptRunMessages(short unit, bool doublePipe, bool asWarnings = false);
void WriteFoulingFactors(short unit, double tubeFouling, double shellFouling);

/// Runs the module driver for the unit around everything that must hold during it: the keyed
/// catalogue, the blocks, the unit's own thermodynamic options and the scratch streams.
/// kind 0 shell-and-tube, 1 double pipe.
void ExchangerDispatch(short unit, int kind);

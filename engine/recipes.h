// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Interpretation of batch-recipe phases as their texts arrive from the recipe tables: the phase
/// kind, the slots of named streams, transfer times and amounts, and the phase status.
#pragma once

#include <string>

/// Phase kind by the first word found in the upper-cased name: CHARGE 1, TRANSFER IN 2,
/// TRANSFER OUT 3, REACT 4, DISTIL 5, WASH 6, HEAT 7, COOL 8; none 0.
int GetRcpPhase(std::string& name);
/// 1-based inlet (outlet) slot of the unit being calculated that holds the stream id given as
/// text; 0 when none or when no slot buffer exists.
short GetInStreamPort(std::string& id_text);
short GetOutStreamPort(std::string& id_text);
/// A time in the unit named by `unit` (minutes, seconds, days, else hours) converted to hours.
double RcpTimeToHr(std::string& value, std::string& unit);
/// Hours written into value ("%g") in the unit named by `unit`.
void RcpTimeToUser(double hours, std::string& value, std::string& unit);
/// The status number; at the start of a dynamic run the status is cleared and 0 returned.
short RCP_GetStatus(std::string& status);
/// Percentage of the contents [lbmol, nc entries] at T [R] and P [psia] that a transfer moves; may
/// rewrite the time text with the time the transfer takes.
double RCPTransferOptions(std::string& amount,
                          std::string& amount_basis,
                          std::string& rate,
                          std::string& rate_basis,
                          std::string& time,
                          std::string& mode,
                          std::string& time_unit,
                          float* contents,
                          double T,
                          double P);
/// Options of a transfer-out phase: the basis (0 percent, 1 mole, 2 mass, 3 volume), the amount
/// and the phase (0 all, 1 light liquid, 2 heavy liquid); may rewrite the time text.
void RCPTransferOutOptions(std::string& amount,
                           std::string& amount_basis,
                           std::string& rate,
                           std::string& rate_basis,
                           std::string& time,
                           std::string& mode,
                           std::string& time_unit,
                           std::string& phase,
                           float* contents,
                           double T,
                           double P,
                           double X,
                           short* basis_out,
                           double* amount_out,
                           short* phase_out);

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Moving values between the inlet and outlet slots of the working set (flows, pressure,
/// enthalpy, whole slots), scaling and flashing a slot, the entropy of a stream, and marking
/// streams and their units for recalculation. Slots are numbered from 1: +k inlet k, -k outlet k.
#pragma once

struct SBUFFER;

/// Carries the component flows and the total flow between inlet and outlet toward the side that
/// does not hold them; 1 when both hold different flows (automatic mode), else 0.
short fcopy(short inlet, short outlet);
/// Carries the pressure with outlet = inlet - dp toward the side that does not hold it; 0.
short pcopy(short inlet, short outlet, double dp);
/// Carries the enthalpy flow toward the side that does not hold it; 1 on a conflict, else 0.
short hcopy(short inlet, short outlet);
/// Scales the slot's flows, species and enthalpy; marks its flow as set by a scaler.
void sscale(short slot, double factor);
/// Completes the slot's state by the flash its given-value marks allow; 0, or 1 when the flash
/// did not converge (the slot is left as it was and not defined, and the run's warnings say so).
short xflash(short slot);
/// Copies inlet slot into outlet slot with the extensive values times factor; marks untouched.
void scopy(short inlet, short outlet, double factor);
/// The same from the outlet slot into the inlet slot.
void Reverse_scopy(short inlet, short outlet, double factor);
/// Entropy flow of the amounts comp at vapour fraction vf, T and P into S.
void sentropy(float* comp, double vf, double T, double P, float* S);
/// Converts an entered stream record to internal units: temperature, pressure and enthalpy from
/// the user's units (unless keep), the composition from its basis (mole, mass or liquid volume;
/// 10 added for the other entry form) and the total flow from its unit code (0..14) to mole
/// flows. Bad entries are reported by number and do not stop the conversion.
void usiconv(SBUFFER* rec, short keep);

namespace tav::net {
/// The mole flow [lbmol/h] of one unit of a standard vapour volume flow of the flow codes: 6
/// standard ft3 per hour (60 F, 1 atm), 13 normal m3 per hour (0 C, 1 atm), 14 million standard
/// ft3 per day; 0 for any other code.
double standardVapourMoleFlow(int code);
} // namespace tav::net
/// Marks the stream new and its source and destination units for recalculation.
void setnew(short stream);
/// setnew for every stream whose new mark is set.
void set_new_flags();

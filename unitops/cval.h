// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The control valve (unit type 58): it passes its flow and finds the outlet pressure, finds the
/// flow its opening passes between the inlet and outlet pressures (a flow scaler of the network),
/// or finds the opening for a given flow.
#pragma once

/// The valve core on a feed (component flows, T [R], P [psia], vapour fraction, enthalpy flow
/// [Btu/h]) with the parameter array spec (element 0 the status).
void cvalve(float* comp, double T, double P, double vfrac, double H, float* species, float* spec);
/// The position limited to [min, max] (the maximum only when above 0).
float Trim_Valve_Position(float position, float min, float max);
/// The control valve calculation on the working set.
void cval();
/// The mass flow [lb/h] that the control valve of the id finds by its own equation, at its
/// opening, for a feed at its inlet (component flows [lbmol/h], T [R], P [psia], vapour
/// fraction, enthalpy flow [Btu/h]): the flow its calculation stores; negative when it would run
/// backwards. Only a PID controller that moves it is given, at time zero, the output that holds
/// its opening, as the valve's own calculation does. A valve that the network rates, or that is
/// fed from a tray file, gives the flow it holds. 0 when the unit is no control valve. An outlet
/// pressure Pout above 0 [psia] rates the valve against it instead of the one it feels downstream.
double ControlValveFeedFlow(
    short valve, float* comp, double T, double P, double vfrac, double H, double Pout = 0.0);
/// The mass flow [lb/h] that the control valve of the id passes fully open at the state of its
/// inlet stream as last calculated, by its own equation; its characteristic table, where it has
/// one, is loaded. 0 where it cannot be rated so: no control valve, rated by the network or fed
/// from a tray file, its position overridden, no inlet contents, or no forward drop.
double ControlValveOpenFlow(short valve);
/// The mass flow [lb/h] that the control valve of the id passes at its opening as it stands, not
/// moved again towards its controller's output (shut by its override: none; opened by it: fully),
/// at the state of its inlet stream as last calculated, by
/// its own equation, whatever flow a network rating holds for it. 0 where it cannot be rated
/// so: no control valve, given its flow (mode 2), fed from a tray file, no inlet contents, or no
/// forward drop.
double ControlValveOpeningFlow(short valve);
/// The pressure [psia] the control valve of the id passes into where nothing upstream moves it:
/// the downstream pressure it is given (parameter 6), the unit parameter it names for it, else
/// what its outlet stream feels downstream; 0 where it has none, finds its outlet pressure from
/// a given flow (mode 2), or is rated by the network or fed from a tray file.
double ControlValveBackPressure(short valve);
/// Forgets which PID controllers had their bias set by a valve at time zero (they were given
/// none): called as a dynamic run starts from time zero, before any unit is calculated.
void ForgetControllerStarts();

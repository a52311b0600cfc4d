// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Product properties of petroleum streams from their distillation curve, gravity and viscosity.
/// Temperatures in R.
#pragma once

/// Specific gravity at 60 F of a stream: mass over standard liquid volume; 0 without volume.
float streamSpecificGravity(float* flows);

/// Flash point [R] from the D86 10 % point (leaves the stream's D86 curve in astm13); 0 when the
/// stream has no curve.
void flap(float* const flows, float* fp);
/// Pour point [R] from gravity, molecular weight and the viscosity at 100 F; 0 when negative.
void pour(float* const flows, float* pp);
/// Point correlations on the mean-average boiling point and the gravity; 0 for an empty stream.
float CloudPoint(float* flows);
float FreezingPoint(float* flows);
float SmokePoint(float* flows);
float CetaneIndex(float* flows);
float AnilinePoint(float* flows);
float RefractiveIndex(float* flows);

/// Writes the points of an assay property curve whose value is not 0 to the job's file of the
/// name and directory code ("%hd" count line, then "%e %e" lines); 0, or 1 when the file cannot
/// be opened.
short SaveCrudePropCurve(char* name, short dir, float* x, float* y, short n);
/// Reads at most n points of an assay property curve; the number read (0 without a file).
short ReadCrudePropCurve(char* name, short dir, float* x, float* y, short n);

/// Mass-average contents of the stream from the components' assay records; 0 for an empty stream.
float SulfurContent(float* flows);
float NitrogenContent(float* flows);
float NickelContent(float* flows);
float CarbonContent(float* flows);
float VanadiumContent(float* flows);
/// Volume-average group contents into value; status 1 when a significant pseudo-component lacks
/// its value (or the stream is empty), else 0.
short AromaticsContent(float* flows, float* value);
short NaphthenesContent(float* flows, float* value);
short OlefinsContent(float* flows, float* value);
/// Blended octane numbers by method (0 linear, 1 blending index, 2 interaction blending at the
/// additive level); status 1 when a significant pseudo-component lacks a number.
short ResearchOctaneNumber(short method, float* flows, double level, float* value);
short MotorOctaneNumber(short method, float* flows, double level, float* value);

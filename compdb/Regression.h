// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Regression support of the correlations: value and partial derivatives by each coefficient
/// (several forms return ln Y), start values and data preparation per property, and the reader
/// of the group-factor table.
#pragma once

class NkVector;
class NkBOOLVector;
class NkIntVector;

/// Sentinel of a value whose logarithm cannot be taken (the negative largest float).
inline constexpr double RegressionBig = 3.4028234663852886e38;

void CalcDippr100(
    const double& T, const NkVector& c, const NkBOOLVector& f, double& value, NkVector& d);
void CalcIGHC(
    const double& T, const NkVector& c, const NkBOOLVector& f, double& value, NkVector& d);
void CalcDippr101(
    const double& T, const NkVector& c, const NkBOOLVector& f, double& value, NkVector& d);
void CalcDippr102(
    const double& T, const NkVector& c, const NkBOOLVector& f, double& value, NkVector& d);
void CalcDippr103(
    const double& T, const NkVector& c, const NkBOOLVector& f, double& value, NkVector& d);
void CalcDippr104(
    const double& T, const NkVector& c, const NkBOOLVector& f, double& value, NkVector& d);
void CalcDippr105(
    const double& T, const NkVector& c, const NkBOOLVector& f, double& value, NkVector& d);
/// Coefficients (Tc, A, B, C, D, E).
void CalcDippr106(
    const double& T, const NkVector& c, const NkBOOLVector& f, double& value, NkVector& d);
void CalcDippr107(
    const double& T, const NkVector& c, const NkBOOLVector& f, double& value, NkVector& d);
/// Coefficients (Tc, A, B, C, D).
void CalcDippr114(
    const double& T, const NkVector& c, const NkBOOLVector& f, double& value, NkVector& d);
void CalcHenry(
    const double& T, const NkVector& c, const NkBOOLVector& f, double& value, NkVector& d);

// Start values for flagged coefficients (flag 1 becomes 2), order check of the temperatures and,
// for the logarithmic forms, ln of the values.
void DataPrepDSD(NkVector& c, NkIntVector& flags, NkVector& t, NkVector& y);
void DataPrepDLD(NkVector& c, NkIntVector& flags, NkVector& t, NkVector& y);
void DataPrepDVP(NkVector& c, NkIntVector& flags, NkVector& t, NkVector& y);
void DataPrepDHV(NkVector& c, NkIntVector& flags, NkVector& t, NkVector& y);
void DataPrepDSHC(NkVector& c, NkIntVector& flags, NkVector& t, NkVector& y);
void DataPrepDLHC(NkVector& c, NkIntVector& flags, NkVector& t, NkVector& y);
void DataPrepDIGHC(NkVector& c, NkIntVector& flags, NkVector& t, NkVector& y);
void DataPrepDLV(NkVector& c, NkIntVector& flags, NkVector& t, NkVector& y);
void DataPrepDVV(NkVector& c, NkIntVector& flags, NkVector& t, NkVector& y);
void DataPrepDLTC(NkVector& c, NkIntVector& flags, NkVector& t, NkVector& y);
void DataPrepDVTC(NkVector& c, NkIntVector& flags, NkVector& t, NkVector& y);
void DataPrepDST(NkVector& c, NkIntVector& flags, NkVector& t, NkVector& y);
void DataPrepHenry(NkVector& c, NkIntVector& flags, NkVector& t, NkVector& y);

/// Reads the group-factor table "YNREGCF" into 17 vectors, one entry per line; 0 when the file is
/// not found (the user is told its name).
int GetREGCFactors(NkVector& v1,
                   NkVector& v2,
                   NkVector& v3,
                   NkVector& v4,
                   NkVector& v5,
                   NkVector& v6,
                   NkVector& v7,
                   NkVector& v8,
                   NkVector& v9,
                   NkVector& v10,
                   NkVector& v11,
                   NkVector& v12,
                   NkVector& v13,
                   NkVector& v14,
                   NkVector& v15,
                   NkVector& v16,
                   NkVector& v17);

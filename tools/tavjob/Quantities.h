// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Values of a job description with an optional unit ("3MPa", "72kmol/h", "25C"), converted into
/// the engine's internal units through the engineering-unit tables.
#pragma once

#include <string>
#include <vector>

namespace tav::jobtool {

/// A number as written, with the unit text that followed it (empty when none did).
struct Quantity
{
    double value = 0.0;
    std::string unit;
};

/// Splits a token into its number and unit; false when the token does not start with a number.
bool splitQuantity(const std::string& token, Quantity& q);

/// The engineering-unit codes of the engine that a value with a unit may carry.
enum EngCode : short
{
    MoleRate = 1,
    Temperature = 2,
    DeltaT = 3,
    Pressure = 4,
    DeltaP = 5,
    HeatRate = 6,
    Power = 7,
    Area = 8,
    HeatTransferCoefficient = 9,
    MolarEnthalpy = 10,
    Length = 11,
    Diameter = 12,
    LiquidDensity = 13,
    MassRate = 16,
    CrudeRate = 17,
    CakeResistance = 18,
    LiquidVolume = 23,
    Velocity = 24,
    ReciprocalLength = 25,
    LiquidVolumeRate = 29,
    VapourVolumeRate = 30,
    Amount = 31,
    Heat = 33,
    FoulingFactor = 37,
    Time = 40,
    PressureDropPerLength = 43,
};

/// Converts q into the internal unit of the quantity with engineering-unit code `code` (R, psia,
/// psi, lbmol/h, lb/h, Btu/h, ft, in for diameters, ft2, lb/ft3, ft/s, Btu/h-ft2-F, h-ft2-F/Btu,
/// lb, Btu, h, Btu/lbmol, bbl/day, ft3, ft3/h, 1/ft, psi/100ft). A value without a unit is
/// taken as it is. mw (> 0) lets a mass flow stand for a mole flow. Returns false with `why` set
/// when the unit does not measure that quantity.
bool toInternal(const Quantity& q, short code, double mw, double& result, std::string& why);

/// The units the converter accepts for a code, for messages and the documentation.
std::string unitsOf(short code);

/// The engine's internal unit of a quantity code ("R", "psia", ...), empty for codes without one
/// known here.
std::string internalUnit(short code);

/// The short name of a quantity code ("temperature", "pressure difference", ...), empty for a
/// code without a name here (a plain number).
std::string quantityName(short code);

/// A quantity of a statement written without its unit: taken in the internal unit, which a job
/// of other units is told of when it is written.
struct UnitlessValue
{
    std::string line; ///< "job.txt, line 7"
    std::string what; ///< "utility 1 u", "pack 1 1 diameter"
    double value = 0.0;
    short code = 0;
};

/// Notes a quantity of the statement being read that carries no unit (0 is not noted: it stands
/// for "not given").
void noteUnitless(const std::string& what, double value, short code);
/// The line that the notes from now on are of.
void setUnitlessLine(const std::string& line);
/// The notes so far, handed over and cleared.
std::vector<UnitlessValue> takeUnitless();

} // namespace tav::jobtool

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous generation's engineering units: every value is held in one base unit per quantity
/// (R, psia, ft, lbmol, Btu, Btu/h ...) and converted to the unit option the user chose only where
/// it meets the user. A getter (Get...) converts a base value to an option's unit, a putter
/// (Put...) back; an option is an index into the quantity's unit list, and a negative option stands
/// for the job profile's current option of the quantity. Labels composed at run time live in
/// strings of the function that the next call overwrites: callers copy what they keep.
#pragma once

#include <string>

namespace vq4 {

/// One option of a factor-converted quantity: user value = base value x factor.
struct EUFactors
{
    const char* label;
    double factor;
};

/// One option of a function-converted quantity (temperature, pressure).
struct EUFunctions
{
    const char* label;
    double (*toBase)(const double&);
    double (*fromBase)(const double&);
};

/// One quantity of the unit table.
struct EUTable
{
    int id;
    unsigned nameId; ///< string 42001 + id: the display name
    int optionCount;
    double (*toBase)(const double&, int option);   ///< null where the quantity has no conversion
    double (*fromBase)(const double&, int option); ///< null likewise
    const char* (*labelOf)(int option);
    const char* keyword;
    const char* name;
};

/// The quantity ids of the table (0 to 56).
enum EUQuantity : int
{
    EUI_NO_UNITS = 0,
    EUI_STREAM_TIME,
    EUI_COMPONENT_FLOW,
    EUI_TOTAL_FLOW,
    EUI_REPORT_FLOW,
    EUI_TIME,
    EUI_THICKNESS,
    EUI_DIAMETER,
    EUI_LENGTH,
    EUI_INVERSE_LENGTH,
    EUI_VELOCITY,
    EUI_AREA,
    EUI_FLOW,
    EUI_MOLE,
    EUI_MASS,
    EUI_FLOW_RATE,
    EUI_MOLE_RATE,
    EUI_MASS_RATE,
    EUI_TEMPERATURE,
    EUI_DELTA_T,
    EUI_PRESSURE,
    EUI_DELTA_P,
    EUI_LIQ_VOL,
    EUI_LIQ_VOL_RATE,
    EUI_CRUDE_RATE,
    EUI_VAP_VOL,
    EUI_VAP_VOL_RATE,
    EUI_LIQ_DEN,
    EUI_SPECIFIC_VOLUME,
    EUI_VAP_DEN,
    EUI_HEAT,
    EUI_WORK,
    EUI_HEAT_RATE,
    EUI_POWER,
    EUI_SPECIFIC_ENTHALPY,
    EUI_MOLAR_SPECIFIC_ENTHALPY,
    EUI_MASS_SPECIFIC_ENTHALPY,
    EUI_SPECIFIC_HEAT,
    EUI_MOLAR_SPECIFIC_HEAT,
    EUI_MASS_SPECIFIC_HEAT,
    EUI_HEAT_TRANSFER_COEFF,
    EUI_THERMAL_CONDUCTIVITY,
    EUI_VISCOSITY,
    EUI_SURFACE_TENSION,
    EUI_SOLUBILITY,
    EUI_DIPOLE_MOMENT,
    EUI_FOULING_FACTOR,
    EUI_PACKING_DELTA_P,
    EUI_CAKE_RESISTANCE,
    EUI_HEAT_FLUX,
    EUI_INVERSE_AREA,
    EUI_INVERSE_LIQ_VOL,
    EUI_BATCH_VOL,
    EUI_ENTROPY,
    EUI_DYN_TIMEINTERVAL,
    EUI_CONCENTRATION,
    EUI_RHO_V2,
};

// ---- The table ----

int GetEUTableSize(); ///< 57
/// The row of a quantity; null for an id outside 0 to 56.
const EUTable* GetEUTableEntry(int id);
/// The quantity under whose id a profile stores the option of quantity id (itself for most).
int GetStoredQuantity(int id);
/// The row's label of the option; empty for an id outside the table.
const char* GetEUString(int id, int option);
/// The row's base-to-user conversion (the value unchanged where the row has none).
double GetUserValue(const double& value, int id, int option);
/// The row's user-to-base conversion (the value unchanged where the row has none).
double GetBaseValue(const double& value, int id, int option);
/// 0 for an empty text; else its leading number in the current unit of id, converted to base.
double GetBaseValue(const std::string& text, int id);
/// The value in the current unit of id, printed with format ("%g" when null) without leading
/// blanks; empty for 0 and for a value that is not a number.
void BuildUserString(std::string& out, const double& value, int id, const char* format);
void BuildUserString(std::string& out, const double& value, const char* format, int id);
/// The value printed with format ("%d" when null) without leading blanks; empty for 0.
void BuildUserString(std::string& out, int value, const char* format);
/// The id of the first row whose keyword is the text (case counts); 0 when none.
int GetUnitsIDFromName(const char* keyword);
/// The current option's label of the first row whose name is the text; null when none.
const char* GetUserUnitkitString(const std::string& name);

// ---- Quantities converted by a factor ----

double GetTime(const double& value, int option);
double PutTime(const double& value, int option);
const char* GetTimeStr(int option);
double GetDynTimeInterval(const double& value, int option);
double PutDynTimeInterval(const double& value, int option);
const char* GetDynTimeIntervalStr(int option);
double GetThickness(const double& value, int option);
double PutThickness(const double& value, int option);
const char* GetThicknessStr(int option);
double GetLength(const double& value, int option);
double PutLength(const double& value, int option);
const char* GetLengthStr(int option);
double GetVelocity(const double& value, int option);
double PutVelocity(const double& value, int option);
const char* GetVelocityStr(int option);
double GetArea(const double& value, int option);
double PutArea(const double& value, int option);
const char* GetAreaStr(int option);
double GetVolume(const double& value, int option);
double PutVolume(const double& value, int option);
const char* GetVolumeStr(int option);
double GetDeltaT(const double& value, int option);
double PutDeltaT(const double& value, int option);
const char* GetDeltaTStr(int option);
double GetDeltaP(const double& value, int option);
double PutDeltaP(const double& value, int option);
const char* GetDeltaPStr(int option);
double GetLiqVol(const double& value, int option);
double PutLiqVol(const double& value, int option);
const char* GetLiqVolStr(int option);
double GetLiqVolRate(const double& value, int option);
double PutLiqVolRate(const double& value, int option);
const char* GetActLiqVolRateStr(int option);
double GetCrudeRate(const double& value, int option);
double PutCrudeRate(const double& value, int option);
const char* GetCrudeRateStr(int option);
double GetVapVol(const double& value, int option);
double PutVapVol(const double& value, int option);
const char* GetVapVolStr(int option);
double GetVapVolRate(const double& value, int option);
double PutVapVolRate(const double& value, int option);
const char* GetActVapVolRateStr(int option);
double GetLiqDen(const double& value, int option);
double PutLiqDen(const double& value, int option);
const char* GetLiqDenStr(int option);
double GetVapDen(const double& value, int option);
double PutVapDen(const double& value, int option);
const char* GetVapDenStr(int option);
double GetRhoV2(const double& value, int option);
double PutRhoV2(const double& value, int option);
const char* GetRhoV2Str(int option);
double GetHeat(const double& value, int option);
double PutHeat(const double& value, int option);
const char* GetHeatStr(int option);
double GetWork(const double& value, int option);
double PutWork(const double& value, int option);
const char* GetWorkStr(int option);
double GetEntropy(const double& value, int option);
double PutEntropy(const double& value, int option);
const char* GetEntropyStr(int option);
double GetHTC(const double& value, int option);
double PutHTC(const double& value, int option);
const char* GetHTCStr(int option);
double GetFoulingFactor(const double& value, int option);
double PutFoulingFactor(const double& value, int option);
const char* GetFoulingFactorStr(int option);
double GetTC(const double& value, int option);
double PutTC(const double& value, int option);
const char* GetTCStr(int option);
double GetViscosity(const double& value, int option);
double PutViscosity(const double& value, int option);
const char* GetViscosityStr(int option);
double GetST(const double& value, int option);
double PutST(const double& value, int option);
const char* GetSTStr(int option);
double GetSolubility(const double& value, int option);
double PutSolubility(const double& value, int option);
const char* GetSolubilityStr(int option);
double GetDM(const double& value, int option);
double PutDM(const double& value, int option);
const char* GetDMStr(int option);
double GetPackingDP(const double& value, int option);
double PutPackingDP(const double& value, int option);
const char* GetPackingDPStr(int option);
double GetCakeR(const double& value, int option);
double PutCakeR(const double& value, int option);
const char* GetCakeRStr(int option);
double GetHeatFlux(const double& value, int option);
double PutHeatFlux(const double& value, int option);
const char* GetHeatFluxStr(int option);

double GetNoUnits(const double& value, int option);
double PutNoUnits(const double& value, int option);
const char* GetNoUnitsStr(int option);
int GetDynTimeIntervalIndex();

/// Diameters: base inch, the length table's units.
double GetDiameter(const double& value, int option);
double PutDiameter(const double& value, int option);
const char* GetDiameterStr(int option);
/// "per " and the direct quantity's label.
const char* GetInverseLengthStr(int option);
const char* GetInverseAreaStr(int option);
const char* GetInverseLiqVolStr(int option);
const char* GetInverseVolumeStr(int option);
/// Molar volume, base ft3/lbmol, by the liquid-density option.
const char* GetSpecificVolumeStr(int option);
const char* GetStdLiqVolRateStr(int option);
const char* GetStdVapVolRateStr(int option);

// ---- Temperature and pressure ----

double GetTemperature(const double& value, int option);
double PutTemperature(const double& value, int option);
const char* GetTemperatureStr(int option);
int GetTemperatureIndex();
double GetPressure(const double& value, int option);
double PutPressure(const double& value, int option);
const char* GetPressureStr(int option);
int GetPressureIndex();
/// " <label>" for column heads.
const std::string& GetBracketedTemperatureStr(int option);
const std::string& GetBracketedPressureStr(int option);
/// The pressure-difference label and "/100 ft" (options 0 to 2 and 11 to 14) or "/m".
const std::string& GetDPPerLengthStr(int option);

// ---- Amounts, flows and rates ----

/// Stores mw when above 0, else 0; the previous value.
double SetCurMW(const double& mw);
double GetCurMW();
class StreamDataArray;
/// The stream whose data convert total flows; the previous one.
StreamDataArray* SetCurStreamDataArray(StreamDataArray* streams);
StreamDataArray* GetCurStreamDataArray();

int GetFlowIndex(int option);
int GetMoleIndex(int option);
int GetMassIndex(int option);
const char* GetFlowStr(int option);
const char* GetMoleStr(int option);
const char* GetMassStr(int option);
double GetFlow(const double& value, const double& mw, int option);
double GetFlow(const double& value, int option);
double PutFlow(const double& value, const double& mw, int option);
double PutFlow(const double& value, int option);
double GetMole(const double& value, int option);
double PutMole(const double& value, int option);
double GetMass(const double& value, int option);
double PutMass(const double& value, int option);
double GetFlowRate(const double& value, const double& mw, int option, int timeOption);
double PutFlowRate(const double& value, const double& mw, int option, int timeOption);
double GetMoleRate(const double& value, int option, int timeOption);
double PutMoleRate(const double& value, int option, int timeOption);
double GetMassRate(const double& value, int option, int timeOption);
double PutMassRate(const double& value, int option, int timeOption);
const std::string& GetFlowRateStr(int option, int timeOption);
const std::string& GetMoleRateStr(int option, int timeOption);
const std::string& GetMassRateStr(int option, int timeOption);
int GetBatchTimeIndex();
int GetStreamTimeIndex();
const std::string& GetCompFlowRateStr(int option, int timeOption);
const std::string& GetTotalFlowRateStr(int option, int timeOption);
const std::string& GetReportFlowRateStr(int option, int timeOption);
int GetCompExtensiveFlowRateOpts();
int GetCompIntensiveFlowRateOpts();
int GetCompFlowRateOpts();
int GetTotalMassFlowRateOpts();
int GetTotalLiqVolFlowRateOpts();
int GetTotalVapVolFlowRateOpts();
int GetTotalFlowRateOpts();
/// Total stream flows through the current stream data array (the value unchanged without one).
double GetTotalFlowRate(const double& value, int option);
double PutTotalFlowRate(const double& value, int option);
const char* GetBatchVolStr(int option);

// ---- Energy rates and specific quantities ----

double GetHeatRate(const double& value, int option, int timeOption);
double PutHeatRate(const double& value, int option, int timeOption);
double GetPower(const double& value, int option, int timeOption);
double PutPower(const double& value, int option, int timeOption);
double GetStreamHeatRate(const double& value, int option, int timeOption);
double PutStreamHeatRate(const double& value, int option, int timeOption);
const char* GetHeatRateStr(int option, int timeOption);
const char* GetPowerStr(int option, int timeOption);
const char* GetStreamHeatRateStr(int option, int timeOption);
const std::string& GetBracketedStreamHeatRateStr(int option, int timeOption);
double GetSpecificEnthalpy(const double& value, const double& mw, int option);
double GetSpecificEnthalpy(const double& value, int option);
double PutSpecificEnthalpy(const double& value, const double& mw, int option);
double PutSpecificEnthalpy(const double& value, int option);
const char* GetSpecificEnthalpyStr(int option);
const char* GetMolarSpecificEnthalpyStr(int option);
const char* GetMassSpecificEnthalpyStr(int option);
double GetSpecificHeat(const double& value, const double& mw, int option);
double GetSpecificHeat(const double& value, int option);
double PutSpecificHeat(const double& value, const double& mw, int option);
double PutSpecificHeat(const double& value, int option);
const char* GetSpecificHeatStr(int option);
const char* GetMolarSpecificHeatStr(int option);
const char* GetMassSpecificHeatStr(int option);
int GetSpecificHeatIndex();
double GetConcentration(const double& value, const double& mw, int option);
double GetConcentration(const double& value, int option);
double PutConcentration(const double& value, const double& mw, int option);
double PutConcentration(const double& value, int option);
const char* GetConcentrationStr(int option);

} // namespace vq4

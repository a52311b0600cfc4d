// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// StreamDataArray: the whole data of one previous-generation stream, its items sorted by data ID
/// (identity, component flows, flow units, quantities), with typed access by quantity, the
/// stream's own flow units, the conversion of the whole array between internal and user units
/// and the normalisation done before every store.
#pragma once

#include "basekit/NkDataArray.h"
#include "basekit/NkVector.h"
#include "previous/streamkit4/StreamData.h"

#include <string>

namespace vq4 {

/// Density of water at standard conditions [lb/ft3].
constexpr double StdWaterDensity = 62.368;
/// Gas volume per lbmol at 32 F and 1 atm [ft3].
constexpr double StdGasVolume = 359.031944;
/// 60 F over 32 F in degrees Rankine.
constexpr double StdTemperatureRatio = 519.67 / 491.67;

class StreamDataArray : public NkDataArray
{
    TAV_DECLARE_SERIAL(StreamDataArray)

public:
    StreamDataArray();
    explicit StreamDataArray(const NkStream* stream);
    StreamDataArray(unsigned recID, int userID, const std::string& label);
    StreamDataArray(const StreamDataArray& other);
    /// Copies every item and the flash cache but keeps this array's own identity.
    StreamDataArray& operator=(const StreamDataArray& other);
    ~StreamDataArray() override;

    /// Copies the flash cache.
    void Init(const StreamDataArray& other);

    StreamID* GetStreamID();
    const StreamID* GetStreamID() const;
    /// Non-zero when nothing but the identity is held.
    int IsEmpty() const;

    /// @name Getters: 1 and the value when the item exists, else 0 and 0
    /// @{
    int GetStreamData(double& value, unsigned id) const;
    double GetStreamData(unsigned id) const;
    int GetCompFlowRate(double& value, unsigned compID) const;
    double GetCompFlowRate(unsigned compID) const;
    int GetMoleFlowRate(double& value, unsigned compID) const;
    double GetMoleFlowRate(unsigned compID) const;
    int GetTemperature(double& value) const;
    double GetTemperature() const;
    int GetPressure(double& value) const;
    double GetPressure() const;
    int GetMoleVaporFrac(double& value) const;
    double GetMoleVaporFrac() const;
    int GetHeatRate(double& value) const;
    double GetHeatRate() const;
    int GetTotalFlow(double& value) const;
    double GetTotalFlow() const;
    int GetMW(double& value) const;
    double GetMW() const;
    int GetSG(double& value) const;
    double GetSG() const;
    int GetTimeValue(double& value) const;
    double GetTimeValue() const;
    int GetSumOfCompFlows(double& value) const;
    double GetSumOfCompFlows() const;
    /// @}

    /// @name Setters
    /// A value of 0 (or an empty text) leaves the quantity absent and returns 0; a text is the
    /// user's and is stored as specified.
    /// @{
    int PutStreamData(unsigned id, const double& value, int specified);
    int PutStreamData(unsigned id, const std::string& text);
    int PutCompFlowRate(unsigned compID, const double& value);
    int PutCompFlowRate(unsigned compID, const std::string& text);
    int PutTemperature(const double& value);
    int PutTemperature(const std::string& text);
    int PutPressure(const double& value);
    int PutPressure(const std::string& text);
    /// Always stores the value, 0 included.
    int PutMoleVaporFrac(const double& value);
    int PutMoleVaporFrac(const std::string& text);
    int PutHeatRate(const double& value);
    int PutHeatRate(const std::string& text);
    int PutTotalFlow(const double& value);
    int PutTotalFlow(const std::string& text);
    /// @}

    /// @name Flow units
    /// @{
    int GetSavedFlowUnits(int& total, int& comp) const;
    int GetFlowUnits(int& total, int& comp) const;
    int GetTotalFlowUnits(int& total) const;
    int GetCompFlowUnits(int& comp) const;
    int GetBatchStreamFlowUnits(int& total, int& comp) const;
    int GetBatchStreamTotalFlowUnits(int& total) const;
    int SaveNewFlowUnits(int total, int comp);
    int PutFlowUnits(int total, int comp);
    int PutTotalFlowUnits(int total);
    int PutCompFlowUnits(int comp);
    int PutBatchStreamFlowUnits(int total, int comp);
    int PutBatchStreamTotalFlowUnits(int total);
    /// @}

    /// @name Whole-array conversions
    /// @{
    void ToUser();
    void ToBase();
    double GetTotalFlowRate(const double& value, int option) const;
    double PutTotalFlowRate(const double& value, int option) const;
    void ReconcileStream(int flags);
    int AdjustTotalFlowRate(double newTotal);
    /// Sets one value given in user units (the profile's flow-rate unit for flows): 65006 the
    /// total flow (the components and the heat rate scaled with it), a component id its flow,
    /// 65002 to 65005 and 65007 to 65010 that quantity, each as specified; other ids change
    /// nothing. The array ends in internal units with its own flow units; 1.
    int UpdateWithUserVal(unsigned id, const double& value);
    /// @}

    /// @name Component quantities
    /// @{
    int GetMassFlowRate(double& value, unsigned compID) const;
    double GetMassFlowRate(unsigned compID) const;
    int GetStdLiqVol(double& value, unsigned compID) const;
    double GetStdLiqVol(unsigned compID) const;
    int GetStdVapVol(double& value, unsigned compID) const;
    double GetStdVapVol(unsigned compID) const;
    int GetMoleFrac(double& value, unsigned compID) const;
    double GetMoleFrac(unsigned compID) const;
    int GetMassFrac(double& value, unsigned compID) const;
    double GetMassFrac(unsigned compID) const;
    int GetStdLiqVolFrac(double& value, unsigned compID) const;
    double GetStdLiqVolFrac(unsigned compID) const;
    int GetStdVapVolFrac(double& value, unsigned compID) const;
    double GetStdVapVolFrac(unsigned compID) const;
    int GetMolePercent(double& value, unsigned compID) const;
    double GetMolePercent(unsigned compID) const;
    int GetMassPercent(double& value, unsigned compID) const;
    double GetMassPercent(unsigned compID) const;
    int GetStdLiqVolPercent(double& value, unsigned compID) const;
    double GetStdLiqVolPercent(unsigned compID) const;
    int GetStdVapVolPercent(double& value, unsigned compID) const;
    double GetStdVapVolPercent(unsigned compID) const;
    int GetMolePPM(double& value, unsigned compID) const;
    double GetMolePPM(unsigned compID) const;
    int GetMassPPM(double& value, unsigned compID) const;
    double GetMassPPM(unsigned compID) const;
    int GetStdLiqVolPPM(double& value, unsigned compID) const;
    double GetStdLiqVolPPM(unsigned compID) const;
    int GetStdVapVolPPM(double& value, unsigned compID) const;
    double GetStdVapVolPPM(unsigned compID) const;
    /// @}

    /// @name Stream totals
    /// @{
    double GetTotalMoleRate() const;
    double GetTotalMassRate() const;
    double GetTotalStdLiqVol() const;
    double GetTotalStdVapVol() const;
    /// @}

    /// The component's flow in a report-flow option of the profile (-1: the current one).
    double GetCFRUserUnits(unsigned compID, int option) const;
    /// Any stream value by id: component ids and items below 65200, the stream value ids above.
    int GetStreamValue(double& value, unsigned id) const;
    double GetStreamValue(unsigned id) const;

    /// Writes to the message window which values changed since old, the array of the previous
    /// pass, or that the stream has converged.
    void MsgWinReport(const StreamDataArray* old, unsigned pass) const;

    /// @name Properties from a flash
    /// The first phase-dependent property runs one temperature-pressure flash of the stream and
    /// keeps its phase split; every property is computed from that split in internal units and
    /// is 0 when it cannot be computed (a failed flash, an empty phase).
    /// @{
    /// Computes the flash cache once: 1 when flash data are available, 0 when the flash failed
    /// (a stream without a temperature or a pressure above 0 is not flashed and counts as failed).
    int InitFlashData() const;
    /// The component mole flows by position in the job's component list (0 for components
    /// without a flow); a new array owned by the caller, null when the job has no components.
    float* BuildCompMoleFlowRateArray() const;
    /// Pseudo-critical temperature and pressure and the mean acentric factor of the flows: 1
    /// when every component has its critical data, else 0 (the values are set either way); 0
    /// without any flow.
    int CalcCritVals(double& tc, double& pc, double& omega) const;

    double GetTotalActVol() const;
    double GetTotalActDensity() const;
    double GetTotalEntropy() const;
    double GetTotalGrossHVal() const;
    double GetTotalNetHVal() const;
    double GetTotalReidVP() const;
    double GetTotalFlashPoint() const;
    double GetTotalPourPoint() const;
    double GetTotalMassVaporFrac() const;
    double GetTotalPH() const;
    double GetTotalTC() const;
    double GetTotalPC() const;
    double GetTotalAPIG() const;

    double GetLiqMoleRate() const;
    double GetLiqMassRate() const;
    double GetLiqStdLiqVol() const;
    double GetLiqStdVapVol() const;
    double GetLiqActVol() const;
    double GetLiqActDensity() const;
    double GetLiqMW() const;
    double GetLiqEnthalpy() const;
    double GetLiqEntropy() const;
    double GetLiqCp() const;
    double GetLiqCv() const;
    double GetLiqZFactor() const;
    double GetLiqViscosity() const;
    double GetLiqThermalConductivity() const;
    double GetLiqSurfaceTension() const;

    double GetVapMoleRate() const;
    double GetVapMassRate() const;
    double GetVapStdLiqVol() const;
    double GetVapStdVapVol() const;
    double GetVapActVol() const;
    double GetVapActDensity() const;
    double GetVapMW() const;
    double GetVapEnthalpy() const;
    double GetVapEntropy() const;
    double GetVapCp() const;
    double GetVapCv() const;
    double GetVapCpCv() const;
    double GetVapCpCvIdeal() const;
    double GetVapZFactor() const;
    double GetVapViscosity() const;
    double GetVapThermalConductivity() const;
    /// @}

    /// @name The flash cache
    /// Filled by the first request of a phase-dependent property and kept, whether the flash
    /// succeeded or failed, until the array is destroyed; copies take it with them.
    /// @{
    mutable int m_flashDone = 0;
    mutable int m_flashFailed = 0;
    mutable double m_liqMoles = 0.0;
    mutable double m_vapMoles = 0.0;
    mutable double m_ionSum = 0.0;
    mutable double m_liqEnthalpy = 0.0;
    mutable double m_vapEnthalpy = 0.0;
    mutable NkVector m_liq1Flows;
    mutable NkVector m_liq2Flows;
    mutable NkVector m_liqFlows;
    mutable NkVector m_vapFlows;
    mutable NkVector m_ionFlows;
    /// @}

private:
    const StreamData* valueItem(unsigned id) const;
    int getValue(double& value, unsigned id) const;
    int putDouble(unsigned id, const double& value);
    int putText(unsigned id, const std::string& text);
    /// Fraction of the component by the basis (0 moles, 1 mass, 2 standard liquid volume).
    int fraction(double& value, unsigned compID, int basis) const;
};

/// Molecular weight of a component from the database (0 when unknown).
double componentMW(unsigned compID);
/// Specific gravity of a component from the database, estimated when the database has none.
double componentSG(unsigned compID);

} // namespace vq4

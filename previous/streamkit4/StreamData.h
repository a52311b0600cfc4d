// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The data items of a previous-generation stream: its identity (StreamID), one value item per
/// stream quantity (StreamData and its subclasses) and its flow units (StreamFlowUnits), each with
/// its data ID, archive form, comparison tolerance and line of the recycle report; and the look-up
/// of the drawn streams of the open flowsheet.
#pragma once

#include "basekit/NkData.h"

#include <string>

namespace vq4 {

class NkStream;
class NkStreamList;
class StreamDataArray;

/// Data IDs of the stream items.
enum StreamDataID : unsigned
{
    StreamIDDataID = 0,
    MaxCompDataID = 10000, ///< component flows have the component id, 1 to 10000
    StreamFlowUnitsID = 65001,
    StreamTemperatureID = 65002,
    StreamPressureID = 65003,
    StreamVaporFracID = 65004,
    StreamHeatRateID = 65005,
    StreamTotalFlowID = 65006,
    StreamMWID = 65007,
    StreamSGID = 65008,
    StreamTimeValueID = 65009,
    StreamSumOfCompFlowsID = 65010,
};

/// Which stream the data belong to: record id, user id, label and store flags.
class StreamID : public NkData
{
    TAV_DECLARE_SERIAL(StreamID)

public:
    StreamID();
    explicit StreamID(const NkStream* stream);
    StreamID(unsigned recID, int userID, const std::string& label);
    StreamID(const StreamID& other);
    StreamID& operator=(const StreamID& other);
    ~StreamID() override;

    NkObject* Clone() const override;
    /// Data IDs, then user id, record id and flags, then the labels.
    int Compare(const NkObject* other) const override;
    void Serialize(CArchive& ar) override;

    unsigned m_recID = 0;
    int m_userID = 0;
    std::string m_label;
    /// Bit 0 is carried into the engine's stream record; bit 1 asks a store to rebuild the total.
    int m_flags = 0;
};

/// One stream quantity in the previous engine's internal units (R, psia, lbmol/h, Btu/h).
class StreamData : public NkData
{
    TAV_DECLARE_SERIAL(StreamData)

public:
    StreamData();
    StreamData(unsigned id, const double& value, int specified);
    StreamData(const StreamData& other);
    StreamData& operator=(const StreamData& other);
    ~StreamData() override;

    NkObject* Clone() const override;
    /// Data IDs first; values equal within GetTolerance (relative) compare 0.
    int Compare(const NkObject* other) const override;
    void Serialize(CArchive& ar) override;

    /// Writes this item's line of the recycle-convergence report against the old item.
    virtual void MsgWinReport(const StreamData* old) const;
    /// The relative tolerance of Compare; the largest single-precision value here.
    virtual double GetTolerance() const;
    /// Converts the value from user to internal units in place (temperature, pressure and heat
    /// rate only).
    virtual void ToBase();
    /// Converts the value from internal to user units in place.
    virtual void ToUser();

    double GetValue() const { return m_value; }
    void SetValue(const double& value) { m_value = static_cast<float>(value); }
    int IsSpecified() const { return m_specified; }

protected:
    /// The report line with label, the old value and this value.
    void reportLine(const std::string& label, const StreamData* old) const;

    float m_value = 0.0f;
    /// 1 when the user gave the value.
    int m_specified = 0;
};

// The stream quantities. Each has the constructor from value and specified flag.
#define TAV_STREAM_VALUE_CLASS(cls)                                                                \
    class cls : public StreamData                                                                  \
    {                                                                                              \
        TAV_DECLARE_SERIAL(cls)                                                                    \
                                                                                                   \
    public:                                                                                        \
        cls();                                                                                     \
        cls(const double& value, int specified);                                                   \
        NkObject* Clone() const override;                                                          \
        void Serialize(CArchive& ar) override;                                                     \
        void MsgWinReport(const StreamData* old) const override;                                   \
        double GetTolerance() const override;                                                      \
        void ToBase() override;                                                                    \
        void ToUser() override;                                                                    \
    };

TAV_STREAM_VALUE_CLASS(StreamTemperature)
TAV_STREAM_VALUE_CLASS(StreamPressure)
TAV_STREAM_VALUE_CLASS(StreamVaporFrac)
TAV_STREAM_VALUE_CLASS(StreamHeatRate)
TAV_STREAM_VALUE_CLASS(StreamTotalFlow)
TAV_STREAM_VALUE_CLASS(StreamMW)
TAV_STREAM_VALUE_CLASS(StreamSG)
TAV_STREAM_VALUE_CLASS(StreamTimeValue)
TAV_STREAM_VALUE_CLASS(StreamSumOfCompFlows)

#undef TAV_STREAM_VALUE_CLASS

/// Mole flow of one component; the data ID is the component id.
class StreamCompFlow : public StreamData
{
    TAV_DECLARE_SERIAL(StreamCompFlow)

public:
    StreamCompFlow();
    StreamCompFlow(unsigned compID, const double& value, int specified);
    NkObject* Clone() const override;
    /// As StreamData, and also equal when the difference is below the tolerance squared.
    int Compare(const NkObject* other) const override;
    void Serialize(CArchive& ar) override;
    void MsgWinReport(const StreamData* old) const override;
    double GetTolerance() const override;
};

/// The flow units chosen for the stream: total-flow and component-flow options.
class StreamFlowUnits : public NkData
{
    TAV_DECLARE_SERIAL(StreamFlowUnits)

public:
    StreamFlowUnits();
    StreamFlowUnits(int totalOption, int compOption);
    StreamFlowUnits(const StreamFlowUnits& other);
    StreamFlowUnits& operator=(const StreamFlowUnits& other);
    ~StreamFlowUnits() override;

    NkObject* Clone() const override;
    int Compare(const NkObject* other) const override;
    void Serialize(CArchive& ar) override;

    int m_totalOption = 0;
    int m_compOption = 0;
};

/// What the stream classes need of the drawn streams, filled by the flowsheet library when it
/// loads (it links this library, not the other way round).
struct StreamObjectHooks
{
    unsigned (*recID)(const NkStream*) = nullptr;
    int (*userID)(const NkStream*) = nullptr;
    std::string (*label)(const NkStream*) = nullptr;
    /// Hands the stream its data, so that its drawn label and values follow them.
    void (*setProperties)(NkStream*, StreamDataArray*) = nullptr;
    /// The stream list of the flowsheet being worked on, or null.
    NkStreamList* (*streamList)() = nullptr;
    NkStream* (*findByUserID)(NkStreamList*, unsigned) = nullptr;
    NkStream* (*findByRecID)(NkStreamList*, unsigned) = nullptr;
};

void setStreamObjectHooks(const StreamObjectHooks& hooks);
const StreamObjectHooks& streamObjectHooks();

/// The stream list of the run view's flowsheet, else of the loaded flowsheet; null when none.
NkStreamList* GetStreamList();
NkStream* FindStreamByUserID(unsigned userID);
NkStream* FindStreamByRecID(unsigned recID);

} // namespace vq4

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A stream's state for the thermo library's equation-of-state tools: its temperature, pressure,
/// vapour fraction, heat rate and total flow as stored and in K, bar and J/h, and one entry per
/// component with its flow, mole fraction, reduced temperature and property data; and the
/// group-contribution sums over the group factors file.
#pragma once

#include "platform/Object.h"

#include <functional>
#include <vector>

class CompPPData;
class NkIntVector;
class NkObArray;

namespace vq4 {

/// One stored value of a stream: its item id (a component id 1 to 10000, or 65002 temperature,
/// 65003 pressure, 65004 vapour fraction, 65005 heat rate, 65006 total flow), value and flag.
struct StreamStateItem
{
    unsigned id;
    float value;
    int flag;
};

/// Reads a stream's stored values in item-id order; false when the stream has none. The job's
/// stream store (`StreamInput`, its `LoadData` of the record) answers unless a caller sets
/// another source.
using StreamStateSource = std::function<bool(unsigned streamRecID, std::vector<StreamStateItem>&)>;
StreamStateSource& GetStreamStateSource();

class StreamStateComp : public CObject
{
public:
    StreamStateComp(unsigned compID, double flow, double moleFraction, double storedTemperature);

    unsigned compID;
    double flow;
    double moleFraction;
    double reducedTemperature;
    int position;
    CompPPData* record; ///< not owned
};

class StreamState : public CObject
{
public:
    explicit StreamState(unsigned streamRecID);
    ~StreamState() override;
    StreamState(const StreamState&) = delete;
    StreamState& operator=(const StreamState&) = delete;

    void Load(unsigned streamRecID);
    StreamStateComp* FindComp(unsigned compID) const;
    int GetCount() const;
    StreamStateComp* GetComp(int i) const;

    NkObArray* components = nullptr; ///< owned
    unsigned flags = 0;
    double temperature = 0, temperatureK = 0;
    double pressure = 0, pressureBar = 0;
    double vaporFraction = 0;
    double heatRate = 0, heatRateJ = 0;
    double totalFlow = 0;
};

/// first = 1000 / (0.5 + 66 / S^0.5 + 1000 / (S + 158)) with S the count-weighted sum of the
/// seventh factor, second the count-weighted sum of the ninth; 0 (outputs untouched) without
/// readable factors or for S not above 0.
int UseREGCFactors(double& first, double& second, const NkIntVector& groupCounts);

} // namespace vq4

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// One curve of a property-versus-temperature plot: the property's evaluation over its
/// coefficient record, its title, unit, factor and temperature range.
#pragma once

#include "basekit/NkData.h"

#include <memory>
#include <string>

class Nkv;

namespace vq4 {

/// Evaluates a property from its coefficient record at a temperature [K] (Tc [K] for the
/// equations that need it).
using PlotPPFunction = double (*)(const Nkv* record, const double& TK, const double& TcK);

/// A property plot's item, keyed by the property's data id.
class PlotPPData : public NkData
{
public:
    /// Copies the record.
    PlotPPData(unsigned dataID, PlotPPFunction function, const Nkv* record);
    PlotPPData(const PlotPPData& other);
    PlotPPData& operator=(const PlotPPData&) = delete;
    ~PlotPPData() override;
    NkObject* Clone() const override;
    /// The title's string.
    void GetString(std::string& out, const std::string& format) const override;

    /// The property at TK in the user's unit (the function's value times the factor).
    double Evaluate(double TK) const;
    const Nkv* GetRecord() const { return m_record.get(); }
    PlotPPFunction GetFunction() const { return m_function; }

    int plotKind = 0;
    unsigned pointCount = 21; ///< points of the curve (the range dialog lets the user change it)
    unsigned nameStringId = 0;
    unsigned compID = 0;
    std::string compName;
    std::string unitLabel;
    double unitFactor = 1.0;
    double minTK = 0.0;
    double maxTK = 0.0;
    double tCritical = 0.0;

private:
    PlotPPFunction m_function;
    std::unique_ptr<Nkv> m_record;
};

} // namespace vq4

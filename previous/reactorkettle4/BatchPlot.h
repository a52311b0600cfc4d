// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// What the batch reactor's live plot and its history plots share: one plotted value, the
/// curve tables of the reactor, its jackets and external coils and its internal coils (the flag
/// item that chooses a curve, the item that holds its value, its label and unit kind), and the
/// unit labels of the curve names and axis titles.
#pragma once

#include "basekit/NkObject.h"

#include <string>

namespace vq4 {

/// One value of a plot step: the curve number (1 for the first value of a step), the value and,
/// at the step that creates the plot, the curve's name.
class PlotValue : public NkObject
{
public:
    PlotValue(int curve, double value, std::string name)
        : m_Curve(curve)
        , m_Value(value)
        , m_Name(std::move(name))
    {}
    ~PlotValue() override;

    int m_Curve = 0;
    double m_Value = 0.0;
    std::string m_Name;
};

/// One row of a curve table.
struct BatchCurveRow
{
    unsigned flag;  ///< the item whose presence chooses the curve
    unsigned value; ///< the item that holds its value
    const char* label;
    int unitKind;
};

/// The reactor's rows (row 15 is the composition row, rows 20 and 21 are computed masses), the
/// jacket and external-coil rows and the internal-coil rows; the exchanger labels take the
/// exchanger's number.
extern const BatchCurveRow BatchReactorCurves[24];
extern const BatchCurveRow BatchJacketCurves[12];
extern const BatchCurveRow BatchIntCoilCurves[11];
/// The index of the composition row among the reactor rows.
constexpr int BatchCompositionRow = 15;

/// The label of the current engineering unit of a unit kind (empty for a kind without one).
void UnitLabel(int unitKind, std::string& label);
/// The label that follows a component's name on a composition curve of the mode (0 to 9).
void CompositionUnitLabel(std::string& label, int mode);
/// An exchanger row's label with its number.
std::string BatchExchangerLabel(const char* format, unsigned number);

} // namespace vq4

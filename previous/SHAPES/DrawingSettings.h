// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The seven program-wide drawing settings of the previous generation: the pen and fill of new
/// shapes and streams, the grid, the ID tags and the labels of streams and unit operations. Each
/// is read from the profile the first time it is asked for and written back when it is set.
#pragma once

#include "basekit/DI_Gdi.h"
#include "basekit/NkPaintBox.h"
#include "platform/Object.h"

namespace vq4 {

/// The look of ID tags and the numbering of a resequencing.
class NkIDVals : public CObject
{
public:
    NkIDVals();
    NkIDVals(COLORREF color, int startID, int increment, int size);
    NkIDVals(const NkIDVals& other);
    NkIDVals& operator=(const NkIDVals& other);
    ~NkIDVals() override;

    COLORREF m_color;
    int m_startID;
    int m_increment;
    /// Height of the tag in logical units.
    int m_size;
};

/// The look of labels.
class NkLabelVals : public CObject
{
public:
    NkLabelVals();
    NkLabelVals(COLORREF color, BOOL transparent, BOOL frame, int size);
    NkLabelVals(const NkLabelVals& other);
    NkLabelVals& operator=(const NkLabelVals& other);
    ~NkLabelVals() override;

    COLORREF m_color;
    BOOL m_transparent;
    BOOL m_frame;
    int m_size;
};

/// The grid: its fill pattern holds the spacing (32 when the profile gives none).
const NkPaintBox& GetGridVals();
void SetGridVals(const NkPaintBox& vals);
const NkPaintBox& GetShapeVals();
void SetShapeVals(const NkPaintBox& vals);
const NkPaintBox& GetStreamVals();
void SetStreamVals(const NkPaintBox& vals);
const NkIDVals& GetStreamIDVals();
void SetStreamIDVals(const NkIDVals& vals);
const NkIDVals& GetUnitOpIDVals();
void SetUnitOpIDVals(const NkIDVals& vals);
const NkLabelVals& GetStreamLabelVals();
void SetStreamLabelVals(const NkLabelVals& vals);
const NkLabelVals& GetUnitOpLabelVals();
void SetUnitOpLabelVals(const NkLabelVals& vals);

} // namespace vq4

namespace tav {
/// Puts the seven settings back to their built-in values, not loaded (for tests).
void resetDrawingSettings();
} // namespace tav

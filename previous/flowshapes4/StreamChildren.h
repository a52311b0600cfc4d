// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The tags drawn beside a stream: its id, its label and its flow rate, temperature and pressure,
/// each sizing itself from its text and drawing it in a frame.
#pragma once

#include "previous/SHAPES/NkShape.h"
#include "previous/flowshapes4/TagChild.h"

#include <string>

namespace vq4 {

class NkStream;

class NkStreamChild;
extern template class NkTagChild<NkStream, NkStreamChild>;

class NkStreamChild : public NkTagChild<NkStream, NkStreamChild>
{
    TAV_DECLARE_SERIAL(NkStreamChild)

public:
    NkStreamChild();
    NkStreamChild(const NkPaintBox& box, NkStream* stream);
    NkStreamChild(const NkStreamChild& other);
    NkStreamChild& operator=(const NkStreamChild& other);
    ~NkStreamChild() override;

    /// The parent stream's tool tip.
    void GetToolTipText(char* text) const override;

protected:
    /// Horizontal growth in units of h/4 on each side (2 for ids and values, 4 for labels).
    virtual int growth() const { return 2; }
    int growthX() const override { return growth(); }
};

class NkStreamID : public NkStreamChild
{
    TAV_DECLARE_SERIAL(NkStreamID)

public:
    NkStreamID();
    NkStreamID(const NkPaintBox& box, NkStream* stream);
    NkObject* Clone() const override;
    void Serialize(CArchive& ar) override;
    void BuildGraphicsEditPopupMenu(NkPopupMenu& menu) const override;
    void BuildSimulationPopupMenu(NkPopupMenu& menu) const override;

protected:
    void DrawShape(CDC* dc, const CRect& drawExtent, const CRect& transformRect) override;
    std::string tagText() const override;
    int textSize() const override;
    COLORREF tagColor() const override;
};

class NkStreamLabel : public NkStreamChild
{
    TAV_DECLARE_SERIAL(NkStreamLabel)

public:
    NkStreamLabel();
    NkStreamLabel(const NkPaintBox& box, NkStream* stream);
    NkObject* Clone() const override;
    void Serialize(CArchive& ar) override;
    void BuildGraphicsEditPopupMenu(NkPopupMenu& menu) const override;
    void BuildSimulationPopupMenu(NkPopupMenu& menu) const override;

protected:
    void DrawShape(CDC* dc, const CRect& drawExtent, const CRect& transformRect) override;
    std::string tagText() const override;
    int textSize() const override;
    COLORREF tagColor() const override;
    int growth() const override { return 4; }
};

/// The common base of the value tags.
class NkStreamValue : public NkStreamChild
{
    TAV_DECLARE_SERIAL(NkStreamValue)

public:
    NkStreamValue();
    NkStreamValue(const NkPaintBox& box, NkStream* stream);
    NkObject* Clone() const override;
    void Serialize(CArchive& ar) override;

protected:
    /// The value shown in user units with the unit's text, through the settings' format when it
    /// is a safe one.
    static std::string valueText(const std::string& format, double value, const char* unit);
    /// Stores new values through update (false when they are the old ones) and resizes.
    template <class F>
    void changeValues(F update);
};

class NkStreamPressure : public NkStreamValue
{
    TAV_DECLARE_SERIAL(NkStreamPressure)

public:
    NkStreamPressure();
    NkStreamPressure(const NkPaintBox& box, NkStream* stream, const double& value);
    NkObject* Clone() const override;
    void Serialize(CArchive& ar) override;
    void SetPressure(const double& value);
    double GetPressure() const { return pressure; }

protected:
    void DrawShape(CDC* dc, const CRect& drawExtent, const CRect& transformRect) override;
    std::string tagText() const override;
    int textSize() const override;
    COLORREF tagColor() const override;

private:
    double pressure = 0.0;
};

class NkStreamTemperature : public NkStreamValue
{
    TAV_DECLARE_SERIAL(NkStreamTemperature)

public:
    NkStreamTemperature();
    NkStreamTemperature(const NkPaintBox& box, NkStream* stream, const double& value);
    NkObject* Clone() const override;
    void Serialize(CArchive& ar) override;
    void SetTemperature(const double& value);
    double GetTemperature() const { return temperature; }

protected:
    void DrawShape(CDC* dc, const CRect& drawExtent, const CRect& transformRect) override;
    std::string tagText() const override;
    int textSize() const override;
    COLORREF tagColor() const override;

private:
    double temperature = 0.0;
};

class NkStreamFlowRate : public NkStreamValue
{
    TAV_DECLARE_SERIAL(NkStreamFlowRate)

public:
    NkStreamFlowRate();
    NkStreamFlowRate(const NkPaintBox& box,
                     NkStream* stream,
                     const double& flowRate,
                     const double& molWeight);
    NkObject* Clone() const override;
    void Serialize(CArchive& ar) override;
    void SetFlowRate(const double& flowRate, const double& molWeight);
    double GetFlowRate() const { return flowRate; }
    double GetMolWeight() const { return molWeight; }

protected:
    void DrawShape(CDC* dc, const CRect& drawExtent, const CRect& transformRect) override;
    std::string tagText() const override;
    int textSize() const override;
    COLORREF tagColor() const override;

private:
    double flowRate = 0.0;
    double molWeight = 0.0;
};

/// The format of the value tags: the settings' own when it holds exactly one number conversion,
/// at most followed by one text conversion, else "%.4g".
std::string safeValueFormat(const std::string& format);

} // namespace vq4

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stream tags: sizes from their texts, frames and texts, popup menus.
#include "previous/flowshapes4/StreamChildren.h"

#include "basekit/BaseStrings.h"
#include "platform/Archive.h"
#include "previous/SHAPES/DrawingSettings.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/flowshapes4/FlowSwitches.h"
#include "previous/flowshapes4/NkStream.h"
#include "previous/flowshapes4/TagDrawing.h"
#include "previous/unitkit4/EUConvert4.h"

#include <cctype>
#include <cstdint>

namespace vq4 {

// ---- NkStreamChild ----

template class NkTagChild<NkStream, NkStreamChild>;

TAV_IMPLEMENT_SERIAL(NkStreamChild, NkHollow, 1)

NkStreamChild::NkStreamChild() = default;

NkStreamChild::NkStreamChild(const NkPaintBox& box, NkStream* stream)
    : NkTagChild(box)
{
    // Registers the tag with the stream as a child and copies the stream's record id. With a null
    // stream the tag stays an orphan with record id 0.
    SetParent(stream);
}

// A copy takes over the parent's record id but has no parent and is in no stream's child list
// until SetParent is called.
NkStreamChild::NkStreamChild(const NkStreamChild& other) = default;

NkStreamChild& NkStreamChild::operator=(const NkStreamChild& other) = default;

NkStreamChild::~NkStreamChild()
{
    // The template's destructor does not detach the tag, so it is done here; otherwise the stream
    // would keep a pointer to a destroyed tag.
    Orphanize();
}

void NkStreamChild::GetToolTipText(char* text) const
{
    if (parent)
        parent->GetToolTipText(text);
    else
        NkHollow::GetToolTipText(text);
}

// ---- NkStreamID ----

TAV_IMPLEMENT_SERIAL(NkStreamID, NkStreamChild, 1)

NkStreamID::NkStreamID() = default;

NkStreamID::NkStreamID(const NkPaintBox& box, NkStream* stream)
    : NkStreamChild(box, stream)
{
    // Must run in this constructor and not in NkStreamChild's: virtual calls made while a base is
    // being constructed stay in that base, so the tag would be sized from an empty text and the
    // size 64.
    placeAtParent();
}

// The template's Clone would make a plain NkStreamChild, so a tag class needs its own to keep its
// type. The copy is an orphan owned by the caller.
NkObject* NkStreamID::Clone() const
{
    return new NkStreamID(*this);
}

void NkStreamID::Serialize(CArchive& ar)
{
    NkStreamChild::Serialize(ar);
}

std::string NkStreamID::tagText() const
{
    return idText();
}

int NkStreamID::textSize() const
{
    return tav::idSize(GetStreamIDVals());
}

COLORREF NkStreamID::tagColor() const
{
    return tav::idColor(GetStreamIDVals());
}

void NkStreamID::DrawShape(CDC* dc, const CRect& r, const CRect&)
{
    // The switch is tested at each drawing; when it is off the tag draws nothing but keeps its
    // extent and its parent.
    if (GetStreamIDSwitch())
        drawIDTag(dc, r, tav::TagFrame::Rectangle);
}

void NkStreamID::BuildGraphicsEditPopupMenu(NkPopupMenu& menu) const
{
    buildTagMenu(menu, 42876, 43654);
}

void NkStreamID::BuildSimulationPopupMenu(NkPopupMenu& menu) const
{
    BuildGraphicsEditPopupMenu(menu);
}

// ---- NkStreamLabel ----

TAV_IMPLEMENT_SERIAL(NkStreamLabel, NkStreamChild, 1)

NkStreamLabel::NkStreamLabel() = default;

NkStreamLabel::NkStreamLabel(const NkPaintBox& box, NkStream* stream)
    : NkStreamChild(box, stream)
{
    placeAtParent();
}

NkObject* NkStreamLabel::Clone() const
{
    return new NkStreamLabel(*this);
}

void NkStreamLabel::Serialize(CArchive& ar)
{
    NkStreamChild::Serialize(ar);
}

std::string NkStreamLabel::tagText() const
{
    return labelText();
}

int NkStreamLabel::textSize() const
{
    return tav::labelSize(GetStreamLabelVals());
}

COLORREF NkStreamLabel::tagColor() const
{
    return tav::labelColor(GetStreamLabelVals());
}

void NkStreamLabel::DrawShape(CDC* dc, const CRect& r, const CRect&)
{
    if (GetStreamLabelSwitch())
        drawLabelTag(dc, r, GetStreamLabelVals());
}

void NkStreamLabel::BuildGraphicsEditPopupMenu(NkPopupMenu& menu) const
{
    buildTagMenu(menu, 42877, 43655);
}

void NkStreamLabel::BuildSimulationPopupMenu(NkPopupMenu& menu) const
{
    BuildGraphicsEditPopupMenu(menu);
}

// ---- Value tags ----

TAV_IMPLEMENT_SERIAL(NkStreamValue, NkStreamChild, 1)

NkStreamValue::NkStreamValue() = default;

// Not placed here: this base has no text of its own, and the derived tags call placeAtParent once
// their values are stored.
NkStreamValue::NkStreamValue(const NkPaintBox& box, NkStream* stream)
    : NkStreamChild(box, stream)
{}

NkObject* NkStreamValue::Clone() const
{
    return new NkStreamValue(*this);
}

void NkStreamValue::Serialize(CArchive& ar)
{
    NkStreamChild::Serialize(ar);
}

std::string NkStreamValue::valueText(const std::string& format, double value, const char* unit)
{
    // A null unit becomes an empty text, so that a %s in the format has something to print. The
    // format "%.1f %s" with 12.34 and "bar" gives "12.3 bar"; a format without %s leaves the unit
    // unused.
    return tav::format(safeValueFormat(format).c_str(), value, unit ? unit : "");
}

template <class F>
void NkStreamValue::changeValues(F update)
{
    // An unchanged value skips the resizing. Otherwise update has stored the new values before
    // RecalcExtent measures the new text around the centre of the old extent.
    if (!update())
        return;
    // The views repaint the old and new extents when they show the change.
    RecalcExtent();
}

// Checks the format conversion by conversion, since valueText passes a double and then a text, and
// printf rules leave a mismatch undefined. "%.2f %s" is returned as it is; "%d", "%s %g", "%g %g"
// and an empty format give "%.4g".
std::string safeValueFormat(const std::string& format)
{
    // One number conversion (flags, width, precision, an optional l) and at most one text
    // conversion after it; "%%" stands for itself anywhere.
    int numbers = 0, texts = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        if (i + 1 < format.size() && format[i + 1] == '%') {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < format.size() && std::string("-+ #0").find(format[j]) != std::string::npos)
            ++j;
        // A '*' width is neither a flag nor a digit, so it is taken for the conversion letter
        // below and refused; it would need an int argument that is not passed.
        while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j])))
            ++j;
        if (j < format.size() && format[j] == '.') {
            ++j;
            while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j])))
                ++j;
        }
        if (j < format.size() && format[j] == 'l')
            ++j;
        if (j >= format.size())
            return "%.4g";
        const char c = format[j];
        if (std::string("eEfFgG").find(c) != std::string::npos && numbers == 0 && texts == 0)
            ++numbers;
        else if (c == 's' && numbers == 1 && texts == 0)
            ++texts;
        else
            return "%.4g";
        i = j;
    }
    return numbers == 1 ? format : "%.4g";
}

TAV_IMPLEMENT_SERIAL(NkStreamPressure, NkStreamValue, 1)

NkStreamPressure::NkStreamPressure() = default;

NkStreamPressure::NkStreamPressure(const NkPaintBox& box, NkStream* stream, const double& value)
    : NkStreamValue(box, stream)
    , pressure(value)
{
    // The value is already set by the initializer list, so the first extent fits the text of the
    // real value and not that of 0.0.
    placeAtParent();
}

NkObject* NkStreamPressure::Clone() const
{
    return new NkStreamPressure(*this);
}

void NkStreamPressure::Serialize(CArchive& ar)
{
    // The pressure is not archived: a tag newly made for loading holds 0.0 and draws nothing until
    // SetPressure gives it another value.
    NkStreamValue::Serialize(ar);
}

void NkStreamPressure::SetPressure(const double& value)
{
    changeValues([&] {
        if (value == pressure)
            return false;
        pressure = value;
        return true;
    });
}

std::string NkStreamPressure::tagText() const
{
    // The vq4:: is needed: inside the class the member GetPressure() hides the namespace's
    // function, which takes the value and converts it for display.
    return valueText(GetPressureVals().format, vq4::GetPressure(pressure, -1), GetPressureStr(-1));
}

int NkStreamPressure::textSize() const
{
    return GetPressureVals().size;
}

// RecalcExtent copies this colour to the pen and drawText uses the pen colour, so a changed
// setting shows only after the next resizing.
COLORREF NkStreamPressure::tagColor() const
{
    return GetPressureVals().colour;
}

void NkStreamPressure::DrawShape(CDC* dc, const CRect& r, const CRect&)
{
    const NkFSheetVals& vals = GetPressureVals();
    // An exact 0.0 counts as no value: neither frame nor text is drawn.
    if (pressure == 0.0 || !vals.visible)
        return;
    CRect n = r;
    n.NormalizeRect();
    if (vals.frame)
        tav::drawTagFrame(dc, n, tav::TagFrame::RoundEnds);
    drawText(dc, n, false);
}

TAV_IMPLEMENT_SERIAL(NkStreamTemperature, NkStreamValue, 1)

NkStreamTemperature::NkStreamTemperature() = default;

NkStreamTemperature::NkStreamTemperature(const NkPaintBox& box,
                                         NkStream* stream,
                                         const double& value)
    : NkStreamValue(box, stream)
    , temperature(value)
{
    placeAtParent();
}

NkObject* NkStreamTemperature::Clone() const
{
    return new NkStreamTemperature(*this);
}

void NkStreamTemperature::Serialize(CArchive& ar)
{
    NkStreamValue::Serialize(ar);
}

void NkStreamTemperature::SetTemperature(const double& value)
{
    changeValues([&] {
        if (value == temperature)
            return false;
        temperature = value;
        return true;
    });
}

std::string NkStreamTemperature::tagText() const
{
    return valueText(GetTemperatureVals().format, vq4::GetTemperature(temperature, -1),
                     GetTemperatureStr(-1));
}

int NkStreamTemperature::textSize() const
{
    return GetTemperatureVals().size;
}

COLORREF NkStreamTemperature::tagColor() const
{
    return GetTemperatureVals().colour;
}

void NkStreamTemperature::DrawShape(CDC* dc, const CRect& r, const CRect&)
{
    const NkFSheetVals& vals = GetTemperatureVals();
    // The stored value is tested, not the converted one, so a temperature that reads 0 in the
    // shown unit is still drawn unless it is stored as 0.0.
    if (temperature == 0.0 || !vals.visible)
        return;
    CRect n = r;
    n.NormalizeRect();
    if (vals.frame)
        tav::drawTagFrame(dc, n, tav::TagFrame::Rectangle);
    drawText(dc, n, false);
}

TAV_IMPLEMENT_SERIAL(NkStreamFlowRate, NkStreamValue, 1)

NkStreamFlowRate::NkStreamFlowRate() = default;

NkStreamFlowRate::NkStreamFlowRate(const NkPaintBox& box,
                                   NkStream* stream,
                                   const double& flow,
                                   const double& mw)
    : NkStreamValue(box, stream)
    , flowRate(flow)
    , molWeight(mw)
{
    placeAtParent();
}

NkObject* NkStreamFlowRate::Clone() const
{
    return new NkStreamFlowRate(*this);
}

void NkStreamFlowRate::Serialize(CArchive& ar)
{
    NkStreamValue::Serialize(ar);
}

void NkStreamFlowRate::SetFlowRate(const double& flow, const double& mw)
{
    changeValues([&] {
        // A change of either is enough, since the shown flow is converted from both.
        if (flow == flowRate && mw == molWeight)
            return false;
        flowRate = flow;
        molWeight = mw;
        return true;
    });
}

std::string NkStreamFlowRate::tagText() const
{
    // GetFlowRateStr's result is a temporary that lives until valueText has returned, so the
    // pointer from c_str() stays valid for the call.
    return valueText(GetFlowRateVals().format, vq4::GetFlowRate(flowRate, molWeight, -1, -1),
                     GetFlowRateStr(-1, -1).c_str());
}

int NkStreamFlowRate::textSize() const
{
    return GetFlowRateVals().size;
}

COLORREF NkStreamFlowRate::tagColor() const
{
    return GetFlowRateVals().colour;
}

void NkStreamFlowRate::DrawShape(CDC* dc, const CRect& r, const CRect&)
{
    const NkFSheetVals& vals = GetFlowRateVals();
    if (flowRate == 0.0 || !vals.visible)
        return;
    CRect n = r;
    n.NormalizeRect();
    if (vals.frame)
        tav::drawTagFrame(dc, n, tav::TagFrame::Hexagon);
    drawText(dc, n, false);
}

} // namespace vq4

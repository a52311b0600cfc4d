// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The report and graphics page values.
#include "previous/reportkit4/PageVals.h"

#include "basekit/SysKeys.h"
#include "platform/Strings.h"
#include "previous/basekit4/SysSettings4.h"

#include <cstdio>
#include <memory>

namespace vq4 {

namespace {

struct PageState
{
    NkPrinterDriver* driver = nullptr;
    NkPageValsNotifyFn notify = nullptr;
    std::unique_ptr<NkReportPageVals> report;
    std::unique_ptr<NkGraphicsPageVals> graphics;
    int appliedKind = 0;
    bool applyFailed = false;
};

PageState& state()
{
    static PageState s;
    return s;
}

/// (value * numerator) / denominator, rounded half away from zero, in 64 bits.
int mulDiv(int value, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = (denominator < 0 ? -denominator : denominator) / 2;
    const long long rounded = (product < 0) == (denominator < 0) ? product + half : product - half;
    return static_cast<int>(rounded / denominator);
}

void notify(unsigned message)
{
    if (state().notify)
        state().notify(message);
}

/// Pushes a set's printer codes into the program's printer settings; stops for good after the
/// first failure.
void applyToPrinter(const NkPageVals& vals, int kind)
{
    PageState& s = state();
    if (s.applyFailed)
        return;
    NkPrinterSettings* settings = nullptr;
    if (!s.driver || !s.driver->printerSettings(settings) || !settings) {
        s.applyFailed = true;
        return;
    }
    settings->orientation = vals.orientation;
    settings->paperSource = vals.paperSource;
    settings->printQuality = vals.printQuality;
    settings->copies = vals.copies;
    s.appliedKind = kind;
}

} // namespace

NkPrinterDriver::~NkPrinterDriver() = default;

void SetPrinterDriver(NkPrinterDriver* driver)
{
    state().driver = driver;
    state().applyFailed = false;
}

NkPrinterDriver* GetPrinterDriver()
{
    return state().driver;
}

void SetPageValsNotify(NkPageValsNotifyFn fn)
{
    state().notify = fn;
}

int NkPageVals::GetINIPageVals(const char* key)
{
    std::string text;
    if (GetSysString(text, key) <= 0)
        return 0;
    int v[12] = {paperWidth, paperHeight, leftMargin,  topMargin,   rightMargin,  bottomMargin,
                 columns,    rows,        orientation, paperSource, printQuality, copies};
    const int n =
        std::sscanf(text.c_str(), "%d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d", &v[0], &v[1],
                    &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &v[11]);
    if (n <= 0)
        return 0;
    paperWidth = v[0];
    paperHeight = v[1];
    leftMargin = v[2];
    topMargin = v[3];
    rightMargin = v[4];
    bottomMargin = v[5];
    columns = v[6];
    rows = v[7];
    orientation = v[8];
    paperSource = v[9];
    printQuality = v[10];
    copies = v[11];
    return 1;
}

void NkPageVals::SetINIPageVals(const char* key) const
{
    char text[200];
    std::snprintf(text, sizeof text, "%d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d", paperWidth,
                  paperHeight, leftMargin, topMargin, rightMargin, bottomMargin, columns, rows,
                  orientation, paperSource, printQuality, copies);
    SetSysString(key, text);
}

void NkPageVals::ToTwips()
{
    leftMargin = mulDiv(leftMargin, 144, 100);
    topMargin = mulDiv(topMargin, 144, 100);
    rightMargin = mulDiv(rightMargin, 144, 100);
    bottomMargin = mulDiv(bottomMargin, 144, 100);
    paperWidth = mulDiv(paperWidth, 144, 100);
    paperHeight = mulDiv(paperHeight, 144, 100);
}

int NkPageVals::GetDefaultPrinterVals(NkPrinterVals& h, NkPrinterVals& v)
{
    NkPrinterDriver* driver = state().driver;
    if (!driver || !driver->defaultPrinterVals(h, v))
        return 0;
    for (const NkPrinterVals* r : {&h, &v})
        if (r->physicalSize == 0 || r->printableSize == 0 || r->pixelsPerInch == 0 ||
            r->lineHeight == 0 || r->charWidth == 0)
            return 0;
    return 1;
}

void NkPageVals::SetPaperSizeAndMargins(const NkPrinterVals& h, const NkPrinterVals& v)
{
    paperWidth = mulDiv(h.physicalSize, 1000, h.pixelsPerInch);
    paperHeight = mulDiv(v.physicalSize, 1000, v.pixelsPerInch);
    leftMargin = mulDiv(h.offset, 1000, h.pixelsPerInch);
    topMargin = mulDiv(v.offset, 1000, v.pixelsPerInch);
    const int right = h.physicalSize - h.printableSize - h.offset;
    const int bottom = v.physicalSize - v.printableSize - v.offset;
    rightMargin = right < 0 ? leftMargin : mulDiv(right, 1000, h.pixelsPerInch);
    bottomMargin = bottom < 0 ? topMargin : mulDiv(bottom, 1000, v.pixelsPerInch);
}

// ---- Report set ----

int NkReportPageVals::GetINIPageVals()
{
    return GetINIPageVals(GetReportPageValsKey());
}

void NkReportPageVals::SetINIPageVals(int recompute)
{
    if (recompute)
        SetRowsAndCols();
    NkPageVals::SetINIPageVals(GetReportPageValsKey());
    notify(MsgNewReportPageVals);
}

void NkReportPageVals::InitReportPageVals()
{
    if (m_initialized)
        return;
    if (GetINIPageVals()) {
        m_initialized = 1;
    } else if (GetDefaultPrinterPageVals()) {
        SetINIPageVals(0);
        m_initialized = 1;
    } else {
        AssumeReportPageVals();
        SetINIPageVals(0);
        m_initialized = 1;
    }
}

int NkReportPageVals::GetDefaultPrinterPageVals()
{
    NkPrinterVals h, v;
    if (!GetDefaultPrinterVals(h, v))
        return 0;
    if (h.physicalSize >= v.physicalSize) {
        // A page wider than high: reports are printed across it.
        SetPaperSizeAndMargins(v, h);
        orientation = 2;
    } else {
        SetPaperSizeAndMargins(h, v);
        orientation = 1;
    }
    SetRowsAndCols(h.charWidth, h.lineHeight);
    paperSource = 0;
    printQuality = 0;
    copies = 1;
    return 1;
}

void NkReportPageVals::AssumeReportPageVals()
{
    paperWidth = 8500;
    paperHeight = 11000;
    leftMargin = 250;
    topMargin = 500;
    rightMargin = 250;
    bottomMargin = 500;
    orientation = 1;
    paperSource = 0;
    printQuality = 0;
    copies = 1;
    SetRowsAndCols(100, 167);
}

int NkReportPageVals::SetRowsAndCols()
{
    NkPrinterVals h, v;
    if (!GetDefaultPrinterVals(h, v))
        return 0;
    SetRowsAndCols(h.charWidth, h.lineHeight);
    return 1;
}

void NkReportPageVals::SetRowsAndCols(int charWidth, int lineHeight)
{
    if (charWidth <= 0 || lineHeight <= 0)
        return;
    columns = (paperWidth - leftMargin - rightMargin) / charWidth;
    rows = (paperHeight - topMargin - bottomMargin) / lineHeight;
    if (topMargin <= 250 || bottomMargin <= 250)
        --rows;
}

// ---- Graphics set ----

int NkGraphicsPageVals::GetINIPageVals()
{
    return GetINIPageVals(GetGraphicsPageValsKey());
}

void NkGraphicsPageVals::SetINIPageVals()
{
    NkPageVals::SetINIPageVals(GetGraphicsPageValsKey());
    notify(MsgNewGraphicsPageVals);
}

void NkGraphicsPageVals::InitGraphicsPageVals()
{
    if (m_initialized)
        return;
    if (GetINIPageVals()) {
        m_initialized = 1;
    } else if (GetDefaultPrinterPageVals()) {
        SetINIPageVals();
        m_initialized = 1;
    } else {
        AssumeGraphicsPageVals();
        SetINIPageVals();
        m_initialized = 1;
    }
}

int NkGraphicsPageVals::GetDefaultPrinterPageVals()
{
    NkPrinterVals h, v;
    if (!GetDefaultPrinterVals(h, v))
        return 0;
    if (v.physicalSize <= h.physicalSize) {
        SetPaperSizeAndMargins(h, v);
        orientation = 1;
    } else {
        SetPaperSizeAndMargins(v, h);
        orientation = 2;
    }
    columns = 0;
    rows = 0;
    paperSource = 0;
    printQuality = 0;
    copies = 1;
    return 1;
}

void NkGraphicsPageVals::AssumeGraphicsPageVals()
{
    paperWidth = 11000;
    paperHeight = 8500;
    leftMargin = 500;
    topMargin = 250;
    rightMargin = 500;
    bottomMargin = 250;
    columns = 0;
    rows = 0;
    orientation = 2;
    paperSource = 0;
    printQuality = 0;
    copies = 1;
}

// ---- The process's sets ----

NkReportPageVals& GetTheReportPageValsObject()
{
    PageState& s = state();
    if (!s.report) {
        s.report = std::make_unique<NkReportPageVals>();
        s.report->InitReportPageVals();
    }
    return *s.report;
}

NkGraphicsPageVals& GetTheGraphicsPageValsObject()
{
    PageState& s = state();
    if (!s.graphics) {
        s.graphics = std::make_unique<NkGraphicsPageVals>();
        s.graphics->InitGraphicsPageVals();
    }
    return *s.graphics;
}

int GetReportPageVals(NkPageVals& vals, int mapMode)
{
    NkReportPageVals& set = GetTheReportPageValsObject();
    set.InitReportPageVals();
    vals = set;
    applyToPrinter(vals, 1);
    if (mapMode == MM_TWIPS)
        vals.ToTwips();
    return set.IsInitialized();
}

int GetGraphicsPageVals(NkPageVals& vals)
{
    NkGraphicsPageVals& set = GetTheGraphicsPageValsObject();
    set.InitGraphicsPageVals();
    vals = set;
    applyToPrinter(vals, 2);
    return set.IsInitialized();
}

void SetReportPageVals(const NkPageVals& vals)
{
    NkReportPageVals& set = GetTheReportPageValsObject();
    static_cast<NkPageVals&>(set) = vals;
    set.SetINIPageVals(1);
    applyToPrinter(vals, 1);
}

void SetGraphicsPageVals(const NkPageVals& vals)
{
    NkGraphicsPageVals& set = GetTheGraphicsPageValsObject();
    static_cast<NkPageVals&>(set) = vals;
    set.SetINIPageVals();
    applyToPrinter(vals, 2);
}

void ResetPageVals()
{
    PageState& s = state();
    s.report.reset();
    s.graphics.reset();
    s.appliedKind = 0;
    s.applyFailed = false;
}

} // namespace vq4

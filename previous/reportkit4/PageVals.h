// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The two page-value sets of the previous generation, one for text reports and one for graphics:
/// paper, margins, report columns and rows and the printer codes, in thousandths of an inch,
/// stored as one settings string each, taken from the default printer the first time and pushed
/// into the program's printer settings whenever they are read.
#pragma once

#include <string>

namespace vq4 {

/// The default printer's values in one direction.
struct NkPrinterVals
{
    int physicalSize = 0;  ///< pixels
    int printableSize = 0; ///< pixels
    int offset = 0;        ///< of the printable area, pixels
    int pixelsPerInch = 0;
    int lineHeight = 0; ///< of the printer's font, thousandths of an inch
    int charWidth = 0;  ///< average, thousandths of an inch
};

/// The program's printer settings that a page-value set drives.
struct NkPrinterSettings
{
    int orientation = 1; ///< 1 portrait, 2 landscape
    int paperSource = 0;
    int printQuality = 0;
    int copies = 1;
};

/// How the default printer is reached: the window library installs the system's; without one
/// there is no printer.
class NkPrinterDriver
{
public:
    virtual ~NkPrinterDriver();
    /// The default printer's values; false when there is none or a value is zero.
    virtual bool defaultPrinterVals(NkPrinterVals& horizontal, NkPrinterVals& vertical) = 0;
    /// The program's printer settings; false when they cannot be had (no printer).
    virtual bool printerSettings(NkPrinterSettings*& settings) = 0;
};
/// Installs the driver (not owned; null: no printer). The applier tries again after a change.
void SetPrinterDriver(NkPrinterDriver* driver);
NkPrinterDriver* GetPrinterDriver();

/// Told when a set was stored: message 1783 (report) or 1784 (graphics).
using NkPageValsNotifyFn = void (*)(unsigned message);
void SetPageValsNotify(NkPageValsNotifyFn notify);

constexpr unsigned MsgNewReportPageVals = 1783;   ///< WM_USER + 759
constexpr unsigned MsgNewGraphicsPageVals = 1784; ///< WM_USER + 760
constexpr int MM_TWIPS = 6;

class NkPageVals
{
public:
    NkPageVals() = default;

    /// 1 when a string was stored under the key and read (members it lacks keep their values).
    int GetINIPageVals(const char* key);
    void SetINIPageVals(const char* key) const;
    /// Margins, then width and height, from thousandths of an inch to twips.
    void ToTwips();

    int paperWidth = 0;
    int paperHeight = 0;
    int leftMargin = 0;
    int topMargin = 0;
    int rightMargin = 0;
    int bottomMargin = 0;
    int columns = 0;
    int rows = 0;
    int orientation = 0;
    int paperSource = 0;
    int printQuality = 0;
    int copies = 0;

protected:
    /// The default printer's two records; 0 without a printer.
    static int GetDefaultPrinterVals(NkPrinterVals& horizontal, NkPrinterVals& vertical);
    void SetPaperSizeAndMargins(const NkPrinterVals& horizontal, const NkPrinterVals& vertical);
};

class NkReportPageVals : public NkPageVals
{
public:
    int IsInitialized() const { return m_initialized; }
    using NkPageVals::GetINIPageVals;
    int GetINIPageVals();
    /// Stores the set (rows and columns recomputed first when asked) and tells the views.
    void SetINIPageVals(int recompute);
    void InitReportPageVals();
    int GetDefaultPrinterPageVals();
    void AssumeReportPageVals();
    /// From the default printer's font; 0 (nothing changed) without a printer.
    int SetRowsAndCols();
    void SetRowsAndCols(int charWidth, int lineHeight);

private:
    int m_initialized = 0;
};

class NkGraphicsPageVals : public NkPageVals
{
public:
    int IsInitialized() const { return m_initialized; }
    using NkPageVals::GetINIPageVals;
    int GetINIPageVals();
    void SetINIPageVals();
    void InitGraphicsPageVals();
    int GetDefaultPrinterPageVals();
    void AssumeGraphicsPageVals();

private:
    int m_initialized = 0;
};

/// The process's sets, made (and initialised) on first use.
NkReportPageVals& GetTheReportPageValsObject();
NkGraphicsPageVals& GetTheGraphicsPageValsObject();

/// A copy of the report set, pushed into the printer settings; in twips for map mode 6. The set's
/// initialised flag.
int GetReportPageVals(NkPageVals& vals, int mapMode);
int GetGraphicsPageVals(NkPageVals& vals);
void SetReportPageVals(const NkPageVals& vals);
void SetGraphicsPageVals(const NkPageVals& vals);

/// Forgets both sets and the applier (tests, a host that starts again).
void ResetPageVals();

} // namespace vq4

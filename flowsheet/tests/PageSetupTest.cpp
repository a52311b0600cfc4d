// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The page of a diagram that follows the program's printer, the plot frequency setting read
/// with the page settings, and the archive of a copied selection.
#include "basekit/SysSettings.h"
#include "engine/SimState.h"
#include "flowsheet/DI_Component.h"
#include "flowsheet/DI_Document.h"
#include "flowsheet/tests/RecordingDC.h"
#include "flowsheet/tests/SampleDiagram.h"
#include "platform/Archive.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

/// A document whose page follows the program's printer, as the flowsheet's does.
class PrinterDocument : public DI_Document
{
public:
    bool FollowsPrinter() const override { return true; }
};

class PageSetup : public testing::Test
{
protected:
    void TearDown() override { DI_SetPrinterLink({}); }
    tav::test::TempHome home;
};

TEST_F(PageSetup, PageFollowsThePrintersPaperAndOrientation)
{
    // Sizes in inches times the page-size factor 3; centimetre papers divided by 2.54.
    struct Case
    {
        const char* what;
        std::optional<DI_PrinterMode> printer; // none: no printer
        int orientation;                       // the argument
        float width, height;
        int documentOrientation;
        int printerOrientation; // what the printer was given (0: nothing)
    };
    const Case cases[] = {
        {"no printer: Letter", std::nullopt, 1, 25.5f, 33.0f, 1, 0},
        {"Letter, the printer's landscape", DI_PrinterMode {2, 1, 0, 0}, -1, 33.0f, 25.5f, 2, 0},
        {"A3 in portrait, given to the printer", DI_PrinterMode {2, 8, 0, 0}, 1, 29.7f / 2.54f * 3,
         42.0f / 2.54f * 3, 1, 1},
        {"code 23 is not listed: Letter", DI_PrinterMode {1, 23, 0, 0}, 1, 25.5f, 33.0f, 1, 1},
        {"ledger 17 x 11 turned", DI_PrinterMode {1, 4, 0, 0}, 2, 33.0f, 51.0f, 2, 2},
        {"A4 with a width of 200 mm carried", DI_PrinterMode {1, 9, 0, 2000}, 1, 200.0f / 25.4f * 3,
         29.7f / 2.54f * 3, 1, 1},
        {"no paper code, 100 x 150 mm", DI_PrinterMode {1, 0, 1500, 1000}, 1, 100.0f / 25.4f * 3,
         150.0f / 25.4f * 3, 1, 1},
    };
    for (const Case& c : cases) {
        int given = 0;
        DI_PrinterLink link;
        link.read = [&c](DI_PrinterMode& mode) {
            if (c.printer)
                mode = *c.printer;
            return c.printer.has_value();
        };
        link.setOrientation = [&given](int o) { given = o; };
        DI_SetPrinterLink(link);
        PrinterDocument document;
        document.InitPrintData(c.orientation);
        EXPECT_NEAR(document.GetPageWidth(), c.width, 1e-4) << c.what;
        EXPECT_NEAR(document.GetPageHeight(), c.height, 1e-4) << c.what;
        EXPECT_EQ(document.GetOrientation(), c.documentOrientation) << c.what;
        EXPECT_EQ(given, c.printerOrientation) << c.what;
    }
    // A plain diagram keeps the built-in page of 8.5 x 11.5 inches.
    DI_Document plain;
    plain.InitPrintData(1);
    EXPECT_FLOAT_EQ(plain.GetPageWidth(), 25.5f);
    EXPECT_FLOAT_EQ(plain.GetPageHeight(), 34.5f);
}

TEST_F(PageSetup, PlotFrequencyComesFromTheSettings)
{
    DPlotFreq = 0;
    {
        // None given: every step, and nothing written into the settings.
        DI_Document document;
        EXPECT_EQ(DPlotFreq, 1);
        EXPECT_EQ(GetSysInt("Settings", "DynamicPlotFrequency", 0), 0);
    }
    SetSysInt("Settings", "DynamicPlotFrequency", 7);
    DI_Document document;
    EXPECT_EQ(DPlotFreq, 7);
    EXPECT_FALSE(DI_Document::GetPrivateClipboardFormat().empty());
}

} // namespace

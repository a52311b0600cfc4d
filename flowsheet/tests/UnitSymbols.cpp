// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Unit-operation symbol drawings: simple outlines of about 60 x 60 units with the inlet pins
/// on the left or at the feed point and the outlet pins where the products leave.
#include "flowsheet/tests/UnitSymbols.h"

#include "flowsheet/DI_Catalog.h"
#include "flowsheet/DI_PinComp.h"
#include "flowsheet/DI_ShapeGraphics.h"
#include "flowsheet/DI_SymbolComp.h"
#include "flowsheet/DI_VertexGraphics.h"

#include <functional>
#include <map>

namespace tav::test {

namespace {

struct Painter
{
    DI_SymbolComp& symbol;
    DI_GraphicState body;
    DI_GraphicState ink;
    DI_GraphicState pin;
    DI_GraphicState signal;

    explicit Painter(DI_SymbolComp& s, int r, int g, int b)
        : symbol(s)
    {
        DI_Catalog& c = *DI_Document::GetGlobalCatalog();
        body.SetPen(c.GetPen(PS_SOLID, 2));
        body.SetPenColor(c.GetColor(0, 0, 0));
        body.SetBrush(c.GetBrush(BS_SOLID, 0));
        body.SetFgColor(c.GetColor(r, g, b));
        body.SetBgColor(c.GetColor(255, 255, 255));
        ink.SetPen(c.GetPen(PS_SOLID, 1));
        ink.SetPenColor(c.GetColor(0, 0, 0));
        pin.SetPen(c.GetPen(PS_SOLID, 1));
        pin.SetPenColor(c.GetColor(0, 0, 0));
        signal.SetPen(c.GetPen(PS_DASH, 1));
        signal.SetPenColor(c.GetColor(0, 0, 0));
    }
    void rect(int x0, int y0, int x1, int y1)
    {
        symbol.Append(new DI_Component(new DI_RectGraphic(x0, y0, x1, y1, &body)));
    }
    void ellipse(int cx, int cy, int rx, int ry)
    {
        symbol.Append(new DI_Component(new DI_EllipseGraphic(cx, cy, rx, ry, &body)));
    }
    void polygon(std::initializer_list<CPoint> points)
    {
        const std::vector<CPoint> p(points);
        symbol.Append(
            new DI_Component(new DI_PolygonGraphic(p.data(), static_cast<int>(p.size()), &body)));
    }
    void line(std::initializer_list<CPoint> points)
    {
        const std::vector<CPoint> p(points);
        symbol.Append(
            new DI_Component(new DI_VerticesGraphic(p.data(), static_cast<int>(p.size()), &ink)));
    }
    /// A dashed instrument line: the measurement or the output of a controller.
    void dashed(std::initializer_list<CPoint> points)
    {
        const std::vector<CPoint> p(points);
        symbol.Append(new DI_Component(
            new DI_VerticesGraphic(p.data(), static_cast<int>(p.size()), &signal)));
    }
    void inlet(const char* name, int x, int y)
    {
        auto* p = new DI_PinComp(new DI_PinGraphic(x, y, &pin, RGB(0, 0, 255)));
        p->SetName(name);
        symbol.Append(p);
    }
    void outlet(const char* name, int x, int y)
    {
        auto* p = new ZK_PinComp(new DI_PinGraphic(x, y, &pin, RGB(255, 0, 0)));
        p->SetName(name);
        symbol.Append(p);
    }
};

using Drawing = std::function<void(DI_SymbolComp&)>;

const std::map<std::string, Drawing>& drawings()
{
    static const std::map<std::string, Drawing> table = {
        {"FLASH",
         [](DI_SymbolComp& s) {
             // A vertical drum: feed at the side, vapour at the top, liquid at the bottom.
             Painter p(s, 200, 225, 255);
             p.rect(15, 8, 45, 62);
             p.ellipse(30, 8, 15, 6);
             p.ellipse(30, 62, 15, 6);
             p.line({{15, 35}, {45, 35}});
             p.inlet("IN", 15, 35);
             p.outlet("VAP", 30, 2);
             p.outlet("LIQ", 30, 68);
         }},
        {"MIXER",
         [](DI_SymbolComp& s) {
             // Streams meet in a triangle pointing downstream.
             Painter p(s, 255, 240, 200);
             p.polygon({{10, 5}, {50, 30}, {10, 55}});
             p.inlet("IN1", 10, 18);
             p.inlet("IN2", 10, 42);
             p.outlet("OUT", 50, 30);
         }},
        {"DIVIDER",
         [](DI_SymbolComp& s) {
             // One stream split in a triangle opening downstream.
             Painter p(s, 255, 240, 200);
             p.polygon({{10, 30}, {50, 5}, {50, 55}});
             p.inlet("IN", 10, 30);
             p.outlet("OUT1", 50, 18);
             p.outlet("OUT2", 50, 42);
         }},
        {"HEATEX",
         [](DI_SymbolComp& s) {
             // A shell (circle) crossed by the tube side's zigzag.
             Painter p(s, 255, 215, 200);
             p.ellipse(30, 30, 22, 22);
             p.line({{8, 30}, {16, 30}, {22, 20}, {30, 40}, {38, 20}, {44, 30}, {52, 30}});
             p.inlet("IN1", 8, 30);
             p.outlet("OUT1", 52, 30);
             p.inlet("IN2", 30, 8);
             p.outlet("OUT2", 30, 52);
         }},
        {"PUMP",
         [](DI_SymbolComp& s) {
             // A casing with the discharge leaving tangentially at the top, on a foot.
             Painter p(s, 210, 240, 210);
             p.polygon({{18, 46}, {42, 46}, {48, 58}, {12, 58}});
             p.ellipse(30, 32, 18, 18);
             p.rect(30, 14, 54, 22);
             p.inlet("IN", 12, 32);
             p.outlet("OUT", 54, 18);
         }},
        {"VALVE",
         [](DI_SymbolComp& s) {
             // Two triangles meeting at the seat, with the stem and handwheel above.
             Painter p(s, 230, 230, 230);
             p.polygon({{8, 20}, {30, 32}, {8, 44}});
             p.polygon({{52, 20}, {30, 32}, {52, 44}});
             p.line({{30, 32}, {30, 14}});
             p.line({{22, 14}, {38, 14}});
             p.inlet("IN", 8, 32);
             p.outlet("OUT", 52, 32);
         }},
        {"COMPRESS",
         [](DI_SymbolComp& s) {
             // A casing that narrows towards the discharge.
             Painter p(s, 220, 210, 255);
             p.polygon({{10, 8}, {50, 20}, {50, 40}, {10, 52}});
             p.inlet("IN", 10, 30);
             p.outlet("OUT", 50, 30);
         }},
        {"EXPANDER",
         [](DI_SymbolComp& s) {
             // A casing that widens towards the exhaust.
             Painter p(s, 220, 210, 255);
             p.polygon({{10, 20}, {50, 8}, {50, 52}, {10, 40}});
             p.inlet("IN", 10, 30);
             p.outlet("OUT", 50, 30);
         }},
        {"COLUMN",
         [](DI_SymbolComp& s) {
             // A tower with its trays: feed at the side, distillate at the top, bottoms below.
             Painter p(s, 235, 235, 210);
             p.rect(18, 4, 42, 96);
             for (int y = 20; y <= 80; y += 15)
                 p.line({{18, y}, {42, y}});
             p.inlet("IN", 18, 50);
             p.outlet("TOP", 30, 4);
             p.outlet("BOT", 30, 96);
         }},
        {"TOWER",
         [](DI_SymbolComp& s) {
             // A trayed tower with its overhead condenser and its reboiler: two feeds at the left,
             // the top product from the condenser, the bottom product from the reboiler and two
             // side draws at the right wall, in the order of the tower's outlet streams.
             Painter p(s, 235, 235, 210);
             p.line({{28, 10}, {28, 4}, {50, 4}, {50, 8}});
             p.line({{50, 20}, {50, 26}, {40, 26}});
             p.line({{28, 94}, {28, 100}, {50, 100}, {50, 92}});
             p.line({{50, 80}, {50, 74}, {40, 74}});
             p.rect(16, 10, 40, 94);
             p.ellipse(28, 10, 12, 5);
             p.ellipse(28, 94, 12, 5);
             for (int y = 22; y <= 82; y += 10)
                 p.line({{16, y}, {40, y}});
             p.ellipse(50, 14, 6, 6);
             p.ellipse(50, 86, 6, 6);
             p.inlet("IN1", 16, 38);
             p.inlet("IN2", 16, 58);
             p.outlet("TOP", 56, 14);
             p.outlet("BOT", 56, 86);
             p.outlet("SD1", 40, 48);
             p.outlet("SD2", 40, 64);
         }},
        {"CVALVE",
         [](DI_SymbolComp& s) {
             // The valve body under a diaphragm actuator: the valve that a controller positions.
             Painter p(s, 230, 230, 230);
             p.polygon({{8, 20}, {30, 32}, {8, 44}});
             p.polygon({{52, 20}, {30, 32}, {52, 44}});
             p.line({{30, 32}, {30, 16}});
             p.polygon({{18, 16}, {19, 11}, {23, 7}, {30, 5}, {37, 7}, {41, 11}, {42, 16}});
             p.inlet("IN", 8, 32);
             p.outlet("OUT", 52, 32);
         }},
        {"NODE",
         [](DI_SymbolComp& s) {
             // The junction of the pressure-flow network: every stream meets at one pressure.
             Painter p(s, 200, 225, 255);
             p.line({{6, 14}, {14, 14}, {24, 24}});
             p.line({{6, 30}, {20, 30}});
             p.line({{6, 46}, {14, 46}, {24, 36}});
             p.line({{36, 24}, {46, 14}, {54, 14}});
             p.line({{40, 30}, {54, 30}});
             p.line({{36, 36}, {46, 46}, {54, 46}});
             p.ellipse(30, 30, 10, 10);
             p.inlet("IN1", 6, 14);
             p.inlet("IN2", 6, 30);
             p.inlet("IN3", 6, 46);
             p.outlet("OUT1", 54, 14);
             p.outlet("OUT2", 54, 30);
             p.outlet("OUT3", 54, 46);
         }},
        {"CONTROL",
         [](DI_SymbolComp& s) {
             // An instrument bubble over the stream it passes on, joined by its signal line.
             Painter p(s, 255, 250, 205);
             p.line({{6, 50}, {54, 50}});
             p.dashed({{30, 36}, {30, 50}});
             p.ellipse(30, 22, 14, 14);
             p.line({{16, 22}, {44, 22}});
             p.inlet("IN", 6, 50);
             p.outlet("OUT", 54, 50);
         }},
        {"FEED",
         [](DI_SymbolComp& s) {
             // Where a feed stream enters the flowsheet: a flag pointing downstream, its one
             // outlet at the tip. No unit stands behind it.
             Painter p(s, 210, 255, 210);
             p.polygon({{6, 18}, {40, 18}, {54, 30}, {40, 42}, {6, 42}});
             p.outlet("OUT", 54, 30);
         }},
        {"PRODUCT",
         [](DI_SymbolComp& s) {
             // Where a product stream leaves the flowsheet: a flag taking the stream in at its
             // notch.
             Painter p(s, 255, 225, 225);
             p.polygon({{6, 18}, {54, 18}, {54, 42}, {6, 42}, {20, 30}});
             p.inlet("IN", 20, 30);
         }},
        {"PID",
         [](DI_SymbolComp& s) {
             // The PID controller: the instrument bubble in its square, over the stream it
             // passes on.
             Painter p(s, 255, 250, 205);
             p.line({{6, 50}, {54, 50}});
             p.dashed({{30, 38}, {30, 50}});
             p.rect(14, 6, 46, 38);
             p.ellipse(30, 22, 14, 14);
             p.line({{16, 22}, {44, 22}});
             p.inlet("IN", 6, 50);
             p.outlet("OUT", 54, 50);
         }},
    };
    return table;
}

} // namespace

std::vector<std::string> unitSymbolNames()
{
    return {"FLASH",  "MIXER", "DIVIDER", "HEATEX", "PUMP",    "VALVE", "COMPRESS", "EXPANDER",
            "COLUMN", "TOWER", "CVALVE",  "NODE",   "CONTROL", "PID",   "FEED",     "PRODUCT"};
}

bool drawUnitSymbol(const std::string& name, DI_SymbolComp& symbol)
{
    const auto it = drawings().find(name);
    if (it == drawings().end())
        return false;
    it->second(symbol);
    symbol.SetName(name.c_str());
    return true;
}

void resetSolidBrushColour()
{
    CBrush* brush = DI_Document::GetGlobalCatalog()->GetBrush(BS_SOLID, 0);
    LOGBRUSH lb;
    if (brush && brush->GetLogBrush(&lb)) {
        lb.lbColor = 0;
        brush->DeleteObject();
        brush->CreateBrushIndirect(lb);
    }
}

std::vector<std::string> writeUnitSymbolFiles(const std::string& folder)
{
    std::vector<std::string> failed;
    for (const std::string& name : unitSymbolNames()) {
        DI_SymbolDocument document;
        const std::string path = folder + "/" + name + ".SYM";
        // Components are given their IDs as they are first written, and a read brush takes its
        // graphic's fill colour: the file is read and written once more, so that it is what
        // reading and writing it gives.
        DI_SymbolDocument settled;
        resetSolidBrushColour();
        if (!document.OnNewDocument() || !drawUnitSymbol(name, *document.GetSymbol()) ||
            !document.OnSaveDocument(path) || !settled.OnOpenDocument(path) ||
            !settled.OnSaveDocument(path))
            failed.push_back(path);
    }
    return failed;
}

} // namespace tav::test

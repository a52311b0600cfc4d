// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The flowsheet drawing of a job written by tavjob.
#include "tools/tavjob/JobDrawing.h"

#include "engine/UnitType.h"
#include "engine/jobpaths.h"
#include "flowsheet/DI_PinComp.h"
#include "flowsheet/DI_SymbolComp.h"
#include "flowsheet/LoggerDoc.h"
#include "platform/Error.h"

#include <algorithm>
#include <map>
#include <vector>

using tav::UnitType;

namespace tav::jobtool {

UnitSymbolChoice unitSymbolFor(short type)
{
    switch (type) {
    case unitCode(UnitType::Divider):
        return {"DIVIDER.SYM", "divider"};
    case unitCode(UnitType::Mixer):
        return {"MIXER.SYM", "mixer"};
    case unitCode(UnitType::Valve):
        return {"VALVE.SYM", "valve"};
    case unitCode(UnitType::HeatExchanger):
        return {"HEATEX.SYM", "heat_exchanger"};
    case unitCode(UnitType::Pump):
        return {"PUMP.SYM", "pump"};
    case unitCode(UnitType::ShortcutColumn):
        return {"COLUMN.SYM", "shortcut_column"};
    case unitCode(UnitType::Controller):
        return {"CONTROL.SYM", "controller"};
    case unitCode(UnitType::Compressor):
        return {"COMPRESS.SYM", "compressor"};
    case unitCode(UnitType::Expander):
        return {"EXPANDER.SYM", "expander"};
    case unitCode(UnitType::Tower):
    case unitCode(UnitType::Scds):  // the simultaneous-correction column
    case unitCode(UnitType::Extra): // the extractor: feed and solvent in, extract and raffinate out
        return {"TOWER.SYM", "tower"};
    case unitCode(UnitType::ControlValve):
        return {"CVALVE.SYM", "control_valve"};
    case unitCode(UnitType::PidController):
        return {"PID.SYM", "pid_controller"};
    case unitCode(UnitType::Node):
        return {"NODE.SYM", "node"};
    default:
        return {"FLASH.SYM", "flash"};
    }
}

namespace {

constexpr int Size = 60;   ///< unit symbols are drawn 60 x 60
constexpr int Pitch = 150; ///< distance between the symbols of the row
constexpr int Left = 90;   ///< left edge of the first symbol
constexpr int Top = 140;   ///< top edge of the row
constexpr int Lead = 55;   ///< length of feed and product stubs

struct Placed
{
    DI_SymbolComp* symbol = nullptr;
    std::vector<DI_Connector*> inlets, outlets;
};

CPoint centreOf(DI_Connector* pin)
{
    float x = 0, y = 0;
    pin->GetCenter(x, y);
    return CPoint(int(x + 0.5f), int(y + 0.5f));
}

} // namespace

void drawJob(const JobDescription& job, const std::string& folder)
{
    CLoggerDoc document;
    document.OnNewDocument();
    std::map<short, Placed> units;
    int column = 0;
    for (const UnitOperation& u : job.units) {
        const UnitSymbolChoice choice = unitSymbolFor(u.type);
        const CRect rect(Left + column * Pitch, Top, Left + column * Pitch + Size, Top + Size);
        ++column;
        const long id = document.AddVQ5Symbol(rect, Get_Prog_File(choice.file), choice.name, 1, 0,
                                              0, u.label, unsigned(u.id));
        if (id == 0)
            throw Error(Get_Prog_File(choice.file), "the unit symbol cannot be read");
        Placed placed;
        // The symbol just added, which the diagram's catalog gave an id no other has: sought
        // from the diagram's end, where it was appended, so that a long job's drawing is not
        // searched whole for each of its units.
        auto* root = dynamic_cast<DI_Composite*>(document.GetComponent());
        for (POSITION pos = root->GetTailPosition(); pos && !placed.symbol;) {
            auto* symbol = dynamic_cast<DI_SymbolComp*>(root->GetPrev(pos));
            if (symbol && symbol->GetID() == id)
                placed.symbol = symbol;
        }
        for (DI_Component* pin : placed.symbol->GetPins()) {
            if (auto* out = dynamic_cast<ZK_PinComp*>(pin))
                placed.outlets.push_back(out);
            else if (auto* in = dynamic_cast<DI_PinComp*>(pin))
                placed.inlets.push_back(in);
        }
        units[u.id] = placed;
    }

    // Where each stream leaves and enters.
    struct End
    {
        const Placed* unit = nullptr;
        DI_Connector* pin = nullptr;
        int column = 0;
    };
    std::map<short, End> from, to;
    column = 0;
    for (const UnitOperation& u : job.units) {
        const Placed& placed = units[u.id];
        for (std::size_t k = 0; k < u.inlets.size(); ++k)
            to[u.inlets[k]] = {&placed,
                               placed.inlets.empty()
                                   ? nullptr
                                   : placed.inlets[std::min(k, placed.inlets.size() - 1)],
                               column};
        for (std::size_t k = 0; k < u.outlets.size(); ++k)
            from[u.outlets[k]] = {&placed,
                                  placed.outlets.empty()
                                      ? nullptr
                                      : placed.outlets[std::min(k, placed.outlets.size() - 1)],
                                  column};
        ++column;
    }
    std::vector<short> streams;
    for (const auto& [id, end] : from)
        streams.push_back(id);
    for (const auto& [id, end] : to)
        if (!from.count(id))
            streams.push_back(id);
    std::sort(streams.begin(), streams.end());

    int recycles = 0;
    for (short id : streams) {
        const End* a = from.count(id) ? &from[id] : nullptr;
        const End* b = to.count(id) ? &to[id] : nullptr;
        std::vector<CPoint> path;
        if (a && a->pin && b && b->pin) {
            const CPoint p = centreOf(a->pin);
            const CPoint q = centreOf(b->pin);
            if (b->column > a->column) {
                const int mid = (p.x + q.x) / 2;
                path = {p, {mid, p.y}, {mid, q.y}, q};
                if (p.y == q.y)
                    path = {p, q};
            } else {
                // A recycle runs back below the row.
                const int below = Top + Size + 50 + 25 * recycles++;
                path = {p, {p.x + 20, p.y}, {p.x + 20, below}, {q.x - 20, below}, {q.x - 20, q.y},
                        q};
            }
        } else if (b && b->pin) {
            const CPoint q = centreOf(b->pin);
            path = {{q.x - Lead, q.y}, q};
        } else if (a && a->pin) {
            const CPoint p = centreOf(a->pin);
            if (p.y < Top + Size / 3)
                path = {p, {p.x, p.y - 12}, {p.x + Lead, p.y - 12}};
            else if (p.y > Top + 2 * Size / 3)
                path = {p, {p.x, p.y + 25}, {p.x + Lead, p.y + 25}};
            else
                path = {p, {p.x + Lead, p.y}};
        } else {
            continue;
        }
        // Drop points that repeat the one before.
        path.erase(
            std::unique(path.begin(), path.end(),
                        [](const CPoint& x, const CPoint& y) { return x.x == y.x && x.y == y.y; }),
            path.end());
        if (path.size() < 2)
            continue;
        document.AddVQ5Stream(a ? a->unit->symbol : nullptr, a ? a->pin : nullptr,
                              b ? b->unit->symbol : nullptr, b ? b->pin : nullptr, path.data(),
                              int(path.size()), "", unsigned(id));
    }
    for (short cut : job.cutStreams)
        document.AddToCutStream(std::uint16_t(cut));
    const std::string path = folder + "/" + job.name + ".vqx";
    if (!document.OnSaveDocument(path))
        throw Error(path, "the flowsheet drawing cannot be written");
}

} // namespace tav::jobtool

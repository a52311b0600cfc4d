// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Placement of the converted symbols and routing of their streams.
#include "previous/Migrator5/SymbolPlacement.h"

#include "basekit/BaseStrings.h"
#include "flowsheet/DI_CompList.h"
#include "flowsheet/DI_Connector.h"
#include "flowsheet/DI_EditActions.h"
#include "flowsheet/DI_SymbolComp.h"
#include "flowsheet/LoggerDoc.h"
#include "platform/Host.h"
#include "previous/Migrator5/MigratorPaths.h"
#include "previous/Migrator5/SymbolCapture.h"
#include "previous/Migrator5/VQ5Documents.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct MapCoefficients
{
    double ax = 0, bx = 0, ay = 0, by = 0;
};

MapCoefficients& keptMap()
{
    static MapCoefficients map;
    return map;
}

int truncated(double v)
{
    return int(std::trunc(v));
}

CPoint pinPoint(DI_Connector* pin)
{
    float x = 0, y = 0;
    pin->GetCenter(x, y);
    return CPoint(int(x + 0.5f), int(y + 0.5f));
}

/// Moves a placed symbol: through the document's action handler when it has a view, at once
/// otherwise.
void moveSymbol(CLoggerDoc& doc, DI_SymbolComp* symbol, int dx, int dy)
{
    auto* move = new DI_MoveAct(new DI_CompList(symbol), float(dx), float(dy));
    if (doc.FirstView()) {
        doc.ActionHandler(move);
        return;
    }
    move->Execute();
    delete move;
}

} // namespace

void MapRectangles(
    double& ax, double& bx, double& ay, double& by, const CRect& source, const CRect& destination)
{
    const double sL = source.left, sT = source.top, sR = source.right, sB = source.bottom;
    const double dL = destination.left, dT = destination.top, dR = destination.right,
                 dB = destination.bottom;
    if (std::fabs(sR - sL) >= 1e-6) {
        ax = (dR - dL) / (sR - sL);
        bx = (dL * sR - dR * sL) / (sR - sL);
    } else {
        ax = bx = 0;
    }
    if (std::fabs(sB - sT) >= 1e-6) {
        ay = (dB - dT) / (sB - sT);
        by = (dT * sB - dB * sT) / (sB - sT);
    } else {
        ay = by = 0;
    }
}

void GetMappedRectangle(double& ax, double& bx, double& ay, double& by, const CRect& in, CRect& out)
{
    out = CRect(truncated(in.left * ax + bx), truncated(in.top * ay + by),
                truncated(in.right * ax + bx), truncated(in.bottom * ay + by));
}

void GetMappedPoint(double& ax, double& bx, double& ay, double& by, const CPoint& in, CPoint& out)
{
    out = CPoint(truncated(in.x * ax + bx), truncated(in.y * ay + by));
}

void GetVQ5MapCoefficients(double& ax, double& bx, double& ay, double& by)
{
    ax = keptMap().ax;
    bx = keptMap().bx;
    ay = keptMap().ay;
    by = keptMap().by;
}

int AddVQ5UnitOpSymbols(const CRect& extent,
                        const CObList& unitOps,
                        std::string systemDir,
                        int top,
                        int left,
                        float scale)
{
    CLoggerDoc* doc = GetVQ5Document();
    if (!doc)
        return 0;
    // The diagram's logical size bounds the placed drawing (a document without a window has the
    // same size as its views would have).
    const CSize size = doc->GetDiagSize();
    CRect destination;
    destination.left = left;
    destination.top = top;
    destination.right =
        std::min<int>(left + truncated((extent.right - extent.left) * double(scale)), size.cx);
    destination.bottom =
        std::min<int>(top - truncated((extent.bottom - extent.top) * double(scale)), size.cy);
    MapCoefficients& m = keptMap();
    MapRectangles(m.ax, m.bx, m.ay, m.by, extent, destination);
    systemDir = tav::withSeparator(systemDir);
    for (POSITION pos = unitOps.GetHeadPosition(); pos;) {
        auto* unit = static_cast<UnitOp*>(unitOps.GetNext(pos));
        // A unit left without a symbol (the module choice cancelled) is not placed.
        if (unit->m_symbolFile.empty())
            continue;
        std::string path = unit->m_symbolFile;
        if (unit->m_fromTable)
            path = systemDir + "Symbols/" + unit->m_symbolFile;
        CRect r;
        GetMappedRectangle(m.ax, m.bx, m.ay, m.by, unit->m_box, r);
        const int dx = truncated((r.right - r.left) * 0.15);
        const int dy = truncated((r.bottom - r.top) * 0.1);
        r.left += dx;
        r.right -= dx;
        r.top += dy;
        r.bottom -= dy;
        unit->m_componentID =
            doc->AddVQ5Symbol(r, path, unit->m_symbolName, unit->m_fromTable, unit->m_mirrorX,
                              unit->m_mirrorY, unit->m_label, unit->m_userID);
    }
    return 1;
}

int AddVQ5StreamSymbols(const CObList& streams, const CObList& unitOps)
{
    CLoggerDoc* doc = GetVQ5Document();
    auto* root = doc ? dynamic_cast<DI_Composite*>(doc->GetComponent()) : nullptr;
    if (!root)
        return 0;
    MapCoefficients& m = keptMap();
    for (POSITION spos = streams.GetHeadPosition(); spos;) {
        auto* stream = static_cast<StreamPath*>(streams.GetNext(spos));
        UnitOp* source = nullptr;
        UnitOp* target = nullptr;
        for (POSITION upos = unitOps.GetHeadPosition(); upos && !(source && target);) {
            auto* unit = static_cast<UnitOp*>(unitOps.GetNext(upos));
            if (!source && unit->m_recID == stream->m_sourceUnit)
                source = unit;
            if (!target && unit->m_recID == stream->m_targetUnit)
                target = unit;
        }
        // A stream whose end names no captured unit, or no placed symbol, is left out.
        if (!source || !target || source->m_componentID == 0 || target->m_componentID == 0)
            continue;
        DI_SymbolComp* from = nullptr;
        DI_SymbolComp* to = nullptr;
        for (POSITION pos = root->GetHeadPosition(); pos && !(from && to);) {
            auto* symbol = dynamic_cast<DI_SymbolComp*>(root->GetNext(pos));
            if (!symbol)
                continue;
            if (!from && symbol->GetID() == source->m_componentID)
                from = symbol;
            if (!to && symbol->GetID() == target->m_componentID)
                to = symbol;
        }
        if (!from || !to)
            continue;
        std::vector<DI_Connector*> ins, outs, unused;
        CollectSymbolPins(*from, unused, outs);
        CollectSymbolPins(*to, ins, unused);
        if (stream->m_sourceOutlet < 0 || std::size_t(stream->m_sourceOutlet) >= outs.size()) {
            tav::baseMessageBox(
                tav::format("VQ5 symbol has fewer outlets than VQ4 symbol for unit %d!",
                            int(source->m_userID)),
                tav::MbOk);
            continue;
        }
        if (stream->m_targetInlet < 0 || std::size_t(stream->m_targetInlet) >= ins.size()) {
            tav::baseMessageBox(
                tav::format("VQ5 symbol has fewer inlets than VQ4 symbol for unit %d!",
                            int(target->m_userID)),
                tav::MbOk);
            continue;
        }
        DI_Connector* outlet = outs[std::size_t(stream->m_sourceOutlet)];
        DI_Connector* inlet = ins[std::size_t(stream->m_targetInlet)];
        const int k = stream->GetPointCount();
        // An old stream of fewer than two points is drawn from pin to pin.
        enum class Kind
        {
            Free,
            VerticalElbow,
            HorizontalElbow,
            VerticalLine,
            HorizontalLine
        };
        Kind kind = Kind::Free;
        int n = std::max(k, 2);
        if (stream->m_horizontal) {
            kind = k <= 4 ? Kind::HorizontalElbow : Kind::HorizontalLine;
            n = k <= 4 ? 4 : k;
        } else if (stream->m_vertical) {
            kind = k <= 4 ? Kind::VerticalElbow : Kind::VerticalLine;
            n = k <= 4 ? 4 : k;
        }
        std::vector<CPoint> p(static_cast<std::size_t>(n));
        p[0] = pinPoint(outlet);
        p[std::size_t(n - 1)] = pinPoint(inlet);
        for (int i = 1; i <= k - 2 && i < n - 1; ++i)
            GetMappedPoint(m.ax, m.bx, m.ay, m.by, stream->m_points[std::size_t(i)],
                           p[std::size_t(i)]);
        const std::vector<CPoint>& old = stream->m_points;
        switch (kind) {
        case Kind::Free:
            if (k >= 2 && n > 2) {
                if (old[0].y == old[1].y)
                    p[1].y = p[0].y;
                else if (old[0].x == old[1].x)
                    p[1].x = p[0].x;
                const std::size_t a = std::size_t(n - 2), b = std::size_t(n - 1);
                if (old[a].y == old[b].y)
                    p[a].y = p[b].y;
                else if (old[a].x == old[b].x)
                    p[a].x = p[b].x;
            }
            break;
        case Kind::VerticalElbow: {
            const int mid = (p[0].y + p[3].y) / 2;
            p[1] = CPoint(p[0].x, mid);
            p[2] = CPoint(p[3].x, mid);
            break;
        }
        case Kind::HorizontalElbow: {
            const int mid = (p[0].x + p[3].x) / 2;
            p[1] = CPoint(mid, p[0].y);
            p[2] = CPoint(mid, p[3].y);
            break;
        }
        case Kind::VerticalLine:
            for (CPoint& q : p)
                q.x = p[0].x;
            break;
        case Kind::HorizontalLine:
            for (CPoint& q : p)
                q.y = p[0].y;
            break;
        }
        doc->AddVQ5Stream(from, outlet, to, inlet, p.data(), n, stream->m_label, stream->m_userID);
        const CPoint first = p.front();
        const CPoint last = p.back();
        const bool oneY =
            std::all_of(p.begin(), p.end(), [&](const CPoint& q) { return q.y == first.y; });
        const bool oneX =
            std::all_of(p.begin(), p.end(), [&](const CPoint& q) { return q.x == first.x; });
        if (stream->m_horizontal && !oneY) {
            if (target->m_mayMoveY)
                moveSymbol(*doc, to, 0, first.y - last.y);
            else if (source->m_mayMoveY)
                moveSymbol(*doc, from, 0, last.y - first.y);
            if (target->m_mayMoveY || source->m_mayMoveY)
                target->m_mayMoveY = source->m_mayMoveY = 0;
        } else if (stream->m_vertical && !oneX) {
            if (target->m_mayMoveX)
                moveSymbol(*doc, to, first.x - last.x, 0);
            else if (source->m_mayMoveX)
                moveSymbol(*doc, from, last.x - first.x, 0);
            if (target->m_mayMoveX || source->m_mayMoveX)
                target->m_mayMoveX = source->m_mayMoveX = 0;
        }
    }
    return 1;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/vqtherm5/ModuleBlocks.h"

#include "exchangers/common/ExchangerStreams.h"
#include "exchangers/common/HeatCurve.h"

#include <cmath>
#include <stdexcept>

namespace vqt {

HX_MODULE& module()
{
    static HX_MODULE state;
    return state;
}

Blocks& blocks()
{
    // Called in the rating's innermost loops: the module's state is looked up once.
    HX_MODULE& m = module();
    if (!m.blocks)
        throw std::logic_error("exchanger module blocks used outside a module call");
    return *m.blocks;
}

void AllocateBlocks()
{
    module().blocks = std::make_unique<Blocks>();
    std::memset(module().area380, 0, sizeof module().area380);
}

void FreeBlocks()
{
    module().blocks.reset();
}

namespace {

/// Sequential writer and reader of packed fields.
class Packer
{
public:
    explicit Packer(Block& b)
        : b_(b)
    {}
    template <class T>
    void put(const T& v)
    {
        if (at_ + sizeof v > b_.size())
            throw std::logic_error("exchanger block overflow");
        b_.set(at_, v);
        at_ += sizeof v;
    }
    template <class T, std::size_t N>
    void putArray(const T (&v)[N])
    {
        for (const T& x : v)
            put(x);
    }

private:
    Block& b_;
    std::size_t at_ = 0;

public:
    std::size_t used() const { return at_; }
};

class Unpacker
{
public:
    explicit Unpacker(const Block& b)
        : b_(b)
    {}
    template <class T>
    void get(T& v)
    {
        if (at_ + sizeof v > b_.size())
            throw std::logic_error("exchanger block overflow");
        v = b_.get<T>(at_);
        at_ += sizeof v;
    }
    template <class T, std::size_t N>
    void getArray(T (&v)[N])
    {
        for (T& x : v)
            get(x);
    }

private:
    const Block& b_;
    std::size_t at_ = 0;
};

// One field list for both directions of HTXR_INFO and STREAM_INFO.
template <class Io, class Info>
void infoFields(Io& io, Info& h)
{
    io(h.unitID);
    io(h.exType);
    io(h.pumpAroundID);
    io(h.processSide);
    io(h.utilityPressureDrop);
    io(h.processMode);
    io(h.processInletPressure);
    io(h.processOutletT);
    io(h.processOutletVF);
    io(h.utilityMode);
    io(h.utilityOutletT);
    io(h.utilityOutletVF);
    io(h.streamID);
    io(h.ReboilerType);
    io(h.liquidDrawRatio);
    io(h.heatLoad);
    io(h.fixQID);
}

template <class Io, class Side>
void sideFields(Io& io, Side& s)
{
    io(s.streamID);
    io(s.tIn);
    io(s.tOut);
    io(s.pIn);
    io(s.pOut);
    io(s.hIn);
    io(s.hOut);
    io(s.vfIn);
    io(s.vfOut);
    io(s.mvfIn);
    io(s.mvfOut);
    io(s.massFlow);
    io(s.compFlow);
    io(s.vapMassIn);
    io(s.vapMassOut);
    io(s.liqMassIn);
    io(s.liqMassOut);
    io(s.moduleFlows);
    io(s.latentHeat);
    io(s.surfTension);
    io(s.tCrit);
    io(s.pCrit);
    io(s.cpVap);
    io(s.viscVap);
    io(s.condVap);
    io(s.rhoVap);
    io(s.mwVap);
    io(s.mwVap2);
    io(s.cpLiq);
    io(s.viscLiq);
    io(s.condLiq);
    io(s.rhoLiq);
    io(s.mwLiq);
    io(s.moduleValue);
}

struct Writer
{
    Packer p;
    template <class T>
    void operator()(const T& v)
    {
        if constexpr (std::is_array_v<T>)
            p.putArray(v);
        else
            p.put(v);
    }
};

struct Reader
{
    Unpacker u;
    template <class T>
    void operator()(T& v)
    {
        if constexpr (std::is_array_v<T>)
            u.getArray(v);
        else
            u.get(v);
    }
};

void writePoint(const HTCURVE_POINT& pt, Block& b, std::size_t at)
{
    using namespace curve;
    using namespace HX_CURVE_POINT;
    b.set(at + pType, pt.zoneID);
    const double values[] = {pt.p,          pt.t,           pt.h,      pt.vapFlow, pt.liqFlow,
                             pt.latentHeat, pt.surfTension, pt.tCrit,  pt.pCrit,   pt.cpVap,
                             pt.viscVap,    pt.condVap,     pt.rhoVap, pt.mwVap,   pt.cpLiq,
                             pt.viscLiq,    pt.condLiq,     pt.rhoLiq, pt.mwLiq};
    for (std::size_t k = 0; k < std::size(values); ++k)
        b.set(at + HX_CURVE_POINT::pres + 8 * k, values[k]);
}

HTCURVE_POINT readPoint(const Block& b, std::size_t at)
{
    using namespace curve;
    using namespace HX_CURVE_POINT;
    HTCURVE_POINT pt;
    pt.zoneID = b.i16(at + pType);
    double* fields[] = {&pt.p,          &pt.t,           &pt.h,      &pt.vapFlow, &pt.liqFlow,
                        &pt.latentHeat, &pt.surfTension, &pt.tCrit,  &pt.pCrit,   &pt.cpVap,
                        &pt.viscVap,    &pt.condVap,     &pt.rhoVap, &pt.mwVap,   &pt.cpLiq,
                        &pt.viscLiq,    &pt.condLiq,     &pt.rhoLiq, &pt.mwLiq};
    for (std::size_t k = 0; k < std::size(fields); ++k)
        *fields[k] = b.f64(at + HX_CURVE_POINT::pres + 8 * k);
    return pt;
}

} // namespace

std::size_t packInfo(const HTXR_INFO& in, Block& out)
{
    Writer w {Packer(out)};
    infoFields(w, in);
    return w.p.used();
}

HTXR_INFO unpackInfo(const Block& in)
{
    HTXR_INFO h;
    Reader r {Unpacker(in)};
    infoFields(r, h);
    return h;
}

std::size_t packStreamInfo(const STREAM_INFO& in, Block& out)
{
    Writer w {Packer(out)};
    sideFields(w, in);
    return w.p.used();
}

STREAM_INFO unpackStreamInfo(const Block& in)
{
    STREAM_INFO s;
    Reader r {Unpacker(in)};
    sideFields(r, s);
    return s;
}

namespace {

/// Counts the packed bytes of the fields before `target`, in the one field list.
struct OffsetOf
{
    const void* target;
    std::size_t at = 0;
    bool found = false;
    template <class T>
    void operator()(const T& v)
    {
        if (static_cast<const void*>(&v) == target)
            found = true;
        if (!found)
            at += sizeof v;
    }
};

} // namespace

double streamInfoMassFlow(const Block& in)
{
    static const std::size_t at = [] {
        STREAM_INFO s;
        OffsetOf o {&s.massFlow};
        sideFields(o, s);
        return o.at;
    }();
    if (at + sizeof(double) > in.size())
        throw std::logic_error("exchanger block overflow");
    return in.f64(at);
}

void packCurveSettings(const HTCURVE_SPECIFICATION& in, Block& out)
{
    out.set(curveset::cutMethod, in.cutMethod);
    out.set(curveset::tWallType, in.tWallType);
    out.set(curveset::sWallType, in.sWallType);
    out.set(curveset::nCutPts, in.nCutPts);
    out.set(curveset::ctCurrentID, in.ctCurrentID);
    out.set(curveset::reserved, in.reserved[0]);
    out.set(curveset::reserved + 8, in.reserved[1]);
}

HTCURVE_SPECIFICATION unpackCurveSettings(const Block& in)
{
    HTCURVE_SPECIFICATION s;
    s.cutMethod = in.i16(curveset::cutMethod);
    s.tWallType = in.i16(curveset::tWallType);
    s.sWallType = in.i16(curveset::sWallType);
    s.nCutPts = in.i16(curveset::nCutPts);
    s.ctCurrentID = in.i16(curveset::ctCurrentID);
    s.reserved[0] = in.f64(curveset::reserved);
    s.reserved[1] = in.f64(curveset::reserved + 8);
    return s;
}

void packCurves(const HEAT_CURVE& c, Block& b)
{
    using namespace curve;
    using namespace HX_CURVE_POINT;
    b.set(tubeHeat, c.tubeHeat);
    b.set(tdewID, c.tdewID);
    b.set(tbubbleID, c.tbubbleID);
    b.set(tbubblePos, c.tbubblePos);
    b.set(tdewPos, c.tdewPos);
    b.set(tubeDewT, c.tubeDewT);
    b.set(tubeBubT, c.tubeBubT);
    b.set(tubeDewH, c.tubeDewH);
    b.set(tubeBubH, c.tubeBubH);
    b.set(htube0, c.htube0);
    b.set(shellHeat, c.shellHeat);
    b.set(sdewID, c.sdewID);
    b.set(sbubbleID, c.sbubbleID);
    b.set(sbubblePos, c.sbubblePos);
    b.set(sdewPos, c.sdewPos);
    b.set(shellDewT, c.shellDewT);
    b.set(shellBubT, c.shellBubT);
    b.set(shellDewH, c.shellDewH);
    b.set(shellBubH, c.shellBubH);
    b.set(hshell0, c.hshell0);
    for (int i = 0; i < MaxCutPoints; ++i) {
        writePoint(c.tubePt[i], b, tubePoints + pointSize * i);
        writePoint(c.shellPt[i], b, shellPoints + pointSize * i);
        b.set(deltaH + 8 * i, c.deltaH[i]);
        b.set(tubeFlashStatus + 2 * i, c.tubeFlashErr[i]);
        b.set(shellFlashStatus + 2 * i, c.shellFlashErr[i]);
    }
    b.set(tubeNComp, c.tubeNComp);
    b.set(shellNComp, c.shellNComp);
}

void unpackCurves(const Block& b, HEAT_CURVE& c)
{
    using namespace curve;
    using namespace HX_CURVE_POINT;
    c.tubeHeat = b.i16(tubeHeat);
    c.tdewID = b.i16(tdewID);
    c.tbubbleID = b.i16(tbubbleID);
    c.tbubblePos = b.i16(tbubblePos);
    c.tdewPos = b.i16(tdewPos);
    c.tubeDewT = b.f64(tubeDewT);
    c.tubeBubT = b.f64(tubeBubT);
    c.tubeDewH = b.f64(tubeDewH);
    c.tubeBubH = b.f64(tubeBubH);
    c.htube0 = b.f64(htube0);
    c.shellHeat = b.i16(shellHeat);
    c.sdewID = b.i16(sdewID);
    c.sbubbleID = b.i16(sbubbleID);
    c.sbubblePos = b.i16(sbubblePos);
    c.sdewPos = b.i16(sdewPos);
    c.shellDewT = b.f64(shellDewT);
    c.shellBubT = b.f64(shellBubT);
    c.shellDewH = b.f64(shellDewH);
    c.shellBubH = b.f64(shellBubH);
    c.hshell0 = b.f64(hshell0);
    for (int i = 0; i < MaxCutPoints; ++i) {
        c.tubePt[i] = readPoint(b, tubePoints + pointSize * i);
        c.shellPt[i] = readPoint(b, shellPoints + pointSize * i);
        c.deltaH[i] = b.f64(deltaH + 8 * i);
        c.tubeFlashErr[i] = b.i16(tubeFlashStatus + 2 * i);
        c.shellFlashErr[i] = b.i16(shellFlashStatus + 2 * i);
    }
    c.tubeNComp = b.f64(tubeNComp);
    c.shellNComp = b.f64(shellNComp);
}

int UserPropertyDataFlag()
{
    std::int32_t flag = 0;
    std::memcpy(&flag, module().area12 + UserPropertyDataAt, sizeof flag);
    return flag == 1 ? 1 : 0;
}

int cutPoints()
{
    const int n = blocks().htSpec.i16(curveset::nCutPts);
    return n < 0 ? 0 : (n > 31 ? 31 : n);
}

} // namespace vqt

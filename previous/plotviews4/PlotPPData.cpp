// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Property plot items.
#include "previous/plotviews4/PlotPPData.h"

#include "basekit/Nkv.h"
#include "resources/sharedres/ResourceChain.h"

namespace vq4 {

// Holds one property curve as a function pointer plus a private clone of its coefficient record,
// so the caller keeps its own record and copies never share one. Evaluate joins the two with
// tCritical and unitFactor, which are public fields to be filled in after construction.
PlotPPData::PlotPPData(unsigned dataID, PlotPPFunction function, const Nkv* record)
    : NkData(dataID)
    , m_function(function)
    , m_record(record ? static_cast<Nkv*>(record->Clone()) : nullptr)
{}

// Members are listed by hand because the record must be cloned; a new field has to be added here
// too.
PlotPPData::PlotPPData(const PlotPPData& other)
    : NkData(other)
    , plotKind(other.plotKind)
    , pointCount(other.pointCount)
    , nameStringId(other.nameStringId)
    , compID(other.compID)
    , compName(other.compName)
    , unitLabel(other.unitLabel)
    , unitFactor(other.unitFactor)
    , minTK(other.minTK)
    , maxTK(other.maxTK)
    , tCritical(other.tCritical)
    , m_function(other.m_function)
    , m_record(other.m_record ? static_cast<Nkv*>(other.m_record->Clone()) : nullptr)
{}

PlotPPData::~PlotPPData() = default;

NkObject* PlotPPData::Clone() const
{
    return new PlotPPData(*this);
}

void PlotPPData::GetString(std::string& out, const std::string&) const
{
    out.clear();
    tav::res::loadString(nameStringId, out);
}

double PlotPPData::Evaluate(double TK) const
{
    // An item without a function yields 0; a missing record is handed on as null.
    return m_function ? m_function(m_record.get(), TK, tCritical) * unitFactor : 0.0;
}

} // namespace vq4

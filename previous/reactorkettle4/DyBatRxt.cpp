// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Construction of the batch reactor's working state and of its member records.
#include "previous/reactorkettle4/DyBatRxt.h"

#include "compdb/Estimators.h"
#include "compdb/NkCompArray.h"
#include "compdb/PPData.h"
#include "previous/reactorkettle4/BatchMessages.h"

namespace vq4 {

// The ID vectors are sized here and hold 0 until the input is loaded. Products get only a count,
// since their two IDs are separate fields. The argument order (feeds, jackets, coils, products)
// differs from the order of the count members, and four plain unsigned values swap without a
// compile error.
BatchSpec::BatchSpec(unsigned numFeeds,
                     unsigned numJackets,
                     unsigned numIntCoils,
                     unsigned numProducts)
    : m_FeedIDs(numFeeds, 0u)
    , m_JacketInIDs(numJackets, 0u)
    , m_IntCoilInIDs(numIntCoils, 0u)
    , m_NumFeeds(numFeeds)
    , m_NumProducts(numProducts)
    , m_NumIntCoils(numIntCoils)
    , m_NumJackets(numJackets)
{}
BatchSpec::~BatchSpec() = default;

// Component and species amounts are stored as float while the totals are double, so a sum over a
// vector matches its total only to float precision.
BatchCharge::BatchCharge(unsigned numComps, unsigned numSpecies)
    : m_FlashWork(numComps, 0.0f)
    , m_Species(numSpecies, 0.0f)
    , m_CompMoles(numComps, 0.0f)
    , m_VapCompMoles(numComps, 0.0f)
    , m_LiqCompMoles(numComps, 0.0f)
{}
BatchCharge::~BatchCharge() = default;

VesselSpec::~VesselSpec() = default;
HeatLossSpec::~HeatLossSpec() = default;
HTCorrelation::~HTCorrelation() = default;
RateUnits::~RateUnits() = default;
ReactionData::~ReactionData() = default;
ReactionCompData::~ReactionCompData() = default;
JacketSpec::~JacketSpec() = default;
IntCoilSpec::~IntCoilSpec() = default;

// Sizing the flags by QuantityCount lets a quantity added before that enumerator get its own flag,
// initially off. The scale entries start with component ID 0 and scale 0.
BatchOutputOptions::BatchOutputOptions(unsigned numComps)
    : m_CompScales(numComps)
    , m_Flags(QuantityCount, 0)
{}
BatchOutputOptions::~BatchOutputOptions() = default;

PhaseProps::PhaseProps(unsigned numComps)
    : m_MoleFracs(int(numComps), 0.0)
{}
PhaseProps::~PhaseProps() = default;

DyBatRxt::DyBatRxt(unsigned runStep,
                   double timeStep,
                   unsigned numFeeds,
                   unsigned numJackets,
                   unsigned numIntCoils,
                   unsigned numProducts,
                   unsigned numJacketOutlets,
                   unsigned numIntCoilOutlets,
                   const NkCompArray* comps,
                   const NkCompArray* species)
    : m_RunStep(runStep)
    , m_TimeStep(timeStep)
    , m_comps(comps)
    , m_species(species)
{
    // A mismatch does not stop construction. If both pairs differ, both messages appear but
    // m_ErrorCode ends as 67, because the second check overwrites 66.
    if (numJackets != numJacketOutlets) {
        m_ErrorCode = 66;
        ReportBatchMessage(66, BatchNoValue, 0.0);
    }
    if (numIntCoils != numIntCoilOutlets) {
        m_ErrorCode = 67;
        ReportBatchMessage(67, BatchNoValue, 0.0);
    }
    // The connected streams are filled in by the calculation entry.
    m_FeedScheduled = NkIntVector(int(numFeeds), 0);
    m_FeedSlot = NkIntVector(int(numFeeds), 0);
    m_JacketSlot = NkIntVector(int(numJackets), 0);
    m_IntCoilSlot = NkIntVector(int(numIntCoils), 0);
    // Null marks an inlet without a record. The arrays follow the inlet counts, not the outlet
    // counts.
    m_JacketData.assign(numJackets, nullptr);
    m_IntCoilData.assign(numIntCoils, nullptr);

    // A null table counts as 0 entries, which also keeps the component loop below from
    // dereferencing it. Both counts must be set before the vectors and records sized by them.
    m_NumComps = comps ? unsigned(comps->GetSize()) : 0u;
    m_NumSpecies = species ? unsigned(species->GetSize()) : 0u;
    m_Spec = std::make_unique<BatchSpec>(numFeeds, numJackets, numIntCoils, numProducts);
    m_Charge = std::make_unique<BatchCharge>(m_NumComps, m_NumSpecies);
    m_ChargeCompFlows = NkVector(int(m_NumComps), 0.0);
    m_PlotOptions = std::make_unique<BatchOutputOptions>(m_NumComps);
    m_SaveOptions = std::make_unique<BatchOutputOptions>(m_NumComps);
    m_HeatLoss = std::make_unique<HeatLossSpec>();
    m_JacketCoeffs = std::make_unique<HTCorrelation>();
    m_CoilCoeffs = std::make_unique<HTCorrelation>();
    m_Vessel = std::make_unique<VesselSpec>();
    m_CircStreams = NkIntVector(10, 0);
    m_CircPhaseOpts = NkIntVector(10, 0);
    m_PPData = &GetPPDataAddress();

    // Component data the heat balances need: a missing normal boiling point is reported, a
    // missing liquid heat-capacity correlation gets its heat of vaporisation estimate.
    for (unsigned i = 0; i < m_NumComps; ++i) {
        const unsigned id = comps->GetCompID(int(i));
        const int p = m_PPData->GetCompPos(id);
        // A component unknown to the property data is skipped without a message.
        if (p < 0)
            continue;
        if (m_PPData->TbMissing(p))
            ReportBatchMessage(74, id, 0.0);
        // The estimate is written into the property data itself, not into this reactor. Message 45
        // follows only if the heat-capacity value still reads zero afterwards.
        if (m_PPData->DLHCMissing(p)) {
            m_PPData->PutHLBtu(p, CalcSHV(id, 0.0));
            if (!m_PPData->GetDLHC(p))
                ReportBatchMessage(45, id, 0.0);
        }
    }

    // The outer index is the stream, the inner one the species.
    m_FeedSpecies.assign(numFeeds, NkVector(int(m_NumSpecies), 0.0));
    m_JacketInSpecies.assign(numJackets, NkVector(int(m_NumSpecies), 0.0));
    m_IntCoilInSpecies.assign(numIntCoils, NkVector(int(m_NumSpecies), 0.0));
    m_RateUnits = std::make_unique<RateUnits>();
    m_CompRates = NkVector(int(m_NumComps), 0.0);
    m_StateVector = NkVector(int(m_NumComps), 0.0);
    m_LiqConcentrations = NkVector(int(m_NumComps), 0.0);
    m_FeedUnits.assign(numFeeds, 0u);
    m_PrevVapour = std::make_unique<PhaseProps>(m_NumComps);
    m_PrevLiquid = std::make_unique<PhaseProps>(m_NumComps);
}

DyBatRxt::~DyBatRxt() = default;

// Weights each molar mass by amount / total: amounts 2 and 6 with total 8 and molar masses 18 and
// 32 give 0.25 * 18 + 0.75 * 32 = 28.5. The total is taken as passed, so it must equal the sum of
// the amounts for a true mean.
double DyBatRxt::CalcMeanMolarMass(NkVector amounts, double total) const
{
    if (total == 0.0)
        return 0.0;
    double mw = 0.0;
    for (int i = 0; i < amounts.GetSize() && i < int(m_NumComps); ++i) {
        // The property data takes precedence; the component table's own molar mass is the
        // fallback, and without either the component adds 0.
        const int p = m_PPData && m_comps ? m_PPData->GetCompPos(m_comps->GetCompID(i)) : -1;
        const double mi = p >= 0 ? m_PPData->GetMW(p) : (m_comps ? m_comps->GetCompMW(i) : 0.0);
        mw += amounts[i] / total * mi;
    }
    return mw;
}

} // namespace vq4

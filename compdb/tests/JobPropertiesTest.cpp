// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Component property records, the job's property list, the job component lists and the
/// property estimators, on the system database of the build tree.
#include "CompdbTestEnv.h"
#include "basekit/FileNames.h"
#include "basekit/NkDippr.h"
#include "basekit/NkIntVector.h"
#include "basekit/NkVector.h"
#include "basekit/Nkbip.h"
#include "basekit/Nkf.h"
#include "compdb/CompPPData.h"
#include "compdb/Estimators.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/NkCompArray.h"
#include "compdb/NkPAccessRec.h"
#include "compdb/PPData.h"
#include "platform/Host.h"

#include <memory>

namespace {

void writeJobList(const std::vector<int>& ids)
{
    const auto& env = tav::compdb::environmentOverrides();
    NkIntVector v(static_cast<int>(ids.size()), 0);
    for (size_t i = 0; i < ids.size(); ++i)
        v[static_cast<int>(i)] = ids[i];
    v.Store(*env.job + "/" + *env.caseCode + GetCompArrayExt());
}

} // namespace

TEST_F(CompdbTest, PropertyRecordOfWaterInBothUnits)
{
    LoadCOMPDB();
    NkObArray list;
    CompPPData water(list, 62, nullptr);
    EXPECT_EQ(water.IsWater(), 1);
    EXPECT_EQ(water.TcMissing(), 0u);
    EXPECT_NEAR(water.m_TcK, 647.14, 1e-3);   // R x 5/9
    EXPECT_NEAR(water.m_PcBar, 220.64, 1e-2); // psia x 0.068947573
    EXPECT_NEAR(water.m_TbK, 373.15, 1e-3);
    // Heat of formation -241.814 MJ/kmol stored in Btu/lbmol; back in J/mol.
    EXPECT_NEAR(water.m_DHJ, -241814.0, 5.0);
    ASSERT_NE(water.m_DVP, nullptr);
    EXPECT_EQ(water.UnifacMissing(), 0u);
    ASSERT_EQ(water.m_nUnifac, 1);
    EXPECT_EQ(water.m_unifacGroups[0], 16); // H2O subgroup
    EXPECT_NE(water.ESDMissing(), 0u);
    EXPECT_EQ(water.MabpMissing(), 0x2000u);
}

TEST_F(CompdbTest, EmptyRecordReportsEverythingMissing)
{
    LoadCOMPDB();
    NkObArray list;
    NkCOMPDBArray empty;
    CompPPData r(list, 4711, &empty);
    EXPECT_NE(r.MWMissing(), 0u);
    EXPECT_NE(r.TcMissing(), 0u);
    EXPECT_NE(r.DVPMissing(), 0u);
    EXPECT_NE(r.UnifacMissing(), 0u);
    EXPECT_NE(r.SAFTMissing(), 0u);
    EXPECT_EQ(r.m_MW, 0.0);
    EXPECT_EQ(r.m_DVP, nullptr);
    // A present value 0 is not missing.
    NkCOMPDBArray zero;
    zero.AddData(new Nkf(DidOmega, 0.0f));
    CompPPData z(list, 4712, &zero);
    EXPECT_EQ(z.WMissing(), 0u);
}

TEST_F(CompdbTest, InteractionValuesSitWithTheHigherId)
{
    LoadCOMPDB();
    NkObArray list;
    NkCOMPDBArray low;
    NkCOMPDBArray high;
    auto* srk = new Nkbip(114, 10, 0);
    const float k = 0.0123f;
    srk->PutFloatData(&k, 1);
    high.AddData(srk);
    list.Add(new CompPPData(list, 10, &low));
    auto* r20 = new CompPPData(list, 20, &high);
    list.Add(r20);
    EXPECT_NEAR(r20->GetBIPValue(22, 10, 0), 0.0123, 1e-7);
    EXPECT_NEAR(r20->GetBIPValue(23, 10, 0), 0.0123, 1e-7); // codes 22 and 23 both read SRK
    EXPECT_EQ(r20->GetBIPValue(1, 10, 0), 0.0);
    EXPECT_EQ(static_cast<CompPPData*>(list.GetAt(0))->GetBIPValue(114, 20), nullptr);
}

TEST_F(CompdbTest, JobListBuildsRecordsAndDropsUnknownIds)
{
    LoadCOMPDB();
    writeJobList({53, 62, 9999});
    tav::headlessHost().clear();
    LoadJobCompArray();
    ASSERT_TRUE(GetCompArray());
    EXPECT_EQ(GetCompArray()->GetSize(), 2);
    EXPECT_EQ(tav::headlessHost().boxes().size(), 1u); // 9999 removed with one message
    EXPECT_EQ(GetCompArray()->GetArrayPos(62), 1);
    PPData& pp = GetPPDataAddress();
    ASSERT_EQ(pp.GetSize(), 2);
    EXPECT_EQ(pp.GetCompID(0), 53u);
    EXPECT_EQ(pp.IsWater(1), 1);
    EXPECT_NEAR(pp.GetTcK(0), 507.6, 1e-3);

    pp.PutTmK(0, 300.0);
    EXPECT_NEAR(pp.GetTmR(0), 540.0, 1e-9);
    EXPECT_EQ(pp.TmMissing(0), 0u);
    pp.PutDHJ(0, 2.326000324917282);
    EXPECT_NEAR(pp.GetDHBtu(0), 1.0, 1e-12);

    NkVector x(2, 0.0);
    x[0] = 1.0;
    x[1] = 3.0;
    const double expected = (86.17536 + 3.0 * 18.01528) / 4.0;
    EXPECT_NEAR(GetCompArray()->CalcMW(x), expected, 1e-3);
    EXPECT_EQ(GetCompArray()->UpdateCompMW(117, 1.0), 0);
    DeleteJobCompArray();
    EXPECT_EQ(GetCompArray(), nullptr);
}

TEST_F(CompdbTest, SpecificGravityAndHeatOfVaporizationEstimates)
{
    // MW / (62.368 LMV): 100 / (62.368 x 2) by hand.
    EXPECT_NEAR(CalcSG(2.0, 100.0), 100.0 / 124.736, 1e-12);
    // Riedel and Watson limits.
    EXPECT_EQ(CalcSHV(1000.0, 930.0, 500.0), 0.0);
    EXPECT_DOUBLE_EQ(CalcSHV(1000.0, 1200.0, 600.0, 600.0), 1000.0);
    EXPECT_EQ(CalcAVP(10.0, 1.0, 2.0, -10.0), 0.0);

    LoadCOMPDB();
    // Water at 60 F from its liquid-density correlation: 0.999 (steam tables).
    std::unique_ptr<NkCOMPDBArray> water(GetCOMPDB()->LoadPPData(62));
    ASSERT_TRUE(water);
    const auto* dld = dynamic_cast<const Nkv*>(water->GetData(DidDLD, 1));
    EXPECT_NEAR(CalcSG(dld, 18.01528, 647.14 * 1.8), 1.0, 0.005);
    // Heat of vaporization at the normal boiling point from the record: 40.66 MJ/kmol / 2326.
    EXPECT_NEAR(CalcSHV(62, 0.0), 40.657e6 / 2326.0, 0.01 * 40.657e6 / 2326.0);
    // A record with MW only cannot give a specific gravity: warning and 0.
    NkCOMPDBArray mwOnly;
    mwOnly.LoadFloatData(DidMW, 50.0);
    EXPECT_EQ(CalcSG(mwOnly, 8123), 0.0);
}

TEST_F(CompdbTest, RecordEstimatesFallBackInOrder)
{
    LoadCOMPDB();
    NkObArray list;
    NkCOMPDBArray rec;
    rec.LoadFloatData(DidMW, 100.0);
    rec.LoadFloatData(DidLMV, 2.0);
    CompPPData withLmv(list, 9001, &rec);
    EXPECT_NEAR(CalcSG(withLmv, 9001), 100.0 / (62.368 * 2.0), 1e-12);

    NkCOMPDBArray sgZero;
    sgZero.LoadFloatData(DidMW, 100.0);
    CompPPData none(list, 9002, &sgZero);
    EXPECT_EQ(CalcSG(none, 9002), 1.0); // warning 55023 and 1

    // HL stored wins at T = 0 even with a correlation; Watson with T = Tb gives HL.
    NkCOMPDBArray hv;
    hv.LoadFloatData(DidHL, 12345.0);
    hv.LoadFloatData(DidTc, 1000.0);
    hv.LoadFloatData(DidTb, 600.0);
    CompPPData h(list, 9003, &hv);
    EXPECT_DOUBLE_EQ(CalcSHV(h, 0.0), 12345.0);
    EXPECT_DOUBLE_EQ(CalcSHV(h, 600.0), 12345.0);
}

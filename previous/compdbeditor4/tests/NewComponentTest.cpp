// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// New components without a window: the petroleum-fraction estimate from the boiling point and
/// gravity against the Riazi-Daubert correlations in their published SI form (Riazi,
/// Characterization and Properties of Petroleum Fractions, 2005, ch. 2: Tb in K, Pc in bar) and
/// the n-decane data of that chapter; the creation command and the copy command on the
/// database their own store wrote.
#include "basekit/BaseStrings.h"
#include "basekit/FileNames.h"
#include "basekit/NkIghc.h"
#include "basekit/Nkf.h"
#include "basekit/Nkw.h"
#include "basekit/ProductDirs.h"
#include "basekit/SysSettings.h"
#include "compdb/Environment.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/NkPAccessRec.h"
#include "compdb/Nkfrm.h"
#include "compdb/PPDataBase.h"
#include "compdb/tests/CompdbTestEnv.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "previous/compdb4/SelComp4.h"
#include "previous/compdbeditor4/EditorFrame.h"
#include "previous/compdbeditor4/NewComponent4.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitkit4/EUProfile4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace {

double newValue(const NkCOMPDBArray& set, unsigned id)
{
    double v = -1.0;
    set.UnloadFloatData(v, id);
    return v;
}

int newCompUnitOption(int quantity, const char* text)
{
    for (int option = 0; option < 40; ++option) {
        const char* s = vq4::GetEUString(quantity, option);
        if (s && std::strcmp(s, text) == 0)
            return option;
    }
    return -1;
}

// Riazi (2005), ch. 2, in K and bar: the API molecular weight (eq. 2.51) and the Riazi-Daubert
// critical temperature and pressure (eq. 2.38, Table 2.5).
double riaziMW(double tbK, double sg)
{
    return 42.965 * std::exp(2.097e-4 * tbK - 7.78712 * sg + 2.08476e-3 * tbK * sg) *
           std::pow(tbK, 1.26007) * std::pow(sg, 4.98308);
}
double riaziTcK(double tbK, double sg)
{
    return 19.06232 * std::pow(tbK, 0.58848) * std::pow(sg, 0.3596);
}
double riaziPcBar(double tbK, double sg)
{
    return 5.53027e7 * std::pow(tbK, -2.3125) * std::pow(sg, 2.3201);
}
constexpr double kPsiPerBar = 14.503774;

class NewComponent : public CompdbTest
{
protected:
    void SetUp() override
    {
        CompdbTest::SetUp();
        tav::resetSettingsCaches();
        FlushSysINIValues();
        tav::createDirectory(GetWorkPathPrefix());
        tav::createDirectory(GetJobPathPrefix());
        LoadCOMPDB();
        vq4::LoadJobEUProfile();
        tav::setHost(&m_host);
        m_host.setFallbackAnswer(tav::IdOk);
    }
    void TearDown() override
    {
        vq4::EditorFormRunner() = nullptr;
        vq4::EditorComponentPicker() = nullptr;
        vq4::SetSelCompID(0);
        tav::setHost(nullptr);
        vq4::DeleteJobEUProfile();
        CompdbTest::TearDown();
    }
    tav::HeadlessHost m_host;
};

} // namespace

TEST_F(NewComponent, RiaziDaubertEstimateOfDecane)
{
    // n-decane (Riazi 2005, Table 2.1): Tb 447.3 K, SG 0.7342; M 142.3, Tc 617.7 K, Pc 21.1 bar.
    vq4::SetCurEUOpt(vq4::EUI_TEMPERATURE, newCompUnitOption(vq4::EUI_TEMPERATURE, "K"));
    const double tbK = 447.3, sg = 0.7342;
    NkCOMPDBArray set;
    std::string name = "C10 CUT";
    vq4::EditorFormRunner() = [](vq4::EditorForm& form) {
        form.text(1148) = "447.3";
        form.text(1156) = "0.7342";
        form.text(1447) = "1"; // new API molecular weight
        form.text(1451) = "1"; // Riazi-Daubert critical properties
        return 1;
    };
    ASSERT_EQ(vq4::NewCompFromBoilingPoint(&set, name), 1);
    EXPECT_EQ(name, "C10 CUT");
    EXPECT_NEAR(newValue(set, DidTb), 447.3 * 1.8, 1e-3);
    const double mw = newValue(set, DidMW), tc = newValue(set, DidTc), pc = newValue(set, DidPc);
    EXPECT_NEAR(mw, riaziMW(tbK, sg), 2e-3 * riaziMW(tbK, sg));
    EXPECT_NEAR(tc, 1.8 * riaziTcK(tbK, sg), 1e-3 * 1.8 * riaziTcK(tbK, sg));
    EXPECT_NEAR(pc, kPsiPerBar * riaziPcBar(tbK, sg), 2e-3 * kPsiPerBar * riaziPcBar(tbK, sg));
    // Against the measured constants, within the correlations' published deviations.
    EXPECT_NEAR(mw, 142.3, 0.05 * 142.3);
    EXPECT_NEAR(tc / 1.8, 617.7, 0.02 * 617.7);
    EXPECT_NEAR(pc / kPsiPerBar, 21.1, 0.06 * 21.1);
    // Watson K = Tb(R)^(1/3) / SG; API = 141.5 / SG - 131.5.
    EXPECT_NEAR(newValue(set, 38), std::cbrt(447.3 * 1.8) / 0.7342, 1e-4);
    EXPECT_NEAR(newValue(set, 40), 141.5 / 0.7342 - 131.5, 1e-3);
    // Edmister: (3/7) theta / (1 - theta) log10(Pc / 1 atm) - 1 (decane's acentric factor is
    // 0.490).
    const double theta = 447.3 * 1.8 / tc;
    const double omega = 3.0 / 7.0 * theta / (1.0 - theta) * std::log10(pc / 14.69594) - 1.0;
    EXPECT_NEAR(newValue(set, DidOmega), omega, 1e-5);
    EXPECT_NEAR(newValue(set, DidOmega), 0.490, 0.05);
    // Liquid volume constant MW / ((1610.01 / Tc + 5.7) 0.98907 SG).
    EXPECT_NEAR(newValue(set, DidLVC), mw / ((1610.01 / tc + 5.7) * 0.98907 * sg), 1e-4);
    // Critical volume 10.73 Tc Zc / Pc ft3/lbmol with Zc = 1 / (3.43 + 6.7e-9 h^2), h the heat
    // of vaporization at the boiling point, (1.987 ln Tb + 8.75) Tb / 1.8 cal/mol; near
    // decane's measured 603 cm3/mol (0.0160185 ft3/lbmol per cm3/mol).
    const double d = newValue(set, DidSolPar);
    EXPECT_GT(d, 0.0);
    EXPECT_LE(d, 20.0);
    const double tbR = 447.3 * 1.8;
    const double h = (1.987 * std::log(tbR) + 8.75) * tbR / 1.8;
    const double vc = 10.73 * tc / (3.43 + 6.7e-9 * h * h) / pc;
    EXPECT_NEAR(newValue(set, DidVc), vc, 1e-3 * vc);
    EXPECT_NEAR(vc / 0.0160185, 603.0, 0.06 * 603.0);
    // Ideal-gas heat capacity: A = (0.036863384 K - 0.4673722) MW ...
    const NkData* item = set.GetData(DidIGHC, 1);
    ASSERT_NE(item, nullptr);
    std::string coeff[6];
    set.UnloadIghcData(DidIGHC, coeff);
    const double k = std::cbrt(447.3 * 1.8) / 0.7342;
    EXPECT_NEAR(std::stod(coeff[0]), (0.036863384 * k - 0.4673722) * mw, 1e-3);
    EXPECT_NEAR(std::stod(coeff[2]), -4.9572e-7 * mw, 1e-8);
    EXPECT_TRUE(m_host.boxes().empty());
}

TEST_F(NewComponent, BoilingPointNeighbourhood)
{
    // A boiling point alone, in F: K = 13 and SG = Tb^(1/3) / 13 before anything else.
    vq4::SetCurEUOpt(vq4::EUI_TEMPERATURE, newCompUnitOption(vq4::EUI_TEMPERATURE, "F"));
    NkCOMPDBArray alone;
    std::string name;
    int rounds = 0;
    vq4::EditorFormRunner() = [&](vq4::EditorForm& form) {
        if (rounds++ == 0) {
            form.text(1148) = "300"; // no name yet: 43010 and the form again
            return 1;
        }
        EXPECT_EQ(form.text(1148), "300");
        form.text(1296) = "CUT 300F";
        return 1;
    };
    ASSERT_EQ(vq4::NewCompFromBoilingPoint(&alone, name), 1);
    EXPECT_EQ(rounds, 2);
    ASSERT_EQ(m_host.boxes().size(), 1u);
    EXPECT_NE(m_host.boxes()[0].text.find("normal boiling point"), std::string::npos);
    const double tb = 300.0 + 459.67;
    EXPECT_NEAR(newValue(alone, DidTb), tb, 1e-3);
    EXPECT_NEAR(newValue(alone, 38), 13.0, 1e-6);
    EXPECT_NEAR(newValue(alone, DidSG), std::cbrt(tb) / 13.0, 1e-6);

    // Old API molecular weight of a light fraction (below 115): 43013, the new API value.
    NkCOMPDBArray light;
    light.AddData(new Nkf(DidTb, 560.0f));
    light.AddData(new Nkf(DidSG, 0.65f));
    m_host.clear();
    vq4::EstimateFromBoilingPoint(light, 2, 1);
    ASSERT_EQ(m_host.boxes().size(), 1u);
    EXPECT_NE(m_host.boxes()[0].text.find("below old API range"), std::string::npos);
    // 204.38 exp(0.00218 Tb - 3.07 SG) Tb^0.118 SG^1.88 = 88 at 560 R and 0.65.
    EXPECT_NEAR(newValue(light, DidMW), riaziMW(560.0 / 1.8, 0.65),
                2e-3 * riaziMW(560.0 / 1.8, 0.65));

    // Cavett for a heavy cut (1100 F): Tc by Cavett, Pc by Riazi-Daubert from 1000 F on.
    NkCOMPDBArray heavy;
    const double t = 1100.0, sg = 0.95, api = 141.5 / sg - 131.5;
    heavy.AddData(new Nkf(DidTb, float(t + 459.67)));
    heavy.AddData(new Nkf(DidSG, float(sg)));
    heavy.AddData(new Nkf(DidMW, 600.0f)); // typed: used as given, no range warning
    m_host.clear();
    vq4::EstimateFromBoilingPoint(heavy, 1, 0);
    EXPECT_TRUE(m_host.boxes().empty());
    EXPECT_NEAR(newValue(heavy, DidMW), 600.0, 1e-4);
    const double apiF = newValue(heavy, 40);
    EXPECT_NEAR(apiF, api, 1e-3);
    const double cavett = 768.0712 + 1.7133693 * t - 0.0010834 * t * t - 0.008921258 * apiF * t +
                          3.8890584e-7 * t * t * t + 5.309492e-6 * apiF * t * t +
                          3.27116e-8 * apiF * apiF * t * t;
    EXPECT_NEAR(newValue(heavy, DidTc), cavett, 1e-3 * cavett);
    const double tbK = (t + 459.67) / 1.8;
    EXPECT_NEAR(newValue(heavy, DidPc), kPsiPerBar * riaziPcBar(tbK, sg),
                3e-3 * kPsiPerBar * riaziPcBar(tbK, sg));

    // Kesler-Lee: a critical temperature below 1.001 Tb is raised to it (a very light "cut"
    // of gravity 0.3 at 2000 R gives 341.7 + 243.3 + 918.6 - 25.6 = 1478 R < Tb).
    NkCOMPDBArray raised;
    raised.AddData(new Nkf(DidTb, 2000.0f));
    raised.AddData(new Nkf(DidSG, 0.3f));
    raised.AddData(new Nkf(DidMW, 100.0f));
    vq4::EstimateFromBoilingPoint(raised, 3, 2);
    EXPECT_NEAR(newValue(raised, DidTc), 2002.0, 1e-2);
}

TEST_F(NewComponent, CreatedAndCopiedComponents)
{
    PPDataBase* db = GetCOMPDB();
    const unsigned first = db->GetNextCompID(0);
    vq4::SetCurEUOpt(vq4::EUI_TEMPERATURE, newCompUnitOption(vq4::EUI_TEMPERATURE, "R"));
    int idRound = 0;
    vq4::EditorFormRunner() = [&](vq4::EditorForm& form) {
        if (form.templates()[0] == 252) {
            form.text(vq4::NewCompMethodControl) = "1";
            return 1;
        }
        if (form.templates()[0] == 254) {
            form.text(1296) = "NEW CUT";
            form.text(1148) = "800";
            form.text(1156) = "0.75";
            return 1;
        }
        // The id form: first the proposed id, then an id of the pool database (read-only for a
        // user), then an id in use (water is not writable, the first test component is).
        switch (idRound++) {
        case 0:
            EXPECT_EQ(form.text(vq4::NewCompIdControl), std::to_string(first));
            form.text(vq4::NewCompIdControl) = "6001";
            return 1;
        case 1:
            EXPECT_EQ(form.text(vq4::NewCompIdControl), "6001");
            form.text(vq4::NewCompIdControl) = std::to_string(first);
            return 1;
        default:
            return 1;
        }
    };
    const unsigned id = vq4::CreateNewComponent();
    ASSERT_EQ(id, first);
    ASSERT_GE(m_host.boxes().size(), 2u);
    EXPECT_NE(m_host.boxes()[0].text.find("8001 --> 10000"), std::string::npos);
    EXPECT_NE(m_host.boxes().back().text.find("New USER component\r\nID: " + std::to_string(id) +
                                              "\r\nName: NEW CUT"),
              std::string::npos);
    EXPECT_EQ(db->GetCompName(id), "NEW CUT");
    const NkPAccessRec* rec = db->GetPPAccessRec(id);
    ASSERT_NE(rec, nullptr);
    EXPECT_TRUE(rec->GetClassBit(0));
    EXPECT_EQ(rec->m_classBits[1] | rec->m_classBits[2] | rec->m_classBits[3], 0);
    EXPECT_NEAR(rec->m_sg, 0.75, 1e-6);
    std::unique_ptr<NkCOMPDBArray> stored(db->LoadPPData(id));
    ASSERT_NE(stored, nullptr);
    EXPECT_NEAR(newValue(*stored, DidTb), 800.0, 1e-3);
    EXPECT_GT(newValue(*stored, DidTc), 800.0);

    // An id in use: 43036, then asked again.
    m_host.clear();
    NkCOMPDBArray again;
    again.AddData(new Nkf(DidMW, 50.0f));
    idRound = 0;
    vq4::EditorFormRunner() = [&](vq4::EditorForm& form) {
        form.text(vq4::NewCompIdControl) = std::to_string(idRound++ == 0 ? id : id + 1);
        return 1;
    };
    EXPECT_EQ(vq4::StoreNewCompPPBaseUnits(&again, "SECOND", nullptr), id + 1);
    ASSERT_GE(m_host.boxes().size(), 1u);
    EXPECT_NE(m_host.boxes()[0].text.find("is already in use"), std::string::npos);
    // Cancel stores nothing.
    vq4::EditorFormRunner() = [](vq4::EditorForm&) { return 2; };
    EXPECT_EQ(vq4::StoreNewCompPPBaseUnits(&again, "THIRD", nullptr), 0u);
    EXPECT_FALSE(db->ComponentExists(id + 2));

    // Copy the first one, with a formula and class bit 8: the copy has the template's bits,
    // its formula, the marker 255 and becomes the selected component.
    NkPAccessRec* source = db->VerifyPPFilePtr(id)->GetPPAccessRec(id);
    source->SetClassBit(8, true);
    db->StorePPAccessArray(id);
    NkCOMPDBArray formula;
    formula.Add(new Nkfrm(id, "C12H26"));
    db->StorePPFormulae(&formula, id);
    vq4::EditorComponentPicker() = [&](unsigned title, int, unsigned, unsigned& chosen) {
        EXPECT_EQ(title, 43016u);
        chosen = id;
        return 1;
    };
    vq4::EditorFormRunner() = [](vq4::EditorForm&) { return 1; };
    vq4::CopyComp();
    const unsigned copy = id + 2;
    EXPECT_EQ(vq4::GetSelCompID(), copy);
    EXPECT_EQ(db->GetCompName(copy), "NEW CUT");
    ASSERT_NE(db->GetPPAccessRec(copy), nullptr);
    for (int b = 0; b < 4; ++b)
        EXPECT_EQ(db->GetPPAccessRec(copy)->m_classBits[b], db->GetPPAccessRec(id)->m_classBits[b]);
    std::unique_ptr<NkCOMPDBArray> copied(db->LoadPPData(copy));
    ASSERT_NE(copied, nullptr);
    unsigned marker = 0;
    EXPECT_EQ(copied->UnloadUIntData(marker, 255), 1);
    EXPECT_EQ(marker, id);
    EXPECT_NEAR(newValue(*copied, DidTc), newValue(*stored, DidTc), 1e-3);
    std::unique_ptr<NkCOMPDBArray> formulae(db->LoadPPFormulae(copy));
    ASSERT_NE(formulae, nullptr);
    ASSERT_EQ(formulae->GetSize(), 1);
    EXPECT_EQ(static_cast<Nkfrm*>(formulae->GetAt(0))->m_text, "C12H26");
    EXPECT_EQ(formulae->GetAt(0)->GetDataID(), copy);
}

namespace {

/// Group factors of two subgroups, CH3 (slot 1) and CH2 (slot 2): the seventeen contributions
/// F1 to F17 of each, as the factor table holds them (slot 0 first, all zero).
const double kCH3[17] = {15.035, 0.0141, -0.0012, 65.0,   23.58, 18.0,     10.0,    0.05,    0.1,
                         1.5,    2.373,  -76.45,  -43.96, 19.5,  -0.00808, 1.53e-4, -9.67e-8};
const double kCH2[17] = {14.027, 0.0189, 0.0,    56.0, 22.88,  16.0,  9.0,      0.04,   0.1,
                         1.0,    2.226,  -20.64, 8.42, -0.909, 0.095, -5.44e-5, 1.19e-8};

void writeGroupFactors()
{
    std::string text = "0 NONE";
    for (int k = 0; k < 17; ++k)
        text += " 0";
    text += "\n1 CH3";
    for (double v : kCH3)
        text += " " + tav::format("%.10g", v);
    text += "\n2 CH2";
    for (double v : kCH2)
        text += " " + tav::format("%.10g", v);
    text += "\n";
    ASSERT_TRUE(tav::writeFileAtomic(tav::compdb::jobPrefix() + "YNREGCF" + GetUserExt(), text));
}

} // namespace

TEST_F(NewComponent, GroupContributionEstimate)
{
    // Without the factor table the path ends with 3.
    NkCOMPDBArray none;
    std::string noName;
    EXPECT_EQ(vq4::NewCompFromGroups(&none, noName), 3);
    EXPECT_EQ(none.GetSize(), 0);
    ASSERT_EQ(m_host.boxes().size(), 1u);
    EXPECT_NE(m_host.boxes()[0].text.find("YNREGCF"), std::string::npos);
    m_host.clear();

    writeGroupFactors();
    vq4::SetCurEUOpt(vq4::EUI_TEMPERATURE, newCompUnitOption(vq4::EUI_TEMPERATURE, "R"));
    // Two CH3 and four CH2; S(Fk) = 2 CH3[k] + 4 CH2[k].
    double S[18];
    for (int k = 1; k <= 17; ++k)
        S[k] = 2.0 * kCH3[k - 1] + 4.0 * kCH2[k - 1];
    int dataRounds = 0;
    std::string shownMW;
    vq4::EditorFormRunner() = [&](vq4::EditorForm& form) {
        if (form.templates()[0] == 303) {
            form.text(1858) = "2";
            form.text(1859) = "4";
            return 1;
        }
        if (dataRounds++ == 0) {
            shownMW = form.text(1143);
            return 1; // no name: 43009 and the form again
        }
        form.text(1296) = "GROUP HEXANE";
        return 1;
    };
    NkCOMPDBArray set;
    std::string name;
    ASSERT_EQ(vq4::NewCompFromGroups(&set, name), 1);
    EXPECT_EQ(name, "GROUP HEXANE");
    EXPECT_EQ(dataRounds, 2);
    ASSERT_EQ(m_host.boxes().size(), 1u);
    EXPECT_NE(m_host.boxes()[0].text.find("molecular weight"), std::string::npos);
    const double mw = S[1]; // 86.178
    EXPECT_NEAR(std::stod(shownMW), 86.178, 1e-3);
    EXPECT_NEAR(newValue(set, DidMW), mw, 1e-4);

    const double tbK = 1000.0 / (1000.0 / (S[5] + 142.0) + 35.7 / std::sqrt(S[5]) + 0.5);
    const double tcK = (1.0 / (S[2] + 1.28) + 1.0) * tbK;
    const double pcBar = mw / ((S[3] + 0.346) * (S[3] + 0.346));
    const double ftPerCm = 453.59237 / 28316.846592;
    const double t1 = 1000.0 / (1000.0 / (S[7] + 158.0) + 66.0 / std::sqrt(S[7]) + 0.5);
    const double tmK = 102.425 * std::log(S[10]);
    const double rel = 2e-6;
    EXPECT_NEAR(newValue(set, DidTb), tbK * 1.8, rel * tbK * 1.8);
    EXPECT_NEAR(newValue(set, DidTc), tcK * 1.8, rel * tcK * 1.8);
    const double pc = pcBar / 0.068947573;
    EXPECT_NEAR(newValue(set, DidPc), pc, rel * pc);
    EXPECT_NEAR(newValue(set, DidVc), (S[4] + 172.0) * ftPerCm, 1e-6);
    const double v = S[6] * ftPerCm;
    EXPECT_NEAR(newValue(set, DidLMV), v, 1e-6);
    // Edmister with the estimated Tb, Tc, Pc (Pc above 3 atm, MW below 1000).
    const double theta = tbK / tcK;
    EXPECT_NEAR(newValue(set, DidOmega),
                3.0 / 7.0 * theta / (1.0 - theta) * std::log10(pc / 14.69594) - 1.0, 1e-5);
    EXPECT_NEAR(newValue(set, DidTm), tmK * 1.8, rel * tmK * 1.8);
    const double shv = (S[11] + 6.829) * 453.59237 / 1.055056;
    EXPECT_NEAR(newValue(set, DidHL), shv, rel * shv);
    EXPECT_NEAR(newValue(set, DidDH), (S[12] + 10.835) * 453.59237 / 1.05435, 1e-2);
    EXPECT_NEAR(newValue(set, DidDG), (S[13] - 14.828) * 453.59237 / 1.05435, 1e-2);
    std::string ighc[6];
    ASSERT_TRUE(set.UnloadIghcData(DidIGHC, ighc));
    const double scale = 453.59237 / 1800.0 / 1.05435;
    EXPECT_NEAR(std::stod(ighc[0]), (S[14] - 37.93) * scale, 1e-5);
    EXPECT_NEAR(std::stod(ighc[1]), (S[15] + 0.21) * scale, 1e-7);
    EXPECT_NEAR(std::stod(ighc[2]), (S[16] - 0.000391) * scale, 1e-9);
    EXPECT_NEAR(std::stod(ighc[3]), (S[17] + 2.06e-7) * scale, 1e-12);
    EXPECT_NEAR(newValue(set, 182), S[9] + 1.0, 1e-6);
    EXPECT_NE(set.GetData(DidUnifac, 1), nullptr);
    const double sg = newValue(set, DidSG);
    ASSERT_GT(sg, 0.0);
    EXPECT_NEAR(newValue(set, 40), 141.5 / sg - 131.5, 1e-3);
    EXPECT_NEAR(newValue(set, 38), std::cbrt(tbK * 1.8) / sg, 1e-5);
    EXPECT_NEAR(newValue(set, DidLVC), mw / ((1610.01 / (tcK * 1.8) + 5.7) * sg * 0.98907), 1e-5);
    // The solubility parameter from the heat of vaporization and the liquid volume:
    // sqrt((SHV - 298.15 R 9/5) / V) (Btu/ft3)^0.5 / 10.596921.
    EXPECT_NEAR(newValue(set, DidSolPar),
                std::sqrt((shv - 298.15 * 1.987216 * 1.8) / v) / 10.596921, 1e-4);
    // The vapour-pressure line: 100000 Pa at Tb, 100000/750 at T1.
    const double b = -std::log(750.0) / (1.0 / t1 - 1.0 / tbK);
    const double a = std::log(100000.0) - b / tbK;
    EXPECT_NEAR(std::exp(a + b / tbK), 100000.0, 1e-6);
    EXPECT_NEAR(std::exp(a + b / t1), 100000.0 / 750.0, 1e-6);
    std::string vp[10];
    ASSERT_TRUE(set.UnloadDipprData(DidDVP, vp));
    EXPECT_EQ(std::stoi(vp[0]), 101);
    EXPECT_NEAR(std::stod(vp[1]), tmK, 1e-3);
    EXPECT_NEAR(std::stod(vp[3]), tcK, 1e-3);
    EXPECT_NEAR(std::stod(vp[5]), a, 1e-4 * std::fabs(a));
    EXPECT_NEAR(std::stod(vp[6]), b, 1e-4 * std::fabs(b));
    std::string hv[10];
    ASSERT_TRUE(set.UnloadDipprData(DidDHV, hv));
    EXPECT_EQ(std::stoi(hv[0]), 106);
    EXPECT_NEAR(std::stod(hv[5]), std::log(750.0) * 8314.51 / (1.0 / t1 - 1.0 / tbK),
                1e-4 * std::fabs(std::log(750.0) * 8314.51 / (1.0 / t1 - 1.0 / tbK)));

    // A heavy component (typed molecular weight 1200) takes its acentric factor from the group
    // sum, S(F8) = 0.26.
    m_host.clear();
    vq4::EditorFormRunner() = [&](vq4::EditorForm& form) {
        if (form.templates()[0] == 303) {
            form.text(1858) = "2";
            form.text(1859) = "4";
            return 1;
        }
        form.text(1296) = "HEAVY";
        form.text(1143) = "1200";
        return 1;
    };
    NkCOMPDBArray heavy;
    std::string heavyName;
    ASSERT_EQ(vq4::NewCompFromGroups(&heavy, heavyName), 1);
    EXPECT_NEAR(newValue(heavy, DidMW), 1200.0, 1e-3);
    EXPECT_NEAR(newValue(heavy, DidOmega), S[8], 1e-6);
}

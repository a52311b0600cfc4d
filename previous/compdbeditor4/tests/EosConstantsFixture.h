// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The fixture of the constant regression tests: a private database, the job's unit profile, a
/// user copy of the system database's n-hexane (selected) and the K-model registry, where the
/// ESD and SAFT add-ons can be registered under "ESD" and "SAFT".
#pragma once

#include "basekit/NkIntVector.h"
#include "basekit/NkUnifac.h"
#include "basekit/Nka.h"
#include "basekit/ProductDirs.h"
#include "basekit/SysSettings.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/NkPAccessRec.h"
#include "compdb/PPDataBase.h"
#include "compdb/tests/CompdbTestEnv.h"
#include "platform/Host.h"
#include "previous/RODERE/ModelPlugins.h"
#include "previous/basekit4/NkResource.h"
#include "previous/compdb4/SelComp4.h"
#include "previous/compdbeditor4/ComponentStore.h"
#include "previous/compdbeditor4/EosConstants4.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitkit4/EUProfile4.h"
#include "testing/job/JobFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vq4::test {

inline std::string userText(double value, int quantity)
{
    std::string text;
    vq4::BuildUserString(text, value, quantity, "%g");
    return text;
}

inline double fromUser(const std::string& text, int quantity)
{
    return vq4::GetBaseValue(text, quantity);
}

class EosConstants : public CompdbTest
{
protected:
    void SetUp() override
    {
        CompdbTest::SetUp();
        tav::resetSettingsCaches();
        FlushSysINIValues();
        LoadCOMPDB();
        vq4::LoadJobEUProfile();
        tav::setHost(&m_host);
        m_host.setFallbackAnswer(tav::IdOk);
        vq4::LoadKModelTable();
        m_hexane = unsigned(tav::test::JobFixture::componentId("110-54-3"));
        m_copy = copyOfHexane("HEXANE COPY", nullptr);
        ASSERT_TRUE(GetCOMPDB()->ComponentExists(m_copy));
        ASSERT_EQ(GetCOMPDB()->GetAccessMode(m_copy), 2);
        vq4::SetSelCompID(m_copy);
    }
    void TearDown() override
    {
        vq4::EditorRegressSheetRunner() = nullptr;
        vq4::DeleteKModelTable();
        tav::setHost(nullptr);
        vq4::DeleteJobEUProfile();
        CompdbTest::TearDown();
    }
    /// A user component holding n-hexane's property set (and the groups given instead of its
    /// own; without the item dropped).
    unsigned copyOfHexane(const char* name, NkUnifac* groups, unsigned dropped = 0)
    {
        PPDataBase* db = GetCOMPDB();
        std::unique_ptr<NkCOMPDBArray> set(db->LoadPPData(m_hexane));
        auto* rec = new NkPAccessRec(0);
        rec->m_name = name;
        rec->m_mw = float(db->GetMW(m_hexane));
        rec->m_sg = 0.66f;
        NkDataArray access, sets, formulae, synonyms;
        access.Add(rec);
        auto* copy = new NkCOMPDBArray(*set);
        if (groups) {
            copy->DeleteData(DidUnifac);
            copy->AddData(groups);
        }
        if (dropped)
            copy->DeleteData(dropped);
        sets.Add(new Nka(0, copy));
        formulae.Add(new Nka(0, new NkCOMPDBArray));
        synonyms.Add(new Nka(0, new NkCOMPDBArray));
        const unsigned id = db->GetNextCompID(0);
        vq4::StoreNewCompDataBaseUnits(&access, &sets, &formulae, &synonyms);
        return id;
    }
    void registerAddOns()
    {
        vq4::GetKModelTable()->AddModel(new vq4::NkModel("libesdmodel4.so", "ESD"));
        vq4::GetKModelTable()->AddModel(new vq4::NkModel("libsaftmodel4.so", "SAFT"));
    }
    /// The fitting range and the start values typed in, as the user would.
    static void typeStart(vq4::RegressESDSAFTSheet& sheet, double b, double c, double eok)
    {
        vq4::EditorForm& in = sheet.inputPage();
        in.text(vq4::RegressTminControl) =
            userText(vq4::PutTemperature(250.0, 1), vq4::EUI_TEMPERATURE);
        in.text(vq4::RegressTmaxControl) =
            userText(vq4::PutTemperature(450.0, 1), vq4::EUI_TEMPERATURE);
        in.text(vq4::RegressConstantControl(vq4::BVolCC_Mol)) =
            userText(vq4::GetLiqDen(b, 5), vq4::EUI_SPECIFIC_VOLUME);
        in.text(vq4::RegressConstantControl(vq4::CShape)) = userText(c, vq4::EUI_NO_UNITS);
        in.text(vq4::RegressConstantControl(vq4::EokPK)) =
            userText(vq4::PutTemperature(eok, 1), vq4::EUI_TEMPERATURE);
    }
    tav::HeadlessHost m_host;
    unsigned m_hexane = 0, m_copy = 0;
};

} // namespace vq4::test

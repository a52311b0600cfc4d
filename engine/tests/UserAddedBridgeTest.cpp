// SPDX-License-Identifier: GPL-3.0-or-later
// The user-added model bridge with a library built for the tests, the readers of exported names
// (a PE32 file written here byte by byte, the ELF twin on the test library) and the user
// unit-operation interface that user code reaches the simulation through.
#include "engine/useradd/UserAddedBridge.h"

#include "engine/CompData.h"
#include "engine/jobreset.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/useradd/ExportNames.h"
#include "engine/useradd/UserInterface.h"
#include "engine/workset.h"
#include "platform/Host.h"
#include "platform/Registry.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* SettingsKey = "Software\\Morvelle\\Tavrino\\TAVRINO 5\\User Added";

class UserAdded : public testing::Test
{
protected:
    void SetUp() override
    {
        tav::resetEngineJob();
        nc = 3;
        tav::allocateSlotBuffers();
    }
    void TearDown() override { tav::resetEngineJob(); }
    static void useFolder(const std::string& folder)
    {
        ASSERT_TRUE(
            tav::reg::setString(tav::reg::Hive::CurrentUser, SettingsKey, "Folders", folder));
    }
    tav::test::TempHome home;
};

TEST_F(UserAdded, LibraryEntriesRatesAndRulesUntilTheJobCloses)
{
    useFolder(home.path() + "/nothing-here;" TAV_USRADD_TEST_DIR);
    ASSERT_EQ(Cuam_bridge.m_fnLoadDLL_and_Redirect_Function_Pointers(), 0);
    ASSERT_TRUE(Cuam_bridge.m_fnIsLoaded());

    // Unit type 22 is user unit operation 1: add1 heats outlet 1 by 10 R over inlet 1.
    sinp->temp[0] = 500.0f;
    sinp->pres[0] = 100.0f;
    sinp->vfrac[0] = 0.25f;
    sinp->enth[0] = -1000.0f;
    const float flows[3] = {1.0f, 2.0f, 3.5f};
    std::copy_n(flows, 3, sinp->comp[0]);
    pUAM_AddXX[userAddedEntry(22)]();
    EXPECT_FLOAT_EQ(sout->temp[0], 510.0f);
    EXPECT_FLOAT_EQ(sout->pres[0], 100.0f);
    EXPECT_FLOAT_EQ(sout->vfrac[0], 0.25f);
    EXPECT_FLOAT_EQ(sout->enth[0], -1000.0f);
    EXPECT_FLOAT_EQ(sout->flow[0], 6.5f); // the sum of the component flows
    EXPECT_FLOAT_EQ(sout->comp[0][2], 3.5f);

    // Type 23 (entry 1) has no add2: the default does nothing.
    sout->temp[0] = 7.0f;
    pUAM_AddXX[userAddedEntry(23)]();
    EXPECT_FLOAT_EQ(sout->temp[0], 7.0f);
    EXPECT_EQ(pUAM_EditAddXX[0](5), 0) << "the library's EditAdd1";
    EXPECT_EQ(pUAM_EditAddXX[1](5), 1) << "the default edit entry";
    EXPECT_EQ(pUAM_PrintAddXX[0](5), 1);

    // The K-value model is the library's addk.
    float y[3] = {}, x[3] = {}, K[3] = {};
    pUAM_AddkXX(y, x, 600.0, 100.0, K);
    EXPECT_FLOAT_EQ(K[0], 0.5f);
    EXPECT_FLOAT_EQ(K[2], 1.5f);

    // Rates and rules are known by their kind prefixes and stored under decorated names.
    ASSERT_EQ(Cuam_bridge.m_nRxnRate, 1);
    EXPECT_EQ(Cuam_bridge.m_ppszRxnRateName[0], "MyRate");
    EXPECT_EQ(Cuam_bridge.m_ppszRxnRateExport[0], std::string("?MyRate") + RxnRateSuffix);
    double rate = 0.0;
    EXPECT_EQ(Cuam_bridge.m_pfnRxnRate[0](1, 1, 3, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                                          nullptr, nullptr, nullptr, nullptr, &rate),
              0);
    EXPECT_EQ(rate, 2.0);
    ASSERT_EQ(Cuam_bridge.m_vLiqDensMixRule, std::vector<std::string> {"MyDens"});
    EXPECT_EQ(Cuam_bridge.m_vLiqDensMixExport[0], std::string("?MyDens") + LiqDensMixSuffix);
    EXPECT_EQ(Cuam_bridge.m_vLiqDensMixFn[0](1, nullptr, 0, 0, nullptr, nullptr, nullptr), 1.25);
    ASSERT_EQ(Cuam_bridge.m_vLiqViscMixRule, std::vector<std::string> {"MyVisc"});
    EXPECT_EQ(Cuam_bridge.m_vLiqViscMixFn[0](1, nullptr, 0, 0, nullptr, nullptr, nullptr), 0.75);
    EXPECT_TRUE(Cuam_bridge.m_vElecLiqDensMixExport.empty());
    EXPECT_TRUE(Cuam_bridge.m_vElecLiqViscMixExport.empty());

    // Loading twice equals loading once.
    ASSERT_EQ(Cuam_bridge.m_fnLoadDLL_and_Redirect_Function_Pointers(), 0);
    EXPECT_EQ(Cuam_bridge.m_nRxnRate, 1);
    EXPECT_EQ(Cuam_bridge.m_vLiqDensMixRule.size(), 1u);

    // Closing the job puts every default back.
    tav::resetEngineJob();
    tav::allocateSlotBuffers();
    nc = 3;
    EXPECT_FALSE(Cuam_bridge.m_fnIsLoaded());
    ASSERT_NE(pUAM_AddXX, nullptr);
    sout->temp[0] = 7.0f;
    pUAM_AddXX[0]();
    EXPECT_FLOAT_EQ(sout->temp[0], 7.0f);
    EXPECT_EQ(pUAM_EditAddXX[0](5), 1);
    EXPECT_EQ(Cuam_bridge.m_nRxnRate, 0);
    EXPECT_TRUE(Cuam_bridge.m_vLiqDensMixRule.empty());
    EXPECT_TRUE(Cuam_bridge.m_vLiqViscMixFn.empty());
}

TEST_F(UserAdded, NoLibraryGivesDefaultsWithoutMessage)
{
    useFolder(home.makeDir("empty"));
    tav::headlessHost().clear();
    EXPECT_EQ(Cuam_bridge.m_fnLoadDLL_and_Redirect_Function_Pointers(), 0);
    EXPECT_FALSE(Cuam_bridge.m_fnIsLoaded());
    EXPECT_TRUE(tav::headlessHost().log().empty());
    EXPECT_EQ(pUAM_EditAddXX[0](1), 1);
    EXPECT_EQ(pUAM_PrintAddXX[98](1), 1);
    double H = 5.0;
    pUAM_AddhXX(nullptr, 600.0, 100.0, 0, &H);
    EXPECT_EQ(H, 0.0);
    // A relative folder in the settings is not searched (the program folder holds no library).
    useFolder("relative/" TAV_USRADD_TEST_DIR);
    EXPECT_EQ(Cuam_bridge.libraryFolders().size(), 1u);
    EXPECT_EQ(Cuam_bridge.m_fnLoadDLL_and_Redirect_Function_Pointers(), 0);
    EXPECT_FALSE(Cuam_bridge.m_fnIsLoaded());
}

TEST(UserAddedNames, ShapesOfExportNames)
{
    std::string plain;
    EXPECT_TRUE(CUAMBridge::m_bfnIsExportSymbol("?Other@@YAXXZ", &plain));
    EXPECT_EQ(plain, "Other");
    EXPECT_FALSE(CUAMBridge::m_bfnIsExportSymbol("?@@YAXXZ"));
    EXPECT_TRUE(CUAMBridge::m_bfn_IsReactionRateExportSymbol(
        (std::string("?MyRate") + RxnRateSuffix).c_str()));
    EXPECT_FALSE(CUAMBridge::m_bfn_IsReactionRateExportSymbol("?Other@@YAXXZ"));
    const std::string dens = std::string("?MyRule") + LiqDensMixSuffix;
    EXPECT_TRUE(CUAMBridge::m_bfnIsLiqDensMixExportSymbol(dens, &plain));
    EXPECT_EQ(plain, "MyRule");
    EXPECT_FALSE(CUAMBridge::m_bfnIsLiqViscMixExportSymbol(dens));
    EXPECT_FALSE(CUAMBridge::m_bfnIsElecLiqDensMixExportSymbol(dens));
    EXPECT_FALSE(
        CUAMBridge::m_bfnIsLiqDensMixExportSymbol(std::string("MyRule") + LiqDensMixSuffix));
    // Unit types and their entries.
    EXPECT_EQ(userAddedEntry(22), 0);
    EXPECT_EQ(userAddedEntry(24), 2);
    EXPECT_EQ(userAddedEntry(43), 3);
    EXPECT_EQ(userAddedEntry(49), 9);
    EXPECT_EQ(userAddedEntry(67), 10);
    EXPECT_EQ(userAddedEntry(155), 98);
    EXPECT_EQ(userAddedEntry(25), -1);
    EXPECT_EQ(userAddedEntry(156), -1);
}

// A PE32 library exporting f (function 0), g (function 1) and a third function by ordinal only;
// its name table lists g before f. Offsets follow the PE/COFF layout.
std::string pe32Library()
{
    std::string b(0x400, '\0');
    const auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&b[at], &v, 4); };
    const auto put16 = [&](std::size_t at, std::uint16_t v) { std::memcpy(&b[at], &v, 2); };
    b[0] = 'M', b[1] = 'Z';
    put32(60, 64); // e_lfanew
    b.replace(64, 4, std::string("PE\0\0", 4));
    put16(68, 0x14c);       // machine
    put16(70, 1);           // one section
    put16(84, 224);         // size of the optional header
    put16(88, 0x10b);       // PE32
    put32(88 + 96, 0x1000); // export table RVA
    put32(88 + 100, 0x100);
    const std::size_t section = 88 + 224;
    std::memcpy(&b[section], ".edata", 6);
    put32(section + 12, 0x1000); // VirtualAddress
    put32(section + 16, 0x200);  // SizeOfRawData
    put32(section + 20, 0x200);  // PointerToRawData
    const std::size_t dir = 0x200;
    put32(dir + 16, 1);      // ordinal base
    put32(dir + 20, 3);      // functions
    put32(dir + 24, 2);      // names
    put32(dir + 28, 0x1070); // function addresses
    put32(dir + 32, 0x1040); // name pointers
    put32(dir + 36, 0x1060); // name ordinals
    put32(0x240, 0x1080);    // name 0: "g"
    put32(0x244, 0x1090);    // name 1: "f"
    put16(0x260, 1);         // "g" is function 1
    put16(0x262, 0);         // "f" is function 0
    b[0x280] = 'g';
    b[0x290] = 'f';
    return b;
}

TEST(ExportNames, Pe32NamesInFunctionOrder)
{
    tav::test::TempHome home;
    const std::string file = home.writeFile("lib.dll", pe32Library());
    const CDllExportList list(file);
    EXPECT_FALSE(list.m_bError);
    EXPECT_EQ(list.m_vNames, (std::vector<std::string> {"f", "g"}));

    const CDllExportList missing(home.path() + "/none.dll");
    EXPECT_TRUE(missing.m_bError);
    EXPECT_TRUE(missing.m_vNames.empty());

    // A name pointer outside the file stops with the error flag instead of reading past it.
    std::string broken = pe32Library();
    const std::uint32_t outside = 0x9000;
    std::memcpy(&broken[0x240], &outside, 4);
    const CDllExportList bad(home.writeFile("bad.dll", broken));
    EXPECT_TRUE(bad.m_bError);
    const CDllExportList truncated(home.writeFile("short.dll", pe32Library().substr(0, 100)));
    EXPECT_TRUE(truncated.m_bError);
}

TEST(ExportNames, ElfTwinListsTheTestLibrary)
{
    const CElfExportList list(TAV_USRADD_TEST_DIR "/libusradd.so");
    ASSERT_FALSE(list.m_bError);
    for (const char* name :
         {"add1", "EditAdd1", "addk", "rxnrate_MyRate", "ldensmix_MyDens", "lviscmix_MyVisc"})
        EXPECT_NE(std::find(list.m_vNames.begin(), list.m_vNames.end(), name), list.m_vNames.end())
            << name;
    EXPECT_TRUE(CElfExportList("/nonexistent/libusradd.so").m_bError);
}

TEST_F(UserAdded, InterfaceEdgeCases)
{
    // Get_Equip_Parameters(0, p) copies the parameter array but not element 250.
    std::fill_n(uspec, 251, 3.0f);
    uspec[0] = 42.0f;
    float p[251];
    std::fill_n(p, 251, -1.0f);
    EXPECT_EQ(Get_Equip_Parameters(0, p), 0);
    EXPECT_EQ(p[0], 42.0f);
    EXPECT_EQ(p[249], 3.0f);
    EXPECT_EQ(p[250], -1.0f);
    // Component positions start at 1; type 5, 6 and 8 read the evaluation globals.
    EXPECT_EQ(Get_Value(1, 2, 0, 0), 0.0);
    Kval_T = 600.0f;
    Kval_P = 14.5f;
    EXPECT_EQ(Get_Value(5, 0, 0, 0), 600.0);
    EXPECT_EQ(Get_Value(6, 0, 0, 0), 14.5);
    UsrEqnA = 1.5;
    EXPECT_EQ(Get_Value(8, 1, 0, 0), 1.5);
    EXPECT_EQ(Get_Value(8, 10, 0, 0), 0.0);
    EXPECT_EQ(Get_Value(99, 1, 1, 0), 0.0);
    Put_Value(2, 0, 0, 0, 7.25);
    EXPECT_EQ(UsrEqnX, 7.25);
    EXPECT_EQ(Show_Eng_Unit(99, 12.5), 12.5);
    // Slot numbers outside 1 to 13 never reach outside the slot buffers.
    float f[3] = {1, 2, 3};
    float T = 0, P = 0, vf = 0, H = 0;
    EXPECT_EQ(Put_Output_Stream(0, f, 1, 2, 3, 4), 1);
    EXPECT_EQ(Put_Output_Stream(14, f, 1, 2, 3, 4), 1);
    EXPECT_EQ(Get_Input_Stream(14, f, &T, &P, &vf, &H), 1);
    EXPECT_EQ(Put_Input_Stream(13, f, 1, 2, 3, 4), 0);
    EXPECT_EQ(sinp->flow[12], 6.0f);
    tav::freeSlotBuffers();
    EXPECT_EQ(Get_Output_Stream(1, f, &T, &P, &vf, &H), 1) << "no slot buffers outside a pass";
    // The K-value exchange.
    float xs[3] = {0.2f, 0.3f, 0.5f}, k[3] = {2, 3, 4}, user[3] = {};
    Kval_X = xs;
    User_K = user;
    float got[3] = {};
    EXPECT_EQ(Float_Array_Function(3, 0, 0, got), 0);
    EXPECT_EQ(got[2], 0.5f);
    EXPECT_EQ(Float_Array_Function(4, 0, 0, k), 0);
    EXPECT_EQ(user[1], 3.0f);
    Kval_X = nullptr;
    User_K = nullptr;
}

} // namespace

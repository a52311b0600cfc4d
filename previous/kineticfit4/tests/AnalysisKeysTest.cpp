// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The analysis key table and the settings stored under its keys: whole numbers and flags
/// including zero, never-stored keys leaving the receiver alone, and real values passing through
/// the user's units as text and surviving the analysis file.
#include "previous/kineticfit4/AnalysisKeys.h"

#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/kineticfit4/RateAnalysis.h"
#include "previous/kineticfit4/RateFitTexts.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitkit4/EUProfile4.h"
#include "resources/sharedres/ResourceChain.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace vq4;

class AnalysisSettings : public PreviousHome
{
protected:
    void SetUp() override
    {
        // The rate regression's texts, as its entry joins them when the program loads it.
        vq4::JoinRateFitTexts();
        useJob();
        vq4::LoadJobEUProfile();
    }
    void TearDown() override { vq4::DeleteJobEUProfile(); }
};

TEST_F(AnalysisSettings, KeyTableRecords)
{
    const UnitOpData* keys = GetAnalysisKeys();
    EXPECT_EQ(keys[0].m_DataID, 0u);
    EXPECT_EQ(keys[0].m_LabelID, 0u);
    for (int k = 1; k < AnalysisKeyCount; ++k)
        EXPECT_EQ(keys[k].m_DataID, static_cast<unsigned>(k));
    struct Row
    {
        int key;
        int kind;
        int quantity;
        const char* format;
        const char* text;
    };
    const Row rows[] = {
        {1, 1, 0, "%u", "Number of reactions"},
        {6, 3, 18, "%12.4f", "Rate equation temperature reference"},
        {7, 6, 0, nullptr, "Reaction Kinetics"},
        {14, 1, 0, nullptr, "Isothermal or non-isothermal mode"},
        {22, 3, 20, "%12.4g", "Reaction pressure"},
        {24, 3, 54, "%12.4g", "Delta time"},
        {37, 0, 0, nullptr, "RC1 regression"},
        {42, 7, 0, nullptr, "RC1 dose component flag"},
        {45, 3, 0, "%12.4g", "Euclidean norm of initial calc vector"},
    };
    for (const Row& r : rows) {
        const UnitOpData& key = AnalysisKeyRecord(r.key);
        EXPECT_EQ(key.m_ValueType, r.kind) << r.key;
        EXPECT_EQ(key.m_UnitKind, r.quantity) << r.key;
        EXPECT_EQ(std::string(key.m_Format ? key.m_Format : ""),
                  std::string(r.format ? r.format : ""))
            << r.key;
        std::string text;
        EXPECT_TRUE(tav::res::loadString(key.m_LabelID, text)) << r.key;
        EXPECT_EQ(text, r.text) << r.key;
    }
    EXPECT_EQ(&AnalysisKeyRecord(46), &keys[0]);
}

TEST_F(AnalysisSettings, ZeroReadsBackAndAbsentKeysLeaveTheReceiver)
{
    RawRateRegObj analysis;
    UnitOpDataArray& s = analysis.m_settings;
    int mode = -1;
    EXPECT_EQ(s.UnloadIntObj(mode, AnalysisKeyRecord(KeyMode)), 0);
    EXPECT_EQ(mode, -1); // never stored: the caller's default stays
    // Isothermal (0) and a choice never made (-1) both read back as stored.
    s.LoadIntObj(AnalysisKeyRecord(KeyMode), 0);
    EXPECT_EQ(s.UnloadIntObj(mode, AnalysisKeyRecord(KeyMode)), 1);
    EXPECT_EQ(mode, 0);
    s.LoadIntObj(AnalysisKeyRecord(KeySolver), -1);
    int solver = 5;
    s.UnloadIntObj(solver, AnalysisKeyRecord(KeySolver));
    EXPECT_EQ(solver, -1);
    s.LoadBoolObj(AnalysisKeyRecord(KeyRC1), 7);
    int rc1 = 0;
    s.UnloadBoolObj(rc1, AnalysisKeyRecord(KeyRC1));
    EXPECT_EQ(rc1, 1);
    s.LoadUIntObj(AnalysisKeyRecord(KeySamplings), " 12");
    std::string text;
    EXPECT_EQ(s.UnloadUIntObj(text, AnalysisKeyRecord(KeySamplings)), 1);
    EXPECT_EQ(text, "12");
    s.LoadUIntObj(AnalysisKeyRecord(KeySamplings), "");
    text = "unchanged";
    EXPECT_EQ(s.UnloadUIntObj(text, AnalysisKeyRecord(KeySamplings)), 0);
    EXPECT_EQ(text, "unchanged");
}

TEST_F(AnalysisSettings, RealValuesPassThroughTheUsersUnitsAndTheFile)
{
    // Temperature option 2 is degrees Fahrenheit: 100 F = 559.67 R; pressure stays in psia.
    vq4::SetCurEUOpt(18, 2);
    RawRateRegObj analysis;
    UnitOpDataArray& s = analysis.m_settings;
    s.LoadFloatObj(AnalysisKeyRecord(KeyReactionTemperature), std::string("100"), 0);
    double internal = 0.0;
    ASSERT_EQ(s.UnloadFloatObj(internal, AnalysisKeyRecord(KeyReactionTemperature), 0), 1);
    EXPECT_FLOAT_EQ(float(internal), 559.67f);
    double shown = 0.0;
    s.UnloadFloatObj(shown, AnalysisKeyRecord(KeyReactionTemperature), 1);
    EXPECT_NEAR(shown, 100.0, 1e-4); // from the single-precision value
    std::string text;
    s.UnloadFloatObj(text, AnalysisKeyRecord(KeyReactionTemperature), 1);
    EXPECT_EQ(text, "100");
    // A time interval of 0.1 h and a tolerance of 1e-7 read back as stored: single-precision items.
    s.LoadFloatObj(AnalysisKeyRecord(KeyDeltaTime), 0.1, 0);
    s.LoadFloatObj(AnalysisKeyRecord(KeyVariablesTolerance), 1e-7, 0);

    analysis.m_filePath = m_home.path() + "/keys.rrg";
    ASSERT_EQ(analysis.Save(), 1);
    RawRateRegObj loaded;
    loaded.m_filePath = analysis.m_filePath;
    ASSERT_EQ(loaded.Load(), 1);
    double dt = 0.0;
    double tol = 0.0;
    loaded.m_settings.UnloadFloatObj(dt, AnalysisKeyRecord(KeyDeltaTime), 0);
    loaded.m_settings.UnloadFloatObj(tol, AnalysisKeyRecord(KeyVariablesTolerance), 0);
    EXPECT_FLOAT_EQ(float(dt), 0.1f);
    EXPECT_FLOAT_EQ(float(tol), 1e-7f);
    loaded.m_settings.UnloadFloatObj(internal, AnalysisKeyRecord(KeyReactionTemperature), 0);
    EXPECT_FLOAT_EQ(float(internal), 559.67f);
}

} // namespace

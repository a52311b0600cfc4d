// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The XML neutral file of Kern's exchanger (ReportJob.h) read back with TinyXML: every element
/// present, "NA" where the exchanger has no value, the values of the module's records in their
/// fixed units; a double pipe writes no file.
#include "exchangers/reports/NeutralFile.h"

#include "engine/jobpaths.h"
#include "exchangers/reports/RunResultFile.h"
#include "exchangers/reports/tests/ReportJob.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"

#include <filesystem>
#include <map>
#include <string>
#include <tinyxml.h>

namespace {

using tav::test::JobRun;
using tav::test::ModuleData;

/// The texts of a side's leaf elements by name, with the count of elements and comments.
struct XmlSide
{
    std::map<std::string, std::string> text, units;
    int elements = 0, comments = 0;
};

XmlSide readSide(const TiXmlElement* side)
{
    XmlSide s;
    for (const TiXmlNode* n = side->FirstChild(); n != nullptr; n = n->NextSibling()) {
        if (n->Type() == TiXmlNode::TINYXML_COMMENT) {
            ++s.comments;
            continue;
        }
        const TiXmlElement* e = n->ToElement();
        if (e == nullptr)
            continue;
        ++s.elements;
        s.text[e->Value()] = e->GetText() != nullptr ? e->GetText() : "";
        if (const char* u = e->Attribute("units"))
            s.units[e->Value()] = u;
    }
    return s;
}

class NeutralFile : public JobRun
{
};

TEST_F(NeutralFile, ReadsBackWithEveryElement)
{
    runProgram(tav::test::kernReportJob());
    ModuleData data;
    ASSERT_TRUE(data.loaded) << log;
    vqt::Blocks& b = vqt::blocks();
    // A bottom nozzle space below half the shell-to-bundle clearance, a top one of half of it;
    // half a tube row per sealing strip.
    b.clearance.set(vqt::HX_CLEARANCE::shellIDToOTLClearance, 1.0);
    b.clearance.set(vqt::HX_CLEARANCE::bottomNozzleSpaceToBundle, 0.3);
    b.clearance.set(vqt::HX_CLEARANCE::topNozzleSpaceToBundle, 0.5);
    b.misc.set(vqt::HX_BUNDLE::tubeRowsPerSealingStrip, 0.5);
    vqt::WriteNeutralFile();
    const std::string name = Get_Job_File(vqt::exchangerFileName(".xml").c_str());
    TiXmlDocument doc;
    ASSERT_TRUE(doc.LoadFile(name.c_str())) << name << ": " << doc.ErrorDesc();
    const TiXmlElement* root = doc.RootElement();
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->Value(), "vqtNeutralFile");
    const XmlSide top = readSide(root);
    EXPECT_EQ(top.elements, 3);
    EXPECT_EQ(top.comments, 2);
    const XmlSide common = readSide(root->FirstChildElement("common"));
    const XmlSide shell = readSide(root->FirstChildElement("shellSide"));
    const XmlSide tube = readSide(root->FirstChildElement("tubeSide"));
    EXPECT_EQ(common.elements + shell.elements + tube.elements, 101);
    EXPECT_EQ(common.comments + shell.comments + tube.comments + top.comments, 14);
    EXPECT_EQ(common.elements, 9);
    EXPECT_EQ(shell.elements, 50);
    EXPECT_EQ(tube.elements, 42);

    const std::map<std::string, std::string> commonTexts = {{"project", "NA"},
                                                            {"TEMAType", "AEL"},
                                                            {"TEMAClass", "R"},
                                                            {"shellsPerUnit", "1"},
                                                            {"exchangerPosition", "HORIZONTAL"}};
    for (const auto& [element, text] : commonTexts)
        EXPECT_EQ(common.text.at(element), text) << element;
    // The module's values in the fixed units: 20 ft tubes, 158 of them, 1 in OD; 390 F kerosene
    // entering the shell.
    EXPECT_DOUBLE_EQ(std::stod(tube.text.at("tubeLenght")), 20.0);
    EXPECT_EQ(tube.units.at("tubeLenght"), "ft");
    EXPECT_EQ(tube.text.at("numberOfTubes"), "158");
    EXPECT_DOUBLE_EQ(std::stod(tube.text.at("tubeOutDiameter")), 1.0);
    EXPECT_NEAR(std::stod(shell.text.at("workingTemperatureIn")), 390.0, 1e-6);
    EXPECT_EQ(shell.units.at("workingTemperatureIn"), "F");
    EXPECT_NEAR(std::stod(shell.text.at("liquidDensityIn")), 0.73 * 62.43, 1e-3);
    EXPECT_EQ(tube.text.at("tubeLayout"), "90");
    EXPECT_EQ(tube.text.at("tubeType"), "Bare");
    // "NA" where the exchanger has no value: plain tubes, no kettle, single segmental baffles,
    // all-liquid sides, half a row per sealing strip, the bottom space too small.
    for (const char* e :
         {"fintubeName", "finnedTubeOutDiameter", "finnedTubeInDiameter", "finnedTubeRootDiameter",
          "finsPerInch", "finHeight", "finThickness", "finMaterial", "vaporDensityIn",
          "vaporDensityOut", "intermNozzleID", "testPressure"})
        EXPECT_EQ(tube.text.at(e), "NA") << e;
    for (const char* e : {"kettleChannelInsideDiameter", "kettleWeirHeight", "baffleOverlap",
                          "tubeRowsPerSealingStrip", "bottomNozzleSpaceToBundle",
                          "horizontalPassPartitionWidth", "inletNozzleRating"})
        EXPECT_EQ(shell.text.at(e), "NA") << e;
    EXPECT_EQ(shell.text.at("sealingStrip"), "YES");
    EXPECT_DOUBLE_EQ(std::stod(shell.text.at("topNozzleSpaceToBundle")), 0.5);
    EXPECT_EQ(shell.text.at("baffleType"), "SEGMENTAL");
    EXPECT_EQ(shell.text.at("tubeInWindow"), "YES");

    // Double segmental baffles write the overlap; a double pipe writes no file.
    b.baffles.set<std::int16_t>(vqt::HX_BAFFLES::baffleType, 1);
    b.baffles.set(vqt::HX_BAFFLES::baffleOverlap, 2.5);
    vqt::WriteNeutralFile();
    TiXmlDocument again;
    ASSERT_TRUE(again.LoadFile(name.c_str()));
    EXPECT_EQ(
        readSide(again.RootElement()->FirstChildElement("shellSide")).text.at("baffleOverlap"),
        "2.500000e+00");
    std::filesystem::remove(name);
    b.misc.set<std::int16_t>(vqt::HX_BUNDLE::doublePipe, 1);
    vqt::WriteNeutralFile();
    EXPECT_FALSE(std::filesystem::exists(name));
}

} // namespace

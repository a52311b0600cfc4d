// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The property rules of a job's flowsheet file ("<job>.xml") edited by hand, then the job run
/// with "VQ5 /R": every rule of the program's table of standard rules runs; a rule it does not
/// have, a source that is none or a setting without its parts is refused naming the file, the rule
/// and the value, and no file of the job changes.
#include "app/tests/BatchJobs.h"
#include "engine/thermo/MiscSettingsEx.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::map<std::string, std::uint64_t> jobFileSums(const std::string& folder)
{
    std::map<std::string, std::uint64_t> sums;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string bytes;
        tav::readFile(entry.path().string(), bytes);
        std::uint64_t h = 14695981039346656037ull;
        for (const unsigned char c : bytes)
            h = (h ^ c) * 1099511628211ull;
        sums[entry.path().filename().string()] = h;
    }
    return sums;
}

/// A setting element as the job writer writes it.
std::string
settingElement(const std::string& kind, const std::string& source, const std::string& value)
{
    return "<setting type_label=\"" + kind + "\" source_id=\"" + source + "\" value=\"" + value +
           "\" />";
}

class SettingRules : public tav::test::BatchJobs
{
protected:
    /// The flash train run once, so that the program wrote its flowsheet file; the file's text.
    std::string ranJob()
    {
        m_folder = writeJob("rules", tav::test::FlashTrain);
        const tav::test::Outcome o = vq5("/R \"" + m_folder + "\"", 120);
        EXPECT_EQ(o.status, 0) << o.out;
        std::string xml;
        EXPECT_TRUE(tav::readFile(xmlFile(), xml));
        return xml;
    }
    std::string xmlFile() const { return m_folder + "/FLASHTRAIN.xml"; }
    /// The flowsheet file with its settings element holding `settings` instead.
    std::string withSettings(const std::string& xml, const std::string& settings) const
    {
        const std::size_t from = xml.find("<Settings>");
        const std::size_t to = xml.find("</Settings>");
        EXPECT_TRUE(from != std::string::npos && to != std::string::npos) << xml;
        return xml.substr(0, from) + settings + xml.substr(to + 11);
    }
    std::string m_folder;
};

// Each rule of the program's table set in the job's file: the job runs.
TEST_F(SettingRules, EveryStandardRuleRuns)
{
    const std::string xml = ranJob();
    CMiscSettingsEx standard;
    ASSERT_TRUE(standard.LoadSettings(TAV_PROGRAM_DIR "/miscstandardsettings.xml"))
        << standard.lastError();
    ASSERT_GT(standard.SettingCount(), 0);
    for (int i = 0; i < standard.SettingCount(); ++i) {
        const MiscSettingEntry& e = standard.SettingAt(i);
        SCOPED_TRACE(e.typeLabel + " = " + e.value);
        ASSERT_TRUE(tav::writeFileAtomic(
            xmlFile(), withSettings(xml, "<Settings>" + settingElement(e.typeLabel, "", e.value) +
                                             "</Settings>")));
        const tav::test::Outcome o = vq5("/R \"" + m_folder + "\"", 120);
        EXPECT_EQ(o.status, 0) << o.out;
    }
}

struct BadRules
{
    const char* name;
    std::string settings;          ///< the settings element written into the file
    std::vector<std::string> said; ///< in the refusal, after the file's name
};

// A rule that cannot be used: the run is refused naming the file, the rule and the value, and
// the job's files are as they were (the rules are not rewritten with the standard ones).
TEST_F(SettingRules, ARuleOutsideTheTableIsRefusedAndNothingIsWritten)
{
    const std::string xml = ranJob();
    const std::string density = "liquid density mixing rule";
    const std::string viscosity = "liquid viscosity mixing rule";
    const BadRules cases[] = {
        {"DensityRuleNaN",
         "<Settings>" + settingElement(density, "", "nan") + "</Settings>",
         {"the liquid density mixing rule (setting 1", "is \"nan\", not one of the program's "
                                                       "rules \"molefrac_specific_molar_volume\""}},
        {"DensityRuleOfAnUnknownSource",
         "<Settings>" + settingElement(density, "xyz", "molefrac_specific_molar_volume") +
             "</Settings>",
         {"the liquid density mixing rule (setting 1", "comes from the source \"xyz\""}},
        {"ViscosityRuleNotFinite",
         "<Settings>" + settingElement(density, "", "molefrac_specific_molar_volume") +
             settingElement(viscosity, "", "inf") + "</Settings>",
         {"the liquid viscosity mixing rule (setting 2", "is \"inf\", not one of the program's "
                                                         "rules \"log average by mole fraction\", "
                                                         "\"log average by mass fraction\""}},
        {"SettingWithoutItsParts",
         "<Settings><setting /></Settings>",
         {"setting 1 at line ", " has no type_label"}},
        {"SettingWithoutItsValue",
         "<Settings><setting type_label=\"" + viscosity + "\" source_id=\"\" /></Settings>",
         {"setting 1 at line ", " has no value"}},
        // A macro's rule: the properties were silently another rule's (a condensate's density
        // 800.9 kg/m3 instead of 455.2), the viscosity's rule overwritten with the default.
        {"DensityRuleOfAMacroNamingNone",
         "<Settings>" + settingElement(density, "vba", "") + "</Settings>",
         {"the liquid density mixing rule (setting 1", "names no macro of the source \"vba\""}},
        {"DensityRuleOfAMacro",
         "<Settings>" + settingElement(density, "vba", "Module1.Density") + "</Settings>",
         {"the liquid density mixing rule (setting 1",
          "is the macro \"Module1.Density\" (source \"vba\"): the property calculations run no "
          "macros"}},
        {"ViscosityRuleOfAMacro",
         "<Settings>" + settingElement(viscosity, "vba", "Visc") + "</Settings>",
         {"the liquid viscosity mixing rule (setting 1", "is the macro \"Visc\""}},
        {"UnknownKind",
         "<Settings>" +
             settingElement("liquid density rule", "", "molefrac_specific_molar_volume") +
             "</Settings>",
         {"setting 1 at line ", " is of the kind \"liquid density rule\", not one of "
                                "\"liquid density mixing rule\""}},
    };
    for (const BadRules& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(tav::writeFileAtomic(xmlFile(), withSettings(xml, c.settings)));
        auto before = jobFileSums(m_folder);
        const tav::test::Outcome o = vq5("/R \"" + m_folder + "\"", 120);
        EXPECT_EQ(o.status, 3) << o.out;
        const std::string refusal =
            "The flowsheet file " + xmlFile() + " holds a property rule that cannot be used: ";
        EXPECT_NE(o.out.find(refusal), std::string::npos) << o.out;
        for (const std::string& text : c.said)
            EXPECT_NE(o.out.find(text), std::string::npos) << text << "\n" << o.out;
        // The earlier run's results no longer read as this run's: its summary says the
        // refusal, its report and tables are gone; every other file is as it was.
        auto after = jobFileSums(m_folder);
        std::string summary;
        EXPECT_TRUE(tav::readFile(m_folder + "/ErrSum.Txt", summary));
        EXPECT_NE(summary.find(refusal), std::string::npos) << summary;
        for (auto* sums : {&after, &before})
            std::erase_if(*sums, [](const auto& file) {
                return file.first == "ErrSum.Txt" || file.first == "FLASHTRAIN.doc" ||
                       file.first.find(".CSV") != std::string::npos;
            });
        EXPECT_FALSE(tav::fileExists(m_folder + "/FLASHTRAIN.doc"));
        EXPECT_FALSE(tav::fileExists(m_folder + "/STREAMS.CSV"));
        EXPECT_EQ(after, before) << "a file of the job changed\n" << o.out;
    }
}

} // namespace

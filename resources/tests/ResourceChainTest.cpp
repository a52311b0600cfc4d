// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The resource chain: both libraries join it, lookups search the current module first, and the
/// tables hold the identifiers and texts that other libraries load.
#include "resources/VqxRes.h"
#include "resources/sharedres/SharedRes.h"

#include <gtest/gtest.h>

using namespace tav::res;

TEST(ResourceChain, BothLibrariesJoinWhenLoaded)
{
    const auto& chain = resourceChain();
    EXPECT_NE(std::find(chain.begin(), chain.end(), GetTVRNResourceHandle()), chain.end());
    EXPECT_NE(std::find(chain.begin(), chain.end(), GetVQ5ResourceHandle()), chain.end());
    EXPECT_EQ(GetTVRNResourceHandle()->name(), "sharedres");
    EXPECT_EQ(GetVQ5ResourceHandle()->name(), "VqxRes");
    // Found through the chain whichever library holds them.
    EXPECT_EQ(loadString(43268), "BROWSING:  %s");
    EXPECT_EQ(loadString(57608).substr(0, 30), "Taking a snap shot is a quick ");
    EXPECT_EQ(loadString(4), "");
    std::string text = "kept";
    EXPECT_FALSE(loadString(4, text));
    EXPECT_EQ(text, "kept");
}

TEST(ResourceChain, CurrentModuleIsSearchedFirst)
{
    ResourceModule own("test");
    own.addString(43268, "own text");
    own.addDialog({223, "own", 0, 0, 10, 10, DsCaption, "MS Sans Serif", 8, {}});
    EXPECT_EQ(loadString(43268), "BROWSING:  %s");
    {
        ResourceScope scope(&own);
        EXPECT_EQ(currentResourceHandle(), &own);
        EXPECT_EQ(loadString(43268), "own text");
        EXPECT_EQ(findDialog(223)->caption, "own");
        EXPECT_EQ(loadString(43150), "Terminate\r\nTavrino ?"); // not in the current one
    }
    EXPECT_EQ(currentResourceHandle(), nullptr);
    EXPECT_EQ(findDialog(223)->caption, " Progress Report ");
}

// The module of a library that is unloaded leaves the chain: later lookups do not reach it.
TEST(ResourceChain, AModuleFilledOnFirstUseAnswersAsOneFilledAtOnce)
{
    int fills = 0;
    auto fill = [&fills](ResourceModule& m) {
        ++fills;
        m.addString(7, "seven");
        // A lookup made while filling sees what is added so far, and does not fill again.
        EXPECT_EQ(*m.string(7), "seven");
        EXPECT_EQ(m.string(8), nullptr);
        m.addString(8, "eight");
    };
    ResourceModule lazy("lazy", fill);
    EXPECT_EQ(fills, 0);
    EXPECT_EQ(lazy.name(), "lazy");
    EXPECT_EQ(fills, 0);
    ASSERT_NE(lazy.string(8), nullptr);
    EXPECT_EQ(*lazy.string(8), "eight");
    EXPECT_EQ(lazy.strings().size(), 2u);
    EXPECT_EQ(lazy.dialog(1), nullptr);
    EXPECT_EQ(fills, 1);
    // A copy of a module not yet filled holds its resources.
    ResourceModule other("other", fill);
    const ResourceModule copy(other);
    EXPECT_EQ(fills, 2);
    EXPECT_EQ(*copy.string(7), "seven");
    EXPECT_EQ(*other.string(7), "seven");
    EXPECT_EQ(fills, 2);
}

TEST(ResourceChain, ADestroyedModuleLeavesTheChain)
{
    const std::size_t before = resourceChain().size();
    {
        ResourceModule gone("gone");
        gone.addString(4, "gone text");
        joinResourceChain(&gone);
        setCurrentResourceHandle(&gone);
        EXPECT_EQ(resourceChain().size(), before + 1);
        EXPECT_EQ(loadString(4), "gone text");
    }
    EXPECT_EQ(resourceChain().size(), before);
    EXPECT_EQ(currentResourceHandle(), nullptr);
    EXPECT_EQ(loadString(4), "");
}

TEST(SharedRes, UnitConverterResources)
{
    ResourceHandle shared = GetTVRNResourceHandle();
    EXPECT_EQ(*shared->string(42000), "&MW");
    for (unsigned id = 42001; id <= 42058; ++id)
        EXPECT_NE(shared->string(id), nullptr) << id;
    EXPECT_EQ(*shared->string(42013), "Moles/Mass");
    EXPECT_EQ(*shared->string(42058), "Heat Of Reaction");
    EXPECT_EQ(*shared->string(57320), "&OK");
    EXPECT_EQ(*shared->string(57321), "&Cancel");
    EXPECT_EQ(*shared->string(57322), "&Close");

    const DialogTemplate* chooser = shared->dialog(226);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->caption, " Engineering Units Converter ");
    EXPECT_EQ(chooser->cx, 141);
    EXPECT_EQ(chooser->cy, 162);
    ASSERT_NE(chooser->control(1140), nullptr);
    EXPECT_EQ(chooser->control(1140)->kind, Ctl::ListBox);
    EXPECT_EQ(chooser->control(1140)->style & CsSorted, 0u);
    EXPECT_EQ(chooser->control(999)->text, "&Cancel");

    const DialogTemplate* sheet = shared->dialog(227);
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->controls.empty());
    EXPECT_TRUE(sheet->style & DsContextHelp);

    const AcceleratorTable* keys = shared->accelerators(227);
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->command(VkReturn, AccNone), 995u);
    EXPECT_EQ(keys->command(VkReturn, AccCtrl), 996u);
    const AcceleratorTable* views = shared->accelerators(16);
    EXPECT_EQ(views->command('C', AccCtrl), 43506u);
    EXPECT_EQ(views->command('S', AccCtrl), 42884u);
    EXPECT_EQ(views->command(VkEscape, AccNone), 997u);
}

TEST(SharedRes, StatusPaneFormatsKeepTheirWidths)
{
    EXPECT_EQ(loadString(57327), " WorkDIR  %s" + std::string(38, ' '));
    EXPECT_EQ(loadString(57328), " Job  %-8s" + std::string(15, ' '));
    EXPECT_EQ(loadString(57329), " Case  %-8s" + std::string(15, ' '));
    EXPECT_EQ(loadString(57336), "HH:MM AM");
    EXPECT_EQ(loadString(57337), " MemLoad: %u%% ");
}

TEST(SharedRes, DayAndMonthNamesOfTheUsageSheets)
{
    // The usage sheets' column headers: Monday to Sunday, then January to December.
    const char* days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    for (unsigned i = 0; i < 7; ++i)
        EXPECT_EQ(loadString(43591 + i), days[i]) << 43591 + i;
    const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (unsigned i = 0; i < 12; ++i)
        EXPECT_EQ(loadString(43343 + i), months[i]) << 43343 + i;
}

TEST(Resources, CaptionsAsStored)
{
    struct Caption
    {
        unsigned id;
        const char* caption;
    };
    const Caption vqx[] = {{100, "About TAVRINO"},
                           {140, "Interactive Dynamics Run"},
                           {148, "Snap Shot Messages"},
                           {150, "VQ5                         Reminder"},
                           {156, "Select"},
                           {158, "CAPE-OPEN Package"},
                           {327, "META UnitOp"}};
    for (const Caption& c : vqx) {
        ASSERT_NE(GetVQ5ResourceHandle()->dialog(c.id), nullptr) << c.id;
        EXPECT_EQ(GetVQ5ResourceHandle()->dialog(c.id)->caption, c.caption);
    }
    const Caption shared[] = {{213, " Grid Selection "},
                              {223, " Progress Report "},
                              {323, " Simulation MessageBox "},
                              {299, " Dynamic Simulation Run Time Specifications "}};
    for (const Caption& c : shared)
        EXPECT_EQ(GetTVRNResourceHandle()->dialog(c.id)->caption, c.caption);
    // Tool bars come with their bitmaps of the same number.
    for (const auto& [id, bar] : GetVQ5ResourceHandle()->toolBars())
        EXPECT_NE(GetVQ5ResourceHandle()->bitmap(id), nullptr) << id;
    EXPECT_EQ(GetVQ5ResourceHandle()->bitmap(115)->width, 400);
    EXPECT_NE(GetVQ5ResourceHandle()->bitmap("SRG_IDB_HI"), nullptr);
    EXPECT_NE(GetVQ5ResourceHandle()->cursor(23211), nullptr);
    EXPECT_NE(GetTVRNResourceHandle()->icon(138), nullptr);
}

TEST(Resources, MetaDialogStreamMapIdentifiers)
{
    const DialogTemplate* meta = GetVQ5ResourceHandle()->dialog(327);
    ASSERT_NE(meta, nullptr);
    int edits = 0;
    for (int id = 2145; id <= 2196; ++id)
        if (const DialogControl* c = meta->control(id)) {
            EXPECT_EQ(c->kind, Ctl::Edit) << id;
            ++edits;
        }
    EXPECT_EQ(edits, 52);
    EXPECT_EQ(meta->control(1066)->kind, Ctl::CheckBox);
    EXPECT_EQ(meta->control(1069)->kind, Ctl::ComboBox);
    EXPECT_EQ(meta->control(998)->text, "OK");
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The engine library's resources: it joins the resource chain when it is loaded, its handle is its
// own module, and the component-list window's dialog is found through it.
#include "engine/EngineResources.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

namespace engineres = tav::res;

TEST(EngineResources, TheLibraryJoinsTheChainWhenLoaded)
{
    const engineres::ResourceHandle engine = GetVQXDLLResourceHandle();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->name(), "VqxDll");
    const auto& chain = engineres::resourceChain();
    EXPECT_NE(std::find(chain.begin(), chain.end(), engine), chain.end());
    EXPECT_EQ(GetVQXDLLResourceHandle(), engine) << "one handle for the life of the library";

    // The component-list dialog, found through the chain and first in the engine's own module
    // while that is current; the previous current module comes back afterwards.
    const engineres::DialogTemplate* byChain = engineres::findDialog(155);
    ASSERT_NE(byChain, nullptr);
    EXPECT_EQ(byChain->caption, "View/Edit Component");
    engineres::ResourceModule other("other");
    other.addDialog({155, "Other", 0, 0, 10, 10, engineres::DsCaption, "MS Sans Serif", 8, {}});
    {
        const engineres::ResourceScope outer(&other);
        EXPECT_EQ(engineres::findDialog(155)->caption, "Other");
        {
            const engineres::ResourceScope scope(engine);
            EXPECT_EQ(engineres::currentResourceHandle(), engine);
            const engineres::DialogTemplate* d = engineres::findDialog(155);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->caption, "View/Edit Component");
            ASSERT_NE(d->control(1024), nullptr);
            EXPECT_EQ(d->control(1024)->kind, engineres::Ctl::ListBox);
            EXPECT_EQ(d->control(1000)->text, "View/Edit");
            EXPECT_EQ(d->control(1002)->text, "Plot");
            EXPECT_EQ(d->control(1003)->text, "Print");
        }
        EXPECT_EQ(engineres::currentResourceHandle(), &other);
    }
}

} // namespace

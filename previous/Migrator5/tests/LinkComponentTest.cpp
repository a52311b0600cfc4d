// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The add-on's link component: built from points with its two pins, following its pins, cloned,
/// and written and read back by class name in a drawing.
#include "flowsheet/DI_PinComp.h"
#include "flowsheet/LoggerDoc.h"
#include "platform/Files.h"
#include "previous/Migrator5/ZK_LinkComp.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

ZK_LinkComp* firstLink(CLoggerDoc& doc)
{
    auto* root = dynamic_cast<DI_Composite*>(doc.GetComponent());
    for (POSITION pos = root ? root->GetHeadPosition() : nullptr; pos;)
        if (auto* link = dynamic_cast<ZK_LinkComp*>(root->GetNext(pos)))
            return link;
    return nullptr;
}

TEST(LinkComponent, ItsPinsStandAtTheEndsAndItFollowsThem)
{
    const CPoint points[3] = {{10, 20}, {60, 20}, {60, 90}};
    ZK_LinkComp link(points, 3);
    EXPECT_EQ(link.GetVertices(), (std::vector<CPoint> {{10, 20}, {60, 20}, {60, 90}}));
    float x = 0, y = 0;
    link.GetStartPin()->GetCenter(x, y);
    EXPECT_EQ(CPoint(int(x), int(y)), CPoint(10, 20));
    link.GetEndPin()->GetCenter(x, y);
    EXPECT_EQ(CPoint(int(x), int(y)), CPoint(60, 90));
    // The end pin moves: the last point follows it, the inner point stays.
    link.GetEndPin()->GetGraphic()->Translate(15, 5);
    link.Update();
    EXPECT_EQ(link.GetVertices(), (std::vector<CPoint> {{10, 20}, {60, 20}, {75, 95}}));

    link.m_startStyle = 2;
    link.m_endStyle = 1;
    std::unique_ptr<DI_Component> copy(link.Clone());
    auto* clone = dynamic_cast<ZK_LinkComp*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetVertices(), link.GetVertices());
    EXPECT_NE(clone->GetStartPin(), link.GetStartPin());
    EXPECT_EQ(clone->m_startStyle, 2);
    EXPECT_EQ(clone->m_endStyle, 1);
}

// Written as version 3 (no styles) with its extra value, read back by class name with its points
// and pins; a version 2 record reads both styles as 0.
TEST(LinkComponent, ADrawingKeepsItThroughASaveAndALoad)
{
    tav::test::TempHome home;
    const std::string path = home.path() + "/LINK.vqx";
    {
        CLoggerDoc doc;
        doc.OnNewDocument();
        const CPoint points[4] = {{100, 100}, {150, 100}, {150, 160}, {220, 160}};
        auto* link = new ZK_LinkComp(points, 4);
        link->m_extraValue = 7;
        dynamic_cast<DI_Composite*>(doc.GetComponent())->Append(link);
        link->Update();
        ASSERT_TRUE(doc.OnSaveDocument(path));
    }
    CLoggerDoc again;
    ASSERT_TRUE(again.OnOpenDocument(path));
    ZK_LinkComp* read = firstLink(again);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetVertices(),
              (std::vector<CPoint> {{100, 100}, {150, 100}, {150, 160}, {220, 160}}));
    EXPECT_EQ(read->m_extraValue, 7);
    ASSERT_NE(read->GetStartPin(), nullptr);
    ASSERT_NE(read->GetEndPin(), nullptr);

    // The record's version follows its class name in the file.
    std::string bytes;
    ASSERT_TRUE(tav::readFile(path, bytes));
    const std::size_t name = bytes.find("ZK_LinkComp");
    ASSERT_NE(name, std::string::npos);
    const std::size_t version = name + std::string("ZK_LinkComp").size();
    ASSERT_EQ(bytes.substr(version, 4), std::string("\x03\x00\x00\x00", 4));
    bytes[version] = 2;
    ASSERT_TRUE(tav::writeFileAtomic(path, bytes));
    CLoggerDoc old;
    ASSERT_TRUE(old.OnOpenDocument(path));
    ZK_LinkComp* older = firstLink(old);
    ASSERT_NE(older, nullptr);
    EXPECT_EQ(older->m_startStyle, 0);
    EXPECT_EQ(older->m_endStyle, 0);
    EXPECT_EQ(older->m_extraValue, 7);
}

} // namespace

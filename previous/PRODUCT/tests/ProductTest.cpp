// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The product plug-in in a previous job: its model name and table as the host loads them, and
/// the product type in its report, from the unit's container, through the host's report call.
#include "platform/CFile.h"
#include "platform/DynLib.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The flash's two outlets leave the flowsheet through product units 3 and 4.
const char* const Job = "job JOB1\n"
                        "components 2 4 6\n"
                        "model 3 3\n"
                        "stream 1 T 560 P 400 flows 60 25 15\n"
                        "unit 1 FLAS in 1 out 2 3 set 2=2 3=500 4=300\n";

constexpr unsigned ProductUnit = 3;
/// A type that was never entered: the unit's container has no item.
constexpr int NotEntered = -1000;

class ProductPlugin : public vq4::test::PreviousRunFixture
{
protected:
    ProductPlugin()
    {
        writeJob(Job);
        start();
    }

    /// Sets (or, for NotEntered, removes) the product type of unit 3.
    static void setType(int type)
    {
        vq4::UnitOpInput units(CFile::modeReadWrite);
        std::unique_ptr<vq4::UnitOpDataArray> data(
            units.LoadData(vq4::FindUnitOpByUserID(ProductUnit)));
        ASSERT_NE(data, nullptr);
        data->DeleteData(1);
        if (type != NotEntered)
            data->LoadIntObj(vq4::UnitOpData {1, 32771, 1, 0, nullptr}, type);
        // A container of the identity alone is no record at all.
        EXPECT_EQ(units.StoreData(data.get()), type != NotEntered ? 1 : 0);
    }

    static std::vector<std::string> report()
    {
        vq4::NkUnitOp* unit = vq4::FindUnitOpByUserID(ProductUnit);
        vq4::UnitOpDLL dll(unit);
        EXPECT_EQ(dll.Failed(), 0);
        std::unique_ptr<std::vector<std::string>> lines(dll.BuildReport(unit));
        return lines ? *lines : std::vector<std::string> {"no report"};
    }
};

struct TypeCase
{
    const char* name;
    int stored;
    const char* shown;
};

class ProductType : public ProductPlugin, public testing::WithParamInterface<TypeCase>
{
};

} // namespace

TEST_P(ProductType, TheReportNamesTheStoredType)
{
    const TypeCase& c = GetParam();
    setType(c.stored);
    const std::vector<std::string> expected = {
        "PRODUCT POINT 3", std::string("   Product type  . . . . . . . . . ") + c.shown};
    EXPECT_EQ(report(), expected);
}

INSTANTIATE_TEST_SUITE_P(Product,
                         ProductType,
                         testing::Values(TypeCase {"NeverEntered", NotEntered, "Unknown"},
                                         TypeCase {"ProductStream", 0, "Product Stream"},
                                         TypeCase {"LiquidEffluent", 1, "Liquid Effluent"},
                                         TypeCase {"GaseousEmission", 2, "Gaseous Emission"},
                                         TypeCase {"OutOfRange", 3, "Unknown"},
                                         TypeCase {"Negative", -7, "Unknown"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(ProductPlugin, TheHostLoadsItsNameAndTable)
{
    tav::DynLib lib;
    ASSERT_TRUE(lib.open(TAV_PROGRAM_DIR "/PRODUCT.DLL")) << lib.error();
    auto name = reinterpret_cast<UOPDLLGetNameFn>(lib.symbol("UOPDLLGetName"));
    auto table = reinterpret_cast<UOPDLLLoadXRefArrayFn>(lib.symbol("UOPDLLLoadXRefArray"));
    ASSERT_TRUE(name && table);
    EXPECT_STREQ(name(), "PRODUCT");
    EXPECT_EQ(name(), name());
    EXPECT_EQ(lib.symbol("UOPDLLPlotHistory"), nullptr);
    std::unique_ptr<NkDataArray> list(table());
    ASSERT_EQ(list->GetSize(), 2);
    const auto* row = dynamic_cast<const vq4::UnitOpDataDescriptor*>(list->GetAt(1));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetLabel(), "Product type");
    EXPECT_EQ(row->GetLabelID(), 32771u);
    for (int i = 0; i < list->GetSize(); ++i)
        delete list->GetAt(i);
    list->RemoveAll();
}

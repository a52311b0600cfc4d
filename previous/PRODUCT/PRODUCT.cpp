// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The product plug-in "PRODUCT": a product point at the end of a flowsheet stream that only
/// records which kind of product leaves there (a product stream, a liquid effluent or a gaseous
/// emission), for the environmental impact factors worked out from its data elsewhere.
#include "basekit/MsgBoxes.h"
#include "basekit/NkDataArray.h"
#include "basekit/StringFuncs.h"
#include "platform/DynLib.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "previous/reportkit4/BuildReportArray.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"
#include "resources/sharedres/ResourceChain.h"

#include <string>
#include <vector>

namespace vq4 {

namespace {

constexpr const char* ProductModelName = "PRODUCT";
constexpr const char* ProductReportTemplate = "PRODRPT";
constexpr unsigned MsgMissingReportFile = 43070;
constexpr int ProductRows = 2;
constexpr int ProductReportRows = 2;

const UnitOpData ProductTable[ProductRows] = {
    {0, 0, 0, 0, nullptr},
    {1, 32771, 1, 0, nullptr},
};

const tav::res::ResourceModule& productResources()
{
    static const tav::res::ResourceModule module = [] {
        tav::res::ResourceModule m("PRODUCT");
        m.addString(32771, "Product type");
        return m;
    }();
    return module;
}

/// The name of a product type; "Unknown" for a value that is none of the three.
const char* productTypeName(int type)
{
    static const char* const names[] = {"Product Stream", "Liquid Effluent", "Gaseous Emission"};
    return type >= 0 && type <= 2 ? names[type] : "Unknown";
}

/// The unit whose report is being built (meaningful during UOPDLLBuildReport only).
const UnitOpDataArray*& reportData()
{
    static const UnitOpDataArray* data = nullptr;
    return data;
}

int productIdentity(std::vector<std::string>&,
                    std::string& out,
                    const std::string& format,
                    const std::string&,
                    int,
                    int)
{
    const UnitOpID* id = reportData() ? reportData()->GetUnitOpID() : nullptr;
    if (!id)
        return 1;
    std::string identity = std::to_string(id->m_userID);
    if (!id->m_label.empty())
        identity += " - " + id->m_label;
    FormatReportField(out, format, identity);
    return 1;
}

int productType(std::vector<std::string>&,
                std::string& out,
                const std::string& format,
                const std::string&,
                int,
                int)
{
    int type = -1;
    if (!reportData() || !reportData()->UnloadIntObj(type, ProductTable[1]))
        type = -1;
    FormatReportField(out, format, std::string(productTypeName(type)));
    return 1;
}

const BldRptTable ProductReportTable[ProductReportRows] = {
    {0, "PRODUCTID", productIdentity},
    {1, "PRODUCTTYPE", productType},
};

} // namespace

} // namespace vq4

extern "C" {

const char* UOPDLLGetName()
{
    return vq4::ProductModelName;
}

NkDataArray* UOPDLLLoadXRefArray()
{
    const tav::res::ResourceScope scope(&vq4::productResources());
    auto* list = new NkDataArray;
    for (const vq4::UnitOpData& row : vq4::ProductTable)
        list->Add(new vq4::UnitOpDataDescriptor(row, tav::res::loadString(row.m_LabelID)));
    return list;
}

int UOPDLLGetUserInput(unsigned,
                       unsigned userID,
                       const std::string& label,
                       vq4::UnitOpDataArray* data,
                       NkObArray*,
                       NkObArray*)
{
    const tav::res::ResourceScope scope(&vq4::productResources());
    // The dialog lives in the plug-in's window library, loaded only to run it.
    tav::DynLib window;
    using DialogFn = int (*)(unsigned, const std::string&, int*);
    const auto run = window.open(tav::programDirectory() + "/PRODUCT_gui.DLL")
                         ? reinterpret_cast<DialogFn>(window.symbol("ProductInputDialog"))
                         : nullptr;
    if (!run) {
        tav::host().messageBox("The input dialog of the product point cannot be shown here",
                               vq4::ProductModelName, tav::MbOk | tav::MbIconInformation);
        return 2;
    }
    int type = 0;
    if (data)
        data->UnloadIntObj(type, vq4::ProductTable[1]);
    const int result = run(userID, label, &type);
    if (result == 1 && data)
        data->LoadIntObj(vq4::ProductTable[1], type);
    return result == 1 ? 1 : 2;
}

int UOPDLLCalculate(unsigned,
                    unsigned,
                    const std::string&,
                    vq4::UnitOpDataArray*,
                    NkObArray*,
                    NkObArray*,
                    unsigned,
                    double&)
{
    // A product point calculates nothing.
    return 1;
}

std::vector<std::string>*
UOPDLLBuildReport(unsigned, unsigned, const std::string&, vq4::UnitOpDataArray* data)
{
    std::string path;
    if (!FindTavrinoFile(path, vq4::ProductReportTemplate)) {
        PrintfMsgBox(vq4::MsgMissingReportFile, vq4::ProductReportTemplate);
        return nullptr;
    }
    vq4::reportData() = data;
    auto* lines = new std::vector<std::string>;
    vq4::BuildReportArray(*lines, path, vq4::ProductReportTable, vq4::ProductReportRows);
    return lines;
}
}

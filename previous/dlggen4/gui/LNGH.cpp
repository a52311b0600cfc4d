// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The LNGH dialog: its templates, the record's fields and the entries.
#include "previous/dlggen4/gui/LNGH.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned LnghRecordSize = 116;

using gen::kF;
using gen::kFloatEdit;
using gen::kIndex;
using gen::kText;

const std::vector<gen::Row>& lnghRows1()
{
    static const std::vector<gen::Row> rows = {
        {{4, kF, kIndex, 8170, nullptr, 0, GenControl::Plain},
         "      Mode of First stream:  ",
         false,
         "Stream        1 of 7",
         false,
         nullptr,
         "stream output not specified|Spec. output temperature|Spec. output vapor fraction|Spec. "
         "Heat duty|Stream degrees of superheat|Stream degrees of subcooling|Stream temperature "
         "change"},
        {{8, kF, kText, 8177, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Specifi"
         "cation"},
        {{0, kF, kText, 8178, "%12.4f", EUI_DELTA_P, kFloatEdit}, "Pressure Drop"},
        {{84, kF, kText, 8179, "%12.4g", EUI_HEAT_RATE, kFloatEdit},
         "Overall Q",
         false,
         "Calculated heat duties:",
         true},
        {{88, kF, kText, 8180, "%12.4g", EUI_HEAT_RATE, kFloatEdit}, "Q1", false, nullptr, true},
    };
    return rows;
}

const std::vector<GenField>& lnghFields1()
{
    static const std::vector<GenField> fields = gen::fieldsOf(lnghRows1());
    return fields;
}

const std::vector<gen::Row>& lnghRows2()
{
    static const std::vector<gen::Row> rows = {
        {{16, kF, kIndex, 8190, nullptr, 0, GenControl::Plain},
         "      Mode of Second stream:  ",
         false,
         "Stream        2 of 7",
         false,
         nullptr,
         "Stream output not specified|Spec. output temperature|Spec. output vapor fraction|Spec. "
         "Heat duty|Stream degrees of superheat|Stream degrees of subcooling|Stream temperature "
         "change"},
        {{20, kF, kText, 8197, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Specifi"
         "cation"},
        {{12, kF, kText, 8198, "%12.4f", EUI_DELTA_P, kFloatEdit}, "Pressure Drop"},
        {{92, kF, kText, 8199, "%12.4g", EUI_HEAT_RATE, kFloatEdit},
         "Q2",
         false,
         "Calculated heat duties:",
         true},
    };
    return rows;
}

const std::vector<GenField>& lnghFields2()
{
    static const std::vector<GenField> fields = gen::fieldsOf(lnghRows2());
    return fields;
}

const std::vector<gen::Row>& lnghRows3()
{
    static const std::vector<gen::Row> rows = {
        {{28, kF, kIndex, 8200, nullptr, 0, GenControl::Plain},
         "      Mode of Third stream:  ",
         false,
         "Stream        3 of 7",
         false,
         nullptr,
         "Stream output not specified|Spec. output temperature|Spec. output vapor fraction|Spec. "
         "Heat duty|Stream degrees of superheat|Stream degrees of subcooling|Stream temperature "
         "change"},
        {{32, kF, kText, 8207, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Specifi"
         "cation"},
        {{24, kF, kText, 8208, "%12.4f", EUI_DELTA_P, kFloatEdit}, "Pressure Drop"},
        {{96, kF, kText, 8209, "%12.4g", EUI_HEAT_RATE, kFloatEdit},
         "Q3",
         false,
         "Calculated heat duties:",
         true},
    };
    return rows;
}

const std::vector<GenField>& lnghFields3()
{
    static const std::vector<GenField> fields = gen::fieldsOf(lnghRows3());
    return fields;
}

const std::vector<gen::Row>& lnghRows4()
{
    static const std::vector<gen::Row> rows = {
        {{40, kF, kIndex, 8210, nullptr, 0, GenControl::Plain},
         "      Mode of Fourth stream:  ",
         false,
         "Stream        4 of 7",
         false,
         nullptr,
         "Stream output not specified|Spec. output temperature|Spec. output vapor fraction|Spec. "
         "Heat duty|Stream degrees of superheat|Stream degrees of subcooling|Stream temperature "
         "change"},
        {{44, kF, kText, 8217, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Specifi"
         "cation"},
        {{36, kF, kText, 8218, "%12.4f", EUI_DELTA_P, kFloatEdit}, "Pressure Drop"},
        {{100, kF, kText, 8219, "%12.4g", EUI_HEAT_RATE, kFloatEdit},
         "Q4",
         false,
         "Calculated heat duties:",
         true},
    };
    return rows;
}

const std::vector<GenField>& lnghFields4()
{
    static const std::vector<GenField> fields = gen::fieldsOf(lnghRows4());
    return fields;
}

const std::vector<gen::Row>& lnghRows5()
{
    static const std::vector<gen::Row> rows = {
        {{52, kF, kIndex, 8220, nullptr, 0, GenControl::Plain},
         "      Mode of Fifth stream:  ",
         false,
         "Stream        5 of 7",
         false,
         nullptr,
         "Stream output not specified|Spec. output temperature|Spec. output vapor fraction|Spec. "
         "Heat duty|Stream degrees of superheat|Stream degrees of subcooling|Stream temperature "
         "change"},
        {{56, kF, kText, 8227, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Specifi"
         "cation"},
        {{48, kF, kText, 8228, "%12.4f", EUI_DELTA_P, kFloatEdit}, "Pressure Drop"},
        {{104, kF, kText, 8229, "%12.4g", EUI_HEAT_RATE, kFloatEdit},
         "Q5",
         false,
         "Calculated heat duties:",
         true},
    };
    return rows;
}

const std::vector<GenField>& lnghFields5()
{
    static const std::vector<GenField> fields = gen::fieldsOf(lnghRows5());
    return fields;
}

const std::vector<gen::Row>& lnghRows6()
{
    static const std::vector<gen::Row> rows = {
        {{64, kF, kIndex, 8230, nullptr, 0, GenControl::Plain},
         "      Mode of Sixth stream:  ",
         false,
         "Stream        6 of 7",
         false,
         nullptr,
         "Stream output not specified|Spec. output temperature|Spec. output vapor fraction|Spec. "
         "Heat duty|Stream degrees of superheat|Stream degrees of subcooling|Stream temperature "
         "change"},
        {{68, kF, kText, 8237, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Specifi"
         "cation"},
        {{60, kF, kText, 8238, "%12.4f", EUI_DELTA_P, kFloatEdit}, "Pressure Drop"},
        {{108, kF, kText, 8239, "%12.4g", EUI_HEAT_RATE, kFloatEdit},
         "Q6",
         false,
         "Calculated heat duties:",
         true},
    };
    return rows;
}

const std::vector<GenField>& lnghFields6()
{
    static const std::vector<GenField> fields = gen::fieldsOf(lnghRows6());
    return fields;
}

const std::vector<gen::Row>& lnghRows7()
{
    static const std::vector<gen::Row> rows = {
        {{76, kF, kIndex, 8240, nullptr, 0, GenControl::Plain},
         "      Mode of Seventh stream:  ",
         false,
         "Stream        7 of 7",
         false,
         nullptr,
         "Stream output not specified|Spec. output temperature|Spec. output vapor fraction|Spec. "
         "Heat duty|Stream degrees of superheat|Stream degrees of subcooling|Stream temperature "
         "change"},
        {{80, kF, kText, 8247, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Specifi"
         "cation"},
        {{72, kF, kText, 8248, "%12.4f", EUI_DELTA_P, kFloatEdit}, "Pressure Drop"},
        {{112, kF, kText, 8249, "%12.4g", EUI_HEAT_RATE, kFloatEdit},
         "Q7",
         false,
         "Calculated heat duties:",
         true},
    };
    return rows;
}

const std::vector<GenField>& lnghFields7()
{
    static const std::vector<GenField> fields = gen::fieldsOf(lnghRows7());
    return fields;
}

} // namespace

bool InstallGenLNGH()
{
    {
        auto t = gen::page(817, "Page 1", 234, 223);
        gen::layoutRows(t, lnghRows1(), 6, 16);
        AddGenTemplate(t);
    }
    {
        auto t = gen::page(819, "Page 2", 234, 223);
        gen::layoutRows(t, lnghRows2(), 6, 16);
        AddGenTemplate(t);
    }
    {
        auto t = gen::page(820, "Page 3", 234, 223);
        gen::layoutRows(t, lnghRows3(), 6, 16);
        AddGenTemplate(t);
    }
    {
        auto t = gen::page(821, "Page 4", 234, 223);
        gen::layoutRows(t, lnghRows4(), 6, 16);
        AddGenTemplate(t);
    }
    {
        auto t = gen::page(822, "Page 5", 234, 223);
        gen::layoutRows(t, lnghRows5(), 6, 16);
        AddGenTemplate(t);
    }
    {
        auto t = gen::page(823, "Page 6", 234, 223);
        gen::layoutRows(t, lnghRows6(), 6, 16);
        AddGenTemplate(t);
    }
    {
        auto t = gen::page(824, "Page 7", 234, 223);
        gen::layoutRows(t, lnghRows7(), 6, 16);
        AddGenTemplate(t);
    }
    return BindGenDialog("DoLNGHDlg", DoLNGHDlg);
}

LNGHPage1::LNGHPage1()
    : GenPage(817, lnghFields1().data(), lnghFields1().size())
{}

LNGHPage2::LNGHPage2()
    : GenPage(819, lnghFields2().data(), lnghFields2().size())
{}

LNGHPage3::LNGHPage3()
    : GenPage(820, lnghFields3().data(), lnghFields3().size())
{}

LNGHPage4::LNGHPage4()
    : GenPage(821, lnghFields4().data(), lnghFields4().size())
{}

LNGHPage5::LNGHPage5()
    : GenPage(822, lnghFields5().data(), lnghFields5().size())
{}

LNGHPage6::LNGHPage6()
    : GenPage(823, lnghFields6().data(), lnghFields6().size())
{}

LNGHPage7::LNGHPage7()
    : GenPage(824, lnghFields7().data(), lnghFields7().size())
{}

LNGHSheet::LNGHSheet(int unitId, unsigned accessMode)
    : UnitOpSheet("Multi-stream Exchanger (LNGH)", unsigned(unitId), std::string(), accessMode)
{
    for (GenPage* p : pages()) {
        p->SetAccessMode(accessMode);
        AddPage(p);
    }
}

LNGHSheet::~LNGHSheet() = default;

} // namespace vq4

int DoLNGHDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenSheet<vq4::LNGHSheet>(record, unitId, accessMode);
}

int DoLNGHTest()
{
    return vq4::RunGenTest(DoLNGHDlg, vq4::LnghRecordSize);
}

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The KRTP dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/KRTP.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned KrtpRecordSize = 160;

using gen::kF;
using gen::kFloatEdit;
using gen::kText;

const std::vector<gen::Row>& krtpRows1()
{
    static const std::vector<gen::Row> rows = {
        {{0, kF, kText, 8010, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Location 1",
         false,
         "Location and Temperature:"},
        {{80, kF, kText, 8011, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Temperature 1"},
        {{4, kF, kText, 8012, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Location 2"},
        {{84, kF, kText, 8013, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Temperature 2"},
        {{8, kF, kText, 8014, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Location 3"},
        {{88, kF, kText, 8015, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Temperature 3"},
        {{12, kF, kText, 8016, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Location 4"},
        {{92, kF, kText, 8017, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Temperature 4"},
        {{16, kF, kText, 8018, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Location 5"},
        {{96, kF, kText, 8019, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Temperature 5"},
        {{20, kF, kText, 8020, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Location 6"},
        {{100, kF, kText, 8021, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Temperature 6"},
        {{24, kF, kText, 8022, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Location 7"},
        {{104, kF, kText, 8023, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Temperature 7"},
        {{28, kF, kText, 8024, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Location 8"},
        {{108, kF, kText, 8025, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Temperature 8"},
        {{32, kF, kText, 8026, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Location 9"},
        {{112, kF, kText, 8027, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Temperature 9"},
        {{36, kF, kText, 8028, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Location 10"},
        {{116, kF, kText, 8029, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Temperature 10"},
        {{40, kF, kText, 8030, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Location 11",
         false,
         "Location and Temperature:"},
        {{120, kF, kText, 8031, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Temperature 11"},
        {{44, kF, kText, 8032, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Location 12"},
        {{124, kF, kText, 8033, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Temperature 12"},
        {{48, kF, kText, 8034, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Location 13"},
        {{128, kF, kText, 8035, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Temperature 13"},
        {{52, kF, kText, 8036, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Location 14"},
        {{132, kF, kText, 8037, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Temperature 14"},
        {{56, kF, kText, 8038, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Location 15"},
        {{136, kF, kText, 8039, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Temperature 15"},
        {{60, kF, kText, 8040, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Location 16"},
        {{140, kF, kText, 8041, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Temperature 16"},
        {{64, kF, kText, 8042, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Location 17"},
        {{144, kF, kText, 8043, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Temperature 17"},
        {{68, kF, kText, 8044, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Location 18"},
        {{148, kF, kText, 8045, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Temperature 18"},
        {{72, kF, kText, 8046, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Location 19"},
        {{152, kF, kText, 8047, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Temperature 19"},
        {{76, kF, kText, 8048, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Location 20"},
        {{156, kF, kText, 8049, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Temperature 20"},
    };
    return rows;
}

const std::vector<GenField>& krtpFields1()
{
    static const std::vector<GenField> fields = gen::fieldsOf(krtpRows1());
    return fields;
}

} // namespace

bool InstallGenKRTP()
{
    {
        auto t = gen::dialog(801, " KREA temperature profile ", 300, 100);
        gen::layoutRows(t, krtpRows1(), 26, 21);
        AddGenTemplate(t);
    }
    return BindGenDialog("DoKRTPDlg", DoKRTPDlg);
}

KRTPDlg::KRTPDlg(int unitId, unsigned accessMode)
    : GenDlg(801, accessMode, unitId, krtpFields1().data(), krtpFields1().size())
{}

} // namespace vq4

int DoKRTPDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::KRTPDlg>(record, unitId, accessMode);
}

int DoKRTPTest()
{
    return vq4::RunGenTest(DoKRTPDlg, vq4::KrtpRecordSize);
}

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Job services and stop requests of the previous engine.
#include "previous/legacycalc/JobServices4.h"

#include "basekit/FileNames.h"
#include "basekit/MsgBoxes.h"
#include "basekit/ProductDirs.h"
#include "basekit/RunFlags.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/legacycalc/RellMessages.h"
#include "previous/unitopbase4/UnitOpDLL.h"

#include <cstring>
#include <vector>

namespace vq4 {

namespace {

constexpr int EscapeKey = 27;

} // namespace

short Esc_Calc = 0;

const char* Get_Case_Code()
{
    return GetCaseCode().c_str();
}

const char* Copy_Job_Code(char* buffer)
{
    const std::string& code = GetJobCode();
    std::memcpy(buffer, code.c_str(), code.size() + 1);
    return buffer;
}

const char* Get_Parent_Dir_Pfx()
{
    return "..\\";
}

const char* Get_Pool_Ext()
{
    return GetPoolExt();
}

const char* Get_System_Ext()
{
    return GetSystemExt();
}

const char* Get_User_Ext()
{
    return GetUserExt();
}

int Get_Debug_Flag()
{
    return 0;
}

int Text_Mode_Input_Waiting()
{
    return AbortRun() ? EscapeKey : 0;
}

int Get_Text_Mode_Input()
{
    ProcessMessages();
    return GetAbortFlag() ? EscapeKey : 0;
}

int Check_Escape()
{
    if (Text_Mode_Input_Waiting() && Get_Text_Mode_Input() == EscapeKey) {
        Info_Beep();
        Esc_Calc = 1;
        return 1;
    }
    return 0;
}

int is_pseudo_id(short id)
{
    return id >= 5001 && id <= 5999 ? 1 : 0;
}

void Unit_Op_Report(const short* unitIds, short count)
{
    std::vector<unsigned> ids;
    for (short i = 0; unitIds && i < count; ++i)
        ids.push_back(unsigned(unitIds[i]));
    UnitOpReport(ids);
}

} // namespace vq4

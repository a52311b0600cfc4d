// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The VARSU dialog: its template with the 62 types, the record's field and the entries.
#include "previous/dlggen4/gui/VARSU.h"

#include "previous/dlggen4/gui/GenInstalls.h"

namespace vq4 {
namespace {

constexpr unsigned VarsuRecordSize = 2;

const GenField VarsuFields[] = {{0, GenStore::Int16, GenTransfer::Index, 11530}};

std::vector<std::string> varsuTypes()
{
    std::vector<std::string> items = {
        "Process stream",
        "BAGH   Baghouse filter",
        "BATC   Batch distillation column",
        "BREA   Batch reactor",
        "CALC   Calculator",
        "CFUG   Centrifuge filter",
        "COMP   Compressor",
        "CONT   Controller",
        "CRSH   Solids crusher/crinder",
        "CRYS   Crystallizer and dissolver",
        "CSED   Centrifuge sedimentator",
        "CSEP   Component separator",
        "CVAL   Control valve",
        "CYCL   Cyclone",
        "DIVI   Divider",
        "DLAY   Time delay block",
        "DRYE   Solids dryer",
        "DVSL   Dynamic vessel",
        "EREA   Equilibrium reactor",
        "ESPT   Electrostatic precipitator",
        "EXPN   Expander",
        "EXTR   Liquid-liquid extractor",
        "FIRE   Fired heater",
        "FLAS   Flash",
        "FLTR   Drum filter",
        "GIBS   Gibbs reactor",
        "HCYC   Hydrocyclone",
        "HTXR   Heat exchanger",
        "KREA   Kinetic reactor",
        "LLVF   Three phase flash",
        "LNGH   LNG exchanger",
        "LOOP   Local loop calculator",
        "MIXE   Mixer",
        "PGEN   Phase generator",
        "PIDC   PID controller",
        "PIPE   Pipe",
        "PUMP   Liquid pump",
        "RAMP   Parameter ramp",
        "REAC   Stoichiometric reactor",
        "SCDS   Simultaneous-correction distillation",
        "SCRE   Solids screen",
        "SHOR   Shortcut distillation",
        "SREC   Stream recorder",
        "SREF   Stream reference",
        "TANK   Accumulator or reservoir",
        "TOWR   Inside-out tower distillation",
        "TPLS   Crude tower (Dozod Aviz)",
        "TSWT   Time switch",
        "VALV   Valve",
        "VESL   Vessel",
        "VSCR   Venturi scrubber",
        "WASH   Solid washer",
    };
    // The ten slots of user-added modules.
    for (int k = 1; k <= 9; ++k)
        items.push_back("ADD" + std::to_string(k) + "   User added module");
    items.push_back("AD10   User added module");
    return items;
}

} // namespace

bool InstallGenVARSU()
{
    auto t = gen::dialog(1153, " VARIABLE NUMBER CHECK ", 209, 57);
    t.controls.push_back(gen::label(8, 22, 150, "Select stream or equipment type:"));
    t.controls.push_back(gen::label(8, 38, 44, "Select type"));
    t.controls.push_back(gen::list(11530, 54, 36, 188, 120));
    t.cx = 250;
    gen::fitButtons(t);
    gen::buttonsLast(t);
    AddGenTemplate(t, {{11530, varsuTypes()}});
    return BindGenDialog("DoVARSUDlg", DoVARSUDlg);
}

VARSUDlg::VARSUDlg(int unitId, unsigned accessMode)
    : GenDlg(1153, accessMode, unitId, VarsuFields, 1)
{}

VARSUDlg::~VARSUDlg() = default;

} // namespace vq4

int DoVARSUDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::VARSUDlg>(record, unitId, accessMode);
}

int DoVARSUTest()
{
    return vq4::RunGenTest(DoVARSUDlg, vq4::VarsuRecordSize);
}

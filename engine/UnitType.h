// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The unit-type codes of the unit records (`EBUFFER::type`) by name, and the named sets of types
/// that the engine, the flowsheet and the unit libraries test.
#pragma once

#include <compare>

namespace tav {

/// Unit type of a unit record; the value is the code stored in the record and in the job's files,
/// and the index of the type's four-letter code in `neqname`. 0 is a record never installed.
enum class UnitType : short
{
    None = 0,
    Divider = 1,          ///< "DIVI"
    ComponentSep = 2,     ///< "CSEP"
    Mixer = 3,            ///< "MIXE"
    Flash = 4,            ///< "FLAS"
    Stoichio = 5,         ///< "REAC": stoichiometric reactor
    Valve = 6,            ///< "VALV"
    HeatExchanger = 7,    ///< "HTXR"
    Pump = 8,             ///< "PUMP"
    Llv = 9,              ///< "LLVF": liquid-liquid-vapour flash
    PhaseGenerator = 10,  ///< "PGEN": phase generator
    FiredHeater = 11,     ///< "FIRE"
    TowerPlus = 12,       ///< "TPLS": crude tower with side strippers
    StreamReference = 13, ///< "SREF": stream reference
    ShortcutColumn = 14,  ///< "SHOR": shortcut column
    Controller = 15,      ///< "CONT"
    Vessel = 16,          ///< "VESL"
    Compressor = 17,      ///< "COMP"
    Lng = 18,             ///< "LNGH": LNG exchanger
    Expander = 19,        ///< "EXPN"
    Tower = 20,           ///< "TOWR": distillation tower
    Scds = 21,            ///< "SCDS": simultaneous-correction column
    Add1 = 22,            ///< "ADD1": user-added unit
    Add2 = 23,            ///< "ADD2"
    Add3 = 24,            ///< "ADD3"
    KineticReactor = 25,  ///< "KREA": kinetic reactor
    Pipe = 26,            ///< "PIPE"
    Extra = 27,           ///< "EXTR": extraction column
    GibsReactor = 28,     ///< "GIBS": Gibbs reactor
    Equilibrium = 29,     ///< "EREA": equilibrium reactor
    VacuumFilter = 30,    ///< "FLTR"
    Centrifuge = 31,      ///< "CFUG"
    Washer = 32,          ///< "WASH"
    Cyclone = 33,         ///< "CYCL"
    Hydrocyclone = 34,    ///< "HCYC"
    Venturi = 35,         ///< "VSCR"
    Precipitator = 36,    ///< "ESPT"
    Screen = 37,          ///< "SCRE"
    Baghouse = 38,        ///< "BAGH"
    Dryer = 39,           ///< "DRYE"
    Crystallizer = 40,    ///< "CRYS"
    Sedimentator = 41,    ///< "CSED"
    Crusher = 42,         ///< "CRSH"
    Add4 = 43,            ///< "ADD4": user-added unit
    Add5 = 44,            ///< "ADD5"
    Add6 = 45,            ///< "ADD6"
    Add7 = 46,            ///< "ADD7"
    Add8 = 47,            ///< "ADD8"
    Add9 = 48,            ///< "ADD9"
    Ad10 = 49,            ///< "AD10": user-added unit
    BatchColumn = 50,     ///< "BATC": batch column
    Tank = 51,            ///< "TANK"
    TimeSwitch = 52,      ///< "TSWT"
    Loop = 53,            ///< "LOOP"
    Recorder = 54,        ///< "SREC"
    BatchReactor = 55,    ///< "BREA": batch reactor
    DynamicVessel = 56,   ///< "DVSL": dynamic vessel
    TimeDelay = 57,       ///< "DLAY"
    ControlValve = 58,    ///< "CVAL": control valve
    PidController = 59,   ///< "PIDC": PID controller
    Calculator = 60,      ///< "CALC"
    RampControl = 61,     ///< "RAMP"
    Plmr = 62,            ///< "PLMR": polymer reactor
    Node = 63,            ///< "NODE": pressure node
    Meta = 64,            ///< "META"
    Excel = 65,           ///< "EXCL": spreadsheet unit
    Csbr = 66,            ///< "CSBR"
    Ad11 = 67,            ///< "AD11": user-added units AD11 to AD99 follow (type = 56 + the number)
    Ad12 = 68,            ///< "AD12"
    Ad13 = 69,            ///< "AD13"
    Ad14 = 70,            ///< "AD14"
    Ad15 = 71,            ///< "AD15"
    Ad16 = 72,            ///< "AD16"
    Ad17 = 73,            ///< "AD17"
    Ad18 = 74,            ///< "AD18"
    Ad19 = 75,            ///< "AD19"
    Ad20 = 76,            ///< "AD20"
    Ad21 = 77,            ///< "AD21"
    Ad22 = 78,            ///< "AD22"
    Ad23 = 79,            ///< "AD23"
    Ad24 = 80,            ///< "AD24"
    Ad25 = 81,            ///< "AD25"
    Ad26 = 82,            ///< "AD26"
    Ad27 = 83,            ///< "AD27"
    Ad28 = 84,            ///< "AD28"
    Ad29 = 85,            ///< "AD29"
    Ad30 = 86,            ///< "AD30"
    Ad31 = 87,            ///< "AD31"
    Ad32 = 88,            ///< "AD32"
    Ad33 = 89,            ///< "AD33"
    Ad34 = 90,            ///< "AD34"
    Ad35 = 91,            ///< "AD35"
    Ad36 = 92,            ///< "AD36"
    Ad37 = 93,            ///< "AD37"
    Ad38 = 94,            ///< "AD38"
    Ad39 = 95,            ///< "AD39"
    Ad40 = 96,            ///< "AD40"
    Ad41 = 97,            ///< "AD41"
    Ad42 = 98,            ///< "AD42"
    Ad43 = 99,            ///< "AD43"
    Ad44 = 100,           ///< "AD44"
    Ad45 = 101,           ///< "AD45"
    Ad46 = 102,           ///< "AD46"
    Ad47 = 103,           ///< "AD47"
    Ad48 = 104,           ///< "AD48"
    Ad49 = 105,           ///< "AD49"
    Ad50 = 106,           ///< "AD50"
    Ad51 = 107,           ///< "AD51"
    Ad52 = 108,           ///< "AD52"
    Ad53 = 109,           ///< "AD53"
    Ad54 = 110,           ///< "AD54"
    Ad55 = 111,           ///< "AD55"
    Ad56 = 112,           ///< "AD56"
    Ad57 = 113,           ///< "AD57"
    Ad58 = 114,           ///< "AD58"
    Ad59 = 115,           ///< "AD59"
    Ad60 = 116,           ///< "AD60"
    Ad61 = 117,           ///< "AD61"
    Ad62 = 118,           ///< "AD62"
    Ad63 = 119,           ///< "AD63"
    Ad64 = 120,           ///< "AD64"
    Ad65 = 121,           ///< "AD65"
    Ad66 = 122,           ///< "AD66"
    Ad67 = 123,           ///< "AD67"
    Ad68 = 124,           ///< "AD68"
    Ad69 = 125,           ///< "AD69"
    Ad70 = 126,           ///< "AD70"
    Ad71 = 127,           ///< "AD71"
    Ad72 = 128,           ///< "AD72"
    Ad73 = 129,           ///< "AD73"
    Ad74 = 130,           ///< "AD74"
    Ad75 = 131,           ///< "AD75"
    Ad76 = 132,           ///< "AD76"
    Ad77 = 133,           ///< "AD77"
    Ad78 = 134,           ///< "AD78"
    Ad79 = 135,           ///< "AD79"
    Ad80 = 136,           ///< "AD80"
    Ad81 = 137,           ///< "AD81"
    Ad82 = 138,           ///< "AD82"
    Ad83 = 139,           ///< "AD83"
    Ad84 = 140,           ///< "AD84"
    Ad85 = 141,           ///< "AD85"
    Ad86 = 142,           ///< "AD86"
    Ad87 = 143,           ///< "AD87"
    Ad88 = 144,           ///< "AD88"
    Ad89 = 145,           ///< "AD89"
    Ad90 = 146,           ///< "AD90"
    Ad91 = 147,           ///< "AD91"
    Ad92 = 148,           ///< "AD92"
    Ad93 = 149,           ///< "AD93"
    Ad94 = 150,           ///< "AD94"
    Ad95 = 151,           ///< "AD95"
    Ad96 = 152,           ///< "AD96"
    Ad97 = 153,           ///< "AD97"
    Ad98 = 154,           ///< "AD98"
    Ad99 = 155,           ///< "AD99"
    VbUnitop = 156,       ///< "VBOP": unit operation written as an outside script
    Vadizuzez = 157,      ///< "CAPE": CAPE-OPEN unit operation
};

/// The code of a unit type as the records store it.
constexpr int unitCode(UnitType t)
{
    return static_cast<int>(t);
}

/// A record's stored code compared with a named type (the records keep the code as a short).
constexpr bool operator==(int code, UnitType t)
{
    return code == unitCode(t);
}

/// A record's stored code ordered against a named type, for the ranges of user-added types.
constexpr std::strong_ordering operator<=>(int code, UnitType t)
{
    return code <=> unitCode(t);
}

/// The user-added types ADD1 to ADD9 and AD10, which the run control reports as user-added.
constexpr bool isAdd1ToAd10(int type)
{
    return (type >= UnitType::Add1 && type <= UnitType::Add3) ||
           (type >= UnitType::Add4 && type <= UnitType::Ad10);
}

/// The solids units from the vacuum filter to the crusher, which write the particle-size
/// distributions of their outlets themselves.
constexpr bool isParticleUnit(int type)
{
    return type >= UnitType::VacuumFilter && type <= UnitType::Crusher;
}

/// The three continuous distillation columns (crude tower, tower, simultaneous-correction column):
/// the units with column variables from 701, a holdup in a pressure network and column stream
/// pressures.
constexpr bool isColumn(int type)
{
    return type == UnitType::TowerPlus || type == UnitType::Tower || type == UnitType::Scds;
}

/// The staged columns with a stage profile file: the three distillation columns and the extraction
/// column.
constexpr bool isStagedColumn(int type)
{
    return isColumn(type) || type == UnitType::Extra;
}

/// Every column type with stages, the staged columns and the batch column: the units with
/// stage profile views and per-stage interaction-parameter sets.
constexpr bool isStagedOrBatchColumn(int type)
{
    return isStagedColumn(type) || type == UnitType::BatchColumn;
}

/// The columns with tray-sizing files: the three distillation columns and the batch column.
constexpr bool isTrayColumn(int type)
{
    return isColumn(type) || type == UnitType::BatchColumn;
}

/// The columns whose trays have the tray editor: tower, simultaneous-correction column and
/// extraction column.
constexpr bool hasTrayEditor(int type)
{
    return type == UnitType::Tower || type == UnitType::Scds || type == UnitType::Extra;
}

/// The units whose exchangers the exchanger rating works on: the heat exchanger and the
/// condensers and reboilers of the three distillation columns.
constexpr bool hasRatedExchanger(int type)
{
    return type == UnitType::HeatExchanger || isColumn(type);
}

/// The drums sized as vessels: flash drum, vessel and dynamic vessel.
constexpr bool isDrum(int type)
{
    return type == UnitType::Flash || type == UnitType::Vessel || type == UnitType::DynamicVessel;
}

/// The units with a separator vessel to size: the drums and the three distillation columns.
constexpr bool hasSeparatorVessel(int type)
{
    return isDrum(type) || isColumn(type);
}

/// The solids-handling units: cyclone to baghouse, sedimentator and crusher.
constexpr bool isSolidsUnit(int type)
{
    return (type >= UnitType::Cyclone && type <= UnitType::Baghouse) ||
           type == UnitType::Sedimentator || type == UnitType::Crusher;
}

/// The reactors with kinetic reactions and their own variable numbering from 501: the kinetic
/// reactor and the batch reactor.
constexpr bool isKineticReactor(int type)
{
    return type == UnitType::KineticReactor || type == UnitType::BatchReactor;
}

/// The holdup units of a pressure network: the three distillation columns, the batch reactor and
/// the dynamic vessel.
constexpr bool isHoldupUnit(int type)
{
    return isColumn(type) || type == UnitType::BatchReactor || type == UnitType::DynamicVessel;
}

/// The flow scalers of a pressure network: pump, compressor, pipe and control valve.
constexpr bool isFlowScaler(int type)
{
    return type == UnitType::Pump || type == UnitType::Compressor || type == UnitType::Pipe ||
           type == UnitType::ControlValve;
}

/// The units that may stand without an inlet or an outlet stream: batch column, tank, batch
/// reactor, dynamic vessel, the PID controller, the ramp controller and the polymer reactor.
constexpr bool mayStandAlone(int type)
{
    return type == UnitType::BatchColumn || type == UnitType::Tank ||
           type == UnitType::BatchReactor || type == UnitType::DynamicVessel ||
           type == UnitType::PidController || type == UnitType::RampControl ||
           type == UnitType::Plmr;
}

/// The unit operations run outside the engine, not implemented here: the outside-script and the
/// CAPE-OPEN unit operation.
constexpr bool isExternalUnit(int type)
{
    return type == UnitType::VbUnitop || type == UnitType::Vadizuzez;
}

/// The units that print their parameters under their own labels: calculator and spreadsheet unit.
constexpr bool printsOwnLabels(int type)
{
    return type == UnitType::Calculator || type == UnitType::Excel;
}

} // namespace tav

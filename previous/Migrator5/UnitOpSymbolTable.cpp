// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The symbol table of the importer and its searches.
#include "previous/Migrator5/UnitOpSymbolTable.h"

#include <array>

namespace {

constexpr std::array<UnitOpSymbolRow, UnitOpSymbolTableSize> BuiltinSymbolRows {{
    {"ADD1", "USER UNITOP", 1, "Add1", "add1.sym", 2, 2},
    {"ADD2", "USER UNITOP", 1, "Add2", "add2.sym", 2, 2},
    {"ADD3", "USER UNITOP", 1, "Add3", "add3.sym", 2, 2},
    {"ADD4", "USER UNITOP", 1, "Add4", "add4.sym", 2, 2},
    {"ADD5", "USER UNITOP", 1, "Add5", "add5.sym", 2, 2},
    {"ADD6", "USER UNITOP", 1, "Add6", "add6.sym", 2, 2},
    {"ADD7", "USER UNITOP", 1, "Add7", "add7.sym", 2, 2},
    {"ADD8", "USER UNITOP", 1, "Add8", "add8.sym", 2, 2},
    {"ADD9", "USER UNITOP", 1, "Add9", "add9.sym", 2, 2},
    {"AD10", "USER UNITOP", 1, "Add10", "add10.sym", 2, 2},
    {"BAGH", "Baghouse Filter", 1, "baghouse filter", "baghouse_filter.sym", 1, 2},
    {"BATC", "Batch Column", 1, "batch_column", "batch_column.sym", 4, 5},
    {"BREA", "", 1, "batch_reactor", "batch_reactor.sym", 4, 4},
    {"CALC", "Calculator", 1, "calculator", "calculator.sym", 1, 1},
    {"CFUG", "Centrifuge", 1, "centrifuge", "centrifuge.sym", 1, 2},
    {"COMP", "Compressor", 1, "compressor", "compressor_1.sym", 1, 3},
    {"COMP", "Compressor", 2, "compressor", "compressor_2.sym", 1, 1},
    {"COMP", "Compressor", 3, "compressor", "compressor_3.sym", 1, 1},
    {"COMP", "Compressor", 4, "compressor", "compressor_4.sym", 1, 1},
    {"CVAL", "Control Valve", 1, "control_valve", "control_valve.sym", 1, 2},
    {"CONT", "Controller", 1, "controller", "controller_1.sym", 1, 1},
    {"CONT", "Controller", 2, "controller", "controller_2.sym", 1, 1},
    {"CRSH", "Crusher Grinder", 1, "crusher_grinder", "crusher_grinder.sym", 1, 1},
    {"CRYS", "Crystallizer", 1, "crystallizer", "crystallizer.sym", 2, 2},
    {"DIVI", "Divider", 1, "divider", "divider_1.sym", 1, 2},
    {"DIVI", "Divider", 2, "divider", "divider_2.sym", 1, 2},
    {"DIVI", "Divider", 3, "divider", "divider_3.sym", 1, 2},
    {"DIVI", "Divider", 4, "divider", "divider_4.sym", 1, 2},
    {"DIVI", "Divider", 5, "divider", "divider_5.sym", 1, 3},
    {"DIVI", "Divider", 6, "divider", "divider_6.sym", 1, 3},
    {"DIVI", "Divider", 7, "divider", "divider_7.sym", 1, 7},
    {"DVSL", "Dynamic Vessel", 1, "dynamic_vessel", "dynamic_vessel_1.sym", 4, 5},
    {"DVSL", "Dynamic Vessel", 2, "dynamic_vessel", "dynamic_vessel_2.sym", 4, 4},
    {"DVSL", "Dynamic Vessel", 3, "dynamic_vessel", "dynamic_vessel_3.sym", 3, 4},
    {"CYCL", "Gas Cyclone", 1, "cyclone", "cyclone.sym", 1, 2},
    {"CSED", "Sedimentator", 1, "sedimentator", "sedimentator.sym", 1, 2},
    {"CSEP", "Separator", 1, "component_separator", "component_seperator_1.sym", 1, 2},
    {"CSEP", "Separator", 2, "component_separator", "component_seperator_2.sym", 1, 2},
    {"DLAY", "Time Delay", 1, "time_delay", "time_delay.sym", 1, 1},
    {"DRYE", "Solids Dryer", 1, "solid dryer", "solids_dryer.sym", 2, 2},
    {"ESPT", "Elec Precip", 1, "electro_precipitator", "electro_precipitator.sym", 1, 2},
    {"EREA", "Equilib Reactor", 1, "equilibrium reactor", "equilibrium_2.sym", 1, 3},
    {"EXCL", "Excel WorkBook", 1, "sheetunit4", "sheetunit4.sym", 3, 3},
    {"EXPN", "Expander", 1, "expander", "expander.sym", 1, 3},
    {"EXTR", "Extractor", 1, "extractor", "extrator_1.sym", 2, 2},
    {"EXTR", "Extractor", 2, "extractor", "extrator_2.sym", 4, 8},
    {"FEED", "Feed", 1, "feed", "feed_1.sym", 0, 1},
    {"FEED", "Feed", 2, "feed", "feed_2.sym", 0, 1},
    {"FEED", "Feed", 3, "feed", "feed_4.sym", 0, 1},
    {"FEED", "Feed", 4, "feed", "feed_3.sym", 0, 1},
    {"FEED", "Feed", 5, "feed", "feed_5.sym", 0, 1},
    {"FEED", "Feed", 6, "feed", "feed_6.sym", 0, 1},
    {"FEED", "Feed", 7, "feed", "feed_8.sym", 0, 1},
    {"FEED", "Feed", 8, "feed", "feed_7.sym", 0, 1},
    {"FEED", "Feed", 10, "feed", "feed_usr.sym", 0, 1},
    {"FIRE", "Fired Heater", 1, "fired_heater", "fired_heater_1.sym", 1, 3},
    {"FIRE", "Fired Heater", 2, "fired_heater", "fired_heater_2.sym", 1, 1},
    {"FLAS", "Flash", 1, "flash", "flash_1.sym", 3, 3},
    {"FLAS", "Flash", 2, "flash", "flash_2.sym", 5, 3},
    {"FLAS", "Flash", 3, "flash", "flash_3.sym", 1, 3},
    {"FLTR", "Vacuum Filter", 1, "vacuum_filter", "vacuum_filter_1.sym", 1, 2},
    {"FLTR", "Vacuum Filter", 2, "vacuum_filter", "vacuum_filter_2.sym", 1, 2},
    {"GIBS", "Gibbs Reactor", 1, "gibbs_reactor", "gibs_reactor_1.sym", 1, 3},
    {"GIBS", "Gibbs Reactor", 2, "gibbs_reactor", "gibs_reactor_2.sym", 1, 1},
    {"GIBS", "Gibbs Reactor", 3, "gibbs_reactor", "gibs_reactor_3.sym", 1, 1},
    {"GIBS", "Gibbs Reactor", 4, "gibbs_reactor", "gibs_reactor_4.sym", 1, 3},
    {"HCYC", "Hydrocyclone", 1, "hydrocyclone", "hydrocyclone.sym", 1, 2},
    {"HTXR", "Heat Exchanger", 1, "heat_exchanger", "heat_exchanger_1.sym", 1, 1},
    {"HTXR", "Heat Exchanger", 2, "heat_exchanger", "heat_exchanger_2.sym", 1, 1},
    {"HTXR", "Heat Exchanger", 3, "heat_exchanger", "heat_exchanger_5.sym", 2, 2},
    {"HTXR", "Heat Exchanger", 4, "heat_exchanger", "heat_exchanger_6.sym", 2, 2},
    {"HTXR", "Heat Exchanger", 5, "heat_exchanger", "heat_exchanger_3.sym", 1, 1},
    {"HTXR", "Heat Exchanger", 6, "heat_exchanger", "heat_exchanger_4.sym", 1, 1},
    {"HTXR", "Heat Exchanger", 7, "heat_exchanger", "heat_exchanger_7.sym", 2, 2},
    {"HTXR", "Heat Exchanger", 8, "heat_exchanger", "heat_exchanger_8.sym", 1, 1},
    {"HTXR", "Heat Exchanger", 9, "heat_exchanger", "heat_exchanger_9.sym", 2, 3},
    {"KREA", "Kinetic Reactor", 1, "kinetic_reactor", "kinetic_reactor_1.sym", 1, 1},
    {"KREA", "Kinetic Reactor", 2, "kinetic_reactor", "kinetic_reactor_2.sym", 2, 2},
    {"LLVF", "LLV Flash", 1, "LLV_flash", "llv_flash.sym", 1, 3},
    {"LNGH", "LNGH", 1, "LNGHeat_exchanger", "lngh.sym", 7, 7},
    {"LOOP", "Loop", 1, "loop", "loop.sym", 1, 1},
    {"MIXE", "Mixer", 1, "mixer", "mixer_1.sym", 2, 1},
    {"MIXE", "Mixer", 2, "mixer", "mixer_2.sym", 2, 1},
    {"MIXE", "Mixer", 3, "mixer", "mixer_3.sym", 2, 1},
    {"MIXE", "Mixer", 4, "mixer", "mixer_4.sym", 2, 1},
    {"MIXE", "Mixer", 5, "mixer", "mixer_5.sym", 3, 1},
    {"MIXE", "Mixer", 6, "mixer", "mixer_6.sym", 3, 1},
    {"MIXE", "Mixer", 7, "mixer", "mixer_7.sym", 6, 3},
    {"MIXE", "Mixer", 8, "mixer", "mixer_8.sym", 6, 3},
    {"PGEN", "Phase Generator", 1, "phase_generator", "phase_generator.sym", 1, 2},
    {"PIDC", "PIDC Temperature", 1, "PID_controller", "pid_controller_1.sym", 1, 1},
    {"PIDC", "PIDC Temperature", 2, "PID_controller", "pid_controller_2.sym", 1, 1},
    {"PIDC", "PIDC Pressure", 1, "PID_controller", "pid_controller_5.sym", 1, 1},
    {"PIDC", "PIDC Pressure", 2, "PID_controller", "pid_controller_6.sym", 1, 1},
    {"PIDC", "PIDC FlowRate", 1, "PID_controller", "pid_controller_3.sym", 1, 1},
    {"PIDC", "PIDC FlowRate", 2, "PID_controller", "pid_controller_4.sym", 1, 1},
    {"PIDC", "PIDC Level", 1, "PID_controller", "pid_controller_7.sym", 1, 1},
    {"PIDC", "PIDC Level", 2, "PID_controller", "pid_controller_8.sym", 1, 1},
    {"PIDC", "PIDC General", 1, "PID_controller", "pid_controller_9.sym", 1, 1},
    {"PIDC", "PIDC General", 2, "PID_controller", "pid_controller_10.sym", 1, 1},
    {"PIPE", "Pipe Simulator", 1, "pipe_simulator", "pipe_simulator.sym", 1, 1},
    {"PROD", "Product", 1, "product", "product_1.sym", 1, 0},
    {"PROD", "Product", 2, "product", "product_2.sym", 1, 0},
    {"PROD", "Product", 3, "product", "product_4.sym", 1, 0},
    {"PROD", "Product", 4, "product", "product_3.sym", 1, 0},
    {"PROD", "Product", 5, "product", "product_5.sym", 1, 0},
    {"PROD", "Product", 6, "product", "product_6.sym", 1, 0},
    {"PROD", "Product", 7, "product", "product_8.sym", 1, 0},
    {"PROD", "Product", 8, "product", "product_7.sym", 1, 0},
    {"PROD", "Product", 10, "product", "product_usr.sym", 1, 0},
    {"PUMP", "Pump", 1, "pump", "pump_1.sym", 1, 1},
    {"PUMP", "Pump", 2, "pump", "pump_2.sym", 1, 1},
    {"PUMP", "Pump", 3, "pump", "pump_3.sym", 1, 1},
    {"RAMP", "Ramp Controller", 1, "ramp_controller", "ramp_control.sym", 1, 1},
    {"REAC", "Stoich. Reactor", 1, "stoichiometric_reactor", "stoichiometric_1.sym", 1, 3},
    {"REAC", "Stoich. Reactor", 2, "stoichiometric_reactor", "stoichiometric_2.sym", 1, 1},
    {"REAC", "Stoich. Reactor", 3, "stoichiometric_reactor", "stoichiometric_3.sym", 1, 1},
    {"REAC", "Stoich. Reactor", 4, "stoichiometric_reactor", "stoichiometric_4.sym", 1, 3},
    {"SCDS", "SCDS Column", 1, "SCDS_column", "scds_column_1.sym", 2, 7},
    {"SCDS", "SCDS Column", 2, "SCDS_column", "scds_column_2.sym", 7, 7},
    {"SCDS", "SCDS Column", 3, "SCDS_column", "scds_column_3.sym", 2, 2},
    {"SCDS", "SCDS Column", 4, "SCDS_column", "scds_column_4.sym", 5, 3},
    {"SCDS", "SCDS Column", 5, "SCDS_column", "scds_column_5.sym", 3, 5},
    {"SCDS", "SCDS Column", 6, "SCDS_column", "scds_column_6.sym", 2, 2},
    {"SCRE", "Screen", 1, "screen", "screen.sym", 1, 2},
    {"SHOR", "ShortCut Column", 1, "shortcur_column", "shortcut_column.sym", 1, 2},
    {"SREC", "Stream Recorder", 1, "stream_recorder", "recorder.sym", 1, 1},
    {"SREF", "Stream Reference", 1, "stream_reference", "stream_reference_1.sym", 1, 1},
    {"SREF", "Stream Reference", 2, "stream_reference", "stream_reference_2.sym", 1, 1},
    {"TANK", "Tank", 1, "tank", "tank.sym", 2, 2},
    {"TANK", "Tank", 2, "tank", "tank.sym", 2, 2},
    {"TOWR", "Tower", 1, "tower", "tower_1.sym", 2, 7},
    {"TOWR", "Tower", 2, "tower", "tower_2.sym", 7, 7},
    {"TOWR", "Tower", 3, "tower", "tower_3.sym", 2, 2},
    {"TOWR", "Tower", 4, "tower", "tower_4.sym", 5, 6},
    {"TOWR", "Tower", 5, "tower", "tower_5.sym", 3, 5},
    {"TOWR", "Tower", 6, "tower", "tower_6.sym", 2, 2},
    {"CRUD", "Dozod Aviz", 1, "tower_plus", "tower_plus_1.sym", 5, 7},
    {"CRUD", "Dozod Aviz", 2, "tower_plus", "tower_plus_2.sym", 7, 7},
    {"CRUD", "Dozod Aviz", 3, "tower_plus", "tower_plus_3.sym", 3, 7},
    {"CRUD", "Dozod Aviz", 4, "tower_plus", "tower_plus_4.sym", 3, 7},
    {"CRUD", "Dozod Aviz", 5, "tower_plus", "tower_plus_5.sym", 3, 6},
    {"CRUD", "Dozod Aviz", 6, "tower_plus", "tower_plus_6.sym", 1, 4},
    {"TSWT", "Time Switch", 1, "time_switch", "time_switch.sym", 1, 8},
    {"VALV", "Valve", 1, "valve", "valve_1.sym", 1, 1},
    {"VALV", "Valve", 2, "valve", "valve_2.sym", 1, 1},
    {"VALV", "Valve", 3, "valve", "valve_3.sym", 1, 1},
    {"VALV", "Valve", 4, "valve", "valve_4.sym", 1, 1},
    {"VALV", "Valve", 5, "valve", "valve_5.sym", 1, 1},
    {"VALV", "Valve", 6, "valve", "valve_6.sym", 1, 1},
    {"VALV", "Valve", 7, "valve", "valve_7.sym", 1, 2},
    {"VALV", "Valve", 8, "valve", "valve_8.sym", 1, 1},
    {"VALV", "Valve", 9, "valve", "valve_9.sym", 1, 3},
    {"VESL", "Vessel", 1, "vessel", "vessel_1.sym", 6, 7},
    {"VESL", "Vessel", 2, "vessel", "vessel_2.sym", 3, 4},
    {"VSCR", "Venturi Scrubber", 1, "venturi_scrubber", "venturi_scrubber.sym", 2, 2},
    {"WASH", "Solids Washer", 1, "solid washer", "solid_washer_1.sym", 2, 2},
    {"WASH", "Solids Washer", 2, "solid washer", "solid_washer_2.sym", 2, 2},
    {"VQ5G", "", 1, "", "io13uop.sym", 13, 13},
}};

std::array<UnitOpSymbolRow, UnitOpSymbolTableSize>& symbolRows()
{
    static std::array<UnitOpSymbolRow, UnitOpSymbolTableSize> rows = BuiltinSymbolRows;
    return rows;
}

} // namespace

UnitOpSymbolRow* UnitOpSymbolTable()
{
    return symbolRows().data();
}

void ResetUnitOpSymbolTableCounts()
{
    symbolRows() = BuiltinSymbolRows;
}

int FindVQ5UnitOpSymbolByVQ4Name(std::string& file,
                                 const std::string& iconName,
                                 unsigned iconNumber)
{
    file.clear();
    for (const UnitOpSymbolRow& row : symbolRows())
        if (iconName == row.m_iconName && iconNumber == row.m_iconNumber) {
            file = row.m_symbolFile;
            return 1;
        }
    return 0;
}

int FindVQ5UnitOpSymbolByCategory(std::string& file,
                                  std::string& category,
                                  const std::string& code,
                                  unsigned inlets,
                                  unsigned outlets)
{
    file.clear();
    category.clear();
    bool seen = false;
    for (int i = 0; i < UnitOpSymbolTableSize - 1; ++i) {
        const UnitOpSymbolRow& row = symbolRows()[std::size_t(i)];
        if (code != row.m_code)
            continue;
        seen = true;
        category = row.m_category;
        if (row.m_inlets >= inlets && row.m_outlets >= outlets) {
            file = category = row.m_symbolFile;
            return 1;
        }
    }
    if (!seen)
        return 0;
    // The code's symbols all have too few ports: the general symbol of many ports stands in.
    file = symbolRows()[UnitOpSymbolTableSize - 1].m_symbolFile;
    return 1;
}

int FindSymbolCategoryInCode(const std::string& code, std::string& name)
{
    for (const UnitOpSymbolRow& row : symbolRows())
        if (code.find(row.m_code) != std::string::npos) {
            name = row.m_category;
            return 1;
        }
    return 0;
}

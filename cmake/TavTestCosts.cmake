# SPDX-License-Identifier: GPL-3.0-or-later
# The longest CTest tests with their run time in seconds (measured on two cores), as their COST:
# CTest starts the costliest first, so that on a fresh build folder, which has no record of earlier
# runs, no long test is left to run alone at the end while the other cores stand idle. Once a run
# is recorded, CTest takes its own measurements. Tests not listed cost nothing in particular.
set(TAV_TEST_COSTS
    app:OpcBusTest=13
    columns:DynamicRateScds=12
    columns:DynamicTower=8
    kineticfit4:FitRegression=2
    unitops:SolidsFeeds=7
    app:MenuTable=4
    columns:DynamicScds=6
    columns:DynamicScdsDecanter=6
    app:FlowsheetViewCommands=2
    speadreg:StepPotentialFit=3
    columns:DynamicScdsDraws=5
    unitops:BatchReactor=5
    app:JobEditing=4
    engine:ElectrolyteFlashSourWater=4
    app:AppCommands=1
    VQTHERM:KernThermosyphon=3
    VQTHERM:ReboilerProgram=4
    columns:RateColumnRun=4
    vqtherm5:CondenserRating=4
    unitops:SolidsUnits=4
    unitops:DynamicReliefCheck=4
    VQ4:ImporterProgram=2
    plots:ChartWindows:xcb=3
    app:AutomationBus=3
    VQ4:ImporterUser:xcb=3
    engine:ElectrolyteJobRun=3
    controller4:ControlImporterRun=3
    vqtherm5:SensibleRating=3
    columns:BatchColumn=3
    VQTHERM:ConvertedReboiler=2
    plots:ChartWindows=3
    controller4:PIDLevelLoop=3
    columns:TowerJob=3
    simulation:RateRegressionJob=3
    unitops:JobRun=3
    vqtherm5:RunIdentities=3
    dlggen4:UnitDialogKeys=3
)

# tav_test_cost(name out): the COST of CTest test `name` from TAV_TEST_COSTS, empty when unlisted.
function(tav_test_cost name out)
    set(found "")
    foreach(cost IN LISTS TAV_TEST_COSTS)
        if(cost MATCHES "^(.*)=([0-9]+)$" AND CMAKE_MATCH_1 STREQUAL name)
            set(found ${CMAKE_MATCH_2})
        endif()
    endforeach()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

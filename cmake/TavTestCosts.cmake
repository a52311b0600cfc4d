# SPDX-License-Identifier: GPL-3.0-or-later
# The longest CTest tests with their run time in seconds (measured on two cores), as their COST:
# CTest starts the costliest first, so that on a fresh build folder, which has no record of earlier
# runs, no long test is left to run alone at the end while the other cores stand idle. Once a run
# is recorded, CTest takes its own measurements. Tests not listed cost nothing in particular.
set(TAV_TEST_COSTS
    app:OpcBusTest=16
    controller4:PIDLevelLoop=12
    unitops:SolidsFeeds=11
    columns:DynamicTower=11
    controller4:ControlImporterRun=10
    automation4:Clients=10
    plots:ChartWindows:xcb=9
    plots:ChartWindows=8
    columns:DynamicScds=7
    columns:DynamicRateScds=7
    app:MenuTable=7
    kineticfit4:FitRegression=6
    columns:DynamicScdsDecanter=6
    columns:DynamicScdsDraws=6
    unitops:BatchReactor=6
    unitops:SolidsUnits=6
    app:FlowsheetViewCommands=6
    engine:ElectrolyteFlashSourWater=5
    app:JobEditing=5
    engine:ElectrolyteJobRun=5
    speadreg:StepPotentialFit=5
    simulation:RateRegressionJob=5
    vqtherm5:SensibleRating=5
    vqtherm5:CondenserRating=5
    VQTHERM:ReboilerProgram=4
    unitops:DynamicReliefCheck=4
    app:AppCommands=4
    app:AutomationBus=4
    unitops:JobRun=4
    columns:BatchColumn=4
    VQTHERM:KernThermosyphon=4
    columns:TowerJob=4
    VQ4:ImporterProgram=4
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

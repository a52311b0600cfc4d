# SPDX-License-Identifier: GPL-3.0-or-later
# The longest CTest tests with their run time in seconds (every test of 3 s or more, measured in one
# parallel run of the whole suite), as their COST:
# CTest starts the costliest first, so that on a fresh build folder, which has no record of earlier
# runs, no long test is left to run alone at the end while the other cores stand idle. Once a run
# is recorded, CTest takes its own measurements. Tests not listed cost nothing in particular.
set(TAV_TEST_COSTS
    unitops:Generated=80
    engine:CompressedLiquidJobRun=54
    unitops:InputDomainsJob=47
    unitops:DocumentedValues=45
    columns:TowerJob=31
    unitops:JobRun=27
    VQ4:ImporterProgram=21
    app:JobEditing=19
    app:OpcBusTest=17
    app:JobEditing:xcb=16
    columns:DynamicRateScds=15
    app:AutomationBus=15
    app:JobFiles=14
    columns:RateColumnRun=13
    columns:DynamicTower=13
    unitops:BatchReactor=11
    tavjob:RunTables=11
    app:EditedUpstreamWindow:xcb=11
    unitops:SolidsFeeds=10
    app:EditedUpstreamWindow=10
    unitops:SteadyUnitChecks=9
    simulation:ToolJob=9
    engine:ElectrolyteFlashSourWater=9
    columns:DynamicScds=9
    app:DataBoxes=9
    unitops:DynamicReliefCheck=8
    columns:DynamicScdsDecanter=8
    app:FailedUnits=8
    VQ4:Importer/DamagedJobConversion=8
    unitops:ThreePhaseFlash=7
    unitops:ReactorReport=7
    simulation:RateRegressionJob=7
    columns:ScdsProgramRun=7
    columns:DynamicScdsDraws=7
    app:SnapshotCommands=7
    app:SnapshotCommands:xcb=7
    app:MenuTable=7
    app:FailedRunWindow=7
    app:FailedRunWindow:xcb=7
    VQ4:Importer/PreviousGenerated=7
    unitops:DynamicVessel=6
    services:Depressuring=6
    engine:PropertyRangeWalk=6
    vqtherm5:SensibleRating=5
    vqtherm5:CondenserRating=5
    unitops:SolidsUnits=5
    unitops:DynamicGenerated=5
    columns:BatchColumn=5
    app:WorkbookBoxes=5
    app:VesselSizingMenu=5
    vqtherm5:RunIdentities=4
    unitops:DynamicRun=4
    tavjob:SiReport=4
    plots:ChartWindows:xcb=4
    app:RealTimeWindow=4
    app:FlowsheetViewCommands=4
    VQTHERM:ReboilerProgram=4
    VQTHERM:KernThermosyphon=4
    unitops:WaterDrums=3
    dlggen4:UnitDialogKeys=3
    columns:AdjustSlope=3
    app:ZeroFahrenheitCooler=3
    app:FlowsheetRerouteAndSwap=3
    app:BrokenJobs=3
    VQTHERM:ConvertedReboiler=3
    VQ4:TalkFileWalk=3
    VQ4:ImporterUser:xcb=3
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

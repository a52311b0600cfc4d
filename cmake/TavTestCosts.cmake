# SPDX-License-Identifier: GPL-3.0-or-later
# The longest CTest tests with their run time in seconds (every test of 3 s or more, measured in one
# parallel run of the whole suite), as their COST:
# CTest starts the costliest first, so that on a fresh build folder, which has no record of earlier
# runs, no long test is left to run alone at the end while the other cores stand idle. Once a run
# is recorded, CTest takes its own measurements. Tests not listed cost nothing in particular.
set(TAV_TEST_COSTS
    unitops:Generated=62
    columns:TowerJob=61
    engine:CompressedLiquidJobRun=58
    unitops:DocumentedValues=27
    unitops:InputDomainsJob=23
    VQ4:ImporterProgram=22
    unitops:JobRun=21
    spreadsheet_office_tests=21
    app:JobEditing:xcb=17
    app:AutomationBus=16
    columns:RateColumnRun=15
    app:JobEditing=15
    app:OpcBusTest=14
    app:JobFiles=14
    columns:DynamicRateScds=13
    app:EditedUpstreamWindow:xcb=12
    app:EditedUpstreamWindow=12
    columns:DynamicTower=11
    tavjob:RunTables=11
    simulation:ToolJob=11
    unitops:DynamicVesselReliefStep=11
    unitops:BatchReactor=10
    app:FailedRunWindow:xcb=10
    app:DataBoxes=10
    engine:ElectrolyteFlashSourWater=10
    app:FailedRunWindow=9
    app:SnapshotCommands:xcb=9
    columns:DynamicScds=9
    unitops:SteadyUnitChecks=9
    app:FailedUnits=9
    unitops:SolidsFeeds=8
    VQ4:Importer/DamagedJobConversion=8
    unitops:DynamicReliefCheck=8
    app:SnapshotCommands=8
    columns:ScdsProgramRun=8
    unitops:ReactorReport=8
    simulation:RateRegressionJob=8
    unitops:ThreePhaseFlash=8
    columns:DynamicScdsDecanter=8
    app:UnconvergedLoopWindow=8
    unitops:DynamicVessel=8
    columns:DynamicScdsDraws=7
    VQ4:Importer/PreviousGenerated=7
    engine:PropertyRangeWalk=7
    unitops:DynamicVesselStepBalance=7
    unitops:DynamicVesselLongStep=7
    services:Depressuring=6
    columns:BatchColumn=6
    unitops:SolidsUnits=6
    app:VesselSizingMenu=6
    vqtherm5:SensibleRating=6
    unitops:LiquidsOverFreeWater=6
    unitops:DynamicGenerated=5
    vqtherm5:CondenserRating=5
    app:MenuTable=5
    app:RealTimeWindow=5
    unitops:ControlChecksRun=5
    unitops:FlashDrumJob=5
    unitops:DynamicRun=4
    tavjob:SiReport=4
    VQTHERM:KernThermosyphon=4
    vqtherm5:RunIdentities=4
    VQTHERM:ReboilerProgram=4
    plots:ChartWindows:xcb=4
    app:WorkbookBoxes=4
    app:FlowsheetRerouteAndSwap=4
    app:FlowsheetViewCommands=4
    unitops:WaterDrums=4
    app:BrokenJobs=4
    VQ4:ImporterUser:xcb=4
    VQTHERM:ConvertedReboiler=4
    unitops:GivenValuesJob=4
    columns:ScdsCheckRun=4
    tavjob:TavjobCutWrites=4
    unitops:Units/Refuted=4
    controller4:ControlImporterRun=4
    dlggen4:UnitDialogKeys=3
    app:ZeroFahrenheitCooler=3
    columns:AdjustSlope=3
    app:GroupCommands=3
    app:EditAfterAnUnconvergedLoopWindow=3
    engine:ElectrolyteJobRun=3
    plots:ChartWindows=3
    VQ4:TalkFileWalk=3
    VQ4:Importer/PreviousEngineRefusal=3
    controller4:PIDLevelLoop=3
    vqtherm5:EquipmentRefusals=3
    tavjob:TavjobParameters=3
    speadreg:StepPotentialFit=3
    VQ4:CombinedExtremes/PreviousGenerated=3
    columns:ScdsJob=3
    VQ4:Importer/ConvertedJobKinds=3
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

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Fixed file names, extensions, model names and texts.
#include "basekit/FileNames.h"

const char* GetTVRNJobCFGFile()
{
    return "TVRNJOB.CFG";
}

const char* GetTVRNWorkCFGFile()
{
    return "TVRNWORK.CFG";
}

const char* GetDefReportName()
{
    return "Tavrino.RPT";
}

const char* GetDefOutFile()
{
    return "Report.Dmp";
}

const char* GetSimulationDumpFileName()
{
    return "Simulation.Dmp";
}

const char* GetWarningsFileName()
{
    return "WARNINGS";
}

const char* GetJobAcctFileName()
{
    return "TVRNWORK.ACC";
}

const char* GetJobAcctCleanupFileName()
{
    return "TVRNWORK.OLD";
}

const char* GetSTRExt()
{
    return ".STR";
}

const char* GetEQSExt()
{
    return ".EQS";
}

const char* GetSPEExt()
{
    return ".SPE";
}

const char* GetStrIndexExt()
{
    return ".SI";
}

const char* GetStrRecExt()
{
    return ".SR";
}

const char* GetUopIndexExt()
{
    return ".EI";
}

const char* GetUopRecExt()
{
    return ".ER";
}

const char* GetSpeIndexExt()
{
    return ".ISI";
}

const char* GetSpeRecExt()
{
    return ".ISR";
}

const char* GetStrHistoriesIndexExt()
{
    return ".SHI";
}

const char* GetStrHistoriesRecExt()
{
    return ".SHR";
}

const char* GetStrRecorderIndexExt()
{
    return ".SRI";
}

const char* GetStrRecorderRecExt()
{
    return ".SRR";
}

const char* GetStrTime0IndexExt()
{
    return ".SI0";
}

const char* GetStrTime0RecExt()
{
    return ".SR0";
}

const char* GetBatchReactorIndexExt()
{
    return ".BRI";
}

const char* GetBatchReactorRecExt()
{
    return ".BRR";
}

const char* GetControlValveIndexExt()
{
    return ".CVI";
}

const char* GetControlValveRecExt()
{
    return ".CVR";
}

const char* GetPidControllerIndexExt()
{
    return ".CTI";
}

const char* GetPidControllerRecExt()
{
    return ".CTR";
}

const char* GetDynamicVesselIndexExt()
{
    return ".DVI";
}

const char* GetDynamicVesselRecExt()
{
    return ".DVR";
}

const char* GetTimeDelayIndexExt()
{
    return ".TDI";
}

const char* GetTimeDelayRecExt()
{
    return ".TDR";
}

const char* GetHistoryStreamsExt()
{
    return ".HSA";
}

const char* GetSystemExt()
{
    return ".SF";
}

const char* GetPoolExt()
{
    return ".PF";
}

const char* GetUserExt()
{
    return ".UF";
}

const char* GetSystemString()
{
    return "SYSTEM";
}

const char* GetPoolString()
{
    return "POOL";
}

const char* GetUserString()
{
    return "USER";
}

const char* GetPPAccess()
{
    return "NKPAXSS";
}

const char* GetPPData()
{
    return "NKPDATA";
}

const char* GetPPDataIndex()
{
    return "NKPDNDX";
}

const char* GetPPFormula()
{
    return "NKPFRMA";
}

const char* GetPPFormulaIndex()
{
    return "NKPFNDX";
}

const char* GetPPSortedFormulaIndex()
{
    return "NKPSFNDX";
}

const char* GetPPSynonym()
{
    return "NKPSYNM";
}

const char* GetPPSynonymIndex()
{
    return "NKPSNDX";
}

const char* GetPPSortedSynonymIndex()
{
    return "NKPSSNDX";
}

const char* GetUnifacBIPAccess()
{
    return "NKBAXSS";
}

const char* GetUnifacBIPData()
{
    return "NKBDATA";
}

const char* GetUnifacBIPDataIndex()
{
    return "NKBDNDX";
}

const char* GetUnifacBIPSubAccess()
{
    return "NKBSUBA";
}

const char* GetUnifacBIPSubData()
{
    return "NKBSUBD";
}

const char* GetUnifacBIPSubIndex()
{
    return "NKBSUBI";
}

const char* GetModifiedUnifacBIPAccess()
{
    return "NKMAXSS";
}

const char* GetModifiedUnifacBIPData()
{
    return "NKMDATA";
}

const char* GetModifiedUnifacBIPDataIndex()
{
    return "NKMDNDX";
}

const char* GetModifiedUnifacBIPSubAccess()
{
    return "NKMSUBA";
}

const char* GetModifiedUnifacBIPSubData()
{
    return "NKMSUBD";
}

const char* GetModifiedUnifacBIPSubIndex()
{
    return "NKMSUBI";
}

const char* GetPseudoAccessExt()
{
    return ".WPA";
}

const char* GetPseudoDataExt()
{
    return ".WPD";
}

const char* GetPseudoDataIndexExt()
{
    return ".WPI";
}

const char* GetPseudoExtVQ3()
{
    return ".PCF";
}

const char* GetCompArrayExt()
{
    return ".CA";
}

const char* GetElecArrayExt()
{
    return ".EA";
}

const char* GetEUPExt()
{
    return ".UA";
}

const char* GetEUPFileName()
{
    return "NKEUP";
}

const char* GetAtomsName()
{
    return "NKATOMS";
}

const char* GetBIPNamesFileName()
{
    return "BIPNAMES.SF";
}

const char* GetClassesFileName()
{
    return "CLASSES.SF";
}

const char* GetElliottGroupFactorsName()
{
    return "YNREGCF";
}

const char* GetHModelFileName()
{
    return "HMODELS";
}

const char* GetKModelFileName()
{
    return "KMODELS";
}

const char* GetUopModelFileName()
{
    return "UOMODELS";
}

const char* GetUnitOpsFileName()
{
    return "NKUNITOP";
}

const char* GetFGroupFileName()
{
    return "NKFGROUP";
}

const char* GetIconsFileName()
{
    return "NKICON";
}

const char* GetPFDFileName()
{
    return "NKPFD";
}

const char* GetSymbolsFileName()
{
    return "NKSYMBOL";
}

const char* GetHandyListFileName()
{
    return "HANDYDEF";
}

const char* GetUDBPropsFileFormat()
{
    return "UNIT%04u.DBD";
}

const char* GetNeutralFileExt()
{
    return ".NF";
}

const char* GetNFKeywordsFileName()
{
    return "NEUTRAL.KWF";
}

const char* GetCompPPReportTemplateName()
{
    return "COMPPRPT";
}

const char* GetTLKExt()
{
    return ".TLK";
}

const char* GetFSheetExt()
{
    return ".WFS";
}

const char* GetFSExt()
{
    return ".FS";
}

const char* GetPFDExt()
{
    return ".WFD";
}

const char* GetDXFExt()
{
    return ".DXF";
}

const char* GetXLSExt()
{
    return ".XLS";
}

const char* GetDLLExt()
{
    return ".DLL";
}

const char* GetReportExt()
{
    return ".RPT";
}

const char* GetSADataExt()
{
    return ".SAD";
}

const char* GetSAResultsExt()
{
    return ".SAR";
}

const char* GetSAReportTemplateName()
{
    return "PARAMSTUDY4RPT";
}

const char* GetVQThermDataExt()
{
    return ".TDA";
}

const char* GetDummyExt()
{
    return ".$_$";
}

const char* GetDummyFileName()
{
    return "$_Dummy$";
}

const char* GetWildCardExt()
{
    return ".*";
}

const char* GetWildCardFileSpec()
{
    return "*.*";
}

const char* GetBaseCaseString()
{
    return "$BASECASE$";
}

const char* GetRateFileSignature()
{
    return "RateFile\x1A";
}

const char* GetBatchColumnModelName()
{
    return "BATCH COLUMN";
}

const char* GetControllerModelName()
{
    return "CONTROLLER";
}

const char* GetCrudeColumnModelName()
{
    return "CRUDE COLUMN";
}

const char* GetExtractorModelName()
{
    return "EXTRACTOR";
}

const char* GetFeedModelName()
{
    return "FEED";
}

const char* GetProductModelName()
{
    return "PRODUCT";
}

const char* GetFGroupModelName()
{
    return "FLOW GROUP";
}

const char* GetSCDSColumnModelName()
{
    return "SCDS COLUMN";
}

const char* GetStrRecorderModelName()
{
    return "STREAM RECORDER";
}

const char* GetTowerModelName()
{
    return "INSIDEOUT COLUMN";
}

const char* GetUserAddedUnitOpModelName()
{
    return "USER UNITOP";
}

const char* GetAPISRKString()
{
    return "API SRK";
}

const char* GetModifiedUnifacString()
{
    return "Modified UNIFAC";
}

const char* GetPengRobinsonString()
{
    return "Peng-Robinson";
}

const char* GetSRKString()
{
    return "SRK";
}

const char* GetBatchReactorDLLName()
{
    return "reactorkettle4.DLL";
}

const char* GetKineticfitDLLName()
{
    return "kineticfit4.DLL";
}

const char* GetKineticfitFnName()
{
    return "DoRateRegression";
}

const char* GetVQThermDLLName()
{
    return "VQTherm.DLL";
}

const char* GetVQThermCalcFnName()
{
    return "DoVQTherm";
}

const char* GetSharedresFileName()
{
    return "sharedres.DLL";
}

const char* GetMsgWinEXESpec()
{
    return "msgwindow4.EXE";
}

const char* GetExcelAppString()
{
    return "Excel.Application";
}

const char* GetExcelComCopKeyCell()
{
    return "$$VQDKey$$";
}

const char* GetDefExcelPlotBookPath()
{
    return "VQPLOTS.XLS";
}

const char* GetCEditClassName()
{
    return "Edit";
}

const char* GetMSWheelRollMsg()
{
    return "MSWHEEL_ROLLMSG";
}

const char* GetCRLFString()
{
    return "\r\n";
}

const char* GetStringSeparator()
{
    return " - ";
}

const char* GetTitleSeparator()
{
    return ":  ";
}

const char* GetTruncateSuffix()
{
    return " ...";
}

int GetTruncateSuffixLength()
{
    return 4;
}

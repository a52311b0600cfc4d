// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The one place where the suite spells its file names, extensions, model names and a few fixed
/// texts. Each getter returns a constant, zero-terminated text that lives as long as the library;
/// callers build paths by appending these names to the folder prefixes of the product directories.
#pragma once

// Configuration, report and log files.
const char* GetTVRNJobCFGFile();
const char* GetTVRNWorkCFGFile();
const char* GetDefReportName();
const char* GetDefOutFile();
const char* GetSimulationDumpFileName();
const char* GetWarningsFileName();
const char* GetJobAcctFileName();
const char* GetJobAcctCleanupFileName();

// Job record files: engine records, then index and record pairs.
const char* GetSTRExt();
const char* GetEQSExt();
const char* GetSPEExt();
const char* GetStrIndexExt();
const char* GetStrRecExt();
const char* GetUopIndexExt();
const char* GetUopRecExt();
const char* GetSpeIndexExt();
const char* GetSpeRecExt();
const char* GetStrHistoriesIndexExt();
const char* GetStrHistoriesRecExt();
const char* GetStrRecorderIndexExt();
const char* GetStrRecorderRecExt();
const char* GetStrTime0IndexExt();
const char* GetStrTime0RecExt();
const char* GetBatchReactorIndexExt();
const char* GetBatchReactorRecExt();
const char* GetControlValveIndexExt();
const char* GetControlValveRecExt();
const char* GetPidControllerIndexExt();
const char* GetPidControllerRecExt();
const char* GetDynamicVesselIndexExt();
const char* GetDynamicVesselRecExt();
const char* GetTimeDelayIndexExt();
const char* GetTimeDelayRecExt();
const char* GetHistoryStreamsExt();

// Component database levels.
const char* GetSystemExt();
const char* GetPoolExt();
const char* GetUserExt();
const char* GetSystemString();
const char* GetPoolString();
const char* GetUserString();

// Pure-component property files.
const char* GetPPAccess();
const char* GetPPData();
const char* GetPPDataIndex();
const char* GetPPFormula();
const char* GetPPFormulaIndex();
const char* GetPPSortedFormulaIndex();
const char* GetPPSynonym();
const char* GetPPSynonymIndex();
const char* GetPPSortedSynonymIndex();

// UNIFAC group interaction parameter files.
const char* GetUnifacBIPAccess();
const char* GetUnifacBIPData();
const char* GetUnifacBIPDataIndex();
const char* GetUnifacBIPSubAccess();
const char* GetUnifacBIPSubData();
const char* GetUnifacBIPSubIndex();

// Modified UNIFAC group interaction parameter files.
const char* GetModifiedUnifacBIPAccess();
const char* GetModifiedUnifacBIPData();
const char* GetModifiedUnifacBIPDataIndex();
const char* GetModifiedUnifacBIPSubAccess();
const char* GetModifiedUnifacBIPSubData();
const char* GetModifiedUnifacBIPSubIndex();

// Pseudo-components and job component lists.
const char* GetPseudoAccessExt();
const char* GetPseudoDataExt();
const char* GetPseudoDataIndexExt();
const char* GetPseudoExtVQ3();
const char* GetCompArrayExt();
const char* GetElecArrayExt();
const char* GetEUPExt();
const char* GetEUPFileName();

// Other system data.
const char* GetAtomsName();
const char* GetBIPNamesFileName();
const char* GetClassesFileName();
const char* GetElliottGroupFactorsName();
const char* GetHModelFileName();
const char* GetKModelFileName();
const char* GetUopModelFileName();
const char* GetUnitOpsFileName();
const char* GetFGroupFileName();
const char* GetIconsFileName();
const char* GetPFDFileName();
const char* GetSymbolsFileName();
const char* GetHandyListFileName();
const char* GetUDBPropsFileFormat();
const char* GetNeutralFileExt();
const char* GetNFKeywordsFileName();
const char* GetCompPPReportTemplateName();

// Other extensions and names.
const char* GetTLKExt();
const char* GetFSheetExt();
const char* GetFSExt();
const char* GetPFDExt();
const char* GetDXFExt();
const char* GetXLSExt();
const char* GetDLLExt();
const char* GetReportExt();
const char* GetSADataExt();
const char* GetSAResultsExt();
const char* GetSAReportTemplateName();
const char* GetVQThermDataExt();

// Place-holders.
const char* GetDummyExt();
const char* GetDummyFileName();
const char* GetWildCardExt();
const char* GetWildCardFileSpec();
const char* GetBaseCaseString();
const char* GetRateFileSignature();

// Unit-operation model names.
const char* GetBatchColumnModelName();
const char* GetControllerModelName();
const char* GetCrudeColumnModelName();
const char* GetExtractorModelName();
const char* GetFeedModelName();
const char* GetProductModelName();
const char* GetFGroupModelName();
const char* GetSCDSColumnModelName();
const char* GetStrRecorderModelName();
const char* GetTowerModelName();
const char* GetUserAddedUnitOpModelName();

// Thermodynamic model names.
const char* GetAPISRKString();
const char* GetModifiedUnifacString();
const char* GetPengRobinsonString();
const char* GetSRKString();

// Programs, libraries and entry points loaded or started by name.
const char* GetBatchReactorDLLName();
const char* GetKineticfitDLLName();
const char* GetKineticfitFnName();
const char* GetVQThermDLLName();
const char* GetVQThermCalcFnName();
const char* GetSharedresFileName();
const char* GetMsgWinEXESpec();
const char* GetExcelAppString();
const char* GetExcelComCopKeyCell();
const char* GetDefExcelPlotBookPath();
const char* GetCEditClassName();
const char* GetMSWheelRollMsg();

// Texts.
const char* GetCRLFString();
const char* GetStringSeparator();
const char* GetTitleSeparator();
const char* GetTruncateSuffix();

/// Length of the text that GetTruncateSuffix returns.
int GetTruncateSuffixLength();

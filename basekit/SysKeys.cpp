// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The names of the settings sections and values.
#include "basekit/SysKeys.h"

const char* GetVQXDirSectionKey()
{
    return "VQ5Directory";
}

const char* GetSettingsSectionKey()
{
    return "Settings";
}

const char* GetVQXTipSectionKey()
{
    return "VQ5Tip";
}

const char* GetRecentFileSectionKey()
{
    return "Recent File List";
}

const char* GetReportSectionKey()
{
    return "Report";
}

const char* GetVQXPaletteSectionKey()
{
    return "VQ5PaletteSettings";
}

const char* GetExcelSectionKey()
{
    return "ExcelSettings";
}

const char* GetTVRNINISectionName()
{
    return "Tavrino 5";
}

const char* GetRegistryCompanyKey()
{
    return "Morvelle";
}

const char* GetTVRNSystemINIFile()
{
    return "VQ5.INI";
}

const char* GetUseRegistryKey()
{
    return "UseReg";
}

const char* GetYesString()
{
    return "Yes";
}

const char* GetNoString()
{
    return "No";
}

const char* GetHKeyClassesRootString()
{
    return "HKEY_CLASSES_ROOT";
}

const char* GetHKeyCurrentUserString()
{
    return "HKEY_CURRENT_USER";
}

const char* GetHKeyLocalMachineString()
{
    return "HKEY_LOCAL_MACHINE";
}

const char* GetHKeyUsersString()
{
    return "HKEY_USERS";
}

const char* GetAcctCodeKey()
{
    return "AcctCode";
}

const char* GetAcctFlagKey()
{
    return "AcctFlag";
}

const char* GetAcctInfoPromptKey()
{
    return "AcctNS";
}

const char* GetAllowBeepKey()
{
    return "Beep";
}

const char* GetAllowEnterKey()
{
    return "Enter";
}

const char* GetAllowEscKey()
{
    return "Esc";
}

const char* GetASCIIFileKey()
{
    return "ASCIIFile";
}

const char* GetASCIIReportFlagKey()
{
    return "RptASCII";
}

const char* GetAuthorityKey()
{
    return "Authority";
}

const char* GetBatchReactorKey()
{
    return "PelBatch";
}

const char* GetBigViewKey()
{
    return "BigView";
}

const char* GetDefFontKey()
{
    return "DefFont";
}

const char* GetDefJobCodeKey()
{
    return "DefJob";
}

const char* GetDefPoolDirKey()
{
    return "PoolFileDirectory";
}

const char* GetDefSystemDirKey()
{
    return "ProgramDirectory";
}

const char* GetDefWorkDirKey()
{
    return "DataFileDirectory";
}

const char* GetDummyStreamCountKey()
{
    return "DSCount";
}

const char* GetDummyStreamIDsKey()
{
    return "DSIDs";
}

const char* GetExcelPlotBookPathKey()
{
    return "PFileExcel";
}

const char* GetExcelPlotChartKey()
{
    return "PChartExcel";
}

const char* GetExcelPlotDataKey()
{
    return "PDataExcel";
}

const char* GetExcelRegFileTypeIDKey()
{
    return "ExcelRegID";
}

const char* GetExcelReportFlagKey()
{
    return "RptExcel";
}

const char* GetExcelShowFlagKey()
{
    return "ShowExcel";
}

const char* GetSaveAfterRunKey()
{
    return "SaveAfterRun";
}

const char* GetExcelIsVBServerKey()
{
    return "IsVBServer";
}

const char* GetExcelWindowZoomKey()
{
    return "WindowZoom";
}

const char* GetExportDirKey()
{
    return "ExpDir";
}

const char* GetFastQuitKey()
{
    return "FastQuit";
}

const char* GetFlowRateToleranceKey()
{
    return "FRTol";
}

const char* GetFlushMsgWinKey()
{
    return "FlushMsgwindow4";
}

const char* GetGraphicsPageValsKey()
{
    return "GrPage";
}

const char* GetHeatRateToleranceKey()
{
    return "HRTol";
}

const char* GetHelpContextsKey()
{
    return "HelpTips";
}

const char* GetImportDirKey()
{
    return "ImpDir";
}

const char* GetImportScaleKey()
{
    return "ImpScale";
}

const char* GetIncludeFormulaeKey()
{
    return "IncFrm";
}

const char* GetMainFrameStatusBarKey()
{
    return "MStatusBar";
}

const char* GetMainFrameTitleBarKey()
{
    return "MTitleBar";
}

const char* GetMainFrameToolBarKey()
{
    return "MToolBar";
}

const char* GetMemStateKey()
{
    return "Memory";
}

const char* GetRellCalcOverrideKey()
{
    return "OldCalc";
}

const char* GetRellCompatibilityKey()
{
    return "MDLSw";
}

const char* GetMoleVaporFracToleranceKey()
{
    return "VFTol";
}

const char* GetMWToleranceKey()
{
    return "MWTol";
}

const char* GetNotePadEXEKey()
{
    return "NotePadEXE";
}

const char* GetNotePadExtKey()
{
    return "NotePadExt";
}

const char* GetPaneCapsLockKey()
{
    return "CLPane";
}

const char* GetPaneCaseCodeKey()
{
    return "CCPane";
}

const char* GetPaneClockKey()
{
    return "CTPane";
}

const char* GetPaneDynCurTimeKey()
{
    return "DTPane";
}

const char* GetPaneGridSizeKey()
{
    return "GSPane";
}

const char* GetPaneJobCodeKey()
{
    return "JCPane";
}

const char* GetPaneKbdSensKey()
{
    return "KSPane";
}

const char* GetPaneMemLoadKey()
{
    return "MLPane";
}

const char* GetPaneNumLockKey()
{
    return "NLPane";
}

const char* GetPaneScrollLockKey()
{
    return "SLPane";
}

const char* GetPaneWorkDirKey()
{
    return "WDPane";
}

const char* GetPaneXYLocKey()
{
    return "XYPane";
}

const char* GetPCListKey()
{
    return "PCList";
}

const char* GetSelectCutStreamsKey()
{
    return "CutStrs";
}

const char* GetSelectHistoryStreamsKey()
{
    return "HistStrs";
}

const char* GetPlotRegressKey()
{
    return "PlotRegress";
}

const char* GetPressureToleranceKey()
{
    return "PTol";
}

const char* GetRateDataFileKey()
{
    return "RateData";
}

const char* GetRateImportFileKey()
{
    return "RateIn";
}

const char* GetRateSaveFileKey()
{
    return "RateSave";
}

const char* GetRC1CAAFileKey()
{
    return "RC1CAA";
}

const char* GetRC1HRFileKey()
{
    return "RC1HR";
}

const char* GetRC1SaveFileKey()
{
    return "RC1Save";
}

const char* GetRC1TFileKey()
{
    return "RC1T";
}

const char* GetRecycleConvergenceKey()
{
    return "RCVals";
}

const char* GetRegEditKey()
{
    return "RegEdit";
}

const char* GetReportPageValsKey()
{
    return "RptPage";
}

const char* GetRestoreMsgWinKey()
{
    return "RestoreMsgwindow4";
}

const char* GetRunRecycleKey()
{
    return "RRecycle";
}

const char* GetRunSelectUnitOpsKey()
{
    return "RSelUOps";
}

const char* GetSDBCFRLabelFmtKey()
{
    return "CFRLabel";
}

const char* GetSDBCFRTitleKey()
{
    return "CFRTitle";
}

const char* GetSDBCFRValFmtKey()
{
    return "CFRVal";
}

const char* GetSDBPropLabelFmtKey()
{
    return "SDBPLabel";
}

const char* GetSDBPropTitleKey()
{
    return "SDBPTitle";
}

const char* GetSDBPropValFmtKey()
{
    return "SDBPVal";
}

const char* GetSelectStreamsKey()
{
    return "SelStrs";
}

const char* GetSelectUnitOpsKey()
{
    return "SelUOps";
}

const char* GetSGToleranceKey()
{
    return "SGTol";
}

const char* GetShowLogoKey()
{
    return "ShowLogo";
}

const char* GetTemperatureToleranceKey()
{
    return "TTol";
}

const char* GetTraceCalcKey()
{
    return "TraceCalc";
}

const char* GetTraceRegressKey()
{
    return "TraceRegress";
}

const char* GetViewStatusBarKey()
{
    return "VStatusBar";
}

const char* GetViewTitleBarKey()
{
    return "VTitleBar";
}

const char* GetViewToolBarKey()
{
    return "VToolBar";
}

const char* GetWARDisclaimerKey()
{
    return "ShowWD";
}

const char* GetWarningsKey()
{
    return "Warnings";
}

const char* GetWinCalcKey()
{
    return "WinCalc";
}

const char* GetZoomValsKey()
{
    return "ZoomVals";
}

const char* GetConfirmOnExitFlagKey()
{
    return "ConfirmOnExit";
}

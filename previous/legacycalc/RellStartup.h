// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Loading and unloading the previous engine for the current job and case, the engine's
/// thermodynamic option block of 36 words, its solids, and the loading of the job's components.
#pragma once

namespace vq4 {

/// Gives the libraries below this engine its entries: the stream classes' flashes, property
/// routines and reflash, the distillation routines' previous TBP curve, the run view's
/// environmental report and the flowsheet sequences' run entries. The programs call it at
/// start-up; the engine's start-up calls it again. Safe to call any number of times.
void InstallRellEntries();
/// The stream classes' flashes, property routines and reflash (part of InstallRellEntries).
void InstallStreamEngineEntries();
/// The run view's environmental report command (part of InstallRellEntries).
void InstallEnvironmentalReport();

int RellIsLoaded();
/// Sets the option block to its defaults and clears the electrolyte flag and the solids.
void ReinitializeRellsGlobals();
/// Loads the engine for the current job and case; nothing when it is loaded.
void RellStartup();
/// The program's standard settings (the property rules a current job that names none takes),
/// read from the program folder unless they were read already.
void LoadStandardSettings();
/// Opens the current engine's numbered message file ("DOROV.MSG" of the system folder), which the
/// shared unit routines and printouts the engine calls read their texts from, when it is not open;
/// true when this call opened it.
bool OpenEngineMessageFile();
/// Closes the message file when `opened` (what OpenEngineMessageFile returned) says it was opened
/// for the caller.
void CloseEngineMessageFile(bool opened);
/// Unloads the engine; nothing when it is not loaded.
void RellShutdown();
/// Loads the first 200 components of the job's list into the engine.
void Load_Talk_PP_Data();
void ReloadRellCOMPDB();
int RellCheckReflashStreams();
/// After a change of the component list: choose != 0 chooses the default models first.
void UpdateRellsComponents(int choose);

int GetNSolid();
short* GetISolid();

constexpr int OptionWords = 36;
/// The 36 option words.
short* optionBlock();
/// The electrolyte flag (1 while an electrolyte system is set up).
short& electrolyteFlag();
void setNSolid(short n);

// Option words (the getters widen a word to int; the setters keep the low 16 bits).
int GetModeK();
void SetModeK(int value);
int GetModeH();
void SetModeH(int value);
int GetModeD();
void SetModeD(int value);
int GetKAct();
void SetKAct(int value);
int GetWaterImmiscibleFlag();
void SetWaterImmiscibleFlag(int value);
int GetBIPSet();
void SetBIPSet(int value);
int Get3PhaseFlag();
void Set3PhaseFlag(int value);
int GetIgnoreElec();
void SetIgnoreElec(int value);
float GetIchem();
void SetGlobalK(int value);
void SetGlobalH(int value);
void SetGlobalBIPSet(int value);
void InitGlobalK();
void InitGlobalH();
void InitGlobalBIPSet();
void SetRellGlobalThermoVals();
void SaveOrigRellThermo();
void RestoreOrigRellThermo();
int GetOrigBIPSet();
int GetOrigModeH();
int GetOrigModeK();
int GetOrig3PhaseFlag();
int GetOrigWaterImmiscibleFlag();
/// Saves the three-phase and electrolyte flags and sets them to 1 and 0 (one slot: no nesting).
void SelectLLVFlash();
void RestoreFlash();
int GetNC();
int GetNStream();
int GetNUnit();
short* GetIDCom();

// Vector functions.
void VZero(float* v, int n);
void VCopy(const float* from, float* to, int n);
float VAdd(const float* v, int n);
void Normalize(const float* v, int n, float* out, float& sum);
/// Opens a file for reading and writing (binary), creating it when missing; existed tells which.
int OpenBinary(const char* path, short* existed);

} // namespace vq4

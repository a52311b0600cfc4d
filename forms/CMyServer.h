// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The form dialog layer's one variable server `theServer`: 1,330 form variables and 23 action
/// slots by id, through which every form and every runner of a form exchange values.
#pragma once

#include "forms/FormServer.h"

#include <array>

namespace tav {
class FormField;
class FormViewHandle;
} // namespace tav

/// Variable ids with a fixed meaning.
enum FormVarId : int
{
    VarAnswer = 8606,   ///< form answer; 100 outside a form is the stop request
    VarIndex = 8557,    ///< index passed by the caller of a form
    VarClock = 8554,    ///< the server's clock
    VarQuestion = 8168, ///< message window question line, screen window help line
    VarMsgText = 8169,  ///< message window text
    VarScrText = 8170,  ///< screen window text
    VarScrUnits = 8171, ///< screen window unit list
};

class CMyServer : public tav::FormServer
{
public:
    CMyServer();
    ~CMyServer() override;
    CMyServer(const CMyServer&) = delete;
    CMyServer& operator=(const CMyServer&) = delete;

    long GetTime() override;
    std::string GetGroupName(unsigned group) override;

    /// Typed lookups; null when the id names no variable of that kind.
    tav::CVarDouble* doubleVar(int id) const;
    tav::CVarLong* longVar(int id) const;
    tav::CVarString* stringVar(int id) const;

    /// The button object of a running form whose control event fired last (not owned).
    tav::FormControl* m_pLastButton = nullptr;

    // Action handlers, one a form action.
    int ActClear(tav::FormControl*);
    int DeleteComp(tav::FormControl*);
    int AddComp(tav::FormControl*);
    int InsertComp(tav::FormControl*);
    int SearchComp(tav::FormControl*);
    int SearchNext(tav::FormControl*);
    int RunSim(tav::FormControl*);
    int StopSim(tav::FormControl*);
    int PauseSim(tav::FormControl*);
    int TestSim(tav::FormControl*);
    int LoadCompList(tav::FormControl*);
    int SaveVarNo(tav::FormControl*);
    int UpdateCombo(tav::FormControl*);
    int KettleLoadDefault(tav::FormControl*);
    /// The Engineering Units form's standard set (ENGLISH, SI, METRIC) chosen: every unit list.
    int ApplyStandardUnitSet(tav::FormControl*);
    int CopyComp(tav::FormControl*);
    int BrowseButton1(tav::FormControl*);
    int BrowseButton2(tav::FormControl*);
    int BrowseButton3(tav::FormControl*);
    int EditExpData(tav::FormControl*);
    int ViewComp(tav::FormControl*);
    int PlotComp(tav::FormControl*);
    int PrintComp(tav::FormControl*);
    int PlotSA(tav::FormControl*);

protected:
    int CanUseGUIBefore() { return 1; }

private:
    std::array<tav::CVarDouble, 350> m_doubles;
    std::array<tav::CVarLong, 350> m_longs;
    tav::CVarLong m_answer;
    std::array<tav::CVarLong, 14> m_inlets;
    std::array<tav::CVarLong, 14> m_outlets;
    std::array<tav::CVarString, 540> m_strings;
    std::array<tav::CVarString, 3> m_pickers;
    std::array<tav::CVarString, 2> m_spares;
    tav::CVarString m_compName;
    tav::CVarString m_compIdStr;
    std::array<tav::CVarString, 2> m_listEditor;
    std::array<tav::CVarString, 6> m_browse;
    tav::CVarLong m_clock;
    tav::CVarLong m_index;
    tav::CVarLong m_listEditorResult;
    std::array<tav::CVarLong, 2> m_engine1;
    tav::CVarLong m_engine2;
    std::array<tav::CVarLong, 2> m_engine3;
    std::array<tav::CVarString, 3> m_dirs;
    std::array<tav::CVarString, 2> m_poolWork;
    std::array<tav::CVarString, 3> m_fixed;
    std::array<tav::CVarDouble, 30> m_factors;
};

/// The one server of the layer; built when the library loads.
extern CMyServer theServer;

/// The address of theServer.
CMyServer* GetMyServer();

/// Forgets the position of the last component search; creates no server.
void NewServer();

// Globals of the pickers and the screen window that the server's construction resets.
extern int CompSearchPos;          ///< position after the last component-search match
extern tav::FormField* pScrWindow; ///< the screen window's text object, or null
extern tav::FormField* pOlhWindow; ///< the screen window's one-line help object, or null
extern int CompListLoading;        ///< set while the component-list loading action runs

namespace tav {

/// Reads a long variable; 0 when the id names none.
long formLong(int id);
/// Reads a double variable; 0 when the id names none.
double formDouble(int id);
/// Reads a variable as text; empty when the id names none.
std::string formText(int id);
/// Sets a long, double or string variable; nothing when the id names no variable of that kind.
void setFormLong(int id, long value);
void setFormDouble(int id, double value);
void setFormText(int id, const std::string& value);

} // namespace tav

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The form dialog layer's variable server and its table of variables and actions.
#include "forms/CMyServer.h"

#include "forms/ComboLists.h"
#include "forms/CompListActions.h"
#include "forms/FormActions.h"

int CompSearchPos = 0;
tav::FormField* pScrWindow = nullptr;
tav::FormField* pOlhWindow = nullptr;
int CompListLoading = 0;

CMyServer theServer;

namespace {

constexpr int NoLimit = -1;

template <class Array>
void installRange(CMyServer& server, Array& vars, int firstId, std::size_t from, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        server.InstallVar(&vars[from + i], firstId + static_cast<int>(i), 1, NoLimit,
                          &tav::FormServer::CanUseGUIAlways);
}

} // namespace

CMyServer::CMyServer()
{
    CompSearchPos = 0;
    pScrWindow = nullptr;
    pOlhWindow = nullptr;
    CompListLoading = 0;
    m_pLastButton = nullptr;

    // The clock first: no group, no age limit of use, and no control may use it.
    InstallVar(&m_clock, VarClock, 0, 0, nullptr);

    installRange(*this, m_doubles, 6001, 0, 350);
    installRange(*this, m_longs, 7001, 0, 350);
    installRange(*this, m_strings, 8001, 0, 300);
    installRange(*this, m_strings, 8501, 500, 40);
    installRange(*this, m_strings, 8301, 300, 200);
    installRange(*this, m_inlets, 7501, 0, 14);
    installRange(*this, m_outlets, 7521, 0, 14);
    installRange(*this, m_pickers, 8551, 0, 3);
    installRange(*this, m_spares, 8555, 0, 2);
    InstallVar(&m_index, 8557, 1, NoLimit, &FormServer::CanUseGUIAlways);
    InstallVar(&m_compName, 8558, 1, NoLimit, &FormServer::CanUseGUIAlways);
    InstallVar(&m_compIdStr, 8562, 1, NoLimit, &FormServer::CanUseGUIAlways);
    installRange(*this, m_engine1, 8616, 0, 2);
    InstallVar(&m_engine2, 8619, 1, NoLimit, &FormServer::CanUseGUIAlways);
    installRange(*this, m_engine3, 8718, 0, 2);
    InstallVar(&m_answer, VarAnswer, 1, NoLimit, &FormServer::CanUseGUIAlways);
    installRange(*this, m_dirs, 8559, 0, 3);
    installRange(*this, m_poolWork, 8566, 0, 2);
    installRange(*this, m_fixed, 8563, 0, 3);
    installRange(*this, m_factors, 8571, 0, 30);

    m_doubles[0].Set(0.0);
    m_longs[0].Set(0L);
    m_strings[0].Set("");
    m_spares[0].Set("");
    m_spares[1].Set("");

    InstallAction(8601, static_cast<Action>(&CMyServer::ActClear));
    InstallAction(8602, static_cast<Action>(&CMyServer::DeleteComp));
    InstallAction(8603, static_cast<Action>(&CMyServer::AddComp));
    InstallAction(8604, static_cast<Action>(&CMyServer::InsertComp));
    InstallAction(8618, static_cast<Action>(&CMyServer::CopyComp));
    InstallAction(8605, static_cast<Action>(&CMyServer::SearchComp));
    InstallAction(8607, static_cast<Action>(&CMyServer::SearchNext));
    InstallAction(8608, static_cast<Action>(&CMyServer::RunSim));
    InstallAction(8609, static_cast<Action>(&CMyServer::StopSim));
    InstallAction(8610, static_cast<Action>(&CMyServer::PauseSim));
    InstallAction(8611, static_cast<Action>(&CMyServer::TestSim));
    InstallAction(8612, static_cast<Action>(&CMyServer::LoadCompList));
    InstallAction(8613, static_cast<Action>(&CMyServer::SaveVarNo));
    InstallAction(8614, static_cast<Action>(&CMyServer::UpdateCombo));
    InstallAction(8615, static_cast<Action>(&CMyServer::KettleLoadDefault));
    InstallAction(8620, static_cast<Action>(&CMyServer::ApplyStandardUnitSet));
    InstallAction(8701, static_cast<Action>(&CMyServer::BrowseButton1));
    InstallAction(8702, static_cast<Action>(&CMyServer::BrowseButton2));
    InstallAction(8703, static_cast<Action>(&CMyServer::BrowseButton3));
    InstallAction(8704, static_cast<Action>(&CMyServer::EditExpData));
    installRange(*this, m_browse, 8705, 0, 6);
    InstallAction(8711, static_cast<Action>(&CMyServer::ViewComp));
    InstallAction(8712, static_cast<Action>(&CMyServer::PlotComp));
    InstallAction(8713, static_cast<Action>(&CMyServer::PrintComp));
    InstallAction(8714, static_cast<Action>(&CMyServer::PlotSA));

    installRange(*this, m_listEditor, 8715, 0, 1);
    m_listEditor[0].Set("");
    installRange(*this, m_listEditor, 8716, 1, 1);
    m_listEditor[1].Set("");
    InstallVar(&m_listEditorResult, 8717, 1, NoLimit, &FormServer::CanUseGUIAlways);
    m_listEditorResult.Set(0L);
}

CMyServer::~CMyServer() = default;

long CMyServer::GetTime()
{
    return m_clock.Get(0);
}

std::string CMyServer::GetGroupName(unsigned group)
{
    return group == 1 ? "param.dat" : std::string();
}

tav::CVarDouble* CMyServer::doubleVar(int id) const
{
    auto* var = GetVar(id);
    return var != nullptr && var->kind() == tav::FormVar::Kind::Double
               ? static_cast<tav::CVarDouble*>(var)
               : nullptr;
}

tav::CVarLong* CMyServer::longVar(int id) const
{
    auto* var = GetVar(id);
    return var != nullptr && var->kind() == tav::FormVar::Kind::Long
               ? static_cast<tav::CVarLong*>(var)
               : nullptr;
}

tav::CVarString* CMyServer::stringVar(int id) const
{
    auto* var = GetVar(id);
    return var != nullptr && var->kind() == tav::FormVar::Kind::String
               ? static_cast<tav::CVarString*>(var)
               : nullptr;
}

// Each handler runs the action of the same name.
// clang-format off
int CMyServer::ActClear(tav::FormControl* c) { return tav::actClear(c); }
int CMyServer::DeleteComp(tav::FormControl* c) { return tav::deleteComp(c); }
int CMyServer::AddComp(tav::FormControl* c) { return tav::addComp(c); }
int CMyServer::InsertComp(tav::FormControl* c) { return tav::insertComp(c); }
int CMyServer::SearchComp(tav::FormControl* c) { return tav::searchComp(c); }
int CMyServer::SearchNext(tav::FormControl* c) { return tav::searchNext(c); }
int CMyServer::RunSim(tav::FormControl* c) { return tav::runSim(c); }
int CMyServer::StopSim(tav::FormControl* c) { return tav::stopSim(c); }
int CMyServer::PauseSim(tav::FormControl* c) { return tav::inactiveAction(c); }
int CMyServer::TestSim(tav::FormControl* c) { return tav::inactiveAction(c); }
int CMyServer::LoadCompList(tav::FormControl* c) { return tav::loadCompList(c); }
int CMyServer::SaveVarNo(tav::FormControl* c) { return tav::saveVarNo(c); }
int CMyServer::UpdateCombo(tav::FormControl* c) { return tav::updateCombo(c); }
int CMyServer::KettleLoadDefault(tav::FormControl* c) { return tav::kettleLoadDefault(c); }
int CMyServer::ApplyStandardUnitSet(tav::FormControl* c) { return tav::applyStandardUnitSet(c); }
int CMyServer::CopyComp(tav::FormControl* c) { return tav::copyComp(c); }
int CMyServer::BrowseButton1(tav::FormControl* c) { return tav::browseButton1(c, m_pLastButton); }
int CMyServer::BrowseButton2(tav::FormControl* c) { return tav::inactiveAction(c); }
int CMyServer::BrowseButton3(tav::FormControl* c) { return tav::inactiveAction(c); }
int CMyServer::EditExpData(tav::FormControl* c) { return tav::editExpData(c, m_pLastButton); }
int CMyServer::ViewComp(tav::FormControl* c) { return tav::viewComp(c); }
int CMyServer::PlotComp(tav::FormControl* c) { return tav::plotComp(c); }
int CMyServer::PrintComp(tav::FormControl* c) { return tav::printComp(c); }
int CMyServer::PlotSA(tav::FormControl* c) { return tav::inactiveAction(c); }
// clang-format on

CMyServer* GetMyServer()
{
    return &theServer;
}

void NewServer()
{
    CompSearchPos = 0;
}

namespace tav {

long formLong(int id)
{
    auto* var = theServer.GetVar(id);
    return var != nullptr ? var->getLong() : 0;
}

double formDouble(int id)
{
    auto* var = theServer.GetVar(id);
    return var != nullptr ? var->getDouble() : 0.0;
}

std::string formText(int id)
{
    auto* var = theServer.GetVar(id);
    return var != nullptr ? var->getText() : std::string();
}

void setFormLong(int id, long value)
{
    if (auto* var = theServer.longVar(id))
        var->Set(value);
}

void setFormDouble(int id, double value)
{
    if (auto* var = theServer.doubleVar(id))
        var->Set(value);
}

void setFormText(int id, const std::string& value)
{
    if (auto* var = theServer.stringVar(id))
        var->Set(value);
}

} // namespace tav

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Model plug-in registries and bindings.
#include "previous/RODERE/ModelPlugins.h"

#include "basekit/FileNames.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkVector.h"
#include "compdb/NkCompArray.h"
#include "platform/DynLib.h"
#include "platform/Files.h"
#include "previous/basekit4/NkResource.h"
#include "previous/basekit4/SysSettings4.h"
#include "resources/sharedres/ResourceChain.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <vector>

namespace vq4 {

namespace {

// Keeps one registry of enthalpy plug-ins and one of K-value plug-ins, and binds a plug-in library
// to typed calls. A binding goes from model name to registry entry to library path to handle, then
// looks up an entry point by name when a call needs it. The two kinds share the binding class and
// differ in a constant record of registry, entry names and message numbers. The Calc functions at
// the end bind, calculate and release within one call, so the registry has to be loaded before
// them.
NkModelTable*& hTable()
{
    static NkModelTable* table = nullptr;
    return table;
}

NkModelTable*& kTable()
{
    static NkModelTable* table = nullptr;
    return table;
}

using KCalculate = int (*)(const NkVector*, const NkVector*, double, double, NkVector*);
using HCalculate = int (*)(const NkVector*, double, double, int, double*);
using GetNameFn = const char* (*)();

// The loaded resource text serves as the format and is given one string argument. A result of 2000
// characters or more is cut to 1999.
std::string format(unsigned id, const std::string& a)
{
    char text[2000];
    std::snprintf(text, sizeof text, tav::res::loadString(id).c_str(), a.c_str());
    return text;
}

} // namespace

void LoadHModelTable()
{
    // Deleting first lets a repeated load replace the registry. Pointers obtained earlier from
    // GetHModelTable are dangling afterwards.
    DeleteHModelTable();
    hTable() = new NkModelTable(GetHModelFileName());
}

void DeleteHModelTable()
{
    delete hTable();
    // Resetting to null makes a second delete harmless and lets LoadModelName see that no registry
    // is present.
    hTable() = nullptr;
}

NkModelTable* GetHModelTable()
{
    return hTable();
}

void LoadKModelTable()
{
    DeleteKModelTable();
    kTable() = new NkModelTable(GetKModelFileName());
}

void DeleteKModelTable()
{
    delete kTable();
    kTable() = nullptr;
}

NkModelTable* GetKModelTable()
{
    return kTable();
}

const char* const* BuiltinHModelNames(int& count)
{
    static const char* const names[] = {"Amine",         "BWRS",          "Enthalpy Table",
                                        "Latent Heat",   "Lee-Kesler",    "Mixed Model",
                                        "No Enthalpy",   "Peng-Robinson", "Polynomial H",
                                        "Redlich-Kwong", "SRK",           "API SRK"};
    // The count follows the initialiser list, so a new name needs no other change here. The array
    // is static, so callers may keep the pointer but must not free it.
    count = static_cast<int>(std::size(names));
    return names;
}

const char* const* BuiltinKModelNames(int& count)
{
    static const char* const names[] = {"ACTX",
                                        "Amine",
                                        "BWRS",
                                        "ESSO",
                                        "Flory Huggins",
                                        "GMAC (Chien-Null)",
                                        "Grayson Streed",
                                        "Henry's Law",
                                        "HRNM Modified Wilson",
                                        "Ideal Vapor Pressure",
                                        "K table",
                                        "Margules",
                                        "NRTL",
                                        "Peng-Robinson",
                                        "Polynomial K",
                                        "PPAQ",
                                        "Regular Solution",
                                        "Sour Water",
                                        "TEG Dehydration",
                                        "T-K Wilson",
                                        "SRK",
                                        "API SRK",
                                        "MSRK",
                                        "PSRK",
                                        "TSRK",
                                        "USRK",
                                        "UNIFAC",
                                        "UNIFAC LLE",
                                        "UNIFAC Polymers",
                                        "Modified UNIFAC",
                                        "UNIQUAC",
                                        "UNIQUAC / UNIFAC",
                                        "Van Laar",
                                        "Wilson"};
    count = static_cast<int>(std::size(names));
    return names;
}

namespace detail {

// The registry is given as a function, not a pointer, because the table is created and replaced at
// run time while these records stay constant.
const ModelKind kKModel {&GetKModelTable, "ADDKDLLGetName", "ADDKDLLCalculate", 43055, 43056};
const ModelKind kHModel {&GetHModelTable, "ADDHDLLGetName", "ADDHDLLCalculate", 43052, 43053};

// The kind is kept by reference, so it has to outlive the binding; the two constant records above
// do.
ModelBinding::ModelBinding(const ModelKind& kind)
    : m_kind(kind)
{}

ModelBinding::~ModelBinding()
{
    FreeDLL();
}

void ModelBinding::LoadModelName(const std::string& name)
{
    m_hModule = nullptr;
    NkModelTable* table = m_kind.table();
    const NkModel* model = table ? table->FindModel(name) : nullptr;
    // A missing registry and an unregistered name end alike: one message, no handle, and Failed()
    // returning 1.
    if (!model) {
        PrintfMsgBox(m_kind.unknownMessage, name.c_str());
        return;
    }
    LoadDLLSpec(model->GetDLLPath());
}

bool ModelBinding::tryLoad(const std::string& path)
{
    // The path is stored before the attempt, so after a failure DispError names the last path
    // tried.
    m_dllSpec = path;
    m_hModule = tav::openLibrary(path, &m_error);
    return m_hModule != nullptr;
}

void ModelBinding::LoadDLLSpec(const std::string& spec)
{
    m_hModule = nullptr;
    // A bare file name is looked for beside the program, then under the system folder, then by
    // the system's own library search.
    if (spec.find('/') == std::string::npos && spec.find('\\') == std::string::npos) {
        // The chain stops at the first success. The system prefix is joined without a separator,
        // so it has to bring its own. When all three attempts fail, a single message appears,
        // naming the bare file name.
        if (!tryLoad(tav::programDirectory() + "/" + spec) &&
            !tryLoad(GetSystemPathPrefix() + spec) && !tryLoad(spec))
            DispError();
        return;
    }
    if (!tryLoad(spec))
        DispError();
}

void ModelBinding::DispError()
{
    // Does nothing while a library is loaded.
    if (m_hModule)
        return;
    const std::string state = format(m_kind.loadMessage, m_dllSpec) + "\r\n" + m_error;
    SystemErrorMsgBox(0, state.c_str());
}

void* ModelBinding::entry(const char* name) const
{
    return tav::librarySymbol(m_hModule, name);
}

int ModelBinding::CheckAllFunctions()
{
    if (!m_hModule)
        return 0;
    // Stops at the first missing entry, so a library lacking both is reported for its name
    // function alone.
    for (const char* name : {m_kind.nameEntry, m_kind.calculateEntry})
        if (!entry(name)) {
            PrintfMsgBox(43160, name);
            return 0;
        }
    return 1;
}

const char* ModelBinding::GetName()
{
    const auto fn = reinterpret_cast<GetNameFn>(entry(m_kind.nameEntry));
    if (!fn)
        return nullptr;
    try {
        // The text belongs to the plug-in and may vanish with it, so copy it before FreeDLL.
        return fn();
    } catch (const std::exception&) {
        return nullptr;
    }
}

void ModelBinding::FreeDLL()
{
    if (m_hModule) {
        tav::closeLibrary(m_hModule);
        m_hModule = nullptr;
    }
}

} // namespace detail

KModelDLL::KModelDLL(const std::string& modelName)
    : ModelBinding(detail::kKModel)
{
    LoadModelName(modelName);
}

// The unnamed unsigned merely tells this overload from the one taking a model name; its value is
// ignored.
KModelDLL::KModelDLL(const std::string& dllSpec, unsigned)
    : ModelBinding(detail::kKModel)
{
    LoadDLLSpec(dllSpec);
}

int KModelDLL::Calculate(const NkVector& y, const NkVector& x, double T, double P, NkVector& K)
{
    // The cast is unchecked: an export with another signature under this name would be undefined
    // behaviour when called.
    const auto fn = reinterpret_cast<KCalculate>(entry(detail::kKModel.calculateEntry));
    if (!fn)
        return 0;
    try {
        return fn(&y, &x, T, P, &K);
    } catch (const std::exception&) {
        return 0;
    }
}

HModelDLL::HModelDLL(const std::string& modelName)
    : ModelBinding(detail::kHModel)
{
    LoadModelName(modelName);
}

HModelDLL::HModelDLL(const std::string& dllSpec, unsigned)
    : ModelBinding(detail::kHModel)
{
    LoadDLLSpec(dllSpec);
}

int HModelDLL::Calculate(const NkVector& z, double T, double P, int phase, double& H)
{
    const auto fn = reinterpret_cast<HCalculate>(entry(detail::kHModel.calculateEntry));
    if (!fn)
        return 0;
    try {
        return fn(&z, T, P, phase, &H);
    } catch (const std::exception&) {
        return 0;
    }
}

namespace {

int componentCount()
{
    // Without a component list the count is 0, and the plug-in is then called with empty vectors.
    const NkCompArray* list = GetCompArray();
    return list ? list->GetSize() : 0;
}

} // namespace

int CalcKModel(const std::string& name,
               const float* const y,
               const float* const x,
               double T,
               double P,
               float* const K)
{
    // The local binding releases the library on every return path below.
    KModelDLL model(name);
    if (model.Failed())
        return 0;
    const int n = componentCount();
    // The caller's arrays need at least n values, one per component of the job.
    const NkVector vy(n, y), vx(n, x);
    NkVector vk(n, K);
    if (!model.Calculate(vy, vx, T, P, vk))
        return 0;
    // Copied back after success, so a plug-in that fails halfway leaves the caller's K as it was.
    // The doubles are narrowed to float here.
    for (int i = 0; i < n; ++i)
        K[i] = static_cast<float>(vk[i]);
    return 1;
}

int CalcHModel(
    const std::string& name, const float* const z, double T, double P, int phase, double& H)
{
    HModelDLL model(name);
    if (model.Failed())
        return 0;
    const NkVector vz(componentCount(), z);
    // H goes straight to the plug-in, so unlike K above it may have changed even when 0 is
    // returned. Any non-zero result becomes 1.
    return model.Calculate(vz, T, P, phase, H) ? 1 : 0;
}

} // namespace vq4

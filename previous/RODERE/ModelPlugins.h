// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The registries of K-value and enthalpy model plug-ins and the plug-ins' binding: a plug-in is
/// a library exporting a name function and a calculate function ("ADDKDLLGetName",
/// "ADDKDLLCalculate"; "ADDHDLLGetName", "ADDHDLLCalculate"), registered under its model name and
/// loaded afresh by every calculation call.
///
/// Plug-in contract: `const char* ADDKDLLGetName(void)`; `int ADDKDLLCalculate(const NkVector* y,
/// const NkVector* x, double T, double P, NkVector* K)` with T in R and P in psia, K arriving
/// with the caller's values; `const char* ADDHDLLGetName(void)`; `int ADDHDLLCalculate(const
/// NkVector* z, double T, double P, int phase, double* H)` (phase 0 liquid, 1 vapour). Non-zero
/// means success.
#pragma once

#include "basekit/NkObject.h"

#include <string>

class NkVector;

namespace vq4 {

class NkModelTable;

// The registries, loaded at the previous generation's start-up and deleted at its shut-down.
void LoadHModelTable();
void DeleteHModelTable();
NkModelTable* GetHModelTable();
void LoadKModelTable();
void DeleteKModelTable();
NkModelTable* GetKModelTable();

/// The built-in model names of the previous engine, in the order the model boxes list them.
const char* const* BuiltinHModelNames(int& count);
const char* const* BuiltinKModelNames(int& count);

namespace detail {
/// What a K-value and an enthalpy binding differ in: the registry, the entry names and messages.
struct ModelKind
{
    NkModelTable* (*table)();
    const char* nameEntry;
    const char* calculateEntry;
    unsigned unknownMessage;
    unsigned loadMessage;
};
extern const ModelKind kKModel;
extern const ModelKind kHModel;

/// A loaded plug-in library; owns its handle from a successful load to FreeDLL.
class ModelBinding : public NkObject
{
public:
    explicit ModelBinding(const ModelKind& kind);
    ~ModelBinding() override;
    // A copy would release the library a second time.
    ModelBinding(const ModelBinding&) = delete;
    ModelBinding& operator=(const ModelBinding&) = delete;

    int Failed() const { return m_hModule == nullptr; }
    void LoadModelName(const std::string& name);
    void LoadDLLSpec(const std::string& spec);
    int CheckAllFunctions();
    const char* GetName();
    void FreeDLL();
    void DispError();
    const std::string& GetDLLSpec() const { return m_dllSpec; }

protected:
    void* entry(const char* name) const;

    void* m_hModule = nullptr; ///< the loaded library, null while nothing is loaded
    std::string m_dllSpec;     ///< the path of the last load attempt

private:
    bool tryLoad(const std::string& path);

    const ModelKind& m_kind;
    std::string m_error;
};
} // namespace detail

/// A K-value plug-in bound by model name or loaded from a library spec.
class KModelDLL : public detail::ModelBinding
{
public:
    explicit KModelDLL(const std::string& modelName);
    KModelDLL(const std::string& dllSpec, unsigned);
    int Calculate(const NkVector& y, const NkVector& x, double T, double P, NkVector& K);
};

/// An enthalpy plug-in.
class HModelDLL : public detail::ModelBinding
{
public:
    explicit HModelDLL(const std::string& modelName);
    HModelDLL(const std::string& dllSpec, unsigned);
    int Calculate(const NkVector& z, double T, double P, int phase, double& H);
};

/// 1 when the plug-in registered as name computed K-values for the job's components (written
/// into K as floats), else 0 with K unchanged.
int CalcKModel(const std::string& name,
               const float* const y,
               const float* const x,
               double T,
               double P,
               float* const K);
/// 1 when the plug-in registered as name returned success (H as the plug-in wrote it), else 0.
int CalcHModel(
    const std::string& name, const float* const z, double T, double P, int phase, double& H);

} // namespace vq4

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The property package server: one class, a CAPE-OPEN 0.93 thermodynamic property package over
/// the engine that the library carries in its own build. The package is the folder that holds
/// the library: the object starts the engine from the package file found beside the library and
/// answers the 0.93 calls (`CalcProp`, `CalcEquilibrium`, `PropCheck`, the lists) with the
/// bridge's routines, and the 1.1 lists that the suite's client reads on the same data.
#include "capeopen/interfaces/CapeObject.h"
#include "capeopen/interfaces/CapeThermo093.h"
#include "capeopen/package/COIds.h"
#include "capeopen/package/MethodProfile.h"
#include "capeopen/package/Utils.h"
#include "capeopen/package/gui/CEditDialog.h"
#include "capeopen/package/thmprop/vq2co.h"
#include "platform/DynLib.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string>
#include <strings.h>
#include <vector>

namespace {

using namespace tav::co;
using tav::copkg::COIds;
using tav::copkg::Utils;
namespace bridge = tav::thmprop;

constexpr const char* ClassId = "{F8E03E8E-2B9F-4905-B743-D51DB72E6ADF}";
constexpr const char* IID_IPrivThmProp = "{A0ED64AC-98B2-40F5-BFEE-6475191F44F2}";
constexpr const char* Source = "ThmProp";
constexpr CapeResult EFail = std::int32_t(0x80004005u);

const CapeArrayString NonConstProps {"enthalpy",     "entropy", "fugacityCoefficient",
                                     "heatCapacity", "kvalues", "surfaceTension",
                                     "volume"};
const CapeArrayString ConstProps {"acentricFactor",      "casRegistryNumber",
                                  "chemicalFormula",     "criticalPressure",
                                  "criticalTemperature", "criticalVolume",
                                  "dipoleMoment",        "heatOfVaporizationAtNormalBoilingPoint",
                                  "molecularWeight",     "normalBoilingPoint"};
const CapeArrayString Phases {"Vapor", "Liquid", "Overall", "VaporLiquid"};

// Identifier numbers the calculations test.
constexpr int IdOverall = 1, IdVaporLiquid = 2, IdVapor = 3, IdLiquid = 4, IdMixture = 10;
constexpr int IdTemperature = 23, IdPressure = 24, IdKvalues = 26, IdFugacityCoefficient = 27;
constexpr int IdEnthalpy = 29, IdEntropy = 30, IdHeatCapacity = 31, IdVolume = 32;
constexpr int IdSurfaceTension = 46, TypePhase = 0, TypeProperty = 5, TypeConstant = 6;
constexpr int IdCasRegistryNumber = 90;

/// The kind of a property request: nothing to calculate, a mix, one-phase or two-phase.
enum PropSetId
{
    PropSetNone = -1,
    PropSetMixed = 0,
    PropSetOnePhase = 1,
    PropSetTwoPhase = 2
};

bridge::OnePhaseRoutine onePhaseRoutine(int id)
{
    switch (id) {
    case IdEnthalpy:
        return &bridge::sp_enthalpy;
    case IdEntropy:
        return &bridge::sp_entropy;
    case IdHeatCapacity:
        return &bridge::sp_heatCapacity;
    case IdVolume:
        return &bridge::sp_volume;
    case 33:
        return &bridge::sp_density;
    case 77:
        return &bridge::sp_viscosity;
    case 78:
        return &bridge::sp_thermalConductivity;
    default:
        return nullptr;
    }
}

bridge::TwoPhaseRoutine twoPhaseRoutine(int id)
{
    if (id == IdKvalues)
        return &bridge::tp_kvalues;
    if (id == IdSurfaceTension)
        return &bridge::tp_surfaceTension;
    return nullptr;
}

/// The folder of this library: the package.
std::string ownFolder()
{
    const std::string path = tav::libraryOfAddress(reinterpret_cast<void*>(&ownFolder));
    if (path.empty() || path.size() >= 259)
        return {};
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool sameText(const std::string& a, const std::string& b)
{
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

/// One supported component constant of the cache: its identifier and one value a material
/// component.
struct CompConstVal
{
    int id = 0;
    CapeArrayValue value;
};

/// The property package object.
class ThmProp final : public ICapeThermoPropertyPackage,
                      public ISupportErrorInfo,
                      public ICapeIdentification,
                      public ICapeUnitEdit,
                      public IPersistStreamInit,
                      public ICapeUtilities,
                      public ICapeThermoCompounds,
                      public ICapeThermoPhases,
                      public ICapeThermoPropertyRoutine,
                      public ICapeThermoMaterialContext,
                      public CapeObject
{
public:
    ThmProp()
    {
        const std::string folder = ownFolder();
        if (folder.empty()) {
            Utils::popUpError(("Error getting the dll path: " + Utils::getLastError()).c_str(),
                              Source);
        } else {
            m_folder = folder;
            m_components = bridge::VQPropStartUp(folder);
        }
    }
    ~ThmProp() override
    {
        tav::copkg::Profile::writeTimings();
        UnsetMaterial();
        bridge::VQPropShutDown();
    }

    CapeResult QueryInterface(const std::string& iid, void** out) override
    {
        if (!out)
            return EPointer;
        *out = nullptr;
        void* found = nullptr;
        if (iid == IID_ICapeUnknown)
            found = static_cast<ICapeUnknown*>(this);
        else if (iid == IID_ICapeThermoPropertyPackage || iid == IID_IPrivThmProp)
            found = static_cast<ICapeThermoPropertyPackage*>(this);
        else if (iid == IID_ISupportErrorInfo)
            found = static_cast<ISupportErrorInfo*>(this);
        else if (iid == IID_ICapeIdentification)
            found = static_cast<ICapeIdentification*>(this);
        else if (iid == IID_ICapeUnitEdit)
            found = static_cast<ICapeUnitEdit*>(this);
        else if (iid == IID_IPersistStreamInit)
            found = static_cast<IPersistStreamInit*>(this);
        else if (iid == IID_ICapeUtilities)
            found = static_cast<ICapeUtilities*>(this);
        else if (iid == IID_ICapeThermoCompounds)
            found = static_cast<ICapeThermoCompounds*>(this);
        else if (iid == IID_ICapeThermoPhases)
            found = static_cast<ICapeThermoPhases*>(this);
        else if (iid == IID_ICapeThermoPropertyRoutine)
            found = static_cast<ICapeThermoPropertyRoutine*>(this);
        else if (iid == IID_ICapeThermoMaterialContext)
            found = static_cast<ICapeThermoMaterialContext*>(this);
        return answer(found, out);
    }

    // Identification.
    CapeResult get_ComponentName(std::string& name) override
    {
        name = m_name;
        return CapeOk;
    }
    CapeResult get_ComponentDescription(std::string& description) override
    {
        description = m_description;
        return CapeOk;
    }
    CapeResult put_ComponentName(const std::string& name)
    {
        m_name = name;
        return CapeOk;
    }
    CapeResult put_ComponentDescription(const std::string& description)
    {
        m_description = description;
        return CapeOk;
    }
    CapeResult Initialize() override { return CapeOk; }
    /// Error information is left for the package's own interface only, which has no methods.
    CapeResult InterfaceSupportsErrorInfo(const std::string& iid) override
    {
        return strcasecmp(iid.c_str(), IID_IPrivThmProp) == 0 ? CapeOk : SFalse;
    }

    /// The package's edit dialog, over the active window; nothing of the package changes.
    CapeResult Edit() override
    {
        tav::copkg::showEditDialog();
        return CapeOk;
    }

    // Nothing of the package is kept in a client's stream: it all comes from the package file.
    CapeResult GetClassID(std::string* clsid) override
    {
        if (!clsid)
            return EPointer;
        *clsid = ClassId;
        return CapeOk;
    }
    CapeResult IsDirty() override { return CapeOk; }
    CapeResult Load(std::istream*) override { return CapeOk; }
    CapeResult Save(std::ostream*, bool) override { return CapeOk; }
    CapeResult GetSizeMax(std::uint64_t* size) override
    {
        if (!size)
            return EPointer;
        *size = 0;
        return CapeOk;
    }
    CapeResult InitNew() override { return CapeOk; }
    CapeResult Terminate() override { return CapeOk; }

    // The 0.93 package.
    CapeResult GetPhaseList(CapeArrayString* phases) override
    {
        if (!phases)
            return unexpected(EPointer);
        *phases = Phases;
        return CapeOk;
    }
    CapeResult GetComponentList(CapeArrayString* compIds,
                                CapeArrayString* formulae,
                                CapeArrayString* names,
                                CapeArrayDouble* boilTemps,
                                CapeArrayDouble* molWt,
                                CapeArrayString* casNo) override
    {
        if (!compIds || !formulae || !names || !boilTemps || !molWt || !casNo)
            return unexpected(EPointer);
        *compIds = m_components.compIds;
        *formulae = m_components.formulae;
        *names = m_components.names;
        *boilTemps = m_components.boilTemps;
        *molWt = m_components.molWts;
        *casNo = m_components.casNos;
        return CapeOk;
    }
    CapeResult GetPropList(CapeArrayString* props) override
    {
        if (!props)
            return unexpected(EPointer);
        *props = NonConstProps;
        return CapeOk;
    }
    CapeResult GetComponentConstant(ICapeThermoMaterialObject* mo,
                                    const CapeArrayString& props,
                                    CapeArrayValue* values) override;
    CapeResult CalcProp(ICapeThermoMaterialObject* mo,
                        const CapeArrayString& props,
                        const CapeArrayString& phases,
                        const std::string& calcType) override;
    CapeResult CalcEquilibrium(ICapeThermoMaterialObject* mo,
                               const std::string& flashType,
                               const CapeArrayString& props) override;
    CapeResult PropCheck(ICapeThermoMaterialObject* mo,
                         const CapeArrayString& props,
                         CapeArrayBoolean* valid) override;

    // The 1.1 lists the client reads.
    CapeResult GetCompoundList(CapeArrayString& compIds,
                               CapeArrayString& formulae,
                               CapeArrayString& names,
                               CapeArrayDouble& boilTemps,
                               CapeArrayDouble& molwts,
                               CapeArrayString& casnos) override
    {
        return GetComponentList(&compIds, &formulae, &names, &boilTemps, &molwts, &casnos);
    }
    CapeResult GetNumCompounds(int& n) override
    {
        n = int(m_components.compIds.size());
        return CapeOk;
    }
    CapeResult GetNumPhases(int& n) override
    {
        n = 2;
        return CapeOk;
    }
    CapeResult
    GetPhaseList(CapeArrayString& labels, CapeArrayString& states, CapeArrayString& keys) override
    {
        labels = {"Vapor", "Liquid"};
        states = {"Vapor", "Liquid"};
        keys = {"", ""};
        return CapeOk;
    }
    CapeResult GetSinglePhasePropList(CapeArrayString& props) override
    {
        props = {"enthalpy", "entropy", "heatCapacity", "volume"};
        return CapeOk;
    }
    CapeResult GetTwoPhasePropList(CapeArrayString& props) override
    {
        props = {"kvalue", "surfaceTension"};
        return CapeOk;
    }
    CapeResult CalcSinglePhaseProp(const CapeArrayString&, const std::string&) override
    {
        return ECapeNoImpl;
    }
    CapeResult CalcTwoPhaseProp(const CapeArrayString&, const CapeArrayString&) override
    {
        return ECapeNoImpl;
    }
    CapeResult
    CheckSinglePhasePropSpec(const std::string& property, const std::string&, bool& valid) override
    {
        CapeArrayString list;
        GetSinglePhasePropList(list);
        valid = std::find(list.begin(), list.end(), property) != list.end();
        return CapeOk;
    }
    CapeResult
    CheckTwoPhasePropSpec(const std::string& property, const CapeArrayString&, bool& valid) override
    {
        valid = property == "kvalue" || property == "surfaceTension";
        return CapeOk;
    }
    CapeResult SetMaterial(ICapeThermoMaterial* material) override
    {
        UnsetMaterial();
        if (material)
            material->AddRef();
        m_material = material;
        return CapeOk;
    }
    CapeResult UnsetMaterial() override
    {
        if (m_material)
            m_material->Release();
        m_material = nullptr;
        return CapeOk;
    }

private:
    static CapeResult unexpected(CapeResult r)
    {
        Utils::popUpError("Unexpected error", Source);
        return r;
    }
    CapeResult getTP(ICapeThermoMaterialObject* mo, double& T, double& P);
    CapeResult getFraction(ICapeThermoMaterialObject* mo, int phase, CapeArrayDouble& x);
    CapeResult propIsSupported(ICapeThermoMaterialObject* mo,
                               const CapeArrayString& props,
                               const CapeArrayString& phases,
                               const std::string& calcType);
    bool identifyCompounds(ICapeThermoMaterialObject* mo, std::vector<long>& positions);
    /// The constant cache for the material's components, built again when they changed.
    CapeResult loadComponentConstants(ICapeThermoMaterialObject* mo);
    const CompConstVal* findCompConstVal(int id) const;
    CompConstVal* addCompConstVal(int id, CapeArrayValue value);
    /// The package position of a material component id (by its CAS number), -1 when none.
    int packagePosition(const std::string& id) const;

    std::string m_folder, m_name, m_description;
    bridge::PackageComponents m_components;
    CapeArrayString m_matCompIds;
    std::vector<CompConstVal> m_compConsts;
    CapeArrayString m_compConstsKey;
    bool m_compConstsBuilt = false;
    ICapeThermoMaterial* m_material = nullptr;
};

int propSetId(const std::vector<int>& propIds, const std::vector<int>& phaseIds)
{
    int kind = PropSetNone;
    for (int id : propIds) {
        if (id < 0)
            return PropSetNone;
        const int k = COIds::isTwoPhaseProp(id) ? PropSetTwoPhase : PropSetOnePhase;
        if (kind == PropSetNone)
            kind = k;
        else if (k != kind)
            return PropSetMixed;
    }
    for (int id : phaseIds) {
        if (id == IdOverall)
            return PropSetNone;
        const int k = COIds::isTwoPhase(id) ? PropSetTwoPhase : PropSetOnePhase;
        if (k != kind)
            return PropSetMixed;
    }
    return kind;
}

CapeResult ThmProp::getTP(ICapeThermoMaterialObject* mo, double& T, double& P)
{
    CapeArrayDouble v;
    CapeResult r = mo->GetProp("temperature", "Overall", {}, "Mixture", "", &v);
    if (r != CapeOk || v.empty())
        return r != CapeOk ? r : EFail;
    T = v[0];
    r = mo->GetProp("pressure", "Overall", {}, "Mixture", "", &v);
    if (r != CapeOk || v.empty())
        return r != CapeOk ? r : EFail;
    P = v[0];
    return CapeOk;
}

CapeResult ThmProp::getFraction(ICapeThermoMaterialObject* mo, int phase, CapeArrayDouble& x)
{
    const CapeResult r = mo->GetProp("fraction", COIds::b(phase), {}, "", "mole", &x);
    return r;
}

int ThmProp::packagePosition(const std::string& id) const
{
    const auto& cas = m_components.casNos;
    for (std::size_t k = 0; k < cas.size(); ++k) {
        const std::size_t n = std::min(cas[k].size(), id.size());
        if (cas[k].compare(0, n, id, 0, n) == 0)
            return int(k);
    }
    return -1;
}

bool ThmProp::identifyCompounds(ICapeThermoMaterialObject* mo, std::vector<long>& positions)
{
    positions.assign(m_matCompIds.size(), 0);
    bool all = true;
    for (std::size_t i = 0; i < m_matCompIds.size(); ++i) {
        for (std::size_t k = 0; k < m_components.compIds.size() && positions[i] == 0; ++k)
            if (sameText(m_matCompIds[i], m_components.compIds[k]))
                positions[i] = long(k + 1);
        all = all && positions[i] != 0;
    }
    if (all)
        return true;
    // Otherwise by the CAS numbers the material object gives for its components.
    CapeArrayValue cas;
    if (mo->GetComponentConstant({COIds::b(IdCasRegistryNumber)}, {}, &cas) != CapeOk) {
        unexpected(EFail);
        return false;
    }
    if (cas.empty())
        return true;
    for (std::size_t i = 0; i < cas.size() && i < positions.size(); ++i) {
        positions[i] = 0;
        for (std::size_t k = 0; k < m_components.casNos.size() && positions[i] == 0; ++k)
            if (cas[i].isText && sameText(cas[i].text, m_components.casNos[k]))
                positions[i] = long(k + 1);
        if (positions[i] == 0)
            return false;
    }
    return true;
}

CapeResult ThmProp::propIsSupported(ICapeThermoMaterialObject* mo,
                                    const CapeArrayString& props,
                                    const CapeArrayString& phases,
                                    const std::string& calcType)
{
    if (phases.size() > 3 || props.size() > NonConstProps.size())
        return CapeOk;
    std::vector<int> propIds, phaseIds;
    for (const std::string& p : props)
        propIds.push_back(COIds::findId(p.c_str(), TypeProperty));
    for (const std::string& p : phases)
        phaseIds.push_back(COIds::findId(p.c_str(), TypePhase));
    if (COIds::findId(calcType.c_str(), 1) != IdMixture)
        return CapeOk;
    int kind = propSetId(propIds, phaseIds);
    if (kind == PropSetOnePhase)
        for (int id : propIds)
            if (id != IdFugacityCoefficient && (id < IdEnthalpy || id > IdVolume))
                kind = PropSetNone;
    if (kind == PropSetNone)
        return CapeOk;
    try {
        if (!mo)
            throw std::runtime_error("no material object");
        CapeResult r = mo->get_ComponentIds(&m_matCompIds);
        if (r != CapeOk)
            return unexpected(r);
        std::vector<long> positions;
        const bool identified = identifyCompounds(mo, positions);
        if (!identified) {
            for (std::size_t i = 0; i < positions.size(); ++i)
                if (positions[i] == 0) {
                    const std::string text =
                        "Component '" + m_matCompIds[i] + "' is not supported by ThmProp";
                    return Utils::popUpError(102, text.c_str(), Source);
                }
        }
        double T = 0, P = 0;
        r = getTP(mo, T, P);
        if (r != CapeOk)
            return unexpected(r);
        const std::size_t n = m_matCompIds.size();
        // The engine takes compositions in package order: each material component goes to the
        // position it was identified at (a material in another order than the package's, or
        // with fewer components, is calculated as it is).
        const std::size_t np = std::max<std::size_t>(m_components.casNos.size(), 1);
        auto toPackage = [&](const CapeArrayDouble& x) {
            CapeArrayDouble out(np, 0.0);
            for (std::size_t i = 0; i < n && i < x.size(); ++i)
                if (positions[i] > 0)
                    out[std::size_t(positions[i] - 1)] = x[i];
            return out;
        };
        if (kind == PropSetTwoPhase) {
            for (int id : propIds) {
                bridge::TwoPhaseRoutine routine = twoPhaseRoutine(id);
                CapeArrayDouble y, x, vf;
                if ((r = getFraction(mo, IdVapor, y)) != CapeOk ||
                    (r = getFraction(mo, IdLiquid, x)) != CapeOk)
                    return r;
                CapeArrayDouble perComp(n, 0.0);
                r = mo->GetProp("phaseFraction", "Vapor", {}, "Mixture", "mole", &vf);
                if (r != CapeOk)
                    return r;
                if (!routine || vf.empty() || y.size() < n || x.size() < n)
                    throw std::runtime_error("no routine");
                const CapeArrayDouble yp = toPackage(y), xp = toPackage(x);
                CapeArrayDouble result(np, 0.0);
                routine(&T, &P, &vf[0], yp.data(), xp.data(), result.data());
                if (id == IdSurfaceTension)
                    perComp.assign(1, result[0]);
                else
                    for (std::size_t i = 0; i < n; ++i)
                        perComp[i] = positions[i] > 0 ? result[std::size_t(positions[i] - 1)] : 0.0;
                r = mo->SetProp(COIds::b(id), "VaporLiquid", {}, "Mixture",
                                COIds::acceptsMoleBasis(id) ? "mole" : "", perComp);
                if (r != CapeOk)
                    return unexpected(r);
            }
        } else if (kind == PropSetOnePhase) {
            std::vector<int> calculated;
            if (phaseIds.size() >= 2)
                calculated = {IdLiquid, IdVapor};
            else
                calculated = {phaseIds.size() == 1 && phaseIds[0] == IdVapor ? IdVapor : IdLiquid};
            for (int phase : calculated) {
                CapeArrayDouble x;
                if ((r = getFraction(mo, phase, x)) != CapeOk)
                    return r;
                if (x.size() < n)
                    throw std::runtime_error("short composition");
                for (int id : propIds) {
                    bridge::OnePhaseRoutine routine = onePhaseRoutine(id);
                    if (!routine)
                        throw std::runtime_error("no routine");
                    CapeArrayDouble value(1, 0.0);
                    const long flag = phase == IdVapor ? 1 : 0;
                    const CapeArrayDouble xp = toPackage(x);
                    routine(&T, &P, xp.data(), &flag, &value[0]);
                    r = mo->SetProp(COIds::b(id), COIds::b(phase), {}, "Mixture",
                                    COIds::acceptsMoleBasis(id) ? "mole" : "", value);
                    if (r != CapeOk)
                        return unexpected(r);
                }
            }
        }
    } catch (...) {
        return Utils::popUpError(100, "Crash in CalcProp", Source);
    }
    return CapeOk;
}

CapeResult ThmProp::CalcProp(ICapeThermoMaterialObject* mo,
                             const CapeArrayString& props,
                             const CapeArrayString& phases,
                             const std::string& calcType)
{
    if (props.empty() || phases.empty())
        return EFail;
    return propIsSupported(mo, props, phases, calcType);
}

CapeResult ThmProp::PropCheck(ICapeThermoMaterialObject* mo,
                              const CapeArrayString& props,
                              CapeArrayBoolean* valid)
{
    if (props.empty() || !valid)
        return EFail;
    valid->assign(props.size(), 0);
    for (std::size_t i = 0; i < props.size(); ++i) {
        const int id = COIds::findId(props[i].c_str(), TypeProperty, 0, true);
        if (id <= 0 || !COIds::belongsToType(id, TypeProperty))
            continue;
        if (!mo)
            return EPointer;
        double T = 0, P = 0;
        CapeResult r = getTP(mo, T, P);
        if (r != CapeOk)
            return r;
        const int phase = COIds::suitablePhase(id);
        CapeArrayDouble x;
        if (phase == IdOverall || phase == IdVapor) {
            r = getFraction(mo, phase, x);
            if (r != CapeOk && phase == IdVapor)
                r = getFraction(mo, IdLiquid, x);
        } else {
            // Two-phase properties need both phases.
            r = getFraction(mo, IdVapor, x);
            if (r == CapeOk)
                r = getFraction(mo, IdLiquid, x);
        }
        if (r != CapeOk)
            return r;
        (*valid)[i] = 1;
    }
    return CapeOk;
}

const CompConstVal* ThmProp::findCompConstVal(int id) const
{
    for (const CompConstVal& c : m_compConsts)
        if (c.id == id)
            return &c;
    return nullptr;
}

CompConstVal* ThmProp::addCompConstVal(int id, CapeArrayValue value)
{
    m_compConsts.push_back({id, std::move(value)});
    return &m_compConsts.back();
}

CapeResult ThmProp::loadComponentConstants(ICapeThermoMaterialObject* mo)
{
    if (!mo)
        return EPointer;
    CapeArrayString ids;
    const CapeResult r = mo->get_ComponentIds(&ids);
    if (r != CapeOk)
        return unexpected(r);
    if (m_compConstsBuilt && ids.size() == m_compConstsKey.size() &&
        std::equal(ids.begin(), ids.end(), m_compConstsKey.begin(), sameText))
        return CapeOk;
    m_compConstsKey = ids;
    m_compConsts.clear();
    m_compConstsBuilt = true;
    // Each material component's package position: by its id, else by its CAS number.
    std::vector<int> position(ids.size(), -1);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        for (std::size_t k = 0; k < m_components.compIds.size() && position[i] < 0; ++k)
            if (sameText(ids[i], m_components.compIds[k]))
                position[i] = int(k);
        if (position[i] < 0)
            position[i] = packagePosition(ids[i]);
    }
    // The ten supported constants in table order: the texts from the package's component list,
    // the numbers from the package's component records (0 without a position).
    for (const std::string& name : ConstProps) {
        const int id = COIds::findId(name.c_str(), TypeConstant);
        CapeArrayValue value(ids.size());
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const int k = position[i];
            if (id == IdCasRegistryNumber || name == "chemicalFormula") {
                value[i].isText = true;
                if (k >= 0)
                    value[i].text = id == IdCasRegistryNumber
                                        ? m_components.casNos[std::size_t(k)]
                                        : m_components.formulae[std::size_t(k)];
            } else {
                value[i].number = bridge::componentConstant(k, id);
            }
        }
        addCompConstVal(id, std::move(value));
    }
    return CapeOk;
}

CapeResult ThmProp::GetComponentConstant(ICapeThermoMaterialObject* mo,
                                         const CapeArrayString& props,
                                         CapeArrayValue* values)
{
    if (!values)
        return EPointer;
    CapeResult r = loadComponentConstants(mo);
    if (r != CapeOk)
        return r;
    CapeArrayString ids;
    r = mo->get_ComponentIds(&ids);
    if (r != CapeOk)
        return unexpected(r);
    // Constant by constant, one value a material component in material order.
    values->clear();
    for (const std::string& p : props) {
        const int id = COIds::findId(p.c_str(), TypeConstant);
        const CompConstVal* cached = id > 0 ? findCompConstVal(id) : nullptr;
        if (!cached)
            return EFail;
        for (std::size_t i = 0; i < ids.size(); ++i)
            values->push_back(i < cached->value.size() ? cached->value[i] : CapeValue {});
    }
    return CapeOk;
}

CapeResult ThmProp::CalcEquilibrium(ICapeThermoMaterialObject* mo,
                                    const std::string& flashType,
                                    const CapeArrayString& props)
{
    if (!mo)
        return EPointer;
    CapeArrayDouble z;
    CapeResult r = getFraction(mo, IdOverall, z);
    if (r != CapeOk)
        return r;
    struct Letter
    {
        const char* letter;
        const char* property;
        const char* phase;
        const char* basis;
    };
    static const Letter letters[] = {{"T", "temperature", "Overall", ""},
                                     {"P", "pressure", "Overall", ""},
                                     {"H", "enthalpy", "Overall", "mole"},
                                     {"S", "entropy", "Overall", "mole"},
                                     {"VF", "phaseFraction", "Vapor", "mole"}};
    bool given[5] = {};
    double value[5] = {};
    std::string upper = flashType;
    for (char& c : upper)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    for (int k = 0; k < 5; ++k) {
        const std::size_t at = upper.find(letters[k].letter);
        if (at == std::string::npos)
            continue;
        CapeArrayDouble v;
        r = mo->GetProp(letters[k].property, letters[k].phase, {}, "Mixture", letters[k].basis, &v);
        if (r != CapeOk)
            return r;
        if (v.empty())
            return EFail;
        given[k] = true;
        value[k] = v[0];
    }
    CapeArrayString ids;
    r = mo->get_ComponentIds(&ids);
    if (r != CapeOk)
        return r;
    const std::size_t n = m_components.casNos.size();
    std::vector<double> zp(std::max<std::size_t>(n, 1), 0.0);
    std::vector<int> position(ids.size(), -1);
    for (std::size_t j = 0; j < ids.size(); ++j) {
        position[j] = packagePosition(ids[j]);
        if (position[j] >= 0 && j < z.size())
            zp[std::size_t(position[j])] = z[j];
    }
    const bool T = given[0], P = given[1], H = given[2], S = given[3], VF = given[4];
    const int mode = T && P    ? 0
                     : VF && P ? 1
                     : VF && T ? 2
                     : P && H  ? 3
                     : T && H  ? 4
                     : P && S  ? 5
                     : T && S  ? 6
                               : -1;
    if (mode < 0)
        return EFail;
    // The mode's conditions in its own order: the first it names, then the second.
    static const int order[7][2] = {{0, 1}, {1, 4}, {0, 4}, {1, 2}, {0, 2}, {1, 3}, {0, 3}};
    const double spec1 = value[order[mode][0]], spec2 = value[order[mode][1]];
    double Tout = 0, Pout = 0, vf = 0, h1 = 0, h2 = 0;
    long status = 0;
    // The material's own temperature or pressure, where it holds the unknown one, starts the
    // search.
    double guess = 0.0;
    {
        const bool temperatureUnknown = mode == 1 || mode == 3 || mode == 5;
        CapeArrayDouble v;
        if (mode != 0 &&
            mo->GetProp(temperatureUnknown ? "temperature" : "pressure", "Overall", {}, "Mixture",
                        "", &v) == CapeOk &&
            !v.empty() && std::isfinite(v[0]))
            guess = v[0];
    }
    std::vector<double> y(zp.size(), 0.0), x(zp.size(), 0.0);
    bridge::vq_flash(mode, &spec1, &spec2, zp.data(), &Tout, &Pout, &vf, y.data(), x.data(), &h1,
                     &h2, &status, &guess);
    if (!T && (r = mo->SetProp("temperature", "Overall", {}, "", "mole", {Tout})) != CapeOk)
        return unexpected(r);
    if (!P && (r = mo->SetProp("pressure", "Overall", {}, "", "mole", {Pout})) != CapeOk)
        return unexpected(r);
    if (!VF && (r = mo->SetProp("phaseFraction", "Vapor", {}, "", "mole", {vf})) != CapeOk)
        return unexpected(r);
    CapeArrayDouble ym(ids.size(), 0.0), xm(ids.size(), 0.0);
    for (std::size_t j = 0; j < ids.size(); ++j)
        if (position[j] >= 0) {
            ym[j] = y[std::size_t(position[j])];
            xm[j] = x[std::size_t(position[j])];
        }
    if ((r = mo->SetProp("fraction", "Vapor", ids, "", "mole", ym)) != CapeOk ||
        (r = mo->SetProp("fraction", "Liquid", ids, "", "mole", xm)) != CapeOk)
        return unexpected(r);
    if (props.empty())
        return CapeOk;
    CapeArrayString vapour, twoPhase;
    for (const std::string& p : props) {
        const int id = COIds::findId(p.c_str(), TypeProperty);
        if (id <= 0 || id == IdTemperature || id == IdPressure)
            return EFail;
        (COIds::isTwoPhaseProp(id) ? twoPhase : vapour).push_back(p);
    }
    r = CapeOk;
    if (!vapour.empty() && (r = CalcProp(mo, vapour, {"Vapor"}, "Mixture")) != CapeOk)
        return r;
    if (!twoPhase.empty())
        r = CalcProp(mo, twoPhase, {"VaporLiquid"}, "Mixture");
    return r;
}

} // namespace

extern "C" __attribute__((visibility("default"))) void* tav_co_create(const char* clsid)
{
    if (clsid && strcasecmp(clsid, ClassId) == 0)
        return static_cast<ICapeUnknown*>(new ThmProp);
    return nullptr;
}

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The engine's Soave-Redlich-Kwong equation of state as a CAPE-OPEN property package server.
/// The library runs in the process of the program that loads it and takes its component
/// constants and interaction parameters from the engine's loaded component tables: the package
/// offers the compounds whose CAS numbers its registration lists ("Compounds", separated by
/// ';'), and it calculates for those the job has loaded. It answers fugacity coefficients,
/// enthalpies, entropies, heat capacities, densities, compressibility factors, viscosities and
/// thermal conductivities of one phase at the material's temperature, pressure and composition,
/// K-values between two phases, the surface tension of the liquid against the vapour, and the
/// equilibrium of the material (the engine's own flashes with SRK); the liquid density and the
/// transport properties are the engine's own correlations, all in SI units.
#include "capeopen/client/Package10.h"
#include "capeopen/interfaces/CapeThermo093.h"
#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/SimState.h"
#include "engine/flash/hspflash.h"
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "engine/props/HeatCapacity.h"
#include "engine/props/LiquidViscosity.h"
#include "engine/props/TransportProps.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/KValues.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/workset.h"
#include "platform/Registry.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace tav::co;

constexpr const char* ClassId = "{5A1E0C2D-7B3F-4E8A-9C61-2D4F8B0E7A13}";
constexpr double RankinePerKelvin = 1.8;
constexpr double PaPerPsi = tav::PaPerPsia;
constexpr double JPerMolPerBtuPerLbmol = 2.326;
constexpr double PaSecondPerCentipoise = 0.001;
constexpr double WattPerMetreKelvinPerBtuPerHourFootF = 1.730735; // 0.2930711 W/(0.3048 m/1.8 K)
constexpr double NewtonPerMetrePerDynePerCm = 0.001;
constexpr double JPerMolKPerBtuPerLbmolR = 4.1868; // 1055.05585262 J/(453.59237 mol x 5/9 K)
constexpr double KgPerCubicMetrePerLbPerCubicFoot = 0.45359237 / 0.028316846592;

const CapeArrayString SinglePhaseProperties {"fugacityCoefficient",
                                             "logFugacityCoefficient",
                                             "enthalpy",
                                             "entropy",
                                             "heatCapacity",
                                             "density",
                                             "compressibilityFactor",
                                             "viscosity",
                                             "thermalConductivity"};
const CapeArrayString TwoPhaseProperties {"kvalue", "surfaceTension"};

bool listed(const CapeArrayString& list, const std::string& property)
{
    return std::find(list.begin(), list.end(), property) != list.end();
}

std::vector<std::string> registeredCompounds()
{
    const auto text = tav::reg::getString(tav::reg::Hive::ClassesRoot,
                                          std::string("CLSID\\") + ClassId, "Compounds");
    std::vector<std::string> out;
    if (!text)
        return out;
    std::stringstream ss(*text);
    std::string cas;
    while (std::getline(ss, cas, ';'))
        if (!cas.empty())
            out.push_back(cas);
    return out;
}

/// The engine position of a CAS number among the loaded components, or -1.
int enginePosition(const std::string& cas)
{
    for (int k = 0; k < nc; ++k)
        if (cas == CCasNo[k])
            return k;
    return -1;
}

class SrkPackage final : public ICapeIdentification,
                         public ICapeUtilities,
                         public ICapeThermoCompounds,
                         public ICapeThermoPhases,
                         public ICapeThermoMaterialContext,
                         public ICapeThermoPropertyRoutine,
                         public ICapeThermoEquilibriumRoutine
{
public:
    SrkPackage()
        : m_compounds(registeredCompounds())
    {}

    std::uint32_t AddRef() override { return ++m_refs; }
    std::uint32_t Release() override
    {
        const std::uint32_t n = --m_refs;
        if (n == 0)
            delete this;
        return n;
    }
    CapeResult QueryInterface(const std::string& iid, void** out) override
    {
        if (!out)
            return ECapeInvalidArgument;
        *out = nullptr;
        if (iid == IID_ICapeUnknown || iid == IID_ICapeIdentification)
            *out = static_cast<ICapeIdentification*>(this);
        else if (iid == IID_ICapeUtilities)
            *out = static_cast<ICapeUtilities*>(this);
        else if (iid == IID_ICapeThermoCompounds)
            *out = static_cast<ICapeThermoCompounds*>(this);
        else if (iid == IID_ICapeThermoPhases)
            *out = static_cast<ICapeThermoPhases*>(this);
        else if (iid == IID_ICapeThermoMaterialContext)
            *out = static_cast<ICapeThermoMaterialContext*>(this);
        else if (iid == IID_ICapeThermoPropertyRoutine)
            *out = static_cast<ICapeThermoPropertyRoutine*>(this);
        else if (iid == IID_ICapeThermoEquilibriumRoutine)
            *out = static_cast<ICapeThermoEquilibriumRoutine*>(this);
        else if (iid == IID_ICapeThermoPropertyPackage) {
            // The 1.0 calls, answered through the 1.1 routines below.
            *out = static_cast<ICapeThermoPropertyPackage*>(
                tav::capeopen::propertyPackageOver11(static_cast<ICapeIdentification*>(this)));
            return CapeOk;
        } else
            return ECapeNoInterface;
        AddRef();
        return CapeOk;
    }

    CapeResult get_ComponentName(std::string& name) override
    {
        name = "Tavrino SRK";
        return CapeOk;
    }
    CapeResult get_ComponentDescription(std::string& description) override
    {
        description = "Soave-Redlich-Kwong equation of state of the Tavrino engine";
        return CapeOk;
    }
    CapeResult Initialize() override { return CapeOk; }
    CapeResult Terminate() override
    {
        UnsetMaterial();
        return CapeOk;
    }

    CapeResult GetCompoundList(CapeArrayString& ids,
                               CapeArrayString& formulae,
                               CapeArrayString& names,
                               CapeArrayDouble& boilTemps,
                               CapeArrayDouble& molwts,
                               CapeArrayString& casnos) override
    {
        ids.clear();
        formulae.clear();
        names.clear();
        boilTemps.clear();
        molwts.clear();
        casnos.clear();
        for (const std::string& cas : m_compounds) {
            const int k = enginePosition(cas);
            const CP_RECORD* r = k >= 0 ? cmp[k] : nullptr;
            ids.push_back(r ? std::string(r->name, strnlen(r->name, sizeof r->name)) : cas);
            formulae.push_back(k >= 0 ? CFormula[k] : "");
            names.push_back(ids.back());
            boilTemps.push_back(r ? r->tb / RankinePerKelvin : 0.0);
            molwts.push_back(r ? r->mw : 0.0);
            casnos.push_back(cas);
        }
        return CapeOk;
    }
    CapeResult GetNumCompounds(int& n) override
    {
        n = int(m_compounds.size());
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

    CapeResult SetMaterial(ICapeThermoMaterial* material) override
    {
        UnsetMaterial();
        if (!material)
            return ECapeInvalidArgument;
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

    CapeResult GetSinglePhasePropList(CapeArrayString& props) override
    {
        props = SinglePhaseProperties;
        return CapeOk;
    }

    CapeResult CalcSinglePhaseProp(const CapeArrayString& props, const std::string& phase) override
    {
        if (!m_material)
            return ECapeFailedInitialisation;
        const short phaseCode = phase == "Vapor" ? 1 : (phase == "Liquid" ? 0 : -1);
        if (phaseCode < 0)
            return ECapeInvalidArgument;
        double T = 0.0, P = 0.0;
        std::vector<float> x;
        if (const CapeResult r = engineComposition(phase, T, P, x); r != CapeOk)
            return r;
        std::vector<int> position(m_compounds.size(), -1);
        for (std::size_t i = 0; i < m_compounds.size(); ++i)
            position[i] = enginePosition(m_compounds[i]);
        const double TR = T * RankinePerKelvin, Ppsia = P / PaPerPsi;
        const Substitutions own;
        const CubicFamilyConstants srkConstants(0); // whatever cubic the job's K-values use
        for (const std::string& prop : props) {
            if (prop == "fugacityCoefficient" || prop == "logFugacityCoefficient") {
                float Z = 0.0f;
                short st = 0, fs = 0;
                zsrkpr(x.data(), TR, Ppsia, phaseCode, 0, &Z, &st);
                std::vector<float> lnphi(x.size(), 0.0f);
                lnfugsrkpr(0, Z, lnphi.data(), &fs);
                if (fs != 0)
                    return ECapeSolvingError;
                CapeArrayDouble out(m_compounds.size(), 0.0);
                for (std::size_t i = 0; i < out.size(); ++i) {
                    const double l = position[i] >= 0 ? lnphi[std::size_t(position[i])] : 0.0;
                    out[i] = prop == "fugacityCoefficient" ? std::exp(l) : l;
                }
                m_material->SetSinglePhaseProp(prop, phase, "", out);
            } else if (prop == "enthalpy") {
                // The engine's SRK enthalpy, a compressed liquid's pressure term its volume's.
                const SrkModels srk;
                float h = 0.0f;
                const double H = ::enthalpy(x.data(), TR, Ppsia, phaseCode, &h);
                m_material->SetSinglePhaseProp(prop, phase, "mole", {H * JPerMolPerBtuPerLbmol});
            } else if (prop == "entropy") {
                // The entropy of those enthalpies.
                const SrkModels srk;
                float S = 0.0f;
                entropy_by_model(x.data(), TR, Ppsia, phaseCode, &S);
                m_material->SetSinglePhaseProp(
                    prop, phase, "mole", {double(S) * JPerMolPerBtuPerLbmol * RankinePerKelvin});
            } else if (prop == "heatCapacity") {
                // The engine's heat capacity of the SRK enthalpies, per mole of the phase.
                const SrkModels srk;
                const float c = cp(x.data(), TR, Ppsia, phaseCode);
                m_material->SetSinglePhaseProp(prop, phase, "mole",
                                               {double(c) * JPerMolKPerBtuPerLbmolR});
            } else if (prop == "density") {
                // The vapour's from the equation, the liquid's by the engine's liquid density.
                const SrkModels srk;
                float rho = 0.0f;
                if (phaseCode == 1)
                    vdense(x.data(), TR, Ppsia, &rho);
                else
                    ldense(x.data(), TR, Ppsia, &rho);
                m_material->SetSinglePhaseProp(prop, phase, "mass",
                                               {double(rho) * KgPerCubicMetrePerLbPerCubicFoot});
            } else if (prop == "compressibilityFactor") {
                const SrkModels srk;
                float Z = 0.0f;
                short err = 0;
                zfactor(x.data(), TR, Ppsia, phaseCode, &Z, &err);
                if (!(Z > 0.0f))
                    return ECapeSolvingError;
                m_material->SetSinglePhaseProp(prop, phase, "", {double(Z)});
            } else if (prop == "viscosity") {
                const SrkModels srk;
                const float mu =
                    phaseCode == 1 ? gvismix(x.data(), TR, Ppsia) : lviscox(x.data(), TR, Ppsia);
                m_material->SetSinglePhaseProp(prop, phase, "", {mu * PaSecondPerCentipoise});
            } else if (prop == "thermalConductivity") {
                const SrkModels srk;
                const float k =
                    phaseCode == 1 ? vthc_mix(x.data(), TR, Ppsia) : lthc_mix(x.data(), TR, Ppsia);
                m_material->SetSinglePhaseProp(prop, phase, "",
                                               {k * WattPerMetreKelvinPerBtuPerHourFootF});
            } else {
                return ECapeThrmPropertyNotAvailable;
            }
        }
        return CapeOk;
    }

    CapeResult GetTwoPhasePropList(CapeArrayString& props) override
    {
        props = TwoPhaseProperties;
        return CapeOk;
    }

    CapeResult CheckSinglePhasePropSpec(const std::string& property,
                                        const std::string& phase,
                                        bool& valid) override
    {
        valid = (phase == "Vapor" || phase == "Liquid") && listed(SinglePhaseProperties, property);
        return CapeOk;
    }
    CapeResult CheckTwoPhasePropSpec(const std::string& property,
                                     const CapeArrayString& phases,
                                     bool& valid) override
    {
        valid = isVapourLiquidPair(phases) && listed(TwoPhaseProperties, property);
        return CapeOk;
    }

    /// K-values of the first phase over the second: the engine's SRK K-values, with the
    /// substitutions its K-value model makes where the equation of state has no answer. The
    /// surface tension of the liquid against the vapour: the engine's correlation for the
    /// liquid's composition.
    CapeResult CalcTwoPhaseProp(const CapeArrayString& props,
                                const CapeArrayString& phases) override
    {
        if (!m_material)
            return ECapeFailedInitialisation;
        if (props.size() == 1 && props[0] == "surfaceTension" && isVapourLiquidPair(phases))
            return surfaceTension(phases);
        if (phases.size() != 2 || props.size() != 1 || props[0] != "kvalue")
            return ECapeInvalidArgument;
        std::vector<float> y, x;
        double T = 0.0, P = 0.0;
        if (const CapeResult r = engineComposition(phases[0], T, P, y); r != CapeOk)
            return r;
        if (const CapeResult r = engineComposition(phases[1], T, P, x); r != CapeOk)
            return r;
        const Substitutions own;
        const SrkModels srk;
        std::vector<float> K(y.size(), 1.0f);
        MDL_KVLX(y.data(), x.data(), T * RankinePerKelvin, P / PaPerPsi, K.data());
        CapeArrayDouble out(m_compounds.size(), 0.0);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const int k = enginePosition(m_compounds[i]);
            out[i] = k >= 0 ? K[std::size_t(k)] : 0.0;
        }
        return m_material->SetTwoPhaseProp("kvalue", phases, "", out);
    }

    /// The equilibrium of the material's overall composition by the engine's flashes with SRK:
    /// the conditions temperature and pressure, pressure or temperature with the vapour
    /// phase fraction, the enthalpy or the entropy (per mole, on the package's scale). The
    /// material's overall temperature and pressure are the starting values where one is sought.
    /// The answer is set on the material: the mole fractions of "Vapor" and "Liquid", the vapour
    /// phase fraction and the overall temperature and pressure.
    CapeResult CalcEquilibrium(const CapeArrayString& condition1,
                               const CapeArrayString& condition2,
                               const std::string&) override
    {
        if (!m_material)
            return ECapeFailedInitialisation;
        const FlashCondition kind = flashCondition(condition1, condition2);
        if (kind == FlashCondition::None)
            return ECapeNoImpl;
        double T = 0.0, P = 0.0;
        std::vector<float> z;
        if (const CapeResult r = engineComposition(OverallLabel, T, P, z, true); r != CapeOk)
            return r;
        double value = 0.0;
        if (kind == FlashCondition::PH || kind == FlashCondition::TH ||
            kind == FlashCondition::PS || kind == FlashCondition::TS) {
            const bool enthalpy = kind == FlashCondition::PH || kind == FlashCondition::TH;
            CapeArrayDouble v;
            if (m_material->GetSinglePhaseProp(enthalpy ? "enthalpy" : "entropy", OverallLabel,
                                               "mole", v) != CapeOk ||
                v.empty())
                return ECapeInvalidArgument;
            value = enthalpy ? v.back() / JPerMolPerBtuPerLbmol
                             : v.back() / (JPerMolPerBtuPerLbmol * RankinePerKelvin);
        } else if (kind == FlashCondition::PVF || kind == FlashCondition::TVF) {
            CapeArrayDouble v;
            if (m_material->GetSinglePhaseProp("phaseFraction", "Vapor", "mole", v) != CapeOk ||
                v.empty() || v.back() < 0.0 || v.back() > 1.0)
                return ECapeInvalidArgument;
            value = v.back();
        }
        const bool needsT = kind == FlashCondition::TP || kind == FlashCondition::TVF ||
                            kind == FlashCondition::TH || kind == FlashCondition::TS;
        const bool needsP = kind == FlashCondition::TP || kind == FlashCondition::PVF ||
                            kind == FlashCondition::PH || kind == FlashCondition::PS;
        if ((needsT && !(T > 0.0)) || (needsP && !(P > 0.0)))
            return ECapeInvalidArgument;

        const std::size_t n = std::size_t(std::max<short>(nc, 1));
        std::vector<float> V(n, 0.0f), L(n, 0.0f), K(n, 0.0f), species(200, 0.0f);
        float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, dH = 0, vf = 0;
        float TR = float(T * RankinePerKelvin), Ppsia = float(P / PaPerPsi);
        short status = 0;
        {
            const Substitutions own;
            const SrkModels srk;
            const float savedStatus = uspec[0];
            switch (kind) {
            case FlashCondition::TP:
                status = MDL_tpflash(z.data(), 0.0, TR, Ppsia, V.data(), L.data(), &Vt, &Lt, &Hv,
                                     &Hl, &Ht, &vf, K.data(), &dH, species.data());
                break;
            case FlashCondition::PVF:
                vf = float(value);
                status = MDL_vpflash(z.data(), value, Ppsia, 0.0, T > 0.0 ? TR : 0.0, 0, V.data(),
                                     L.data(), &Vt, &Lt, &TR, &Hv, &Hl, &Ht, K.data(), &dH,
                                     species.data());
                break;
            case FlashCondition::TVF:
                vf = float(value);
                status =
                    vtflash(z.data(), value, TR, 0.0, P > 0.0 ? Ppsia : 0.0, 0, V.data(), L.data(),
                            &Vt, &Lt, &Ppsia, &Hv, &Hl, &Ht, K.data(), &dH, species.data());
                break;
            case FlashCondition::PH:
            case FlashCondition::PS:
                status = MDL_hspflash(z.data(), Ppsia, value, kind == FlashCondition::PS ? 1 : 0,
                                      T > 0.0 ? TR : 0.0, V.data(), L.data(), &Vt, &Lt, &TR, &Hv,
                                      &Hl, &Ht, K.data(), &vf, species.data());
                break;
            default:
                status = hstflash(z.data(), TR, value, kind == FlashCondition::TS ? 1 : 0,
                                  P > 0.0 ? Ppsia : 0.0, V.data(), L.data(), &Vt, &Lt, &Ppsia, &Hv,
                                  &Hl, &Ht, K.data(), &vf, species.data());
                break;
            }
            uspec[0] = savedStatus;
        }
        if (status != 0)
            return ECapeSolvingError;
        // A phase that is not there is given as the incipient phase of the K-values (the vapour
        // at a bubble point, the liquid at a dew point), when the flash gave K-values.
        std::vector<double> ye(n, 0.0), xe(n, 0.0);
        double sy = 0.0, sx = 0.0;
        for (std::size_t k = 0; k < std::size_t(nc); ++k) {
            ye[k] = Vt > 0.0f ? V[k] / Vt : (Lt > 0.0f ? K[k] * L[k] / Lt : 0.0);
            xe[k] = Lt > 0.0f ? L[k] / Lt : (Vt > 0.0f && K[k] > 0.0f ? V[k] / Vt / K[k] : 0.0);
            sy += ye[k];
            sx += xe[k];
        }
        CapeArrayDouble y(m_compounds.size(), 0.0), x(m_compounds.size(), 0.0);
        for (std::size_t i = 0; i < m_compounds.size(); ++i) {
            const int k = enginePosition(m_compounds[i]);
            if (k < 0)
                continue;
            y[i] = sy > 0.0 ? ye[std::size_t(k)] / sy : 0.0;
            x[i] = sx > 0.0 ? xe[std::size_t(k)] / sx : 0.0;
        }
        m_material->SetSinglePhaseProp("fraction", "Vapor", "mole", y);
        m_material->SetSinglePhaseProp("fraction", "Liquid", "mole", x);
        m_material->SetSinglePhaseProp("phaseFraction", "Vapor", "mole", {double(vf)});
        m_material->SetSinglePhaseProp("temperature", OverallLabel, "", {TR / RankinePerKelvin});
        m_material->SetSinglePhaseProp("pressure", OverallLabel, "", {Ppsia * PaPerPsi});
        return CapeOk;
    }
    CapeResult CheckEquilibriumSpec(const CapeArrayString& condition1,
                                    const CapeArrayString& condition2,
                                    const std::string&,
                                    bool& valid) override
    {
        valid = flashCondition(condition1, condition2) != FlashCondition::None;
        return CapeOk;
    }

private:
    ~SrkPackage() override { UnsetMaterial(); }

    static constexpr const char* OverallLabel = "Overall";

    enum class FlashCondition
    {
        None,
        TP,
        PVF,
        TVF,
        PH,
        TH,
        PS,
        TS
    };

    /// The pair of conditions of an equilibrium, in either order; None for any other.
    static FlashCondition flashCondition(const CapeArrayString& a, const CapeArrayString& b)
    {
        auto name = [](const CapeArrayString& c) { return c.empty() ? std::string() : c[0]; };
        const std::string p = name(a), q = name(b);
        auto pair = [&](const char* u, const char* v) {
            return (p == u && q == v) || (p == v && q == u);
        };
        if (pair("temperature", "pressure"))
            return FlashCondition::TP;
        if (pair("pressure", "phaseFraction"))
            return FlashCondition::PVF;
        if (pair("temperature", "phaseFraction"))
            return FlashCondition::TVF;
        if (pair("pressure", "enthalpy"))
            return FlashCondition::PH;
        if (pair("temperature", "enthalpy"))
            return FlashCondition::TH;
        if (pair("pressure", "entropy"))
            return FlashCondition::PS;
        if (pair("temperature", "entropy"))
            return FlashCondition::TS;
        return FlashCondition::None;
    }

    static bool isVapourLiquidPair(const CapeArrayString& phases)
    {
        return phases.size() == 2 && ((phases[0] == "Vapor" && phases[1] == "Liquid") ||
                                      (phases[0] == "Liquid" && phases[1] == "Vapor"));
    }

    CapeResult surfaceTension(const CapeArrayString& phases)
    {
        std::vector<float> x;
        double T = 0.0, P = 0.0;
        if (const CapeResult r = engineComposition("Liquid", T, P, x); r != CapeOk)
            return r;
        const SrkModels srk;
        const float sigma = surften_mix(x.data(), T * RankinePerKelvin, P / PaPerPsi);
        return m_material->SetTwoPhaseProp("surfaceTension", phases, "",
                                           {sigma * NewtonPerMetrePerDynePerCm});
    }

    /// The engine's SRK models, with SRK constants, in force for one calculation of the package;
    /// the job's switches that would send K-values or properties back to a package are off
    /// meanwhile.
    struct SrkModels
    {
        static constexpr std::size_t Switches = 16;
        CubicFamilyConstants constants {0}; // the SRK family's, whatever the job's cubic is
        short k = modek, h = modeh;
        short switches[Switches] = {};
        SrkModels()
        {
            std::copy(COPPOption, COPPOption + Switches, switches);
            std::fill(COPPOption, COPPOption + Switches, short(0));
            modek = modeh = 3;
        }
        ~SrkModels()
        {
            modek = k;
            modeh = h;
            std::copy(switches, switches + Switches, COPPOption);
        }
    };

    /// The package is a model of its own: the kernel's substitutions are not the caller's.
    struct Substitutions
    {
        int count = cubicSubstitutionCount();
        ~Substitutions() { restoreCubicSubstitutionCount(count); }
    };

    /// The material's state of a phase with the composition in the engine's component order.
    /// With startingValues the temperature and pressure may be missing (0): they are only
    /// where a search starts.
    CapeResult engineComposition(const std::string& phase,
                                 double& T,
                                 double& P,
                                 std::vector<float>& x,
                                 bool startingValues = false)
    {
        CapeArrayDouble z;
        if (const CapeResult r = m_material->GetTPFraction(phase, T, P, z); r != CapeOk)
            return r;
        if (z.size() != m_compounds.size() || (!startingValues && (T <= 0.0 || P <= 0.0)))
            return ECapeInvalidArgument;
        x.assign(std::size_t(std::max<short>(nc, 1)), 0.0f);
        for (std::size_t i = 0; i < m_compounds.size(); ++i) {
            const int k = enginePosition(m_compounds[i]);
            if (k < 0 || !cmp[k]) {
                if (z[i] != 0.0)
                    return ECapeThrmPropertyNotAvailable;
                continue;
            }
            x[std::size_t(k)] = float(z[i]);
        }
        return CapeOk;
    }

    std::atomic<std::uint32_t> m_refs {1};
    std::vector<std::string> m_compounds;
    ICapeThermoMaterial* m_material = nullptr;
};

} // namespace

extern "C" __attribute__((visibility("default"))) void* tav_co_create(const char* clsid)
{
    if (!clsid || std::strcmp(clsid, ClassId) != 0)
        return nullptr;
    return static_cast<ICapeUnknown*>(static_cast<ICapeIdentification*>(new SrkPackage));
}

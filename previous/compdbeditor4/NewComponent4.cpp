// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The new-component command, the store of a new component, the copy command and the
/// petroleum-fraction path. The critical temperature and pressure call the engine's
/// correlations where the formulas agree; the molecular weight, the Kesler-Lee pressure and the
/// acentric factors follow this editor's own constants.
#include "previous/compdbeditor4/NewComponent4.h"

#include "basekit/BaseStrings.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkDippr.h"
#include "basekit/NkIghc.h"
#include "basekit/NkIntVector.h"
#include "basekit/NkUnifac.h"
#include "basekit/NkVector.h"
#include "basekit/Nkf.h"
#include "basekit/Nkw.h"
#include "compdb/Correlations.h"
#include "compdb/Environment.h"
#include "compdb/Estimators.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/NkPAccessRec.h"
#include "compdb/Nkfrm.h"
#include "compdb/PPDataBase.h"
#include "compdb/Regression.h"
#include "compmgmt/NewComponent.h"
#include "engine/EngUnits.h"
#include "engine/props/CriticalCorrelations.h"
#include "previous/compdb4/PropertyUnits4.h"
#include "previous/compdb4/SelComp4.h"
#include "previous/compdbeditor4/EditorFrame.h"
#include "previous/compdbeditor4/UnifacGroups4.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitkit4/EUProfile4.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace vq4 {

namespace {

constexpr double kNewCompFtPerCm = 453.59237 / 28316.846592; // ft3/lbmol per cm3/mol

bool hasNewCompValue(const NkCOMPDBArray& set, unsigned id)
{
    return set.GetData(id, 1) != nullptr;
}

double newCompValue(const NkCOMPDBArray& set, unsigned id)
{
    double v = 0.0;
    set.UnloadFloatData(v, id);
    return v;
}

/// Adds a float item (the set holds none of that property).
void addNewCompValue(NkCOMPDBArray& set, unsigned id, double v)
{
    set.DeleteData(id);
    set.AddData(new Nkf(id, float(v)));
}

/// Fills the records' names, formulae or synonyms of the template for the new id.
template <class Item>
void copyTemplateNames(PPDataBase& db, unsigned from, unsigned to, bool formulae)
{
    std::unique_ptr<NkCOMPDBArray> names(formulae ? db.LoadPPFormulae(from)
                                                  : db.LoadPPSynonyms(from));
    if (!names || names->GetSize() == 0)
        return;
    NkCOMPDBArray copy;
    for (int i = 0; i < names->GetSize(); ++i)
        if (auto* item = dynamic_cast<const Item*>(names->GetAt(i)))
            copy.Add(new Item(to, item->m_text));
    if (formulae) {
        db.StorePPFormulae(&copy, to);
        db.BuildFormulaIndex(to);
    } else {
        db.StorePPSynonyms(&copy, to);
        db.BuildSynonymIndex(to);
    }
}

/// SG and API gravity completed from each other.
void completeGravities(NkCOMPDBArray& set)
{
    const bool sg = hasNewCompValue(set, DidSG), api = hasNewCompValue(set, 40);
    if (!sg && api)
        addNewCompValue(set, DidSG, GetSGFromAPIG(newCompValue(set, 40)));
    else if (sg && !api)
        addNewCompValue(set, 40, GetAPIGFromSG(newCompValue(set, DidSG)));
}

/// The temperature of property 9, typed in the user's unit, in R.
void boilingPointToBase(NkCOMPDBArray& set)
{
    if (hasNewCompValue(set, DidTb))
        addNewCompValue(
            set, DidTb,
            GetBaseValue(newCompValue(set, DidTb), EUI_TEMPERATURE, GetCurEUOpt(EUI_TEMPERATURE)));
}

void unloadNewCompText(const NkCOMPDBArray& set, EditorForm& form, unsigned control, unsigned id)
{
    form.text(control).clear();
    set.UnloadFloatData(form.text(control), id);
}

} // namespace

double CalcEdmisterOmega(double tb, double tc, double pc)
{
    return edmister_acentric(tb, tc, pc);
}

double CalcKeslerLeeOmega(double tb, double tc, double pc, double k)
{
    const double tbr = tb / tc;
    if (tbr >= 0.8)
        return -7.904 + 0.1352 * k - 0.007465 * k * k + 8.359 * tbr + (1.408 - 0.01063 * k) / tbr;
    const double t6 = std::pow(tbr, 6.0);
    return (-std::log(pc / 14.69594) - 5.92714 + 6.09648 / tbr + 1.28862 * std::log(tbr) -
            0.169347 * t6) /
           (15.2518 - 15.6875 / tbr - 13.4721 * std::log(tbr) + 0.43577 * t6);
}

double CalcLiqVolConstant(double tc, double mw, double sg)
{
    return mw / ((1610.01 / tc + 5.7) * sg * 0.98907);
}

double CalcSolParFromTb(double tb, double tc, double mw, double sg)
{
    return solubility_from_boiling_point(tb, tc, mw, sg);
}

double CalcWatsonK(double tb, double sg)
{
    return std::cbrt(tb) / sg;
}

double CalcSolParFromSHV(double shv, double v)
{
    return solubility_from_hvap(shv, v);
}

unsigned
StoreNewCompPPBaseUnits(NkCOMPDBArray* data, const std::string& name, const NkPAccessRec* templ)
{
    PPDataBase* db = GetCOMPDB();
    if (!db || !data)
        return 0;
    const double mw = newCompValue(*data, DidMW);
    const double sg = newCompValue(*data, DidSG);
    unsigned candidate = db->GetNextCompID(0);
    unsigned id = 0;
    for (;;) {
        EditorForm form({0}, tav::baseString(43033), 2);
        form.addField(NewCompIdControl, FieldKind::Integer, false);
        form.text(NewCompIdControl) = tav::format("%u", candidate);
        if (RunEditorForm(form) != 1)
            return 0;
        const long typed = std::strtol(form.text(NewCompIdControl).c_str(), nullptr, 10);
        id = typed > 0 && typed <= 0xFFFF ? unsigned(typed) : 0;
        candidate = id;
        if (id == 0 || id > 10000 || db->GetAccessMode(id) != 2) {
            const int authority = tav::compdb::userAuthority();
            const unsigned low = authority == 6 ? 1 : authority == 5 ? 6001 : 8001;
            const unsigned high = authority == 6 ? 5000 : authority == 5 ? 8000 : 10000;
            PrintfMsgBox(43035, low, high);
            continue;
        }
        const PPFile* file = db->VerifyPPFilePtr(id);
        if (file && file->GetPPAccessRec(id)) {
            PrintfMsgBox(43036, id);
            continue;
        }
        break;
    }
    auto* rec = new NkPAccessRec(id);
    rec->m_name = name;
    if (templ)
        for (int k = 0; k < 4; ++k)
            rec->m_classBits[k] = templ->m_classBits[k];
    else
        rec->SetClassBit(0, true);
    rec->m_mw = float(mw);
    rec->m_sg = float(sg);
    db->StoreNewPPAccessRec(rec);
    db->StorePPData(data, id);
    if (templ) {
        copyTemplateNames<Nkfrm>(*db, templ->GetDataID(), id, true);
        copyTemplateNames<Nksyn>(*db, templ->GetDataID(), id, false);
    }
    PrintfMsgBox(43015, id < 6001 ? "SYSTEM" : id < 8001 ? "POOL" : "USER", id, name.c_str());
    return id;
}

void CopyComp()
{
    PPDataBase* db = GetCOMPDB();
    ComponentPicker& pick = EditorComponentPicker();
    unsigned source = 0;
    if (!db || !pick || pick(43016, 0, 0, source) != 1)
        return;
    // A source without data starts the copy from an empty set.
    std::unique_ptr<NkCOMPDBArray> set(db->LoadPPData(source));
    if (!set)
        set = std::make_unique<NkCOMPDBArray>();
    set->DeleteData(255);
    set->AddData(new Nkw(255, int(source)));
    const NkPAccessRec* access = db->GetPPAccessRec(source);
    NkPAccessRec templ(source);
    if (access)
        templ = *access;
    const unsigned id = StoreNewCompPPBaseUnits(set.get(), db->GetCompName(source), &templ);
    if (id != 0)
        SetSelCompID(id);
}

void EstimateFromBoilingPoint(NkCOMPDBArray& data, int mwMethod, int criticalMethod)
{
    const double tb = newCompValue(data, DidTb); // R
    const double t = tb - 459.67;                // F
    double sg = 0.0, k = 0.0;
    if (!hasNewCompValue(data, DidSG)) {
        k = 13.0;
        sg = std::cbrt(tb) / 13.0;
        addNewCompValue(data, 38, k);
        addNewCompValue(data, DidSG, sg);
    } else {
        sg = newCompValue(data, DidSG);
        k = CalcWatsonK(tb, sg);
        addNewCompValue(data, 38, k);
    }
    double api = 0.0;
    if (!hasNewCompValue(data, 40)) {
        api = GetAPIGFromSG(sg);
        addNewCompValue(data, 40, api);
    } else {
        api = newCompValue(data, 40);
    }
    // The engine's correlations take the gravity as API; from the specific gravity here.
    const double apiOfSG = GetAPIGFromSG(sg);

    double mw = 0.0;
    if (hasNewCompValue(data, DidMW)) {
        mw = newCompValue(data, DidMW);
    } else {
        const double rd = 20.486 * std::exp(0.0001165 * tb - 7.78712 * sg + 0.0011582 * tb * sg) *
                          std::pow(tb, 1.26007) * std::pow(sg, 4.98308);
        const double lk =
            -12272.6 + 9486.4 * sg + (4.6523 - 3.32875 * sg) * tb +
            (1.0 - 0.77084 * sg - 0.02058 * sg * sg) * (1.3437 - 720.79 / tb) * 1e7 / tb +
            (1.0 - 0.80882 * sg + 0.02226 * sg * sg) * (1.8828 - 181.98 / tb) * 1e12 /
                (tb * tb * tb);
        switch (mwMethod) {
        case 1:
            mw = rd;
            if (mw < 70.0 || mw > 700.0)
                PrintfMsgBox(43014, mw);
            break;
        case 2:
            mw = 204.38 * std::exp(0.00218 * tb - 3.07 * sg) * std::pow(tb, 0.118) *
                 std::pow(sg, 1.88);
            if (mw < 115.0) {
                PrintfMsgBox(43013, mw);
                mw = rd;
            }
            break;
        case 3:
            mw = lk;
            break;
        default:
            mw = (rd + lk) / 2.0;
            if (mw > 250.0)
                mw = std::exp(2.4966 * std::log(tb) - 11.985 - 1.174 * std::log(sg));
            if (mw > 500.0)
                mw = (mw + lk) / 2.0;
            break;
        }
        addNewCompValue(data, DidMW, mw);
    }

    double tc = 0.0;
    if (hasNewCompValue(data, DidTc)) {
        tc = newCompValue(data, DidTc);
    } else {
        // Cavett (the engine's method 1) takes the API gravity as given, Riazi-Daubert (2) and
        // Kesler-Lee (3) the specific gravity; each raises Tc to 1.001 Tb.
        float tcF = 0.0f;
        tccorr(short(criticalMethod == 1   ? 2
                     : criticalMethod == 2 ? 3
                                           : 1),
               t, criticalMethod == 0 ? api : apiOfSG, &tcF);
        tc = std::max(double(tcF) + 459.67, 1.001 * tb);
        addNewCompValue(data, DidTc, tc);
    }

    double pc = 0.0;
    if (hasNewCompValue(data, DidPc)) {
        pc = newCompValue(data, DidPc);
    } else {
        float pcF = 0.0f;
        if (criticalMethod == 0 && t < 1000.0) {
            pccorr(1, t, api, &pcF);
            pc = pcF;
        } else if (criticalMethod == 2) {
            // Kesler-Lee with this editor's constant term 8.364.
            const double x = tb / 1000.0;
            pc = std::exp(8.364 - 0.0566 / sg - (0.24244 + 2.2898 / sg + 0.11857 / (sg * sg)) * x +
                          0.1 * (1.4685 + 3.648 / sg + 0.47227 / (sg * sg)) * x * x -
                          0.1 * (0.42019 + 1.6977 / (sg * sg)) * x * x * x);
        } else {
            pccorr(2, t, apiOfSG, &pcF);
            pc = pcF;
        }
        addNewCompValue(data, DidPc, pc);
    }

    if (!hasNewCompValue(data, DidOmega))
        addNewCompValue(data, DidOmega,
                        criticalMethod == 2 ? CalcKeslerLeeOmega(tb, tc, pc, k)
                                            : CalcEdmisterOmega(tb, tc, pc));
    double d = 0.0;
    if (hasNewCompValue(data, DidSolPar)) {
        d = newCompValue(data, DidSolPar);
    } else {
        d = CalcSolParFromTb(tb, tc, mw, sg);
        addNewCompValue(data, DidSolPar, d);
    }
    // The engine's derived constants give the heat-capacity coefficients and the critical
    // volume: Zc = 1 / (3.43 + 6.7e-9 h^2) with h the heat of vaporization at the boiling
    // point in cal/mol (with the solubility parameter in place of h, Zc would stay 0.2915
    // whatever the fraction).
    float derived[6] = {};
    misc(t, mw, apiOfSG, tc - 459.67, pc, k, derived);
    if (!hasNewCompValue(data, DidIGHC)) {
        auto* ighc = new NkIghc(0);
        ighc->Load(derived[3], derived[4], derived[5], 0.0, 0.0, 0.0);
        data.AddData(ighc);
    }
    if (!hasNewCompValue(data, DidVc))
        addNewCompValue(data, DidVc, derived[0]);
    if (!hasNewCompValue(data, DidLVC))
        addNewCompValue(data, DidLVC, CalcLiqVolConstant(tc, mw, sg));
}

int NewCompFromBoilingPoint(NkCOMPDBArray* data, std::string& name)
{
    if (!data)
        return 2;
    int mwMethod = 0, criticalMethod = 0;
    for (;;) {
        EditorForm form({254}, std::string(), 2);
        form.addField(1296, FieldKind::Float, false);
        form.addField(1148, FieldKind::Temperature, true);
        form.addField(1143, FieldKind::GreaterThanZeroOrEmpty, true);
        form.addField(1156, FieldKind::NonNegative, true);
        form.addField(1161, FieldKind::Float, false);
        form.addField(1447, FieldKind::Integer, false);
        form.addField(1451, FieldKind::Integer, false);
        form.text(1296) = name;
        unloadNewCompText(*data, form, 1148, DidTb);
        unloadNewCompText(*data, form, 1143, DidMW);
        unloadNewCompText(*data, form, 1156, DidSG);
        unloadNewCompText(*data, form, 1161, 40);
        form.text(1447) = tav::format("%d", mwMethod);
        form.text(1451) = tav::format("%d", criticalMethod);
        const int result = RunEditorForm(form);
        if (result != 1)
            return result;
        name = form.text(1296).substr(0, 16);
        data->LoadFloatData(DidTb, form.text(1148));
        data->LoadFloatData(DidMW, form.text(1143));
        data->LoadFloatData(DidSG, form.text(1156));
        data->LoadFloatData(40, form.text(1161));
        mwMethod = std::clamp(std::atoi(form.text(1447).c_str()), 0, 3);
        criticalMethod = std::clamp(std::atoi(form.text(1451).c_str()), 0, 2);
        if (!name.empty() && hasNewCompValue(*data, DidTb))
            break;
        PrintfMsgBoxStyle(0, 0x30, 43010);
    }
    boilingPointToBase(*data);
    completeGravities(*data);
    EstimateFromBoilingPoint(*data, mwMethod, criticalMethod);
    return 1;
}

namespace {

/// S(F): the group counts by slot times a factor vector.
double groupSum(const NkIntVector& groupSlots, const NkVector& factors)
{
    double s = 0.0;
    for (int i = 0; i < groupSlots.GetSize() && i < factors.GetSize(); ++i)
        s += groupSlots[i] * factors[i];
    return s;
}

/// Adds the value when the test holds.
void addNewCompIf(NkCOMPDBArray& set, unsigned id, double v, bool test)
{
    if (test)
        addNewCompValue(set, id, v);
}

void estimateFromGroups(NkCOMPDBArray& set,
                        const NkIntVector& groupSlots,
                        const NkVector* f,
                        const std::vector<std::string>& names,
                        const NkIntVector& counts)
{
    const double mw = newCompValue(set, DidMW);
    auto S = [&](int k) { return groupSum(groupSlots, f[k - 1]); };
    // a: boiling point
    double tbR = 0.0;
    if (hasNewCompValue(set, DidTb)) {
        tbR = newCompValue(set, DidTb);
    } else {
        const double s5 = S(5);
        const double tbK = 1000.0 / (1000.0 / (s5 + 142.0) + 35.7 / std::sqrt(s5) + 0.5);
        tbR = tbK > 0.0 ? tbK * 9.0 / 5.0 : 0.0;
        addNewCompIf(set, DidTb, tbR, tbK > 0.0);
    }
    const double tbK = tbR * 5.0 / 9.0;
    // b: critical temperature
    double tcR = 0.0;
    if (hasNewCompValue(set, DidTc)) {
        tcR = newCompValue(set, DidTc);
    } else {
        const double tcK = (1.0 / (S(2) + 1.28) + 1.0) * tbK;
        tcR = tcK > 0.0 ? tcK * 9.0 / 5.0 : 0.0;
        addNewCompIf(set, DidTc, tcR, tcK > 0.0);
    }
    const double tcK = tcR * 5.0 / 9.0;
    // c: critical pressure
    double pc = 0.0;
    if (hasNewCompValue(set, DidPc)) {
        pc = newCompValue(set, DidPc);
    } else {
        const double s3 = S(3) + 0.346;
        const double bar = mw / (s3 * s3);
        pc = bar > 0.0 ? bar / tav::BarPerPsia : 0.0;
        addNewCompIf(set, DidPc, pc, bar > 0.0);
    }
    // d: critical volume
    if (!hasNewCompValue(set, DidVc)) {
        const double vc = S(4) + 172.0;
        addNewCompIf(set, DidVc, vc * kNewCompFtPerCm, vc > 0.0);
    }
    // e: liquid molar volume
    double v = 0.0;
    if (hasNewCompValue(set, DidLMV)) {
        v = newCompValue(set, DidLMV);
    } else {
        const double vcm = S(6);
        v = vcm > 0.0 ? vcm * kNewCompFtPerCm : 0.0;
        addNewCompIf(set, DidLMV, v, vcm > 0.0);
    }
    // f: the low-pressure temperature of the vapour-pressure line
    const double s7 = S(7);
    const double t1 = 1000.0 / (1000.0 / (s7 + 158.0) + 66.0 / std::sqrt(s7) + 0.5);
    // g: acentric factor
    if (!hasNewCompValue(set, DidOmega)) {
        const double omega = mw > 1000.0 || pc <= 44.08782 ? S(8) : CalcEdmisterOmega(tbR, tcR, pc);
        addNewCompIf(set, DidOmega, omega, omega != 0.0);
    }
    // h: melting point
    double tmR = 0.0;
    if (hasNewCompValue(set, DidTm)) {
        tmR = newCompValue(set, DidTm);
    } else {
        const double s10 = S(10);
        const double tmK = s10 > 0.0 ? 102.425 * std::log(s10) : 0.0;
        tmR = tmK > 0.0 ? tmK * 9.0 / 5.0 : 0.0;
        addNewCompIf(set, DidTm, tmR, tmK > 0.0);
    }
    const double tmK = tmR * 5.0 / 9.0;
    // i: standard heat of vaporization
    double shv = 0.0;
    if (hasNewCompValue(set, DidHL)) {
        shv = newCompValue(set, DidHL);
    } else {
        const double s11 = S(11);
        shv = s11 == 0.0 ? CalcSHV(tcR, tbR, pc) : (s11 + 6.829) * 453.59237 / 1.055056;
        addNewCompIf(set, DidHL, shv, shv != 0.0);
    }
    // j, k: heat and Gibbs energy of formation
    if (!hasNewCompValue(set, DidDH))
        addNewCompValue(set, DidDH, (S(12) + 10.835) * 453.59237 / 1.05435);
    if (!hasNewCompValue(set, DidDG))
        addNewCompValue(set, DidDG, (S(13) - 14.828) * 453.59237 / 1.05435);
    // l: ideal-gas heat capacity, J/(mol K) with T in K to the database's polynomial
    if (!hasNewCompValue(set, DidIGHC)) {
        const double scale = 0.25199576111111116 / 1.05435;
        auto* ighc = new NkIghc(0);
        ighc->Load((S(14) - 37.93) * scale, (S(15) + 0.21) * scale, (S(16) - 0.000391) * scale,
                   (S(17) + 2.06e-7) * scale, 0.0, 0.0);
        set.AddData(ighc);
    }
    // m: the groups
    set.DeleteData(DidUnifac);
    set.AddData(new NkUnifac(names, counts));
    // n: ESD shape constant
    if (!hasNewCompValue(set, 182)) {
        const double c = S(9) + 1.0;
        addNewCompIf(set, 182, c, c > 1.0);
    }
    // o, p: gravities
    double sg = 0.0;
    if (hasNewCompValue(set, DidSG)) {
        sg = newCompValue(set, DidSG);
    } else {
        sg = CalcSG(set, 0);
        addNewCompIf(set, DidSG, sg, sg > 0.0);
    }
    if (!hasNewCompValue(set, 40))
        addNewCompValue(set, 40, GetAPIGFromSG(sg));
    // q, r: Watson factor and liquid volume constant
    if (!hasNewCompValue(set, 38))
        addNewCompValue(set, 38, sg > 0.0 ? CalcWatsonK(tbR, sg) : 0.0);
    if (!hasNewCompValue(set, DidLVC))
        addNewCompValue(set, DidLVC, sg > 0.0 && tcR > 0.0 ? CalcLiqVolConstant(tcR, mw, sg) : 0.0);
    // s: solubility parameter
    if (!hasNewCompValue(set, DidSolPar)) {
        double d = 0.0;
        if (hasNewCompValue(set, DidHL) && hasNewCompValue(set, DidLMV))
            d = CalcSolParFromSHV(shv, v);
        else if (hasNewCompValue(set, DidTb) && hasNewCompValue(set, DidTc) &&
                 hasNewCompValue(set, DidSG))
            d = CalcSolParFromTb(tbR, tcR, mw, sg);
        addNewCompIf(set, DidSolPar, d, d != 0.0 && std::isfinite(d));
    }
    // t, u: the vapour-pressure line through 100000 Pa at Tb and 100000/750 at T1, and its
    // Clausius-Clapeyron heat of vaporization
    if (hasNewCompValue(set, DidTb) && t1 > 0.0 && tbK > 0.0) {
        const double b = -std::log(750.0) / (1.0 / t1 - 1.0 / tbK);
        const double a = std::log(100000.0) - b / tbK;
        auto* vp = new NkDippr(DidDVP, 0);
        vp->Load(101, tmK, CalcDippr101(tmK, a, b, 0.0, 0.0, 0.0), tcK,
                 CalcDippr101(tcK, a, b, 0.0, 0.0, 0.0), a, b, 0.0, 0.0, 0.0);
        set.DeleteData(DidDVP);
        set.AddData(vp);
        const double ah = std::log(750.0) * 8314.51 / (1.0 / t1 - 1.0 / tbK);
        auto* hv = new NkDippr(DidDHV, 0);
        hv->Load(106, t1, CalcDippr106(t1, tcK, ah, 0.0, 0.0, 0.0, 0.0), tbK,
                 CalcDippr106(tbK, tcK, ah, 0.0, 0.0, 0.0, 0.0), ah, 0.0, 0.0, 0.0, 0.0);
        set.DeleteData(DidDHV);
        set.AddData(hv);
    }
}

} // namespace

int NewCompFromGroups(NkCOMPDBArray* data, std::string& name)
{
    if (!data)
        return 2;
    NkVector f[17];
    if (!GetREGCFactors(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10], f[11],
                        f[12], f[13], f[14], f[15], f[16]))
        return 3;
    std::vector<std::string> names;
    NkIntVector counts;
    NkIntVector groupSlots;
    for (;;) {
        const int groups = EditComponentUNIFACGroups(names, counts, tav::baseString(43480), 0, 2);
        if (groups != 1)
            return groups;
        ExpandGroupCountsVector(groupSlots, names, counts);
        const double mw = groupSum(groupSlots, f[0]);
        if (mw == 0.0)
            return 3;
        addNewCompValue(*data, DidMW, mw);
        bool accepted = false;
        for (;;) {
            EditorForm form({255}, std::string(), 2);
            form.addField(1296, FieldKind::Float, false);
            form.addField(1143, FieldKind::GreaterThanZero, true);
            form.addField(1148, FieldKind::Temperature, true);
            form.addField(1156, FieldKind::NonNegative, true);
            form.addField(1161, FieldKind::Float, false);
            form.text(1296) = name;
            unloadNewCompText(*data, form, 1143, DidMW);
            unloadNewCompText(*data, form, 1148, DidTb);
            unloadNewCompText(*data, form, 1156, DidSG);
            unloadNewCompText(*data, form, 1161, 40);
            if (RunEditorForm(form) != 1)
                break; // back to the groups
            name = form.text(1296).substr(0, 16);
            data->LoadFloatData(DidMW, form.text(1143));
            data->LoadFloatData(DidTb, form.text(1148));
            data->LoadFloatData(DidSG, form.text(1156));
            data->LoadFloatData(40, form.text(1161));
            if (!name.empty() && hasNewCompValue(*data, DidMW)) {
                accepted = true;
                break;
            }
            PrintfMsgBoxStyle(0, 0x30, 43009);
        }
        if (accepted)
            break;
    }
    boilingPointToBase(*data);
    completeGravities(*data);
    estimateFromGroups(*data, groupSlots, f, names, counts);
    return 1;
}

unsigned CreateNewComponent()
{
    NkCOMPDBArray set;
    EditorForm method({252}, std::string(), 2);
    method.addField(NewCompMethodControl, FieldKind::Integer, false);
    method.text(NewCompMethodControl).assign(1, '0');
    if (RunEditorForm(method) != 1 || method.text(NewCompMethodControl).empty())
        return 0;
    std::string name;
    const int choice = std::atoi(method.text(NewCompMethodControl).c_str());
    const int result =
        choice == 1 ? NewCompFromBoilingPoint(&set, name) : NewCompFromGroups(&set, name);
    return result == 1 ? StoreNewCompPPBaseUnits(&set, name, nullptr) : 0;
}

} // namespace vq4

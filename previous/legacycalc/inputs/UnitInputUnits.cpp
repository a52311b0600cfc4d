// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's unit input conversion between internal and display units.
#include "previous/legacycalc/inputs/UnitInputUnits.h"

#include "engine/CompData.h"
#include "engine/QuantityCodes.h"
#include "engine/UnitType.h"
#include "engine/records.h"
#include "previous/legacycalc/EngUnits4.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

using tav::UnitType;

namespace vq4 {

namespace {

enum class UnitQuantity
{
    Temperature,
    DeltaT,
    Pressure,
    HeatRate,
    MoleRate,
    MassRate,
    LiqVolRate,
    VapVolRate,
    CrudeRate,
    LiqVolume,
    Mass
};

/// One direction of the conversion over a copy of the record's 250 parameters (p[k] is
/// parameter k).
class UnitConversion
{
public:
    UnitConversion(bool show, const EBUFFER& record)
        : show_(show)
        , nin_(rec_nins(&record))
        , nout_(rec_nouts(&record))
    {
        std::copy_n(record.params, 250, p_ + 1);
    }

    void apply(short type);
    void store(EBUFFER& record) const { std::copy_n(p_ + 1, 250, record.params); }

private:
    float& at(int k) { return p_[std::clamp(k, 1, 250)]; }
    int mode(int k) const { return k >= 1 && k <= 250 ? int(p_[k]) : 0; }
    double convert(UnitQuantity q, double v) const;
    void as(UnitQuantity q, std::initializer_list<int> ks)
    {
        for (int k : ks)
            if (k >= 1 && k <= 250)
                p_[k] = float(convert(q, p_[k]));
    }
    void range(UnitQuantity q, int first, int last)
    {
        for (int k = first; k <= last && k <= 250; ++k)
            if (k >= 1)
                p_[k] = float(convert(q, p_[k]));
    }
    void byCode(int k, short code)
    {
        if (k >= 1 && k <= 250)
            p_[k] = float(show_ ? previousVarShow(p_[k], code) : previousVarPut(p_[k], code));
    }

    void flash();
    void tower();
    void scds();
    void pidc();

    bool show_;
    int nin_, nout_;
    float p_[251] = {};
};

double UnitConversion::convert(UnitQuantity q, double v) const
{
    switch (q) {
    case UnitQuantity::Temperature:
        return show_ ? Get_Temperature(v) : Put_Temperature(v);
    case UnitQuantity::DeltaT:
        return show_ ? Get_Delta_T(v) : Put_Delta_T(v);
    case UnitQuantity::Pressure:
        return show_ ? Get_Pressure(v) : Put_Pressure(v);
    case UnitQuantity::HeatRate:
        return show_ ? Get_Heat_Rate(v) : Put_Heat_Rate(v);
    case UnitQuantity::MoleRate:
        return show_ ? Get_Mole_Rate(v) : Put_Mole_Rate(v);
    case UnitQuantity::MassRate:
        return show_ ? Get_Mass_Rate(v) : Put_Mass_Rate(v);
    case UnitQuantity::LiqVolRate:
        return show_ ? Get_Liq_Vol_Rate(v) : Put_Liq_Vol_Rate(v);
    case UnitQuantity::VapVolRate:
        return show_ ? Get_Vap_Vol_Rate(v) : Put_Vap_Vol_Rate(v);
    case UnitQuantity::CrudeRate:
        return show_ ? Get_Crude_Rate(v) : Put_Crude_Rate(v);
    case UnitQuantity::LiqVolume:
        return show_ ? Get_Liq_Vol(v) : Put_Liq_Vol(v);
    case UnitQuantity::Mass:
        return show_ ? Get_Mass(v) : Put_Mass(v);
    }
    return v;
}

bool unitOneOf(int v, std::initializer_list<int> set)
{
    return std::find(set.begin(), set.end(), v) != set.end();
}

void UnitConversion::flash()
{
    const int m = mode(2);
    if (m == 1)
        as(UnitQuantity::Pressure, {4});
    else if (m == 2 || m == 10) {
        as(UnitQuantity::Temperature, {3});
        as(UnitQuantity::Pressure, {4});
    } else if (unitOneOf(m, {3, 7, 9}))
        as(UnitQuantity::Temperature, {3});
    else if (m == 4)
        as(UnitQuantity::Temperature, {4});
    else if (unitOneOf(m, {5, 6, 8}))
        as(UnitQuantity::Pressure, {3});
    if (m == 3 || m == 5)
        as(UnitQuantity::HeatRate, {4});
}

void UnitConversion::tower()
{
    const auto condenser = [this](int code, int k, bool crudeMass) {
        if (code == 2)
            as(UnitQuantity::HeatRate, {k});
        else if (code == 3)
            as(UnitQuantity::Temperature, {k});
        else if (code == 4 || code == 5)
            as(UnitQuantity::MoleRate, {k});
        else if (code == 10)
            as(UnitQuantity::CrudeRate, {k});
        else if (code == 11 || (crudeMass && (code == 18 || code == 19)))
            as(UnitQuantity::MassRate, {k});
    };
    condenser(mode(16), 17, true);
    condenser(mode(21), 22, false);
    for (int k = 28; k <= 31; ++k) {
        const int code = std::abs(mode(k));
        if (code == 2 || code == 3)
            as(UnitQuantity::MoleRate, {k + 4});
        else if (code == 5)
            as(UnitQuantity::CrudeRate, {k + 4});
        else if (code == 6)
            as(UnitQuantity::MassRate, {k + 4});
        else if (code == 8 || code == 9)
            as(UnitQuantity::Temperature, {k + 4});
    }
    if (p_[50] > 0.0f) {
        const int e = mode(51);
        if (e == 1 || (e >= 22 && e <= 25))
            as(UnitQuantity::Temperature, {52});
        else if (unitOneOf(e, {2, 3, 5, 6}))
            as(UnitQuantity::MoleRate, {52});
        else if (e == 8)
            as(UnitQuantity::CrudeRate, {52});
        else if (e == 9)
            as(UnitQuantity::MassRate, {52});
        else if (unitOneOf(e, {19, 20, 27, 28}))
            as(UnitQuantity::Pressure, {52});
    }
}

void UnitConversion::scds()
{
    const int a = mode(10);
    if (a == 2)
        as(UnitQuantity::HeatRate, {11});
    else if (a == 3)
        as(UnitQuantity::Temperature, {11});
    else if (unitOneOf(a, {4, 5, 10, 11, 14, 15}))
        as(UnitQuantity::MoleRate, {11});
    else if (a == 13)
        as(UnitQuantity::LiqVolRate, {11});
    const int b = mode(13);
    if (b == 2)
        as(UnitQuantity::HeatRate, {14});
    else if (b == 3)
        as(UnitQuantity::Temperature, {14});
    else if (unitOneOf(b, {4, 5, 10, 11}))
        as(UnitQuantity::MoleRate, {14});
    for (int k = 0; k <= 3; ++k)
        if (std::fabs(p_[106 + k]) > 1.0f)
            as(UnitQuantity::MoleRate, {17 + 2 * k});
    const int c = mode(118);
    if (c == 1)
        as(UnitQuantity::Temperature, {120});
    else if (unitOneOf(c, {2, 3, 5, 6}))
        as(UnitQuantity::MoleRate, {120});
    else if (c == 4 || c == 7)
        as(UnitQuantity::LiqVolRate, {120});
}

void UnitConversion::pidc()
{
    if (!(p_[27] > 0.0f))
        p_[27] = 4.0f;
    if (!(p_[28] > 0.0f))
        p_[28] = 20.0f;
    const short code = short(mode(14));
    // The band limits of a relative controller are differences from the set point as stored.
    const double setPoint = p_[6];
    byCode(6, code);
    byCode(25, code);
    byCode(26, code);
    if (mode(32) == 2) {
        byCode(33, code);
        byCode(34, code);
    } else if (mode(32) == 1) {
        const auto conv = [this, code](double v) {
            return show_ ? previousVarShow(v, code) : previousVarPut(v, code);
        };
        for (int k : {33, 34})
            p_[k] = float(conv(p_[k] + setPoint) - conv(setPoint));
    }
}

void UnitConversion::apply(short type)
{
    switch (type) {
    case unitCode(UnitType::Divider):
        if (mode(2) == 1 || mode(2) == 3)
            range(UnitQuantity::MoleRate, 3, nout_ + 2);
        break;
    case unitCode(UnitType::ComponentSep):
        if (mode(3) == 0)
            as(UnitQuantity::Temperature, {4});
        else if (mode(3) == 3 || mode(3) == 4)
            as(UnitQuantity::DeltaT, {4});
        if (mode(5) == 0)
            as(UnitQuantity::Temperature, {6});
        else if (mode(5) == 3 || mode(5) == 4)
            as(UnitQuantity::DeltaT, {6});
        if (mode(7) == 1)
            range(UnitQuantity::MoleRate, 50, 49 + nc);
        break;
    case unitCode(UnitType::Vessel):
        if (mode(6) == 1 || mode(6) == 2)
            range(UnitQuantity::MoleRate, 8, nout_ + 6);
        flash();
        break;
    case unitCode(UnitType::Flash):
        flash();
        break;
    case unitCode(UnitType::Llv): {
        const int m = mode(2);
        if (m <= 1) {
            as(UnitQuantity::Temperature, {3});
            as(UnitQuantity::Pressure, {4});
        } else if (m == 2)
            as(UnitQuantity::Pressure, {4});
        else if (m == 3)
            as(UnitQuantity::Pressure, {3});
        else if (m == 4)
            as(UnitQuantity::Temperature, {4});
        break;
    }
    case unitCode(UnitType::PhaseGenerator): {
        const int m = mode(2);
        if (m == 1)
            as(UnitQuantity::Pressure, {5, 6});
        else if (m == 2) {
            as(UnitQuantity::Temperature, {3, 4});
            as(UnitQuantity::Pressure, {5, 6});
        } else if (m == 3 || m == 7)
            as(UnitQuantity::Temperature, {3, 4});
        else if (m == 4)
            as(UnitQuantity::Temperature, {5, 6});
        else if (m == 5 || m == 6)
            as(UnitQuantity::Pressure, {3, 4});
        if (m == 3 || m == 5)
            as(UnitQuantity::HeatRate, {5, 6});
        break;
    }
    case unitCode(UnitType::Lng):
        for (int k = 1; k <= nin_; ++k) {
            const int d = mode(3 * k);
            if (d == 1)
                as(UnitQuantity::Temperature, {3 * k + 1});
            else if (d == 3)
                as(UnitQuantity::HeatRate, {3 * k + 1});
            else if (d == 4 || d == 5)
                as(UnitQuantity::DeltaT, {3 * k + 1});
        }
        break;
    case unitCode(UnitType::Tower):
        tower();
        break;
    case unitCode(UnitType::Scds):
        scds();
        break;
    case unitCode(UnitType::Extra):
        if (!(p_[3] > 0.0f))
            p_[3] = 1.0f;
        if (!(p_[4] > 0.0f))
            p_[4] = p_[2];
        for (int k = 0; k <= 3; ++k)
            if (std::fabs(p_[106 + k]) > 1.0f)
                as(UnitQuantity::MoleRate, {11 + 2 * k});
        break;
    case unitCode(UnitType::BatchColumn):
        as(mode(6) == 0 ? UnitQuantity::LiqVolume : UnitQuantity::Mass, {4, 5});
        break;
    case unitCode(UnitType::DynamicVessel):
        for (int k = 26; k <= 28; ++k) {
            if (mode(k) <= 1)
                as(UnitQuantity::MassRate, {k + 3});
            else if (mode(k) == 2)
                as(UnitQuantity::LiqVolRate, {k + 3});
        }
        if (mode(32) <= 1)
            as(UnitQuantity::MassRate, {33});
        else if (mode(32) == 2)
            as(UnitQuantity::VapVolRate, {33});
        break;
    case unitCode(UnitType::Controller): {
        const short q17 = short(mode(23)), q5 = short(mode(49));
        byCode(17, q17);
        byCode(5, q5);
        byCode(6, q5);
        break;
    }
    case unitCode(UnitType::RampControl): {
        const short q = short(mode(4));
        for (int k = 31; k <= 50; ++k)
            byCode(k, q);
        break;
    }
    case unitCode(UnitType::PidController):
        pidc();
        break;
    case unitCode(UnitType::ControlValve):
        if (!(p_[3] > 0.0f))
            p_[3] = 10.0f;
        if (!(p_[5] > 0.0f))
            p_[5] = 0.98f;
        if (p_[13] == 0.0f)
            p_[13] = 0.0625f;
        if (p_[14] == 0.0f)
            p_[14] = -0.25f;
        break;
    default:
        break;
    }
}

void convertRecord(EBUFFER* record, bool show)
{
    if (record == nullptr || record->type == 0)
        return;
    UnitConversion c(show, *record);
    c.apply(record->type);
    c.store(*record);
}

} // namespace

int rec_nins(const EBUFFER* record)
{
    if (record == nullptr)
        return 0;
    return int(std::count_if(std::begin(record->streams), std::end(record->streams),
                             [](short s) { return s > 0; }));
}

int rec_nouts(const EBUFFER* record)
{
    if (record == nullptr)
        return 0;
    return int(std::count_if(std::begin(record->streams), std::end(record->streams),
                             [](short s) { return s < 0; }));
}

void load_unit_values(EBUFFER* record)
{
    convertRecord(record, false);
}

void unload_unit_values(EBUFFER* record)
{
    convertRecord(record, true);
}

void LoadUnit(EBUFFER* record)
{
    load_unit_values(record);
}

void UnLoadUnit(EBUFFER* record)
{
    unload_unit_values(record);
}

namespace {

/// Heat rate per temperature difference, user units per internal unit, with the heat rate in
/// single precision.
double previousHeatRatePerDeltaT()
{
    return float(Get_Heat_Rate(1.0)) / Get_Delta_T(1.0);
}

/// The previous engine's converters: codes 1 to 21 (it knows no crude rate).
const tav::QuantityConverters& previousConverters()
{
    using F = double (*)(double);
    static const tav::QuantityConverters table = {{
        {},
        {F([](double v) { return Get_Flow_Rate(v, 0.0); }),
         F([](double v) { return Put_Flow_Rate(v, 0.0); })},
        {&Get_Temperature, &Put_Temperature},
        {&Get_Delta_T, &Put_Delta_T},
        {&Get_Pressure, &Put_Pressure},
        {&Get_Delta_P, &Put_Delta_P},
        {&Get_Heat_Rate, &Put_Heat_Rate},
        {&Get_Power, &Put_Power},
        {&Get_Liq_Vol_Rate, &Put_Liq_Vol_Rate},
        {&Get_Vap_Vol_Rate, &Put_Vap_Vol_Rate},
        {&Get_Liq_Den, &Put_Liq_Den},
        {&Get_Vap_Den, &Put_Vap_Den},
        {F([](double v) { return v * previousHeatRatePerDeltaT(); }),
         F([](double v) { return v / previousHeatRatePerDeltaT(); })},
        {F([](double v) { return Get_Mass_Heat(v, 0.0); }),
         F([](double v) { return Put_Mass_Heat(v, 0.0); })},
        {&Get_Visc, &Put_Visc},
        {&Get_TC, &Put_TC},
        {&Get_SurfTen, &Put_SurfTen},
        {&Get_Area, &Put_Area},
        {&Get_Length, &Put_Length},
        {&Get_Diameter, &Put_Diameter},
        {&Get_Liq_Vol, &Put_Liq_Vol},
        {&Get_HTC, &Put_HTC},
        {},
    }};
    return table;
}

} // namespace

double previousVarShow(double value, short code)
{
    return tav::convertByQuantityCode(previousConverters(), value, code, true);
}

double previousVarPut(double value, short code)
{
    return tav::convertByQuantityCode(previousConverters(), value, code, false);
}

} // namespace vq4

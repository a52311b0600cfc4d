// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// What a column takes in and gives out besides its streams, as its solver states it: the
/// stripping steam it is fed from its own input, the products it draws into no outlet (a side
/// draw or decanted water without a stream), what its reactions form, the heat its condenser,
/// reboiler, heaters, pumparounds and walls add, and the span of its own stage pressures. The
/// judgement of the column's answer (services/network/UnitInvariants.h) closes its balances over
/// its streams and these accounts.
#pragma once

#include "engine/records.h"

#include <string>
#include <vector>

namespace tav {

/// The accounts of one column after its last calculation (flows lbmol/h, enthalpy flows and heat
/// Btu/h, pressures psia).
struct ColumnAccounts
{
    std::vector<double> enters; ///< component flows fed without a stream (stripping steam)
    std::vector<double> leaves; ///< component flows drawn into no outlet stream
    std::vector<double> formed; ///< component flows the column's reactions form (below 0: use)
    double enthalpyIn = 0.0;    ///< the enthalpy of what `enters` holds
    double enthalpyOut = 0.0;   ///< the enthalpy of what `leaves` holds
    double heat = 0.0;     ///< all heat added: condenser, reboiler, heaters, pumparounds, walls
    std::string heatNames; ///< what `heat` sums ("condenser -1.2e6, reboiler 1.3e6")
    double lowestPressure = 0.0; ///< the lowest and the highest of its stage pressures
    double highestPressure = 0.0;
    bool reacting = false; ///< its reactions make and use components (energy judged with atoms)
    /// A liquid product the column pumps to a pressure of its own: the product's outlet position
    /// (0 the first outlet), the pressure it leaves at and the stage pressure it was drawn at.
    struct Pumped
    {
        int outlet = 0;
        double pressure = 0.0;
        double from = 0.0;
        double work = 0.0; ///< its work [Btu/h]
    };
    std::vector<Pumped> pumped;
    /// A stage the column solves at vapour-liquid equilibrium by the job's own models (no
    /// efficiency, rate model, second liquid or stage model of its own): its number (1 the
    /// top), temperature [R], pressure [psia] and liquid and vapour mole fractions.
    struct Stage
    {
        int number = 0;
        double t = 0.0;
        double p = 0.0;
        std::vector<double> x, y;
    };
    std::vector<Stage> stages;
    /// One stage of the solved profile as the column passes it on, for the energy balances of
    /// its stages: temperature of its vapour and of its liquid [R] (a subcooled condenser's
    /// liquid leaves below its stage), pressure [psia], the liquid and vapour component flows
    /// it passes on [lbmol/h], the enthalpy fed to it and the heat added [Btu/h], and its side
    /// draws as shares of the phase passed on.
    struct StageHeat
    {
        double t = 0.0, tl = 0.0, p = 0.0;
        std::vector<double> l, v;
        double enthalpyIn = 0.0;
        double liquidDraw = 0.0, vapourDraw = 0.0;
    };
    std::vector<StageHeat> profile; ///< every stage, the top first (empty: none judged)
    /// The stages (1 the top) whose energy balance over the liquid from the stage above, the
    /// vapour from the one below, its feeds, heat and draws is judged: equilibrium stages
    /// between two others that exchange nothing else (no pumparound, decant or second liquid).
    std::vector<int> heatStages;
    /// A feed stream as the column takes it: the feed's pressure and the stage it enters (1 the
    /// top) with that stage's pressure [psia].
    struct Fed
    {
        double pressure = 0.0;
        int stage = 0;
        double stagePressure = 0.0;
    };
    std::vector<Fed> feeds;

    /// Counts a product drawn into no stream: its component flows and its enthalpy flow.
    void leave(const std::vector<double>& flows, double enthalpy);
    /// Counts a feed without a stream.
    void enter(const std::vector<double>& flows, double enthalpy);
    /// Adds a heat the column states, with its name.
    void add(const char* name, double q);
    /// Counts an equilibrium stage (number, temperature, pressure) of `c` components by its
    /// liquid and vapour component flows, `liquid(i)` and `vapour(i)`: its mole fractions; a
    /// stage without both phases is left out.
    template <class Liquid, class Vapour>
    void addStage(int number, double t, double p, int c, Liquid liquid, Vapour vapour)
    {
        double L = 0.0, V = 0.0;
        for (int i = 0; i < c; ++i) {
            L += liquid(i);
            V += vapour(i);
        }
        if (!(L > 1e-9) || !(V > 1e-9))
            return;
        Stage st;
        st.number = number;
        st.t = t;
        st.p = p;
        for (int i = 0; i < c; ++i) {
            st.x.push_back(liquid(i) / L);
            st.y.push_back(vapour(i) / V);
        }
        stages.push_back(std::move(st));
    }
    /// Counts the pump of a liquid product (outlet position `outlet`) from the stage pressure
    /// `from` to `pressure`, its work the rise of the product's enthalpy; the run's warnings say
    /// that `unit` pumps it (no machine of the flowsheet does).
    void pump(const std::string& unit,
              const char* name,
              int outlet,
              double from,
              double pressure,
              double work);
};

/// Stores the accounts of column `unit` (replacing those of its earlier calculation).
void recordColumnAccounts(short unit, ColumnAccounts accounts);
/// Pumps the liquid product in outlet slot k of the column being calculated (`unitId`, named
/// `unit` in messages) from its stage pressure to `pressure`, when that lies above: its work is
/// the reversible one, the integral of v dP along the liquid's isentrope; the product leaves with
/// the stage liquid's enthalpy plus that work, a liquid at the temperature that enthalpy gives at
/// the new pressure. The work is counted among the column's accounts as the pump's (`name`).
void pumpColumnProduct(
    short unitId, const std::string& unit, int k, double pressure, const char* name);
/// Forgets them: a column calculation that starts has none until it records its own.
void forgetColumnAccounts(short unit);
/// The accounts of column `unit` from its last calculation; null when it recorded none.
const ColumnAccounts* columnAccounts(short unit);
/// The same, to amend after they were recorded (a duty a utility stream then carries).
ColumnAccounts* amendColumnAccounts(short unit);

/// A feed at `feedPressure` [psia] cannot enter a stage at `stagePressure`: it lies below it by
/// more than a tenth, and a column pumps no feed.
bool feedBelowStage(double feedPressure, double stagePressure);

/// The judgement of a column's answer over its streams and its accounts: each component's flow
/// in and formed is its flow out (within the flow tolerance of that component's own flow); the
/// outlets' enthalpy less the inlets' is the heat the column states; no outlet leaves above the
/// highest feed by more than the column's own span of stage pressures, but a product the column
/// pumps, which leaves liquid at the pressure it was pumped to; no feed enters a stage above its
/// own pressure by more than a tenth (a column pumps no feed); each equilibrium stage its
/// accounts list holds its liquid at its bubble point by the job's models (the sum of K x is 1
/// at the stage's temperature and pressure); each stage its accounts list for its heat closes
/// its energy balance by the job's enthalpies. `energy` and `pressure`
/// say which of the last two the unit type's line asks. Appends what is broken to `broken`.
void judgeColumn(const EBUFFER& e,
                 const std::vector<std::pair<short, SBUFFER>>& in,
                 const std::vector<std::pair<short, SBUFFER>>& out,
                 bool energy,
                 bool pressure,
                 std::vector<std::string>& broken);

} // namespace tav

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The ranges within which the property models of a run hold: one table, built for the job's
/// components from their database records (each correlation's lower and upper temperature, the
/// triple and critical points) and from each model's own bounds (the liquid volume
/// correlations' reduced temperature, the compressed-liquid terms, the steam formulation). The
/// models consult it; beyond an end a row says whether the model hands over to one that holds
/// there, warns once a run for its component and property, or stops the calculation.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tav {

/// The quantity a row of the range table bounds.
enum class RangeProperty : unsigned char
{
    IdealGasCp,       ///< a component's ideal-gas heat capacity correlation, temperature [K]
    LiquidViscosity,  ///< a component's liquid viscosity correlation, temperature [K]
    VapourPressure,   ///< a component's vapour pressure, from its triple to its critical point [K]
    LiquidVolume,     ///< the liquid volume correlations, the liquid's reduced temperature [-]
    CompressedWaterT, ///< liquid water's compression (IAPWS-IF97 region 1), temperature [K]
    CompressedWaterP, ///< liquid water's compression (IAPWS-IF97 region 1), pressure [MPa]
    SteamT,           ///< the steam formulation (IAPWS-IF97), temperature [K]
    SteamP,           ///< the steam formulation (IAPWS-IF97), pressure [MPa]
    SteamHotP,        ///< IAPWS-IF97 region 5, above 1073.15 K, pressure [MPa]
    VapourViscosity,  ///< a component's vapour viscosity correlation, temperature [K]
    LiquidConductivity, ///< a component's liquid thermal conductivity correlation, temperature [K]
    SurfaceTension,     ///< a component's surface tension correlation, temperature [K]
    VapourConductivity, ///< a component's vapour thermal conductivity correlation, temperature [K]
    HeatOfVaporisation, ///< a component's heat of vaporisation correlation, temperature [K]
    LiquidHeatCapacity, ///< a component's liquid heat capacity correlation, temperature [K]
    LiquidDensity,      ///< a component's liquid density correlation, temperature [K]
    LiquidPhase,        ///< a component's liquid, from its melting point, temperature [K]
    /// a compressed liquid's volume as it hands over to the equation of state's dense root: the
    /// factor [-] by which its expansion with temperature departs from the equation's own
    LiquidVolumeExpansion,
    /// the liquid volume of a liquid holding a gas dissolved above the gas's critical
    /// temperature against the equation of state's account of that gas: the fraction [-] by
    /// which its volume departs from the solvent's volume with the gas added as the equation adds
    /// it (dissolvedGasJudgement)
    DissolvedGasVolume,
    /// a compressed liquid's heat capacity as its pressure term fades from the liquid volume's
    /// into the equation of state's: the fade's part of the heat capacity over the whole [-]
    /// (pressureTermFadeJudgement)
    LiquidPressureTermFade,
    /// a solid's density correlation, temperature [K]: a row of no range (`lo` above `hi`) for
    /// one of the job's solids that the database gives none, whose volume is then its liquid's
    SolidDensity,
    /// the job's liquid density model, which adds its components' pure-liquid volumes (or takes
    /// a hydrocarbon liquid's corresponding states), over the liquids it was made for: the share
    /// [-] of an aqueous liquid's lesser side, its water or its polar components together
    /// (aqueousPolarShare), whose volumes do not add
    AqueousPolarLiquid,
    /// a compressed liquid's viscosity from its low-pressure value by Lucas's pressure
    /// correction, pressure [MPa]: to the pressure at which the correction's rise falls a tenth
    /// short of measured ones (compressedLiquidViscosityLimit)
    CompressedLiquidViscosity,
};

/// The number of properties the table bounds.
constexpr std::size_t RangePropertyCount = 23;

/// What a model does with a state beyond one end of its row.
enum class RangeBeyond : unsigned char
{
    Within,   ///< the state lies within the row (or within its margin)
    HandOver, ///< another model, named by the row, holds there and takes the state
    Warn,     ///< the model's value is kept, and the run warns once for the row
    Error,    ///< no model holds: the calculation stops
};

/// One row of the range table.
struct PropertyRange
{
    RangeProperty property;
    short component; ///< the job's position of the component; -1 for a model's row
    double lo, hi;   ///< the range's ends, in the unit of the property
    /// How far past an end the model's value still stands for the one asked for (a held heat
    /// capacity moves little just below its range): beyond it the row's action is taken.
    double margin;
    RangeBeyond below, above;
    const char* handsTo; ///< the model that holds beyond a HandOver end, or nullptr
};

/// The property's text as the run's messages name it ("ideal-gas heat capacity").
const char* rangePropertyName(RangeProperty p);
/// The unit of the property's ends ("K", "MPa"; "" for a reduced temperature).
const char* rangePropertyUnit(RangeProperty p);

/// The job's table, built at its first use after the job's components were loaded.
const std::vector<PropertyRange>& propertyRanges();

/// The row of property p of component i (of the model for -1), nullptr where it has none.
const PropertyRange* propertyRange(RangeProperty p, short i = -1);

/// The action of the end of p's row for component i that x lies beyond, past the row's margin,
/// or Within (and Within where there is no row); writes nothing.
RangeBeyond beyondRange(RangeProperty p, short i, double x);

/// Consults the row of p for component i at x (in the row's unit): the action of the end it is
/// beyond, past the row's margin, or Within. A Warn end is written once a run per component
/// and property, naming them, the state and the range, to the message window and the run's
/// warnings (ErrSum.Txt).
RangeBeyond consultRange(RangeProperty p, short i, double x);

/// The lowest temperature [K] at which a liquid holding component i at the activity x (its mole
/// fraction in an ideal solution) is still a liquid by the row of its liquid phase, past the
/// row's margin; 0 where i has no row. A pure liquid freezes at its melting point; a solution
/// holds a component down to the temperature at which its solid's fugacity, by the heat of
/// fusion, is x of its pure liquid's: Tm / (1 - R ln x / dS), dS the component's entropy of
/// fusion from its published heat of fusion where the program lists one (the database's
/// components but a few), else the lowest of the database's components, so that it is no higher
/// than any real component's. The melting point is meltingPointAt's at the pressure P [psia] (0:
/// one atmosphere). Water and carbon dioxide, judged on their
/// activity against their own solid, keep a numerical allowance below it (0.05 K and a tenth of the
/// depression); the other components, judged on their share as an ideal solution, the row's
/// numerical allowance (0.05 K) and half the ideal depression besides, up to 2 K in all (the
/// activity coefficient ideal solubility leaves out): a pure liquid stands only 0.05 K below its
/// melting point.
double lowestLiquidTemperature(short i, double x, double P = 0.0);

/// Component i's melting point [K] at P [psia] (0: one atmosphere): water's on its ices' published
/// melting lines (IAPWS 2011), carbon dioxide's on its own (Span and Wagner 1996), each from its
/// triple point; a dozen others' on their published lines (methane, ethane, propane, the butanes
/// and pentanes, nitrogen, argon, ethylene, methanol, cyclohexane), risen from the database's
/// one-atmosphere point; any other's the least of its Clausius-Clapeyron estimates from its heat
/// of fusion and liquid volume, or the database's at one atmosphere where it has no heat of
/// fusion (nameRangeWarnings warns of a liquid between that and the most it may be); 0 where it
/// has none.
double meltingPointAt(short i, double P);

/// Why a stream of these component flows [lbmol/h] at T [R], P [psia] and vapour fraction vf
/// holds no liquid that can be: a component of its liquid (its whole flow when it is liquid,
/// the liquid of a flash at T and P when it is two phases) below the lowest temperature at
/// which that liquid holds it at its activity there by the job's models (its fugacity over its
/// pure liquid's: water in a liquid that would split off a watery one stands at about its pure
/// liquid's, whatever its share), where it would be solid and no model of the program holds. The
/// text names the component, its share (and its activity where it differs), the state and that
/// temperature in the job's units;
/// empty when the liquid can be (or the stream has no liquid, or the job has electrolytes,
/// whose dissolved salts lower the freezing point beyond the bound).
std::string frozenLiquidFault(const float* flows, double T, double P, double vf);

/// True for a component (by database id) that mixes with water in all proportions at 25 C, by
/// the published aqueous solubilities: the light alcohols, glycols, 1,4-butanediol and glycerol,
/// acetone, acetaldehyde, formaldehyde, acetic, propionic, butyric and acrylic acid,
/// acetonitrile, dimethyl sulfoxide, dimethylformamide and dimethylacetamide, tetrahydrofuran,
/// 1,4-dioxane, ethylene oxide, pyridine, sulfolane, the ethanolamines, ethylamine,
/// diethylamine, ethylenediamine and diethylenetriamine, hydrogen cyanide, hydrogen peroxide and
/// nitric acid.
bool mixesWithWaterInAllProportions(short databaseId);

/// True for a component (by database id) that goes largely with water: one that mixes with it
/// in all proportions (mixesWithWaterInAllProportions), or of which water dissolves some 20 g or
/// more in 100 at 20 to 25 C by the published solubilities (ammonia, methylamine and
/// trimethylamine, diisopropanolamine, hydrogen chloride and iodide, ethylene and propylene
/// carbonate, propylene oxide, methylal, propanal, methyl formate and acetate, methyl ethyl
/// ketone). Free water set apart pure is far from pure beside any of them: the data check's
/// list of the components it warns of.
bool goesLargelyWithWater(short databaseId);

/// The share [-] of the lesser side of a liquid of these component flows that holds water beside
/// components that mix with it in all proportions (mixesWithWaterInAllProportions, and ammonia,
/// whose liquid does so under its vapour pressure), whose volumes do not add: the water's or
/// those components' together, whichever is less; in `polar` the job's position of the largest
/// of them (-1: none). 0 for a liquid without water or without such a component, and for one
/// of electrolytes.
double aqueousPolarShare(const float* flows, short* polar = nullptr);

/// Drops the table and the run's warnings of it (at the data check and at job shut-down).
void clearPropertyRanges();

/// While on (a steady or dynamic run, from its data check on), consultRange keeps a Warn end it
/// meets unwritten: a flash's trials, a search's brackets, a vessel's iterations and a report's
/// phase points reach states no stream has. The run's judgement of its outlets names those an
/// outlet's state lies beyond (nameRangeWarnings), a dynamic run's end of each step those of its
/// streams and holdups, its summary and report those of any stream (nameRangeWarningsOfStreams);
/// the rest are never written. Off, consultRange writes at once.
void deferRangeWarnings(bool on);

/// True while a Warn end met under the deferral waits for a state that lies beyond it.
bool rangeWarningsPending();

/// While it lives, consultRange keeps a Warn end it meets unwritten, as a steady run does: for
/// the evaluations at states of a component's data, not of a stream (the reference enthalpies
/// at the normal boiling points when the components load). On leaving, the deferral is as it
/// was; a kept warning outside a deferring run is dropped, within one it stays kept, to be
/// named only where a stream's state lies beyond.
class RangeWarningsKept
{
public:
    RangeWarningsKept();
    ~RangeWarningsKept();
    RangeWarningsKept(const RangeWarningsKept&) = delete;
    RangeWarningsKept& operator=(const RangeWarningsKept&) = delete;

private:
    bool m_was;
};

/// Before a steady run's verdict, at its summary and after its report: nameRangeWarnings for
/// every stream of the job that has a flow. The rest (states no stream has) stay unwritten, and
/// the warnings of a stream that ends not calculated are taken back (forgetStreamRangeWarnings).
void nameRangeWarningsOfStreams();

/// Writes each Warn end kept while deferring that the state of a stream of these component
/// flows [lbmol/h] at T [R] and P [psia] lies beyond, for a component it holds, once a run per
/// component and property: the row's warning at the stream's state, naming the stream
/// ("... outside its range 200 to 1000 K. Stream 2 (an outlet of unit 1) lies there."). The rows
/// of the liquid's properties are judged only of a stream holding liquid (`holdsLiquid`): a
/// model may reach its liquid at a gas's state, which is no state a stream has. A stream all
/// liquid (`allLiquid`) has its density judged against the row of the liquid volume's
/// expansion (liquidExpansionJudgement) whatever was kept: beyond it the warning names the
/// stream, its state and density, once a run for the stream; so is its volume against the row of
/// a dissolved gas's volume (dissolvedGasJudgement), whose warning names the stream, its state,
/// its density and the equation of state's account of it. A stream holding liquid whose liquid
/// holds a component without a published melting line between the least and the most its
/// freezing point at P may be (meltingPointAt) is warned of once a run per component, naming the
/// stream, the component and its share, the state and that span: it may be solid.
void nameRangeWarnings(const float* flows,
                       double T,
                       double P,
                       const std::string& stream,
                       bool holdsLiquid = true,
                       bool allLiquid = false);

/// Takes back the warnings nameRangeWarnings (and judgeModelRanges) wrote naming stream `stream`
/// (by its words "stream <id>"): the stream ends not calculated (an outlet of a unit that failed
/// after its outlets were judged), so the state they describe is none the run has. Their rows wait
/// again for a stream whose state lies beyond them.
void forgetStreamRangeWarnings(short stream);

} // namespace tav

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The ranges within which the job's K-value and enthalpy models hold: one row a model code a job
/// can select, from the model's published range or the data it was fitted to (temperature,
/// pressure, reduced states), each end with its action. A run judges every outlet stream it
/// leaves against the rows of the job's two models: beyond a Warn end it warns once a run for
/// the model and end, naming the stream, its state and the range; beyond an Error end the
/// stream is no answer.
#pragma once

#include "engine/props/PropertyRanges.h"

#include <functional>
#include <string>
#include <vector>

namespace tav {

/// The family of a model's code.
enum class ModelFamily : unsigned char
{
    KValue,   ///< the job's K-value model (the first code of `model`)
    Enthalpy, ///< the job's enthalpy model (the second code)
    /// the electrolyte method of a job with species (its electrolyte file's method: 0 Pitzer,
    /// 1 and 3 electrolyte NRTL, 2 ideal), judged on a liquid that holds water
    Electrolyte,
    /// the conversion of an assay's ASTM D86 curve to its TBP curve (`assay methods`, its third
    /// code: 0 segment differences, 1 the point correlation, 2 the 1994 correlation), judged on
    /// the D86 temperatures entered
    Distillation,
    /// the distillation tests whose curves an assay enters or a report shows, by the assay
    /// curve's type (2 ASTM D1160 at 10 mmHg, 5 ASTM D1160 at its own pressure, 7 ASTM D2887),
    /// judged on the test's temperatures by the test's own scope
    DistillationTest,
};

/// One row of the models' range table. A bound of 0 is none.
struct ModelRange
{
    ModelFamily family;
    short code;
    const char* name; ///< as the messages name the model ("Grayson-Streed")
    double loK, hiK;  ///< temperature [K]
    double hiMPa;     ///< pressure [MPa]
    /// Reduced temperature and pressure over the molar means of the critical constants of the
    /// stream's components (of its liquid where `liquidOnly`).
    double loTr, hiTr, hiPr;
    bool liquidOnly; ///< the reduced temperature bounds a liquid: judged where the stream has one
    RangeBeyond belowT, aboveT, aboveP;
    const char* basis; ///< where the range comes from
    /// The reduced temperature bounds a liquid judged only where the stream is all liquid: the
    /// light gases of a mixed stream's vapour would lower its molar means below its liquid's.
    bool allLiquid = false;
    /// The critical temperature [K] of the heaviest component the model's parameters were
    /// fitted to: a stream holding at least 0.1 % of a component whose critical temperature lies
    /// above it is beyond the row, the component named (a warning); 0 for no such bound.
    double heaviestTcK = 0.0;
    /// The largest dipole moment [debye] of the components the model's parameters were fitted
    /// to: a stream holding at least 0.1 % of a more polar component (an alcohol, ammonia,
    /// water) is beyond the row, the component named (a warning); 0 for no such bound.
    double polarDebye = 0.0;
    /// The dipole moment [debye] from which a component beside water makes a pair the model's
    /// one-fluid mixing describes only with the pair's own k_ij: a stream with a liquid holding
    /// at least 0.1 % of water and of such a component (an alcohol, a ketone, ammonia) whose pair
    /// with water the job gives no k_ij is beyond the row, the pair named (a warning); 0 for no
    /// such bound.
    double waterPairDebye = 0.0;
    /// The liquid's components below their critical temperatures: the model's liquid standard
    /// state is a component's vapour pressure, which above its critical temperature runs on past
    /// the end of its liquid, an extrapolation the model's pairs were never fitted to (Henry's
    /// law stands in only for a component of known Henry's constants). A stream with a liquid
    /// holding at least 0.1 % of a component above its critical temperature that takes no
    /// Henry's law is beyond the row, the component named (a warning).
    bool subcriticalLiquid = false;
    /// Where the three-phase option keeps water in the model's liquids (no free water), the pair
    /// of water and any component (of any dipole moment, hydrocarbon or not) without its k_ij is
    /// beyond the row: the two liquids' mutual solubilities are the one-fluid mixing's at k_ij
    /// 0, which no measured value stands behind (carbon disulfide in water 6 times, water in
    /// carbon tetrachloride some 40 times the published). Judged as waterPairDebye is.
    bool waterLiquidsPairKij = false;
    /// The most (a fraction) by which the equation's saturation pressure of a component alone may
    /// depart from the component's own vapour-pressure correlation (the databank's, within the
    /// temperatures it was fitted over): a stream whose liquid or vapour, beside the other phase
    /// or at its bubble or dew point, holds at least 1 % of a component departing further at
    /// the stream's temperature is beyond the row, the component named with the departure (a
    /// warning); 0 for no such bound.
    double vapourPressureDeparture = 0.0;
    /// The model's parameters of the program's files are fitted to vapour-liquid data (the
    /// pairs of the interaction-parameter files, regressions of vapour-liquid equilibria that
    /// record neither the data of a pair nor its temperatures; UNIFAC's vapour-liquid groups): a
    /// unit's answer of two liquids in equilibrium whose two main components' pair rests on
    /// them, or on no parameters at all, is beyond the row, the pair named (a warning). A pair
    /// of the user's own (a job's `nrtl` line, a pool, work or job copy of the file) is the
    /// user's fit and is not judged.
    bool vapourLiquidPairs = false;
    /// The most (a fraction) by which an enthalpy model's liquid heat capacity of a component
    /// alone at the stream's state may depart from the component's own (the databank's liquid
    /// heat capacity correlation, which the latent-heat model takes; without one the
    /// corresponding states' of Rowlinson and Bondi): a stream whose liquid, a tenth or more of
    /// it, holds a tenth or more of a component departing further is beyond the row, the
    /// component named with the two heat capacities (a warning); 0 for no such bound. The cubic
    /// equations' liquid is the ideal gas less the departure of a one-fluid equation, which
    /// misses the heat a hydrogen-bonded liquid takes to break its bonds as it warms.
    double liquidCpDeparture = 0.0;
    /// The most (a fraction) by which the model's compressibility factor of a quantum gas
    /// (hydrogen, helium), whose light molecules' zero-point motion widens their repulsion beyond
    /// what the corresponding states of the heavier gases give, may depart from the gas's own by
    /// its published second and third virial coefficients (Z = 1 + B rho + C rho^2, where C rho^2
    /// stays within 0.06): a stream of half or more of such a gas, half or more of it vapour, at
    /// a state departing further is beyond the row, the gas named with the two factors (a
    /// warning): its density and its Joule-Thomson effect (a valve's let-down temperature) are off
    /// with it. 0 for no such bound.
    double quantumGasZDeparture = 0.0;
};

/// Where the parameters of an activity model's pair of components come from.
enum class PairSource : unsigned char
{
    Program, ///< the program's own files (or the model's vapour-liquid group parameters)
    Own,     ///< the user's own (a job's line, a pool, work or job copy of the file)
    None,    ///< no parameters: the model takes the pair as 0
};

/// A calculated liquid outlet of a unit.
struct UnitLiquid
{
    short stream;       ///< the stream's id
    const float* flows; ///< component flows [lbmol/h]
    double T, P;        ///< [R], [psia]
};

/// A component of the job outside the system a K-value model was built for.
struct OutsideModelSystem
{
    short position;     ///< the component's position in the job
    std::string model;  ///< the model's short name ("TEG")
    std::string system; ///< the components the model describes, in words
    std::string taken;  ///< what the model takes for it instead ("takes its K-value by ...")
};

/// The job's components that its K-value model, built for a given system, holds no data for:
/// polar ones (a dipole moment above 1 debye, above hydrogen sulfide's 0.97, the most polar of
/// the light gases, so neither a hydrocarbon nor a light gas) that the model's own data do not
/// describe. The glycol dehydration model (TEG) describes water beside triethylene glycol and takes
/// any other component (water without the glycol too) by Raoult's law; the amine, Henry's-law and
/// sour-water models water, the acid gases, ammonia, the amines and gases of Henry's constants, any
/// other component at the hydrocarbon model's K-value; the aqueous partial pressures water, their
/// solute and gases of Henry's constants; ESSO's charts are those of hydrocarbons (water set aside
/// as free water apart); the regular solution and Flory-Huggins are theories of non-polar liquids.
/// Empty for the other models.
std::vector<OutsideModelSystem> componentsOutsideModelSystem();

/// Every row, one a code of each family that a job can select.
const std::vector<ModelRange>& modelRanges();

/// The row of the code in the family; nullptr where it has none.
const ModelRange* modelRange(ModelFamily family, short code);

/// The codes of each family that a job can select (a job's description takes them: docs/jobs.md).
std::vector<short> selectableModelCodes(ModelFamily family);

/// Judges a stream of these component flows [lbmol/h] at T [R], P [psia] and vapour fraction vf
/// against the rows of the job's K-value and enthalpy models (and of its electrolyte method where
/// the job has species and the stream a liquid holding water): beyond a Warn end writes, once a
/// run for the model and end, "Warning: <stream> at <T> K and <P> MPa lies beyond the range of
/// the <family> model <name> (<range>, <basis>); its values are kept." to the message window and
/// the run's warnings. Returns the text of an Error end it lies beyond (empty for none).
std::string
judgeModelRanges(const float* flows, double T, double P, double vf, const std::string& stream);

/// Judges the liquid outlets of unit `unit` (its words, "DEC") against the row of the job's
/// K-value model where the row's parameters are vapour-liquid fits (vapourLiquidPairs): two of
/// them at one temperature and pressure whose activities x_i gamma_i agree (two liquids in
/// equilibrium by the model, as a decanter gives them), and with `wholeLiquids` (the
/// three-phase option, whose flash gives its two liquids as one outlet) one the model's
/// liquid-liquid stability test splits, are the unit's two liquids. Where the pair of the split's
/// two main components (the largest of each liquid) is of PairSource::Program or ::None by
/// `source` (positions i < j), writes, once a run for the unit and pair, "Warning: streams <a>
/// and <b> (outlets of unit <unit>) at <T> K and <P> MPa split two liquids beyond the range of
/// the K-value model <name> (...) by its pair <i> and <j> ...; its values are kept." to the
/// message window and the run's warnings.
void judgeLiquidSplits(const std::vector<UnitLiquid>& liquids,
                       const std::string& unit,
                       bool wholeLiquids,
                       const std::function<PairSource(short i, short j)>& source);

/// Judges a D86 temperature [K] against the row of the D86-TBP conversion `method` (the job's
/// `new_api`): beyond either end returns "its D86 temperature <T> K lies beyond the range of the
/// distillation model <name> (<range>; <basis>)", within (or without a row) an empty text. A
/// column target computed through the conversion beyond its range is no target met.
std::string d86BeyondConversion(double d86K, short method);

/// Judges a D86 curve of n points [R] made by the conversion `method` (a stream's curve in a
/// report): its lowest and highest points beyond the row's ends warn, once a run for the
/// conversion and end, "Warning: <what>: its D86 temperature ... ; its values there are
/// extrapolated." to the message window and the run's warnings.
void warnD86Conversion(const std::string& what, const float* d86R, int n, short method);

/// Judges a distillation test's curve of n points [R] (the assay curve type `test`: 2 or 5 ASTM
/// D1160, 7 ASTM D2887) against the test's row: its highest point beyond the row's top warns,
/// once a run for the test, "Warning: <what>: its <test> temperature <T> K lies beyond the range
/// of the distillation test <name> (<range>; <basis>); its values there are extrapolated." to
/// the message window and the run's warnings.
void warnDistillationTest(const std::string& what, const float* tempsR, int n, short test);

/// Takes back the warnings judgeModelRanges wrote naming stream `stream` (by its words
/// "stream <id>"): the stream ends not calculated (an outlet of a unit that failed after its
/// outlets were judged, a trial's state), so the state they name is none the run has. Their ends
/// may warn again of a stream whose state lies beyond them.
void forgetStreamModelRangeWarnings(short stream);

/// Forgets the run's warnings of the table (at the data check and job shut-down).
void clearModelRangeWarnings();

} // namespace tav

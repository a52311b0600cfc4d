// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The domain of every unit parameter a calculation reads: the program's tables of the
/// parameters beside the label files (data/labels/inputs.txt) and of the quantities and domains
/// (data/labels/domains.txt), and the test of a unit record against them that the data check and
/// tavjob make before anything is calculated.
#pragma once

#include <map>
#include <string>
#include <vector>

struct EBUFFER;
struct SS_LAB;

namespace tav::checks {

/// One part of a domain: a range (an end open or closed) or one value (both ends the same).
struct DomainPart
{
    double low = 0.0, high = 0.0;
    bool lowOpen = false, highOpen = false;
    /// Above 0: the end is the value of that parameter of the unit plus the shift ("p2",
    /// "p51-1"): a stage within the column's stages, a first stage before the last;
    /// ComponentCountEnd: the job's number of components ("nc"), a component's position.
    int lowRef = 0, highRef = 0;
    double lowShift = 0.0, highShift = 0.0;
};

/// The end of a range that is the job's number of components ("nc").
inline constexpr int ComponentCountEnd = 1000;

/// The values a parameter may hold, as the table writes them ("0|[1,18000]").
struct Domain
{
    std::vector<DomainPart> parts;
    std::string text;
    /// The ends that are parameters' values hold a unit's values (resolved()).
    bool isResolved = false;
    /// Whether v lies in one of the parts (never for a value that is not finite).
    bool contains(double v) const;
    /// Whether 0 alone is a part: the parameter's "not given".
    bool zeroNotGiven() const;
    /// Whether an end is another parameter's value: the domain of a unit is then resolved() with
    /// its record.
    bool refersToParameters() const;
    /// The domain with every end that is a parameter's value replaced by the record's value.
    Domain resolved(const float* params) const;
    /// The lowest and highest end of all parts.
    double lowest() const;
    double highest() const;
};

/// A quantity of the table: its name, engineering-unit code and default domain.
struct QuantityDomain
{
    std::string name;
    short code = 0;
    std::string unit; ///< the internal unit; empty for a plain number
    Domain domain;
};

/// A line of the table for parameters first to last of a unit type.
struct ParameterDomain
{
    int first = 0, last = 0;
    /// Above 1: the line is every step-th parameter from first ("51-211/2": the times of a table
    /// of time and value pairs), the others between them are not its.
    int step = 1;
    /// Whether the line is parameter n's (its mode aside).
    bool covers(int n) const { return n >= first && n <= last && (n - first) % step == 0; }
    std::string quantity; ///< empty: the label file's
    Domain domain;        ///< no parts: the quantity's
    int ifParameter = 0;  ///< above 0: the line holds while that parameter is one of ifValues
    std::vector<double> ifValues;
    /// Above 0: the line holds only while this parameter too is one of alsoValues ("if 2=4 28=0").
    int alsoParameter = 0;
    std::vector<double> alsoValues;
    /// Not empty: the line holds only while the unit has one of these numbers of inlets.
    std::vector<double> ifInlets;
    std::string note;
};

/// A cross-parameter rule: parameters first to last (a negative one taken as 0) add up to a value
/// of `domain` ("[0,1]": at most the whole; "(0,1e20]": one of them given at least).
struct SumRule
{
    int first = 0, last = 0;
    Domain domain;
    int ifParameter = 0;
    std::vector<double> ifValues;
    std::vector<double> ifInlets;
    std::string note;
};

/// A rule that at most one of several parameters is given (not 0): an exchanger takes one outlet
/// condition. It holds while parameter ifParameter is one of ifValues and the unit has one of
/// ifInlets inlets (where given), and not while every parameter of one of `unless` is given
/// (its `above` true: above 0), which then sets the outlet itself.
struct OneRule
{
    std::vector<int> parameters;
    int ifParameter = 0;
    std::vector<double> ifValues;
    std::vector<double> ifInlets;
    struct Given
    {
        int parameter = 0;
        bool above = false;
    };
    std::vector<std::vector<Given>> unless;
    std::string note;
};

/// A parameter that names another of the job's units or streams by its id (a ramp's target, a
/// controller's adjusted unit), with `item` the parameter of the unit that names the named
/// unit's parameter (2 to 250 judged, 0 none). It holds while parameter ifParameter is one of
/// ifValues and alsoParameter one of alsoValues; `verb` says what the unit does with what it
/// names ("writes").
struct ReferenceRule
{
    int parameter = 0;
    bool toStream = false;
    int item = 0;
    int ifParameter = 0;
    std::vector<double> ifValues;
    int alsoParameter = 0;
    std::vector<double> alsoValues;
    /// Not empty: the unit named is of one of these types ("CVAL"), the only ones that read
    /// what the unit writes into them.
    std::vector<std::string> types;
    std::string verb;
};

/// Parameters a unit type reads that its label file does not name (data/labels/inputs.txt).
struct ExtraParameter
{
    int first = 0, last = 0;
    std::string meaning;
};

/// A field of the exchanger module's data ("tube.passes"): its domain in the module's units
/// (in for diameters, pitches, spacings and nozzles, ft for lengths, percent for a cut) and what
/// it holds.
struct ModuleFieldDomain
{
    Domain domain;
    std::string note;
};

/// The domain table; each reader throws tav::Error naming the table's file and line when it
/// cannot be read or a line is wrong.
struct DomainTable
{
    std::vector<QuantityDomain> quantities;
    std::map<std::string, std::vector<ParameterDomain>> parameters; ///< by unit type code
    std::map<std::string, std::vector<SumRule>> sums;
    std::map<std::string, std::vector<OneRule>> ones;
    std::map<std::string, std::vector<ReferenceRule>> refers;
    std::map<std::string, ModuleFieldDomain> moduleFields; ///< by the field's name
    const QuantityDomain* quantity(const std::string& name) const;
    /// The first quantity of the code: that of the label files' parameters of the code.
    const QuantityDomain* quantityOfCode(short code) const;
};
const DomainTable& domainTable();

/// A value of a parameter that takes one of a set of codes, and what it means.
struct ParameterCode
{
    std::string value; ///< a whole number, or "other", "<0", ">4", "11-20" for the rest
    std::string meaning;
};
/// The codes of data/labels/codes.txt by unit type code and parameter, in the file's order.
const std::map<std::string, std::map<int, std::vector<ParameterCode>>>& parameterCodes();

/// The parameters of data/labels/inputs.txt by unit type code, in the table's order.
const std::map<std::string, std::vector<ExtraParameter>>& extraParameters();

/// What a parameter of a unit is and may hold, resolved for the unit's modes.
struct ResolvedParameter
{
    int number = 0;
    std::string label;              ///< the label file's label, or the inputs table's meaning
    const QuantityDomain* quantity; ///< never null
    const Domain* domain;           ///< never null
    std::string note;
    bool codes = false; ///< the domain is the codes of the code file
};

/// The parameters 2 to 250 that a unit of the record's type reads, ascending, each with its
/// quantity and domain for the record's modes; `labels` the type's label file. Empty for a type
/// the table does not know (a user-added one).
std::vector<ResolvedParameter> resolvedParameters(const EBUFFER& record, const SS_LAB& labels);

/// Why a stream's temperature T [R] and pressure P [psia] are no state the stream can be in:
/// outside the domains of the table's quantities "temperature" and "pressure" (their "not
/// given" 0 aside), or not finite. "" when they are inside.
std::string streamConditionFault(double T, double P);

/// How a refusal names an input of a unit and its value: "unit 1 (BREA) " + `what` + " is 1.5".
std::string namedValue(short unit, short type, const std::string& what, double v);
/// How a refusal names a parameter of a unit and its value: "unit 1 (FLTR) parameter 5
/// \"Filter area\" is -3". `label` the label file's label or the inputs table's meaning.
std::string namedParameterValue(short unit, short type, int n, const std::string& label, double v);
/// While it lives, the parameters of unit `unit` are named by these labels, parameter by number,
/// where they have one: a unit's form names them so (the field a user typed into), and its
/// checks name them as the form does.
class ParameterLabels
{
public:
    ParameterLabels(short unit, std::map<int, std::string> labels);
    ~ParameterLabels();
    ParameterLabels(const ParameterLabels&) = delete;
    ParameterLabels& operator=(const ParameterLabels&) = delete;

private:
    short m_unit;
    std::map<int, std::string> m_previous;
    short m_previousUnit;
};

/// The same with the label of parameter n of the unit type, from its label file or the inputs
/// table (none when neither names it: "unit 1 (FLTR) parameter 5 is -3").
std::string namedParameterValue(short unit, short type, int n, double v);
/// The same with the value, of an internal unit of Get_Eng_Field's code `code`, in the job's
/// unit (jobUnitText): "unit 1 (HTXR) parameter 2 \"...\" is 413.69 kPa (60 psi)".
std::string namedParameterValue(short unit, short type, int n, double v, int code);

/// Whether a unit of the record's type reads parameter n (2 to 250) in some mode, as its label
/// file and the inputs table list them: a ramp writing or a stop test watching any other one
/// acts on nothing the unit reads. True for a type the tables do not know (a user-added one).
bool readsParameter(const EBUFFER& record, int n);

/// The record's references to units and streams (the table's "refer" lines) that name none of
/// the job's, or a parameter a unit of the named one's type does not read: one text each,
/// naming the parameter. The data check and tavjob (once every unit is in place) refuse the job
/// with these texts: the unit would otherwise act on nothing and the run end as if it had.
std::vector<std::string> referenceRefusals(const EBUFFER& record);

/// Why a study's quantity (a variable, constraint or objective of an optimisation or
/// reconciliation study: class 1 a stream's property `kind`, else a unit's parameter `kind`, of
/// the id) names nothing of the job: a stream or unit the job lacks, or a parameter a unit of its
/// type does not read. "" when it is one of the job's. tavjob refuses a study statement with this
/// text: the study would otherwise vary or judge nothing and end as if it had.
std::string studyQuantityFault(short cls, short id, short kind);

/// Why a ramp's target, as the record names it, is none the ramp can write: a unit or stream the
/// job does not have, or a parameter a unit of the target's type does not read. "" when the
/// target is one of the job's, and when the ramp writes nothing in the run (`dynamic` false: a
/// steady run reads only a time table, at time 0). The data check and tavjob refuse the job
/// with this text: the ramp would otherwise write nothing and the run end as if it had.
std::string rampTargetRefusal(const EBUFFER& ramp, bool dynamic);

/// Why the target stream (parameter 4) of a stream transfer whose source kind writes it is none
/// the transfer can write: a feed of another unit, neither the transfer's inlet nor a stream
/// beyond it, that the run calculates before the transfer (that unit would never take the value
/// and be judged against a feed it never had). "" otherwise. The data check and tavjob refuse
/// the job with this text, as they refuse a ramp's target of the same kind.
std::string transferTargetRefusal(const EBUFFER& transfer);

/// Whether the tables refuse the value parameter n (2 to 250) of the record holds: a refusal of
/// domainRefusals(record, complete) names it.
bool domainRefuses(const EBUFFER& record, int n, bool complete = true);

/// Whether 0 is the "not given" of parameter n (2 to 250) of the record's type, for its modes:
/// a value computed to 0 there is no value of it, but the unit's default.
bool zeroIsNotGiven(const EBUFFER& record, int n);

/// The refusals of a unit record: one text a parameter outside its domain or rule broken, naming
/// the unit, the parameter's number and label, the value and the domain. `complete` false (a
/// record being written, which the user may complete in the unit's form) leaves out the
/// parameters whose domain is the code file's list (the type's own check names them) and the
/// rules that ask for values to be given (a sum that may not be 0), and every value of 0 (not
/// given yet: a column's stages that a later statement gives).
/// The results of the unit's modes are left out (the run writes them), but those the unit starts
/// its search from (tav::resultIsStart), which it reads as inputs, and `givenResults`: results
/// that the record's writer was given as values (a start of the unit's search at most), judged
/// against their domains as inputs are.
std::vector<std::string> domainRefusals(const EBUFFER& record,
                                        bool complete = true,
                                        const std::vector<int>& givenResults = {});

/// The refusals of the record by the table's one-of rules (an exchanger given two outlet
/// conditions), each naming the parameters given and the rule; among domainRefusals' too.
std::vector<std::string> oneRuleRefusals(const EBUFFER& record);

/// Clears to 0 ("not given") every result of the record's modes that the unit writes and does not
/// read, holding a value outside its domain or none that is finite (an edit of the job's files, a
/// failed run's trial); one text a value cleared, naming the unit, the parameter, the value and
/// the domain. The data check clears them before it judges the record (tavjob refuses such a
/// value its statement writes: no run wrote it).
std::vector<std::string> clearUnreadResults(EBUFFER& record);

/// A parameter as the parameter tables list it, whatever the unit's modes: its quantity's name
/// ("temperature", "-" for a plain number), the internal unit (empty when none) and the domain as
/// a user reads it, with the domains that hold in some modes only ("if parameter 2 is 0: ...").
struct ParameterListing
{
    std::string quantity, unit, domain;
};
/// The listing of parameter n of the type `code` (FLAS): `labelCode` and `valueKind` the label
/// file's engineering-unit code and report kind (both 0 for a parameter it does not name).
ParameterListing listParameter(const std::string& code, int n, short labelCode, short valueKind);

/// How the job shows a quantity: its unit and the value of an internal one in it. `differs`
/// false (a plain number, the default English set, or a unit the same as the internal one): the
/// internal unit is the job's.
struct ShownUnit
{
    bool differs = false;
    std::string unit;
    double (*show)(double) = nullptr;
};
/// The job's unit of the quantity `q` (its engineering-unit settings as the job has them).
ShownUnit shownUnit(const QuantityDomain& q);

/// "0 (not given) or 1 to 18000 R": a domain as a user reads it, in the internal unit `unit`.
std::string describeDomain(const Domain& domain, const std::string& unit);

} // namespace tav::checks

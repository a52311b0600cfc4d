// SPDX-License-Identifier: GPL-3.0-or-later
#include "previous/kineticfit4/RateAnalysis.h"

#include "previous/kineticfit4/RateAnalysisArchive.h"
#include "resources/sharedres/ResourceChain.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace vq4 {

using namespace ratefit;

// Holds rate measurements in two forms and turns the editable one into the one for fitting. In the
// raw form an analysis owns experiments, these own columns, and columns own segments of keyed
// points that remember their rate files, so a file's data can be joined or dropped later. Setting
// the experiments in use comes first, then SetVariableSelection, which marks the columns;
// constructing a RateRegObj from the raw analysis then keeps the used experiments and marked
// columns, with segments merged. Point keys tie together values of the same row across columns.
int RateColumnUnitCategory(int kind)
{
    // Indexed by kind: kind 3 gives 32. Kinds 0, 7 and 8 give 0, the same answer as a kind out of
    // range.
    static const int categories[] = {0, 54, 18, 32, 22, 55, 16, 0, 0};
    return kind >= 0 && kind <= 8 ? categories[kind] : 0;
}

// The ids run in step with the kinds, so kind 3 gives 32799; a kind outside 0 to 8 gives 0.
unsigned RateColumnKindNameId(int kind)
{
    return kind >= 0 && kind <= 8 ? 32796u + static_cast<unsigned>(kind) : 0u;
}

namespace {

// Copies every element of an owning list by cloning, after emptying the target.
void copyRateList(NkObList& target, const NkObList& source)
{
    target.Empty();
    for (POSITION pos = source.GetHeadPosition(); pos;) {
        const auto* object = static_cast<const NkObject*>(source.GetNext(pos));
        target.AddTail(object->Clone());
    }
}

} // namespace

// ---- RawColSegmentObj ----

TAV_IMPLEMENT_SERIAL(RawColSegmentObj, NkObject, 1)

RawColSegmentObj::RawColSegmentObj() = default;

// Keys and values pair up by index, so both start with the same length, filled with zeros.
RawColSegmentObj::RawColSegmentObj(const std::string& rateFile, int size)
    : m_rateFiles {rateFile}
    , m_keys(size, 0)
    , m_values(size, 0.0)
{}

RawColSegmentObj::RawColSegmentObj(const RawColSegmentObj& other) = default;
RawColSegmentObj& RawColSegmentObj::operator=(const RawColSegmentObj& other) = default;
RawColSegmentObj::~RawColSegmentObj() = default;

NkObject* RawColSegmentObj::Clone() const
{
    return new RawColSegmentObj(*this);
}

void RawColSegmentObj::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The order keys, values, file names is the archive layout; the reading branch must keep
        // to it.
        writeIntVector(ar, m_keys);
        writeRealVector(ar, m_values);
        writeStringList(ar, m_rateFiles);
    } else {
        readIntVector(ar, m_keys);
        readRealVector(ar, m_values);
        readStringList(ar, m_rateFiles);
    }
}

// Removes one entry of the name and leaves the points alone. The owning column decides from the
// emptied list whether the segment goes.
int RawColSegmentObj::DropRateFile(const std::string& rateFile)
{
    auto it = std::find(m_rateFiles.begin(), m_rateFiles.end(), rateFile);
    if (it == m_rateFiles.end())
        return 0;
    m_rateFiles.erase(it);
    return 1;
}

// Reads the last key as the highest, which holds while the keys ascend. The -1 for an empty
// segment lets AppendRows start numbering at 0.
int RawColSegmentObj::GetLastKey() const
{
    return m_keys.GetSize() > 0 ? m_keys[m_keys.GetSize() - 1] : -1;
}

// ---- RawColumnObj ----

TAV_IMPLEMENT_SERIAL(RawColumnObj, NkObject, 1)

RawColumnObj::RawColumnObj() = default;

RawColumnObj::RawColumnObj(const RawColumnObj& other)
    : NkObject(other)
{
    *this = other;
}

// The segments are held by pointer, so they are cloned and the two columns share none; the copy
// constructor relies on this too.
RawColumnObj& RawColumnObj::operator=(const RawColumnObj& other)
{
    // Without this test, assigning a column to itself would empty its segment list before cloning
    // from it.
    if (this == &other)
        return *this;
    m_description = other.m_description;
    m_kind = other.m_kind;
    m_unitCategory = other.m_unitCategory;
    m_units = other.m_units;
    m_component = other.m_component;
    m_independent = other.m_independent;
    m_dependent = other.m_dependent;
    m_settings = other.m_settings;
    copyRateList(m_segments, other.m_segments);
    return *this;
}

RawColumnObj::~RawColumnObj() = default;

NkObject* RawColumnObj::Clone() const
{
    return new RawColumnObj(*this);
}

void RawColumnObj::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_description;
        // Six 16-bit values in this fixed order; the reads below must follow it one by one.
        for (int v : {m_kind, m_unitCategory, m_units, m_component, m_independent, m_dependent})
            writeInt16(ar, v);
        m_settings.Serialize(ar);
        writeObjectList(ar, m_segments);
    } else {
        ar >> m_description;
        // Kind and units are read signed, so a negative code survives the file; the other four are
        // read unsigned.
        m_kind = readInt16(ar);
        m_unitCategory = readUInt16(ar);
        m_units = readInt16(ar);
        m_component = readUInt16(ar);
        m_independent = readUInt16(ar);
        m_dependent = readUInt16(ar);
        m_settings.Serialize(ar);
        readObjectList(ar, m_segments, TAV_RUNTIME_CLASS(RawColSegmentObj));
    }
}

// Sets both flags afresh, so a column missing from a list loses its earlier mark, and one found in
// both lists gets both.
void RawColumnObj::MarkVariables(const NkIntVector& kinds,
                                 const NkIntVector& components,
                                 const NkIntVector& depKinds,
                                 const NkIntVector& depComponents)
{
    auto matches = [this](const NkIntVector& k, const NkIntVector& c) {
        // A column must match kind and component at the same index. With kinds {1, 2} and
        // components {0, 3}, a column of kind 2 and component 3 matches, but kind 1 with component
        // 3 does not. Entries without a partner in the shorter list are ignored.
        const int n = std::min(k.GetSize(), c.GetSize());
        for (int i = 0; i < n; ++i)
            if (k[i] == m_kind && c[i] == m_component)
                return 1;
        return 0;
    };
    m_independent = matches(kinds, components);
    m_dependent = matches(depKinds, depComponents);
}

int RawColumnObj::DropRateFile(const std::string& rateFile)
{
    int found = 0;
    for (POSITION pos = m_segments.GetHeadPosition(); pos;) {
        // GetNext moves pos on, so the element's own position is kept here; removing it then
        // leaves pos valid for the next round.
        POSITION here = pos;
        auto* segment = static_cast<RawColSegmentObj*>(m_segments.GetNext(pos));
        if (segment->DropRateFile(rateFile)) {
            found = 1;
            // A segment may belong to several files, as AddSideBySide arranges, so it stays until
            // its last file name is gone.
            if (segment->m_rateFiles.empty()) {
                m_segments.RemoveAt(here);
                delete segment;
            }
        }
    }
    return found;
}

// Answers -1 if there are no segments or all are empty.
int RawColumnObj::GetHighestKey() const
{
    int highest = -1;
    for (POSITION pos = m_segments.GetHeadPosition(); pos;)
        highest = std::max(
            highest, static_cast<const RawColSegmentObj*>(m_segments.GetNext(pos))->GetLastKey());
    return highest;
}

// Counts keys per segment, so a key found in two segments counts twice: {0, 1} and {1, 2} give 4,
// while MergeSegments yields 3 points.
int RawColumnObj::GetPointCount() const
{
    int n = 0;
    for (POSITION pos = m_segments.GetHeadPosition(); pos;)
        n += static_cast<const RawColSegmentObj*>(m_segments.GetNext(pos))->m_keys.GetSize();
    return n;
}

void RawColumnObj::MergeSegments(NkIntVector& keys, NkVector& values) const
{
    // A lone segment is copied as it stands, without sorting or removing equal keys.
    if (m_segments.GetCount() == 1) {
        const auto* only = static_cast<const RawColSegmentObj*>(m_segments.GetHead());
        keys = only->m_keys;
        values = only->m_values;
        return;
    }
    std::vector<std::pair<int, double>> points;
    for (POSITION pos = m_segments.GetHeadPosition(); pos;) {
        const auto* segment = static_cast<const RawColSegmentObj*>(m_segments.GetNext(pos));
        // A key without a value, or the reverse, is left out.
        const int n = std::min(segment->m_keys.GetSize(), segment->m_values.GetSize());
        for (int i = 0; i < n; ++i)
            points.emplace_back(segment->m_keys[i], segment->m_values[i]);
    }
    // Stable, so that of equal keys the one met first is the one kept.
    std::stable_sort(points.begin(), points.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Segments (0, 1.5), (2, 3.0) and (2, 9.0), (1, 2.0) sort to keys 0, 1, 2, 2; dropping the
    // repeat leaves 1.5, 2.0 and 3.0. This works only because sorting has put equal keys side by
    // side.
    points.erase(std::unique(points.begin(), points.end(),
                             [](const auto& a, const auto& b) { return a.first == b.first; }),
                 points.end());
    const int n = static_cast<int>(points.size());
    // With no segments, n is 0 and both outputs are emptied, so no old contents remain.
    keys.ChangeSize(n);
    values.ChangeSize(n);
    for (int i = 0; i < n; ++i) {
        keys[i] = points[i].first;
        values[i] = points[i].second;
    }
}

// ---- RawExperimentObj ----

TAV_IMPLEMENT_SERIAL(RawExperimentObj, NkObject, 1)

RawExperimentObj::RawExperimentObj() = default;

RawExperimentObj::RawExperimentObj(int inUse,
                                   const std::string& name,
                                   NkObList& newColumns,
                                   const std::string& rateFile,
                                   int temperatureUnits,
                                   double temperature,
                                   int pressureUnits,
                                   double pressure,
                                   int volumeUnits,
                                   double volume,
                                   int constantAgitatorSpeed,
                                   double agitatorSpeed)
    : m_inUse(inUse)
    , m_name(name)
    , m_pressureUnits(pressureUnits)
    , m_pressure(pressure)
    , m_temperatureUnits(temperatureUnits)
    , m_temperature(temperature)
    , m_volumeUnits(volumeUnits)
    , m_volume(volume)
    , m_constantAgitatorSpeed(constantAgitatorSpeed)
    , m_agitatorSpeed(agitatorSpeed)
{
    // The columns go in through the same path as later additions, so the file name is recorded
    // with them.
    AddColumns(newColumns, rateFile);
}

RawExperimentObj::RawExperimentObj(const RawExperimentObj& other)
    : NkObject(other)
{
    *this = other;
}

RawExperimentObj& RawExperimentObj::operator=(const RawExperimentObj& other)
{
    if (this == &other)
        return *this;
    m_inUse = other.m_inUse;
    m_name = other.m_name;
    m_pressureUnits = other.m_pressureUnits;
    m_pressure = other.m_pressure;
    m_temperatureUnits = other.m_temperatureUnits;
    m_temperature = other.m_temperature;
    m_volumeUnits = other.m_volumeUnits;
    m_volume = other.m_volume;
    m_constantAgitatorSpeed = other.m_constantAgitatorSpeed;
    m_agitatorSpeed = other.m_agitatorSpeed;
    m_settings = other.m_settings;
    m_rateFiles = other.m_rateFiles;
    // Cloning the columns clones their segments in turn, so a copied experiment can be edited
    // without touching its source.
    copyRateList(m_columns, other.m_columns);
    return *this;
}

RawExperimentObj::~RawExperimentObj() = default;

NkObject* RawExperimentObj::Clone() const
{
    return new RawExperimentObj(*this);
}

void RawExperimentObj::Serialize(CArchive& ar)
{
    // The unit codes are -1 for "not constant": they are read back sign-extended, so that the
    // marker survives the file.
    if (ar.IsStoring()) {
        writeInt16(ar, m_inUse);
        ar << m_name;
        writeInt16(ar, m_pressureUnits);
        ar << m_pressure;
        writeInt16(ar, m_temperatureUnits);
        ar << m_temperature;
        writeInt16(ar, m_volumeUnits);
        ar << m_volume;
        writeInt16(ar, m_constantAgitatorSpeed);
        ar << m_agitatorSpeed;
        m_settings.Serialize(ar);
        writeStringList(ar, m_rateFiles);
        writeObjectList(ar, m_columns);
    } else {
        // The two flags are read unsigned and the three unit codes signed; the sequence mirrors
        // the storing branch.
        m_inUse = readUInt16(ar);
        ar >> m_name;
        m_pressureUnits = readInt16(ar);
        ar >> m_pressure;
        m_temperatureUnits = readInt16(ar);
        ar >> m_temperature;
        m_volumeUnits = readInt16(ar);
        ar >> m_volume;
        m_constantAgitatorSpeed = readUInt16(ar);
        ar >> m_agitatorSpeed;
        m_settings.Serialize(ar);
        readStringList(ar, m_rateFiles);
        readObjectList(ar, m_columns, TAV_RUNTIME_CLASS(RawColumnObj));
    }
}

// The name is added without a search, so adding columns twice from one file lists it twice.
void RawExperimentObj::AddColumns(NkObList& newColumns, const std::string& rateFile)
{
    m_columns.Append(&newColumns, 1);
    m_rateFiles.push_back(rateFile);
}

// Joins the columns of another file that cover the same rows. The first column serves as the row
// check; all refusals come before any change, so on 0 both column sets are as they were.
int RawExperimentObj::AddSideBySide(NkObList& newColumns, const std::string& rateFile)
{
    // An experiment without columns has nothing to compare, so it takes any set.
    if (!m_columns.IsEmpty()) {
        if (newColumns.IsEmpty())
            return 0;
        auto* first = static_cast<RawColumnObj*>(m_columns.GetHead());
        auto* newFirst = static_cast<RawColumnObj*>(newColumns.GetHead());
        if (first->m_segments.IsEmpty() || newFirst->m_segments.IsEmpty())
            return 0;
        auto* shared = static_cast<RawColSegmentObj*>(first->m_segments.GetHead());
        const auto* incoming = static_cast<const RawColSegmentObj*>(newFirst->m_segments.GetHead());
        // Keys and values must be exactly equal, with no tolerance for rounding. The comparison
        // covers the first segment of each first column.
        if (shared->m_keys != incoming->m_keys || shared->m_values != incoming->m_values)
            return 0;
        // The incoming first column duplicates the existing one, so it is unlinked and then
        // deleted, and the rest is added.
        newColumns.RemoveHead();
        delete newFirst;
        // The shared segment now names both files, so dropping one of them leaves it in place for
        // the other's columns.
        shared->m_rateFiles.push_back(rateFile);
    }
    AddColumns(newColumns, rateFile);
    return 1;
}

// Adds the points of another file as further rows by moving its segments to the end of the
// existing columns.
int RawExperimentObj::AppendRows(NkObList& newColumns, const std::string& rateFile)
{
    if (m_columns.IsEmpty()) {
        AddColumns(newColumns, rateFile);
        return 1;
    }
    // Columns are paired by position, and only their number is compared, so the caller must supply
    // them in the same order.
    if (newColumns.GetCount() != m_columns.GetCount())
        return 0;
    // Taken once before the loop, because the highest key grows as segments arrive and later
    // columns would be shifted further than the first. With existing keys 0 to 4 the offset is 5,
    // so new keys 0, 1, 2 become 5, 6, 7 in every column. With no points yet it is -1 + 1 = 0.
    const int offset = GetHighestKey() + 1;
    POSITION own = m_columns.GetHeadPosition();
    for (POSITION pos = newColumns.GetHeadPosition(); pos && own;) {
        auto* column = static_cast<RawColumnObj*>(newColumns.GetNext(pos));
        auto* target = static_cast<RawColumnObj*>(m_columns.GetNext(own));
        while (!column->m_segments.IsEmpty()) {
            // The segment is unlinked before it changes owner, so the two lists never hold it
            // together. The incoming column objects stay in newColumns, emptied of segments.
            auto* segment = static_cast<RawColSegmentObj*>(column->m_segments.RemoveHead());
            segment->m_keys += offset;
            target->m_segments.AddTail(segment);
        }
    }
    return 1;
}

// Asks every column, since one file normally feeds several, and answers 1 if any of them held the
// file.
int RawExperimentObj::DropRateFile(const std::string& rateFile)
{
    int found = 0;
    for (POSITION pos = m_columns.GetHeadPosition(); pos;) {
        POSITION here = pos;
        auto* column = static_cast<RawColumnObj*>(m_columns.GetNext(pos));
        if (column->DropRateFile(rateFile)) {
            found = 1;
            // Tested only after a hit: a column that loses its last segment is removed, while one
            // that was already empty stays.
            if (column->m_segments.IsEmpty()) {
                m_columns.RemoveAt(here);
                delete column;
            }
        }
    }
    return found;
}

// Takes the maximum over the columns because they may differ in length; -1 means no points at all.
int RawExperimentObj::GetHighestKey() const
{
    int highest = -1;
    for (POSITION pos = m_columns.GetHeadPosition(); pos;)
        highest = std::max(
            highest, static_cast<const RawColumnObj*>(m_columns.GetNext(pos))->GetHighestKey());
    return highest;
}

void RawExperimentObj::MarkVariables(const NkIntVector& kinds,
                                     const NkIntVector& components,
                                     const NkIntVector& depKinds,
                                     const NkIntVector& depComponents)
{
    for (POSITION pos = m_columns.GetHeadPosition(); pos;) {
        auto* column = static_cast<RawColumnObj*>(m_columns.GetNext(pos));
        if (m_inUse) {
            column->MarkVariables(kinds, components, depKinds, depComponents);
        } else {
            // An experiment out of use loses its marks, so columns selected earlier do not stay
            // marked.
            column->m_independent = 0;
            column->m_dependent = 0;
        }
    }
}

// ---- RawRateRegObj ----

TAV_IMPLEMENT_SERIAL(RawRateRegObj, NkObject, 1)

RawRateRegObj::RawRateRegObj() = default;

RawRateRegObj::RawRateRegObj(const RawRateRegObj& other)
    : NkObject(other)
{
    *this = other;
}

RawRateRegObj& RawRateRegObj::operator=(const RawRateRegObj& other)
{
    if (this == &other)
        return *this;
    // Copied here but not part of Serialize, so reading an archive leaves the path of the
    // receiving object unchanged.
    m_filePath = other.m_filePath;
    m_name = other.m_name;
    // Clones the whole tree of experiments, columns and segments; the remaining members are plain
    // assignments.
    copyRateList(m_experiments, other.m_experiments);
    m_indepKinds = other.m_indepKinds;
    m_indepComponents = other.m_indepComponents;
    m_depKinds = other.m_depKinds;
    m_depComponents = other.m_depComponents;
    m_paramNames = other.m_paramNames;
    m_paramReactions = other.m_paramReactions;
    m_paramComponents = other.m_paramComponents;
    m_initialValues = other.m_initialValues;
    m_lowerBounds = other.m_lowerBounds;
    m_upperBounds = other.m_upperBounds;
    m_settings = other.m_settings;
    return *this;
}

RawRateRegObj::~RawRateRegObj() = default;

NkObject* RawRateRegObj::Clone() const
{
    return new RawRateRegObj(*this);
}

void RawRateRegObj::Serialize(CArchive& ar)
{
    // Both directions walk the same two tables, so reading and writing cannot fall out of step.
    // The order in the tables is the archive layout: moving or inserting an entry would make
    // existing archives read wrongly.
    NkIntVector* ints[] = {&m_indepKinds, &m_indepComponents, &m_depKinds,       &m_depComponents,
                           &m_paramNames, &m_paramReactions,  &m_paramComponents};
    NkVector* reals[] = {&m_initialValues, &m_lowerBounds, &m_upperBounds};
    if (ar.IsStoring()) {
        ar << m_name;
        writeObjectList(ar, m_experiments);
        for (NkIntVector* v : ints)
            writeIntVector(ar, *v);
        for (NkVector* v : reals)
            writeRealVector(ar, *v);
        m_settings.Serialize(ar);
    } else {
        ar >> m_name;
        readObjectList(ar, m_experiments, TAV_RUNTIME_CLASS(RawExperimentObj));
        for (NkIntVector* v : ints)
            readIntVector(ar, *v);
        for (NkVector* v : reals)
            readRealVector(ar, *v);
        m_settings.Serialize(ar);
    }
}

// The list takes the pointer itself, not a clone, so the caller must not delete the object while
// it is listed.
void RawRateRegObj::AppendExperiment(RawExperimentObj* experiment)
{
    m_experiments.AddTail(experiment);
}

// Unlinks the experiment without deleting it, so the caller is then responsible for it. Answers 0
// if it is not in the list.
int RawRateRegObj::DetachExperiment(RawExperimentObj* experiment)
{
    POSITION pos = m_experiments.Find(experiment);
    if (!pos)
        return 0;
    m_experiments.RemoveAt(pos);
    return 1;
}

// Answers null when there is no experiment at the index. The index counts all experiments, in use
// or not.
RawExperimentObj* RawRateRegObj::GetExperiment(int index) const
{
    POSITION pos = m_experiments.FindIndex(index);
    return pos ? static_cast<RawExperimentObj*>(m_experiments.GetAt(pos)) : nullptr;
}

int RawRateRegObj::GetExperimentNames(std::vector<std::string>& names) const
{
    names.clear();
    unsigned position = 0;
    for (POSITION pos = m_experiments.GetHeadPosition(); pos;) {
        const auto* experiment = static_cast<const RawExperimentObj*>(m_experiments.GetNext(pos));
        // Counts named experiments too, so an unnamed one in third place gets the number 3 even if
        // it is the first without a name.
        ++position;
        if (!experiment->m_name.empty()) {
            names.push_back(experiment->m_name);
            continue;
        }
        char text[128];
        // The resource string serves as the format and must take exactly one unsigned number. A
        // text longer than 127 characters is cut to fit.
        std::snprintf(text, sizeof text, tav::res::loadString(33080).c_str(), position);
        names.emplace_back(text);
    }
    return static_cast<int>(names.size());
}

// Flags go to the experiments in list order. Surplus flags are ignored, and experiments beyond the
// last flag keep their state. Column marks are not touched, so SetVariableSelection must run again
// to bring them into line.
void RawRateRegObj::SetExperimentsInUse(const NkBOOLVector& inUse)
{
    int i = 0;
    for (POSITION pos = m_experiments.GetHeadPosition(); pos && i < inUse.GetSize(); ++i)
        static_cast<RawExperimentObj*>(m_experiments.GetNext(pos))->m_inUse = inUse[i] ? 1 : 0;
}

// Intersects the (kind, component) pairs of the experiments in use. If one offers (1, 0) and (2,
// 3) and the next (2, 3) and (4, 1), only (2, 3) remains. The result keeps the column order of the
// experiment that supplied the candidates.
int RawRateRegObj::GetCommonVariables(NkIntVector& kinds, NkIntVector& components) const
{
    std::vector<std::pair<int, int>> candidates;
    for (POSITION pos = m_experiments.GetHeadPosition(); pos;) {
        const auto* experiment = static_cast<const RawExperimentObj*>(m_experiments.GetNext(pos));
        if (!experiment->m_inUse)
            continue;
        std::vector<std::pair<int, int>> offered;
        for (POSITION c = experiment->m_columns.GetHeadPosition(); c;) {
            const auto* column = static_cast<const RawColumnObj*>(experiment->m_columns.GetNext(c));
            // Kind 0 is left out because it serves below as the mark of a rejected candidate.
            if (column->m_kind != 0)
                offered.emplace_back(column->m_kind, column->m_component);
        }
        // The first experiment in use that offers anything supplies the candidates; later ones can
        // only strike some out.
        if (candidates.empty()) {
            candidates = std::move(offered);
            continue;
        }
        for (auto& candidate : candidates)
            if (std::find(offered.begin(), offered.end(), candidate) == offered.end())
                candidate.first = 0;
    }
    std::vector<std::pair<int, int>> common;
    for (const auto& candidate : candidates)
        if (candidate.first != 0)
            common.push_back(candidate);
    const int n = static_cast<int>(common.size());
    kinds.ChangeSize(n);
    components.ChangeSize(n);
    for (int i = 0; i < n; ++i) {
        kinds[i] = common[i].first;
        components[i] = common[i].second;
    }
    return n;
}

// Stores the chosen variables in the analysis and then marks the columns of all its experiments to
// agree with them.
void RawRateRegObj::SetVariableSelection(const NkIntVector& kinds,
                                         const NkIntVector& components,
                                         const NkBOOLVector& independent,
                                         const NkBOOLVector& dependent)
{
    auto select = [&](const NkBOOLVector& flags, NkIntVector& outKinds, NkIntVector& outComps) {
        std::vector<int> k;
        std::vector<int> c;
        // The three lists are read in parallel, up to the shortest. Kinds {1, 2, 4} and components
        // {0, 3, 1} with flags {1, 0, 1} give kinds {1, 4} and components {0, 1}.
        const int n = std::min({kinds.GetSize(), components.GetSize(), flags.GetSize()});
        for (int i = 0; i < n; ++i)
            if (flags[i]) {
                k.push_back(kinds[i]);
                c.push_back(components[i]);
            }
        outKinds.ChangeSize(static_cast<int>(k.size()), k.data());
        outComps.ChangeSize(static_cast<int>(c.size()), c.data());
    };
    // Both selections must be stored before the loop below, which marks the columns from these
    // members.
    select(independent, m_indepKinds, m_indepComponents);
    select(dependent, m_depKinds, m_depComponents);
    for (POSITION pos = m_experiments.GetHeadPosition(); pos;)
        static_cast<RawExperimentObj*>(m_experiments.GetNext(pos))
            ->MarkVariables(m_indepKinds, m_indepComponents, m_depKinds, m_depComponents);
}

// ---- Prepared form ----

TAV_IMPLEMENT_SERIAL(ColumnObj, NkObject, 1)
TAV_IMPLEMENT_SERIAL(ExperimentObj, NkObject, 1)
TAV_IMPLEMENT_SERIAL(RateRegObj, NkObject, 1)

ColumnObj::ColumnObj() = default;

// Flattens a raw column for the fit: the roles and units carry over, while the segments and their
// file names do not.
ColumnObj::ColumnObj(const RawColumnObj& raw)
    : m_description(raw.m_description)
    , m_kind(raw.m_kind)
    , m_unitCategory(raw.m_unitCategory)
    , m_units(raw.m_units)
    , m_component(raw.m_component)
    , m_independent(raw.m_independent)
    , m_dependent(raw.m_dependent)
    , m_settings(raw.m_settings)
{
    // Several segments arrive as one series in ascending key order without repeats; a single one
    // keeps the order it had.
    raw.MergeSegments(m_keys, m_values);
}

ColumnObj::ColumnObj(const ColumnObj& other) = default;
ColumnObj& ColumnObj::operator=(const ColumnObj& other) = default;
ColumnObj::~ColumnObj() = default;

NkObject* ColumnObj::Clone() const
{
    return new ColumnObj(*this);
}

ExperimentObj::ExperimentObj() = default;

// The operating conditions are copied as plain numbers, without their unit codes.
ExperimentObj::ExperimentObj(const RawExperimentObj& raw)
    : m_name(raw.m_name)
    , m_temperature(raw.m_temperature)
    , m_pressure(raw.m_pressure)
    , m_volume(raw.m_volume)
    , m_agitatorSpeed(raw.m_agitatorSpeed)
    , m_settings(raw.m_settings)
{
    for (POSITION pos = raw.m_columns.GetHeadPosition(); pos;) {
        const auto* column = static_cast<const RawColumnObj*>(raw.m_columns.GetNext(pos));
        // Relies on the marks set by MarkVariables; a column that is neither independent nor
        // dependent is left out. Before any selection the experiment would therefore have no
        // columns.
        if (column->m_independent || column->m_dependent)
            m_columns.Add(new ColumnObj(*column));
    }
}

ExperimentObj::ExperimentObj(const ExperimentObj& other) = default;
ExperimentObj& ExperimentObj::operator=(const ExperimentObj& other) = default;
ExperimentObj::~ExperimentObj() = default;

NkObject* ExperimentObj::Clone() const
{
    return new ExperimentObj(*this);
}

RateRegObj::RateRegObj() = default;

// Builds the fit's own copy of the analysis, so later edits of the raw form do not reach it. The
// file path is not taken over.
RateRegObj::RateRegObj(const RawRateRegObj& raw)
    : m_name(raw.m_name)
    , m_indepKinds(raw.m_indepKinds)
    , m_indepComponents(raw.m_indepComponents)
    , m_depKinds(raw.m_depKinds)
    , m_depComponents(raw.m_depComponents)
    , m_paramNames(raw.m_paramNames)
    , m_paramReactions(raw.m_paramReactions)
    , m_paramComponents(raw.m_paramComponents)
    , m_initialValues(raw.m_initialValues)
    , m_lowerBounds(raw.m_lowerBounds)
    , m_upperBounds(raw.m_upperBounds)
    , m_settings(raw.m_settings)
{
    for (POSITION pos = raw.m_experiments.GetHeadPosition(); pos;) {
        const auto* experiment =
            static_cast<const RawExperimentObj*>(raw.m_experiments.GetNext(pos));
        // Skipped experiments close up the numbering: if raw experiments 0 and 2 are in use, raw 2
        // becomes number 1 here. One in use without marked columns is still added, with an empty
        // column list.
        if (experiment->m_inUse)
            m_experiments.Add(new ExperimentObj(*experiment));
    }
}

RateRegObj::RateRegObj(const RateRegObj& other) = default;
RateRegObj& RateRegObj::operator=(const RateRegObj& other) = default;
RateRegObj::~RateRegObj() = default;

NkObject* RateRegObj::Clone() const
{
    return new RateRegObj(*this);
}

} // namespace vq4

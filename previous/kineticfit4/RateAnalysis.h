// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// An analysis of batch experiments for the kinetic rate regression: the stored form the user
/// edits (analysis, experiments, measured columns and their pieces), the prepared form built for
/// one regression or plot, and the operations that add, merge and remove rate-file data.
#pragma once

#include "basekit/NkBOOLVector.h"
#include "basekit/NkIntVector.h"
#include "basekit/NkObArray.h"
#include "basekit/NkObList.h"
#include "basekit/NkObject.h"
#include "basekit/NkVector.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <string>
#include <vector>

namespace vq4 {

/// What a measured column holds.
enum RateColumnKind : int
{
    RateColIgnore = 0,
    RateColTime = 1,
    RateColTemperature = 2,
    RateColReactionHeat = 3,
    RateColTotalVolume = 4,
    RateColComponent = 5,
    RateColReactionRate = 6,
    RateColX = 7,
    RateColY = 8,
};

/// The engineering-unit list of a column kind (0 for a kind without units or out of range).
int RateColumnUnitCategory(int kind);
/// The string id of a column kind's name (32796 "Ignore" ... 32804 "Y value"), 0 out of range.
unsigned RateColumnKindNameId(int kind);

/// One piece of a measured series: the rows it came from and its values in internal units.
class RawColSegmentObj : public NkObject
{
    TAV_DECLARE_SERIAL(RawColSegmentObj)
public:
    RawColSegmentObj();
    RawColSegmentObj(const std::string& rateFile, int size);
    RawColSegmentObj(const RawColSegmentObj& other);
    RawColSegmentObj& operator=(const RawColSegmentObj& other);
    ~RawColSegmentObj() override;

    NkObject* Clone() const override;
    void Serialize(CArchive& ar) override;

    /// Removes the first equal name from the file list; 1 when found.
    int DropRateFile(const std::string& rateFile);
    /// The last key, -1 when empty.
    int GetLastKey() const;

    std::vector<std::string> m_rateFiles;
    NkIntVector m_keys;
    NkVector m_values;
};

/// One measured quantity of an experiment.
class RawColumnObj : public NkObject
{
    TAV_DECLARE_SERIAL(RawColumnObj)
public:
    RawColumnObj();
    RawColumnObj(const RawColumnObj& other);
    RawColumnObj& operator=(const RawColumnObj& other);
    ~RawColumnObj() override;

    NkObject* Clone() const override;
    void Serialize(CArchive& ar) override;

    /// Sets the independent (dependent) flag when the column's kind and component are one of the
    /// selected pairs.
    void MarkVariables(const NkIntVector& kinds,
                       const NkIntVector& components,
                       const NkIntVector& depKinds,
                       const NkIntVector& depComponents);
    /// Removes the file from every segment, deleting segments left without a file; 1 when any
    /// segment named it.
    int DropRateFile(const std::string& rateFile);
    int GetHighestKey() const;
    int GetPointCount() const;
    /// The segments as one series: one segment as it stands, several sorted by key with the
    /// first value of equal keys kept.
    void MergeSegments(NkIntVector& keys, NkVector& values) const;

    std::string m_description;
    int m_kind = 0;
    int m_unitCategory = 0;
    int m_units = -1;
    int m_component = 0;
    int m_independent = 0;
    int m_dependent = 0;
    UnitOpDataArray m_settings;
    NkObList m_segments; ///< of RawColSegmentObj
};

/// One batch experiment.
class RawExperimentObj : public NkObject
{
    TAV_DECLARE_SERIAL(RawExperimentObj)
public:
    RawExperimentObj();
    RawExperimentObj(int inUse,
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
                     double agitatorSpeed);
    RawExperimentObj(const RawExperimentObj& other);
    RawExperimentObj& operator=(const RawExperimentObj& other);
    ~RawExperimentObj() override;

    NkObject* Clone() const override;
    void Serialize(CArchive& ar) override;

    /// Moves the columns of the list to the end of the experiment's (the list is left empty) and
    /// records the rate file.
    void AddColumns(NkObList& newColumns, const std::string& rateFile);
    /// Adds a rate file measured at the same points: its first column must equal the shared first
    /// column (keys and values) and is dropped. 0 (nothing changed) when it differs.
    int AddSideBySide(NkObList& newColumns, const std::string& rateFile);
    /// Adds a rate file that continues the experiment in time: its segments move behind the
    /// experiment's, keys shifted past the highest key. 0 (nothing changed) for another column
    /// count.
    int AppendRows(NkObList& newColumns, const std::string& rateFile);
    /// Removes the file from every column; columns left without segments are deleted.
    int DropRateFile(const std::string& rateFile);
    int GetHighestKey() const;
    void MarkVariables(const NkIntVector& kinds,
                       const NkIntVector& components,
                       const NkIntVector& depKinds,
                       const NkIntVector& depComponents);

    int m_inUse = 1;
    std::string m_name;
    int m_pressureUnits = -1;
    double m_pressure = 0.0;
    int m_temperatureUnits = -1;
    double m_temperature = 0.0;
    int m_volumeUnits = -1;
    double m_volume = 0.0;
    int m_constantAgitatorSpeed = 0;
    double m_agitatorSpeed = 0.0;
    UnitOpDataArray m_settings;
    std::vector<std::string> m_rateFiles;
    NkObList m_columns; ///< of RawColumnObj
};

/// The analysis as the user edits it and its file stores it.
class RawRateRegObj : public NkObject
{
    TAV_DECLARE_SERIAL(RawRateRegObj)
public:
    RawRateRegObj();
    RawRateRegObj(const RawRateRegObj& other);
    RawRateRegObj& operator=(const RawRateRegObj& other);
    ~RawRateRegObj() override;

    NkObject* Clone() const override;
    void Serialize(CArchive& ar) override;

    /// Appends an experiment; the analysis takes ownership.
    void AppendExperiment(RawExperimentObj* experiment);
    /// Unlinks the experiment without deleting it; 1 when found.
    int DetachExperiment(RawExperimentObj* experiment);
    /// One name per experiment, an empty one replaced by " Experiment %u "; the count.
    int GetExperimentNames(std::vector<std::string>& names) const;
    void SetExperimentsInUse(const NkBOOLVector& inUse);
    /// The (kind, component) pairs every experiment in use can supply; their count.
    int GetCommonVariables(NkIntVector& kinds, NkIntVector& components) const;
    void SetVariableSelection(const NkIntVector& kinds,
                              const NkIntVector& components,
                              const NkBOOLVector& independent,
                              const NkBOOLVector& dependent);

    /// Writes the analysis to its file path; 1 on success, 0 for an empty path or a file that
    /// cannot be created (told to the user).
    int Save();
    /// Reads the analysis from its file path into this (new, empty) object; 1 on success, 0 with
    /// the reason told to the user.
    int Load();

    int GetExperimentCount() const { return m_experiments.GetCount(); }
    RawExperimentObj* GetExperiment(int index) const;

    std::string m_filePath; ///< not stored in the file
    std::string m_name;
    NkObList m_experiments; ///< of RawExperimentObj
    NkIntVector m_indepKinds;
    NkIntVector m_indepComponents;
    NkIntVector m_depKinds;
    NkIntVector m_depComponents;
    NkIntVector m_paramNames;
    NkIntVector m_paramReactions;
    NkIntVector m_paramComponents;
    NkVector m_initialValues;
    NkVector m_lowerBounds;
    NkVector m_upperBounds;
    UnitOpDataArray m_settings;

private:
    void readVersion1(CArchive& ar);
};

/// A measured column prepared for one run: its segments merged into one series.
class ColumnObj : public NkObject
{
    TAV_DECLARE_SERIAL(ColumnObj)
public:
    ColumnObj();
    explicit ColumnObj(const RawColumnObj& raw);
    ColumnObj(const ColumnObj& other);
    ColumnObj& operator=(const ColumnObj& other);
    ~ColumnObj() override;
    NkObject* Clone() const override;

    std::string m_description;
    int m_kind = 0;
    int m_unitCategory = 0;
    int m_units = -1;
    int m_component = 0;
    int m_independent = 0;
    int m_dependent = 0;
    UnitOpDataArray m_settings;
    NkIntVector m_keys;
    NkVector m_values;
};

/// An experiment in use prepared for one run, with only its variable columns.
class ExperimentObj : public NkObject
{
    TAV_DECLARE_SERIAL(ExperimentObj)
public:
    ExperimentObj();
    explicit ExperimentObj(const RawExperimentObj& raw);
    ExperimentObj(const ExperimentObj& other);
    ExperimentObj& operator=(const ExperimentObj& other);
    ~ExperimentObj() override;
    NkObject* Clone() const override;

    ColumnObj* GetColumn(int i) const { return static_cast<ColumnObj*>(m_columns.GetAt(i)); }

    std::string m_name;
    double m_temperature = 0.0;
    double m_pressure = 0.0;
    double m_volume = 0.0;
    double m_agitatorSpeed = 0.0;
    UnitOpDataArray m_settings;
    NkObArray m_columns; ///< of ColumnObj
};

/// An analysis prepared for one regression or plot; shares nothing with the stored form.
class RateRegObj : public NkObject
{
    TAV_DECLARE_SERIAL(RateRegObj)
public:
    RateRegObj();
    explicit RateRegObj(const RawRateRegObj& raw);
    RateRegObj(const RateRegObj& other);
    RateRegObj& operator=(const RateRegObj& other);
    ~RateRegObj() override;
    NkObject* Clone() const override;

    ExperimentObj* GetExperiment(int i) const
    {
        return static_cast<ExperimentObj*>(m_experiments.GetAt(i));
    }

    std::string m_name;
    NkObArray m_experiments; ///< of ExperimentObj
    NkIntVector m_indepKinds;
    NkIntVector m_indepComponents;
    NkIntVector m_depKinds;
    NkIntVector m_depComponents;
    NkIntVector m_paramNames;
    NkIntVector m_paramReactions;
    NkIntVector m_paramComponents;
    NkVector m_initialValues;
    NkVector m_lowerBounds;
    NkVector m_upperBounds;
    UnitOpDataArray m_settings;
};

} // namespace vq4

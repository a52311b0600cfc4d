// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The analysis file: the signature string, a 16-bit version and the analysis. Version 2 is
/// written; version 1 (one experiment of side-by-side rate files) is still read and converted.
#include "basekit/FileNames.h"
#include "basekit/MsgBoxes.h"
#include "platform/Archive.h"
#include "platform/CFile.h"
#include "previous/kineticfit4/RateAnalysis.h"
#include "previous/kineticfit4/RateAnalysisArchive.h"
#include "previous/kineticfit4/RateFitTexts.h"

#include <algorithm>
#include <cstdint>

namespace vq4 {

using namespace ratefit;

namespace {

constexpr std::uint16_t kAnalysisFileVersion = 2;

} // namespace

int RawRateRegObj::Save()
{
    if (m_filePath.empty())
        return 0;
    JoinRateFitTexts();
    CFile file;
    if (!file.Open(m_filePath, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite)) {
        PrintfMsgBox(32874, m_filePath.c_str());
        return 0;
    }
    CArchive ar(&file, CArchive::store, 4096);
    ar << std::string(GetRateFileSignature());
    ar << kAnalysisFileVersion;
    Serialize(ar);
    ar.Close();
    file.Close();
    return 1;
}

int RawRateRegObj::Load()
{
    if (m_filePath.empty())
        return 0;
    JoinRateFitTexts();
    CFile file;
    if (!file.Open(m_filePath, CFile::modeRead | CFile::shareDenyWrite)) {
        PrintfMsgBox(32875, m_filePath.c_str());
        return 0;
    }
    int result = 0;
    CArchive ar(&file, CArchive::load, 4096);
    try {
        std::string signature;
        ar >> signature;
        if (signature != GetRateFileSignature()) {
            PrintfMsgBox(32876, m_filePath.c_str());
        } else {
            std::uint16_t version = 0;
            ar >> version;
            if (version == 1) {
                readVersion1(ar);
                result = 1;
            } else if (version == kAnalysisFileVersion) {
                Serialize(ar);
                result = 1;
            } else {
                PrintfMsgBox(32877, m_filePath.c_str());
            }
        }
    } catch (const CArchiveException&) {
        PrintfMsgBox(32878, m_filePath.c_str());
        result = 0;
    } catch (const CFileException&) {
        PrintfMsgBox(32878, m_filePath.c_str());
        result = 0;
    }
    ar.Abort();
    file.Abort();
    return result;
}

void RawRateRegObj::readVersion1(CArchive& ar)
{
    const int fileCount = readUInt16(ar);
    std::vector<std::string> rateFiles;
    for (int i = 0; i < fileCount; ++i) {
        std::string name;
        ar >> name;
        rateFiles.push_back(std::move(name));
    }
    NkIntVector kinds;
    NkIntVector units;
    NkIntVector components;
    readIntVector(ar, kinds);
    readIntVector(ar, units);
    readIntVector(ar, components);
    const int dependentColumn = readInt16(ar);
    NkIntVector independent;
    readIntVector(ar, independent);
    const int rows = readUInt16(ar);
    const int cols = readUInt16(ar);
    if (static_cast<std::uint64_t>(rows) * static_cast<std::uint64_t>(cols) * 8 > ar.bytesLeft())
        ar.fail(CArchiveException::endOfFile, "data matrix longer than the file");
    std::vector<double> data(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
    for (double& v : data)
        ar >> v;
    for (NkIntVector* v : {&m_paramNames, &m_paramReactions, &m_paramComponents})
        readIntVector(ar, *v);
    for (NkVector* v : {&m_initialValues, &m_lowerBounds, &m_upperBounds})
        readRealVector(ar, *v);
    m_settings.Serialize(ar);

    auto* experiment = new RawExperimentObj;
    AppendExperiment(experiment);
    experiment->m_rateFiles = rateFiles;
    for (int j = 0; j < kinds.GetSize(); ++j) {
        auto* column = new RawColumnObj;
        column->m_kind = kinds[j];
        column->m_unitCategory = RateColumnUnitCategory(kinds[j]);
        column->m_units = j < units.GetSize() ? units[j] : -1;
        const int component = j < components.GetSize() ? components[j] : 0;
        column->m_component = component > 0 ? component : 0;
        column->m_independent = j < independent.GetSize() && independent[j] ? 1 : 0;
        column->m_dependent = j == dependentColumn ? 1 : 0;
        auto* segment = new RawColSegmentObj;
        segment->m_keys.ChangeSize(rows);
        segment->m_keys.InitSequentialValues(0, 1);
        segment->m_values.ChangeSize(rows);
        for (int r = 0; r < rows; ++r)
            segment->m_values[r] = j < cols ? data[static_cast<std::size_t>(r) * cols + j] : 0.0;
        // One value column per rate file beside the shared first column.
        if (rateFiles.size() == 1 || (j == 0 && !rateFiles.empty()))
            segment->m_rateFiles = j == 0 ? rateFiles : std::vector<std::string> {rateFiles[0]};
        else if (!rateFiles.empty())
            segment->m_rateFiles = {rateFiles[std::min<std::size_t>(j - 1, rateFiles.size() - 1)]};
        column->m_segments.AddTail(segment);
        experiment->m_columns.AddTail(column);
    }
}

} // namespace vq4

// SPDX-License-Identifier: GPL-3.0-or-later
#include "previous/kineticfit4/AnalysisKeys.h"

namespace vq4 {

namespace {

// Kinds of the key records.
constexpr int kKeyFlag = 0;
constexpr int kKeyWhole = 1;
constexpr int kKeyReal = 3;
constexpr int kKeyArray = 6;
constexpr int kKeyBytes = 7;

// The description texts are strings 33400 + key of the rate regression's string table.
constexpr unsigned keyText(unsigned key)
{
    return 33400 + key;
}

#define TAV_ANALYSIS_KEY(k, kind, quantity, format)                                                \
    {                                                                                              \
        k, keyText(k), kind, quantity, format                                                      \
    }

const UnitOpData AnalysisKeyTable[AnalysisKeyCount] = {
    {0, 0, 0, 0, nullptr},
    TAV_ANALYSIS_KEY(1, kKeyWhole, 0, "%u"),
    TAV_ANALYSIS_KEY(2, kKeyWhole, 0, nullptr),
    TAV_ANALYSIS_KEY(3, kKeyWhole, 0, nullptr),
    TAV_ANALYSIS_KEY(4, kKeyWhole, 0, nullptr),
    TAV_ANALYSIS_KEY(5, kKeyWhole, 0, nullptr),
    TAV_ANALYSIS_KEY(6, kKeyReal, 18, "%12.4f"),
    TAV_ANALYSIS_KEY(7, kKeyArray, 0, nullptr),
    TAV_ANALYSIS_KEY(8, kKeyReal, 0, "%12.4e"),
    TAV_ANALYSIS_KEY(9, kKeyReal, 0, "%12.4e"),
    TAV_ANALYSIS_KEY(10, kKeyReal, 0, "%12.4e"),
    TAV_ANALYSIS_KEY(11, kKeyReal, 0, "%12.4e"),
    TAV_ANALYSIS_KEY(12, kKeyWhole, 0, nullptr),
    TAV_ANALYSIS_KEY(13, kKeyWhole, 0, nullptr),
    TAV_ANALYSIS_KEY(14, kKeyWhole, 0, nullptr),
    TAV_ANALYSIS_KEY(15, kKeyWhole, 0, "%u"),
    TAV_ANALYSIS_KEY(16, kKeyWhole, 0, "%u"),
    TAV_ANALYSIS_KEY(17, kKeyWhole, 0, "%u"),
    TAV_ANALYSIS_KEY(18, kKeyReal, 0, "%12.4g"),
    TAV_ANALYSIS_KEY(19, kKeyReal, 0, "%12.4g"),
    TAV_ANALYSIS_KEY(20, kKeyReal, 0, "%12.4g"),
    TAV_ANALYSIS_KEY(21, kKeyReal, 18, "%12.4g"),
    TAV_ANALYSIS_KEY(22, kKeyReal, 20, "%12.4g"),
    TAV_ANALYSIS_KEY(23, kKeyReal, 22, "%12.4g"),
    TAV_ANALYSIS_KEY(24, kKeyReal, 54, "%12.4g"),
    TAV_ANALYSIS_KEY(25, kKeyArray, 0, nullptr),
    TAV_ANALYSIS_KEY(26, kKeyReal, 0, "%12.4g"),
    TAV_ANALYSIS_KEY(27, kKeyReal, 0, "%12.4g"),
    TAV_ANALYSIS_KEY(28, kKeyArray, 0, nullptr),
    TAV_ANALYSIS_KEY(29, kKeyReal, 0, "%12.4g"),
    TAV_ANALYSIS_KEY(30, kKeyReal, 0, "%12.4g"),
    TAV_ANALYSIS_KEY(31, kKeyReal, 0, "%12.4g"),
    TAV_ANALYSIS_KEY(32, kKeyWhole, 0, "%u"),
    TAV_ANALYSIS_KEY(33, kKeyBytes, 0, nullptr),
    TAV_ANALYSIS_KEY(34, kKeyReal, 0, "%12.4g"),
    TAV_ANALYSIS_KEY(35, kKeyReal, 0, "%12.4g"),
    TAV_ANALYSIS_KEY(36, kKeyReal, 0, "%12.4g"),
    TAV_ANALYSIS_KEY(37, kKeyFlag, 0, nullptr),
    TAV_ANALYSIS_KEY(38, kKeyBytes, 0, nullptr),
    TAV_ANALYSIS_KEY(39, kKeyArray, 0, nullptr),
    TAV_ANALYSIS_KEY(40, kKeyArray, 0, nullptr),
    TAV_ANALYSIS_KEY(41, kKeyWhole, 0, nullptr),
    TAV_ANALYSIS_KEY(42, kKeyBytes, 0, nullptr),
    TAV_ANALYSIS_KEY(43, kKeyArray, 0, nullptr),
    TAV_ANALYSIS_KEY(44, kKeyReal, 0, "%12.4g"),
    TAV_ANALYSIS_KEY(45, kKeyReal, 0, "%12.4g"),
};

#undef TAV_ANALYSIS_KEY

} // namespace

const UnitOpData* GetAnalysisKeys()
{
    return AnalysisKeyTable;
}

const UnitOpData& AnalysisKeyRecord(int key)
{
    return key >= 1 && key < AnalysisKeyCount ? AnalysisKeyTable[key] : AnalysisKeyTable[0];
}

} // namespace vq4

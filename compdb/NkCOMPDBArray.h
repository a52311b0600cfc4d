// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A component's (or UNIFAC main group's) record of the component database: a data array of typed
/// items in data-id order, with the moves of each kind of data between the record and the text
/// fields of an editing dialog, the bound checks of new DIPPR correlations and the formula checks.
#pragma once

#include "basekit/NkDataArray.h"

#include <string>

/// Data ids of the items a property record holds.
enum CompDataId : unsigned
{
    DidMW = 1,
    DidTc = 2,
    DidPc = 3,
    DidVc = 4,
    DidTm = 6,
    DidTb = 9,
    DidLMV = 10,
    DidDH = 11,
    DidDG = 12,
    DidOmega = 16,
    DidSolPar = 18,
    DidDipole = 19,
    DidHL = 33,
    DidMabp = 39,
    DidSG = 41,
    DidLVC = 49,
    DidElementList = 64,
    DidDSD = 65,
    DidDLD = 66,
    DidDVP = 67,
    DidDHV = 68,
    DidDLHC = 70,
    DidDIGHC = 71,
    DidDLV = 73,
    DidDVV = 74,
    DidAVP = 97,
    DidIGHC = 98,
    DidLV = 99,
    DidST = 100,
    DidHenry = 101,
    DidMSRK = 102,
    DidUnifac = 103,
    DidCAS = 104,
};

/// A record of the component database. Archived as the foundation's data array.
class NkCOMPDBArray : public NkDataArray
{
public:
    NkCOMPDBArray();
    NkCOMPDBArray(const NkCOMPDBArray& other);
    NkCOMPDBArray& operator=(const NkCOMPDBArray& other);
    ~NkCOMPDBArray() override;

    // Coefficient sets: the texts are read (Load) or written (Unload); n texts each.
    int UnloadAvpData(unsigned id, std::string* texts) const;   ///< 3 texts
    int UnloadHenryData(unsigned id, std::string* texts) const; ///< 4 texts
    int UnloadIghcData(unsigned id, std::string* texts) const;  ///< 6 texts
    int UnloadLvData(unsigned id, std::string* texts) const;    ///< 2 texts
    int UnloadMsrkData(unsigned id, std::string* texts) const;  ///< 2 texts
    int UnloadStData(unsigned id, std::string* texts) const;    ///< 2 texts
    int LoadAvpData(unsigned id, const std::string* texts);
    int LoadHenryData(unsigned id, const std::string* texts);
    int LoadIghcData(unsigned id, const std::string* texts);
    int LoadLvData(unsigned id, const std::string* texts);
    int LoadMsrkData(unsigned id, const std::string* texts);
    int LoadStData(unsigned id, const std::string* texts);

    /// The DIPPR item 65 to 77 into 10 texts: equation, lower T, lower value, upper T, upper
    /// value, the stored coefficients; texts of coefficients not stored keep their contents.
    int UnloadDipprData(unsigned id, std::string* texts) const;
    /// Replaces the DIPPR item from 10 texts; checks it against its bounds (warnings only) when
    /// @p tcR (critical temperature, R) is not 0. 1 when coefficients were given.
    int LoadDipprData(unsigned compId, double tcR, unsigned id, const std::string* texts);

    /// Interaction values with another component: 26 texts for the kinds 112 to 119.
    int UnloadCompBIPData(unsigned otherId, std::string* texts) const;
    int LoadCompBIPData(unsigned otherId, const std::string* texts);

    /// UNIFAC group interactions with a partner main group: six pairs of texts.
    int UnloadUnifacBIPData(unsigned partnerId, std::string* texts) const;
    int LoadUnifacBIPData(unsigned partnerId, const std::string* texts);

    /// Formulas (4 texts) and synonyms (8 texts) of a formula or synonym record.
    int UnloadFormulae(unsigned id, std::string* texts) const;
    int LoadFormulae(unsigned compId, const std::string* texts);
    int UnloadSynonyms(unsigned id, std::string* texts) const;
    int LoadSynonyms(unsigned compId, const std::string* texts);

    /// Called on a formula record: reconciles the component's molecular weight with its formulas
    /// and stores its element list. 0 when the user kept a differing molecular weight.
    int CheckMW(unsigned compId);

private:
    int unloadFloats(unsigned id, std::string* texts, int n) const;
    int loadFloats(unsigned id, const std::string* texts, int n);
};

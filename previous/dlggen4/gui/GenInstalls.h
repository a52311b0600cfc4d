// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The installs of the generated dialogs, one for each dialog's file: each makes its templates
/// and their list data and binds its entries to the engine's form table. `InstallGenDialogs`
/// runs them once; nothing is made as the library loads.
#pragma once

namespace vq4 {

// The return type and the empty parameter list are fixed by the table at the end, whose elements
// are bool (*)(): an install that returned int or took an argument would no longer convert, and
// the initializer would not compile. A new install needs its declaration here and its address in
// the table. With only the declaration the program still builds, but a loop over the table never
// reaches that install.
bool InstallGenACFEED1();
bool InstallGenACTXT();
bool InstallGenASKSTEP();
bool InstallGenASKTRAY();
bool InstallGenBAGH();
bool InstallGenBATC();
bool InstallGenBCAP();
bool InstallGenBINX();
bool InstallGenBIPSET();
// This and InstallGenBOPER1 are two functions with two table slots, though one name begins with
// the other; the same holds for CONT and CONTV, CORR and CORRX, COMP and COMPHC, RELEP and RELEPP.
// Taking one out means removing its own declaration and its own table entry and leaving the longer
// or shorter name alone.
bool InstallGenBOPER();
bool InstallGenBOPER1();
bool InstallGenBREP();
bool InstallGenBRZERO();
bool InstallGenBULK();
bool InstallGenCALC();
bool InstallGenCEINDEX();
bool InstallGenCFUG();
bool InstallGenCINDEX();
bool InstallGenCOLM();
bool InstallGenCOMP();
bool InstallGenCOMPHC();
bool InstallGenCOND();
bool InstallGenCONF();
bool InstallGenCONT();
bool InstallGenCONTV();
bool InstallGenCONV();
bool InstallGenCONX();
bool InstallGenCORR();
bool InstallGenCORRX();
bool InstallGenCRSH();
bool InstallGenCRYS();
bool InstallGenCSED();
bool InstallGenCSEP();
bool InstallGenCVAL();
bool InstallGenCYCL();
bool InstallGenDEPR();
bool InstallGenDIVI();
bool InstallGenDPLOT();
bool InstallGenDRYE();
bool InstallGenDSRP();
// Differs from the next name by one letter, as EQPHIST does from EQPRHIST. All installs have the
// same type, so the compiler accepts one name entered twice in the table in place of the other: a
// loop would then call the first install twice and the second not at all.
bool InstallGenDVPHIST();
bool InstallGenDVPRHIST();
bool InstallGenDYNASCH();
bool InstallGenECDATA();
bool InstallGenEDCR();
bool InstallGenELEG();
bool InstallGenELER();
bool InstallGenENTH();
bool InstallGenENVL();
bool InstallGenEQPHIST();
bool InstallGenEQPRHIST();
bool InstallGenEREA();
bool InstallGenERXN();
bool InstallGenESPT();
bool InstallGenEXCH();
bool InstallGenEXPN();
bool InstallGenEXTR();
bool InstallGenFIRE();
bool InstallGenFLAS();
bool InstallGenFLOW();
bool InstallGenFLTR();
bool InstallGenFORM();
bool InstallGenGIBS();
bool InstallGenHCUR();
bool InstallGenHCYC();
bool InstallGenHENRY();
bool InstallGenHPOLYX();
bool InstallGenHTX1();
bool InstallGenHTXR();
bool InstallGenHYDR();
bool InstallGenKHEXP();
bool InstallGenKPOLYX();
bool InstallGenKREA();
bool InstallGenKRTP();
bool InstallGenKRXN();
bool InstallGenKVAL();
bool InstallGenLDENS();
bool InstallGenLINE();
bool InstallGenLLVF();
bool InstallGenLNGH();
bool InstallGenLOCH();
bool InstallGenLOCKBIP();
bool InstallGenLOOP();
bool InstallGenMIXE();
bool InstallGenMIXH();
bool InstallGenMPACK();
bool InstallGenMPERF0();
bool InstallGenMPERFX();
bool InstallGenMTPACK();
bool InstallGenMTTRAY();
bool InstallGenOP_COST();
bool InstallGenORIFICE();
bool InstallGenPACK();
bool InstallGenPARSER();
bool InstallGenPASSAY();
bool InstallGenPGEN();
bool InstallGenPHCUR();
bool InstallGenPHIST();
bool InstallGenPIPE();
bool InstallGenPKSEC();
bool InstallGenPLLE();
bool InstallGenPLTW();
bool InstallGenPMPA();
bool InstallGenPPRO();
bool InstallGenPROP();
bool InstallGenPUMP();
bool InstallGenRDISE();
bool InstallGenRDISK();
bool InstallGenREAC();
bool InstallGenREBL();
bool InstallGenRECORD_P();
bool InstallGenRECORD_S();
bool InstallGenRECORD_U();
bool InstallGenRELEP();
bool InstallGenRELEPP();
bool InstallGenREUPD();
bool InstallGenREVENUE();
// The order is by characters, not by number: RGP1, RGP10, RGP11, then RGP2 to RGP9. The table
// follows the same order, so an RGP12 would go between RGP11 and RGP2 in both places, not after
// RGP9.
bool InstallGenRGP1();
bool InstallGenRGP10();
bool InstallGenRGP11();
bool InstallGenRGP2();
bool InstallGenRGP3();
bool InstallGenRGP4();
bool InstallGenRGP5();
bool InstallGenRGP6();
bool InstallGenRGP7();
bool InstallGenRGP8();
bool InstallGenRGP9();
bool InstallGenRGSB();
bool InstallGenRGSC();
bool InstallGenRINT();
// A digit sorts before a letter, so RP1 stands before RPARA, just as HTX1 stands before HTXR.
bool InstallGenRP1();
bool InstallGenRPARA();
bool InstallGenRTYPE();
bool InstallGenRVAL();
bool InstallGenRVOL();
bool InstallGenSCDS();
bool InstallGenSCRE();
bool InstallGenSELS();
bool InstallGenSELU();
bool InstallGenSHOR();
bool InstallGenSIDE();
bool InstallGenSIEVE();
bool InstallGenSOLID();
bool InstallGenSREF();
bool InstallGenSTGX();
bool InstallGenSTID();
bool InstallGenSTRP();
bool InstallGenTANK();
bool InstallGenTCOST();
bool InstallGenTOCC();
bool InstallGenTOCS();
bool InstallGenTOWR();
bool InstallGenTRAYBIP();
bool InstallGenTRSZ();
bool InstallGenTSWT();
bool InstallGenUNIQRQ();
bool InstallGenUPLM();
bool InstallGenVALV();
bool InstallGenVARSU();
bool InstallGenVERVES();
bool InstallGenVESL();
bool InstallGenVESSEL();
bool InstallGenVSCR();
bool InstallGenVTRAY();
// The last declaration matches the last table element, index 165: there are 166 declarations and
// 166 elements, 41 rows of four and one of two. No compile-time check ties the two lists together,
// so compare the counts after a change. The array takes its length from its initializer, so a
// range-based for loop follows an added or removed entry without a separate count. Its elements
// are constant addresses, so including the header calls no install; a program that uses the table,
// however, must link a definition of each function in it, and an entry left behind after its
// definition is deleted shows up as a link error.
bool InstallGenWASH();

/// Every install above, in the order of the files.
inline constexpr bool (*GenDialogInstalls[])() = {
    &InstallGenACFEED1,  &InstallGenACTXT,    &InstallGenASKSTEP,  &InstallGenASKTRAY,
    &InstallGenBAGH,     &InstallGenBATC,     &InstallGenBCAP,     &InstallGenBINX,
    &InstallGenBIPSET,   &InstallGenBOPER,    &InstallGenBOPER1,   &InstallGenBREP,
    &InstallGenBRZERO,   &InstallGenBULK,     &InstallGenCALC,     &InstallGenCEINDEX,
    &InstallGenCFUG,     &InstallGenCINDEX,   &InstallGenCOLM,     &InstallGenCOMP,
    &InstallGenCOMPHC,   &InstallGenCOND,     &InstallGenCONF,     &InstallGenCONT,
    &InstallGenCONTV,    &InstallGenCONV,     &InstallGenCONX,     &InstallGenCORR,
    &InstallGenCORRX,    &InstallGenCRSH,     &InstallGenCRYS,     &InstallGenCSED,
    &InstallGenCSEP,     &InstallGenCVAL,     &InstallGenCYCL,     &InstallGenDEPR,
    &InstallGenDIVI,     &InstallGenDPLOT,    &InstallGenDRYE,     &InstallGenDSRP,
    &InstallGenDVPHIST,  &InstallGenDVPRHIST, &InstallGenDYNASCH,  &InstallGenECDATA,
    &InstallGenEDCR,     &InstallGenELEG,     &InstallGenELER,     &InstallGenENTH,
    &InstallGenENVL,     &InstallGenEQPHIST,  &InstallGenEQPRHIST, &InstallGenEREA,
    &InstallGenERXN,     &InstallGenESPT,     &InstallGenEXCH,     &InstallGenEXPN,
    &InstallGenEXTR,     &InstallGenFIRE,     &InstallGenFLAS,     &InstallGenFLOW,
    &InstallGenFLTR,     &InstallGenFORM,     &InstallGenGIBS,     &InstallGenHCUR,
    &InstallGenHCYC,     &InstallGenHENRY,    &InstallGenHPOLYX,   &InstallGenHTX1,
    &InstallGenHTXR,     &InstallGenHYDR,     &InstallGenKHEXP,    &InstallGenKPOLYX,
    &InstallGenKREA,     &InstallGenKRTP,     &InstallGenKRXN,     &InstallGenKVAL,
    &InstallGenLDENS,    &InstallGenLINE,     &InstallGenLLVF,     &InstallGenLNGH,
    &InstallGenLOCH,     &InstallGenLOCKBIP,  &InstallGenLOOP,     &InstallGenMIXE,
    &InstallGenMIXH,     &InstallGenMPACK,    &InstallGenMPERF0,   &InstallGenMPERFX,
    &InstallGenMTPACK,   &InstallGenMTTRAY,   &InstallGenOP_COST,  &InstallGenORIFICE,
    &InstallGenPACK,     &InstallGenPARSER,   &InstallGenPASSAY,   &InstallGenPGEN,
    &InstallGenPHCUR,    &InstallGenPHIST,    &InstallGenPIPE,     &InstallGenPKSEC,
    &InstallGenPLLE,     &InstallGenPLTW,     &InstallGenPMPA,     &InstallGenPPRO,
    &InstallGenPROP,     &InstallGenPUMP,     &InstallGenRDISE,    &InstallGenRDISK,
    &InstallGenREAC,     &InstallGenREBL,     &InstallGenRECORD_P, &InstallGenRECORD_S,
    &InstallGenRECORD_U, &InstallGenRELEP,    &InstallGenRELEPP,   &InstallGenREUPD,
    &InstallGenREVENUE,  &InstallGenRGP1,     &InstallGenRGP10,    &InstallGenRGP11,
    &InstallGenRGP2,     &InstallGenRGP3,     &InstallGenRGP4,     &InstallGenRGP5,
    &InstallGenRGP6,     &InstallGenRGP7,     &InstallGenRGP8,     &InstallGenRGP9,
    &InstallGenRGSB,     &InstallGenRGSC,     &InstallGenRINT,     &InstallGenRP1,
    &InstallGenRPARA,    &InstallGenRTYPE,    &InstallGenRVAL,     &InstallGenRVOL,
    &InstallGenSCDS,     &InstallGenSCRE,     &InstallGenSELS,     &InstallGenSELU,
    &InstallGenSHOR,     &InstallGenSIDE,     &InstallGenSIEVE,    &InstallGenSOLID,
    &InstallGenSREF,     &InstallGenSTGX,     &InstallGenSTID,     &InstallGenSTRP,
    &InstallGenTANK,     &InstallGenTCOST,    &InstallGenTOCC,     &InstallGenTOCS,
    &InstallGenTOWR,     &InstallGenTRAYBIP,  &InstallGenTRSZ,     &InstallGenTSWT,
    &InstallGenUNIQRQ,   &InstallGenUPLM,     &InstallGenVALV,     &InstallGenVARSU,
    &InstallGenVERVES,   &InstallGenVESL,     &InstallGenVESSEL,   &InstallGenVSCR,
    &InstallGenVTRAY,    &InstallGenWASH,
};

} // namespace vq4

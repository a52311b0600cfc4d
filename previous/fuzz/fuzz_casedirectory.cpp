// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous generation's case directory ("$DR"): the input is a case's directory, opened as
/// the case opens it, its entries read and looked up, a file registered and removed again.
#include "fuzz/FuzzJob.h"
#include "previous/legacycalc/CaseDirectory.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string folder = tav::fuzz::jobFolder();
    const tav::fuzz::InputScope scope;
    tav::fuzz::emptyFolder(folder);
    tav::fuzz::writeInput(folder + "JOB1.$DR", data, size);
    if (!vq4::openCDIR("JOB1", vq4::CDIR_ALPHABET, vq4::CDIR_RESERVED_EXT))
        return 0;
    const vq4::CDIR* dir = vq4::currentCDIR();
    for (int k = 0; dir && k < int(dir->header.fileCount) && k < 64; ++k) {
        if (vq4::readRecCDIR(k) != 0)
            break;
        (void)vq4::getExtCDIR(k);
    }
    vq4::findRecCDIR(vq4::CDIR_ANY_TYPE, 1, "FUZZ");
    vq4::addRecCDIR(vq4::CDIR_KEYED_FILE, 1, "FUZZ", "a file of the fuzz target");
    vq4::removeRecCDIR(vq4::CDIR_KEYED_FILE, 1, "FUZZ");
    vq4::closeCDIR();
    return 0;
}

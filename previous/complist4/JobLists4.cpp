// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Job list order, import and engine hooks.
#include "previous/complist4/JobLists4.h"

#include "basekit/FileNames.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkFile.h"
#include "compdb/Environment.h"
#include "compdb/NkCompArray.h"
#include "compdb/NkPAccessRec.h"

namespace vq4 {

namespace {

bool ionic(const NkPAccessRec* r)
{
    // Class 13 (Electrolyte) and class 14 (True Species): bits 0x20 and 0x40 of byte 1.
    return r && (r->m_classBits[1] & 0x60) != 0;
}

} // namespace

void MoveIonicComponentsLast(NkCompArray& list)
{
    const int n = list.GetSize();
    if (n < 2)
        return;
    int index = 0;
    for (int step = 0; step < n; ++step) {
        auto* entry = static_cast<NkPAccessRec*>(list.GetAt(index));
        if (ionic(entry)) {
            list.RemoveAt(index);
            list.Add(entry);
        } else {
            ++index;
        }
    }
}

CompListEngineHooks& GetCompListEngineHooks()
{
    static CompListEngineHooks hooks;
    return hooks;
}

int ImportJobCompList(const std::string& chosenPath)
{
    const std::string job = tav::compdb::jobPrefix() + tav::compdb::caseCode();
    const std::size_t dot = chosenPath.find_last_of('.');
    const std::size_t slash = chosenPath.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return 0;
    const std::string ext = chosenPath.substr(dot);
    const std::string target = job + ext;
    // The job's own list is empty (that is why the import is offered): an empty list file of
    // the job would otherwise keep the imported one from being read.
    const std::string ownList = job + GetCompArrayExt();
    const NkCompArray* current = GetCompArray();
    const bool ownEmpty = !current || current->GetSize() == 0;
    if (NkFile::Exists(target) && !(ownEmpty && target == ownList))
        return 0;
    if (!NkFile::CopyFileA(target, chosenPath, 0))
        return 0;
    if (ownEmpty && target != ownList && NkFile::Exists(ownList))
        NkFile::DeleteFileA(ownList);
    const std::string base = chosenPath.substr(0, dot);
    if (!NkFile::Exists(job + GetPseudoDataExt())) {
        if (NkFile::Exists(base + GetPseudoDataExt())) {
            for (const char* e :
                 {GetPseudoDataExt(), GetPseudoAccessExt(), GetPseudoDataIndexExt()})
                NkFile::CopyFileA(job + e, base + e, 0);
        } else if (!NkFile::Exists(job + GetPseudoExtVQ3()) &&
                   NkFile::Exists(base + GetPseudoExtVQ3())) {
            NkFile::CopyFileA(job + GetPseudoExtVQ3(), base + GetPseudoExtVQ3(), 0);
            PrintfMsgBox(43802);
        }
    }
    LoadJobCompArray();
    return 1;
}

} // namespace vq4

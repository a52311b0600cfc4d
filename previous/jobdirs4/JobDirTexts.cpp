// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job directories' texts and message boxes.
#include "previous/jobdirs4/JobDirTexts.h"

#include "basekit/BaseStrings.h"
#include "platform/Host.h"
#include "resources/sharedres/ResourceChain.h"

namespace vq4 {

namespace {

// Supplies the commands with their texts and message boxes and decides which names may become file
// names. The module's own strings join the resource chain, and lookups go through that chain, so a
// number may be answered by this table or by another module. The name test exists once in silent
// form, and the variant with a message builds on it. The limit counts bytes, so a 32-byte name
// passes and a 33-byte name is refused.
constexpr std::size_t MaxNameLength = 32;

tav::res::ResourceModule& texts()
{
    // Built on the first call and kept until the program ends, as the chain is handed a pointer to
    // it.
    static tav::res::ResourceModule module = [] {
        tav::res::ResourceModule m("jobdirs4");
        const std::pair<unsigned, const char*> strings[] = {
            {43306, "Select Job for Loading"},
            {43307, "Your current work folder has\r\nno jobs available for this operation"},
            {43308, "Select Case Study for Loading"},
            {43309, "Your current job has no\r\ncase studies available for this operation"},
            {43310, "Select Case Study for Copying"},
            {43316, "Select Case Study to be Deleted"},
            {43317, "Select Case Study for Renaming"},
            {43318, "Select Job for Copying"},
            {43323, "Select Job for Renaming"},
            {43324, "Select Job to be Deleted"},
            {43338, "Case Study"},
            {43339, "Work Folder"},
            {43341, "Select New Work Folder"},
            {43357, "Select Job for Exporting"},
            {43363, "Select Job for Importing"},
            {43364, "Select the Import Work Folder"},
            {43524, "Sort by Name"},
            {43525, "Sort by Date"},
            {43526, "Sort by DIR Order"},
            {43581, "ENGINEERING UNITS PROFILES"},
            {43582, "FLOWSHEET SYMBOLS"},
            {43583, "FLOWSHEET ICONS"},
            {43584, "UNITOP SYMBOLS"},
            {43585, "FLOWGROUP SYMBOLS"},
            {43586, "PHYSICAL PROPERTIES DATA"},
            {43587, "BIP MAINGROUP DATA"},
            {43588, "BIP SUBGROUP DATA"},
            {43589, "UNITOP MODEL TABLE"},
            {43590, "\"HANDY\" REFERENCE TABLE"},
            {43638,
             "Either the import drive is empty\r\nor the folder you specified\r\nhas no jobs "
             "available for import\r\n... TRY AGAIN!"},
            {43680, "EXPORT JOB"},
            {43681, "IMPORT JOB"},
            {43990, "The name \"%s\" is longer than %u characters."},
        };
        // Numbers the commands use but this table lacks, such as 43322 and 43337, have to come
        // from another module of the chain.
        for (const auto& [id, text] : strings)
            m.addString(id, text);
        return m;
    }();
    return module;
}

} // namespace

void InstallJobDirTexts()
{
    tav::res::joinResourceChain(&texts());
}

std::string JobDirString(unsigned id)
{
    // Joining before each lookup lets a text be found even if no program start-up code has run.
    InstallJobDirTexts();
    return tav::res::loadString(id);
}

int JobDirInfo(const std::string& text)
{
    return tav::baseMessageBox(text, tav::MbOk | tav::MbIconInformation);
}

int JobDirAsk(const std::string& text, bool stop)
{
    const unsigned icon = stop ? tav::MbIconError : tav::MbIconQuestion;
    // No is the preselected button, so pressing Enter by reflex does not confirm a deletion or an
    // overwrite. Every answer other than Yes gives 0.
    return tav::baseMessageBox(text, tav::MbYesNo | tav::MbDefButton2 | icon) == tav::IdYes ? 1 : 0;
}

int JobDirStop(const std::string& text)
{
    return tav::baseMessageBox(text, tav::MbOk | tav::MbIconError);
}

void ShowMustSpecifyName(unsigned kindId)
{
    JobDirInfo(tav::format("You MUST specify a name for your %s", JobDirString(kindId).c_str()));
}

bool IsSafeJobOrCaseName(const std::string& name)
{
    // Two dots in a row are refused anywhere, single dots are not: "A.B" passes, "A..B" does not.
    if (name.empty() || name.size() > MaxNameLength || name.find("..") != std::string::npos)
        return false;
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 32 || c == 127 || c == '/' || c == '\\' || c == ':' ||
            c == '*' || c == '?')
            return false;
    return true;
}

int CheckJobOrCaseName(const std::string& name)
{
    if (IsSafeJobOrCaseName(name))
        return 1;
    // The loaded text serves as the format, so its placeholders must match the arguments: 43990
    // holds %s and then %u, hence the cast of the limit to unsigned.
    if (name.size() > MaxNameLength)
        JobDirInfo(tav::format(JobDirString(43990).c_str(), name.c_str(),
                               static_cast<unsigned>(MaxNameLength)));
    else
        JobDirInfo(tav::format(JobDirString(43322).c_str(), name.c_str()));
    return 0;
}

} // namespace vq4

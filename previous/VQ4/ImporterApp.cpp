// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The importer's start-up, shut-down and commands.
#include "previous/VQ4/ImporterApp.h"

#include "basekit/BaseStrings.h"
#include "basekit/ProductDirs.h"
#include "basekit/ResStrings.h"
#include "basekit/SysSettings.h"
#include "compdb/NkCompArray.h"
#include "compdb/PPDataBase.h"
#include "engine/jobpaths.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "previous/Migrator5/ConversionCommands.h"
#include "previous/Migrator5/VQ5Documents.h"
#include "previous/VQ4/ImporterCommandLine.h"
#include "previous/automation4/MsgWin4.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/flowshapes4/oldfiles/FlowSheetConverter.h"
#include "previous/graphobjects4/GraphicObjects.h"
#include "previous/jobdirs4/JobCommands.h"
#include "previous/jobdirs4/JobSystem.h"

#include <map>
#include <set>

namespace {

ImporterRunViewLink& runViewLink()
{
    static ImporterRunViewLink link;
    return link;
}

/// A job-directory command that makes a job or case current reloads its drawing.
void thenLoadCurJob(int (*command)())
{
    if (command())
        vq4::LoadCurJob();
}

void notAvailable(unsigned id)
{
    tav::baseMessageBox(tav::format("Command %u is not available in this installation.", id),
                        tav::MbOk);
}

} // namespace

void setImporterRunViewLink(ImporterRunViewLink link)
{
    runViewLink() = std::move(link);
}

const ImporterRunViewLink& importerRunViewLink()
{
    return runViewLink();
}

bool ImporterApp::InitInstance(const std::string& commandLine)
{
    vq4::SetCurINISectionName(SectionName);
    tav::useIniSettings(ProfileName);
    ApplyImporterCommandLine(commandLine);
    // The current drawing classes find their ID-box symbols in the program folder.
    Set_Prog_Path((tav::programDirectory() + "/").c_str());
    LoadResStrings();
    // The program hosts the component database of the job: its steps of the job system's
    // start-up and shut-down (the drawing tables' steps come with the flowsheet library's
    // converters).
    using Step = vq4::JobSystemStep;
    vq4::SetJobSystemStep(Step::LoadCOMPDB, &LoadCOMPDB);
    vq4::SetJobSystemStep(Step::LoadJobCompArray, &LoadJobCompArray);
    vq4::SetJobSystemStep(Step::DeleteJobCompArray, &DeleteJobCompArray);
    vq4::SetJobSystemStep(Step::DeleteCOMPDB, &DeleteCOMPDB);
    // Named here so that the converters' library, which fills the other steps as it loads, is
    // loaded with the program.
    vq4::SetJobSystemStep(Step::ConvertFlowSheet, &vq4::ConvertFlowSheet);
    vq4::SystemStartup(0);
    m_started = 1;
    return true;
}

void ImporterApp::ExitInstance()
{
    if (m_started)
        vq4::SystemShutdown();
    tav::releaseVQ5DocTemplates();
    UnloadResStrings();
    FlushSysINIValues();
    vq4::MsgWinClose();
    m_started = 0;
}

bool OnImporterCommand(unsigned id)
{
    static const std::map<unsigned, void (*)()> commands = {
        {ChooseTargetDirectoryCommand, &OnChooseTargetDirectory},
        {ConversionParametersCommand, &OnConversionParameters},
        {ConvertCurrentJobCommand, &OnConvertCurrentJob},
        {ConvertAllCasesCommand, &OnConvertAllCases},
        {43289, &vq4::LoadCurJob},
        {43290, [] { thenLoadCurJob(&vq4::LoadJob); }},
        {43291, [] { thenLoadCurJob(&vq4::NewJob); }},
        {43292, [] { thenLoadCurJob(&vq4::CopyJob); }},
        {43293, [] { vq4::RenameJob(); }},
        {43294, [] { vq4::DeleteJob(); }},
        {43295, [] { thenLoadCurJob(static_cast<int (*)()>(&vq4::LoadCase)); }},
        {43296, [] { thenLoadCurJob(&vq4::CopyCase); }},
        {43297, [] { vq4::RenameCase(); }},
        {43298, [] { vq4::DeleteCase(); }},
        {43299, [] { vq4::ExportJob(); }},
        {43300, [] { vq4::ImportJob(); }},
        {43301, &vq4::SwitchWorkDir},
        {43340, [] { vq4::NewWorkDir(); }},
        {42823, &vq4::NewSymbol},
        {42824, &vq4::EditSymbol},
        {42825, &vq4::CopySymbol},
        {42826, &vq4::DeleteSymbol},
        {42829, &vq4::NewIcon},
        {42830, &vq4::CopyIcon},
        {42831, &vq4::EditIcon},
        {42832, &vq4::DeleteIcon},
        {42846, &vq4::NewFGroup},
        {42847, &vq4::CopyFGroup},
        {42848, &vq4::EditFGroup},
        {42849, &vq4::DeleteFGroup},
        {42867, &vq4::NewUnitOp},
        {42868, &vq4::CopyUnitOp},
        {42869, &vq4::EditUnitOp},
        {42870, &vq4::DeleteUnitOp},
    };
    // Accepted and ignored.
    static const std::set<unsigned> ignored = {1964,  1966,  2085,  43073, 43088, 43089,
                                               43090, 43091, 43092, 43093, 43151, 43154,
                                               43269, 43288, 43376, 43773};
    if (const auto at = commands.find(id); at != commands.end()) {
        at->second();
        return true;
    }
    if (ignored.count(id))
        return true;
    // The forwarded commands of libraries the importer does not carry yet.
    static const std::set<unsigned> elsewhere = {
        42860, 43305, 43303, 43302, 43304, 43127, 42988, 43573, 43563, 43881, 43566, 43623,
        43575, 43577, 43625, 43569, 43137, 43138, 43359, 43175, 43182, 43176, 43177, 43180,
        43178, 43179, 43181, 43222, 43215, 43218, 43220, 43216, 43217, 43219, 43232, 43224,
        43229, 43174, 43231, 43230, 43225, 43226, 43211, 43208, 43210, 43203, 42861, 42976,
        43017, 43019, 43026, 43024, 43005, 42994, 43676, 42978, 42979, 42985, 42975, 42977,
        42987, 43004, 42974, 42998, 42997, 43752, 43753, 43008, 43025, 43023, 43037, 43670,
        43671, 42925, 43044, 42942, 42943, 42944, 42932, 42933, 42946, 42945, 43212, 43780,
        43441, 43063, 43442, 43064, 43199, 42973, 43777, 42940, 42935, 1960,  1963,  43920};
    if (elsewhere.count(id)) {
        notAvailable(id);
        return true;
    }
    return false;
}

// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Job folders, job code and the path-making functions of the engine.
#include "engine/jobpaths.h"

#include "engine/jobstate.h"
#include "platform/Files.h"
#include "platform/Host.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

char prog_path[500] = "";
char lang_path[500] = "";
char workfile_path[500] = "";
char poolfile_path[500] = "";
char job_path[500] = "";
char job_name[500] = "";
char parent_path[500] = "";
char infile[80] = "";

short VQLang = 0;
short Authority = 0;
int TraceCalls = 0;

namespace {

/// Copies text into a fixed buffer. Text that does not fit is refused with a message naming it,
/// and the buffer becomes empty, so no caller opens a file of a cut-off name.
template <std::size_t N>
bool store(char (&buffer)[N], const std::string& text)
{
    if (text.size() >= N) {
        tav::host().messageBox("Path too long (more than " + std::to_string(N - 1) +
                                   " characters): " + text,
                               "Error", tav::MbOk | tav::MbIconError);
        buffer[0] = '\0';
        return false;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

std::string text(const char* s)
{
    return s ? std::string(s) : std::string();
}

/// Folder and name joined with no separator inserted; the folder ends in one already.
char* combine(char (&buffer)[PathBufferSize], const char* folder, const char* name)
{
    store(buffer, tav::nativePath(text(folder) + text(name)));
    return buffer;
}

char progFileBuffer[PathBufferSize];
char langFileBuffer[PathBufferSize];
char jobFileBuffer[PathBufferSize];
char parentFileBuffer[PathBufferSize];
char workFileBuffer[PathBufferSize];
char poolFileBuffer[PathBufferSize];
char publicFileBuffer[PathBufferSize];

/// The name cut at its first ".".
std::string stemOf(const char* name)
{
    std::string s = text(name);
    const auto dot = s.find('.');
    return dot == std::string::npos ? s : s.substr(0, dot);
}

void changeDirectory(const char* folder)
{
    // A folder that does not exist leaves the current directory as it is; the callers' later file
    // operations fail on their own.
    if (folder[0] != '\0')
        tav::setCurrentDirectory(folder);
}

/// The folder that was current when a form was looked up while no job folder is set (a caller
/// of another engine working in its own job folder): the return to the job folder goes there.
std::string& formCallerFolder()
{
    static std::string folder;
    return folder;
}

} // namespace

void Set_Prog_Path(const char* folder)
{
    const std::string f = tav::nativePath(text(folder));
    if (!store(prog_path, f))
        return;
    const char* sub = VQLang == 1 ? "VQJ/" : VQLang == 2 ? "VQC/" : "";
    store(lang_path, f + sub);
}

void Set_Work_Path(const char* folder)
{
    store(workfile_path, tav::nativePath(text(folder)));
}

void Set_Pool_Path(const char* folder)
{
    store(poolfile_path, tav::nativePath(text(folder)));
}

void talk_infile(const char* job)
{
    std::string path = tav::nativePath(text(job));
    // A relative job path is taken from the current directory once: the job folder becomes the
    // current directory below, and every later file name is made from the folder kept here.
    const bool drive = path.size() > 1 && path[1] == ':';
    if (!path.empty() && path[0] != '/' && !drive && path.find('/') != std::string::npos) {
        std::string here = tav::currentDirectory();
        if (!here.empty() && here.back() != '/')
            here.push_back('/');
        path = here + path;
    }
    const auto p = path.find_last_of('/');
    const std::string name = p == std::string::npos ? path : path.substr(p + 1);
    // A job code that does not fit its buffer is refused before anything changes, so the engine
    // never names job files after a cut-off code.
    if (p != std::string::npos && name.size() >= sizeof(infile)) {
        tav::host().messageBox("Job name too long (more than 79 characters): " + path, "Error",
                               tav::MbOk | tav::MbIconError);
        return;
    }
    job_path[0] = '\0';
    store(job_name, path);
    if (p == std::string::npos)
        return;
    store(job_path, path.substr(0, p + 1));
    store(job_name, name);
    store(infile, name);
    changeDirectory(job_path);

    const std::string folder = job_path;
    if (folder.size() >= 2) {
        const auto q = folder.find_last_of('/', folder.size() - 2);
        if (q != std::string::npos)
            store(parent_path, folder.substr(0, q + 1));
    }
}

char* Get_Prog_File(const char* name)
{
    return combine(progFileBuffer, prog_path, name);
}

char* Get_Lang_File(const char* name)
{
    return combine(langFileBuffer, lang_path, name);
}

char* Get_Job_File(const char* name)
{
    return combine(jobFileBuffer, job_path, name);
}

char* Get_Parent_File(const char* name)
{
    return combine(parentFileBuffer, parent_path, name);
}

char* Get_Work_File(const char* name)
{
    return combine(workFileBuffer, workfile_path, name);
}

char* Get_Pool_File(const char* name)
{
    return combine(poolFileBuffer, poolfile_path, name);
}

char* Get_ProgLang_File(const char* name, short which)
{
    return which == 1 ? Get_Lang_File(name) : Get_Prog_File(name);
}

void GoToJobDir()
{
    if (job_path[0] == '\0' && !formCallerFolder().empty()) {
        tav::setCurrentDirectory(formCallerFolder());
        formCallerFolder().clear();
        return;
    }
    changeDirectory(job_path);
}

void GoToParentDir()
{
    changeDirectory(parent_path);
}

void GoToWorkDir()
{
    changeDirectory(workfile_path);
}

void GoToPoolDir()
{
    changeDirectory(poolfile_path);
}

void GoToProgDir()
{
    changeDirectory(prog_path);
}

void GoToLangDir()
{
    changeDirectory(lang_path);
}

short GoToMyDir(const char* name)
{
    if (job_path[0] == '\0' && formCallerFolder().empty())
        formCallerFolder() = tav::currentDirectory();
    if (VQLang > 0) {
        if (std::FILE* f = std::fopen(tav::resolveCase(Get_Lang_File(name)).c_str(), "r")) {
            tav::closeWrittenFile(f);
            GoToLangDir();
            return 1;
        }
    }
    GoToProgDir();
    return 0;
}

char* Get_System_Pfx()
{
    return prog_path;
}

char* Get_Job_Code()
{
    return infile;
}

char* Get_Std_PF_UF_File(const char* name, short kind)
{
    if (kind == 0)
        return Get_Prog_File(name);
    const std::string stem = stemOf(name);
    switch (kind) {
    case 1:
        return Get_Pool_File((stem + ".PF").c_str());
    case 2:
        store(publicFileBuffer, Get_Work_File((stem + ".UF").c_str()));
        break;
    case 3:
        store(publicFileBuffer, Get_Job_File((stem + ".UF").c_str()));
        break;
    default:
        store(publicFileBuffer, text(name));
        break;
    }
    return publicFileBuffer;
}

char* GetWritablePublicFile(const char* name)
{
    const std::string stem = stemOf(name);
    if (Authority == 1)
        store(publicFileBuffer, Get_Pool_File((stem + ".PF").c_str()));
    else
        store(publicFileBuffer, Get_Work_File((stem + ".UF").c_str()));
    return publicFileBuffer;
}

void TraceFunctionCall(const char* line)
{
    if (TraceCalls <= 0)
        return;
    const std::string file = tav::resolveCase(std::string(parent_path) + "TraceFile.TXT");
    if (std::FILE* f = tav::openFileToWrite(file.c_str(), "a")) {
        std::fprintf(f, "%s\n", line ? line : "");
        tav::closeWrittenFile(f);
    }
}

char* GetRecordSUFileName()
{
    static char buffer[100];
    std::snprintf(buffer, sizeof buffer, "%s.REC", infile);
    return buffer;
}

char* GetHbrdnFName()
{
    static char buffer[100];
    std::snprintf(buffer, sizeof buffer, "%s.XHB", infile);
    return buffer;
}

void Get_Bip_FName(char* out)
{
    const int set = ibip_set - 1 < 0 ? 0 : ibip_set - 1;
    // Callers hand in a buffer that holds a job code, a dot and the model and set digits.
    std::snprintf(out, sizeof infile + 12, "%s.%02u%01u", infile,
                  unsigned(std::uint16_t(modek)) % 1000, unsigned(set) % 10);
}

char* Get_JobCases_Msg_Name()
{
    return nullptr;
}

void Get_Job_Title(char*)
{}

namespace tav {

char pathSeparator()
{
    return '/';
}

void resetJobPaths()
{
    prog_path[0] = lang_path[0] = workfile_path[0] = poolfile_path[0] = '\0';
    job_path[0] = job_name[0] = parent_path[0] = infile[0] = '\0';
}

} // namespace tav

// Test support for help and documentation: data folders and a module in a temporary folder, recording
// stand-ins for the desktop's opener, and the lines of a written page.
#pragma once

#include "core/module/YModule.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// A module "YQuandel" whose user and global data folders lie in a temporary folder.
struct YDocumentationData
{
    YDocumentationData()
        : user("YQ_USER_DATA_HOME", folder.Path() + "/user")
        , global("YQ_GLOBAL_DATA_HOME", folder.Path() + "/global")
    {
        module.Name = "YQuandel";
    }
    // The documentation folder of a window name in the global and in the user data folder.
    std::string GlobalDocumentation(const std::string& name) const
    {
        return folder.Path() + "/global/Vornaxis/Documentations/" + name;
    }
    std::string UserDocumentation(const std::string& name) const
    {
        return folder.Path() + "/user/Vornaxis/Documentations/" + name;
    }
    YTemporaryFolder folder;
    YScopedEnvironment user;
    YScopedEnvironment global;
    YModule module;
};

// Programs of the given names early on PATH that record their arguments, one a line, in "<name>.log".
class YRecordingPrograms
{
public:
    explicit YRecordingPrograms(std::initializer_list<const char*> names)
    {
        const char* path = std::getenv("PATH");
        for (const char* name : names)
        {
            const std::string script = m_folder / name;
            const std::string log = m_folder / (std::string(name) + ".log");
            YTemporaryFolder::WriteFile(script,
                                        "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                            log + ".part\"\nmv \"" + log + ".part\" \"" + log + "\"\n");
            chmod(script.c_str(), 0755);
        }
        m_path.emplace("PATH", m_folder.Path() + ":" + (path ? path : ""));
    }
    // The recorded arguments, waiting up to 5 s for a detached program to write them; empty when none ran.
    std::string Log(const char* name, bool wait = true)
    {
        const std::string log = m_folder / (std::string(name) + ".log");
        for (int i = 0; wait && i < 500 && !std::filesystem::exists(log); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return std::filesystem::exists(log) ? YTemporaryFolder::ReadFile(log) : std::string();
    }

private:
    YTemporaryFolder m_folder;
    std::optional<YScopedEnvironment> m_path;
};

// The lines of a text (split at line feeds; a final line feed ends the last line).
inline std::vector<std::string> YLinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

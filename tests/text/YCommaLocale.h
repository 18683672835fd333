// Test helper: switches the process to a locale whose decimal separator is a comma.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

// Construction tries a fixed list of locale names, and if none gives a comma it builds a locale
// with the localedef program and tries the list again. A name is accepted on what localeconv
// reports, not on setlocale's success alone. The locale belongs to the whole process, so other
// threads see the change too.
extern char** environ;

// While alive, the process runs in a German locale ("0,5"). An installed one is used when present;
// otherwise one is generated with localedef into a private temporary folder (LOCPATH). IsActive()
// is false when neither works; the destructor restores the previous locale.
class YCommaLocale
{
public:
    YCommaLocale()
    {
        const char* previous = std::setlocale(LC_ALL, nullptr);
        // Copied at once, because a later setlocale call may overwrite the string it returned.
        m_previous = previous ? previous : "C";
        if (TryNames())
            return;
        if (Generate() && TryNames())
            return;
        // A name that loaded without a comma separator is still in force here, so the failed
        // attempt has to be undone.
        std::setlocale(LC_ALL, m_previous.c_str());
    }

    ~YCommaLocale()
    {
        std::setlocale(LC_ALL, m_previous.c_str());
        if (!m_folder.empty())
        {
            std::error_code ignored;
            std::filesystem::remove_all(m_folder, ignored);
            unsetenv("LOCPATH");
        }
    }

    YCommaLocale(const YCommaLocale&) = delete;
    YCommaLocale& operator=(const YCommaLocale&) = delete;

    bool IsActive() const { return m_active; }

private:
    bool TryNames()
    {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8"})
        {
            if (std::setlocale(LC_ALL, name) == nullptr)
                continue;
            const std::lconv* conventions = std::localeconv();
            if (conventions != nullptr && conventions->decimal_point != nullptr &&
                conventions->decimal_point[0] == ',')
            {
                m_active = true;
                return true;
            }
        }
        return false;
    }

    bool Generate()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "yq-locale-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            return false;
        // Stored before localedef runs, so the destructor removes the folder even when the
        // generation fails.
        m_folder = pattern;
        // The last path component must be one of the names TryNames asks for, since setlocale
        // looks up that name under LOCPATH.
        const std::string target = m_folder + "/de_DE.UTF-8";
        const char* arguments[] = {"localedef", "-i", "de_DE", "-f", "UTF-8", target.c_str(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        const int spawned = posix_spawnp(&child, "localedef", &actions, nullptr,
                                         const_cast<char* const*>(arguments), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0)
            return false;
        int status = 0;
        // The status is only examined once waitpid has returned this child; a death by signal
        // counts as failure, like a non-zero exit code.
        if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return false;
        // Set only after a successful run, so that the second TryNames finds the new locale.
        setenv("LOCPATH", m_folder.c_str(), 1);
        return true;
    }

    std::string m_previous;
    std::string m_folder;
    bool m_active = false;
};

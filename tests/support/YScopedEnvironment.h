// Test support: process-wide settings (environment variables, umask) changed for one scope.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>

// Sets an environment variable (or removes it with nullopt) for the life of the object, then puts back
// the previous value or absence. Not thread-safe, as setenv is not.
class YScopedEnvironment
{
public:
    YScopedEnvironment(const char* name, std::optional<std::string> value)
        : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~YScopedEnvironment()
    {
        if (m_old)
            setenv(m_name.c_str(), m_old->c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }
    YScopedEnvironment(const YScopedEnvironment&) = delete;
    YScopedEnvironment& operator=(const YScopedEnvironment&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

// Sets the process's umask for the life of the object, then restores the previous one.
class YScopedUmask
{
public:
    explicit YScopedUmask(mode_t mask)
        : m_old(umask(mask))
    {
    }
    ~YScopedUmask() { umask(m_old); }
    YScopedUmask(const YScopedUmask&) = delete;
    YScopedUmask& operator=(const YScopedUmask&) = delete;

private:
    mode_t m_old;
};

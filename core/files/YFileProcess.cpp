// YFile: starting programs, opening documents and web addresses, writing mail; never through a shell.
#include "core/YException.h"
#include "core/files/YFile.h"
#include "platform/posix/YPosixProcess.h"

#include <vector>

namespace
{
// The exit code a child reports when its program could not be run: the low byte of 'vrnx'.
constexpr int kCannotRunExitCode = 'x';

// UTF-8 forms of the arguments, kept alive while the vector of pointers is used.
class ArgumentVector
{
public:
    void Add(const YString& text) { m_texts.push_back(text.ToUTF8(true)); }
    const char* const* Get()
    {
        m_pointers.clear();
        for (const YCHARBuffer& text : m_texts)
            m_pointers.push_back(text.GetData() ? text.GetData() : "");
        m_pointers.push_back(nullptr);
        return m_pointers.data();
    }

private:
    std::vector<YCHARBuffer> m_texts;
    std::vector<const char*> m_pointers;
};

// Starts a desktop helper with its arguments, without waiting; true when it started.
bool StartHelper(const char* program, std::initializer_list<YString> arguments)
{
    ArgumentVector argv;
    argv.Add(YString::Borrow(program));
    for (const YString& argument : arguments)
        argv.Add(argument);
    return YPosixSpawn(argv.Get(), nullptr, false).Error == 0;
}
} // namespace

int32_t YFile::Execute(const YString& path, const YStringList* arguments, const YString& workingFolder,
                       bool wait)
{
    YString absolute = GetAbsolutePath(path);
    if (IsDirectory(absolute))
    {
        // A folder (an application bundle, for example) is opened by the desktop.
        if (!StartHelper("xdg-open", {absolute}))
            YThrowFormatted("Could not execute file \"{0}\".", YException::CodeGeneral, path);
        return 0;
    }
    ArgumentVector argv;
    argv.Add(path);
    if (arguments)
    {
        for (int i = 0; i < arguments->GetCount(); ++i)
            argv.Add((*arguments)[i]);
    }
    YCHARBuffer folder = workingFolder.ToUTF8(true);
    YPosixSpawnResult result =
        YPosixSpawn(argv.Get(), workingFolder.IsEmpty() ? nullptr : folder.GetData(), wait);
    if (result.Error != 0 || (wait && result.ExitCode == kCannotRunExitCode))
        YThrowFormatted("Could not execute file \"{0}\".", YException::CodeGeneral, path);
    return wait ? int32_t(result.Status) : 0;
}

bool YFile::OpenURL(const YString& address)
{
    // The address is one argument of the opener; one that starts with '-' would be read as an option.
    if (address.IsEmpty() || address[0] == u'-')
        return false;
    YString target = address;
    if (address[0] == u'/')
        target = YString("file://") + address;
    return StartHelper("xdg-open", {target});
}

bool YFile::ExecuteMail(const YString& address, const YString& subject)
{
    return YGuard("YFile::ExecuteMail", false,
                  [&]
                  {
                      if (address.IsEmpty() || address[0] == u'-')
                          return false;
                      // Subject and address go to the mail program as separate arguments, never pasted into
                      // one "mailto:" text, so neither can add headers or attachments to the mail.
                      if (subject.IsEmpty())
                          return StartHelper("xdg-email", {address});
                      return StartHelper("xdg-email", {YString("--subject"), subject, address});
                  });
}

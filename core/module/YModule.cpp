// YModule: the one module object of a framework library or program.
#include "core/module/YModule.h"

#include "core/YException.h"
#include "core/YMemory.h"
#include "core/files/YFile.h"
#include "core/module/YDynamicLibrary.h"
#include "core/module/YGlobalResources.h"
#include "core/sync/YGlobalLock.h"
#include "platform/posix/YPosixDynamicLibrary.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/strings/YEncoding.h"

#include <atomic>
#include <cstdio>

namespace
{
constinit std::atomic<YMessageBoxHook> gMessageBoxHook{nullptr};

// ASCII letters compared without case; every other byte exactly (whatever the process's locale).
bool EqualsAsciiNoCase(const char* a, const char* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    for (;; ++a, ++b)
    {
        char x = *a >= 'A' && *a <= 'Z' ? char(*a + 32) : *a;
        char y = *b >= 'A' && *b <= 'Z' ? char(*b + 32) : *b;
        if (x != y)
            return false;
        if (x == 0)
            return true;
    }
}

// The signature of the hand-over entry that a framework library exports.
using DLLInitializeEntry = YModule* (*)(YDLLInitializeParams* params);
} // namespace

YModule::YModule()
    : DocumentationFolder("Doc")
{
}

YModule::~YModule()
{
    YGuard("YModule::~YModule",
           []
           {
               YEncoding::ClearCaches();
               YTranslationDictionary::FreeGlobal();
           });
    Arguments.Clear();
}

void YModule::DLLLoaded(YDynamicLibrary& library)
{
    YGuard("YModule::DLLLoaded",
           [&]
           {
               YDLLInitializeParams params;
               params.Memory = &YGetMemoryFunctions();
               params.GlobalLock = YGetGlobalLock();
               params.Path = library.Path;
               void* symbol = library.GetProcAddress("YLibraryDLLInitialize");
               if (symbol != nullptr)
                   library.SetLibraryModule(reinterpret_cast<DLLInitializeEntry>(symbol)(&params));
           });
}

void YModule::Initialize()
{
    YGuard("YModule::Initialize",
           [&]
           {
               if (Path.IsEmpty())
                   Path = GetMainBundlePath();
               YLoadGlobalResources(*this);
               if (Name.IsEmpty())
                   Name = YFile::GetFileNameWithoutExtension(Path);
               if (!Resources.IsEmpty() || Path.IsEmpty())
                   return;
               YString archive = YFile::ChangeExtension(Path, "yrf");
               if (!YFile::PathExists(archive))
                   archive = YFile::CombinePath(Path + "/Contents/Resources", YFile::GetFileName(archive));
               if (YFile::PathExists(archive))
                   Resources.OpenFile(archive);
           });
}

int32_t YModule::PerformMain()
{
    return 0;
}

void YModule::RegisterAllPlugins(const YString&)
{
}

int YModule::AccessService(const char* name, void* data)
{
    if (EqualsAsciiNoCase(name, "YRegisterAllPlugins"))
    {
        const char* path = data != nullptr ? static_cast<const char* const*>(data)[1] : nullptr;
        RegisterAllPlugins(YString(path));
        return 0;
    }
    for (int i = 0; i < m_serviceCount; ++i)
    {
        if (EqualsAsciiNoCase(name, m_services[i].Name))
            return (this->*m_services[i].Function)(data);
    }
    return -1;
}

bool YModule::AddService(const char* name, ServiceFunction function)
{
    if (m_serviceCount >= kMaxServices || name == nullptr || function == nullptr)
        return false;
    m_services[m_serviceCount].Name = name;
    m_services[m_serviceCount].Function = function;
    ++m_serviceCount;
    return true;
}

int32_t YModule::PerformMain_()
{
    return YGuard("YModule::PerformMain_", int32_t(-1), [&] { return PerformMain(); });
}

void YModule::ShowMessage(const YString& text)
{
    YMessageBoxHook hook = gMessageBoxHook.load(std::memory_order_acquire);
    if (hook != nullptr)
    {
        hook(text);
        return;
    }
    YCHARBuffer bytes = text.ToUTF8(false);
    std::fwrite(bytes.GetData(), 1, size_t(bytes.GetSize()), stderr);
    std::fputc('\n', stderr);
}

YMessageBoxHook YModule::SetMessageBoxHook(YMessageBoxHook hook)
{
    return gMessageBoxHook.exchange(hook, std::memory_order_acq_rel);
}

YString YModule::GetMainBundlePath()
{
    // The address of this function lies in the binary that carries the framework.
    std::string binary = YPosixGetBinaryPath(reinterpret_cast<const void*>(&YModule::GetMainBundlePath));
    return GetBundlePath(YString::FromUTF8(binary.c_str()));
}

YString YModule::GetBundlePath(const YString& binaryPath)
{
    if (binaryPath.IsEmpty())
        return binaryPath;
    YString contents = YFile::GetParentPath(YFile::GetParentPath(binaryPath));
    if (YFile::GetFileName(contents) == YString("Contents"))
        return YFile::GetParentPath(contents);
    return binaryPath;
}

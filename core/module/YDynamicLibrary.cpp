// YDynamicLibrary: a framework or other shared library loaded at run time, its symbols and its services.
#include "core/module/YDynamicLibrary.h"

#include "core/YException.h"
#include "core/module/YModule.h"
#include "platform/posix/YPosixDynamicLibrary.h"

#include <string>

YDynamicLibrary::~YDynamicLibrary()
{
    Unload();
}

void YDynamicLibrary::Load(const YString& path)
{
    Unload();
    Path = path;
    YCHARBuffer bytes = path.ToUTF8(true);
    std::string error;
    m_handle = YPosixOpenLibrary(bytes.GetData(), error);
    if (m_handle == nullptr)
        YThrowFormatted("Could not load dynamic link library \"{0}\". {1}", YException::CodeCannotOpen, path,
                        YString::FromUTF8(error.c_str()));
}

void YDynamicLibrary::Unload()
{
    if (m_handle == nullptr)
        return;
    YPosixCloseLibrary(m_handle);
    m_handle = nullptr;
    m_libraryModule = nullptr;
}

void YDynamicLibrary::CheckLoaded() const
{
    if (m_handle == nullptr)
        YThrow("Dynamic link library has not been loaded.");
}

void* YDynamicLibrary::GetProcAddress(const YString& name) const
{
    CheckLoaded();
    YCHARBuffer bytes = name.ToCHARBuffer(true);
    return YPosixFindSymbol(m_handle, bytes.GetData());
}

int YDynamicLibrary::AccessService(const char* name, void* data)
{
    CheckLoaded();
    if (m_libraryModule == nullptr)
        YThrow("The library does not support Vornaxis service access.");
    return m_libraryModule->AccessService(name, data);
}

// Module: the plug-in library's own module class, its creation and the registration of the library's
// embedded resource block.
#include "formats/Module.h"

#include "core/module/YGlobalResources.h"
#include "core/module/YModuleInstance.h"
#include "core/module/detail/YEmbeddedResources.h"

namespace
{
// The library's part of the static start-up: the global-resources record receives the embedded block
// (the framework's own globals are set up in core/YStartup.cpp).
struct YLibraryStartup
{
    YLibraryStartup() { YRegisterGlobalResources(kYEmbeddedResources, kYEmbeddedResourcesSize); }
};

YLibraryStartup gLibraryStartup;
} // namespace

Module::~Module() = default;

void Module::Initialize()
{
    DocumentationFolder = "DocEffects";
    YWindowsModule::Initialize();
}

void YCreateModuleInstance()
{
    YCreateModuleInstanceOf<Module>();
}

// Module: the plug-in library's own module class, its creation and the registration of the library's
// embedded resource block.
#include "formats/Module.h"

#include "core/module/YGlobalResources.h"
#include "core/module/YModuleInstance.h"
#include "core/module/detail/YEmbeddedResources.h"
#include "effectbase/YPlatformReport.h"
#include "gui/controls/YControl.h"
#include "gui/styles/YWindowsStyles.h"

namespace
{
// The library's part of the static start-up: the global-resources record receives the embedded block
// (the framework's own globals are set up in core/YStartup.cpp).
struct YLibraryStartup
{
    YLibraryStartup() { YRegisterGlobalResources(kYEmbeddedResources, kYEmbeddedResourcesSize); }
};

YLibraryStartup gLibraryStartup;

// The editor mode and style name the platform report names.
YPlatformReport::Style CurrentStyle()
{
    return {YEditorMode, YGetStyleName()};
}
} // namespace

Module::~Module() = default;

void Module::Initialize()
{
    DocumentationFolder = "DocEffects";
    // The product keeps its own style settings, offers the style wizard on a first start and closes
    // pop-up windows when they lose the focus.
    YPerProductStyleSettings = true;
    YStyleWizardAllowed = true;
    YControl::SetCloseOnDeactivateDefault(true);
    YPlatformReport::SetStyleProvider(&CurrentStyle);
    YWindowsModule::Initialize();
}

void YCreateModuleInstance()
{
    YCreateModuleInstanceOf<Module>();
}

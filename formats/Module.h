// Module: the plug-in library's own module class.
#pragma once

#include "gui/YWindowsModule.h"

// The plug-in library's module: its documentation texts live in "DocEffects"; otherwise a
// YWindowsModule. Made by this library's YCreateModuleInstance when the first plug-in instance needs it.
class Module : public YWindowsModule
{
public:
    Module() = default;
    ~Module() override;

    // Documentation folder "DocEffects"; per-product style settings, the style wizard allowed, pop-ups
    // closed on deactivation and the platform report's style provider; then YWindowsModule::Initialize.
    void Initialize() override;
};

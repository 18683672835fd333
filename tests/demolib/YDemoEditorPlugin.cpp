// YDemoEditorPlugin: the plug-in object of the test copy of the library, the product's with a demo editor.
#include "demolib/YDemoEditorPlugin.h"

#include "gui/styles/YStyle.h"
#include "gui/styles/YWindowsStyles.h"

namespace
{
// The library's style owner: the product's textured style from the style packages, made by the first
// editor (the editor shell will own it).
YWindowsStyles& Styles()
{
    static YWindowsStyles styles;
    return styles;
}
} // namespace

YDemoEditorPlugin::YDemoEditorPlugin() = default;

YDemoEditorPlugin::~YDemoEditorPlugin() = default;

void YDemoEditorPlugin::CreateEditor(YControl* editorControl)
{
    YVornaxisAudioEffectPlugin::CreateEditor(editorControl);
    if (Styles().GetStyle() == nullptr)
        Styles().CreateStyle(nullptr, nullptr);
    m_demo = std::make_unique<YDemoEditor>(editorControl);
}

void YDemoEditorPlugin::OnEditorDestroying()
{
    m_demo.reset();
    YVornaxisAudioEffectPlugin::OnEditorDestroying();
}

// YDemoEditorPlugin: the plug-in object of the test copy of the library, the product's with a demo editor.
#include "demolib/YDemoEditorPlugin.h"

#include "gui/controls/YStyle.h"
#include "gui/styles/YWindowsStyles.h"
#include "text/xml/YXmlItem.h"

namespace
{
// The library's style owner while editors exist: the product's textured style from the style packages
// (the editor shell will own it). It goes with the last editor, before the module can go with the last
// instance.
std::unique_ptr<YWindowsStyles> gStyles;
int gEditors = 0;
} // namespace

YDemoEditorPlugin::YDemoEditorPlugin() = default;

YDemoEditorPlugin::~YDemoEditorPlugin() = default;

void YDemoEditorPlugin::CreateEditor(YControl* editorControl)
{
    // The effect base's editor without the product's toolbar (nor its consent question): the demo's
    // widgets are what the demo runs drive.
    YAudioEffectPluginToAudioPluginAdapter::CreateEditor(editorControl);
    if (gStyles == nullptr)
    {
        auto styles = std::make_unique<YWindowsStyles>();
        // Without the user's style settings the demo shows the "Default" style, whose knobs have a dial.
        YXmlItem fallback("StyleConfiguration");
        fallback.SetAttribute("Style", "Default");
        styles->CreateStyle(nullptr, &fallback);
        gStyles = std::move(styles);
    }
    try
    {
        m_demo = std::make_unique<YDemoEditor>(editorControl);
    }
    catch (...)
    {
        if (gEditors == 0)
            gStyles.reset();
        throw;
    }
    ++gEditors;
}

void YDemoEditorPlugin::OnEditorDestroying()
{
    if (m_demo != nullptr && --gEditors == 0)
        gStyles.reset();
    m_demo.reset();
    YVornaxisAudioEffectPlugin::OnEditorDestroying();
}

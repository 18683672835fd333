// YVornaxisEditorSide: the toolbar, the ABCD window and the screenshot tool behind the plug-in class's seam.
#include "effectbase/editors/YVornaxisEditorSide.h"

#include "effectbase/editors/YABCDWindow.h"
#include "effectbase/editors/YPluginToolbar.h"
#include "effectbase/editors/YScreenshotGenerator.h"
#include "gui/widgets/values/YValueButton.h"

#include <cassert>

// Gives the plug-in class its toolbar, screenshot tool and ABCD window through the seam made here.
// The toolbar and the tool are created by their getters on first use and then kept. Building the
// toolbar and showing the surround settings go through the getter, while ticks, state changes and
// caption updates are forwarded only if a toolbar already exists.
std::unique_ptr<YEffectEditorSeam> YVornaxisAudioEffectPlugin::CreateEditorSeam()
{
    return std::make_unique<YVornaxisEditorSide>(*this);
}

YVornaxisEditorSide::YVornaxisEditorSide(YVornaxisAudioEffectPlugin& plugin)
    : YEffectEditorSide(plugin)
    , m_plugin(plugin)
{
}

YVornaxisEditorSide::~YVornaxisEditorSide()
{
    // A screenshot run stops first (its marker goes); the menus and windows of the toolbar go while every
    // field they bind still lives.
    m_plugin.ScreenshotTimer = nullptr;
    m_screenshotTool.reset();
    m_toolbar.reset();
}

YVornaxisEditorSide& YVornaxisEditorSide::Of(YVornaxisAudioEffectPlugin& plugin)
{
    YEffectEditorSeam& seam = plugin.GetEditorSeam();
    // The cast below rests on the plug-in's seam being the type CreateEditorSeam makes; builds
    // with assertions check it.
    assert(dynamic_cast<YVornaxisEditorSide*>(&seam) != nullptr);
    return static_cast<YVornaxisEditorSide&>(seam);
}

YPluginToolbar& YVornaxisEditorSide::GetToolbar()
{
    if (m_toolbar == nullptr)
        m_toolbar = std::make_unique<YPluginToolbar>(m_plugin);
    return *m_toolbar;
}

YVornaxisAudioEffectPlugin::YGenerateScreenshotsDocumentationTimer& YVornaxisEditorSide::GetScreenshotTool()
{
    if (m_screenshotTool == nullptr)
    {
        m_screenshotTool =
            std::make_unique<YVornaxisAudioEffectPlugin::YGenerateScreenshotsDocumentationTimer>(m_plugin);
        // Set once the tool is fully constructed; the destructor clears it before the tool goes.
        m_plugin.ScreenshotTimer = m_screenshotTool.get();
    }
    return *m_screenshotTool;
}

void YVornaxisEditorSide::BuildToolbar(YControl* editorControl)
{
    GetToolbar().Build(editorControl);
}

void YVornaxisEditorSide::OnEditorTick()
{
    if (m_toolbar != nullptr)
        m_toolbar->OnEditorTick();
}

void YVornaxisEditorSide::ForgetToolbarControls()
{
    if (m_toolbar != nullptr)
        m_toolbar->ForgetControls();
}

void YVornaxisEditorSide::SelectState(int32_t state)
{
    if (m_toolbar != nullptr)
        m_toolbar->SelectState(state);
}

void YVornaxisEditorSide::ActualiseStateSelector()
{
    if (m_toolbar != nullptr)
        m_toolbar->ActualiseSelector();
}

void YVornaxisEditorSide::ShowChannelModeCaption()
{
    if (m_toolbar != nullptr)
        m_toolbar->ShowChannelModeCaption();
}

void YVornaxisEditorSide::ShowUpsamplingFactor()
{
    // The button has its own null check because a toolbar object can exist before BuildToolbar has
    // run, for example when ShowSurroundSettings created it.
    if (m_toolbar != nullptr && m_toolbar->UpsamplingButton != nullptr)
        m_toolbar->UpsamplingButton->Actualise();
}

void YVornaxisEditorSide::ShowSurroundSettings(YControl* owner)
{
    GetToolbar().ChannelModeMenu.ShowSurroundSettings(owner);
}

int32_t YVornaxisEditorSide::RunABCDWindow(YControl* owner, YVornaxisAudioEffectPlugin::ABCDEditor& editor)
{
    // The window is a local: it lives for the modal run and is destroyed before the caller gets
    // the result.
    YABCDWindow window(owner, editor);
    return window.ShowModal(owner);
}

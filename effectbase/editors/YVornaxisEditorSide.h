// YVornaxisEditorSide: the editor side of a YVornaxisAudioEffectPlugin: the base's, with the toolbar, the
// ABCD window and the screenshot tool.
#pragma once

#include "effectbase/YVornaxisAudioEffectPlugin.h"
#include "effectbase/editors/YEffectEditorSide.h"

#include <memory>

class YPluginToolbar;

// The seam of a YVornaxisAudioEffectPlugin (see YEffectEditorSeam), made by its CreateEditorSeam: the
// base's editor side, and the toolbar and the screenshot tool, each made on first use and kept until the
// seam goes (the tool first, then the toolbar, then the base's panel). Main thread.
class YVornaxisEditorSide final : public YEffectEditorSide
{
public:
    // Works on `plugin` (not owned; it outlives this object).
    explicit YVornaxisEditorSide(YVornaxisAudioEffectPlugin& plugin);
    // The plug-in's ScreenshotTimer is cleared, then the tool and the toolbar go.
    ~YVornaxisEditorSide() override;

    // The editor side of `plugin`: its seam, made on first use.
    static YVornaxisEditorSide& Of(YVornaxisAudioEffectPlugin& plugin);

    // The toolbar, made on first use.
    YPluginToolbar& GetToolbar();
    // The screenshot and documentation tool, made on first use; the plug-in's ScreenshotTimer points at it.
    YVornaxisAudioEffectPlugin::YGenerateScreenshotsDocumentationTimer& GetScreenshotTool();

    void BuildToolbar(YControl* editorControl) override;
    void OnEditorTick() override;
    void ForgetToolbarControls() override;
    void SelectState(int32_t state) override;
    void ActualiseStateSelector() override;
    void ShowChannelModeCaption() override;
    void ShowUpsamplingFactor() override;
    void ShowSurroundSettings(YControl* owner) override;
    int32_t RunABCDWindow(YControl* owner, YVornaxisAudioEffectPlugin::ABCDEditor& editor) override;

private:
    YVornaxisAudioEffectPlugin& m_plugin;
    std::unique_ptr<YPluginToolbar> m_toolbar;
    std::unique_ptr<YVornaxisAudioEffectPlugin::YGenerateScreenshotsDocumentationTimer> m_screenshotTool;
};

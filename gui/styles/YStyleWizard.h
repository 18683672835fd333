// YStyleWizard: the first-start wizard choosing style, colour scheme, size and editor mode.
#pragma once

#include "core/containers/YStringList.h"
#include "gui/dialogs/YWizardWindow.h"
#include "gui/styles/YBaseStylePresetManager.h"
#include "gui/widgets/YStatic.h"
#include "text/xml/YXmlItem.h"

#include <cstdint>
#include <memory>
#include <vector>

class YSelector;
class YStyle;
class YValue;
struct YOnNotifyParams;

// A static showing a styled text that fills its wizard page (ratio 100 x 100, border 32 x 32, plastic
// with a width-to-height ratio of 2). Main thread.
class YStaticInfoPanel : public YStatic
{
public:
    YStaticInfoPanel(YControl* parent, const YString& id, const YString& markup);
};

// The window "User interface configuration wizard" with the pages "Introduction", "Style", "Size",
// "Editor mode" and "Tips". Style, colour scheme and size choices are applied at once to the wizard's
// style (the window system's current one); the editor mode choice sets YEditorMode. The wizard keeps to
// 90 % of the screen's width, and to the width of the editor it is shown over (AimAt), where its texts
// can wrap (the editor-mode choices share the width); a wizard still too large for the screen shrinks the
// style by the fit rule. Ending with OK is modal value
// 1; the caller then writes the settings. Main thread.
class YStyleWizard : public YWizardWindow
{
public:
    // The share of the screen's width the wizard keeps to, and the least width of an editor-mode choice.
    static constexpr int32_t kWidthLimitPercent = 90;
    static constexpr int32_t kLeastChoiceWidth = 160;

    // Builds every page and takes the initial choices from the style's current settings; throws what
    // the style presets or the window building throw.
    explicit YStyleWizard(const YString& id);
    ~YStyleWizard() override;

    // Loads the demonstration window description (every kind of control a style paints) into `show`;
    // throws what the description loader throws.
    static void LoadDemonstration(YControl* show);

    void OnStyleChange(YOnNotifyParams* params);
    void OnResizeChange(YOnNotifyParams* params);
    void OnEditorModeChange(YOnNotifyParams* params);
    void OnDemoValueChange(YOnNotifyParams* params);

    // Refills the colour scheme selector with the first 8 presets of the selected style (or "Default
    // color scheme" when there are none), keeping the selection where it can.
    void UpdateColorSchemes();
    // Applies the settings item to the style and lays every window of the style out again.
    void ApplySettings();
    // 90 % of the width of the screen the wizard is measured for (the style owner's screen, or the screen
    // of the editor it aims at), in pixels.
    int32_t GetWidthLimit();
    // Aims the wizard at the editor it is shown over (`editorFrame`, on the screen `screen`): its width
    // keeps to the editor's width where its pages fit in it, never narrower than the pages need and never
    // wider than GetWidthLimit of that screen; the style's fit rule then applies again.
    void AimAt(const YRectT<int>& editorFrame, const YRectT<int>& screen);

    YXmlItem& GetSettings() { return m_settings; }
    const YStringList& GetStyleNames() const { return m_styleNames; }
    YSelector* GetStyleSelector() const { return m_styleSelector; }
    YSelector* GetColorSchemeSelector() const { return m_colorSchemeSelector; }
    YSelector* GetResizeSelector() const { return m_resizeSelector; }
    YSelector* GetEditorModeSelector() const { return m_editorModeSelector; }
    const std::vector<YControl*>& GetDemoControls() const { return m_demoControls; }
    int32_t GetResizeChoice() const { return m_resizeIndex; }

private:
    YStyle* WizardStyle() const;
    // Lets the editor-mode choices wrap when the wizard is wider than GetWidthLimit, or than the editor
    // it aims at.
    void KeepToTheScreen();
    void AddDemoControl(YControl* control);
    void BuildStylePage(YContainer* page);
    void BuildSizePage(YContainer* page);
    void BuildEditorModePage(YContainer* page);
    void AddDemonstration(YContainer* page);
    void TakeInitialChoices();

    YXmlItem m_settings{"StyleSettings"};
    YStringList m_styleNames;
    YSelector* m_styleSelector = nullptr;
    YSelector* m_colorSchemeSelector = nullptr;
    YBaseStylePresetManager m_stylePresets;
    int32_t m_resizeIndex = 2;
    std::unique_ptr<YValue> m_resizeChoice;
    YSelector* m_resizeSelector = nullptr;
    YSelector* m_editorModeSelector = nullptr;
    double m_percents = 0.0;
    double m_volume = 1.0;
    double m_pan = 0.0;
    double m_frequency = 1000.0;
    std::unique_ptr<YValue> m_percentsValue;
    std::unique_ptr<YValue> m_volumeValue;
    std::unique_ptr<YValue> m_panValue;
    std::unique_ptr<YValue> m_frequencyValue;
    std::vector<YControl*> m_demoControls;
    // The width of the editor aimed at (0: none) and its screen (empty: the style owner's).
    int32_t m_aimWidth = 0;
    YRectT<int> m_screen{0, 0, -1, -1};
};

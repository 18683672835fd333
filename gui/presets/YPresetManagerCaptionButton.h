// YPresetManagerCaptionButton: the "Presets" button of a preset bar, which tells its manager when it goes.
#pragma once

#include "core/events/YEvent.h"
#include "gui/controls/YCaptionButton.h"

class YPresetManagerBase;

// The caption button naming a manager's current preset. It belongs to the control whose caption shows
// it; its manager keeps a weak pointer (CaptionButton) that OnDestroyed clears. Main thread.
class YPresetManagerCaptionButton : public YCaptionButton
{
public:
    // Flag bits the bars change: the gap after the last button of a bar, the automatic width, and the
    // bit every "Presets" button clears.
    static constexpr int kGroupEnd = StyleOption;
    static constexpr int kAutomaticSize = StyleOption7;
    static constexpr int kPresetsOption = StyleOption8;
    // The minimum width of a button without automatic size lives in words[0].
    static int32_t GetMinimumWidth(const YCaptionButton& button) { return button.words[0]; }
    static void SetMinimumWidth(YCaptionButton& button, int32_t width) { button.words[0] = width; }

    YPresetManagerCaptionButton(YPresetManagerBase* owner, const YString& id, const YContent& content);
    // Calls OnDestroyed at once (sender: the button) before the button goes.
    ~YPresetManagerCaptionButton() override;

    // The manager that built the button; not owned.
    YPresetManagerBase* Owner;
    YEvent<YOnNotifyParams, YHandlerNoAdditionals> OnDestroyed;
};

// FollowerEqSettings: the window of the follower's six-band equalizer.
#pragma once

#include "gui/controls/YControl.h"
#include "product/YQuandelAudioEffectPlugin.h"

class YCaptionButtonEnable;
class YEqualizerEditor;
class YGraphEditor;

// The follower equalizer's graph editor ("EqEditor", at least 500 x 300) filling a window, with the
// caption switch "Enabled" of the product's follower equalizer switch: while the equalizer is off the
// editor is disabled. The product and the equalizer part outlive the window. Main thread.
class YQuandelAudioEffectPlugin::FollowerEqSettings : public YWindow
{
public:
    FollowerEqSettings(YQuandelAudioEffectPlugin& product, YEqualizerEditor& equalizerPart);
    ~FollowerEqSettings() override;

    YQuandelAudioEffectPlugin& product;
    YGraphEditor* editor = nullptr;
    YCaptionButtonEnable* enableButton = nullptr;

private:
    void OnEnableClick(YOnItemParams<YCaptionButton*>* params);
};

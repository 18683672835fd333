// YPresetManagerCaptionButton: construction and the destruction notice.
#include "gui/presets/YPresetManagerCaptionButton.h"

// Ties the button to its manager by a plain pointer and calls OnDestroyed from the destructor
// body, while the button's own members still exist.
YPresetManagerCaptionButton::YPresetManagerCaptionButton(YPresetManagerBase* owner, const YString& id,
                                                         const YContent& content)
    : YCaptionButton(id, content, false)
    , Owner(owner)
{
}

YPresetManagerCaptionButton::~YPresetManagerCaptionButton()
{
    YOnNotifyParams params;
    params.sender = this;
    OnDestroyed.Call(params);
}

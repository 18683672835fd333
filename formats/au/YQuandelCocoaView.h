// YQuandelCocoaView: the Audio Unit view factory through which a host asks for the plug-in's editor.
#pragma once

#include "platform/au/AUCocoaUI.h"

class YAudioPluginAUAdapter;
struct AudioUnitCocoaViewInfo;

// The unit's answer to a host's request for its Cocoa view: the URL of the library's bundle and the view
// factory class name "YQuandelCocoaView", both new CoreFoundation objects that the host releases.
void YGetCocoaViewInfo(AudioUnitCocoaViewInfo& info);

// The factory class the unit's Cocoa view property names ("YQuandelCocoaView", registered when the library
// loads). uiViewForAudioUnit takes the adapter from the unit's instance storage, creates the plug-in's
// editor, lays it out, opens and shows it and answers its view (an X window id; the size is ignored); 0
// when the unit has no adapter or the editor cannot be made. Host main thread.
class YQuandelCocoaView : public AUCocoaUIBase
{
public:
    static constexpr const char* kClassName = "YQuandelCocoaView";

    uint64_t uiViewForAudioUnit(AudioUnit unit, NSSize size) override;
    uint32_t interfaceVersion() override { return 0; }
    const char* description() override { return " Cocoa View"; }

    // The adapter of the unit whose view was asked for; null until then.
    YAudioPluginAUAdapter* Adapter = nullptr;
};

// YQuandelCocoaView: the Audio Unit view factory through which a host asks for the plug-in's editor.
#include "formats/au/YQuandelCocoaView.h"

#include "core/YException.h"
#include "core/module/YModule.h"
#include "core/sync/YLocker.h"
#include "core/threads/YMessageThread.h"
#include "effectbase/YEffectPluginFacade.h"
#include "formats/au/YAudioPluginAUAdapter.h"
#include "platform/au/ComponentManager.h"
#include "platform/au/CoreFoundation.h"

namespace
{
AUCocoaUIBase* MakeView()
{
    return new YQuandelCocoaView();
}

// The class is known by its name from the moment the library is loaded.
const bool gRegistered = AUCocoaRegisterViewClass(YQuandelCocoaView::kClassName, &MakeView);
} // namespace

void YGetCocoaViewInfo(AudioUnitCocoaViewInfo& info)
{
    const YCHARBuffer bundle = YModule::GetMainBundlePath().ToUTF8(false);
    info.mCocoaAUViewBundleLocation = CFURLCreateFromFileSystemRepresentation(
        kCFAllocatorDefault, reinterpret_cast<const uint8_t*>(bundle.GetData()), bundle.GetCount(), true);
    info.mCocoaAUViewClass[0] =
        CFStringCreateWithCString(kCFAllocatorDefault, YQuandelCocoaView::kClassName, kCFStringEncodingUTF8);
}

uint64_t YQuandelCocoaView::uiViewForAudioUnit(AudioUnit unit, NSSize)
{
    return YGuard("YQuandelCocoaView::uiViewForAudioUnit", uint64_t(0),
                  [&]() -> uint64_t
                  {
                      // Ordered with the ticks of the library's thread that drives the editor.
                      YLocker tick(YMessageThread::GetWorkLock());
                      Adapter = static_cast<YAudioPluginAUAdapter*>(GetComponentInstanceStorage(unit));
                      if (Adapter == nullptr || Adapter->GetPlugin() == nullptr)
                          return 0;
                      YEffectPluginFacade& plugin = *Adapter->GetPlugin();
                      if (!plugin.CreateEditor())
                          return 0;
                      return plugin.OpenEditorView();
                  });
}

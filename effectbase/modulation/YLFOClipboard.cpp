// YLFO: a whole modulator copied to the clipboard and pasted from it.
#include "core/YClipboard.h"
#include "core/YStoreContext.h"
#include "core/sync/YLocker.h"
#include "effectbase/modulation/YLFO.h"
#include "text/xml/YXmlItem.h"

using YLFO = YAudioEffectPluginToAudioPluginAdapter::YLFO;

void YLFO::CopyToClipboard()
{
    YXmlItem item("Modulator");
    {
        YLocker processing(Owner != nullptr ? &Owner->processingLock : nullptr);
        YLocker targets(GetTargetLock());
        YStoreContext context{1, &item};
        Store(context, true);
    }
    YClipboard::SetXml(ClipboardFormat, item);
}

void YLFO::PasteFromClipboard()
{
    // Read before anything is locked or changed: a failure leaves the modulator as it was.
    YXmlItem item;
    YClipboard::GetXml(ClipboardFormat, item);
    YLocker processing(Owner != nullptr ? &Owner->processingLock : nullptr);
    YLocker targets(GetTargetLock());
    YStoreContext context{0, &item};
    Store(context, true);
    // The loaded envelope, follower and detector settings take effect without the audio thread allocating.
    if (Owner != nullptr && SampleRate > 0.0)
        Owner->PrepareLFOForSampleRate(*this, SampleRate);
}

// YVornaxisAudioEffectPlugin: its part of the plug-in state (oversampling, switches, states A to H).
#include "core/YException.h"
#include "core/YStoreContext.h"
#include "effectbase/YVornaxisAudioEffectPlugin.h"
#include "effectbase/state/YStateValues.h"
#include "text/xml/YXmlItem.h"

#include <iterator>

namespace
{
// The elements of the states other than the current one, "Preset0" ... "Preset7": static arrays, so that
// the names borrow them.
constexpr char kStateNames[][8] = {"Preset0", "Preset1", "Preset2", "Preset3",
                                   "Preset4", "Preset5", "Preset6", "Preset7"};
// Store indexes the names by state number, so a changed state count must fail here rather than
// read past the array.
static_assert(std::size(kStateNames) == YVornaxisAudioEffectPlugin::StateCount);
} // namespace

void YVornaxisAudioEffectPlugin::Store(YStoreContext& context)
{
    GuardStore("YAudioEffectPluginToAudioPluginAdapter::Store", context,
               [&]
               {
                   if (context.item == nullptr)
                       return;
                   YStoreKeptInteger(context, "upsampling", UpsamplingFactor, 1, 16);
                   YStoreAlwaysFlag(context, "hqupsampling", highQualityUpsampling, true);
                   // Runs once both oversampling keys are loaded, so that the update sees the new
                   // factor and the new quality together.
                   if (context.IsLoading())
                       UpdateUpsamplingFactor();
                   YStoreKeptFlag(context, "AGC", agc);
                   YStoreKeptFlag(context, "Limiter", limiterEnabled);
                   // Must precede the loop, which skips the state this index names: with 2,
                   // "Preset2" is neither written nor read.
                   YStoreKeptInteger(context, "PresetIndex", CurrentState, 0, StateCount - 1);
                   // Keeps a request from before the load from counting as a pending switch, which
                   // would store the loaded settings into one state and load another.
                   RequestedState = CurrentState;
                   for (int32_t i = 0; i < StateCount; ++i)
                   {
                       // The current state's settings are those in use; its entry in States may be
                       // out of date until the next switch stores it.
                       if (i == CurrentState)
                           continue;
                       const YString name(kStateNames[i]);
                       if (context.IsStoring())
                       {
                           YXmlItem* element = context.item->GetOrAddSubItem(name);
                           *element = States[i];
                           // The assignment above replaces the whole element, so the name is set
                           // again afterwards for FindSubItem to find it on loading.
                           element->SetName(name);
                       }
                       else if (YXmlItem* element = context.item->FindSubItem(name))
                       {
                           States[i] = *element;
                       }
                       else
                       {
                           // An emptied state makes GetStateToLoad fall back to the initial state,
                           // so nothing of the previous document remains in it.
                           States[i].Clear();
                       }
                   }
                   YAudioEffectPluginToAudioPluginAdapter::Store(context);
               });
}

void YVornaxisAudioEffectPlugin::StoreSettings(YStoreContext& context)
{
    GuardStore("YAudioEffectPluginToAudioPluginAdapter::StoreSettings", context,
               [&]
               {
                   if (context.item == nullptr)
                       return;
                   // The flag passes through a local bool in both directions; when storing, the
                   // same value is written back. As StoreSettings also fills and loads the states
                   // A to H, this flag belongs to each state, whereas the keys that Store writes
                   // itself, such as "AGC", are shared by all of them.
                   bool sampleAccurate = sampleAccurateEvents;
                   YStoreFlag(context, "SampleAccurateEvents", sampleAccurate, true);
                   sampleAccurateEvents = sampleAccurate;
                   YAudioEffectPluginToAudioPluginAdapter::StoreSettings(context);
               });
}

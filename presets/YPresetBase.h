// YPresetBase: the current-preset record and the base of the objects that a preset manager stores and loads.
#pragma once

#include "core/YStoreContext.h"
#include "text/YContent.h"
#include "text/strings/YString.h"

class YXmlItem;

// Which preset an object shows as current: its name (on the caption button) and its path in the preset
// store (folder names and the preset's name joined by '~', or "~" and an index for an unnamed preset).
// Both empty when no preset is current. A plain record: the preset manager and the owner's settings read
// and write it on the main thread.
struct YCurrentPreset
{
    YString Name;
    YString ID;
};

// The name the plug-in's settings use for the same record.
using PresetIdentity = YCurrentPreset;

// The empty base of preset objects that need no other base.
struct YEmptyClass
{
};

// Stores the record into the context's item, or loads it from there. Storing writes "CurrentPresetID"
// (removed when the ID is empty) and never "CurrentPresetName". Loading reads the ID (empty when absent)
// and the name from "CurrentPresetName" when present, else from the ID: the part after its last '~', or
// the whole ID. Main thread. Throws nothing but allocation failures.
void YStoreCurrentPreset(YCurrentPreset& identity, const YStoreContext& context);

// Reads a preset's shown name from the item's "name" attribute: false (content unchanged) without it;
// otherwise the content becomes a one-line, left-aligned, vertically centred text (text flags 24) of the
// name, or of "Unnamed preset" (translated) for an empty name. Main thread.
bool YReadPresetName(YXmlItem& item, YContent& content);
// The content YReadPresetName makes for a preset whose "name" is `name`.
YContent YPresetNameContent(const YString& name);

// Base of an object whose settings a preset manager keeps as presets (the plug-in object, the
// arpeggiator, the envelope graph ...). It adds the preset-object operations to TBase and nothing else.
template <typename TBase>
class YPresetBaseT : public TBase
{
public:
    using TBase::TBase;

    // YStoreCurrentPreset for the object's own settings store.
    static void StoreCurrentPreset(YCurrentPreset& identity, const YStoreContext& context)
    {
        YStoreCurrentPreset(identity, context);
    }
};

// YAudioEffectPluginToAudioPluginAdapter: the plug-in state document, its sub-system records and the
// plug-in's presets.
#include "core/YException.h"
#include "core/YStoreContext.h"
#include "core/sync/YLock.h"
#include "core/sync/YLocker.h"
#include "dsp/YTempoSyncNames.h"
#include "effectbase/detail/YDepthGuard.h"
#include "effectbase/modulation/YArp.h"
#include "effectbase/modulation/YControllerAssignment.h"
#include "effectbase/modulation/YLFO.h"
#include "effectbase/modulation/YMultiParameter.h"
#include "effectbase/state/YStateValues.h"
#include "plugin/YAudioPluginAutomationAdapter.h"
#include "text/xml/YXmlItem.h"
#include "values/YValueStorage.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// The "Version" of a settings element written before the version was stored.
constexpr int32_t kOldestVersion = 0x050300;
// Sub-blocks of the modulation are at most this long when the element does not say.
constexpr int32_t kAbsentLFOBlockSize = 256;
// Storing writes this many digits into "SurroundChannelsEnable"; loading reads at most this many
// and ignores the rest.
constexpr int32_t kSurroundSwitches = 8;
constexpr int32_t kLastChannel = 16;

constexpr int32_t kLastController = 131;

// How far a normalised value read from the records may lie from the value that was stored (numbers are
// written with twelve significant digits, some with six).
constexpr double kRecordPrecision = 1e-6;

// The shortest text that reads back to the same double, in the C locale.
YString ExactNumberText(double value)
{
    // The shortest text of a double has at most 24 characters, such as "-2.2250738585072014e-308",
    // so the conversion cannot run out of room and its error code needs no check.
    char text[32];
    // No terminating zero is written, so the length has to come from the returned end pointer: 0.1
    // gives "0.1" and a length of 3.
    const std::to_chars_result result = std::to_chars(text, text + sizeof(text), value);
    // Plain ASCII: copied as it is, without decoding.
    return YString(text, int(result.ptr - text));
}

// Reads ExactNumberText's form; false for anything else and for values outside 0 ... 1.
bool ReadExactNumber(const YString& text, double& value)
{
    // The form is plain ASCII: a text with another character is none. The usual texts are narrowed on
    // the stack.
    char shortBytes[40];
    // Declared outside the branch that fills it, because `bytes` may point into it until the
    // number has been read.
    std::string longBytes;
    const int length = text.GetLength();
    char* bytes = shortBytes;
    // The reader works with an end pointer and needs no terminating zero, so a text of exactly 40
    // characters still fits on the stack.
    if (length > int(sizeof(shortBytes)))
    {
        longBytes.resize(size_t(length));
        bytes = longBytes.data();
    }
    for (int i = 0; i < length; ++i)
    {
        const char16_t c = text[i];
        // Checked before the narrowing: the character 0x0130 would otherwise be cut to 0x30 and be
        // read as the digit "0".
        if (c == 0 || c > 127)
            return false;
        bytes[i] = char(c);
    }
    const char* first = bytes;
    const char* last = bytes + length;
    double read = 0.0;
    const std::from_chars_result result = std::from_chars(first, last, read);
    // The whole text must be the number: "0.5x" stops short of the end and is refused, and an
    // empty text gives an error code. The range test is written as a negated "inside", so that
    // NaN, for which both comparisons are false, is refused too.
    if (result.ec != std::errc() || result.ptr != last || !(read >= 0.0 && read <= 1.0))
        return false;
    // Written only on success. StoreHostParameters relies on this: it passes a variable that
    // already holds the value to use when the text is refused.
    value = read;
    return true;
}

// The names "prefix" + number of the numbered lists from `first` on (count of them), kept for the process
// as 8-bit texts and borrowed: every state writes and looks for the same few names, which are then
// neither built nor freed each time.
std::vector<YString> NumberedNames(const char* prefix, int32_t first, int32_t count)
{
    // Guards both maps for all plug-in instances of the process, which may store their states on
    // different threads.
    static YLock lock;
    // Never erased; the deques keep each text and name where it was made.
    static std::map<std::pair<std::string, int32_t>, std::deque<std::string>> texts;
    static std::map<std::pair<std::string, int32_t>, std::deque<YString>> kept;
    YLocker locked(lock);
    // The count is not part of the key: a longer request extends the same list. After a request
    // for 3 names, one for 5 with the same prefix and first number adds only the last two.
    const std::pair<std::string, int32_t> key(prefix, first);
    std::deque<std::string>& list = texts[key];
    std::deque<YString>& names = kept[key];
    while (int32_t(names.size()) < count)
    {
        // The two deques grow in step, so the number of names so far is also the offset of the
        // next one. Prefix "LFO" with first 0 gives "LFO0", "LFO1" and so on.
        list.push_back(std::string(prefix) + std::to_string(int64_t(first) + int64_t(names.size())));
        // The name borrows the characters of the text just added. This holds because appending to
        // a deque does not move its elements; in a vector, growth would move short strings
        // together with their characters and leave the earlier names dangling.
        names.push_back(YString::Borrow(list.back().c_str()));
    }
    // Copied while the lock is held, and only the first `count` names, since an earlier caller may
    // have asked for more.
    return std::vector<YString>(names.begin(), names.begin() + count);
}

// Opens a child element in the same direction. An absent element is added on loading as well, so
// callers can use the item without a test; code that must tell "absent" from "empty" uses
// FindSubItem instead.
YStoreContext SubItem(YStoreContext& context, const YString& name)
{
    return YStoreContext{context.direction, context.item->GetOrAddSubItem(name)};
}

// How each kind of numbered object is stored, reset and counted as in use.
void StoreObject(Adapter::YLFO& modulator, YStoreContext& context)
{
    modulator.Store(context, true);
}
void StoreObject(Adapter::YMultiParameter& multiParameter, YStoreContext& context)
{
    multiParameter.Store(context);
}
void StoreObject(YControllerAssignment& controller, YStoreContext& context)
{
    controller.Store(context);
}
void StoreObject(YNoteControllerAssignment& controller, YStoreContext& context)
{
    controller.Store(context);
}
void ResetObject(Adapter::YLFO& modulator)
{
    modulator.Reset();
}
void ResetObject(Adapter::YMultiParameter& multiParameter)
{
    multiParameter.Reset();
}
void ResetObject(YControllerAssignment& controller)
{
    // Only switches the assignment off. As IsInUse asks for just this flag, a controller reset
    // here writes no element at the next store.
    controller.SetEnabled(false);
}
void ResetObject(YNoteControllerAssignment& controller)
{
    controller.SetEnabled(false);
}
bool IsInUse(Adapter::YParameterToEditContainerBase& container)
{
    // Takes the common base class, so this one overload serves both the modulators and the
    // multi-parameters.
    return container.IsInUse();
}
bool IsInUse(YControllerAssignment& controller)
{
    return controller.IsEnabled();
}
bool IsInUse(YNoteControllerAssignment& controller)
{
    return controller.IsEnabled();
}
} // namespace

// Stores only the objects in use, each under its own number, and on loading resets every object
// whose element is absent. With four modulators of which only index 2 is in use, the element
// "LFO2" alone is written; loading it fills index 2 and resets 0, 1 and 3. The list itself never
// changes its length here.
template <typename TObject>
void Adapter::StoreNumberedList(YStoreContext& context, YOwnedList<TObject>& list, const char* prefix,
                                int32_t first)
{
    YXmlItem& item = *context.item;
    const std::vector<YString> names = NumberedNames(prefix, first, list.GetCount());
    for (int32_t i = 0; i < list.GetCount(); ++i)
    {
        TObject& object = *list[i];
        const YString& name = names[size_t(i)];
        if (context.IsStoring())
        {
            // A reused element must not keep the record of an earlier store.
            item.RemoveSubItems(name);
            if (IsInUse(object))
            {
                YStoreContext sub{context.direction, item.AddSubItem(name)};
                StoreObject(object, sub);
            }
            continue;
        }
        // Looked up without adding: an element made here would be taken for a stored record, and
        // the object would load from it instead of being reset.
        if (YXmlItem* element = item.FindSubItem(name))
        {
            YStoreContext sub{context.direction, element};
            StoreObject(object, sub);
        }
        else
        {
            ResetObject(object);
        }
    }
}

// The template's body stands in this source file, so other source files can only link to the types
// instantiated here. A new kind of numbered object needs a line here as well as its own
// StoreObject, ResetObject and IsInUse.
template void Adapter::StoreNumberedList(YStoreContext&, YOwnedList<YLFO>&, const char*, int32_t);
template void Adapter::StoreNumberedList(YStoreContext&, YOwnedList<YMultiParameter>&, const char*, int32_t);
template void Adapter::StoreNumberedList(YStoreContext&, YOwnedList<YControllerAssignment>&, const char*,
                                         int32_t);
template void Adapter::StoreNumberedList(YStoreContext&, YOwnedList<YNoteControllerAssignment>&, const char*,
                                         int32_t);

// Stores or loads the whole plug-in state. The order matters on loading: host parameters go back
// to their initial values, then the settings records are read, and the exact host values come last
// to correct what the records rounded.
void Adapter::Store(YStoreContext& context)
{
    GuardStore("YAudioEffectPluginToAudioPluginAdapter::Store", context,
               [&]
               {
                   if (context.item == nullptr)
                       return;
                   if (context.IsLoading())
                   {
                       DestroyMultiParameterEditors();
                       // Loading takes the three locks in the order initialization, editor,
                       // processing here, in StoreSettings and in StoreHostParameters; a different
                       // order in one place could deadlock. They are released at the end of this
                       // block, and the later steps take them again for themselves.
                       YLocker initialization(&initializationLock);
                       YLocker editor(&editorLock);
                       YLocker processing(&processingLock);
                       // Gives the load a fixed starting point, so that a parameter the document
                       // says nothing about does not carry over its value from the state before.
                       ResetHostParameters();
                   }
                   YStoreAlwaysInteger(context, "Version", ModulationContext.version, kOldestVersion,
                                       INT32_MIN, INT32_MAX);

                   // The mode is worked out in a local copy and published once below, after the
                   // corrections, so that a surround mode this instance cannot offer is not
                   // visible in between.
                   int32_t mode = channelModeRequested.load();
                   if (context.IsStoring())
                       context.item->SetAttribute("ChannelMode", YChannelModeName(mode));
                   else if (context.item->HasAttribute("ChannelMode"))
                       mode = YParseChannelMode(context.item->GetAttribute());
                   // In the other modes the switches are neither written nor read, so such a load
                   // leaves surroundRequested as it was.
                   if (mode == ChannelModeSurround)
                       StoreSurroundSwitches(context);
                   // When present, this attribute overrides "ChannelMode": a number other than 0
                   // selects surround, 0 selects left/right. GetAttribute without a name reads the
                   // attribute that the HasAttribute call just before it found, so no other
                   // look-up may come between the two.
                   if (context.IsLoading() && context.item->HasAttribute("EnableSurroundProcessing"))
                       mode = context.item->GetAttribute().ToInteger(10) != 0 ? ChannelModeSurround
                                                                              : ChannelModeLeftRight;
                   // Surround needs the buses a surround instance offers.
                   if (mode == ChannelModeSurround && channelsPerBus <= 2)
                       mode = ChannelModeLeftRight;
                   channelModeRequested = mode;

                   if (PresetSwitchingEnabled)
                   {
                       YStoreContext stepping = SubItem(context, "PreviousNextPresetController");
                       // The store helpers work in both directions on a plain variable: the
                       // current value is copied in, written or replaced, and copied back. On
                       // storing, the copy back changes nothing.
                       bool enabled = PreviousNextPresetController.enabled;
                       int32_t controller = PreviousNextPresetController.controller;
                       int32_t channel = PreviousNextPresetController.channel;
                       YStoreFlag(stepping, "Enabled", enabled, false);
                       YStoreInteger(stepping, "Controller", controller, 0, 0, kLastController);
                       YStoreInteger(stepping, "Channel", channel, 0, 0, kLastChannel);
                       PreviousNextPresetController.enabled = enabled;
                       PreviousNextPresetController.controller = controller;
                       PreviousNextPresetController.channel = channel;

                       YStoreContext program = SubItem(context, "ProgramChange");
                       bool programChange = ProgramChangeSelectsPresets;
                       YStoreFlag(program, "Enabled", programChange, false);
                       ProgramChangeSelectsPresets = programChange;
                       // With program changes off, the folder is neither written nor read, and a
                       // load keeps the folder set before. The flag tested here is the one just
                       // loaded.
                       if (programChange)
                       {
                           // The MIDI settings window may edit the folder meanwhile: a copy is stored.
                           YString folder = GetProgramChangeFolder();
                           YStoreKeptString(program, "Folder", folder);
                           if (context.IsLoading())
                               SetProgramChangeFolder(folder);
                       }
                   }

                   bool bypassed = bypass;
                   YStoreFlag(context, "Bypass", bypassed, false);
                   bypass = bypassed;
                   int32_t blockSize = MaxLFOBlockSize;
                   YStoreInteger(context, "MaxLFOBlockSize", blockSize, kAbsentLFOBlockSize, 1, INT32_MAX);
                   MaxLFOBlockSize = blockSize;

                   // The sizes written below come from EditorSizeEasy and EditorSize, so the
                   // editor's present state has to be captured into the fields first.
                   if (context.IsStoring())
                       CaptureEditorState();
                   else
                       EditorSizeRestored = true;
                   YStoreSize(context, "EditorSizeEasy", EditorSizeEasy);
                   YStoreSize(context, "EditorSize", EditorSize);
                   StoreSettings(context);
                   // Must follow StoreSettings. A value of 1/3 comes back from a twelve-digit
                   // record as 0.333333333333; the list holds 0.3333333333333333 and restores the
                   // very same double.
                   StoreHostParameters(context);
               });
}

// Sets only the parameters that differ from their initial value. Store calls it with all three
// locks held; it takes none itself.
void Adapter::ResetHostParameters()
{
    // One walk over the kept values: each read after the settings before it, which may move it.
    const int32_t count = GetHostParameterCount();
    const int32_t taken = std::min(count, int32_t(InitialHostValues.size()));
    // The initial values are taken once, at initialisation: no setting moves them.
    const double* initial = InitialHostValues.data();
    ForEachParameterKept(taken,
                         [&](int32_t i, double current)
                         {
                             const double value = initial[i];
                             if (current != value)
                                 SetParameter(i, true, value);
                         });
    // Covers the parameters beyond the initial values taken: with 10 parameters and 8 initial
    // values, the walk above handles 0 to 7 and this loop 8 and 9.
    for (int32_t i = std::max(taken, 0); i < count; ++i)
    {
        const double value = GetInitialHostValue(i);
        if (GetParameterKept(i) != value)
            SetParameter(i, true, value);
    }
}

// Keeps host parameter values to the last bit. Storing lists only those that differ from their
// initial value; loading applies the listed ones and brings the others back to exactly their
// initial value where the records rounded it.
void Adapter::StoreHostParameters(YStoreContext& context)
{
    GuardStore("YAudioEffectPluginToAudioPluginAdapter::StoreHostParameters", context,
               [&]
               {
                   const int32_t count = GetHostParameterCount();
                   if (context.IsStoring())
                   {
                       // Removed up front, because a new list is only made when some parameter
                       // differs. Without this, storing into a reused element with everything at
                       // its initial value would leave the old list in place.
                       context.item->RemoveSubItems("HostParameters");
                       YXmlItem* list = nullptr;
                       const auto add = [&](int32_t i, double value)
                       {
                           // Made with the first entry, so a state without changed parameters has
                           // no "HostParameters" element at all.
                           if (list == nullptr)
                               list = context.item->AddSubItem("HostParameters");
                           YXmlItem* parameter = list->AddSubItem("P");
                           // Entries are matched by identifier and not by index, so on loading an
                           // entry finds its parameter even if its position has changed.
                           parameter->SetAttribute("ID", GetParameterID(i));
                           parameter->SetAttribute("V", ExactNumberText(value));
                       };
                       // The parameters with initial values taken in one walk over the kept values, noted
                       // first (naming them may build the identifiers, which renews the kept values); the
                       // others (none but in a plug-in that took none) one by one.
                       const int32_t taken = std::min(count, int32_t(InitialHostValues.size()));
                       std::vector<std::pair<int32_t, double>> changed;
                       ForEachParameterKeptDifferent(InitialHostValues.data(), taken,
                                                     [&](int32_t i, double value)
                                                     { changed.emplace_back(i, value); });
                       for (const std::pair<int32_t, double>& entry : changed)
                           add(entry.first, entry.second);
                       for (int32_t i = taken; i < count; ++i)
                       {
                           const double value = GetParameterKept(i);
                           if (value != GetInitialHostValue(i))
                               add(i, value);
                       }
                       return;
                   }
                   // The value each parameter the list names is to take (the last entry naming it decides),
                   // found by the plug-in's index of its identifiers: one look-up per entry. An empty list
                   // names nothing; the values are laid out only once an entry names a parameter.
                   bool listedAny = false;
                   if (YXmlItem* list = context.item->FindSubItem("HostParameters"))
                       for (YXmlItem* parameter : list->GetSubItems())
                           if (parameter->HasAttribute("ID"))
                           {
                               const int32_t i = FindParameterWithID(parameter->GetAttribute());
                               // An identifier this plug-in does not know is skipped, and the
                               // other entries still count.
                               if (i < 0 || i >= count)
                                   continue;
                               // An entry whose "V" is missing or refused, such as "1.5", still
                               // counts as listed and takes the initial value.
                               double value = GetInitialHostValue(i);
                               if (parameter->HasAttribute("V"))
                                   ReadExactNumber(parameter->GetAttribute(), value);
                               // NaN marks "not listed". It cannot be mistaken for a listed value
                               // read from the text, because ReadExactNumber refuses NaN. Filling
                               // the whole array also clears what an earlier load left in it.
                               if (!listedAny)
                                   listedHostValues.assign(size_t(count),
                                                           std::numeric_limits<double>::quiet_NaN());
                               listedAny = true;
                               listedHostValues[size_t(i)] = value;
                           }
                   YLocker initialization(&initializationLock);
                   YLocker editor(&editorLock);
                   YLocker processing(&processingLock);
                   // A parameter the list does not name was at its initial value; the records give it back
                   // only to the digits they write.
                   const double* initial = InitialHostValues.data();
                   const int32_t taken = std::min(count, int32_t(InitialHostValues.size()));
                   const auto restoreUnlisted = [&](int32_t i, double current)
                   {
                       const double value = i < taken ? initial[i] : GetInitialHostValue(i);
                       // Only a difference small enough to be rounding is corrected. With an
                       // initial value of 1/3, a current 0.333333333333 is about 3e-13 away and is
                       // set to the exact value; a current 0.4 was really stored as something else
                       // and stays.
                       if (std::fabs(current - value) > kRecordPrecision)
                           return;
                       if (current != value)
                           SetParameter(i, true, value);
                   };
                   // One walk over the kept values: each read after the settings before it, which may move
                   // it.
                   if (!listedAny)
                   {
                       ForEachParameterKept(count, restoreUnlisted);
                       return;
                   }
                   const double* listed = listedHostValues.data();
                   ForEachParameterKept(count,
                                        [&](int32_t i, double current)
                                        {
                                            const double value = listed[i];
                                            if (std::isnan(value))
                                                restoreUnlisted(i, current);
                                            else if (current != value)
                                                SetParameter(i, true, value);
                                        });
               });
}

// The switches form a text of one digit each, for example "11000000" for the first two on. On
// loading, any character but "0" means on, and a shorter text leaves the remaining switches alone:
// "10" sets switch 0, clears switch 1 and does not touch 2 to 7.
void Adapter::StoreSurroundSwitches(YStoreContext& context)
{
    if (context.IsStoring())
    {
        YString text;
        for (int32_t k = 0; k < kSurroundSwitches; ++k)
            text += surroundRequested[k] ? "1" : "0";
        context.item->SetAttribute("SurroundChannelsEnable", text);
        return;
    }
    const YString text = context.item->GetAttribute("SurroundChannelsEnable", YString());
    const int32_t count = std::min(text.GetLength(), kSurroundSwitches);
    for (int32_t k = 0; k < count; ++k)
        surroundRequested[k] = text[k] != u'0';
}

// Stores or loads the part of the state that presets share with the whole state: Store,
// LoadPreset, SavePreset and LoadActivePreset all come through here. Bypass, channel mode, editor
// sizes and the exact host values are left to Store.
void Adapter::StoreSettings(YStoreContext& context)
{
    GuardStore("YAudioEffectPluginToAudioPluginAdapter::StoreSettings", context,
               [&]
               {
                   if (context.item == nullptr)
                       return;
                   // Storing copies what blocks write (modulated targets, interpolated and scheduled values),
                   // whichever thread stores (the host's, or the main thread switching states): between
                   // blocks, under the processing lock; and the records the editor renames under the editor
                   // lock, which comes first (the plug-in's lock order).
                   YLocker storingEditor(context.IsStoring() ? &editorLock : nullptr);
                   // Unlike the loading locks below, the two storing locks are held to the end, so
                   // YAudioPlugin::Store also writes its part under them.
                   YLocker storing(context.IsStoring() ? &processingLock : nullptr);
                   {
                       const bool loading = context.IsLoading();
                       // Stays without a lock on storing, as do the next two, since the locks that
                       // storing needs are already held. On loading, all three are released before
                       // YAudioPlugin::Store runs.
                       YLocker initialization(loading ? &initializationLock : nullptr);
                       YLocker editor(loading ? &editorLock : nullptr);
                       YLocker processing(loading ? &processingLock : nullptr);
                       // Without an effect object its parameters are left out, but the remaining
                       // records are still stored or loaded.
                       if (Effect != nullptr)
                       {
                           if (loading)
                               Effect->LoadParameters(*context.item);
                           else
                               Effect->StoreParameters(*context.item);
                       }
                       StoreStandardSettings(context);
                       if (loading)
                       {
                           MarkValuesChanged();
                           interpolationReset = true;
                           // A whole state load prepares processing once, after its last record.
                           if (StateLoadDepth == 0)
                               InitProcessing();
                       }
                   }
                   YAudioPlugin::Store(context);
               });
}

void Adapter::StoreStandardSettings(YStoreContext& context)
{
    GuardStore("YAudioEffectPluginToAudioPluginAdapter::StoreStandardSettings", context,
               [&]
               {
                   // Done before the first record is read, because these editors belong to the
                   // very objects that the loads below overwrite or reset.
                   if (context.IsLoading() && !KeepEditorsOnLoad)
                       ReleaseSubSystemEditors();
                   StoreLFO(context);
                   StoreControllers(context);
                   StoreMultiParameters(context);
                   StoreActivePresets(context);
                   StoreArp(context);
                   YStoreCurrentPreset(*PresetManager.CurrentPresetRef, context);
                   YStoreContext meters = SubItem(context, "Meters");
                   StoreMeters(meters);
                   // Store has already captured the editor for its sizes, but SavePreset reaches
                   // this point without passing through Store.
                   if (context.IsStoring())
                       CaptureEditorState();
                   // Without a right panel the flag is neither written nor read. The defaults of
                   // the two flags differ: when its attribute is absent, the right panel loads as
                   // collapsed and the multi-parameter and modulator panel as open.
                   if (HasRightPanel)
                       YStoreFlag(context, "CollapsedRightPanel", CollapsedRightPanel, true);
                   YStoreFlag(context, "CollapsedMultiParamLFOPanel", CollapsedMultiParamLFOPanel, false);
               });
}

void Adapter::ForgetModulatorEditors()
{
    for (int32_t i = 0; i < LFOs.GetCount(); ++i)
        LFOs[i]->ReleaseEditor();
}

// StoreStandardSettings calls this on loading unless KeepEditorsOnLoad is set, while StoreSettings
// holds the three locks. A plug-in may have no Arp, hence the test.
void Adapter::ReleaseSubSystemEditors()
{
    ForgetModulatorEditors();
    DestroyMultiParameterEditors();
    for (int32_t i = 0; i < MultiParameters.GetCount(); ++i)
        MultiParameters[i]->ReleaseEditor();
    if (Arp != nullptr)
        Arp->ReleaseEditor();
    ReleaseMIDIEditor();
}

// A plug-in without modulators writes no "LFOs" element and ignores one it finds. The common
// "Enabled" flag sits on the list element itself, beside the numbered records.
void Adapter::StoreLFO(YStoreContext& context)
{
    GuardStore("YAudioEffectPluginToAudioPluginAdapter::StoreLFO", context,
               [&]
               {
                   if (LFOs.GetCount() == 0)
                       return;
                   YStoreContext list = SubItem(context, "LFOs");
                   StoreNumberedList(list, LFOs, "LFO", 0);
                   YStoreFlag(list, "Enabled", LFOsEnabled, true);
                   // The captions depend on each modulator's Recording flag, so they are renewed
                   // once all of them have been loaded or reset.
                   if (context.IsLoading())
                       UpdateModulatorButtons();
               });
}

void Adapter::StoreControllers(YStoreContext& context)
{
    GuardStore("YAudioEffectPluginToAudioPluginAdapter::StoreControllers", context,
               [&]
               {
                   bool notesEnabled = NoteControllersEnabled;
                   YStoreFlag(context, "NoteControllersEnabled", notesEnabled, false);
                   NoteControllersEnabled = notesEnabled;
                   // A preset change keeps the controller assignments when the user asked for it.
                   const bool keep =
                       context.IsLoading() && PresetOperationDepth > 0 && DoNotLoadControllersFromPresets;
                   // LoadPreset raises PresetOperationDepth, so with
                   // DoNotLoadControllersFromPresets set the assignments, their common switch and
                   // their preset identity all stay untouched. Storing is never skipped: a saved
                   // preset holds the assignments whatever the option says.
                   if (!keep)
                   {
                       bool controllersEnabled = ControllersEnabled;
                       YStoreFlag(context, "ControllersEnabled", controllersEnabled, true);
                       ControllersEnabled = controllersEnabled;
                       if (Controllers.GetCount() > 0)
                       {
                           YStoreContext list = SubItem(context, "Controllers");
                           YStoreCurrentPreset(ControllersPresetIdentity, list);
                           StoreNumberedList(list, Controllers, "Controller", 0);
                           // The decision to keep the assignments was made before this line, so a
                           // flag loaded here first takes effect at the next preset change.
                           YStoreFlag(list, "DoNotLoadFromPresets", DoNotLoadControllersFromPresets, false);
                       }
                   }
                   // Outside the test above: note controllers are loaded with every preset, even
                   // when the other assignments are kept.
                   if (NoteControllers.GetCount() > 0)
                   {
                       YStoreContext list = SubItem(context, "NoteControllers");
                       StoreNumberedList(list, NoteControllers, "NoteController", 0);
                   }
               });
}

void Adapter::StoreMultiParameters(YStoreContext& context)
{
    GuardStore("YAudioEffectPluginToAudioPluginAdapter::StoreMultiParameters", context,
               [&]
               {
                   if (MultiParameters.GetCount() == 0)
                       return;
                   YStoreContext list = SubItem(context, "MultiParameters");
                   StoreNumberedList(list, MultiParameters, "MultiParameter", 0);
                   // A button's caption may be the multi-parameter's own name, so it can only be
                   // renewed after the records have been read.
                   if (context.IsLoading())
                       UpdateMultiParameterButtons();
               });
}

void Adapter::StoreActivePresets(YStoreContext& context)
{
    GuardStore("YAudioEffectPluginToAudioPluginAdapter::StoreActivePresets", context,
               [&]
               {
                   if (!EasyScreenAvailable)
                       return;
                   if (context.IsLoading())
                   {
                       YXmlItem* element = context.item->FindSubItem("ActivePreset");
                       // A state without this element opens in the edit view; the active preset's
                       // name and index are left as they were.
                       if (element == nullptr)
                       {
                           EditMode = true;
                           return;
                       }
                       YStoreContext active{context.direction, element};
                       YStoreFlag(active, "Edit", EditMode, false);
                       // The index is not part of the state, because the list file may have
                       // changed since. The preset is looked up by name, ignoring case, and -1
                       // remains when there is none. LoadActivePreset does nothing for -1, while
                       // ActivePresetName still keeps the stored name for the next store.
                       ActivePresetIndex = -1;
                       if (element->HasAttribute("CurrentActivePresetName"))
                       {
                           ActivePresetName = element->GetAttribute();
                           ActivePresetIndex = FindActivePreset(ActivePresetName);
                       }
                       return;
                   }
                   YStoreContext active = SubItem(context, "ActivePreset");
                   YStoreFlag(active, "Edit", EditMode, false);
                   active.item->SetAttribute("CurrentActivePresetName", ActivePresetName);
               });
}

void Adapter::StoreArp(YStoreContext& context)
{
    GuardStore("YAudioEffectPluginToAudioPluginAdapter::StoreArp", context,
               [&]
               {
                   if (Arp == nullptr)
                       return;
                   YStoreContext arp = SubItem(context, "Arp");
                   Arp->Store(arp, true);
               });
}

bool Adapter::LoadPreset(YXmlItem& preset, YControl*)
{
    // Raised before StoreSettings runs, because StoreControllers reads the depth to tell a preset
    // change from the load of a whole state.
    YDepthGuard operation(PresetOperationDepth);
    YGuard("Adapter::LoadPreset",
           [&]
           {
               // Direction 0 loads from the element; SavePreset uses 1, which stores into it.
               YStoreContext context{0, &preset};
               StoreSettings(context);
               // Comes after the settings, so that the values sent are those of the new preset.
               SendAllAutomation();
           });
    return true;
}

bool Adapter::SavePreset(YXmlItem& preset, int32_t index, YControl* control, bool quiet)
{
    return YGuard("Adapter::SavePreset", true,
                  [&]
                  {
                      // The name is settled first: when this step returns false, SavePreset ends
                      // with false before any settings are stored into the preset.
                      if (!YEnterNewPresetName(preset, index, control, quiet))
                          return false;
                      YDepthGuard operation(PresetOperationDepth);
                      YStoreContext context{1, &preset};
                      StoreSettings(context);
                      return true;
                  });
}

// Captions count from 1 while the stored elements count from 0: index 0 shows "Mod 1" but is kept
// as "LFO0". While recording, "REC" replaces the number; an index out of range gives an empty
// caption.
YString Adapter::GetModulatorButtonCaption(int32_t index) const
{
    if (index < 0 || index >= LFOs.GetCount())
        return YString();
    if (LFOs[index]->Recording)
        return "REC";
    return YString("Mod ") + YString::FromInteger(int64_t(index) + 1);
}

void Adapter::UpdateModulatorButtons()
{
    for (int32_t i = 0; i < LFOs.GetCount(); ++i)
        ShowModulatorButtonCaption(i, GetModulatorButtonCaption(i), LFOs[i]->Recording);
}

// Recording comes first, then the name the multi-parameter carries, then its number counted from
// 1: index 2 without a name shows "M 3".
YString Adapter::GetMultiParameterButtonCaption(int32_t index) const
{
    if (index < 0 || index >= MultiParameters.GetCount())
        return YString();
    const YMultiParameter& multiParameter = *MultiParameters[index];
    if (multiParameter.Recording)
        return "REC";
    if (!multiParameter.Name.IsEmpty())
        return multiParameter.Name;
    return YString("M ") + YString::FromInteger(int64_t(index) + 1);
}

void Adapter::UpdateMultiParameterButtons()
{
    for (int32_t i = 0; i < MultiParameters.GetCount(); ++i)
        ShowMultiParameterButtonCaption(i, GetMultiParameterButtonCaption(i), MultiParameters[i]->Recording);
}

// The context is already the "Meters" element that StoreStandardSettings opened, not the settings
// element itself.
void Adapter::StoreMeters(YStoreContext& context)
{
    Meters.Store(context);
}

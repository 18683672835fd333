// YAudioEffectPluginToAudioPluginAdapter: creation of the DSP object, channel names and the host parameters.
#include "core/YException.h"
#include "core/module/YStartup.h"
#include "core/sync/YLocker.h"
#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "effectbase/YEffectEditorSeam.h"
#include "effectbase/detail/YMainThreadQueue.h"
#include "effectbase/detail/YSubObjectComposite.h"
#include "effectbase/meters/YCustomPluginReports.h"
#include "effectbase/modulation/YArp.h"
#include "effectbase/modulation/YControllerAssignment.h"
#include "effectbase/modulation/YLFO.h"
#include "effectbase/modulation/YMultiParameter.h"
#include "effectbase/parameters/ParameterADSRT.h"
#include "effectbase/parameters/ParameterSignalGeneratorT.h"
#include "plugin/YAudioPluginAutomationAdapter.h"
#include "plugin/YAudioPluginConfiguration.h"
#include "plugin/YAudioPluginHostSync.h"
#include "plugin/parameters/ParameterKindsT.h"
#include "presets/YPresetManagerBase.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <unordered_set>

using Adapter = YAudioEffectPluginToAudioPluginAdapter;

namespace
{
// Reaches InitializeError as the message of the exception Initialize throws.
const char* const kErrorCreatingPlugin = "Error creating plugin.";

YString Numbered(const char* text, int32_t n)
{
    return YString(text) + YString::FromInteger(n);
}

// `prefix` + `name`, as a text made once for the process and borrowed: every instance names its
// hundreds of controller parameters alike ("Controller 3 Enabled"). A name with a character beyond
// ASCII is composed as an owned string instead.
YString SharedPrefixedName(const YString& prefix, const YString& name)
{
    std::string text;
    text.reserve(size_t(prefix.GetLength()) + size_t(name.GetLength()));
    for (const YString* part : {&prefix, &name})
        for (int i = 0; i < part->GetLength(); ++i)
        {
            const char16_t c = part->GetAt(i);
            // A zero would cut the borrowed C string short, and a character from 128 on does not
            // fit the plain char text.
            if (c == 0 || c >= 128)
                return prefix + name;
            text.push_back(char(c));
        }
    // Nodes keep their place when the set grows, so every borrowed text stays valid.
    static std::unordered_set<std::string> texts;
    // Instances may be created on several threads, and the set is shared by the whole process.
    YGlobalLocker lock;
    // A text already in the set is not inserted again; insert returns the existing node, so equal
    // names share one pointer. Nothing may be erased from the set while a borrowed name lives.
    return YString::Borrow(texts.insert(std::move(text)).first->c_str());
}

// The plug-in behind an effect host's call-back.
Adapter* OwnerOf(YPluginHost* host)
{
    // The cast relies on ConnectEffect having stored an Adapter as the owner.
    return host != nullptr ? static_cast<Adapter*>(host->owner) : nullptr;
}

void OnHostDestroyTemporary(YPluginHost* host, int32_t, YPluginArgumentCell*)
{
    if (Adapter* plugin = OwnerOf(host))
        plugin->DestroyTemporaryAutomationAdapters();
}

void OnHostReloadParameterList(YPluginHost* host, int32_t, YPluginArgumentCell*)
{
    if (Adapter* plugin = OwnerOf(host))
        plugin->ReloadParameterList();
}

void OnHostNotifyParameterObjects(YPluginHost* host, int32_t index, YPluginArgumentCell*)
{
    // The adapters are attached to their editors first, then the change is announced. A negative
    // index stands for the whole list, as AnnounceEffectParameterChange treats it.
    if (Adapter* plugin = OwnerOf(host))
    {
        plugin->NotifyHostParameterObjects();
        plugin->AnnounceEffectParameterChange(index);
    }
}

void OnHostPreferredBlockSize(YPluginHost* host, int32_t, YPluginArgumentCell*)
{
    if (Adapter* plugin = OwnerOf(host))
        plugin->UpdatePreferredBlockSize();
}

// A composite over an object the effect base owns (the modulators' shape and envelope).
template <typename TComposite, typename TObject>
TComposite* MakeCustomComposite(Adapter& plugin, TObject& object, const char* name, const YString& group,
                                int32_t orderKey, void** editorLocation)
{
    auto* composite = new TComposite();
    // The composite only points at the object, which must outlive it. The fields are filled before
    // AddAutomationAdapter, so the plug-in receives a complete adapter.
    composite->object = &object;
    composite->editorLocation = editorLocation;
    composite->plugin = &plugin;
    // `name` holds the group and `compositeName` the object's own name, as with the parameters
    // built from descriptions.
    composite->name = group;
    composite->compositeName = name;
    composite->orderKey = orderKey;
    plugin.AddAutomationAdapter(composite);
    return composite;
}

// The state of the DSP object's one synchroniser switch (YAudioPluginHostSyncBase::kPanelId) among both
// sets of descriptions; null without one or with more (the plug-in then reads the transport whenever
// the DSP object may).
const bool* FindSyncSwitch(YPluginInfo& info)
{
    const YString id(YAudioPluginHostSyncBase::kPanelId);
    const bool* found = nullptr;
    int32_t switches = 0;
    // Without the flag the extra descriptions are left out, whatever the list holds.
    const int32_t extra =
        (info.flags & YPluginInfo::FlagSecondSet) != 0 ? info.extraDescriptors.GetCount() : 0;
    // One index runs over both sets: with 10 descriptions and 3 extra ones, i = 12 reads extra
    // description 2.
    for (int32_t i = 0; i < info.descriptorCount + extra; ++i)
    {
        const YPluginParameterDescriptor* d =
            i < info.descriptorCount ? &info.descriptors[i] : info.extraDescriptors[i - info.descriptorCount];
        if (d != nullptr && d->kind == YPluginParameterDescriptor::Kind::Switch && d->id == id)
        {
            found = d->panel.state;
            ++switches;
        }
    }
    // With two switches `found` holds the last one, which says nothing about the other, so the
    // count decides.
    return switches == 1 ? found : nullptr;
}
} // namespace

// --- Initialize
// -----------------------------------------------------------------------------------------------------

bool Adapter::Initialize(const YString& name, const YString& productName_, const YString& presetFamilyName_,
                         const YString& maker, YPluginEntry factory, const int32_t* editorSize)
{
    InitializeError = YString();
    // The editors' descriptions may name the controls of this layer.
    GetEditorSeam().RegisterEditorControls();
    // Tells the one tolerated failure, no DSP object, from the others once the exception has been
    // caught.
    bool effectMissing = false;
    try
    {
        std::unique_ptr<YAudioEffectPluginHost> host;
        // Both checks are needed: a host may load and still give no effect object of the expected
        // type.
        if (LoadEffect(name, factory, host) != 0 || GetEffect(host.get()) == nullptr)
        {
            effectMissing = true;
            YThrow(kErrorCreatingPlugin);
        }
        // Moved into the member only after the checks, so a failed load leaves EffectHost and
        // Effect as they were and the local host cleans up after itself.
        EffectHost = std::move(host);
        // Effect is a plain pointer to the object behind EffectHost, and every later step of this
        // method relies on it being set.
        Effect = GetEffect(EffectHost.get());

        if (editorSize != nullptr)
        {
            defaultEditorWidth = editorSize[0];
            defaultEditorHeight = editorSize[1];
        }
        productName = name;
        editorName = productName_;
        presetFamilyName = presetFamilyName_;
        makerName = maker;

        // Also decides whether the modulators get a side-chain bus, from the effect's own number
        // of input buses.
        CreateChannelNames(Effect->GetInfo().inputBusCount);
        ConnectEffect(0, EffectHost.get(), Effect, -1);
        // Two passes: the DSP object's fixed descriptions first, then its second set. They are
        // separate because ReloadParameterList later repeats the second one alone.
        BuildHostParameters(EffectHost.get(), Effect, ParameterTable, SecondParameterTable, &ParametersExt,
                            YString(), false);
        BuildHostParameters(EffectHost.get(), Effect, ParameterTable, SecondParameterTable, &ParametersExt,
                            YString(), true);

        if (PresetSwitchingEnabled && YGetModuleInstance() != nullptr)
        {
            // The presets file of the plug-in's family offers the host its programs.
            YPresetManagerBase family;
            family.FamilyId = name;
            LoadFactoryPresetsFile(YPresetManagerBase::GetPresetsFilePath(family));
        }

        CreateSubSystemParameters();
        // Comes after the last adapter has been added; ReloadParameterList likewise calls it again
        // after adding new ones.
        FinishAutomationAdapters();
        SetPresetDirectories();
        PresetManager.SetFamily(this, presetFamilyName, nullptr);
        // One walk over the adapters, no search per index; the state's cache is filled when a state
        // is first saved or loaded, so an instance that never does keeps none.
        InitialHostValues.assign(size_t(std::max(GetHostParameterCount(), 0)), 0.0);
        GetParametersOnce(InitialHostValues.data(), int32_t(InitialHostValues.size()));

        YXmlItem configuration;
        YAudioPluginConfiguration::LoadGlobalConfiguration(configuration);
        // Looked up before the defaults load; when the item exists, LoadActivePresets gets false.
        const bool defaults = configuration.FindSubItem("DefaultSettings") != nullptr;
        YAudioPluginConfiguration::LoadDefaultSettings(*this);
        LoadActivePresets(!defaults);
        UpdatePreferredBlockSize();
        return true;
    }
    catch (const YException& e)
    {
        // The text is kept for the creator to read, and the result below still depends on
        // effectMissing.
        InitializeError = e.message;
    }
    catch (...)
    {
        YReportSystemException("YAudioEffectPluginToAudioPluginAdapter::Initialize");
        InitializeError = "SYSTEM EXCEPTION!";
    }
    // Without a DSP object the plug-in stays usable (it passes its audio through); any other failure
    // leaves a half-built parameter list, and the creator destroys the object.
    return effectMissing;
}

int32_t Adapter::LoadEffect(const YString& name, YPluginEntry factory,
                            std::unique_ptr<YAudioEffectPluginHost>& host)
{
    int32_t error = int32_t(YAudioEffectPluginHost::CreateError::Ok);
    host = YAudioEffectPluginHost::Create(factory, nullptr, name, error);
    // 0 whenever a host came back. The caller also tests the effect object, so a missing host is
    // noticed whatever code came with it.
    return host != nullptr ? 0 : error;
}

YAudioEffectPlugin* Adapter::GetEffect(YAudioEffectPluginHost* host)
{
    if (host == nullptr)
        return nullptr;
    // The host answers with an address as an integer; 0 and -1 both mean that there is none.
    const int64_t address = host->Send(8);
    if (address == 0 || address == -1)
        return nullptr;
    // The address is that of a YPlugin, so it must be turned back into exactly that type before
    // the dynamic_cast. A plug-in that is no YAudioEffectPlugin yields null, which Initialize
    // treats as a missing effect.
    return dynamic_cast<YAudioEffectPlugin*>(reinterpret_cast<YPlugin*>(static_cast<intptr_t>(address)));
}

void Adapter::CreateChannelNames(int32_t inputBuses)
{
    // Counts buses, not channels: bus 0 is the main input and those from 1 on are side-chains.
    int32_t n = inputBuses;
    // Modulators' followers get a stereo side-chain.
    if (n == 1 && LFOs.GetCount() > 0)
    {
        SidechainForLFOs = true;
        n = 2;
    }
    // Leaves the names and channelsPerBus as they are.
    if (MaxChannels < 2)
        return;
    inputChannelNames.Clear();
    outputChannelNames.Clear();
    // Surround needs both more than two channels and the user's setting; otherwise the stereo
    // names below apply.
    if (MaxChannels >= 3 && YAudioPluginConfiguration::LoadSurroundSetting() != 0)
    {
        for (int32_t c = 0; c < MaxChannels; ++c)
        {
            // Without an input bus the input names stay empty, which ComputeOptimalOutputGain and
            // BenchmarkWorker read as an instrument.
            if (n >= 1)
                inputChannelNames.Add(Numbered("In ", c));
            outputChannelNames.Add(Numbered("Out ", c));
        }
        // Bus after bus, so that a channel's place in the list follows from its bus. A single
        // side-chain gives "Sidechain 0", "Sidechain 1"; with two, bus 1 gives "Sidechain 1 0",
        // "Sidechain 1 1".
        for (int32_t k = 1; k < n; ++k)
            for (int32_t c = 0; c < MaxChannels; ++c)
                inputChannelNames.Add(n == 2 ? Numbered("Sidechain ", c)
                                             : Numbered("Sidechain ", k) + Numbered(" ", c));
        channelsPerBus = MaxChannels;
        return;
    }
    if (n >= 1)
    {
        inputChannelNames.Add("In L");
        inputChannelNames.Add("In R");
    }
    outputChannelNames.Add("Out L");
    outputChannelNames.Add("Out R");
    for (int32_t k = 1; k < n; ++k)
    {
        // With n = 2 the names are "Sidechain L" and "Sidechain R"; with n = 3 they carry the bus
        // number, "Sidechain L 1" to "Sidechain R 2".
        inputChannelNames.Add(n == 2 ? YString("Sidechain L") : Numbered("Sidechain L ", k));
        inputChannelNames.Add(n == 2 ? YString("Sidechain R") : Numbered("Sidechain R ", k));
    }
    channelsPerBus = 2;
}

void Adapter::ConnectEffect(int32_t ownerIndex, YAudioEffectPluginHost* host, YAudioEffectPlugin* effect,
                            int32_t midiChannel)
{
    // The position in the table selects the call-back, so the order of these four must match what
    // the effect host calls.
    host->handlers[0] = &OnHostDestroyTemporary;
    host->handlers[1] = &OnHostReloadParameterList;
    host->handlers[2] = &OnHostNotifyParameterObjects;
    host->handlers[3] = &OnHostPreferredBlockSize;
    // The call-backs find the plug-in through this pointer (OwnerOf).
    host->owner = this;
    host->flag = true;
    YPluginInfo& info = effect->GetInfo();
    // A report is made only when the effect asks for it by flag, and the effect's info then owns
    // it.
    if ((info.flags & YPluginInfo::FlagGainReport) != 0)
        info.gainReport = std::make_unique<YCustomPluginGainReport>(this, ownerIndex);
    if ((info.flags & YPluginInfo::FlagLevelDetectorReport) != 0)
        info.levelDetectorReport = std::make_unique<YCustomPluginLevelDetectorReport>(this, ownerIndex);
    if (info.midiProcessor != nullptr)
        AddSubProcessor(info.midiProcessor,
                        midiChannel < 0 ? -1 : int32_t(1u << (uint32_t(midiChannel) % 32u)));
}

// --- The DSP object's parameters
// ------------------------------------------------------------------------------

void Adapter::BuildHostParameters(YAudioEffectPluginHost*, YAudioEffectPlugin* effect,
                                  ParameterBaseLookup& table, ParameterBaseLookup& secondTable, void** slot,
                                  const YString& groupText, bool secondSet)
{
    // The settings down to the second-set check are refreshed on each call, also by a rebuild of
    // the second set alone, because the descriptions they are read from may have changed.
    YPluginInfo& info = effect->GetInfo();
    UsesHostTransport = LFOs.GetCount() > 0 || (info.flags & YPluginInfo::FlagNeedsTransport) != 0;
    wantsHostTransport = UsesHostTransport;
    EffectNeedsTransport = (info.flags & YPluginInfo::FlagNeedsTransport) != 0;
    // Points at the switch's state inside a description, so it is looked up again on each rebuild
    // rather than kept from an older list.
    EffectSyncSwitch = EffectNeedsTransport ? FindSyncSwitch(info) : nullptr;
    processesInPlace = effect->ProcessesInPlace();
    // The effect synchronises on the same lock the plug-in holds while processing, so a change it
    // makes under that lock cannot fall into a running block.
    effect->SetSynchronizer(&processingLock);
    info.contextInUse = &ModulationContext;
    // The DSP object's writers and the plug-in's move one change mark.
    ShareValueChanges(ModulationContext.valueChanges);
    // Emptied in both passes: its entries point at parameters of the second set, which a reload
    // has destroyed by now.
    secondTable.Clear();
    const bool hasSecondSet = (info.flags & YPluginInfo::FlagSecondSet) != 0;
    const bool ownGroup = (info.flags & YPluginInfo::FlagSecondSetOwnGroup) != 0;
    // Only ever switched on here; a later list without the flags does not switch it off.
    if (hasSecondSet && ownGroup)
        SeparateSecondParameterSet = true;
    if (secondSet && !hasSecondSet)
        return;

    const int32_t count = secondSet ? info.extraDescriptors.GetCount() : info.descriptorCount;
    ParameterBaseLookup& target = secondSet && ownGroup ? secondTable : table;
    // In a group of its own the second set is numbered after the first: with 10 descriptions its
    // first parameter has index 10 and is found in secondTable.
    const int32_t offset = secondSet && ownGroup ? info.descriptorCount : 0;
    // `outer` is the top-level panel's name, `inner` the prefix handed to each parameter created.
    // Both carry over from one description to the next, so the order of the descriptions matters.
    YString outer;
    YString inner;
    for (int32_t i = 0; i < count; ++i)
    {
        YPluginParameterDescriptor* description = secondSet ? info.extraDescriptors[i] : &info.descriptors[i];
        if (description == nullptr)
            continue;
        // Skipped descriptions still use up their index, so an index always leads back to its
        // description.
        const int32_t index = offset + i;
        // Tested before the host flag, so a description the host does not see can still end the
        // naming of a group.
        if (description->HasFlag(YPluginParameterDescriptor::FlagNewGroup))
        {
            outer = YString();
            inner = YString();
        }
        // From here on only descriptions meant for the host count; a switch without the flag
        // leaves the prefix alone.
        if (!description->HasFlag(YPluginParameterDescriptor::FlagHost))
            continue;
        if (description->kind == YPluginParameterDescriptor::Kind::Switch)
        {
            const bool topLevel = description->HasFlag(YPluginParameterDescriptor::FlagStartsPanel);
            // The end of a panel is a marker and makes no parameter.
            if (description->HasFlag(YPluginParameterDescriptor::FlagGroupEnd))
            {
                if (topLevel)
                {
                    outer = YString();
                    inner = YString();
                }
                continue;
            }
            if (topLevel)
            {
                // A top-level switch named "Filter" sets both names to "Filter". A nested one then
                // joins its name to `outer`, not to the previous `inner`, so two neighbouring
                // nested panels do not pile up in each other's prefix.
                outer = description->name;
                inner = description->name;
            }
            else
            {
                inner = YJoinParameterNames(outer, description->name);
            }
        }
        std::unique_ptr<ParameterBase> created =
            ParameterBase::CreateParameter(this, effect, slot, description, index, inner);
        // No parameter for this description, yet a panel's name set above stays in force for those
        // that follow.
        if (created == nullptr)
            continue;
        // The registry owns it from here on.
        ParameterBase* parameter = created.release();
        target.Add(index, parameter);
        parameter->name = groupText;
        // Marks the second set, the part that ReloadParameterList has destroyed before it builds
        // the set again.
        parameter->temporary = secondSet;
        AddAutomationAdapter(parameter);
    }

    const int32_t records = secondSet ? info.extraSubObjects.GetCount() : info.subObjectCount;
    for (int32_t i = 0; i < records; ++i)
    {
        // The extra records are a list of pointers, the fixed ones an array, hence the two ways to
        // reach them.
        YPluginSubObject* record = secondSet ? info.extraSubObjects[i] : &info.subObjects[i];
        if (record == nullptr)
            continue;
        switch (record->kind)
        {
        // One generator record gives several composites over the same object, each for one side of
        // it; the harmonics kind adds one more.
        case YPluginSubObject::Kind::SignalGenerator:
        case YPluginSubObject::Kind::SignalGeneratorHarmonics:
        {
            using Base = ParameterSpecialBase<YSignalGenerator>;
            MakeSubObjectComposite<ParameterSignalGeneratorT<Base>>(*this, effect, *record, groupText,
                                                                    secondSet, SignalGeneratorMinimumCode);
            MakeSubObjectComposite<ParameterSignalGeneratorStepSequencerT<Base>>(
                *this, effect, *record, groupText, secondSet, SignalGeneratorMinimumCode);
            MakeSubObjectComposite<ParameterSignalGeneratorStepSequencerTypesT<Base>>(
                *this, effect, *record, groupText, secondSet, SignalGeneratorMinimumCode);
            MakeSubObjectComposite<ParameterSignalGeneratorTransformationsT<Base>>(
                *this, effect, *record, groupText, secondSet, SignalGeneratorMinimumCode);
            MakeSubObjectComposite<ParameterSignalGeneratorShapeHarmonicsT<Base>>(
                *this, effect, *record, groupText, secondSet, SignalGeneratorMinimumCode);
            if (record->kind == YPluginSubObject::Kind::SignalGeneratorHarmonics)
                MakeSubObjectComposite<ParameterSignalGeneratorHarmonicsT<Base>>(
                    *this, effect, *record, groupText, secondSet, SignalGeneratorMinimumCode);
            break;
        }
        case YPluginSubObject::Kind::ADSR:
            // Uses the returned composite directly, so MakeSubObjectComposite must hand one back
            // for this kind.
            MakeSubObjectComposite<ParameterADSRT<ParameterSpecialBase<YADSR>>>(*this, effect, *record,
                                                                                groupText, secondSet, 0)
                ->Reserved = 0.5;
            break;
        case YPluginSubObject::Kind::ADSR2:
            MakeSubObjectComposite<ParameterADSR2T<ParameterSpecialBase<YADSR>>>(*this, effect, *record,
                                                                                 groupText, secondSet, 0);
            break;
        case YPluginSubObject::Kind::Envelope:
            MakeSubObjectComposite<ParameterEnvelopeT<ParameterSpecialBase<YEnvelope>>>(
                *this, effect, *record, groupText, secondSet, 0)
                ->extra = record->extra;
            break;
        case YPluginSubObject::Kind::EnvelopeGraph:
            // The graph is a control of the editor side, which publishes it.
            GetEditorSeam().PublishEnvelopeGraph(effect, *record, groupText, secondSet);
            break;
        case YPluginSubObject::Kind::ParameterObject:
            // Here the DSP object brings a finished parameter. It is only given its names, order
            // and plug-in, and a record without one is skipped.
            if (ParameterSpecialMainBase* parameter = record->parameter)
            {
                parameter->plugin = this;
                parameter->identifier = record->name;
                parameter->name = groupText;
                parameter->compositeName =
                    YJoinParameterNames(record->displayNameFirst, record->displayNameSecond);
                parameter->orderKey = record->code;
                parameter->temporary = secondSet;
                // The DSP object owns it.
                parameter->owned = false;
                AddAutomationAdapter(parameter);
            }
            break;
        // A kind not listed here gives no parameter and is no error.
        default:
            break;
        }
    }
}

// --- The sub-systems' parameters
// ------------------------------------------------------------------------------

YAudioPlugin::AutomationAdapter* Adapter::RegisterDescriptorParameter(YPluginParameterDescriptor& description,
                                                                      const YString& prefix, int32_t code)
{
    ParameterBaseCustom* parameter = nullptr;
    // A switch with a state becomes a group parameter, bound and added here. Anything else, also a
    // switch without a state, goes to CreateParameter, which may return null.
    if (description.kind == YPluginParameterDescriptor::Kind::Switch && description.panel.state != nullptr)
    {
        parameter = new ParameterGroupT<ParameterBaseCustom>();
        parameter->Bind(this, &description);
        parameter->name = prefix;
        parameter->orderKey = code;
        AddAutomationAdapter(parameter);
    }
    else
        parameter = ParameterBaseCustom::CreateParameter(this, &description, prefix, code);
    // The windows that show it follow the host's changes, through the one event all of them share.
    if (parameter != nullptr)
    {
        // The handler is added with the first parameter only; adding it for each would run it many
        // times for one change.
        if (SubSystemParameterShownEvent.GetHandlerCount() == 0)
            SubSystemParameterShownEvent.AddHandler(this, &Adapter::OnSubSystemParameterShown);
        parameter->SetSharedEditorUpdateEvent(&SubSystemParameterShownEvent);
    }
    // May be null, so a caller that uses the result has to check it, as CreateLFOParameters does
    // for Enabled.
    return parameter;
}

void Adapter::CreateSubSystemParameters()
{
    // The adapters are added in the order of these calls, so moving one changes the order of the
    // list.
    CreateLFOParameters();
    CreateMultiParameterParameters();
    CreateControllerParameters();
    CreateArpParameters();
    if (PresetSwitchingEnabled)
    {
        // Neither trigger has a group, and both share one order code.
        RegisterDescriptorParameter(PresetTriggerPrevious, YString(), PresetTriggerCode);
        RegisterDescriptorParameter(PresetTriggerNext, YString(), PresetTriggerCode);
    }
}

void Adapter::CreateLFOParameters()
{
    for (int32_t i = 0; i < LFOs.GetCount(); ++i)
    {
        YLFO& m = *LFOs[i];
        // Groups count from 1: LFOs[0] is "LFO 1".
        const YString group = Numbered("LFO ", i + 1);
        const auto add = [&](YPluginParameterDescriptor& description, int32_t key)
        { return RegisterDescriptorParameter(description, group, key); };

        // The downcast holds because RegisterDescriptorParameter creates nothing but
        // ParameterBaseCustom objects.
        if (auto* enabled = static_cast<ParameterBaseCustom*>(add(m.Enabled, 0)))
            enabled->ChangedEvent().AddHandler(this, &Adapter::OnModulatorEnabledChange);
        // The first target row has order keys of its own, while the further rows share one. The
        // loop therefore starts at row 1; from 0 it would register the first row twice.
        add(*m.TargetDescriptorTable[0][0], 0);
        add(*m.TargetDescriptorTable[0][1], 3);
        add(*m.TargetDescriptorTable[0][2], 0);
        for (int row = 1; row < YParameterToEditContainerBase::TargetRows; ++row)
            for (int part = 0; part < 3; ++part)
                add(*m.TargetDescriptorTable[row][part], 71);
        add(m.Frequency, 0);
        add(m.HostSync.panel, 75);
        add(m.HostSync.length, 75);
        add(m.HostSync.type, 75);

        using GeneratorBase = ParameterSpecialBaseCustom<YSignalGenerator>;
        // Four composites over the one m.Signal, told apart by type since group and name are
        // equal. They share the address of the modulator's editor pointer, so each sees the editor
        // that is open at the moment.
        MakeCustomComposite<ParameterSignalGeneratorT<GeneratorBase>>(*this, m.Signal, "Shape", group, 5,
                                                                      &m.WatchedSignalEditor);
        MakeCustomComposite<ParameterSignalGeneratorStepSequencerT<GeneratorBase>>(
            *this, m.Signal, "Shape", group, 78, &m.WatchedSignalEditor);
        MakeCustomComposite<ParameterSignalGeneratorStepSequencerTypesT<GeneratorBase>>(
            *this, m.Signal, "Shape", group, 78, &m.WatchedSignalEditor);
        MakeCustomComposite<ParameterSignalGeneratorTransformationsT<GeneratorBase>>(
            *this, m.Signal, "Shape", group, 78, &m.WatchedSignalEditor);
        add(m.SideChain, 61);
        // The modulator keeps the adapter of its output value, which is null if none could be
        // created.
        m.AutomatedValueParameter = add(m.AutomatedValue, 76);

        // Each pair is a description and its order key. A new follower control must be listed
        // here, or it gets no parameter.
        const std::pair<YPluginParameterDescriptor*, int32_t> follower[] = {
            {&m.FollowerLFOModulation, 10}, {&m.FollowerAttack, 5},      {&m.FollowerRelease, 5},
            {&m.FollowerHold, 62},          {&m.FollowerRMSLength, 62},  {&m.FollowerPhase, 5},
            {&m.FollowerIntervalSize, 5},   {&m.FollowerThreshold, 5},   {&m.FollowerLevelMin, 9},
            {&m.FollowerLevelMax, 9},       {&m.FollowerBandpassMin, 6}, {&m.FollowerBandpassMax, 6},
            {&m.FollowerBandpassQ, 6}};
        for (const auto& [description, key] : follower)
            add(*description, key);
        const std::pair<YPluginParameterDescriptor*, int32_t> envelope[] = {
            {&m.EnvelopeLFOModulation, 10}, {&m.EnvelopeThresholdOn, 5}, {&m.EnvelopeThresholdOff, 5},
            {&m.EnvelopeRMSLength, 5},      {&m.EnvelopePhase, 5},       {&m.EnvelopeIntervalSize, 5}};
        for (const auto& [description, key] : envelope)
            add(*description, key);
        // The envelope goes in as one composite over the whole object, like the shape above.
        MakeCustomComposite<ParameterADSRT<ParameterSpecialBaseCustom<YADSR>>>(
            *this, m.Envelope, "Envelope", group, 5, &m.WatchedADSREditor);
        for (YPluginParameterDescriptor* description :
             {&m.RandomizerLFOModulation, &m.RandomizerSpeed, &m.RandomizerSmoothness, &m.RandomizerPhase,
              &m.RandomizerIntervalSize})
            add(*description, 10);
        const std::pair<YPluginParameterDescriptor*, int32_t> pitch[] = {{&m.PitchLFOModulation, 50},
                                                                         {&m.PitchShiftOctaves, 50},
                                                                         {&m.PitchShiftSemitones, 50},
                                                                         {&m.PitchShiftCents, 50},
                                                                         {&m.PitchMinFrequency, 50},
                                                                         {&m.PitchMaxFrequency, 50},
                                                                         {&m.PitchMinRecognizedFrequency, 54},
                                                                         {&m.PitchMaxRecognizedFrequency, 54},
                                                                         {&m.PitchStabilization, 55},
                                                                         {&m.PitchSpeed, 74},
                                                                         {&m.PitchThreshold, 51},
                                                                         {&m.PitchDetectionAccuracy, 51},
                                                                         {&m.PitchAutoTuneSpeed, 50},
                                                                         {&m.PitchAutoTuneDepth, 50}};
        for (const auto& [description, key] : pitch)
            add(*description, key);
    }
}

void Adapter::CreateMultiParameterParameters()
{
    for (int32_t i = 0; i < MultiParameters.GetCount(); ++i)
    {
        YMultiParameter& m = *MultiParameters[i];
        const YString group = Numbered("MultiParameter ", i + 1);

        // The value is the parameter named after the multiparameter itself ("MultiParameter n").
        m.Value.name = group;
        m.Value.SetFlag(YPluginParameterDescriptor::FlagRandomize, false);
        // Made by hand instead of through RegisterDescriptorParameter, so it has handlers of its
        // own for changes and display and does not use the shared event.
        auto* value = new ParameterFloatT<ParameterBaseCustom>();
        value->Bind(this, &m.Value);
        AddAutomationAdapter(value);
        // A second, plain pointer to an adapter the plug-in's list already holds.
        m.HostParameter = value;
        value->ChangedEvent().AddHandler(this, &Adapter::OnMultiParameterValueChange);
        value->EditorUpdateEvent().AddHandler(this, &Adapter::OnMultiParameterValueShown);

        const auto add = [&](YPluginParameterDescriptor& description, int32_t key)
        {
            // The flag is cleared before the parameter is created, for the multiparameter's
            // settings as for its value above.
            description.SetFlag(YPluginParameterDescriptor::FlagRandomize, false);
            RegisterDescriptorParameter(description, group, key);
        };
        for (int part = 0; part < 3; ++part)
            add(*m.TargetDescriptorTable[0][part], 3);
        add(m.Speed, 3);
        add(m.SwitchTime, 3);
        for (int row = 1; row < YParameterToEditContainerBase::TargetRows; ++row)
            for (int part = 0; part < 3; ++part)
                add(*m.TargetDescriptorTable[row][part], 71);
    }
}

void Adapter::CreateControllerParameters()
{
    for (int32_t k = 0; k < Controllers.GetCount(); ++k)
    {
        YControllerAssignment& c = *Controllers[k];
        const YString prefix = Numbered("Controller ", k + 1) + YString(" ");
        for (YPluginParameterDescriptor* d : {&c.Enabled, &c.Invert, &c.Value, &c.MaxValue, &c.Range})
        {
            // The description itself is renamed, so this must run once per instance: a second run
            // would give "Controller 1 Controller 1 Enabled". The number has to be in the name
            // because all controllers share one group.
            d->name = SharedPrefixedName(prefix, d->name);
            RegisterDescriptorParameter(*d, "MIDI controllers", PresetTriggerCode);
        }
    }
    for (int32_t k = 0; k < NoteControllers.GetCount(); ++k)
    {
        YNoteControllerAssignment& c = *NoteControllers[k];
        const YString prefix = Numbered("Note controller ", k + 1) + YString(" ");
        for (YPluginParameterDescriptor* d : {&c.Enabled, &c.Value, &c.MaxValue})
        {
            // The same in-place renaming as for the controllers above, with the same limit to one
            // run.
            d->name = SharedPrefixedName(prefix, d->name);
            RegisterDescriptorParameter(*d, "MIDI note controllers", PresetTriggerCode);
        }
    }
}

void Adapter::CreateArpParameters()
{
    // A plug-in without an arpeggiator simply has none of these parameters.
    if (Arp == nullptr)
        return;
    for (YPluginParameterDescriptor* d : {&Arp->Enabled, &Arp->Steps, &Arp->Rate, &Arp->Octaves,
                                          &Arp->NoteLength, &Arp->Shuffle, &Arp->SequenceLength})
        RegisterDescriptorParameter(*d, "Arpeggiator", 0);
}

void Adapter::SetPresetDirectories()
{
    // Both names start with the plug-in's family, so presetFamilyName must be set first, as
    // Initialize does.
    ModulatorPresetFamily = presetFamilyName + YString("ModulatorParameters");
    MultiParameterPresetFamily = presetFamilyName + YString("MultiParameter");
    for (int32_t i = 0; i < LFOs.GetCount(); ++i)
    {
        YLFO& modulator = *LFOs[i];
        modulator.PresetFamily = ModulatorPresetFamily;
        // All modulators share one family, so a preset stored from one is offered by the others;
        // the multiparameters below do the same with theirs.
        modulator.TargetListPresetManager.SetFamily(&modulator, ModulatorPresetFamily, nullptr);
    }
    for (int32_t i = 0; i < MultiParameters.GetCount(); ++i)
    {
        YMultiParameter& multiParameter = *MultiParameters[i];
        multiParameter.PresetFamily = MultiParameterPresetFamily;
        multiParameter.PresetManager.SetFamily(&multiParameter, MultiParameterPresetFamily, nullptr);
    }
}

void Adapter::AssignDefaultControllers()
{
    // The checks for empty lists also guard the access to Controllers[0] below.
    if (!EasyScreenAvailable || Controllers.IsEmpty() || MultiParameters.IsEmpty())
        return;
    const auto assign = [&](YControllerAssignment& c, int32_t multiParameter, int32_t controller)
    {
        c.ParameterName = Numbered("MultiParameter ", multiParameter + 1);
        // Found by name, so the multiparameters' parameters must exist by now. The name is stored
        // too, because ReloadParameterList resolves the index from it again.
        c.ParameterIndex = FindParameterByName(c.ParameterName);
        c.Value.number.value = 0.0;
        c.MaxValue.number.value = 1.0;
        c.RangeMode = YRangeMode::Interval;
        // -1 leaves the controller number the assignment already has.
        if (controller >= 0)
            c.Controller = controller;
    };
    // An assignment that already names a parameter is kept.
    if (Controllers[0]->ParameterName.IsEmpty())
        assign(*Controllers[0], 0, -1);
    // Slot 0 is served above, so the named multiparameters take the slots from 1 on. If only the
    // first and the third have names, slot 1 gets "MultiParameter 1" on controller 21 and slot 2
    // gets "MultiParameter 3" on controller 22.
    int32_t k = 1;
    for (int32_t i = 0; i < MultiParameters.GetCount() && k < Controllers.GetCount(); ++i)
    {
        if (MultiParameters[i]->Name.IsEmpty())
            continue;
        if (Controllers[k]->ParameterName.IsEmpty())
            assign(*Controllers[k], i, k + 20);
        // Moves on even when the slot was already assigned, so each named multiparameter keeps its
        // slot whatever the others hold.
        ++k;
    }
}

// --- Changes of the DSP object's parameter list
// ----------------------------------------------------------------

void Adapter::RebuildParameterList()
{
    if (Effect == nullptr)
        return;
    // Only the second set is built; the parameters of the first stay, and with them the pointers
    // others hold to them.
    BuildHostParameters(EffectHost.get(), Effect, ParameterTable, SecondParameterTable, &ParametersExt,
                        YString(), true);
}

void Adapter::ReloadParameterList()
{
    if (Effect == nullptr)
        return;
    YGuard("YAudioEffectPluginToAudioPluginAdapter::ReloadParameterList",
           [&]
           {
               {
                   // The three locks in the order ExclusiveProcessing also uses. They cover the
                   // whole exchange, so no block or editor meets the list between the old
                   // parameters and the new.
                   YLocker initialization(initializationLock);
                   YLocker editor(editorLock);
                   YLocker processing(processingLock);
                   // The old set goes before the new one is added, or both would be in the list
                   // together.
                   DestroyTemporaryAutomationAdapters();
                   RebuildParameterList();
                   FinishAutomationAdapters();
                   // The targets may refer to adapters just destroyed, and the new ones exist only
                   // from here on.
                   for (int32_t i = 0; i < LFOs.GetCount(); ++i)
                       LFOs[i]->RebindTargets();
                   for (int32_t i = 0; i < MultiParameters.GetCount(); ++i)
                       MultiParameters[i]->RebindTargets();
                   for (int32_t i = 0; i < Controllers.GetCount(); ++i)
                       Controllers[i]->ParameterIndex = FindParameterByName(Controllers[i]->ParameterName);
                   for (int32_t i = 0; i < NoteControllers.GetCount(); ++i)
                       NoteControllers[i]->ParameterIndex =
                           FindParameterByName(NoteControllers[i]->ParameterName);
               }
               // Stands outside the inner block, so the three locks taken above are released
               // before the adapters attach to their editors.
               NotifyHostParameterObjects();
           });
}

void Adapter::NotifyHostParameterObjects()
{
    if (Effect == nullptr)
        return;
    for (int32_t i = 0; i < automationAdapters.GetCount(); ++i)
        automationAdapters[i]->AttachEditor();
}

void Adapter::AnnounceEffectParameterChange(int32_t index)
{
    YGuard("YAudioEffectPluginToAudioPluginAdapter::AnnounceEffectParameterChange",
           [&]
           {
               // The thread is inside processing, where telling the host directly is to be
               // avoided. The request becomes one flag for the main thread, so several in a row
               // end in a single announcement of the whole list, whatever their index.
               if (processingLock.IsOwnedByCurrentThread())
               {
                   // Set before Raise, so the main thread finds the flag when it wakes.
                   mainThreadWork->sendAll.store(true);
                   mainThreadWork->Raise();
                   return;
               }
               // Every window that shows a parameter follows at the next editor tick (a row refreshes only
               // when its value was told one by one).
               if (index < 0)
                   for (int32_t i = 0; i < automationAdapters.GetCount(); ++i)
                       NeedUpdateEditor(automationAdapters[i]);
               // An index from the second set misses in the first table and is then tried in the
               // second. A negative index skips both lookups, and an index found in neither ends
               // like it, with the whole list sent.
               ParameterBase* parameter = index >= 0 ? ParameterTable.Find(index) : nullptr;
               if (parameter == nullptr && index >= 0)
                   parameter = SecondParameterTable.Find(index);
               if (parameter != nullptr)
                   parameter->SendAllAutomation();
               else
                   // Only the values that changed reach the host (the facade's link compares).
                   YAudioPlugin::SendAllAutomation();
           });
}

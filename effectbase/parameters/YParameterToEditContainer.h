// YParameterToEditContainer: the target list of a modulator or a multiparameter and its value texts.
#pragma once

#include "core/YStoreContext.h"
#include "core/containers/YList.h"
#include "core/events/YEventTarget.h"
#include "core/sync/YLock.h"
#include "core/sync/YLocker.h"
#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "effectbase/parameters/YParameterToEdit.h"
#include "presets/YPresetBase.h"
#include "text/xml/YXmlItem.h"
#include "values/YValueStorage.h"

#include <atomic>
#include <cstdint>
#include <memory>

class YMenu;

// What every target list has whatever its target kind: the owner, the host-automatable descriptors of the
// first four targets, the learning state, and the value texts that show a target's "Value" and
// "MaxValue" in the units of the list's first target parameter.
//
// Threads: the descriptors are read by the audio thread; the lists change on the main thread under the
// kind's target lock (ModulatorTargetLock or MultiParameterTargetLock of the owning plug-in instance).
class YAudioEffectPluginToAudioPluginAdapter::YParameterToEditContainerBase : public YEventTarget
{
public:
    static constexpr int ExtraTargets = 3;
    static constexpr int TargetRows = 4;

    // The nine descriptors of targets 2 to 4 ("Parameter 2 Value" ... "Parameter 4 Range", 0 ... 1,
    // defaults 0.5, 0.5, 1.0, percent texts), rows 2 to 4 of the table pointing at them.
    YParameterToEditContainerBase();
    YParameterToEditContainerBase(const YParameterToEditContainerBase&) = delete;
    YParameterToEditContainerBase& operator=(const YParameterToEditContainerBase&) = delete;
    ~YParameterToEditContainerBase() override;

    // Targets in display order; never fewer than one.
    virtual int32_t GetTargetCount() const = 0;
    virtual YParameterToEdit& GetTarget(int32_t index) = 0;
    // Editor hooks (the editor windows of the modulators and multiparameters). Nothing here.
    virtual void ReleaseEditor();

    // Points row 1 of the descriptor table at the first target's descriptors and gives every target's
    // "Value" and "MaxValue" this list's value texts. After every change of the first target.
    void RefreshTargetDescriptors();
    // Gives a target's "Value" and "MaxValue" this list's value texts.
    void InstallValueTexts(YParameterToEdit& target);
    // The index of the target bound to parameter `index`, -1 when none.
    int32_t FindTargetIndex(int32_t parameterIndex);
    // How many bank values each target stores (0: the list stores no banks).
    virtual int32_t GetStoredBankCount() const;
    // Whether the list belongs in stored settings: two or more targets, or one that drives its parameter.
    bool IsInUse();

    // The value-text function of targets' "Value" and "MaxValue" (context: the list): a typed text is parsed
    // in the units of the first target's parameter into the value and its stored copy (clamped to
    // 0 ... 1; an unreadable text or NaN leaves the value) and the empty text answered; otherwise the text
    // of the current value. A call nested in a call of the same kind on the same list uses percent texts
    // instead of asking the plug-in again.
    static YString TargetValueText(YPluginParameterDescriptor& descriptor, const YString& typed);
    // The text of a value 0 ... 1 in the units of the first target's parameter.
    YString GetTargetValueText(double value);
    // The value of a typed text; false when the text gives no number.
    bool ParseTargetValueText(const YString& text, double& value);

    // The plug-in object (set by the plug-in right after construction); not owned.
    YAudioEffectPluginToAudioPluginAdapter* Owner = nullptr;
    YPluginParameterDescriptor ExtraTargetDescriptors[ExtraTargets][3];
    double LastExtraValues[ExtraTargets][3];
    // Value, MaxValue and Range descriptors of targets 1 to 4, as published to the host.
    YPluginParameterDescriptor* TargetDescriptorTable[TargetRows][3] = {};
    // Nesting depths of the value texts (plain counters: value texts run on one thread at a time).
    int32_t TextDepth = 0;
    int32_t ParseDepth = 0;
    // Learning: every parameter the user moves becomes a target ("REC"); started with "Clear & Learn".
    // Atomic: the audio thread reads it outside the target lock.
    std::atomic<bool> Recording{false};
    bool ClearOnRecord = false;
    // The family of the target-list presets (set by SetPresetDirectories).
    YString PresetFamily;

    // --- Driving the targets and learning (YModulationTargets.cpp) -----------------------------------------

    // The owner's lock of this kind's target lists (ModulatorTargetLock or MultiParameterTargetLock), or
    // DetachedTargetLock while there is no owner.
    virtual YLock& GetTargetLock() const = 0;
    mutable YLock DetachedTargetLock;
    // The learn menu's items after "Learn" and "Clear & Learn". Nothing here.
    virtual void AddMenuItems(YMenu& menu);
    // A command of the learn menu other than "Learn" and "Clear & Learn". Nothing here.
    virtual void ExecuteMenuCommand(int32_t id);
    // Under the target lock: every extra descriptor whose value moved by 1e-20 or more since it was last
    // taken writes its value (and stored copy) into the matching descriptor of targets 2 to 4. Audio or
    // main thread.
    void SyncExtraTargets();
    // The parameter value target `index` gets for a swing s (-1 ... 1): through its transformation shape
    // when that is on, then over the range of its range source (the first target when it uses the first
    // range) with its own inversion. Under the target lock.
    double MapTargetValue(int32_t index, double s);
    // Sets every enabled target's parameter through the owner to MapTargetValue(s), in list order (the
    // count read again after each target). Under the target lock; nothing without an owner.
    void DriveTargets(double s);
    // Starts learning: Recording on; with `clear` the list is cut to its first target, which is replaced
    // unless its parameter sweeps a range; without, every target keeps its place and may widen its range.
    // Closes the editor first. Main thread; takes the target lock.
    void StartRecording(bool clear);
    // Ends learning: Recording off and every target that learning did not use (YParameterToEdit::IsUsed)
    // removed, the first entry object kept. Main thread; takes the target lock.
    void RemoveUnusedParameters();
    // Finds every target's parameter again by its ID (the owner's FindParameterByID): a target whose
    // parameter is gone or not accepted is removed, a lone one stops driving and is bound to parameter 0.
    // Main thread; takes the target lock. Nothing without an owner.
    void RebindTargets();

protected:
    // Keeps only the first `count` (at least 1) targets. Under the target lock.
    virtual void TruncateTargets(int32_t count) = 0;
    // Removes target `index` as RemoveTarget of the list does. Under the target lock.
    virtual void RemoveTargetAt(int32_t index) = 0;
};

// The target list over one target kind (YLFOParameter or YMultiParameterParameter).
template <typename TTarget>
class YAudioEffectPluginToAudioPluginAdapter::YParameterToEditContainer : public YParameterToEditContainerBase
{
public:
    // One target, not driving any parameter yet, with the list's value texts.
    YParameterToEditContainer()
    {
        TTarget* first = new TTarget();
        first->ParameterEnabled = false;
        Targets.Add(first);
        RefreshTargetDescriptors();
    }

    int32_t GetTargetCount() const override { return Targets.GetCount(); }
    YParameterToEdit& GetTarget(int32_t index) override { return *Targets[index]; }
    TTarget& GetFirstTarget() { return *Targets[0]; }

    // Appends a new target with the list's value texts. Main thread, under the kind's target lock.
    TTarget& AddTarget()
    {
        TTarget* target = new TTarget();
        InstallValueTexts(*target);
        Targets.Add(target);
        return *target;
    }
    // Removes target `index`: the first target takes the second's contents instead (a lone first target
    // only stops driving its parameter). Main thread, under the kind's target lock.
    void RemoveTarget(int32_t index)
    {
        if (index < 0 || index >= Targets.GetCount())
            return;
        if (index == 0)
        {
            if (Targets.GetCount() == 1)
            {
                Targets[0]->ParameterEnabled = false;
                return;
            }
            Targets[0]->CopyFrom(*Targets[1]);
            index = 1;
        }
        Targets.RemoveAt(index);
        RefreshTargetDescriptors();
    }

    // Keeps only the first target and stops it driving its parameter (a reset). Main thread; takes the
    // target kind's lock.
    void KeepOnlyFirstTarget()
    {
        YLocker lock(this->GetTargetLock());
        while (Targets.GetCount() > 1)
            Targets.RemoveAt(Targets.GetCount() - 1);
        Targets[0]->ParameterEnabled = false;
        RefreshTargetDescriptors();
    }

    // Stores the targets as "Parameter" sub-items of the context's item, or loads them, under the
    // target kind's lock. Loading keeps the first target object (its descriptors are host parameters): the
    // first stored target is copied into it; an item without "Parameter" sub-items is the older form that
    // holds the first target in its own keys. Main thread.
    void StoreTargets(YStoreContext& context)
    {
        YLocker lock(this->GetTargetLock());
        if (context.IsStoring())
        {
            StoreTargetList(context, Targets, "Parameter", false, *this);
            return;
        }
        while (Targets.GetCount() > 1)
            Targets.RemoveAt(Targets.GetCount() - 1);
        if (context.item->HasSubItem("Parameter"))
        {
            StoreTargetList(context, Targets, "Parameter", false, *this);
            if (Targets.GetCount() > 1)
            {
                Targets[0]->CopyFrom(*Targets[1]);
                Targets.RemoveAt(1);
            }
        }
        else
        {
            Targets[0]->Store(context, *this);
        }
        RefreshTargetDescriptors();
    }

    // The targets of `list` as sub-items `name`: storing replaces those the item holds; loading appends
    // one new target per sub-item, after emptying the list when `emptyFirst`.
    static void StoreTargetList(YStoreContext& context, YOwnedList<TTarget>& list, const YString& name,
                                bool emptyFirst, YParameterToEditContainer& container)
    {
        YXmlItem& item = *context.item;
        if (context.IsStoring())
        {
            // A reused item must not keep the targets of an earlier store.
            item.RemoveSubItems(name);
            for (int32_t i = 0; i < list.GetCount(); ++i)
            {
                YStoreContext sub{context.direction, item.AddSubItem(name)};
                list[i]->Store(sub, container);
            }
            return;
        }
        if (emptyFirst)
            list.Clear();
        for (YXmlItem* sub = item.FindSubItem(name); sub != nullptr; sub = sub->GetNext())
        {
            if (!sub->GetName().EqualsNoCase(name))
                continue;
            auto target = std::make_unique<TTarget>();
            YStoreContext subContext{context.direction, sub};
            target->Store(subContext, container);
            list.Add(target.release());
        }
    }

    // The target list's presets: its targets as "Parameter" sub-items of the preset element (StoreTargets).
    // SavePreset asks for the name unless `silent` and answers false when that was cancelled; LoadPreset
    // answers true. Main thread. A modulator's and a multiparameter's own preset operations hide these;
    // the target-list manager reaches them through the list type.
    bool SavePreset(YXmlItem& preset, int32_t index, YControl* control, bool silent)
    {
        if (!YEnterNewPresetName(preset, index, control, silent))
            return false;
        YStoreContext context{1, &preset};
        StoreTargets(context);
        return true;
    }
    // The preset's row in lists and menus: its name (false without "name").
    bool GetPresetContent(YXmlItem& preset, YContent& content, YControl*)
    {
        return YReadPresetName(preset, content);
    }
    bool LoadPreset(YXmlItem& preset, YControl*)
    {
        YStoreContext context{0, &preset};
        StoreTargets(context);
        return true;
    }

    YOwnedList<TTarget> Targets;

protected:
    void TruncateTargets(int32_t count) override
    {
        while (Targets.GetCount() > 1 && Targets.GetCount() > count)
            Targets.RemoveAt(Targets.GetCount() - 1);
    }
    void RemoveTargetAt(int32_t index) override { RemoveTarget(index); }
};

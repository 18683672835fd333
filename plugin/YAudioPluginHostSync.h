// YAudioPluginHostSync: modulator rate and phase that follow the host's tempo and beat position.
#pragma once

#include "core/YStoreContext.h"
#include "core/events/YEvent.h"
#include "core/events/YEventTarget.h"
#include "plugin/parameters/YPluginParameterDescriptor.h"

#include <cstdint>

// Transport values a synchroniser reads: tempo in beats per minute (below 0: no transport) and position
// in beats (below 0: unknown).
struct YSyncTransport
{
    double tempo = -1.0;
    double position = -1.0;
};

// Common base of the synchronisers: the enabled switch, the note-length factor (modulator cycles per
// whole note) and the event fired after the factor changed. Main thread, except ComputeSync (audio
// thread: reads fields only, allocates nothing).
class YAudioPluginHostSyncBase : public YEventTarget
{
public:
    // Length factors of the 15 length indexes: 1/128 ... 128.
    static const double kLengthFactors[15];

    YAudioPluginHostSyncBase() = default;
    ~YAudioPluginHostSyncBase() override = default;

    // Recomputes the factor from the parameters; answers the note type.
    virtual int32_t UpdateFactor() = 0;
    // Phase offset in cycles: the Phase description's value, 0 without one.
    virtual double GetPhaseOffset();

    // UpdateFactor, then fires the change event with the same arguments.
    void OnParameterChanged(YOnNotifyParams* params);
    // When enabled and the tempo is 0 or more: rate = tempo / (sampleRate x 240) x factor cycles per
    // sample, and, when the position is 0 or more too, phase = offset + position x factor / 4 (the caller
    // keeps the fraction). Answers whether anything was written.
    bool ComputeSync(const YSyncTransport& transport, double& phase, double& rate, double sampleRate) const;

    // The identifier of the "Synchronization" switch, whose state is `enabled`: the plug-in finds a DSP
    // object's synchroniser by it.
    static constexpr const char* kPanelId = "sync";

    bool enabled = false;
    double factor = 1.0;
    YEvent<YOnNotifyParams> changeEvent;

protected:
    // Writes the switch panel "Synchronization" and the Phase number into `records`.
    static void SetPanel(YPluginParameterDescriptor& record, bool* state);
    static void SetPhase(YPluginParameterDescriptor& record);
};

// The synchroniser with separate "Length" and "Type" parameters, whose descriptions it holds itself.
class YAudioPluginHostSync : public YAudioPluginHostSyncBase
{
public:
    // Type multipliers: straight x 1, triplets x 1.5, dotted x 4/3, tuplets x 1.25.
    static const double kTypeMultipliers[4];

    // `shorterList` selects the length names one step shorter ("64" ... "1 / 256"); `withPhase` adds the
    // Phase description.
    explicit YAudioPluginHostSync(bool shorterList = false, bool withPhase = true);

    int32_t UpdateFactor() override;
    double GetPhaseOffset() override;
    // "Enabled", "Length" (index of "1" subtracted, always written; absent: the index of "1"), "Type",
    // "Phase"; except Length, a value equal to its default removes the attribute.
    void Store(YStoreContext& context);

    // The descriptions, in the order panel, Length, Type, Phase (Phase absent without it).
    YPluginParameterDescriptor panel;
    YPluginParameterDescriptor length;
    YPluginParameterDescriptor type;
    YPluginParameterDescriptor phase;
    bool hasPhase;
    bool shorter;

private:
    // Index of the length "1": the stored "Length" counts from it.
    int32_t LengthOne() const;
};

// The synchroniser with one combined length parameter of 60 names (each length plain, tuplets, dotted,
// triplets); the product uses it. Its descriptions live in the DSP object's array.
class YAudioPluginHostSyncSimple : public YAudioPluginHostSyncBase
{
public:
    // The 60 combined names, default index 36 ("1 / 4").
    static const char* const kLengthNames[60];

    // Fills three consecutive records (panel "Synchronization", "Length", "Phase") and keeps pointers
    // to Length and Phase. The records belong to the DSP object and must outlive the synchroniser.
    void RegisterParameters(YPluginParameterDescriptor* records);

    int32_t UpdateFactor() override;
    double GetPhaseOffset() override;

    YPluginParameterDescriptor* length = nullptr;
    YPluginParameterDescriptor* phase = nullptr;
};

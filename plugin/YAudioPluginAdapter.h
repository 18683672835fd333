// YAudioPluginAdapter: the call-back interface from the plug-in object to its host format adapter.
#pragma once

#include <cstdint>

// What a host format adapter offers the plug-in object it owns. The plug-in object holds a pointer to it
// (never owned; the adapter outlives the object). Calls come from whichever thread changed the plug-in's
// state: the editor's main thread, a host thread loading a state, or the audio thread (modulators, MIDI
// learn, MIDI output); each adapter guards what these calls share with its process call by its own
// locks. Adapters are never destroyed through this interface.
class YAudioPluginAdapter
{
public:
    // A parameter changed inside the plug-in (editor, MIDI learn, modulators, presets): pass it on to the
    // host. `value` is the normalised value 0 ... 1 of host parameter `index`. The plug-in object holds
    // it back while its automation hold counter is above 0.
    virtual void SendAutomation(int32_t index, double value) = 0;
    // Announce every parameter to the host again (after presets, states or random settings). Not held
    // back; adapters that read parameters meanwhile raise the hold counter themselves.
    virtual void SendAllAutomation() = 0;
    // The plug-in's own bypass switch changed. Default: nothing.
    virtual void SendBypassAutomation(bool) {}
    // The user starts changing host parameter `index` (a drag, a click, a key): the values that
    // SendAutomation sends for it until EndEdit are one edit gesture at the host. Called once per
    // gesture and parameter, on the editor's thread; EndEdit follows for every BeginEdit. Default:
    // nothing.
    virtual void BeginEdit(int32_t) {}
    // The gesture BeginEdit started for `index` ended. Default: nothing.
    virtual void EndEdit(int32_t) {}
    // Many parameters changed at once (a preset, a state, random settings, a load by the host): a host
    // that keeps its own copy of the values reads them all again. Main thread. Default: nothing.
    virtual void ParameterValuesChanged() {}
    // A MIDI message the plug-in emits during processing, at a sample offset of the current block:
    // four bytes (status, data 1, data 2, length). The adapter keeps it for the host.
    virtual void GenerateMIDIEvent(int32_t offset, const uint8_t* message) = 0;
    // The plug-in's latency changed (YAudioPlugin::GetLatency answers the new value).
    virtual void ReportLatency() = 0;
    // Asks the host to give the editor a new size in pixels; true when the host agreed (the plug-in then
    // resizes its editor itself). Default: false.
    virtual bool ChangeEditorSize(int32_t, int32_t) { return false; }

protected:
    YAudioPluginAdapter() = default;
    YAudioPluginAdapter(const YAudioPluginAdapter&) = default;
    YAudioPluginAdapter& operator=(const YAudioPluginAdapter&) = default;
    ~YAudioPluginAdapter() = default;
};

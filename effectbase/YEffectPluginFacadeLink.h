// YEffectPluginFacadeLink: the plug-in object's call-backs to its host format adapter, as edit gestures.
#pragma once

#include "effectbase/YThreadBlockMarks.h"
#include "gui/windows/YPointerGesture.h"
#include "plugin/YAudioPluginAdapter.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class YAudioPlugin;

// Stands between a plug-in object and its host format adapter: the plug-in object's adapter pointer names
// the link, and the link forwards to the format adapter. What it adds is what hosts expect of a user's
// edit, for every window of the editor alike:
// - A change sent from the editor's thread while the user holds the pointer (YPointerGesture) opens a
//   gesture of that parameter at the host (BeginEdit once), sends every value, and ends with the pointer's
//   gesture (EndEdit); a change without the pointer (a key, the wheel, a menu, a dialog's result) is a
//   gesture of its own: BeginEdit, the value, EndEdit. Changes made while a block is processed (the audio
//   thread: modulators, MIDI learn) go to the format adapter as they come, for its own handling.
// - It keeps the value the host knows of every parameter (what the host set, what was announced), so
//   that SendAllAutomation after a load tells the host only of the parameters whose values changed, each
//   as a gesture of its own, and then, when more than one changed, that many values changed.
// - While the user edits a parameter the host's changes of it are refused (IsEditing), so that host
//   automation does not fight the drag.
// - During a load the host asked for (HostLoadScope) nothing is announced; afterwards the known values
//   are taken from the plug-in and the host hears once that many values changed.
//
// Threads: SendAutomation from any thread; the editor's thread for the gestures; KnowHostValue and
// IsEditing wait-free from any thread (the audio thread included). Room for the parameters is made by
// Connect on the main thread, before processing.
class YEffectPluginFacadeLink final : public YAudioPluginAdapter, private YPointerGesture::Listener
{
public:
    explicit YEffectPluginFacadeLink(YAudioPlugin& plugin);
    ~YEffectPluginFacadeLink();
    YEffectPluginFacadeLink(const YEffectPluginFacadeLink&) = delete;
    YEffectPluginFacadeLink& operator=(const YEffectPluginFacadeLink&) = delete;

    // Links to a format adapter (null: none; nothing reaches a host then) and takes the plug-in's current
    // values as the ones the host knows. Main thread, before processing.
    void Connect(YAudioPluginAdapter* host);

    // Marks the calling thread as the one processing a block for the scope.
    using BlockScope = YThreadBlockMarks::BlockScope;

    // A load the host asked for (a state, a program) runs in the scope; see the class comment.
    class HostLoadScope
    {
    public:
        explicit HostLoadScope(YEffectPluginFacadeLink& link);
        ~HostLoadScope();
        HostLoadScope(const HostLoadScope&) = delete;
        HostLoadScope& operator=(const HostLoadScope&) = delete;

    private:
        YEffectPluginFacadeLink& m_link;
    };

    // The host set parameter `index` to `value` (0 ... 1). Wait-free.
    void KnowHostValue(int32_t index, double value) noexcept;
    // Whether the user edits parameter `index` now (a gesture of it is open at the host). Wait-free.
    bool IsEditing(int32_t index) const noexcept;
    // Ends every gesture that is open (the pointer's gesture ended, or the link goes).
    void EndEdits();

    // --- YAudioPluginAdapter
    // -----------------------------------------------------------------------------------------
    void SendAutomation(int32_t index, double value) override;
    void SendAllAutomation() override;
    void SendBypassAutomation(bool bypassed) override;
    void BeginEdit(int32_t index) override;
    void EndEdit(int32_t index) override;
    void ParameterValuesChanged() override;
    void GenerateMIDIEvent(int32_t offset, const uint8_t* message) override;
    void ReportLatency() override;
    bool ChangeEditorSize(int32_t width, int32_t height) override;

private:
    void OnPointerGestureEnded() override;
    // Sends one value: into the gesture held, or as a gesture of its own.
    void SendEdit(int32_t index, double value);
    // Takes every current value as known to the host.
    void KnowAllValues();
    bool Differs(int32_t index, double value) const noexcept;

    YAudioPlugin& m_plugin;
    YAudioPluginAdapter* m_host = nullptr;
    int32_t m_capacity = 0;
    // The value the host knows of each parameter (NaN: none yet).
    std::unique_ptr<std::atomic<double>[]> m_known;
    // 1 while a gesture of the parameter is open at the host.
    std::unique_ptr<std::atomic<uint8_t>[]> m_editing;
    // The parameters of the gesture held, in the order they began (editor's thread).
    std::vector<int32_t> m_begun;
    // Loads the host asked for under way (its thread; read on the editor's).
    std::atomic<int32_t> m_hostLoads{0};
};

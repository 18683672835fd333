// YAudioEffectPluginToAudioPluginAdapter: MIDI input driving controller records, note controllers and
// presets.
#include "core/YException.h"
#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "effectbase/detail/YMainThreadQueue.h"
#include "effectbase/modulation/YArp.h"
#include "effectbase/modulation/YControllerAssignment.h"

#include <algorithm>
#include <cmath>

using Adapter = YAudioEffectPluginToAudioPluginAdapter;

namespace
{
// The controller numbers that stand for other messages.
constexpr int32_t kChannelPressure = 128;
constexpr int32_t kPitchBend = 129;
// Matches note-on and note-off alike, while 131 matches only note-on; byNote in ProcessNotePerform
// tells them apart.
constexpr int32_t kAnyNote = 130;
constexpr int32_t kNoteOn = 131;
// Where the preset-stepping control steps back and forward.
constexpr double kStepBack = 0.3333333333333333;
// A value between the two thresholds never steps, so a control resting near its middle leaves the
// preset alone.
constexpr double kStepForward = 0.6666666666666666;

// A record's channel: 0 listens to every channel, else only to its own (1 ... 16).
bool OnChannel(int32_t recordChannel, int32_t channel)
{
    // Both numbers count from 1, which frees 0 to mean every channel. A record on 0 takes channel
    // 5, a record on 5 takes it too, and a record on 4 does not.
    return recordChannel == 0 || recordChannel == channel;
}

// Whether a record's parameter exists: one lost by a load (index -1) is skipped, since trying it would
// throw, and allocate, on the audio thread.
bool HasParameter(const Adapter& plugin, int32_t index)
{
    return plugin.TryFindAutomationAdapter(index) != nullptr;
}

int32_t PitchClass(int32_t note)
{
    // The remainder of a negative number is negative in C++, hence the second step: -1 gives -1,
    // then 11. Notes 60 and 72 both give 0.
    return ((note % 12) + 12) % 12;
}
} // namespace

// --- The processor's operations -----------------------------------------------------------------------

bool Adapter::ProcessMIDIController(int32_t offset, double time, int channel, int controller, double value)
{
    // The base class handles the message first. The records then set their parameters, the preset
    // control is checked, and last the main thread hears which controller arrived.
    YGuard("YAudioEffectPluginToAudioPluginAdapter::ProcessMIDIController",
           [&]
           {
               YAudioPlugin::ProcessMIDIController(offset, time, channel, controller, value);
               // The incoming channel counts from 0, the records from 1. Without the shift, the
               // first channel would be taken for the number that means every channel.
               const int32_t ch = channel + 1;
               ApplyMIDIControllers(ch, controller, value);
               StepPresetByController(ch, controller, value);
               PostMIDIControllerReceived(ch, controller);
           });
    // The answer is the same whether or not a record matched.
    return true;
}

void Adapter::ProcessPressure(YMIDINoteEvent& event)
{
    // Key pressure only reaches the sub-processors; channel pressure is controller number 128.
    if (event.note != 255)
    {
        // A note other than 255 names one key. Such an event ends here: no controller record,
        // preset step or main-thread report sees it.
        YAudioPlugin::ProcessPressure(event);
        return;
    }
    YGuard("YAudioEffectPluginToAudioPluginAdapter::ProcessAftertouch",
           [&]
           {
               YAudioPlugin::ProcessPressure(event);
               const int32_t ch = event.channel + 1;
               ApplyMIDIControllers(ch, kChannelPressure, event.value);
               StepPresetByController(ch, kChannelPressure, event.value);
               PostMIDIControllerReceived(ch, kChannelPressure);
           });
}

void Adapter::ProcessPitchBend(int32_t offset, double time, int channel, double value)
{
    YGuard("YAudioEffectPluginToAudioPluginAdapter::ProcessPitchBend",
           [&]
           {
               YAudioPlugin::ProcessPitchBend(offset, time, channel, value);
               // The bend runs from -1 to 1, while the helpers below expect 0 to 1 as from a
               // control change. A centred bend of 0 becomes 0.5, which lies in the middle third
               // and so steps no preset.
               const double position = (value + 1.0) / 2.0;
               const int32_t ch = channel + 1;
               ApplyMIDIControllers(ch, kPitchBend, position);
               StepPresetByController(ch, kPitchBend, position);
               // Without a held note, a bend still drives the controller records above but moves
               // no note controller.
               if (NoteControllersEnabled && HeldNoteCount > 0)
               {
                   // The bend glides the targets along with the held note.
                   for (int32_t i = 0; i < NoteControllers.GetCount(); ++i)
                   {
                       const YNoteControllerAssignment& c = *NoteControllers[i];
                       using Mode = YNoteControllerAssignment::YNoteControllerMode;
                       // Only the two pitch-following modes react to a bend. The on/off and switch
                       // modes compare note numbers, which a bend does not change.
                       if (!c.IsEnabled() || !OnChannel(c.Channel, ch) ||
                           (c.Mode != Mode::Linear && c.Mode != Mode::Logarithmic) ||
                           !HasParameter(*this, c.ParameterIndex))
                           continue;
                       // Computed afresh from the remembered note, not added to the target's
                       // present value, so repeated bends do not pile up.
                       SetParameter(c.ParameterIndex, false,
                                    NoteToTargetValue(c, LastNoteNumber, GetPitchBendOffset()));
                   }
               }
               PostMIDIControllerReceived(ch, kPitchBend);
           });
}

void Adapter::ProcessNotePerform(YMIDINoteEvent& event)
{
    // Other event kinds leave before anything is counted or posted.
    const bool on = event.kind == YMIDINoteEvent::KindNoteOn;
    if (!on && event.kind != YMIDINoteEvent::KindNoteOff)
        return;
    YGuard("YAudioEffectPluginToAudioPluginAdapter::ProcessNote",
           [&]
           {
               const int32_t ch = event.channel + 1;
               // The release of a key passes for a record on 130 but not for one on 131.
               const auto byNote = [&](int32_t controller)
               { return controller == kAnyNote || (controller == kNoteOn && on); };
               if (ControllersEnabled)
               {
                   for (int32_t i = 0; i < Controllers.GetCount(); ++i)
                   {
                       const YControllerAssignment& c = *Controllers[i];
                       if (!c.IsEnabled() || !OnChannel(c.Channel, ch) || !byNote(c.Controller) ||
                           !HasParameter(*this, c.ParameterIndex))
                           continue;
                       // The event's value is spread from 0 ... 1 to -1 ... 1 before it is mapped:
                       // 0.75 becomes 0.5, and 0.5 becomes the centre 0.
                       SetParameter(c.ParameterIndex, false,
                                    MapToTargetRange(2.0 * event.value - 1.0, c.GetValue(), c.GetMaxValue(),
                                                     c.GetRange(), c.RangeMode, c.IsInverted()));
                   }
               }
               // A note has no earlier position to compare with, so it can only step forward;
               // stepping back needs a controller that moves through a range.
               const PresetStepController& step = PreviousNextPresetController;
               if (PresetSwitchingEnabled && step.enabled && OnChannel(step.channel, ch) &&
                   byNote(step.controller))
                   PostPresetStep(+1);
               PostMIDIControllerReceived(ch, kNoteOn);
               // The count changes before the records are walked and whether or not one matches.
               // ProcessPitchBend relies on it to know that a key is down.
               if (NoteControllersEnabled)
               {
                   // A note-off of a note held before the count was kept must not drive it below 0.
                   HeldNoteCount = on ? HeldNoteCount + 1 : std::max(0, HeldNoteCount - 1);
                   for (int32_t i = 0; i < NoteControllers.GetCount(); ++i)
                   {
                       const YNoteControllerAssignment& c = *NoteControllers[i];
                       if (!c.IsEnabled() || !OnChannel(c.Channel, ch) ||
                           !HasParameter(*this, c.ParameterIndex))
                           continue;
                       using Mode = YNoteControllerAssignment::YNoteControllerMode;
                       const bool allOctaves =
                           c.Mode == Mode::OnOffAllOctaves || c.Mode == Mode::SwitchAllOctaves;
                       // In the all-octaves modes a record on note 64 also answers to 52 and 76,
                       // since all three have pitch class 4. The pitch-following modes below
                       // ignore this result and take every note.
                       const bool sameNote =
                           allOctaves ? PitchClass(event.note) == PitchClass(c.Note) : event.note == c.Note;
                       switch (c.Mode)
                       {
                       case Mode::Linear:
                       case Mode::Logarithmic:
                           // A release leaves the target at the last pitch instead of returning
                           // it.
                           if (on)
                           {
                               SetParameter(c.ParameterIndex, false,
                                            NoteToTargetValue(c, event.note, GetPitchBendOffset()));
                               // ProcessPitchBend starts from this note. It is stored only when a
                               // pitch-following record accepted the note, so notes on other
                               // channels do not disturb a glide.
                               LastNoteNumber = event.note;
                           }
                           break;
                       // Momentary: the parameter is at MaxValue while the key is down and goes to
                       // Value on release.
                       case Mode::OnOff:
                       case Mode::OnOffAllOctaves:
                           if (sameNote)
                               SetParameter(c.ParameterIndex, false, on ? c.GetMaxValue() : c.GetValue());
                           break;
                       case Mode::Switch:
                       case Mode::SwitchAllOctaves:
                           // The next state is chosen from the parameter itself, not from a stored
                           // flag, so a change made elsewhere counts. With the ends 0 and 1, a
                           // press at 0.2 sets 1, the next press sets 0, and releases do nothing.
                           if (on && sameNote)
                               SetParameter(c.ParameterIndex, false,
                                            GetParameter(c.ParameterIndex) < 0.5 ? c.GetMaxValue()
                                                                                 : c.GetValue());
                           break;
                       }
                   }
               }
               PostMIDINoteReceived(ch, event.note);
           });
}

// --- Helpers ------------------------------------------------------------------------------------------

void Adapter::ApplyMIDIControllers(int32_t channel, int32_t controller, double value)
{
    if (!ControllersEnabled)
        return;
    for (int32_t i = 0; i < Controllers.GetCount(); ++i)
    {
        // The walk goes on after a match, so one controller can drive several parameters.
        const YControllerAssignment& c = *Controllers[i];
        if (!c.IsEnabled() || !OnChannel(c.Channel, channel) || c.Controller != controller ||
            !HasParameter(*this, c.ParameterIndex))
            continue;
        // MapToTargetRange is given a position around a centre: 0 becomes -1, 0.5 becomes 0 and 1
        // becomes 1.
        SetParameter(c.ParameterIndex, false,
                     MapToTargetRange(2.0 * value - 1.0, c.GetValue(), c.GetMaxValue(), c.GetRange(),
                                      c.RangeMode, c.IsInverted()));
    }
}

void Adapter::StepPresetByController(int32_t channel, int32_t controller, double value)
{
    // Held by reference because the last value must outlive the call. Steps come from crossing a
    // threshold, not from standing beyond it: 0.5, 0.7, 0.9 steps forward once, at 0.7. A jump
    // from 0.9 to 0.1 steps back once.
    PresetStepController& step = PreviousNextPresetController;
    if (!PresetSwitchingEnabled || !step.enabled || !OnChannel(step.channel, channel) ||
        step.controller != controller)
        return;
    // It steps again only after it came back past the middle third.
    if (step.lastValue >= kStepBack && value < kStepBack)
        PostPresetStep(-1);
    else if (step.lastValue < kStepForward && value >= kStepForward)
        PostPresetStep(+1);
    // Stored for values in the middle third too, since that re-arms the step. Messages from other
    // controllers return earlier and leave it alone.
    step.lastValue = value;
}

double Adapter::NoteToTargetValue(const YNoteControllerAssignment& controller, int32_t note, double offset)
{
    // Twelve semitones double the frequency: note 72 with offset 0 gives twice Note60Frequency,
    // and so does note 71 with offset 1.
    const double frequency = Note60Frequency * std::exp2((note + offset - 60.0) / 12.0);
    // Both scales place 20 Hz at 0 and 20000 Hz at 1. The constants are log10(20) and 1 / 19980.
    // At 200 Hz the logarithmic scale gives 1/3, the linear one 180 / 19980, about 0.009.
    const double x = controller.Mode == YNoteControllerAssignment::YNoteControllerMode::Logarithmic
                         ? (std::log10(frequency) - 1.3010299956639813) / 3.0
                         : (frequency - 20.0) * 5.005005005005005e-05;
    const double low = controller.GetValue();
    // Value may lie above MaxValue; higher notes then lower the target.
    return low + (controller.GetMaxValue() - low) * x;
}

void Adapter::PostMIDIControllerReceived(int32_t channel, int32_t number)
{
    // Only the two numbers are handed over here; acting on them is left to the main thread.
    mainThreadWork->PostController(channel, number);
}

void Adapter::PostMIDINoteReceived(int32_t channel, int32_t note)
{
    mainThreadWork->PostNote(channel, note);
}

// --- Routing through the arpeggiator ----------------------------------------------------------------------

void Adapter::ProcessNoteEvent(YMIDINoteEvent& event, bool perform)
{
    // With the arpeggiator running, the played note is not dispatched from here: it goes to this
    // object's own note handling and to the arpeggiator.
    if (Arp != nullptr && Arp->IsEnabled())
    {
        ProcessNotePerformCore(event, perform);
        Arp->ProcessNotePerformCore(event, true);
        return;
    }
    DispatchNote(event);
    ProcessNotePerformCore(event, perform);
}

void Adapter::ProcessSustainEvent(int32_t offset, double time, int channel, bool down)
{
    if (Arp != nullptr && Arp->IsEnabled())
    {
        // The dispatched pedal state is up even when the pedal is down. The real state goes to the
        // arpeggiator and to ProcessSustain.
        DispatchSustain(offset, time, channel, false);
        Arp->ProcessSustain(offset, time, channel, down);
        ProcessSustain(offset, time, channel, down);
        return;
    }
    DispatchSustain(offset, time, channel, down);
    ProcessSustain(offset, time, channel, down);
}

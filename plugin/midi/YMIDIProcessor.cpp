// YMIDIProcessor: raw MIDI decoding and MIDI output.
#include "plugin/midi/YMIDIProcessor.h"

#include "core/YException.h"

// Turns raw MIDI messages into calls on the virtual handlers of YMIDIProcessorBase, and packs
// notes into four-byte messages for output. ProcessMIDIEvent splits the status byte into type and
// channel, times the event with GetEventTime and scales the data bytes before passing them on. The
// time comes from the transport and sample rate of YMIDIState, so both must be set for a block
// before its messages are decoded. On the way out, SendNote hands its bytes to the virtual
// SendMIDIEvent, which a subclass overrides to deliver them.
YMIDIOutBase::~YMIDIOutBase() = default;

void YMIDIOutBase::SendNote(int32_t offset, int channel, int note, bool on, double velocity)
{
    double scaled = velocity * 127.0;
    // Velocities outside 0 ... 1 (and NaN) would not fit the data byte.
    if (!(scaled >= 0.0))
        scaled = 0.0;
    if (scaled > 127.0)
        scaled = 127.0;
    // Masking wraps a channel of 16 to 0. Velocity 0.5 scales to 63.5 and is sent as 63. The array
    // lives only until SendMIDIEvent returns, so an override that queues the message must copy the
    // bytes.
    const uint8_t message[4] = {uint8_t((on ? 0x90 : 0x80) | (channel & 0x0F)), uint8_t(note & 0x7F),
                                uint8_t(int(scaled)), 1};
    SendMIDIEvent(offset, message);
}

void YMIDIOutBase::SendMIDIEvent(int32_t, const uint8_t*)
{
}

YMIDIProcessor::YMIDIProcessor()
{
    name = "MIDIprocessor";
}

YMIDIProcessor::~YMIDIProcessor() = default;

double YMIDIProcessor::GetEventTime(int32_t offset) const
{
    // A rate of 0, below 0 or NaN cannot be divided by; every event then falls on the block start.
    if (!(sampleRate > 0.0))
        return transport.position;
    // At 120 beats per minute and 44100 Hz, offset 22050 is 22050 * 120 / (44100 * 60) = 1 beat
    // after the block start.
    return double(offset) * transport.tempo / (sampleRate * 60.0) + transport.position;
}

namespace
{
// Velocity or pressure of a data byte: 0 for 0, else (v - 1) / 127, so 127 gives 126/127.
double YMIDIValue(uint8_t data)
{
    const int v = data & 127;
    return v > 0 ? double(v - 1) / 127.0 : 0.0;
}
} // namespace

int YMIDIProcessor::ProcessMIDIEvent(int32_t offset, const uint8_t* message)
{
    if (message == nullptr)
        return 0;
    return YGuard("YMIDIProcessor::ProcessMIDIEvent", 0,
                  [&]() -> int
                  {
                      const int status = message[0] & 0xF0;
                      const int channel = message[0] & 0x0F;
                      const double time = GetEventTime(offset);
                      YMIDINoteEvent event;
                      event.offset = offset;
                      event.time = time;
                      event.channel = uint8_t(channel);
                      switch (status)
                      {
                      case 0x80:
                      case 0x90:
                          event.note = message[1] & 127;
                          // The kind follows the data byte, not the scaled value: velocity 0 makes
                          // a note-on a note-off, while velocity 1 stays a note-on although its
                          // value is 0.0 too.
                          event.kind = status == 0x90 && message[2] != 0 ? YMIDINoteEvent::KindNoteOn
                                                                         : YMIDINoteEvent::KindNoteOff;
                          event.value = YMIDIValue(message[2]);
                          ProcessNoteEvent(event, true);
                          return 1;
                      case 0xA0:
                          event.note = message[1] & 127;
                          event.kind = YMIDINoteEvent::KindPressure;
                          event.value = YMIDIValue(message[2]);
                          ProcessPressure(event);
                          return 1;
                      case 0xB0:
                      {
                          const int controller = message[1] & 127;
                          if (controller == 64)
                          {
                              // The base takes any value above 1e-10 as pedal down, so the switch
                              // point at 64 has to be applied here.
                              ProcessMIDIController(offset, time, channel, 64, message[2] >= 64 ? 1.0 : 0.0);
                              return 1;
                          }
                          return ProcessMIDIController(offset, time, channel, controller,
                                                       double(message[2] & 127) / 127.0)
                                     ? 1
                                     : 0;
                      }
                      case 0xC0:
                          ProcessProgramChange(offset, time, channel, message[1] & 127);
                          return 0;
                      case 0xD0:
                          event.note = 255;
                          event.kind = YMIDINoteEvent::KindPressure;
                          event.value = YMIDIValue(message[1]);
                          ProcessPressure(event);
                          return 1;
                      case 0xE0:
                      {
                          // Data bytes are 7-bit; stray high bits would push the bend beyond 1.
                          const int bend = (message[2] & 127) * 128 + (message[1] & 127);
                          // Maps 0 to -1 and 16383 to 1; the middle value 8192 gives 1/16383, just
                          // above 0.
                          ProcessPitchBend(offset, time, channel, double(bend) * 2.0 / 16383.0 - 1.0);
                          return 1;
                      }
                      default:
                          return 0;
                      }
                  });
}

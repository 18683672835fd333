// YMIDIProcessor: decoding of raw MIDI messages, the host transport state and MIDI output.
#pragma once

#include "plugin/midi/YMIDIProcessorBase.h"

#include <cstdint>

// The host's transport as the format adapters deliver it before each block.
struct YHostTransport
{
    // Beats per minute.
    double tempo = 120.0;
    // Position at the start of the block, in quarter notes.
    double position = 0.0;
    // Start of the current bar, in quarter notes.
    double barStartPosition = 0.0;
    // Position in host samples; -1 when unknown.
    double samplePosition = -1.0;
    int32_t timeSignatureNumerator = 4;
    int32_t timeSignatureDenominator = 4;
    // Whether the host is playing.
    bool playing = false;
    // Whether the position jumped since the previous block.
    bool positionJumped = false;
    // Whether the playing state changed since the previous block.
    bool playingChanged = false;
    // Set by the adapters when the host delivered its information.
    bool hostInfoValid = false;
    bool hostTimeValid = true;
};

// Transport and sample rate of a MIDI processor, used to time events in beats. The owner (the plug-in
// object and its adapters) writes it on the audio thread before each block.
class YMIDIState
{
public:
    YHostTransport transport;
    // Processing sample rate in Hz (host rate x upsampling factor for the plug-in object).
    double sampleRate = 44100.0;
    // Loop start and end in quarter notes; -1 without a loop.
    double loopStart = -1.0;
    double loopEnd = -1.0;
};

// MIDI output: a message is four bytes: status, data 1, data 2 and a length byte.
class YMIDIOutBase
{
public:
    YMIDIOutBase() = default;
    virtual ~YMIDIOutBase();

    // Sends {0x90 (on) or 0x80 (off) | channel, note, velocity (0 ... 1) x 127 truncated, 1}.
    void SendNote(int32_t offset, int channel, int note, bool on, double velocity);
    // Emits one message at a sample offset of the current block. Nothing here.
    virtual void SendMIDIEvent(int32_t offset, const uint8_t* message);
};

// A MIDI processor that takes raw messages (ProcessMIDIEvent), times them in beats from its transport
// state and can emit MIDI. Named "MIDIprocessor". Audio thread only, like its base.
class YMIDIProcessor : public YMIDIProcessorBase, public YMIDIOutBase, public YMIDIState
{
public:
    YMIDIProcessor();
    ~YMIDIProcessor() override;

    // Decodes one message (at least three readable bytes; status first) at a sample offset of the block:
    // note on/off, key pressure, controllers (64 as a switch at data 64), program change, channel
    // pressure and pitch bend. Answers 1 when the message was consumed (every note, pressure, pedal and
    // pitch-bend message, and controllers that a handler took), else 0. Never throws; a null message
    // gives 0.
    int ProcessMIDIEvent(int32_t offset, const uint8_t* message);

    // Position in beats of a sample offset of the current block.
    double GetEventTime(int32_t offset) const;
};

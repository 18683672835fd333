// YMIDIControlPair: a learnable MIDI input as the audio thread hands it to the main thread.
#pragma once

#include <cstdint>

// What learnable MIDI input carries to the main thread: the channel (1 ... 16) and the controller number
// (0 ... 127 control changes, 128 channel pressure, 129 pitch bend, 131 note-on) or the note.
struct YMIDIControlPair
{
    int32_t channel = 0;
    int32_t number = 0;
};

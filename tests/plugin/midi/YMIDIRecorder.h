// A MIDI processor for tests that records what reaches its operations.
#pragma once

#include "plugin/midi/YMIDIProcessor.h"

#include <string>
#include <vector>

// Records performed notes, notes delivered through ProcessNote, pressure, pitch bend, program changes,
// panics and resets as short texts, and keeps the performed events.
class YMIDIRecorder : public YMIDIProcessor
{
public:
    void ProcessNotePerform(YMIDINoteEvent& event) override
    {
        performed.push_back(event);
        log.push_back(std::string(event.kind == YMIDINoteEvent::KindNoteOn ? "on " : "off ") +
                      std::to_string(event.note));
    }
    void ProcessNote(YMIDINoteEvent& event) override
    {
        notes.push_back(event);
        YMIDIProcessor::ProcessNote(event);
    }
    void ProcessPressure(YMIDINoteEvent& event) override
    {
        pressure.push_back(event);
        YMIDIProcessor::ProcessPressure(event);
    }
    void ProcessPitchBend(int32_t offset, double time, int channel, double value) override
    {
        log.push_back("bend");
        YMIDIProcessor::ProcessPitchBend(offset, time, channel, value);
    }
    void ProcessProgramChange(int32_t offset, double time, int channel, int program) override
    {
        log.push_back("program " + std::to_string(program));
        YMIDIProcessor::ProcessProgramChange(offset, time, channel, program);
    }
    void ProcessPanic() override
    {
        log.push_back("panic");
        YMIDIProcessor::ProcessPanic();
    }

    // Feeds a three-byte message.
    int Send(uint8_t status, uint8_t data1, uint8_t data2, int32_t offset = 0)
    {
        const uint8_t message[4] = {status, data1, data2, 0};
        return ProcessMIDIEvent(offset, message);
    }

    std::vector<YMIDINoteEvent> performed;
    std::vector<YMIDINoteEvent> notes;
    std::vector<YMIDINoteEvent> pressure;
    std::vector<std::string> log;
};

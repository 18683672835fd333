// Vst2::YAudioPluginVSTAdapter: creation, parameters, names, pins, arrangements, chunks, processing, MIDI
// and the plug-in's call-backs.
#include "formats/vst2/YAudioPluginVSTAdapter.h"

#include "core/YException.h"
#include "core/module/YModuleInstance.h"
#include "core/sync/YLocker.h"
#include "core/threads/YMessageThread.h"
#include "effectbase/YEffectPluginFacade.h"
#include "effectbase/YEffectPluginFacadeLink.h"
#include "formats/YFormatText.h"
#include "formats/YPluginAutomationHold.h"
#include "formats/YProductIdentity.h"
#include "formats/YStateTransfer.h"
#include "formats/vst2/YVSTParameterNames.h"
#include "platform/vst2/Vst2Text.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>

namespace Vst2
{
namespace
{
// The transport fields asked of the host: changed, playing, cycle, automation, positions, tempo, bars,
// cycle positions and time signature.
constexpr int32_t kTimeInfoFilter = 0x3EC7;
// How long after the last block the host counts as processing, in milliseconds.
constexpr int64_t kBlocksRunningFor = 250;
// Frames of blocks after which the audio thread reads the clock again: a fiftieth of a second at the host's
// rate (well inside the quarter second), at least 128. The clock costs more than a small block's other
// glue, so small blocks read it only every so many calls.
int32_t ClockFrames(double hostRate)
{
    return std::max(128, int32_t(hostRate / 50.0));
}
// Taken from a steady clock, so the age of m_lastBlock does not jump when the system time is set.
int64_t NowMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Marks the calling thread as running a block of an adapter for the scope (`marks`: the thread's).
class ProcessingScope
{
public:
    // The previous mark is kept and put back by the destructor. If a block runs inside another on
    // the same thread, the end of the inner one leaves the mark true for the rest of the outer
    // one.
    explicit ProcessingScope(YThreadBlockMarks& marks) noexcept
        : m_marks(marks)
        , m_outer(marks.adapterBlock)
    {
        marks.adapterBlock = true;
    }
    ~ProcessingScope() { m_marks.adapterBlock = m_outer; }
    // A copy would restore the mark a second time, at the wrong moment, so copying is ruled out.
    ProcessingScope(const ProcessingScope&) = delete;
    ProcessingScope& operator=(const ProcessingScope&) = delete;

private:
    YThreadBlockMarks& m_marks;
    bool m_outer;
};
// Hosts keep 24 bytes of a parameter name (older ones fewer; none of ours need more to differ).
constexpr size_t kParameterNameBytes = 24;
} // namespace

// `plugin` must not be null: the base class reads its parameter count. Bases are initialised
// before members, so that happens ahead of the move into m_plugin. The two arrays start with
// indeterminate contents, and only entries filled by a later TakeAll or by RunBlock may be read.
YAudioPluginVSTAdapter::YAudioPluginVSTAdapter(audioMasterCallback host,
                                               std::unique_ptr<YEffectPluginFacade> plugin, bool counted)
    : AudioEffectX(host, 0, plugin->GetParameterCount())
    , m_plugin(std::move(plugin))
    , m_counted(counted)
    , m_taken(std::make_unique_for_overwrite<VstMidiEvent[]>(kMIDIQueueCapacity))
    , m_block(std::make_unique_for_overwrite<EventsBlock>())
{
    // Sized before the plug-in knows this adapter or the host is called, as both can lead to code
    // that consults m_echo.
    m_echo.Resize(numParams);
    YGuard("YAudioPluginVSTAdapter::YAudioPluginVSTAdapter",
           [&]
           {
               m_plugin->SetHost(YString(), YHostFormat::VST);
               m_plugin->SetAdapter(this);
               const int32_t inputs = m_plugin->GetInputChannelNames().GetCount();
               const int32_t outputs = m_plugin->GetOutputChannelNames().GetCount();
               int32_t perBus = m_plugin->GetChannelsPerBus();
               // The connected counts are the plug-in's own, taken before an old host's reduction.
               m_layout = YVSTChannelLayout::ForPlugin(inputs, outputs, perBus);
               YVSTHostChannels channels{inputs, outputs, perBus, false};
               if (host != nullptr)
               {
                   // From here the host itself is called, which needs a callback; without one the
                   // plug-in's own channel counts stand and the host name stays empty.
                   const int32_t version = getMasterVersion();
                   char product[256] = {};
                   getHostProductString(product);
                   // The last byte is forced to zero so that a host that fills the whole buffer
                   // still leaves a terminated string.
                   product[sizeof(product) - 1] = 0;
                   m_plugin->SetHost(YString::FromUTF8(product), YHostFormat::VST);
                   channels = YReduceForHostVersion(version, inputs, outputs, perBus);
                   if (channels.reduced)
                   {
                       // The smaller count is used because the record may declare more inputs than
                       // the plug-in has: if the reduction answers 2 for a plug-in with none, the
                       // plug-in stays at 0 while recordInputs becomes 2.
                       m_plugin->LimitChannels(std::min(inputs, channels.inputs), channels.outputs,
                                               channels.channelsPerBus);
                       m_layout.pluginInputs = std::min(inputs, channels.inputs);
                       m_layout.pluginOutputs = channels.outputs;
                       m_layout.channelsPerBus = channels.channelsPerBus;
                   }
               }
               setNumInputs(channels.inputs);
               setNumOutputs(channels.outputs);
               m_layout.recordInputs = channels.inputs;
               m_layout.recordOutputs = channels.outputs;
               setUniqueID(FourCharacterCode(YProductIdentity::kVST2UniqueId));
               canProcessReplacing(true);
               programsAreChunks(true);
               // Judged by the plug-in's own input count, not by the one declared to an old host.
               isSynth(m_plugin->ReceivesMIDI() && inputs == 0);
               if (host != nullptr)
               {
                   // ReportLatency and resume call into the host and the plug-in, so they wait
                   // until the channel counts and flags of the record are set.
                   ReportLatency();
                   resume();
               }
               BuildParameterNames();
               // No editor is registered until the editor can be embedded: the record leaves out
               // effFlagsHasEditor.
               m_plugin->Resume();
               // The last step, so that construction ends suspended although the plug-in has been
               // resumed above.
               suspend();
           });
}

YAudioPluginVSTAdapter::~YAudioPluginVSTAdapter()
{
    {
        // A tick of the main thread may be calling back into this adapter: the plug-in goes between ticks.
        YLocker work(YMessageThread::GetWorkLock());
        // The plug-in is destroyed here and not with the other members, so anything it calls on
        // its adapter while going down still finds them alive.
        YGuard("YAudioPluginVSTAdapter::~YAudioPluginVSTAdapter", [&] { m_plugin.reset(); });
    }
    // Reached after the plug-in is gone and the work lock is released. Only an instance created as
    // counted takes itself off the count.
    if (m_counted)
        YRemoveLiveInstance();
}

void YAudioPluginVSTAdapter::resume()
{
    YGuard("YAudioPluginVSTAdapter::resume",
           [&]
           {
               AudioEffectX::resume();
               m_plugin->Resume();
               // The running position restarts with each resume, so frames from before the pause
               // are not carried on.
               m_transport.ResetRunningPosition();
           });
}

void YAudioPluginVSTAdapter::setSampleRate(float rate)
{
    // The base class records whatever rate the host gives; the checks below decide only what
    // reaches the plug-in and the adapter's own timing.
    AudioEffectX::setSampleRate(rate);
    YGuard("YAudioPluginVSTAdapter::setSampleRate",
           [&]
           {
               // Written as a negated comparison so that NaN, for which every comparison is false,
               // is turned away too; infinity passes it and is caught by isfinite.
               if (!(rate > 100.0f) || !std::isfinite(rate))
                   return;
               // The running position counts at the rate the plug-in takes (it refuses absurd ones).
               if (rate >= YAudioPlugin::MinimumSampleRate && rate <= YAudioPlugin::MaximumSampleRate)
               {
                   m_hostRate = rate;
                   m_clockFrames = ClockFrames(m_hostRate);
               }
               // Resume follows the new rate so that the plug-in starts again at it.
               m_plugin->SetSampleRate(rate);
               m_plugin->Resume();
           });
}

void YAudioPluginVSTAdapter::setBlockSize(int32_t size)
{
    AudioEffectX::setBlockSize(size);
    YGuard("YAudioPluginVSTAdapter::setBlockSize",
           [&]
           {
               // A size of zero or less leaves the plug-in's maximum as it was.
               if (size >= 1)
                   m_plugin->SetMaximumBlockSize(size);
           });
}

// The replacing call overwrites the outputs, while process below passes false so that the block is
// added to what they hold. Both end in RunBlock.
void YAudioPluginVSTAdapter::processReplacing(float** inputs, float** outputs, int32_t samples)
{
    YGuard("YAudioPluginVSTAdapter::processReplacing",
           [&] { PerformProcessing(inputs, outputs, samples, true); });
}

void YAudioPluginVSTAdapter::process(float** inputs, float** outputs, int32_t samples)
{
    YGuard("YAudioPluginVSTAdapter::process", [&] { PerformProcessing(inputs, outputs, samples, false); });
}

void YAudioPluginVSTAdapter::PerformProcessing(float** inputs, float** outputs, int32_t samples, bool replace)
{
    YGuard("YAudioPluginVSTAdapter::PerformProcessing", [&] { RunBlock(inputs, outputs, samples, replace); });
}

// Runs one block in a fixed order: waiting edits go to the host, the transport is read, queued
// MIDI is scheduled, the plug-in processes, and the MIDI it produced is sent. Post relies on the
// thread's mark being set during all of this.
void YAudioPluginVSTAdapter::RunBlock(float** inputs, float** outputs, int32_t samples, bool replace)
{
    // An empty call returns before anything is taken from the queues, so edits and MIDI wait for
    // the next real block. It also guarantees samples - 1 >= 0 for the clamp below.
    if (samples <= 0 || outputs == nullptr)
        return;
    // The thread's marks, found once for the adapter's and the plug-in's scopes.
    YThreadBlockMarks& marks = YThreadBlockMarks::OfThisThread();
    const ProcessingScope processing(marks);
    // Written as a subtraction so that no sum can overflow. At 48 kHz m_clockFrames is 960: after
    // a reading, seven blocks of 128 bring the count to 896, and the eighth reads the clock
    // because 128 >= 64. A block of 1024 reads it at once.
    if (samples >= m_clockFrames - m_framesSinceClock || m_clockWanted.load(std::memory_order_relaxed))
    {
        m_framesSinceClock = 0;
        m_clockWanted.store(false, std::memory_order_relaxed);
        // Relaxed order is enough, because the time stamp publishes no other data; BlocksRunning
        // only compares it with the present time.
        m_lastBlock.store(NowMilliseconds(), std::memory_order_relaxed);
    }
    else
    {
        m_framesSinceClock += samples;
    }
    // The editor's edits since the last block, in order, before the block's own.
    if (!m_edits.IsEmpty())
        m_edits.TryDrain([&](const YVSTEditQueue::Record& record) { Deliver(record); });
    // m_taken serves both directions: the input events are scheduled from it before ProcessBlock,
    // and it is filled again with the output events afterwards.
    const int32_t count = m_midiIn.TakeAll(m_taken.get());
    // The host is asked only for a block that something reads the transport in: the block's MIDI (timed
    // in beats, and able to switch a reader on) counts, and a position the reader counts itself needs
    // every block's tempo.
    const bool usesTransport = m_plugin->UsesHostTransport();
    const bool hostTransport =
        usesTransport && (count > 0 || m_transport.CountsPosition() || m_plugin->ReadsHostTransport());
    // One queued MIDI event is enough to ask the host, even if ReadsHostTransport answers false.
    if (hostTransport)
        m_transport.ReadVst2(getTimeInfo(kTimeInfoFilter), samples, m_hostRate);
    else if (usesTransport)
        m_transport.SkipBlock(samples);
    else
    {
        m_transport.transport.hostInfoValid = true;
        m_transport.transport.hostTimeValid = true;
    }

    for (int32_t k = 0; k < count; ++k)
    {
        const VstMidiEvent& event = m_taken[k];
        const uint8_t message[4] = {uint8_t(event.midiData[0]), uint8_t(event.midiData[1]),
                                    uint8_t(event.midiData[2]), uint8_t(event.midiData[3])};
        // The offset must fall inside the block: with 64 samples, an offset of 100 becomes 63 and
        // one of -5 becomes 0.
        m_plugin->ScheduleMIDIEvent(std::clamp(event.deltaFrames, 0, samples - 1), message);
    }

    m_layout.Map(inputs, outputs, m_tables);
    // Handed over only now: the copies read what the transport's reading has just stored, which
    // by then has left the store buffer (copies right after it would wait for those stores).
    // A skipped block leaves the plug-in the transport it had: nothing reads it.
    if (hostTransport)
        m_plugin->SetLoop(m_transport.loopStart, m_transport.loopEnd);
    // The loop is set only after a reading, but the transport also for a plug-in that does not use
    // the host's, so that it sees the two valid flags.
    if (hostTransport || !usesTransport)
        m_plugin->SetTransport(m_transport.transport);
    m_plugin->ProcessBlock(m_tables.inputs, m_tables.outputs, samples, replace, marks);

    // Taken even when there is no host callback, so events that cannot be sent do not pile up for
    // a later block.
    const int32_t produced = m_midiOut.TakeAll(m_taken.get());
    if (produced > 0 && audioMaster != nullptr)
    {
        m_block->numEvents = produced;
        m_block->reserved = 0;
        // The host's list holds pointers, not records: each points into m_taken, which must stay
        // unchanged until the call to the host returns.
        for (int32_t k = 0; k < produced; ++k)
            m_block->events[k] = reinterpret_cast<VstEvent*>(&m_taken[k]);
        sendVstEventsToHost(reinterpret_cast<VstEvents*>(m_block.get()));
    }
}

// Only queues the events; the next RunBlock schedules them. The answer is 1 whatever the list
// held.
int32_t YAudioPluginVSTAdapter::processEvents(VstEvents* events)
{
    YGuard("YAudioPluginVSTAdapter::processEvents",
           [&]
           {
               for (int32_t k = 0; k < events->numEvents; ++k)
               {
                   const VstEvent* event = events->events[k];
                   // The type is read first: only MIDI records are 32 bytes of MIDI.
                   if (event == nullptr || event->type != int32_t(VstEventType::kVstMidiType))
                       continue;
                   VstMidiEvent record;
                   // The record is copied whole because the list belongs to the host and the queue
                   // is read only in a later block.
                   std::memcpy(&record, event, sizeof(record));
                   // The velocity byte counts as well as the status, since in MIDI a note-on with
                   // velocity 0 means note-off.
                   m_midiIn.Push(record,
                                 YIsMIDINoteOff(uint8_t(record.midiData[0]), uint8_t(record.midiData[2])));
               }
           });
    return 1;
}

void YAudioPluginVSTAdapter::setParameter(int32_t index, float value)
{
    YGuard("YAudioPluginVSTAdapter::setParameter",
           [&]
           {
               // While Deliver sends parameter 3, a setParameter(3) from the host is its own value
               // coming back and is dropped, whereas one for parameter 4 passes. During
               // SendAllAutomation the holds turn all of them away.
               if (m_echo.IsEcho(index) || m_plugin->IsAutomationHeld())
                   return;
               m_plugin->SetParameter(index, double(value));
           });
}

float YAudioPluginVSTAdapter::getParameter(int32_t index)
{
    // If the plug-in throws, the host gets the 0.0f given to YGuard; the other guarded getters
    // name their fallback in the same way.
    return YGuard("YAudioPluginVSTAdapter::getParameter", 0.0f,
                  [&] { return float(m_plugin->GetParameter(index)); });
}

void YAudioPluginVSTAdapter::getParameterLabel(int32_t index, char* text)
{
    // Emptied first, so that a failure inside the guard leaves the host an empty string and not
    // its old buffer. The buffer must not be null and must hold kTextScratchBytes; the two getters
    // below keep the same rule.
    text[0] = 0;
    YGuard("YAudioPluginVSTAdapter::getParameterLabel",
           [&] { YCopyUTF8(text, kTextScratchBytes, m_plugin->GetParameterUnits(index)); });
}

void YAudioPluginVSTAdapter::getParameterDisplay(int32_t index, char* text)
{
    text[0] = 0;
    YGuard("YAudioPluginVSTAdapter::getParameterDisplay",
           [&] { YCopyUTF8(text, kTextScratchBytes, m_plugin->GetParameterValueText(index)); });
}

void YAudioPluginVSTAdapter::getParameterName(int32_t index, char* text)
{
    text[0] = 0;
    YGuard("YAudioPluginVSTAdapter::getParameterName",
           [&]
           {
               // Names come from the table built in the constructor. Without a table, or with an
               // index outside it, the text stays empty.
               if (m_parameterNames != nullptr && index >= 0 && size_t(index) < m_parameterNames->size())
                   CopyText(text, kTextScratchBytes, (*m_parameterNames)[size_t(index)].c_str());
           });
}

bool YAudioPluginVSTAdapter::string2parameter(int32_t index, char* text)
{
    return YGuard("YAudioPluginVSTAdapter::string2parameter", false,
                  [&]
                  {
                      if (text == nullptr || index < 0 || index >= numParams)
                          return false;
                      // strnlen bounds the read, so a text without a terminator is cut at
                      // kTextScratchBytes.
                      const YString typed = YString::FromUTF8(text, int(strnlen(text, kTextScratchBytes)));
                      // The plug-in parses the text in the parameter's own terms, and the result
                      // goes straight to it, without the echo and hold tests of setParameter.
                      m_plugin->SetParameter(index, m_plugin->ParseParameterValueText(index, typed));
                      return true;
                  });
}

// One source is added for each parameter, in index order, because getParameterName uses the
// parameter index directly as the position in the table.
void YAudioPluginVSTAdapter::BuildParameterNames()
{
    std::vector<YVSTParameterSource> sources;
    sources.reserve(size_t(std::max(numParams, 0)));
    for (int32_t k = 0; k < numParams; ++k)
        sources.push_back({m_plugin->GetParameterGroupName(k), m_plugin->GetParameterID(k)});
    m_parameterNames = YSharedVSTParameterNamesOf(sources, kParameterNameBytes);
}

int32_t YAudioPluginVSTAdapter::getTailSize()
{
    return YGuard("YAudioPluginVSTAdapter::getTailSize", int32_t(0),
                  [&]
                  {
                      // VST 2 reads 0 as no answer and 1 as no tail, so a tail of 0 is reported as
                      // 1. Lengths beyond the signed range are capped: 4294967295 becomes
                      // 2147483647. Only a failure answers 0.
                      const uint32_t tail = m_plugin->GetTailLength();
                      if (tail == 0)
                          return int32_t(1);
                      return tail > uint32_t(INT32_MAX) ? INT32_MAX : int32_t(tail);
                  });
}

int32_t YAudioPluginVSTAdapter::getChunk(void** data, bool)
{
    return YGuard("YAudioPluginVSTAdapter::getChunk", int32_t(0),
                  [&]
                  {
                      // A state that cannot be saved is 0 bytes (its failure reported here), never a chunk
                      // without the state.
                      std::vector<uint8_t> bytes = m_plugin->SaveStateBytesOrThrow();
                      // The host reads the bytes through the pointer after this call returns, so
                      // the adapter keeps them in m_chunk until the next successful save. They are
                      // built in a local first, and a failed save therefore leaves the earlier
                      // chunk and *data alone.
                      m_chunk = std::move(bytes);
                      *data = m_chunk.data();
                      return int32_t(m_chunk.size());
                  });
}

// Takes the bytes that getChunk gave. The last argument, which tells a single program from a whole
// bank, is ignored in both, so either request carries the same state. The answer is 1 only when
// the state was loaded.
int32_t YAudioPluginVSTAdapter::setChunk(void* data, int32_t size, bool)
{
    return YGuard("YAudioPluginVSTAdapter::setChunk", int32_t(0),
                  [&]
                  {
                      if (data == nullptr || size <= 0)
                          return int32_t(0);
                      return YStateTransfer::Load(*m_plugin, static_cast<const uint8_t*>(data), size_t(size))
                                 ? int32_t(1)
                                 : int32_t(0);
                  });
}

// Describes one channel for the host. The label is the channel's own name, while flags and
// arrangement follow the bus width, which all pins share. An index outside the names answers false
// and leaves `properties` untouched.
bool YAudioPluginVSTAdapter::FillPin(int32_t index, VstPinProperties* properties, bool input)
{
    const YStringList& names = input ? m_plugin->GetInputChannelNames() : m_plugin->GetOutputChannelNames();
    if (index < 0 || index >= names.GetCount())
        return false;
    YCopyUTF8(properties->label, sizeof(properties->label), names[index]);
    switch (m_plugin->GetChannelsPerBus())
    {
    case 2:
        properties->flags = kVstPinIsActive | kVstPinIsStereo;
        properties->arrangementType = kSpeakerArrStereo;
        break;
    case 1:
        properties->flags = kVstPinIsActive;
        properties->arrangementType = kSpeakerArrMono;
        break;
    // Any width other than 1 or 2 is described by a speaker arrangement, which needs
    // kVstPinUseSpeaker for the host to look at arrangementType.
    default:
        properties->flags = kVstPinIsActive | kVstPinUseSpeaker;
        properties->arrangementType = kSpeakerArr80Music;
        break;
    }
    return true;
}

bool YAudioPluginVSTAdapter::getInputProperties(int32_t index, VstPinProperties* properties)
{
    return YGuard("YAudioPluginVSTAdapter::getInputProperties", false,
                  [&] { return FillPin(index, properties, true); });
}

bool YAudioPluginVSTAdapter::getOutputProperties(int32_t index, VstPinProperties* properties)
{
    return YGuard("YAudioPluginVSTAdapter::getOutputProperties", false,
                  [&] { return FillPin(index, properties, false); });
}

bool YAudioPluginVSTAdapter::setSpeakerArrangement(VstSpeakerArrangement* input,
                                                   VstSpeakerArrangement* output)
{
    return YGuard("YAudioPluginVSTAdapter::setSpeakerArrangement", false,
                  [&]
                  {
                      // The proposal is measured against the plug-in counts in m_layout, which are
                      // not changed here, so a narrow arrangement accepted now does not limit a
                      // wider one later.
                      const YVSTArrangementResult result =
                          YApplySpeakerArrangement(input, output, m_layout.pluginInputs,
                                                   m_layout.pluginOutputs, m_layout.channelsPerBus);
                      // A refused proposal returns before m_layout or the plug-in is touched, so
                      // the arrangement in use stays in force.
                      if (!result.accepted)
                          return false;
                      m_layout.connectedInputs = result.connectedInputs;
                      m_layout.connectedOutputs = result.connectedOutputs;
                      m_layout.fullArrangement = result.fullArrangement;
                      // The plug-in gets its channel counts, while the connected counts stored
                      // above go to m_layout, whose Map builds the pointer tables of each block.
                      m_plugin->SetChannelCounts(result.pluginInputs, result.pluginOutputs);
                      return true;
                  });
}

bool YAudioPluginVSTAdapter::getEffectName(char* text)
{
    return YGuard("YAudioPluginVSTAdapter::getEffectName", false,
                  [&]
                  {
                      YCopyUTF8(text, kTextScratchBytes, YProductIdentity::kProductName);
                      return true;
                  });
}

bool YAudioPluginVSTAdapter::getVendorString(char* text)
{
    return YGuard("YAudioPluginVSTAdapter::getVendorString", false,
                  [&]
                  {
                      YCopyUTF8(text, kTextScratchBytes, YProductIdentity::kMakerName);
                      return true;
                  });
}

bool YAudioPluginVSTAdapter::getProductString(char* text)
{
    // The product and the effect carry the same name.
    return getEffectName(text);
}

int32_t YAudioPluginVSTAdapter::getVendorVersion()
{
    return YProductIdentity::kVersionNumber;
}

bool YAudioPluginVSTAdapter::setBypass(bool bypassed)
{
    return YGuard("YAudioPluginVSTAdapter::setBypass", false,
                  [&]
                  {
                      m_plugin->SetBypass(bypassed);
                      // True tells the host that the plug-in handles bypass itself; processing
                      // calls still go through RunBlock to ProcessBlock.
                      return true;
                  });
}

int32_t YAudioPluginVSTAdapter::canDo(char* text)
{
    return YVSTCanDo(text, m_plugin->ReceivesMIDI(), m_plugin->SendsMIDI());
}

// Tells whether the host has processed lately: with a stamp taken at 1000 ms, the answer is true
// at 1249 and false from 1250 on. Post and the editor's idle use it to choose between waiting for
// a block and calling the host at once.
bool YAudioPluginVSTAdapter::BlocksRunning() const
{
    if (NowMilliseconds() - m_lastBlock.load(std::memory_order_relaxed) < kBlocksRunningFor)
        return true;
    // The next block reads the clock whatever its frames since the last read.
    m_clockWanted.store(true, std::memory_order_relaxed);
    return false;
}

// The one place where a queued or direct edit becomes a call to the host. RunBlock, Post and the
// editor's idle all come through here, so the echo is handled alike on each path.
void YAudioPluginVSTAdapter::Deliver(const YVSTEditQueue::Record& record)
{
    switch (record.kind)
    {
    case YVSTEditQueue::Kind::Begin:
        beginEdit(record.index);
        break;
    case YVSTEditQueue::Kind::Value:
    {
        // The host's echo of this one parameter is dropped while it is sent.
        YAutomationEcho::ParameterScope sending(m_echo, record.index);
        setParameterAutomated(record.index, record.value);
        break;
    }
    case YVSTEditQueue::Kind::End:
        endEdit(record.index);
        break;
    }
}

// Picks the way an edit reaches the host. On a thread inside a block it goes out at once; while
// blocks are running it is queued for the next one; otherwise it is delivered from the calling
// thread.
void YAudioPluginVSTAdapter::Post(const YVSTEditQueue::Record& record)
{
    if (YThreadBlockMarks::OfThisThread().adapterBlock)
    {
        Deliver(record);
        return;
    }
    if (BlocksRunning() && m_edits.Push(record))
        return;
    // Reached when no blocks run or the queue did not take the record. Older edits go first, so a
    // Begin still waiting from before the host stopped is heard ahead of the End posted now.
    m_edits.Drain([&](const YVSTEditQueue::Record& queued) { Deliver(queued); });
    Deliver(record);
}

void YAudioPluginVSTAdapter::SendAutomation(int32_t index, double value)
{
    YGuard("YAudioPluginVSTAdapter::SendAutomation",
           [&]
           {
               // Checked before queueing, because Deliver passes the index on to the host as it
               // is.
               if (index < 0 || index >= m_plugin->GetParameterCount())
                   return;
               Post({YVSTEditQueue::Kind::Value, index, float(value)});
           });
}

// Sends every value straight to the host, past the edit queue. Both holds stay until the last one
// is sent, so a host that answers with setParameter does not write values back into the plug-in.
void YAudioPluginVSTAdapter::SendAllAutomation()
{
    YGuard("YAudioPluginVSTAdapter::SendAllAutomation",
           [&]
           {
               YAutomationEcho::HoldScope hold(m_echo);
               YPluginAutomationHold pluginHold(*m_plugin);
               // The record's parameter count was fixed at construction, so a plug-in that now
               // reports 130 against a record of 128 sends 128.
               const int32_t count = std::min(m_plugin->GetParameterCount(), numParams);
               for (int32_t index = 0; index < count; ++index)
                   setParameterAutomated(index, float(m_plugin->GetParameter(index)));
           });
}

void YAudioPluginVSTAdapter::BeginEdit(int32_t index)
{
    YGuard("YAudioPluginVSTAdapter::BeginEdit",
           [&]
           {
               // The value is a filler: Deliver reads it only for a Value record. The same holds
               // for EndEdit.
               if (index >= 0 && index < m_plugin->GetParameterCount())
                   Post({YVSTEditQueue::Kind::Begin, index, 0.0f});
           });
}

void YAudioPluginVSTAdapter::EndEdit(int32_t index)
{
    YGuard("YAudioPluginVSTAdapter::EndEdit",
           [&]
           {
               if (index >= 0 && index < m_plugin->GetParameterCount())
                   Post({YVSTEditQueue::Kind::End, index, 0.0f});
           });
}

void YAudioPluginVSTAdapter::ParameterValuesChanged()
{
    // Asks the host to read its displayed values again, instead of sending each parameter as
    // automation.
    YGuard("YAudioPluginVSTAdapter::ParameterValuesChanged", [&] { updateDisplay(); });
}

// Called by the plug-in with four message bytes; the record waits in m_midiOut until RunBlock
// sends it after ProcessBlock.
void YAudioPluginVSTAdapter::GenerateMIDIEvent(int32_t offset, const uint8_t* message)
{
    if (message == nullptr)
        return;
    // Cleared first, so the fields not set below, such as note length and detune, reach the host
    // as zero.
    VstMidiEvent record{};
    record.type = int32_t(VstEventType::kVstMidiType);
    record.byteSize = int32_t(sizeof(VstMidiEvent));
    record.deltaFrames = offset;
    for (int k = 0; k < 4; ++k)
        record.midiData[k] = char(message[k]);
    m_midiOut.Push(record, YIsMIDINoteOff(message[0], message[2]));
}

void YAudioPluginVSTAdapter::ReportLatency()
{
    YGuard("YAudioPluginVSTAdapter::ReportLatency",
           [&]
           {
               // The delay is written to the record before ioChanged, which prompts the host to
               // read the record again.
               setInitialDelay(m_plugin->GetLatency());
               ioChanged();
           });
}

bool YAudioPluginVSTAdapter::ChangeEditorSize(int32_t width, int32_t height)
{
    return YGuard("YAudioPluginVSTAdapter::ChangeEditorSize", false,
                  [&]
                  {
                      // A new size can only be asked of a host that is showing the editor;
                      // otherwise the plug-in is told false.
                      if (m_editorEmbedding == nullptr || !m_editorEmbedding->IsOpen())
                          return false;
                      sizeWindow(width, height);
                      return true;
                  });
}

// The adapter owns the embedding, while the YEditor made for it holds only bare pointers to both.
// A null embedding leaves the host without an editor.
void YAudioPluginVSTAdapter::SetEditorEmbedding(std::unique_ptr<YEditorEmbedding> editor)
{
    m_editorEmbedding = std::move(editor);
    setEditor(m_editorEmbedding != nullptr ? new YEditor(this, m_editorEmbedding.get()) : nullptr);
}

YAudioPluginVSTAdapter::YEditor::YEditor(YAudioPluginVSTAdapter* adapter, YEditorEmbedding* editor)
    : AEffEditor(adapter)
    , m_adapter(adapter)
    , m_editor(editor)
{
}

bool YAudioPluginVSTAdapter::YEditor::getRect(ERect** rect)
{
    return YGuard("YAudioPluginVSTAdapter::YEditor::getRect", false,
                  [&]
                  {
                      // The size is known only once the editor exists. open calls Create as well,
                      // so a host may ask for the rectangle before or after opening.
                      if (!m_editor->Create())
                          return false;
                      int32_t width = 0;
                      int32_t height = 0;
                      m_editor->GetSize(width, height);
                      // Static because the host reads the rectangle through the pointer after the
                      // call has returned.
                      static ERect shared;
                      // The fields run top, left, bottom, right in 16 bits: an editor of 800 by
                      // 600 gives {0, 0, 600, 800}. A side under 5 is reported as 0, and one above
                      // 32767 is capped there so that the cast cannot wrap.
                      shared = ERect{0, 0, int16_t(height >= 5 ? std::min(height, 32767) : 0),
                                     int16_t(width >= 5 ? std::min(width, 32767) : 0)};
                      *rect = &shared;
                      return true;
                  });
}

bool YAudioPluginVSTAdapter::YEditor::open(void* parent)
{
    systemWindow = parent;
    // Attach runs only if Create succeeded, and the host is told true only if both did.
    return YGuard("YAudioPluginVSTAdapter::YEditor::open", false,
                  [&] { return m_editor->Create() && m_editor->Attach(parent); });
}

void YAudioPluginVSTAdapter::YEditor::close()
{
    YGuard("YAudioPluginVSTAdapter::YEditor::close",
           [&]
           {
               // Closing an editor that is not open does nothing. The view is only detached; the
               // embedding stays with the adapter, so the editor can be opened again.
               if (m_editor->IsOpen())
                   m_editor->Detach();
           });
}

void YAudioPluginVSTAdapter::YEditor::idle()
{
    YGuard("YAudioPluginVSTAdapter::YEditor::idle",
           [&]
           {
               // The host's regular call drives the plug-in's idle work and its editor first, so
               // edits made during them can still go out in the drain below.
               m_adapter->GetPlugin().Idle();
               m_adapter->GetPlugin().PumpEditor();
               // A host that stopped processing hears the edits that waited for a block from here.
               if (!m_adapter->m_edits.IsEmpty() && !m_adapter->BlocksRunning())
                   m_adapter->m_edits.Drain([&](const YVSTEditQueue::Record& record)
                                            { m_adapter->Deliver(record); });
               OnIdle();
           });
}
} // namespace Vst2

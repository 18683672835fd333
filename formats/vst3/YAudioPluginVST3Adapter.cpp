// YAudioPluginVST3Adapter: creation, interfaces, initialisation, buses and arrangements, parameters,
// activation, processing set-up, latency and tail, and the state stream.
#include "formats/vst3/YAudioPluginVST3Adapter.h"

#include "core/YException.h"
#include "core/module/YModuleInstance.h"
#include "core/sync/YLocker.h"
#include "core/threads/YMessageThread.h"
#include "effectbase/YEffectPluginFacade.h"
#include "formats/YFormatText.h"
#include "formats/YStateTransfer.h"
#include "formats/vst3/YAudioPluginVST3Editor.h"
#include "formats/vst3/YVST3Mapping.h"
#include "formats/vst3/YVST3StateStream.h"
#include "platform/vst3/Vst3Text.h"
#include "text/xml/YXmlItem.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;

// Presents one plug-in object to a VST 3 host: host calls become calls on m_plugin, while the
// kit's bus lists and parameter container describe the instance. initialize has to come first,
// because it builds the buses, units and parameters and sizes the gesture list and echo marks used
// later. Parameter ids fall into ranges: an id below kMaximumPluginParameters is the plug-in's own
// index, and the bypass and the controllers lie above it, so the value calls branch on the id. The
// two arrangement fields are the source from which the audio buses are rebuilt. Exceptions from
// guarded bodies end in YGuard, which answers the fallback given to it.
YAudioPluginVST3Adapter::YAudioPluginVST3Adapter(std::unique_ptr<YEffectPluginFacade> plugin, bool counted)
    : m_plugin(std::move(plugin))
    , m_counted(counted)
    , m_taken(std::make_unique<Event[]>(kMIDIQueueCapacity))
{
}

YAudioPluginVST3Adapter::~YAudioPluginVST3Adapter()
{
    // m_editorView is a plain pointer and keeps no view alive or dead. A view that outlives the
    // adapter must find null here, not a dangling pointer.
    if (m_editorView != nullptr)
        m_editorView->m_adapter = nullptr;
    {
        // A tick of the main thread may be calling back into this adapter: the plug-in goes between ticks.
        YLocker work(YMessageThread::GetWorkLock());
        // m_plugin is declared before the gesture list, echo marks and MIDI queue, so plain member
        // destruction would delete it after them. Resetting it here keeps those members alive for
        // any call-back made while the plug-in is torn down.
        YGuard("YAudioPluginVST3Adapter::~YAudioPluginVST3Adapter", [&] { m_plugin.reset(); });
    }
    if (m_counted)
        YRemoveLiveInstance();
}

void YAudioPluginVST3Adapter::SetEditorEmbedding(std::unique_ptr<YEditorEmbedding> editor)
{
    // An embedding set earlier is destroyed by this assignment.
    m_editor = std::move(editor);
}

tresult YAudioPluginVST3Adapter::queryInterface(const TUID iid, void** obj)
{
    if (obj == nullptr)
        return kInvalidArgument;
    // The two halves are one object: there is nothing to connect.
    if (IConnectionPoint::iid.Matches(iid))
    {
        *obj = nullptr;
        // Answered ahead of the fallback below, so whatever the base class would say about this
        // interface is never asked.
        return kNoInterface;
    }
    // Each of these interfaces is a separate base class with its own subobject, so each needs its
    // own cast. Every id not matched here goes to the controller base.
    if (QueryInterfaceOf<IComponent>(this, iid, obj) || QueryInterfaceOf<IAudioProcessor>(this, iid, obj) ||
        QueryInterfaceOf<IMidiMapping>(this, iid, obj))
        return kResultOk;
    return EditControllerEx1::queryInterface(iid, obj);
}

bool YAudioPluginVST3Adapter::isTypeOf(FIDString name, bool askBaseClass) const
{
    if (name != nullptr && std::strcmp(name, "YAudioPluginVST3Adapter") == 0)
        return true;
    // With askBaseClass false only the exact class name matches; the base chain is then not
    // consulted.
    return askBaseClass && EditControllerEx1::isTypeOf(name, true);
}

tresult YAudioPluginVST3Adapter::terminate()
{
    YLocker work(YMessageThread::GetWorkLock());
    return EditControllerEx1::terminate();
}

tresult YAudioPluginVST3Adapter::setComponentHandler(IComponentHandler* handler)
{
    // The call-backs read componentHandler without a lock of their own. Holding the work lock
    // keeps a main-thread tick from having the handler exchanged halfway through a call.
    YLocker work(YMessageThread::GetWorkLock());
    return EditControllerEx1::setComponentHandler(handler);
}

tresult YAudioPluginVST3Adapter::initialize(FUnknown* context)
{
    const tresult base = EditControllerEx1::initialize(context);
    // The VST 3 base answers kResultFalse when it already has a context. The host hears success,
    // and the set-up below is not repeated, so arrangements and parameters in use stay as they
    // are.
    if (base == kResultFalse)
        return kResultOk;
    if (base != kResultOk)
        return base;
    YGuard("YAudioPluginVST3Adapter::initialize",
           [&]
           {
               YString hostName;
               void* application = nullptr;
               // The context is optional. Without one, or without IHostApplication, the set-up
               // goes on with hostName left as constructed.
               if (context != nullptr &&
                   context->queryInterface(IHostApplication::iid.bytes, &application) == kResultOk &&
                   application != nullptr)
               {
                   String128 name = {};
                   if (static_cast<IHostApplication*>(application)->getName(name) == kResultOk)
                   {
                       // A String128 holds 128 units, so index 127 is the last. Writing zero there
                       // ends the text even if the host filled the whole array.
                       name[127] = 0;
                       hostName = YString(name);
                   }
                   // A successful queryInterface hands over a reference, which is given back here.
                   static_cast<IHostApplication*>(application)->release();
               }
               m_plugin->SetHost(hostName, YHostFormat::VST3);
               m_plugin->SetAdapter(this);
               m_resizing = false;
               m_activating = false;
               m_transport = YHostTransportReader();
               // These fields must be set before RebuildAudioBuses, which reads them, and must
               // agree with the two channels per side passed to SetChannelCounts.
               m_inputArrangement = kStereo;
               m_outputArrangement = kStereo;
               m_plugin->SetChannelCounts(2, 2);
               RebuildAudioBuses();
               m_eventInputs.clear();
               m_eventOutputs.clear();
               // Without MIDI input the list stays empty, and getBusCount then answers 0 for event
               // inputs. The output side works alike.
               if (m_plugin->ReceivesMIDI())
                   m_eventInputs.add(std::make_unique<EventBus>(u"Midi In", kMain, kDefaultActive, 16));
               if (m_plugin->SendsMIDI())
                   m_eventOutputs.add(std::make_unique<EventBus>(u"Midi Out", kMain, kDefaultActive, 16));
               BuildParameters();
               // A starting rate until setupProcessing brings the host's own. Field and plug-in
               // begin with the same value because the transport reader and gesture timing use the
               // field. Resume comes last, once the rate is known.
               m_hostRate = 44100.0;
               m_plugin->SetSampleRate(44100.0);
               m_plugin->Resume();
           });
    return kResultOk;
}

void YAudioPluginVST3Adapter::RebuildAudioBuses()
{
    YVST3Mapping::BuildAudioBuses(m_audioInputs, m_audioOutputs, m_plugin->GetInputBusCount(),
                                  m_plugin->GetOutputBusCount(), m_inputArrangement, m_outputArrangement);
}

void YAudioPluginVST3Adapter::BuildParameters()
{
    // Emptied first, so that building again cannot register an id or unit twice.
    parameters.removeAll();
    removeAllUnits();
    // The index doubles as the ParamID. The cap keeps plug-in ids out of the range of the bypass
    // and controller ids.
    const int32_t count = std::min(m_plugin->GetParameterCount(), YVST3Mapping::kMaximumPluginParameters);
    // One place for the bypass and one for each controller: 20 plug-in parameters and 130
    // controllers make 151.
    parameters.init(count + 1 + YVST3Mapping::kControllerCount);
    YVST3Mapping::UnitTable units;
    for (int32_t index = 0; index < count; ++index)
    {
        String128 title = {};
        YCopyUTF16(title, 128, m_plugin->GetParameterID(index));
        // Discrete parameters step (a switch has one step); those whose steps have names are lists.
        const int32 steps = m_plugin->GetParameterStepCount(index);
        const int32 flags = kCanAutomate | (m_plugin->HasParameterNamedSteps(index) ? kIsList : 0);
        const double defaultValue = m_plugin->GetParameterDefaultValue(index);
        // Unit ids are given out as group names turn up, so the table is complete only after the
        // loop; that is why the units are added there.
        const UnitID unit = units.UnitFor(YUTF8(m_plugin->GetParameterGroupName(index)));
        parameters.addParameter(title, nullptr, steps, defaultValue, flags, ParamID(index), unit);
    }
    for (const UnitInfo& unit : units.Units())
        addUnit(unit);
    parameters.addParameter(u"Bypass", nullptr, 1, 0.0, kCanAutomate | kIsBypass, YVST3Mapping::kBypassId);
    // Titles count from 1 but ids from 0: k = 1 is "Controller 1" with id 10000, which stands for
    // MIDI controller 0, and k = 130 has id 10129. They carry no flags, so they are not offered
    // for automation.
    for (int32 k = 1; k <= YVST3Mapping::kControllerCount; ++k)
    {
        const std::string name = "Controller " + std::to_string(k);
        String128 title = {};
        CopyUtf8ToString16(title, 128, name.c_str());
        parameters.addParameter(title, nullptr, 0, 0.0, kNoParameterFlags,
                                YVST3Mapping::kControllerIdBase + ParamID(k - 1));
    }
    // Both are asked only about plug-in indices, so the capped count is enough; the bypass and
    // controllers need no room in them.
    m_gestures.Reserve(count);
    m_echo.Resize(count);
}

// Any direction other than kInput selects the output list. A media type that is neither audio nor
// event gives null, which callers turn into a count of 0 or kResultFalse.
BusList* YAudioPluginVST3Adapter::FindBusList(MediaType type, BusDirection dir)
{
    if (type == kAudio)
        return dir == kInput ? &m_audioInputs : &m_audioOutputs;
    if (type == kEvent)
        return dir == kInput ? &m_eventInputs : &m_eventOutputs;
    return nullptr;
}

int32 YAudioPluginVST3Adapter::getBusCount(MediaType type, BusDirection dir)
{
    const BusList* list = FindBusList(type, dir);
    return list != nullptr ? list->size() : 0;
}

tresult YAudioPluginVST3Adapter::getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& info)
{
    const BusList* list = FindBusList(type, dir);
    const Bus* bus = list != nullptr ? list->at(index) : nullptr;
    if (bus == nullptr)
        return kResultFalse;
    info.mediaType = type;
    info.direction = dir;
    bus->getInfo(info);
    return kResultOk;
}

tresult YAudioPluginVST3Adapter::activateBus(MediaType type, BusDirection dir, int32 index, TBool state)
{
    BusList* list = FindBusList(type, dir);
    Bus* bus = list != nullptr ? list->at(index) : nullptr;
    if (bus == nullptr)
        return kResultFalse;
    // Only the bus is told; m_plugin is not called and its bus count stays the same.
    bus->setActive(state != 0);
    return kResultOk;
}

tresult YAudioPluginVST3Adapter::setActive(TBool state)
{
    // Resume may change the latency and so call ReportLatency. The flag keeps that call from
    // asking the host for a restart in the middle of its own activation.
    m_activating = true;
    YGuard("YAudioPluginVST3Adapter::setActive",
           [&]
           {
               if (state != 0)
                   m_plugin->Resume();
           });
    // Cleared after the guard, not inside it, so a throw from Resume cannot leave the flag set and
    // silence all later latency reports.
    m_activating = false;
    // Runs on deactivation too, where the plug-in itself is not called.
    m_transport.ResetRunningPosition();
    return kResultOk;
}

tresult YAudioPluginVST3Adapter::setState(IBStream* state)
{
    return YGuard("YAudioPluginVST3Adapter::setState", kResultFalse,
                  [&]
                  {
                      std::vector<uint8_t> bytes;
                      // The stream is collected into bytes before Load gets the plug-in, so a
                      // failed read returns with its values untouched. The largest document size
                      // is passed as the read limit.
                      if (!YVST3StateStream::Read(state, bytes, size_t(YXmlItem::kMaxDocumentSize)))
                          return kResultFalse;
                      return YStateTransfer::Load(*m_plugin, bytes.data(), bytes.size()) ? kResultOk
                                                                                         : kResultFalse;
                  });
}

// The saved bytes are an argument of Write, so they are complete before Write is entered; a throw
// while saving goes straight to the guard's kResultFalse.
tresult YAudioPluginVST3Adapter::getState(IBStream* state)
{
    // A state that cannot be saved is answered as failed before anything reaches the host's stream.
    return YGuard("YAudioPluginVST3Adapter::getState", kResultFalse,
                  [&] { return YVST3StateStream::Write(state, m_plugin->SaveStateBytesOrThrow()); });
}

ParamValue YAudioPluginVST3Adapter::getParamNormalized(ParamID id)
{
    // Values come from the plug-in itself, not from the kit's parameter objects. Controller ids
    // have no value in the plug-in and read as 0.0.
    return YGuard("YAudioPluginVST3Adapter::getParamNormalized", 0.0,
                  [&]
                  {
                      if (id == YVST3Mapping::kBypassId)
                          return m_plugin->IsBypassed() ? 1.0 : 0.0;
                      if (id < ParamID(YVST3Mapping::kMaximumPluginParameters))
                          return m_plugin->GetParameter(int32_t(id));
                      return 0.0;
                  });
}

tresult YAudioPluginVST3Adapter::setParamNormalized(ParamID id, ParamValue value)
{
    return YGuard("YAudioPluginVST3Adapter::setParamNormalized", kResultFalse,
                  [&]
                  {
                      // The kit's copy is updated first, even when the value is then recognised as
                      // an echo and kept from the plug-in.
                      const tresult kept = EditControllerEx1::setParamNormalized(id, value);
                      if (id >= ParamID(YVST3Mapping::kMaximumPluginParameters))
                          return kept;
                      const int32_t index = int32_t(id);
                      // Ids between the plug-in's count and the cap belong to no parameter: with
                      // 20 parameters, id 25 is refused.
                      if (index >= m_plugin->GetParameterCount())
                          return kResultFalse;
                      // The host's echo of automation this adapter sends does not come back.
                      if (!m_echo.IsEcho(index) && !m_plugin->IsAutomationHeld())
                          m_plugin->SetParameterIfChanged(index, value);
                      // A dropped echo is still a success for the host; only the write to the
                      // plug-in was left out.
                      return kResultOk;
                  });
}

tresult YAudioPluginVST3Adapter::getParamStringByValue(ParamID id, ParamValue value, String128 string)
{
    if (string == nullptr)
        return kResultFalse;
    return YGuard("YAudioPluginVST3Adapter::getParamStringByValue", kResultFalse,
                  [&]
                  {
                      // The bypass text follows the current state, whatever value is asked; a controller
                      // shows the MIDI value it sends.
                      const std::string controller = YVST3Mapping::ControllerValueText(id, value);
                      // The order of the tests matters. An empty controller text means the id is
                      // no controller, and only then is the id used as a plug-in index.
                      const YString text =
                          id == YVST3Mapping::kBypassId ? YString(m_plugin->IsBypassed() ? "On" : "Off")
                          : !controller.empty()         ? YString::FromUTF8(controller.c_str())
                                                : m_plugin->GetParameterValueTextFrom01(int32_t(id), value);
                      YCopyUTF16(string, 128, text);
                      return kResultOk;
                  });
}

tresult YAudioPluginVST3Adapter::getParamValueByString(ParamID id, char16* string, ParamValue& value)
{
    if (string == nullptr)
        return kResultFalse;
    return YGuard("YAudioPluginVST3Adapter::getParamValueByString", kResultFalse,
                  [&]
                  {
                      // The host's text is read within the bounds of a String128.
                      const YString text(string, int(String16Length(string, 128)));
                      // Controller ids are settled here, with value already written. Of the rest,
                      // ids in the plug-in's range are parsed by the plug-in and the others get
                      // 0.0.
                      if (YVST3Mapping::ControllerValueOfText(id, YUTF8(text), value))
                          return kResultOk;
                      value = id < ParamID(YVST3Mapping::kMaximumPluginParameters)
                                  ? m_plugin->ParseParameterValueText(int32_t(id), text)
                                  : 0.0;
                      return kResultOk;
                  });
}

IPlugView* YAudioPluginVST3Adapter::createView(FIDString name)
{
    if (m_editor == nullptr || name == nullptr || std::strcmp(name, ViewType_kEditor) != 0)
        return nullptr;
    // The caller receives the new view's first reference; the adapter only remembers the pointer.
    auto* view = new YEditor(this);
    // One view is tracked at a time. An older one is cut off, so it can no longer reach the
    // adapter once the new view has taken its place.
    if (m_editorView != nullptr)
        m_editorView->m_adapter = nullptr;
    m_editorView = view;
    return view;
}

void YAudioPluginVST3Adapter::ForgetView(YEditor* view)
{
    // The comparison keeps a view that has been replaced from clearing the pointer and frame of
    // its successor.
    if (m_editorView == view)
    {
        m_editorView = nullptr;
        m_plugFrame = nullptr;
    }
}

tresult YAudioPluginVST3Adapter::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                    SpeakerArrangement* outputs, int32 numOuts)
{
    return YGuard("YAudioPluginVST3Adapter::setBusArrangements", kResultFalse,
                  [&]
                  {
                      const YVST3Mapping::ArrangementChoice choice = YVST3Mapping::ChooseArrangements(
                          inputs, numIns, outputs, numOuts, m_audioInputs.size(), m_audioOutputs.size(),
                          m_plugin->GetChannelsPerBus(), m_inputArrangement, m_outputArrangement);
                      // Stored before the supported test on purpose: after a refusal the rebuilt
                      // buses show the nearest choice, which the host can read with
                      // getBusArrangement. The plug-in's channel counts change only on acceptance.
                      m_inputArrangement = choice.input;
                      m_outputArrangement = choice.output;
                      RebuildAudioBuses();
                      if (!choice.supported)
                          return kResultFalse;
                      m_plugin->SetChannelCounts(GetChannelCount(choice.input),
                                                 GetChannelCount(choice.output));
                      return kResultTrue;
                  });
}

tresult YAudioPluginVST3Adapter::getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr)
{
    const Bus* bus = (dir == kInput ? m_audioInputs : m_audioOutputs).at(index);
    // The list holds plain Bus pointers, and only an AudioBus has an arrangement. The type test is
    // what makes the static_cast below valid.
    if (bus == nullptr || !bus->isTypeOf("Vst::AudioBus"))
        return kResultFalse;
    arr = static_cast<const AudioBus*>(bus)->getArrangement();
    return kResultOk;
}

tresult YAudioPluginVST3Adapter::canProcessSampleSize(int32 symbolicSampleSize)
{
    // The slot tables handed to ProcessBlock are float pointers, so 64-bit samples are refused.
    return symbolicSampleSize == kSample32 ? kResultOk : kResultFalse;
}

uint32 YAudioPluginVST3Adapter::getLatencySamples()
{
    // Clamped before the unsigned conversion, where -1 would become 4294967295 samples.
    return uint32(std::max(0, m_plugin->GetLatency()));
}

uint32 YAudioPluginVST3Adapter::getTailSamples()
{
    return m_plugin->GetTailLength();
}

tresult YAudioPluginVST3Adapter::setupProcessing(ProcessSetup& setup)
{
    if (canProcessSampleSize(setup.symbolicSampleSize) != kResultOk)
        return kResultFalse;
    YGuard("YAudioPluginVST3Adapter::setupProcessing",
           [&]
           {
               // A size below 1 leaves the previous maximum in place.
               if (setup.maxSamplesPerBlock >= 1)
                   m_plugin->SetMaximumBlockSize(setup.maxSamplesPerBlock);
               // The first test is written as a negation so that NaN, which fails every
               // comparison, is caught too. A rate of exactly 100.0 is also turned away.
               if (!(setup.sampleRate > 100.0) || !std::isfinite(setup.sampleRate) ||
                   setup.sampleRate > 1.0e7)
                   return;
               // 44100.5 has a fraction of 0.5 and becomes 44101; 44100.4 becomes 44100.
               const double whole = std::floor(setup.sampleRate);
               const double rate = setup.sampleRate - whole >= 0.5 ? whole + 1.0 : whole;
               // The running position counts at the rate the plug-in takes (it refuses absurd ones).
               if (rate >= YAudioPlugin::MinimumSampleRate && rate <= YAudioPlugin::MaximumSampleRate)
                   m_hostRate = rate;
               // The rate is passed on even when it lies outside the limits above; m_hostRate then
               // keeps its old value. Resume follows so that it prepares with the new size and
               // rate.
               m_plugin->SetSampleRate(rate);
               m_plugin->Resume();
           });
    return kResultOk;
}

tresult YAudioPluginVST3Adapter::getMidiControllerAssignment(int32, int16, CtrlNumber number, ParamID& id)
{
    // The test must come before the addition: as an unsigned ParamID, -1 plus 10000 would wrap
    // round to 9999 and name an id outside the controllers.
    if (number < 0 || number >= YVST3Mapping::kControllerCount)
        return kResultFalse;
    id = YVST3Mapping::kControllerIdBase + ParamID(number);
    return kResultOk;
}

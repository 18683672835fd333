// YAudioPluginAAXAdapter: creation, initialisation, parameters and chunks.
#include "formats/aax/YAudioPluginAAXAdapter.h"

#include "core/YException.h"
#include "core/sync/YLocker.h"
#include "core/threads/YMessageThread.h"
#include "effectbase/YEffectPluginFacade.h"
#include "formats/YAdapterCreation.h"
#include "formats/YStateTransfer.h"
#include "formats/aax/YAAXGUI.h"

#include <algorithm>
#include <cmath>

namespace
{
using YAAXMapping::IdentifierKind;

// Texts go to the host as UTF-8.
void SetText(AAX_IString* target, const YString& text)
{
    // The buffer is a named local so that the pointer from GetData stays valid until Set has
    // returned.
    const YCHARBuffer bytes = text.ToUTF8(true);
    target->Set(bytes.GetData());
}
} // namespace

// The true handed to the constructor is what makes the destructor call YRemoveLiveInstance, so
// counting and uncounting stay paired. An adapter built directly with false leaves the count
// alone.
AAX_IEffectParameters* YAudioPluginAAXAdapter::Create()
{
    return CreateCountedAdapter<YAudioPluginAAXAdapter>(
        "YAudioPluginAAXAdapter::Create", [](std::unique_ptr<YEffectPluginFacade> plugin)
        { return new YAudioPluginAAXAdapter(std::move(plugin), true); });
}

YAudioPluginAAXAdapter::YAudioPluginAAXAdapter(std::unique_ptr<YEffectPluginFacade> plugin, bool counted)
    : m_plugin(std::move(plugin))
    , m_counted(counted)
    , m_taken(std::make_unique<AAX_CMidiPacket[]>(kMIDIQueueCapacity))
{
    YGuard("YAudioPluginAAXAdapter::YAudioPluginAAXAdapter",
           [&]
           {
               // The call must name the base class. Inside this constructor a plain call would
               // reach the override below, which adds this adapter's own chunk: with one base
               // chunk it would give 2 instead of 1, and every index test on m_baseChunkCount
               // would be off by one.
               AAX_CEffectParameters::GetNumberOfChunks(&m_baseChunkCount);
               m_plugin->SetHost("ProTools", YHostFormat::AAX);
               // From here on the plug-in can call back into this adapter, although the touch list
               // and the echo record get their sizes only further down.
               m_plugin->SetAdapter(this);
               m_lastTransportPosition = 0.0;
               const int32_t count = m_plugin->GetParameterCount();
               m_touched.Reserve(count);
               m_echo.Resize(count);
               m_plugin->SetSampleRate(m_sampleRate);
               m_plugin->Resume();
               // Set last, so that a latency report the plug-in makes while it is being set up is
               // ignored by ReportLatency. EffectInit sends the latency later through
               // PreparePlugin.
               m_constructed = true;
           });
}

YAudioPluginAAXAdapter::~YAudioPluginAAXAdapter()
{
    // A GUI that outlives its adapter forgets it.
    if (m_gui != nullptr)
        m_gui->ForgetAdapter();
    // The GUI is told first, while the plug-in still exists, so it cannot reach an adapter that is
    // already half gone.
    m_gui = nullptr;
    {
        // A tick of the main thread may be calling back into this adapter: the plug-in goes between ticks.
        YLocker work(YMessageThread::GetWorkLock());
        // The explicit reset matters. Left to member destruction, the plug-in would go after the
        // work lock is released, and also after the MIDI queue, touch list and echo record, which
        // are declared later and so destroyed earlier, yet are used by its call-backs.
        m_plugin.reset();
    }
    // Uncounted only after the plug-in is gone, so the live count still covers its destruction.
    if (m_counted)
        YRemoveLiveInstance();
}

AAX_Result YAudioPluginAAXAdapter::EffectInit()
{
    return YGuard("YAudioPluginAAXAdapter::EffectInit", AAX_ERROR_NULL_OBJECT,
                  [&]
                  {
                      // Both values start at zero, which the tests below treat as unknown. A
                      // missing controller or a query that writes nothing therefore leaves the
                      // plug-in's settings unchanged.
                      float rate = 0.0f;
                      int32_t largestBuffer = 0;
                      if (Controller() != nullptr)
                      {
                          Controller()->GetSampleRate(&rate);
                          Controller()->GetMaxBufferLength(&largestBuffer);
                      }
                      // A rate the host cannot tell (or not a rate at all) leaves the one in use.
                      if (std::isfinite(rate) && rate > 0.0f)
                      {
                          m_sampleRate = double(rate);
                          m_plugin->SetSampleRate(m_sampleRate);
                      }
                      if (largestBuffer > 0)
                          m_plugin->SetMaximumBlockSize(largestBuffer);
                      // Rate and block size are both in place before the plug-in resumes.
                      m_plugin->Resume();

                      // Nothing here deletes the parameter objects; they pass to the parameter
                      // manager with AddParameter. The bypass starts at false, which agrees with
                      // the 0.0 that GetParameterDefaultNormalizedValue answers for it.
                      auto* bypass = new AAX_CParameter<bool>(
                          cDefaultMasterBypassID, "Master Bypass", false, AAX_CBinaryTaperDelegate<bool>(),
                          AAX_CBinaryDisplayDelegate<bool>("bypass", "on"), true);
                      bypass->SetNumberOfSteps(2);
                      bypass->SetType(AAX_eParameterType_Discrete);
                      mParameterManager.AddParameter(bypass);
                      const int32_t count = m_plugin->GetParameterCount();
                      // Each object is identified by its decimal index, so parameter 12 has the
                      // identifier "12", which ParseIdentifier turns back into index 12. Changing
                      // the order of the plug-in's parameters changes what these identifiers mean
                      // to the host.
                      for (int32_t index = 0; index < count; ++index)
                      {
                          // The cut is made before the conversion, so 32 limits the text and not
                          // its UTF-8 bytes, which may be more. The buffer has to outlive the
                          // constructor call below.
                          const YCHARBuffer name = m_plugin->GetParameterName(index).Left(32).ToUTF8(true);
                          // The linear taper from 0 to 1 keeps real and normalized values equal
                          // (0.25 stays 0.25), so the object and the plug-in can exchange values
                          // without conversion. The starting value is whatever the plug-in holds
                          // now.
                          mParameterManager.AddParameter(
                              new AAX_CParameter<float>(YAAXMapping::IdentifierText(index).Get(),
                                                        name.GetData(), float(m_plugin->GetParameter(index)),
                                                        AAX_CLinearTaperDelegate<float, 0>(0.0f, 1.0f),
                                                        AAX_CNumberDisplayDelegate<float, 3u, 0u>(), true));
                      }
                      // Ties the bypass parameter to the bypass field of the processing context,
                      // so that a change of it is delivered there.
                      mPacketDispatcher.RegisterPacket(cDefaultMasterBypassID, YAAXMapping::kFieldBypassPort);
                      // Comes last because the latency it reports depends on the rate and block
                      // size set above.
                      PreparePlugin();
                      return AAX_SUCCESS;
                  });
}

void YAudioPluginAAXAdapter::PreparePlugin()
{
    // Without a controller both formats stay None, and the mapping still decides the channel
    // counts from that.
    uint32_t input = AAX_eStemFormat_None;
    uint32_t output = AAX_eStemFormat_None;
    if (Controller() != nullptr)
    {
        Controller()->GetInputStemFormat(&input);
        Controller()->GetOutputStemFormat(&output);
    }
    // The counts are kept as members because Process uses them in every block to decide how many
    // of the host's channel pointers it may read.
    m_inputChannels = YAAXMapping::ChannelsForStemFormat(input);
    m_outputChannels = YAAXMapping::ChannelsForStemFormat(output);
    m_plugin->SetChannelCounts(m_inputChannels, m_outputChannels);
    // The plug-in resumes again with the new channel counts before its latency is read, so the
    // host is told the figure for the layout in use.
    m_plugin->Resume();
    if (Controller() != nullptr)
        Controller()->SetSignalLatency(m_plugin->GetLatency());
}

template <typename TAnswer>
AAX_Result YAudioPluginAAXAdapter::Answer(const char* where, AAX_CParamID id, const void* out, TAnswer answer)
{
    return YGuard(where, AAX_ERROR_NULL_OBJECT,
                  [&]
                  {
                      // The identifier is judged before the answer record, so an unknown
                      // identifier with a null record gives the identifier error. With 10 plug-in
                      // parameters "9" is index 9, while "10" is unknown.
                      const YAAXMapping::Identifier parameter =
                          YAAXMapping::ParseIdentifier(id, m_plugin->GetParameterCount());
                      if (parameter.kind == IdentifierKind::Unknown)
                          return AAX_ERROR_INVALID_PARAMETER_ID;
                      if (out == nullptr)
                          return AAX_ERROR_NULL_OBJECT;
                      // Reached only with a known identifier and a non-null record, so the answer
                      // functions test neither. An exception thrown in them becomes the
                      // null-object error given to YGuard.
                      return answer(parameter);
                  });
}

AAX_Result YAudioPluginAAXAdapter::GetParameterName(AAX_CParamID id, AAX_IString* name)
{
    return Answer("YAudioPluginAAXAdapter::GetParameterName", id, name,
                  [&](const YAAXMapping::Identifier& parameter)
                  {
                      // The bypass has no plug-in parameter behind it, so its texts and values
                      // must be handled before parameter.index is used. The other requests branch
                      // the same way.
                      if (parameter.kind == IdentifierKind::Bypass)
                          name->Set("Master Bypass");
                      else
                          SetText(name, YString::Abbreviate(m_plugin->GetParameterID(parameter.index), 32));
                      return AAX_SUCCESS;
                  });
}

AAX_Result YAudioPluginAAXAdapter::GetParameterNameOfLength(AAX_CParamID id, AAX_IString* name,
                                                            int32_t length)
{
    return Answer("YAudioPluginAAXAdapter::GetParameterNameOfLength", id, name,
                  [&](const YAAXMapping::Identifier& parameter)
                  {
                      // The requested length goes on unchanged; the mapping and Abbreviate choose
                      // the short form that fits it.
                      if (parameter.kind == IdentifierKind::Bypass)
                          name->Set(YAAXMapping::BypassNameOfLength(length));
                      else
                          SetText(name,
                                  YString::Abbreviate(m_plugin->GetParameterID(parameter.index), length));
                      return AAX_SUCCESS;
                  });
}

AAX_Result YAudioPluginAAXAdapter::GetParameterDefaultNormalizedValue(AAX_CParamID id, double* value)
{
    return Answer("YAudioPluginAAXAdapter::GetParameterDefaultNormalizedValue", id, value,
                  [&](const YAAXMapping::Identifier& parameter)
                  {
                      // The plug-in's current value, not its stored default.
                      *value = parameter.kind == IdentifierKind::Bypass
                                   ? 0.0
                                   : m_plugin->GetParameter(parameter.index);
                      return AAX_SUCCESS;
                  });
}

AAX_Result YAudioPluginAAXAdapter::GetParameterStringFromValue(AAX_CParamID id, double value,
                                                               AAX_IString* text, int32_t maxLength)
{
    return Answer("YAudioPluginAAXAdapter::GetParameterStringFromValue", id, text,
                  [&](const YAAXMapping::Identifier& parameter)
                  {
                      // The text describes the value passed in, not the current one, and no
                      // parameter is changed. A negative maxLength counts as 0, so −1 becomes
                      // Left(0), an empty text. The limit applies before the UTF-8 conversion.
                      if (parameter.kind == IdentifierKind::Bypass)
                          text->Set(YAAXMapping::BypassValueText(value, maxLength));
                      else
                          SetText(text, m_plugin->GetParameterValueTextFrom01(parameter.index, value)
                                            .Left(std::max(maxLength, 0)));
                      return AAX_SUCCESS;
                  });
}

AAX_Result YAudioPluginAAXAdapter::GetParameterNormalizedValue(AAX_CParamID id, double* value)
{
    return Answer("YAudioPluginAAXAdapter::GetParameterNormalizedValue", id, value,
                  [&](const YAAXMapping::Identifier& parameter)
                  {
                      // The bypass value is read from the base's parameter object, while the
                      // others come straight from the plug-in. Without the class name in front,
                      // the call would enter this override again and never end.
                      if (parameter.kind == IdentifierKind::Bypass)
                          return AAX_CEffectParameters::GetParameterNormalizedValue(id, value);
                      *value = m_plugin->GetParameter(parameter.index);
                      return AAX_SUCCESS;
                  });
}

AAX_Result YAudioPluginAAXAdapter::SetParameterNormalizedValue(AAX_CParamID id, double value)
{
    // A setter has no answer record. Passing this, which is never null, satisfies the null test in
    // Answer.
    return Answer("YAudioPluginAAXAdapter::SetParameterNormalizedValue", id, this,
                  [&](const YAAXMapping::Identifier& parameter)
                  {
                      if (parameter.kind == IdentifierKind::Bypass)
                      {
                          // Half and above switches the bypass on: 0.5 is on, 0.49 is off.
                          // UpdateParameterNormalizedValue uses the same threshold.
                          m_plugin->SetBypass(value >= 0.5);
                          return AAX_SUCCESS;
                      }
                      // The parameter object and the plug-in each hold a copy of the value, so
                      // both are written. If the manager has no object for the identifier, the
                      // plug-in is still set.
                      if (AAX_IParameter* object = mParameterManager.GetParameterByID(id))
                          object->SetValueWithFloat(float(value));
                      m_plugin->SetParameterIfChanged(parameter.index, value);
                      return AAX_SUCCESS;
                  });
}

AAX_Result YAudioPluginAAXAdapter::SetParameterNormalizedRelative(AAX_CParamID id, double delta)
{
    return Answer("YAudioPluginAAXAdapter::SetParameterNormalizedRelative", id, this,
                  [&](const YAAXMapping::Identifier& parameter)
                  {
                      // An on/off switch has no relative step, so the request succeeds and changes
                      // nothing.
                      if (parameter.kind == IdentifierKind::Bypass)
                          return AAX_SUCCESS;
                      double value = m_plugin->GetParameter(parameter.index) + delta;
                      // A plug-in value of 0.9 with a delta of 0.25 gives 1.15 and is stored as
                      // 1.0. The finite test comes first because clamp would let NaN through; NaN
                      // and both infinities end as 0.0. The plug-in and the parameter object then
                      // receive the same limited value.
                      value = std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0;
                      m_plugin->SetParameter(parameter.index, value);
                      if (AAX_IParameter* object = mParameterManager.GetParameterByID(id))
                          object->SetValueWithFloat(float(value));
                      return AAX_SUCCESS;
                  });
}

AAX_Result YAudioPluginAAXAdapter::UpdateParameterNormalizedValue(AAX_CParamID id, double value,
                                                                  AAX_EUpdateSource source)
{
    // This is the answer if an exception strikes before the base has replied. Once the base has
    // replied, its result stands even if passing the value to the plug-in fails.
    AAX_Result result = AAX_ERROR_NULL_OBJECT;
    YGuard("YAudioPluginAAXAdapter::UpdateParameterNormalizedValue",
           [&]
           {
               const YAAXMapping::Identifier parameter =
                   YAAXMapping::ParseIdentifier(id, m_plugin->GetParameterCount());
               if (parameter.kind == IdentifierKind::Unknown)
               {
                   result = AAX_ERROR_INVALID_PARAMETER_ID;
                   return;
               }
               // The base runs before the echo test, so the parameter object follows the host even
               // when the plug-in is left out.
               result = AAX_CEffectParameters::UpdateParameterNormalizedValue(id, value, source);
               // A value this adapter is sending came from the plug-in, so handing it back could
               // overwrite a newer one. SendAutomation, SendAllAutomation and SendBypassAutomation
               // mark the echo.
               if (m_echo.IsEcho(parameter.index) || m_plugin->IsAutomationHeld())
                   return;
               if (parameter.kind == IdentifierKind::Bypass)
                   m_plugin->SetBypass(value >= 0.5);
               else
                   m_plugin->SetParameterIfChanged(parameter.index, value);
           });
    return result;
}

AAX_Result YAudioPluginAAXAdapter::ResetFieldData(AAX_CFieldIndex field, void* data, uint32_t size) const
{
    // The address stored is that of this class. YAAXProcessCallback casts it back to the same
    // type, and with two base classes a base pointer could hold a different address.
    YAAXMapping::ResetFieldData(field, data, size, this);
    return AAX_SUCCESS;
}

AAX_Result YAudioPluginAAXAdapter::GetNumberOfChunks(int32_t* count) const
{
    // The adapter's own chunk follows the base's: with one base chunk the count is 2, index 0
    // belongs to the base and index 1 is this one.
    if (count == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    *count = m_baseChunkCount + 1;
    return AAX_SUCCESS;
}

AAX_Result YAudioPluginAAXAdapter::GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkID) const
{
    if (chunkID == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    // Any other index, including one beyond the end, is left to the base to answer.
    if (index == m_baseChunkCount)
    {
        *chunkID = YAAXMapping::kChunkID;
        return AAX_SUCCESS;
    }
    return AAX_CEffectParameters::GetChunkIDFromIndex(index, chunkID);
}

void YAudioPluginAAXAdapter::BuildChunk() const
{
    // A state that cannot be saved lets its failure out: the host hears the chunk call fail, never of a
    // chunk without the state.
    if (m_chunk.empty())
        m_chunk = m_plugin->SaveStateBytesOrThrow();
}

AAX_Result YAudioPluginAAXAdapter::GetChunkSize(AAX_CTypeID chunkID, uint32_t* size) const
{
    if (chunkID != YAAXMapping::kChunkID)
        return AAX_CEffectParameters::GetChunkSize(chunkID, size);
    return YGuard("YAudioPluginAAXAdapter::GetChunkSize", AAX_ERROR_NULL_OBJECT,
                  [&]
                  {
                      if (size == nullptr)
                          return AAX_ERROR_NULL_OBJECT;
                      // Nothing measured until the chunk is built.
                      *size = 0;
                      // Bytes may be left from an earlier measurement that no GetChunk followed.
                      // Clearing them forces a save of the present state; otherwise BuildChunk
                      // would keep the old one.
                      m_chunk.clear();
                      // If saving throws, the size stays 0 and no bytes are kept, so a later
                      // GetChunk tries again.
                      BuildChunk();
                      *size = uint32_t(m_chunk.size());
                      return AAX_SUCCESS;
                  });
}

AAX_Result YAudioPluginAAXAdapter::GetChunk(AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk) const
{
    if (chunkID != YAAXMapping::kChunkID)
        return AAX_CEffectParameters::GetChunk(chunkID, chunk);
    return YGuard("YAudioPluginAAXAdapter::GetChunk", AAX_ERROR_NULL_OBJECT,
                  [&]
                  {
                      // The bytes GetChunkSize measured are the bytes delivered.
                      BuildChunk();
                      // The result is held back so that the kept bytes can be dropped first,
                      // whether or not they fitted. The next GetChunk without a measurement then
                      // saves a fresh state.
                      const AAX_Result result = YAAXMapping::WriteChunk(m_chunk, chunk);
                      m_chunk.clear();
                      return result;
                  });
}

AAX_Result YAudioPluginAAXAdapter::SetChunk(AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk)
{
    if (chunkID != YAAXMapping::kChunkID)
        return AAX_CEffectParameters::SetChunk(chunkID, chunk);
    // An exception during loading gives the host the same error as a chunk that cannot be read.
    return YGuard("YAudioPluginAAXAdapter::SetChunk", AAX_ERROR_INCORRECT_CHUNK_SIZE,
                  [&]
                  {
                      const uint8_t* bytes = nullptr;
                      size_t size = 0;
                      // The order matters: Load runs only after ChunkBytes has accepted the record
                      // and filled in the pointer and size.
                      if (!YAAXMapping::ChunkBytes(chunk, bytes, size) ||
                          !YStateTransfer::Load(*m_plugin, bytes, size))
                          return AAX_ERROR_INCORRECT_CHUNK_SIZE;
                      return AAX_SUCCESS;
                  });
}

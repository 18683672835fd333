// YEffectPluginFacade: forwarding of the host formats' calls, and the state as a "settings" document.
#include "effectbase/YEffectPluginFacade.h"

#include "core/YException.h"
#include "core/YStoreContext.h"
#include "core/sync/YLocker.h"
#include "core/threads/YMessageThread.h"
#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "effectbase/YEffectEditorSeam.h"
#include "effectbase/YEffectEditorWindow.h"
#include "effectbase/YEffectPluginFacadeLink.h"
#include "effectbase/detail/YDepthGuard.h"
#include "text/codecs/YZLibStream.h"
#include "text/streams/YMemoryStream.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>
#include <atomic>
#include <limits>

namespace
{
// Raises the plug-in's count of whole-state saves for the scope: a part that fails to store then fails the
// whole store.
class WholeStateSave
{
public:
    explicit WholeStateSave(std::atomic<int32_t>& depth)
        : m_depth(depth)
    {
        m_depth.fetch_add(1);
    }
    ~WholeStateSave() { m_depth.fetch_sub(1); }
    WholeStateSave(const WholeStateSave&) = delete;
    WholeStateSave& operator=(const WholeStateSave&) = delete;

private:
    std::atomic<int32_t>& m_depth;
};
} // namespace

std::unique_ptr<YEffectPluginFacade>
YEffectPluginFacade::Create(std::unique_ptr<YAudioEffectPluginToAudioPluginAdapter> plugin,
                            const YPluginIdentity& identity)
{
    if (plugin == nullptr)
        return nullptr;
    // Initialisation registers with the main thread's event processor: not beside a tick.
    YLocker tick(YMessageThread::GetWorkLock());
    const int32_t editorSize[2] = {identity.editorWidth, identity.editorHeight};
    if (!plugin->Initialize(identity.name, identity.productName, identity.presetFamilyName,
                            identity.makerName, identity.factory, editorSize))
        return nullptr;
    plugin->versionText = identity.versionText;
    plugin->versionNumber = identity.versionNumber;
    plugin->productPageAddress = identity.productPageAddress;
    return std::unique_ptr<YEffectPluginFacade>(new YEffectPluginFacade(std::move(plugin)));
}

YEffectPluginFacade::YEffectPluginFacade(std::unique_ptr<YAudioEffectPluginToAudioPluginAdapter> plugin)
    : m_plugin(std::move(plugin))
    , m_audioPlugin(m_plugin.get())
    , m_link(std::make_unique<YEffectPluginFacadeLink>(*m_plugin))
    , m_textStream(std::make_unique<YMemoryStream>())
{
    // One walk over the adapters that keeps no cache: an instance whose state is never saved makes none.
    const int32_t count = std::max(0, m_plugin->GetHostParameterCount());
    m_startingValues.assign(size_t(count), 0.0);
    m_plugin->GetParametersOnce(m_startingValues.data(), count);
}

YEffectPluginFacade::~YEffectPluginFacade()
{
    // The main thread's tick may be delivering to the plug-in object: it goes between ticks.
    YLocker tick(YMessageThread::GetWorkLock());
    m_savedDocument.reset();
    m_savedTree.reset();
    m_editor.reset();
    m_plugin->adapter = nullptr;
    m_plugin.reset();
}

void YEffectPluginFacade::SetAdapter(YAudioPluginAdapter* adapter)
{
    m_link->Connect(adapter);
    m_plugin->adapter = adapter != nullptr ? m_link.get() : nullptr;
}

void YEffectPluginFacade::SetHost(const YString& hostName, YHostFormat format)
{
    m_plugin->hostName = hostName;
    m_plugin->hostFormat = format;
}

int32_t YEffectPluginFacade::GetChannelsPerBus() const
{
    return m_plugin->channelsPerBus;
}

const YStringList& YEffectPluginFacade::GetInputChannelNames() const
{
    return m_plugin->inputChannelNames;
}

const YStringList& YEffectPluginFacade::GetOutputChannelNames() const
{
    return m_plugin->outputChannelNames;
}

bool YEffectPluginFacade::ReceivesMIDI() const
{
    return m_plugin->receivesMIDI;
}

bool YEffectPluginFacade::SendsMIDI() const
{
    return m_plugin->sendsMIDI;
}

void YEffectPluginFacade::SetChannelCounts(int32_t inputs, int32_t outputs)
{
    YGuard("YEffectPluginFacade::SetChannelCounts", [&] { m_plugin->SetChannelCounts(inputs, outputs); });
}

void YEffectPluginFacade::SetSampleRate(double rate)
{
    m_plugin->SetSampleRate(rate);
}

void YEffectPluginFacade::SetMaximumBlockSize(int32_t samples)
{
    m_plugin->SetMaximumBlockSize(samples);
}

void YEffectPluginFacade::Resume()
{
    m_plugin->InitProcessing();
}

bool YEffectPluginFacade::ReadsHostTransport() const
{
    return m_plugin->ReadsHostTransport();
}

void YEffectPluginFacade::ScheduleMIDIEvent(int32_t offset, const uint8_t* message)
{
    m_plugin->ScheduleMIDIEvent(offset, message);
}

void YEffectPluginFacade::ScheduleParameterChange(int32_t offset, int32_t index, double value)
{
    if (m_link->IsEditing(index))
        return;
    m_link->KnowHostValue(index, value);
    m_plugin->ScheduleParameterChange(offset, index, value);
}

void YEffectPluginFacade::SetBypass(bool bypassed, int32_t offset)
{
    m_plugin->ScheduleBypass(bypassed, offset);
}

bool YEffectPluginFacade::IsBypassed() const
{
    return m_plugin->bypass.load();
}

int32_t YEffectPluginFacade::GetLatency()
{
    return YGuard("YEffectPluginFacade::GetLatency", 0, [&] { return m_plugin->GetLatency(); });
}

uint32_t YEffectPluginFacade::GetTailLength()
{
    return YGuard("YEffectPluginFacade::GetTailLength", 0u, [&] { return m_plugin->GetTailLength(); });
}

int32_t YEffectPluginFacade::GetParameterCount()
{
    return m_plugin->GetHostParameterCount();
}

double YEffectPluginFacade::GetParameter(int32_t index)
{
    // Blocks write values (interpolation, modulation, scheduled changes): a host's thread reads and
    // writes them between blocks, under the processing lock (the block's own thread holds it already).
    YLocker processing(m_plugin->processingLock);
    return m_plugin->GetParameter(index);
}

void YEffectPluginFacade::SetParameter(int32_t index, double value)
{
    if (m_link->IsEditing(index))
        return;
    YLocker processing(m_plugin->processingLock);
    m_plugin->SetParameter(index, false, value);
    m_link->KnowHostValue(index, value);
}

void YEffectPluginFacade::SetParameterIfChanged(int32_t index, double value)
{
    if (m_link->IsEditing(index))
        return;
    YLocker processing(m_plugin->processingLock);
    m_plugin->SetParameterIfChanged(index, false, value);
    m_link->KnowHostValue(index, value);
}

YString YEffectPluginFacade::GetParameterName(int32_t index)
{
    return m_plugin->GetParameterName(index);
}

YString YEffectPluginFacade::GetParameterID(int32_t index)
{
    return m_plugin->GetParameterID(index);
}

YString YEffectPluginFacade::GetParameterValueText(int32_t index)
{
    YLocker processing(m_plugin->processingLock);
    return m_plugin->GetParameterValueName(index);
}

YString YEffectPluginFacade::GetParameterValueTextFrom01(int32_t index, double value)
{
    YLocker processing(m_plugin->processingLock);
    return m_plugin->GetParameterValueNameFrom01(index, value);
}

double YEffectPluginFacade::ParseParameterValueText(int32_t index, const YString& text)
{
    YLocker processing(m_plugin->processingLock);
    return m_plugin->ParseParameterValueName(index, text);
}

YString YEffectPluginFacade::GetParameterUnits(int32_t index)
{
    return m_plugin->GetParameterUnitsName(index);
}

int32_t YEffectPluginFacade::GetParameterType(int32_t index)
{
    return m_plugin->GetParameterType(index);
}

double YEffectPluginFacade::GetParameterDefaultValue(int32_t index)
{
    if (index >= 0 && size_t(index) < m_startingValues.size())
        return m_startingValues[size_t(index)];
    return m_plugin->GetParameterDefaultValue(index);
}

int32_t YEffectPluginFacade::GetParameterStepCount(int32_t index)
{
    return m_plugin->GetParameterStepCount(index);
}

bool YEffectPluginFacade::HasParameterNamedSteps(int32_t index)
{
    return m_plugin->HasParameterNamedSteps(index);
}

YString YEffectPluginFacade::GetParameterGroupName(int32_t index)
{
    return m_plugin->GetParameterGroupName(index);
}

int32_t YEffectPluginFacade::GetProgramCount() const
{
    return m_plugin->GetFactoryPresetCount();
}

YString YEffectPluginFacade::GetProgramName(int32_t index) const
{
    if (index < 0 || index >= m_plugin->GetFactoryPresetCount())
        return YString();
    return m_plugin->GetFactoryPreset(index)->GetAttribute("name", YString());
}

void YEffectPluginFacade::SelectProgram(int32_t program)
{
    YLocker tick(YMessageThread::GetWorkLock());
    YEffectPluginFacadeLink::HostLoadScope load(*m_link);
    YGuard("YEffectPluginFacade::SelectProgram", [&] { m_plugin->SelectProgram(program); });
}

void YEffectPluginFacade::SaveStateOrThrow(YXmlItem& settings)
{
    YLocker tick(YMessageThread::GetWorkLock());
    // The document copies what blocks write: between blocks, which wait at most for the copy. The editor
    // lock comes first (the plug-in's lock order), for the records the editor renames under it.
    YLocker editor(m_plugin->editorLock);
    YLocker processing(m_plugin->processingLock);
    settings.SetName("settings");
    YStoreContext context{1, &settings};
    const WholeStateSave whole(m_plugin->StateSaveDepth);
    m_plugin->Store(context);
}

bool YEffectPluginFacade::SaveState(YXmlItem& settings)
{
    return YGuard("YEffectPluginFacade::SaveState", false,
                  [&]
                  {
                      SaveStateOrThrow(settings);
                      return true;
                  });
}

bool YEffectPluginFacade::LoadState(YXmlItem& settings)
{
    if (!settings.GetName().EqualsNoCase("settings"))
        return false;
    YLocker tick(YMessageThread::GetWorkLock());
    YEffectPluginFacadeLink::HostLoadScope load(*m_link);
    return YGuard("YEffectPluginFacade::LoadState", false,
                  [&]
                  {
                      {
                          YLocker initialization(m_plugin->initializationLock);
                          YLocker editor(m_plugin->editorLock);
                          YLocker processing(m_plugin->processingLock);
                          YStoreContext context{0, &settings};
                          // Processing is prepared once below, not again by the settings record.
                          YDepthGuard wholeState(m_plugin->StateLoadDepth);
                          m_plugin->Store(context);
                      }
                      m_plugin->InitProcessing();
                      return true;
                  });
}

bool YEffectPluginFacade::CanFailLoadingMidway() const
{
    return m_plugin->CanFailLoadingMidway();
}

std::vector<uint8_t> YEffectPluginFacade::SaveStateBytesOrThrow()
{
    // The document shares its texts with what the plug-in keeps (the A to H states among them), whose
    // counts are plain integers that a tick switching states on the main thread copies and releases: the
    // document is written out and goes under the main thread's work lock, as a loaded one does.
    YLocker tick(YMessageThread::GetWorkLock());
    auto settings = std::make_unique<YXmlItem>("settings");
    SaveStateOrThrow(*settings);
    // Hosts ask again and again for a state that did not change: a document of the kept one's content is
    // written as the kept text, which gives the kept bytes.
    if (m_savedTree != nullptr && !m_savedBytes.empty() && settings->HasSameContent(*m_savedTree))
        return m_savedBytes;
    // Else the text, compared before deflating, which at level 9 costs more than everything else of a
    // save. The text's block is kept from save to save: one large block less each time.
    YMemoryStream& text = *m_textStream;
    text.SetSize(0);
    settings->SaveToStream(text, true);
    const auto* data = static_cast<const uint8_t*>(text.GetData());
    const size_t size = size_t(text.GetSize());
    if (m_savedBytes.empty() || size != m_savedText.size() ||
        !std::equal(data, data + size, m_savedText.begin()))
    {
        // Bytes and text are kept as a pair: a failure between them keeps neither, and the next save
        // deflates afresh.
        try
        {
            YMemoryStream deflated;
            YZLibStream deflater;
            deflater.Initialize(&deflated, YZLibStream::ModeDeflate, 100);
            deflater.Write(data, int32_t(size));
            deflater.Finish();
            deflater.Close();
            const auto* bytes = static_cast<const uint8_t*>(deflated.GetData());
            m_savedDocument.reset();
            m_lendSavedDocument = true;
            m_savedTree.reset();
            m_savedBytes.assign(bytes, bytes + deflated.GetSize());
            m_savedText.assign(data, data + size);
        }
        catch (...)
        {
            m_savedTree.reset();
            m_savedBytes.clear();
            m_savedText.clear();
            throw;
        }
    }
    // The document whose text the kept text is from now on.
    m_savedTree = std::move(settings);
    return m_savedBytes;
}

std::vector<uint8_t> YEffectPluginFacade::SaveStateBytes()
{
    return YGuard("YEffectPluginFacade::SaveStateBytes", std::vector<uint8_t>(),
                  [&] { return SaveStateBytesOrThrow(); });
}

bool YEffectPluginFacade::ReadStateDocument(const uint8_t* bytes, size_t size, YXmlItem& settings)
{
    if (bytes == nullptr || size == 0 || size > size_t(kMaxStateSize))
        return false;
    return YGuard("YEffectPluginFacade::ReadStateDocument", false,
                  [&]
                  {
                      YMemoryStream stream;
                      stream.Attach(bytes, int32_t(size));
                      settings.LoadFromStream(stream, YXmlReadLimits{kMaxStateSize, kMaxStateNodes, true});
                      return settings.GetName().EqualsNoCase("settings");
                  });
}

bool YEffectPluginFacade::IsSavedBytes(const uint8_t* bytes, size_t size) const
{
    return bytes != nullptr && !m_savedBytes.empty() && size == m_savedBytes.size() &&
           std::equal(bytes, bytes + size, m_savedBytes.begin());
}

bool YEffectPluginFacade::ReadOwnStateDocument(const uint8_t* bytes, size_t size, YXmlItem& settings)
{
    if (!IsSavedBytes(bytes, size))
        return ReadStateDocument(bytes, size, settings);
    return YGuard("YEffectPluginFacade::ReadOwnStateDocument", false,
                  [&]
                  {
                      // Loading may add to the document it reads: each reading gets a copy of its own.
                      if (m_savedDocument != nullptr)
                      {
                          settings = *m_savedDocument;
                          return true;
                      }
                      YMemoryStream stream;
                      stream.Attach(m_savedText.data(), int32_t(m_savedText.size()));
                      settings.Parse(stream, YXmlReadLimits{kMaxStateSize, kMaxStateNodes, true});
                      if (!settings.GetName().EqualsNoCase("settings"))
                          return false;
                      m_savedDocument = std::make_shared<YXmlItem>(settings);
                      m_savedDocument->ClearChangeMarks();
                      return true;
                  });
}

YXmlItem* YEffectPluginFacade::ReadStateDocumentToLoad(const uint8_t* bytes, size_t size, YXmlItem& settings,
                                                       std::shared_ptr<YXmlItem>& lent)
{
    lent.reset();
    if (m_lendSavedDocument && m_savedDocument != nullptr && IsSavedBytes(bytes, size))
    {
        lent = m_savedDocument;
        return lent.get();
    }
    return ReadOwnStateDocument(bytes, size, settings) ? &settings : nullptr;
}

void YEffectPluginFacade::EndStateDocument(std::shared_ptr<YXmlItem>& lent)
{
    // A load that changed the document it read would hand its changes to the next load of the same
    // bytes: the document goes, and those loads read copies of a freshly parsed one, as a first reading
    // does.
    if (lent != nullptr && lent == m_savedDocument && lent->HasChangeMarks())
    {
        m_savedDocument.reset();
        m_lendSavedDocument = false;
    }
    lent.reset();
}

bool YEffectPluginFacade::LoadStateBytes(const uint8_t* bytes, size_t size)
{
    // Parsed apart first: damaged bytes change nothing. The parsed document shares its texts with what the
    // plug-in keeps of it (plain counts): it lives and dies under the main thread's work lock.
    YLocker tick(YMessageThread::GetWorkLock());
    YXmlItem settings;
    std::shared_ptr<YXmlItem> lent;
    YXmlItem* document = ReadStateDocumentToLoad(bytes, size, settings, lent);
    const bool loaded = document != nullptr && LoadState(*document);
    EndStateDocument(lent);
    return loaded;
}

bool YEffectPluginFacade::HasEditor() const
{
    return m_plugin->GetEditorSeam().CanShowEditors();
}

void YEffectPluginFacade::GetEditorSize(int32_t& width, int32_t& height) const
{
    width = m_plugin->defaultEditorWidth;
    height = m_plugin->defaultEditorHeight;
}

bool YEffectPluginFacade::CreateEditor()
{
    YLocker tick(YMessageThread::GetWorkLock());
    return YGuard("YAudioPlugin::CreateEditor", false,
                  [&]
                  {
                      if (m_editor == nullptr)
                          m_editor = m_plugin->GetEditorSeam().CreateEditorWindow();
                      int32_t width = 0;
                      int32_t height = 0;
                      GetEditorSize(width, height);
                      return m_editor->Create(width, height);
                  });
}

bool YEffectPluginFacade::AttachEditorWindow(uint64_t parent)
{
    YLocker tick(YMessageThread::GetWorkLock());
    return YGuard("YEffectPluginFacade::AttachEditorWindow", false,
                  [&] { return m_editor != nullptr && m_editor->Attach(parent); });
}

uint64_t YEffectPluginFacade::OpenEditorView()
{
    YLocker tick(YMessageThread::GetWorkLock());
    return YGuard("YEffectPluginFacade::OpenEditorView", uint64_t(0),
                  [&] { return m_editor != nullptr ? m_editor->OpenAsView() : uint64_t(0); });
}

void YEffectPluginFacade::SetEditorOpen(bool open)
{
    YLocker tick(YMessageThread::GetWorkLock());
    YGuard("YEffectPluginFacade::SetEditorOpen",
           [&]
           {
               if (!open && m_editor != nullptr)
                   m_editor->Detach();
               else
                   m_plugin->SetEditorOpen(open);
           });
}

void YEffectPluginFacade::DestroyEditor()
{
    YLocker tick(YMessageThread::GetWorkLock());
    YGuard("YAudioPlugin::DestroyEditor",
           [&]
           {
               if (m_editor != nullptr)
                   m_editor->Destroy();
           });
}

void YEffectPluginFacade::ResizeEditor(int32_t width, int32_t height)
{
    YLocker tick(YMessageThread::GetWorkLock());
    YGuard("YEffectPluginFacade::ResizeEditor",
           [&]
           {
               if (m_editor != nullptr)
                   m_editor->ResizeFromHost(width, height);
           });
}

void YEffectPluginFacade::PumpEditor()
{
    // A tick running on the library's message thread does this work itself; the host pumps again soon.
    YTryLocker tick(YMessageThread::GetWorkLock(), 0);
    if (!tick.IsLocked())
        return;
    // Windows a load released go before the display's events can reach them.
    m_plugin->DeleteRetiredEditorWindows();
    if (m_editor != nullptr)
        m_editor->Pump();
}

int YEffectPluginFacade::GetEditorDescriptor() const
{
    return m_plugin->GetEditorSeam().GetDisplayDescriptor();
}

YWindow* YEffectPluginFacade::GetEditorWindow() const
{
    return m_editor != nullptr ? m_editor->GetWindow() : nullptr;
}

void YEffectPluginFacade::Idle()
{
    YLocker tick(YMessageThread::GetWorkLock());
    m_plugin->DrainMainThreadWork();
}

void YEffectPluginFacade::LimitChannels(int32_t inputs, int32_t outputs, int32_t perBus)
{
    if (m_plugin->inputChannelNames.GetCount() > inputs)
        m_plugin->inputChannelNames.Truncate(inputs);
    if (m_plugin->outputChannelNames.GetCount() > outputs)
        m_plugin->outputChannelNames.Truncate(outputs);
    m_plugin->channelsPerBus = perBus;
}

void YEffectPluginFacade::RaiseAutomationHold()
{
    ++m_plugin->automationHoldCounter;
}

void YEffectPluginFacade::LowerAutomationHold()
{
    int32_t value = m_plugin->automationHoldCounter.load();
    while (value > 0 && !m_plugin->automationHoldCounter.compare_exchange_weak(value, value - 1))
    {
    }
}

bool YEffectPluginFacade::IsAutomationHeld() const
{
    return m_plugin->automationHoldCounter.load() > 0;
}

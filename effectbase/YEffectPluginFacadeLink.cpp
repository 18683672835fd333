// YEffectPluginFacadeLink: gestures, known host values and quiet host loads between plug-in and host.
#include "effectbase/YEffectPluginFacadeLink.h"

#include "core/YException.h"
#include "core/sync/YLocker.h"
#include "plugin/YAudioPlugin.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace
{
// The calling thread's marks (the default, global-dynamic model: a host may load the library late, with
// little static room for thread-local storage left).
thread_local YThreadBlockMarks t_marks;

} // namespace

YThreadBlockMarks& YThreadBlockMarks::OfThisThread() noexcept
{
    return t_marks;
}

YEffectPluginFacadeLink::HostLoadScope::HostLoadScope(YEffectPluginFacadeLink& link)
    : m_link(link)
{
    ++m_link.m_hostLoads;
}

YEffectPluginFacadeLink::HostLoadScope::~HostLoadScope()
{
    if (--m_link.m_hostLoads > 0)
        return;
    YGuard("YEffectPluginFacadeLink::HostLoadScope",
           [&]
           {
               // The host asked for the load: it hears once that values changed, never each of them.
               // The load's thread holds the values still: each is read once, through the plug-in's
               // kept values (only those whose storage changed are asked of their adapters).
               bool changed = false;
               {
                   YLocker processing(m_link.m_plugin.processingLock);
                   const int32_t count = std::min(m_link.m_capacity, m_link.m_plugin.GetHostParameterCount());
                   std::atomic<double>* known = m_link.m_known.get();
                   // Differs for indices below the capacity, each value read once.
                   m_link.m_plugin.ForEachParameterKept(
                       count,
                       [&](int32_t index, double value)
                       {
                           const double before = known[index].load(std::memory_order_relaxed);
                           changed |= !(float(before) == float(value));
                           known[index].store(value, std::memory_order_relaxed);
                       });
                   for (int32_t index = count; index < m_link.m_capacity; ++index)
                       m_link.m_known[index].store(std::numeric_limits<double>::quiet_NaN(),
                                                   std::memory_order_relaxed);
               }
               if (changed && m_link.m_host != nullptr)
                   m_link.m_host->ParameterValuesChanged();
           });
}

YEffectPluginFacadeLink::YEffectPluginFacadeLink(YAudioPlugin& plugin)
    : m_plugin(plugin)
{
    YPointerGesture::AddListener(this);
}

YEffectPluginFacadeLink::~YEffectPluginFacadeLink()
{
    YPointerGesture::RemoveListener(this);
}

void YEffectPluginFacadeLink::Connect(YAudioPluginAdapter* host)
{
    EndEdits();
    m_host = host;
    const int32_t count = std::max(0, m_plugin.GetHostParameterCount());
    if (count != m_capacity)
    {
        m_known = std::make_unique<std::atomic<double>[]>(size_t(count));
        m_editing = std::make_unique<std::atomic<uint8_t>[]>(size_t(count));
        m_capacity = count;
        m_begun.clear();
    }
    for (int32_t index = 0; index < m_capacity; ++index)
        m_editing[index].store(0);
    KnowAllValues();
}

void YEffectPluginFacadeLink::KnowAllValues()
{
    YLocker processing(m_plugin.processingLock);
    const int32_t count = std::min(m_capacity, m_plugin.GetHostParameterCount());
    for (int32_t index = 0; index < count; ++index)
        m_known[index].store(m_plugin.GetParameter(index), std::memory_order_relaxed);
    for (int32_t index = count; index < m_capacity; ++index)
        m_known[index].store(std::numeric_limits<double>::quiet_NaN(), std::memory_order_relaxed);
}

void YEffectPluginFacadeLink::KnowHostValue(int32_t index, double value) noexcept
{
    if (index >= 0 && index < m_capacity)
        m_known[index].store(value, std::memory_order_relaxed);
}

bool YEffectPluginFacadeLink::IsEditing(int32_t index) const noexcept
{
    return index >= 0 && index < m_capacity && m_editing[index].load(std::memory_order_acquire) != 0;
}

bool YEffectPluginFacadeLink::Differs(int32_t index, double value) const noexcept
{
    if (index < 0 || index >= m_capacity)
        return true;
    // Host values travel as single-precision floats in some formats: values that are one float are one
    // value to every host, and any larger change (a random step depth of 1e-6 included) is announced.
    const double known = m_known[index].load(std::memory_order_relaxed);
    return !(float(known) == float(value));
}

void YEffectPluginFacadeLink::EndEdits()
{
    // Taken first: an EndEdit that makes the host call back finds the list empty.
    std::vector<int32_t> ended;
    ended.swap(m_begun);
    for (int32_t index : ended)
    {
        m_editing[index].store(0, std::memory_order_release);
        if (m_host != nullptr)
            m_host->EndEdit(index);
    }
}

void YEffectPluginFacadeLink::OnPointerGestureEnded()
{
    YGuard("YEffectPluginFacadeLink::OnPointerGestureEnded", [&] { EndEdits(); });
}

void YEffectPluginFacadeLink::SendEdit(int32_t index, double value)
{
    const bool listed = index >= 0 && index < m_capacity;
    if (listed && m_editing[index].load(std::memory_order_relaxed) != 0)
    {
        KnowHostValue(index, value);
        m_host->SendAutomation(index, value);
        return;
    }
    // A value the host knows already is no edit (a change reported twice, by the panel and the DSP object).
    if (listed && !Differs(index, value))
        return;
    KnowHostValue(index, value);
    if (listed && YPointerGesture::IsHeld())
    {
        // The pointer's gesture ends it (OnPointerGestureEnded).
        m_editing[index].store(1, std::memory_order_release);
        m_begun.push_back(index);
        m_host->BeginEdit(index);
        m_host->SendAutomation(index, value);
        return;
    }
    m_host->BeginEdit(index);
    m_host->SendAutomation(index, value);
    m_host->EndEdit(index);
}

void YEffectPluginFacadeLink::SendAutomation(int32_t index, double value)
{
    if (m_host == nullptr)
        return;
    if (t_marks.inBlock)
    {
        KnowHostValue(index, value);
        m_host->SendAutomation(index, value);
        return;
    }
    if (m_hostLoads > 0)
    {
        KnowHostValue(index, value);
        return;
    }
    SendEdit(index, value);
}

void YEffectPluginFacadeLink::SendAllAutomation()
{
    if (m_host == nullptr)
        return;
    if (t_marks.inBlock)
    {
        m_host->SendAllAutomation();
        return;
    }
    if (m_hostLoads > 0)
        return;
    // Read between blocks, told outside the lock: the host may take its own locks meanwhile.
    std::vector<std::pair<int32_t, double>> changed;
    {
        YLocker processing(m_plugin.processingLock);
        const int32_t count = m_plugin.GetHostParameterCount();
        for (int32_t index = 0; index < count; ++index)
        {
            const double value = m_plugin.GetParameter(index);
            if (Differs(index, value))
                changed.emplace_back(index, value);
        }
    }
    for (const auto& [index, value] : changed)
        SendEdit(index, value);
    if (changed.size() > 1)
        m_host->ParameterValuesChanged();
}

void YEffectPluginFacadeLink::SendBypassAutomation(bool bypassed)
{
    if (m_host != nullptr)
        m_host->SendBypassAutomation(bypassed);
}

void YEffectPluginFacadeLink::BeginEdit(int32_t index)
{
    if (m_host != nullptr)
        m_host->BeginEdit(index);
}

void YEffectPluginFacadeLink::EndEdit(int32_t index)
{
    if (m_host != nullptr)
        m_host->EndEdit(index);
}

void YEffectPluginFacadeLink::ParameterValuesChanged()
{
    if (m_host != nullptr)
        m_host->ParameterValuesChanged();
}

void YEffectPluginFacadeLink::GenerateMIDIEvent(int32_t offset, const uint8_t* message)
{
    if (m_host != nullptr)
        m_host->GenerateMIDIEvent(offset, message);
}

void YEffectPluginFacadeLink::ReportLatency()
{
    if (m_host != nullptr)
        m_host->ReportLatency();
}

bool YEffectPluginFacadeLink::ChangeEditorSize(int32_t width, int32_t height)
{
    return m_host != nullptr && m_host->ChangeEditorSize(width, height);
}

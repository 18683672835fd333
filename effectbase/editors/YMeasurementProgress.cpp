// YAudioEffectPluginToAudioPluginAdapter: the progress window of long measurements and the wait that keeps
// the event loop running meanwhile.
#include "core/YException.h"
#include "core/events/YEventProcessor.h"
#include "core/threads/YRunLoop.h"
#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "effectbase/detail/YMeasurementScope.h"
#include "gui/controls/YControl.h"
#include "gui/controls/YWindowSystem.h"
#include "gui/dialogs/YProgressWindow.h"
#include "gui/windows/YWindows.h"
#include "text/locale/YTranslationDictionary.h"

#include <algorithm>
#include <chrono>
#include <thread>

using Adapter = YAudioEffectPluginToAudioPluginAdapter;

namespace
{
// The longest single wait between two rounds of the loop, in milliseconds.
constexpr int64_t kWaitSlice = 10;
constexpr double kProgressSteps = 1000.0;
} // namespace

Adapter::MeasurementScope::MeasurementScope(YAudioEffectPluginToAudioPluginAdapter& plugin)
    : m_plugin(plugin)
{
    if (m_plugin.measurementRunning)
        YThrow(YTranslate(YString("A measurement is already running.")), 0);
    m_plugin.measurementRunning = true;
}

Adapter::MeasurementScope::~MeasurementScope()
{
    m_plugin.measurementRunning = false;
}

void Adapter::ShowProgress(const YString& text, double fraction)
{
    if (fraction < 0.0)
    {
        if (measurementProgress != nullptr)
        {
            std::unique_ptr<YProgressWindow> window = std::move(measurementProgress);
            YGuard("YAudioEffectPluginToAudioPluginAdapter::ShowProgress", [&] { window->HideWindow(); });
        }
        return;
    }
    if (measurementProgress == nullptr)
    {
        if (YGetWindowSystem() == nullptr)
            return;
        YControl* owner = ProgressOwner != nullptr ? ProgressOwner : editorControl;
        if (owner != nullptr && owner->Window != nullptr)
            owner = owner->Window;
        // The window is shown as a dialog run of its owner, so the owner takes no input until it closes;
        // other windows and the timers go on.
        measurementProgress = std::make_unique<YProgressWindow>(YContent::FromText(text), owner, false, 1,
                                                                YString(), 0.0, kProgressSteps, 0.0);
        measurementProgress->ShowAndActivate();
    }
    measurementProgress->SetProgress(0, std::clamp(fraction, 0.0, 1.0) * kProgressSteps);
    measurementProgress->Refresh();
}

void Adapter::Sleep(int32_t milliseconds)
{
    YRunLoop& loop = YRunLoop::GetMain();
    const int64_t end = loop.Now() + std::max(0, milliseconds);
    for (;;)
    {
        YGuard("YAudioEffectPluginToAudioPluginAdapter::Sleep",
               [&]
               {
                   if (YWindowSystem* system = YGetWindowSystem())
                       system->ProcessEvents();
                   YEventProcessor::GetGlobal().ProcessEvents();
                   loop.Pump();
               });
        const int64_t left = end - loop.Now();
        if (left <= 0)
            return;
        // A loop on a test's clock moves on by itself; the system clock needs the time to pass.
        if (!loop.HasOwnClock())
            std::this_thread::sleep_for(std::chrono::milliseconds(std::min(left, kWaitSlice)));
    }
}

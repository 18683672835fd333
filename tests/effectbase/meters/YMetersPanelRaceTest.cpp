// The meters panel beside running audio: every view fed on a second thread in 64-sample blocks while the
// main thread paints the panel and switches views, widths, static mode and collapse (also run under
// ThreadSanitizer by tools/sanitize.sh).
#include "YMeterTestSignals.h"
#include "core/sync/YLocker.h"
#include "effectbase/meters/YMeterViewSet.h"
#include "effectbase/meters/YMeters.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/widgets/YPanel.h"
#include "gui/windows/YHeadlessWindows.h"
#include "support/YAllocationCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST(YMetersPanelRaceTest, ViewsFedOnAnAudioThreadWhileThePanelPaintsAndSwitchesStayConsistent)
{
    YHeadlessWindows gui;
    YLock lock;
    YMeters meters;
    YMeterViewSet views;
    std::unique_ptr<YWindow> window = gui.MakeWindow({20, 20}, {900, 300});
    auto* area = new YContainer(window.get(), YString("MetersArea"));
    window->SetClientControl(area);
    meters.SetHistoryLock(&lock);
    meters.SetChannels(2, 48000.0, 64);
    meters.CreateControls(area);
    views.Create(meters, YMeterViewOptions::Everything(), true);
    window->ShowWindow();
    gui.Tick();

    const YMeterChannels signal(
        {YMeterSine(440.0, 48000.0, 4800, 0.5), YMeterSine(660.0, 48000.0, 4800, 0.25)});
    const YMeterChannels gains({std::vector<float>(4800, 0.5f), std::vector<float>(4800, 0.9f)});
    std::atomic<bool> stop{false};
    std::atomic<long> blocks{0};
    std::atomic<long> audioAllocations{0};
    // The plug-in's block entry: the processing lock (the history lock) around the block's meter feeding.
    std::thread audio(
        [&]
        {
            YAllocationProbe probe(YAllocationScope::ThisThread);
            long warmUp = -1;
            for (int offset = 0; !stop.load(); offset = (offset + 64) % (4800 - 64))
            {
                const float* in[2] = {signal.planar[0].data() + offset, signal.planar[1].data() + offset};
                const float* gain[2] = {gains.planar[0].data() + offset, gains.planar[1].data() + offset};
                {
                    YLocker locker(&lock);
                    views.ProcessInputs(in, 64, 2);
                    views.ProcessSideChain(in, 64, 2);
                    views.ProcessOutputs(meters, in, 64, 2);
                    views.ProcessGains(gain, 64, 2);
                    views.ProcessLoudness(in, 64, 2);
                    views.ProcessStereo(in, 64, 2);
                    views.ProcessLevel(in, 64, 2);
                }
                // The first blocks may size what the panel's set-up left to the audio thread.
                if (blocks.fetch_add(1) == 16)
                    warmUp = probe.Count();
            }
            audioAllocations = warmUp < 0 ? 0 : probe.Count() - warmUp;
        });
    while (blocks.load() < 32)
        std::this_thread::yield();

    YControl* out = views.OutputPeak.GetMeter()->GetControl();
    const int widths[] = {900, 640, 1200, 700};
    for (int step = 0; step < 120; ++step)
    {
        if (step % 10 == 0)
            meters.SetTimeGraphViewSelected(!meters.IsTimeGraphViewSelected());
        if (step % 10 == 0)
            meters.ApplyMode();
        if (step % 15 == 0)
        {
            window->Size = {widths[(step / 15) % 4], 300};
            window->LayoutWindow();
        }
        if (step % 20 == 7)
            meters.SetStaticMode(!meters.IsStaticMode());
        if (step % 12 == 5)
            out->SetCollapsed(!out->IsCollapsed());
        meters.OnTimer();
        window->UpdateNow();
    }
    // Both views were painted while audio ran: the graphs were sized and copied by the paints.
    const long fed = blocks.load();
    stop = true;
    audio.join();
    EXPECT_GT(fed, 32);
    EXPECT_GT(meters.GetGraphWidth(), 0);
    EXPECT_EQ(views.OutputWaveform.GetTimeGraph()->GetLayer().GetValues().GetCount(),
              meters.GetHistoryLength());
    if (YTestAllocationCount() >= 0)
    {
        EXPECT_EQ(audioAllocations.load(), 0);
    }

    meters.DestroyControls();
    views.Forget();
    window.reset();
}

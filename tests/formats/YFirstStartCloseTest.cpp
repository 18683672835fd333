// Tests of closing the product in a host while its first start's platform-report question is open over
// the editor: VST 2 effClose and VST 3 terminate return at once, store nothing and leave no window.
#include "effectbase/YEffectPluginFacade.h"
#include "effectbase/editors/YPluginToolbar.h"
#include "formats/YLibraryEntries.h"
#include "formats/vst2/YAudioPluginVSTAdapter.h"
#include "formats/vst3/YAudioPluginVST3Adapter.h"
#include "gui/dialogs/YTransientWindow.h"
#include "plugin/YAudioPluginConfiguration.h"
#include "tests/formats/YFormatTestSupport.h"
#include "tests/gui/windows/YHeadlessWindows.h"
#include "tools/host/YHostVst3Objects.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

using namespace Steinberg;

namespace
{
// What a host's idle or close call may take at most, in milliseconds; the sanitizers' instrumented code
// runs several times slower.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr double kCallLimit = 500.0;
#else
constexpr double kCallLimit = 100.0;
#endif

double MillisecondsOf(const std::function<void()>& call)
{
    const auto start = std::chrono::steady_clock::now();
    call();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

TEST(YFirstStartCloseTest, ClosingThePluginWhileTheConsentQuestionIsOpenReturnsAtOnceAndStoresNothing)
{
    for (const char* format : {"vst2", "vst3"})
    {
        SCOPED_TRACE(format);
        YEffectBaseConfiguration configuration;
        // Needed in each round before the plug-in is made: an answer already on record would keep
        // the question from opening, and the check for -1 at the end would mean nothing.
        YEffectBaseConfiguration::ForgetConsent();
        YHeadlessWindows gui;
        YDisplayWindowRequest request;
        request.width = 900;
        request.height = 600;
        uint64_t hostWindow = 0;
        ASSERT_EQ(YDisplaySeam::Ok, gui.display->Open());
        ASSERT_EQ(YDisplaySeam::Ok, gui.display->CreateWindow(request, hostWindow));
        ASSERT_EQ(YDisplaySeam::Ok, gui.display->ShowWindow(hostWindow, true));
        void* parent = reinterpret_cast<void*>(uintptr_t(hostWindow));
        // The plug-in's first editor tick asks over the editor and returns; the close follows.
        const auto ask = [&](YEffectPluginFacade& facade)
        {
            // An unchecked downcast: it relies on the entry points creating the product's own
            // plug-in.
            YVornaxisAudioEffectPlugin& plugin = static_cast<YVornaxisAudioEffectPlugin&>(facade.GetPlugin());
            // The tick is called directly instead of waiting for a timer. It must return with the
            // question still open; a question that ran its own loop until answered would hang the
            // test here.
            plugin.OnEditorTimer();
            // A failed assertion leaves just this lambda, not the test, so the timed calls after
            // it still run.
            ASSERT_NE(nullptr, YPluginToolbar::Of(plugin).GetConsentQuestion());
            EXPECT_EQ(1, YTransientWindow::CountOpen());
        };
        // Starts far above the limit, so a path that measured nothing would fail the comparison
        // below.
        double took = 1e9;
        if (std::string(format) == "vst2")
        {
            YRecordingVst2Host vst2Host;
            Vst2::AEffect* effect = VSTPluginMain(&YRecordingVst2Host::Callback);
            ASSERT_NE(nullptr, effect);
            auto* adapter =
                dynamic_cast<Vst2::YAudioPluginVSTAdapter*>(static_cast<Vst2::AudioEffect*>(effect->object));
            ASSERT_NE(nullptr, adapter);
            const auto dispatch = [&](Vst2::EffectOpcode opcode, void* pointer = nullptr)
            { return effect->dispatcher(effect, int32_t(opcode), 0, 0, pointer, 0.0f); };
            ASSERT_EQ(1, dispatch(Vst2::EffectOpcode::effEditOpen, parent));
            ask(adapter->GetPlugin());
            EXPECT_LT(MillisecondsOf([&] { dispatch(Vst2::EffectOpcode::effEditIdle); }), kCallLimit);
            // Sent without effEditClose before it, so the plug-in itself has to close both the
            // editor and the question over it.
            took = MillisecondsOf([&] { dispatch(Vst2::EffectOpcode::effClose); });
        }
        else
        {
            void* object = nullptr;
            IPluginFactory* factory = GetPluginFactory();
            ASSERT_EQ(kResultOk,
                      factory->createInstance("VornaxprYQndYQnd", Vst::IAudioProcessor::iid.bytes, &object));
            factory->release();
            auto* adapter = static_cast<YAudioPluginVST3Adapter*>(static_cast<Vst::IAudioProcessor*>(object));
            ASSERT_EQ(kResultOk, adapter->initialize(nullptr));
            IPlugView* view = adapter->createView("editor");
            ASSERT_NE(nullptr, view);
            YHost::YHostPlugFrame frame;
            YHost::YHostRunLoop loop;
            frame.runLoop = &loop;
            view->setFrame(&frame);
            ASSERT_EQ(kResultOk, view->attached(parent, "X11EmbedWindowID"));
            ask(adapter->GetPlugin());
            // The run loop's counterpart of effEditIdle: a tick with the question open must also
            // return within the limit.
            EXPECT_LT(MillisecondsOf([&] { loop.Fire(); }), kCallLimit);
            // The host takes the view away and ends the plug-in.
            took = MillisecondsOf(
                [&]
                {
                    // The four calls are timed as one, so their sum has to stay within the limit
                    // that the single effClose gets for VST 2.
                    view->removed();
                    view->release();
                    adapter->terminate();
                    static_cast<Vst::IAudioProcessor*>(object)->release();
                });
        }
        EXPECT_LT(took, kCallLimit);
        EXPECT_EQ(0, YTransientWindow::CountOpen()) << "the question went with its editor";
        // -1 means that no answer is stored. Closing must not count as a refusal, so that the
        // question can be asked again.
        EXPECT_EQ(-1, YAudioPluginConfiguration::LoadPlatformReportSetting()) << "nothing was answered";
        // Handles what is still queued after the plug-in has gone; the second check then catches
        // an answer stored late by such an event.
        gui.Pump();
        EXPECT_EQ(-1, YAudioPluginConfiguration::LoadPlatformReportSetting());
    }
}

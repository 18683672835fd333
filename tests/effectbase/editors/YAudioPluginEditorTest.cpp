// Tests of the plug-in editor's life on the headless display: the root control and its content, rebuilding
// in place, the stored default size, and blocks that run beside opening, rebuilding and closing.
#include "effectbase/editors/YAudioPluginEditor.h"

#include "effectbase/YEffectPluginFacade.h"
#include "effectbase/editors/YPluginParameters.h"
#include "effectbase/editors/YPluginSettingsMenu.h"
#include "gui/windows/YHeadlessWindows.h"
#include "plugin/YAudioPluginConfiguration.h"
#include "support/YAllocationCounter.h"
#include "tests/effectbase/YEffectBaseTestSupport.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Gives each test a new plug-in without an editor; a test that needs one calls CreateEditor
// itself.
class YAudioPluginEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion in SetUp keeps googletest from running the test body, so the tests
        // may use `facade` without checking it.
        facade = YMakeTestPlugin();
        ASSERT_NE(nullptr, facade);
    }
    void TearDown() override { facade.reset(); }

    YAudioEffectPluginToAudioPluginAdapter& Plugin() { return facade->GetPlugin(); }
    // Null while no editor exists, so it also tells whether there is one.
    YControl* Root() { return Plugin().editorControl; }
    // Goes through the editor's window without a check, so an editor must have been created first.
    YVector2DT<int> WindowSize() { return facade->GetEditorWindow()->Size; }
    // Writes the stored default size text of the product.
    void StoreSize(const YString& text)
    {
        // The global configuration is loaded before the change, so the save keeps its other
        // attributes. The size text is stored unexamined, which lets tests write sizes that are
        // not valid.
        YXmlItem configuration("Configuration");
        YAudioPluginConfiguration::LoadGlobalConfiguration(configuration);
        YString key("DefaultSize");
        YString name = Plugin().productName;
        // Works on a local copy, so the plug-in's own productName stays as it is. The key is
        // "DefaultSize" followed by the name after this step.
        name.RemoveBlanks();
        configuration.SetAttribute(key + name, text);
        YAudioPluginConfiguration::SaveGlobalConfiguration(configuration);
    }

    // The order of these three matters: members are destroyed from the last to the first, so the
    // plug-in goes before the windows, and the windows before the configuration.
    YEffectBaseConfiguration configuration;
    YHeadlessWindows gui;
    std::unique_ptr<YEffectPluginFacade> facade;
};
} // namespace

TEST_F(YAudioPluginEditorTest, TheEditorIsARootControlWithTheParameterPanelMadeOnceAndGoneOnDestroy)
{
    ASSERT_TRUE(facade->CreateEditor());
    auto* root = dynamic_cast<YAudioPlugin::YEditor*>(Root());
    ASSERT_NE(nullptr, root);
    EXPECT_EQ(facade->GetEditorWindow(), root->Window);
    // The root carries the title; the window around it draws none and names the plug-in and its version.
    EXPECT_EQ(0, root->Window->CaptionType);
    EXPECT_EQ(Plugin().productName + " (" + Plugin().versionText + ")", root->Window->Caption);
    // Without this, a caption with empty brackets would also pass the comparison above.
    EXPECT_FALSE(Plugin().versionText.IsEmpty());
    auto* panel = dynamic_cast<YPluginParameters*>(Plugin().GetParametersPanel());
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(YString("MainPluginParameters"), panel->Id);
    EXPECT_EQ(Plugin().LeftPanel, panel->Parent);
    EXPECT_NE(nullptr, panel->FindControl(0));
    EXPECT_TRUE(Plugin().IsInstalled());

    // A second request builds nothing.
    ASSERT_TRUE(facade->CreateEditor());
    // The same pointers as before show that neither the root nor the panel was made anew.
    EXPECT_EQ(root, Root());
    EXPECT_EQ(panel, Plugin().GetParametersPanel());

    facade->DestroyEditor();
    EXPECT_EQ(nullptr, Root());
    EXPECT_EQ(nullptr, Plugin().GetParametersPanel());
    // The installed state follows the editor: set after CreateEditor, cleared after DestroyEditor.
    EXPECT_FALSE(Plugin().IsInstalled());
    // Without an editor there is nothing to rebuild.
    EXPECT_FALSE(Plugin().RecreateEditor(true));
}

TEST_F(YAudioPluginEditorTest, RebuildingKeepsTheSizeOrAppliesTheStoredDefaultSize)
{
    ASSERT_TRUE(facade->CreateEditor());
    // Differs from the stored 1000 x 700 in both dimensions, so keeping the size and applying the
    // default cannot be mistaken for each other.
    facade->ResizeEditor(900, 600);
    // Read back from the window, since the size it took need not be exactly the one requested.
    const YVector2DT<int> size = WindowSize();
    StoreSize("1000,700");

    // With false the stored default is left alone although there is one; the rebuilt panel hangs
    // in the left panel again.
    ASSERT_TRUE(Plugin().RecreateEditor(false));
    EXPECT_EQ(size, WindowSize());
    EXPECT_NE(nullptr, Plugin().GetParametersPanel());
    EXPECT_EQ(Plugin().LeftPanel, Plugin().GetParametersPanel()->Parent);

    ASSERT_TRUE(Plugin().RecreateEditor(true));
    // The stored size, each dimension at least the editor's minimum.
    const YVector2DT<int> minimum = facade->GetEditorWindow()->MinimalSize;
    // With a minimum width of, say, 1100 the expected width would be 1100 and not 1000.
    EXPECT_EQ((YVector2DT<int>{std::max(1000, minimum.x), std::max(700, minimum.y)}), WindowSize());
}

TEST_F(YAudioPluginEditorTest, AStoredSizeThatIsNoNumberIsIgnoredAndAHugeOneIsLimited)
{
    struct Case
    {
        const char* stored;
        // The expected width after the rebuild. 900 means that the stored text was ignored and the
        // window kept its size; the height is not compared.
        int width;
    };
    // A huge size is limited, and the window then fits the headless display's 1920 x 1080 screen.
    const Case cases[] = {{"abc,def", 900}, {"-5,400", 900}, {"0,400", 900}, {"90000,3000", 1920}};
    ASSERT_TRUE(facade->CreateEditor());
    for (const Case& c : cases)
    {
        // Puts the window back to a known width, so a case does not depend on the one before it.
        facade->ResizeEditor(900, 600);
        StoreSize(c.stored);
        ASSERT_TRUE(Plugin().RecreateEditor(true)) << c.stored;
        EXPECT_EQ(c.width, WindowSize().x) << c.stored;
    }
}

TEST_F(YAudioPluginEditorTest, AStoredDefaultHeightIsLimitedToTheScreenOnceAnEditorCanBeShown)
{
    // The edges are inclusive: rows 0 to 799 make a height of 800.
    gui.display->SetWorkArea({0, 0, 1279, 799});
    // Stored before the editor is created, because the limit is applied when it opens. The width
    // of 1000 fits into 1280 and stays.
    StoreSize("1000,5000");
    ASSERT_TRUE(facade->CreateEditor());
    // Read from the configuration and not from the window: the limited height is written back, so
    // the stored 5000 has become 768.
    const YEditorSize stored = YAudioPluginConfiguration::LoadDefaultSize(Plugin().productName);
    EXPECT_EQ(1000.0, stored.width);
    // The screen's 800 pixels less 32.
    EXPECT_EQ(768.0, stored.height);
    facade->DestroyEditor();
}

TEST_F(YAudioPluginEditorTest, BlocksBesideOpeningRebuildingAndClosingNeitherWaitNorAllocate)
{
    Y_REQUIRE_ALLOCATION_COUNTER();
    YConfigure(*facade, 48000.0, 256);
    // The buffers match the 256 samples configured above. They are made before the thread starts,
    // so their own memory is not counted.
    YHostBuffers in(facade->GetInputBusCount(), 2, 256, 0.25f), out(1, 2, 256);
    // A few blocks run ahead of the count, so that work done once at the start does not show up in
    // it.
    for (int i = 0; i < 4; ++i)
        facade->ProcessBlock(in.Table(), out.Table(), 256, true);

    // Both threads touch these three while they run, hence the atomics.
    std::atomic<bool> running{true};
    std::atomic<long> allocations{0};
    std::atomic<int> blocks{0};
    std::thread audio(
        [&]
        {
            // Created inside the thread because it counts the allocations of the thread it lives
            // in. What the main thread allocates for the editor stays out of the count.
            YAllocationProbe probe(YAllocationScope::ThisThread);
            while (running.load())
            {
                facade->ProcessBlock(in.Table(), out.Table(), 256, true);
                blocks.fetch_add(1);
            }
            // Taken once after the loop, so it covers the blocks that ran beside opening,
            // rebuilding and closing.
            allocations = probe.Count();
        });
    ASSERT_TRUE(facade->CreateEditor());
    facade->SetEditorOpen(true);
    // Fifty rebuilds that alternate: an even `i` applies the stored default size, an odd one keeps
    // the current size.
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(Plugin().RecreateEditor(i % 2 == 0));
    facade->SetEditorOpen(false);
    facade->DestroyEditor();
    // At least a few blocks ran beside the editor's life.
    while (blocks.load() < 8)
        std::this_thread::yield();
    // Cleared after at least eight blocks. If the editor's steps finished before the thread got
    // going, a count of zero would prove nothing.
    running = false;
    // The count is the thread's last step, so it must have ended before the value is read.
    audio.join();
    EXPECT_EQ(0, allocations.load());
}

TEST_F(YAudioPluginEditorTest, TabsFollowTheGlobalConfigurationAndAreOnWithoutIt)
{
    // Nothing has been stored yet, so this is the value without a configuration.
    EXPECT_TRUE(Plugin().TabsEnabled);
    struct Case
    {
        const char* stored;
        bool enabled;
    };
    // "0" comes first, so the second pass shows that a stored "1" switches tabs on again after
    // they were off.
    for (const Case& c : {Case{"0", false}, Case{"1", true}})
    {
        YXmlItem configuration("Configuration");
        YAudioPluginConfiguration::LoadGlobalConfiguration(configuration);
        configuration.SetAttribute("EnableTabs", c.stored);
        YAudioPluginConfiguration::SaveGlobalConfiguration(configuration);
        // The stored value is read when an instance is constructed, so each case needs a new one.
        std::unique_ptr<YEffectPluginFacade> other = YMakeTestPlugin();
        ASSERT_NE(nullptr, other);
        EXPECT_EQ(c.enabled, other->GetPlugin().TabsEnabled) << c.stored;
    }
}

TEST_F(YAudioPluginEditorTest, EnableTabsInOneInstanceReachesTheEditorsOfEveryInstanceAlsoEarlierOnes)
{
    // Looks the panel up at each call, since a rebuild can replace it. A missing panel is noted
    // with EXPECT and gives false: ASSERT returns without a value, which a lambda returning bool
    // does not allow.
    auto panelTabs = [&]
    {
        auto* panel = dynamic_cast<YPluginParameters*>(Plugin().GetParametersPanel());
        EXPECT_NE(nullptr, panel);
        return panel != nullptr && panel->GetTabSet() != nullptr;
    };
    ASSERT_TRUE(facade->CreateEditor());
    ASSERT_TRUE(panelTabs()) << "the test object's panel marker is a tab while tabs are on";

    // The instance made later switches tabs off: the first one's editor, rebuilt, has none.
    std::unique_ptr<YEffectPluginFacade> later = YMakeTestPlugin();
    ASSERT_NE(nullptr, later);
    YPluginSettingsMenu menu(YPluginOf(*later));
    // The command toggles: tabs are on at this point, so it turns them off.
    menu.Perform(YPluginSettingsMenu::EnableTabs);
    // The flag of the earlier instance changes at once, though the menu belongs to the later one.
    // Its panel is looked at after the rebuild.
    EXPECT_FALSE(Plugin().TabsEnabled);
    ASSERT_TRUE(Plugin().RecreateEditor(false));
    EXPECT_FALSE(panelTabs());

    // Switched on again there, and an instance constructed meanwhile reads the stored choice for all.
    menu.Perform(YPluginSettingsMenu::EnableTabs);
    EXPECT_TRUE(Plugin().TabsEnabled);
    YXmlItem configuration("Configuration");
    YAudioPluginConfiguration::LoadGlobalConfiguration(configuration);
    // Written straight to the configuration, past the instances. It takes effect when the third
    // instance is constructed and reads it.
    configuration.SetAttribute("EnableTabs", "0");
    YAudioPluginConfiguration::SaveGlobalConfiguration(configuration);
    std::unique_ptr<YEffectPluginFacade> third = YMakeTestPlugin();
    ASSERT_NE(nullptr, third);
    EXPECT_FALSE(Plugin().TabsEnabled);
    EXPECT_FALSE(later->GetPlugin().TabsEnabled);
    ASSERT_TRUE(Plugin().RecreateEditor(false));
    EXPECT_FALSE(panelTabs());
    // Toggles from the value the third instance has read, off, back to on.
    menu.Perform(YPluginSettingsMenu::EnableTabs);
    EXPECT_TRUE(Plugin().TabsEnabled);
}

namespace
{
// The test object that notes, when its load reaches OnLoaded, whether the window of the editor attached to
// it lays out and repaints (1), is held still (0), or is not there (-1).
class LoadWatchingObject : public YEffectTestDSPObject
{
public:
    void OnLoaded() override
    {
        // The base class finishes its own loading first; the window is looked at after that.
        YEffectTestDSPObject::OnLoaded();
        // A pointer to the place that holds the control. Either may be null, and both cases count
        // as no editor (-1).
        void** attached = GetEditor();
        auto* control = attached != nullptr ? static_cast<YControl*>(*attached) : nullptr;
        seenLaidOut = control == nullptr ? -1 : (control->Window->Flags.Get(LayoutDone) ? 1 : 0);
    }
    // -2 means that OnLoaded has not run, which none of the three results can be confused with.
    int seenLaidOut = -2;
};

// A handle of 0 makes a new object. Command 8 answers with the object's address, which then serves
// as the handle; other commands go to the object's Dispatch.
int64_t LoadWatchingEntry(int64_t handle, int32_t command, YPluginArgumentCell* arguments)
{
    YPlugin* object = reinterpret_cast<YPlugin*>(static_cast<intptr_t>(handle));
    if (object == nullptr)
        object = new LoadWatchingObject();
    if (command == 8)
        return reinterpret_cast<intptr_t>(object);
    return object->Dispatch(command, arguments);
}
} // namespace

TEST_F(YAudioPluginEditorTest, AStateLoadHoldsTheEditorsWindowStillUntilTheDSPObjectHasLoaded)
{
    // The new plug-in is made first, then the one from SetUp is destroyed by the assignment.
    facade = YMakeTestPlugin({}, &LoadWatchingEntry);
    ASSERT_NE(nullptr, facade);
    // The cast holds because LoadWatchingEntry creates objects of this type and no other.
    auto& object = static_cast<LoadWatchingObject&>(YDspOf(*facade));
    // The plug-in's own state serves as the data: the test is about the load reaching OnLoaded,
    // not about changed values.
    const std::vector<uint8_t> state = facade->SaveStateBytes();
    ASSERT_TRUE(facade->LoadStateBytes(state.data(), state.size()));
    EXPECT_EQ(-1, object.seenLaidOut) << "no editor yet";

    ASSERT_TRUE(facade->CreateEditor());
    ASSERT_NE(0u, facade->OpenEditorView());
    gui.Tick();
    YControl* window = facade->GetEditorWindow();
    ASSERT_NE(nullptr, window);
    // The flag must be set before the load. Otherwise a 0 in OnLoaded would not show that the load
    // had held the window still.
    ASSERT_TRUE(window->Flags.Get(LayoutDone));
    ASSERT_TRUE(facade->LoadStateBytes(state.data(), state.size()));
    EXPECT_EQ(0, object.seenLaidOut);
    EXPECT_TRUE(window->Flags.Get(LayoutDone)) << "the flag has its former state again";
    facade->DestroyEditor();
}

namespace
{
// Global because RecordTrace is a plain function with no object to write to. A test has to clear
// it before use.
std::vector<std::string> gTraces;
void RecordTrace(const YString& text)
{
    gTraces.push_back(YText(text));
}

// Records, while the editor is made, whether the editor lock is held and whether the window's repaint
// flag is off; fails the editor's build or its destruction on request.
class RecordingEditorPlugin : public YTestEffectPlugin
{
public:
    bool InitializeYWindows() override
    {
        // Noted before the base class runs, so it tells how the caller holds the lock and not what
        // the base does with it.
        windowsUnderLock = editorLock.IsOwnedByCurrentThread();
        return YTestEffectPlugin::InitializeYWindows();
    }
    void CreateEditor(YControl* root) override
    {
        // Thrown before anything is recorded or built, so a failed build adds no entry to
        // repaintDuringBuilds.
        if (failBuild)
            throw std::runtime_error("build");
        // The flag belongs to the window around the root; a root without one is looked at itself.
        YControl* window = root->Window != nullptr ? root->Window : root;
        repaintDuringBuilds.push_back(window->Flags.Get(LayoutDone));
        YTestEffectPlugin::CreateEditor(root);
    }
    void OnEditorDestroying() override
    {
        // The base class does its part before the exception, so the failure comes after the
        // regular work of this step.
        YTestEffectPlugin::OnEditorDestroying();
        if (failDestroy)
            throw std::logic_error("destroy");
    }

    bool windowsUnderLock = false;
    // One entry per build, in order: the first creation and one rebuild give {false, false}.
    std::vector<bool> repaintDuringBuilds;
    bool failBuild = false;
    bool failDestroy = false;
};
} // namespace

TEST(YAudioPluginEditorLifeTest, TheEditorIsBuiltUnderItsLockWithTheWindowsRepaintHeldOffAndFailuresTraced)
{
    YEffectBaseConfiguration configuration;
    YHeadlessWindows gui;
    std::unique_ptr<YEffectPluginFacade> facade = YMakeTestPlugin<RecordingEditorPlugin>();
    ASSERT_NE(nullptr, facade);
    // Valid because the plug-in was made with RecordingEditorPlugin as the template argument.
    auto& plugin = static_cast<RecordingEditorPlugin&>(facade->GetPlugin());
    ASSERT_TRUE(facade->CreateEditor());
    EXPECT_TRUE(plugin.windowsUnderLock);
    YWindow* window = facade->GetEditorWindow();
    ASSERT_NE(nullptr, window);
    // Sets the flag before the rebuild. A window that was not laid out would report false during
    // the build in any case.
    window->LayoutWindow();
    ASSERT_TRUE(window->Flags.Get(LayoutDone));
    ASSERT_TRUE(plugin.RecreateEditor(false));
    // Neither the first build nor the rebuild of the laid-out window repaints or lays out on the way; the
    // flag is back afterwards.
    EXPECT_EQ(plugin.repaintDuringBuilds, (std::vector<bool>{false, false}));
    EXPECT_TRUE(window->Flags.Get(LayoutDone));

    const YTraceHook previous = YSetTraceHook(&RecordTrace);
    // Drops what earlier code may have left, so the comparison at the end sees these three calls
    // alone.
    gTraces.clear();
    plugin.failDestroy = true;
    // The exception does not reach the caller: DestroyEditor catches it and leaves the first
    // trace.
    facade->DestroyEditor();
    plugin.failDestroy = false;
    // With the failure switched off the editor is destroyed without a further trace. CreateEditor
    // below must find none, as it builds nothing while an editor exists.
    facade->DestroyEditor();
    plugin.failBuild = true;
    // A failed build is reported by the return value and by the second trace, not by an exception.
    EXPECT_FALSE(facade->CreateEditor());
    // Put back before the comparison, so later traces no longer go to gTraces.
    YSetTraceHook(previous);
    EXPECT_EQ(gTraces, (std::vector<std::string>{"SYSTEM EXCEPTION! YAudioPlugin::DestroyEditor",
                                                 "SYSTEM EXCEPTION! YAudioPlugin::CreateEditor"}));
}

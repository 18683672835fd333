// Tests of the plug-in's editor as the VST 2 and VST 3 entry points embed it into a host's window, on the
// headless display.
#include "formats/YFacadeEditorEmbedding.h"

#include "effectbase/YEffectPluginFacade.h"
#include "formats/YAdapterCreation.h"
#include "formats/YLibraryEntries.h"
#include "formats/aax/YAAXGUI.h"
#include "formats/aax/YAudioPluginAAXAdapter.h"
#include "formats/vst2/YAudioPluginVSTAdapter.h"
#include "formats/vst3/YAudioPluginVST3Adapter.h"
#include "tests/formats/YAAXHost.h"
#include "tests/formats/YFormatTestSupport.h"
#include "tests/gui/windows/YHeadlessWindows.h"
#include "tools/host/YHostVst3Objects.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Steinberg;

namespace
{
// The headless windows and a host's top-level window to embed into.
struct EditorHost
{
    // Opens the display first because the window is created on it. The constructor reports with
    // EXPECT, as gtest's ASSERT macros can't be used in a constructor; if the creation fails, the
    // test goes on and its embedding checks fail later.
    EditorHost()
    {
        YDisplayWindowRequest request;
        request.width = 640;
        request.height = 480;
        EXPECT_EQ(YDisplaySeam::Ok, gui.display->Open());
        EXPECT_EQ(YDisplaySeam::Ok, gui.display->CreateWindow(request, window));
    }

    // The editor window's view when it sits shown in the host's window, else 0.
    uint64_t EmbeddedView(YWindow* editor)
    {
        // A null editor skips the view lookup and goes on as view 0, so a caller can pass
        // GetEditorWindow() directly even before an editor exists.
        const uint64_t view = editor != nullptr ? gui.system->GetNativeView(editor) : 0;
        const YHeadlessDisplay::Window* native = gui.display->FindWindow(view);
        // Three things must hold at once: the native window exists, its parent is this host's
        // window, and it is shown. A window that was created but is hidden, or sits under another
        // parent, gives 0 just like a missing one.
        return native != nullptr && native->request.parent == window && native->shown ? view : 0;
    }

    // Declared before the windows on purpose to be kept in this order: members are destroyed in
    // reverse, so the configuration outlives the headless windows.
    YEffectBaseConfiguration configuration;
    YHeadlessWindows gui;
    uint64_t window = 0;
};

// An AAX host's native view: the host's window.
class EmbeddingViewContainer : public YAAXHostViewContainer
{
public:
    EmbeddingViewContainer(YCallRecorder& recorder, uint64_t window)
        : YAAXHostViewContainer(recorder)
        , m_window(window)
    {
    }
    // The pointer carries a window id in its bits, not an address, so it must not be dereferenced.
    void* GetPtr() override { return reinterpret_cast<void*>(uintptr_t(m_window)); }

private:
    uint64_t m_window;
};
} // namespace

TEST(YFacadeEditorEmbeddingTest, VST2OpensTheEditorInTheHostWindowAndKeepsItsTreeWhenClosed)
{
    EditorHost host;
    // Has to exist before VSTPluginMain runs: the static call-back finds its host through a global
    // that this constructor sets, and answers 0 without one.
    YRecordingVst2Host vst2Host;
    Vst2::AEffect* effect = VSTPluginMain(&YRecordingVst2Host::Callback);
    ASSERT_NE(nullptr, effect);
    // The object pointer goes back to AudioEffect first and then down to the adapter; dynamic_cast
    // gives null if another class is behind it, which the assertion below catches.
    auto* adapter =
        dynamic_cast<Vst2::YAudioPluginVSTAdapter*>(static_cast<Vst2::AudioEffect*>(effect->object));
    ASSERT_NE(nullptr, adapter);
    const auto dispatch = [&](Vst2::EffectOpcode opcode, void* pointer = nullptr)
    { return effect->dispatcher(effect, int32_t(opcode), 0, 0, pointer, 0.0f); };
    EXPECT_NE(0, effect->flags & Vst2::effFlagsHasEditor);

    // The plug-in hands out a pointer to its own rectangle, so the test frees nothing. The size is
    // asked before effEditOpen and must be available without an open editor.
    Vst2::ERect* rect = nullptr;
    ASSERT_EQ(1, dispatch(Vst2::EffectOpcode::effEditGetRect, &rect));
    // The product's default size, raised to what the parameter panel needs.
    EXPECT_GE(rect->right, 100);
    EXPECT_GE(rect->bottom, 100);
    void* parent = reinterpret_cast<void*>(uintptr_t(host.window));
    EXPECT_EQ(1, dispatch(Vst2::EffectOpcode::effEditOpen, parent));
    YWindow* editor = adapter->GetPlugin().GetEditorWindow();
    ASSERT_NE(nullptr, editor);
    // The plug-in's root control fills the editor window.
    ASSERT_NE(nullptr, adapter->GetPlugin().GetPlugin().editorControl);
    EXPECT_EQ(editor, adapter->GetPlugin().GetPlugin().editorControl->Window);
    EXPECT_TRUE(adapter->GetPlugin().GetPlugin().editorOpen);
    // Kept for after the close, when the same id must no longer find a native window.
    const uint64_t view = host.EmbeddedView(editor);
    EXPECT_NE(0u, view);
    // Idle calls dispatch the display's events: a press takes the keyboard only when plug-ins may have it.
    for (bool keyboard : {false, true})
    {
        // The order of the two rounds matters: the round with false expects no focus at all, so it
        // must come before the one that gives the focus to the view.
        YEnablePluginKeyboardInput = keyboard;
        for (YDisplayEventType type : {YDisplayEventType::ButtonDown, YDisplayEventType::ButtonUp})
        {
            YDisplayEvent press;
            press.type = type;
            press.window = view;
            press.x = 10;
            press.y = 10;
            press.button = YDisplayButtonLeft;
            press.clickCount = 1;
            host.gui.display->PostEvent(press);
        }
        dispatch(Vst2::EffectOpcode::effEditIdle);
        EXPECT_EQ(keyboard ? view : 0u, host.gui.display->GetFocus()) << keyboard;
    }
    // The flag is global and outlasts this test, so it is left on for whatever runs next.
    YEnablePluginKeyboardInput = true;
    // A size the editor takes of its own is asked of the host once.
    editor->Resize({240, 180});
    editor->Resize({240, 180});
    // The recording host writes each request as one text, so two equal Resize calls that give a
    // count of 1 show that the second asked for nothing.
    EXPECT_EQ(1, std::count(vst2Host.calls.begin(), vst2Host.calls.end(), "sizewindow 240 180"));

    dispatch(Vst2::EffectOpcode::effEditClose);
    // A closed editor asks nothing.
    editor->Resize({250, 190});
    EXPECT_EQ(0, std::count(vst2Host.calls.begin(), vst2Host.calls.end(), "sizewindow 250 190"));
    EXPECT_EQ(nullptr, host.gui.display->FindWindow(view));
    EXPECT_FALSE(adapter->GetPlugin().GetPlugin().editorOpen);
    // Closing removes the native window but keeps the YWindow object, which is why the Resize
    // after the close could still use this pointer. Opening again must give the same object a new
    // native window, not build a second tree.
    EXPECT_EQ(editor, adapter->GetPlugin().GetEditorWindow());
    EXPECT_EQ(1, dispatch(Vst2::EffectOpcode::effEditOpen, parent));
    EXPECT_EQ(editor, adapter->GetPlugin().GetEditorWindow());
    EXPECT_NE(0u, host.EmbeddedView(editor));
    // The editor is still open here, so ending the plug-in also has to take down an attached
    // editor. The effect, adapter and editor pointers must not be used after this call.
    dispatch(Vst2::EffectOpcode::effClose);
}

TEST(YFacadeEditorEmbeddingTest, VST3ViewEmbedsOnlyWithTheFramesRunLoopAndLeavesItWhenRemoved)
{
    EditorHost host;
    void* object = nullptr;
    IPluginFactory* factory = GetPluginFactory();
    ASSERT_EQ(kResultOk,
              factory->createInstance("VornaxprYQndYQnd", Vst::IAudioProcessor::iid.bytes, &object));
    // The factory reference is the caller's to give back; the created object has its own
    // reference, released at the end of the test.
    factory->release();
    // The object was requested as IAudioProcessor, so the void pointer must be cast to that
    // interface before going down to the adapter. A direct cast could give a wrong address when
    // the adapter has several bases.
    auto* adapter = static_cast<YAudioPluginVST3Adapter*>(static_cast<Vst::IAudioProcessor*>(object));
    ASSERT_EQ(kResultOk, adapter->initialize(nullptr));
    IPlugView* view = adapter->createView("editor");
    ASSERT_NE(nullptr, view);
    ViewRect size{};
    EXPECT_EQ(kResultOk, view->getSize(&size));
    EXPECT_GE(size.right, 100);

    void* parent = reinterpret_cast<void*>(uintptr_t(host.window));
    YHost::YHostPlugFrame frame;
    view->setFrame(&frame);
    // The frame is set but offers no run loop yet, so attaching is refused even though the window
    // type is right.
    EXPECT_EQ(kResultFalse, view->attached(parent, "X11EmbedWindowID"));
    EXPECT_EQ(0u, host.EmbeddedView(adapter->GetPlugin().GetEditorWindow()));

    YHost::YHostRunLoop loop;
    // setFrame isn't called again, so the view has to look for the run loop when it is attached; a
    // result remembered from setFrame would still say there is none.
    frame.runLoop = &loop;
    EXPECT_EQ(kResultOk, view->attached(parent, "X11EmbedWindowID"));
    YWindow* editor = adapter->GetPlugin().GetEditorWindow();
    EXPECT_NE(0u, host.EmbeddedView(editor));
    EXPECT_EQ(25u, loop.interval);
    loop.Fire();
    // The editor's own size goes to the frame's resizeView; a size the host gives is not asked back.
    editor->Resize({240, 180});
    // Must stop the test on failure, as the next lines read the first entry.
    ASSERT_EQ(1u, frame.resizes.size());
    EXPECT_EQ(240, frame.resizes[0].right);
    EXPECT_EQ(180, frame.resizes[0].bottom);
    ViewRect given{0, 0, 300, 200};
    view->onSize(&given);
    EXPECT_EQ((YVector2DT<int>{300, 200}), editor->Size);
    // Still the one entry from 240 by 180; 300 by 200 added none. If a size given by the host went
    // back through resizeView, a host that answers with onSize could go round in circles.
    EXPECT_EQ(1u, frame.resizes.size());
    view->removed();
    EXPECT_EQ(0u, host.EmbeddedView(editor));
    // The timer must leave the host's loop together with the view, or the loop would keep calling
    // a handler whose view was removed.
    EXPECT_EQ(nullptr, loop.timer);
    EXPECT_EQ(kResultOk, view->attached(parent, "X11EmbedWindowID"));
    EXPECT_EQ(editor, adapter->GetPlugin().GetEditorWindow());
    EXPECT_NE(0u, host.EmbeddedView(editor));
    // The teardown runs from the inside out: detach the view, drop its reference, terminate the
    // component, drop the last reference held here. The frame and the loop are locals that still
    // exist, so the view can unregister from them.
    view->removed();
    view->release();
    adapter->terminate();
    static_cast<Vst::IAudioProcessor*>(object)->release();
}

TEST(YFacadeEditorEmbeddingTest, VST3ViewBuildsNoEditorWithoutTheFramesRunLoopOrForAnotherWindowKind)
{
    EditorHost host;
    void* object = nullptr;
    IPluginFactory* factory = GetPluginFactory();
    ASSERT_EQ(kResultOk,
              factory->createInstance("VornaxprYQndYQnd", Vst::IAudioProcessor::iid.bytes, &object));
    factory->release();
    auto* adapter = static_cast<YAudioPluginVST3Adapter*>(static_cast<Vst::IAudioProcessor*>(object));
    ASSERT_EQ(kResultOk, adapter->initialize(nullptr));
    IPlugView* view = adapter->createView("editor");
    ASSERT_NE(nullptr, view);
    void* parent = reinterpret_cast<void*>(uintptr_t(host.window));
    YHost::YHostRunLoop loop;
    YHost::YHostPlugFrame plainFrame;
    YHost::YHostPlugFrame loopFrame;
    loopFrame.runLoop = &loop;
    // Each case has a single reason to be refused: the first two name the right window type but
    // lack a frame or its run loop, while the third has a run loop and names another type.
    const struct
    {
        YHost::YHostPlugFrame* frame;
        const char* type;
    } refused[] = {{nullptr, "X11EmbedWindowID"}, {&plainFrame, "X11EmbedWindowID"}, {&loopFrame, "HWND"}};
    for (const auto& c : refused)
    {
        view->setFrame(c.frame);
        EXPECT_EQ(kResultFalse, view->attached(parent, c.type)) << c.type;
        // Stricter than checking that nothing is embedded: a null window shows that the refusal
        // came before an editor was built.
        EXPECT_EQ(nullptr, adapter->GetPlugin().GetEditorWindow()) << c.type;
    }
    // The same view is used after three refusals, so a refused attach must leave nothing behind
    // that blocks a later one.
    view->setFrame(&loopFrame);
    EXPECT_EQ(kResultOk, view->attached(parent, "X11EmbedWindowID"));
    EXPECT_NE(0u, host.EmbeddedView(adapter->GetPlugin().GetEditorWindow()));
    view->removed();
    view->release();
    adapter->terminate();
    static_cast<Vst::IAudioProcessor*>(object)->release();
}

TEST(YFacadeEditorEmbeddingTest, AnAAXViewDestroysItsEditorAndTheNextViewBuildsAFreshOne)
{
    EditorHost host;
    YAAXHost aaxHost;
    YAudioPluginAAXAdapter adapter(CreateAdapterPlugin(), false);
    ASSERT_EQ(AAX_SUCCESS, adapter.Initialize(aaxHost.Interfaces()));
    // The adapter is constructed directly here, so the test supplies the embedding itself, made
    // over the adapter's own plug-in. It must be in place before a view gets its container.
    adapter.SetEditorEmbedding(CreateEditorEmbedding(adapter.GetPlugin()));
    EmbeddingViewContainer container(aaxHost.recorder, host.window);
    // Both rounds share one adapter and plug-in, so the second shows that a destroyed view leaves
    // them able to serve another.
    for (int view = 0; view < 2; ++view)
    {
        SCOPED_TRACE(view);
        std::unique_ptr<AAX_IEffectGUI> gui(YAAXGUI::Create());
        ASSERT_EQ(AAX_SUCCESS, gui->Initialize(&adapter, &aaxHost.controller));
        ASSERT_EQ(AAX_SUCCESS, gui->SetViewContainer(&container));
        // Read after SetViewContainer, since the editor is built when the view receives its
        // container.
        YWindow* editor = adapter.GetPlugin().GetEditorWindow();
        ASSERT_NE(nullptr, editor);
        EXPECT_NE(0u, host.EmbeddedView(editor));
        EXPECT_TRUE(adapter.GetPlugin().GetPlugin().editorOpen);
        // The host takes the view away and gives it back: the same editor comes back.
        ASSERT_EQ(AAX_SUCCESS, gui->SetViewContainer(nullptr));
        EXPECT_EQ(0u, host.EmbeddedView(editor));
        ASSERT_EQ(AAX_SUCCESS, gui->SetViewContainer(&container));
        EXPECT_EQ(editor, adapter.GetPlugin().GetEditorWindow());
        // The host destroys the view: its editor goes with it, closed.
        gui.reset();
        // Unlike the VST 2 and VST 3 editors, this one doesn't outlive its view, so the editor
        // pointer is dangling from here on. The null proves that the next round builds a new
        // editor; comparing addresses would not, because a new object may reuse the old one.
        EXPECT_EQ(nullptr, adapter.GetPlugin().GetEditorWindow());
        EXPECT_FALSE(adapter.GetPlugin().GetPlugin().editorOpen);
    }
}

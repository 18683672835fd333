// Tests of drag and drop between controls and of files dropped from another program, on the headless
// display.
#include "core/containers/YStringList.h"
#include "core/module/YModule.h"
#include "gui/controls/YControl.h"
#include "gui/windows/YHeadlessWindows.h"
#include "text/xml/YXmlTestSupport.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <string>
#include <vector>

namespace
{
// The probes of a scene all write here, so the order of entries across different controls can be
// compared. DropScene empties it before it builds its controls.
std::vector<std::string> g_log;

// A control that takes its presses, starts a drag when the mouse moves with the left button held (when
// asked to), and records what the drag and drop operations tell it.
class YDropProbe : public YControl
{
public:
    // The rectangle's right and bottom are inclusive, hence the + 1: {10, 10, 59, 49} becomes a
    // control of 50 x 40 at (10, 10).
    YDropProbe(YControl* parent, const char* id, YRectT<int> rect, bool takesMouse)
        : YControl(parent, YString(id))
    {
        Position = {rect.left, rect.top};
        Size = {rect.right + 1 - rect.left, rect.bottom + 1 - rect.top};
        Flags.Set(TakesMouse, takesMouse);
    }
    // Returning 1 marks a message as handled. The press has to be taken here so that the control
    // counts as pressed when the mouse moves. The probe only reads LeftPressed and leaves setting
    // and clearing it to the base class. Other messages go on to YControl.
    int32_t ProcessMessage(YControlMessage* message) override
    {
        if (message->type == YControlMessageType::LeftDown)
            return 1;
        if (startsDrag && message->type == YControlMessageType::MouseMove && Flags.Get(LeftPressed))
        {
            StartDragDrop();
            return 1;
        }
        return YControl::ProcessMessage(message);
    }
    bool AcceptsFocus() override { return true; }
    // The number of calls depends on how many moves arrive, so the tests only ask whether there
    // were some.
    bool DragOver(YControl*, YVector2DT<int>) override
    {
        ++overs;
        return accepts;
    }
    bool Drop(YControl* source, YVector2DT<int> point) override
    {
        // The point is relative to the control that receives the drop: a release at (110, 20) in
        // the window, on the target placed at (100, 10), is logged as 10,10.
        g_log.push_back("drop " + YToStd(Id) + " from " + YToStd(source->Id) + " at " +
                        std::to_string(point.x) + "," + std::to_string(point.y));
        return accepts;
    }
    // The source gets this call at the end of a drag. After Escape the control passed as target is
    // the source itself, with accepted false.
    void DragDropFinished(YControl* target, YVector2DT<int>, bool accepted) override
    {
        g_log.push_back("finished " + YToStd(Id) + " at " + YToStd(target->Id) +
                        (accepted ? " taken" : " refused"));
    }
    bool AcceptFiles(const YStringList& names) override
    {
        // Joining the names into one entry lets the test check their number and order together.
        g_log.push_back("files " + YToStd(Id) + ": " + YToStd(names.Join(YString("|"))));
        return accepts;
    }

    bool startsDrag = false;
    // One answer serves DragOver, Drop and AcceptFiles alike.
    bool accepts = true;
    int overs = 0;
};

// A window of 300 x 200 with a drag source, a target, and a panel whose inner control takes no mouse.
struct DropScene
{
    // The window owns the four probes, and the raw pointers below are valid as long as it lives.
    // The tests declare the YHeadlessWindows before the scene, so that it outlives the window made
    // from it.
    explicit DropScene(YHeadlessWindows& gui)
        : window(gui.MakeWindow({100, 100}, {300, 200}))
    {
        g_log.clear();
        source = new YDropProbe(window.get(), "source", {10, 10, 59, 49}, true);
        source->startsDrag = true;
        target = new YDropProbe(window.get(), "target", {100, 10, 149, 49}, true);
        panel = new YDropProbe(window.get(), "panel", {10, 100, 109, 179}, true);
        // Its position is relative to the panel: in the window it covers (20, 110) to (59, 149).
        // The point (30, 130) used by the tests therefore lies on this control, and what happens
        // there has to reach the panel behind it.
        inner = new YDropProbe(panel, "inner", {10, 10, 49, 49}, false);
        window->ShowWindow();
        gui.Pump();
    }
    std::unique_ptr<YWindow> window;
    YDropProbe* source;
    YDropProbe* target;
    YDropProbe* panel;
    YDropProbe* inner;
};

// The message box hook is a plain function without an object to record into, so the texts are
// collected here.
std::vector<std::string> g_messages;
void RecordMessage(const YString& text)
{
    g_messages.push_back(YToStd(text));
}
} // namespace

TEST(YControlDragDropTest, TheControlUnderTheReleaseTakesTheDropAndTheSourceLearnsHowItEnded)
{
    struct Case
    {
        const char* name;
        YVector2DT<int> release;
        bool accepts;
        std::vector<std::string> log;
    };
    // In the last case the release at (30, 130) is over the inner control but is reported relative
    // to the panel at (10, 100), which gives 20,30.
    const Case cases[] = {
        {"on another control",
         {110, 20},
         true,
         {"drop target from source at 10,10", "finished source at target taken"}},
        {"refused",
         {110, 20},
         false,
         {"drop target from source at 10,10", "finished source at target refused"}},
        {"on the source itself",
         {20, 20},
         true,
         {"drop source from source at 10,10", "finished source at source taken"}},
        {"over a control that takes no mouse",
         {30, 130},
         true,
         {"drop panel from source at 20,30", "finished source at panel taken"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        YHeadlessWindows gui;
        DropScene scene(gui);
        // The three possible receivers get the same answer, so a case need not say which of them
        // the release will hit.
        scene.target->accepts = c.accepts;
        scene.source->accepts = c.accepts;
        scene.panel->accepts = c.accepts;
        gui.Press(*scene.window, 20, 20);
        // The first move stays on the source and starts the drag. The second carries it to the
        // release point.
        gui.Move(*scene.window, 25, 20);
        gui.Move(*scene.window, c.release.x, c.release.y);
        gui.Pump();
        EXPECT_EQ(YWindowsInstance->dragSource, scene.source);
        // This holds only for the cases released at (110, 20), the ones that end over the target.
        // The others have nothing to count there.
        if (c.release.x >= 100 && c.release.y < 50)
        {
            EXPECT_GT(scene.target->overs, 0);
        }
        gui.Release(*scene.window, c.release.x, c.release.y);
        gui.Pump();
        EXPECT_EQ(g_log, c.log);
        // The release ends the drag whether the drop was taken or refused, and the source stops
        // counting as pressed even when the button came up over another control.
        EXPECT_EQ(YWindowsInstance->dragSource, nullptr);
        EXPECT_FALSE(scene.source->Flags.Get(LeftPressed));
    }
}

TEST(YControlDragDropTest, AnotherButtonOrEscapeAbandonsTheDrag)
{
    struct Case
    {
        const char* name;
        bool escape;
        std::vector<std::string> log;
    };
    // The two ways of giving up differ: a right press ends the drag without a call to anyone,
    // while Escape makes the source hear a refused end with itself as the target.
    const Case cases[] = {
        {"a right press tells nobody", false, {}},
        {"escape tells the source", true, {"finished source at source refused"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        YHeadlessWindows gui;
        DropScene scene(gui);
        gui.Press(*scene.window, 20, 20);
        // A single move that already lands on the target is enough: the source holds the press, so
        // it still gets the message and starts the drag.
        gui.Move(*scene.window, 110, 20);
        gui.Pump();
        ASSERT_EQ(YWindowsInstance->dragSource, scene.source);
        if (c.escape)
            gui.Key(*scene.window, XK_Escape, "");
        else
            gui.Press(*scene.window, 110, 20, YDisplayButtonRight);
        gui.Pump();
        EXPECT_EQ(YWindowsInstance->dragSource, nullptr);
        // The left button comes up only now, over a control that would accept. With the drag gone
        // this must not turn into a drop, which is why the log is compared after it.
        gui.Release(*scene.window, 110, 20);
        gui.Pump();
        EXPECT_EQ(g_log, c.log);
    }
}

TEST(YControlDragDropTest, DroppedFilesGoToTheNearestControlThatAcceptsThem)
{
    struct Case
    {
        const char* name;
        YVector2DT<int> at;
        std::string data;
        bool modal;
        std::vector<std::string> log;
        std::vector<std::string> messages;
        // What the program that dropped them hears.
        bool taken;
    };
    // Of the three entries only the two file addresses count. The first has its %20 turned into a
    // space, the http one is left out, and the third loses its host name, which leaves /tmp/a
    // b.wav and /tmp/c.
    const std::string uris = "file:///tmp/a%20b.wav\r\nhttp://example.org/x\r\nfile://localhost/tmp/c\r\n";
    const Case cases[] = {
        {"on an accepting control", {110, 20}, uris, false, {"files target: /tmp/a b.wav|/tmp/c"}, {}, true},
        {"on a control inside an accepting one",
         {30, 130},
         uris,
         false,
         {"files panel: /tmp/a b.wav|/tmp/c"},
         {},
         true},
        {"where nothing accepts them", {250, 150}, uris, false, {}, {}, false},
        {"while a modal dialog is open", {110, 20}, uris, true, {}, {}, false},
        {"a drop without data",
         {110, 20},
         "",
         false,
         {},
         {"Paste Error\nSorry, the drag & drop operation failed."},
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        YHeadlessWindows gui;
        DropScene scene(gui);
        // Neither the inner control nor the window gets the flag here. A drop on the inner control
        // must therefore climb to the panel, and one at (250, 150), outside the probes, finds
        // nobody.
        for (YControl* accepting :
             {static_cast<YControl*>(scene.target), static_cast<YControl*>(scene.panel)})
            accepting->Flags.Set(AcceptsFiles);
        // Declared after the scene, so the dialog is destroyed before the window that owns it.
        std::unique_ptr<YWindow> dialog;
        if (c.modal)
        {
            dialog = gui.MakeWindow({500, 500}, {100, 50}, scene.window.get());
            dialog->ShowWindow();
            // The flag marks the dialog as running modally without entering a modal loop, so the
            // test can go on and post the drop. It is cleared again before the dialog is
            // destroyed.
            dialog->Flags.Set(InDialogRun);
        }
        g_messages.clear();
        // The hook is set through a static function and would outlast this case, so the previous
        // one is put back as soon as the events have been handled.
        const YMessageBoxHook previous = YModule::SetMessageBoxHook(&RecordMessage);
        gui.Move(*scene.window, c.at.x, c.at.y);
        YDisplayEvent drop;
        drop.type = YDisplayEventType::FilesDropped;
        drop.window = gui.system->GetNativeWindow(scene.window.get());
        drop.x = c.at.x;
        drop.y = c.at.y;
        drop.text = c.data;
        gui.display->PostEvent(drop);
        gui.Pump();
        YModule::SetMessageBoxHook(previous);
        EXPECT_EQ(g_log, c.log);
        EXPECT_EQ(g_messages, c.messages);
        // The list must hold exactly one answer: the other program is told once per drop, also
        // when the files were refused, blocked by the dialog or missing.
        EXPECT_EQ(gui.display->FindWindow(drop.window)->dropAnswers, std::vector<bool>{c.taken});
        if (dialog)
            dialog->Flags.Clear(InDialogRun);
    }
}

TEST(YControlDragDropTest, AWindowWhoseControlsTakeFilesIsTheOnlyDropTargetForOtherPrograms)
{
    YHeadlessWindows gui;
    auto plain = gui.MakeWindow({100, 100}, {100, 80});
    auto taking = gui.MakeWindow({300, 100}, {100, 80});
    auto* files = new YControl(taking.get(), YString("files"));
    files->Flags.Set(AcceptsFiles);
    // The control and its window both carry the flag, and it is set before the window is shown, so
    // the display can be told that this window takes drops.
    taking->Flags.Set(AcceptsFiles);
    plain->ShowWindow();
    taking->ShowWindow();
    gui.Pump();
    EXPECT_FALSE(gui.display->FindWindow(gui.system->GetNativeWindow(plain.get()))->dropTarget);
    EXPECT_TRUE(gui.display->FindWindow(gui.system->GetNativeWindow(taking.get()))->dropTarget);
}

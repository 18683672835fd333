// Tests of the colour buttons: binding rules, the swatch painting, state, and the select button's modal
// editor with live preview, OK and Cancel on the headless display.
#include "gui/widgets/colors/YColorButton.h"

#include "core/events/YEventProcessor.h"
#include "gui/widgets/YWidgetTestSupport.h"
#include "gui/widgets/colors/YColorEditor.h"
#include "gui/widgets/colors/YColorEditorField.h"
#include "gui/windows/YHeadlessWindows.h"
#include "presets/YPresetTestSupport.h"
#include "tests/gui/YScreenshotStyle.h"
#include "tests/gui/lists/YListTestSupport.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

// Drives colour buttons through a bound or own colour, paints one into a small character picture,
// and runs the select button's editor as a real modal dialog. In the modal test a script object is
// posted to the event queue before the click, so it runs inside the dialog's own loop. It operates
// the editor with simulated mouse and keys, counts the editor's reports and closes the dialog.
// Control then returns to the test, which compares the bound variable and the number of reports
// from the button.
TEST(YColorButtonTest, ReferencesBindOutsideColoursWritePlainOnesOrReturnToTheOwnColour)
{
    YPaletteStyle style;
    YDefaultStyleScope scope(&style);
    YControl window(nullptr, YString("w"));
    auto* button = new YColorButton(&window, YString("b"));
    EXPECT_EQ(button->GetColor(), YColor(255, 255, 255, 255));
    YColor outside(1, 2, 3, 4);
    button->SetColor(YValueRef<YColor>(&outside));
    EXPECT_EQ(button->GetColor(), outside);
    button->SetColor(YValueRef<YColor>(YColor(9, 9, 9, 9)));
    EXPECT_EQ(outside, YColor(9, 9, 9, 9)) << "a plain colour goes into the bound variable";
    // An empty reference ends the binding. The button shows its own white again and does not take
    // over the 9, 9, 9, 9 last held by the bound variable.
    button->SetColor(YValueRef<YColor>());
    EXPECT_EQ(button->GetColor(), YColor(255, 255, 255, 255));

    YXmlItem state(YString("b"));
    // Two hexadecimal digits per channel in the order red, green, blue, alpha, so 10203040 gives
    // alpha 0x40.
    state.SetAttribute(YString("color"), YString("10203040"));
    button->LoadState(state);
    EXPECT_EQ(button->GetColor(), YColor(0x10, 0x20, 0x30, 0x40));
    YXmlItem saved(YString("b"));
    EXPECT_TRUE(button->SaveState(saved));
    EXPECT_EQ(saved.GetAttribute(YString("color"), YString()), YString("10203040"));
}

TEST(YColorButtonTest, TheSwatchTakesItsAlphaFromTheStyleSoATransparentColourShows)
{
    YPaletteStyle style;
    YDefaultStyleScope scope(&style);
    YControl window(nullptr, YString("w"));
    // The colour is blue with alpha 0. Painted with that alpha it would leave no trace, so the B
    // pixels expected below prove that the swatch does not use it.
    auto* button = new YColorButton(&window, YString("b"), YValueRef<YColor>(YColor(0, 0, 255, 0)));
    button->SetControlType(int32_t(YControlType::NoBackground));
    // The outline is the style's grey blended over black (which rounds it down by one).
    const std::map<char, YColor> key{
        {'.', YColor(0, 0, 0)}, {'o', YColor(99, 99, 99)}, {'B', YColor(0, 0, 255)}};
    const std::vector<std::string> picture =
        YPictureGrid(YPaintControl(*button, style, {12, 12}, "color-button"), key);
    EXPECT_EQ(picture,
              (std::vector<std::string>{"............", "............", "............", "............",
                                        "....oooo....", "....oBBo....", "....oBBo....", "....oooo....",
                                        "............", "............", "............", "............"}));
}

namespace
{
// Runs inside the modal loop of a select button: clicks swatch `swatch` of the editor window owned by
// the button's window (or drags in its field over two steps) and, once the editor reported every change,
// ends the dialog with OK (a click on "buttonok") or Escape.
struct EditorScript : YEventTarget
{
    YHeadlessWindows* gui = nullptr;
    YControl* owner = nullptr;
    size_t swatch = 0;
    bool ok = true;
    bool drag = false;
    // Counts reports from the editor, not from the button; the button's own count includes one
    // more for the ending.
    int changes = 0;
    // Set by Run. After the dialog has ended the test compares it with null and never dereferences
    // it, so the editor need not exist any longer.
    YColorEditor* seen = nullptr;

    void Run(YOnNotifyParams*)
    {
        for (YControl* window : owner->OwnedWindows)
            if ((seen = dynamic_cast<YColorEditor*>(window)) != nullptr)
                break;
        // A failed assertion leaves only Run, not the test. Nobody would then close the dialog,
        // and the modal idle limit set by the test has to end it.
        ASSERT_NE(seen, nullptr);
        const YRectT<int> r = seen->Swatches[swatch]->GetWindowRect();
        // Attached before the first press, so that End sees the reports this input causes.
        seen->OnChange.AddHandler(this, &EditorScript::End);
        if (drag)
        {
            const YRectT<int> f = seen->Field->GetWindowRect();
            // The press and the move each change the colour and give one report; the release adds
            // none. That makes the two reports End waits for in a drag.
            gui->Press(*seen, f.left + 10, f.top + 10);
            gui->Move(*seen, f.left + 40, f.top + 30);
            gui->Release(*seen, f.left + 40, f.top + 30);
            return;
        }
        gui->Press(*seen, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        gui->Release(*seen, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    void End(YOnNotifyParams*)
    {
        // Closing at the first report of a drag would cut it off before the move had been
        // previewed.
        if (++changes < (drag ? 2 : 1))
            return;
        if (!ok)
        {
            gui->Key(*seen, XK_Escape, "\x1b");
            return;
        }
        for (YControl* child : seen->Children)
            if (child->Id == YString("buttonok"))
            {
                const YRectT<int> b = child->GetWindowRect();
                gui->Press(*seen, (b.left + b.right) / 2, (b.top + b.bottom) / 2);
                gui->Release(*seen, (b.left + b.right) / 2, (b.top + b.bottom) / 2);
            }
    }
};
} // namespace

TEST(YColorButtonTest, TheSelectButtonPreviewsEveryChangeAndKeepsItOnlyOnOk)
{
    struct Case
    {
        const char* name;
        bool ok;
        bool drag;
        YColor expected;
        int changes;
    };
    // One report for each change previewed, one more for the ending.
    const Case cases[] = {{"OK keeps the swatch", true, false, YColor(127, 127, 127, 255), 2},
                          {"Escape restores the old colour", false, false, YColor(10, 20, 30, 255), 2},
                          {"a drag in the field, then Escape", false, true, YColor(10, 20, 30, 255), 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The editor's preset bar asks the module for the word list.
        YPresetDataFolders folders;
        YHeadlessWindows gui;
        gui.system->SetModalIdleLimit(200);
        YScreenshotStyle style;
        YDefaultStyleScope scope(&style);
        auto owner = gui.MakeWindow({0, 0}, {200, 100});
        owner->SetStyle(&style);
        // The button is bound to this variable, so previews reach it while the dialog is open.
        // Escape therefore has to write 10, 20, 30 back.
        YColor chosen(10, 20, 30, 255);
        auto* button = new YColorSelectButton(owner.get(), YString("colour"), YValueRef<YColor>(&chosen));
        owner->ShowWindow();
        gui.Tick();
        YChangeCounter counter;
        button->OnChange.AddHandler(&counter, &YChangeCounter::Changed);

        EditorScript script;
        script.gui = &gui;
        script.owner = owner.get();
        script.swatch = 4;
        script.ok = c.ok;
        script.drag = c.drag;
        YOnNotifyEvent start;
        start.AddHandler(&script, &EditorScript::Run);
        // Must be posted before Click, because Click returns only after the dialog has ended. The
        // modal loop takes the event from the queue and calls Run.
        start.Post(YOnNotifyParams{nullptr, nullptr});
        button->Click(0, 0);
        // Delivers what is still queued after the dialog, so that the counter is complete before
        // it is compared.
        YEventProcessor::GetGlobal().ProcessEvents();

        ASSERT_NE(script.seen, nullptr);
        EXPECT_EQ(chosen, c.expected);
        EXPECT_EQ(counter.changes, c.changes);
        // Shows that the script closed the dialog and not the idle limit.
        EXPECT_EQ(gui.system->GetModalTimeouts(), 0);
    }
}

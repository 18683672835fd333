// Tests of the colour editor: swatches, hexadecimal text, what black and greys keep, the mode boxes,
// copy and paste, presets, state, and its picture.
#include "gui/widgets/colors/YColorEditor.h"

#include "core/YClipboard.h"
#include "core/YInProcessClipboard.h"
#include "core/events/YEventProcessor.h"
#include "gui/YPictureChecks.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/widgets/YWidgetTestSupport.h"
#include "gui/widgets/colors/YColorButton.h"
#include "gui/widgets/colors/YColorEditorField.h"
#include "gui/widgets/pickers/YVector2DEditor.h"
#include "gui/widgets/text/YEdit.h"
#include "gui/widgets/values/YTracker.h"
#include "gui/windows/YHeadlessWindows.h"
#include "presets/YPresetTestSupport.h"
#include "support/YTestText.h"
#include "tests/gui/YScreenshotStyle.h"
#include "tests/gui/lists/YListTestSupport.h"
#include "text/streams/YMemoryStream.h"

#include <gtest/gtest.h>

namespace
{
// Builds expected colours with the same conversion the editor's colours are compared against, so
// rounding from HSV to RGB need not be written out by hand. Components must lie in 0 to 255; the
// casts would wrap larger ones.
YColor EditorHSV(int h, int s, int v)
{
    YColor c(0, 0, 0, 255);
    c.FromHSV(uint8_t(h), uint8_t(s), uint8_t(v));
    return c;
}

// The editor's preset bar asks the module for the word list: a module with its data folders.
struct ColorEditorFixture
{
    // Members are built in this order: the data folders and the default style have to be in place
    // before the editor is constructed.
    YPresetDataFolders folders;
    YPaletteStyle style;
    YDefaultStyleScope scope{&style};
    YControl window{nullptr, YString("w")};
    YColorEditor* editor = new YColorEditor(&window, YString("editor"));
    YChangeCounter counter;

    ColorEditorFixture()
    {
        // Clipboard content is shared by the whole process. Clearing it here keeps one test's copy
        // out of the next, but also means that constructing a second fixture wipes what was copied
        // before.
        YClipboard::SetBackend(nullptr);
        YInProcessClipboard::GetGlobal().Clear();
        editor->OnChange.AddHandler(&counter, &YChangeCounter::Changed);
    }
    // Change reports are posted, not called directly. A test has to run the queue before it reads
    // the counter; applied presets are the exception.
    void Deliver() { YEventProcessor::GetGlobal().ProcessEvents(); }
    std::string Hex() const { return YTestText(editor->HexEdit->GetText()); }
    // Reads the components the editor stores beside its colour. Computing them from the RGB value
    // would lose the hue of a grey, which is what the tests look for.
    std::vector<int> HSVComponents() const
    {
        return {editor->Components[YColorEditor::Hue], editor->Components[YColorEditor::Saturation],
                editor->Components[YColorEditor::Value]};
    }
};
} // namespace

TEST(YColorEditorTest, ANewEditorShowsWhiteAndHoldsEightyNineSwatches)
{
    ColorEditorFixture f;
    EXPECT_EQ(f.editor->GetColor(), YColor(255, 255, 255, 255));
    ASSERT_EQ(f.editor->Swatches.size(), 89u);
    EXPECT_EQ(f.editor->Sliders.size(), 7u);
    // In mode 2 the area has hue across and saturation upward, and the bar sets the value.
    EXPECT_EQ(f.editor->Field->Mode, 2);
    EXPECT_FALSE(f.editor->Flags.Get(SaveSubcontrolState));
}

TEST(YColorEditorTest, SwatchesGiveTheirColoursAndReportAChange)
{
    struct Case
    {
        const char* name;
        size_t swatch;
        YColor expected;
    };
    // The palette runs from index 9 to 88, eighty swatches after the first nine, which gives the
    // 89 checked above.
    const Case cases[] = {
        {"grey swatch 4", 4, YColor(127, 127, 127, 255)},
        {"first palette swatch", 9, YColor(255, 0, 0, 255)},
        {"first swatch after the spacer", 19, EditorHSV(0, 127, 255)},
        {"last swatch", 88, EditorHSV(229, 127, 63)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ColorEditorFixture f;
        f.editor->Swatches[c.swatch]->Click(0, 0);
        f.Deliver();
        EXPECT_EQ(f.editor->GetColor(), c.expected);
        EXPECT_EQ(f.counter.changes, 1);
    }
}

TEST(YColorEditorTest, HexadecimalTextSetsTheColourAndShowsAllEightDigits)
{
    // Six digits leave the alpha at FF. Empty text counts as zero for the three colour channels
    // but still gives an opaque alpha, hence 000000FF.
    for (auto [typed, expected, shown] : {std::tuple{"FF0000", YColor(255, 0, 0, 255), "FF0000FF"},
                                          {"FF000080", YColor(255, 0, 0, 128), "FF000080"},
                                          {"", YColor(0, 0, 0, 255), "000000FF"}})
    {
        SCOPED_TRACE(typed);
        ColorEditorFixture f;
        f.editor->ApplyHexText(YString(typed));
        f.Deliver();
        EXPECT_EQ(f.editor->GetColor(), expected);
        EXPECT_EQ(f.Hex(), shown);
        EXPECT_EQ(f.counter.changes, 1);
    }
}

TEST(YColorEditorTest, BlackAndGreysKeepTheHueAndSaturationTheyCannotExpress)
{
    struct Case
    {
        const char* name;
        YColor colour;
        // Only the third entry, the value, is read. Hue and saturation are taken from the editor
        // itself, as the first two entries cannot know what it kept.
        std::vector<int> expected;
    };
    // From hue 100, saturation 200 (the colour below), value 180.
    const Case cases[] = {
        {"black keeps hue and saturation", YColor(0, 0, 0, 255), {0, 0, 0}},
        {"grey keeps the hue", YColor(127, 127, 127, 255), {0, 0, 127}},
        {"white keeps the hue", YColor(255, 255, 255, 255), {0, 0, 255}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ColorEditorFixture f;
        f.editor->SetColor(YValueRef<YColor>(EditorHSV(100, 200, 180)), true);
        // Taken after the start colour went through RGB, where rounding may move hue and
        // saturation slightly away from 100 and 200.
        std::vector<int> expected = f.HSVComponents();
        expected[2] = c.expected[2];
        // The case is recognised by its name, so renaming the black case changes what is expected.
        // Black keeps the saturation; grey and white have a real saturation of 0 and replace the
        // old one.
        if (std::string(c.name) != "black keeps hue and saturation")
            expected[1] = 0;
        f.editor->SetColor(YValueRef<YColor>(c.colour), true);
        EXPECT_EQ(f.HSVComponents(), expected);
        EXPECT_EQ(f.editor->Sliders[YColorEditor::Hue]->GetContent().GetText(),
                  YString::FromPrintf("%d", expected[0]));
        // The field holds its own copy of the hue, which must follow the editor's even where the
        // colour has none.
        EXPECT_EQ(f.editor->Field->Hue, expected[0]);
        EXPECT_EQ(f.counter.changes, 0);
    }
}

TEST(YColorEditorTest, TheComponentTrackersSetTheColourAndReport)
{
    ColorEditorFixture f;
    f.editor->SetColor(YValueRef<YColor>(YColor(10, 200, 30, 255)), true);
    YTracker* red = f.editor->Sliders[YColorEditor::Red];
    EXPECT_EQ(red->Id, YString("Red"));
    // The normalized range 0 to 1 stands for 0 to 255, so 1.0 makes red 255 while green 200 (C8)
    // and blue 30 (1E) stay.
    red->SetNormalizedValue(0, 1.0);
    f.Deliver();
    EXPECT_EQ(f.editor->GetColor(), YColor(255, 200, 30, 255));
    EXPECT_EQ(f.Hex(), "FFC81EFF");
    EXPECT_EQ(f.counter.changes, 1);
    // Value 0 on the EditorHSV trackers gives black and keeps the alpha.
    f.editor->Sliders[YColorEditor::Value]->SetNormalizedValue(0, 0.0);
    f.Deliver();
    EXPECT_EQ(f.editor->GetColor(), YColor(0, 0, 0, 255));
    EXPECT_EQ(f.counter.changes, 2);
}

TEST(YColorEditorTest, TheHueBoxSwitchesTheFieldToModeZeroAndChangesNoColour)
{
    ColorEditorFixture f;
    f.editor->SetColor(YValueRef<YColor>(YColor(10, 200, 30, 255)), true);
    auto* hue = dynamic_cast<YCheckBox*>(f.editor->ModeGroup.GetMembers()[0]);
    ASSERT_NE(hue, nullptr);
    hue->Toggle();
    f.Deliver();
    // Mode 0 puts saturation across and value upward, with the hue in the bar. Switching only
    // rearranges the field, so no report is expected.
    EXPECT_EQ(f.editor->Field->Mode, 0);
    EXPECT_EQ(f.editor->GetColor(), YColor(10, 200, 30, 255));
    EXPECT_EQ(f.counter.changes, 0);
}

TEST(YColorEditorTest, ADragInTheFieldKeepsTheAlphaAndReports)
{
    ColorEditorFixture f;
    f.editor->SetColor(YValueRef<YColor>(YColor(0, 0, 255, 90)), true);
    // No layout runs in this test, so the field gets its size by hand; positions are clamped and
    // mapped against it.
    f.editor->Field->Size = {312, 256};
    // The field follows the mouse only while it is marked as pressed.
    f.editor->Field->Flags.Set(LeftPressed);
    YControlMessage press;
    press.type = YControlMessageType::LeftDown;
    // In mode 2 the top left corner means hue 0 and saturation 255. The value stays as blue left
    // it, so the result is a pure red of that brightness, with the alpha of 90 that the field does
    // not carry.
    press.x = 0;
    press.y = 0;
    f.editor->Field->ProcessMessage(&press);
    f.Deliver();
    const YColor c = f.editor->GetColor();
    EXPECT_EQ(c, YColor(EditorHSV(0, 255, f.editor->Field->Value).red, 0, 0, 90));
    EXPECT_EQ(f.counter.changes, 1);
}

TEST(YColorEditorTest, CopyAndPasteCarryTheColourAsVornaxisColor)
{
    ColorEditorFixture f;
    // Both fixtures must exist before OnCopy, since the constructor of this one clears the
    // clipboard.
    ColorEditorFixture other;
    f.editor->SetColor(YValueRef<YColor>(YColor(255, 128, 0, 255)), true);
    f.editor->OnCopy(nullptr);
    YXmlItem copied;
    YClipboard::GetXml(YString("VornaxisColor"), copied);
    EXPECT_EQ(YTestText(copied.GetName()), "YColor");
    EXPECT_EQ(YTestText(copied.GetText()), "FF8000FF");

    other.editor->OnPaste(nullptr);
    other.Deliver();
    EXPECT_EQ(other.editor->GetColor(), YColor(255, 128, 0, 255));
    EXPECT_EQ(other.counter.changes, 1);
}

TEST(YColorEditorTest, PastingPlainTextOrDataThatIsNoXmlChangesNothing)
{
    ColorEditorFixture f;
    // The text would be a valid colour in the hexadecimal edit. It is ignored because OnPaste
    // takes the colour only from its own clipboard format.
    YClipboard::SetText(YString("FF0000FF"));
    f.editor->OnPaste(nullptr);
    YMemoryStream junk;
    // Now the format is right but the content is bare digits instead of an XML item. Had they been
    // read as a colour, the editor would turn green.
    junk.Write("00FF00FF", 8);
    YClipboard::SetStreamData(YString("VornaxisColor"), junk);
    f.editor->OnPaste(nullptr);
    f.Deliver();
    EXPECT_EQ(f.editor->GetColor(), YColor(255, 255, 255, 255));
    EXPECT_EQ(f.counter.changes, 0);
}

TEST(YColorEditorTest, PresetsKeepTheColourTextAndShowASwatch)
{
    ColorEditorFixture f;
    f.editor->SetColor(YValueRef<YColor>(YColor(1, 2, 3, 4)), true);
    YXmlItem preset(YString("preset"));
    EXPECT_TRUE(f.editor->SavePreset(preset, 0, nullptr, true));
    EXPECT_EQ(YTestText(preset.GetAttribute(YString("value"), YString())), "01020304");

    YContent content;
    EXPECT_TRUE(f.editor->GetPresetContent(preset, content, nullptr));
    ASSERT_NE(content.GetData().image.pointer, nullptr);
    const auto* swatch = static_cast<const YBitmap*>(content.GetData().image.pointer);
    EXPECT_EQ(swatch->GetWidth(), 48);
    EXPECT_EQ(swatch->GetHeight(), 24);
    // The pixel holds the colour with its alpha of 4 unchanged, not blended over a background.
    EXPECT_EQ(swatch->GetPixels()[0], YColor(1, 2, 3, 4));

    ColorEditorFixture other;
    other.editor->Presets.LoadPresetNode(&preset, nullptr);
    EXPECT_EQ(other.editor->GetColor(), YColor(1, 2, 3, 4));
    // Read without Deliver: applying a preset calls the handlers directly instead of posting.
    EXPECT_EQ(other.counter.changes, 1) << "an applied preset reports at once";
}

TEST(YColorEditorTest, StateRestoresTheColourOnlyWithSubcontrolState)
{
    ColorEditorFixture f;
    YXmlItem state(YString("editor"));
    state.SetAttribute(YString("color"), YString("00FF00FF"));
    // The flag is off in a new editor, so the attribute is passed over and white stays.
    f.editor->LoadState(state);
    EXPECT_EQ(f.editor->GetColor(), YColor(255, 255, 255, 255));
    f.editor->Flags.Set(SaveSubcontrolState);
    f.editor->LoadState(state);
    EXPECT_EQ(f.editor->GetColor(), YColor(0, 255, 0, 255));
    YXmlItem saved(YString("editor"));
    EXPECT_TRUE(f.editor->SaveState(saved));
    EXPECT_EQ(YTestText(saved.GetAttribute(YString("color"), YString())), "00FF00FF");
    EXPECT_EQ(f.counter.changes, 0);
}

TEST(YColorEditorTest, ADescriptionBuildsTheEditorWithItsColour)
{
    ColorEditorFixture f;
    YControl parent(nullptr, YString("p"));
    YXmlItem root = YParseXml(R"(<p><coloreditor id="e" color="336699"/><vector2deditor value="0,2"/>
        <colorselectbutton color="FF000080"/></p>)");
    parent.LoadChildrenXml(root, false);
    ASSERT_EQ(parent.Children.size(), 3u);
    auto* editor = dynamic_cast<YColorEditor*>(parent.Children[0]);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetColor(), YColor(0x33, 0x66, 0x99, 255));
    auto* vector = dynamic_cast<YVector2DEditor*>(parent.Children[1]);
    ASSERT_NE(vector, nullptr);
    // The second component of the text, 2, is held to 1.
    EXPECT_EQ(vector->GetVector(), (YVector2DT<double>{0, 1}));
    auto* button = dynamic_cast<YColorSelectButton*>(parent.Children[2]);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetColor(), YColor(255, 0, 0, 128));
}

TEST(YColorEditorTest, TheEditorWindowShowsFieldSwatchesSlidersAndPreview)
{
    YPresetDataFolders folders;
    YHeadlessWindows gui;
    YScreenshotStyle style;
    YDefaultStyleScope scope(&style);
    YWindow window(nullptr, YString("colors"), YString("Select a color"), 1);
    window.SetStyle(&style);
    auto* editor = new YColorEditor(&window, YString("editor"));
    window.SetClientControl(editor);
    editor->SetColor(YValueRef<YColor>(YColor(40, 120, 200, 255)), true);
    window.ShowWindow();
    gui.Tick();
    YShootWindow(gui, window, "color-editor");
    YChangeCounter counter;
    editor->OnChange.AddHandler(&counter, &YChangeCounter::Changed);

    // FF0000 typed into the emptied hexadecimal edit, then Enter.
    const YRectT<int> hex = editor->HexEdit->GetWindowRect();
    // The click gives the edit the keyboard focus, without which the typed keys would not reach
    // it.
    gui.Press(window, hex.left + 5, hex.top + 5);
    gui.Release(window, hex.left + 5, hex.top + 5);
    gui.Pump();
    // The edit still shows 2878C8FF from the start colour; without emptying it the typed digits
    // would be mixed with those.
    editor->HexEdit->SetText(YString());
    for (const char* key : {"F", "F", "0", "0", "0", "0"})
        gui.Key(window, uint32_t(key[0]), key);
    gui.Pump();
    // Enter along the window's focus path.
    YControlMessage enter;
    enter.type = YControlMessageType::KeyDown;
    enter.key = YKeyReturn;
    // A result of 1 means that a control on the focus path used the key.
    EXPECT_EQ(window.DispatchMessage(&enter), 1);
    gui.Tick();
    gui.Tick();
    EXPECT_EQ(editor->GetColor(), YColor(255, 0, 0, 255));
    EXPECT_EQ(YTestText(editor->HexEdit->GetText()), "FF0000FF");
    // Emptying the edit and typing six digits report nothing; the single report comes from Enter.
    EXPECT_EQ(counter.changes, 1);
    const YBitmap shot = YShootWindow(gui, window, "color-editor-red");
    // The preview below the sliders shows the new colour.
    const YRectT<int> preview = editor->GetWindowRect();
    // Three pixels in from the bottom right corner, which lies inside the preview and clear of the
    // edge.
    EXPECT_EQ(shot.GetPixels()[(preview.bottom - 3) * shot.GetWidth() + preview.right - 3],
              YColor(255, 0, 0, 255));
}

TEST(YColorEditorTest, TheSelectWindowShowsThePresetBarAfterTheColoursCopyAndPasteAndItsCopyAndPasteWork)
{
    YPresetDataFolders folders;
    YHeadlessWindows gui;
    YShotStyle shots(gui);
    YClipboard::SetBackend(nullptr);
    YInProcessClipboard::GetGlobal().Clear();
    auto owner = gui.MakeWindow({0, 0}, {200, 100});
    YColor chosen(40, 120, 200, 255);
    auto* button = new YColorSelectButton(owner.get(), YString("colour"), YValueRef<YColor>(&chosen));
    owner->ShowWindow();
    gui.Tick();

    YModalScript script(gui);
    // Armed before Click, which does not return until the dialog is closed; the function runs
    // while it is open.
    script.Arm(
        [&](YControl& window)
        {
            auto* editor = dynamic_cast<YColorEditor*>(&window);
            ASSERT_NE(editor, nullptr);
            std::string ids;
            for (const auto& caption : editor->CaptionButtons)
                ids += YTestText(caption->id) + " ";
            // The comparison depends on case: the lower-case copy and paste are different buttons
            // from Copy and Paste at the end, which belong to the presets.
            EXPECT_EQ(ids,
                      "copy paste Random PresetsButton PresetPrevious PresetNext PresetRandom Copy Paste ");
            YShootDialog(gui, window, "color-editor-preset-bar");

            // Every button of the caption bar is shown whole inside the bar, and none covers another.
            YControl* bar = nullptr;
            for (YControl* child : window.Children)
                if (child->Id == YString("CaptionPanel"))
                    bar = child;
            ASSERT_NE(bar, nullptr);
            const YRectT<int> room = YWindowRectOf(*bar);
            std::vector<YRectT<int>> shown;
            for (YControl* child : bar->Children)
            {
                if (!child->Flags.Get(Visible))
                    continue;
                const YRectT<int> r = YWindowRectOf(*child);
                // Both rectangles are in window coordinates, so they can be compared directly.
                EXPECT_TRUE(r.left >= room.left && r.right <= room.right && r.top >= room.top &&
                            r.bottom <= room.bottom)
                    << YTestText(child->Id);
                // The buttons stand in one row, so only their horizontal extents are compared. The
                // right edge is inclusive: two buttons sharing a single column already overlap.
                for (const YRectT<int>& other : shown)
                    EXPECT_TRUE(r.right < other.left || other.right < r.left) << YTestText(child->Id);
                shown.push_back(r);
            }
            EXPECT_EQ(shown.size(), 9u + 2u)
                << "the nine buttons and the window's minimize and close buttons";
            for (const auto& caption : editor->CaptionButtons)
                EXPECT_NE(caption->shownButton, nullptr) << YTestText(caption->id);

            // The bar's Copy and Paste carry the colour as a preset.
            auto click = [&](const char* id)
            {
                for (const auto& caption : editor->CaptionButtons)
                    if (YTestText(caption->id) == id)
                        caption->Click(nullptr, false);
            };
            click("Copy");
            // Changes the colour to red in between, so that the original can only come back
            // through Paste.
            editor->ApplyHexText(YString("FF0000"));
            click("Paste");
            EXPECT_EQ(editor->GetColor(), YColor(40, 120, 200, 255));
            window.CloseWindow(1);
        });
    button->Click(0, 0);
    YEventProcessor::GetGlobal().ProcessEvents();
    // The checks above sit in the function passed to Arm. If it were not called they would be
    // skipped silently, so this makes that a failure.
    EXPECT_TRUE(script.ran);
    EXPECT_EQ(gui.system->GetModalTimeouts(), 0);
    EXPECT_EQ(chosen, YColor(40, 120, 200, 255));
}

// Tests of the value-control base: binding, the interval, the value menu, the column window, the value
// bar, state and the description.
#include "gui/widgets/values/YControlValue.h"

#include "gui/YPictureChecks.h"
#include "gui/controls/YLayout.h"
#include "gui/controls/YXmlLoader.h"
#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/dialogs/YEditTextDialog.h"
#include "gui/menus/YMenu.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YStatic.h"
#include "gui/widgets/YWidgetTestSupport.h"
#include "gui/widgets/text/YEdit.h"
#include "gui/widgets/values/YValueControlTestSupport.h"
#include "gui/windows/YHeadlessWindows.h"
#include "support/YTestText.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

namespace
{
// Records the column window a modal run at the mouse shows, and presses the button with `press`.
class ColumnWindowSeams : public YControlSeams
{
public:
    // Takes the place of the modal run: it reads the window's contents and returns the chosen
    // result at once, so no user or screen is needed.
    int32_t ShowModalAtMouse(YControl* window) override
    {
        id = YTestText(window->Id);
        // Emptied on each run, because one recorder serves several runs and old columns would
        // otherwise be added to the new ones.
        columns.clear();
        marked.clear();
        for (const auto& layout : window->Layouts)
        {
            std::vector<std::string> column;
            for (YControl* control : layout->GetControls())
            {
                // The cast is unchecked, so it relies on every control in these layouts being a
                // YControlContent, headers included.
                const YContent content = static_cast<YControlContent*>(control)->GetContent();
                column.push_back(YTestText(content.GetText()));
                // Both the bold font and the red colour are required. A text with just one of them
                // is not recorded as marked.
                if (content.GetFont() == uint32_t(YStdFont::Bold) &&
                    content.GetData().colorId == int32_t(YStdColor::Red))
                    marked.push_back(column.back());
            }
            columns.push_back(column);
        }
        return press;
    }
    std::string id;
    std::vector<std::vector<std::string>> columns;
    // The texts shown bold and red.
    std::vector<std::string> marked;
    // The value handed back as the modal result: 0 ends the run without a choice, and 100 plus an
    // item's index chooses that item.
    int32_t press = 0;
};
} // namespace

TEST(YControlValueTest, AControlWithoutValueShowsAnEmptyContentAndIgnoresEditing)
{
    YControl window(nullptr, YString("w"));
    auto* control = new YControlValue(&window, YString("v"), nullptr, 0xFF);
    // Bits 1 to 3 have the mask 0x0E, and 0xFF without them is 0xF1. The two named flags are then
    // expected on top, although the caller passed neither by name.
    EXPECT_EQ(control->GetValueFlags(), 0xF1 | ValueMenuAllowed | TextEntryAllowed); // bits 1 to 3 replaced
    control->Actualise();
    EXPECT_EQ(control->GetContent().GetTextFlags(), 24);
    // These five calls run with no value bound. They must return without touching one, and the
    // getters below confirm that neither a menu nor a dialog was created.
    control->StepValue(3, 0);
    control->SetNormalizedValue(0, 0.5);
    control->CycleValue(1);
    control->ShowValueMenu();
    control->EditAsText(0);
    EXPECT_FALSE(control->HasValueMenu());
    EXPECT_EQ(control->GetValueMenu(), nullptr);
    EXPECT_EQ(control->GetTextEntryDialog(), nullptr);

    double number = 2.5;
    // Passing true hands the value object to the control, which the OwnsValue flag records. The
    // double it points to stays a local of the test.
    control->SetValue(new YValueDouble(&number, 0.0, 10.0), true);
    EXPECT_TRUE(control->HasValueFlag(OwnsValue));
    EXPECT_EQ(YTestText(control->GetContent().GetText()), "2.5000");
    // The text flags go from 24 without a value to 25 with one, so bit 0 is what binding a value
    // adds.
    EXPECT_EQ(control->GetContent().GetTextFlags(), 25);
}

TEST(YControlValueTest, AnIntervalAboveItselfIsSwappedAnnouncedAndShownLowToHigh)
{
    YControl window(nullptr, YString("w"));
    int low = 5;
    int high = 2;
    YValueInt value(&low, 0, 10);
    YValueInt maximum(&high, 0, 10);
    // The maximum is given first and the main value is still null, so the interval is complete
    // only when SetValue runs.
    auto* control = new YControlValue(&window, YString("v"), nullptr, 0, &maximum, false);
    YChangeCounter changes;
    // Connected before SetValue, because the swap happens inside that call and its announcement
    // would otherwise be missed.
    control->OnChange.AddHandler(&changes, &YChangeCounter::Changed);
    control->SetValue(&value, false);
    // The swap is written through to the variables themselves: 5 and 2 become 2 and 5. Both writes
    // together count as one change.
    EXPECT_EQ(low, 2);
    EXPECT_EQ(high, 5);
    EXPECT_EQ(changes.changes, 1);
    EXPECT_EQ(YTestText(control->GetContent().GetText()), "2 .. 5");
    EXPECT_FALSE(control->HasValueMenu()); // an interval has no menu
}

TEST(YControlValueTest, TypedEntryOfTheMaximumValueAsksForItAndItsOkSetsTheTextAndReplacesTheDialog)
{
    YHeadlessWindows gui;
    auto window = gui.MakeWindow({0, 0}, {200, 40});
    double low = 1.0;
    double high = 4.0;
    YValueDouble value(&low, 0.0, 10.0);
    YValueDouble maximum(&high, 0.0, 10.0);
    auto* control = new YControlValue(window.get(), YString("v"), &value, 0, &maximum, false);
    YChangeCounter changes;
    control->OnChange.AddHandler(&changes, &YChangeCounter::Changed);
    window->ShowWindow();
    gui.Pump();

    // The argument chooses the end of the interval: 1 asks for the maximum, and 0, used further
    // down, for the main value.
    control->EditAsText(1);
    YEditTextDialog* dialog = control->GetTextEntryDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(YTestText(dialog->Editor->GetCaption()), "Enter new maximum value");
    EXPECT_EQ(YTestText(dialog->Editor->GetText()), "4.0000");
    dialog->Editor->SetText(YString("7.5"));
    // Stands for pressing OK. The result has to be in place before the close is posted, and the
    // checks follow without draining events, so the new maximum must be set by the time
    // PostOnClose returns.
    dialog->ModalResult = 1;
    dialog->PostOnClose();
    EXPECT_EQ(high, 7.5);
    EXPECT_EQ(changes.changes, 1);
    EXPECT_EQ(YTestText(control->GetContent().GetText()), "1.0000 .. 7.5000");

    // Text the value cannot read leaves it; the content is rebuilt all the same.
    control->EditAsText(0);
    // A second entry creates another dialog, so the earlier pointer is just compared here and
    // every later access asks the control for its present dialog.
    ASSERT_NE(control->GetTextEntryDialog(), dialog);
    control->GetTextEntryDialog()->Editor->SetText(YString("loud"));
    control->GetTextEntryDialog()->ModalResult = 1;
    control->GetTextEntryDialog()->PostOnClose();
    EXPECT_EQ(low, 1.0);
    // The count rises from 1 to 2 although low kept its 1.0: confirming the dialog raises OnChange
    // even when the text could not be read. Handlers therefore cannot take the event as proof of a
    // new number.
    EXPECT_EQ(changes.changes, 2);
    // Runs whatever is still queued while the window, the values and the counter exist.
    YDrainEvents();
}

TEST(YControlValueTest, ThePopupListMarksTheCurrentItemAndItsChoiceSelectsTheItem)
{
    YHeadlessWindows gui;
    auto window = gui.MakeWindow({0, 0}, {200, 40});
    YNamedItems items(YNamedItems::Numbered(10), 4);
    auto* control = new YControlValue(window.get(), YString("v"), items.value.get());
    YChangeCounter changes;
    control->OnChange.AddHandler(&changes, &YChangeCounter::Changed);
    window->ShowWindow();
    gui.Pump();

    control->ShowValueMenu();
    YMenu* menu = control->GetValueMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->GetItemCount(), 10);
    EXPECT_EQ(menu->ColumnCount, 1);
    EXPECT_EQ(menu->GetItem(4)->Content.GetFont(), uint32_t(YStdFont::Bold));
    EXPECT_EQ(menu->GetItem(4)->Content.GetData().colorId, int32_t(YStdColor::Red));
    // A neighbouring item is checked as well, so a menu that made every item bold would fail.
    EXPECT_NE(menu->GetItem(3)->Content.GetFont(), uint32_t(YStdFont::Bold));

    menu->SetCurrentItem(7, false);
    menu->ExecuteCurrentItem();
    // The choice is checked after the queue has been drained. Reading the index straight after
    // ExecuteCurrentItem would depend on when the menu's events are handled.
    YDrainEvents();
    EXPECT_EQ(items.index, 7);
    EXPECT_EQ(changes.changes, 1);

    // Closing without a choice changes nothing; a new menu replaces the old one.
    control->ShowValueMenu();
    YMenu* second = control->GetValueMenu();
    EXPECT_NE(second, nullptr);
    // Escape closes the second menu. Item 7 stays chosen and the change count stays at 1 from the
    // first menu.
    YSendValueMessage(*second, YControlMessageType::KeyDown, 0, 0, 0, YKeyEscape);
    YDrainEvents();
    EXPECT_EQ(items.index, 7);
    EXPECT_EQ(changes.changes, 1);
}

TEST(YControlValueTest, ThePopupListGetsAColumnPer32ItemsAbove32)
{
    struct Case
    {
        int items;
        int columns;
    };
    // The counts follow whole division by 32: 70 / 32 gives 2 and 100 / 32 gives 3, where rounding
    // up would give 3 and 4. At 32 items there is one column.
    for (const Case& c : {Case{32, 1}, Case{70, 2}, Case{100, 3}})
    {
        SCOPED_TRACE(c.items);
        YHeadlessWindows gui;
        auto window = gui.MakeWindow({0, 0}, {200, 40});
        YNamedItems items(YNamedItems::Numbered(c.items));
        auto* control = new YControlValue(window.get(), YString("v"), items.value.get());
        control->ShowValueMenu();
        // Even 100 numbered items open the pop-up menu, so length alone does not lead to the
        // column window tested below.
        ASSERT_NE(control->GetValueMenu(), nullptr);
        EXPECT_EQ(control->GetValueMenu()->ColumnCount, c.columns);
    }
}

TEST(YControlValueTest, TwentyFiveItemsWithRunsOfFirstWordsBuildTheColumnWindow)
{
    // The indexes matter below: the five Filter items are 0 to 4, the nine Drive items 5 to 13 and
    // the eleven single words 14 to 24, 25 in all.
    std::vector<std::string> texts = {"Filter A", "Filter B", "Filter C", "Filter D", "Filter E"};
    for (int i = 1; i <= 9; ++i)
        texts.push_back("Drive " + std::to_string(i));
    for (const char* word :
         {"Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta", "Eta", "Theta", "Iota", "Kappa", "Lambda"})
        texts.push_back(word);
    YNamedItems items(texts, 14); // "Alpha"
    YControl window(nullptr, YString("w"));
    auto* control = new YControlValue(&window, YString("pick"), items.value.get());

    ColumnWindowSeams seams;
    seams.press = 100 + 7; // "Drive 3"
    // The seams are global and point to a local object, so they are set just around the call and
    // cleared before anything else runs.
    YSetControlSeams(&seams);
    control->ShowValueMenu();
    YSetControlSeams(nullptr);
    // The current item is marked as in the pop-up list: bold and red.
    EXPECT_EQ(seams.marked, (std::vector<std::string>{"Alpha"}));

    // No menu exists, which shows that this list took the column window instead of the pop-up
    // list.
    EXPECT_EQ(control->GetValueMenu(), nullptr);
    EXPECT_EQ(seams.id, "Menupick");
    ASSERT_EQ(seams.columns.size(), 3u);
    // A run of items sharing a first word becomes a column headed by that word, and the items
    // below lose it: "Filter A" is shown as "A".
    EXPECT_EQ(seams.columns[0], (std::vector<std::string>{"Filter", "A", "B", "C", "D", "E"}));
    EXPECT_EQ(seams.columns[1],
              (std::vector<std::string>{"Drive", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    // The words without a shared first word get a blank header of one space, followed by the
    // eleven words, which makes 12 entries.
    EXPECT_EQ(seams.columns[2].front(), " ");
    EXPECT_EQ(seams.columns[2].size(), 12u);
    EXPECT_EQ(seams.columns[2][1], "Alpha");
    EXPECT_EQ(items.index, 7);

    // The headless run ends without a button: nothing changes. The mark follows the choice.
    YSetControlSeams(&seams);
    // With a result of 0 the index stays 7 from the first run. That item is "Drive 3", shown in
    // its column as "3", so the mark is expected on the shortened text.
    seams.press = 0;
    control->ShowValueMenu();
    YSetControlSeams(nullptr);
    EXPECT_EQ(items.index, 7);
    EXPECT_EQ(seams.marked, (std::vector<std::string>{"3"}));
}

TEST(YControlValueTest, TheColumnWindowOnTheScreenShowsTheCurrentItemInRedAndItsButtonsChoose)
{
    YHeadlessWindows gui;
    YShotStyle shots(gui);
    // Twenty items this time: 0 to 4 are Filter, 5 to 13 are Drive, 14 is "Alpha" and 15 is
    // "Beta". Twenty with such runs are enough for the column window.
    std::vector<std::string> texts = {"Filter A", "Filter B", "Filter C", "Filter D", "Filter E"};
    for (int i = 1; i <= 9; ++i)
        texts.push_back("Drive " + std::to_string(i));
    for (const char* word : {"Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta"})
        texts.push_back(word);
    YNamedItems items(texts, 7); // "Drive 3"
    auto owner = gui.MakeWindow({0, 0}, {200, 60});
    auto* control = new YControlValue(owner.get(), YString("pick"), items.value.get());
    control->Size = {120, 30};
    owner->ShowWindow();
    gui.Tick();
    YChangeCounter changes;
    control->OnChange.AddHandler(&changes, &YChangeCounter::Changed);

    // Pixels of a strong red inside a control's rectangle of the picture.
    auto reds = [](const YBitmap& shot, const YControl& c)
    {
        int count = 0;
        // The right and bottom edges are counted as part of the rectangle, so they are clamped to
        // the last pixel, width or height minus 1. Without the clamping, a control reaching past
        // the picture would read outside the pixel array.
        const YRectT<int> r = YWindowRectOf(c);
        for (int y = std::max(r.top, 0); y <= std::min(r.bottom, shot.GetHeight() - 1); ++y)
            for (int x = std::max(r.left, 0); x <= std::min(r.right, shot.GetWidth() - 1); ++x)
            {
                const YColor p = shot.GetPixels()[y * shot.GetWidth() + x];
                // Red must be above 150 with green and blue both below 90, so white, grey and
                // black pixels do not count.
                count += p.red > 150 && p.green < 90 && p.blue < 90 ? 1 : 0;
            }
        return count;
    };
    YModalScript script(gui);
    // Armed before ShowValueMenu, because the lambda has to act while the window is up. It takes
    // the picture first and clicks last, so the picture shows the state before the choice.
    script.Arm(
        [&](YControl& window)
        {
            EXPECT_EQ(YTestText(window.Id), "Menupick");
            const YBitmap shot = YShootDialog(gui, window, "value-column-window");
            YControl* current = nullptr;
            YControl* chosen = nullptr;
            for (YControl* child : window.Children)
            {
                // Each item's button carries the item's index as its id: "7" is the current item
                // and "15" the one to click. All other buttons must show no red at all.
                if (child->Id == YString("7"))
                    current = child;
                else if (child->Id == YString("15"))
                    chosen = child;
                else if (dynamic_cast<YButton*>(child) != nullptr)
                {
                    EXPECT_EQ(reds(shot, *child), 0) << YTestText(child->Id);
                }
            }
            ASSERT_NE(current, nullptr);
            ASSERT_NE(chosen, nullptr);
            // More than five pixels are asked for instead of an exact count, which would depend on
            // how the text is drawn.
            EXPECT_GT(reds(shot, *current), 5) << "the current item's text is red";
            EXPECT_EQ(reds(shot, *chosen), 0);
            script.Click(*chosen);
        });
    control->ShowValueMenu();
    YDrainEvents();
    EXPECT_TRUE(script.ran);
    // No timeout may have been counted, so the modal run ended through the click and not by
    // running out of time.
    EXPECT_EQ(gui.system->GetModalTimeouts(), 0);
    EXPECT_EQ(items.index, 15); // "Beta"
    EXPECT_EQ(changes.changes, 1);
}

TEST(YControlValueTest, AWordFollowedByALowerCaseLetterStaysWholeUnderItsHeader)
{
    // Five Mode items and fifteen single words make 20, the same count as in the list above that
    // opens the column window.
    std::vector<std::string> texts = {"Mode Alpha", "Mode alpha", "Mode 3", "Mode Beta", "Mode Gamma"};
    for (int i = 0; i < 15; ++i)
        texts.push_back("Word" + std::to_string(i));
    YNamedItems items(texts);
    YControl window(nullptr, YString("w"));
    auto* control = new YControlValue(&window, YString("m"), items.value.get());
    ColumnWindowSeams seams;
    YSetControlSeams(&seams);
    control->ShowValueMenu();
    YSetControlSeams(nullptr);
    ASSERT_FALSE(seams.columns.empty());
    // The header word is cut off before a capital or a digit, so "Mode 3" becomes "3". Before the
    // lower-case "alpha" it stays, which also keeps that item distinct from "Alpha".
    EXPECT_EQ(seams.columns[0],
              (std::vector<std::string>{"Mode", "Alpha", "Mode alpha", "3", "Beta", "Gamma"}));
}

TEST(YControlValueTest, TheValueBarFillsItsShareOfTheClientWidthBlendedByItsOpacity)
{
    YPaletteStyle style;
    style.palette[1] = YColor(255, 255, 255, 255);
    YControl window(nullptr, YString("w"));
    window.ControlType = int32_t(YControlType::Empty);
    double number = 0.5;
    YValueDouble value(&number, 0.0, 1.0);
    auto* control = new YControlValue(&window, YString("v"), &value);
    control->ControlType = int32_t(YControlType::Empty);
    control->SetValueBarOpacity(255);
    // Half of 11 pixels is 5.5, and six are filled: columns 0 to 5 in both rows. At opacity 255
    // they have the full white of palette entry 1.
    const YBitmap full = YPaintControl(*control, style, {11, 2}, "value-bar-full");
    EXPECT_EQ(YPictureGrid(full, {{'#', YColor(255, 255, 255)}, {'.', YColor(0, 0, 0)}}),
              (std::vector<std::string>{"######.....", "######....."}));

    control->SetValueBarOpacity(50);
    const YBitmap faint = YPaintControl(*control, style, {11, 2}, "value-bar-faint");
    const YColor p = faint.GetPixels()[0];
    EXPECT_NEAR(p.red, 50, 1); // 50 x 256 / 256 of white over black
    // Pixel 6 is the first one past the bar, so it must remain black whatever the opacity.
    EXPECT_EQ(faint.GetPixels()[6].red, 0);
}

TEST(YControlValueTest, StateKeepsBothValuesAndSelectedWinsOverTheValuesAttribute)
{
    YControl window(nullptr, YString("w"));
    int low = 3;
    int high = 7;
    YValueInt value(&low, 0, 10);
    // The names serve as attribute names in the saved state, so each value needs one to be found
    // again.
    value.SetName(YString("low"));
    YValueInt maximum(&high, 0, 10);
    maximum.SetName(YString("high"));
    auto* control = new YControlValue(&window, YString("v"), &value, 0, &maximum, false);
    YXmlItem state;
    EXPECT_TRUE(control->SaveState(state));
    EXPECT_EQ(YTestText(state.GetAttribute(YString("low"), YString())), "3");
    // The main value is an attribute of the item itself, while the maximum sits in a sub-item
    // "MaxValue" under its own name. Asserted because the next line dereferences the result.
    ASSERT_NE(state.FindSubItem(YString("MaxValue")), nullptr);
    EXPECT_EQ(YTestText(state.FindSubItem(YString("MaxValue"))->GetAttribute(YString("high"), YString())),
              "7");

    // Both variables are moved away from the saved 3 and 7, so the checks cannot pass unless
    // LoadState writes them. 0 and 10 also keep the interval in order.
    low = 0;
    high = 10;
    control->LoadState(state);
    EXPECT_EQ(low, 3);
    EXPECT_EQ(high, 7);

    YNamedItems items(YNamedItems::Numbered(6));
    items.value->SetName(YString("pick"));
    auto* list = new YControlValue(&window, YString("l"), items.value.get());
    YXmlItem chosen;
    // The two attributes disagree on purpose: the text names item 1 and "selected" says 3. Index 3
    // and the text "Item3" show which one is followed.
    chosen.SetAttribute(YString("pick"), YString("Item1"));
    chosen.SetAttributeInt(YString("selected"), 3);
    list->LoadState(chosen);
    EXPECT_EQ(items.index, 3);
    EXPECT_EQ(YTestText(list->GetContent().GetText()), "Item3");
}

TEST(YControlValueTest, TheLoaderBuildsEachValueControlWithItsOwnedValue)
{
    struct Case
    {
        const char* element;
        YControlType type;
    };
    // The element name does not always match the type: "valuebutton" builds a control of type
    // Edit.
    const Case cases[] = {{"knob", YControlType::Knob},
                          {"rotator", YControlType::Rotator},
                          {"valuebutton", YControlType::Edit},
                          {"switcher", YControlType::Switcher},
                          {"tracker", YControlType::Tracker}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.element);
        YControl parent(nullptr, YString("p"));
        // The control element is wrapped in a root, because LoadChildrenXml builds controls from
        // the children of the item it is given.
        YXmlItem item = YParseXml(std::string("<root><") + c.element +
                                  " id=\"x\"><value type=\"int\" min=\"0\" max=\"9\" value=\"4\"/></" +
                                  c.element + "></root>");
        parent.LoadChildrenXml(item, false);
        // Exactly one child is required before Children[0] is read, since indexing an empty list
        // would be undefined.
        ASSERT_EQ(parent.Children.size(), 1u);
        auto* control = dynamic_cast<YControlValue*>(parent.Children[0]);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->ControlType, int32_t(c.type));
        ASSERT_NE(control->GetValue(), nullptr);
        // The value came from the nested element and no code in the test holds it, so the control
        // has to be its owner.
        EXPECT_TRUE(control->HasValueFlag(OwnsValue));
        EXPECT_EQ(YTestText(control->GetContent().GetText()), "4");
    }
}

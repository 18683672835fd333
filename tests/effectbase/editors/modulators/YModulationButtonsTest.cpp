// Tests of the multiparameter and arpeggiator buttons: rows, captions ("M " and the slot, the name,
// "REC"), the value or the switch by mode, and what a click opens.
#include "effectbase/YEffectBaseTestSupport.h"
#include "effectbase/editors/YEditorHelpSupport.h"
#include "effectbase/editors/modulators/YArpEditor.h"
#include "effectbase/modulation/YArp.h"
#include "effectbase/modulation/YMultiParameter.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/help/YDocumentationContext.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/values/YValueButton.h"
#include "gui/windows/YHeadlessWindows.h"
#include "support/YTemporaryFolder.h"
#include "support/YTestText.h"
#include "tests/gui/YFindControl.h"
#include "text/YControlVocabulary.h"
#include "text/streams/YMemoryStream.h"
#include "values/YValue.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// These tests drive the multiparameter and arpeggiator buttons of a configured plugin without a
// real screen. Most build the buttons straight into a bare container, change fields of the model
// or call the click handlers, and read back captions, visibility and values; two open the whole
// editor for its help and documentation texts. The plugin is the shared state: its arrays of
// buttons, knobs and switches can be read once the matching create call has filled them. The
// derived plugin makes its arpeggiator in the constructor, so one exists before SetUp configures
// the plugin.
class ArpButtonPlugin : public YTestEffectPlugin
{
public:
    ArpButtonPlugin() { CreateArp(); }
    using YTestEffectPlugin::UpdateMultiParameterButtons;
    using YTestEffectPlugin::UpdateMultiParameterControls;
};

class YModulationButtonsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        facade = YMakeTestPlugin<ArpButtonPlugin>();
        // A fatal failure in SetUp keeps googletest from running the test body, so no test reaches
        // Plugin() with a null facade.
        ASSERT_NE(facade, nullptr);
        YConfigure(*facade);
    }
    ArpButtonPlugin& Plugin() { return static_cast<ArpButtonPlugin&>(facade->GetPlugin()); }
    // Reads the plugin's own array, not the panel's children, so CreateMultiParameterButtons must
    // have run first; i counts slots from 0.
    YButton* Button(int32_t i) { return static_cast<YButton*>(Plugin().MultiParameterButtons[i]); }
    std::string Caption(int32_t i) { return YTestText(Button(i)->GetContent().GetText()); }

    YEffectBaseConfiguration configuration;
    YHeadlessWindows gui;
    std::unique_ptr<YEffectPluginFacade> facade;
    // Members are destroyed in reverse order: the window that parents the panels goes first, then
    // the plugin, then the headless windows.
    YControl window{nullptr, YString("w")};
};
} // namespace

TEST_F(YModulationButtonsTest, CaptionsShowTheSlotTheNameOrTheRecording)
{
    auto* panel = new YContainer(&window, YString("MultiParameters"));
    Plugin().CreateMultiParameterButtons(panel, 2);
    ASSERT_EQ(Plugin().MultiParameters.GetCount(), 4);
    // Four buttons at two per row make two row layouts.
    EXPECT_EQ(panel->Layouts.size(), 2u);
    // Ids count from 0 but captions from 1, so the button "multiparam3" is the one that reads "M
    // 4".
    EXPECT_EQ(YTestText(Button(3)->Id), "multiparam3");
    Plugin().MultiParameters[1]->Name = YString("Sweep");
    Plugin().MultiParameters[0]->Recording = true;
    Plugin().MultiParameters[3]->Mode = Adapter::YMultiParameterMode::Switch;
    // The three fields above were written directly, which tells the buttons nothing; this call
    // makes them read the model again.
    Plugin().UpdateMultiParameterButtons();
    // Recording wins over the slot caption, a name replaces it, and a slot with neither shows its
    // index plus one. Switch mode, set on the last slot, leaves the caption alone.
    const char* captions[] = {"REC", "Sweep", "M 3", "M 4"};
    for (int32_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(Caption(i), captions[i]) << i;
        // The recording one is drawn highlighted: its text takes the style's shape colour.
        EXPECT_EQ(Button(i)->GetContent().GetData().colorId,
                  int32_t(i == 0 ? YStdColor::Shape : YStdColor::Text))
            << i;
        EXPECT_EQ(Button(i)->GetContent().GetTextFlags(), 24) << i;
    }
    // Each slot has both a value control and a switch, and the mode only decides which one is
    // visible: slot 2 keeps the default mode, slot 3 was put in Switch mode.
    for (int32_t i : {2, 3})
    {
        auto* value = static_cast<YControl*>(Plugin().MultiParameterKnobs[i]);
        auto* toggle = static_cast<YControl*>(Plugin().MultiParameterSwitches[i]);
        EXPECT_EQ(value->Flags.Get(Visible), i == 2) << i;
        EXPECT_EQ(toggle->Flags.Get(Visible), i == 3) << i;
    }

    // A click on the recording button ends the learning: "REC" goes and no window opens.
    YOnClickParams click;
    // The handler learns the slot from the sender, so this one click can be reused for the second
    // press below.
    click.sender = Button(0);
    Plugin().OnMultiParameterButtonClicked(&click);
    EXPECT_FALSE(Plugin().MultiParameters[0]->Recording);
    // No update is called by the test here, so the end of learning has to refresh the caption and
    // its colour by itself.
    EXPECT_EQ(Caption(0), "M 1");
    EXPECT_EQ(Button(0)->GetContent().GetData().colorId, int32_t(YStdColor::Text));
    // The next click opens the window, the one after closes it.
    Plugin().OnMultiParameterButtonClicked(&click);
    // A null result stands for the closing of the window that the click above opened.
    EXPECT_EQ(Plugin().OpenMultiParameterEditor(0, true), nullptr);
}

TEST_F(YModulationButtonsTest, APressOfASwitchShowsOnBothSwitchButtonsOfItsSlot)
{
    auto* panel = new YContainer(&window, YString("MultiParameters"));
    Plugin().CreateMultiParameterButtons(panel, 4);
    Adapter::YMultiParameter& m = *Plugin().MultiParameters[3];
    m.Mode = Adapter::YMultiParameterMode::Switch;
    // 0.3 lies between the ends of the range and counts as off, as the first press below has to
    // switch the slot on.
    m.Value.number.value = 0.3;
    // The easy screen's switch of the slot, as its panel builds it.
    auto* easy = new YButton(&window, YString("Switch"), YContent(YString("Easy"), 24));
    easy->SetSwitched(m.IsSwitchShownOn());
    // The click handler finds the second switch through this array; without the entry the easy
    // button would keep its first state.
    Plugin().MultiParameterEasySwitches[3] = easy;
    auto* toggle = static_cast<YButton*>(Plugin().MultiParameterSwitches[3]);
    // Pressed from the editor's switch, then from the easy screen's: both follow each press.
    for (bool on : {true, false, true})
    {
        // The handler takes the slot and not the pressed control, so a press from either place
        // takes this same path and must update both buttons.
        Plugin().OnMultiParameterSwitchClick(3);
        EXPECT_EQ(m.IsSwitchShownOn(), on);
        EXPECT_EQ(toggle->IsSwitched(), on);
        EXPECT_EQ(easy->IsSwitched(), on);
    }
}

TEST_F(YModulationButtonsTest, TheArpButtonOpensItsWindowAndItsBoxSwitchesTheArpeggiator)
{
    auto* panel = new YContainer(&window, YString("LFOs"));
    Plugin().CreateArpButtons(panel);
    ASSERT_EQ(panel->Children.size(), 1u);
    YControl* button = panel->Children[0];
    EXPECT_EQ(YTestText(button->Id), "Arp");
    // A null click is enough here, since with a single arpeggiator there is no slot to look up
    // from a sender.
    Plugin().OnArpButtonClick(nullptr);
    // With true the call closes the window that the click has just opened, and gives back null.
    EXPECT_EQ(Plugin().OpenArpEditor(true), nullptr);
    // The dynamic cast turns both a missing control and one of another type into null, so the
    // single assertion below covers both.
    auto* box = dynamic_cast<YCheckBox*>(YFindControlById(button, "Enable"));
    ASSERT_NE(box, nullptr);
    box->Toggle();
    EXPECT_TRUE(Plugin().Arp->IsEnabled());
    // EnabledCopy is a second record of the switch and has to move together with the parameter.
    EXPECT_EQ(Plugin().Arp->EnabledCopy, 1);
}

TEST_F(YModulationButtonsTest, TheArpButtonsBoxFollowsTheSwitchInTheArpeggiatorsWindowAndALoad)
{
    auto* panel = new YContainer(&window, YString("LFOs"));
    Plugin().CreateArpButtons(panel);
    ASSERT_EQ(panel->Children.size(), 1u);
    auto* box = dynamic_cast<YCheckBox*>(YFindControlById(panel->Children[0], "Enable"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetStateValue(), 0);
    // With false the call gives back the open editor, which the test needs to reach its switch.
    auto* editor = dynamic_cast<YArpEditor*>(Plugin().OpenArpEditor(false));
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->EnableButton, nullptr);
    for (bool on : {true, false, true})
    {
        // The press is made in the arpeggiator's window while the box belongs to the button, so a
        // match shows that the change travels from one to the other.
        editor->EnableButton->Click(editor, on);
        EXPECT_EQ(Plugin().Arp->IsEnabled(), on);
        EXPECT_EQ(box->GetStateValue(), on ? 1 : 0) << on;
    }
    // A stored state that switches the arpeggiator off shows in the box as well.
    YXmlItem item("Arp");
    YStoreContext storing{1, &item};
    // Off is written into the item, then the live value is turned on again, so that the load has
    // something to change. The box still shows on from the last pass of the loop; only the load
    // can bring it to 0.
    Plugin().Arp->Enabled.boolean.value = false;
    Plugin().Arp->Store(storing, true);
    Plugin().Arp->Enabled.boolean.value = true;
    // The first member of the context picks the direction: 1 above writes the item, 0 here reads
    // it.
    YStoreContext loading{0, &item};
    Plugin().Arp->Store(loading, true);
    EXPECT_EQ(box->GetStateValue(), 0);
    // Closes the window opened above before the fixture is torn down.
    Plugin().OpenArpEditor(true);
}

TEST_F(YModulationButtonsTest, AResetOfTheValueKnobReturnsToTheMultiParametersStoredDefault)
{
    auto* panel = new YContainer(&window, YString("MultiParameters"));
    Adapter::YMultiParameter& multi = *Plugin().MultiParameters[0];
    // The knob is made while the value stands elsewhere than its default.
    multi.Value.number.value = 0.8;
    Plugin().CreateMultiParameterButtons(panel, 2);
    // The default is changed after the knob was built, so the knob can know 0.3 only through the
    // update that follows.
    multi.Value.number.defaultValue = 0.3;
    Plugin().UpdateMultiParameterControls(0);
    auto* knob = static_cast<YControlValue*>(Plugin().MultiParameterKnobs[0]);
    ASSERT_NE(knob, nullptr);
    knob->ResetValuesToDefault();
    // The reset has to reach the multiparameter itself: 0.3 is the new default, while 0.8 would
    // mean that the value was left as it stood.
    EXPECT_DOUBLE_EQ(multi.Value.number.value, 0.3);
}

TEST_F(YModulationButtonsTest, F1OverEveryButtonAndItsSmallControlsOfTheEditorShowsItsHelp)
{
    YShippedDocumentation documentation;
    YShotStyle style(gui);
    // The buttons stand in the right panel, open.
    Plugin().CollapsedRightPanel = false;
    // The order matters: the editor is created, then its view opened, then sized, and the controls
    // are looked up only after that.
    ASSERT_TRUE(facade->CreateEditor());
    ASSERT_NE(facade->OpenEditorView(), 0u);
    facade->ResizeEditor(1000, 640);
    YControl* editor = Plugin().editorControl;
    ASSERT_NE(editor, nullptr);
    gui.Tick();

    struct Case
    {
        const char* button;
        // Inner ids such as "Menu" repeat from button to button, so they are searched inside their
        // own button and not in the whole editor.
        const char* inner; // a control inside the button, or null for the button itself
        std::string help;
    };
    const Case cases[] = {
        {"multiparam0", nullptr, YShippedDocumentation::Text("F_MultiParameterButton")},
        {"multiparam1", "Menu", YShippedDocumentation::Text("F_MultiParameterSmartLearn")},
        {"lfo0", nullptr, YShippedDocumentation::Text("F_ModulatorButton")},
        {"lfo1", "Menu", YShippedDocumentation::Text("F_ModulatorSmartLearn")},
        {"Arp", nullptr, YShippedDocumentation::Text("F_ArpButton")},
        {"Arp", "Randomize",
         "<name><img icon=Randomize> Randomize button</name> generates random arpeggiator settings."},
        {"LFOMenu", nullptr,
         "<name><img icon=process> button</name> displays additional menu containing features for modulator "
         "presets and randomization."},
    };
    for (const Case& c : cases)
    {
        // The trace names the button and inner control in a failure message, as the assertions are
        // the same for every case.
        SCOPED_TRACE(std::string(c.button) + " " + (c.inner != nullptr ? c.inner : ""));
        YControl* button = YFindControlById(editor, c.button);
        ASSERT_NE(button, nullptr);
        YControl* control = c.inner != nullptr ? YFindControlById(button, c.inner) : button;
        ASSERT_NE(control, nullptr);
        // A button is asked where none of its small controls lies.
        EXPECT_NE(YHelpUnderF1(gui, *control, YOwnPointOf(*control)).find(c.help), std::string::npos);
    }
    // The documentation describes each family once, at its first button.
    for (const char* id : {"multiparam0", "lfo0", "Arp"})
        EXPECT_TRUE(YFindControlById(editor, id)->Flags.Get(Documented)) << id;
    // The second button of a family still answers F1, as the cases above show, but stays out of
    // the documentation.
    for (const char* id : {"multiparam1", "lfo1"})
        EXPECT_FALSE(YFindControlById(editor, id)->Flags.Get(Documented)) << id;
    YShootDialog(gui, *editor->Window, "effectbase-modulation-buttons");
}

TEST_F(YModulationButtonsTest, TheValueButtonShowsTheMultiParametersOwnText)
{
    auto* panel = new YContainer(&window, YString("MultiParameters"));
    Plugin().CreateMultiParameterButtons(panel, 2);
    Adapter::YMultiParameter& m = *Plugin().MultiParameters[0];
    auto* value = static_cast<YValueButton*>(Plugin().MultiParameterKnobs[0]);
    struct Case
    {
        const char* name;
        Adapter::YMultiParameterMode mode;
        Adapter::YMultiParameterValueMode valueMode;
    };
    // Percents in the normal mode, the bank number in the banks mode, the first target's own text.
    for (const Case c :
         {Case{"percent", Adapter::YMultiParameterMode::Normal, Adapter::YMultiParameterValueMode::Percents},
          Case{"bank", Adapter::YMultiParameterMode::Banks, Adapter::YMultiParameterValueMode::Percents},
          Case{"target", Adapter::YMultiParameterMode::Normal,
               Adapter::YMultiParameterValueMode::ByFirstParameter}})
    {
        SCOPED_TRACE(c.name);
        m.Mode = c.mode;
        m.ValueMode = c.valueMode;
        m.Value.number.value = 0.25;
        // Nothing is refreshed between setting the fields and reading the text, so the button has
        // to ask the multiparameter for its text on each read.
        EXPECT_EQ(YTestText(value->GetValue()->GetText()), YTestText(m.ValueToText(0.25)));
    }
    // The bank text is not the percentage a plain percent value would show.
    m.Mode = Adapter::YMultiParameterMode::Banks;
    // The loop ended in the first target's mode, so the value mode is set back to percents; only
    // the banks mode then sets this text apart from a percentage.
    m.ValueMode = Adapter::YMultiParameterValueMode::Percents;
    // Four banks are numbered 1 to 4 over the range 0 to 1, so 0.25 reads as 1 + 0.25 * 3 = 1.75.
    EXPECT_EQ(YTestText(value->GetValue()->GetText()), "1.75");
    // Typed text goes through the multiparameter: bank 3 of 4 is the value 2/3.
    value->GetValue()->SetText(YString("3"));
    // The way back inverts that formula: (3 - 1) / (4 - 1) = 2/3, compared with a small tolerance
    // because the fraction is not exact in binary.
    EXPECT_NEAR(m.Value.number.value, 2.0 / 3.0, 1e-9);
}

TEST_F(YModulationButtonsTest, TheArpsRandomizeButtonGivesTheArpeggiatorNewSettings)
{
    YShippedDocumentation data;
    auto* panel = new YContainer(&window, YString("LFOs"));
    Plugin().CreateArpButtons(panel);
    auto* randomize = static_cast<YButton*>(YFindControlById(panel, "Randomize"));
    ASSERT_NE(randomize, nullptr);
    EXPECT_EQ(randomize->Parent, YFindControlById(panel, "Arp"));
    EXPECT_EQ(randomize->MinimalClientSize.x, 24);
    // The operand of sizeof is not evaluated, so this only takes the size of the type. NoteMatrix
    // must stay a true array: with a pointer the copy and the comparison would cover just a few
    // bytes.
    uint8_t before[sizeof Plugin().Arp->NoteMatrix];
    std::memcpy(before, Plugin().Arp->NoteMatrix, sizeof before);
    YOnClickParams click;
    click.sender = randomize;
    click.control = randomize;
    randomize->OnClick.Call(click);
    EXPECT_NE(std::memcmp(before, Plugin().Arp->NoteMatrix, sizeof before), 0)
        << "without presets the matrices are drawn at random";
}

TEST_F(YModulationButtonsTest, TheEditorsPageDescribesEachButtonFamilyOnceWithItsDocumentationText)
{
    YShippedDocumentation documentation;
    YShotStyle style(gui);
    // This wait is a static setting shared by all documentation contexts, so it is put back after
    // the page is generated.
    YDocumentationContext::SettleMilliseconds = 0;
    Plugin().CollapsedRightPanel = false;
    ASSERT_TRUE(facade->CreateEditor());
    ASSERT_NE(facade->OpenEditorView(), 0u);
    facade->ResizeEditor(1000, 640);
    gui.Tick();
    // The page is declared outside the block below because its bytes are read after the context
    // and the images folder are gone.
    YMemoryStream page;
    {
        YDocumentationContext context(&page);
        YTemporaryFolder images;
        context.imagesFolder = YString::FromUTF8(images.Path().c_str());
        facade->GetEditorWindow()->GenerateDocText(&context);
    }
    YDocumentationContext::SettleMilliseconds = 2500;
    // The length is passed explicitly, so the text does not depend on a closing zero in the
    // stream.
    const std::string text(static_cast<const char*>(page.GetData()), size_t(page.GetSize()));
    auto count = [&](const std::string& part)
    {
        int n = 0;
        // The search resumes one character after each hit, so even overlapping matches would be
        // counted.
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    };
    // A phrase of each family's text: its first button documents it, once.
    for (const char* phrase :
         {"shows the name of a multiparameter", "opens or closes the settings window of a modulator",
          "opens or closes the arpeggiator window"})
        EXPECT_EQ(count(phrase), 1) << phrase;
}

// The "Arp" button's box switches the arpeggiator while no block runs, and the open window of the
// arpeggiator, whose switch shows the same state, is drawn again.
TEST_F(YModulationButtonsTest, TheArpButtonsBoxRepaintsTheOpenArpeggiatorWindow)
{
    auto* panel = new YContainer(&window, YString("LFOs"));
    Plugin().CreateArpButtons(panel);
    auto* box = dynamic_cast<YCheckBox*>(YFindControlById(panel->Children[0], "Enable"));
    ASSERT_NE(box, nullptr);
    auto* editor = dynamic_cast<YArpEditor*>(Plugin().OpenArpEditor(false));
    ASSERT_NE(editor, nullptr);
    for (bool on : {true, false})
    {
        editor->UpdateNow();
        // The window must be fully drawn before the toggle; otherwise an area left over from
        // earlier could pass for the repaint expected below.
        ASSERT_EQ(editor->PaintingInfo.HasInvalidRect, 0) << on;
        box->Toggle();
        EXPECT_EQ(Plugin().Arp->IsEnabled(), on);
        EXPECT_EQ(editor->EnableButton->GetValue(), on);
        // The toggle alone must have marked the window for drawing, in both directions of the
        // switch.
        EXPECT_EQ(editor->PaintingInfo.HasInvalidRect, 1) << on;
    }
    Plugin().OpenArpEditor(true);
}

// Tests of the easy screen: the selector's entries, the groups of the named multiparameters, the edit
// switch between the two areas, the empty cases and a picture of the easy screen.
#include "effectbase/editors/YActivePresetsPanel.h"

#include "effectbase/YEffectBaseTestSupport.h"
#include "effectbase/modulation/YMultiParameter.h"
#include "effectbase/state/YActivePresets.h"
#include "gui/YPictureChecks.h"
#include "gui/controls/YControlContent.h"
#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/widgets/pickers/YSelector.h"
#include "gui/widgets/values/YKnob.h"
#include "gui/windows/YHeadlessWindows.h"
#include "plugin/YAudioPluginConfiguration.h"
#include "support/YTestText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
class YActivePresetsPanelTest : public YConfiguredPluginTest
{
protected:
    void SetUp() override
    {
        YConfiguredPluginTest::SetUp();
        editor = gui.MakeWindow({0, 0}, {500, 400});
        Plugin().editorControl = editor.get();
        Plugin().EasyScreenAvailable = true;
        Plugin().PresetSwitchingEnabled = true;
        Plugin().EditMode = false;
        Plugin().ActivePresetList = {{YString("Pre") + "Warm", YString()}, {YString("PreBright"), YString()}};
    }
    void TearDown() override
    {
        Plugin().OnEditorDestroying();
        Plugin().editorControl = nullptr;
    }
    void Name(int32_t index, const char* name, const char* group, bool sameRow = false)
    {
        auto& multiParameter = *Plugin().MultiParameters[index];
        multiParameter.Name = YString(name);
        multiParameter.Group = YString(group);
        multiParameter.GUISameRow = sameRow;
    }
    // The group panels' captions with the number of controls in each.
    static std::vector<std::string> Groups(YControl* editors)
    {
        std::vector<std::string> groups;
        for (YControl* child : editors->Children)
        {
            if (child->Id != YString("Group"))
                continue;
            int32_t controls = 0;
            for (YControl* row : child->Children)
                controls += int32_t(row->Children.size());
            groups.push_back(YTestText(child->Caption) + ":" + std::to_string(controls));
        }
        return groups;
    }

    YHeadlessWindows gui;
    std::unique_ptr<YWindow> editor;
};
} // namespace

// The names arrive joined with the file's prefix (YActivePresetsTest); the selector has one cell each and
// shows the current index.
TEST_F(YActivePresetsPanelTest, TheSelectorHasACellPerActivePresetAndShowsTheCurrentOne)
{
    YActivePresetsPanel& panel = YActivePresetsPanel::Of(Plugin());
    YControl* area = panel.Create(editor.get());
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->Id, YString("ActivePresetsEditor"));
    ASSERT_EQ(panel.Selector->GetItemCount(), 2);
    EXPECT_EQ(panel.Selector->GetSelectedIndex(), 0);
    Plugin().ActivePresetIndex = 1;
    Plugin().ActualiseActivePresetsAfterLoading();
    EXPECT_EQ(panel.Selector->GetSelectedIndex(), 1);
}

TEST_F(YActivePresetsPanelTest, NamedGroupsDifferingOnlyInCaseShareAPanel)
{
    ASSERT_GE(Plugin().MultiParameters.GetCount(), 4);
    Name(0, "Drive", "b");
    Name(1, "Tone", "A");
    Name(2, "Air", "a");
    Name(3, "*Hidden", "a");
    YActivePresetsPanel& panel = YActivePresetsPanel::Of(Plugin());
    panel.Create(editor.get());
    EXPECT_EQ(Groups(panel.Editors), (std::vector<std::string>{"A:2", "b:1"}));
    EXPECT_NE(Plugin().MultiParameterEasyKnobs[1], nullptr);
    EXPECT_EQ(Plugin().MultiParameterEasyKnobs[3], nullptr) << "a name starting with '*' has no control";
}

// A named multiparameter's knob carries its name as its label and resets to the multiparameter's stored
// default, not to the bottom of its range.
TEST_F(YActivePresetsPanelTest, AnEasyKnobIsLabelledWithItsNameAndResetsToTheDefault)
{
    Name(1, "Tone", "A");
    auto& multiParameter = *Plugin().MultiParameters[1];
    multiParameter.Value.number.defaultValue = 0.3;
    multiParameter.Value.number.value = 0.9;
    YActivePresetsPanel::Of(Plugin()).Create(editor.get());
    auto* knob = static_cast<YKnob*>(Plugin().MultiParameterEasyKnobs[1]);
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ("Tone", YTestText(knob->GetLabel().GetText()));
    knob->ResetValuesToDefault();
    EXPECT_DOUBLE_EQ(0.3, multiParameter.Value.number.value);
}

TEST_F(YActivePresetsPanelTest, WithoutNamedMultiparametersTheEasyScreenSaysSo)
{
    YActivePresetsPanel& panel = YActivePresetsPanel::Of(Plugin());
    panel.Create(editor.get());
    ASSERT_EQ(panel.Editors->Children.size(), 1u);
    EXPECT_EQ(panel.Editors->Children[0]->Id, YString("NoEditor"));
}

TEST_F(YActivePresetsPanelTest, TheEditSwitchShowsOneAreaOrTheOther)
{
    YActivePresetsPanel& panel = YActivePresetsPanel::Of(Plugin());
    panel.Create(editor.get());
    const struct
    {
        bool edit;
    } cases[] = {{true}, {false}, {true}};
    for (const auto& c : cases)
    {
        Plugin().EditMode = c.edit;
        Plugin().OnActivePresetsEditClick();
        EXPECT_EQ(panel.EditorPanel->Flags.Get(Visible), c.edit);
        EXPECT_EQ(panel.EasyPanel->Flags.Get(Visible), !c.edit);
        EXPECT_EQ(Plugin().EditModeShown, c.edit ? 1 : 0);
    }
}

TEST_F(YActivePresetsPanelTest, AnEmptyListSwitchesTheEasyScreenOffAndBuildsNothing)
{
    Plugin().ActivePresetList.clear();
    EXPECT_EQ(YActivePresetsPanel::Of(Plugin()).Create(editor.get()), nullptr);
    EXPECT_FALSE(Plugin().EasyScreenAvailable);
    EXPECT_TRUE(editor->Children.empty() || editor->Children.size() == 1u) << "only the caption panel";
    Plugin().EasyScreenAvailable = false;
    EXPECT_EQ(YActivePresetsPanel::Of(Plugin()).Create(editor.get()), editor.get());
}

#ifdef Y_STYLES_FOLDER
TEST_F(YActivePresetsPanelTest, TheEasyScreenInTheDefaultStyle)
{
    YShotStyle shot(gui);
    // The picture shows the screen at its full height, as an editor opens at no less than its minimum.
    editor = gui.MakeWindow({0, 0}, {500, 480});
    Plugin().editorControl = editor.get();
    {
        Name(0, "Drive", "Character");
        Name(1, "Tone", "Character", true);
        Name(2, "Sweep", "Motion");
        Plugin().MultiParameters[3]->Name = YString("Freeze");
        Plugin().MultiParameters[3]->Group = YString("Motion");
        Plugin().MultiParameters[3]->GUISameRow = true;
        Plugin().MultiParameters[3]->Mode =
            YAudioEffectPluginToAudioPluginAdapter::YMultiParameterMode::Switch;
        YActivePresetsPanel& panel = YActivePresetsPanel::Of(Plugin());
        panel.Create(editor.get());
        editor->ComputeMinimalSizes();
        editor->ShowWindow();
        const YBitmap picture = YShootDialog(gui, *editor, "easy-screen");
        // Drive and Tone side by side in their group, Sweep below them with Freeze, a switch, beside it on
        // the same row; every one painted at its place, and the selector with the two active presets.
        std::vector<YControl*> knobs;
        YControl* freeze = nullptr;
        const std::function<void(YControl*)> walk = [&](YControl* c)
        {
            if (dynamic_cast<YKnob*>(c) != nullptr)
                knobs.push_back(c);
            else if (YTestText(c->Caption) == "Freeze" ||
                     (dynamic_cast<YControlContent*>(c) != nullptr &&
                      YTestText(static_cast<YControlContent*>(c)->GetContent().GetText()) == "Freeze"))
                freeze = c;
            for (YControl* child : c->Children)
                walk(child);
        };
        walk(panel.EasyPanel);
        ASSERT_EQ(knobs.size(), 3u);
        ASSERT_NE(freeze, nullptr);
        EXPECT_EQ(knobs[0]->WindowOrigin.y, knobs[1]->WindowOrigin.y);
        EXPECT_GT(knobs[1]->WindowOrigin.x, knobs[0]->WindowOrigin.x + knobs[0]->Size.x - 1);
        EXPECT_GT(knobs[2]->WindowOrigin.y, knobs[0]->WindowOrigin.y + knobs[0]->Size.y - 1);
        EXPECT_GT(freeze->WindowOrigin.x, knobs[2]->WindowOrigin.x + knobs[2]->Size.x - 1);
        EXPECT_LT(freeze->WindowOrigin.y, knobs[2]->WindowOrigin.y + knobs[2]->Size.y);
        for (YControl* control :
             {knobs[0], knobs[1], knobs[2], freeze, static_cast<YControl*>(panel.Selector)})
            EXPECT_GT(YDistinctColours(picture, YWindowRectOf(*control)), 2u) << YTestText(control->Id);
        ASSERT_NE(panel.Selector, nullptr);
        EXPECT_EQ(panel.Selector->GetItemCount(), 2);
        editor->HandleWindowHidden();
        Plugin().OnEditorDestroying();
        editor.reset();
    }
}
#endif

TEST_F(YActivePresetsPanelTest, TheEditorsTopBarBuildsThePanelAndAnswersItsEditorArea)
{
    YControl* content = Plugin().CreateTopBar(editor.get());
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->Id, YString("ActivePresetsEditor"));
    YActivePresetsPanel& panel = YActivePresetsPanel::Of(Plugin());
    ASSERT_NE(panel.Selector, nullptr);
    EXPECT_EQ(panel.Selector->GetItemCount(), 2);
}

// Each view comes back at its own kept size, also when a default editor size is stored (that size is for
// new editors, not for switching views).
TEST_F(YActivePresetsPanelTest, SwitchingTheViewKeepsEachViewsSizeAndMovesTheMetersAlong)
{
    Plugin().editorControl = nullptr;
    for (const bool storedDefault : {false, true})
    {
        SCOPED_TRACE(storedDefault ? "with a default size" : "without a default size");
        if (storedDefault)
            YAudioPluginConfiguration::SaveDefaultSize(Plugin().productName, YEditorSize{900.0, 700.0});
        ASSERT_TRUE(facade->CreateEditor());
        facade->SetEditorOpen(true);
        YActivePresetsPanel& panel = YActivePresetsPanel::Of(Plugin());
        ASSERT_NE(panel.MetersPanel, nullptr);
        ASSERT_NE(Plugin().MetersContainer, nullptr);
        ASSERT_TRUE(Plugin().Meters.AreControlsCreated());
        YControl* window = facade->GetEditorWindow();
        const auto metersPlace = [&] { return Plugin().Meters.GetParentControl()->Parent; };
        EXPECT_EQ(metersPlace(), panel.MetersPanel) << "the editor opens on the easy screen";

        const YVector2DT<int> easy = {window->MinimalSize.x + 31, window->MinimalSize.y + 17};
        window->Resize(easy);
        Plugin().EditMode = true;
        Plugin().OnActivePresetsEditClick();
        EXPECT_EQ(Plugin().EditorSizeEasy[0], easy.x);
        EXPECT_EQ(Plugin().EditorSizeEasy[1], easy.y);
        EXPECT_EQ(metersPlace(), Plugin().MetersContainer);

        const YVector2DT<int> full = {window->MinimalSize.x + 53, window->MinimalSize.y + 29};
        window->Resize(full);
        Plugin().EditMode = false;
        Plugin().OnActivePresetsEditClick();
        EXPECT_EQ(Plugin().EditorSize[0], full.x);
        EXPECT_EQ(Plugin().EditorSize[1], full.y);
        EXPECT_EQ(metersPlace(), panel.MetersPanel);
        // The easy screen comes back at its own size (never below the minimum).
        EXPECT_EQ(window->Size.x, std::max(easy.x, window->MinimalSize.x));
        EXPECT_EQ(window->Size.y, std::max(easy.y, window->MinimalSize.y));
        // And the edit mode at its own.
        Plugin().EditMode = true;
        Plugin().OnActivePresetsEditClick();
        EXPECT_EQ(window->Size.x, std::max(full.x, window->MinimalSize.x));
        EXPECT_EQ(window->Size.y, std::max(full.y, window->MinimalSize.y));
        Plugin().EditMode = false;
        Plugin().OnActivePresetsEditClick();

        facade->SetEditorOpen(false);
        facade->DestroyEditor();
    }
}

// A view's kept size below its minimum (kept from another style, or loaded with a state) gives way to the
// minimum of the view switched to, never to that of the view being left.
TEST_F(YActivePresetsPanelTest, AViewComesUpAtLeastAtItsOwnMinimum)
{
    Plugin().editorControl = nullptr;
    ASSERT_TRUE(facade->CreateEditor());
    facade->SetEditorOpen(true);
    YControl* window = facade->GetEditorWindow();
    const YVector2DT<int> easyMinimum = window->MinimalSize;
    Plugin().EditMode = true;
    Plugin().OnActivePresetsEditClick();
    window->ComputeMinimalSizes();
    const YVector2DT<int> fullMinimum = window->MinimalSize;
    ASSERT_NE(easyMinimum, fullMinimum) << "the two views differ in their minimum";
    window->Resize(fullMinimum);
    Plugin().EditorSizeEasy[0] = 1;
    Plugin().EditorSizeEasy[1] = 1;
    Plugin().EditMode = false;
    Plugin().OnActivePresetsEditClick();
    EXPECT_EQ(window->Size, easyMinimum);

    facade->SetEditorOpen(false);
    facade->DestroyEditor();
}

// Releasing the editor lets go of the easy screen's controls: a refresh of a multiparameter's controls
// that arrives after the editor went (posted by its last tick) finds none of them.
TEST_F(YActivePresetsPanelTest, ReleasingTheEditorForgetsTheEasyScreensControls)
{
    Plugin().editorControl = nullptr;
    Name(1, "Tone", "A");
    Plugin().MultiParameters[2]->Mode = YAudioEffectPluginToAudioPluginAdapter::YMultiParameterMode::Switch;
    Name(2, "Boost", "A");
    ASSERT_TRUE(facade->CreateEditor());
    facade->SetEditorOpen(true);
    ASSERT_NE(Plugin().MultiParameterEasyKnobs[1], nullptr);
    ASSERT_NE(Plugin().MultiParameterEasySwitches[2], nullptr);
    for (const char* name : {"MultiParameter 2", "MultiParameter 3"})
        facade->SetParameter(YFindParameter(*facade, name), 0.75);
    Plugin().OnEditorTimer();
    facade->SetEditorOpen(false);
    facade->DestroyEditor();
    for (int32_t i = 0; i < Plugin().MultiParameters.GetCount(); ++i)
    {
        EXPECT_EQ(Plugin().MultiParameterEasyKnobs[i], nullptr) << i;
        EXPECT_EQ(Plugin().MultiParameterEasySwitches[i], nullptr) << i;
    }
    gui.Pump();
    facade->Idle();
}

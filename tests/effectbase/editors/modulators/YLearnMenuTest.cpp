// Tests of the learn menu: its items for a modulator and for a multiparameter, a choice starting learning,
// a learning container ending instead, and the "Menu" buttons on the modulator and multiparameter buttons.
#include "effectbase/YEffectBaseTestSupport.h"
#include "effectbase/modulation/YLFO.h"
#include "effectbase/modulation/YMultiParameter.h"
#include "gui/menus/YMenu.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YPanel.h"
#include "gui/windows/YHeadlessWindows.h"
#include "presets/YPresetTestSupport.h"
#include "support/YTestText.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class YLearnMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        facade = YMakeTestPlugin<YTestEffectPlugin>();
        ASSERT_NE(facade, nullptr);
        YConfigure(*facade);
    }
    YTestEffectPlugin& Plugin() { return static_cast<YTestEffectPlugin&>(facade->GetPlugin()); }
    YMenu& Menu() { return *static_cast<YMenu*>(Plugin().GetLearnMenu()); }
    // The rows' ids, a "!" before a disabled row (a separator is a disabled 0).
    std::string Rows()
    {
        std::string out;
        for (int32_t i = 0; i < Menu().GetItemCount(); ++i)
        {
            YMenuItem* item = Menu().GetItem(i);
            out += std::string(out.empty() ? "" : " ") + ((item->Flags & YItemEnabled) == 0 ? "!" : "") +
                   std::to_string(item->Id);
        }
        return out;
    }
    // The menu closes with row `id` chosen.
    void Choose(uint64_t id)
    {
        Menu().ChosenId = id;
        Menu().PostOnClose();
        gui.Pump();
    }

    YPresetDataFolders folders;
    YEffectBaseConfiguration configuration;
    YHeadlessWindows gui;
    std::unique_ptr<YEffectPluginFacade> facade;
};
} // namespace

TEST_F(YLearnMenuTest, AModulatorOffersLearnAndClearAndLearnOnly)
{
    Plugin().ShowLearnMenu(*Plugin().LFOs[0], nullptr);
    EXPECT_EQ(Rows(), "0 1");
    // "Clear & Learn" starts learning with the list cut; the button reads "REC".
    Choose(1);
    EXPECT_TRUE(Plugin().LFOs[0]->Recording);
    EXPECT_TRUE(Plugin().LFOs[0]->ClearOnRecord);
    EXPECT_EQ(YTestText(Plugin().GetModulatorButtonCaption(0)), "REC");
    // While learning the menu does not open: learning ends.
    YControl* previous = Plugin().GetLearnMenu();
    Plugin().ShowLearnMenu(*Plugin().LFOs[0], nullptr);
    EXPECT_EQ(Plugin().GetLearnMenu(), previous);
    EXPECT_FALSE(Plugin().LFOs[0]->Recording);
    EXPECT_EQ(YTestText(Plugin().GetModulatorButtonCaption(0)), "Mod 1");
}

TEST_F(YLearnMenuTest, AMultiparameterAddsItsCommandsWithItsOwnPositionDisabled)
{
    Plugin().ShowLearnMenu(*Plugin().MultiParameters[1], nullptr);
    // "Learn", "Clear & Learn", "Attach MIDI controller" (with controller records), "Lock", a separator and
    // one "Reorder" row per multiparameter.
    const std::string attach = Plugin().Controllers.IsEmpty() ? "" : " 10";
    EXPECT_EQ(Rows(), "0 1" + attach + " 11 !0 20 !21 22 23");
    // "Lock" runs the multiparameter's command; a dismissed menu does nothing.
    Choose(11);
    EXPECT_TRUE(Plugin().MultiParameterSettingsLocked);
    Plugin().ShowLearnMenu(*Plugin().MultiParameters[1], nullptr);
    Choose(YMenuItem::kNoId);
    EXPECT_TRUE(Plugin().MultiParameterSettingsLocked);
    EXPECT_FALSE(Plugin().MultiParameters[1]->Recording);
}

TEST_F(YLearnMenuTest, TheMenuButtonsOfTheModulatorAndMultiparameterButtonsShowTheirLearnMenu)
{
    YControl root(nullptr, YString("root"));
    auto* lfos = new YContainer(&root, YString("LFOs"));
    auto* multis = new YContainer(&root, YString("MultiParameters"));
    Plugin().CreateModulatorButtons(lfos, true, 2);
    Plugin().CreateMultiParameterButtons(multis, 2);
    const struct
    {
        YControl* panel;
        int32_t count;
    } cases[] = {{lfos, 2}, {multis, 8}};
    for (const auto& c : cases)
    {
        YControl* button = c.panel->Children[1];
        YControl* menu = nullptr;
        for (YControl* child : button->Children)
            if (child->Id == YString("Menu"))
                menu = child;
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->Tags.Find(0)->GetValue(), 1);
        YOnClickParams click;
        click.control = menu;
        click.sender = menu;
        static_cast<YButton*>(menu)->OnClick.Call(click);
        ASSERT_NE(Plugin().GetLearnMenu(), nullptr);
        EXPECT_GE(Menu().GetItemCount(), c.count);
    }
    // The editor's end takes the menu down before its buttons go.
    Plugin().OnEditorDestroying();
    EXPECT_EQ(Plugin().GetLearnMenu(), nullptr);
}

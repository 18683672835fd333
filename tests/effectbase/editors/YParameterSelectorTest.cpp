// Tests of the parameter selector: which parameters it lists and where, the preselection, and the modal
// run's answers for OK and Cancel on the headless display.
#include "effectbase/editors/YParameterSelector.h"

#include "gui/lists/YStringListBoxWithTree.h"
#include "gui/windows/YHeadlessWindows.h"
#include "plugin/YAudioPlugin.h"
#include "support/YTestText.h"
#include "tests/gui/YScreenshotStyle.h"
#include "tests/gui/lists/YListTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A plug-in that only names its parameters.
class NamedParametersPlugin : public YAudioPlugin
{
public:
    explicit NamedParametersPlugin(std::vector<std::string> ids)
        : ids(std::move(ids))
    {
    }
    int32_t GetHostParameterCount() override { return int32_t(ids.size()); }
    YString GetParameterID(int32_t index) override { return YString::FromUTF8(ids[size_t(index)].c_str()); }

    std::vector<std::string> ids;
};

const std::vector<std::string> kIds = {
    "Mix",          "Filter 1 - Cutoff", "RESERVED 2",   "Filter 1 - Cutoff",
    "LFO 1 - Rate", "reserved 5",        "Filter 1 - Q", "Out - Reserved"};

// The rows the window's list shows for `category`.
std::string Rows(YStringListBoxWithTreeWindow& window, YTreeControlItem* category)
{
    window.Tree->SetSelectedItem(category, false);
    window.Actualise();
    std::string rows;
    for (int i = 0; i < window.List->GetItemCount(); ++i)
        rows += (i > 0 ? "," : "") + YTestText(window.List->GetItem(i)->GetText());
    return rows;
}
} // namespace

TEST(YParameterSelectorTest, ListsEveryParameterButTheReservedOnesUnderTheirGroups)
{
    NamedParametersPlugin plugin(kIds);
    auto window = CreateParameterSelector(plugin, -1);
    EXPECT_EQ(YTestText(window->Id), "ParameterSelector");
    EXPECT_EQ(YTestText(window->Caption), "Select parameter");
    YTreeControlItem* root = window->Tree->GetRoot();
    EXPECT_EQ(YTestText(root->Content.GetText()), "Global");
    ASSERT_EQ(root->Children.GetCount(), 3);
    EXPECT_EQ(Rows(*window, root), "Mix");
    EXPECT_EQ(Rows(*window, root->Children[0]), "Cutoff,Cutoff,Q");
    EXPECT_EQ(Rows(*window, root->Children[1]), "Rate");
    // "Reserved" without the space after it is an ordinary name.
    EXPECT_EQ(Rows(*window, root->Children[2]), "Reserved");
    EXPECT_EQ(window->Entries.GetCount(), 6);
}

TEST(YParameterSelectorTest, ThePreselectionSelectsTheFirstEntryOfThatValueOrNothing)
{
    NamedParametersPlugin plugin(kIds);
    const struct
    {
        int32_t preselected;
        bool selected;
        int32_t value;
    } cases[] = {{0, true, 0}, {6, true, 6}, {3, true, 1}, {2, false, 0}, {-1, false, 0}, {99, false, 0}};
    for (const auto& c : cases)
    {
        auto window = CreateParameterSelector(plugin, c.preselected);
        // Two entries named alike: the value finds the group, the name the row (the first of the two).
        EXPECT_EQ(window->Tree->GetSelectedItem() != nullptr, c.selected) << c.preselected;
        EXPECT_EQ(window->GetCurrentValue(), c.value) << c.preselected;
    }
}

TEST(YParameterSelectorTest, CancelAnswersMinusOneAndADoubleClickedRowItsIndex)
{
    YHeadlessWindows gui;
    gui.system->SetModalIdleLimit(20);
    YScreenshotStyle style;
    YDefaultStyleScope scope(&style);
    auto owner = gui.MakeWindow({0, 0}, {600, 400});
    owner->SetStyle(&style);
    owner->ShowWindow();
    NamedParametersPlugin plugin(kIds);

    // Nobody answers: the run ends as cancelled, whatever was preselected.
    EXPECT_EQ(LetUserSelectParameter(plugin, owner.get(), 6), -1);

    auto window = CreateParameterSelector(plugin, 4);
    window->SetStyle(&style);
    window->ShowWindow();
    gui.Tick();
    YShootWindow(gui, *window, "parameter-selector");
    EXPECT_EQ(window->GetCurrentValue(), 4);
    // The group "Filter 1", then a double click on its third row, "Q".
    window->Tree->SetSelectedItem(window->Tree->GetRoot()->Children[0], true);
    gui.Tick();
    const YRectT<int> list = window->List->GetWindowRect();
    const int32_t rowHeight = window->List->GetItemHeight();
    for (int i = 0; i < 2; ++i)
    {
        gui.Press(*window, list.left + 20, list.top + 2 * rowHeight + rowHeight / 2);
        gui.Release(*window, list.left + 20, list.top + 2 * rowHeight + rowHeight / 2);
    }
    EXPECT_EQ(window->ShowModal(owner.get()), 1);
    EXPECT_EQ(window->GetCurrentValue(), 6);
}

// Tests of the component page: entries, boxes or list, preselection by configuration, enabled written.
#include "installer/wizard/YComponentSetupPage.h"

#include "YSetupWizardTestSupport.h"
#include "gui/widgets/YCheckBox.h"

#include <gtest/gtest.h>

namespace
{
// Names run from Set0 to Set(count - 1) and differ from each other. Sets of the same name share
// one entry on the page, so a repeated name here would give fewer entries than count.
std::string Sets(int count)
{
    std::string xml;
    for (int i = 0; i < count; ++i)
        xml += "<files name=\"Set" + std::to_string(i) + "\"/>";
    return xml;
}
} // namespace

TEST(YComponentSetupPageTest, UpToEightEntriesAreBoxesAndMoreAreTheList)
{
    // 8 and 9 lie on the two sides of the change: 8 gives eight boxes and a hidden list, 9 gives
    // no boxes and a visible list.
    for (int count : {8, 9})
    {
        SCOPED_TRACE(count);
        YEngineRoot root;
        YHeadlessWindows gui;
        YWizardPackage package("<installation name=\"Test\">" + Sets(count) + "</installation>");
        YSetupWindow window(package.Library);
        auto* page = static_cast<YComponentSetupPage*>(window.FindPage("components"));
        ASSERT_EQ(window.CurrentPage, page);
        // The list is filled in both cases and just its visibility changes, so the entries can be
        // counted here even while boxes are shown.
        EXPECT_EQ(page->GetList()->GetItemCount(), count);
        EXPECT_EQ(page->GetList()->Flags.Get(Visible), count > 8);
        EXPECT_EQ(page->GetBoxes().size(), count > 8 ? 0u : size_t(count));
        if (count == 8)
        {
            EXPECT_EQ(YTestText(page->GetBoxes()[7]->Id), "CheckBox7");
        }
    }
}

TEST(YComponentSetupPageTest, TheConfigurationPreselectsAndNextWritesEveryItemOfAnEntry)
{
    YEngineRoot root;
    YHeadlessWindows gui;
    YShotStyle style(gui);
    // Core gets no entry, as its requiredmac "1" wins over required "0". The two spellings of
    // Presets test that names are compared without case.
    YWizardPackage package(
        "<installation name=\"Test\">"
        "<configuration id=\"full\" name=\"Full\"/><configuration id=\"lite\" name=\"Lite\"/>"
        "<files name=\"Core\" required=\"0\" requiredmac=\"1\"/>"
        "<files name=\"Presets\" configurations=\"full\">Sounds<copy/></files>"
        "<files name=\"presets\" configurations=\"lite\"/>"
        "<files name=\"Manual\" configurations=\",full,\"><copy name=\"Other\" mac=\"0\"/></files>"
        "<files name=\"Extras\" configurations=\" full\"/>"
        "<files name=\"Always\"/></installation>");
    YSetupWindow window(package.Library);
    auto* page = static_cast<YComponentSetupPage*>(window.FindPage("components"));
    std::vector<std::string> states;
    YRunWizard(gui, window,
               [&]
               {
                   // Leaves the configuration page with its first choice, "full". Presets and
                   // Manual match it, Always names no configuration and is checked too, but the
                   // leading space in " full" keeps Extras unchecked.
                   YWizardClick(gui, *window.GetNextButton());
                   for (YCheckBox* box : page->GetBoxes())
                       states.push_back(std::to_string(int(box->GetStateValue())));
                   // The states are read before this click, so Always is recorded as 1 and then
                   // written as "0".
                   YWizardClick(gui, *page->GetBoxes()[3]);
                   YShootDialog(gui, window, "installer-wizard-components");
                   YWizardClick(gui, *window.GetNextButton());
               });
    // Entries: Presets (with its copy and the second "presets"), Manual, Extras, Always.
    EXPECT_EQ(states, (std::vector<std::string>{"1", "1", "0", "1"}));
    YXmlItem& definition = package.Library.Definition;
    std::vector<std::string> enabled;
    for (int i = 0; i < definition.GetSubItemCount(); ++i)
    {
        YXmlItem& set = *definition.GetSubItemAt(i);
        // The two configuration items are children of the definition as well and would shift the
        // expected values.
        if (!set.GetName().EqualsNoCase("files"))
            continue;
        enabled.push_back(YTestText(set.GetAttribute("enabled", YString())));
        for (int j = 0; j < set.GetSubItemCount(); ++j)
            enabled.push_back("copy" + YTestText(set.GetSubItemAt(j)->GetAttribute("enabled", YString())));
    }
    // In order: Core 1, Presets 1 with its copy 1, presets 1 although it names just "lite" (it
    // follows the shared entry), Manual 1 with its copy 0 because of mac "0", Extras 0, Always 0.
    EXPECT_EQ(enabled, (std::vector<std::string>{"1", "1", "copy1", "1", "1", "copy0", "0", "0"}));
}

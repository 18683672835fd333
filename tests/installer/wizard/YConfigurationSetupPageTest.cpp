// Tests of the configuration page: the choices offered, the selection and the window values it sets.
#include "installer/wizard/YConfigurationSetupPage.h"

#include "YSetupWizardTestSupport.h"

#include <gtest/gtest.h>

// Each case walks from the start text over the configuration page. What the page showed is
// collected during the run, and the values it left in the window are compared afterwards.
TEST(YConfigurationSetupPageTest, TheOfferedConfigurationsAndTheChoiceReachTheWindow)
{
    struct Case
    {
        std::string configurations;
        // Clicks the second choice before Next.
        bool chooseSecond;
        std::string shown;
        int32_t choices;
        std::string id;
        int32_t setup;
        int32_t is64Bit;
        // The page the wizard shows after Next.
        std::string after;
    };
    // The entry with mac "0" is not offered, so three configurations give 2 choices. "full" has no
    // setup attribute and yields 1. For "lite" setupmac "0" wins over setup "1", and x64 "1" sets
    // the 64-bit flag. With setup 1 the components page follows; with setup 0 the wizard goes on
    // to processing, although the package has a file set.
    const Case cases[] = {
        {"<configuration id=\"full\" name=\"Full\">All</configuration>"
         "<configuration id=\"mac\" name=\"Other\" mac=\"0\"/>"
         "<configuration id=\"lite\" name=\"Lite\" setup=\"1\" setupmac=\"0\" x64=\"1\"/>",
         false, "configuration prev:ve next:ve exit:v", 2, "full", 1, 0, "components"},
        {"<configuration id=\"full\" name=\"Full\"/>"
         "<configuration id=\"lite\" name=\"Lite\" setup=\"1\" setupmac=\"0\" x64=\"1\"/>",
         true, "configuration prev:ve next:ve exit:v", 2, "lite", 0, 1, "processing"},
        // One choice: passed over, still applied; without components and texts the run ends the wizard.
        {"<configuration id=\"only\" name=\"Only\" setup=\"0\"/>", false, "processing prev:v- next:v- exit:-",
         1, "only", 0, 0, "processing"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.configurations);
        YEngineRoot root;
        YHeadlessWindows gui;
        YShotStyle style(gui);
        // The "Hi" text gives the wizard a page before the configuration, so that the first Next
        // is what arrives there.
        YWizardPackage package("<installation name=\"Test\"><onstart><info>Hi</info></onstart>" +
                               c.configurations + "<files name=\"Core\"/></installation>");
        YSetupWindow window(package.Library);
        auto* page = static_cast<YConfigurationSetupPage*>(window.FindPage("configuration"));
        ASSERT_NE(page, nullptr);
        // The choices are counted before the wizard runs, which also covers the single choice
        // whose page is never shown.
        EXPECT_EQ(page->GetChoiceCount(), c.choices);
        std::vector<std::string> seen;
        YRunWizard(gui, window,
                   [&]
                   {
                       YWizardClick(gui, *window.GetNextButton());
                       seen.push_back(YWizardState(window));
                       if (c.chooseSecond)
                       {
                           YWizardClick(gui, *page->GetChoices().GetMembers()[1]);
                           YShootDialog(gui, window, "installer-wizard-configuration");
                       }
                       // With a single choice the wizard already stands on processing after the
                       // first Next, and this second click leaves it there. Both entries of seen
                       // then name that page.
                       YWizardClick(gui, *window.GetNextButton());
                       seen.push_back(YTestText(window.CurrentPage->Id));
                   });
        EXPECT_EQ(seen[0], c.shown);
        EXPECT_EQ(YTestText(window.ConfigurationId), c.id);
        EXPECT_EQ(window.SetupFlag, c.setup);
        EXPECT_EQ(window.Is64BitFlag, c.is64Bit);
        EXPECT_EQ(seen[1], c.after);
    }
}

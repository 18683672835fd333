// Tests of the licence page: the terms from the package and Next following the agree box.
#include "installer/wizard/YLicenceSetupPage.h"

#include "YSetupWizardTestSupport.h"
#include "gui/YFindControl.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/text/YEdit.h"

#include <gtest/gtest.h>

// The agree box is clicked twice, since Next has to be locked again when the agreement is taken
// back, not merely unlocked once.
TEST(YLicenceSetupPageTest, NextFollowsTheAgreeBoxAndTheTermsComeFromThePackage)
{
    YEngineRoot root;
    YHeadlessWindows gui;
    YShotStyle style(gui);
    YWizardPackage package(
        "<installation name=\"Test\"><licence agreetext=\"I accept\" content=\"Terms of use\"/>"
        "</installation>");
    YSetupWindow window(package.Library);
    auto* page = static_cast<YLicenceSetupPage*>(window.FindPage("licence"));
    EXPECT_EQ(YTestText(page->GetText()->GetText()), "Terms of use");
    // The terms' edit has the on-screen keyboard's button, hidden because the terms are read-only.
    YControl* key = YFindControlById(page->GetText(), "Key");
    // Stops the test here if the button is not found, as the next line dereferences it.
    ASSERT_NE(key, nullptr);
    EXPECT_FALSE(key->Flags.Get(Visible));
    EXPECT_EQ(YTestText(page->GetAgreeBox()->GetContentRef().GetText()), "I accept");
    std::vector<std::string> seen;
    YRunWizard(gui, window,
               [&]
               {
                   // Recorded before the first click: the box starts unchecked and Next is locked.
                   seen.push_back(YWizardState(window));
                   YWizardClick(gui, *page->GetAgreeBox());
                   seen.push_back(YWizardState(window));
                   YShootDialog(gui, window, "installer-wizard-licence");
                   YWizardClick(gui, *page->GetAgreeBox());
                   seen.push_back(YWizardState(window));
               });
    // Just the part after "next:" changes, from v- to ve and back to v-. Previous stays at v-
    // throughout, as the licence is the first page here.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"licence prev:v- next:v- exit:v", "licence prev:v- next:ve exit:v",
                                        "licence prev:v- next:v- exit:v"}));
}

// The licence item has neither terms nor an agree text. The exception comes from the window's
// constructor, so the wizard fails before a page can be shown, and the window has to be built
// inside the macro.
TEST(YLicenceSetupPageTest, ALicenceThatIsNoEntryFailsTheWizard)
{
    YEngineRoot root;
    YHeadlessWindows gui;
    YWizardPackage package("<installation name=\"Test\"><licence/></installation>");
    EXPECT_THROW(YSetupWindow window(package.Library), YException);
}

// Tests of the wizard window: which pages a definition gives, the buttons, Exit and the closing pages.
#include "installer/app/YSetupWindow.h"

#include "YSetupWizardTestSupport.h"
#include "installer/app/YSetupPage.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::string PageIds(YSetupWindow& window)
{
    std::string ids;
    for (YSetupPage* page : window.GetPages())
        ids += (ids.empty() ? "" : " ") + YTestText(page->Id);
    return ids;
}

std::string Linked(YSetupWindow& window)
{
    std::string ids;
    for (YSetupPage* page = window.GetPages().front(); page; page = page->NextPage)
        ids += (ids.empty() ? "" : " ") + YTestText(page->Id);
    return ids;
}

const char* const kInfo = "<onstart><info title=\"Welcome\">Hello</info></onstart>";
} // namespace

TEST(YSetupWindowTest, TheDefinitionDecidesWhichPagesAreBuiltAndLinked)
{
    struct Case
    {
        std::string body;
        std::string pages;
        std::string linked;
        std::string shown;
        // The result the wizard finished with while it was built (the success page without texts is
        // passed over, so the order runs out), or -1.
        int32_t finished;
    };
    const Case cases[] = {
        {"", "processing onsuccess onabort onerror", "processing onsuccess",
         "processing prev:v- next:v- exit:-", 1},
        {std::string(kInfo) + "<onsuccess><info type=\"success\"/></onsuccess>",
         "onstart processing onsuccess onabort onerror", "onstart processing onsuccess",
         "onstart prev:v- next:ve exit:v", -1},
        {"<licence content=\"Terms\"/><configuration id=\"a\" name=\"A\"/><files name=\"Core\"/>"
         "<directory id=\"destination\" name=\"Folder\" default=\"@ROOT@/apps/Test\"/>",
         "licence configuration components directories processing onsuccess onabort onerror",
         "licence configuration components directories processing onsuccess",
         "licence prev:v- next:v- exit:v", -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.body);
        YEngineRoot root;
        YHeadlessWindows gui;
        YWizardPackage package(
            YWithRoot("<installation name=\"Test\">" + c.body + "</installation>", root.Path()));
        YSetupWindow window(package.Library);
        EXPECT_EQ(PageIds(window), c.pages);
        EXPECT_EQ(Linked(window), c.linked);
        EXPECT_EQ(YWizardState(window), c.shown);
        EXPECT_EQ(YTestText(window.GetTitle()), "Test installer");
        if (c.finished >= 0)
        {
            EXPECT_EQ(window.ShowModal(nullptr), c.finished);
        }
        EXPECT_EQ(window.AbortPage->NextPage, nullptr);
        EXPECT_TRUE(window.ErrorPage->IsFinal);
    }
}

TEST(YSetupWindowTest, ExitAsksAndLeadsToTheAbortPageWhoseExitClosesWithTwo)
{
    YEngineRoot root;
    YHeadlessWindows gui;
    YWizardPackage package(std::string("<installation name=\"Test\" exitconfirm=\"Really?\">") + kInfo +
                           "<onabort><info type=\"abort\"/></onabort></installation>");
    YSetupWindow window(package.Library);
    std::vector<std::string> seen;
    const int32_t result = YRunWizard(gui, window,
                                      [&]
                                      {
                                          {
                                              YWizardBoxAnswers no(gui, {1});
                                              YWizardClick(gui, *window.GetExitButton());
                                              seen.push_back(no.texts.empty() ? "" : no.texts[0]);
                                          }
                                          seen.push_back(YWizardState(window));
                                          {
                                              YWizardBoxAnswers yes(gui, {0});
                                              YWizardClick(gui, *window.GetExitButton());
                                          }
                                          seen.push_back(YWizardState(window));
                                          YWizardClick(gui, *window.GetExitButton());
                                      });
    EXPECT_EQ(result, 2);
    EXPECT_EQ(seen, (std::vector<std::string>{"Really?", "onstart prev:v- next:ve exit:v",
                                              "onabort prev:-e next:-e exit:v"}));
}

TEST(YSetupWindowTest, TheAdministratorFlagFollowsTheEffectiveUser)
{
    YEngineRoot root;
    YHeadlessWindows gui;
    YWizardPackage package(std::string("<installation name=\"Test\">") + kInfo + "</installation>");
    YSetupWindow window(package.Library);
    EXPECT_EQ(window.AdminRightsFlag, geteuid() == 0 ? 1 : 0);
}

TEST(YSetupWindowTest, AFailureOnTheErrorPageShowsItsMessageAndClosesWithTwo)
{
    // The error page's "execute" lacks its destination: activating the error page fails too.
    YEngineRoot root;
    YHeadlessWindows gui;
    YWizardPackage package("<installation name=\"Test\"><onstart><execute/></onstart>"
                           "<onerror><execute/><info>never</info></onerror></installation>");
    YWizardBoxAnswers answers(gui, {0});
    YSetupWindow window(package.Library);
    EXPECT_EQ(window.ShowModal(nullptr), 2);
    ASSERT_EQ(answers.texts.size(), 1u);
    EXPECT_NE(answers.texts[0].find("destination"), std::string::npos) << answers.texts[0];
}

TEST(YSetupWindowTest, ADefinitionWithoutNameFailsWithTheRequiredAttributeError)
{
    YEngineRoot root;
    YHeadlessWindows gui;
    YWizardPackage package("<installation/>");
    EXPECT_THROW(YSetupWindow window(package.Library), YException);
}

TEST(YSetupWindowTest, EarlierSoftwareIsUninstalledWhenTheUserAgrees)
{
    for (int answer : {0, 1})
    {
        SCOPED_TRACE(answer);
        YEngineRoot root;
        YHeadlessWindows gui;
        const std::string program = root / "old.sh";
        YTemporaryFolder::WriteFile(program, "#!/bin/sh\necho \"$1\" > \"" + (root / "ran") + "\"\n");
        chmod(program.c_str(), 0755);
        YWizardPackage package(
            YWithRoot(std::string("<installation name=\"Test\">"
                                  "<uninstall Execute=\"@ROOT@/old.sh\">Old editor</uninstall>"
                                  "<uninstall Execute=\"@ROOT@/missing\">Gone</uninstall>") +
                          kInfo + "</installation>",
                      root.Path()));
        YWizardBoxAnswers answers(gui, {answer});
        YSetupWindow window(package.Library);
        ASSERT_EQ(answers.texts.size(), 1u);
        EXPECT_EQ(answers.texts[0], "Setup needs to uninstall following software from your computer.\n\nOld "
                                    "editor\n\nDo you want to proceed?");
        EXPECT_EQ(YTemporaryFolder::ReadFile(root / "ran"), answer == 0 ? "uninstall\n" : "");
        EXPECT_EQ(YTestText(window.CurrentPage->Id), "onstart");
    }
}

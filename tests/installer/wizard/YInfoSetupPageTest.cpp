// Tests of the information pages: texts shown one after another, "execute" items, check boxes, headers.
#include "installer/wizard/YInfoSetupPage.h"

#include "YSetupWizardTestSupport.h"
#include "gui/widgets/YCheckBox.h"
#include "installer/wizard/YStaticHeader.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
// A program that appends its letter to the log beside it.
void WriteProgram(const YEngineRoot& root, const std::string& letter)
{
    const std::string path = root / (letter + ".sh");
    // Each run appends a line, so the log keeps the order of the runs and shows a program that ran
    // twice.
    YTemporaryFolder::WriteFile(path, "#!/bin/sh\necho " + letter + " >> \"" + (root / "log") + "\"\n");
    // The program is started by its path, which needs the execute permission.
    chmod(path.c_str(), 0755);
}

// Returns the letters logged since the last call and empties the log, so each step of a test sees
// just its own runs. A run of A gives "A ", which joined with the shown text X reads "A X".
std::string RunLog(const YEngineRoot& root)
{
    std::string log = YTemporaryFolder::ReadFile(root / "log");
    for (char& c : log)
        if (c == '\n')
            c = ' ';
    YTemporaryFolder::WriteFile(root / "log", "");
    return log;
}

std::string InfoShown(YSetupWindow& window)
{
    // The current page may be of another kind, such as the licence. The cast then gives null and
    // the fixed text makes the comparison fail readably instead of crashing.
    auto* page = dynamic_cast<YInfoSetupPage*>(window.CurrentPage);
    if (!page)
        return "no info page";
    return YTestText(page->GetShownText());
}

// wait "1" holds the wizard until the program has ended; without it the log could be read before
// the letter is in it. extra is pasted straight into the tag and must begin with a space.
std::string Execute(const std::string& letter, const std::string& extra = "")
{
    return "<execute destination=\"@ROOT@/" + letter + ".sh\" wait=\"1\"" + extra + "/>";
}
} // namespace

TEST(YInfoSetupPageTest, ExecuteItemsRunAsTheTextsArePassedAndAgainOnEveryArrival)
{
    YEngineRoot root;
    YHeadlessWindows gui;
    for (const char* letter : {"A", "B", "C"})
        WriteProgram(root, letter);
    YTemporaryFolder::WriteFile(root / "log", "");
    // The items alternate with the texts so that the log shows at which step each program runs. C
    // is disabled and must not appear in the log.
    YWizardPackage package(YWithRoot("<installation name=\"Test\"><onstart>" + Execute("A") +
                                         "<info>X</info>" + Execute("B") + "<info>Y</info>" +
                                         Execute("C", " enabled=\"0\"") +
                                         "</onstart><licence content=\"Terms\"/></installation>",
                                     root.Path()));
    YSetupWindow window(package.Library);
    // Building the window already arrives at the first text, so A has run before the wizard's loop
    // starts.
    std::vector<std::string> seen{RunLog(root) + InfoShown(window)};
    YRunWizard(gui, window,
               [&]
               {
                   YWizardClick(gui, *window.GetNextButton());
                   seen.push_back(RunLog(root) + InfoShown(window));
                   // Passing Y reaches the disabled C, which is skipped, so the log is empty and
                   // the entry is the bare page id "licence".
                   YWizardClick(gui, *window.GetNextButton());
                   seen.push_back(RunLog(root) + YTestText(window.CurrentPage->Id));
                   // Going back returns to the first text, not to Y, and runs A a second time.
                   YWizardClick(gui, *window.GetPreviousButton());
                   seen.push_back(RunLog(root) + InfoShown(window));
               });
    EXPECT_EQ(seen, (std::vector<std::string>{"A X", "B Y", "licence", "A X"}));
}

TEST(YInfoSetupPageTest, CheckBoxesWriteEnabledAndTheUpdateOfferStartsUnchecked)
{
    YEngineRoot root;
    YHeadlessWindows gui;
    YShotStyle style(gui);
    // With no start texts, licence or file sets, the wizard opens on the success page. It has
    // three boxes: two for the execute items and one for the update offer.
    YWizardPackage package(
        "<installation name=\"Test\" updateaddress=\"updates.example\"><executeupdate enabled=\"1\"/>"
        "<onsuccess><info>Done</info><execute destination=\"/nowhere/first\" enabled=\"0\">first</execute>"
        "<execute destination=\"/nowhere/second\">second</execute></onsuccess></installation>");
    YSetupWindow window(package.Library);
    ASSERT_EQ(YTestText(window.CurrentPage->Id), "onsuccess");
    auto* page = static_cast<YInfoSetupPage*>(window.CurrentPage);
    ASSERT_EQ(page->GetCheckBoxes().size(), 3u);
    YXmlItem& root0 = package.Library.Definition;
    YXmlItem* update = root0.FindSubItem("executeupdate");
    // The package says "1", but building the window has already written "0": the update must be
    // chosen by the user.
    EXPECT_EQ(YTestText(update->GetAttribute("enabled", YString())), "0");
    // Creation order: the "execute" items from the last, then the update offer; all but it checked.
    std::vector<std::string> boxes;
    // Each entry is the item's text, a slash, its name and the box's state. "first" has enabled
    // "0" in the package, yet its box starts checked.
    for (size_t i = 0; i < page->GetCheckBoxes().size(); ++i)
        boxes.push_back(YTestText(page->GetCheckBoxItem(i)->GetText()) + "/" +
                        YTestText(page->GetCheckBoxItem(i)->GetName()) +
                        std::to_string(int(page->GetCheckBoxes()[i]->GetStateValue())));
    EXPECT_EQ(boxes, (std::vector<std::string>{"second/execute1", "first/execute1", "/executeupdate0"}));
    YRunWizard(gui, window,
               [&]
               {
                   // Box 2 is the update offer, which the click turns on; box 0 is "second", which
                   // the click turns off.
                   YWizardClick(gui, *page->GetCheckBoxes()[2]);
                   YWizardClick(gui, *page->GetCheckBoxes()[0]);
                   YShootDialog(gui, window, "installer-wizard-success");
               });
    // Child 0 of this item is the info text, so "first" is child 1 and "second" is child 2, the
    // reverse of the order of their boxes.
    YXmlItem* onsuccess = root0.FindSubItem("onsuccess");
    EXPECT_EQ(YTestText(update->GetAttribute("enabled", YString())), "1");
    EXPECT_EQ(YTestText(onsuccess->GetSubItemAt(2)->GetAttribute("enabled", YString())), "0");
    // The first item's box was not touched: its "enabled" "0" stays.
    EXPECT_EQ(YTestText(onsuccess->GetSubItemAt(1)->GetAttribute("enabled", YString())), "0");
}

TEST(YInfoSetupPageTest, TheTypeSelectsBuiltInTextsAndTheHeaderFormatsTheTitle)
{
    struct Case
    {
        std::string info;
        std::string header;
        std::string textStart;
    };
    // The three built-in types bring their own title and text, and the success text includes the
    // installation's name. The type "other" is not built in, so its title and body are used as
    // written. Without type and title the header stays empty.
    const Case cases[] = {
        {"<info type=\"Success\"/>", "<left><l1><cgreen>Installation successfully finished.</left><p>",
         "<p>Thank you for choosing Test."},
        {"<info type=\"error\"/>", "<left><l1><cgreen>Installation has not been completed.</left><p>",
         "An error occured"},
        {"<info type=\"abort\"/>", "<left><l1><cgreen>Installation has been aborted.</left><p>",
         "You have aborted"},
        {"<info type=\"other\" title=\"Setup\">Body</info>", "<left><l1><cgreen>Setup</left><p>", "Body"},
        {"<info>Body</info>", "", "Body"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.info);
        YEngineRoot root;
        YHeadlessWindows gui;
        YWizardPackage package("<installation name=\"Test\"><onstart>" + c.info +
                               "</onstart></installation>");
        YSetupWindow window(package.Library);
        auto* page = static_cast<YInfoSetupPage*>(window.CurrentPage);
        EXPECT_EQ(YTestText(page->GetHeader()->GetMarkup()), c.header);
        // Compares just the beginning, as long as textStart, because the built-in texts go on
        // after it.
        EXPECT_EQ(InfoShown(window).substr(0, c.textStart.size()), c.textStart);
    }
}

// Tests of the question about a file the installation cannot write, as the message box `setup` shows:
// its buttons, the answers of its modal values, and a file installation answered through it.
#include "installer/windows/YYesNoIgnoreDialog.h"

#include "core/YException.h"
#include "gui/dialogs/YMessageDialogWindow.h"
#include "gui/widgets/YButton.h"
#include "installer/engine/YEngineTestSupport.h"
#include "installer/engine/YFileInstaller.h"
#include "installer/windows/YWindowTestSupport.h"
#include "support/YTemporaryFolder.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
// The dialog answers the question while it lives.
class DialogAnswers
{
public:
    DialogAnswers()
        : m_previous(YSetAskYesNoIgnoreHandler(&YAskYesNoIgnoreDialog))
    {
    }
    ~DialogAnswers() { YSetAskYesNoIgnoreHandler(m_previous); }

private:
    YAskYesNoIgnoreHandler m_previous;
};
} // namespace

TEST(YYesNoIgnoreDialogTest, ModalValuesGiveTheAnswers)
{
    struct Case
    {
        int32_t value;
        YYesNoIgnore answer;
    };
    // 1 Ignore, 2 (closed by Escape) and 3 Yes try again, 4 No aborts, anything else tries again.
    for (const Case c :
         {Case{1, YYesNoIgnore::Ignore}, Case{2, YYesNoIgnore::TryAgain}, Case{3, YYesNoIgnore::TryAgain},
          Case{4, YYesNoIgnore::Abort}, Case{0, YYesNoIgnore::TryAgain}, Case{5, YYesNoIgnore::TryAgain},
          Case{-1, YYesNoIgnore::TryAgain}})
        EXPECT_EQ(YYesNoIgnoreFromModalValue(c.value), c.answer) << c.value;
}

TEST(YYesNoIgnoreDialogTest, TheBoxShowsTheQuestionWithYesNoAndIgnore)
{
    YHeadlessWindows gui;
    YShotStyle style(gui);
    struct Case
    {
        const char* name;
        int32_t button; // -1: Escape
        YYesNoIgnore answer;
    };
    for (const Case c : {Case{"Yes", 0, YYesNoIgnore::TryAgain}, Case{"No", 1, YYesNoIgnore::Abort},
                         Case{"Ignore", 2, YYesNoIgnore::Ignore}, Case{"Escape", -1, YYesNoIgnore::TryAgain}})
    {
        SCOPED_TRACE(c.name);
        YModalScript script(gui);
        script.Arm(
            [&](YControl& shown)
            {
                auto* box = dynamic_cast<YMessageDialogWindow*>(&shown);
                ASSERT_NE(box, nullptr);
                EXPECT_EQ(YTestText(box->Caption), "Question");
                ASSERT_EQ(box->GetButtonCount(), 3);
                const char* faces[] = {"Yes", "No", "Ignore"};
                for (int32_t i = 0; i < 3; ++i)
                    EXPECT_EQ(YTestText(box->GetButton(i)->GetContent().GetText()), faces[i]);
                if (c.button == 0)
                    YShootDialog(gui, shown, "installer-file-question");
                if (c.button < 0)
                    script.Escape(shown);
                else
                    script.Click(*box->GetButton(c.button));
            });
        EXPECT_EQ(YAskYesNoIgnoreDialog(YString("Could not rewrite file\n\n/opt/x.so"), YString("Question")),
                  c.answer);
        EXPECT_TRUE(script.ran);
    }
    EXPECT_EQ(gui.system->GetModalTimeouts(), 0);
}

TEST(YYesNoIgnoreDialogTest, AFileInstallationAsksThroughTheDialog)
{
    // A name longer than the file system allows: creating the file fails every time.
    const std::string longName(300, 'n');
    const std::string xml = "<i name=\"T\"><files enabled=\"1\" currentpath=\"@ROOT@/dest\"><file name=\"" +
                            longName +
                            "\" op=\"create\" filesize=\"1\"/><file name=\"b.txt\" op=\"create\" "
                            "filesize=\"1\"/></files></i>";
    struct Case
    {
        const char* name;
        std::vector<int32_t> buttons; // pressed in the questions, in order
        bool ends;
    };
    // Ignore leaves the file out; Yes asks again, and No then ends the run with the file's error.
    for (const Case& c : {Case{"Ignore", {2}, false}, Case{"Yes, then No", {0, 1}, true}})
    {
        SCOPED_TRACE(c.name);
        YHeadlessWindows gui;
        DialogAnswers dialog;
        YBoxAnswers answers(gui, c.buttons);
        YEngineRoot root;
        bool ended = false;
        {
            YTestPackage package(YWithRoot(xml, root.Path()), {{longName, "x"}, {"b.txt", "b"}});
            YFileInstaller installer;
            try
            {
                installer.Process(package.Library.Definition, &package.Library, nullptr,
                                  YFileInstaller::Mode::Install);
            }
            catch (const YException&)
            {
                ended = true;
            }
        }
        EXPECT_EQ(ended, c.ends);
        EXPECT_TRUE(answers.Done());
        ASSERT_EQ(answers.texts.size(), c.buttons.size());
        EXPECT_NE(answers.texts[0].find("Could not rewrite file"), std::string::npos);
        EXPECT_NE(answers.texts[0].find(longName), std::string::npos);
        EXPECT_EQ(std::filesystem::exists(root / "dest/b.txt"), !c.ends);
    }
}

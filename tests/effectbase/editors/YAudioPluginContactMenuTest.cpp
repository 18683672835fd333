// Tests of the help and contact menu: its items, the addresses it builds, the contact form's subject and
// the update check against servers on 127.0.0.1.
#include "effectbase/editors/YAudioPluginContactMenu.h"

#include "effectbase/YEffectBaseTestSupport.h"
#include "graphics/stml/YSTML.h"
#include "graphics/stml/YSTMLParagraph.h"
#include "graphics/stml/YSTMLTable.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/controls/YContentSTML.h"
#include "gui/controls/YControlContent.h"
#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/dialogs/YMessageDialogWindow.h"
#include "gui/dialogs/YNoteWindow.h"
#include "gui/files/YFilesTestSupport.h"
#include "gui/menus/YMenu.h"
#include "gui/windows/YHeadlessWindows.h"
#include "support/YFakeDesktopHelpers.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"
#include "support/YTestText.h"
#include "tests/gui/YFindControl.h"
#include "text/net/YTestServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// An HTTP server that answers every request with `body`; a null body keeps the connection silent.
class YUpdateServer
{
public:
    // The handler keeps the pointer and not a copy of the text, so `body` must outlive the server.
    // The tests pass string literals, which do.
    explicit YUpdateServer(const char* body)
        : server(
              [body](YTestServer::Connection& connection)
              {
                  connection.ReadRequest();
                  // Null has to be sorted out before the std::string below is built, as a string
                  // may not be constructed from a null pointer.
                  if (body == nullptr)
                  {
                      // Much longer than the limit of 300 that the silent-server test gives
                      // QueryUpdate, so the client's wait ends before the server's does.
                      connection.StayIdle(2000);
                      return;
                  }
                  const std::string text(body);
                  // The length is that of the body alone, after the empty line that ends the
                  // header: "OK\r\n" gives 4.
                  connection.Send("HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(text.size()) +
                                  "\r\n\r\n" + text);
              })
    {
    }
    // The address carries no scheme. QueryUpdate takes it as it is, and it can also be stored with
    // SetWebHost as the configured host.
    YString Host() const { return YString("127.0.0.1:") + YString::FromInteger(server.Port()); }

    // Open to the tests, which read the recorded requests from it.
    YTestServer server;
};

// The texts of the paragraphs of a menu row's styled text that show more than blanks, in order.
void CollectParagraphs(const YSTMLItem& item, std::vector<std::string>& texts)
{
    // The dynamic type decides where the texts are: a paragraph has runs, a table row keeps its
    // items in `cells`, other containers in `children`. An item of another kind adds nothing.
    if (const auto* paragraph = dynamic_cast<const YSTMLParagraph*>(&item))
    {
        std::string text;
        // The runs are joined without a separator, so a paragraph split into several styled runs
        // compares as one text.
        for (int32_t i = 0; i < paragraph->runs.GetCount(); ++i)
            text += YTestText(paragraph->runs[i]->text);
        // npos comes back for an empty text as well as for one made of spaces, so both are
        // dropped. A text with other characters is kept whole, its leading spaces included.
        if (text.find_first_not_of(' ') != std::string::npos)
            texts.push_back(text);
    }
    else if (const auto* row = dynamic_cast<const YSTMLTableRow*>(&item))
    {
        for (int32_t i = 0; i < row->cells.GetCount(); ++i)
            CollectParagraphs(*row->cells[i], texts);
    }
    else if (const auto* container = dynamic_cast<const YSTMLContainer*>(&item))
    {
        for (int32_t i = 0; i < container->children.GetCount(); ++i)
            CollectParagraphs(*container->children[i], texts);
    }
}

// A row without styled text gives an empty list, so a comparison with expected texts fails instead
// of reading through a null pointer.
std::vector<std::string> Paragraphs(const YMenuItem& item)
{
    std::vector<std::string> texts;
    if (const YSTML* document = YContentSTMLOf(item.Content.GetData()))
        CollectParagraphs(*document, texts);
    return texts;
}

// Loads the configuration, changes one attribute and saves the whole again. Without the load, the
// save would write an item that holds nothing but the host. An empty host stands for none
// configured.
void SetWebHost(const YString& host)
{
    YXmlItem configuration("Configuration");
    YAudioPluginConfiguration::LoadPluginConfiguration(configuration);
    configuration.SetAttribute(YString("MakerWebHost"), host);
    YAudioPluginConfiguration::SavePluginConfiguration(configuration);
}
// Works like SetWebHost on the mail attribute. Since both load before they save, the two can be
// called one after the other and the first value stays.
void SetSupportMail(const YString& mail)
{
    YXmlItem configuration("Configuration");
    YAudioPluginConfiguration::LoadPluginConfiguration(configuration);
    configuration.SetAttribute(YString("SupportMail"), mail);
    YAudioPluginConfiguration::SavePluginConfiguration(configuration);
}
} // namespace

TEST(YAudioPluginContactMenuTest, TheMenuHoldsNineItemsWithTwoSeparators)
{
    // Declared first and therefore destroyed last, after the menu and the headless windows that
    // are made below it.
    YEffectBaseConfiguration configuration;
    YHeadlessWindows gui;
    YAudioPluginContactMenu contact;
    YMenu& menu = contact.BuildMenu();
    std::vector<uint64_t> ids;
    for (int32_t i = 0; i < menu.GetItemCount(); ++i)
        ids.push_back(menu.GetItem(i)->Id);
    // Eleven entries: the nine items and the two separators. Three ids are 0, so an id of 0 alone
    // does not mark a separator, and the enabled flag is looked at below.
    EXPECT_EQ(ids, (std::vector<uint64_t>{0, 0, 10, 14, 13, 11, 12, 0, 16, 17, 18}));
    EXPECT_EQ(menu.Id, YString("ContactMenu"));
    EXPECT_EQ(menu.GetItem(1)->Flags & YItemEnabled, 0) << "a separator";
}

// With no web host or support address configured (the default) the entries name no address.
TEST(YAudioPluginContactMenuTest, TheHomeAndMailEntriesNameTheConfiguredAddressesOrNone)
{
    YEffectBaseConfiguration configuration;
    YHeadlessWindows gui;
    const struct
    {
        const char* host;
        const char* mail;
        const char* home;
        const char* mailClient;
    } cases[] = {{"", "", "Opens the plugin page.", "Opens your mail client."},
                 {"http://example.test:8080", "help@example.test", "Opens the plugin page at example.test",
                  "Opens help@example.test in your mail client."}};
    for (const auto& c : cases)
    {
        SetWebHost(YString(c.host));
        YXmlItem settings("Configuration");
        // Loaded afresh after SetWebHost, so that saving the mail address below keeps the host
        // just written.
        YAudioPluginConfiguration::LoadPluginConfiguration(settings);
        settings.SetAttribute(YString("SupportMail"), YString(c.mail));
        YAudioPluginConfiguration::SavePluginConfiguration(settings);
        // A new menu object for each case, made after the settings are saved, so its texts cannot
        // stem from the case before.
        YAudioPluginContactMenu contact;
        YMenu& menu = contact.BuildMenu();
        // The ids are asserted before the texts. If the order of the menu changes, the test stops
        // here and does not compare the texts of the wrong entries.
        ASSERT_EQ(menu.GetItem(2)->Id, 10u);
        ASSERT_EQ(menu.GetItem(6)->Id, 12u);
        EXPECT_EQ(Paragraphs(*menu.GetItem(2)), (std::vector<std::string>{"Home", c.home}));
        EXPECT_EQ(Paragraphs(*menu.GetItem(6)), (std::vector<std::string>{"Mail support", c.mailClient}));
    }
}

TEST(YAudioPluginContactMenuTest, TheAttachedButtonOpensTheMenu)
{
    YEffectBaseConfiguration configuration;
    YHeadlessWindows gui;
    auto owner = gui.MakeWindow({0, 0}, {200, 100});
    YAudioPluginContactMenu contact;
    // Attaching puts one button on the owner's caption. The menu itself is opened by the click
    // below, after which `Menu` is set.
    contact.Attach(owner.get());
    ASSERT_EQ(owner->CaptionButtons.size(), 1u);
    EXPECT_EQ(owner->CaptionButtons[0]->id, YString("settingsinfo"));
    owner->CaptionButtons[0]->Click(owner.get(), false);
    ASSERT_NE(contact.Menu, nullptr);
    // Tells the open menu that its window is gone while `contact` and `owner` still exist.
    // `contact`, declared later, is destroyed before `owner`.
    contact.Menu->HandleWindowHidden();
}

TEST(YAudioPluginContactMenuTest, AddressesAndSubjectFollowTheProduct)
{
    // Needs neither configuration nor display: the subject comes from the product name, and
    // PageAddress is static and works on its arguments.
    YAudioPluginContactMenu contact;
    contact.ProductName = YString("YQuandel");
    // The form's subject has the product name in capitals, while the mail client gets the name
    // unchanged, as the test of the mail item shows.
    EXPECT_EQ(contact.GetContactSubject(), YString("YQUANDEL (CONTACT FORM)"));
    const struct
    {
        const char* host;
        const char* address;
    } cases[] = {
        {"example.test", "http://example.test/plugins/documentationpdf.php?id=YQuandel"},
        {"http://example.test:8080", "http://example.test:8080/plugins/documentationpdf.php?id=YQuandel"},
        {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(YTestText(YAudioPluginContactMenu::PageAddress(
                      YString(c.host), YString("/plugins/documentationpdf.php?id=") + contact.ProductName)),
                  c.address)
            << c.host;
}

TEST(YAudioPluginContactMenuTest, TheUpdateCheckAsksWithTheProductAndReadsTheAnswer)
{
    const struct
    {
        // The first line is the verdict, in either case, and the second the version; lines may end
        // in CR LF or LF. The installed version is "1.1.0-beta": "1.1.0-BETA" equals it apart from
        // case and is not newer, while the differing "1.0.5" is reported as newer although its
        // number is lower. "NO" needs no version line.
        const char* body;
        bool newer;
        const char* version;
    } cases[] = {{"OK\r\n1.2.0\r\n", true, "1.2.0"},
                 {"ok\n1.0.5\n", true, "1.0.5"},
                 {"OK\r\n1.1.0-BETA\r\n", false, "1.1.0-BETA"},
                 {"NO\r\n", false, ""}};
    for (const auto& c : cases)
    {
        // One server per case, so that request 0 below belongs to this case.
        YUpdateServer server(c.body);
        const auto answer = YAudioPluginContactMenu::QueryUpdate(server.Host(), YString("YQuandel"),
                                                                 YString("1.1.0-beta"), 2000);
        EXPECT_EQ(answer.newer, c.newer) << c.body;
        EXPECT_EQ(YTestText(answer.version), c.version) << c.body;
        // Asserted, because the next check reads element 0, which does not exist before a request
        // has been recorded.
        ASSERT_TRUE(server.server.WaitForRequests(1));
        // rfind with position 0 is a test for the beginning: it gives 0 on a match there and npos
        // otherwise. The header lines after the request line stay free. " HTTP/1.0" right behind
        // the product shows that the installed version is not sent.
        EXPECT_EQ(
            server.server.Requests()[0].rfind("GET /updatecheck.php?cmd=check&product=YQuandel HTTP/1.0", 0),
            0u)
            << server.server.Requests()[0];
    }
}

TEST(YAudioPluginContactMenuTest, AMissingVersionLineASilentServerOrNoHostFail)
{
    {
        // The verdict promises a version that does not follow, which is an error and not the
        // answer "nothing newer".
        YUpdateServer server("OK\r\n");
        EXPECT_THROW(
            YAudioPluginContactMenu::QueryUpdate(server.Host(), YString("YQuandel"), YString("1"), 2000),
            YException);
    }
    {
        // The connection is made but no answer comes, so the call has to end by its own limit of
        // 300.
        YUpdateServer server(nullptr);
        EXPECT_THROW(
            YAudioPluginContactMenu::QueryUpdate(server.Host(), YString("YQuandel"), YString("1"), 300),
            YException);
    }
    // An empty host fails with the same exception type, so a caller can treat the three failures
    // alike.
    EXPECT_THROW(YAudioPluginContactMenu::QueryUpdate(YString(), YString("YQuandel"), YString("1"), 300),
                 YException);
}

TEST(YAudioPluginContactMenuTest, TheCheckTellsTheUserWhatTheServerSaid)
{
    YEffectBaseConfiguration configuration;
    YHeadlessWindows gui;
    YModalScript script(gui);
    YAudioPluginContactMenu contact;
    contact.ProductName = YString("YQuandel");
    // Equal to the version the first server reports, which leads to the "no new updates" message.
    contact.VersionText = YString("1.0");
    const struct
    {
        const char* body; // null: no web host
        const char* message;
    } cases[] = {{"OK\r\n1.0\r\n", "No new updates have been found."},
                 {nullptr, "Couldn't connect to Vornaxis server. Please check your internet connection."}};
    for (const auto& c : cases)
    {
        // Held outside the branch so that the server still runs when CheckForUpdates connects
        // below. It ends with this pass of the loop.
        std::unique_ptr<YUpdateServer> server;
        if (c.body != nullptr)
        {
            server = std::make_unique<YUpdateServer>(c.body);
            SetWebHost(server->Host());
        }
        else
            SetWebHost(YString());
        std::string shown;
        // Armed before the check starts, since the message box opens inside CheckForUpdates. The
        // references it captures stay valid until that call has returned.
        script.Arm(
            [&](YControl& window)
            {
                auto* box = dynamic_cast<YMessageDialogWindow*>(&window);
                auto* label = box != nullptr ? dynamic_cast<YControlContent*>(box->GetInfoLabel()) : nullptr;
                // If the window is of another kind or has no such label, `shown` stays empty and
                // the comparison after the call fails.
                if (label != nullptr)
                    shown = YTestText(label->GetContent().GetText());
                // Sent whatever the window turned out to be, so that the modal call ends here and
                // not through its timeout.
                script.Return(window);
            });
        contact.CheckForUpdates();
        EXPECT_TRUE(script.ran) << c.message;
        // A search and not a comparison, as the label may hold more text than the message.
        EXPECT_NE(shown.find(c.message), std::string::npos) << shown;
    }
    // Zero shows that the script ended the modal windows and no time limit had to.
    EXPECT_EQ(gui.system->GetModalTimeouts(), 0);
}

TEST(YAudioPluginContactMenuTest, AMailClientOrBrowserThatDoesNotStartIsReported)
{
    YEffectBaseConfiguration configuration;
    YHeadlessWindows gui;
    SetWebHost(YString("example.test"));
    SetSupportMail(YString("help@example.test"));
    YAudioPluginContactMenu contact;
    contact.ProductName = YString("YQuandel");
    {
        // With the desktop's helpers the mail program gets the address and the subject, and nothing is
        // reported.
        YFakeDesktopHelpers helpers;
        YMessageBoxCatcher box;
        box.Arm();
        contact.Perform(YAudioPluginContactMenu::MailItem);
        // The fake program's log has one argument per line: the option, the subject and then the
        // address.
        EXPECT_EQ(helpers.Log("xdg-email"), "--subject\nYQuandel\nhelp@example.test\n");
        EXPECT_EQ(box.seen, 0);
    }
    // A PATH on which neither helper is found.
    YTemporaryFolder empty;
    // Destroyed before `empty`, so PATH has its former value again before the folder it names goes
    // away.
    YScopedEnvironment path("PATH", empty.Path());
    const struct
    {
        int32_t item;
        const char* caption;
        const char* message;
    } cases[] = {
        {YAudioPluginContactMenu::MailItem, "Information",
         "Could not open your mail client. There is probably none configured in your system."},
        {YAudioPluginContactMenu::PDFDocumentationItem, "Error",
         "Could not execute file \"http://example.test/plugins/documentationpdf.php?id=YQuandel\"."},
    };
    for (const auto& c : cases)
    {
        // A new catcher per case, so `seen` counts the boxes of this case alone.
        YMessageBoxCatcher box;
        box.Arm();
        contact.Perform(c.item);
        EXPECT_EQ(box.seen, 1) << c.item;
        EXPECT_EQ(box.caption, c.caption) << c.item;
        EXPECT_EQ(box.message, c.message) << c.item;
    }
    EXPECT_EQ(gui.system->GetModalTimeouts(), 0);
}

TEST(YAudioPluginContactMenuTest, ABrowserThatDoesNotStartForTheDownloadPageFailsTheCheck)
{
    YEffectBaseConfiguration configuration;
    YHeadlessWindows gui;
    // Version 2.0 against the installed 1.0 makes the check ask its question before it turns to
    // the browser.
    YUpdateServer server("OK\r\n2.0\r\n");
    SetWebHost(server.Host());
    YAudioPluginContactMenu contact;
    contact.ProductName = YString("YQuandel");
    contact.VersionText = YString("1.0");
    YTemporaryFolder empty;
    YScopedEnvironment path("PATH", empty.Path());
    // The question is answered "Yes"; the box after it is the check's failure.
    YMessageBoxCatcher question(int32_t(YModalValue::Yes));
    YMessageBoxCatcher failure;
    // Armed in the order in which the boxes appear: first the question, then the failure.
    question.Arm();
    failure.Arm();
    contact.CheckForUpdates();
    EXPECT_EQ(question.seen, 1);
    EXPECT_EQ(question.message,
              "There is a newer version 2.0 available. Would you like to proceed to the download page?");
    EXPECT_EQ(failure.seen, 1);
    EXPECT_EQ(failure.caption, "Error");
    // The server did answer here. A browser that cannot be started ends the check with the same
    // message as a server that cannot be reached.
    EXPECT_EQ(failure.message, "Couldn't connect to Vornaxis server. Please check your internet connection.");
    EXPECT_EQ(gui.system->GetModalTimeouts(), 0);
}

TEST(YAudioPluginContactMenuTest, TheContactFormShowsItsTextBesideTheNoticeBitmap)
{
    YEffectBaseConfiguration configuration;
    YHeadlessWindows gui;
    YShotStyle shotStyle(gui);
    YModalScript script(gui);
    YAudioPluginContactMenu contact;
    contact.ProductName = YString("YQuandel");
    bool notice = false;
    std::string text;
    script.Arm(
        [&](YControl& window)
        {
            // A failed assertion leaves just this lambda, before the Escape below. `notice` and
            // `text` then keep their initial values, and the checks after ShowContactForm fail
            // too.
            ASSERT_NE(dynamic_cast<YNoteWindow*>(&window), nullptr);
            auto* info = dynamic_cast<YControlContent*>(YFindControlById(&window, "info"));
            ASSERT_NE(info, nullptr);
            // Kept in a named local that lives to the end of the lambda, so that `data` can refer
            // into it.
            const YContent content = info->GetContent();
            const YContentData& data = content.GetData();
            // The id is compared last, after the flag has shown that there is an image and the
            // kind that it is a standard bitmap.
            notice = (data.flags & YContentData::HasImage) != 0 &&
                     data.imageKind == YContentData::ImageStdBitmap &&
                     data.image.id == intptr_t(YStdBitmap::Notice);
            text = YTestText(content.GetText());
            YShootDialog(gui, window, "contact-form");
            script.Escape(window);
        });
    contact.ShowContactForm();
    EXPECT_TRUE(script.ran);
    EXPECT_TRUE(notice);
    // Compares the beginning of the text; what follows the first sentence is free.
    EXPECT_EQ(text.rfind("You can use this form to contact Vornaxis directly.", 0), 0u) << text;
    EXPECT_EQ(gui.system->GetModalTimeouts(), 0);
}

// Tests of the contact note window and its post to a note service started on 127.0.0.1: the exact form,
// the check hash, an error body, redirects, a silent server, an empty note and an address not set.
#include "gui/dialogs/YNoteWindow.h"

#include "core/YException.h"
#include "gui/widgets/text/YEdit.h"
#include "gui/windows/YHeadlessWindows.h"
#include "support/YTestText.h"
#include "tests/gui/YScreenshotStyle.h"
#include "tests/gui/lists/YListTestSupport.h"
#include "text/net/YTestServer.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The handler holds its own copy of the bytes, because it runs after this function has returned
// and the argument may have been a temporary. It reads the request first, so the answer follows
// the post.
YTestServer::Handler Reply(const std::string& bytes)
{
    return [bytes](YTestServer::Connection& connection)
    {
        connection.ReadRequest();
        connection.Send(bytes);
    };
}

// The port is known only from the running server, so the address is built per test. It carries no
// scheme, which PostNote accepts.
YString Url(const YTestServer& server, const char* path = "/submitnoteprog.php")
{
    return YString::FromUTF8(("127.0.0.1:" + std::to_string(server.Port()) + path).c_str());
}

// The headers end at the first blank line, and the 4 skips its "\r\n\r\n". A request without one
// gives an empty string.
std::string Body(const std::string& request)
{
    const size_t end = request.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : request.substr(end + 4);
}

// The message of the YException `post` throws, "" when it throws none.
template <typename TPost>
std::string Failure(TPost&& post)
{
    try
    {
        post();
    }
    catch (const YException& e)
    {
        return YTestText(e.message);
    }
    return "";
}
} // namespace

TEST(YNoteWindowTest, TheCheckHashIsTheMD5OfTheTextsWithAccentsFolded)
{
    // MD5("abc") and MD5("message digest") of RFC 1321.
    EXPECT_EQ(YTestText(YNoteWindow::ComputeCheckHash(YString("a"), YString("b"), YString("c"))),
              "900150983CD24FB0D6963F7D28E17F72");
    // The three texts are joined without separators: "message ", "digést" and an empty text hash
    // as "message digest" once é, the bytes C3 A9, is folded to e.
    EXPECT_EQ(YTestText(YNoteWindow::ComputeCheckHash(YString("message "), YString::FromUTF8("dig\xC3\xA9st"),
                                                      YString())),
              "F96B697D7CB7938D525A2F31AAF161D0");
}

TEST(YNoteWindowTest, APostSendsTheExactFormAndAnEmptyReplyAccepts)
{
    // Nothing follows the blank line, which PostNote takes as acceptance; text there is taken as
    // an error message, as a later case shows.
    YTestServer server(Reply("HTTP/1.0 200 OK\n\n"));
    YNoteWindow::PostNote(Url(server), YString("YQUANDEL (CONTACT FORM)"), YString("k"), YString("Hi there"),
                          YString("a@b.c"), YString(), YString(), false);
    // Requests()[0] exists only after a request has arrived, so a failed wait has to stop the test
    // here.
    ASSERT_TRUE(server.WaitForRequests(1));
    const std::string request = server.Requests()[0];
    EXPECT_EQ(request.substr(0, request.find("\r\n")), "POST /submitnoteprog.php HTTP/1.0");
    // The hash covers the key, the subject and the address, in that order and before percent
    // encoding; the note's text is not part of it. The key itself does not appear among the fields
    // sent.
    const std::string hash = YTestText(
        YNoteWindow::ComputeCheckHash(YString("k"), YString("YQUANDEL (CONTACT FORM)"), YString("a@b.c")));
    EXPECT_EQ(Body(request),
              "email=a%40b%2Ec&text=Hi%20there&subject=YQUANDEL%20%28CONTACT%20FORM%29&hash=" + hash);
}

TEST(YNoteWindowTest, AnAttachmentAddsItsNameAndItsTextAfterTheHash)
{
    // The flag changes the field's name only: "0A0B" is sent as it is in both cases.
    for (auto [hex, field] : {std::pair{true, "attachementhex"}, {false, "attachement"}})
    {
        YTestServer server(Reply("HTTP/1.0 200 OK\n\n"));
        YNoteWindow::PostNote(Url(server), YString("s"), YString(), YString("n"), YString(),
                              YString("log.txt"), YString("0A0B"), hex);
        ASSERT_TRUE(server.WaitForRequests(1));
        const std::string body = Body(server.Requests()[0]);
        EXPECT_NE(body.find("&attachementname=log%2Etxt&" + std::string(field) + "=0A0B"), std::string::npos)
            << body;
    }
}

TEST(YNoteWindowTest, FailuresOfTheServiceReachTheCaller)
{
    struct Case
    {
        const char* name;
        YTestServer::Handler handler;
        const char* expected;
    };
    // A 200 reply still fails when it has a body, and the control character 0x01 is dropped from
    // the message: "Wrong hash\x01!" becomes "Wrong hash!". The silent server reads the request
    // and sends nothing; its "*" accepts any message that is not empty.
    const Case cases[] = {
        {"an error body is the message", Reply("HTTP/1.0 200 OK\n\nWrong hash\x01!"), "Wrong hash!"},
        {"a refusal without a body", Reply("HTTP/1.0 500 Oops\n\n"),
         "The note service did not accept the note."},
        {"a silent server", [](YTestServer::Connection& c) { c.ReadRequest(); }, "*"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        YTestServer server(c.handler);
        const std::string message = Failure(
            [&]
            {
                YNoteWindow::PostNote(Url(server), YString("s"), YString(), YString("n"), YString(),
                                      YString(), YString(), false);
            });
        if (std::string(c.expected) == "*")
            EXPECT_FALSE(message.empty());
        else
            EXPECT_EQ(message, c.expected);
    }
}

TEST(YNoteWindowTest, OneRedirectToTheSameHostIsFollowedAndASecondIsNot)
{
    for (int redirects : {1, 2})
    {
        SCOPED_TRACE(redirects);
        // The handler needs the server's own port, which is known only after construction. It is
        // therefore captured by reference and filled in before the first post; captured by value
        // it would stay 0.
        int port = 0;
        YTestServer server(
            [&](YTestServer::Connection& c)
            {
                c.ReadRequest();
                // Connections count from 0. With one redirect, connection 0 gets the 302 and 1
                // gets the 200; with two, both get the 302 and the post fails.
                if (c.Index() < redirects)
                    c.Send("HTTP/1.0 302 Found\nLocation: http://127.0.0.1:" + std::to_string(port) +
                           "/next\n\n");
                else
                    c.Send("HTTP/1.0 200 OK\n\n");
            });
        port = server.Port();
        const std::string message = Failure(
            [&]
            {
                YNoteWindow::PostNote(Url(server), YString("s"), YString(), YString("n"), YString(),
                                      YString(), YString(), false);
            });
        EXPECT_EQ(message, redirects == 1 ? "" : "The note service did not accept the note.");
        // The first reply and the followed one; a second redirect is read but not followed.
        EXPECT_EQ(server.Requests().size(), 2u);
    }
}

TEST(YNoteWindowTest, AnEmptyNoteOrAnAddressNotSetPostsNothing)
{
    YHeadlessWindows gui;
    YTestServer server(Reply("HTTP/1.0 200 OK\n\n"));
    YNoteWindow window(nullptr, YString("note"), YString(), nullptr);
    EXPECT_EQ(YTestText(window.GetCaption()), "Enter your note");
    EXPECT_EQ(Failure([&] { window.SendNote(Url(server), YString("s"), YString()); }),
              "You did not specify any note.");
    // One space makes the note non-empty, so the next failure comes from the address, which is
    // empty here.
    window.NoteEdit->SetText(YString(" "));
    EXPECT_EQ(YNoteWindow::GetServiceAddress(), YString());
    EXPECT_EQ(Failure([&] { window.SendNote(YNoteWindow::GetServiceAddress(), YString("s"), YString()); }),
              "The note service address is not configured.");
    // This has to be checked before the successful post below, which adds a request.
    EXPECT_TRUE(server.Requests().empty());
    // A note of spaces is a note.
    EXPECT_EQ(Failure([&] { window.SendNote(Url(server), YString("s"), YString()); }), "");
    EXPECT_TRUE(server.WaitForRequests(1));
}

TEST(YNoteWindowTest, TheWindowShowsInformationEMailAndNote)
{
    YHeadlessWindows gui;
    YScreenshotStyle style;
    YDefaultStyleScope scope(&style);
    const YContent info(YString("Write us what you miss or what does not work. We answer to the address you "
                                "give, if you give one."),
                        24);
    // The window gets the address of info, which is declared first and so outlives it.
    YNoteWindow window(nullptr, YString("note"), YString("Contact"), &info);
    window.SetStyle(&style);
    window.EmailEdit->SetText(YString("someone@example.org"));
    window.NoteEdit->SetText(YString("The filter sweeps beautifully.\nCould the LFO sync to the host?"));
    window.ShowWindow();
    gui.Tick();
    gui.Tick();
    YShootWindow(gui, window, "contact-note");
    EXPECT_GE(window.NoteEdit->Size.x, 300);
    EXPECT_GE(window.NoteEdit->Size.y, 300);
}

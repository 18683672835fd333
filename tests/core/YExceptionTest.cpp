// Tests of YException, the throw helpers, translation before formatting and the catch-all guards.
#include "core/YException.h"

#include "support/YCatchException.h"
#include "text/locale/YTranslationDictionary.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace
{
std::vector<YString> gTraces;
void CollectTrace(const YString& text)
{
    gTraces.push_back(text);
}

struct ShownError
{
    YString message;
    YString title;
};
std::vector<ShownError> gShown;
void CollectError(const YString& message, YControl*, const YString& title)
{
    gShown.push_back({message, title});
}

class YExceptionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gTraces.clear();
        gShown.clear();
        m_previousTrace = YSetTraceHook(CollectTrace);
        m_previousBox = YSetShowErrorMessageHook(CollectError);
    }
    void TearDown() override
    {
        YSetTraceHook(m_previousTrace);
        YSetShowErrorMessageHook(m_previousBox);
        YTranslationDictionary::FreeGlobal();
    }

    static void InstallGermanDictionary()
    {
        auto* dictionary = new YTranslationDictionary;
        dictionary->Add("Could not connect to a TCP server (host {0}, port {1}, code {2}).", "",
                        "Keine Verbindung zu {0}:{1} (Fehler {2}).");
        dictionary->Add("Index out of range.", "", "Index ausserhalb.");
        dictionary->Add("Plain failure.", "", "Einfacher Fehler.");
        YTranslationDictionary::InstallGlobal(dictionary);
    }

private:
    YTraceHook m_previousTrace = nullptr;
    YShowErrorMessageHook m_previousBox = nullptr;
};
} // namespace

TEST_F(YExceptionTest, CopiesShareTheirTexts)
{
    const YString message(u"shared message");
    const YException original("", message, 256);
    const YException copy = original;
    EXPECT_EQ(copy.message.GetUnits(), message.GetUnits());
    EXPECT_EQ(copy.code, 256);
    EXPECT_TRUE(copy.context.IsEmpty());
}

TEST_F(YExceptionTest, WithoutDictionaryMessagesEqualTheirLiterals)
{
    const char* kFormat = "Could not connect to a TCP server (host {0}, port {1}, code {2}).";
    const YException e =
        YCatchException([&] { YThrowFormatted(kFormat, YException::CodeNetwork, "example.com", 80, -3); });
    EXPECT_EQ(e.message, "Could not connect to a TCP server (host example.com, port 80, code -3).");
    EXPECT_EQ(e.code, 512);
    EXPECT_EQ(YCatchException([] { YThrow("Plain failure."); }).message, "Plain failure.");
}

TEST_F(YExceptionTest, TranslationComesBeforeFormatting)
{
    InstallGermanDictionary();
    const char* kFormat = "Could not connect to a TCP server (host {0}, port {1}, code {2}).";
    EXPECT_EQ(
        YCatchException([&] { YThrowFormatted(kFormat, 512, YString("example.com"), 80u, 3.5); }).message,
        "Keine Verbindung zu example.com:80 (Fehler 3.5000).");
    EXPECT_EQ(YCatchException([] { YThrow("Plain failure.", 2); }).message, "Einfacher Fehler.");
    EXPECT_EQ(YCatchException([] { YThrowUntranslated("Plain failure.", 2); }).message, "Plain failure.");
}

TEST_F(YExceptionTest, ListIndexErrorsStayUntranslated)
{
    InstallGermanDictionary();
    const YException e = YCatchException(
        []
        {
            YList<int> list;
            list.RemoveAt(0);
        });
    EXPECT_EQ(e.message, "Index out of range.");
    EXPECT_EQ(e.code, 0);
}

TEST_F(YExceptionTest, NotImplementedNamesTheService)
{
    const YException e = YCatchException([] { YThrowNotImplemented("compute plastic control size"); });
    EXPECT_EQ(e.message, "Service \"compute plastic control size\" is not implemented.");
    EXPECT_EQ(e.code, 1);
}

TEST_F(YExceptionTest, GuardReturnsTheDefaultAndTracesOtherExceptions)
{
    struct Case
    {
        int kind; // 0 none, 1 YException, 2 std::exception, 3 int
        int result;
        size_t traces;
    };
    for (const Case& c : {Case{0, 42, 0}, Case{1, -1, 0}, Case{2, -1, 1}, Case{3, -1, 1}})
    {
        gTraces.clear();
        const int result = YGuard("YTestAdapter::getParameter", -1,
                                  [&]
                                  {
                                      if (c.kind == 1)
                                          YThrow("Plain failure.");
                                      if (c.kind == 2)
                                          throw std::runtime_error("boom");
                                      if (c.kind == 3)
                                          throw 7;
                                      return 42;
                                  });
        EXPECT_EQ(result, c.result) << c.kind;
        ASSERT_EQ(gTraces.size(), c.traces) << c.kind;
        if (c.traces > 0)
        {
            EXPECT_EQ(gTraces[0], "SYSTEM EXCEPTION! YTestAdapter::getParameter");
        }
    }
    gTraces.clear();
    YGuard("YThreadProc", [] { throw std::logic_error("x"); });
    ASSERT_EQ(gTraces.size(), 1u);
    EXPECT_EQ(gTraces[0], "SYSTEM EXCEPTION! YThreadProc");
    EXPECT_TRUE(gShown.empty());
}

TEST_F(YExceptionTest, ASystemExceptionIsReportedUnderANameMadeAtRunTime)
{
    // The file selector names the root path it could not create after its own qualified name.
    gTraces.clear();
    YReportSystemException(YString("YFileSelector::YFileSelector create root path ") + "/tmp/x y");
    YReportSystemException("YThreadProc");
    ASSERT_EQ(gTraces.size(), 2u);
    EXPECT_EQ(gTraces[0], "SYSTEM EXCEPTION! YFileSelector::YFileSelector create root path /tmp/x y");
    EXPECT_EQ(gTraces[1], "SYSTEM EXCEPTION! YThreadProc");
}

TEST_F(YExceptionTest, GuiGuardShowsTheMessageFirst)
{
    const bool result =
        YGuardGUI("YTestWindow::OnClick", nullptr, true, [&]() -> bool { YThrow("Plain failure."); });
    EXPECT_TRUE(result);
    ASSERT_EQ(gShown.size(), 1u);
    EXPECT_EQ(gShown[0].message, "Plain failure.");
    EXPECT_EQ(gShown[0].title, "Error");
    EXPECT_TRUE(gTraces.empty());

    YGuardGUI("YTestWindow::OnKey", nullptr, [] { throw 1; });
    EXPECT_EQ(gShown.size(), 1u);
    ASSERT_EQ(gTraces.size(), 1u);
    EXPECT_EQ(gTraces[0], "SYSTEM EXCEPTION! YTestWindow::OnKey");
}

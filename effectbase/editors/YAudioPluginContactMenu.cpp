// YAudioPluginContactMenu: the menu's items, the pages it opens, the contact form and the update check.
#include "effectbase/editors/YAudioPluginContactMenu.h"

#include "core/YException.h"
#include "core/files/YFile.h"
#include "effectbase/editors/YPluginSettingsWindow.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/controls/YControl.h"
#include "gui/dialogs/YMessageDialogWindow.h"
#include "gui/dialogs/YNoteWindow.h"
#include "gui/menus/YMenu.h"
#include "plugin/YAudioPluginConfiguration.h"
#include "text/locale/YDateTime.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/net/YHTTPStream.h"
#include "text/strings/YStringFormatter.h"

#include <cctype>
#include <string>

namespace
{
// Puts a contact menu behind a caption button and carries out what the user picks from it. A click
// builds and shows a new menu, whose OnClose handler passes the chosen id to Perform. Perform
// reads the settings it needs, then opens a page, starts the mail client, checks for updates or
// shows the contact form. A missing setting travels as an empty string until Open, QueryUpdate or
// ShowContactForm turns it into an exception with the text below. Owner, stored by Attach, is the
// parent of the menu and the message boxes, and ProductName and VersionText are read at the moment
// of the action.
const char* const kConnectionError =
    "Couldn't connect to Vornaxis server. Please check your internet connection.";

// The id is widened to 64 bits for the menu item; OnMenuClose gets it back through ChosenCommand
// and hands it to Perform, so both sides must use the Item values. The title is translated here,
// while the description must arrive translated, because some callers join it with a host or mail
// address first.
void AddItem(YMenu& menu, const char* title, const YString& description, int32_t icon, int32_t id)
{
    menu.AddItem(new YMenuItem(YTranslate(YString(title)), description, icon, uint64_t(id)));
}

YString Translated(const char* text)
{
    return YTranslate(YString(text));
}

YContent Text(const YString& text)
{
    return YContent(text, 24);
}

// Every byte of the UTF-8 form other than an ASCII letter or digit as "%" and two upper-case digits.
YString EncodeQueryValue(const YString& text)
{
    // The digits are indexed by half a byte: a space (0x20) becomes "%20", and "é", two bytes in
    // UTF-8, becomes "%C3%A9".
    static const char digits[] = "0123456789ABCDEF";
    const YCHARBuffer bytes = text.ToUTF8(false);
    std::string out;
    for (int32_t i = 0; i < bytes.GetCount(); ++i)
    {
        // The unsigned conversion matters twice: std::isalnum is undefined for negative values
        // other than EOF, and a signed byte shifted right by four could give a negative index into
        // the digits.
        const auto c = static_cast<unsigned char>(bytes.GetData()[i]);
        // The bound of 0x80 keeps out bytes that the current C locale might count as letters, so
        // the result doesn't depend on the locale.
        if (std::isalnum(c) != 0 && c < 0x80)
            out += char(c);
        else
        {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    // The built text is pure ASCII, and a zero byte in the input has become "%00", so c_str()
    // can't cut it short.
    return YString::FromUTF8(out.c_str());
}

// The host of a web host setting ("host", "host:port", "http://host:port"); empty when none.
YString HostOf(const YString& webHost)
{
    YString host;
    YString path;
    uint32_t port = 80;
    YHTTPStream::SplitURL(webHost, host, path, port);
    host.Trim();
    return host;
}
} // namespace

YAudioPluginContactMenu::YAudioPluginContactMenu() = default;

YAudioPluginContactMenu::~YAudioPluginContactMenu() = default;

YString YAudioPluginContactMenu::LoadSetting(const char* key)
{
    // The configuration is loaded anew on each call, so a changed setting counts from the next
    // menu or action on. The empty string serves both as the guard's fallback and as the
    // attribute's default, so callers need only one test for "not configured".
    return YGuard("YAudioPluginContactMenu::LoadSetting", YString(),
                  [&]
                  {
                      YXmlItem configuration("Configuration");
                      YAudioPluginConfiguration::LoadPluginConfiguration(configuration);
                      return configuration.GetAttribute(YString(key), YString());
                  });
}

YString YAudioPluginContactMenu::PageAddress(const YString& webHost, const YString& pathAndQuery)
{
    if (webHost.IsEmpty())
        return YString();
    YString host;
    YString path;
    uint32_t port = 80;
    YHTTPStream::SplitURL(webHost, host, path, port);
    if (host.IsEmpty())
        return YString();
    return YString("http://") + host + (port != 80 ? YString(":") + YString::FromInteger(port) : YString()) +
           pathAndQuery;
}

void YAudioPluginContactMenu::Attach(YControl* owner)
{
    Owner = owner;
    // A null owner is still stored, which clears an earlier one, but no button is made.
    if (owner == nullptr)
        return;
    YContent face;
    face.Edit().SetIcon(YParseStdIcon(YString("www")));
    auto* button = new YCaptionButton(YString("settingsinfo"), face, false);
    button->help = YModuleHelp("F_PluginInformation");
    button->flags.Set(YCaptionButton::StyleOption);
    button->OnClick.AddHandler(this, &YAudioPluginContactMenu::OnButtonClick);
    owner->AddCaptionButton(button);
}

YMenu& YAudioPluginContactMenu::BuildMenu()
{
    // The menu is kept in a member because its choice arrives later, through OnClose. Assigning
    // the new one destroys the previous menu, so a reference returned earlier must not be used
    // after another call.
    Menu = std::make_unique<YMenu>(nullptr, YString("ContactMenu"));
    YMenu& menu = *Menu;
    AddItem(menu, "Check for updates", Translated("Checks Vornaxis server for potential updates."), 136,
            CheckForUpdatesItem);
    menu.AddSeparator();
    // Without a configured web host or support address the entries say what they do without naming one.
    const YString host = HostOf(LoadSetting("MakerWebHost"));
    AddItem(menu, "Home",
            host.IsEmpty() ? Translated("Opens the plugin page.")
                           : Translated("Opens the plugin page at ") + host,
            102, HomeItem);
    AddItem(menu, "PDF documentation", Translated("Lets your browser download the PDF documentation."), 36,
            PDFDocumentationItem);
    AddItem(menu, "Audio tutorials", Translated("Opens Vornaxis audio processing tutorials page."), 106,
            TutorialsItem);
    AddItem(menu, "Contact support", Translated("Lets you write a message to Vornaxis."), 104, ContactItem);
    const YString mail = LoadSetting("SupportMail");
    AddItem(menu, "Mail support",
            mail.IsEmpty() ? Translated("Opens your mail client.")
                           : Translated("Opens ") + mail + Translated(" in your mail client."),
            103, MailItem);
    menu.AddSeparator();
    AddItem(menu, "Facebook",
            Translated("Opens Vornaxis facebook page, where you can find all news, actions..."), 109,
            FacebookItem);
    AddItem(menu, "Twitter",
            Translated("Opens Vornaxis twitter page, where you can find all news, actions..."), 110,
            TwitterItem);
    AddItem(menu, "Youtube", Translated("Opens Vornaxis youtube channel, which contains video tutorials..."),
            111, YoutubeItem);
    menu.OnClose.AddHandler(this, &YAudioPluginContactMenu::OnMenuClose);
    return menu;
}

void YAudioPluginContactMenu::ShowMenu()
{
    YGuardGUI("YAudioPluginContactMenu::ShowMenu", Owner, [&] { BuildMenu().ShowModeless(Owner); });
}

void YAudioPluginContactMenu::OnButtonClick(YOnItemParams<YCaptionButton*>*)
{
    ShowMenu();
}

void YAudioPluginContactMenu::OnMenuClose(YOnNotifyParams* params)
{
    // With no menu the result is -1. The test has to be "not negative" rather than "not zero",
    // because CheckForUpdatesItem is 0.
    const int32_t chosen = Menu != nullptr ? Menu->ChosenCommand(params) : -1;
    if (chosen >= 0)
        Perform(chosen);
}

void YAudioPluginContactMenu::Open(const YString& address)
{
    // An empty address is how PageAddress and LoadSetting report a missing setting. The exceptions
    // thrown here rely on the guard in Perform, so a new caller needs a guard of its own.
    if (address.IsEmpty())
        YThrow(Translated(kConnectionError));
    // A browser that does not start is reported, as any program that cannot be started.
    if (!YFile::OpenURL(address))
        YThrowFormatted("Could not execute file \"{0}\".", YException::CodeGeneral, address);
}

void YAudioPluginContactMenu::Perform(int32_t id)
{
    YGuardGUI("YAudioPluginContactMenu::OnMenuItem", Owner,
              [&]
              {
                  const YString host = LoadSetting("MakerWebHost");
                  switch (id)
                  {
                  case CheckForUpdatesItem:
                      CheckForUpdates();
                      break;
                  case HomeItem:
                      // A product page set on the object wins over the web host, so this item can
                      // work with no host configured.
                      Open(ProductPage.IsEmpty() ? PageAddress(host, YString("/")) : ProductPage);
                      break;
                  case ContactItem:
                      ShowContactForm();
                      break;
                  case MailItem:
                      if (!YFile::ExecuteMail(LoadSetting("SupportMail"), ProductName))
                          YShowMessage(
                              Text(Translated("Could not open your mail client. There is probably none "
                                              "configured in your system.")),
                              Owner);
                      break;
                  case TutorialsItem:
                      Open(PageAddress(host, YString("/audiotutorials/")));
                      break;
                  case PDFDocumentationItem:
                      Open(PageAddress(host, YString("/plugins/documentationpdf.php?id=") + ProductName));
                      break;
                  case HTMLDocumentationItem:
                      Open(PageAddress(host, YString("/plugins/documentation.php?id=") + ProductName));
                      break;
                  case FacebookItem:
                      Open(LoadSetting("FacebookPage"));
                      break;
                  case TwitterItem:
                      Open(LoadSetting("TwitterPage"));
                      break;
                  case YoutubeItem:
                      Open(LoadSetting("YoutubeChannel"));
                      break;
                  default:
                      break;
                  }
              });
}

YAudioPluginContactMenu::UpdateAnswer YAudioPluginContactMenu::QueryUpdate(const YString& webHost,
                                                                           const YString& productName,
                                                                           const YString& version,
                                                                           int32_t timeLimit)
{
    YString host;
    YString path;
    uint32_t port = 80;
    YHTTPStream::SplitURL(webHost, host, path, port);
    host.Trim();
    // Checked after trimming, so a host of blanks alone also counts as missing and no request is
    // made.
    if (host.IsEmpty())
        YThrow(Translated(kConnectionError));
    YHTTPStream stream;
    // The same limit is given for the header and for the whole exchange, and it is set before the
    // request is opened.
    stream.SetHeaderTimeLimit(timeLimit);
    stream.SetExchangeTimeLimit(timeLimit);
    // Two short lines are all the reply holds.
    stream.SetMaxBodySize(4096);
    YHTTPStream::PairList parameters;
    parameters.Add(new YAttribute("cmd", "check"));
    parameters.Add(new YAttribute("product", productName));
    stream.OpenGet(host, YString("/updatecheck.php"), &parameters, port);
    stream.PerformRequest(0);
    // Starts with newer false and an empty version, so a first line other than "OK" reads as "no
    // update" and not as an error.
    UpdateAnswer answer;
    YString first = stream.LoadLine();
    first.Trim();
    if (!first.EqualsNoCase(YString("OK")))
        return answer;
    // A reply that ends here throws: the version line is missing.
    answer.version = stream.LoadLine();
    answer.version.Trim();
    // Texts are compared, not numbers: "1.0B" equals "1.0b", but "1.0" and "1.00" differ and count
    // as an update.
    answer.newer = !answer.version.EqualsNoCase(version);
    return answer;
}

void YAudioPluginContactMenu::CheckForUpdates()
{
    const YString host = LoadSetting("MakerWebHost");
    UpdateAnswer answer;
    try
    {
        // Runs with the default limit of 10000 milliseconds. The local catch gives every
        // YException from the query the same connection message, and the return after it keeps "no
        // updates" from being shown for a failed check.
        answer = QueryUpdate(host, ProductName, VersionText);
    }
    catch (const YException&)
    {
        YShowErrorMessage(Text(Translated(kConnectionError)), Owner);
        return;
    }
    if (answer.newer)
    {
        // The text is translated with "{0}" still in it and the version is filled in afterwards,
        // so the dictionary key stays the same for every version.
        YStringFormatter question(Translated(
            "There is a newer version {0} available. Would you like to proceed to the download page?"));
        question.AppendString(answer.version);
        // A browser that does not start fails the check as a lost connection does.
        if (YAskQuestion(Text(question.GetResult()), Owner) &&
            !YFile::OpenURL(
                PageAddress(host, YString("/plugins/product.php?id=") + EncodeQueryValue(ProductName))))
            YShowErrorMessage(Text(Translated(kConnectionError)), Owner);
        return;
    }
    YShowMessage(Text(Translated("No new updates have been found.")), Owner);
}

YString YAudioPluginContactMenu::GetContactSubject() const
{
    // For a product named "Plug" this gives "PLUG (CONTACT FORM)".
    return (ProductName + " (contact form)").GetUpperCase();
}

void YAudioPluginContactMenu::ShowContactForm()
{
    YContent description = YStdBitmapContent(YStdBitmap::Notice);
    description.Edit().SetText(
        Translated("You can use this form to contact Vornaxis directly. You can present your "
                   "notes, opinions, ideas, bugs or just anything you want our people to know. "
                   "This way we would like to improve our software as much as possible!"));
    // Wrapping text, so the form keeps a width a user can read across.
    description.Edit().textFlags = 8;
    // The window receives a pointer to the description, which is declared first and so outlives
    // it.
    YNoteWindow window(Owner, YString("note"), YString(), &description);
    // Any result other than 1 ends here, before anything is sent.
    if (window.ShowModal(Owner) != 1)
        return;
    const YString host = LoadSetting("MakerWebHost");
    // Stops before SendNote, which would otherwise get an empty address; the exception reaches the
    // guard in Perform.
    if (HostOf(host).IsEmpty())
        YThrow(Translated(kConnectionError));
    const int64_t factor = LoadSetting("ContactFormCheckFactor").ToInteger(10);
    // The check value is the current UTC year times the factor, so year 2000 with factor 3 gives
    // "6000". The year is widened first, so the product is formed in 64 bits.
    const YString check = YString::FromInteger(int64_t(YDateTime::GetCurrentUTC().year) * factor);
    window.SendNote(PageAddress(host, YString("/submitnoteprog.php")), GetContactSubject(), check);
    // The note window still exists until this function returns, so it can be the parent of the
    // message.
    YShowMessage(Text(Translated("Your note has successfully been posted.")), &window);
}

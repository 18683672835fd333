// YAudioPluginContactMenu: the help and contact caption button, its menu, the contact form and the
// update check.
#pragma once

#include "core/events/YEventTarget.h"
#include "gui/controls/YControlEvents.h"
#include "text/strings/YString.h"

#include <cstdint>
#include <memory>

class YCaptionButton;
class YControl;
class YMenu;

// The caption button "settingsinfo" and its menu "ContactMenu": the update check, the product's pages,
// the contact form, mail to support and the maker's social pages. The maker's web host, support mail
// address, social page addresses and the contact form's check factor are settings of the plug-in
// configuration (empty by default); with no web host the network items show the connection error and
// nothing is contacted. Only the user's choice contacts a server. Main thread.
class YAudioPluginContactMenu : public YEventTarget
{
public:
    // Menu item ids.
    enum Item : int32_t
    {
        CheckForUpdatesItem = 0,
        HomeItem = 10,
        ContactItem = 11,
        MailItem = 12,
        TutorialsItem = 13,
        PDFDocumentationItem = 14,
        HTMLDocumentationItem = 15,
        FacebookItem = 16,
        TwitterItem = 17,
        YoutubeItem = 18,
    };
    // What the update service answered.
    struct UpdateAnswer
    {
        // A version text other than the product's (any difference counts).
        bool newer = false;
        YString version;
    };

    YAudioPluginContactMenu();
    ~YAudioPluginContactMenu() override;

    // Stores `owner` and appends the caption button "settingsinfo" (icon "www") to its caption buttons.
    void Attach(YControl* owner);
    // Builds a new menu (deleting the previous one): nine items with separators after the first and the
    // sixth. Not shown.
    YMenu& BuildMenu();
    // BuildMenu, then the menu shown over the owner; a YException shows an error box.
    void ShowMenu();
    // The menu's OnClose: performs the chosen item of the menu kept now.
    void OnMenuClose(YOnNotifyParams* params);
    // Performs item `id`; ids without an action do nothing. Failures show their message boxes.
    void Perform(int32_t id);

    // Asks the update service (GET "/updatecheck.php" with cmd=check and product) of the web host
    // ("host", "host:port" or "http://host:port") and reads the two reply lines. Throws YException
    // when there is no host, no connection, a bad reply header, or no version line after "OK".
    // `timeLimit`: milliseconds for the exchange.
    static UpdateAnswer QueryUpdate(const YString& webHost, const YString& productName,
                                    const YString& version, int32_t timeLimit = 10000);
    // QueryUpdate with the message boxes: the newer version's question (Yes opens the download page),
    // "No new updates have been found." or the connection error.
    void CheckForUpdates();
    // The contact form: the note window, then its note posted to the note service.
    void ShowContactForm();
    // The contact form's subject: the product name and " (contact form)" in upper case.
    YString GetContactSubject() const;
    // The address of a web host's page: "http://" + host + path (empty while there is no host).
    static YString PageAddress(const YString& webHost, const YString& pathAndQuery);

    // The settings of the plug-in configuration: "MakerWebHost", "SupportMail", "FacebookPage",
    // "TwitterPage", "YoutubeChannel" and "ContactFormCheckFactor" (text; empty when absent).
    static YString LoadSetting(const char* key);

    YControl* Owner = nullptr;
    YString PluginName;
    YString ProductName;
    YString ProductPage;
    YString VersionText;
    std::unique_ptr<YMenu> Menu;

private:
    void OnButtonClick(YOnItemParams<YCaptionButton*>* params);
    // Opens an address in the browser; without one, the connection error; a browser that does not start
    // throws "Could not execute file \"{0}\"." with the address.
    void Open(const YString& address);
};

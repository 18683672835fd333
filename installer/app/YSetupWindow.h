// YSetupWindow: the installation wizard: its pages, header, images, button bar and the values the pages set.
#pragma once

#include "graphics/YBitmap.h"
#include "gui/controls/YControl.h"
#include "installer/engine/YPathMacros.h"

#include <cstdint>
#include <vector>

class YButton;
class YLargeResourceLibrary;
class YSetupPage;
class YXmlItem;

// The wizard window over an opened package: before building anything it offers to uninstall the
// software the definition's "uninstall" items name, then creates the path macros, the header
// ("topimage" or the title), the left image, the pages the definition asks for ("onstart", "licence",
// "configuration", "components", "directories", "processing", "onsuccess", linked in that order) and
// the unlinked closing pages "onabort" and "onerror", with the buttons "< Previous", "Next >" and "Exit"
// under them, and activates the first page. The caller shows it modally; it closes with 1 when the
// order runs out and with 2 when it is left with "Exit". Throws the definition's required-attribute
// errors and the package's errors. Main thread.
class YSetupWindow : public YWindow
{
public:
    // `installerBundle` is the running installer's bundle ("setup.app") that the processing page copies
    // into the installation; empty: no copy.
    YSetupWindow(YLargeResourceLibrary& package, const YString& installerBundle = YString());
    ~YSetupWindow() override;

    // Ends the wizard with the result: ends the modal run, or, before it started, makes ShowModal return
    // the result at once without showing the window.
    void Finish(int32_t result);
    // The modal run, unless the wizard already finished while it was built.
    int32_t ShowModal(YControl* owner) override;

    // Refills the path macros for the current 64-bit flag.
    void CreatePathMacros();
    // Appends a macro "{base}" with the value.
    void AddPathMacro(const YString& base, const YString& value);

    YLargeResourceLibrary& GetPackage() const { return *m_package; }
    // The installation definition's root.
    YXmlItem& GetDefinition() const;
    const YPathMacroTable& GetPathMacros() const { return m_macros; }
    const std::vector<YSetupPage*>& GetPages() const { return m_pages; }
    // The page with the id, or null.
    YSetupPage* FindPage(const char* id) const;
    // The definition's "name".
    const YString& GetSoftwareName() const { return m_name; }
    const YString& GetTitle() const { return m_title; }
    const YString& GetInstallerBundle() const { return m_installerBundle; }
    YButton* GetPreviousButton() const { return m_previous; }
    YButton* GetNextButton() const { return m_next; }
    YButton* GetExitButton() const { return m_exit; }

    YSetupPage* ErrorPage = nullptr;
    YSetupPage* AbortPage = nullptr;
    YSetupPage* CurrentPage = nullptr;
    // Set by the processing page: the installer's copy inside the installation.
    YString InstalledSetupPath;
    // Set by the configuration page.
    YString ConfigurationId;
    // Whether files are installed at all (the component page is passed over when 0).
    int32_t SetupFlag = 1;
    // 1 only when the installer runs with administrator rights (effective user 0).
    int32_t AdminRightsFlag = 1;
    int32_t Is64BitFlag = 0;
    // Set while the error page is being activated, so a failure there does not lead to it again.
    bool ActivatingErrorPage = false;

private:
    void OfferUninstall();
    void LoadPackageImage(const char* name, YBitmap& image);
    void BuildPages();
    void BuildButtons();
    void OnExit(YOnClickParams* params);
    void OnNext(YOnClickParams* params);
    void OnPrevious(YOnClickParams* params);

    YLargeResourceLibrary* m_package;
    YString m_installerBundle;
    YBitmap m_leftImage;
    YBitmap m_topImage;
    std::vector<YSetupPage*> m_pages;
    YButton* m_exit = nullptr;
    YButton* m_next = nullptr;
    YButton* m_previous = nullptr;
    YString m_name;
    YString m_title;
    YPathMacroTable m_macros;
    // The result the wizard finished with before its modal run; -1 while it has not.
    int32_t m_finishedEarly = -1;
};

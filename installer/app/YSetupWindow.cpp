// YSetupWindow: building the wizard from the definition, and the button bar's handlers.
#include "installer/app/YSetupWindow.h"

#include "core/YException.h"
#include "core/files/YFile.h"
#include "gui/dialogs/YMessageDialogWindow.h"
#include "gui/layouts/YLayoutBands.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YColorBox.h"
#include "gui/widgets/YPanel.h"
#include "installer/app/YAdminRelaunch.h"
#include "installer/app/YLargeResourceLibrary.h"
#include "installer/app/YSetupDefinition.h"
#include "installer/app/YSetupPage.h"
#include "installer/engine/YInstallationRecords.h"
#include "installer/wizard/YComponentSetupPage.h"
#include "installer/wizard/YConfigurationSetupPage.h"
#include "installer/wizard/YDirectorySetupPage.h"
#include "installer/wizard/YInfoSetupPage.h"
#include "installer/wizard/YLicenceSetupPage.h"
#include "installer/wizard/YProcessingSetupPage.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/xml/YXmlItem.h"

namespace
{
// Assembles the wizard window from the package's definition and turns button clicks into calls on
// the current page. The constructor first offers to remove other software, then prepares macros
// and title, lays out header, pages and button bar, and last activates the first page. Since that
// activation happens before the modal loop, the wizard may already end there; Finish then stores
// the result and ShowModal returns it without opening the dialog. Pages live in one list, of which
// only those made by BuildPages are linked to each other.
constexpr int32_t kWindowMinimalWidth = 750;
constexpr int32_t kWindowMinimalHeight = 400;
constexpr int32_t kPageMinimalWidth = 400;

// The button with the installer's font; its caption stays as it is, untranslated.
YButton* MakeButton(YSetupWindow* window, YControl* bar, YLayout* layout, const char* id, const char* caption)
{
    auto* button = new YButton(bar, YString(id), YContent(YString(caption), 24));
    button->SetFont(int32_t(YStdFont::Large1));
    layout->AddControl(button);
    (void)window;
    return button;
}
} // namespace

YSetupWindow::YSetupWindow(YLargeResourceLibrary& package, const YString& installerBundle)
    : YWindow(nullptr, YString("YSetupWindow"), YString(), 1)
    , m_package(&package)
    , m_installerBundle(installerBundle)
{
    // Runs before anything is read for the new installation or any control is created, so the
    // uninstallers have been started by the time the wizard is built.
    OfferUninstall();
    CreatePathMacros();
    // Links go into the menu folder of all users only when the installer may write there.
    AdminRightsFlag = YHasAdminRights() ? 1 : 0;

    YXmlItem& root = GetDefinition();
    // The name is a required attribute, unlike the images and most pages, which are taken up only
    // when their entries are present.
    m_name = root.GetRequiredAttribute(YString("name"));
    m_title = m_name + YTranslate(YString(" installer"));
    SetCaption(m_title);
    SetCaptionType(0);
    ClearCaptionButtons();

    YContent header = YContent(m_title, 24);
    // With a "topimage" entry the picture replaces the title text in the header; the window
    // caption keeps the title in both cases.
    if (root.FindSubItem(YString("topimage")))
    {
        LoadPackageImage("topimage", m_topImage);
        header = YContent();
        header.Edit().SetBitmap(&m_topImage);
    }
    auto* gradient = new YPanelGradientBlack(this, YString("gradient"), header, true);
    gradient->SetFont(int32_t(YStdFont::Large3));
    (new YLayoutTop(this))->AddControl(gradient);

    auto* bottom = new YLayoutBottom(this);

    if (root.FindSubItem(YString("leftimage")))
    {
        LoadPackageImage("leftimage", m_leftImage);
        YContent image;
        image.Edit().SetBitmap(&m_leftImage);
        image.Edit().SetBorder(0, 0);
        auto* left = new YStatic(this, YString("leftimage"), image);
        (new YLayoutLeft(this))->AddControl(left);
    }

    new YLayoutOccupyBorder(this, 8, 8, 8, 0);
    auto* pages = new YLayoutSwitch(this);
    // Pages are created and linked first, then handed to the switch layout in the same order.
    BuildPages();
    for (YSetupPage* page : m_pages)
        pages->AddControl(page);
    if (!m_pages.empty())
        pages->SwitchTo(m_pages.front(), false);
    MinimalClientSize = {kWindowMinimalWidth, kWindowMinimalHeight};

    auto* bar = new YColorBox(this, YString("Buttons"));
    bar->LayoutRatio.y = 0;
    bottom->AddControl(bar);
    auto* row = new YLayoutHorizontal(bar);
    row->defaultBorderX = 4;
    row->defaultBorderY = 4;
    m_previous = MakeButton(this, bar, row, "Prev", "< Previous");
    m_previous->OnClick.AddHandler(this, &YSetupWindow::OnPrevious);
    m_next = MakeButton(this, bar, row, "Next", "Next >");
    m_next->OnClick.AddHandler(this, &YSetupWindow::OnNext);
    m_exit = MakeButton(this, bar, row, "Exit", "Exit");
    m_exit->OnClick.AddHandler(this, &YSetupWindow::OnExit);

    // The abort and error pages come after the linked order in the page list.
    auto addClosingPage = [&](const char* id) -> YSetupPage*
    {
        // These pages are appended after BuildPages has set the links, so their NextPage and
        // PreviousPage stay null and neither "Next >" nor "< Previous" leads to them. They are
        // created even when the definition has no such entry, in which case the page receives a
        // null item.
        auto* page = new YInfoSetupPage(this, YString(id), root.FindSubItem(YString(id)), false);
        page->IsFinal = true;
        m_pages.push_back(page);
        pages->AddControl(page);
        return page;
    };
    AbortPage = addClosingPage("onabort");
    ErrorPage = addClosingPage("onerror");
    // The switch is set to the first page again now that the closing pages have been added to it.
    if (!m_pages.empty())
        pages->SwitchTo(m_pages.front(), false);
    m_next->SetFocus();
    // Must stay last: activation sets the state of the three buttons and, on failure, needs
    // ErrorPage. Done earlier, UpdateButtons would return without effect and an error would end
    // the wizard instead of showing the error page.
    m_pages.front()->Activate(false);
}

YSetupWindow::~YSetupWindow() = default;

void YSetupWindow::Finish(int32_t result)
{
    // Only a running dialog can be closed. Before that the result is kept for ShowModal, for
    // example 2 when the first page fails during construction and the error page fails too.
    if (Flags.Get(InDialogRun))
    {
        CloseWindow(result);
        return;
    }
    m_finishedEarly = result;
    ModalResult = result;
}

int32_t YSetupWindow::ShowModal(YControl* owner)
{
    // A negative value means that nothing has finished the wizard yet; 0 and above is a result
    // that is returned at once.
    if (m_finishedEarly >= 0)
        return m_finishedEarly;
    return YWindow::ShowModal(owner);
}

YXmlItem& YSetupWindow::GetDefinition() const
{
    return m_package->Definition;
}

void YSetupWindow::CreatePathMacros()
{
    m_macros.CreatePathMacros(Is64BitFlag != 0);
}

void YSetupWindow::AddPathMacro(const YString& base, const YString& value)
{
    m_macros.AddPathMacro(base, value);
}

YSetupPage* YSetupWindow::FindPage(const char* id) const
{
    // Searches the closing pages as well as the linked ones, ignoring case; the first match wins.
    for (YSetupPage* page : m_pages)
        if (page->Id.EqualsNoCase(YString(id)))
            return page;
    return nullptr;
}

void YSetupWindow::OfferUninstall()
{
    YXmlItem& root = GetDefinition();
    YStringList names;
    YStringList programs;
    for (int i = 0; i < root.GetSubItemCount(); ++i)
    {
        YXmlItem& item = *root.GetSubItemAt(i);
        if (!YSetupNameIs(item, "uninstall"))
            continue;
        try
        {
            // The item's text is the software's name, used both for the question and for looking
            // up its installation folder.
            const YString name = item.GetText();
            YString program = item.GetAttribute(YString("Execute"), YString());
            // The installation records are consulted only when "Execute" is absent. A program
            // recorded under /opt/demo, for example, gives
            // /opt/demo/setup.app/Contents/MacOS/setup.bin.
            if (!item.HasAttribute("Execute"))
                program = YFile::CombinePath(YInstallationRecords::GetSoftwareInstallationPath(name),
                                             "setup.app/Contents/MacOS/setup.bin");
            program = YFile::GetAbsolutePath(program);
            // Software whose uninstaller is not on the disk is left out, so the user is asked only
            // about programs that can be started.
            if (!YFile::PathExists(program))
                continue;
            // Both lists grow together, after the last step that can skip the item, which keeps
            // them the same length.
            names.Add(name);
            programs.Add(program);
        }
        catch (const YException&)
        {
            // This item is passed over.
        }
    }
    if (programs.GetCount() == 0)
        return;
    YString question =
        YTranslate(YString("Setup needs to uninstall following software from your computer.")) +
        YString("\n\n");
    for (int i = 0; i < names.GetCount(); ++i)
        question += (i > 0 ? YString("\n") : YString()) + names[i];
    question += YString("\n\n") + YTranslate(YString("Do you want to proceed?"));
    // There is no owner because the window is still being constructed. Answering "No" skips the
    // uninstallers but does not stop the installation.
    if (!YAskQuestion(YContent::FromText(question), nullptr))
        return;
    YStringList arguments;
    // The same single argument is passed to each program.
    arguments.Add(YString("uninstall"));
    for (int i = 0; i < programs.GetCount(); ++i)
    {
        try
        {
            YFile::Execute(programs[i], &arguments, YString(), true);
        }
        catch (const YException&)
        {
            // The next one still runs.
        }
    }
}

void YSetupWindow::LoadPackageImage(const char* name, YBitmap& image)
{
    YXmlItem* entry = GetDefinition().FindSubItem(YString(name));
    // The entry is dereferenced without a test: callers must first make sure that the definition
    // contains it, as the constructor does with FindSubItem.
    YLargeResourceLibraryStream* stream = m_package->OpenEntry(*entry);
    try
    {
        image.LoadTGA(*stream);
    }
    catch (...)
    {
        // The stream is handed back to the package on failure too, before the exception goes on to
        // the caller.
        m_package->CloseEntry(*entry, stream);
        throw;
    }
    m_package->CloseEntry(*entry, stream);
}

void YSetupWindow::BuildPages()
{
    YXmlItem& root = GetDefinition();
    // An entry's presence decides whether its page exists, and the order of these tests is the
    // order in which the user meets the pages.
    auto has = [&](const char* name) { return root.FindSubItem(YString(name)) != nullptr; };
    if (has("onstart"))
        m_pages.push_back(
            new YInfoSetupPage(this, YString("onstart"), root.FindSubItem(YString("onstart")), false));
    if (has("licence"))
        m_pages.push_back(
            new YLicenceSetupPage(this, YString("licence"), *root.FindSubItem(YString("licence"))));
    if (has("configuration"))
        m_pages.push_back(new YConfigurationSetupPage(this, YString("configuration")));
    if (has("files"))
        m_pages.push_back(new YComponentSetupPage(this, YString("components")));
    if (has("directory"))
        m_pages.push_back(new YDirectorySetupPage(this, YString("directories")));
    // This page and the success page are added unconditionally, so the list is never empty and its
    // front may be used in the constructor.
    m_pages.push_back(new YProcessingSetupPage(this, YString("processing")));
    m_pages.push_back(new YInfoSetupPage(this, YString("onsuccess"), root.FindSubItem(YString("onsuccess")),
                                         root.HasAttribute("updateaddress")));
    // Being final hides "Next >" and "< Previous" on the success page, so the user cannot step
    // back into processing from it.
    m_pages.back()->IsFinal = true;
    for (size_t i = 0; i < m_pages.size(); ++i)
    {
        // With only "licence" defined the list is licence, processing, onsuccess: processing gets
        // licence before it and onsuccess after it, while the two ends get null on their outer
        // side.
        m_pages[i]->NextPage = i + 1 < m_pages.size() ? m_pages[i + 1] : nullptr;
        m_pages[i]->PreviousPage = i > 0 ? m_pages[i - 1] : nullptr;
        m_pages[i]->MinimalClientSize = {kPageMinimalWidth, 0};
    }
}

void YSetupWindow::OnExit(YOnClickParams*)
{
    try
    {
        // CurrentPage is set when a page is shown, not when it is created, so a click without one
        // does nothing.
        if (CurrentPage)
            CurrentPage->Exit();
    }
    catch (const YException& e)
    {
        YShowErrorMessage(YContent::FromText(e.message), this);
        // A failure while leaving still ends the wizard, with the same result as a normal exit, so
        // an error cannot keep the user in it.
        Finish(2);
    }
}

void YSetupWindow::OnNext(YOnClickParams*)
{
    try
    {
        if (CurrentPage)
            CurrentPage->GoNext();
    }
    catch (const YException& e)
    {
        // An exception without a text stops the step without a box; the wizard stays open in
        // either case.
        if (!e.message.IsEmpty())
            YShowErrorMessage(YContent::FromText(e.message), this);
    }
}

void YSetupWindow::OnPrevious(YOnClickParams*)
{
    try
    {
        if (CurrentPage)
            CurrentPage->GoBack();
    }
    catch (const YException& e)
    {
        // The error is only reported: unlike in OnExit, the wizard goes on.
        YShowErrorMessage(YContent::FromText(e.message), this);
    }
}

// The help window: gathering the help of a control, assembling the styled text and the two viewers.
#include "gui/help/YHelpWindow.h"

#include "core/YException.h"
#include "core/files/YFile.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/controls/YControl.h"
#include "gui/controls/YWindowSystem.h"
#include "gui/controls/YWindowsCore.h"
#include "gui/dialogs/YMessageDialogWindow.h"
#include "gui/dialogs/YViewer.h"
#include "gui/help/YHelpMarkup.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YWaitCursor.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/xml/YXmlItem.h"

namespace
{
// Stands before each piece of help, the first one included, so pieces can be joined in any number.
const char* const kSeparator = "<justify><s/></justify>";
// Opens a heading only; whoever uses it must add the title and "</l2></center>".
const char* const kHeadingOpening = "<center invert=1 singleline=1><l2>";

// The viewer of both help windows; `withButton` adds the documentation button.
int32_t RunHelpViewer(const YContent& content, YControl* owner, const YString& title, bool withButton)
{
    // Lives until the modal window has closed, as the viewer does.
    YWaitCursorPause pause;
    YViewerWindow viewer(owner, YString("help"), content, title, 1);
    viewer.MinimalClientSize.x = 400;
    viewer.Flags.Clear(AutoSaveState);
    if (withButton)
    {
        auto* generate = new YButton(&viewer, YString("Generate"),
                                     YContent(YTranslate(YString("Display in web browser")), 24));
        // YShowHelpViewer compares the modal result with this 3; the two must change together.
        generate->SetModalValue(3);
        generate->SetHelp(YTranslate(YString(
            "<name>Display in web browser button</name> generates the documentation as HTML and opens it in "
            "your web browser. That way it may be easier for you to read and you can browse it offline "
            "without having the software open, on your mobile device for instance.")));
        const YDialogButtons& buttons = viewer.GetButtons();
        // The OK button is taken out and added again so that the new button comes before it in the
        // layout.
        buttons.layout->DetachControl(buttons.ok);
        buttons.layout->AddControl(generate);
        buttons.layout->AddControl(buttons.ok);
    }
    return viewer.ShowModal(YControl::kKeepOwner);
}

bool HasInfo(YXmlItem& item)
{
    // Tests that the attribute exists, not that it has text, so empty info still counts as help.
    return item.HasAttribute(YString("info"));
}
} // namespace

bool YShowHelpViewer(const YContent& content, YControl* owner, const YString& title)
{
    // Any other way of closing the viewer gives false.
    return RunHelpViewer(content, owner, title, true) == 3;
}

void YShowHelpMessage(const YContent& content, YControl* owner, const YString& title)
{
    RunHelpViewer(content, owner, title, false);
}

// Joins the help of visible caption buttons and then of visible children, in their list order. A
// control without the SubcontrolHelp flag gives an empty text, and this also holds for groups
// reached by recursion.
YString YControl::CollectSubcontrolHelp(YControl* control)
{
    YString result;
    if (control == nullptr || !control->Flags.Get(SubcontrolHelp))
        return result;
    for (const auto& button : control->CaptionButtons)
        if (button->flags.Get(YCaptionButton::Visible) && !button->help.IsEmpty())
            result += YString(kSeparator) + button->help;
    for (YControl* child : control->Children)
    {
        if (!child->Flags.Get(Visible))
            continue;
        // A group's own help is left out; only what lies below it is added, and only if the group
        // has SubcontrolHelp as well.
        if (child->Flags.Get(HelpGroup))
        {
            result += CollectSubcontrolHelp(child);
            continue;
        }
        // A new item for each child, so that one child's attributes can't show up as the help of
        // the next.
        YXmlItem item("doc");
        child->GenerateHelp(item);
        if (HasInfo(item))
            result += YString(kSeparator) + item.GetAttribute(YString("info"), YString());
    }
    return result;
}

// Climbs from the control to the one whose help applies, then puts together its help, the help of
// its subcontrols and the general usage part. An empty result means that there is nothing to show,
// and ShowHelpWindow relies on that.
YString YAssembleHelpText(YControl* control, YControl*& shown)
{
    // Set before the null test, so the caller's pointer has a value on every return.
    shown = control;
    if (control == nullptr)
        return YString();
    YXmlItem item("doc");
    YControl* current = control;
    // Controls passed on the way all fill the same item. If an icon with UseParentHelp lies in a
    // button without it, the icon and then the button add their help, and the button becomes the
    // shown control. The climb never goes beyond a window.
    while (!current->IsWindow() && current->Flags.Get(UseParentHelp) && current->Parent != nullptr)
    {
        current->GenerateHelp(item);
        current = current->Parent;
    }
    current->GenerateHelp(item);
    shown = current;

    // Gathered from the control where the climb ended, not from the one that was asked.
    const YString sub = YControl::CollectSubcontrolHelp(current);
    YString text;
    bool found = false;
    if (HasInfo(item))
    {
        text = YString(kSeparator) + item.GetAttribute(YString("info"), YString()) + sub;
        found = true;
    }
    else if (!sub.IsEmpty())
    {
        text = sub;
        found = true;
    }
    // The hint makes sense only when help of subcontrols is listed.
    if (!sub.IsEmpty())
        text += YString("<p/><p><i><cgreen>") +
                YTranslate(YString("Move mouse cursor on a control and press F1 to get detailed info about "
                                   "it. If the F1 key is captured by another application, try using Ctrl+F1 "
                                   "or Ctrl+H.")) +
                YString("</cgreen></i></p>");
    const YXmlItem::SubItemList& subItems = item.GetSubItems();
    // Items alone are enough for the general usage part, even without a "control" attribute.
    bool hasItems = false;
    for (int i = 0; i < subItems.GetCount(); ++i)
        hasItems = hasItems || subItems[i]->GetName().EqualsNoCase(YString("controlitem"));
    if (item.HasAttribute(YString("control")) || hasItems)
    {
        // The first heading is put in front only when a second part follows; help without general
        // usage has no headings.
        if (!text.IsEmpty())
            text = YString(kHeadingOpening) + YTranslate(YString("Control meaning")) +
                   YString("</l2></center>") + text;
        if (found)
            text += YString("<p/>");
        text += YString(kHeadingOpening) + YTranslate(YString("General control usage")) +
                YString("</l2></center><tr><td><justify></justify>");
        text += item.GetAttribute(YString("control"), YString());
        for (int i = 0; i < subItems.GetCount(); ++i)
            if (subItems[i]->GetName().EqualsNoCase(YString("controlitem")))
                text += YString("<li>") + subItems[i]->GetText() + YString("</li>");
        text += YString("</td></tr>");
        found = true;
    }
    // The tag sets go first because the text after them uses the tags they define.
    return found ? YHelpTagSets() + text : YString();
}

void YShowDocumentationInBrowser(YControl* control)
{
    try
    {
        // Throws when the page can't be written. A YException becomes an error message over the
        // control's window; exceptions of other types pass on to the caller.
        YFile::OpenURL(control->GenerateHtmlDocumentation());
    }
    catch (const YException& e)
    {
        YShowErrorMessage(YContent(e.message, 24), control->Window);
    }
}

void YControl::ShowHelpWindow(int32_t mode, YControl* control)
{
    if (control == nullptr)
        return;
    YControl* shown = nullptr;
    // From here on the shown control counts: its window owns the viewer, and the browser
    // documentation starts from it.
    const YString text = YAssembleHelpText(control, shown);
    if (!text.IsEmpty())
    {
        YContent content;
        content.Edit().SetSTML(text);
        if (YShowHelpViewer(content, shown->Window, YString()))
            YShowDocumentationInBrowser(shown);
        return;
    }
    // Only mode 1 tells the user that there is no help; with other modes nothing appears.
    if (mode == 1)
        YShowHelpMessage(YContent(YTranslate(YString("Sorry, no help is defined for this control.")), 24),
                         shown->Window, YString());
}

void YControl::OnHelpButton()
{
    YWindowSystem* system = YGetWindowSystem();
    const uint32_t all = YModifierCtrl | YModifierAlt | YModifierShift;
    // All three modifiers must be down, in documentation mode and in a native window. In every
    // other case the button shows the ordinary help.
    if (YDocumentationMode && Window != nullptr && Window->Flags.Get(HasNativeWindow) && system != nullptr &&
        (system->GetModifierKeys() & all) == all)
    {
        Window->GenerateDocumentationPdf();
        return;
    }
    ShowHelp(1, this);
}

void YControl::DocumentOnModifiers()
{
    YWindowSystem* system = YGetWindowSystem();
    if (Window == nullptr || !Window->Flags.Get(HasNativeWindow) || system == nullptr)
        return;
    const uint32_t held = system->GetModifierKeys() & (YModifierCtrl | YModifierAlt | YModifierShift);
    // Exactly Ctrl and Shift: with Alt held as well nothing happens here, which keeps this apart
    // from the three-key combination in OnHelpButton.
    if (held == (YModifierCtrl | YModifierShift))
        SaveScreenshot();
}

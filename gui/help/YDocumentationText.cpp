// The documentation walk: blocks of controls and caption buttons, sub-windows, and preparing a window
// before its picture is taken.
#include "core/YException.h"
#include "core/events/YEventProcessor.h"
#include "core/module/YModule.h"
#include "core/module/YStartup.h"
#include "graphics/YBitmap.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/controls/YControl.h"
#include "gui/controls/YWindowSystem.h"
#include "gui/controls/YWindowsCore.h"
#include "gui/help/YDocumentationContext.h"
#include "gui/help/YHelpMarkup.h"
#include "gui/widgets/YWaitCursor.h"
#include "text/YControlVocabulary.h"
#include "text/streams/YStream.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

namespace
{
// Looks only at the declared type. GenerateDocText uses it to give a container without help of its
// own a heading when something below it has help, and to choose between a section and a small
// entry.
bool IsContainer(const YControl* control)
{
    const auto type = YControlType(control->ControlType);
    return type == YControlType::Window || type == YControlType::Panel || type == YControlType::Control ||
           type == YControlType::Menu;
}

// The "Used controls" entries are gathered only where this is false, so controls in owned windows
// add none. A control without a window counts as having no owner.
bool HasOwnerWindow(const YControl* control)
{
    return control->Window != nullptr && control->Window->Owner != nullptr;
}

// The module whose name and folders the documentation uses.
YModule* DocumentationModule()
{
    // The windows core's module comes first and the module instance is the fallback. The result
    // can still be null, so callers test it.
    YModule* module = YGetWindowsCore() != nullptr ? YGetWindowsCore()->GetModule() : nullptr;
    return module != nullptr ? module : YGetModuleInstance();
}

// Takes the current picture of the control's window into `image`.
void TakePicture(YControl* control, YBitmap& image)
{
    // Without a window system or a window the image stays as it was; the caller gets no error.
    YWindowSystem* system = YGetWindowSystem();
    if (system != nullptr && control->Window != nullptr)
        system->GetScreenShot(control->Window, image);
}

// Only differences between two results mean anything. The steady clock never jumps, so a change of
// the system time can't shorten or stretch a wait.
int64_t NowMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

// Searches the descendants depth first and stops at the first help text. The control's own Help is
// not counted, and neither visibility nor the documentation flags are tested, so a hidden child
// counts too.
bool YControl::HasHelpInSubtree() const
{
    for (const YControl* child : Children)
        if (!child->Help.IsEmpty() || child->HasHelpInSubtree())
            return true;
    return false;
}

// Writes this control's block, then its caption buttons, then its "Used controls" entry, and then
// calls itself for the documented children. The closing division tag comes after the children, so
// their blocks lie inside their container's division.
void YControl::GenerateDocText(YDocumentationContext* context)
{
    YStream& out = *context->stream;
    ++context->depth;
    // Kept because a section raises the level for everything below it. Putting it back at the end
    // gives the next sibling the same heading size again.
    const int32_t level = context->level;
    YXmlItem item("doc");
    GenerateHelp(item);
    YString info = item.GetAttribute(YString("info"), YString());
    const bool container = IsContainer(this);
    bool openedDivision = false;

    if (!info.IsEmpty() || (container && HasHelpInSubtree()))
    {
        YString title;
        if (Flags.Get(DocProductTitle))
        {
            YModule* module = DocumentationModule();
            title = YHtmlEscape(module != nullptr ? module->Name : YString());
        }
        else
        {
            // The title is the name in the help, else the caption, else the Id. The name is
            // already markup and must not be escaped; caption and Id are plain text, so their
            // special characters are.
            if (YFindTag(info, "<name>") >= 0)
                title = YHelpNameOf(info);
            if (title.IsEmpty())
                title = YHtmlEscape(GetCaption());
            if (title.IsEmpty())
                title = YHtmlEscape(Id);
        }
        // Help without any title still gets a block, with an empty heading, so its text is not
        // lost.
        if (!title.IsEmpty() || !info.IsEmpty())
        {
            // Must come after the title was taken: the conversion turns "<name>" into a span, and
            // YHelpNameOf would find nothing any more.
            info = YHelpToHtml(info);
            // The picture is generated only when the title has an icon tag. It then stands inside
            // the title, and the small heading below adds no second one.
            const bool titlePicture =
                YFindTag(title, "<img icon") >= 0 &&
                YReplaceIconTags(title,
                                 YString("<img") + GenerateDocImage(context, YString()) + YString("/>"));
            YReplaceHelpIcons(info);
            const YVector2DT<int> size = GetEffectiveSize();
            // The larger side decides: 200 by 5 gives 200 and makes a section, 6 by 7 gives 7 and
            // stays a small h6 entry.
            const bool section = (container || Flags.Get(HelpGroup)) && std::max(size.x, size.y) >= 8;
            // The block is appended piece by piece into one text (no temporary per piece).
            YString text;
            if (!section)
            {
                if (titlePicture)
                    text += "\n\n<h6>";
                else
                {
                    text += "\n\n<h6><img";
                    text += GenerateDocImage(context, YString());
                    text += "/>\n";
                }
                text += title;
                text += "</h6>";
            }
            else
            {
                // Headings stop at h5 because h6 belongs to the small entries. At level 7 the
                // block uses h5 and "container5", while the level itself goes on to 8.
                const YString n = YString::FromInteger(std::min(context->level, 5));
                ++context->level;
                // For a nested window GenerateSubWindowDoc has already written the surrounding
                // division and closes it itself, so a second one here would be surplus.
                if (!context->openingSubWindow)
                {
                    text += "\n\n\n<div class=\"container";
                    text += n;
                    text += "\">";
                    openedDivision = true;
                }
                text += "\n<h";
                text += n;
                text += ">";
                text += title;
                text += "</h";
                text += n;
                text += ">\n<div align=\"center\"><img class=\"mainscreenshot\" ";
                text += GenerateDocImage(context, YString());
                text += "/></div>\n";
            }
            if (!info.IsEmpty())
            {
                text += "\n<p>\n";
                text += info;
                text += "\n</p>";
            }
            out.WriteString(text);
        }
    }
    // Cleared before any child is walked, even if no block was written, so that only the
    // sub-window's own block goes without a division.
    context->openingSubWindow = false;

    if (CaptionType != 0 && Flags.Get(DocContents))
    {
        // The loop runs over a copy of the pointers, so a handler that changes CaptionButtons
        // doesn't disturb it. CaptionButtons keeps ownership: a button still to come must stay
        // alive until its turn.
        const std::vector<YCaptionButton*> buttons = [&]
        {
            std::vector<YCaptionButton*> list;
            for (const auto& b : CaptionButtons)
                list.push_back(b.get());
            return list;
        }();
        for (YCaptionButton* button : buttons)
        {
            if (!button->flags.Get(YCaptionButton::Visible) ||
                !button->flags.Get(YCaptionButton::DocumentedButton))
                continue;
            if (!button->help.IsEmpty())
            {
                // A button whose help names nothing takes its own name as title.
                YString title = YFindTag(button->help, "<name>") >= 0 ? YHelpNameOf(button->help)
                                                                      : YHtmlEscape(button->id);
                // Help such as "<name></name>" leads here. The whole button is passed over, its
                // OnGenerateDoc call included, whereas a button without help only goes without the
                // text.
                if (title.IsEmpty())
                    continue;
                YString buttonInfo = YHelpToHtml(button->help);
                const bool titlePicture =
                    YFindTag(title, "<img icon") >= 0 &&
                    YReplaceIconTags(title, YString("<img") +
                                                GenerateCaptionButtonDocImage(button, context, YString()) +
                                                YString("/>"));
                YReplaceHelpIcons(buttonInfo);
                YString text = titlePicture ? YString("\n<h6>") + title + YString("</h6>\n")
                                            : YString("\n\n<h6><img") +
                                                  GenerateCaptionButtonDocImage(button, context, YString()) +
                                                  YString("/>\n") + title + YString("</h6>");
                text += YString("\n<p>\n") + buttonInfo + YString("\n</p>");
                out.WriteString(text);
            }
            if (YDocumentationMode)
                button->OnGenerateDoc.Call(YOnItemParams<YDocumentationContext*>{nullptr, this, context});
        }
    }

    if (!HasOwnerWindow(this))
    {
        const YString name = item.GetAttribute(YString("controlname"), YString());
        // One entry for each control name: the first control met supplies picture and description,
        // and later ones of that name add nothing and don't raise the count.
        if (!name.IsEmpty() && !context->HasUsedControl(name))
        {
            YString description = YString("<h3>") + name + YString("</h3>\n\n<div align=\"center\"><img") +
                                  GenerateDocImage(context, YString("CONTROLS_")) +
                                  YString("/></div>\n\n<div class=\"controltypeinfo\">") +
                                  item.GetAttribute(YString("control"), YString()) +
                                  YString("</div>\n\n<ul>");
            const YXmlItem::SubItemList& subItems = item.GetSubItems();
            for (int i = 0; i < subItems.GetCount(); ++i)
                if (subItems[i]->GetName().EqualsNoCase(YString("controlitem")))
                    description += YString("<li>") + subItems[i]->GetText() + YString("</li>\n");
            description += YString("</ul>");
            // The whole description is converted in one go. The h3, div, img, ul and li tags
            // written above match no row of the conversion table and pass through unchanged.
            context->AddUsedControl(name, YHelpToHtml(description));
            ++context->usedControlCount;
        }
    }

    if (Flags.Get(DocContents))
    {
        // Walking a child can run GenerateDoc code that adds or removes children, so the loop uses
        // a copy of the list. The children themselves must outlive it.
        const std::vector<YControl*> children = Children;
        for (YControl* child : children)
        {
            if (child->Flags.Get(IgnoresParentContentSwitch) || !child->IsVisibleOnScreen())
                continue;
            // A documented child calls its own GenerateDoc at the end of its walk. One that isn't
            // documented gets the call here, so in documentation mode either kind is called once.
            if (child->Flags.Get(Documented))
                child->GenerateDocText(context);
            else if (YDocumentationMode)
                child->GenerateDoc(context);
            if (context->windowImage != nullptr &&
                context->windowImage->GetSize() != child->GetEffectiveSize())
                TakePicture(this, *context->windowImage);
        }
    }

    if (openedDivision)
        out.WriteString(YString("</div>"));
    context->level = level;
    --context->depth;
    // Runs after level and depth are back, so whatever GenerateDoc adds is placed with the values
    // this control started with.
    if (YDocumentationMode)
        GenerateDoc(context);
}

// Documents a window, or a part of one, at most once per anchor: prepares it in documentation
// mode, takes its picture and walks it with GenerateDocText. A positive mode nests the text in the
// current page, 0 doesn't, and a negative one nests only inside a running walk.
void YControl::GenerateSubWindowDoc(YDocumentationContext* context, YString& anchor, int32_t mode)
{
    // The anchor "#" skips the register, so such a window can be documented repeatedly.
    if (!anchor.EqualsNoCase(YString("#")))
    {
        // The caller's string is changed: an empty anchor comes back as the control's Id.
        if (anchor.IsEmpty())
            anchor = Id;
        if (context->documentedWindows.BinarySearch(anchor) >= 0)
            return;
        // Entered before the walk begins, so a window that leads back to itself ends at the test
        // above. The list must stay sorted for BinarySearch to work.
        context->documentedWindows.InsertSorted(anchor);
    }
    YControl* window = Window != nullptr ? Window : this;
    if (YDocumentationMode)
    {
        // The order matters. Size and layout are settled first, then events are pumped, which can
        // run handlers that change the controls. The second reset undoes such changes, and the
        // repaint brings the result to the screen before the picture is taken.
        ResetToDefault();
        window->ResetToMinimalSize();
        window->RecomputeLayout();
        window->WaitPumpingEvents(YDocumentationContext::SettleMilliseconds);
        ResetToDefault();
        window->Invalidate();
        window->UpdateNow();
    }
    // Owned by this call; the context only borrows the pointer while the walk runs.
    auto image = std::make_unique<YBitmap>();
    YBitmap* previous = context->windowImage;
    context->windowImage = image.get();
    // The window can be closed while events are pumped. The outer picture is put back by hand here
    // because the Restore object below doesn't exist yet.
    if (!IsVisibleOnScreen())
    {
        context->windowImage = previous;
        YThrow(YString("Window has been unexpectedly closed."));
    }
    // Gives the outer window its picture and depth back, also when the walk throws. It is declared
    // after the image and so destroyed before it, which keeps the context from pointing at a
    // deleted bitmap.
    struct Restore
    {
        YDocumentationContext* context;
        YBitmap* image;
        int32_t subWindowDepth;
        ~Restore()
        {
            context->windowImage = image;
            context->subWindowDepth = subWindowDepth;
        }
    } restore{context, previous, context->subWindowDepth};
    TakePicture(this, *image);
    context->subWindowDepth = context->depth;
    // With mode -1, a call at depth 0 writes an ordinary page, and one at depth 2, from inside a
    // walk, writes a nested window.
    const bool nested = mode > 0 || (mode < 0 && context->depth > 0);
    if (!nested)
        GenerateDocText(context);
    else if (IsWindow())
    {
        // The Window type keeps the current level; other controls that count as windows go one
        // deeper.
        const bool window2 = YControlType(ControlType) == YControlType::Window;
        if (!window2)
            ++context->level;
        context->stream->WriteLine(YString("<div class=\"subwindow\">"));
        context->openingSubWindow = true;
        GenerateDocText(context);
        context->openingSubWindow = false;
        context->stream->WriteLine(YString("</div>"));
        if (!window2)
            --context->level;
    }
    else
    {
        // A part of a window gets no "subwindow" division, only a deeper heading level.
        ++context->level;
        GenerateDocText(context);
        --context->level;
    }
}

void YControl::ResetToMinimalSize()
{
    // An automatically sized control measures itself from zero; others keep their size.
    if (Flags.Get(AutoSize))
        Size = {0, 0};
    Flags.Clear(SizesDetected);
    YControl* window = Window != nullptr ? Window : this;
    // The flag is off only while the minimal sizes are computed. Restore puts the former value
    // back, also after an exception, so the window's layout state looks the same to the caller.
    const bool layoutDone = window->Flags.Get(LayoutDone);
    window->Flags.Clear(LayoutDone);
    struct Restore
    {
        YControl* window;
        bool on;
        ~Restore()
        {
            if (on)
                window->Flags.Set(LayoutDone);
            else
                window->Flags.Clear(LayoutDone);
        }
    } restore{window, layoutDone};
    ComputeMinimalSizes();
}

void YControl::WaitPumpingEvents(int32_t milliseconds)
{
    // The body runs at least once, so even 0 milliseconds handles the waiting events. The time is
    // tested only after each pass, so a slow handler makes the wait longer than asked.
    const int64_t start = NowMilliseconds();
    do
    {
        if (Window != nullptr)
            Window->PumpEvents();
        YEventProcessor::GetGlobal().ProcessEvents();
        // Gives the processor away between passes instead of spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (NowMilliseconds() < start + milliseconds);
}

void YControl::CaptureWindowImage(YBitmap& out)
{
    YWaitCursor wait;
    TakePicture(this, out);
}

void YControl::ShowAndDocumentWindow(YDocumentationContext* context, const YString& anchor, int32_t mode)
{
    // Both flags go before the window is shown. A window that closed itself on losing the focus
    // would make GenerateSubWindowDoc throw.
    Flags.Clear(AutoSaveState);
    Flags.Clear(CloseOnDeactivate);
    ShowWindow();
    // GenerateSubWindowDoc may write the Id into its anchor, and this parameter is const.
    YString copy = anchor;
    GenerateSubWindowDoc(context, copy, mode);
    Close();
}

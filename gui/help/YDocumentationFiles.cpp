// The documentation page, its pictures, the PDF and the window screenshots.
#include "gui/help/YDocumentationFiles.h"

#include "core/YException.h"
#include "core/files/YFile.h"
#include "core/module/YModule.h"
#include "core/module/YStartup.h"
#include "graphics/YBitmap.h"
#include "graphics/YDrawerToYBitmap.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/controls/YContentMeasure.h"
#include "gui/controls/YContentPaint.h"
#include "gui/controls/YControl.h"
#include "gui/controls/YDrawerUsingStyle.h"
#include "gui/controls/YStyle.h"
#include "gui/controls/YWindowSystem.h"
#include "gui/controls/YWindowsCore.h"
#include "gui/dialogs/YMessageDialogWindow.h"
#include "gui/dialogs/YProgressWindow.h"
#include "gui/help/YDocumentationContext.h"
#include "gui/help/YHelpMarkup.h"
#include "gui/widgets/YWaitCursor.h"
#include "text/YControlVocabulary.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/streams/YFileStream.h"
#include "text/streams/YMemoryStream.h"

#include <algorithm>
#include <memory>

// These lists hold names of module texts, which GenerateHtmlDocumentation writes at three places
// in the page: before the window's own section, after it, and after the used controls. An empty
// list adds nothing.
YStringList YDocTextsBeforeWindow;
YStringList YDocTextsAfterWindow;
YStringList YDocTextsAfterControls;

namespace
{
const char* const kMaker = "Vornaxis ";

// The module of the windows core comes first, then the module instance. Throwing when both are
// missing lets callers work with a reference; the PDF and screenshot methods turn the exception
// into an error box.
YModule& RequireModule()
{
    YModule* module = YGetWindowsCore() != nullptr ? YGetWindowsCore()->GetModule() : nullptr;
    if (module == nullptr)
        module = YGetModuleInstance();
    if (module == nullptr)
        YThrow(YString("No module to document."));
    return *module;
}

// A list of one module text name.
YStringList Names(const char* name)
{
    YStringList list;
    list.Add(YString(name));
    return list;
}

YString WithoutMaker(const YString& text)
{
    YString result = text;
    result.Replace(YString(kMaker), YString());
    return result;
}

bool IsEmptyRect(const YRectT<int>& r)
{
    // Corners are inclusive, so right == left is still one pixel wide and only right < left is
    // empty.
    return r.right < r.left || r.bottom < r.top;
}

// Both rectangles must be non-empty. An empty {0, 0, -1, -1} joined with {10, 10, 20, 20} would
// stretch the result to {0, 0, 20, 20}, so callers test with IsEmptyRect first.
YRectT<int> Union(const YRectT<int>& a, const YRectT<int>& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// The control's rectangle in its window's coordinates.
YRectT<int> RectOf(const YControl* control)
{
    // A control of size 0 ends up with right = left - 1, which IsEmptyRect recognises.
    const YVector2DT<int> size = control->GetEffectiveSize();
    return {control->WindowOrigin.x, control->WindowOrigin.y, control->WindowOrigin.x + size.x - 1,
            control->WindowOrigin.y + size.y - 1};
}

// The picture's base name: the prefix and the control's id path without "/" (and NUL).
YString PictureName(const YControl* control, const YString& prefix)
{
    YString name = prefix + control->GetIdPath(56);
    name.Replace(u'/', YString());
    name.Replace(u'\0', YString());
    return name;
}

YString ImgAttributes(const YString& fileName, int32_t width)
{
    YString result = YString(" src=\"images/") + YHtmlEscape(fileName) + YString("\" ");
    // Pictures up to 900 pixels wide get no width attribute; wider ones are scaled down by the
    // browser.
    if (width > 900)
        result += YString("width=\"900\" ");
    return result;
}

// A run's error in the error box over `control`.
void ReportError(const YException& e, YControl* control)
{
    YShowErrorMessage(YContent(e.message, 24), control);
}
} // namespace

void YWriteDocumentationTexts(const YStringList& names, YStream& stream)
{
    // Unlike RequireModule this does not throw: without a module, each name produces an empty
    // line.
    YModule* module = YGetWindowsCore() != nullptr ? YGetWindowsCore()->GetModule() : nullptr;
    if (module == nullptr)
        module = YGetModuleInstance();
    for (int i = 0; i < names.GetCount(); ++i)
        stream.WriteLine(module != nullptr ? module->LoadDocumentation(names[i]) : YString());
}

// Turns an id into a single folder or file name. Separators become underscores so that the id
// cannot add path levels, and the cut to 200 bytes leaves room for endings such as
// "_documentation.pdf" within a 255-byte file name.
YString YDocumentationName(const YString& id)
{
    YString name = WithoutMaker(id);
    name.Replace(u'/', YString("_"));
    name.Replace(u'\\', YString("_"));
    name.Replace(u'\0', YString("_"));
    // This check comes after the replacements because removing the maker's name can leave nothing.
    // "." and ".." would point at existing folders instead of naming a new one.
    if (name.IsEmpty() || name == YString(".") || name == YString(".."))
        name = YString("_");
    return YCutToUTF8Bytes(name, 200);
}

// Counts the UTF-8 size of each character and stops before the one that would exceed the limit.
// Characters of 1, 2 and 3 bytes with a limit of 5 keep the first two, 3 bytes in all.
YString YCutToUTF8Bytes(const YString& text, int maxBytes)
{
    if (maxBytes <= 0)
        return YString();
    int bytes = 0;
    int i = 0;
    while (i < text.GetLength())
    {
        const char16_t c = text[i];
        int units = 1;
        int size = c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
        // A surrogate pair is two UTF-16 units but four UTF-8 bytes; taking both units in one step
        // prevents a cut between them.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.GetLength())
        {
            units = 2;
            size = 4;
        }
        if (bytes + size > maxBytes)
            break;
        bytes += size;
        i += units;
    }
    return text.Left(i);
}

// Tries the global data folder, then the user's. `index` returns the path of the page that was
// opened, and callers derive the pictures and PDF folder from it. A failure in the user folder is
// passed on to the caller.
std::unique_ptr<YFileStream> YOpenDocumentationPage(const YString& windowName, YString& index)
{
    YModule& module = RequireModule();
    const YString sub = YFile::CombinePath(YString("Documentations"), windowName);
    const YString global = YFile::CombinePath(module.GetDataPath_Global(YString()), sub);
    try
    {
        // Opening the file belongs inside the try as well, since the folder may exist and still
        // refuse a new file.
        YFile::CreatePath(global);
        index = YFile::CombinePath(global, YString("index.htm"));
        return std::make_unique<YFileStream>(index, YFileStream::ModeWrite | YFileStream::ModeCreate);
    }
    catch (const YException&)
    {
        // A user usually cannot write the global folder.
    }
    const YString user = YFile::CombinePath(module.GetDataPath_User(YString()), sub);
    YFile::CreatePath(user);
    index = YFile::CombinePath(user, YString("index.htm"));
    return std::make_unique<YFileStream>(index, YFileStream::ModeWrite | YFileStream::ModeCreate);
}

// Tries `first` to `last` in turn; a negative number stands for the bare name. From -1 the
// candidates are name.png, then name0.png, name1.png and so on. The last candidate is returned
// even if it exists, so saving there replaces the earlier picture.
YString YFindFreePictureName(const YString& folder, const YString& name, int first, int last, int digits)
{
    for (int n = first; n <= last; ++n)
    {
        const YString file =
            name + (n < 0 ? YString() : YString::FromInteger(n, 10, digits, u'0')) + YString(".png");
        if (n == last || !YFile::PathExists(YFile::CombinePath(folder, file)))
            return file;
    }
    // Reached only when first is greater than last.
    return name + YString(".png");
}

// Documents the whole window, even when called on one of its controls, and returns the path of the
// page.
YString YControl::GenerateHtmlDocumentation()
{
    YControl* window = Window != nullptr ? Window : this;
    YString index;
    // The page is opened before anything is generated because its location decides where the
    // pictures go.
    const std::unique_ptr<YFileStream> file = YOpenDocumentationPage(YDocumentationName(window->Id), index);
    // The page is collected in memory and written at once.
    YMemoryStream stream;
    YDocumentationContext context(&stream);
    const YString images = YFile::CombinePath(YFile::GetParentPath(index), YString("images"));
    // The pictures folder starts empty: an empty one (not a link) is kept as it is.
    if (!YFile::IsEmptyDirectory(images))
    {
        // Pictures of an earlier run have to go, or the search for free names would number the new
        // ones around them.
        if (YFile::PathExists(images))
            YFile::RemoveDirectoryTree(images);
        YFile::CreatePath(images);
    }
    context.imagesFolder = images;

    const YString title = YHtmlEscape(WithoutMaker(window->Id)) + YString(" documentation");
    const bool productTitle = window->Flags.Get(DocProductTitle);
    stream.WriteLine(YString("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">"));
    stream.WriteLine(YString("<?xml version=\"1.0\" encoding=\"utf-8\"?><html "
                             "xmlns=\"http://www.w3.org/1999/xhtml\">"));
    stream.WriteLine(YString("<head>"));
    stream.WriteLine(YString("<title>") + title + YString("</title>"));
    YWriteDocumentationTexts(Names("DTAGS"), stream);
    stream.WriteLine(YString("</head>"));
    stream.WriteLine(YString("<body>"));
    // The main introduction follows the heading in documentation mode; otherwise it is written
    // near the end of the page. Either way it needs the product title flag.
    if (YDocumentationMode)
    {
        stream.WriteLine(YString("<div class=\"nopagebreak\"><h1>") + title + YString("</h1></div>"));
        YWriteDocumentationTexts(Names("DBEGIN"), stream);
        if (productTitle)
            YWriteDocumentationTexts(Names("DBEGINMAIN"), stream);
    }
    YWriteDocumentationTexts(YDocTextsBeforeWindow, stream);
    YString anchor;
    // This walk has to come before the used-controls chapter, which prints what the context has
    // gathered by then.
    window->GenerateSubWindowDoc(&context, anchor, -1);
    YWriteDocumentationTexts(YDocTextsAfterWindow, stream);
    // Only a window without an owner gets the chapter on used controls.
    if (window->Owner == nullptr)
    {
        for (int i = 0; i < 4; ++i)
            stream.WriteLine(YString());
        stream.WriteLine(YString("<div class=\"container1\"><h2>Used controls</h2>"));
        stream.WriteLine(YString());
        stream.WriteLine(YTranslate(YString(
            "<p>Here we will discuss the general properties of all application controls. As a most important "
            "rule you should note, that you can always use any question mark button or F1 (or ctrl+F1 or "
            "ctrl+H) key with mouse cursor at a specified control to get detailed information about what it "
            "does and how to use it.</p>")));
        // The order is by bucket and by key within a bucket, so the chapter as a whole is not
        // alphabetical.
        for (const auto& bucket : context.usedControls)
            for (const auto& pair : bucket)
            {
                stream.WriteLine(pair.second);
                stream.WriteLine(YString());
                stream.WriteLine(YString());
            }
        stream.WriteLine(YString("</div>"));
    }
    YWriteDocumentationTexts(YDocTextsAfterControls, stream);
    if (!YDocumentationMode && productTitle)
        YWriteDocumentationTexts(Names("DBEGINMAIN"), stream);
    if (productTitle)
        YWriteDocumentationTexts(Names("DEND"), stream);
    stream.WriteLine(YString("</body>"));
    // Nothing reaches the file before this point, so an exception during the walk leaves no
    // half-written page text. Closing it before returning lets the PDF converter read the complete
    // page.
    file->Write(stream.GetData(), int32_t(stream.GetSize()));
    file->Close();
    return index;
}

// Cuts this control out of the window picture, saves it as a PNG and returns the attributes for an
// img tag. An empty string means there is no picture.
YString YControl::GenerateDocImage(YDocumentationContext* context, const YString& prefix)
{
    const YBitmap* image = context->windowImage;
    if (image == nullptr || image->GetSize().x == 0 || image->GetSize().y == 0)
        return YString();
    YRectT<int> r = RectOf(this);
    if (Label != nullptr)
    {
        // The label is a separate control beside this one, so the cut-out is widened to show both;
        // if one of them is empty, the other is used alone.
        const YRectT<int> label = RectOf(Label);
        if (IsEmptyRect(r))
            r = label;
        else if (!IsEmptyRect(label))
            r = Union(r, label);
    }
    else if (YControlType(ControlType) == YControlType::Empty && !Children.empty())
    {
        // A container of type Empty is trimmed to the area its children cover. The rectangle
        // starts out empty, so the first child with an area replaces it rather than being joined
        // to the origin.
        YRectT<int> u{0, 0, -1, -1};
        for (const YControl* child : Children)
        {
            const YRectT<int> c = RectOf(child);
            if (IsEmptyRect(c))
                continue;
            u = IsEmptyRect(u) ? c : Union(u, c);
        }
        // The intersection keeps the cut-out inside the container: columns 0 to 199 with children
        // over 20 to 259 leave 20 to 199. If no child has an area, the result is empty and the
        // size check below returns.
        r = {std::max(r.left, u.left), std::max(r.top, u.top), std::min(r.right, u.right),
             std::min(r.bottom, u.bottom)};
    }
    const YVector2DT<int> size{std::max(0, r.right - r.left + 1), std::max(0, r.bottom - r.top + 1)};
    // A control that covers nothing has no picture (an empty PNG cannot be written).
    if (size.x == 0 || size.y == 0)
        return YString();
    YBitmap picture(size);
    YBitmap::CopyPlain(picture, {0, 0, size.x - 1, size.y - 1}, *image, {r.left, r.top});

    YString name = PictureName(this, prefix);
    // The name gives way to a long folder path: a folder of 100 characters leaves 150 for the
    // name. This cut counts characters, the next one bytes.
    name = name.Left(std::max(0, 250 - context->imagesFolder.GetLength()));
    // Room for the number and ".png" in one file name of 255 bytes.
    name = YCutToUTF8Bytes(name, 255 - 3 - 4);
    const YString file = YFindFreePictureName(context->imagesFolder, name, -1, 999, 0);
    picture.SaveToPNGFile(YFile::CombinePath(context->imagesFolder, file));
    return ImgAttributes(file, size.x);
}

YString YControl::GenerateCaptionButtonDocImage(YCaptionButton* button, YDocumentationContext* context,
                                                const YString& prefix)
{
    const YBitmap* image = context->windowImage;
    if (image == nullptr || image->GetSize().x == 0 || image->GetSize().y == 0)
        return YString();
    YStyle* style = GetEffectiveStyle();
    // When the style shows the button as a control of its own, that control is cut from the window
    // picture like any other. Only otherwise is the button's content painted separately below.
    if (style != nullptr)
        if (YControl* shown = style->GetCaptionButtonControl(this, button))
            return shown->GenerateDocImage(context, YString());
    // The drawer measures the content first and receives its target afterwards, since the bitmap
    // can only be made once the size is known.
    YDrawerUsingStyle<YDrawerToYBitmap> drawer(this, style);
    const YVector2DT<int> size = YContentGetSize(button->content, drawer);
    // A content that needs no room has no picture (an empty PNG cannot be written).
    if (size.x <= 0 || size.y <= 0)
        return YString();
    YBitmap picture(size);
    drawer.target = &picture;
    YPaintContent(button->content, drawer, {0, 0, size.x - 1, size.y - 1});
    YString name = PictureName(this, prefix) + YString("_") + button->id;
    // The button's id is appended after PictureName has cleaned its part, so slashes have to be
    // removed again.
    name.Replace(u'/', YString());
    name = YCutToUTF8Bytes(name, 255 - 3 - 4);
    const YString file = YFindFreePictureName(context->imagesFolder, name, -1, 999, 0);
    picture.SaveToPNGFile(YFile::CombinePath(context->imagesFolder, file));
    // A width of 0 leaves out the width attribute.
    return ImgAttributes(file, 0);
}

void YControl::GenerateDocumentationPdf()
{
    YControl* window = Window != nullptr ? Window : this;
    try
    {
        // The progress window is created inside the try, so a failure at any step, including the
        // page itself, ends in the error box over the window.
        YProgressWindow progress(YContent(YTranslate(YString("Generating documentation")), 24), window, false,
                                 1, YString(), 0, 2, 0);
        progress.ShowAndActivate();
        const YString index = window->GenerateHtmlDocumentation();
        progress.AddProgress(0, 1);
        const YString pdf = YFile::CombinePath(
            YFile::GetParentPath(index), YDocumentationName(window->Id) + YString("_documentation.pdf"));
        progress.SetInfo(YContent(YString("Converting output to ") + pdf, 24), 0);
        // The new text is brought to the screen before the converter is started.
        progress.UpdateNow();
        // Local pictures are refused by default; only the documentation folder is allowed.
        YStringList arguments;
        arguments.Add(YString("--quiet"));
        arguments.Add(YString("--allow"));
        arguments.Add(YFile::GetParentPath(index));
        // The converter expects its options first, then the input page and last the output file.
        arguments.Add(index);
        arguments.Add(pdf);
        YFile::Execute(YString("wkhtmltopdf"), &arguments, YString(), true);
        progress.AddProgress(0, 1);
        if (YFile::PathExists(pdf))
            YFile::OpenURL(pdf);
    }
    catch (const YException& e)
    {
        ReportError(e, window);
    }
}

void YControl::SaveScreenshot()
{
    try
    {
        YWaitCursor wait;
        YModule& module = RequireModule();
        const YString product = YDocumentationName(module.Name);
        const YString folder = YFile::CombinePath(module.GetDataPath_User(YString("SCREENSHOTS")), product);
        YFile::CreatePath(folder);
        YBitmap picture;
        YWindowSystem* system = YGetWindowSystem();
        if (system != nullptr && Window != nullptr)
            system->GetScreenShot(Window, picture);
        // Numbers run from 0 to 99; once all are taken, the picture numbered 99 is replaced.
        const YString file = YFindFreePictureName(folder, product, 0, 99, 2);
        picture.SaveToPNGFile(YFile::CombinePath(folder, file));
    }
    catch (const YException& e)
    {
        ReportError(e, this);
    }
}

// Tests of YTexturedStyle: package choice, sections, control-type tables, inversion and painting.
#include "gui/styles/YTexturedStyle.h"

#include "core/containers/YStringList.h"
#include "core/files/YFile.h"
#include "graphics/YDrawerToYBitmap.h"
#include "graphics/fonts/YFontLibrary.h"
#include "gui/controls/YControl.h"
#include "gui/styles/YBaseStylePresetManager.h"
#include "gui/styles/YStyleTestPackage.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YScrollBar.h"
#include "gui/widgets/values/YTracker.h"
#include "support/YCatchException.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"
#include "values/YValueNumber.h"

#include <gtest/gtest.h>

#include <fstream>

// The tests build small packages in memory or in temporary folders, load them into a
// YTexturedStyle and compare its tables, pixels or error messages. The constructor starts the font
// library and the destructor stops it, so it is available for the whole body of a test, while the
// user data folder is a temporary one of its own.
class YTexturedStyleTest : public ::testing::Test
{
protected:
    // m_folder is declared before m_home and so already exists when its path is read here,
    // although the initialiser list does not mention it.
    YTexturedStyleTest()
        : m_home("YQ_USER_DATA_HOME", m_folder.Path())
    {
        YStartFontLibrary();
    }
    ~YTexturedStyleTest() override { YStopFontLibrary(); }

    // Writes a package named `name` into the folder; its "MainColor0" tells it apart.
    void WritePackage(const std::string& folder, const std::string& name, const char* colour = "FFFFFFFF")
    {
        // Starts from the shared test package and changes only the colour, so that two packages
        // differ in nothing else but their file names.
        YStylePackageWriter writer = YMakeTexturedPackageWriter();
        writer.Description().SetAttribute("MainColor0", colour);
        const std::vector<uint8_t> bytes = writer.ToBytes();
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before a style reads it. Binary mode keeps the bytes from being translated.
        std::ofstream(folder + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // The temporary stream closes within the statement here too.
    static void WriteText(const std::string& path, const char* text) { std::ofstream(path) << text; }

    YTemporaryFolder m_folder;
    YScopedEnvironment m_home;
};

// The order of precedence is the requested name if such a package exists, then settings.xml, then
// the first package. Each case changes one of these inputs.
TEST_F(YTexturedStyleTest, ThePackageIsTheRequestedStyleElseTheScreenTableElseTheFirstPackage)
{
    struct Case
    {
        const char* style;
        // Null writes no settings.xml at all, which is different from a table without a usable
        // entry.
        const char* table;
        // Null means that LoadSettings has to throw.
        const char* expected;
    };
    // The fourth and fifth case pin the screen limits: an entry up to 1023 wide does not fit the
    // test's screen, but one up to 1024 by 748 does, and it then beats the unlimited entry before
    // it. In the sixth case the table names a package that does not exist, and the first package
    // is taken as if there were no table.
    const Case cases[] = {
        {"Blue", nullptr, "Blue"},
        {"", nullptr, "Amber"},
        {"Missing", nullptr, "Amber"},
        {"", "<s><Default>Blue</Default><Default MaxX=\"1023\">Amber</Default></s>", "Blue"},
        {"", "<s><Default>Blue</Default><Default MaxX=\"1024\" MaxY=\"748\">Amber</Default></s>", "Amber"},
        {"", "<s><Default>Nothing</Default></s>", "Amber"},
        {"", "<s><other>Blue</other></s>", nullptr},
    };
    for (const Case& c : cases)
    {
        // A fresh folder for each case keeps the table of one case from reaching the next.
        YTemporaryFolder styles;
        WritePackage(styles.Path(), "Amber.ystyle", "FFBF00FF");
        WritePackage(styles.Path(), "Blue.ystyle", "0000FFFF");
        if (c.table != nullptr)
            WriteText(styles.Path() + "/settings.xml", c.table);
        YTexturedStyle style;
        style.SetStylesFolder(YString::FromUTF8(styles.Path().c_str()));
        YXmlItem settings("StyleConfiguration");
        settings.SetAttribute("Style", c.style);
        if (c.expected == nullptr)
        {
            // A table without a fitting entry installs no package.
            EXPECT_EQ(YCatchException([&] { style.LoadSettings(settings); }).message,
                      "Style resources have not been loaded.");
            continue;
        }
        style.LoadSettings(settings);
        style.Initialize(nullptr);
        EXPECT_EQ(style.GetStyleName(), c.expected) << c.style << " " << (c.table ? c.table : "");
        // Amber's red is 255 and Blue's is 0, so this proves that the package's contents were read
        // and not just its name.
        EXPECT_EQ(style.GetMainColor(0).red, YString(c.expected) == "Blue" ? 0 : 255);
        YXmlItem stored;
        style.StoreSettings(stored);
        // The package in use is stored, not the one asked for: a request for "Missing" comes back
        // as "Amber".
        EXPECT_EQ(stored.GetAttribute("Style", ""), c.expected);
    }
}

TEST_F(YTexturedStyleTest, APackageWhoseImageDoesNotDecodeGivesWayAsOneWithADamagedIndex)
{
    // A package whose panel shows a tile: whole, or with the tile's compressed bytes damaged.
    const auto write = [](const std::string& folder, const char* name, const char* colour, bool damaged)
    {
        YStylePackageWriter writer = YMakeTexturedPackageWriter();
        writer.Description().SetAttribute("MainColor0", colour);
        // The panel refers to the tile by its id, so loading the panel's image has to decode the
        // resource added below.
        YParseTestXml(*writer.Description().FindSubItem("panel")->AddSubItem("image"),
                      "<image><normal><image id=\"tile\"/></normal></image>");
        YBitmap tile({4, 4});
        tile.Fill(YColor(1, 2, 3, 255));
        std::vector<uint8_t> bytes = YStylePackageWriter::EncodeTGA(tile);
        // The length stays the same and only the contents are overwritten, before the writer packs
        // them. The package itself therefore remains readable, and the fault shows only when the
        // image is decoded.
        if (damaged)
            bytes.assign(bytes.size(), 0x5A);
        writer.AddResource("tile", bytes, true);
        const std::vector<uint8_t> package = writer.ToBytes();
        std::ofstream(folder + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(package.data()), std::streamsize(package.size()));
    };
    struct Case
    {
        const char* style;
        const char* table;
        const char* expected; // null: no package reads whole
    };
    // Amber is the damaged package in all cases. It is reached by request, as the first package
    // and through the table, and each way has to end at Blue. The last case asks for the whole
    // package directly.
    const Case cases[] = {
        {"Amber", nullptr, "Blue"},
        {"", nullptr, "Blue"},
        {"", "<s><Default>Amber</Default></s>", "Blue"},
        {"Blue", nullptr, "Blue"},
    };
    // The second round leaves Amber alone in the folder, so there is no other package to turn to.
    for (const bool withBlue : {true, false})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.style) + (c.table ? c.table : "") + (withBlue ? "" : " alone"));
            // Without the Blue package this case would only repeat the fallback to Amber.
            if (!withBlue && std::string(c.style) == "Blue")
                continue;
            YTemporaryFolder styles;
            write(styles.Path(), "Amber.ystyle", "FFBF00FF", true);
            if (withBlue)
                write(styles.Path(), "Blue.ystyle", "0000FFFF", false);
            if (c.table != nullptr)
                WriteText(styles.Path() + "/settings.xml", c.table);
            YTexturedStyle style;
            style.SetStylesFolder(YString::FromUTF8(styles.Path().c_str()));
            YXmlItem settings("StyleConfiguration");
            settings.SetAttribute("Style", c.style);
            // Must succeed even when the only package is damaged, since the image is not decoded
            // until Initialize.
            style.LoadSettings(settings);
            if (!withBlue)
            {
                // Nothing to give way to: the image's own error.
                EXPECT_EQ(YCatchException([&] { style.Initialize(nullptr); }).message,
                          "Error loading JPEG file - Not a JPEG file: starts with 0x5a 0x5a");
                continue;
            }
            style.Initialize(nullptr);
            EXPECT_EQ(style.GetStyleName(), c.expected);
            // Blue's colour, so nothing of Amber's description is left behind in the style.
            EXPECT_EQ(style.GetMainColor(0).red, 0);
            // The one layer is the tile, which shows that the image came from the whole package
            // and was not just dropped.
            EXPECT_EQ(style.panel.body.images[0].layers.size(), 1u);
            // Initialised again with the same settings, it stays with the whole package.
            style.Initialize(nullptr);
            EXPECT_EQ(style.GetStyleName(), c.expected);
        }
}

// The three stages share one folder and one style: first empty, then with an older archive alone,
// then with packages beside it. This also shows that a style can be loaded after an earlier
// attempt threw.
TEST_F(YTexturedStyleTest, AFolderWithoutPackagesOrWithOnlyAnOlderArchiveNamesItsChoice)
{
    YTemporaryFolder styles;
    YTexturedStyle style;
    style.SetStylesFolder(YString::FromUTF8(styles.Path().c_str()));
    // Has no "Style" attribute, so the choice is left to the folder's contents.
    YXmlItem settings;
    EXPECT_EQ(YCatchException([&] { style.LoadSettings(settings); }).message,
              "No styles are available. Please reinstall the software.");
    WritePackage(styles.Path(), "Old.yrf");
    style.LoadSettings(settings);
    // The name comes without its extension and is already known before Initialize.
    EXPECT_EQ(style.GetStyleName(), "Old");
    WritePackage(styles.Path(), "Zinc.ystyle");
    WritePackage(styles.Path(), "amber.ystyle");
    YStringList names;
    style.ListStyles(names);
    // Old.yrf is not listed once there are packages with the newer extension.
    ASSERT_EQ(names.GetCount(), 2);
    // The order ignores case. By character codes "Zinc" would come first, because a capital Z
    // sorts before a small a.
    EXPECT_EQ(names.GetAt(0), "amber");
    EXPECT_EQ(names.GetAt(1), "Zinc");
}

TEST_F(YTexturedStyleTest, RequiredKeysOfTheSectionsAreNamedWhenMissing)
{
    struct Case
    {
        const char* remove;
        const char* message;
    };
    // Each case removes one whole section. The error names an attribute rather than the section,
    // so a missing section is reported like one that lacks its required key.
    for (const Case& c : {Case{"controlcheckbox", "Could not find required attribute (iconon)."},
                          Case{"vscrollbar", "Could not find required attribute (arrowsize)."},
                          Case{"menu", "Could not find required attribute (captionheight)."}})
    {
        // A new writer for each case, so that just one section is missing at a time.
        YStylePackageWriter writer = YMakeTexturedPackageWriter();
        writer.Description().RemoveSubItems(c.remove);
        YTexturedStyle style;
        EXPECT_EQ(YCatchException([&] { YLoadTestPackage(style, writer); }).message, c.message);
    }
}

// The style is loaded with a vertical factor of 1.5, and a border of 4 is added to the normal
// caption.
TEST_F(YTexturedStyleTest, CaptionHeightsAreScaledAndTheTopBorderIsAddedUnscaled)
{
    YStylePackageWriter writer = YMakeTexturedPackageWriter();
    YXmlItem* normal = writer.Description().FindSubItem("window")->FindSubItem("normalcaption");
    normal->SetAttributeInt("topborder", 4);
    YTexturedStyle style;
    YXmlItem settings("StyleConfiguration");
    settings.SetAttribute("ResizeY", "1.5");
    YLoadTestPackage(style, writer, settings);
    // The scaled height of 30 plus the border of 4 makes 34. If the border were scaled as well,
    // the result would be 30 + 6 = 36.
    EXPECT_EQ(style.GetCaptionHeight(int32_t(YControlType::Window), 2, false), 34);
    EXPECT_EQ(style.GetCaptionHeight(int32_t(YControlType::Window), 2, true), 30);
    // The stored image height is the scaled one without the border.
    EXPECT_EQ(style.window.captions[1].imageHeight, 30);
    // A control type without a caption gives 0, and so does a window whose second argument is 0.
    EXPECT_EQ(style.GetCaptionHeight(int32_t(YControlType::Switcher), 2, false), 0);
    EXPECT_EQ(style.GetCaptionHeight(int32_t(YControlType::Window), 0, false), 0);
    const YStyleDescription description = style.GetInfo();
    EXPECT_EQ(description.Name, "YTexturedStyle");
    EXPECT_TRUE(description.Flag);
    EXPECT_EQ(description.Number, 0);
}

// Shows which tables the sections of a package fill: the entry of a control type, its border, its
// layout border and its minimal size.
TEST_F(YTexturedStyleTest, TheCheckBoxEntryMakesRoomForTheMarkColumnAndLayoutBordersComeFromSections)
{
    YStylePackageWriter writer = YMakeTexturedPackageWriter();
    YXmlItem* box = writer.Description().AddSubItem("checkbox");
    YParseTestXml(*box, "<checkbox><image borderx=\"4\"/><on width=\"12\" height=\"12\"/></checkbox>");
    YParseTestXml(*writer.Description().AddSubItem("button"),
                  "<button><image deflayoutborderx=\"5\" deflayoutbordery=\"6\" borderx=\"3\"/></button>");
    YTexturedStyle style;
    YLoadTestPackage(style, writer);
    const auto& entry = style.GetTypeEntry(int32_t(YControlType::CheckBox));
    // The image's border of 4 grows by 7 to 11, and the content moves by the same 7. That leaves
    // 11 - 7 = 4 on the far side and 11 + 7 = 18 on the side of the mark, enough for its 12
    // pixels.
    EXPECT_EQ(entry.borderX, 11);
    EXPECT_EQ(entry.contentOffsetX, 7);
    // The section gives no bordery, so that part is 0.
    EXPECT_EQ(style.GetBorder(int32_t(YControlType::Button), 0), (YVector2DT<int>{3, 0}));
    YControl button(nullptr, YString("b"));
    // The style looks up the section by this number, so a plain YControl is enough to stand for a
    // button.
    button.ControlType = int32_t(YControlType::Button);
    EXPECT_EQ(style.GetStandardLayoutBorder(&button), (YVector2DT<int>{5, 6}));
    // With no text to hold, the check box needs just the size of its mark.
    EXPECT_EQ(style.GetMinimalSize(int32_t(YControlType::CheckBox)), (YVector2DT<int>{12, 12}));
}

TEST_F(YTexturedStyleTest, ACheckBoxPaintsTheMarkOfItsStateOrItsOwnImageForIt)
{
    YStylePackageWriter writer = YMakeTexturedPackageWriter();
    // Builds the element of one mark as a flat 4 x 4 square. A gradient of 0 keeps each pixel at
    // the exact colour, so the test can compare for equality.
    auto set = [](const char* name, const char* colour)
    {
        return std::string("<") + name + " width=\"4\" height=\"4\"><normal color=\"" + colour +
               "\" gradient=\"0\"/></" + name + ">";
    };
    YParseTestXml(*writer.Description().AddSubItem("checkbox"),
                  ("<checkbox><image><normal color=\"0000FFFF\" gradient=\"0\"/></image>" +
                   set("on", "FF0000FF") + set("off", "00FF00FF") + set("grayed", "FFFF00FF") + "</checkbox>")
                      .c_str());
    YTexturedStyle style;
    YLoadTestPackage(style, writer);
    struct Case
    {
        // A char rather than a bool, because the box has three states and has to cope with bytes
        // beyond them.
        char state;
        bool ownImage;
        YColor mark;
    };
    const Case cases[] = {{0, false, YColor(0, 255, 0, 255)},
                          {1, false, YColor(255, 0, 0, 255)},
                          {2, false, YColor(255, 255, 0, 255)},
                          {7, false, YColor(255, 255, 0, 255)}, // a byte outside 0..2 shows the third state
                          {1, true, YColor(0, 0, 255, 255)}};   // the own image replaces the mark
    for (const Case& c : cases)
    {
        // Cast to int, as the trace would otherwise print the char as an unreadable control
        // character.
        SCOPED_TRACE(int(c.state));
        YControl window(nullptr, YString("w"));
        char outside = c.state;
        auto* box = new YCheckBox(&window, YString("c"), YContent(), YValueRef<char>(&outside));
        box->Size = {20, 10};
        // The image set for state 1 is empty. It takes the place of the mark but draws nothing, so
        // the blue background shows through, which is why that case expects blue.
        if (c.ownImage)
        {
            const YContent empty;
            box->SetStateImage(1, &empty);
        }
        YBitmap target({20, 10});
        YDrawerToYBitmap drawer(&target);
        // Rectangles include their last column and row, so 0 to 19 by 0 to 9 covers the whole 20 x
        // 10 bitmap.
        style.PaintCheckBox(box, drawer, {0, 0, 19, 9}, 1);
        // The 4 x 4 mark sits at x 0, y (10 + 1 - 4) / 2 = 3.
        EXPECT_EQ(target.GetPixels()[4 * 20 + 1], c.mark);
        // Column 10 lies to the right of the mark, where the section's background must be
        // untouched.
        EXPECT_EQ(target.GetPixels()[4 * 20 + 10], YColor(0, 0, 255, 255));
    }
}

// With 12 pixel arrows on a bar 100 wide, columns 0 to 11 and 88 to 99 belong to the arrows.
TEST_F(YTexturedStyleTest, ScrollBarInputUsesTheArrowSizeOfTheBarsSection)
{
    YTexturedStyle style;
    YStylePackageWriter writer = YMakeTexturedPackageWriter(); // arrows of 12 pixels
    YLoadTestPackage(style, writer);
    YControl window(nullptr, YString("w"));
    // The bar finds its style through its window, which the last check relies on.
    window.Style = &style;
    auto* bar = new YScrollBar(&window, YString("s"), 1, 0, 99, 0, 10);
    bar->Size = {100, 12};
    // 11 is the last column of the first arrow, so an arrow size one pixel smaller would already
    // fail here.
    EXPECT_EQ(style.GetScrollBarCursor(bar, {11, 5}), int32_t(YStdCursor::Link));
    EXPECT_EQ(style.GetScrollBarCursor(bar, {89, 5}), int32_t(YStdCursor::Link));
    EXPECT_NE(style.GetScrollBarCursor(bar, {50, 5}), int32_t(YStdCursor::Link));
    YCursor* custom = nullptr;
    // Asks the control itself this time, which has to give the same answer as the style.
    EXPECT_EQ(bar->GetCursor({11, 5}, custom), int32_t(YStdCursor::Link));
}

// Painting and reading a position use the same track, which begins and ends 10 pixels inside the
// control.
TEST_F(YTexturedStyleTest, ATrackerPaintsItsSelectorUpToTheValuePositionAndAnEmptyRangeReadsAsZero)
{
    YStylePackageWriter writer = YMakeTexturedPackageWriter();
    YParseTestXml(*writer.Description().AddSubItem("tracker"),
                  "<tracker bordersize=\"10\"><image><normal color=\"0000FFFF\" gradient=\"0\"/></image>"
                  "<selector><normal color=\"FF0000FF\" gradient=\"0\"/></selector></tracker>");
    YTexturedStyle style;
    YLoadTestPackage(style, writer);
    YBitmap target({121, 8});
    YDrawerToYBitmap drawer(&target);
    YControl tracker(nullptr, YString("t"));
    EXPECT_TRUE(style.PaintSlider(style.tracker, drawer, &tracker, {0, 0, 120, 7}, 1,
                                  YTexturedStyle::kNoValue, 0.25));
    // start 10, end 110: n = 99 and p2 = 10 + trunc(99 * 0.25) = 34.
    EXPECT_EQ(target.GetPixels()[4 * 121 + 34], YColor(255, 0, 0, 255));
    EXPECT_EQ(target.GetPixels()[4 * 121 + 35], YColor(0, 0, 255, 255));

    tracker.Size = {121, 8};
    // Position 60 lies 50 pixels into a track of 100, from 10 to 110, which is 0.5.
    EXPECT_DOUBLE_EQ(style.GetSliderValueAt(&tracker, 60), 0.5);
    // At a width of 15 the track would start at 10 and end at 14 - 10 = 4. With no length to
    // divide by, the value is 0 for any position on it.
    tracker.Size = {15, 8};
    EXPECT_EQ(style.GetSliderValueAt(&tracker, 7), 0.0);
}

// Repeats the painting of the previous test with a real YTracker, so the position now has to come
// from the control's value.
TEST_F(YTexturedStyleTest, ATrackerControlPaintsItsValueAndItsTrackAnswersTheTrackerHooks)
{
    YStylePackageWriter writer = YMakeTexturedPackageWriter();
    YParseTestXml(*writer.Description().AddSubItem("tracker"),
                  "<tracker bordersize=\"10\"><image><normal color=\"0000FFFF\" gradient=\"0\"/></image>"
                  "<selector><normal color=\"FF0000FF\" gradient=\"0\"/></selector></tracker>");
    YTexturedStyle style;
    YLoadTestPackage(style, writer);
    YControl window(nullptr, YString("w"));
    double number = 0.25;
    // The range of 0 to 1 makes the number its own position: 0.25 leads to column 34 again.
    YValueDouble value(&number, 0.0, 1.0);
    auto* tracker = new YTracker(&window, YString("t"), &value);
    tracker->Size = {121, 8};
    YBitmap target({121, 8});
    YDrawerToYBitmap drawer(&target);
    style.PaintBackground(tracker, drawer);
    EXPECT_EQ(target.GetPixels()[4 * 121 + 34], YColor(255, 0, 0, 255));
    EXPECT_EQ(target.GetPixels()[4 * 121 + 35], YColor(0, 0, 255, 255));
    // Calling through the base class checks that the textured style answers the virtual hooks and
    // not just functions of its own.
    YStyle& asStyle = style;
    EXPECT_DOUBLE_EQ(asStyle.GetSliderValueAt(tracker, 60), 0.5);
    EXPECT_EQ(asStyle.GetSliderValueButtonRect(tracker), style.GetSliderValueButtonRect(tracker));

    // With a value button, the text part is reserved only while the tracker allows its value menu.
    YStylePackageWriter withButton = YMakeTexturedPackageWriter();
    YParseTestXml(*withButton.Description().AddSubItem("tracker"),
                  "<tracker enablevaluebutton=\"1\"><image><normal color=\"0000FFFF\"/></image>"
                  "<valuebutton><normal color=\"00FF00FF\"/></valuebutton></tracker>");
    YTexturedStyle buttoned;
    YLoadTestPackage(buttoned, withButton);
    const YRectT<int> text = static_cast<YStyle&>(buttoned).GetSliderValueButtonRect(tracker);
    // Both edges are included, so the width is right - left + 1.
    EXPECT_GE(text.right - text.left + 1, 60);
    // 120 is the last column of the 121 wide tracker, so the text part sits flush with the right
    // edge.
    EXPECT_EQ(text.right, 120);
    tracker->SetValueFlag(ValueMenuAllowed, false);
    const YRectT<int> none = static_cast<YStyle&>(buttoned).GetSliderValueButtonRect(tracker);
    // A right edge left of the left one is the empty form of such an inclusive rectangle.
    EXPECT_LT(none.right, none.left);
}

// The panel's image is light (F0F0F0) and inverts, the button's is dark (101010) and does not.
// Each control then shows where its inversion comes from.
TEST_F(YTexturedStyleTest, InversionComesFromTheBackgroundSetOrThePanelAndClickingCanFlipIt)
{
    YStylePackageWriter writer = YMakeTexturedPackageWriter();
    YParseTestXml(*writer.Description().FindSubItem("panel")->AddSubItem("image"),
                  "<image><normal color=\"F0F0F0FF\"/></image>");
    YParseTestXml(*writer.Description().AddSubItem("button"),
                  "<button><image invertclicked=\"1\"><normal color=\"101010FF\"/></image></button>");
    YTexturedStyle style;
    YLoadTestPackage(style, writer);

    YControl panel(nullptr, YString("p"));
    panel.ControlType = int32_t(YControlType::Panel);
    // A static text brings no background of its own in this package, so it takes over the
    // inversion of the panel.
    YControl label(&panel, YString("l"));
    label.ControlType = int32_t(YControlType::Static);
    YControl button(&panel, YString("b"));
    button.ControlType = int32_t(YControlType::Button);
    // A control that shares its parent's state (the caption panel) keeps the inversion it was given.
    YControl shares(&panel, YString("s"));
    shares.ControlType = int32_t(YControlType::Button);
    shares.Flags.Set(IgnoresParentContentSwitch);
    // Set before PreparePaint, so the test can tell whether that call overwrites it.
    YTexturedImage::SetControlInverted(&shares, true);
    // The parent goes first, as its inversion is what the label takes over.
    style.PreparePaint(&panel);
    style.PreparePaint(&label);
    style.PreparePaint(&button);
    style.PreparePaint(&shares);
    EXPECT_TRUE(style.IsInverted(&panel, 1));
    EXPECT_TRUE(style.IsInverted(&label, 1));
    EXPECT_FALSE(style.IsInverted(&button, 1));
    // 9 is state 1 with the bit 8 added. Because of invertclicked the button's answer turns round
    // for it, although its image is the same.
    EXPECT_TRUE(style.IsInverted(&button, 9));
    EXPECT_TRUE(style.IsInverted(&shares, 1)) << "its button section would not invert it";
}

namespace
{
// A drawer that records the masks, circles and rectangles it is asked to paint.
class RecordingDrawer : public YDrawer
{
public:
    // The base class's size and clip agree with the 64 x 64 area that GetClipRect reports.
    RecordingDrawer()
    {
        size = {64, 64};
        SetClipRect({0, 0, 63, 63});
    }
    YRectT<int> GetClipRect() const override { return {0, 0, 63, 63}; }
    uint8_t GetPaintState() const override { return state; }
    void SetPaintState(uint8_t value) override { state = value; }
    void AlphaMask(YRectT<int>, const YAlphaMask& mask, YVector2DT<int>, YColor colour, YColorOp) override
    {
        // Keeps the address and not a copy, so that a test can tell which of the style's masks was
        // used even if two look alike. It is valid only as long as the style lives.
        masks.push_back(&mask);
        colours.push_back(colour);
    }
    void FillCircle(YVector2DT<int> centre, int32_t radius, YColor, YColorOp) override
    {
        // Stored as x, y, radius; the colour is not kept.
        circles.push_back({centre.x, centre.y, radius});
    }
    void FillRectangle(YRectT<int> rect, YColor, YColorOp) override { rects.push_back(rect); }
    std::vector<const YAlphaMask*> masks;
    std::vector<YColor> colours;
    std::vector<std::vector<int>> circles;
    std::vector<YRectT<int>> rects;
    uint8_t state = 0;
};
} // namespace

TEST_F(YTexturedStyleTest, ItemChecksTreeExpandersAndRowsFollowTheirSections)
{
    YStylePackageWriter writer = YMakeTexturedPackageWriter();
    writer.Description().FindSubItem("controlcheckbox")->SetAttributeInt("alpha", 200);
    // Both masks have the same size and contents, so only their addresses tell them apart below.
    writer.AddResource("checkon", YMakeNumberedMask(4, 4));
    writer.AddResource("checkgrayed", YMakeNumberedMask(4, 4));
    YParseTestXml(*writer.Description().AddSubItem("colors"), "<colors disabledalpha=\"0.5\"/>");
    YParseTestXml(*writer.Description().AddSubItem("listcontrol"),
                  "<listcontrol><selecteditem><normal gradient=\"0\" "
                  "color=\"F0F0F0FF\"/></selecteditem></listcontrol>");
    YTexturedStyle style;
    YLoadTestPackage(style, writer);

    RecordingDrawer drawer;
    // State 0 paints the check as disabled, state 1 as enabled.
    drawer.SetPaintState(0);
    style.PaintItemCheck(nullptr, drawer, 3, {0, 0, 3, 3});
    drawer.SetPaintState(1);
    style.PaintItemCheck(nullptr, drawer, 2, {0, 0, 3, 3});
    // Asserted rather than expected, because the lines below index into the list.
    ASSERT_EQ(drawer.masks.size(), 2u);
    EXPECT_EQ(drawer.masks[0], &style.checkIconOn);
    // The section's alpha of 200 times the disabledalpha of 0.5 gives 100. The enabled check below
    // keeps the full 200.
    EXPECT_EQ(drawer.colours[0].alpha, 100);
    EXPECT_EQ(drawer.masks[1], &style.checkIconGrayed);
    EXPECT_EQ(drawer.colours[1].alpha, 200);

    style.PaintTreeExpander(nullptr, drawer, {0, 0, 10, 10}, 5, 5, false);
    ASSERT_EQ(drawer.circles.size(), 1u);
    EXPECT_EQ(drawer.circles[0], (std::vector<int>{5, 5, 3}));
    ASSERT_EQ(drawer.rects.size(), 2u);
    // Two bars, each five pixels long and centred on 5, 5, form the plus sign of a closed node.
    EXPECT_EQ(drawer.rects[0], (YRectT<int>{3, 5, 7, 5}));
    EXPECT_EQ(drawer.rects[1], (YRectT<int>{5, 3, 5, 7}));

    // A selected row inverts the list by its image; a plain row gives the list back its own flag.
    YControl list(nullptr, YString("l"));
    list.ControlType = int32_t(YControlType::ListBox);
    style.PreparePaint(&list);
    // Remembers the list's own flag, so that the test need not assume which way the package sets
    // it.
    const bool own = style.IsInverted(&list, 1);
    YBitmap bitmap({20, 10});
    YDrawerToYBitmap rows(&bitmap);
    rows.SetPaintState(1);
    // The bit 8 marks the row as selected. Its light F0F0F0 image is what inverts the list while
    // the row is painted.
    style.PaintItemBackground(&list, rows, {0, 0, 19, 9}, 8 | 4, false);
    EXPECT_TRUE(style.IsInverted(&list, 1));
    EXPECT_EQ(bitmap.GetPixels()[5 * 20 + 10], YColor(0xF0, 0xF0, 0xF0, 255));
    // The same row without the bit 8 has to undo the inversion, or the rows after a selected one
    // would keep its text colours.
    style.PaintItemBackground(&list, rows, {0, 0, 19, 9}, 4, false);
    EXPECT_EQ(style.IsInverted(&list, 1), own);
}

TEST_F(YTexturedStyleTest, APointerWithoutHeightKeepsItsSizeAndANegativeSchemeFindsNoPreset)
{
    YStylePackageWriter writer = YMakeTexturedPackageWriter();
    YParseTestXml(*writer.Description().AddSubItem("tracker"),
                  "<tracker enablepointer=\"1\" resizepointerx=\"1\" resizepointery=\"1\">"
                  "<pointer><normal width=\"6\" height=\"0\"/></pointer></tracker>");
    YTexturedStyle style;
    YLoadTestPackage(style, writer);
    const YTexturedStyle::SliderGeometry g =
        style.ComputeSliderGeometry(style.tracker, {0, 0, 99, 19}, false);
    EXPECT_EQ(g.pointerSize, (YVector2DT<int>{6, 0}));
    EXPECT_EQ(g.start, 3);
    EXPECT_EQ(g.end, 96);

    YBaseStylePresetManager presets;
    presets.SetStyle("Default");
    YXmlItem preset;
    // A negative index is reported like any preset that does not exist, instead of being used to
    // reach into the list.
    EXPECT_EQ(YCatchException([&] { presets.GetPresetItem(-1, preset); }).message,
              "Preset hasn't been found.");
}

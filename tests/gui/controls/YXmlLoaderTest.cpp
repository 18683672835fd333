// Tests of the GUI description loader: the registry, element lookup, trees of controls and layouts,
// and value creation.
#include "gui/controls/YXmlLoader.h"

#include "core/YException.h"
#include "gui/YTestStyle.h"
#include "gui/controls/YControlContainer.h"
#include "gui/layouts/YLayoutGrid.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/text/YEdit.h"
#include "support/YTestText.h"
#include "text/streams/YMemoryStream.h"
#include "text/xml/YXmlItem.h"
#include "values/YValueEnum.h"
#include "values/YValueNumber.h"
#include "values/YValueUnits.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// Turns XML text into an item tree by way of a memory stream. A parse error is recorded as a test
// failure but does not stop the test, which then goes on with whatever the item holds.
YXmlItem Parse(const std::string& text)
{
    YXmlItem item;
    YMemoryStream stream;
    stream.Write(text.data(), int32_t(text.size()));
    // Writing leaves the position at the end, so without this the parser would find nothing to
    // read.
    stream.Seek(0, YStream::SeekBegin);
    EXPECT_TRUE(item.Parse(stream));
    return item;
}

// Looks at direct children only and returns the first with this id, or null. Controls placed in
// nested layouts are found too, since they are children of the window and not of the layout.
YControl* Child(YControl& parent, const char* id)
{
    for (YControl* c : parent.Children)
        if (c->Id == YString(id))
            return c;
    return nullptr;
}

// One description for many rules: element names in mixed case, a grid nested in another layout, an
// unknown element with a control inside, a value element between controls, and two controls after
// the layout has closed.
const char* const kDescription = R"(<?xml version="1.0" encoding="utf-8"?>
<window autosavestate="0" caption="Demonstration window" captiontype="Large">
  <top layoutspace="2">
    <control id="A" sizex="30" sizey="20" layoutratiox="0"/>
    <Control id="B" space="7"/>
    <grid columns="2">
      <control id="C" hspan="2"/>
      <control id="D"/>
    </grid>
  </top>
  <unknown><control id="Lost"/></unknown>
  <value type="volume" value="0.7"/>
  <control id="Client" clientlayout="1" layoutplacement="left,top"/>
  <control id="Free" posx="5" visible="0" showhelp="0" controltype="panel" font="bold"/>
</window>)";
} // namespace

TEST(YXmlLoaderTest, ADescriptionLoadsIntoTheExpectedTree)
{
    YTestStyle style;
    YDefaultStyleScope scope(&style);
    YXmlItem root = Parse(kDescription);
    YControlContainer show(nullptr, YString("Show"));
    show.LoadXml(root);

    EXPECT_EQ(YTestText(show.Caption), "Demonstration window");
    // The caption type is written "Large" in the description and is stored as the number 3.
    EXPECT_EQ(show.CaptionType, 3);
    EXPECT_FALSE(show.Flags.Get(AutoSaveState));
    // The nested grid stands in the window's flat list next to the layout around it, in document
    // order. The count is asserted first because the next lines index the list.
    ASSERT_EQ(show.Layouts.size(), 2u);
    auto* top = dynamic_cast<YLayoutTop*>(show.Layouts[0].get());
    auto* grid = dynamic_cast<YLayoutGrid*>(show.Layouts[1].get());
    ASSERT_NE(top, nullptr);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(top->space, 2);
    EXPECT_EQ(grid->GetColumns(), 2);

    // Controls are children of the window; each went into the layout current when it was made.
    ASSERT_EQ(show.Children.size(), 6u);
    // The six children are A, B, C, D, Client and Free. Lost went with the unknown element around
    // it, and the value element made no control.
    YControl* a = Child(show, "A");
    YControl* b = Child(show, "B");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->Layout, top);
    EXPECT_EQ(a->Size, (YVector2DT<int>{30, 20}));
    EXPECT_EQ(a->LayoutRatio.x, 0);
    // The "space" attribute of a control ends up in its layout parameter.
    EXPECT_EQ(b->LayoutParameter, 7);
    EXPECT_EQ(Child(show, "C")->Layout, grid);
    EXPECT_EQ(Child(show, "C")->GetHSpan(), 2);
    // C spans both columns and so fills row 0, which pushes D to the first cell of row 1.
    EXPECT_EQ(grid->GetRows()[1].cells[0], Child(show, "D"));
    EXPECT_EQ(Child(show, "Lost"), nullptr);

    YControl* client = Child(show, "Client");
    // The "clientlayout" attribute makes this control the window's client control, and it belongs
    // to no layout.
    EXPECT_EQ(show.ClientControl, client);
    EXPECT_EQ(client->Layout, nullptr);
    // The names in the list are combined as bits: left is 1 and top is 4, so "left,top" gives 5.
    EXPECT_EQ(client->LayoutPlacement, 1 | 4);
    YControl* free = Child(show, "Free");
    // The top layout has closed before this element, so no layout is current and the control keeps
    // the position it was given.
    EXPECT_EQ(free->Layout, nullptr);
    EXPECT_EQ(free->Position.x, 5);
    EXPECT_FALSE(free->Flags.Get(Visible));
    // Setting "showhelp" to 0 clears bit 8 of the caption buttons.
    EXPECT_EQ(free->CaptionButtonFlags & 8, 0);
    EXPECT_EQ(free->ControlType, int32_t(YControlType::Panel));
    EXPECT_EQ(free->Font, int32_t(YStdFont::Bold));
}

TEST(YXmlLoaderTest, AttributeValuesThatDoNotParseTakeTheirRuleAndTheLoadGoesOn)
{
    // Numbers without leading digits read 0, leading digits are kept; names outside their tables read as
    // the first name (an alignment is the exception, below); the children are still made.
    YTestStyle style;
    YDefaultStyleScope scope(&style);
    YXmlItem root = Parse(R"(<window controltype="blob" captiontype="huge" )"
                          R"(font="tiny" posx="left" posy="12px" sizex="-" minclientsizey="3.9" )"
                          R"(layoutratiox="none" caption="x"><control id="c"/></window>)");
    YControlContainer show(nullptr, YString("Show"));
    show.LoadXml(root);
    EXPECT_EQ(show.ControlType, int32_t(YControlType::Empty));
    EXPECT_EQ(show.CaptionType, int32_t(YCaptionType::None));
    EXPECT_EQ(show.Font, int32_t(YStdFont::Normal));
    // "left" has no leading digits and gives 0; "12px" gives 12, as reading stops at the first
    // letter.
    EXPECT_EQ(show.Position, (YVector2DT<int>{0, 12}));
    EXPECT_EQ(show.Size.x, 0);
    // Reading a whole number stops at the point, so "3.9" is cut to 3 and not rounded to 4.
    EXPECT_EQ(show.MinimalClientSize.y, 3);
    EXPECT_EQ(show.LayoutRatio.x, 0);
    // The child proves that none of the bad values above ended the load.
    ASSERT_EQ(show.Children.size(), 1u);
    EXPECT_EQ(show.Children[0]->Id, YString("c"));
}

TEST(YXmlLoaderTest, AnUnknownLayoutPlacementStopsTheLoadBeforeTheChildren)
{
    // "left, top" has a blank after the comma: no name of the table.
    YTestStyle style;
    YDefaultStyleScope scope(&style);
    YXmlItem root = Parse(R"(<window layoutratiox="7" layoutplacement="left, top" caption="x">)"
                          R"(<control id="c"/></window>)");
    YControlContainer show(nullptr, YString("Show"));
    try
    {
        show.LoadXml(root);
        ADD_FAILURE() << "the load went on";
    }
    catch (const YException& e)
    {
        // The message quotes the whole attribute value, not just the name that failed.
        EXPECT_EQ(YTestText(e.message), "Invalid YAlignment identifier to parse (left, top).");
    }
    EXPECT_EQ(show.LayoutRatio.x, 7);   // read before it
    EXPECT_EQ(show.LayoutPlacement, 1); // as it was
    // The exception leaves the container half loaded: the ratio has its new value, while the
    // caption and the children come later in the load and were not reached.
    EXPECT_TRUE(show.GetCaption().IsEmpty());
    EXPECT_TRUE(show.Children.empty());
}

TEST(YXmlLoaderTest, DescribedEditsCarryTheKeyboardButton)
{
    YTestStyle style;
    YDefaultStyleScope scope(&style);
    // Both elements create the same edit class and differ in the multi-line setting.
    for (const char* element : {"edit", "multilineedit"})
    {
        SCOPED_TRACE(element);
        YXmlItem root = Parse(std::string("<window><") + element + " id=\"e\" text=\"abc\"/></window>");
        YControlContainer show(nullptr, YString("Show"));
        show.LoadXml(root);
        // The cast gives null both for a missing child and for one of another class, so the next
        // line covers the two cases.
        auto* edit = dynamic_cast<YEdit*>(Child(show, "e"));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->IsMultiLine(), std::string(element) == "multilineedit");
        // The keyboard button is a child of the edit itself, so it is searched there and not in
        // the window.
        YControl* key = Child(*edit, "Key");
        ASSERT_NE(key, nullptr);
        EXPECT_NE(dynamic_cast<YButton*>(key), nullptr);
    }
}

TEST(YXmlLoaderTest, EveryValueTypeTakesItsRuleForTextThatDoesNotParse)
{
    // Each type read with garbage everywhere equals the same type read with what its rule gives: 0 for
    // numbers (also for "min" and "max"), the first name for enumerations.
    const char* const numbers[] = {"int",        "int32",        "int64",
                                   "int16",      "float",        "double",
                                   "stepdouble", "percents",     "signalgeneratorshape",
                                   "frequency",  "frequencylog", "frequencylinear",
                                   "volume",     "panorama",     "pitch",
                                   "timems"};
    const char* const names[] = {"stdicon",
                                 "stdbitmap",
                                 "stdcursor",
                                 "stdfont",
                                 "stdcolor",
                                 "language",
                                 "country",
                                 "controltype",
                                 "captiontype",
                                 "modalvalue",
                                 "checkboxstate",
                                 "threadpriority",
                                 "horizontalobjectlayout",
                                 "verticalobjectlayout"};
    YControl::YXmlLoader& loader = YControl::YXmlLoader::Get();
    // Builds a value element and lets the loader create the value from it. The text also serves as
    // the default, so a bad value cannot fall back on a good default. A null range leaves out
    // "min", "max" and "inc", as the enumerations need none.
    const auto make = [&](const char* type, const char* value, const char* range)
    {
        YXmlItem item("value");
        item.SetAttribute("type", YString(type));
        item.SetAttribute("value", YString(value));
        item.SetAttribute("default", YString(value));
        if (range != nullptr)
        {
            item.SetAttribute("min", YString(range));
            item.SetAttribute("max", YString(range));
            item.SetAttribute("inc", YString(range));
        }
        return loader.CreateValue(item);
    };
    int checked = 0;
    for (const char* type : numbers)
    {
        std::unique_ptr<YValue> garbage = make(type, "many", "x");
        // Comparing with the same type read from zeros spares the test from knowing how each type
        // writes its zero, such as its unit.
        std::unique_ptr<YValue> rule = make(type, "0", "0");
        ASSERT_NE(garbage, nullptr) << type;
        ASSERT_NE(rule, nullptr) << type;
        EXPECT_EQ(YTestText(garbage->GetText()), YTestText(rule->GetText())) << type;
        EXPECT_EQ(garbage->GetValue01(), rule->GetValue01()) << type;
        ++checked;
    }
    for (const char* type : names)
    {
        std::unique_ptr<YValue> garbage = make(type, "no such name", nullptr);
        ASSERT_NE(garbage, nullptr) << type;
        // Position 0.0 is the first entry of the list; the text check below confirms that its name
        // is shown.
        EXPECT_EQ(garbage->GetValue01(), 0.0) << type;
        ASSERT_GT(garbage->GetItemCount(), 0) << type;
        EXPECT_EQ(YTestText(garbage->GetText()), YTestText(garbage->GetItemContent(0).GetText())) << type;
        ++checked;
    }
    // The lists above hold 16 and 14 names, 30 together. A newly registered type fails here until
    // it is added to one of them.
    EXPECT_EQ(checked, loader.GetValueCreatorCount());
}

TEST(YXmlLoaderTest, NamesMatchInAnyCaseAndEveryBucketStaysSorted)
{
    YControl::YXmlLoader& loader = YControl::YXmlLoader::Get();
    // Registers first, so that the count below covers the full registry whatever other tests have
    // run before.
    loader.RegisterAll();
    const int creators = loader.GetCreatorCount();
    loader.RegisterAll();
    EXPECT_EQ(loader.GetCreatorCount(), creators); // a second registration adds nothing
    EXPECT_EQ(loader.GetValueCreatorCount(), 30);
    // Find goes by the item's element name, so a bare item without attributes is enough.
    for (const char* name : {"grid", "GRID", "Horizontal", "control", "GraphEditor", "ListBox", "treecontrol",
                             "menubar", "Button", "Edit", "ColorEditor"})
        EXPECT_NE(loader.Find(YXmlItem(name)), nullptr) << name;
    // Neither element has a control creator. Values are made by CreateValue, which goes by the
    // "type" attribute and not by the element name.
    EXPECT_EQ(loader.Find(YXmlItem("value")), nullptr);
    EXPECT_EQ(loader.Find(YXmlItem("items")), nullptr);
}

TEST(YXmlLoaderTest, ValueElementsCreateTheirTypes)
{
    YControl::YXmlLoader& loader = YControl::YXmlLoader::Get();
    YXmlItem volume("value");
    // The capital letter is deliberate in effect: the type matches "volume" in any case.
    volume.SetAttribute("type", YString("Volume"));
    volume.SetAttribute("value", YString("0.7"));
    std::unique_ptr<YValue> v = loader.CreateValue(volume);
    // The class is asserted before the static_cast below, which does no check of its own.
    ASSERT_NE(dynamic_cast<YValueVolume*>(v.get()), nullptr);
    EXPECT_DOUBLE_EQ(static_cast<YValueVolume*>(v.get())->GetValue(), 0.7);

    YXmlItem integer("value");
    integer.SetAttribute("type", YString("int32"));
    integer.SetAttribute("value", YString("250"));
    // Assigning the new value destroys the volume value that the pointer held.
    v = loader.CreateValue(integer);
    ASSERT_NE(dynamic_cast<YValueInt*>(v.get()), nullptr);
    EXPECT_EQ(static_cast<YValueInt*>(v.get())->GetValue(), 250);

    // Enumerations read any letter case and show the table's own spelling.
    const struct
    {
        const char* type;
        const char* stored;
        const char* shown;
    } enums[] = {{"captiontype", "Large", "large"},
                 {"threadpriority", "highest", "Highest"},
                 {"horizontalobjectlayout", "RIGHT", "Right"},
                 {"verticalobjectlayout", "center", "Center"},
                 {"verticalobjectlayout", "sideways", "Top"}};
    for (const auto& e : enums)
    {
        YXmlItem item("value");
        item.SetAttribute("type", YString(e.type));
        item.SetAttribute("value", YString(e.stored));
        v = loader.CreateValue(item);
        ASSERT_NE(v, nullptr) << e.type;
        EXPECT_EQ(YTestText(v->GetText()), e.shown) << e.type << " " << e.stored;
    }

    YXmlItem unknown("value");
    unknown.SetAttribute("type", YString("colourwheel"));
    // An unknown type gives null, while a missing "type" attribute throws, so a caller has to
    // handle both outcomes.
    EXPECT_EQ(loader.CreateValue(unknown), nullptr);
    YXmlItem untyped("value");
    EXPECT_THROW(loader.CreateValue(untyped), YException);
}

// The rows of YControl::YXmlLoader: every class, layout and value type an XML description can name.
#include "core/threads/YThread.h"
#include "graphics/YPlacementNames.h"
#include "gui/controls/YControlContainer.h"
#include "gui/controls/YXmlLoader.h"
#include "gui/files/YDirectoryTreeControl.h"
#include "gui/files/YFileListBox.h"
#include "gui/files/YFileSelector.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/layouts/YLayoutBands.h"
#include "gui/layouts/YLayoutCorner.h"
#include "gui/layouts/YLayoutGrid.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/lists/YListBox.h"
#include "gui/lists/YTreeControl.h"
#include "gui/menus/YMenuBar.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YProgressBar.h"
#include "gui/widgets/YScrollBar.h"
#include "gui/widgets/YSplitter.h"
#include "gui/widgets/YZoomer.h"
#include "gui/widgets/colors/YColorButton.h"
#include "gui/widgets/colors/YColorEditor.h"
#include "gui/widgets/pickers/YVector2DEditor.h"
#include "gui/widgets/tabs/YTabSet.h"
#include "gui/widgets/text/YComboEdit.h"
#include "gui/widgets/text/YEdit.h"
#include "gui/widgets/values/YKnob.h"
#include "gui/widgets/values/YSwitcher.h"
#include "gui/widgets/values/YTracker.h"
#include "gui/widgets/values/YValueButton.h"
#include "text/YControlVocabulary.h"
#include "text/locale/YLocale.h"
#include "text/xml/YXmlItem.h"
#include "values/YValueEnum.h"
#include "values/YValueNumber.h"
#include "values/YValueUnits.h"

#include <cmath>
#include <memory>
#include <type_traits>

// The specialization has to stand ahead of Fill, where MakeEnum<YLocale::Language> is used: C++
// requires it to be declared before the first use that would instantiate the general template. The
// count comes from the enumeration itself, so it follows when languages are added.
template <>
struct YEnumNames<YLocale::Language>
{
    static constexpr int kCount = YLocale::LanguageCount;
    static const char* const* Get() { return YLocale::GetLanguageNames(); }
    static int32_t Parse(const YString& text) { return int32_t(YLocale::GetLanguageFromName(text)); }
};

// Built like the language names: count, name table and parser all come from YLocale, and Parse
// narrows the enumerator to the int32_t that the enum values store.
template <>
struct YEnumNames<YLocale::Country>
{
    static constexpr int kCount = YLocale::CountryCount;
    static const char* const* Get() { return YLocale::GetCountryNames(); }
    static int32_t Parse(const YString& text) { return int32_t(YLocale::GetCountryFromName(text)); }
};

// The count is a plain literal here, so it must be changed together with the table
// GetPriorityNames returns; nothing in this specialization ties the two.
template <>
struct YEnumNames<YThread::Priority>
{
    static constexpr int kCount = 7;
    static const char* const* Get() { return YThread::GetPriorityNames(); }
    static int32_t Parse(const YString& text) { return int32_t(YThread::ParsePriority(text)); }
};

// One partial specialization serves both the horizontal and the vertical object layout. The
// constraint keeps it from matching other types, and kCount = 3 has to hold for both name tables.
template <typename TLayout>
requires std::is_same_v<TLayout, YHorizontalObjectLayout> || std::is_same_v<TLayout, YVerticalObjectLayout>
struct YEnumNames<TLayout>
{
    static constexpr int kCount = 3;
    static const char* const* Get() { return YObjectLayoutNames<TLayout>(); }
    static int32_t Parse(const YString& text) { return int32_t(YEnumFromName<TLayout>(text)); }
};

namespace
{
using Loader = YControl::YXmlLoader;

// A control creator: builds T with the parent and an empty id, reads it, and puts it into the
// parent's current layout when asked (unless it became the parent's client control).
template <typename T>
class ControlCreator final : public Loader::Creator
{
public:
    using Creator::Creator;
    void Create(YControl* parent, YXmlItem& item, bool addToLayout) override
    {
        // T needs a constructor taking just a parent and an id. Classes that take more are wrapped
        // below in small subclasses that fix the remaining arguments, so this one template can
        // build them all. The new control goes straight to LoadCreated, which does the reading and
        // placing.
        Loader::LoadCreated(parent, new T(parent, YString()), item, addToLayout);
    }
};

// A layout creator: builds the layout on the parent (it becomes the current layout), reads it, and
// creates the element's children as children of the parent placed in that layout.
class LayoutCreator final : public Loader::Creator
{
public:
    using Make = YLayout* (*)(YControl* parent);
    // Make is a plain function pointer, so a lambda passed here can't capture anything; the parent
    // has to come in as its argument.
    LayoutCreator(const YString& name, Make make)
        : Creator(name)
        , m_make(make)
    {
    }
    // The unnamed flag is ignored: a layout isn't itself placed in a layout, and its children are
    // always loaded with true.
    void Create(YControl* parent, YXmlItem& item, bool) override
    {
        // The order matters. Making the layout first gives the children a current layout to go
        // into, and reading its own attributes before LoadChildrenXml means they are in place when
        // the children arrive.
        YLayout* layout = m_make(parent);
        layout->LoadXml(item);
        parent->LoadChildrenXml(item, true);
    }

private:
    Make m_make;
};

// A value creator: makes the value with its own variable and reads the element.
class ValueMaker final : public Loader::ValueCreator
{
public:
    using Make = std::unique_ptr<YValue> (*)();
    // As with layouts, the maker is a plain function pointer without captures. It fixes the
    // concrete type, the starting value and the range of the row.
    ValueMaker(const YString& name, Make make)
        : Loader::ValueCreator(name)
        , m_make(make)
    {
    }
    std::unique_ptr<YValue> Create(YXmlItem& item) override
    {
        // Each call makes a fresh value, owned by the caller. It starts with the row's defaults,
        // and LoadFromXml then works on that object; if it throws, the unique_ptr frees the value.
        std::unique_ptr<YValue> value = m_make();
        value->LoadFromXml(item);
        return value;
    }

private:
    Make m_make;
};

// Makes an enum value whose own variable starts at 0. The signature is exactly ValueMaker::Make,
// so the rows can pass an instantiation directly, without a lambda.
template <typename E>
std::unique_ptr<YValue> MakeEnum()
{
    return std::make_unique<YValueEnum<E>>(YValueRef<int32_t>(0));
}

// V is the value class and T the type of its variable. The rows name both: V can't be deduced, and
// an explicit T lets mixed literals convert. MakeNumber<YValuePitch, double>(1, 0.25, 4) would
// otherwise deduce int from 1 and double from 0.25 and fail to compile.
template <typename V, typename T>
std::unique_ptr<YValue> MakeNumber(T initial, T minimum, T maximum)
{
    return std::make_unique<V>(YValueRef<T>(initial), minimum, maximum);
}

// The loader's construction arguments of the widgets whose constructors take more than parent and id.
struct YPanelFramed : YPanel
{
    // Fixes the third argument of YPanel to true, leaving the two-argument form that
    // ControlCreator calls.
    YPanelFramed(YControl* parent, const YString& id)
        : YPanel(parent, id, true)
    {
    }
};

// The label starts with an empty text as its content; the element is read only after construction,
// in LoadCreated.
struct YLabelEmpty : YLabel
{
    YLabelEmpty(YControl* parent, const YString& id)
        : YLabel(parent, id, YContent(YString(), 8))
    {
    }
};

// The folder tree, the file list and the file selector as the loader builds them.
struct YDirectoryTreeLoaded : YDirectoryTreeControl
{
    // The tree starts at the file system's root, since no path is known when the constructor runs.
    YDirectoryTreeLoaded(YControl* parent, const YString& id)
        : YDirectoryTreeControl(parent, id, YString("/"), false, true)
    {
    }
};

// Fixes the two flags of YFileListBox, since ControlCreator can pass only the parent and the id.
struct YFileListBoxLoaded : YFileListBox
{
    YFileListBoxLoaded(YControl* parent, const YString& id)
        : YFileListBox(parent, id, false, true)
    {
    }
};

struct YFileSelectorLoaded : YFileSelector
{
    // Starts at the root folder like the tree, with null for the fourth argument and the
    // selector's own default flags, so a change to kDefaultFlags reaches described selectors too.
    YFileSelectorLoaded(YControl* parent, const YString& id)
        : YFileSelector(parent, id, YString("/"), nullptr, YFileSelector::kDefaultFlags)
    {
    }
};

// The edits of a description carry the keyboard button.
struct YEditWithKeyboard : YEdit
{
    // The edit starts empty; the final true asks for the keyboard button.
    YEditWithKeyboard(YControl* parent, const YString& id)
        : YEdit(parent, id, YString(), true)
    {
    }
};

// The multi-line counterpart, with the same empty start and the same final true.
struct YMultiLineEditWithKeyboard : YMultiLineEdit
{
    YMultiLineEditWithKeyboard(YControl* parent, const YString& id)
        : YMultiLineEdit(parent, id, YString(), true)
    {
    }
};

// Starts with an empty text and the same 8 that YLabelEmpty passes with its content.
struct YStaticMultiLineEmpty : YStaticMultiLine
{
    YStaticMultiLineEmpty(YControl* parent, const YString& id)
        : YStaticMultiLine(parent, id, YString(), 8)
    {
    }
};

} // namespace

// One row per class the loader builds: layouts, controls, then the value types.
void YControl::YXmlLoader::Fill()
{
    // Wraps name and maker in a LayoutCreator and hands its ownership to the loader. The lambda
    // captures `this` but is used only inside Fill, so it can't outlive the loader.
    auto layout = [this](const char* name, LayoutCreator::Make make)
    { AddCreator(std::make_unique<LayoutCreator>(YString(name), make)); };
    // The explicit YLayout* return type is needed in these rows: without it the lambda would
    // return YLayoutGrid* and wouldn't convert to LayoutCreator::Make.
    layout("grid", [](YControl* p) -> YLayout* { return new YLayoutGrid(p, 1, 0); });
    layout("top", [](YControl* p) -> YLayout* { return new YLayoutTop(p); });
    layout("left", [](YControl* p) -> YLayout* { return new YLayoutLeft(p); });
    layout("right", [](YControl* p) -> YLayout* { return new YLayoutRight(p); });
    layout("bottom", [](YControl* p) -> YLayout* { return new YLayoutBottom(p); });
    layout("corner", [](YControl* p) -> YLayout* { return new YLayoutCorner(p); });
    layout("vertical", [](YControl* p) -> YLayout* { return new YLayoutVertical(p); });
    layout("horizontal", [](YControl* p) -> YLayout* { return new YLayoutHorizontal(p); });
    // Overlay is a YLayoutSwitch with measureAll turned on. The flag is set before the layout is
    // returned, hence before LayoutCreator reads the element and loads the children.
    layout("overlay",
           [](YControl* p) -> YLayout*
           {
               auto* layout = new YLayoutSwitch(p);
               layout->measureAll = true;
               return layout;
           });
    // Starts with all four numbers at 0; the element is read into the layout afterwards.
    layout("occupyborder", [](YControl* p) -> YLayout* { return new YLayoutOccupyBorder(p, 0, 0, 0, 0); });

    // Controls register through the same AddCreator as layouts, so the two kinds share one set of
    // element names and a new control must not reuse a layout's name. The template argument
    // decides what is built: the plain class where parent and id suffice, otherwise one of the
    // subclasses above.
    AddCreator(std::make_unique<ControlCreator<YControlContainer>>(YString("control")));
    AddCreator(std::make_unique<ControlCreator<YGraphEditor>>(YString("grapheditor")));
    AddCreator(std::make_unique<ControlCreator<YListBox>>(YString("listbox")));
    AddCreator(std::make_unique<ControlCreator<YTreeControl>>(YString("treecontrol")));
    AddCreator(std::make_unique<ControlCreator<YDirectoryTreeLoaded>>(YString("directorytree")));
    AddCreator(std::make_unique<ControlCreator<YFileListBoxLoaded>>(YString("filelistbox")));
    AddCreator(std::make_unique<ControlCreator<YFileSelectorLoaded>>(YString("fileselector")));
    AddCreator(std::make_unique<ControlCreator<YMenuBar>>(YString("menubar")));
    AddCreator(std::make_unique<ControlCreator<YPanelFramed>>(YString("panel")));
    AddCreator(std::make_unique<ControlCreator<YContainer>>(YString("container")));
    AddCreator(std::make_unique<ControlCreator<YStatic>>(YString("static")));
    AddCreator(std::make_unique<ControlCreator<YLabelEmpty>>(YString("label")));
    AddCreator(std::make_unique<ControlCreator<YStaticMultiLineEmpty>>(YString("multilinestatic")));
    AddCreator(std::make_unique<ControlCreator<YButton>>(YString("button")));
    AddCreator(std::make_unique<ControlCreator<YRepeaterButton>>(YString("repeaterbutton")));
    AddCreator(std::make_unique<ControlCreator<YCheckBox>>(YString("checkbox")));
    AddCreator(std::make_unique<ControlCreator<YScrollBar>>(YString("scrollbar")));
    AddCreator(std::make_unique<ControlCreator<YProgressBar>>(YString("progressbar")));
    AddCreator(std::make_unique<ControlCreator<YZoomer>>(YString("zoomer")));
    AddCreator(std::make_unique<ControlCreator<YVector2DEditor>>(YString("vector2deditor")));
    AddCreator(std::make_unique<ControlCreator<YColorEditor>>(YString("coloreditor")));
    AddCreator(std::make_unique<ControlCreator<YColorSelectButton>>(YString("colorselectbutton")));
    AddCreator(std::make_unique<ControlCreator<YTabSet>>(YString("tabset")));
    AddCreator(std::make_unique<ControlCreator<YKnob>>(YString("knob")));
    AddCreator(std::make_unique<ControlCreator<YRotator>>(YString("rotator")));
    AddCreator(std::make_unique<ControlCreator<YValueButton>>(YString("valuebutton")));
    AddCreator(std::make_unique<ControlCreator<YSwitcher>>(YString("switcher")));
    AddCreator(std::make_unique<ControlCreator<YTracker>>(YString("tracker")));
    // The plain name maps to the subclass with the keyboard button; a bare YEdit has no row here.
    AddCreator(std::make_unique<ControlCreator<YEditWithKeyboard>>(YString("edit")));
    AddCreator(std::make_unique<ControlCreator<YMultiLineEditWithKeyboard>>(YString("multilineedit")));
    AddCreator(std::make_unique<ControlCreator<YComboEdit>>(YString("comboedit")));
    AddCreator(std::make_unique<ControlCreator<YSplitter>>(YString("splitter")));

    // Values go through AddValueCreator, apart from the layouts and controls, because their
    // creators return an object to the caller instead of attaching one to a parent.
    auto value = [this](const char* name, ValueMaker::Make make)
    { AddValueCreator(std::make_unique<ValueMaker>(YString(name), make)); };
    // "int" and "int32" are two names for the same value, an int starting at 0 within 0 to 100.
    value("int", [] { return MakeNumber<YValueInt, int>(0, 0, 100); });
    value("int32", [] { return MakeNumber<YValueInt, int>(0, 0, 100); });
    value("int64", [] { return MakeNumber<YValueNumber<long long, long long, 1, 0>, long long>(0, 0, 100); });
    // The variable's type given to MakeNumber matches the first type argument of YValueNumber:
    // short with short here, float with float below. Keep them equal when adding a row.
    value("int16", [] { return MakeNumber<YValueNumber<short, int, 1, 0>, short>(0, 0, 100); });
    value("float", [] { return MakeNumber<YValueNumber<float, double, 0, 0>, float>(0, 0, 100); });
    value("double", [] { return MakeNumber<YValueDouble, double>(0, 0, 100); });
    // Takes a fourth number, the step 0.01, so MakeNumber doesn't fit. The return type is spelled
    // out because make_unique yields a pointer to YValueStepDouble, and a lambda returning that
    // wouldn't convert to ValueMaker::Make.
    value("stepdouble",
          []() -> std::unique_ptr<YValue>
          { return std::make_unique<YValueStepDouble>(YValueRef<double>(0.0), 0.0, 100.0, 0.01); });
    // The upper bound is 1, not 100 as in the plain number rows: the variable holds a fraction, so
    // a half is 0.5.
    value("percents", [] { return MakeNumber<YValuePercents, double>(0, 0, 1); });
    value("signalgeneratorshape", [] { return MakeNumber<YValueSignalGeneratorShape, double>(5, 0, 15); });
    value("frequency", [] { return MakeNumber<YValueFrequency, double>(1000, 20, 20000); });
    // Initial value and bounds are base-10 logarithms: log10(20) is about 1.301 and log10(20000)
    // about 4.301, the same span as the two other frequency rows. The initial 2 corresponds to
    // 100.
    value("frequencylog",
          [] { return MakeNumber<YValueFrequencyLog, double>(2, std::log10(20.0), std::log10(20000.0)); });
    value("frequencylinear", [] { return MakeNumber<YValueFrequencyLinear, double>(1000, 20, 20000); });
    // Starts at the top of its range, 1, whereas panorama starts in the middle, at 0 between -1
    // and 1.
    value("volume", [] { return MakeNumber<YValueVolume, double>(1, 0, 1); });
    value("panorama", [] { return MakeNumber<YValuePan, double>(0, -1, 1); });
    // The range is symmetric around 1 by ratio, not by difference: from a quarter to four times
    // the initial value.
    value("pitch", [] { return MakeNumber<YValuePitch, double>(1, 0.25, 4); });
    value("timems", [] { return MakeNumber<YValueTimeMS, double>(1, 0, 1); });
    // The enum rows pass the function itself. Each enumeration starts at its value 0, whatever
    // name that has, until the element is read.
    value("stdicon", MakeEnum<YStdIcon>);
    value("stdbitmap", MakeEnum<YStdBitmap>);
    value("stdcursor", MakeEnum<YStdCursor>);
    value("stdfont", MakeEnum<YStdFont>);
    value("stdcolor", MakeEnum<YStdColor>);
    // Language and country, like threadpriority and the two object layouts below, rely on the
    // YEnumNames specializations at the top.
    value("language", MakeEnum<YLocale::Language>);
    value("country", MakeEnum<YLocale::Country>);
    value("controltype", MakeEnum<YControlType>);
    value("captiontype", MakeEnum<YCaptionType>);
    value("modalvalue", MakeEnum<YModalValue>);
    value("checkboxstate", MakeEnum<YCheckBoxState>);
    value("threadpriority", MakeEnum<YThread::Priority>);
    value("horizontalobjectlayout", MakeEnum<YHorizontalObjectLayout>);
    value("verticalobjectlayout", MakeEnum<YVerticalObjectLayout>);
}

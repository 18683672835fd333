// YTexturedStyle: the style that paints every control from the image sections of a style package.
#pragma once

#include "gui/styles/YBaseStyle.h"
#include "gui/styles/YTexturedImage.h"
#include "text/strings/YString.h"
#include "text/xml/YXmlItem.h"

#include <array>
#include <cstdint>
#include <vector>

// A YBaseStyle whose look comes wholly from a style package ("<name>.ystyle" in the styles folder, or
// the module's resource "ystyle"): LoadSettings chooses and opens the package ("Style", else the
// screen-size table "settings.xml", else the first package), Initialize reads the base description and
// then one section per control kind (captioned bodies and captions, buttons, switches, sliders, knobs,
// scroll bars, tab sets, list, menu, tree and splitter items), and fills the control-type tables that
// borders, inversion and background painting read. Numbers read from a package are clamped (sizes,
// borders, line widths and icon sizes to 0..4096, offsets to -4096..4096). Main thread only.
class YTexturedStyle : public YBaseStyle
{
public:
    using StateImageSet = YTexturedImage::StateImageSet;
    // The value that means "no value" to the slider painting.
    static constexpr double kNoValue = 1.7e308;

    // One caption size of a captioned section.
    struct CaptionDescription
    {
        StateImageSet set;
        bool textBlackOrWhite = true;
        int32_t font = 0;
        int32_t captionHeight = 0;
        int32_t topBorder = 0;
        int32_t imageHeight = 0;
        int32_t contentTop = 0;
        int32_t contentBottom = 0;
        int32_t contentLeft = 0;
        int32_t contentRight = 0;
        int32_t textOffset = 0;
        bool backgroundUnderCaption = false;
        bool paintHighCaption = true;
        bool centreText = true;
    };
    struct CaptionedSection
    {
        StateImageSet body;
        // Small, normal and large captions (caption kinds 1, 2, 3).
        std::array<CaptionDescription, 3> captions;
    };
    struct ButtonSection
    {
        StateImageSet image;
        int32_t contentMoveX = 0;
        int32_t contentMoveY = 0;
    };
    struct SwitchSection
    {
        StateImageSet box;
        StateImageSet on;
        StateImageSet off;
        StateImageSet grayed;
        int32_t contentSpace = 2;
    };
    struct SliderSection
    {
        StateImageSet track;
        StateImageSet selector;
        StateImageSet valueButton;
        StateImageSet pointer;
        int32_t selectorOverlay = 0;
        int32_t borderSize = 0;
        int32_t valueBorderSize = 0;
        int32_t resizePointerX = 0;
        int32_t resizePointerY = 0;
        bool valueButtonEnabled = false;
        bool pointerEnabled = false;
    };
    struct KnobSection
    {
        StateImageSet body;
        StateImageSet selector;
        StateImageSet valueButton;
        double baseAngle = 0.7853981633974483;
        double selectorRatio = 0.5;
        int32_t valueButtonOffsetX = 0;
        int32_t valueButtonOffsetY = 0;
        bool valueButtonEnabled = false;
        bool pointerEnabled = false;
        bool severalImages = false;
        // The frame chooser of the body images while one knob paints.
        double frameValue = 0.0;
    };
    struct ScrollBarSection
    {
        StateImageSet track;
        StateImageSet locator;
        StateImageSet darkTrack;
        StateImageSet darkLocator;
        int32_t arrowSize = 0;
        int32_t locatorLength = 0;
    };
    struct TabSetSection
    {
        StateImageSet bar;
        StateImageSet item;
        StateImageSet selectedItem;
    };
    // One row of the control-type section table.
    struct TypeEntry
    {
        int32_t borderX = 0;
        int32_t borderY = 0;
        int32_t contentOffsetX = 0;
        int32_t contentOffsetY = 0;
        bool invertWhenClicked = false;
        const StateImageSet* background = nullptr;
    };
    // Where a slider's parts lie in a rectangle.
    struct SliderGeometry
    {
        YRectT<int> track{0, 0, -1, -1};
        YVector2DT<int> pointerSize{0, 0};
        YRectT<int> valueButton{0, 0, -1, -1};
        int32_t start = 0;
        int32_t end = 0;
    };

    // The caption objects a captioned control carries (gui/styles/YTexturedCaptions.h).
    class ControlCaptionInstance;
    // Tags of the caption objects: the instance on a captioned control (owned), the record on a caption
    // button of the control (owned), the caption button on the control shown for it (referred to).
    static constexpr uint32_t kCaptionInstanceTag =
        uint32_t('C') | uint32_t('C') << 8 | uint32_t('D') << 16 | uint32_t('E') << 24;
    static constexpr uint32_t kSpecialButtonTag =
        uint32_t('C') | uint32_t('S') << 8 | uint32_t('B') << 16 | uint32_t('C') << 24;
    static constexpr uint32_t kShownButtonTag =
        uint32_t('C') | uint32_t('C') << 8 | uint32_t('B') << 16 | uint32_t('I') << 24;

    YTexturedStyle();
    ~YTexturedStyle() override;

    // Kind 0, flag set, name "YTexturedStyle", description "Universal textured style using XML
    // definition" and a credit line.
    YStyleDescription GetInfo() override;
    // Chooses and opens the package, then the base style's settings (a colour scheme asked for without
    // "Style" is the chosen package's); throws "No styles are available. Please reinstall the software."
    // when the styles folder holds no package.
    void LoadSettings(YXmlItem& settings) override;
    // The base style's settings and "Style".
    void StoreSettings(YXmlItem& item) override;
    // The base description, then every section in the table's order, then the control-type tables. A
    // package from the styles folder with an image that does not decode counts as damaged, as one whose
    // index does not read: the choice of LoadSettings runs again with the settings it was last given and
    // without that package (a damaged one is never opened again by this style), until a package reads
    // whole; when none does, the image's error is thrown.
    void Initialize(YWindowsStyles* owner) override;
    // Shows YTexturedStyleConfiguration modally; true when anything was applied to the style.
    bool ShowConfiguration(YControl* parent) override;
    // The style name of the package in use.
    const YString& GetStyleName() const { return m_styleName; }

    // --- Style operations ------------------------------------------------------------------------------

    int32_t GetCaptionHeight(int32_t type, int32_t captionKind, bool withoutTopBorder) override;
    YVector2DT<int> GetBorder(int32_t type, int which) override;
    bool IsInverted(YControl* control, uint8_t state) override;
    void ComputeControlRects(YControl* control, YRectT<int>& inner, YRectT<int>& client) override;
    YRectT<int> AdjustContentRect(YControl* control, const YRectT<int>& inner) override;
    YVector2DT<int> GetCollapsedSize(YControl* control) override;
    YVector2DT<int> GetControlSizeForContent(YControl* control, YVector2DT<int> inner) override;
    // Sets the control's inverted-colours flag from its type's background set, else from its parent.
    void PreparePaint(YControl* control) override;
    // Paints the control's background from its type's section; false when it painted the content too.
    bool PaintBackground(YControl* control, YDrawer& drawer) override;

    // --- Captions (gui/styles/YTexturedCaptions.cpp) ---------------------------------------------------

    // Attaches the caption panel and its buttons to a captioned control, or updates them; a control that
    // lost its caption keeps a hidden panel.
    void InitializeControl(YControl* control) override;
    // Removes the caption panel, its buttons and the controls shown for the control's caption buttons.
    void DeinitializeControl(YControl* control) override;
    // The control shown for a caption button (a YCaptionButton); null when none is shown.
    YControl* GetCaptionButtonControl(YControl* control, void* captionButton) override;
    // The caption description of the control's type and caption kind; null without a caption.
    const CaptionDescription* CaptionDescriptionOf(const YControl* control) const;
    // Paints the caption text into the caption panel's free area. Never throws.
    void PaintCaption(YControl* control, YDrawer& drawer);
    // The caption text colour: black or white by luminance when asked, alpha times the state factors.
    YColor CaptionTextColour(const CaptionDescription& caption, YColor colour, uint8_t state) const;

    // Scroll-bar input goes to the bar with the arrow size of its section.
    void ProcessScrollBarMouse(YControl* bar, YControlMessage* message) override;
    int32_t GetScrollBarCursor(YControl* bar, YVector2DT<int> point) override;

    // --- Items ------------------------------------------------------------------------------------------

    void PaintItemCheck(YControl* control, YDrawer& drawer, int32_t value,
                        const YRectT<int>& target) override;
    void PaintItemBackground(YControl* control, YDrawer& drawer, const YRectT<int>& target,
                             uint32_t itemFlags, bool current) override;
    void PaintTreeExpander(YControl* control, YDrawer& drawer, const YRectT<int>& rect, int32_t crossX,
                           int32_t crossY, bool expanded) override;
    void PaintTreeLine(YControl* control, YDrawer& drawer, YVector2DT<int> from, YVector2DT<int> to) override;
    void PaintTab(YControl* control, YDrawer& drawer, const YRectT<int>& rect, bool selected) override;
    void PaintMenuBarItem(YControl* control, YDrawer& drawer, const YRectT<int>& rect, bool open,
                          bool enabled) override;
    void PaintSplitterGrip(YControl* control, YDrawer& drawer, const YRectT<int>& rect, int32_t orientation,
                           bool dragging) override;

    // Whether a slider shows its value button: not on a value control whose value menu is not allowed.
    static bool ShowsValueButton(YControl* control);
    // The slider geometry of the "tracker" section: the tracker position of a coordinate as a fraction of
    // the value range (not clamped), 0 when the range is empty; the rectangle of the value button.
    double GetSliderValueAt(YControl* control, int32_t coordinate) override;
    YRectT<int> GetSliderValueButtonRect(YControl* control) override;

    // --- Painting routines the widgets call -----------------------------------------------------------

    // Body, caption band and caption text of a captioned control.
    void PaintCaptionedBackground(const CaptionedSection& section, YControl* control, YDrawer& drawer,
                                  YRectT<int> target, uint8_t state);
    // The body and the caption band of a control with a caption kind.
    void PaintCaptionBand(const CaptionedSection& section, YControl* control, YDrawer& drawer,
                          YRectT<int> target, uint8_t state);
    // The grip in the bottom-right corner of a window that can be resized: a triangle in the drawer's
    // colour 1 at about 70 % of its alpha, as far in as the window's border.
    void PaintResizeGrip(YControl* window, YDrawer& drawer);
    SliderGeometry ComputeSliderGeometry(const SliderSection& section, YRectT<int> rect,
                                         bool showsValueButton);
    // Values are fractions 0..1 or kNoValue; true when the caller still paints the content.
    bool PaintSlider(const SliderSection& section, YDrawer& drawer, YControl* control, YRectT<int> target,
                     uint8_t state, double value1, double value2);
    // `value` is the knob's normalised value (0..1).
    void PaintKnob(KnobSection& section, YDrawer& drawer, YControl* control, uint8_t state, double value);
    // The box and the mark of a check box's state (0 off, 1 on, 2 grayed), from the radio section for a
    // radio button; the box's own image for the state replaces the mark. A control that is no check box
    // paints as an unchecked box.
    void PaintCheckBox(YControl* control, YDrawer& drawer, YRectT<int> target, uint8_t state);
    // The section of a horizontal or a vertical scroll bar.
    const ScrollBarSection& ScrollBarSectionOf(const YControl* bar) const;
    // The scroll bar's locator between `start` and `end` along its axis.
    void PaintScrollBarLocator(YControl* control, YDrawer& drawer, int32_t start, int32_t end, uint8_t state);

    // --- Sections (read by Initialize) -----------------------------------------------------------------

    CaptionedSection window;
    CaptionedSection panel;
    CaptionedSection control;
    CaptionedSection menu;
    CaptionedSection edit;
    ButtonSection button;
    ButtonSection captionButton;
    SwitchSection checkBox;
    SwitchSection radioButton;
    SliderSection tracker;
    SliderSection progressBar;
    KnobSection rotator;
    KnobSection knob;
    ScrollBarSection hScrollBar;
    ScrollBarSection vScrollBar;
    TabSetSection tabSet;
    TabSetSection menuBar;
    YAlphaMask checkIconOn;
    YAlphaMask checkIconOff;
    YAlphaMask checkIconGrayed;
    uint8_t checkIconAlpha = 255;
    StateImageSet listSelector;
    StateImageSet listSelectedItem;
    StateImageSet menuSelector;
    StateImageSet menuSelectedItem;
    int32_t treeCrossOffset = 3;
    uint8_t treeInvertLineColour = 0;
    StateImageSet vSplitter;
    StateImageSet hSplitter;

    const TypeEntry& GetTypeEntry(int32_t type) const;

private:
    // The screen size the default-style table is matched against (1024 x 748 without an owner).
    YVector2DT<int> GetScreenSize();
    void OpenPackage(const YString& path);
    // The base style's settings for the package just chosen; settings without "Style" take the chosen
    // package's name for their colour scheme.
    void LoadChosenStyleSettings(YXmlItem& settings);
    void ReadSections(YXmlItem& d);
    void ReadCaptionedSection(CaptionedSection& section, YXmlItem& item);
    void ReadCaption(CaptionDescription& caption, YXmlItem& item);
    void ReadButtonSection(ButtonSection& section, YXmlItem& item);
    void ReadSwitchSection(SwitchSection& section, YXmlItem& item, int32_t type);
    void ReadSliderSection(SliderSection& section, YXmlItem& item);
    void ReadKnobSection(KnobSection& section, YXmlItem& item);
    void ReadScrollBarSection(ScrollBarSection& section, YXmlItem& item);
    void ReadTabSetSection(TabSetSection& section, YXmlItem& item);
    void ReadValueButton(StateImageSet& set, YXmlItem& item);
    void RegisterSliderSize(const SliderSection& section, int32_t type);
    void RegisterKnobSize(const KnobSection& section, int32_t type);
    void RaiseSizesTo(int32_t type, const StateImageSet& set);
    void FillTypeTables();
    // The captioned section of a control type; null for other types.
    const CaptionedSection* CaptionedSectionOf(int32_t type) const;
    int32_t KnobSide(const KnobSection& section);
    // The set's image for the state applied to the control's inversion; "By the parent" means the value
    // PreparePaint gave the control's own background.
    void ApplyItemInversion(const StateImageSet& set, YControl* control, uint8_t state);
    // The tree's line colour for the control in the drawer's state.
    YColor TreeLineColour(YControl* control, YDrawer& drawer);
    YRectT<int> GetKnobContentRect(const KnobSection& section, YControl* control);
    // The size of a knob or rotator around a content size: the knob's side beside the bordered content
    // with a value button, else the larger of the two per axis.
    YVector2DT<int> ComputeKnobSize(const KnobSection& section, YControl* control, YVector2DT<int> inner);

    // Initialize's reading of the installed package.
    void ReadPackage(YWindowsStyles* owner);
    bool IsDamagedPackage(const YString& path) const;

    std::array<TypeEntry, kTypeCount> m_types;
    YString m_styleName;
    // The file of the package OpenPackage installed last (empty for one set from elsewhere), the packages
    // found damaged, and the settings LoadSettings was given last.
    YString m_packagePath;
    const YResourceArchive* m_openedArchive = nullptr;
    std::vector<YString> m_damagedPackages;
    YXmlItem m_lastSettings;
};

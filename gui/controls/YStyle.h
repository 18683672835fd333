// YStyle: the abstract style that measures and paints controls, and the process default style.
#pragma once

#include "graphics/YColor.h"
#include "graphics/YRectT.h"
#include "graphics/YVector2DT.h"
#include "text/strings/YString.h"

#include <cstdint>

class YAlphaMask;
class YBitmap;
class YControl;
class YCursor;
class YDrawer;
struct YControlMessage;
class YFont;
class YStringList;
class YWindowsStyles;
class YXmlItem;

// What a style says of itself: a number, a flag and three texts (name, description, credit line). A
// fresh description is 0, false and three empty texts.
struct YStyleDescription
{
    int32_t Number = 0;
    bool Flag = false;
    YString Name;
    YString Description;
    YString Credit;
};

// What controls ask of the look: rectangles, sizes, borders, fonts, colours, metrics, scaling and
// background painting. A control keeps its state; its style decides how it looks. Styles are used on
// the main thread under the window's lock; they do not lock. Per-control data a style keeps lives in
// the control's tag set and is released by DeinitializeControl.
class YStyle
{
public:
    // The tag under which a style's PreparePaint keeps a control's inverted-colours flag (value 0 or 1);
    // a control that paints a part inverted sets it for the time of that part.
    static constexpr uint32_t kInvertedTag =
        uint32_t('C') | uint32_t('I') << 8 | uint32_t('N') << 16 | uint32_t('V') << 24;

    virtual ~YStyle() = default;

    // --- Identity, settings and packages (defaults for a style without a package) --------------------

    // The style's description of itself; a fresh description here.
    virtual YStyleDescription GetInfo() { return YStyleDescription(); }
    // Applies the user settings item (attributes "Style", "ResizeX", "ResizeY", "ColorScheme",
    // "SetDefaultColors", "InvertColors", "EnableUpperCase", "MainColor0".."MainColor3"); nothing here.
    // They take effect at the next Initialize.
    virtual void LoadSettings(YXmlItem& /*settings*/) {}
    // Writes the user settings into the item; nothing here.
    virtual void StoreSettings(YXmlItem& /*item*/) {}
    // Stores the owner (not owned; may be null); styles with a package read their description here.
    virtual void Initialize(YWindowsStyles* owner) { m_owner = owner; }
    YWindowsStyles* GetOwner() const { return m_owner; }
    // The folder of the style packages: the folder set by SetStylesFolder when not empty, else the
    // global data folder "YStyles".
    virtual YString GetStylesFolder();
    void SetStylesFolder(const YString& folder) { m_stylesFolder = folder; }
    const YString& GetStylesFolderSetting() const { return m_stylesFolder; }
    // The names (without extension, sorted) of the "ystyle" files in GetStylesFolder.
    virtual void ListStyles(YStringList& list);
    // Shows the style's configuration window modally over `parent` (may be null); true when anything was
    // applied to the style meanwhile. A style without a window answers false.
    virtual bool ShowConfiguration(YControl* /*parent*/) { return false; }
    // The cursor of a standard cursor number; null when the style has none.
    virtual YCursor* GetCursor(int32_t /*cursor*/) { return nullptr; }
    // Fills `shape` with the window's visible shape, read after each layout of a window; left empty (as
    // here) the window is a plain rectangle.
    virtual void GetWindowShape(YControl* /*window*/, YAlphaMask& /*shape*/) {}
    // Whether the control paints with inverted colours in that state; false here.
    virtual bool IsInverted(YControl* /*control*/, uint8_t /*state*/) { return false; }

    // --- Controls -----------------------------------------------------------------------------------

    // Creates the style's data for the control; called by Initialize and the minimal-size pass.
    virtual void InitializeControl(YControl* control) = 0;
    // Deletes the style's data for the control.
    virtual void DeinitializeControl(YControl* control) = 0;
    // InnerRect (inside frame and caption) and ClientRect in the control's own coordinates.
    virtual void ComputeControlRects(YControl* control, YRectT<int>& inner, YRectT<int>& client) = 0;
    // Where the content is painted inside the given inner rectangle.
    virtual YRectT<int> AdjustContentRect(YControl* control, const YRectT<int>& inner) = 0;
    virtual YVector2DT<int> GetMinimalContentSize(YControl* control) = 0;
    virtual YVector2DT<int> GetStandardSize(YControl* control) = 0;
    virtual YVector2DT<int> GetStandardLayoutBorder(YControl* control) = 0;
    // The size of the control while collapsed.
    virtual YVector2DT<int> GetCollapsedSize(YControl* control) = 0;
    // Sets the control's height and minimal height to 0.
    virtual void ResetControlHeight(YControl* control) = 0;
    // The outer size for an inner size (frame and caption added).
    virtual YVector2DT<int> GetControlSizeForContent(YControl* control, YVector2DT<int> inner) = 0;
    // Add or remove twice the frame border along axis 0 (x) or 1 (y).
    virtual int32_t AddBorder(YControl* control, int axis, int32_t inner) = 0;
    virtual int32_t RemoveBorder(YControl* control, int axis, int32_t outer) = 0;
    // The font of a standard font number for the control in a state; null when none.
    virtual YFont* GetFont(int32_t font, YControl* control, uint8_t state) = 0;
    virtual YColor GetColor(int32_t colour, YControl* control, uint8_t state) = 0;
    virtual YAlphaMask* GetIcon(int32_t icon, YControl* control, uint8_t state) = 0;
    virtual YBitmap* GetBitmap(int32_t bitmap, YControl* control, uint8_t state) = 0;
    virtual YColor AdaptColor(YColor colour, YControl* control, uint8_t state) = 0;
    virtual int32_t GetMetric(int32_t metric) = 0;
    // The text shadow strength (0 none .. 255) for the control.
    virtual uint8_t GetTextShadowAlpha(YControl* control) = 0;
    // Lengths times the horizontal or vertical size factor, truncated; unchanged within 0.01 of 1.
    virtual int32_t ScaleX(int32_t length) = 0;
    virtual int32_t ScaleY(int32_t length) = 0;
    // Whether a point (relative to the window) lies on the window's caption bar.
    virtual bool IsInCaption(YControl* window, YVector2DT<int> point) = 0;
    // Called before a control is painted.
    virtual void PreparePaint(YControl* control) = 0;
    // Paints the control's background; true when the control paints on top.
    virtual bool PaintBackground(YControl* control, YDrawer& drawer) = 0;
    // --- Messages -----------------------------------------------------------------------------------

    // Sees each message a window routes before the control it reaches on the way (`control`): keys and
    // other non-positional messages once at the control they are sent to, positional ones at every
    // control on their way down. A non-zero answer ends the dispatch with that value. Called only for a
    // style that asked for it with HookMessages (none of the delivered styles does); 0 here.
    virtual int32_t PreviewMessage(YControl* /*control*/, YControlMessage* /*message*/) { return 0; }
    // Whether PreviewMessage is to be called; read once per dispatch.
    bool HooksMessages() const { return m_hooksMessages; }

    // --- Scroll bars: the style knows the arrow length, the bar keeps the geometry (nothing here) --------

    // A left-button press, release or held move on a scroll bar: the style passes it on to the bar's
    // TrackMouse with its arrow length.
    virtual void ProcessScrollBarMouse(YControl* /*bar*/, YControlMessage* /*message*/) {}
    // The cursor (YStdCursor) at a point of a scroll bar (bar coordinates): the bar's GetCursorAt with
    // the style's arrow length.
    virtual int32_t GetScrollBarCursor(YControl* /*bar*/, YVector2DT<int> /*point*/) { return 0; }

    // --- Trackers: the style owns the track's geometry (a plain track over the client rectangle here) ---

    // The 0..1 position (not clamped) that `x` (control coordinates) stands for on a tracker's track;
    // here along the client rectangle, 0 when it is a single column.
    virtual double GetSliderValueAt(YControl* tracker, int32_t x);
    // The rectangle (control coordinates, edges included) of a tracker's value text; empty (as here) when
    // the style shows no text part.
    virtual YRectT<int> GetSliderValueButtonRect(YControl* /*tracker*/) { return {0, 0, -1, -1}; }

    // --- Items the widgets paint through the style (nothing here) -----------------------------------

    // The item check icon of a check value (0 off, 2 grayed, anything else on) in the target.
    virtual void PaintItemCheck(YControl* /*control*/, YDrawer& /*drawer*/, int32_t /*value*/,
                                const YRectT<int>& /*target*/)
    {
    }
    // A list, tree or menu row: item flag 8 selected, 4 enabled; `current` the row with the cursor.
    virtual void PaintItemBackground(YControl* /*control*/, YDrawer& /*drawer*/,
                                     const YRectT<int>& /*target*/, uint32_t /*itemFlags*/, bool /*current*/)
    {
    }
    // A tree node's expander, its cross at (crossX, crossY) when collapsed.
    virtual void PaintTreeExpander(YControl* /*control*/, YDrawer& /*drawer*/, const YRectT<int>& /*rect*/,
                                   int32_t /*crossX*/, int32_t /*crossY*/, bool /*expanded*/)
    {
    }
    // A one-pixel tree line.
    virtual void PaintTreeLine(YControl* /*control*/, YDrawer& /*drawer*/, YVector2DT<int> /*from*/,
                               YVector2DT<int> /*to*/)
    {
    }
    virtual void PaintTab(YControl* /*control*/, YDrawer& /*drawer*/, const YRectT<int>& /*rect*/,
                          bool /*selected*/)
    {
    }
    virtual void PaintMenuBarItem(YControl* /*control*/, YDrawer& /*drawer*/, const YRectT<int>& /*rect*/,
                                  bool /*open*/, bool /*enabled*/)
    {
    }
    // A splitter's grip; orientation 2 vertical, else horizontal.
    virtual void PaintSplitterGrip(YControl* /*control*/, YDrawer& /*drawer*/, const YRectT<int>& /*rect*/,
                                   int32_t /*orientation*/, bool /*dragging*/)
    {
    }

    // The caption bar control that shows a caption button; null when the style shows none.
    virtual YControl* GetCaptionButtonControl(YControl* /*control*/, void* /*captionButton*/)
    {
        return nullptr;
    }

protected:
    // A style that overrides PreviewMessage asks for it to be called (in its constructor).
    void HookMessages() { m_hooksMessages = true; }

private:
    YWindowsStyles* m_owner = nullptr;
    YString m_stylesFolder;
    bool m_hooksMessages = false;
};

// How value controls are built: 0 "Sliders", 1 "Knobs", 2 "Buttons".
enum class YEditorModeKind : int32_t
{
    Sliders = 0,
    Knobs = 1,
    Buttons = 2,
};

// The editor mode value controls are created with (one per loaded library; main thread); 2 ("Buttons")
// initially.
extern int32_t YEditorMode;

// The process default style used by windows without a style of their own; null until one is set. Not
// owned here.
YStyle* YGetDefaultStyle();
void YSetDefaultStyle(YStyle* style);

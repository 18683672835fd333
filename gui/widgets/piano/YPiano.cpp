// YPiano: key geometry, selection and marks, scrolling by bar, buttons and wheel, painting and help.
#include "gui/widgets/piano/YPiano.h"

#include "core/sync/YERWLock.h"
#include "graphics/drawing/YDrawer.h"
#include "gui/controls/YStyle.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YScrollBar.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>
#include <cmath>

// Shows a row of octaves, each 110 unscaled pixels wide, and turns points into note numbers
// counted from 0 at the left. Paint and GetKeyAtPoint derive the keys from the same edge tables,
// heights and scroll position, so a change to one has to be made in the other. The position lives
// in the scroll bar when there is one and otherwise in ScrollOffset; GetScrollPosition and
// SetScrollPosition hide the difference. A click toggles an entry of MarkedKeys if that array is
// set, and otherwise writes the selected note through its bound variable.
const int32_t YPiano::kUpperEdges[12] = {9, 19, 28, 38, 46, 55, 65, 73, 83, 91, 101, 109};
// Right edges in the lower third, where a black key keeps only a strip 2 pixels wide: key 1 spans
// 13 to 15 here, but 9 to 19 in the upper table.
const int32_t YPiano::kLowerEdges[12] = {13, 15, 29, 31, 46, 61, 63, 77, 79, 92, 94, 109};
const bool YPiano::kBlack[12] = {false, true,  false, true,  false, false,
                                 true,  false, true,  false, true,  false};

namespace
{
// The tag of a scroll button that carries its step in pixels ("PIBS").
constexpr uint32_t kStepTag = 0x53424950;

// Without a style the length is returned unscaled.
int32_t Scale(YControl* control, int32_t length, bool vertical)
{
    YStyle* style = control->GetEffectiveStyle();
    if (style == nullptr)
        return length;
    return vertical ? style->ScaleY(length) : style->ScaleX(length);
}

// Each channel scaled by t / peak (t itself when the peak is 0).
YColor ScaleChannels(YColor c, int32_t t)
{
    // Dividing by the largest channel keeps the hue: (100, 50, 0) with t 120 gives (120, 60, 0). A
    // t of at most 255 keeps every channel within a byte.
    const int32_t peak = std::max({c.red, c.green, c.blue});
    auto channel = [&](uint8_t v) { return uint8_t(peak == 0 ? t : v * t / peak); };
    return YColor(channel(c.red), channel(c.green), channel(c.blue), c.alpha);
}

int32_t Peak(YColor c)
{
    return std::max({c.red, c.green, c.blue});
}

// The colour with its three channels times 0.8 (single precision, truncated, 255 at most).
YColor Darker(YColor c)
{
    auto channel = [](uint8_t v)
    {
        const float product = float(v) * 0.8f;
        return product >= 255.0f ? uint8_t(255) : uint8_t(product);
    };
    return YColor(channel(c.red), channel(c.green), channel(c.blue), c.alpha);
}
} // namespace

YPiano::YPiano(YControl* parent, const YString& id, bool withButtons)
    : YControl(parent, id)
{
    Flags.Set(TabStop);
    ControlType = int32_t(YControlType::NoBackground);
    ShowScrollControls(true);
    if (!withButtons)
    {
        // In this form the bar holds the scroll position, and a non-null Bar is what the other
        // methods test to tell the two forms apart.
        Bar = new YScrollBar(this, YString("ScrollBar"), 1, 0, 100, 0, 10, 1);
        Bar->increase = 16;
        Bar->OnChange.AddHandler(this, &YPiano::OnBarChange);
        Bar->LayoutBorder = {0, 0};
        (new YLayoutBottom(this))->AddControl(Bar);
        return;
    }
    auto makeButton = [this](const char* id_, const char* icon, int32_t step, bool left)
    {
        YContent content;
        content.Edit().SetIcon(YParseStdIcon(YString(icon)));
        auto* button = new YRepeaterButton(this, YString(id_), content);
        button->OnClick.AddHandler(this, &YPiano::OnScrollButton);
        button->Flags.Set(UseParentHelp);
        // Both buttons share one handler, which reads the signed step back from this tag.
        button->Tags.SetValue(kStepTag, step);
        button->LayoutBorder = {0, 0};
        // Only its arrow: the keys keep the width.
        button->SetBackground(false);
        YLayoutSide* side = left ? static_cast<YLayoutSide*>(new YLayoutLeft(this))
                                 : static_cast<YLayoutSide*>(new YLayoutRight(this));
        side->AddControl(button);
        return button;
    };
    // A click moves by half an octave, 55 of 110 pixels; the step is scaled once, here.
    LeftButton = makeButton("Left", "lefttriangle", -Scale(this, 55, false), true);
    RightButton = makeButton("Right", "righttriangle", Scale(this, 55, false), false);
}

// The arrays are freed only when the matching flag hands them to the piano, and they must then
// come from new[]. Otherwise they stay with their owner.
YPiano::~YPiano()
{
    if (Flags.Get(PianoOwnsMarkedKeys))
        delete[] MarkedKeys;
    if (Flags.Get(PianoOwnsHighlightedKeys))
        delete[] HighlightedKeys;
}

void YPiano::ShowScrollControls(bool show)
{
    // The flag also decides the width that GetContentSize reports.
    Flags.Set(PianoScrollControlsShown, show);
    for (YControl* control : {static_cast<YControl*>(Bar), static_cast<YControl*>(LeftButton),
                              static_cast<YControl*>(RightButton)})
        if (control != nullptr)
            control->SetVisible(show);
}

YRectT<int> YPiano::GetKeysRect()
{
    YStyle* style = GetEffectiveStyle();
    return style != nullptr ? style->AdjustContentRect(this, InnerRect) : InnerRect;
}

void YPiano::Repaint()
{
    const YVector2DT<int> size = GetEffectiveSize();
    InvalidateRect({0, 0, size.x - 1, size.y - 1});
}

int32_t YPiano::GetScrollPosition()
{
    YControlLocker locker(this, YERWLock::ModeRead);
    return Bar != nullptr ? Bar->position : ScrollOffset;
}

// Sets the first visible pixel of the keyboard, passing the limits to the bar or applying them
// itself, then repaints.
void YPiano::SetScrollPosition(int32_t position)
{
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        const YRectT<int> r = GetKeysRect();
        const int32_t w = r.right - r.left + 1;
        const int32_t k = Scale(this, 110, false) * OctaveCount;
        if (Bar != nullptr)
            Bar->SetRange(0, k, position, w, false);
        else
        {
            // Stops at the right end: with 5 unscaled octaves (550) and a view of 300, position
            // 400 becomes 250. The lower limit has to come second, because a keyboard narrower
            // than the view makes k - w negative.
            if (k - position < w)
                position = k - w;
            ScrollOffset = std::max(position, 0);
        }
    }
    Repaint();
}

void YPiano::UpdateScrollBar()
{
    YControlLocker locker(this, YERWLock::ModeRead);
    if (Bar == nullptr)
        return;
    const YRectT<int> r = GetKeysRect();
    // Refits the range and page to the present width and keeps the position.
    Bar->SetRange(0, Scale(this, 110, false) * OctaveCount, Bar->position, r.right - r.left + 1, false);
}

void YPiano::ScrollToKey(int32_t note)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    const YRectT<int> r = GetKeysRect();
    const int32_t w = r.right + 1 - r.left;
    if (w <= 0)
        return;
    // Takes the octave as twelve equal parts instead of using the edge tables: note 25 unscaled
    // gives 229. That is near enough to decide whether to scroll.
    const int32_t x = int32_t(std::trunc(double(Scale(this, 110, false)) * (double(note) * (1.0 / 12))));
    const int32_t position = GetScrollPosition();
    if (position <= x && x < position + w)
        return;
    // Centres the key; the limits are left to SetScrollPosition.
    SetScrollPosition(x - w / 2);
}

void YPiano::SetSelectedNote(const YValueRef<int32_t>& note)
{
    bool changed = false;
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        // A reference to a variable rebinds the selection. Only the address is kept, so the
        // variable must outlive the binding, and a new address counts as a change even if the
        // values are equal.
        if (!note.IsInline())
        {
            changed = m_selected.variable != note.variable;
            m_selected.variable = note.variable;
            m_selected.assigned = 1;
        }
        else if (note.hasValue != 0)
        {
            // A plain value is written through the present binding, so an outside variable bound
            // earlier receives it.
            changed = *m_selected.variable != note.value;
            *m_selected.variable = note.value;
            m_selected.assigned = 1;
        }
        else
        {
            // A reference with neither goes back to the piano's own storage, whose value is left
            // as it is.
            changed = m_selected.variable != &m_selected.own;
            m_selected.variable = &m_selected.own;
        }
    }
    if (!changed)
        return;
    Repaint();
    ScrollToKey(*note.variable);
}

// Returns the note under a point in control coordinates, or -1 below the keys, above them or past
// the last octave.
int32_t YPiano::GetKeyAtPoint(int32_t x, int32_t y)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    const YRectT<int> r = GetKeysRect();
    const int32_t h = r.bottom - r.top - 13;
    // The upper two thirds use one edge table and the rest the other. A rectangle from 0 to 55
    // gives h 42 and hb 28, so rows 43 and below belong to no key.
    const int32_t hb = 2 * h / 3;
    if (y < r.top || y > h)
        return -1;
    const int32_t* edges = y <= hb ? kUpperEdges : kLowerEdges;
    const int32_t octave = Scale(this, 110, false);
    const int32_t position = GetScrollPosition();
    for (int32_t o = 0; o < OctaveCount; ++o)
    {
        const int32_t ox = r.left - position + o * octave;
        // The first edge beyond x wins, which relies on the edges ascending. Unscaled and
        // unscrolled, x 125 is note 13 at y 10 but note 14 at y 35.
        for (int32_t k = 0; k < 12; ++k)
            if (ox + Scale(this, edges[k], false) > x)
                return 12 * o + k;
    }
    return -1;
}

void YPiano::ClickKey(int32_t x, int32_t y)
{
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        const int32_t note = GetKeyAtPoint(x, y);
        if (note != -1)
        {
            if (MarkedKeys != nullptr)
            {
                // Notes reach 12 * OctaveCount - 1, so the array needs 12 entries for each octave.
                MarkedKeys[note] = MarkedKeys[note] == 0 ? 1 : 0;
                PostOnChange();
                Repaint();
            }
            else
            {
                m_selected.assigned = 1;
                // Selecting the same note again posts no change.
                if (*m_selected.variable != note)
                {
                    *m_selected.variable = note;
                    PostOnChange();
                    Repaint();
                }
            }
        }
    }
    // Posted for every click, even one that hits no key or changes nothing.
    OnKeyClick.Post(YOnNotifyParams{nullptr, this});
}

void YPiano::OnScrollButton(YOnClickParams* params)
{
    auto* sender = static_cast<YControl*>(params->control);
    YTagBase* tag = sender != nullptr ? sender->Tags.Find(kStepTag) : nullptr;
    int32_t position = 0;
    {
        YControlLocker locker(this, YERWLock::ModeRead);
        // Buttons exist only without a bar, so ScrollOffset is the current position. A sum out of
        // range is fine: 30 - 55 gives -25, which SetScrollPosition raises to 0.
        position = ScrollOffset + (tag != nullptr ? int32_t(tag->GetValue()) : 0);
    }
    SetScrollPosition(position);
}

void YPiano::OnBarChange(YOnNotifyParams*)
{
    // The bar already holds the new position and Paint reads it from there, so a repaint is
    // enough.
    Repaint();
}

YVector2DT<int> YPiano::GetContentSize()
{
    // With scroll controls the width may shrink to almost nothing, as the rest can be scrolled to;
    // without them the whole keyboard asks for room.
    return {Flags.Get(PianoScrollControlsShown) ? 1 : Scale(this, 110, false) * OctaveCount, 56};
}

void YPiano::Initialize()
{
    YControl::Initialize();
    // The bar gets its range before ScrollToKey compares the note with the bar's position.
    UpdateScrollBar();
    ScrollToKey(GetSelectedNote());
}

void YPiano::Actualise()
{
    Repaint();
}

void YPiano::Paint(YDrawer& drawer)
{
    const uint8_t alpha = drawer.GetColor(int32_t(YStdColor::Shape)).alpha;
    const YColor white(240, 240, 240, alpha);
    const YColor black(20, 20, 20, alpha);
    // An explicit colour counts only if its alpha is not 0; otherwise the index picks one from the
    // drawer.
    auto resolve = [&](const Colour& c) { return c.colour.alpha != 0 ? c.colour : drawer.GetColor(c.index); };
    const YColor mark = resolve(MarkColor);
    const YColor highlight = resolve(HighlightColor);
    const YColor mark80 = Darker(mark);
    const YColor highlight80 = Darker(highlight);

    const YRectT<int> r = GetKeysRect();
    const YRectT<int> previousClip = drawer.GetClipRect();
    const YRectT<int> clip{std::max(previousClip.left, r.left), std::max(previousClip.top, r.top),
                           std::min(previousClip.right, r.right), std::min(previousClip.bottom, r.bottom)};
    // Leaves before the clip is replaced, so nothing has to be restored on this path.
    if (clip.left > clip.right || clip.top > clip.bottom)
        return;
    drawer.SetClipRect(clip);
    const int32_t h = r.bottom - r.top - 13;
    const int32_t hb = 2 * h / 3;
    const int32_t octave = Scale(this, 110, false);
    const int32_t position = GetScrollPosition();
    const int32_t selected = GetSelectedNote();
    YFont* font = drawer.GetFont(GetFont());
    const int32_t labelTop = r.bottom + 1 - Scale(this, 14, true);
    constexpr YColorOp blend = YColorOp::Alphablend;
    for (int32_t o = 0; o < OctaveCount; ++o)
    {
        const int32_t ox = r.left - position + o * octave;
        // Each key starts one pixel after the previous edge, so starting at ox - 1 puts the first
        // key at ox.
        int32_t previousUpper = ox - 1;
        int32_t previousLower = ox - 1;
        for (int32_t k = 0; k < 12; ++k)
        {
            const int32_t n = 12 * o + k;
            // Once MarkedKeys is set, the selected note is no longer shown.
            const bool marked = MarkedKeys != nullptr ? MarkedKeys[n] != 0 : n == selected;
            const bool highlighted = HighlightedKeys != nullptr && HighlightedKeys[n] != 0;
            YColor key = kBlack[k] ? (marked        ? mark80
                                      : highlighted ? highlight80
                                                    : black)
                                   : (marked        ? mark
                                      : highlighted ? highlight
                                                    : white);
            const YColor beforeHover = key;
            if (n == HoverKey)
            {
                // Hover lifts the brightest channel by 20 and the others in proportion: black 20
                // becomes 40, white 240 stops at 255.
                const int32_t t = std::min(Peak(key) + 20, 255);
                key = ScaleChannels(key, t);
                key.alpha = uint8_t(std::min(key.alpha + 20, 255));
            }
            // Base of the lower gradient's end. A black key ignores hover here, and a marked one
            // fades to plain black. The copy must be taken before key.alpha is rewritten below,
            // since the shade multiplies its alpha itself.
            const YColor dark = kBlack[k] ? (marked ? black : beforeHover) : key;
            YColor light = ScaleChannels(key, std::min(Peak(key) + 20, 255));
            // Multiplies two alphas without a division; adding 1 makes an alpha of 255 leave the
            // other unchanged.
            light.alpha = uint8_t(((key.alpha + 1) * alpha) >> 8);
            key.alpha = light.alpha;
            YColor shade = ScaleChannels(dark, std::max(Peak(dark) - 40, 0));
            if (Peak(dark) == 0)
                shade = YColor(0, 0, 0, dark.alpha);
            shade.alpha = uint8_t(((dark.alpha + 1) * alpha) >> 8);

            const int32_t u = ox + Scale(this, kUpperEdges[k], false);
            const int32_t w = ox + Scale(this, kLowerEdges[k], false);
            // Keys 4 and 11 are white keys followed by another white key, so they end one pixel
            // early to leave a visible gap.
            const int32_t cut = k == 4 || k == 11 ? 1 : 0;
            // The upper part runs from light to key and the lower from key to shade, so the two
            // gradients meet in the same colour at hb.
            drawer.FillRectangleGradient({previousUpper + 1, r.top, u - cut, hb}, light, key, 2, blend);
            drawer.FillRectangleGradient({previousLower + 1, hb + 1, w - cut, h}, key, shade, 2, blend);
            previousUpper = u;
            previousLower = w;
        }
        // Ends one pixel short of the next octave, which separates the label strips.
        const YRectT<int> strip{ox, labelTop, ox + octave - 2, r.bottom};
        drawer.FillRectangle(strip, black, blend);
        // OctaveLabels, when set, needs an entry for each octave; otherwise octaves are numbered
        // upwards from FirstOctaveNumber.
        const YString label =
            OctaveLabels != nullptr ? YString(OctaveLabels[o]) : YString::FromInteger(FirstOctaveNumber + o);
        drawer.AlignedTextOut(font, strip, label, 9, white, blend);
    }
    drawer.SetClipRect(previousClip);
}

void YPiano::GenerateHelp(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    // The base class fills the item first, then the piano sets its own name and description and
    // adds two usage lines.
    YControl::GenerateHelp(item);
    item.SetAttribute(YString("controlname"), YTranslate(YString("Piano")));
    item.SetAttribute(YString("control"),
                      YTranslate(YString("Piano provides easy way to mark a set of keys for some purpose.")));
    for (const char* line : {"<control>Left mouse button</control> marks or unmarks particular key.",
                             "<control>Mouse-wheel</control> or <control>border buttons</control> scroll the "
                             "piano if it cannot fit."})
        item.AddSubItem(YString("controlitem"))->SetText(YTranslate(YString(line)));
}

int32_t YPiano::ProcessMessage(YControlMessage* message)
{
    // Message positions are relative to the window, while the key geometry is relative to this
    // control.
    const int32_t x = message->x - WindowOrigin.x;
    const int32_t y = message->y - WindowOrigin.y;
    switch (message->type)
    {
    case YControlMessageType::LeftDown:
        ClickKey(x, y);
        return 1;
    case YControlMessageType::MouseMove:
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        const int32_t hover = GetKeyAtPoint(x, y);
        // Repaints only when the pointer reaches another key, not on every move.
        if (hover != HoverKey)
        {
            HoverKey = hover;
            Repaint();
        }
        return 1;
    }
    case YControlMessageType::MouseWheel:
    {
        const int32_t delta = message->wheelDelta;
        // Whole notches count one step each, and a smaller turn still counts as one: 240 gives 2,
        // 30 gives 1, -30 gives -1 and 0 gives 0.
        const int32_t steps = std::abs(delta) >= 120 ? delta / 120 : (delta > 0) - (delta < 0);
        SetScrollPosition(GetScrollPosition() + 20 * steps);
        return 1;
    }
    case YControlMessageType::CaptureLost:
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        // Without this the last key would stay lit once mouse moves stop arriving.
        if (HoverKey != -1)
        {
            HoverKey = -1;
            Repaint();
        }
        return 1;
    }
    default:
        return YControl::ProcessMessage(message);
    }
}

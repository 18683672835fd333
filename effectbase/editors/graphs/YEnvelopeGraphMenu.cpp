// YEnvelopeGraphMenu: construction, type icons, handlers and the two closing commands.
#include "effectbase/editors/graphs/YEnvelopeGraphMenu.h"

#include "core/YException.h"
#include "core/YRandom.h"
#include "core/sync/YLocker.h"
#include "effectbase/editors/YEnvelopeGraph.h"
#include "effectbase/editors/graphs/YStepSequencerEditor.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/layouts/YLayoutBands.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/menus/YMenu.h"
#include "gui/styles/YWindowsStyles.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YButtonWithInfo.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YDialogHelpers.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/pickers/YSelector.h"
#include "text/YControlVocabulary.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/strings/YStringFormatter.h"

#include <algorithm>
#include <cmath>

namespace
{
// Builds a popup of commands for an envelope graph and the points handed to it, and carries them
// out. Check boxes, the type selector and several buttons change the envelope from their handlers
// while the menu is still open; edits of point fields go largely through EditPoints, which takes
// the graph's data lock and then reports the change. Insert and Clear work differently: they end
// the modal run with a result that ExecuteMenu passes to ExecuteCommand. The menu holds raw
// pointers to the listed points, so replacing the points also has to end the menu.
YString T(const char* text)
{
    return YTranslate(YString(text));
}

int32_t Icon(const char* name)
{
    return YParseStdIcon(YString(name));
}

// The position in this table is the point type's number. The selector loop reads one name for each
// type below PointTypeCount, so a new type needs its name here at the matching place, or the loop
// runs past the end.
const char* const kTypeNames[] = {"Mode 1",   "Mode 2", "Mode 3", "Free 1", "Double 1",  "Smooth 1",
                                  "Smooth 2", "Stairs", "Pulses", "Saw",    "Triangles", "Sines"};

// The shape of a point type over 0 ... 1 from (0, 0) to (1, 1), as its icon shows it.
double IconShape(int type, double t, const YEnvelope* segment)
{
    switch (type)
    {
    case 0:
        return t * t;
    case 1:
        return t * t * t * t;
    case 2:
        // The exponents are reciprocals, so the curve satisfies (1 - y)^p + t^p = 1 with p about
        // 14.88: it hugs 0 and shoots up at the very end. At t = 0.5 it is about 0.000002 and at t
        // = 41/42 still only about 0.08. The clamp keeps a t above 1 from giving pow a negative
        // base, which would yield NaN.
        return 1.0 - std::pow(std::max(0.0, 1.0 - std::pow(t, 14.879731724872837)), 0.06720551273974976);
    case 3:
    {
        // The quadratic curve through (0, 0) with the control point (1, 0.6) to (1, 1): x = 2s - s^2.
        const double s = 1.0 - std::sqrt(std::max(0.0, 1.0 - t));
        // Here s is the curve parameter at which x equals t. For t = 0.75, s = 1 - sqrt(0.25) =
        // 0.5 and the height is 0.3 + 0.25 = 0.55.
        return 2.0 * s * (1.0 - s) * 0.6 + s * s;
    }
    case 5:
    case 6:
        // The cubic from (0, 0) with slope 2 to (1, 1) with slope 3.
        return ((3.0 * t - 4.0) * t + 2.0) * t;
    default:
        // Types without a formula above are read from the sample envelope that DrawTypeIcon
        // prepares, so the icon follows the envelope's own evaluation.
        return segment->GetValueAt(t);
    }
}
} // namespace

// The point list may be empty; Build then stops before the commands that need points. The mouse
// position is kept as given here and is used only if Insert is chosen.
YEnvelopeGraphMenu::YEnvelopeGraphMenu(YGraphEditor* editor_, YEnvelopeGraph* graph_, YVector2DT<int> mouse_,
                                       std::vector<YEnvelope::Point*> points_, bool offerInsert)
    : YWindowMenu(YString("EnvelopeMenu"))
    , editor(editor_)
    , envelope(graph_->GetEnvelope())
    , graph(graph_)
    , points(std::move(points_))
    , mouse(mouse_)
{
    YGuard("YEnvelopeGraphMenu::YEnvelopeGraphMenu", [&] { Build(offerInsert); });
}

// Lays the window out from top to bottom, with a new YLayoutTop for each row. The bytes in m_boxes
// have to be filled before the check boxes are created, because each box is bound to its byte by
// pointer.
void YEnvelopeGraphMenu::Build(bool offerInsert)
{
    SetHelp(T("<name>Envelope graph menu</name> provides additional features to edit the graph. Open it "
              "using right mouse button in the graph. Note that if you select some points in the graph, "
              "or click on a point for example, the menu will be different and will cover features related "
              "to the selected set of points only."));
    for (const YEnvelope::Point* p : points)
        lockedCount += (p->flags & YEnvelope::Point::Locked) != 0 ? 1 : 0;
    const int listed = int(points.size());
    YString caption;
    // The test for all points comes first, so the only point of a one-point envelope is captioned
    // as all points, not as a single one.
    if (listed == envelope->GetCount())
        caption = T("Properties of all points");
    else if (listed == 1)
        caption = T("Point properties");
    else
        caption = YStringFormatter(T("Properties of {0} points")).AppendInteger(listed).GetResult();
    SetCaption(caption, int32_t(YCaptionType::Normal));
    ControlType = int32_t(YControlType::Window);
    YDialogButtons buttons;
    YDialogButtons::Create(buttons, this, false);

    const YEnvelope::Point* first = points.empty() ? nullptr : points.front();
    m_boxes[0] = char(envelope->drawingMode != 0);
    m_boxes[1] = char(envelope->snapToGridX != 0);
    m_boxes[2] = char(envelope->snapToGridY != 0);
    // Locked shows on only if no listed point is unlocked: with 2 of 3 locked it is off. The three
    // smoothing boxes below show the first point's state alone, yet a change to one of them is
    // written to all listed points.
    m_boxes[3] = char(lockedCount == listed);
    m_boxes[4] = char(first != nullptr && (first->flags & YEnvelope::Point::LockSides) != 0);
    m_boxes[5] = char(first != nullptr && (first->flags & YEnvelope::Point::Proportional) != 0);
    m_boxes[6] = char(first != nullptr && first->smoothingType != 0);

    auto* rows = new YLayoutTop(this);
    drawingMode = new YCheckBoxWithInfo(this, YString("DrawingMode"), T("Drawing mode"),
                                        T("Drawing mode hides smoothing and curvatures and lets you draw the "
                                          "shape."),
                                        YValueRef<char>(&m_boxes[0]));
    drawingMode->OnChange.AddHandler(this, &YEnvelopeGraphMenu::OnGlobalChange);
    rows->AddControl(drawingMode);
    locked =
        new YCheckBoxWithInfo(this, YString("Locked"), T("Locked"),
                              T("Locked points cannot be moved or changed."), YValueRef<char>(&m_boxes[3]));
    locked->OnChange.AddHandler(this, &YEnvelopeGraphMenu::OnLockChange);
    rows->AddControl(locked);

    rows = new YLayoutTop(this);
    const char* const snapIds[] = {"SnaptogridX", "SnaptogridY"};
    const char* const snapTitles[] = {"Snap to grid X", "Snap to grid Y"};
    const char* const snapButtons[] = {"SnapX", "SnapY"};
    const char* const snapIcons[] = {"snaphorizontal", "snapvertical"};
    for (int axis = 0; axis < 2; ++axis)
    {
        // An axis without snap marks gets neither a box nor a units button, and OnGlobalChange
        // tests the box pointers for this reason.
        if (editor->GetSnapMarkCount(axis) <= 0)
            continue;
        auto* box = new YCheckBoxWithInfo(this, YString(snapIds[axis]), T(snapTitles[axis]),
                                          T("In snap to grid mode most operations are moved to the nearest "
                                            "grid."),
                                          YValueRef<char>(&m_boxes[1 + axis]));
        box->OnChange.AddHandler(this, &YEnvelopeGraphMenu::OnGlobalChange);
        rows->AddControl(box);
        (axis == 0 ? snapX : snapY) = box;
        YContent icon;
        icon.Edit().SetIcon(Icon(snapIcons[axis]));
        // Both units buttons share one handler that reads the axis from this id. If "SnapY" were
        // renamed here alone, its button would edit the X units.
        auto* units = new YButton(this, YString(snapButtons[axis]), icon);
        units->OnClick.AddHandler(this, &YEnvelopeGraphMenu::OnSnapUnits);
        (new YLayoutRight(box))->AddControl(units);
    }

    rows = new YLayoutTop(this);
    if (offerInsert)
    {
        insert = new YButtonWithInfo(this, YString("Insert"), T("Insert point"),
                                     T("Creates a point at mouse position."), Icon("pencil"));
        // No click handler is attached: the modal value comes back through ExecuteMenu and selects
        // the insertion in ExecuteCommand. The button is disabled once the envelope holds
        // MaximumPoints.
        insert->SetModalValue(ResultInsert);
        insert->SetEnabled(envelope->GetCount() < graph->MaximumPoints);
        rows->AddControl(insert);
    }
    auto* steps = new YButtonWithInfo(this, YString("StepSequencer"), T("Step sequencer"),
                                      T("Generates the envelope from step sequencer."), Icon("analyse"));
    steps->OnClick.AddHandler(this, &YEnvelopeGraphMenu::OnStepSequencer);
    rows->AddControl(steps);
    // With no points the menu ends here. The return also protects the code below, which reads the
    // type through first, a null pointer for an empty list.
    if (points.empty())
    {
        new YLayoutOccupyBorder(this, 0, 2, 0, 0);
        return;
    }

    rows = new YLayoutTop(this);
    // The two outer points stay where they are, so there is something to space out only from three
    // points on.
    if (listed > 2)
    {
        auto* distribute = new YButtonWithInfo(this, YString("Distribute"), T("Distribute points"),
                                               T("Makes all points equally spaced."), Icon("process"));
        distribute->OnClick.AddHandler(this, &YEnvelopeGraphMenu::OnDistribute);
        rows->AddControl(distribute);
    }
    auto* randomize = new YButtonWithInfo(this, YString("Randomize"), T("Randomize"),
                                          T("Modifies Y coordinates slightly."), Icon("randomize"));
    randomize->OnClick.AddHandler(this, &YEnvelopeGraphMenu::OnRandomize);
    rows->AddControl(randomize);
    clear = new YButtonWithInfo(this, YString("Clear"), T("Clear points"), T("Deletes all points."),
                                Icon("delete"));
    clear->SetModalValue(ResultClear);
    clear->SetEnabled(envelope->GetCount() > graph->MinimumPoints);
    rows->AddControl(clear);

    // The icons are drawn before the selector is filled, as its items keep pointers into m_icons.
    // That storage must not move while the selector exists.
    for (int i = 0; i < YEnvelope::PointTypeCount; ++i)
        DrawTypeIcon(m_icons[size_t(i)], i);

    auto* curvature = new YPanel(this, YString("Curvature"), true);
    curvature->SetCaption(T("Curvature"), int32_t(YCaptionType::Normal));
    (new YLayoutTop(this))->AddControl(curvature);
    type = new YSelector(curvature, YString("Value"));
    // Items are added in type order, so the selected index can be used directly as the point type
    // in OnCurvatureChange.
    for (int i = 0; i < YEnvelope::PointTypeCount; ++i)
    {
        YContent choice(YString(kTypeNames[i]), 24);
        YContentData& data = choice.Edit();
        data.image.pointer = &m_icons[size_t(i)];
        data.imageKind = YContentData::ImageAlphaMask;
        data.flags |= YContentData::HasImage;
        data.imagePosition = 3;
        type->AddItem(choice);
    }
    // The selector starts at the first listed point's type, clamped into the list. This happens
    // before the handler is attached, so the initial choice is not written to the other listed
    // points.
    type->SetSelectedValue(YValueRef<int32_t>(std::clamp(first->type, 0, YEnvelope::PointTypeCount - 1)),
                           false);
    type->OnChange.AddHandler(this, &YEnvelopeGraphMenu::OnCurvatureChange);
    (new YLayoutTop(curvature))->AddControl(type);
    auto* clearCurvature =
        new YButtonWithInfo(curvature, YString("Clear"), T("Clear curvature"),
                            T("Makes the curvature default value, thus straight line."), Icon("reset"));
    clearCurvature->OnClick.AddHandler(this, &YEnvelopeGraphMenu::OnClearCurvature);
    (new YLayoutTop(curvature))->AddControl(clearCurvature);

    auto* smoothing = new YPanel(this, YString("Smoothing"), true);
    smoothing->SetCaption(T("Smoothing"), int32_t(YCaptionType::Normal));
    (new YLayoutTop(this))->AddControl(smoothing);
    rows = new YLayoutTop(smoothing);
    lockSides = new YCheckBoxWithInfo(smoothing, YString("LockSides"), T("Lock sides"),
                                      T("If enabled smoothing factor will be equal on both sides."),
                                      YValueRef<char>(&m_boxes[4]));
    lockSides->OnChange.AddHandler(this, &YEnvelopeGraphMenu::OnLockSidesChange);
    rows->AddControl(lockSides);
    proportional =
        new YCheckBoxWithInfo(smoothing, YString("Proportional"), T("Proportional"),
                              T("If enabled the smoothing area size will be defined by the smaller "
                                "side."),
                              YValueRef<char>(&m_boxes[5]));
    proportional->OnChange.AddHandler(this, &YEnvelopeGraphMenu::OnProportionalChange);
    rows->AddControl(proportional);
    rows = new YLayoutTop(smoothing);
    fasterSmoothing = new YCheckBoxWithInfo(smoothing, YString("FasterSmoothness"), T("Faster smoothing"),
                                            T("Enables slightly faster algorithm, which can however often "
                                              "cause unnecessary curving."),
                                            YValueRef<char>(&m_boxes[6]));
    fasterSmoothing->OnChange.AddHandler(this, &YEnvelopeGraphMenu::OnSmoothnessCheckChange);
    rows->AddControl(fasterSmoothing);
    rows = new YLayoutTop(smoothing);
    auto* clearSmoothing =
        new YButtonWithInfo(smoothing, YString("Clear"), T("Clear smoothing"),
                            T("Makes the smoothing length zero, thus disabled."), Icon("reset"));
    clearSmoothing->OnClick.AddHandler(this, &YEnvelopeGraphMenu::OnClearSmoothing);
    rows->AddControl(clearSmoothing);
}

// The children go with the window; the icons after them (the selector's contents point at them).
YEnvelopeGraphMenu::~YEnvelopeGraphMenu()
{
    DeleteChildren(0);
}

// Draws into a 48 x 48 mask with a margin of 3 pixels. Mask y grows downward, so the curve's (0,
// 0) lies at (3, 45) and its (1, 1) at (45, 3), which leaves 42 pixels for each axis.
void YEnvelopeGraphMenu::DrawTypeIcon(YAlphaMask& mask, int type)
{
    mask.SetSize({48, 48});
    mask.Fill(0);
    mask.Pen = {3.0, 45.0};
    // One sample per column cannot give upright edges, so these two types are drawn from lists of
    // corners. The edges stand 10.5 pixels apart, a quarter of the 42 pixel width.
    if (type == YEnvelope::Stairs || type == YEnvelope::Pulses)
    {
        static const YVector2DT<double> kStairs[] = {{13.5, 45},    {13.5, 31.14}, {24, 31.14}, {24, 17.28},
                                                     {34.5, 17.28}, {34.5, 3},     {45, 3}};
        static const YVector2DT<double> kPulses[] = {{3, 3},    {13.5, 3},  {13.5, 45}, {24, 45}, {24, 3},
                                                     {34.5, 3}, {34.5, 45}, {45, 45},   {45, 3}};
        if (type == YEnvelope::Stairs)
            for (const auto& p : kStairs)
                mask.LineTo(p, 255);
        else
            for (const auto& p : kPulses)
                mask.LineTo(p, 255);
        return;
    }
    // The sampled shapes of the periodic and double types come from a one-segment envelope.
    YEnvelope segment;
    // Only the types for which IconShape has no formula read this envelope. Its limits match the 0
    // to 1 square that the icon is scaled from.
    segment.AddPoint(0.0, 0.0, 0).type = type;
    segment[0].c = type == YEnvelope::Double ? 0.9 : 0.2;
    segment.AddPoint(1.0, 1.0, 0);
    // Each column gives one sample, and the pen already stands at the start corner. For type 0 at
    // x = 24, t is 21 / 42 = 0.5, the value is 0.25 and y is 45 - 10.5 = 34.5; the dot's centre is
    // rounded to 35.
    for (int x = 4; x <= 44; ++x)
    {
        const double v = IconShape(type, double(x - 3) / 42.0, &segment);
        const double y = 45.0 - 42.0 * v;
        mask.LineTo({double(x), y}, 255);
        if (x == 24 && (type <= YEnvelope::Exponential || type == YEnvelope::Double))
            mask.DrawDisc({24, int(std::lround(y))}, 2, 255);
    }
    // Sampling stops at x = 44. This line adds the last steep climb to the upper right corner.
    if (type == YEnvelope::Exponential)
        mask.LineTo({45.0, 3.0}, 255);
    if (type == YEnvelope::Free)
        mask.DrawDisc({45, 37}, 2, 255);
}

// Blocks while the menu is open and acts on the result after it has closed. Results other than
// Insert and Clear lead to no further edit, since the other commands have already applied
// themselves.
void YEnvelopeGraphMenu::ExecuteMenu()
{
    YGuard("YEnvelopeGraphMenu::ExecuteMenu",
           [&] { ExecuteCommand(YControl::ShowModalAtMouse(this, editor)); });
}

// Clear removes the listed points one at a time, and each index is looked up afresh because a
// removal shifts the points behind it.
void YEnvelopeGraphMenu::ExecuteCommand(int32_t result)
{
    if (result == ResultInsert)
    {
        // The position saved at construction is used, because the pointer has since moved to reach
        // the menu button.
        graph->AddPoint(editor, mouse.x, mouse.y, 0);
        return;
    }
    if (result != ResultClear)
        return;
    {
        YLocker locker(graph->DataLock);
        for (YEnvelope::Point* p : points)
        {
            // A point that left the envelope while the menu was open is skipped unread (it may be gone);
            // the others still go.
            const int index = envelope->points.IndexOf(p);
            if (index < 0)
                continue;
            // A point fixed on either axis is kept, so Clear can leave some of the listed points
            // in place.
            if ((p->flags & (YEnvelope::Point::FixedX | YEnvelope::Point::FixedY)) != 0)
                continue;
            envelope->points.RemoveAt(index);
        }
    }
    // The command reports its end whether or not a point went, so its editor refreshes either way.
    PostOnChange();
}

// Reports through the graph's events, not through the menu window's own OnChange. OnChange names
// the graph as sender and OnDataChange names this menu. The callers here release the data lock
// first.
void YEnvelopeGraphMenu::PostOnChange()
{
    graph->OnChange.Post(YOnNotifyParams{nullptr, graph});
    graph->OnDataChange.Post(YOnNotifyParams{nullptr, this});
    editor->Invalidate();
}

// Applies the edit to every listed point under a single lock, so code that takes the same lock
// sees the change on all of them or on none. One report follows after the release, however many
// points were edited.
template <typename F>
void YEnvelopeGraphMenu::EditPoints(F edit)
{
    {
        YLocker locker(graph->DataLock);
        for (YEnvelope::Point* p : points)
            edit(*p);
    }
    PostOnChange();
}

// The box is read once, before the lock, and its state goes to all listed points while their other
// bits are kept. With bit 0x04, flags 0x05 become 0x01 when the box is off, and 0x01 become 0x05
// when it is on.
void YEnvelopeGraphMenu::SetFlagFromBox(YCheckBox* box, uint8_t bit)
{
    const bool set = box->GetStateValue() != 0;
    EditPoints([&](YEnvelope::Point& p)
               { p.flags = set ? uint8_t(p.flags | bit) : uint8_t(p.flags & ~bit); });
}

// Writes the switches together, whichever box changed. An axis without a box keeps its stored snap
// setting. The points are untouched and no change event is posted; the editor is only repainted.
void YEnvelopeGraphMenu::OnGlobalChange(YOnNotifyParams*)
{
    YGuard("YEnvelopeGraphMenu::OnGlobalChange",
           [&]
           {
               envelope->drawingMode = uint8_t(drawingMode->GetStateValue() != 0);
               if (snapX != nullptr)
                   envelope->snapToGridX = uint8_t(snapX->GetStateValue() != 0);
               if (snapY != nullptr)
                   envelope->snapToGridY = uint8_t(snapY->GetStateValue() != 0);
               editor->Invalidate();
           });
}

void YEnvelopeGraphMenu::OnLockChange(YOnNotifyParams*)
{
    YGuard("YEnvelopeGraphMenu::OnLockChange", [&] { SetFlagFromBox(locked, YEnvelope::Point::Locked); });
}

void YEnvelopeGraphMenu::OnLockSidesChange(YOnNotifyParams*)
{
    YGuard("YEnvelopeGraphMenu::OnLockSidesChange",
           [&] { SetFlagFromBox(lockSides, YEnvelope::Point::LockSides); });
}

void YEnvelopeGraphMenu::OnProportionalChange(YOnNotifyParams*)
{
    YGuard("YEnvelopeGraphMenu::OnProportionalChange",
           [&] { SetFlagFromBox(proportional, YEnvelope::Point::Proportional); });
}

void YEnvelopeGraphMenu::OnSmoothnessCheckChange(YOnNotifyParams*)
{
    YGuard("YEnvelopeGraphMenu::OnSmoothnessCheckChange",
           [&]
           {
               // The box stands for a number in the point, not for a flag bit, so this handler
               // does not go through SetFlagFromBox.
               const int32_t smoothing = fasterSmoothing->GetStateValue() != 0 ? 1 : 0;
               EditPoints([&](YEnvelope::Point& p) { p.smoothingType = smoothing; });
           });
}

void YEnvelopeGraphMenu::OnCurvatureChange(YOnNotifyParams*)
{
    YGuard("YEnvelopeGraphMenu::OnCurvatureChange",
           [&]
           {
               // An index outside the list is brought to a valid type before it is stored; -1, for
               // example, becomes 0.
               const int32_t index = std::clamp(type->GetSelectedIndex(), 0, YEnvelope::PointTypeCount - 1);
               EditPoints([&](YEnvelope::Point& p) { p.type = index; });
           });
}

void YEnvelopeGraphMenu::OnClearCurvature(YOnClickParams*)
{
    // Both curvature values go to zero, while the point's type stays as chosen in the selector.
    YGuard("YEnvelopeGraphMenu::OnClearCurvature",
           [&] { EditPoints([](YEnvelope::Point& p) { p.cx = p.c = 0.0; }); });
}

void YEnvelopeGraphMenu::OnClearSmoothing(YOnClickParams*)
{
    YGuard("YEnvelopeGraphMenu::OnClearSmoothing",
           [&] { EditPoints([](YEnvelope::Point& p) { p.smoothLeft = p.smoothRight = 0.0; }); });
}

// Spaces the inner points evenly between the first and the last, which do not move. Five points
// from x = 0 to x = 1 give k = 4 and inner positions 0.25, 0.5 and 0.75. The points are taken in
// list order, so the list has to run from left to right for their order to be kept.
void YEnvelopeGraphMenu::OnDistribute(YOnClickParams*)
{
    YGuard("YEnvelopeGraphMenu::OnDistribute",
           [&]
           {
               const int k = int(points.size()) - 1;
               if (k < 2)
                   return;
               const double first = points.front()->x;
               const double last = points.back()->x;
               {
                   YLocker locker(graph->DataLock);
                   for (int i = 1; i < k; ++i)
                       points[size_t(i)]->x = first + i * (last - first) / k;
               }
               PostOnChange();
           });
}

void YEnvelopeGraphMenu::OnRandomize(YOnClickParams*)
{
    YGuard("YEnvelopeGraphMenu::OnRandomize",
           [&]
           {
               {
                   YLocker locker(graph->DataLock);
                   // The shift is scaled to a tenth of the envelope's height, and the factor below
                   // is 1 / 16384. For an envelope from 0 to 100 the range is 10, so r = 8192
                   // moves a point up by 5.
                   const double range = (envelope->maxY - envelope->minY) * 0.1;
                   for (YEnvelope::Point* p : points)
                   {
                       const int32_t r = YRandom() - 16383;
                       p->y += r * 6.103515625e-05 * range;
                   }
                   // A shift can carry a point past minY or maxY, so the points are validated
                   // before the lock is released and other holders of the lock do not meet the raw
                   // values.
                   envelope->ValidatePoints();
               }
               PostOnChange();
           });
}

// Each item's id is the unit count it sets, with 0 for none, so the same number serves to mark the
// current choice and to store the new one.
std::unique_ptr<YMenu> YEnvelopeGraphMenu::BuildSnapMenu(int axis)
{
    const int32_t current = axis == 0 ? envelope->overrideUnitsX : envelope->overrideUnitsY;
    auto menu = std::make_unique<YMenu>(this, YString("SnapUnits"));
    auto mark = [&](int32_t id) { return Icon(id == current ? "checkboxon" : "checkboxoff"); };
    menu->AddItem(new YMenuItem(T("Disable"), mark(0), 0));
    for (int32_t n = 3; n <= 16; ++n)
        menu->AddItem(new YMenuItem(YString::FromInteger(n), mark(n), uint64_t(n)));
    return menu;
}

// Accepts 0 or 3 to 16 and forces other ids into that set: 2 becomes 0 and 20 becomes 16.
void YEnvelopeGraphMenu::SetSnapUnits(int axis, int32_t id)
{
    (axis == 0 ? envelope->overrideUnitsX : envelope->overrideUnitsY) = id < 3 ? 0 : std::min(id, 16);
    graph->OnResize(editor);
    editor->Invalidate();
}

void YEnvelopeGraphMenu::OnSnapUnits(YOnClickParams* params)
{
    YGuard("YEnvelopeGraphMenu::OnSnapUnits",
           [&]
           {
               const int axis = params->control != nullptr && params->control->Id == YString("SnapY") ? 1 : 0;
               std::unique_ptr<YMenu> menu = BuildSnapMenu(axis);
               menu->ShowModal(this);
               // Closing the menu without a choice leaves the units as they were. The id is
               // limited while still 64 bits wide, so that narrowing it cannot wrap.
               if (menu->ChosenId != YMenuItem::kNoId)
                   SetSnapUnits(axis, int32_t(std::min<uint64_t>(menu->ChosenId, 16)));
           });
}

void YEnvelopeGraphMenu::OnStepSequencer(YOnClickParams*)
{
    YGuard("YEnvelopeGraphMenu::OnStepSequencer",
           [&]
           {
               // A negative count marks steps that have not been set up yet: they start as 8 bars
               // at the fill baseline. Later openings find the graph's stored steps, because the
               // editor is given pointers to them.
               if (graph->StepCount < 0)
               {
                   graph->StepCount = 8;
                   std::fill(std::begin(graph->StepValues), std::end(graph->StepValues),
                             float(graph->FillBaseline));
               }
               YStepSequencerEditor window(YString("EnvelopeStepSequencerEditor"), T("Step sequencer"),
                                           &graph->StepCount, graph->StepValues, YEditorMode, nullptr);
               // The bars span the envelope's values, and a right click sets the default step value.
               window.graph.Minimum = envelope->minY;
               window.graph.Maximum = envelope->maxY;
               window.graph.BaseValue = graph->FillBaseline;
               if (window.ShowModal(this) != 1)
                   return;
               // Applying the steps clears the points that this menu's list refers to, so the menu
               // closes straight after and its point commands cannot be used on them.
               ApplySteps();
               CloseWindow(1);
           });
}

// Replaces all points with one per step, each placed at the left edge of its step. Four steps over
// 0 to 1 land at 0, 0.25, 0.5 and 0.75, with none at maxX. Clearing and refilling share one lock,
// so its other holders never find the envelope empty in between.
void YEnvelopeGraphMenu::ApplySteps()
{
    {
        YLocker locker(graph->DataLock);
        envelope->points.Clear();
        // The lower limit of 1 keeps the division below valid and leaves at least one point in the
        // envelope.
        const int n = std::clamp(graph->StepCount, 1, 32);
        for (int i = 0; i < n; ++i)
        {
            YEnvelope::Point& p = envelope->AddPoint(
                envelope->minX + (envelope->maxX - envelope->minX) * i / n,
                std::clamp(double(graph->StepValues[i]), envelope->minY, envelope->maxY), 0x0C);
            p.type = YEnvelope::Stairs;
        }
    }
    PostOnChange();
}

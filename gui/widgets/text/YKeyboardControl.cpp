// YKeyboardControl: the key blocks built for a filter's kinds, the capitals mode and the key messages.
#include "gui/widgets/text/YKeyboardControl.h"

#include "gui/controls/YSpacer.h"
#include "gui/controls/YWindowSystem.h"
#include "gui/controls/YWindowsCore.h"
#include "gui/layouts/YLayoutBands.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCollapsableContainer.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/text/YEdit.h"
#include "text/strings/YCharacterFilter.h"

#include <algorithm>

namespace
{
// The Enter symbol (24 x 12): a hooked arrow pointing left.
void DrawEnterSymbol(YAlphaMask& mask)
{
    // Size and clearing come before drawing, and the runs are built last, once all pixels are set.
    // The head's strokes go 4 up and 4 down from the tip at row 7, to rows 3 and 11, which just
    // fits the 12 rows.
    mask.SetSize({24, 12});
    mask.Fill(0);
    mask.DrawLine(255, {21.0, 1.0}, {21.0, 7.0});
    mask.DrawLine(255, {21.0, 7.0}, {3.0, 7.0});
    mask.DrawLine(255, {3.0, 7.0}, {7.0, 3.0});
    mask.DrawLine(255, {3.0, 7.0}, {7.0, 11.0});
    mask.BuildRuns();
}

// The Backspace symbol (20 x 5): a flat arrow pointing left.
void DrawBackspaceSymbol(YAlphaMask& mask)
{
    mask.SetSize({20, 5});
    mask.Fill(0);
    // The shaft lies on row 2, the middle of the five rows, so the head's strokes reach exactly
    // rows 0 and 4.
    mask.DrawLine(255, {1.0, 2.0}, {19.0, 2.0});
    mask.DrawLine(255, {1.0, 2.0}, {4.0, 0.0});
    mask.DrawLine(255, {1.0, 2.0}, {4.0, 4.0});
    mask.BuildRuns();
}

// A block of the keyboard: a container with a vertical layout in the keyboard's row of blocks.
YContainer* AddBlock(YControl* keyboard, YLayout* row, const char* id, int32_t stretch)
{
    auto* block = new YContainer(keyboard, YString(id));
    block->LayoutRatio.x = stretch;
    // The layout attaches itself to the block, so the pointer is not kept. AddButtonLine and
    // AddSpecialKey find it again as the block's last layout.
    new YLayoutVertical(block);
    row->AddControl(block);
    return block;
}

void AddSpacer(YControl* keyboard, YLayout* row)
{
    row->AddControl(new YSpacer(keyboard, YString("spacer"), 8, 8));
}

bool IsLetterOrDigit(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}
} // namespace

// Builds the blocks from left to right: letters, digits, special keys, then the collapsible panel.
// The filter's kinds decide which blocks exist, while AddButtonLine asks the filter about each
// single character. The filter is only used during construction.
YKeyboardControl::YKeyboardControl(YControl* parent, const YString& id, const YCharFilter::Interface* filter,
                                   bool withTabAndEnter)
    : YControl(parent, id)
{
    ControlType = int32_t(YControlType::Empty);
    DrawEnterSymbol(EnterSymbol);
    DrawBackspaceSymbol(BackspaceSymbol);
    TopLayout = new YLayoutTop(this);
    BottomLayout = new YLayoutBottom(this);

    const uint8_t kinds = filter != nullptr ? filter->GetKinds() : uint8_t(23);
    auto* row = new YLayoutHorizontal(this);
    // One of the two letter kinds is enough. A filter taking only hexadecimal letters still gets
    // the full three rows, with the unaccepted keys disabled.
    const bool letters = (kinds & (YCharFilter::KindLetters | YCharFilter::KindHexLetters)) != 0;
    if (letters)
    {
        YContainer* block = AddBlock(this, row, "Letters", 10);
        // The growing side borders (0, 10, then 20 and 30) indent the shorter rows, staggering
        // them as on a real keyboard.
        AddButtonLine(block, YString("QWERTYUIOP"), filter, 0, 0);
        AddButtonLine(block, YString("ASDFGHJKL"), filter, 10, 10);
        AddButtonLine(block, YString("ZXCVBNM"), filter, 20, 30);
        auto* bar = new YContainer(block, YString("SpacebarContainer"));
        block->Layouts.back()->AddControl(bar);
        new YLayoutOccupyBorder(bar, 30, 0, 40, 0);
        auto* space = new YButton(bar, YString("Spacebar"), YContent(YString(), 24), this,
                                  &YKeyboardControl::OnCharacterKey);
        space->Flags.Clear(TabStop);
        // Tag 0 carries the code a key sends. This button has an empty caption, so the tag is the
        // only place that says it is a space.
        space->Tags.SetValue(0, 32);
        bar->SetClientControl(space);
        AddSpacer(this, row);
    }
    if ((kinds & YCharFilter::KindDigits) != 0)
    {
        YContainer* block = AddBlock(this, row, "Numbers", 3);
        for (const char* line : {"789", "456", "123", ".0-"})
            AddButtonLine(block, YString(line), filter, 0, 0);
        // Alone, the digit block has no letters beside it to give the keyboard its width, so it
        // gets a least width of its own.
        if (!letters)
            block->MinimalClientSize.x = 150;
    }
    AddSpacer(this, row);
    YContainer* special = AddBlock(this, row, "SpecKeys2", 0);
    AddSpecialKey(special, "BackSpace", "Backspace", &BackspaceSymbol, YKeyBackspace);
    AddSpecialKey(special, "Delete", "Delete", nullptr, YKeyDelete);
    // The edits pass their multi-line mode here, so a keyboard opened for a single-line edit has
    // neither key.
    if (withTabAndEnter)
    {
        AddSpecialKey(special, "Tab", "Tab", nullptr, YKeyTab);
        AddSpecialKey(special, "Enter", "Enter", &EnterSymbol, YKeyReturn);
    }

    constexpr uint8_t kSignKinds = YCharFilter::KindDigits | YCharFilter::KindSigns | YCharFilter::KindOther;
    // All three kinds must be present, unlike the letters, where one is enough. A filter with
    // digits and signs only gets no block of signs.
    const bool signs = (kinds & kSignKinds) == kSignKinds;
    // Leaving here means that no right panel is created, which is why the methods using RightPanel
    // test it for null.
    if (!letters && !signs)
        return;
    AddSpacer(this, row);
    // The options and the signs stay out of the way until the user opens the panel with its button.
    RightPanel = new YCollapsableContainer(this, YString("RightPanel"), 0, 0);
    RightPanel->LayoutRatio.x = 0;
    RightPanel->GetCaptionControl()->Flags.Clear(TabStop);
    RightPanel->SetCollapsedValue(YValueRef<bool>(true));
    RightPanel->OnChange.AddHandler(this, &YKeyboardControl::OnRightPanelChange);
    row->AddControl(RightPanel);
    RightPanelContent = RightPanel->GetContentControl();
    YContainer* panel = RightPanelContent;
    auto* panelRow = new YLayoutHorizontal(panel);
    if (letters)
    {
        auto* options = new YContainer(panel, YString("SpecKeys1"));
        options->LayoutRatio.x = 0;
        auto* column = new YLayoutVertical(options);
        panelRow->AddControl(options);
        // Placed first and without a zero ratio, the filler takes the spare height, so the boxes
        // after it, whose vertical ratio is 0, gather at the bottom.
        column->AddControl(new YContainer(options, YString("Filler")));
        struct Option
        {
            const char* id;
            const char* caption;
            YValueRef<char> state;
        };
        // The first two boxes work directly on the members that IsUpperCaseNext reads. The third
        // is bound to a constant, so it stands for the state in which neither member is set.
        const Option rows[] = {{"AutoCapsLock", " Auto Caps ", YValueRef<char>(&AutoCapitals)},
                               {"CapsLock", " Caps Lock ", YValueRef<char>(&CapsLock)},
                               {"NoCapsLock", " Disabled ", YValueRef<char>(char(0))}};
        for (const Option& option : rows)
        {
            auto* box = new YCheckBox(options, YString(option.id), YContent(YString(option.caption), 24),
                                      option.state);
            box->Flags.Clear(TabStop);
            box->LayoutRatio.y = 0;
            // The shared group is what ties the three boxes together as alternatives.
            CapitalsOptions.Add(box);
            column->AddControl(box);
        }
    }
    if (signs)
    {
        auto* block = new YContainer(panel, YString("SpecChar"));
        block->LayoutRatio.x = 0;
        new YLayoutVertical(block);
        panelRow->AddControl(block);
        for (const char* line : {"+-/*=", ".,!?:", "`@#$%", "<>()~"})
            AddButtonLine(block, YString(line), filter, 0, 0);
    }
}

YKeyboardControl::~YKeyboardControl() = default;

// Does nothing for a keyboard built without the panel, such as one for digits only.
void YKeyboardControl::ToggleRightPanel(YOnClickParams* params)
{
    if (RightPanel != nullptr)
        RightPanel->ToggleCollapsed(params);
}

void YKeyboardControl::OnRightPanelChange(YOnNotifyParams* /*params*/)
{
    // A keyboard window does not detect its minimal size on each layout: it grows here to show the
    // unfolded panel, and keeps its size when the panel folds again.
    if (RightPanel == nullptr || RightPanel->IsFolded() || Window != this || !Flags.Get(TopLevel))
        return;
    // Must run before the resize, which reads the fresh MinimalSize. A window of 400 x 200 with a
    // new minimum of 520 x 180 becomes 520 x 200, so neither direction shrinks.
    ComputeMinimalSizes();
    Resize({std::max(Size.x, MinimalSize.x), std::max(Size.y, MinimalSize.y)});
    RecomputeLayout();
}

// Each character becomes one key whose caption, identifier and tag 0 all come from it. The line is
// added to the parent's last layout when there is one, so successive calls stack their lines in
// the block.
void YKeyboardControl::AddButtonLine(YControl* parent, const YString& characters,
                                     const YCharFilter::Interface* filter, int32_t leftBorder,
                                     int32_t rightBorder)
{
    auto* line = new YContainer(parent, YString("ButtonLine"));
    if (!parent->Layouts.empty())
        parent->Layouts.back()->AddControl(line);
    new YLayoutOccupyBorder(line, leftBorder, 0, rightBorder, 0);
    auto* keys = new YLayoutHorizontal(line);
    for (int i = 0; i < characters.GetLength(); ++i)
    {
        const char16_t c = characters.GetAt(i);
        auto* key =
            new YButton(line, YString(c), YContent(YString(c), 24), this, &YKeyboardControl::OnCharacterKey);
        key->Flags.Clear(TabStop);
        key->SetFont(int32_t(YStdFont::Large1));
        key->Tags.SetValue(0, c);
        keys->AddControl(key);
        // Rejected characters keep their place as disabled keys, so the rows look the same for
        // every filter.
        if (filter != nullptr && !filter->Accept(c))
            key->SetEnabled(false);
    }
}

// The parent must already have a layout, since its last one is used without a test; AddBlock
// provides it. `code` is a key code for OnSpecialKey and not a character.
YButton* YKeyboardControl::AddSpecialKey(YControl* parent, const char* id, const char* text,
                                         YAlphaMask* symbol, int32_t code)
{
    YContent content(YString(text), 24);
    if (symbol != nullptr)
    {
        YContentData& data = content.Edit();
        // Only the pointer is stored, so the mask has to outlive the button. The masks passed in
        // are members of the keyboard.
        data.image.pointer = symbol;
        data.imageKind = YContentData::ImageAlphaMask;
        data.flags |= YContentData::HasImage;
        data.imagePosition = 1;
        data.imageSpacing = 4;
    }
    auto* key = new YButton(parent, YString(id), content, this, &YKeyboardControl::OnSpecialKey);
    key->Flags.Clear(TabStop);
    key->Tags.SetValue(0, code);
    parent->Layouts.back()->AddControl(key);
    return key;
}

// With automatic capitals, looks back from the insertion point for the first telling character: a
// letter or digit means lower case, a sentence end means upper case. After "Hi. " the space is
// skipped and the full stop gives true; after "Hi, " the space and comma are skipped and the i
// gives false.
bool YKeyboardControl::IsUpperCaseNext()
{
    auto* edit = dynamic_cast<YEdit*>(TargetEdit);
    // Automatic capitals need a YEdit to read from. Without one, or with the option off, the caps
    // lock alone decides.
    if (AutoCapitals == 0 || edit == nullptr)
        return CapsLock != 0;
    const YString text = edit->GetText();
    int32_t point = edit->GetCursorPos();
    // A typed character replaces the selection, so the text before the selection's start is what
    // counts, wherever the cursor stands.
    if (edit->HasSelection())
    {
        int32_t last = 0;
        edit->GetSelectionRange(point, last);
    }
    // Text and cursor are fetched by separate calls, so the position is limited to the length of
    // the text actually held.
    for (int32_t i = std::min(point, text.GetLength()) - 1; i >= 0; --i)
    {
        const char16_t c = text.GetAt(i);
        if (IsLetterOrDigit(c))
            return false;
        if (c == u'.' || c == u'!' || c == u'?')
            return true;
    }
    // Reaching the start without a letter, digit or sentence end counts as the beginning of a
    // sentence, so an empty text starts with a capital.
    return true;
}

// Fills in only position and modifiers; the callers add type and key. The modifiers are those
// physically held during the click, so holding Ctrl or Shift affects the special keys too. Without
// a visible native window they keep the message's initial value.
void YKeyboardControl::FillMessage(YControlMessage& message)
{
    const YVector2DT<int> mouse = GetMousePositionInWindow();
    message.x = mouse.x;
    message.y = mouse.y;
    YWindowSystem* system = YGetWindowSystem();
    if (system != nullptr && Window != nullptr && Window->Flags.Get(HasNativeWindow) &&
        system->IsVisible(Window))
        message.modifiers = uint8_t(system->GetModifierKeys());
}

void YKeyboardControl::OnCharacterKey(YOnClickParams* params)
{
    auto* key = params != nullptr ? static_cast<YControl*>(params->control) : nullptr;
    if (key == nullptr)
        return;
    YTagBase* tag = key->Tags.Find(0);
    // Keys are labelled with capitals, so the tag holds a capital and is lowered when needed: Q is
    // 81, and 81 - 65 + 97 gives 113, q. Digits and signs pass unchanged.
    char16_t code = tag != nullptr ? char16_t(tag->GetValue()) : char16_t(0);
    if (code >= u'A' && code <= u'Z' && !IsUpperCaseNext())
        code = char16_t(code - u'A' + u'a');
    YControlMessage message;
    message.type = YControlMessageType::Character;
    FillMessage(message);
    message.key = code;
    // The message is given straight to the target, independent of which control has the focus. It
    // takes the same path as real typing, so the edit's read-only, length and filter checks apply.
    message.character = code;
    if (TargetEdit != nullptr)
        TargetEdit->ProcessMessage(&message);
}

void YKeyboardControl::OnSpecialKey(YOnClickParams* params)
{
    auto* key = params != nullptr ? static_cast<YControl*>(params->control) : nullptr;
    if (key == nullptr)
        return;
    YTagBase* tag = key->Tags.Find(0);
    YControlMessage message;
    FillMessage(message);
    message.key = tag != nullptr ? int32_t(tag->GetValue()) : 0;
    // YEdit inserts a tab only with the Ctrl modifier and otherwise leaves the key to the base
    // class, so it is added here.
    if (message.key == YKeyTab)
        message.modifiers = uint8_t(message.modifiers | YModifierCtrl);
    message.type = YControlMessageType::KeyDown;
    if (TargetEdit != nullptr)
        TargetEdit->ProcessMessage(&message);
    // The release follows with the same key and modifiers, completing the pair a real key press
    // sends. The target is tested again, because handlers may have run during the key-down.
    message.type = YControlMessageType::KeyUp;
    if (TargetEdit != nullptr)
        TargetEdit->ProcessMessage(&message);
}

// YArpEditor: building the arpeggiator's window, its matrices and the step marker; the opener.
#include "effectbase/editors/modulators/YArpEditor.h"

#include "core/YException.h"
#include "core/sync/YLocker.h"
#include "effectbase/editors/YPluginParameters.h"
#include "effectbase/editors/YPluginSettingsWindow.h"
#include "effectbase/modulation/YArp.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/layouts/YLayoutBands.h"
#include "gui/layouts/YLayoutGrid.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/presets/YPresetManagerScreens.h"
#include "gui/styles/YWindowsStyles.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCheckGrid.h"
#include "plugin/YAudioPluginAutomationAdapter.h"
#include "plugin/parameters/ParameterMainBase.h"
#include "text/locale/YTranslationDictionary.h"

#include <algorithm>
#include <utility>

using Adapter = YAudioEffectPluginToAudioPluginAdapter;

namespace
{
constexpr uint8_t kCentred = 24;
// Four characters packed into one number, 'A' in the lowest byte. LinkControlToParameter stores a
// control's adapter under this key and OnLinkedControlChange looks it up again, well apart from
// small keys such as the 0 used for button tags elsewhere.
constexpr uint32_t kLinkTag = 'A' | ('p' << 8) | ('c' << 16) | (uint32_t('h') << 24);

// Entry r labels row r of the note matrix, from the top, so the order has to follow the matrix. In
// the first twelve rows, row r stands for 12 - r semitones: row 0 is +12, row 4 is +8 and row 11
// is +1.
const char* const kSequenceRows[Adapter::YArp::NoteRows] = {"+12 semitones",
                                                            "+11 semitones",
                                                            "+10 semitones",
                                                            "+9 semitones",
                                                            "+8 semitones",
                                                            "+7 semitones",
                                                            "+6 semitones",
                                                            "+5 semitones",
                                                            "+4 semitones",
                                                            "+3 semitones",
                                                            "+2 semitones",
                                                            "+1 semitone",
                                                            "A",
                                                            "B",
                                                            "C",
                                                            "D",
                                                            "E",
                                                            "Random",
                                                            "Up",
                                                            "Up by 2",
                                                            "Down",
                                                            "Down by 2",
                                                            "Up/down",
                                                            "Up/down 2",
                                                            "All"};

// Indexed by grid number. The same numbering is used for Grids, for the help keys in the
// constructor and for the result of GridOf, so a change of order has to be made in all of them.
const char* const kMatrixNames[5] = {"sequencer", "octave", "velocity", "length", "probability"};

// The help of the six parameter controls, in the order steps, rate, octaves, note length, shuffle,
// sequence length.
const char* const kParameterHelps[6] = {
    "<name>Steps</name> is the number of steps of the sequencer. Generators such as up and down keep their "
    "own order of notes, independent of the steps.",
    "<name>Rate</name> is the speed of the sequencer, always in sync with the host: the default 1/16 plays "
    "one "
    "step per sixteenth note.",
    "<name>Octaves</name> is the number of octaves the arpeggiator may use; 1 plays only the held notes.",
    "<name>Note length</name> is the length of each note: 100% plays legato, lower values shorter notes "
    "(staccato).",
    "<name>Shuffle</name> moves the timing from straight towards shuffle (100%) or dotted (200%).",
    "<name>Sequence length</name> is the longest sequence that up, down and the other generators produce "
    "before they start again."};

YContent IconText(const char* icon, const YString& text)
{
    YContent content(text, kCentred);
    content.Edit().SetIcon(YParseStdIcon(YString(icon)));
    return content;
}

// The cells are bytes holding 0 or 1, which the grid reads and writes as bools.
static_assert(sizeof(bool) == 1, "matrix cells are shown as bools");
bool* Cell(uint8_t* matrix, int32_t row, int32_t column)
{
    // The matrix is stored row by row: row 2, column 5 is the byte at 2 x Columns + 5. The grid
    // keeps this pointer, so the matrix must stay where it is for as long as the window exists.
    return reinterpret_cast<bool*>(matrix + row * Adapter::YArp::Columns + column);
}
} // namespace

// Builds the window around an arpeggiator that it refers to but doesn't own: caption buttons,
// parameter controls and grids all work on the arpeggiator's own fields, which must outlive the
// window. Changes therefore need no copying back, and the handlers mainly redraw or pass the
// change on.
YArpEditor::YArpEditor(Adapter::YArp& arp, Adapter& plugin)
    : YWindow(nullptr, YString("Arp_Editor"), YTranslate(YString("Arpeggiator")), 1)
    , Plugin(&plugin)
    , Arp(&arp)
{
    Flags.Clear(SaveSubcontrolState);
    SetHelp(YModuleHelp("F_Arp"));
    const int32_t mode = YEditorMode;
    // Presets that cannot be named (no module, so no data folders) leave the window without its bar.
    YGuard("YArpEditor::CreatePresetBars", [&] { arp.PresetManager.CreatePresetBars(this, 1); });
    // A loaded preset changes the fields behind the controls without the controls noticing, so the
    // whole window is refreshed.
    arp.PresetManager.OnPresetLoaded.AddHandler(this, &YArpEditor::Refresh);
    arp.OnStep.AddHandler(this, &YArpEditor::OnStep);

    // The button changes Enabled directly, but the click goes to the plug-in, not to this window:
    // ApplyArpEnabled has to pass the new state to the processing side and to the automation.
    EnableButton = new YCaptionButtonEnable(YValueRef<bool>(&arp.Enabled.boolean.value), nullptr, true,
                                            IconText("enable", YTranslate(YString("Enable"))));
    EnableButton->OnClick.AddHandler(&plugin, &Adapter::OnArpEnableClick);
    AddCaptionButton(EnableButton);

    auto* parameters = new YContainer(this, YString("Parameters"));
    (new YLayoutTop(this))->AddControl(parameters);
    auto* grid = new YLayoutGrid(parameters, 6, 0);
    // The order must match kParameterHelps, since one index picks both the parameter and its help.
    YPluginParameterDescriptor* const descriptions[6] = {&arp.Steps,      &arp.Rate,    &arp.Octaves,
                                                         &arp.NoteLength, &arp.Shuffle, &arp.SequenceLength};
    for (int32_t p = 0; p < 6; ++p)
    {
        YPluginParameterDescriptor* description = descriptions[p];
        // No control may come back for a parameter. It is then skipped, so ParameterControls can
        // hold fewer than six entries and its positions must not be taken for parameter numbers.
        YControl* control = YPluginParameters::AddParameterRow(*description, parameters, grid, mode);
        if (control == nullptr)
            continue;
        control->SetHelp(YTranslate(YString(kParameterHelps[p])));
        ParameterControls.push_back(control);
        Adapter::LinkControlToParameter(plugin, control, *description);
        // The number of steps decides which columns are active and where the marker stands, so
        // this parameter alone also refreshes the window.
        if (description == &arp.Steps)
            control->OnChange.AddHandler(this, &YArpEditor::Refresh);
    }

    m_monophonic = arp.Monophonic;
    m_ignoreVelocity = arp.IgnoreVelocity;
    auto* mono =
        new YCaptionButton(YString("Monophonic"), YContent(YTranslate(YString("Monophonic")), kCentred), true,
                           YValueRef<bool>(&arp.Monophonic));
    mono->help = YTranslate(YString(
        "<name>Monophonic button</name> enables or disables the monophonic mode. This doesn't do anything on "
        "its "
        "own and affects only the editor behaviour. When enabled, any change in the sequence will ensure the "
        "modified steps contain only one note (generator). If disabled, each step may contain multiple "
        "generators and the output would be polyphonic."));
    // The new state has to reach the sequence grid as its one-cell-per-column flag, which
    // Actualise sets. The velocity button below has no such effect on the window and needs no
    // handler.
    mono->OnClick.AddHandler(this, &YArpEditor::OnOptionClick);
    AddCaptionButton(mono);
    auto* velocity = new YCaptionButton(YString("IgnoreVelocity"),
                                        YContent(YTranslate(YString("Ignore velocity")), kCentred), true,
                                        YValueRef<bool>(&arp.IgnoreVelocity));
    velocity->help = YTranslate(YString(
        "<name>Ignore velocity button</name>: when on, the velocity of the notes comes from the velocity "
        "matrix alone; when off, the velocity of the played notes counts too."));
    AddCaptionButton(velocity);

    // The sequence grid fills the window and is the parent of the other four, so it has to be made
    // first.
    Grids[0] = MakeGrid(this, "Matrix", arp.NoteMatrix, Adapter::YArp::NoteRows);
    Grids[0]->MinimalClientSize = {400, 400};
    Grids[0]->SetHelp(YModuleHelp("F_ArpMatrix"));
    SetClientControl(Grids[0]);
    for (int32_t r = 0; r < Adapter::YArp::NoteRows; ++r)
        Grids[0]->rowLabels[size_t(r)] = YTranslate(YString(kSequenceRows[r]));
    // Stacked under the sequence cells, the probability grid lowest.
    Grids[4] = MakeGrid(Grids[0], "ProbabilityMatrix", arp.ProbabilityMatrix, Adapter::YArp::FactorRows);
    Grids[3] = MakeGrid(Grids[0], "LengthMatrix", arp.LengthMatrix, Adapter::YArp::FactorRows);
    Grids[1] = MakeGrid(Grids[0], "OctaveMatrix", arp.OctaveMatrix, Adapter::YArp::OctaveRows);
    Grids[2] = MakeGrid(Grids[0], "VelocityMatrix", arp.VelocityMatrix, Adapter::YArp::FactorRows);
    // The labels count down from the top: row 0 reads "+2 oct" and row 1 "+1 oct".
    for (int32_t r = 0; r < Adapter::YArp::OctaveRows; ++r)
        Grids[1]->rowLabels[size_t(r)] = YString("+") + YString::FromInteger(2 - r) + YString(" oct");
    const char* factorFormats[3] = {"Vel ", "Length ", "Prob "};
    // Grids 2 to 4 share one scale, with g - 2 picking the prefix. Each row is 25 points lower
    // than the one above: row 0 is 100% and row 3 is 25%.
    for (int32_t g = 2; g < 5; ++g)
        for (int32_t r = 0; r < Adapter::YArp::FactorRows; ++r)
            Grids[g]->rowLabels[size_t(r)] =
                YString(factorFormats[g - 2]) + YString::FromInteger(100 - 25 * r) + YString("%");
    const char* const gridHelps[5] = {"F_ArpMatrix", "F_ArpOctaveMatrix", "F_ArpVelocityMatrix",
                                      "F_ArpLengthMatrix", "F_ArpProbabilityMatrix"};
    // Each grid is docked at the bottom in turn, so the order of this list is the stacking order
    // from the bottom up: probability, length, octave, velocity. It isn't the order of the grid
    // numbers.
    for (int32_t g : {4, 3, 1, 2})
    {
        Grids[g]->SetHelp(YModuleHelp(gridHelps[g]));
        // These two flags together keep a choice in a column: picking another cell moves it, and
        // the chosen cell can't be switched off. A step thus keeps its one octave, velocity,
        // length and probability. The sequence grid is left out, because a step there may be empty
        // or hold several generators.
        Grids[g]->gridFlags |= CheckGridOnePerColumn;
        Grids[g]->gridFlags &= ~CheckGridMayClear;
        Grids[g]->LayoutRatio.y = 0;
        (new YLayoutBottom(Grids[0]))->AddControl(Grids[g]);
        new YLayoutOccupyBorder(Grids[0], 0, 0, 0, 10);
    }
    // One ring, so that all share the widest row label and their columns line up.
    Grids[0]->nextInGroup = Grids[1];
    Grids[1]->nextInGroup = Grids[2];
    Grids[2]->nextInGroup = Grids[3];
    Grids[3]->nextInGroup = Grids[4];
    // Closes the ring by leading back to the first grid. A grid added later has to be linked in
    // between.
    Grids[4]->nextInGroup = Grids[0];
    for (int32_t g = 0; g < 5; ++g)
    {
        auto* buttons = new YLayoutLeft(Grids[g]);
        // The buttons are direct children of their grid, and GridOf depends on that to tell which
        // matrix a click is for. Put into a container of their own, they would no longer be
        // recognised.
        auto* randomize = new YButton(Grids[g], YString("Randomize"), IconText("randomize", YString()));
        randomize->SetHelp(YTranslate(YString("Generates a random ")) + YString(kMatrixNames[g]) +
                           YTranslate(YString(" matrix.")));
        randomize->OnClick.AddHandler(this, &YArpEditor::OnRandomize);
        auto* clear = new YButton(Grids[g], YString("Clear"), IconText("delete", YString()));
        clear->SetHelp(YTranslate(YString("Sets the ")) + YString(kMatrixNames[g]) +
                       YTranslate(YString(" matrix to its defaults.")));
        clear->OnClick.AddHandler(this, &YArpEditor::OnClear);
        for (YButton* button : {randomize, clear})
        {
            button->LayoutRatio.y = 0;
            buttons->AddControl(button);
        }
    }
    // Comes last because it goes through all five grids and the parameter controls. It sets the
    // active columns and the step marker from the arpeggiator's present state.
    Actualise();
}

// The step event forgets its handler with the window (an event target).
YArpEditor::~YArpEditor() = default;

// Makes a grid whose cells point into `matrix`, so a click in the grid changes the arpeggiator's
// data directly and a change of the data shows at the next redraw. The size is given as columns,
// then rows, while cells are indexed by row, then column.
YCheckGrid* YArpEditor::MakeGrid(YControl* parent, const char* id, uint8_t* matrix, int32_t rows)
{
    auto* grid = new YCheckGrid(parent, YString(id), {Adapter::YArp::Columns, rows}, false);
    grid->gridFlags |= CheckGridNoGaps;
    grid->rowLabels.assign(size_t(rows), YString());
    grid->hasRowLabels = true;
    grid->columnLabels.clear();
    for (int32_t c = 0; c < Adapter::YArp::Columns; ++c)
        grid->columnLabels.push_back(YString::FromInteger(c + 1));
    grid->hasColumnLabels = true;
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < Adapter::YArp::Columns; ++c)
            grid->cells[size_t(r)][size_t(c)] = Cell(matrix, r, c);
    // A starting value; UpdateStepMarker replaces it when the constructor calls Actualise.
    grid->highlightedColumns = {0};
    return grid;
}

// Gives the column just before the counter, going round at the start: with 8 steps, counter 3
// gives (3 + 7) % 8 = 2 and counter 0 gives 7. A counter beyond the steps wraps too, so 12 gives
// 19 % 8 = 3.
int32_t YArpEditor::StepColumn(int32_t steps, int32_t counter)
{
    // At least 1, since the remainder below can't be taken by zero.
    steps = std::max(1, steps);
    const int32_t column = std::min(steps - 1, (counter + steps - 1) % steps);
    // In C++ the remainder of a negative number is negative or zero, so a counter far below zero
    // would give a negative column without this.
    return std::max(0, column);
}

// Sets the marker in all five grids but redraws nothing; the callers see to that.
void YArpEditor::UpdateStepMarker()
{
    const int32_t column = StepColumn(Arp->Steps.integer.value, Arp->StepIndex);
    for (YCheckGrid* grid : Grids)
        grid->highlightedColumns = {column};
}

// Carries the arpeggiator's state over to the controls and can be called at any time once the
// constructor has made the grids. It changes none of the arpeggiator's settings.
void YArpEditor::Actualise()
{
    const int32_t steps = std::max(1, Arp->Steps.integer.value);
    // Follows the Monophonic setting each time, as a click or a loaded preset may have changed it.
    if (Arp->Monophonic)
        Grids[0]->gridFlags |= CheckGridOnePerColumn;
    else
        Grids[0]->gridFlags &= ~CheckGridOnePerColumn;
    // The corners are inclusive: 8 steps and a grid of 3 rows give {0, 0, 7, 2}. The cells to the
    // right keep their values in the matrix, so raising the number of steps brings them back.
    for (YCheckGrid* grid : Grids)
        grid->activeRange = {0, 0, steps - 1, grid->rows - 1};
    UpdateStepMarker();
    for (YControl* control : ParameterControls)
        control->Actualise();
    YWindow::Actualise();
}

// The event isn't looked at, so this one handler serves loaded presets, the Steps control and,
// through OnOptionClick with null, the caption buttons.
void YArpEditor::Refresh(YOnNotifyParams*)
{
    Actualise();
    RecomputeLayout();
}

void YArpEditor::OnStep(YOnNotifyParams*)
{
    // Moves the marker and redraws, without the full refresh, since a step changes nothing else.
    // The other four grids lie inside the first one.
    UpdateStepMarker();
    Grids[0]->Invalidate();
}

void YArpEditor::OnOptionClick(YOnItemParams<YCaptionButton*>*)
{
    Refresh(nullptr);
}

// Finds the grid by the button's parent and gives its number, or -1 for a missing event, a missing
// control or a button that belongs to none of the grids.
int32_t YArpEditor::GridOf(YOnClickParams* params) const
{
    const YControl* button = params != nullptr ? params->control : nullptr;
    for (int32_t g = 0; button != nullptr && g < 5; ++g)
        if (button->Parent == Grids[g])
            return g;
    return -1;
}

void YArpEditor::OnRandomize(YOnClickParams* params)
{
    // The note and octave matrices have randomisers of their own, while the three percentage
    // matrices share one. The bytes are changed in place and the grids point at them, so a new
    // layout is enough to show the result. A click from an unknown button leaves at once.
    switch (GridOf(params))
    {
    case 0:
        Arp->RandomizeNoteMatrix();
        break;
    case 1:
        Arp->RandomizeOctaveMatrix();
        break;
    case 2:
        Adapter::YArp::RandomizeMatrix(Arp->VelocityMatrix);
        break;
    case 3:
        Adapter::YArp::RandomizeMatrix(Arp->LengthMatrix);
        break;
    case 4:
        Adapter::YArp::RandomizeMatrix(Arp->ProbabilityMatrix);
        break;
    default:
        return;
    }
    RecomputeLayout();
}

void YArpEditor::OnClear(YOnClickParams* params)
{
    // Works like OnRandomize, with the matching reset for each kind of matrix.
    switch (GridOf(params))
    {
    case 0:
        Adapter::YArp::ResetNoteMatrix(Arp->NoteMatrix);
        break;
    case 1:
        Adapter::YArp::ResetOctaveMatrix(Arp->OctaveMatrix);
        break;
    case 2:
        Adapter::YArp::ResetFactorMatrix(Arp->VelocityMatrix);
        break;
    case 3:
        Adapter::YArp::ResetFactorMatrix(Arp->LengthMatrix);
        break;
    case 4:
        Adapter::YArp::ResetFactorMatrix(Arp->ProbabilityMatrix);
        break;
    default:
        return;
    }
    RecomputeLayout();
}

// --- The plug-in object's side ------------------------------------------------------------------------

YControl* Adapter::OpenArpEditor(bool toggle)
{
    // The result is the window when it is now shown. Null means there is no arpeggiator, the call
    // has hidden the window, or opening it has failed.
    if (Arp == nullptr)
        return nullptr;
    if (toggle && shownArpEditor != nullptr)
    {
        YControl* window = shownArpEditor;
        // Cleared before the window is hidden, so that a close event raised by the hiding finds
        // nothing left to clear in OnArpEditorClose.
        shownArpEditor = nullptr;
        window->HandleWindowHidden();
        return nullptr;
    }
    try
    {
        // The window is made at the first opening and used again later. arpEditor owns it, while
        // shownArpEditor merely points to it as long as it is shown.
        if (arpEditor == nullptr)
        {
            // Held by a local pointer until its handler is connected. If that throws, the
            // half-prepared window is destroyed and the next call starts afresh.
            auto window = std::make_unique<YArpEditor>(*Arp, *this);
            window->OnClose.AddHandler(this, &Adapter::OnArpEditorClose);
            arpEditor = std::move(window);
        }
        shownArpEditor = arpEditor.get();
        // Set at every opening and not just the first, because the plug-in's own editor may be
        // absent or in a different window by then.
        shownArpEditor->SetOwnerWindow(editorControl != nullptr ? editorControl->Window : nullptr);
        shownArpEditor->ShowWindow();
        shownArpEditor->BringToFront();
        return shownArpEditor;
    }
    catch (const YException&)
    {
    }
    catch (...)
    {
        // Exceptions of the YException kind end quietly, while others are reported. Both go on to
        // the lines below, so a failed opening never leaves shownArpEditor set.
        YReportSystemException("YArpEditor");
    }
    shownArpEditor = nullptr;
    return nullptr;
}

void Adapter::OnArpEditorClose(YOnNotifyParams* params)
{
    // Closing only ends the shown state; the window object stays for the next opening. An event
    // from another sender is ignored.
    if (params != nullptr && params->sender == shownArpEditor)
        shownArpEditor = nullptr;
}

void Adapter::ReleaseArpEditor()
{
    // Noted before the pointer is cleared, as it is passed on with the window.
    const bool shown = shownArpEditor != nullptr;
    shownArpEditor = nullptr;
    // The move leaves arpEditor empty, so a later OpenArpEditor makes a new window.
    RetireEditorWindow(std::move(arpEditor), shown);
}

void Adapter::OnArpEnableClick(YOnItemParams<YCaptionButton*>*)
{
    ApplyArpEnabled();
    // The "Arp" button's box shows the new state.
    if (arpButton != nullptr)
        arpButton->RecomputeLayout();
}

// Brings a changed Enabled value to the processing side and then to the automation. Without an
// adapter for the parameter the first part is still done and no automation is sent.
void Adapter::ApplyArpEnabled()
{
    if (Arp == nullptr)
        return;
    AutomationAdapter* adapter = FindDescriptorAdapter(Arp->Enabled);
    {
        // Held for the one assignment only: the adapter is looked up before it and the automation
        // is sent after it, so neither runs under the processing lock.
        YLocker lock(processingLock);
        Arp->EnabledCopy = Arp->Enabled.boolean.value ? 1 : 0;
    }
    if (adapter != nullptr)
        adapter->SendAllAutomation();
}

// Goes through the adapters one by one and gives the one made for this description, or null.
// Adapters of another type fail the cast and are passed over.
YAudioPlugin::AutomationAdapter* Adapter::FindDescriptorAdapter(const YPluginParameterDescriptor& description)
{
    for (int32_t i = 0; i < GetAutomationAdapterCount(); ++i)
    {
        auto* parameter = dynamic_cast<ParameterBaseCustom*>(GetAutomationAdapter(i));
        // Compares addresses, not contents, so the caller has to pass the arpeggiator's own
        // descriptor; a copy with equal values would not be found.
        if (parameter != nullptr && parameter->GetDescription() == &description)
            return parameter;
    }
    return nullptr;
}

void Adapter::LinkControlToParameter(Adapter& plugin, YControl* control,
                                     YPluginParameterDescriptor& description)
{
    // A null control or a parameter without an adapter is left unlinked: the control still works
    // on its value, but its changes aren't sent as automation.
    AutomationAdapter* adapter = control != nullptr ? plugin.FindDescriptorAdapter(description) : nullptr;
    if (adapter == nullptr)
        return;
    // The adapter travels with the control, so one handler can serve all linked controls without
    // searching again at every change.
    control->Tags.SetObject(kLinkTag, adapter, 1);
    control->OnChange.AddHandler(&plugin, &Adapter::OnLinkedControlChange);
}

void Adapter::OnLinkedControlChange(YOnNotifyParams* params)
{
    auto* control = params != nullptr ? static_cast<YControl*>(params->sender) : nullptr;
    if (control == nullptr)
        return;
    // A control without the tag, or with another kind of object under it, gives null here and the
    // change is not sent.
    if (auto* adapter = dynamic_cast<AutomationAdapter*>(control->Tags.FindObject(kLinkTag)))
        adapter->SendAllAutomation();
}

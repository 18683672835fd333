// YValueFrequencyTextEditorPiano: the strip's layout, key clicks, the marked key and the hook.
#include "gui/widgets/piano/YValueFrequencyTextEditorPiano.h"

#include "gui/dialogs/YEditTextDialog.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/piano/YPiano.h"
#include "gui/widgets/text/YEdit.h"
#include "gui/widgets/values/YKnob.h"
#include "text/locale/YTranslationDictionary.h"

#include <algorithm>
#include <cmath>

namespace
{
// Runs as the hook that YInstallFrequencyEntryPiano registers. The cast and the null tests
// establish what the strip relies on: its constructor hands Container to the base class and
// SyncPiano reads Editor at once. A dialog that fails a test gets no strip.
void AddStrip(YControl* dialog, double lowestHz, double highestHz)
{
    auto* entry = dynamic_cast<YEditTextDialog*>(dialog);
    if (entry != nullptr && entry->Container != nullptr && entry->Editor != nullptr)
        new YValueFrequencyTextEditorPiano(*entry, lowestHz, highestHz);
}
} // namespace

// tuningHz must stay declared before tuning: members are initialised in that order, so it already
// holds 440 when tuning is bound to its address.
YValueFrequencyTextEditorPiano::YValueFrequencyTextEditorPiano(YEditTextDialog& dialog_, double lowestHz_,
                                                               double highestHz_)
    : YContainer(dialog_.Container, YString("NoteToFrequency"))
    , lowestHz(lowestHz_)
    , highestHz(highestHz_)
    , dialog(dialog_)
    , tuning(YValueRef<double>(&tuningHz), 400.0, 480.0)
{
    Flags.Set(Transparent);
    piano = new YPiano(this, YString("Piano"), false);
    SetClientControl(piano);
    piano->OnClick.AddHandler(this, &YValueFrequencyTextEditorPiano::OnPianoClick);
    SyncPiano();

    tuning.SetName(YString("Tuning"));
    tuningKnob = new YKnob(this, YString("Tuning"), &tuning, 0);
    tuningKnob->SetLabel(YContent(YTranslate(YString("Tuning")), 24));
    tuningKnob->LayoutRatio.y = 0;
    (new YLayoutLeft(this))->AddControl(tuningKnob);

    (new YLayoutTop(dialog.Container))->AddControl(this);
    dialog.RecomputeLayout();
}

YValueFrequencyTextEditorPiano::~YValueFrequencyTextEditorPiano() = default;

void YValueFrequencyTextEditorPiano::OnPianoClick(YOnClickParams*)
{
    const int32_t note = piano->GetSelectedNote();
    // The factor is 1/12, so twelve keys double the frequency: at 440 Hz key 81 gives 880.0000 and
    // key 60 gives 261.6256. The tuning is read at the click, so turning the knob leaves the text
    // alone until the next one.
    const double f = std::pow(2.0, double(note - 69) * 0.08333333333333333) * tuningHz;
    dialog.Editor->SetText(YString::FromPrintf("%.04f", f));
}

void YValueFrequencyTextEditorPiano::SyncPiano()
{
    double f = dialog.Editor->GetText().ToDouble();
    // NaN would pass through the min and max below and reach the conversion to int. Infinity
    // becomes 0 too, and so ends at 20 Hz, not at 20000.
    if (!std::isfinite(f))
        f = 0.0;
    f = std::max(std::min(f, 20000.0), 20.0);
    // Inverse of the formula in OnPianoClick; 1.4427 is 1 / ln 2. At 440 Hz, 450 Hz gives 69.39
    // and key 69, while 453 Hz gives 69.504 and key 70.
    const double x = std::log(f / tuningHz) * 1.4426950408889634 * 12.0 + 69.0;
    const double whole = std::floor(x);
    const int32_t note = std::clamp(int32_t(whole) + (x - whole >= 0.5 ? 1 : 0), 0, 127);
    piano->SetSelectedNote(YValueRef<int32_t>(note));
    // SetSelectedNote scrolls only when the note changes; this call also brings back an unchanged
    // key that was scrolled away.
    piano->ScrollToKey(note);
    piano->Flags.Clear(EnableSaveState);
}

// The marked key depends on the tuning and the field's text, so it is worked out after the base
// class has loaded.
void YValueFrequencyTextEditorPiano::LoadState(YXmlItem& item)
{
    YContainer::LoadState(item);
    SyncPiano();
}

void YInstallFrequencyEntryPiano()
{
    YSetFrequencyEntryHook(&AddStrip);
}

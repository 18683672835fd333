// YMultiParameter: its movement per sub-block, the mapping of its value to the targets, its texts and menu.
#include "core/YStoreContext.h"
#include "core/sync/YLocker.h"
#include "effectbase/detail/YDepthGuard.h"
#include "effectbase/modulation/YMultiParameter.h"
#include "effectbase/parameters/YTypedNumber.h"
#include "plugin/YAudioPluginAutomationAdapter.h"
#include "plugin/parameters/YParameterTextCallbacks.h"
#include "text/strings/YStringFormatter.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>
#include <cmath>

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;
using YMultiParameter = Adapter::YMultiParameter;

// Clears the re-entry guard of ApplyValue however the call ends.
class ApplyingGuard
{
public:
    explicit ApplyingGuard(bool& flag)
        : m_flag(flag)
    {
        m_flag = true;
    }
    ~ApplyingGuard() { m_flag = false; }
    ApplyingGuard(const ApplyingGuard&) = delete;
    ApplyingGuard& operator=(const ApplyingGuard&) = delete;

private:
    bool& m_flag;
};
} // namespace

YLock& YMultiParameter::GetTargetLock() const
{
    return Owner != nullptr ? Owner->MultiParameterTargetLock() : DetachedTargetLock;
}

// --- Per sub-block ------------------------------------------------------------------------------------

void YMultiParameter::ProcessBlock(int32_t n)
{
    // Neither a ramp nor a glide: the block below would return without a change, so it need not take the
    // target lock (these fields are the audio thread's, read here as the switch check reads them).
    if (!MovesInBlock())
        return;
    // The main thread may hold the target list for long (a preset, random settings): this block then
    // leaves the targets and the ramp where they are instead of waiting. The lock is recursive: what runs
    // below takes it again at once.
    YTryLocker lock(GetTargetLock(), 0);
    if (!lock.IsLocked())
        return;
    if (SwitchStarted)
    {
        SyncExtraTargets();
        const double span = SampleRate * SwitchTime.number.value;
        // A ramp without time (or before the rate is known) reaches its end at once.
        SwitchPosition += span > 0.0 ? n * SwitchDirection / span : 2.0 * SwitchDirection;
        if (SwitchPosition < 0.0)
        {
            SwitchPosition = 0.0;
            SwitchStarted = false;
        }
        else if (SwitchPosition > 1.0)
        {
            SwitchPosition = 1.0;
            if (Mode == YMultiParameterMode::Trigger)
                SwitchDirection = -SwitchDirection;
            else if (Mode == YMultiParameterMode::Switch)
                SwitchStarted = false;
        }
        ApplyValue(false);
        return;
    }
    if (IsSwitching())
        return;
    const double value = GetValue();
    if (std::fabs(SmoothedValue - value) < 1e-10)
        return;
    const double speed = Speed.number.value;
    if (std::fabs(speed) >= 1e-20 && SampleRate > 0.0)
    {
        const double step = n / (speed * SampleRate);
        SmoothedValue = SmoothedValue < value ? std::min(value, SmoothedValue + step)
                                              : std::max(value, SmoothedValue - step);
    }
    ApplyValue(false);
    if (Owner != nullptr && HostParameter != nullptr)
        Owner->NeedUpdateEditor(HostParameter);
}

// --- The targets --------------------------------------------------------------------------------------

void YMultiParameter::ApplyValue(bool report)
{
    if (Recording || Applying)
        return;
    ApplyingGuard applying(Applying);
    double x = 0.0;
    if (IsSwitching())
        x = SwitchPosition;
    else
    {
        const double value = GetValue();
        if (std::fabs(SmoothedValue - value) >= 1e-10 && std::fabs(Speed.number.value) >= 1e-20)
            x = SmoothedValue;
        else
            x = SmoothedValue = value;
    }
    YLocker lock(GetTargetLock());
    if (Mode != YMultiParameterMode::Banks)
    {
        SyncExtraTargets();
        DriveTargets(2.0 * x - 1.0);
    }
    else if (Owner != nullptr)
    {
        for (int32_t t = 0; t < Targets.GetCount(); ++t)
        {
            const YMultiParameterParameter& target = *Targets[t];
            if (!target.ParameterEnabled || Owner->TryFindAutomationAdapter(target.ParameterIndex) == nullptr)
                continue;
            Owner->SetParameter(target.ParameterIndex, false, BankTargetValue(target, x));
        }
    }
    if (report && HostParameter != nullptr)
        HostParameter->SendAllAutomation();
}

double YMultiParameter::BankTargetValue(const YMultiParameterParameter& target, double x) const
{
    // The bank position; at x = 1 the entry after the last bank is read with weight 0. The limits keep a
    // value or bank count from outside the ranges inside the 33 stored values.
    const int32_t banks = std::clamp(BankCount, 1, YMultiParameterParameter::BankValueCount - 1);
    const double p = std::isfinite(x) ? std::clamp(x, 0.0, 1.0) * (banks - 1) : 0.0;
    if (target.Interpolate)
    {
        const int32_t i = std::min(int32_t(p), YMultiParameterParameter::BankValueCount - 2);
        return target.BankValues[i + 1] * (p - i) + target.BankValues[i] * (1.0 - (p - i));
    }
    const double f = std::floor(p);
    const int32_t nearest =
        std::min(int32_t(f) + (p - f >= 0.5 ? 1 : 0), YMultiParameterParameter::BankValueCount - 1);
    return target.BankValues[nearest];
}

double YMultiParameter::FirstTargetValue(double x)
{
    if (Mode == YMultiParameterMode::Banks)
        return x;
    return MapTargetValue(0, 2.0 * x - 1.0);
}

double YMultiParameter::SolveFirstTargetValue(double low, double high, double w, double tolerance)
{
    double atLow = FirstTargetValue(low);
    while (std::fabs(atLow - w) > tolerance && low < high - 1e-20)
    {
        const double middle = (low + high) / 2.0;
        const double atMiddle = FirstTargetValue(middle);
        if ((w < atMiddle) == (atLow < w))
            high = middle;
        else
        {
            low = middle;
            atLow = atMiddle;
        }
    }
    return low;
}

// --- Texts --------------------------------------------------------------------------------------------

YString YMultiParameter::ValueToText(double value)
{
    // While a target's text is fetched (a first target that leads back to a multiparameter) the plain
    // forms stand in.
    const bool busy = Owner == nullptr || TextDepth > 0;
    if (Mode == YMultiParameterMode::Banks)
    {
        if (ValueMode == YMultiParameterValueMode::Percents || busy)
            return YString::FromDouble(value * (BankCount - 1) + 1.0, 2);
        // The first target's text of the value the banks give it, as ApplyValue sets it.
        const YMultiParameterParameter& first = GetFirstTarget();
        const YDepthGuard depth(TextDepth);
        return Owner->GetParameterValueNameFrom01(first.ParameterIndex, BankTargetValue(first, value));
    }
    if (ValueMode == YMultiParameterValueMode::Percents ||
        (ValueMode == YMultiParameterValueMode::ByFirstParameter && busy))
        return YGetPercentText(value);
    if (ValueMode != YMultiParameterValueMode::ByFirstParameter)
        return YString();
    const YDepthGuard depth(TextDepth);
    return Owner->GetParameterValueNameFrom01(GetFirstTarget().ParameterIndex, FirstTargetValue(value));
}

bool YMultiParameter::ParseValueText(const YString& text, double& value, double& stored, bool& apply)
{
    apply = false;
    const bool banks = Mode == YMultiParameterMode::Banks;
    if (ValueMode == YMultiParameterValueMode::Percents)
    {
        double number = 0.0;
        if (!YReadTypedNumber(text, number))
            return false;
        if (banks)
        {
            if (BankCount < 2)
                return false;
            value = stored = (number - 1.0) / (BankCount - 1);
        }
        else
            value = number * 0.01;
        return true;
    }
    if (ValueMode != YMultiParameterValueMode::ByFirstParameter || Owner == nullptr)
        return false;
    const double w = Owner->ParseParameterValueName(GetFirstTarget().ParameterIndex, text);
    if (!std::isfinite(w))
        return false;
    if (banks)
    {
        // The first pair of neighbouring banks of the first target that holds w.
        apply = true;
        const YMultiParameterParameter& first = GetFirstTarget();
        for (int32_t k = 0; k + 1 < BankCount && k + 1 < YMultiParameterParameter::BankValueCount; ++k)
        {
            const double a = first.BankValues[k];
            const double b = first.BankValues[k + 1];
            if (!(std::min(a, b) <= w + 1e-20 && w <= std::max(a, b) + 1e-20))
                continue;
            const double t = std::fabs(b - a) < 1e-20 ? 0.0 : (w - a) / (b - a);
            value = stored = (k + t) / (BankCount - 1);
            return true;
        }
        return false;
    }
    const double v = SolveFirstTargetValue(0.0, 1.0, w, 1e-10);
    if (!(std::fabs(w - FirstTargetValue(v)) < 1e-8))
        return false;
    value = stored = v;
    return true;
}

void YMultiParameter::TextToValue(const YString& text)
{
    double value = Value.number.value;
    double stored = Value.number.previous;
    bool apply = false;
    if (ParseValueText(text, value, stored, apply))
    {
        Value.number.value = value;
        Value.number.previous = stored;
        Value.ClampValue();
        apply = true;
    }
    if (!apply)
        return;
    if (Owner == nullptr)
    {
        ApplyValue(true);
        return;
    }
    YLocker processing(Owner->processingLock);
    ApplyValue(true);
}

YString YMultiParameter::MultiParameterValueText(YPluginParameterDescriptor& descriptor, const YString& typed)
{
    auto* self = static_cast<YMultiParameter*>(descriptor.context);
    if (self == nullptr)
        return YPercentTextCallback(descriptor, typed);
    if (typed.IsEmpty())
        return self->ValueToText(descriptor.number.value);
    if (&descriptor == &self->Value)
    {
        self->TextToValue(typed);
        return YString();
    }
    // A working copy (the host asks what a text means): only the copy takes the value.
    double value = descriptor.number.value;
    double stored = descriptor.number.previous;
    bool apply = false;
    if (self->ParseValueText(typed, value, stored, apply))
    {
        descriptor.number.value = value;
        descriptor.number.previous = stored;
        descriptor.ClampValue();
    }
    return YString();
}

// --- Menu ---------------------------------------------------------------------------------------------

void YMultiParameter::ExecuteMenuCommand(int32_t id)
{
    if (Owner == nullptr)
        return;
    if (id == 11)
        Owner->MultiParameterSettingsLocked = !Owner->MultiParameterSettingsLocked;
    else if (id == 10)
    {
        YStringFormatter name(YString("Multiparameter {0}"));
        name.AppendInteger(Index + 1);
        Owner->AttachMIDIController(name.GetResult());
    }
    else if (id >= 20)
        Owner->ReorderMultiParameter(Index, id - 20);
}

void Adapter::OnMultiParameterKnobChange(int32_t index)
{
    if (index < 0 || index >= MultiParameters.GetCount())
        return;
    YLocker processing(processingLock);
    MultiParameters[index]->ApplyValue(true);
}

void Adapter::OnMultiParameterSwitchClick(int32_t index)
{
    if (index < 0 || index >= MultiParameters.GetCount())
        return;
    YMultiParameter& m = *MultiParameters[index];
    {
        YLocker processing(processingLock);
        m.PressSwitch();
    }
    // The switch's value and ramp moved: the blocks look at the multiparameters again.
    MarkValuesChanged();
    if (m.HostParameter != nullptr)
        m.HostParameter->SendAllAutomation();
    UpdateMultiParameterButtons();
}

void Adapter::ReorderMultiParameter(int32_t from, int32_t to)
{
    const int32_t count = MultiParameters.GetCount();
    if (count == 0)
        return;
    for (int32_t i = 0; i < count; ++i)
        MultiParameters[i]->ReleaseEditor();
    YOwnedList<YXmlItem> records;
    {
        YLocker processing(processingLock);
        for (int32_t i = 0; i < count; ++i)
        {
            auto* record = new YXmlItem("MultiParameter");
            records.Add(record);
            YStoreContext store{1, record};
            MultiParameters[i]->Store(store);
        }
        records.MoveItem(from, to);
        for (int32_t i = 0; i < count; ++i)
        {
            YStoreContext load{0, records[i]};
            MultiParameters[i]->Store(load);
        }
    }
    UpdateMultiParameterButtons();
}

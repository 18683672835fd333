// YEqualizerAutomationAdapter: names, texts and flags of the band parameters, and the sync of changes.
#include "plugin/YEqualizerAutomationAdapter.h"

#include "dsp/filters/YFilterType.h"
#include "text/locale/YValueTexts.h"
#include "text/strings/YStringFormatter.h"

#include <algorithm>
#include <cmath>

namespace
{
// Range test for local indexes, 0 to 41. An index that fails it gets a neutral result from the
// caller (0, nothing, empty text) and never reaches a band record.
bool InRange(int32_t local)
{
    return local >= 0 && local < YEqualizerAutomationAdapter::ParameterCount;
}

// The type a normalised value stands for: 8 x value rounded half up, kept in 0..8 (NaN gives 0).
YAudioFilters::FilterType TypeOfValue(double value)
{
    const double t = 8.0 * value;
    // Written as a negated comparison because NaN fails it too; a NaN that went on to the int
    // conversion below would be undefined behaviour.
    if (!(t > 0.0))
    {
        return YAudioFilters::FilterType(0);
    }
    const double whole = std::floor(t);
    // The limit is applied before the conversion to int, so large values stay in range. For
    // example 0.44 gives t = 3.52, whole 3, rest 0.52 and so type 4, while 1.125 gives 9 and is
    // cut to 8.
    const double n = std::min(8.0, whole + (t - whole >= 0.5 ? 1.0 : 0.0));
    return YAudioFilters::FilterType(int(n));
}
} // namespace

YEqualizerAutomationAdapter::YEqualizerAutomationAdapter(YEqualizerBase& equalizer)
    : m_equalizer(equalizer)
{
    // Inherited fields, which an initialiser list cannot name, so they are set in the body.
    count = ParameterCount;
    owned = false;
    std::fill(std::begin(m_cache), std::end(m_cache), -1.0);
}

void YEqualizerAutomationAdapter::SetValue(int32_t local, bool noNotify, double value)
{
    if (!InRange(local))
    {
        return;
    }
    // The field is written before the change is marked and the refresh queued, so that whatever
    // reacts reads the new value. The cache of sent values is left alone: a value set here that
    // differs from it still counts as changed in the next sync.
    YEqualizerBandAutomation::SetValue(m_equalizer, local, value);
    MarkValuesChanged();
    if (!noNotify && plugin != nullptr)
    {
        plugin->NeedUpdateEditor(this);
    }
}

double YEqualizerAutomationAdapter::GetValue(int32_t local)
{
    return InRange(local) ? YEqualizerBandAutomation::GetValue(m_equalizer, local) : 0.0;
}

const void* YEqualizerAutomationAdapter::GetValueSource(int32_t local, int32_t& size)
{
    // Set first, so that an index outside the range reports no bytes along with the null pointer.
    size = 0;
    return InRange(local) ? YEqualizerBandAutomation::GetField(m_equalizer, local, size) : nullptr;
}

YString YEqualizerAutomationAdapter::GetName(int32_t local)
{
    return InRange(local) ? YEqualizerBandAutomation::GetLabel(local) : YString();
}

YString YEqualizerAutomationAdapter::GetGroupName(int32_t local)
{
    // Bands count from 0 inside and from 1 in texts: index 13 is 13 / 7 = 1, shown as band 2.
    return InRange(local) ? YString("Equalizer band ") + YString::FromInteger(local / KindCount + 1)
                          : YString();
}

YString YEqualizerAutomationAdapter::GetValueName(int32_t local)
{
    // Needs no range test of its own: GetValue gives 0 for a bad index and the call around it
    // returns an empty text.
    return GetValueNameFrom01(local, GetValue(local));
}

YString YEqualizerAutomationAdapter::GetValueNameFrom01(int32_t local, double value)
{
    if (!InRange(local))
    {
        return YString();
    }
    switch (local % KindCount)
    {
    case 0:
        return YString(value >= 0.5 ? "On" : "Off");
    case 1:
        // Linear between MinX and MaxX, which are positions on a logarithmic frequency axis.
        return YGetFrequencyTextFromLog(YEqualizerBase::MinX +
                                        (YEqualizerBase::MaxX - YEqualizerBase::MinX) * value);
    case 2:
        // Maps 0..1 to -24..24 dB: 0.5 is 0 dB and 0.75 is 12 dB.
        return YStringFormatter("{+0.2} dB").AppendDouble(48.0 * value - 24.0).GetResult();
    case 3:
        return YString::FromPrintf("%.06f", YEqualizerBandPoint::QFromPosition(value));
    case 4:
        return YAudioFilters::GetFilterTypeDisplayText(TypeOfValue(value), 1, YString(" "));
    case 5:
        // The depth has a sign: 0.5 is zero and 0.25 is minus one half.
        return YGetPercentText(2.0 * value - 1.0);
    default:
        // Maps 0..1 to 1..48 semitones.
        return YStringFormatter("{0.02}").AppendDouble(47.0 * value + 1.0).GetResult();
    }
}

int32_t YEqualizerAutomationAdapter::GetStepCount(int32_t local)
{
    if (!InRange(local))
    {
        return 0;
    }
    const int32_t kind = local % KindCount;
    // Steps are the gaps between values, one fewer than the values: two states make 1 and nine
    // types make 8.
    return kind == 0 ? 1 : (kind == 4 ? 8 : 0);
}

bool YEqualizerAutomationAdapter::HasNamedSteps(int32_t local)
{
    return InRange(local) && local % KindCount == 4;
}

double YEqualizerAutomationAdapter::ParseValueName(int32_t local, const YString& text)
{
    if (!InRange(local))
    {
        return 0.0;
    }
    const int32_t kind = local % KindCount;
    const double number = kind == 0 ? double(text.ToInteger()) : text.ToDouble();
    return YEqualizerBandAutomation::ParseNumber(kind, number);
}

bool YEqualizerAutomationAdapter::IsInterpolated(int32_t local)
{
    return InRange(local) && YEqualizerBandAutomation::IsInterpolated(local % KindCount);
}

bool YEqualizerAutomationAdapter::CanRandomizeParameter(int32_t local)
{
    return InRange(local) && YEqualizerBandAutomation::IsRandomizable(local % KindCount);
}

YString YEqualizerAutomationAdapter::GetQText(double position)
{
    return YStringFormatter("{0;.2}").AppendDouble(YEqualizerBandPoint::QFromPosition(position)).GetResult();
}

void YEqualizerAutomationAdapter::FillParameterCache()
{
    for (int32_t p = 0; p < ParameterCount; ++p)
    {
        m_cache[p] = GetValue(p);
    }
}

void YEqualizerAutomationAdapter::SendChangedParameters(int32_t band, int32_t firstKind, int32_t lastKind)
{
    // A band outside the model would address another band's parameters or run past the cache.
    if (plugin == nullptr || firstKind > lastKind || band < 0 || band >= YEqualizerBase::BandCount)
    {
        return;
    }
    const int32_t b = band;
    // Both ends are limited after the order test above, so a range such as 5..9 becomes 5..6.
    const int32_t first = std::clamp<int32_t>(firstKind, 0, KindCount - 1);
    const int32_t last = std::clamp<int32_t>(lastKind, 0, KindCount - 1);
    for (int32_t k = first; k <= last; ++k)
    {
        // Same layout as the local index: band 2, kind 3 is 7 x 2 + 3 = 17.
        const int32_t p = KindCount * b + k;
        const double v = GetValue(p);
        // The threshold is far below the spacing of doubles near 0.5, so practically every change
        // passes. A NaN value fails the test and is neither cached nor sent.
        if (std::fabs(m_cache[p] - v) >= 1e-20)
        {
            // Cached before sending, so that a sync reached again from within the send finds no
            // difference and does not repeat it.
            m_cache[p] = v;
            plugin->SendAutomation(firstIndex + p, v);
        }
    }
}

void YEqualizerAutomationAdapter::SyncBandAutomation(int32_t band, int32_t kind)
{
    if (band >= 0)
    {
        if (kind >= 0)
        {
            SendChangedParameters(band, kind, kind);
        }
        else
        {
            SendChangedParameters(band, 0, KindCount - 1);
        }
    }
    // Outside the band test on purpose of reach: the filters are rebuilt also when the band is
    // negative or no plug-in is attached and nothing is sent.
    m_equalizer.UpdateFilters();
}

void YEqualizerAutomationAdapter::UpdateEditor()
{
    if (m_refresher != nullptr)
    {
        m_refresher(m_refresherContext);
    }
}

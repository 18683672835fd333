// YValueIndexed: positions, steps, validation and storage of values that choose one of N entries.
#include "values/YValueIndexed.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
// Steps are summed in 64 bits and narrowed here, so a huge step sticks at the end of the int range
// instead of wrapping to the opposite side: INT32_MAX + 1 stays INT32_MAX, and Validate then picks
// the last entry.
int32_t SaturateIndex(int64_t index)
{
    if (index < INT32_MIN)
        return INT32_MIN;
    if (index > INT32_MAX)
        return INT32_MAX;
    return static_cast<int32_t>(index);
}
} // namespace

bool YValueIndexed::SetCommon(int64_t index, bool answerStored)
{
    // Read before the write, since the two answers can differ: with 5 entries at index 4, a step
    // of +1 stores 5 and Validate brings back 4, so a store happened although the index did not
    // change.
    const int32_t before = GetIndex();
    const int32_t target = SaturateIndex(index);
    SetAssignedFlag();
    bool stored = false;
    if (GetIndex() != target)
    {
        WriteIndex(target);
        stored = true;
    }
    Validate();
    return answerStored ? stored : GetIndex() != before;
}

int32_t YValueIndexed::IndexAt01(double x) const
{
    // Adding 0.5 before truncating rounds to the nearest entry: 5 entries and x = 0.4 give
    // trunc(1.6 + 0.5) = 2.
    const double position = std::trunc(x * double(GetEntryCount() - 1) + 0.5);
    // Positions outside 0..1 pick the nearest end.
    if (!(position > 0.0))
        return 0;
    const int32_t last = GetEntryCount() - 1;
    // The comparison runs in double, so a position too large for an int never reaches the cast.
    // Without entries `last` is -1 and the answer is 0.
    return position >= double(last) ? std::max(last, 0) : int32_t(position);
}

YString YValueIndexed::EntryTextOrEmpty(int64_t index) const
{
    if (index < 0 || index >= GetEntryCount())
        return YString();
    return GetEntryText(static_cast<int32_t>(index));
}

bool YValueIndexed::SetToDefault()
{
    return SetCommon(m_default, true);
}

void YValueIndexed::Restore(YXmlItem& item)
{
    YValue::Restore(item);
    Validate();
}

YString YValueIndexed::FormatText()
{
    return EntryTextOrEmpty(GetIndex());
}

YContent YValueIndexed::GetContentFrom01(double x)
{
    return YContent::FromText(EntryTextOrEmpty(IndexAt01(x)));
}

bool YValueIndexed::ParseText(const YString& text)
{
    int32_t index = 0;
    if (!ParseEntry(text, index))
        return false;
    // A refused text has returned by now, leaving both index and assigned flag as they were.
    const int32_t before = GetIndex();
    WriteIndex(index);
    SetAssignedFlag();
    return index != before;
}

void YValueIndexed::Validate()
{
    const int32_t count = GetEntryCount();
    const int32_t index = GetIndex();
    if (count <= 0 || index < 0)
    {
        // Index 0 stays valid even without entries, so it is not a correction and leaves the
        // assigned flag alone.
        if (index != 0)
        {
            WriteIndex(0);
            SetAssignedFlag();
        }
    }
    else if (index >= count)
    {
        WriteIndex(count - 1);
        SetAssignedFlag();
    }
}

bool YValueIndexed::StepBy(int steps, int)
{
    return SetCommon(int64_t(GetIndex()) + steps, false);
}

bool YValueIndexed::MoveBy(int amount)
{
    return SetCommon(int64_t(GetIndex()) + amount, false);
}

double YValueIndexed::GetValue01()
{
    const int32_t count = GetEntryCount();
    // A single entry (or none) sits at 0: never a division by zero.
    if (count <= 1)
        return 0.0;
    return double(GetIndex()) / double(count - 1);
}

bool YValueIndexed::SetValue01(double x)
{
    if (std::isnan(x))
        x = 0.0;
    return SetCommon(IndexAt01(x), true);
}

int YValueIndexed::GetItemCount()
{
    return GetEntryCount();
}

YContent YValueIndexed::GetItemContent(int index)
{
    return YContent::FromText(EntryTextOrEmpty(index));
}

bool YValueIndexed::SetItem(int index)
{
    const int32_t before = GetIndex();
    WriteIndex(index);
    SetAssignedFlag();
    return index != before;
}

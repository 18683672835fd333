// YAudioPlugin: the host parameter registry, the parameter operations and the name look-ups.
#include "core/YException.h"
#include "core/YRandom.h"
#include "core/sync/YLock.h"
#include "core/sync/YLocker.h"
#include "plugin/YAudioPlugin.h"
#include "plugin/YAudioPluginAdapter.h"
#include "plugin/YAudioPluginAutomationAdapter.h"
#include "plugin/parameters/ParameterMainBase.h"
#include "plugin/parameters/YParameterIdIndex.h"
#include "text/strings/YTextFinder.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <deque>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Host values are positions in 0 ... 1; anything else (NaN included) never reaches a parameter.
bool YClampHostValue(double& value)
{
    if (std::isnan(value))
        return false;
    if (value < 0.0)
        value = 0.0;
    else if (value > 1.0)
        value = 1.0;
    return true;
}

// The position of an adapter in the registry's list, -1 when it is not there. Numbered adapters stand in
// the order of their first indexes: the first of those that start where this one starts is found by
// halving, then the adapter among the few starting there (those without parameters share it). One added
// after the numbering, or anything unexpected, is looked for in turn.
int YAdapterPosition(const YList<YAudioPlugin::AutomationAdapter*>& adapters,
                     YAudioPlugin::AutomationAdapter* adapter)
{
    const int count = adapters.GetCount();
    int low = 0;
    int high = count;
    while (low < high)
    {
        const int middle = low + (high - low) / 2;
        if (adapters[middle]->firstIndex < adapter->firstIndex)
            low = middle + 1;
        else
            high = middle;
    }
    for (int i = low; i < count && adapters[i]->firstIndex == adapter->firstIndex; ++i)
        if (adapters[i] == adapter)
            return i;
    return adapters.IndexOf(adapter);
}

// Whether the characters of `text` from `start` to `end` are those of `piece`.
bool YSameText(const YString& text, int start, int end, const YString& piece)
{
    if (end - start != piece.GetLength())
        return false;
    for (int i = 0; i < piece.GetLength(); ++i)
        if (text.GetAt(start + i) != piece.GetAt(i))
            return false;
    return true;
}

// The first " - " in `units` of `length` at or after `start`; -1 when none.
template <typename TUnit>
int YFindNameSeparator(const TUnit* units, int length, int start)
{
    for (int i = start; i + 2 < length; ++i)
        if (units[i] == TUnit(' ') && units[i + 1] == TUnit('-') && units[i + 2] == TUnit(' '))
            return i;
    return -1;
}

int YFindNameSeparator(const YString& text, int start)
{
    return text.IsLiteral() ? YFindNameSeparator(text.GetLiteral(), text.GetLength(), start)
                            : YFindNameSeparator(text.GetUnits(), text.GetLength(), start);
}

// The group of an identifier: its pieces between " - " separators (found left to right; a separator at
// the very end starts no piece) but the last, joined by " - ", without the first of them equal to
// `ungrouped` when that is not empty. Cut out of the identifier, no piece made on its own.
YString YIdentifierGroup(const YString& identifier, const YString& ungrouped)
{
    constexpr int kSeparatorLength = 3;
    const int length = identifier.GetLength();
    int pieces = 0;
    int lastEnd = 0;
    int groupEnd = 0;
    int ungroupedPiece = -1;
    int ungroupedStart = 0;
    int ungroupedEnd = 0;
    for (int position = 0; position < length;)
    {
        const int found = YFindNameSeparator(identifier, position);
        const int end = found < 0 ? length : found;
        if (ungroupedPiece < 0 && !ungrouped.IsEmpty() && YSameText(identifier, position, end, ungrouped))
        {
            ungroupedPiece = pieces;
            ungroupedStart = position;
            ungroupedEnd = end;
        }
        groupEnd = lastEnd;
        lastEnd = end;
        ++pieces;
        if (found < 0)
            break;
        position = found + kSeparatorLength;
    }
    const int groupPieces = pieces - 1;
    if (groupPieces < 1)
        return YString();
    if (ungroupedPiece < 0 || ungroupedPiece >= groupPieces)
        return identifier.Left(groupEnd);
    if (groupPieces == 1)
        return YString();
    if (ungroupedPiece == 0)
        return identifier.Mid(ungroupedEnd + kSeparatorLength, groupEnd - ungroupedEnd - kSeparatorLength);
    YString group = identifier.Left(ungroupedStart - kSeparatorLength);
    if (ungroupedPiece < groupPieces - 1)
        group += identifier.Mid(ungroupedEnd, groupEnd - ungroupedEnd);
    return group;
}

// Whether `a` belongs after `b` in the registry: non-temporary adapters first, then by order key.
bool YSortsAfter(const YAudioPlugin::AutomationAdapter* a, const YAudioPlugin::AutomationAdapter* b)
{
    if (a->temporary != b->temporary)
        return a->temporary;
    return a->orderKey > b->orderKey;
}
} // namespace

// The identifier lists of the process, each kept once as zero-terminated 8-bit texts in a row: instances of
// one plug-in name the same parameters, and their identifiers borrow the kept text instead of holding
// copies of their own. A borrowed string has no reference count, so any thread may copy it. The lists stay
// until the library unloads, as borrowed copies may outlive the instance that made them.
struct YSharedParameterIdentifiers
{
    std::string text;
    // Where each identifier starts in the text.
    std::vector<uint32_t> starts;
    // The identifier part of each parameter that names no group (see GetParameterGroupName), in the same
    // form as the text: lists are alike only when these are alike too.
    std::string ungrouped;
    // The group of each identifier, in the same form, and where each starts.
    std::string groups;
    std::vector<uint32_t> groupStarts;
    // The exact look-up of the identifiers, made with the list.
    YParameterIdIndex index;
};

namespace
{
// The text at `index` of `joined`, whose texts start at `starts`, borrowed; empty outside them.
YString YBorrowKeptText(const std::string& joined, const std::vector<uint32_t>& starts, int32_t index)
{
    if (index < 0 || size_t(index) >= starts.size())
        return YString();
    return YString::Borrow(joined.data() + starts[size_t(index)]);
}
} // namespace

// --- Registry
// -----------------------------------------------------------------------------------------------

void YAudioPlugin::AddAutomationAdapter(AutomationAdapter* automationAdapter)
{
    if (automationAdapter == nullptr || automationAdapter->m_registry != nullptr)
        return;
    if (automationAdapter->plugin == nullptr)
        automationAdapter->plugin = this;
    automationAdapters.Add(automationAdapter);
    automationAdapter->m_registry = this;
}

void YAudioPlugin::RemoveAutomationAdapter(AutomationAdapter* automationAdapter) noexcept
{
    if (automationAdapter == nullptr || automationAdapter->m_registry != this)
        return;
    YGuard("YAudioPlugin::RemoveAutomationAdapter",
           [&]
           {
               YLocker processing(processingLock);
               const int position = YAdapterPosition(automationAdapters, automationAdapter);
               if (position >= 0)
               {
                   automationAdapters.RemoveAt(position, false, true);
                   // Interpolation records address adapters by position: the removed one's records
                   // become invalid, the later ones move down.
                   for (int i = 0; i < interpolationRecords.GetCount(); ++i)
                   {
                       YInterpolationRecord& record = interpolationRecords[i];
                       if (record.AdapterIndex == position)
                           record.AdapterIndex = -1;
                       else if (record.AdapterIndex > position)
                           --record.AdapterIndex;
                   }
                   // The removed adapter's storage may go with it: no watch reads it again.
                   for (int i = 0; i < interpolationWatches.GetCount(); ++i)
                       interpolationWatches[i].Unbind();
                   interpolationScan.Build(interpolationWatches);
               }
               ForgetIdentifiers();
           });
    automationAdapter->m_registry = nullptr;
    if (automationAdapter->plugin == this)
        automationAdapter->plugin = nullptr;
}

void YAudioPlugin::FreeInterpolationTable()
{
    interpolationRecords.Clear();
    interpolatedIndices.Clear();
    interpolationWatches.Clear();
    interpolationMoving.Clear();
    interpolationMovingCount = 0;
    interpolationScan.Build(interpolationWatches);
}

void YAudioPlugin::FinishAutomationAdapters()
{
    // The audio thread finds adapters and interpolation records by index: renumber while no block runs.
    YLocker processing(processingLock);
    registryFinished = true;
    const int adapterCount = automationAdapters.GetCount();
    if (sortAutomationAdapters)
    {
        if (minimumOrderKey >= 1)
            for (int i = 0; i < adapterCount; ++i)
                if (automationAdapters[i]->orderKey < minimumOrderKey)
                    automationAdapters[i]->orderKey = minimumOrderKey;
        // Adjacent exchanges only, so adapters with equal keys keep their order.
        bool swapped = true;
        while (swapped)
        {
            swapped = false;
            for (int i = 0; i + 1 < adapterCount; ++i)
                if (YSortsAfter(automationAdapters[i], automationAdapters[i + 1]))
                {
                    automationAdapters.Swap(i, i + 1);
                    swapped = true;
                }
            for (int i = adapterCount - 2; i >= 0; --i)
                if (YSortsAfter(automationAdapters[i], automationAdapters[i + 1]))
                {
                    automationAdapters.Swap(i, i + 1);
                    swapped = true;
                }
        }
    }

    int32_t running = 0;
    int32_t hostCount = 0;
    bool anyInterpolated = false;
    for (int i = 0; i < adapterCount; ++i)
    {
        AutomationAdapter* automationAdapter = automationAdapters[i];
        if (automationAdapter->count < 0)
            automationAdapter->count = 0;
        for (int32_t local = 0; local < automationAdapter->count && !anyInterpolated; ++local)
            anyInterpolated = automationAdapter->IsInterpolated(local);
        automationAdapter->firstIndex = running;
        running += automationAdapter->count;
        if (!automationAdapter->temporary)
            hostCount += automationAdapter->count;
    }
    totalParameterCount = running;
    hostParameterCount = hostCount;
    // A flood of changes coalesces per parameter into tables sized here, never on the audio thread.
    scheduledEvents.ReserveParameters(totalParameterCount);

    FreeInterpolationTable();
    if (anyInterpolated && adapterCount > YInterpolationRecord::MaximumAdapters)
        YThrow("Too many automation adapters.");
    if (anyInterpolated)
    {
        // Records only for the interpolated parameters, in the order of interpolatedIndices: each
        // list is sized once, before it is filled.
        int interpolatedCount = 0;
        for (int i = 0; i < adapterCount; ++i)
            for (int32_t local = 0; local < automationAdapters[i]->count; ++local)
                if (automationAdapters[i]->IsInterpolated(local))
                    ++interpolatedCount;
        interpolationRecords.GrowTo(interpolatedCount);
        interpolatedIndices.ReserveCapacity(interpolatedCount);
        interpolationWatches.ReserveCapacity(interpolatedCount);
        for (int i = 0; i < adapterCount; ++i)
        {
            AutomationAdapter* automationAdapter = automationAdapters[i];
            for (int32_t local = 0; local < automationAdapter->count; ++local)
            {
                if (!automationAdapter->IsInterpolated(local) ||
                    interpolatedIndices.GetCount() >= interpolatedCount)
                    continue;
                YInterpolationRecord& record = interpolationRecords[interpolatedIndices.GetCount()];
                record.AdapterIndex = int16_t(i);
                record.SubIndex = local;
                record.Interpolated = true;
                interpolatedIndices.Add(automationAdapter->firstIndex + local);
                YInterpolationWatch watch;
                watch.Bind(*automationAdapter, record);
                interpolationWatches.Add(watch);
                record.Start = record.Target;
                record.Current = record.Start;
            }
        }
        interpolationMoving.GrowTo(interpolatedIndices.GetCount());
        interpolationScan.Build(interpolationWatches);
    }

    // Indexes may have moved: identifiers and name tables are rebuilt on the next request.
    ForgetIdentifiers();
}

YAudioPlugin::AutomationAdapter* YAudioPlugin::TryFindAutomationAdapter(int32_t index) const noexcept
{
    const int adapterCount = automationAdapters.GetCount();
    if (index < 0 || index >= totalParameterCount || adapterCount == 0)
        return nullptr;
    // The last adapter whose first index is not above the index.
    int low = 0;
    int high = adapterCount - 1;
    int found = -1;
    while (low <= high)
    {
        const int middle = low + (high - low) / 2;
        if (automationAdapters[middle]->firstIndex <= index)
        {
            found = middle;
            low = middle + 1;
        }
        else
            high = middle - 1;
    }
    // An index beyond the adapter's run (after temporary adapters went away) belongs to nobody.
    if (found < 0 || index - automationAdapters[found]->firstIndex >= automationAdapters[found]->count)
        return nullptr;
    return automationAdapters[found];
}

YAudioPlugin::AutomationAdapter* YAudioPlugin::FindAutomationAdapter(int32_t index)
{
    AutomationAdapter* found = TryFindAutomationAdapter(index);
    if (found == nullptr)
        YThrow("Undefined automation adapter.");
    return found;
}

bool YAudioPlugin::CanRandomizeParameter(int32_t index)
{
    return YGuard("YAudioPlugin::CanRandomizeParameter", false,
                  [&] { return FindAutomationAdapter(index)->CanRandomize(); });
}

int32_t YAudioPlugin::GetRandomParameter(const YStringList& excluded)
{
    return YGuard("YAudioPlugin::GetRandomParameter", int32_t(-1),
                  [&]() -> int32_t
                  {
                      YList<int32_t> candidates;
                      for (int32_t index = 0; index < totalParameterCount; ++index)
                      {
                          if (!CanRandomizeParameter(index))
                              continue;
                          const YString identifier = GetParameterID(index);
                          bool isExcluded = false;
                          for (int i = 0; i < excluded.GetCount() && !isExcluded; ++i)
                              isExcluded = identifier.Find(excluded[i]) >= 0;
                          if (!isExcluded && CanRandomizeParameterIndex(index))
                              candidates.Add(index);
                      }
                      if (candidates.IsEmpty())
                          return -1;
                      return candidates[YRandomBelow(candidates.GetCount())];
                  });
}

void YAudioPlugin::NeedUpdateEditor(AutomationAdapter* automationAdapter)
{
    if (automationAdapter == nullptr)
        return;
    // The adapter's mark first: the timer that sees the plug-in's mark then finds it.
    automationAdapter->editorUpdatePending.store(true, std::memory_order_release);
    editorUpdatesPending.store(true, std::memory_order_release);
}

void YAudioPlugin::OnEditorTimer()
{
    YOnNotifyParams params;
    params.sender = static_cast<YTimer*>(this);
    OnTimerEvent.Call(params);
    if (!editorUpdatesPending.exchange(false, std::memory_order_acquire))
        return;
    // In registry order; an adapter marked again meanwhile is refreshed again at the next tick.
    for (int i = 0; i < automationAdapters.GetCount(); ++i)
    {
        AutomationAdapter* automationAdapter = automationAdapters[i];
        if (automationAdapter->editorUpdatePending.exchange(false, std::memory_order_acquire))
            automationAdapter->UpdateEditor();
    }
}

void YAudioPlugin::DestroyTemporaryAutomationAdapters()
{
    YGuard("YAudioPlugin::DestroyTemporaryAutomationAdapters",
           [&]
           {
               YLocker processing(processingLock);
               FreeInterpolationTable();
               // Pending editor refreshes are dropped with the temporary adapters.
               editorUpdatesPending.store(false);
               for (int i = 0; i < automationAdapters.GetCount(); ++i)
                   automationAdapters[i]->editorUpdatePending.store(false);
               ForgetIdentifiers();
               for (int i = automationAdapters.GetCount() - 1; i >= 0; --i)
               {
                   AutomationAdapter* automationAdapter = automationAdapters[i];
                   if (!automationAdapter->temporary)
                       continue;
                   automationAdapters.RemoveAt(i, false, true);
                   automationAdapter->m_registry = nullptr;
                   if (automationAdapter->plugin == this)
                       automationAdapter->plugin = nullptr;
                   if (automationAdapter->owned)
                       delete automationAdapter;
               }
               // The parameters end where the last remaining adapter ends.
               int32_t end = 0;
               for (int i = 0; i < automationAdapters.GetCount(); ++i)
                   end = std::max(end, automationAdapters[i]->firstIndex + automationAdapters[i]->count);
               totalParameterCount = end;
           });
}

void YAudioPlugin::SendAllAutomation()
{
    YGuard("YAudioPlugin::SendAllAutomation",
           [&]
           {
               if (adapter != nullptr)
                   adapter->SendAllAutomation();
           });
}

// --- Host parameter operations
// --------------------------------------------------------------------------------

int32_t YAudioPlugin::GetHostParameterCount()
{
    return hostParameterCount;
}

void YAudioPlugin::SendAutomation(int32_t index, double value)
{
    YGuard("YAudioPlugin::SendAutomation",
           [&]
           {
               if (automationHoldCounter.load() > 0 || adapter == nullptr)
                   return;
               adapter->SendAutomation(index, value);
           });
}

void YAudioPlugin::SetParameter(int32_t index, bool noNotify, double value)
{
    YGuard("YAudioPlugin::SetParameter",
           [&]
           {
               if (!YClampHostValue(value))
                   return;
               AutomationAdapter* automationAdapter = FindAutomationAdapter(index);
               automationAdapter->SetValue(index - automationAdapter->firstIndex, noNotify, value);
               MarkValuesChanged();
           });
}

void YAudioPlugin::SetParameterIfChanged(int32_t index, bool noNotify, double value)
{
    YGuard("YAudioPlugin::SetParameterIfChanged",
           [&]
           {
               if (!YClampHostValue(value))
                   return;
               AutomationAdapter* automationAdapter = FindAutomationAdapter(index);
               const int32_t local = index - automationAdapter->firstIndex;
               if (std::fabs(value - automationAdapter->GetValue(local)) > 1e-7)
               {
                   automationAdapter->SetValue(local, noNotify, value);
                   MarkValuesChanged();
               }
           });
}

double YAudioPlugin::GetParameter(int32_t index)
{
    return YGuard("YAudioPlugin::GetParameter", 0.0,
                  [&]
                  {
                      AutomationAdapter* automationAdapter = FindAutomationAdapter(index);
                      return automationAdapter->GetValue(index - automationAdapter->firstIndex);
                  });
}

YString YAudioPlugin::GetParameterName(int32_t index)
{
    return YGuard("YAudioPlugin::GetParameterName", YString(),
                  [&]
                  {
                      AutomationAdapter* automationAdapter = FindAutomationAdapter(index);
                      return automationAdapter->GetName(index - automationAdapter->firstIndex);
                  });
}

YString YAudioPlugin::GetParameterValueName(int32_t index)
{
    return YGuard("YAudioPlugin::GetParameterValueName", YString(),
                  [&]
                  {
                      AutomationAdapter* automationAdapter = FindAutomationAdapter(index);
                      return automationAdapter->GetValueName(index - automationAdapter->firstIndex);
                  });
}

YString YAudioPlugin::GetParameterValueNameFrom01(int32_t index, double value)
{
    return YGuard("YAudioPlugin::GetParameterValueNameFrom01", YString(),
                  [&]
                  {
                      AutomationAdapter* automationAdapter = FindAutomationAdapter(index);
                      return automationAdapter->GetValueNameFrom01(index - automationAdapter->firstIndex,
                                                                   value);
                  });
}

double YAudioPlugin::ParseParameterValueName(int32_t index, const YString& text)
{
    return YGuard("YAudioPlugin::ParseParameterValueName", 0.0,
                  [&]
                  {
                      AutomationAdapter* automationAdapter = FindAutomationAdapter(index);
                      return automationAdapter->ParseValueName(index - automationAdapter->firstIndex, text);
                  });
}

YString YAudioPlugin::GetParameterUnitsName(int32_t index)
{
    return YGuard("YAudioPlugin::GetParameterUnitsName", YString(),
                  [&]
                  {
                      AutomationAdapter* automationAdapter = FindAutomationAdapter(index);
                      return automationAdapter->GetUnitsName(index - automationAdapter->firstIndex);
                  });
}

int32_t YAudioPlugin::GetParameterType(int32_t index)
{
    return YGuard("YAudioPlugin::GetParameterType", int32_t(0),
                  [&]
                  {
                      AutomationAdapter* automationAdapter = FindAutomationAdapter(index);
                      return automationAdapter->GetType(index - automationAdapter->firstIndex);
                  });
}

double YAudioPlugin::GetParameterDefaultValue(int32_t index)
{
    return YGuard("YAudioPlugin::GetParameterDefaultValue", 0.0,
                  [&]
                  {
                      AutomationAdapter* automationAdapter = FindAutomationAdapter(index);
                      return automationAdapter->GetDefaultValue(index - automationAdapter->firstIndex);
                  });
}

int32_t YAudioPlugin::GetParameterStepCount(int32_t index)
{
    return YGuard("YAudioPlugin::GetParameterStepCount", int32_t(0),
                  [&]
                  {
                      AutomationAdapter* automationAdapter = FindAutomationAdapter(index);
                      return std::max(0,
                                      automationAdapter->GetStepCount(index - automationAdapter->firstIndex));
                  });
}

bool YAudioPlugin::HasParameterNamedSteps(int32_t index)
{
    return YGuard("YAudioPlugin::HasParameterNamedSteps", false,
                  [&]
                  {
                      AutomationAdapter* automationAdapter = FindAutomationAdapter(index);
                      return automationAdapter->HasNamedSteps(index - automationAdapter->firstIndex);
                  });
}

YString YAudioPlugin::GetParameterGroupName(int32_t index)
{
    return YGuard(
        "YAudioPlugin::GetParameterGroupName", YString(),
        [&]
        {
            if (sharedIdentifiers == nullptr && identifierCache.IsEmpty())
                BuildIdentifierCache();
            if (sharedIdentifiers != nullptr)
                return YBorrowKeptText(sharedIdentifiers->groups, sharedIdentifiers->groupStarts, index);
            // A description's stable identifier ("F1", "sync") names no group.
            const auto* main = dynamic_cast<const ParameterMainBase*>(FindAutomationAdapter(index));
            return YIdentifierGroup(GetParameterID(index), main != nullptr ? main->firstIdPart : YString());
        });
}

bool YAudioPlugin::CanRandomizeParameterIndex(int32_t)
{
    return true;
}

// --- Identifiers and names
// ----------------------------------------------------------------------------------

namespace
{
// Appends the characters of `piece` to `joined`; false, leaving `joined` unusable, when one is outside
// 1 ... 127.
bool YAppendPlainCharacters(std::string& joined, const YString& piece)
{
    const int length = piece.GetLength();
    if (const char* literal = piece.GetLiteral())
    {
        for (int k = 0; k < length; ++k)
            if (literal[k] == 0 || static_cast<unsigned char>(literal[k]) > 127)
                return false;
        joined.append(literal, size_t(length));
        return true;
    }
    const char16_t* units = piece.GetUnits();
    const size_t at = joined.size();
    joined.resize(at + size_t(length));
    char* out = joined.data() + at;
    // Written whole and checked once: no branch per character.
    bool outside = false;
    for (int k = 0; k < length; ++k)
    {
        outside |= units[k] == 0 || units[k] > 127;
        out[k] = char(units[k]);
    }
    return !outside;
}

// Appends the identifier and its terminator to `joined`; false, leaving `joined` unusable, when a character
// is outside 1 ... 127.
bool YAppendPlainText(std::string& joined, const YString& identifier)
{
    if (!YAppendPlainCharacters(joined, identifier))
        return false;
    joined += '\0';
    return true;
}

// Appends what YJoinParameterNames makes of the parts in turn (the parts that are not empty, with " - "
// between them) and its terminator, without making the joined strings; false as YAppendPlainText.
bool YAppendJoinedPlainText(std::string& joined, std::initializer_list<YString> parts)
{
    bool first = true;
    for (const YString& part : parts)
    {
        if (part.IsEmpty())
            continue;
        if (!first)
            joined += " - ";
        first = false;
        if (!YAppendPlainCharacters(joined, part))
            return false;
    }
    joined += '\0';
    return true;
}

// Where each zero-terminated text of `joined` starts.
std::vector<uint32_t> YTextStarts(const std::string& joined)
{
    std::vector<uint32_t> starts;
    for (size_t start = 0; start < joined.size(); start = joined.find('\0', start) + 1)
        starts.push_back(uint32_t(start));
    return starts;
}

// The kept list with the texts of `joined` and `ungrouped`, kept now if new (its groups made then).
// Thread-safe; never null.
const YSharedParameterIdentifiers* YKeepIdentifiers(std::string&& joined, std::string&& ungrouped)
{
    static YLock lock;
    // Never erased; a deque keeps each list where it was made.
    static std::deque<YSharedParameterIdentifiers> lists;
    YLocker locked(lock);
    for (const YSharedParameterIdentifiers& list : lists)
        if (list.text == joined && list.ungrouped == ungrouped)
            return &list;
    YSharedParameterIdentifiers& list = lists.emplace_back();
    list.text = std::move(joined);
    list.ungrouped = std::move(ungrouped);
    list.starts = YTextStarts(list.text);
    const std::vector<uint32_t> ungroupedStarts = YTextStarts(list.ungrouped);
    list.groupStarts.reserve(list.starts.size());
    for (size_t k = 0; k < list.starts.size(); ++k)
    {
        list.groupStarts.push_back(uint32_t(list.groups.size()));
        // Pieces of plain text joined by plain separators stay plain.
        [[maybe_unused]] const bool plain = YAppendPlainText(
            list.groups, YIdentifierGroup(YString::Borrow(list.text.data() + list.starts[k]),
                                          YString::Borrow(list.ungrouped.data() + ungroupedStarts[k])));
        assert(plain);
    }
    list.index.Build(list.text.data(), list.starts.data(), int32_t(list.starts.size()));
    return &list;
}
} // namespace

YString YAudioPlugin::MakeParameterID(int32_t index)
{
    try
    {
        AutomationAdapter* automationAdapter = FindAutomationAdapter(index);
        const int32_t local = index - automationAdapter->firstIndex;
        return YJoinParameterNames(
            YJoinParameterNames(automationAdapter->name, automationAdapter->GetGroupName(local)),
            automationAdapter->GetName(local));
    }
    catch (const YException&)
    {
        return YString();
    }
}

void YAudioPlugin::BuildIdentifierCache()
{
    ForgetIdentifiers();
    // Plain text is shared; a list with any other character is kept as strings of this instance. The
    // identifiers are MakeParameterID's, written straight into the list.
    // The lists of the last instance give the room this one's need, so they are not grown step by step.
    static std::atomic<size_t> joinedHint{0};
    static std::atomic<size_t> ungroupedHint{0};
    std::string joined;
    std::string ungrouped;
    joined.reserve(joinedHint.load(std::memory_order_relaxed));
    ungrouped.reserve(ungroupedHint.load(std::memory_order_relaxed));
    // Indexes rise with the registry's positions once it is numbered: the adapter of each index is then
    // found by walking along, else by searching.
    const int adapterCount = automationAdapters.GetCount();
    bool numbered = true;
    for (int i = 1; i < adapterCount && numbered; ++i)
        numbered = automationAdapters[i - 1]->firstIndex <= automationAdapters[i]->firstIndex;
    int position = 0;
    const auto covering = [&](int32_t index) -> AutomationAdapter*
    {
        if (!numbered || adapterCount == 0)
            return TryFindAutomationAdapter(index);
        while (position + 1 < adapterCount && automationAdapters[position + 1]->firstIndex <= index)
            ++position;
        AutomationAdapter* found = automationAdapters[position];
        return index >= found->firstIndex && index - found->firstIndex < found->count ? found : nullptr;
    };
    bool plain = true;
    const AutomationAdapter* previous = nullptr;
    YString previousUngrouped;
    for (int32_t index = 0; index < totalParameterCount && plain; ++index)
    {
        AutomationAdapter* automationAdapter = covering(index);
        if (automationAdapter == nullptr)
        {
            joined += '\0';
            ungrouped += '\0';
            continue;
        }
        const size_t mark = joined.size();
        try
        {
            const int32_t local = index - automationAdapter->firstIndex;
            plain = YAppendJoinedPlainText(joined,
                                           {automationAdapter->name, automationAdapter->GetGroupName(local),
                                            automationAdapter->GetName(local)});
        }
        catch (const YException&)
        {
            joined.resize(mark);
            joined += '\0';
        }
        // As GetParameterGroupName finds it, once per adapter.
        if (automationAdapter != previous)
        {
            previous = automationAdapter;
            const auto* main = dynamic_cast<const ParameterMainBase*>(automationAdapter);
            previousUngrouped = main != nullptr ? main->firstIdPart : YString();
        }
        plain = plain && YAppendPlainText(ungrouped, previousUngrouped);
    }
    if (plain)
    {
        joinedHint.store(joined.size(), std::memory_order_relaxed);
        ungroupedHint.store(ungrouped.size(), std::memory_order_relaxed);
        sharedIdentifiers = YKeepIdentifiers(std::move(joined), std::move(ungrouped));
        return;
    }
    for (int32_t index = 0; index < totalParameterCount; ++index)
        identifierCache.Add(MakeParameterID(index));
}

void YAudioPlugin::ForgetIdentifiers()
{
    sharedIdentifiers = nullptr;
    identifierCache.Clear();
    exactNameTable.Clear();
    looseNameTable.Clear();
    hostValueCache.Clear();
}

YString YAudioPlugin::GetParameterID(int32_t index)
{
    return YGuard("YAudioPlugin::GetParameterID", YString(),
                  [&]
                  {
                      if (sharedIdentifiers == nullptr && identifierCache.IsEmpty())
                          BuildIdentifierCache();
                      if (sharedIdentifiers != nullptr)
                          return YBorrowKeptText(sharedIdentifiers->text, sharedIdentifiers->starts, index);
                      if (index < 0 || index >= identifierCache.GetCount())
                          return YString();
                      return identifierCache[index];
                  });
}

void YAudioPlugin::BuildExactNameTable()
{
    exactNameTable.Clear();
    for (int32_t index = 0; index < totalParameterCount; ++index)
        exactNameTable.Add(GetParameterID(index), index);
    exactNameTable.SetBuilt(true);
}

void YAudioPlugin::BuildLooseNameTable()
{
    looseNameTable.Clear();
    for (int32_t index = 0; index < totalParameterCount; ++index)
    {
        YString key = GetParameterID(index);
        key.Replace(YString("- Shape - Shape"), YString("Shape"));
        key.Replace(YString(" - "), YString(" "));
        looseNameTable.Add(key, index);
    }
    looseNameTable.SetBuilt(true);
}

int32_t YAudioPlugin::FindParameterWithID(const YString& identifier)
{
    // Identifiers as written are found by their kept list's exact index without folding; the others
    // (another case, accents) by the folding table.
    if (sharedIdentifiers == nullptr && identifierCache.IsEmpty())
        BuildIdentifierCache();
    if (sharedIdentifiers != nullptr)
    {
        const int32_t exact = sharedIdentifiers->index.Find(identifier);
        if (exact >= 0)
            return exact;
    }
    if (!exactNameTable.IsBuilt())
        BuildExactNameTable();
    return exactNameTable.Find(identifier);
}

int32_t YAudioPlugin::FindParameterByID(const YString& identifier)
{
    if (identifier.IsEmpty())
        return 0;
    const int32_t index = FindParameterWithID(identifier);
    if (index >= 0)
        return index;
    return exactNameTable.Find(YString("Band 1 ") + identifier);
}

YString YAudioPlugin::NormalizeParameterName(const YString& name)
{
    YString result = name;
    for (;;)
    {
        const int open = result.Find(u'(');
        if (open < 0)
            break;
        const int close = result.Find(u')', open + 1);
        if (close < 0)
            break;
        const YString inner = result.Mid(open + 1, close - open - 1);
        const int deleteFrom = open > 0 ? open - 1 : 0;
        result.Delete(deleteFrom, close - deleteFrom + 1);
        // In front of the last capitalised word (after a blank) before the parenthesis, else at the start.
        int insertAt = 0;
        for (int i = std::min(deleteFrom, result.GetLength()) - 1; i > 0; --i)
        {
            const char16_t c = result[i];
            if (c >= u'A' && c <= u'Z' && result[i - 1] <= 32)
            {
                insertAt = i;
                break;
            }
        }
        result.Insert(insertAt, inner + YString(" "));
    }
    return result;
}

int32_t YAudioPlugin::FindParameterByName(const YString& name, YString* matched)
{
    const int32_t exact = FindParameterByID(name);
    if (exact >= 0)
        return exact;
    if (!looseNameTable.IsBuilt())
        BuildLooseNameTable();
    const YString normalized = NormalizeParameterName(name);
    int32_t result = looseNameTable.Find(normalized);
    if (result < 0)
        result = looseNameTable.Find(YString("Band 1 ") + normalized);
    if (result < 0)
    {
        const YTextFinder finder(normalized, false);
        for (int32_t index = 0; index < totalParameterCount && result < 0; ++index)
            if (finder.Find(GetParameterID(index)) >= 0)
                result = index;
    }
    if (result < 0)
    {
        int32_t bestScore = 0;
        result = 0;
        for (int32_t index = 0; index < totalParameterCount; ++index)
        {
            const int32_t score = YString::GetSimilarity(GetParameterID(index), normalized);
            if (score > bestScore)
            {
                bestScore = score;
                result = index;
            }
        }
    }
    if (matched != nullptr)
        *matched = GetParameterID(result);
    return result;
}

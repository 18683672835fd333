// YAudioPlugin: the host parameter registry and the parameter operations.
#include "core/YException.h"
#include "core/YRandom.h"
#include "core/sync/YLocker.h"
#include "plugin/YAudioPlugin.h"
#include "plugin/YAudioPluginAdapter.h"
#include "plugin/YAudioPluginAutomationAdapter.h"

#include <algorithm>
#include <cmath>

namespace
{
// Host values are positions in 0 ... 1; anything else (NaN included) never reaches a parameter.
bool YClampHostValue(double& value)
{
    // Every comparison with NaN is false, so the clamps below would let it through unchanged; it
    // has to be refused here. Infinities need no such test, since they clamp to 0 or 1. The
    // caller's variable is changed in place, and a false result tells it to drop the call.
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
    // With counts 3, 0 and 2 the first indexes are 0, 3 and 3. Looking for the third adapter, the
    // halving stops at position 1, the empty adapter that shares index 3, and this loop steps on
    // to position 2.
    for (int i = low; i < count && adapters[i]->firstIndex == adapter->firstIndex; ++i)
        if (adapters[i] == adapter)
            return i;
    return adapters.IndexOf(adapter);
}

// Whether `a` belongs after `b` in the registry: non-temporary adapters first, then by order key.
bool YSortsAfter(const YAudioPlugin::AutomationAdapter* a, const YAudioPlugin::AutomationAdapter* b)
{
    // When just one of the two is temporary, it is the one that goes last, so the answer is
    // whether `a` is that one. Order keys are not consulted across the two groups.
    if (a->temporary != b->temporary)
        return a->temporary;
    // The comparison must stay strict: equal keys would otherwise be exchanged back and forth and
    // the sort in FinishAutomationAdapters would never settle.
    return a->orderKey > b->orderKey;
}
} // namespace

// --- Registry
// -----------------------------------------------------------------------------------------------

void YAudioPlugin::AddAutomationAdapter(AutomationAdapter* automationAdapter)
{
    // An adapter belongs to one registry at a time. Adding it a second time, here or to another
    // plug-in, does nothing until RemoveAutomationAdapter or DestroyTemporaryAutomationAdapters
    // has cleared its registry.
    if (automationAdapter == nullptr || automationAdapter->m_registry != nullptr)
        return;
    if (automationAdapter->plugin == nullptr)
        automationAdapter->plugin = this;
    // The adapter goes to the end of the list without an index range of its own;
    // FinishAutomationAdapters assigns the first index and includes its parameters in the totals.
    automationAdapters.Add(automationAdapter);
    automationAdapter->m_registry = this;
}

// Takes the adapter out of the list but leaves the first indexes of the others and the parameter
// totals as they are. The indexes it covered become a gap, which TryFindAutomationAdapter answers
// with null, so the other parameters keep their numbers. The adapter is not deleted here.
void YAudioPlugin::RemoveAutomationAdapter(AutomationAdapter* automationAdapter) noexcept
{
    if (automationAdapter == nullptr || automationAdapter->m_registry != this)
        return;
    YGuard("YAudioPlugin::RemoveAutomationAdapter",
           [&]
           {
               // Held over the whole change, because a running block uses adapter positions,
               // records and watches that must agree with one another.
               YLocker processing(processingLock);
               const int position = YAdapterPosition(automationAdapters, automationAdapter);
               if (position >= 0)
               {
                   automationAdapters.RemoveAt(position, false, true);
                   // Interpolation records address adapters by position: the removed one's records
                   // become invalid, the later ones move down.
                   for (int i = 0; i < interpolationRecords.GetCount(); ++i)
                   {
                       // If position 2 is removed, records of adapter 2 get -1, records of adapter
                       // 5 become 4, and those of adapters 0 and 1 stay. The records themselves
                       // remain in place, so their order still matches interpolatedIndices.
                       YInterpolationRecord& record = interpolationRecords[i];
                       if (record.AdapterIndex == position)
                           record.AdapterIndex = -1;
                       else if (record.AdapterIndex > position)
                           --record.AdapterIndex;
                   }
                   // The removed adapter's storage may go with it: no watch reads it again.
                   for (int i = 0; i < interpolationWatches.GetCount(); ++i)
                       interpolationWatches[i].Unbind();
                   // The scan is built from the watches, so it has to be built again after they
                   // were unbound.
                   interpolationScan.Build(interpolationWatches);
               }
               ForgetIdentifiers();
           });
    // Outside the guarded part, so the links are cleared even if something in there threw. The
    // plug-in pointer is cleared only where it names this plug-in; one set to something else
    // before the adapter was added is kept.
    automationAdapter->m_registry = nullptr;
    if (automationAdapter->plugin == this)
        automationAdapter->plugin = nullptr;
}

// Empties the lists that describe interpolated parameters together, since they are parallel and a
// partial clear would leave them out of step. The scan is built last, from the watches that are by
// then empty. Both callers in this file hold the processing lock when they call it.
void YAudioPlugin::FreeInterpolationTable()
{
    interpolationRecords.Clear();
    interpolatedIndices.Clear();
    interpolationWatches.Clear();
    interpolationMoving.Clear();
    interpolationMovingCount = 0;
    interpolationScan.Build(interpolationWatches);
}

// Turns the list of added adapters into the numbered parameter space: sort, give each adapter a
// consecutive run of indexes, then rebuild the interpolation tables for those positions. It can
// run again after adapters were added or removed; everything it derives is computed afresh, and
// gaps left by removals close.
void YAudioPlugin::FinishAutomationAdapters()
{
    // The audio thread finds adapters and interpolation records by index: renumber while no block runs.
    YLocker processing(processingLock);
    registryFinished = true;
    const int adapterCount = automationAdapters.GetCount();
    if (sortAutomationAdapters)
    {
        // Keys below the minimum are raised to it and stay raised. With a minimum of 10, keys 3
        // and 7 both become 10 and the two adapters then keep the order they had in the list, not
        // that of their former keys. A minimum below 1 leaves the keys alone.
        if (minimumOrderKey >= 1)
            for (int i = 0; i < adapterCount; ++i)
                if (automationAdapters[i]->orderKey < minimumOrderKey)
                    automationAdapters[i]->orderKey = minimumOrderKey;
        // Adjacent exchanges only, so adapters with equal keys keep their order.
        bool swapped = true;
        // Each round runs once forward and once backward, so a small key at the end reaches the
        // front in one round: 2, 3, 4, 1 becomes 2, 3, 1, 4 going forward and 1, 2, 3, 4 going
        // back. The next round exchanges nothing and ends the loop.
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
        // A negative count would make the running index go down, and the halving searches rely on
        // first indexes that never decrease along the list.
        if (automationAdapter->count < 0)
            automationAdapter->count = 0;
        // Only whether there is an interpolated parameter matters here, so the questions stop at
        // the first one found, for the later adapters too.
        for (int32_t local = 0; local < automationAdapter->count && !anyInterpolated; ++local)
            anyInterpolated = automationAdapter->IsInterpolated(local);
        // Counts 3, 0 and 2 give first indexes 0, 3 and 3 and a total of 5. An adapter without
        // parameters shares its first index with the next one.
        automationAdapter->firstIndex = running;
        running += automationAdapter->count;
        if (!automationAdapter->temporary)
            hostCount += automationAdapter->count;
    }
    totalParameterCount = running;
    // Temporary adapters are numbered but not counted for the host. After sorting they stand last,
    // so the host's parameters are exactly the indexes from 0 to hostParameterCount - 1.
    hostParameterCount = hostCount;
    // A flood of changes coalesces per parameter into tables sized here, never on the audio thread.
    scheduledEvents.ReserveParameters(totalParameterCount);

    // Done even when nothing is interpolated now, so that records of an earlier numbering do not
    // survive.
    FreeInterpolationTable();
    // Records hold the adapter's position in 16 bits, hence a limit on adapters. It matters only
    // when records are made; without interpolated parameters more adapters are accepted. The throw
    // comes after the numbering, which is then already in place, while the interpolation tables
    // are empty.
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
                // The adapters are asked a second time here, after the counting pass. Should one
                // now answer yes more often than before, the second test keeps the writes inside
                // the records sized from the first count.
                if (!automationAdapter->IsInterpolated(local) ||
                    interpolatedIndices.GetCount() >= interpolatedCount)
                    continue;
                // The number of indices added so far is also the position of the next record,
                // which keeps records, indices and watches parallel: entry k of each is the same
                // parameter.
                YInterpolationRecord& record = interpolationRecords[interpolatedIndices.GetCount()];
                record.AdapterIndex = int16_t(i);
                record.SubIndex = local;
                record.Interpolated = true;
                interpolatedIndices.Add(automationAdapter->firstIndex + local);
                YInterpolationWatch watch;
                watch.Bind(*automationAdapter, record);
                interpolationWatches.Add(watch);
                // Start and current value both begin at the target, so a new record has no
                // distance left to cover.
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

// Finds the adapter whose run of indexes contains the given one, or null; it never throws, unlike
// FindAutomationAdapter. It relies on the ascending first indexes that FinishAutomationAdapters
// assigns.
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
            // A match is only a candidate: the search goes on to the right for a later one. With
            // first indexes 0, 3 and 3 and counts 3, 0 and 2, index 3 thus ends at the third
            // adapter and not at the empty second.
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

// The result is never null, so callers use it without a test. The parameter operations below call
// it inside YGuard, which turns an index that belongs to nobody into their fallback result or into
// no action.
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

// Collects the indexes that pass every test and draws one of them; -1 means that none qualified or
// that something failed. Indexes in a gap left by a removed adapter drop out at the first test,
// because CanRandomizeParameter answers false when no adapter is found.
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
                      // The draw below needs at least one candidate.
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
    // The mark is taken before the walk over the adapters, so one set during the walk stays for
    // the next tick instead of being wiped at the end. Most of the work is skipped when no adapter
    // asked for a refresh, but the timer event above is raised on every tick.
    if (!editorUpdatesPending.exchange(false, std::memory_order_acquire))
        return;
    // In registry order; an adapter marked again meanwhile is refreshed again at the next tick.
    for (int i = 0; i < automationAdapters.GetCount(); ++i)
    {
        AutomationAdapter* automationAdapter = automationAdapters[i];
        // Cleared before the refresh, so that a change arriving while the editor is being updated
        // marks the adapter again and is not lost.
        if (automationAdapter->editorUpdatePending.exchange(false, std::memory_order_acquire))
            automationAdapter->UpdateEditor();
    }
}

// Removes the temporary adapters and deletes those the registry owns; the others are only detached
// and stay with whoever holds them. The remaining adapters keep their first indexes.
void YAudioPlugin::DestroyTemporaryAutomationAdapters()
{
    YGuard("YAudioPlugin::DestroyTemporaryAutomationAdapters",
           [&]
           {
               YLocker processing(processingLock);
               // Records address adapters by position, which the removals below change. The tables
               // are dropped as a whole rather than adjusted as in RemoveAutomationAdapter;
               // FinishAutomationAdapters is what fills them again.
               FreeInterpolationTable();
               // Pending editor refreshes are dropped with the temporary adapters.
               editorUpdatesPending.store(false);
               for (int i = 0; i < automationAdapters.GetCount(); ++i)
                   automationAdapters[i]->editorUpdatePending.store(false);
               ForgetIdentifiers();
               // Backwards, so that a removal moves only entries that were already visited.
               for (int i = automationAdapters.GetCount() - 1; i >= 0; --i)
               {
                   AutomationAdapter* automationAdapter = automationAdapters[i];
                   if (!automationAdapter->temporary)
                       continue;
                   automationAdapters.RemoveAt(i, false, true);
                   // Detached before the deletion: with no registry set, a RemoveAutomationAdapter
                   // call for this adapter returns at once instead of searching the list that is
                   // being changed.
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
    // The count from the last FinishAutomationAdapters, without temporary adapters; the index
    // operations also accept indexes above it, up to totalParameterCount.
    return hostParameterCount;
}

void YAudioPlugin::SendAutomation(int32_t index, double value)
{
    YGuard("YAudioPlugin::SendAutomation",
           [&]
           {
               // While the hold counter is above zero the change is dropped, not queued for later.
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
               // Adapters count their own parameters from 0: index 7 in an adapter that starts at
               // 5 is its parameter 2. The operations below translate indexes the same way.
               automationAdapter->SetValue(index - automationAdapter->firstIndex, noNotify, value);
               // Reached only when the adapter was found and took the value; a refused value or an
               // unknown index marks nothing.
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
               // Compared after the clamp, so 1.3 sent to a parameter already at 1.0 changes
               // nothing. The tolerance absorbs rounding: from 0.5, a value of 0.50000005 is
               // ignored while 0.5000002 is set.
               if (std::fabs(value - automationAdapter->GetValue(local)) > 1e-7)
               {
                   automationAdapter->SetValue(local, noNotify, value);
                   MarkValuesChanged();
               }
           });
}

// Returns 0.0 for an index without an adapter, which a caller cannot tell from a parameter that
// stands at 0.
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
    // A failure while parsing, like an unknown index, gives 0.0, the same as a text that really
    // means 0.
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
                      // A negative count from an adapter is reported as 0, so callers never see
                      // one below zero.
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

// The last test GetRandomParameter makes, after the adapter's own answer and the excluded texts;
// this one turns no index away.
bool YAudioPlugin::CanRandomizeParameterIndex(int32_t)
{
    return true;
}

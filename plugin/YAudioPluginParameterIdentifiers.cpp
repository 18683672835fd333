// YAudioPlugin: the parameters' stable identifiers, their groups and the look-ups by identifier and name.
#include "core/YException.h"
#include "core/sync/YLock.h"
#include "core/sync/YLocker.h"
#include "plugin/YAudioPlugin.h"
#include "plugin/YAudioPluginAutomationAdapter.h"
#include "plugin/parameters/ParameterMainBase.h"
#include "plugin/parameters/YParameterIdIndex.h"
#include "text/strings/YTextFinder.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <deque>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace
{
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

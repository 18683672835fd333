// Vst2::YVSTParameterNames: short, distinct parameter names for VST 2 hosts.
#include "formats/vst2/YVSTParameterNames.h"

#include "core/sync/YLock.h"
#include "core/sync/YLocker.h"
#include "formats/YFormatText.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <map>

namespace Vst2
{
namespace
{
std::vector<std::string> Split(const std::string& text, const std::string& separator)
{
    std::vector<std::string> pieces;
    if (text.empty())
        return pieces;
    size_t start = 0;
    for (size_t found = text.find(separator); found != std::string::npos; found = text.find(separator, start))
    {
        pieces.push_back(text.substr(start, found - start));
        start = found + separator.size();
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

std::string Join(const std::vector<std::string>& pieces, const char* separator)
{
    std::string text;
    for (const std::string& piece : pieces)
    {
        if (piece.empty())
            continue;
        if (!text.empty())
            text += separator;
        text += piece;
    }
    return text;
}

// Whether a word is plain ASCII (others are never cut inside).
bool Plain(const std::string& word)
{
    for (const char c : word)
        if ((static_cast<unsigned char>(c) & 0x80) != 0)
            return false;
    return true;
}

bool AllDigits(const std::string& word)
{
    for (const char c : word)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return !word.empty();
}

bool AllCapitals(const std::string& word)
{
    for (const char c : word)
        if (std::islower(static_cast<unsigned char>(c)))
            return false;
    return !word.empty();
}

// "LFO 1" -> "LFO1": a number joins the word before it.
std::string JoinNumbers(const std::string& part)
{
    std::string text;
    for (const std::string& word : Split(part, " "))
        text += (text.empty() || AllDigits(word) ? "" : " ") + word;
    return text;
}

// Every word cut to its first `letters` letters (capitalised), numbers and all-capital words whole, joined
// without blanks: "Step sequencer" -> "SteSeq", "MIDI note controllers" -> "MIDINotCon" (3 letters).
std::string Shorten(const std::string& part, size_t letters)
{
    std::string text;
    for (const std::string& word : Split(part, " "))
    {
        if (word.empty())
            continue;
        if (AllDigits(word) || AllCapitals(word) || !Plain(word))
        {
            text += word;
            continue;
        }
        // A number at the end of the word stays whole ("band1" -> "Ban1").
        size_t digits = word.size();
        while (digits > 0 && std::isdigit(static_cast<unsigned char>(word[digits - 1])))
            --digits;
        std::string cut = word.substr(0, std::min(letters, digits));
        if (!cut.empty())
            cut[0] = char(std::toupper(static_cast<unsigned char>(cut[0])));
        text += cut + word.substr(digits);
    }
    return text;
}

// The name's words but the last shortened: "Min recognized frequency" -> "MinRec frequency".
std::string ShortenName(const std::string& name)
{
    const size_t last = name.rfind(' ');
    if (last == std::string::npos)
        return name;
    return Shorten(name.substr(0, last), 3) + name.substr(last);
}

// Cut to at most `limit` bytes, never inside a UTF-8 sequence.
std::string Cut(const std::string& text, size_t limit)
{
    if (text.size() <= limit)
        return text;
    size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

std::string MakeName(const YVSTParameterNameParts& parts, size_t limit)
{
    const std::vector<std::string> group = Split(parts.group, " - ");
    const std::string name = !group.empty() && group.back() == parts.name ? std::string() : parts.name;
    const auto compose = [&](auto&& shortenGroup, const std::string& last)
    {
        std::vector<std::string> pieces;
        for (const std::string& part : group)
            pieces.push_back(shortenGroup(part));
        pieces.push_back(last);
        return Join(pieces, " ");
    };
    const auto whole = [](const std::string& part) { return part; };
    const auto threeLetters = [](const std::string& part) { return Shorten(JoinNumbers(part), 3); };
    const auto initials = [](const std::string& part) { return Shorten(JoinNumbers(part), 1); };
    // The steps are made one at a time, the first that fits ends the search: most names fit whole.
    const auto step = [&](int k) -> std::string
    {
        switch (k)
        {
        case 0:
            return compose(whole, name);
        case 1:
            return compose(JoinNumbers, name);
        case 2:
            return compose(threeLetters, name);
        case 3:
            return compose(initials, name);
        case 4:
            return compose(threeLetters, ShortenName(name));
        default:
            return compose(initials, ShortenName(name));
        }
    };
    constexpr int kSteps = 6;
    std::string candidate;
    for (int k = 0; k < kSteps; ++k)
    {
        candidate = step(k);
        if (candidate.size() <= limit)
            return candidate;
    }
    return Cut(candidate, limit);
}
} // namespace

std::vector<std::string> YMakeVSTParameterNames(const std::vector<YVSTParameterNameParts>& parts,
                                                size_t limit)
{
    std::vector<std::string> names;
    names.reserve(parts.size());
    for (const YVSTParameterNameParts& p : parts)
        names.push_back(MakeName(p, limit));
    // Numbers only where names are still alike; a numbered name could meet a plain one, so look again.
    for (int round = 0; round < 4; ++round)
    {
        std::map<std::string, int> uses;
        for (const std::string& name : names)
            ++uses[name];
        bool alike = false;
        for (size_t k = 0; k < names.size(); ++k)
        {
            if (uses[names[k]] < 2)
                continue;
            alike = true;
            const std::string number = " #" + std::to_string(k + 1);
            names[k] = Cut(names[k], limit > number.size() ? limit - number.size() : 0) + number;
        }
        if (!alike)
            break;
    }
    return names;
}

YVSTParameterNameParts YVSTParameterNamePartsOf(const YVSTParameterSource& source)
{
    std::string name = YUTF8(source.identifier);
    const size_t cut = name.rfind(" - ");
    if (cut != std::string::npos)
        name.erase(0, cut + 3);
    return {YUTF8(source.group), std::move(name)};
}

namespace
{
// The last few lists of names, each kept with what it was made of (a parts list or a sources list) and
// its limit. Most recent first.
template <typename TItem>
class YNameListCache
{
public:
    using Items = std::vector<TItem>;

    // The names kept for `items` and `limit`, or those `make` makes of them (then kept, as `keep` copies
    // the items).
    template <typename TSame, typename TMake, typename TKeep>
    std::shared_ptr<const std::vector<std::string>> Get(const Items& items, size_t limit, TSame same,
                                                        TMake make, TKeep keep)
    {
        {
            YLocker locked(m_lock);
            for (const Entry& entry : m_kept)
                if (entry.limit == limit &&
                    std::equal(entry.items.begin(), entry.items.end(), items.begin(), items.end(), same))
                    return entry.names;
        }
        // Made outside the lock: two first callers may both make the list; the names are the same.
        auto names = std::make_shared<const std::vector<std::string>>(make(items, limit));
        Items kept;
        kept.reserve(items.size());
        for (const TItem& item : items)
            kept.push_back(keep(item));
        YLocker locked(m_lock);
        m_kept.push_front({std::move(kept), limit, names});
        if (m_kept.size() > kListsKept)
            m_kept.pop_back();
        return names;
    }

private:
    // Enough for the few parameter lists one library's instances can have.
    static constexpr size_t kListsKept = 4;

    struct Entry
    {
        Items items;
        size_t limit = 0;
        std::shared_ptr<const std::vector<std::string>> names;
    };

    YLock m_lock;
    std::deque<Entry> m_kept;
};

// A string of its own: the cache outlives the caller and its strings' shared blocks, whose counts belong to
// the caller's thread.
YString YOwnCopy(const YString& text)
{
    if (text.IsLiteral())
        return text;
    return YString(text.GetUnits(), text.GetLength());
}
} // namespace

std::shared_ptr<const std::vector<std::string>>
YSharedVSTParameterNames(const std::vector<YVSTParameterNameParts>& parts, size_t limit)
{
    static YNameListCache<YVSTParameterNameParts> cache;
    return cache.Get(
        parts, limit,
        [](const YVSTParameterNameParts& x, const YVSTParameterNameParts& y)
        { return x.name == y.name && x.group == y.group; },
        YMakeVSTParameterNames, [](const YVSTParameterNameParts& item) { return item; });
}

std::shared_ptr<const std::vector<std::string>>
YSharedVSTParameterNamesOf(const std::vector<YVSTParameterSource>& sources, size_t limit)
{
    static YNameListCache<YVSTParameterSource> cache;
    return cache.Get(
        sources, limit,
        [](const YVSTParameterSource& x, const YVSTParameterSource& y)
        { return x.identifier == y.identifier && x.group == y.group; },
        [](const std::vector<YVSTParameterSource>& items, size_t size)
        {
            std::vector<YVSTParameterNameParts> parts;
            parts.reserve(items.size());
            for (const YVSTParameterSource& item : items)
                parts.push_back(YVSTParameterNamePartsOf(item));
            return YMakeVSTParameterNames(parts, size);
        },
        [](const YVSTParameterSource& item) {
            return YVSTParameterSource{YOwnCopy(item.group), YOwnCopy(item.identifier)};
        });
}
} // namespace Vst2

// Word-level tools of YString and YStringList: name similarity, abbreviation, word normalisation.
#include "core/containers/YStringList.h"
#include "text/strings/YCharacterFilter.h"
#include "text/strings/YString.h"

#include <cstdint>

namespace
{
constexpr int32_t kFullMatch = 0x7fffffff;

// Whether some word of `words` equals `word` with accents folded and case kept.
bool ContainsWord(const YStringList& words, const YString& word)
{
    for (int j = 0; j < words.GetCount(); ++j)
    {
        if (YString::Compare(word, words[j]) == 0)
        {
            return true;
        }
    }
    return false;
}

// The number of consecutive word pairs (a[i + k], b[j + k]) equal under CompareNoCase, from k = 0.
int RunLength(const YStringList& a, int i, const YStringList& b, int j)
{
    int length = 0;
    while (i + length < a.GetCount() && j + length < b.GetCount() &&
           YString::CompareNoCase(a[i + length], b[j + length]) == 0)
    {
        ++length;
    }
    return length;
}

void UpperCaseFirstLetter(YString& word)
{
    const char16_t first = word[0];
    if (first >= u'a' && first <= u'z')
    {
        word = YString(char16_t(first - 32)) + word.Mid(1);
    }
}
} // namespace

YString YStringList::Concatenate() const
{
    return Join(YString());
}

void YStringList::NormalizeWords(YStringList& list)
{
    int i = 0;
    while (i < list.GetCount())
    {
        YString& word = list[i];
        // Letters of every script stay, so that the comparisons that fold accents have them to fold.
        word.RemoveBlanks();
        word.ApplyFilter(YCharFilter::gWord);
        if (word.IsEmpty())
        {
            list.RemoveAt(i);
        }
        else if (i > 0 && word.IsNumber())
        {
            // A number belongs to the word before it: Band and 1 become "Band 1".
            YString& previous = list[i - 1];
            previous += u' ';
            previous += word;
            list.RemoveAt(i);
        }
        else
        {
            ++i;
        }
    }
}

int32_t YString::GetSimilarity(const YString& a, const YString& b)
{
    YStringList wordsA;
    YStringList wordsB;
    a.Split(u' ', wordsA);
    b.Split(u' ', wordsB);
    YStringList::NormalizeWords(wordsA);
    YStringList::NormalizeWords(wordsB);

    const int countA = wordsA.GetCount();
    const int countB = wordsB.GetCount();
    int found = 0;
    for (int i = 0; i < countA; ++i)
    {
        if (ContainsWord(wordsB, wordsA[i]))
        {
            ++found;
        }
    }
    if (found >= countA || found >= countB)
    {
        return kFullMatch;
    }

    // Each run of shared words adds its length squared, so words in the same order weigh more.
    int64_t score = 0;
    for (int i = 0; i < countA; ++i)
    {
        int j = 0;
        while (j < countB)
        {
            if (YString::CompareNoCase(wordsA[i], wordsB[j]) == 0)
            {
                const int64_t run = RunLength(wordsA, i, wordsB, j);
                score += run * run;
                j += int(run);
            }
            else
            {
                ++j;
            }
        }
    }
    // Huge word lists must not wrap around or pose as a full match.
    return score < kFullMatch ? int32_t(score) : kFullMatch - 1;
}

YString YString::Abbreviate(const YString& text, int length)
{
    if (text.GetLength() <= length)
    {
        return text;
    }
    YStringList words;
    text.SplitAtBlanks(words);
    int total = 0;
    int longest = 0;
    for (int i = 0; i < words.GetCount(); ++i)
    {
        YString& word = words[i];
        UpperCaseFirstLetter(word);
        total += word.GetLength();
        if (word.GetLength() > longest)
        {
            longest = word.GetLength();
        }
    }
    if (total <= length)
    {
        return words.Concatenate();
    }

    // One shortening pass only: every word loses at least one character, and the result may still be
    // longer than asked.
    const int cut = longest - 1;
    YString result;
    for (int i = 0; i < words.GetCount(); ++i)
    {
        result += words[i].Mid(0, cut >= 2 ? cut : 2);
    }
    return cut >= 2 ? result : result.Mid(0, cut);
}

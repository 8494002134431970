#include "checks/GivenEntries.h"

#include "dictionary/LoadedWords.h"
#include "dictionary/WordList.h"
#include "files/Puzzle.h"

namespace quill {

std::vector<GivenEntry> GivenEntriesToName(const Grid& g, const WordLookup& listed)
{
    std::vector<GivenEntry> named;
    for (const Entry& e : Entries(g)) {
        bool given = true;
        for (int i = 0; i < e.Length && given; ++i)
            given = g.IsFixed(e.X + (e.Across ? i : 0), e.Y + (e.Across ? 0 : i));
        if (!given)
            continue;
        const std::string answer = SpelledAnswer(g, e);
        const bool inLists = listed && listed(answer);
        if (inLists && e.Length > 2)
            continue;
        named.push_back({e.Number, e.Across, e.X, e.Y, e.Length, answer, inLists});
    }
    return named;
}

std::string DescribeGivenEntries(const std::vector<GivenEntry>& entries)
{
    std::string unlisted, pairs;
    for (const GivenEntry& e : entries) {
        std::string& line = e.Listed ? pairs : unlisted;
        line += (line.empty() ? "" : ", ") + e.Answer + " (" + std::to_string(e.Number)
                + (e.Across ? " Across)" : " Down)");
    }
    std::string text;
    if (!unlisted.empty())
        text += "Not in the word lists: " + unlisted;
    if (!pairs.empty())
        text += (text.empty() ? "" : "\n") + std::string("Two letters only: ") + pairs;
    return text;
}

WordLookup LoadedWordLookup(const LoadedWords& words)
{
    // The lists hold words past the pool's size limit; the pool holds words
    // added to it directly.
    return [&words](std::string_view word) {
        return words.Lists.ScoreOf(word) >= 0
               || words.Patterns().Find(reinterpret_cast<const std::uint8_t*>(word.data()),
                                         static_cast<int>(word.size()))
               >= 0;
    };
}

} // namespace quill

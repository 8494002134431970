// Clues drafted from definitions: inflection notes give way to the base
// word's gloss, a gloss that gives the answer away gives no clue, long
// glosses are cut at a clause; and over every bundled list, no draft holds
// its answer.
#include "dictionary/DefinitionClue.h"
#include "dictionary/DictionaryPath.h"
#include "dictionary/WordList.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <unordered_map>

using namespace quill;

namespace {

TEST(DefinitionClue, DraftsHelpWithoutGivingTheAnswerAway)
{
    const std::map<std::string, std::string> bases = {
        {"EVEN", "divisible by two"}, {"GO", "form of went"}, {"DO", "engage in"}};
    const std::string longGloss =
        "a large heavy motor vehicle designed to carry goods which usually has six or more wheels and a closed body";
    const struct {
        const char* answer;
        std::string definition;
        std::string clue;
    } cases[] = {
        {"ORES", "plural of ore: a mineral that contains metal", "a mineral that contains metal"},
        {"DID", "form of do: engage in", "engage in"},
        {"EVENEST", "superlative of even", "divisible by two"},  // the base's gloss
        {"ODDEST", "superlative of odd", ""},                    // no base gloss to fall back on
        {"WENT", "past tense of go", ""},                        // nor one that is a note itself
        {"BEST", "(superlative of 'good') having the most positive qualities", "having the most positive qualities"},
        {"MR", "a form of address for a man", "a form of address for a man"},
        {"DEMOCRACY", "form of government in which the people rule", "form of government in which the people rule"},
        // The answer, a form of it, its stem, or the answer over words.
        {"AN", "an associate degree in nursing", ""},
        {"ORE", "rock with ores in it", ""},
        {"USER", "a person who makes use of a thing", ""},
        {"LINEMAN", "a person who installs telephone lines", ""},
        {"ELECTRIC", "of or relating to electricity", ""},
        {"HOTDOG", "a hot dog in a bun", ""},
        {"ORES", "plural of ore: the ore of a mine", ""},
        // Near misses stay.
        {"IS", "form of be: have the quality of being", "have the quality of being"},
        {"PART", "something less than the whole of a particular thing", "something less than the whole of a particular thing"},
        {"ANT", "social insect living in organized colonies", "social insect living in organized colonies"},
        // Long glosses: cut where a clause begins, or whole.
        {"LORRY", longGloss, "a large heavy motor vehicle designed to carry goods\xE2\x80\xA6"},
        {"TRUCK", std::string(90, 'x'), std::string(90, 'x')},
        {"US", "North American republic\xE2\x80\xA6", "North American republic\xE2\x80\xA6"},
        {"QI", "", ""},
    };
    const DefinitionLookup lookup = [&bases](std::string_view w) -> std::string_view {
        const auto it = bases.find(std::string(w));
        return it == bases.end() ? std::string_view() : std::string_view(it->second);
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClueFromDefinition(c.answer, c.definition, lookup), c.clue) << c.answer << ": " << c.definition;
}

// True when the clue holds the word as a word of its own, whatever the case.
bool HoldsWord(const std::string& clue, const std::string& word)
{
    std::string token;
    for (const char c : clue + " ") {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            token += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        } else {
            if (token == word)
                return true;
            token.clear();
        }
    }
    return false;
}

// Every entry of every bundled list, with the list's own definitions for
// the base words of inflections.
TEST(DefinitionClue, NoDraftFromABundledListHoldsItsAnswer)
{
    for (const std::string& name : BundledWordLists()) {
        WordList list;
        list.Load(std::string(QUILL_SOURCE_DIR) + "/" + name);
        ASSERT_GT(list.Size(), 0) << name;
        std::unordered_map<std::string_view, std::string_view> definitions;
        for (std::int32_t i = 0; i < list.Size(); ++i)
            if (list.HasDefinition(i))
                definitions.emplace(list.Word(i), list.Definition(i));
        const DefinitionLookup lookup = [&definitions](std::string_view w) {
            const auto it = definitions.find(w);
            return it == definitions.end() ? std::string_view() : it->second;
        };
        int drafted = 0;
        for (std::int32_t i = 0; i < list.Size(); ++i) {
            if (!list.HasDefinition(i))
                continue;
            const std::string word(list.Word(i));
            const std::string clue = ClueFromDefinition(word, list.Definition(i), lookup);
            if (clue.empty())
                continue;
            ++drafted;
            ASSERT_FALSE(HoldsWord(clue, word)) << name << ": " << word << ": " << clue;
            ASSERT_FALSE(GivesAnswerAway(word, clue)) << name << ": " << word << ": " << clue;
            for (const char* note : {"plural of ", "form of ", "past tense of ", "present participle of ",
                                     "comparative of ", "superlative of "})
                ASSERT_FALSE(clue.rfind(note, 0) == 0 && clue.find(':') != std::string::npos)
                    << name << ": " << word << ": " << clue;
            ASSERT_LE(clue.size(), 400u) << name << ": " << word;
        }
        // Most words keep a clue: the checks must not throw every gloss away.
        EXPECT_GT(drafted, static_cast<int>(definitions.size()) / 2) << name;
    }
}

} // namespace

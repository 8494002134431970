// Clues drafted from the dictionary's definitions. A definition can give
// the answer away ("plural of ore: ..." for ORES, a gloss that holds the
// word itself), so a draft never holds the answer or its stem: an
// inflection's note is dropped for its base word's gloss, and a gloss that
// still gives the answer away yields no clue at all. A long gloss is cut
// where a clause begins, the cut marked with an ellipsis.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace quill {

// Clues longer than this are cut at a clause when one begins early enough.
constexpr std::size_t MaxDraftClueChars = 80;
inline constexpr char Ellipsis[] = "\xE2\x80\xA6";  // "…" in UTF-8

// The definition of a word of capital letters; empty when there is none.
using DefinitionLookup = std::function<std::string_view(std::string_view)>;

// The clue to draft for answer (capital letters) from its definition; the
// base word of an inflection is looked up through definitionOf when the
// definition gives no gloss of its own. Empty when nothing fit remains.
std::string ClueFromDefinition(std::string_view answer, std::string_view definition,
                               const DefinitionLookup& definitionOf);

// As above, the definition looked up too; empty without a lookup.
std::string DraftClue(std::string_view answer, const DefinitionLookup& definitionOf);

// True when text holds the answer as a word or a run of words (HOT DOG for
// HOTDOG), a form of it (ores for ORE), or its stem (lines for LINEMAN).
bool GivesAnswerAway(std::string_view answer, std::string_view text);

} // namespace quill

#include "dictionary/DefinitionClue.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "dictionary/Definitions.h"

namespace quill {

namespace {

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix)
{
    if (s.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (Upper(s[i]) != Upper(prefix[i]))
            return false;
    return true;
}

bool EndsWith(std::string_view s, std::string_view tail)
{
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

struct Token {
    std::string Word;  // capital letters
    std::size_t At;    // its first letter in the squashed text
};

// The runs of letters of text, in capitals.
std::vector<Token> Tokens(std::string_view text, std::string& squashed)
{
    std::vector<Token> tokens;
    bool inWord = false;
    for (const char c : text) {
        if (!IsLetter(c)) {
            inWord = false;
            continue;
        }
        if (!inWord)
            tokens.push_back({{}, squashed.size()});
        inWord = true;
        tokens.back().Word += Upper(c);
        squashed += Upper(c);
    }
    return tokens;
}

// The word and what it reads as without an ending of inflection or
// derivation (LINES: LINE; CARRIED: CARRY; STOPPING: STOP), three letters
// at least.
std::vector<std::string> Stems(const std::string& w)
{
    std::vector<std::string> stems = {w};
    if (w.size() < 4)
        return stems;
    auto add = [&stems](std::string s) {
        if (s.size() >= 3 && std::find(stems.begin(), stems.end(), s) == stems.end())
            stems.push_back(std::move(s));
    };
    auto cut = [&w](std::size_t n) { return w.substr(0, w.size() - n); };
    // A doubled last consonant is undone too (STOPP: STOP).
    auto addWithE = [&add](const std::string& s) {
        add(s);
        add(s + "E");
        if (s.size() >= 2 && s[s.size() - 1] == s[s.size() - 2])
            add(s.substr(0, s.size() - 1));
    };
    if (EndsWith(w, "IES") || EndsWith(w, "IED") || EndsWith(w, "IER"))
        add(cut(3) + "Y");
    if (EndsWith(w, "IEST"))
        add(cut(4) + "Y");
    if (EndsWith(w, "MEN"))
        add(cut(3) + "MAN");
    if (EndsWith(w, "S") && !EndsWith(w, "SS"))
        add(cut(1));
    if (EndsWith(w, "ES"))
        add(cut(2));
    if (EndsWith(w, "ED") || EndsWith(w, "ER"))
        addWithE(cut(2));
    if (EndsWith(w, "ING") || EndsWith(w, "EST"))
        addWithE(cut(3));
    if (EndsWith(w, "LY"))
        add(cut(2));
    return stems;
}

// Inflection notes as the bundled list writes them: "plural of ore: ...",
// "(superlative of 'good') ...".
constexpr std::string_view InflectionLabels[] = {
    "plural of ",      "form of ",        "past tense of ", "present participle of ", "past participle of ",
    "comparative of ", "superlative of ", "past of ",       "third person singular of "};

struct Inflection {
    std::string Base;       // capital letters; empty when the text is no inflection note
    std::string_view Rest;  // the gloss after the note, maybe empty
};

Inflection ReadInflection(std::string_view text)
{
    const bool paren = !text.empty() && text.front() == '(';
    std::string_view s = paren ? text.substr(1) : text;
    for (const std::string_view label : InflectionLabels) {
        if (!StartsWithNoCase(s, label))
            continue;
        std::string_view after = s.substr(label.size());
        const bool quoted = !after.empty() && after.front() == '\'';
        if (quoted)
            after.remove_prefix(1);
        std::string base;
        std::size_t i = 0;
        while (i < after.size() && (IsLetter(after[i]) || after[i] == '-' || (!quoted && after[i] == '\'')))
            base += Upper(after[i++]);
        if (quoted && i < after.size() && after[i] == '\'')
            ++i;
        after = after.substr(i);
        std::string squashed;
        for (const char c : base)
            if (IsLetter(c))
                squashed += c;
        if (squashed.empty())
            return {};
        // The note is the whole text, or ends at its colon (or bracket): "form
        // of government in which..." is a gloss, not a note.
        if (paren) {
            if (after.empty() || after.front() != ')')
                return {};
            return {squashed, Trim(after.substr(1))};
        }
        if (after.empty())
            return {squashed, {}};
        if (after.front() == ':')
            return {squashed, Trim(after.substr(1))};
        return {};
    }
    return {};
}

// Words before which a qualifying phrase or clause begins.
constexpr std::string_view ClauseWords[] = {"especially", "usually", "often",    "typically",  "chiefly",
                                            "mostly",     "that",    "which",    "who",        "whose",
                                            "where",      "when",    "consisting", "containing", "having",
                                            "used",       "with",    "by",       "from"};
// Words a cut text must not end on.
constexpr std::string_view StopTail[] = {"a",  "an", "and",  "as",  "at", "by",  "for",  "from", "in",    "into",
                                         "of", "on", "or",   "than", "that", "the", "to", "with", "which", "who"};
constexpr std::size_t MinCut = 20;

// The text whole, or when it is long, cut where a clause begins before the
// limit and marked "…"; a text without such a place stays whole.
std::string CutAtClause(std::string_view text)
{
    if (text.size() <= MaxDraftClueChars)
        return std::string(text);
    std::size_t cut = 0;
    for (std::size_t i = MinCut; i <= MaxDraftClueChars && i + 1 < text.size(); ++i) {
        if (text[i] == ' ' && text[i + 1] == '(')
            cut = i;
        else if ((text[i] == ',' || text[i] == ';' || text[i] == ':') && text[i + 1] == ' ')
            cut = i;
        else if (text[i] == ' ')
            for (const std::string_view w : ClauseWords)
                if (text.substr(i + 1, w.size()) == w && i + 1 + w.size() < text.size()
                    && text[i + 1 + w.size()] == ' ')
                    cut = i;
    }
    if (cut == 0)
        return std::string(text);
    std::string_view kept = text.substr(0, cut);
    for (bool again = true; again;) {
        again = false;
        const std::size_t space = kept.rfind(' ');
        if (space == std::string_view::npos)
            break;
        const std::string_view last = kept.substr(space + 1);
        for (const std::string_view stop : StopTail)
            if (last == stop) {
                kept = kept.substr(0, space);
                again = true;
                break;
            }
    }
    while (!kept.empty() && std::string_view(" ,;:(-").find(kept.back()) != std::string_view::npos)
        kept.remove_suffix(1);
    return std::string(kept) + Ellipsis;
}

} // namespace

bool GivesAnswerAway(std::string_view answer, std::string_view text)
{
    std::string squashedAnswer;
    const std::vector<Token> answerTokens = Tokens(answer, squashedAnswer);
    if (squashedAnswer.empty())
        return false;
    std::string squashed;
    const std::vector<Token> tokens = Tokens(text, squashed);
    const std::vector<std::string> answerStems = Stems(squashedAnswer);
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        // The answer spelt over words from here (HOT DOG for HOTDOG).
        if (squashed.compare(tokens[i].At, squashedAnswer.size(), squashedAnswer) == 0) {
            const std::size_t end = tokens[i].At + squashedAnswer.size();
            for (std::size_t j = i; j < tokens.size() && tokens[j].At + tokens[j].Word.size() <= end; ++j)
                if (tokens[j].At + tokens[j].Word.size() == end)
                    return true;
        }
        const std::string& t = tokens[i].Word;
        for (const std::string& ts : Stems(t)) {
            // A form of the answer, or of its stem.
            if (std::find(answerStems.begin(), answerStems.end(), ts) != answerStems.end())
                return true;
            // The word's stem begins the answer and is most of it (LINE: LINEMAN).
            if (ts.size() >= 4 && 2 * ts.size() >= squashedAnswer.size()
                && squashedAnswer.compare(0, ts.size(), ts) == 0)
                return true;
        }
        // The answer's stem begins the word (ELECTRIC: electrical).
        for (const std::string& as : answerStems)
            if (as.size() >= 5 && t.size() > as.size() && t.compare(0, as.size(), as) == 0)
                return true;
    }
    return false;
}

std::string ClueFromDefinition(std::string_view answer, std::string_view definition,
                               const DefinitionLookup& definitionOf)
{
    std::string_view gloss = Trim(definition);
    const Inflection note = ReadInflection(gloss);
    if (!note.Base.empty()) {
        gloss = note.Rest;
        // "superlative of even" says nothing of its own: the base's gloss.
        if (gloss.empty() && definitionOf) {
            const std::string_view base = Trim(definitionOf(note.Base));
            const Inflection again = ReadInflection(base);
            gloss = again.Base.empty() ? base : again.Rest;
        }
    }
    std::string clue = CutAtClause(gloss);
    if (clue.empty() || GivesAnswerAway(answer, clue) || (!note.Base.empty() && GivesAnswerAway(note.Base, clue))
        || !ReadInflection(clue).Base.empty())
        return {};
    return clue;
}

std::string DraftClue(std::string_view answer, const DefinitionLookup& definitionOf)
{
    return definitionOf ? ClueFromDefinition(answer, definitionOf(answer), definitionOf) : std::string();
}

} // namespace quill

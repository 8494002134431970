#!/usr/bin/env python3
"""Builds the bundled dic.txt: "WORD / short definition" lines, CR LF ends.

Needs the Debian packages wamerican (/usr/share/dict/american-english) and
wordnet-base (/usr/share/wordnet).

    python3 tools/make_dic.py > dic.txt
    python3 tools/make_dic.py dic.txt

Words are the lowercase, letters-only entries of the word list (capitalised
entries are proper nouns, and possessives carry an apostrophe), 2 to 15
letters, that WordNet defines either as a lemma or as an inflection of one
(plural, verb form, comparative). The most used ones are kept, ranked by
WordNet's sense tag counts; among words without counts, those WordNet lists
in their own right come first, then the ones with more senses. Every glossed
word of 2 to 4 letters is kept, since a filler needs short words most. The
result fits the program's fixed dictionary: at most 50,000 words and 500,000
pool bytes (a byte per letter plus one per word). The output depends only on
the two packages' files: the same input gives the same bytes.
"""

import re
import sys

WORDLIST = "/usr/share/dict/american-english"
WORDNET = "/usr/share/wordnet"

MAX_WORDS = 50000
MAX_POOL_BYTES = 500000
MIN_LEN, MAX_LEN = 2, 15
ALWAYS_KEEP_LEN = 4          # every glossed word up to this length goes in
MAX_DEF_LEN = 60

POS_FILES = {"n": "noun", "v": "verb", "a": "adj", "r": "adv"}
POS_ORDER = "nvar"
SS_TYPE_POS = {"1": "n", "2": "v", "3": "a", "4": "r", "5": "a"}

# Inflection rules of WordNet's own morphology: (suffix, replacement, label).
RULES = {
    "n": [("ses", "s", "plural"), ("xes", "x", "plural"), ("zes", "z", "plural"),
          ("ches", "ch", "plural"), ("shes", "sh", "plural"), ("men", "man", "plural"),
          ("ies", "y", "plural"), ("s", "", "plural")],
    "v": [("ies", "y", "form"), ("es", "e", "form"), ("es", "", "form"), ("s", "", "form"),
          ("ed", "e", "past tense"), ("ed", "", "past tense"), ("ing", "e", "present participle"),
          ("ing", "", "present participle")],
    "a": [("er", "", "comparative"), ("er", "e", "comparative"),
          ("est", "", "superlative"), ("est", "e", "superlative")],
    "r": [],
}

# Slurs and obscenities have no place in a grid. A word with such a sense
# stays when its other senses are in wider use; slurs need clear use.
OFFENSIVE = re.compile(
    r"\((offensive|vulgar|obscene)\)|\bvulgar slang\b|"
    r"\b(offensive|vulgar|obscene|derogatory|disparaging|insulting) "
    r"(term|terms|name|names|slang|words)\b")
SLUR = re.compile(r"ethnic slur")
OFFENSIVE_WORDS = {"asshole", "bullshit", "cocksucker", "cunt", "fag", "faggot", "fuck",
                   "fucker", "motherfucker", "nigga", "nigger", "shit", "twat"}
MIN_SLUR_CLEAN_COUNT = 3

BREAK_BEFORE = re.compile(
    r" (?=(especially|usually|often|typically|chiefly|mostly|that|which|who|whose|"
    r"where|when|consisting|containing|having|used|with|by|from) )")
MIN_CUT = 20
STOP_TAIL = {"a", "an", "and", "as", "at", "by", "for", "from", "in", "into", "of",
             "on", "or", "than", "that", "the", "to", "with", "which", "who"}


def flagged(gloss):
    definition = gloss.split(";")[0]
    return bool(SLUR.search(definition) or OFFENSIVE.search(definition))


def read_wordlist():
    words = set()
    with open(WORDLIST, encoding="utf-8", errors="replace") as f:
        for line in f:
            w = line.strip()
            if re.fullmatch(r"[a-z]+", w):
                words.add(w)
    return words


def read_index():
    """lemma -> pos -> list of synset offsets in sense order."""
    index = {}
    for pos, name in POS_FILES.items():
        with open(f"{WORDNET}/index.{name}", encoding="latin-1") as f:
            for line in f:
                if line.startswith(" "):
                    continue
                parts = line.split()
                lemma, synset_cnt, p_cnt = parts[0], int(parts[2]), int(parts[3])
                offsets = parts[4 + p_cnt + 2:]
                assert len(offsets) == synset_cnt, lemma
                index.setdefault(lemma, {})[pos] = offsets
    return index


def read_counts():
    """(lemma, pos, sense number) -> tag count."""
    counts = {}
    with open(f"{WORDNET}/cntlist.rev", encoding="latin-1") as f:
        for line in f:
            key, sense, tags = line.split()
            lemma, rest = key.split("%", 1)
            pos = SS_TYPE_POS[rest[0]]
            k = (lemma, pos, int(sense))
            counts[k] = counts.get(k, 0) + int(tags)
    return counts


def read_synsets():
    """(pos, offset) -> (set of lowercase-spelled lemmas, gloss)."""
    synsets = {}
    for pos, name in POS_FILES.items():
        with open(f"{WORDNET}/data.{name}", encoding="latin-1") as f:
            for line in f:
                if line.startswith(" "):
                    continue
                head, _, gloss = line.partition(" | ")
                parts = head.split()
                w_cnt = int(parts[3], 16)
                lower = set()
                for i in range(w_cnt):
                    w = re.sub(r"\(.*\)$", "", parts[4 + 2 * i])
                    if w == w.lower():
                        lower.add(w)
                synsets[(pos, parts[0])] = (lower, gloss.strip())
    return synsets


def read_exceptions():
    """pos -> inflected form -> list of bases."""
    exc = {}
    for pos, name in POS_FILES.items():
        table = {}
        with open(f"{WORDNET}/{name}.exc", encoding="latin-1") as f:
            for line in f:
                parts = line.split()
                if len(parts) >= 2:
                    table[parts[0]] = [b for b in parts[1:] if b != parts[0]]
        exc[pos] = table
    return exc


def short_definition(gloss):
    text = gloss.split(";")[0].strip()
    text = "".join(c for c in text if " " <= c <= "~")
    text = re.sub(r"\s+", " ", text).replace("`", "'")
    while " / " in text:
        text = text.replace(" / ", "/")
    if len(text) > MAX_DEF_LEN:
        text = shorten(text)
    text = text.rstrip(" ,;:(-")
    if text.count("(") > text.count(")"):
        text = text[:text.rfind("(")].rstrip(" ,;:-")
    return text


def shorten(text):
    """Cuts a long definition where a qualifying phrase or clause begins,
    else at a word break, so that what is left still reads as a whole."""
    window = text[:MAX_DEF_LEN + 1]
    cuts = [m.start() for m in BREAK_BEFORE.finditer(window)]
    cuts += [i for i in (window.rfind(", "), window.rfind(": "), window.rfind(" (")) if i >= 0]
    cuts = [i for i in cuts if i >= MIN_CUT]
    text = window[:max(cuts)] if cuts else window[:window.rfind(" ")]
    words = text.split(" ")
    while len(words) > 1 and words[-1].lower().strip(",:(") in STOP_TAIL:
        words.pop()
    return " ".join(words)


class WordNet:
    def __init__(self):
        self.index = read_index()
        self.counts = read_counts()
        self.synsets = read_synsets()
        self.exc = read_exceptions()

    def senses(self, lemma, pos):
        """Senses in which lemma is a common word, not a name: (number, gloss, count)."""
        out = []
        for i, off in enumerate(self.index.get(lemma, {}).get(pos, []), 1):
            lower, gloss = self.synsets[(pos, off)]
            if lemma in lower:
                out.append((i, gloss, self.counts.get((lemma, pos, i), 0)))
        return out

    def offensive(self, lemma):
        if lemma in OFFENSIVE_WORDS:
            return True
        slur, flagged_any, bad, clean = False, False, 0, 0
        for pos in POS_ORDER:
            for _, gloss, count in self.senses(lemma, pos):
                if SLUR.search(gloss.split(";")[0]):
                    slur = flagged_any = True
                    bad += count
                elif flagged(gloss):
                    flagged_any = True
                    bad += count
                else:
                    clean += count
        if slur and clean < MIN_SLUR_CLEAN_COUNT:
            return True
        return flagged_any and clean < bad

    def best_pos(self, lemma, allowed=POS_ORDER):
        """The most used part of speech: (pos, first gloss, count, senses).
        The gloss is that of the first sense fit to print."""
        best = None
        for rank, pos in enumerate(allowed):
            s = self.senses(lemma, pos)
            clean = [g for _, g, _ in s if not flagged(g)]
            if not clean:
                continue
            count = sum(c for _, _, c in s)
            key = (-count, -len(s), rank)
            if best is None or key < best[0]:
                best = (key, pos, clean[0], count, len(s))
        return None if best is None else best[1:]


def exc_label(pos, word):
    if pos == "n":
        return "plural"
    if pos in "ar" and word.endswith("er"):
        return "comparative"
    if pos in "ar" and word.endswith("est"):
        return "superlative"
    return "form"


def inflections(word, wn, wordlist):
    """(pos, base, label) readings of word as an inflected form."""
    found = []
    for pos in POS_ORDER:
        for base in wn.exc[pos].get(word, []):
            found.append((pos, base, exc_label(pos, word)))
    if found:
        return found
    for pos in POS_ORDER:
        for suffix, repl, label in RULES[pos]:
            if word.endswith(suffix) and len(word) > len(suffix):
                base = word[: -len(suffix)] + repl
                # The base must be a real word in its own right.
                if len(base) >= 3 and base in wordlist:
                    found.append((pos, base, label))
    return found


def candidates(wn, wordlist):
    """word -> (count, senses, is_inflection, definition)."""
    out = {}
    for word in sorted(wordlist):
        if not MIN_LEN <= len(word) <= MAX_LEN:
            continue
        best = wn.best_pos(word)
        if best is not None:
            if wn.offensive(word):
                continue
            _, gloss, count, nsenses = best
            definition = short_definition(gloss)
            if definition:
                out[word] = (count, nsenses, 0, definition)
            continue
        choice = None
        for pos, base, label in inflections(word, wn, wordlist):
            b = wn.best_pos(base, pos)
            if b is None or wn.offensive(base):
                continue
            _, gloss, count, nsenses = b
            key = (-count, -nsenses, POS_ORDER.index(pos), base)
            if choice is None or key < choice[0]:
                choice = (key, count, nsenses, f"{label} of {base}: {short_definition(gloss)}")
        if choice is not None:
            _, count, nsenses, definition = choice
            out[word] = (count, nsenses, 1, definition)
    return out


def select(cands):
    def rank(w):
        count, nsenses, inflected, _ = cands[w]
        # Without counts, a word WordNet lists in its own right comes first.
        return (-count, inflected if count == 0 else 0, -nsenses, inflected, len(w), w)

    chosen, pool = set(), 0
    for w in sorted(cands, key=rank):
        if len(w) <= ALWAYS_KEEP_LEN:
            chosen.add(w)
            pool += len(w) + 1
    for w in sorted(cands, key=rank):
        if len(chosen) >= MAX_WORDS:
            break
        if w in chosen or pool + len(w) + 1 > MAX_POOL_BYTES:
            continue
        chosen.add(w)
        pool += len(w) + 1
    return sorted(chosen)


def main():
    wn = WordNet()
    cands = candidates(wn, read_wordlist())
    words = select(cands)
    assert len(words) <= MAX_WORDS
    assert sum(len(w) + 1 for w in words) <= MAX_POOL_BYTES
    lines = []
    for w in words:
        definition = cands[w][3]
        assert " / " not in definition and definition.isascii()
        lines.append(f"{w.upper()} / {definition}\r\n")
    data = "".join(lines).encode("ascii")
    if len(sys.argv) > 1:
        with open(sys.argv[1], "wb") as f:
            f.write(data)
    else:
        sys.stdout.buffer.write(data)


if __name__ == "__main__":
    main()

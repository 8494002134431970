#!/usr/bin/env python3
"""Builds the bundled dic.txt: "WORD / short definition" lines, CR LF ends.

Needs the Debian packages wamerican-small, wamerican, wamerican-large and
wamerican-huge (/usr/share/dict/american-english*), and wordnet-base
(/usr/share/wordnet). Only this script needs them, not the build:

    sudo apt-get install wamerican-small wamerican wamerican-large \\
        wamerican-huge wordnet-base
    python3 tools/make_dic.py dic.txt      # or: > dic.txt

The per-length counts go to stderr.

Which words. The four word lists are size tiers of one word collection:
small holds the commonest words, each larger list adds rarer ones. A word's
tier, the smallest list it is in (in any capitalisation), is its commonness.
Entries of letters only count: lowercase words, and also names (Paris,
Nile, Amy) and abbreviations (TV, FBI, Ariz), uppercased; entries with
apostrophes or accents do not. The program holds at most 50,000 words and
500,000 pool bytes; the word count binds first. A filler needs short words
most, so LENGTHS below takes every word of 2 to 6 letters from the small
and medium lists, more 3- to 5-letter words from the rarer lists, and
shares the rest among 7 to 15 letters, the commonest of each length.
Names and abbreviations from the large list on, and any word from the huge
list, go in only when WordNet knows them.

Order. Words are grouped by length, 2 to 15 letters, commonest first within
a length: by tier, then ordinary words before names and abbreviations of the
same tier, then by WordNet's sense tag counts (an inflection takes its
base's, halved for a regular form), then words WordNet knows before those
it does not, then alphabetically.

Left out:
- Roman numerals (II, XIV, LXX, MCM, CIV): a valid numeral is dropped
  unless WordNet gives it a sense other than a number, so MIX, MI, CD, DC,
  MD, XI, CC, MM, IV (intravenous) and DIX (a name) stay, defined by that
  sense, while XL and LV, which WordNet knows only as numbers, go.
- slurs and obscenities: a word is dropped when WordNet marks its senses
  offensive, vulgar or obscene and its clean senses are in less use, or when
  it is a slur without clear other use, or is on OFFENSIVE_WORDS; an
  inflection of such a word goes with it.

Definitions. A word keeps WordNet's first gloss of its most used part of
speech (for a name or an abbreviation, of its capitalised senses first),
whole or cut where a clause begins, the cut marked with an ellipsis (the
file is UTF-8 for it); an inflection reads "plural of X: ...". A word
WordNet does not know has an empty definition: the line is "WORD / ".

The output depends only on the packages' files: the same input gives the
same bytes.
"""

import re
import sys

WORDLISTS = [  # commonest first
    "/usr/share/dict/american-english-small",   # wamerican-small
    "/usr/share/dict/american-english",         # wamerican
    "/usr/share/dict/american-english-large",   # wamerican-large
    "/usr/share/dict/american-english-huge",    # wamerican-huge
]
WORDNET = "/usr/share/wordnet"

MAX_WORDS = 50000
MAX_POOL_BYTES = 500000
MIN_LEN, MAX_LEN = 2, 15
MAX_DEF_LEN = 80  # as the program cuts the clues it drafts

NAME = "name"    # class of names and abbreviations, after ordinary words
WORD = "word"

# What each length takes: (rarest tier, most words). Short words decide
# whether a dense grid fills at all, so every common one goes in; the rest
# of the 50,000 is shared among the longer lengths, the commonest first.
LENGTHS = {
    2: (1, None), 3: (3, None), 4: (3, None), 5: (2, None), 6: (1, None),
    7: (1, 6000), 8: (1, 5400), 9: (1, 4200), 10: (1, 3400), 11: (1, 2500),
    12: (2, 1800), 13: (2, 1400), 14: (2, 1000), 15: (2, 750),
}
# From these tiers on a word needs a WordNet sense: the rarer lists hold
# many names, abbreviations and dialect words that no solver would know.
NEEDS_SENSE_FROM_TIER = {NAME: 2, WORD: 3}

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
# stays when its other senses are in wider use; slurs need clear use. The
# word lists hold a few that WordNet does not know: those are named here.
OFFENSIVE = re.compile(
    r"\((offensive|vulgar|obscene|derogatory)\b|\bvulgar slang\b|"
    r"\b(offensive|vulgar|obscene|derogatory|disparaging|insulting) "
    r"(term|terms|name|names|slang|words)\b")
SLUR = re.compile(r"ethnic slur")
# WordNet files such senses under usage domains: these, found by name (its
# "disparagement" takes in too much, the American Indian among it).
SLUR_DOMAIN = "ethnic_slur"
OFFENSIVE_DOMAINS = {"ethnic_slur", "obscenity"}
OFFENSIVE_WORDS = {"abo", "arsehole", "asshole", "bitch", "bitchy", "bullshit", "chink",
                   "cocksucker", "cunt", "dago", "dyke", "fag", "faggot", "fuck", "fucker",
                   "gook", "gyp", "honkie", "honky", "jap", "jizz", "kike", "milf",
                   "motherfucker", "negro", "nigga", "nigger", "niggaz", "ofay", "paki",
                   "piss", "pissed", "raghead", "shit", "spic", "squaw", "tits", "twat",
                   "wank", "wanker", "wetback", "whore", "wop"}
# Never harmless, wherever they stand in a word (bullshitter), except in
# the few words named after them.
OFFENSIVE_PARTS = ("fuck", "cunt", "shit")
HARMLESS = {"cushite", "cushitic", "mishit", "mishits", "mishitting", "peshitta", "yamashita"}
MIN_SLUR_CLEAN_COUNT = 3

ROMAN = re.compile(r"M{0,4}(CM|CD|D?C{0,3})(XC|XL|L?X{0,3})(IX|IV|V?I{0,3})")

BREAK_BEFORE = re.compile(
    r" (?=(especially|usually|often|typically|chiefly|mostly|that|which|who|whose|"
    r"where|when|consisting|containing|having|used|with|by|from) )")
MIN_CUT = 20
ELLIPSIS = "\u2026"  # marks a definition cut short
STOP_TAIL = {"a", "an", "and", "as", "at", "by", "for", "from", "in", "into", "of",
             "on", "or", "than", "that", "the", "to", "with", "which", "who"}


def flagged(gloss, domains=()):
    definition = gloss.split(";")[0]
    return bool(SLUR.search(definition) or OFFENSIVE.search(definition)
                or OFFENSIVE_DOMAINS.intersection(domains))


def slur(gloss, domains):
    return bool(SLUR.search(gloss.split(";")[0]) or SLUR_DOMAIN in domains)


class Entry:
    """A word of the lists, uppercased, with its commonest spellings."""

    def __init__(self):
        self.tier = None       # smallest list holding any spelling
        self.lower_tier = None  # smallest list holding the lowercase spelling

    @property
    def kind(self):
        return WORD if self.lower_tier == self.tier else NAME


def read_wordlists():
    """UPPER -> Entry, for entries of letters only."""
    entries = {}
    for tier, path in enumerate(WORDLISTS):
        with open(path, encoding="utf-8") as f:
            for line in f:
                w = line.rstrip("\n")
                if not re.fullmatch(r"[A-Za-z]+", w) or not MIN_LEN <= len(w) <= MAX_LEN:
                    continue
                e = entries.setdefault(w.upper(), Entry())
                if e.tier is None:
                    e.tier = tier
                if w == w.lower() and e.lower_tier is None:
                    e.lower_tier = tier
    return entries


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
    """(pos, offset) -> (list of member spellings, gloss, usage domains)."""
    synsets = {}
    for pos, name in POS_FILES.items():
        with open(f"{WORDNET}/data.{name}", encoding="latin-1") as f:
            for line in f:
                if line.startswith(" "):
                    continue
                head, _, gloss = line.partition(" | ")
                parts = head.split()
                w_cnt = int(parts[3], 16)
                members = [re.sub(r"\(.*\)$", "", parts[4 + 2 * i]) for i in range(w_cnt)]
                at = 4 + 2 * w_cnt
                pointers = [parts[at + 1 + 4 * i: at + 5 + 4 * i] for i in range(int(parts[at]))]
                domains = {(p[2], p[1]) for p in pointers if p[0] == ";u"}
                synsets[(pos, parts[0])] = (members, gloss.strip(), domains)
    # Usage domains by the name of their first member (ethnic_slur).
    for key, (members, gloss, domains) in synsets.items():
        names = {synsets[d][0][0].lower() for d in domains if d in synsets}
        synsets[key] = (members, gloss, names)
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
    cut = False
    if len(text) > MAX_DEF_LEN:
        text, cut = shorten(text)
    text = text.rstrip(" ,;:(-")
    if text.count("(") > text.count(")"):
        text = text[:text.rfind("(")].rstrip(" ,;:-")
    return text + ELLIPSIS if cut else text


def shorten(text):
    """Cuts a long definition where a qualifying phrase or clause begins, so
    that what is left still reads as a whole; the cut is marked with an
    ellipsis. Without such a place within twice the length it stays whole:
    a clue that stops mid-phrase helps no one. Returns (text, cut)."""
    for limit in (MAX_DEF_LEN, 2 * MAX_DEF_LEN):
        window = text[:limit + 1]
        cuts = [m.start() for m in BREAK_BEFORE.finditer(window)]
        cuts += [i for i in (window.rfind(", "), window.rfind(": "), window.rfind(" (")) if i >= 0]
        cuts = [i for i in cuts if i >= MIN_CUT]
        if not cuts:
            continue
        words = window[:max(cuts)].split(" ")
        while len(words) > 1 and words[-1].lower().strip(",:(") in STOP_TAIL:
            words.pop()
        return " ".join(words), True
    return text, False


def is_number_synset(members):
    return any(m.isdigit() for m in members)


class WordNet:
    def __init__(self):
        self.index = read_index()
        self.counts = read_counts()
        self.synsets = read_synsets()
        self.exc = read_exceptions()
        # pos -> base -> its irregular forms (men, has, made).
        self.irregular = {pos: {} for pos in POS_ORDER}
        for pos, table in self.exc.items():
            for form, bases in sorted(table.items()):
                for base in bases:
                    self.irregular[pos].setdefault(base, []).append(form)

    def senses(self, lemma, pos, kind=None):
        """Senses of lemma: (number, gloss, count, spelling, members, usage
        domains). kind
        WORD keeps those spelled in lowercase, NAME the capitalised ones."""
        out = []
        for i, off in enumerate(self.index.get(lemma, {}).get(pos, []), 1):
            members, gloss, domains = self.synsets[(pos, off)]
            spellings = [m for m in members if m.lower() == lemma]
            if kind == WORD:
                spellings = [m for m in spellings if m == lemma]
            elif kind == NAME:
                spellings = [m for m in spellings if m != lemma]
            if spellings:
                out.append((i, gloss, self.counts.get((lemma, pos, i), 0), spellings[0], members,
                            domains))
        return out

    def all_senses(self, lemma):
        for pos in POS_ORDER:
            yield from self.senses(lemma, pos)

    def known(self, lemma):
        return lemma in self.index

    def offensive(self, lemma):
        if lemma in OFFENSIVE_WORDS:
            return True
        if lemma not in HARMLESS and any(part in lemma for part in OFFENSIVE_PARTS):
            return True
        is_slur, flagged_any, bad, clean, clean_senses = False, False, 0, 0, 0
        for _, gloss, count, _, _, domains in self.all_senses(lemma):
            if slur(gloss, domains):
                is_slur = flagged_any = True
                bad += count
            elif flagged(gloss, domains):
                flagged_any = True
                bad += count
            else:
                clean += count
                clean_senses += 1
        if is_slur and clean < MIN_SLUR_CLEAN_COUNT:
            return True
        # A word with nothing but offensive senses would otherwise go in
        # with an empty definition.
        return flagged_any and (clean < bad or clean_senses == 0)

    def only_a_number(self, lemma):
        s = list(self.all_senses(lemma))
        return all(is_number_synset(members) for _, _, _, _, members, _ in s)

    def best_pos(self, lemma, kinds, allowed=POS_ORDER, numbers=True):
        """The most used part of speech among the senses of the first kind
        that has any: (first gloss fit to print, spelling, count, senses)."""
        for kind in kinds:
            best = None
            for rank, pos in enumerate(allowed):
                s = [x for x in self.senses(lemma, pos, kind) if numbers or not is_number_synset(x[4])]
                clean = [(g, sp) for _, g, _, sp, _, d in s if not flagged(g, d)]
                if not clean:
                    continue
                count = sum(c for _, _, c, _, _, _ in s)
                key = (-count, -len(s), rank)
                if best is None or key < best[0]:
                    best = (key, clean[0][0], clean[0][1], count, len(s))
            if best is not None:
                return best[1:]
        return None


def exc_label(pos, word):
    if pos == "n":
        return "plural"
    if pos in "ar" and word.endswith("er"):
        return "comparative"
    if pos in "ar" and word.endswith("est"):
        return "superlative"
    return "form"


def same_slot(label, form):
    """Whether an irregular form stands where a regular form of label would."""
    if label == "plural":
        return True
    if label == "form":
        return form.endswith("s")
    if label == "present participle":
        return form.endswith("ing")
    if label == "past tense":
        return not form.endswith(("s", "ing"))
    return form.endswith("er" if label == "comparative" else "est")


def inflections(word, wn, bases):
    """(pos, base, label, regular) readings of word as an inflected form."""
    found = []
    for pos in POS_ORDER:
        for base in wn.exc[pos].get(word, []):
            found.append((pos, base, exc_label(pos, word), False))
    if found:
        return found
    for pos in POS_ORDER:
        for suffix, repl, label in RULES[pos]:
            if word.endswith(suffix) and len(word) > len(suffix):
                base = word[: -len(suffix)] + repl
                # The base must be a real word in its own right, and not one
                # with an irregular form in this place (mans, haves).
                if len(base) < 2 or base not in bases:
                    continue
                if any(same_slot(label, f) for f in wn.irregular[pos].get(base, [])):
                    continue
                found.append((pos, base, label, True))
    return found


class Candidate:
    def __init__(self, word, entry):
        self.word = word              # uppercase
        self.tier = entry.tier
        self.kind = entry.kind
        self.count = 0
        self.senses = 0
        self.known = False            # WordNet has it, or its base
        self.inflected = False
        self.definition = ""

    def commonness(self):
        """Sort key, commonest first."""
        return (self.tier, self.kind == NAME, -self.count, not self.known,
                self.inflected, -self.senses, self.word)


def describe(c, wn, bases):
    """Fills in c's definition and counts; False when c is to be left out."""
    lemma = c.word.lower()
    kinds = (WORD, NAME) if c.kind == WORD else (NAME, WORD)
    roman = ROMAN.fullmatch(c.word) is not None
    if wn.offensive(lemma):
        return False
    if wn.known(lemma):
        if roman and wn.only_a_number(lemma):
            return False
        best = wn.best_pos(lemma, kinds, numbers=not roman)
        if best is not None:
            gloss, _, c.count, c.senses = best
            c.known = True
            c.definition = short_definition(gloss)
            return True
    if roman:
        return False  # nothing but a number, as far as anyone knows here
    choice = None
    readings = inflections(lemma, wn, bases)
    # A form of an offensive word goes with it, unless it also reads as a
    # form of a harmless one (spiced: spice, not spic).
    clean = [r for r in readings if not wn.offensive(r[1])]
    if readings and not clean:
        return False
    for pos, base, label, regular in clean:
        # An ordinary word is no plural of a name (ITS of IT).
        b = wn.best_pos(base, kinds[:1] if c.kind == WORD else kinds, pos)
        if b is None:
            continue
        gloss, spelling, count, nsenses = b
        # A regular form is seldom as common as its base; irregular ones
        # (was, men, got) are the common words themselves.
        if regular:
            count //= 2
        key = (-count, -nsenses, POS_ORDER.index(pos), base)
        if choice is None or key < choice[0]:
            choice = (key, count, nsenses, f"{label} of {spelling}: {short_definition(gloss)}")
    if choice is not None:
        _, c.count, c.senses, c.definition = choice
        c.known = c.inflected = True
    return True


def candidates(entries, wn):
    bases = {w.lower() for w, e in entries.items() if e.tier <= 2}
    out = []
    for word in sorted(entries):
        c = Candidate(word, entries[word])
        if c.tier > LENGTHS[len(word)][0] or not describe(c, wn, bases):
            continue
        if c.tier >= NEEDS_SENSE_FROM_TIER[c.kind] and not c.definition:
            continue
        out.append(c)
    return out


def select(cands):
    """The commonest words of each length, as many as LENGTHS allows and
    the program holds, shorter lengths first."""
    chosen, pool = [], 0
    for n, (_, most) in sorted(LENGTHS.items()):
        of_length = sorted((c for c in cands if len(c.word) == n), key=Candidate.commonness)
        room = min(MAX_WORDS - len(chosen), (MAX_POOL_BYTES - pool) // (n + 1))
        take = of_length[:room if most is None else min(most, room)]
        chosen += take
        pool += len(take) * (n + 1)
    return chosen


def main():
    wn = WordNet()
    words = select(candidates(read_wordlists(), wn))
    assert len(words) <= MAX_WORDS
    pool = sum(len(c.word) + 1 for c in words)
    assert pool <= MAX_POOL_BYTES
    assert len({c.word for c in words}) == len(words)
    lines = []
    for c in words:
        assert re.fullmatch(r"[A-Z]+", c.word)
        assert " / " not in c.definition and c.definition.replace(ELLIPSIS, "").isascii()
        lines.append(f"{c.word} / {c.definition}\r\n")
    data = "".join(lines).encode("utf-8")
    if len(sys.argv) > 1:
        with open(sys.argv[1], "wb") as f:
            f.write(data)
    else:
        sys.stdout.buffer.write(data)
    counts = {}
    for c in words:
        counts[len(c.word)] = counts.get(len(c.word), 0) + 1
    for n in sorted(counts):
        print(f"{n:2d} letters: {counts[n]:6d}", file=sys.stderr)
    print(f"words: {len(words)}, pool bytes: {pool}", file=sys.stderr)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Builds the bundled scored.txt: one "WORD;SCORE / definition" a line, or
"WORD;SCORE" where WordNet has no definition; LF ends; best score first.

Needs the Debian packages wamerican-small, wamerican, wamerican-large,
wamerican-huge, wamerican-insane (/usr/share/dict/american-english*) and
wordnet-base (/usr/share/wordnet). Only this script needs them, not the
build or the program:

    apt-get install wamerican-small wamerican wamerican-large \\
        wamerican-huge wamerican-insane wordnet-base
    python3 tools/make_scored.py scored.txt

Run it after make_dic.py: within a score, the words of dic.txt come
first, in its order (commonest first), then the rest alphabetically.
It shares make_dic.py's reading of WordNet: the definitions, the
inflections ("plural of X: ..."), and what is left out (slurs and
obscenities, Roman numerals WordNet knows only as numbers).

Scores, 0 to 100. The five word lists are size tiers of one collection,
small holding the commonest words: a word's tier, the smallest list it is
in, gives its base score (small 60, medium 50, large 40, huge 30, insane
20). A word WordNet knows, or whose base it knows, gets 10 more, and 5 more
again when WordNet's sense-tagged texts use it; names and abbreviations
(entries only ever capitalised) get 10 less. WordNet's multi-word lemmas
(hot_dog, "in the end") are squashed into phrases (HOTDOG, INTHEEND):
45, or 55 when tagged texts use them, 10 less when a part is not in the
medium list. Fills leave out words below 30 unless the user lowers the
minimum, so insane-only words and obscure names stay out of a default fill.

The output depends only on the packages' files: the same input gives the
same bytes.
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_dic  # noqa: E402

WORDLISTS = make_dic.WORDLISTS + ["/usr/share/dict/american-english-insane"]  # wamerican-insane
TIER_SCORE = [60, 50, 40, 30, 20]
MIN_LEN, MAX_LEN = 2, 25
MIN_PHRASE_LEN = 4


def read_wordlists():
    """UPPER -> Entry, letters only, every tier."""
    entries = {}
    for tier, path in enumerate(WORDLISTS):
        with open(path, encoding="utf-8") as f:
            for line in f:
                w = line.rstrip("\n")
                if not re.fullmatch(r"[A-Za-z]+", w) or not MIN_LEN <= len(w) <= MAX_LEN:
                    continue
                e = entries.setdefault(w.upper(), make_dic.Entry())
                if e.tier is None:
                    e.tier = tier
                if w == w.lower() and e.lower_tier is None:
                    e.lower_tier = tier
    return entries


DIC = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "dic.txt")


def read_rank(path):
    """word -> its line in dic.txt."""
    with open(path, encoding="utf-8") as f:
        return {line.split(" / ", 1)[0]: i for i, line in enumerate(f)}


def order_key(word, score, rank):
    return (-score, rank.get(word, len(rank)), word)


def clean(text):
    assert " / " not in text
    return text


def words(entries, wn):
    bases = {w.lower() for w, e in entries.items() if e.tier <= 2}
    out = {}
    for word in sorted(entries):
        c = make_dic.Candidate(word, entries[word])
        if not make_dic.describe(c, wn, bases):
            continue
        score = TIER_SCORE[c.tier]
        if c.known:
            score += 10
            if c.count > 0:
                score += 5
        if c.kind == make_dic.NAME:
            score -= 10
        out[word] = (score, c.definition)
    return out


def phrases(wn, common):
    """Squashed multi-word lemmas: word -> (score, definition)."""
    out = {}
    for lemma in sorted(wn.index):
        if "_" not in lemma:
            continue
        parts = [p for p in re.split(r"[_\-]", lemma) if p]
        squashed = "".join(parts).replace("'", "").upper()
        if not re.fullmatch(r"[A-Z]+", squashed) or not MIN_PHRASE_LEN <= len(squashed) <= MAX_LEN:
            continue
        if wn.offensive(lemma) or any(wn.offensive(p.lower()) for p in parts):
            continue
        best = wn.best_pos(lemma, (make_dic.WORD, make_dic.NAME))
        if best is None:
            continue
        gloss, _, count, _ = best
        score = 55 if count > 0 else 45
        if any(p.lower().replace("'", "") not in common for p in parts):
            score -= 10
        definition = make_dic.short_definition(gloss)
        if squashed not in out or out[squashed][0] < score:
            out[squashed] = (score, definition)
    return out


def main():
    wn = make_dic.WordNet()
    entries = read_wordlists()
    common = {w.lower() for w, e in entries.items() if e.tier <= 1}
    scored = words(entries, wn)
    for word, value in phrases(wn, common).items():
        # A single word of the lists keeps its own score and definition.
        scored.setdefault(word, value)
    # Within a score, dic.txt's words first in its order (commonest first,
    # as make_dic.py ranks them), then the rest alphabetically: Smart
    # prefers earlier words among equals.
    rank = read_rank(DIC)
    lines = []
    for word, (score, definition) in sorted(scored.items(), key=lambda kv: order_key(kv[0], kv[1][0], rank)):
        assert re.fullmatch(r"[A-Z]+", word) and 0 <= score <= 100
        definition = clean(definition)
        lines.append(f"{word};{score} / {definition}\n" if definition else f"{word};{score}\n")
    data = "".join(lines).encode("utf-8")
    if len(sys.argv) > 1:
        with open(sys.argv[1], "wb") as f:
            f.write(data)
    else:
        sys.stdout.buffer.write(data)
    by_score = {}
    for _, (score, _) in scored.items():
        by_score[score] = by_score.get(score, 0) + 1
    for s in sorted(by_score, reverse=True):
        print(f"score {s:3d}: {by_score[s]:7d}", file=sys.stderr)
    print(f"entries: {len(scored)}, bytes: {len(data)}", file=sys.stderr)


if __name__ == "__main__":
    main()

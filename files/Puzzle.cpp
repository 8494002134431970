#include "files/Puzzle.h"

namespace quill {

std::vector<Entry> Entries(const Grid& g)
{
    std::vector<Entry> out;
    auto open = [&g](int x, int y) { return g.InGrid(x, y) && g.GetA(x, y) != 0; };
    auto answer = [&g](int x, int y, int dx, int dy, int n) {
        std::string s;
        s.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            const std::uint8_t a = g.GetA(x + i * dx, y + i * dy);
            s += a == Blank ? '?' : static_cast<char>(a);
        }
        return s;
    };
    int number = 0;
    for (int y = 0; y < g.RowCount; ++y)
        for (int x = 0; x < g.ColCount; ++x) {
            if (!open(x, y))
                continue;
            const bool across = !open(x - 1, y) && open(x + 1, y);
            const bool down = !open(x, y - 1) && open(x, y + 1);
            if (!across && !down)
                continue;
            ++number;
            if (across) {
                int n = 0;
                while (open(x + n, y))
                    ++n;
                out.push_back({number, true, x, y, n, answer(x, y, 1, 0, n), {}});
            }
            if (down) {
                int n = 0;
                while (open(x, y + n))
                    ++n;
                out.push_back({number, false, x, y, n, answer(x, y, 0, 1, n), {}});
            }
        }
    return out;
}

std::string SpelledAnswer(const Grid& g, const Entry& e)
{
    std::string s;
    for (int i = 0; i < e.Length && i < static_cast<int>(e.Answer.size()); ++i) {
        const std::string_view rebus = g.GetRebus(e.X + (e.Across ? i : 0), e.Y + (e.Across ? 0 : i));
        if (rebus.empty())
            s += e.Answer[static_cast<std::size_t>(i)];
        else
            s += rebus;
    }
    return s;
}

std::string EntryName::Text() const { return std::to_string(Number) + (Across ? " Across" : " Down"); }

std::string ListNumber(const Entry& e)
{
    if (!e.Label.empty())
        return e.Label;
    std::string s = std::to_string(e.Number);
    for (const EntryName& n : e.Linked)
        s += "," + std::to_string(n.Number) + (n.Across == e.Across ? "" : n.Across ? "A" : "D");
    return s;
}

std::string PrintedClue(const Entry& e)
{
    if (e.LinkedTo && e.Clue.empty())
        return "See " + e.LinkedTo->Text();
    return e.Clue;
}

std::string PrintedLine(const Entry& e, const std::vector<Entry>& entries)
{
    const std::string clue = PrintedClue(e);
    if (e.LinkedTo && e.Clue.empty())
        return ListNumber(e) + ". " + clue;
    std::string lengths = std::to_string(e.Length);
    for (const EntryName& n : e.Linked)
        for (const Entry& o : entries)
            if (o.Name() == n)
                lengths += "," + std::to_string(o.Length);
    return ListNumber(e) + ". " + (clue.empty() ? "" : clue + " ") + "(" + lengths + ")";
}

ClueSet ClueSet::Of(const std::vector<Entry>& entries)
{
    ClueSet set;
    std::map<std::pair<int, bool>, const Entry*> byName;
    for (const Entry& e : entries)
        byName[{e.Number, e.Across}] = &e;
    for (const Entry& e : entries) {
        if (!e.Clue.empty())
            set.Add(e);
        if (!e.Label.empty())
            set.Labels[KeyOf(e)] = e.Label;
        std::vector<Key> others;
        for (const EntryName& n : e.Linked)
            if (const auto it = byName.find({n.Number, n.Across}); it != byName.end())
                others.push_back(KeyOf(*it->second));
        if (!others.empty())
            set.Links[KeyOf(e)] = std::move(others);
    }
    return set;
}

void ClueSet::Give(std::vector<Entry>& entries) const
{
    std::map<Key, Entry*> byKey;
    for (Entry& e : entries) {
        const Key k = KeyOf(e);
        const auto clue = Clues.find(k);
        e.Clue = clue == Clues.end() ? std::string() : clue->second;
        e.Draft = clue != Clues.end() && Drafts.count(k) > 0;
        const auto label = Labels.find(k);
        e.Label = label == Labels.end() ? std::string() : label->second;
        e.Linked.clear();
        e.LinkedTo.reset();
        byKey[k] = &e;
    }
    for (const auto& [first, others] : Links) {
        const auto head = byKey.find(first);
        if (head == byKey.end())
            continue;
        for (const Key& k : others) {
            const auto it = byKey.find(k);
            if (it == byKey.end() || it->second == head->second || !it->second->Clue.empty() || it->second->LinkedTo
                || !it->second->Linked.empty())
                continue;
            head->second->Linked.push_back(it->second->Name());
            it->second->LinkedTo = head->second->Name();
        }
    }
}

const std::string* ClueSet::Find(const Entry& e) const
{
    const auto it = Clues.find(KeyOf(e));
    return it == Clues.end() ? nullptr : &it->second;
}

int ClueSet::DraftCount() const
{
    int n = 0;
    for (const Key& k : Drafts)
        if (const auto it = Clues.find(k); it != Clues.end() && !it->second.empty())
            ++n;
    return n;
}

void CarryClues(const std::vector<Entry>& before, std::vector<Entry>& after)
{
    ClueSet set;
    for (const Entry& e : before)
        set.Add(e);
    for (Entry& e : after) {
        const std::string* clue = set.Find(e);
        e.Clue = clue ? *clue : std::string();
    }
}

void TakeClues(std::vector<Entry>& entries, const std::vector<Entry>& withClues)
{
    std::map<std::tuple<int, int, bool>, const Entry*> clues;
    for (const Entry& c : withClues)
        clues.emplace(std::make_tuple(c.X, c.Y, c.Across), &c);
    for (Entry& e : entries) {
        const auto it = clues.find({e.X, e.Y, e.Across});
        const Entry none;
        const Entry& from = it == clues.end() ? none : *it->second;
        e.Clue = from.Clue;
        e.Label = from.Label;
        e.Linked = from.Linked;
        e.LinkedTo = from.LinkedTo;
    }
}

namespace {

// Decodes one UTF-8 sequence at s[i]; returns the code point and advances
// i, or returns -1 (and advances past one byte) when the bytes are no UTF-8.
long DecodeUtf8(const std::string& s, std::size_t& i)
{
    const auto b = [&s](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    int extra;
    long cp;
    if (c < 0x80) {
        ++i;
        return c;
    } else if (c >= 0xC2 && c <= 0xDF) {
        extra = 1;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        extra = 2;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        extra = 3;
        cp = c & 0x07;
    } else {
        ++i;
        return -1;
    }
    if (i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return -1;
    }
    for (int k = 1; k <= extra; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) {
            ++i;
            return -1;
        }
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF.
    static constexpr long minimum[] = {0, 0x80, 0x800, 0x10000};
    if (cp < minimum[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        ++i;
        return -1;
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

} // namespace

bool IsValidUtf8(const std::string& s)
{
    for (std::size_t i = 0; i < s.size();)
        if (DecodeUtf8(s, i) < 0)
            return false;
    return true;
}

std::string ValidUtf8(const std::string& s)
{
    if (IsValidUtf8(s))
        return s;
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t start = i;
        if (DecodeUtf8(s, i) < 0)
            out += '?';
        else
            out.append(s, start, i - start);
    }
    return out;
}

std::string Utf8ToLatin1(const std::string& s, int* lost)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const long cp = DecodeUtf8(s, i);
        if (cp >= 0 && cp <= 0xFF) {
            out += static_cast<char>(cp);
        } else if (cp == 0x2026) {
            out += "...";  // drafted clues end so when cut
        } else {
            out += '?';
            if (lost)
                ++*lost;
        }
    }
    return out;
}

namespace {

// Windows-1252 0x80..0x9F; 0 where the code page defines nothing.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

void PutUtf8(std::string& out, long cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

std::string Utf8ToCp1252(const std::string& s, int* lost)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const long cp = DecodeUtf8(s, i);
        int byte = -1;
        if (cp >= 0 && (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF) || (cp < 0xA0 && Cp1252High[cp - 0x80] == 0)))
            byte = static_cast<int>(cp);
        else
            for (int k = 0; k < 32; ++k)
                if (cp > 0 && Cp1252High[k] == cp)
                    byte = 0x80 + k;
        if (byte >= 0) {
            out += static_cast<char>(byte);
        } else {
            out += '?';
            if (lost)
                ++*lost;
        }
    }
    return out;
}

std::string Cp1252ToUtf8(const std::string& s)
{
    std::string out;
    out.reserve(s.size());
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x80 && c < 0xA0)
            PutUtf8(out, Cp1252High[c - 0x80] ? Cp1252High[c - 0x80] : c);
        else
            PutUtf8(out, c);
    }
    return out;
}

std::string Latin1ToUtf8(const std::string& s)
{
    std::string out;
    out.reserve(s.size());
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace quill

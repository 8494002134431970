#include "files/IpuzFormat.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace quill {

namespace {

// ---- A small strict JSON reader -------------------------------------------

constexpr int MaxDepth = 32;                       // nesting of arrays and objects
constexpr std::size_t MaxText = 4u << 20;           // bytes of a whole file
// A 100 x 100 puzzle has about 30,000; each costs about 100 bytes here.
constexpr std::size_t MaxValues = 200000;           // values in a whole file

// An object's member. Not a std::pair: a pair may not hold the Json that
// is still incomplete where its vector is declared (clang refuses it).
struct JsonMember;

struct Json {
    enum class Type { Null, Bool, Number, String, Array, Object } type = Type::Null;
    bool boolean = false;
    double number = 0;
    std::string string;
    std::vector<Json> items;
    std::vector<JsonMember> members;

    const Json* Member(const std::string& key) const;
    bool IsInt() const { return type == Type::Number && std::floor(number) == number && std::fabs(number) < 1e9; }
};

struct JsonMember {
    std::string first;
    Json second;
};

const Json* Json::Member(const std::string& key) const
{
    for (const auto& [k, v] : members)
        if (k == key)
            return &v;
    return nullptr;
}

class Parser {
public:
    explicit Parser(const std::string& t) : text_(t) {}

    bool Parse(Json& out)
    {
        SkipSpace();
        if (!Value(out, 0))
            return false;
        SkipSpace();
        if (pos_ != text_.size())
            return Error("text follows the JSON value");
        return true;
    }
    std::string error;

private:
    bool Error(const std::string& what)
    {
        if (error.empty())
            error = "invalid JSON at byte " + std::to_string(pos_) + ": " + what;
        return false;
    }
    void SkipSpace()
    {
        while (pos_ < text_.size()
               && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }
    bool Literal(const char* word)
    {
        const std::string w(word);
        if (text_.compare(pos_, w.size(), w) != 0)
            return Error("unknown word");
        pos_ += w.size();
        return true;
    }
    bool Value(Json& v, int depth)
    {
        if (++values_ > MaxValues)
            return Error("too many values");
        if (pos_ >= text_.size())
            return Error("the text ends where a value should be");
        const char c = text_[pos_];
        if (c == '{' || c == '[') {
            if (depth >= MaxDepth)
                return Error("nesting deeper than " + std::to_string(MaxDepth));
            return c == '{' ? Object(v, depth + 1) : Array(v, depth + 1);
        }
        if (c == '"') {
            v.type = Json::Type::String;
            return String(v.string);
        }
        if (c == 't') {
            v.type = Json::Type::Bool;
            v.boolean = true;
            return Literal("true");
        }
        if (c == 'f') {
            v.type = Json::Type::Bool;
            return Literal("false");
        }
        if (c == 'n')
            return Literal("null");
        if (c == '-' || (c >= '0' && c <= '9'))
            return Number(v);
        return Error("unexpected character");
    }
    bool Digits()
    {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9')
            ++pos_;
        return pos_ > start;
    }
    bool Number(Json& v)
    {
        const std::size_t start = pos_;
        if (text_[pos_] == '-')
            ++pos_;
        if (pos_ < text_.size() && text_[pos_] == '0')
            ++pos_;
        else if (!Digits())
            return Error("bad number");
        if (pos_ < text_.size() && text_[pos_] == '.') {
            ++pos_;
            if (!Digits())
                return Error("bad number");
        }
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            ++pos_;
            if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-'))
                ++pos_;
            if (!Digits())
                return Error("bad number");
        }
        v.type = Json::Type::Number;
        v.number = std::strtod(text_.substr(start, pos_ - start).c_str(), nullptr);
        return true;
    }
    bool Hex4(unsigned& out)
    {
        if (text_.size() - pos_ < 4)
            return Error("the text ends inside a \\u escape");
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = text_[pos_++];
            out <<= 4;
            if (h >= '0' && h <= '9') out |= unsigned(h - '0');
            else if (h >= 'a' && h <= 'f') out |= unsigned(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F') out |= unsigned(h - 'A' + 10);
            else return Error("bad \\u escape");
        }
        return true;
    }
    static void PutUtf8(std::string& s, unsigned cp)
    {
        if (cp < 0x80) {
            s += char(cp);
        } else if (cp < 0x800) {
            s += char(0xC0 | (cp >> 6));
            s += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += char(0xE0 | (cp >> 12));
            s += char(0x80 | ((cp >> 6) & 0x3F));
            s += char(0x80 | (cp & 0x3F));
        } else {
            s += char(0xF0 | (cp >> 18));
            s += char(0x80 | ((cp >> 12) & 0x3F));
            s += char(0x80 | ((cp >> 6) & 0x3F));
            s += char(0x80 | (cp & 0x3F));
        }
    }
    bool String(std::string& s)
    {
        ++pos_;  // the opening quote
        while (true) {
            if (pos_ >= text_.size())
                return Error("the text ends inside a string");
            const char c = text_[pos_++];
            if (c == '"')
                return true;
            if (static_cast<unsigned char>(c) < 0x20)
                return Error("a control character inside a string");
            if (c != '\\') {
                s += c;
                continue;
            }
            if (pos_ >= text_.size())
                return Error("the text ends inside a string");
            const char e = text_[pos_++];
            switch (e) {
            case '"': s += '"'; break;
            case '\\': s += '\\'; break;
            case '/': s += '/'; break;
            case 'b': s += '\b'; break;
            case 'f': s += '\f'; break;
            case 'n': s += '\n'; break;
            case 'r': s += '\r'; break;
            case 't': s += '\t'; break;
            case 'u': {
                unsigned cp = 0;
                if (!Hex4(cp))
                    return false;
                if (cp >= 0xDC00 && cp <= 0xDFFF)
                    return Error("a lone low surrogate");
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    unsigned low = 0;
                    if (text_.compare(pos_, 2, "\\u") != 0)
                        return Error("a lone high surrogate");
                    pos_ += 2;
                    if (!Hex4(low))
                        return false;
                    if (low < 0xDC00 || low > 0xDFFF)
                        return Error("a lone high surrogate");
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                PutUtf8(s, cp);
                break;
            }
            default:
                return Error("bad escape");
            }
        }
    }
    bool Array(Json& v, int depth)
    {
        v.type = Json::Type::Array;
        ++pos_;
        SkipSpace();
        if (pos_ < text_.size() && text_[pos_] == ']') {
            ++pos_;
            return true;
        }
        while (true) {
            SkipSpace();
            v.items.emplace_back();
            if (!Value(v.items.back(), depth))
                return false;
            SkipSpace();
            if (pos_ >= text_.size())
                return Error("the text ends inside an array");
            const char c = text_[pos_++];
            if (c == ']')
                return true;
            if (c != ',')
                return Error("expected ',' or ']'");
        }
    }
    bool Object(Json& v, int depth)
    {
        v.type = Json::Type::Object;
        ++pos_;
        SkipSpace();
        if (pos_ < text_.size() && text_[pos_] == '}') {
            ++pos_;
            return true;
        }
        while (true) {
            SkipSpace();
            if (pos_ >= text_.size() || text_[pos_] != '"')
                return Error("expected a member name");
            std::string key;
            if (!String(key))
                return false;
            SkipSpace();
            if (pos_ >= text_.size() || text_[pos_] != ':')
                return Error("expected ':'");
            ++pos_;
            SkipSpace();
            v.members.push_back({std::move(key), Json{}});
            if (!Value(v.members.back().second, depth))
                return false;
            SkipSpace();
            if (pos_ >= text_.size())
                return Error("the text ends inside an object");
            const char c = text_[pos_++];
            if (c == '}')
                return true;
            if (c != ',')
                return Error("expected ',' or '}'");
        }
    }

    const std::string& text_;
    std::size_t pos_ = 0;
    std::size_t values_ = 0;
};

// ---- Writing ----------------------------------------------------------------

// Text that is no UTF-8 would make a file no reader takes, ours included.
std::string Quote(const std::string& text)
{
    std::string out = "\"";
    for (const char ch : ValidUtf8(text)) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"') out += "\\\"";
        else if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else out += ch;
    }
    return out + "\"";
}

ReadResult Fail(ReadStatus status, std::string message) { return {status, std::move(message)}; }

std::string Where(int x, int y)
{
    return "row " + std::to_string(y + 1) + ", column " + std::to_string(x + 1);
}

// The marks a cell's style gives, in place or by the name of one of the
// file's "styles": a shape in the background is a circle, a highlight or
// a colour of its own a shade.
std::uint8_t MarksOf(const Json& root, const Json& cell)
{
    const Json* style = cell.Member("style");
    if (style && style->type == Json::Type::String) {
        const Json* styles = root.Member("styles");
        style = styles ? styles->Member(style->string) : nullptr;
    }
    if (!style || style->type != Json::Type::Object)
        return 0;
    std::uint8_t m = 0;
    if (const Json* shape = style->Member("shapebg"); shape && shape->type == Json::Type::String)
        m |= MarkCircle;
    const Json* highlight = style->Member("highlight");
    if ((highlight && highlight->type == Json::Type::Bool && highlight->boolean) || style->Member("color")
        || style->Member("colour"))
        m |= MarkShade;
    return m;
}

// A clue's number as a file gives it: an integer, a list of entries one
// clue runs over ("2,9", "2/9", "2,9D" where one lies the other way), or
// any other text, kept as the label shown for the number ("1a", "*") with
// its leading number, if any, naming the entry.
struct ClueNumber {
    bool ok = true;
    int number = 0;  // 0: none
    std::vector<std::pair<int, std::optional<bool>>> linked;  // number, across when given
    std::string label;
};


using NumberList = std::vector<std::pair<int, std::optional<bool>>>;

// "2", "2,9", "2 / 9", "2,9D", "12 Across": the numbers, each with its
// direction where given; nothing when the text is no such list. tooLarge
// is set where a number runs past the int range.
std::optional<NumberList> ParseNumberList(const std::string& s, bool& tooLarge)
{
    tooLarge = false;
    NumberList parts;
    std::size_t i = 0;
    auto space = [&] {
        while (i < s.size() && s[i] == ' ')
            ++i;
    };
    for (;;) {
        space();
        // Not atoi: past the int range its result is undefined (glibc
        // wraps "4294967297" to 1).
        const std::size_t from = i;
        long long n = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9' && n <= INT_MAX)
            n = n * 10 + (s[i++] - '0');
        if (i == from || n <= 0 || n > INT_MAX) {
            tooLarge = i > from;
            return std::nullopt;
        }
        space();
        std::size_t w = i;
        while (w < s.size() && std::isalpha(static_cast<unsigned char>(s[w])))
            ++w;
        std::string word = s.substr(i, w - i);
        for (char& c : word)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::optional<bool> dir;
        if (word == "a" || word == "across")
            dir = true;
        else if (word == "d" || word == "down")
            dir = false;
        else if (!word.empty())
            return std::nullopt;
        i = w;
        parts.emplace_back(static_cast<int>(n), dir);
        space();
        if (i == s.size())
            return parts;
        if (s[i] != ',' && s[i] != '/' && s[i] != '&')
            return std::nullopt;
        ++i;
    }
}

ClueNumber ReadClueNumber(const Json* j, bool across)
{
    ClueNumber out;
    if (!j)
        return out;
    if (j->IsInt()) {
        out.ok = j->number > 0 && j->number <= INT_MAX;
        out.number = out.ok ? static_cast<int>(j->number) : 0;
        return out;
    }
    if (j->type != Json::Type::String) {
        out.ok = false;
        return out;
    }
    const std::string& s = j->string;
    bool tooLarge = false;
    const std::optional<NumberList> parts = ParseNumberList(s, tooLarge);
    if (parts && (*parts)[0].second.value_or(across) == across) {
        out.number = (*parts)[0].first;
        // "1 Across" in the Across list is its number; "1a" there is a label.
        if (parts->size() == 1 && (*parts)[0].second && s.find(' ') == std::string::npos)
            out.label = s;
        out.linked.assign(parts->begin() + 1, parts->end());
        return out;
    }
    if (tooLarge) {
        out.ok = false;
        return out;
    }
    std::size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ')
        ++b;
    while (e > b && s[e - 1] == ' ')
        --e;
    out.label = s.substr(b, e - b);
    out.ok = !out.label.empty();
    long long n = 0;
    for (std::size_t i = b; i < e && s[i] >= '0' && s[i] <= '9' && n <= INT_MAX; ++i)
        n = n * 10 + (s[i] - '0');
    if (n > 0 && n <= INT_MAX)
        out.number = static_cast<int>(n);
    return out;
}

// Text wrapped as ipuz(...) for loading as a script: the JSON inside.
std::string Unwrapped(const std::string& text)
{
    std::size_t b = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    if (b == std::string::npos || text.compare(b, 5, "ipuz(") != 0)
        return text;
    std::size_t e = text.find_last_not_of(" \t\r\n;");
    if (e == std::string::npos || e <= b + 5 || text[e] != ')')
        return text;
    return text.substr(b + 5, e - b - 5);
}

} // namespace

std::string WriteIpuz(const Grid& g, const PuzzleInfo& info, const std::vector<Entry>& withClues,
                      bool solution)
{
    std::vector<Entry> entries = Entries(g);
    TakeClues(entries, withClues);
    std::map<std::pair<int, int>, int> numbers;
    for (const Entry& e : entries)
        numbers[{e.X, e.Y}] = e.Number;

    std::string o = "{\n";
    o += "\"version\": \"http://ipuz.org/v2\",\n";
    o += "\"kind\": [\"http://ipuz.org/crossword#1\"],\n";
    o += "\"title\": " + Quote(info.Title) + ",\n";
    o += "\"author\": " + Quote(info.Author) + ",\n";
    o += "\"copyright\": " + Quote(info.Copyright) + ",\n";
    o += "\"notes\": " + Quote(info.Notes) + ",\n";
    o += "\"block\": \"#\",\n\"empty\": 0,\n";
    o += "\"dimensions\": {\"width\": " + std::to_string(g.ColCount)
         + ", \"height\": " + std::to_string(g.RowCount) + "},\n";
    auto grid = [&](const char* name, auto cell) {
        o += "\"" + std::string(name) + "\": [\n";
        for (int y = 0; y < g.RowCount; ++y) {
            o += "  [";
            for (int x = 0; x < g.ColCount; ++x) {
                if (x)
                    o += ", ";
                o += cell(x, y);
            }
            o += y + 1 < g.RowCount ? "],\n" : "]\n";
        }
        o += "],\n";
    };
    grid("puzzle", [&](int x, int y) -> std::string {
        if (g.GetA(x, y) == 0)
            return "\"#\"";
        const auto it = numbers.find({x, y});
        const std::string n = std::to_string(it == numbers.end() ? 0 : it->second);
        const std::uint8_t m = g.GetMarks(x, y);
        if (m == 0)
            return n;
        std::string style;
        if (m & MarkCircle)
            style += "\"shapebg\": \"circle\"";
        if (m & MarkShade)
            style += std::string(style.empty() ? "" : ", ") + "\"highlight\": true";
        return "{\"cell\": " + n + ", \"style\": {" + style + "}}";
    });
    if (solution)
        grid("solution", [&](int x, int y) -> std::string {
            const std::uint8_t a = g.GetA(x, y);
            if (a == 0)
                return "\"#\"";
            if (a == Blank)
                return "null";
            if (const std::string_view r = g.GetRebus(x, y); !r.empty())
                return Quote(std::string(r));
            return Quote(Latin1ToUtf8(std::string(1, static_cast<char>(a))));
        });
    o += "\"clues\": {\n";
    for (const bool across : {true, false}) {
        o += across ? "  \"Across\": [" : "  \"Down\": [";
        bool first = true;
        for (const Entry& e : entries) {
            // An entry a linked clue runs on into is clued by that clue.
            if (e.Across != across || (e.LinkedTo && e.Clue.empty()))
                continue;
            o += first ? "\n    " : ",\n    ";
            first = false;
            // A linked clue's number lists its entries ("1,5"), as files do.
            const std::string number = e.Linked.empty() ? std::to_string(e.Number)
                                                         : Quote(ListNumber(Entry{e.Number, e.Across, 0, 0, 0, {}, {},
                                                                                  false, {}, e.Linked}));
            if (e.Label.empty())
                o += "[" + number + ", " + Quote(e.Clue) + "]";
            else
                o += "{\"number\": " + number + ", \"label\": " + Quote(e.Label) + ", \"clue\": " + Quote(e.Clue)
                     + "}";
        }
        o += across ? "\n  ],\n" : "\n  ]\n";
    }
    o += "}\n}\n";
    return o;
}

ReadResult ReadIpuz(const std::string& text, Grid& g, PuzzleInfo& info,
                    std::vector<Entry>& entries, std::vector<std::string>& warnings)
{
    entries.clear();
    info = {};
    if (text.size() > MaxText)
        return Fail(ReadStatus::BadValue, "the file is larger than " + std::to_string(MaxText >> 20) + " MB");
    if (!IsValidUtf8(text))
        return Fail(ReadStatus::NotCrossword, "the file is not valid UTF-8");
    const std::string json = Unwrapped(text);
    Json root;
    Parser parser(json);
    if (!parser.Parse(root))
        return Fail(ReadStatus::NotCrossword, parser.error);
    if (root.type != Json::Type::Object)
        return Fail(ReadStatus::NotCrossword, "the JSON is not an object");

    const Json* version = root.Member("version");
    if (!version || version->type != Json::Type::String
        || version->string.rfind("http://ipuz.org/v", 0) != 0)
        return Fail(ReadStatus::NotCrossword, "the file has no ipuz \"version\"");
    const Json* kind = root.Member("kind");
    bool crossword = false;
    if (kind && kind->type == Json::Type::Array)
        for (const Json& k : kind->items)
            if (k.type == Json::Type::String && k.string.rfind("http://ipuz.org/crossword", 0) == 0)
                crossword = true;
    if (!crossword)
        return Fail(ReadStatus::NotCrossword, "the puzzle's \"kind\" is not a crossword");
    for (const Json& k : kind->items)
        if (k.type == Json::Type::String && k.string.find("diagramless") != std::string::npos)
            return Fail(ReadStatus::BadValue, "the puzzle is diagramless (\"" + k.string
                                                  + "\"): its blocks are the solver's to find, which the grid cannot hold");

    const Json* dims = root.Member("dimensions");
    const Json* jw = dims ? dims->Member("width") : nullptr;
    const Json* jh = dims ? dims->Member("height") : nullptr;
    if (!jw || !jh || !jw->IsInt() || !jh->IsInt())
        return Fail(ReadStatus::BadValue, "the \"dimensions\" width and height are missing or no integers");
    const int w = static_cast<int>(jw->number), h = static_cast<int>(jh->number);
    const std::string sizeText = std::to_string(w) + " x " + std::to_string(h);
    if (w > MaxSide || h > MaxSide)
        return Fail(ReadStatus::BadValue, "the grid " + sizeText + " is larger than "
                                              + std::to_string(MaxSide) + " x " + std::to_string(MaxSide));
    if (w < MinSide || h < MinSide)
        return Fail(ReadStatus::BadValue, "the grid " + sizeText + " is smaller than "
                                              + std::to_string(MinSide) + " x " + std::to_string(MinSide));

    std::string block = "#";
    if (const Json* b = root.Member("block"); b && b->type == Json::Type::String)
        block = b->string;
    auto rows = [&](const char* name, const Json*& out) -> ReadResult {
        out = root.Member(name);
        if (!out)
            return {};
        if (out->type != Json::Type::Array || out->items.size() != static_cast<std::size_t>(h))
            return Fail(ReadStatus::BadValue, std::string("the \"") + name + "\" does not have "
                                                  + std::to_string(h) + " rows");
        for (const Json& r : out->items)
            if (r.type != Json::Type::Array || r.items.size() != static_cast<std::size_t>(w))
                return Fail(ReadStatus::BadValue, std::string("a row of the \"") + name
                                                      + "\" does not have " + std::to_string(w) + " cells");
        return {};
    };
    const Json* puzzle = nullptr;
    const Json* solution = nullptr;
    if (ReadResult r = rows("puzzle", puzzle); !r.ok())
        return r;
    if (!puzzle)
        return Fail(ReadStatus::BadValue, "the file has no \"puzzle\" grid");
    if (ReadResult r = rows("solution", solution); !r.ok())
        return r;

    // Blocked cells come from the puzzle grid; omitted (null) cells are blocked too.
    bool open[MaxSide][MaxSide] = {};
    std::uint16_t given[MaxSide][MaxSide] = {};
    std::uint8_t marks[MaxSide][MaxSide] = {};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Json* c = &puzzle->items[y].items[x];
            if (c->type == Json::Type::Object) {
                marks[x][y] = MarksOf(root, *c);
                const Json* inner = c->Member("cell");
                static const Json none;
                c = inner ? inner : &none;
            }
            if (c->type == Json::Type::String && c->string == block)
                continue;
            if (c->type == Json::Type::Null)
                continue;
            open[x][y] = true;
            if (c->IsInt() && c->number > 0 && c->number < 65536)
                given[x][y] = static_cast<std::uint16_t>(c->number);
        }

    g.ClearLayers();
    g.SelActive = g.SelFloating = false;
    g.ColCount = w;
    g.RowCount = h;
    auto refuse = [&](ReadStatus st, std::string m) {
        g.ClearLayers();
        entries.clear();
        return Fail(st, std::move(m));
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!open[x][y])
                continue;
            std::uint8_t letter = Blank;
            if (solution) {
                const Json* c = &solution->items[y].items[x];
                if (c->type == Json::Type::Object) {
                    const Json* v = c->Member("value");
                    static const Json none;
                    c = v ? v : &none;
                }
                if (c->type == Json::Type::String && !c->string.empty() && c->string != block) {
                    std::string s = c->string;
                    if (s.size() > 1) {
                        for (char& ch : s)
                            if (ch >= 'a' && ch <= 'z')
                                ch = static_cast<char>(ch - 'a' + 'A');
                        if (s.size() > MaxRebus)
                            return refuse(ReadStatus::BadValue, "the cell at " + Where(x, y) + " holds \"" + s
                                                                    + "\": a rebus of more than "
                                                                    + std::to_string(MaxRebus) + " letters");
                        if (!IsRebusText(s))
                            return refuse(ReadStatus::BadValue, "the cell at " + Where(x, y) + " holds \"" + s
                                                                    + "\": a rebus may hold letters A-Z and digits, starting with a letter");
                        g.SetCellText(x, y, s);
                        g.Marks[x][y] = marks[x][y];
                        continue;
                    }
                    char ch = s[0];
                    if (ch >= 'a' && ch <= 'z')
                        ch = static_cast<char>(ch - 'a' + 'A');
                    if (ch < 'A' || ch > 'Z')
                        return refuse(ReadStatus::BadValue, "the cell at " + Where(x, y) + " holds \""
                                                                + s + "\", which is no letter A-Z");
                    letter = static_cast<std::uint8_t>(ch);
                }
            }
            g.Letters[x][y] = letter;
            g.Numbers[x][y] = NoNumber;
            g.Marks[x][y] = marks[x][y];
        }

    entries = Entries(g);
    bool numbersDiffer = false;
    for (const Entry& e : entries)
        if (given[e.X][e.Y] != 0 && given[e.X][e.Y] != e.Number)
            numbersDiffer = true;
    if (numbersDiffer)
        warnings.push_back("the puzzle's numbers differ from the grid's numbering; the grid's are used");

    const Json* clues = root.Member("clues");
    if (clues && clues->type != Json::Type::Object)
        return refuse(ReadStatus::BadValue, "the \"clues\" are not an object");
    // Clues the grid has no entries for would be lost without a word.
    if (clues)
        for (const auto& [k, v] : clues->members) {
            const std::string group = k.substr(0, k.find(':'));
            if (group != "Across" && group != "Down")
                return refuse(ReadStatus::BadValue, "the clue group \"" + k
                                                        + "\" is neither Across nor Down, which the grid cannot hold");
        }
    std::vector<bool> assigned(entries.size(), false);
    std::map<std::pair<int, bool>, std::size_t> byName;
    for (std::size_t i = 0; i < entries.size(); ++i)
        byName[{entries[i].Number, entries[i].Across}] = i;
    std::size_t listed[2] = {0, 0};
    for (const bool across : {true, false}) {
        const char* name = across ? "Across" : "Down";
        std::size_t slots = 0;
        for (const Entry& e : entries)
            slots += e.Across == across;
        const Json* list = nullptr;
        if (clues)
            for (const auto& [k, v] : clues->members)
                if (k == name || k.rfind(std::string(name) + ":", 0) == 0)
                    list = &v;
        if (!list) {
            if (clues && slots > 0)
                warnings.push_back(std::string("the file has no ") + name + " clues");
            continue;
        }
        std::map<int, std::size_t> byNumber;
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].Across == across)
                byNumber[entries[i].Number] = i;
        if (list->type != Json::Type::Array)
            return refuse(ReadStatus::BadValue, std::string("the ") + name + " clues are not a list");
        listed[across ? 0 : 1] = list->items.size() + 1;
        // A linked clue ("2,9") covers several entries: fewer clues than slots.
        if (list->items.size() > slots)
            return refuse(ReadStatus::BadValue, "the file has " + std::to_string(list->items.size()) + " "
                                                    + name + " clues but its grid has "
                                                    + std::to_string(slots) + " " + name + " entries");
        // Entries in number order, for clues placed by their order alone.
        std::vector<std::size_t> order;
        for (const auto& [number, i] : byNumber)
            order.push_back(i);
        std::size_t next = 0;  // into order: the entry after the last clued one
        for (const Json& c : list->items) {
            ClueNumber cn;
            const Json* clue = nullptr;
            if (c.type == Json::Type::Array && c.items.size() == 2) {
                cn = ReadClueNumber(&c.items[0], across);
                clue = &c.items[1];
            } else if (c.type == Json::Type::Object) {
                cn = ReadClueNumber(c.Member("number"), across);
                clue = c.Member("clue");
                if (const Json* numbers = c.Member("numbers"); numbers && numbers->type == Json::Type::Array)
                    for (const Json& k : numbers->items) {
                        bool tooLarge = false;
                        std::optional<NumberList> part;
                        if (k.IsInt() && k.number > 0 && k.number <= INT_MAX)
                            part = NumberList{{static_cast<int>(k.number), std::nullopt}};
                        else if (k.type == Json::Type::String)
                            part = ParseNumberList(k.string, tooLarge);
                        if (!part) {
                            cn.ok = false;
                            break;
                        }
                        for (const auto& p : *part)
                            if (cn.number <= 0 && p.second.value_or(across) == across)
                                cn.number = p.first;
                            else if (p.first != cn.number || p.second.value_or(across) != across)
                                cn.linked.push_back(p);
                    }
                if (const Json* label = c.Member("label"); label && label->type == Json::Type::String)
                    cn.label = label->string;
                if (const Json* more = c.Member("continued"); more && more->type == Json::Type::Array)
                    for (const Json& k : more->items) {
                        const Json* dir = k.type == Json::Type::Object ? k.Member("direction") : nullptr;
                        const ClueNumber part =
                            ReadClueNumber(k.type == Json::Type::Object ? k.Member("number") : nullptr, across);
                        if (!dir || dir->type != Json::Type::String || !part.ok || part.number <= 0
                            || (dir->string != "Across" && dir->string != "Down"))
                            return refuse(ReadStatus::BadValue, std::string("an ") + name
                                                                    + " clue continues into no entry by direction and number");
                        cn.linked.push_back({part.number, dir->string == "Across"});
                    }
            }
            if (!clue || clue->type != Json::Type::String || !cn.ok || (cn.number <= 0 && cn.label.empty()))
                return refuse(ReadStatus::BadValue, std::string("an ") + name
                                                        + " clue is not a [number, text] pair");
            Entry* target = nullptr;
            if (cn.number > 0) {
                const auto it = byNumber.find(cn.number);
                if (it == byNumber.end())
                    return refuse(ReadStatus::BadValue, std::string("the ") + name + " clue "
                                                            + std::to_string(cn.number) + " has no entry in the grid");
                target = &entries[it->second];
            } else {
                // A label alone places the clue after the one before it.
                while (next < order.size() && assigned[order[next]])
                    ++next;
                if (next == order.size())
                    return refuse(ReadStatus::BadValue, std::string("the ") + name + " clue labelled \"" + cn.label
                                                            + "\" follows the last " + name + " entry");
                target = &entries[order[next]];
            }
            const std::size_t at = static_cast<std::size_t>(target - entries.data());
            for (std::size_t k = 0; k < order.size(); ++k)
                if (order[k] == at)
                    next = k + 1;
            target->Clue = clue->string;
            target->Label = cn.label;
            assigned[at] = true;
            // The other entries of a linked clue: their direction where
            // given, else this list's first, then the other.
            for (const auto& [k, dirGiven] : cn.linked) {
                Entry* other = nullptr;
                for (const bool dir : {dirGiven.value_or(across), !dirGiven.value_or(across)})
                    if (const auto it = byName.find({k, dir});
                        !other && it != byName.end() && dir == dirGiven.value_or(dir))
                        other = &entries[it->second];
                if (!other)
                    return refuse(ReadStatus::BadValue, std::string("the ") + name + " clue "
                                                            + std::to_string(target->Number) + " links entry "
                                                            + std::to_string(k) + ", which the grid does not have");
                if (other == target || (other->LinkedTo && *other->LinkedTo == target->Name()))
                    continue;
                // One clue an entry: no entry in two links, nor a link within a link.
                if (other->LinkedTo || !other->Linked.empty() || target->LinkedTo)
                    return refuse(ReadStatus::BadValue, std::string("the ") + name + " clue "
                                                            + std::to_string(target->Number) + " links "
                                                            + other->Name().Text()
                                                            + ", which another linked clue covers already");
                target->Linked.push_back(other->Name());
                other->LinkedTo = target->Name();
                assigned[static_cast<std::size_t>(other - entries.data())] = true;
            }
        }
    }
    // An entry with a clue of its own in the file keeps it, out of the link.
    for (Entry& e : entries)
        if (e.LinkedTo && !e.Clue.empty()) {
            std::erase(entries[byName.at({e.LinkedTo->Number, e.LinkedTo->Across})].Linked, e.Name());
            e.LinkedTo.reset();
        }

    // A list given must clue every entry of its direction, itself or by a link.
    for (const bool across : {true, false}) {
        std::size_t slots = 0, clued = 0;
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].Across == across) {
                ++slots;
                clued += assigned[i];
            }
        const std::size_t n = listed[across ? 0 : 1];
        const char* name = across ? "Across" : "Down";
        if (n > 0 && clued < slots)
            return refuse(ReadStatus::BadValue, "the file has " + std::to_string(n - 1) + " " + name
                                                    + " clues but its grid has " + std::to_string(slots) + " "
                                                    + name + " entries");
    }

    auto text_of = [&root](const char* key) {
        const Json* v = root.Member(key);
        return v && v->type == Json::Type::String ? v->string : std::string();
    };
    info.Title = text_of("title");
    info.Author = text_of("author");
    info.Copyright = text_of("copyright");
    info.Notes = text_of("notes");
    return {};
}

} // namespace quill

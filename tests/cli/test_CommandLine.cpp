#include "cli/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "files/PuzFormat.h"
#include "files/Puzzle.h"
#include "files/QzlFormat.h"
#include "grid/Grid.h"

namespace quill {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    int code;
    std::string out, err;
};

Outcome Quillory(std::vector<std::string> args, PictureWriter pictures = {})
{
    args.insert(args.begin(), "quillory");
    std::vector<const char*> argv;
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    std::ostringstream out, err;
    const int code = RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err, std::move(pictures));
    return {code, out.str(), err.str()};
}

std::string Slurp(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void Spit(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }

// A fresh folder per test with a small dictionary; grids are 5 x 5 with
// open cells only in the top row and, when given, the left column (the
// letters given, ' ' for an empty cell, 0 blocked).
class CommandLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path()
               / ("quillory-cli-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Spit(Path("dic.txt"), "HELLO / a greeting\nWORLD / where we live\nHOUSE / a home\nWATER / a drink\n"
                              "AB / too short\n");
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    std::string WriteRow(const std::string& name, const std::string& row, const PuzzleInfo* info = nullptr,
                         const ClueSet* clues = nullptr, const std::string& column = "")
    {
        auto g = std::make_unique<Grid>();
        g->ClearLayers();
        g->ColCount = 5;
        g->RowCount = 5;
        for (int x = 0; x < 5; ++x)
            g->Letters[x][0] = static_cast<std::uint8_t>(row[static_cast<std::size_t>(x)]);
        for (std::size_t y = 1; y < column.size() && y < 5; ++y)
            g->Letters[0][y] = static_cast<std::uint8_t>(column[y]);
        g->Number();
        const std::vector<std::uint8_t> bytes = WriteCrossword(*g, {20, true}, info, clues);
        Spit(Path(name), std::string(bytes.begin(), bytes.end()));
        return Path(name);
    }

    struct Read {
        std::unique_ptr<Grid> g = std::make_unique<Grid>();
        PuzzleInfo info;
        ClueSet clues;
    };
    Read ReadQzl(const std::string& name)
    {
        Read r;
        const std::string bytes = Slurp(Path(name));
        const ReadResult res = ReadCrossword(*r.g, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                             bytes.size(), {}, &r.info, &r.clues);
        EXPECT_TRUE(res.ok()) << res.Message;
        return r;
    }
    std::string TopRow(const Grid& g) { return Line(g, 1, 0); }
    std::string Line(const Grid& g, int dx, int dy)
    {
        std::string s;
        for (int i = 0; i < 5; ++i)
            s += static_cast<char>(g.Letters[i * dx][i * dy]);
        return s;
    }

    fs::path dir_;
};

TEST_F(CommandLine, DispatchLeavesEverythingElseToTheWindows)
{
    const struct {
        std::vector<const char*> argv;
        bool command;
    } cases[] = {
        {{"quillory"}, false},
        {{"quillory", "grid.qzl"}, false},
        {{"quillory", "a.qzl", "export"}, false},
        {{"quillory", "-style", "fusion"}, false},
        {{"quillory", "export", "a.qzl"}, true},
        {{"quillory", "fill"}, true},
        {{"quillory", "words"}, true},
        {{"quillory", "--help"}, true},
        {{"quillory", "-h"}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsCommandLineRun(static_cast<int>(c.argv.size()), c.argv.data()), c.command) << c.argv.size();

    for (const char* help : {"--help", "-h"}) {
        const Outcome r = Quillory({help});
        EXPECT_EQ(r.code, 0);
        for (const char* part : {"export IN --to OUT", "--solution", "fill IN", "easy|normal|hard|smart",
                                 "--keep-letters", "--dict", "0 done, 1 no fill", "2 bad arguments"})
            EXPECT_NE(r.out.find(part), std::string::npos) << part;
    }
    EXPECT_EQ(Quillory({"fill", "--help"}).code, 0);
}

// Before the windows start: a mistyped command is named whether or not there
// is a display; windows with no display to show them on are refused with the
// commands that need none.
TEST_F(CommandLine, WindowStartNamesUnknownCommandsAndAMissingDisplay)
{
    const std::string existing = Path("dic.txt");
    fs::create_directories(Path("wrods"));
    const std::string folderNamedLikeACommand = Path("wrods");
    using Env = std::map<std::string, std::string>;
    const Env x11 = {{"DISPLAY", ":0"}}, none = {}, offscreen = {{"QT_QPA_PLATFORM", "offscreen"}};
    const struct {
        std::vector<const char*> argv;
        Env env;
        int code;
        const char* message;
    } cases[] = {
        {{"quillory", "wrods", "grid.qzl"}, x11, ExitBadInput, "unknown command 'wrods' (commands: export, fill, words; see --help)"},
        {{"quillory", "wrods"}, none, ExitBadInput, "unknown command 'wrods'"},
        {{"quillory", "-style", "fusion", "expotr"}, x11, ExitBadInput, "unknown command 'expotr'"},
        {{"quillory"}, x11, -1, ""},
        {{"quillory", "grid.qzl"}, x11, -1, ""},  // missing: the windows say so
        {{"quillory", existing.c_str()}, {{"WAYLAND_DISPLAY", "wayland-0"}}, -1, ""},
        {{"quillory", folderNamedLikeACommand.c_str()}, offscreen, -1, ""},
        {{"quillory", "-style", "fusion"}, x11, -1, ""},
        {{"quillory", "a.qzl", "wrods"}, x11, -1, ""},
        {{"quillory", "-platform", "offscreen", "a.qzl"}, none, -1, ""},
        {{"quillory", "a.qzl"}, {{"QT_QPA_PLATFORM", "wayland;xcb"}, {"DISPLAY", ":1"}}, -1, ""},
        {{"quillory", "a.qzl"}, none, ExitBadInput, "a display is needed to open windows on the files named"},
        {{"quillory", "a.qzl"}, none, ExitBadInput, "These commands run without one: export, fill, words; see --help."},
        {{"quillory"}, {{"DISPLAY", ""}}, ExitBadInput, "DISPLAY and WAYLAND_DISPLAY are not set"},
        {{"quillory", "a.qzl"}, {{"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", "w"}}, ExitBadInput,
         "the platform 'xcb' has no display"},
    };
    for (const auto& c : cases) {
        std::ostringstream err;
        const int code = CheckWindowStart(static_cast<int>(c.argv.size()), c.argv.data(),
                                          [&c](const char* name) -> const char* {
                                              const auto it = c.env.find(name);
                                              return it == c.env.end() ? nullptr : it->second.c_str();
                                          },
                                          err);
        EXPECT_EQ(code, c.code) << c.argv.back() << ": " << err.str();
        EXPECT_NE(err.str().find(c.message), std::string::npos) << c.message << "\n" << err.str();
    }
}

TEST_F(CommandLine, BadArgumentsAndInputsExitWithTwoNamingTheFault)
{
    const std::string in = WriteRow("in.qzl", "     ");
    Spit(Path("junk.qzl"), "not a crossword at all");
    Spit(Path("junk.puz"), "short");
    fs::create_directories(Path("folder.qzl"));
    Spit(Path("huge.qzl"), "");
    fs::resize_file(Path("huge.qzl"), std::uintmax_t(1) << 30);  // sparse
    const std::string out = Path("out.qzl");
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"export"}, "no input file"},
        {{"export", in}, "no output file"},
        {{"export", in, "--to"}, "--to needs a file name"},
        {{"export", in, in, "--to", out}, "more than one input file"},
        {{"export", in, "--to", out, "--bogus"}, "unknown option '--bogus'"},
        {{"export", Path("missing.qzl"), "--to", out}, "missing.qzl"},
        {{"export", Path("junk.qzl"), "--to", out}, "junk.qzl': not a crossword"},
        {{"export", Path("folder.qzl"), "--to", out}, "folder.qzl': it is a folder"},
        {{"export", Path("huge.qzl"), "--to", out}, "huge.qzl': it is 1073741824 bytes"},
        {{"export", Path("junk.puz"), "--to", out}, "junk.puz"},
        {{"export", Path("dic.txt"), "--to", out}, "not a .qzl, .puz or .ipuz file"},
        {{"export", in, "--to", Path("x.pdf")}, "pictures (.pdf, .svg or .png) need the program's renderer"},
        {{"export", in, "--to", Path("x.PNG")}, "need the program's renderer"},
        {{"export", in, "--to", Path("x.doc")}, "extension names no format"},
        {{"export", in, "--to", Path("no-such-dir/x.puz")}, "cannot write"},
        {{"fill", in, "--seed", "1", "-o", out}, "no method"},
        {{"fill", in, "--method", "fast", "--seed", "1", "-o", out}, "method 'fast'"},
        {{"fill", in, "--method", "smart", "-o", out}, "no seed"},
        {{"fill", in, "--method", "smart", "--seed", "4294967296", "-o", out}, "seed '4294967296'"},
        {{"fill", in, "--method", "smart", "--seed", "-1", "-o", out}, "seed '-1'"},
        {{"fill", in, "--method", "smart", "--seed", "1"}, "no output file"},
        {{"fill", in, "--method", "smart", "--seed"}, "--seed needs a value"},
        {{"fill", in, "--method", "easy", "--seed", "1", "--keep-letters", "-o", out}, "needs --method smart"},
        {{"fill", in, "--method", "easy", "--seed", "1", "--threads", "2", "-o", out}, "needs --method smart"},
        {{"fill", in, "--method", "smart", "--seed", "1", "--threads", "0", "-o", out}, "threads '0'"},
        {{"fill", in, "--method", "smart", "--seed", "1", "--threads", "257", "-o", out}, "threads '257'"},
        {{"fill", in, "--method", "smart", "--seed", "1", "--dict", Path("nodict.txt"), "-o", out}, "nodict.txt"},
        {{"fill", in, "--method", "smart", "--seed", "1", "--dict", Path("dic.txt"), "-o", Path("x.svg")},
         "need the program's renderer"},
        {{"words", in}, "no slot (--slot"},
        {{"words", "--slot", "1 Across"}, "no input file"},
        {{"words", in, "--slot", "9 Down"}, "in.qzl': the grid has no slot 9 Down"},
        {{"words", in, "--slot", "sideways"}, "'sideways' is not a number and a direction"},
        {{"words", in, "--slot", "1 Across", "--limit", "0"}, "limit '0'"},
        {{"words", Path("missing.qzl"), "--slot", "1 Across"}, "missing.qzl"},
        {{"words", in, "--slot", "1 Across", "--dict", Path("nodict.txt")}, "nodict.txt"},
                {{"frobnicate"}, "unknown command 'frobnicate' (commands: export, fill, words; see --help)"},
    };
    for (const auto& c : cases) {
        const Outcome r = Quillory(c.args);
        EXPECT_EQ(r.code, ExitBadInput) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.message << "\n" << r.err;
    }
    // Nothing was written, not even a part file.
    EXPECT_FALSE(fs::exists(out));
    EXPECT_FALSE(fs::exists(out + ".part"));
}

// Pictures go to the writer with the puzzle as read, clues included; its
// failure is an unwritable output.
TEST_F(CommandLine, PicturesGoToTheWriter)
{
    PuzzleInfo info{"Title", "Author", "", ""};
    ClueSet clues;
    clues.Clues[{0, 0, true, 5, "HELLO"}] = "Greeting";
    const std::string in = WriteRow("in.qzl", "HELLO", &info, &clues);
    std::string seenPath, seenClue, seenTitle;
    bool seenSolution = false;
    const PictureWriter writer = [&](const std::string& path, const Grid&, const ViewOptions&, const PuzzleInfo& i,
                                     const std::vector<Entry>& entries, bool solution, std::string& why) {
        seenPath = path;
        seenTitle = i.Title;
        seenSolution = solution;
        for (const Entry& e : entries)
            if (e.Across && e.Number == 1)
                seenClue = e.Clue;
        why = "cannot write '" + path + "': disk full";
        return path.find("full") == std::string::npos;
    };
    EXPECT_EQ(Quillory({"export", in, "--to", Path("a.SVG"), "--solution"}, writer).code, ExitDone);
    EXPECT_EQ(seenPath, Path("a.SVG"));
    EXPECT_EQ(seenTitle, "Title");
    EXPECT_EQ(seenClue, "Greeting");
    EXPECT_TRUE(seenSolution);
    const Outcome full = Quillory({"export", in, "--to", Path("full.pdf")}, writer);
    EXPECT_EQ(full.code, ExitBadInput);
    EXPECT_NE(full.err.find("disk full"), std::string::npos) << full.err;
    EXPECT_FALSE(seenSolution);
}

// .qzl with properties and clues goes out to every format and comes back
// from .puz and .ipuz with the same grid, properties and clues.
TEST_F(CommandLine, ExportRoundTripsThroughEveryFormat)
{
    PuzzleInfo info{"Title", "Author", "(c) me", ""};
    ClueSet clues;
    clues.Clues[{0, 0, true, 5, "HELLO"}] = "Greeting";
    const std::string in = WriteRow("in.qzl", "HELLO", &info, &clues);

    for (const char* ext : {"puz", "ipuz"}) {
        const std::string mid = std::string("mid.") + ext;
        const std::string back = std::string("back-") + ext + ".qzl";
        ASSERT_EQ(Quillory({"export", in, "--to", Path(mid), "--solution"}).code, 0) << ext;
        const Outcome r = Quillory({"export", Path(mid), "--to", Path(back)});
        ASSERT_EQ(r.code, 0) << ext << r.err;
        const Read got = ReadQzl(back);
        EXPECT_EQ(TopRow(*got.g), "HELLO") << ext;
        EXPECT_EQ(got.info.Title, "Title") << ext;
        EXPECT_EQ(got.info.Author, "Author") << ext;
        EXPECT_EQ(got.clues.Clues, clues.Clues) << ext;
    }

    ASSERT_EQ(Quillory({"export", in, "--to", Path("out.txt")}).code, 0);
    const std::string blank = Slurp(Path("out.txt"));
    EXPECT_NE(blank.find("Greeting"), std::string::npos);
    EXPECT_EQ(blank.find("HELLO"), std::string::npos) << "letters written without --solution";
    ASSERT_EQ(Quillory({"export", in, "--to", Path("out.txt"), "--solution"}).code, 0);
    EXPECT_NE(Slurp(Path("out.txt")).find("HELLO"), std::string::npos);

    // .qzl to .qzl keeps the bytes.
    ASSERT_EQ(Quillory({"export", in, "--to", Path("copy.QZL")}).code, 0);
    EXPECT_EQ(Slurp(Path("copy.QZL")), Slurp(in));
}

TEST_F(CommandLine, FillSavesOrSaysWhyNot)
{
    const std::string dict = Path("dic.txt");
    const std::string out = Path("out.qzl");
    // The classic fills start from a slot that crosses another.
    const std::map<std::string, std::string> definitions = {
        {"HELLO", "a greeting"}, {"WORLD", "where we live"}, {"HOUSE", "a home"}, {"WATER", "a drink"}};
    for (const char* method : {"easy", "normal", "hard", "smart"}) {
        fs::remove(out);
        const Outcome r = Quillory({"fill", WriteRow("in.qzl", "     ", nullptr, nullptr, "     "), "--method",
                                    method, "--seed", "3", "--dict", dict, "-o", out});
        ASSERT_EQ(r.code, 0) << method << r.err;
        const Read got = ReadQzl("out.qzl");
        const std::string across = Line(*got.g, 1, 0), down = Line(*got.g, 0, 1);
        ASSERT_TRUE(definitions.count(across) && definitions.count(down)) << method << ": " << across << " " << down;
        EXPECT_NE(across, down) << method;
        // The new words' clues are their definitions.
        std::map<std::string, std::string> expected;
        for (const auto& [key, clue] : got.clues.Clues)
            expected[std::get<4>(key)] = clue;
        EXPECT_EQ(expected, (std::map<std::string, std::string>{{across, definitions.at(across)},
                                                                {down, definitions.at(down)}}))
            << method;
    }

    // Kept letters steer Smart; a clue of an unchanged entry stays.
    ClueSet clues;
    clues.Clues[{0, 0, true, 5, "W????"}] = "Gone after the fill";
    const std::string in = WriteRow("keep.qzl", "W    ", nullptr, &clues);
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        ASSERT_EQ(Quillory({"fill", in, "--method", "smart", "--seed", std::to_string(seed), "--keep-letters",
                            "--threads", std::to_string(seed), "--dict", dict, "-o", out}).code, 0);
        const Read got = ReadQzl("out.qzl");
        EXPECT_TRUE(TopRow(*got.g) == "WORLD" || TopRow(*got.g) == "WATER") << TopRow(*got.g);
        EXPECT_TRUE(got.g->IsFixed(0, 0));
        ASSERT_EQ(got.clues.Clues.size(), 1u);
        EXPECT_NE(got.clues.Clues.begin()->second, "Gone after the fill");
    }
    // A grid without a slot has nothing to fill.
    const Outcome none = Quillory({"fill", WriteRow("none.qzl", std::string(5, '\0')), "--method", "smart",
                                   "--seed", "1", "--dict", dict, "-o", Path("none-out.qzl")});
    EXPECT_EQ(none.code, ExitNoFill);
    EXPECT_NE(none.err.find("nothing to fill"), std::string::npos) << none.err;
}

// A kept entry that no list holds is accepted and named; the exit is still 0.
TEST_F(CommandLine, FillNamesGivenEntriesOutsideTheList)
{
    const std::string in = WriteRow("in.qzl", std::string("WB\0\0\0", 5), nullptr, nullptr, "     ");
    const Outcome r = Quillory({"fill", in, "--method", "smart", "--seed", "1", "--keep-letters", "--dict",
                                Path("dic.txt"), "-o", Path("out.qzl")});
    EXPECT_EQ(r.code, ExitDone) << r.err;
    EXPECT_NE(r.err.find("quillory: Not in the word lists: WB (1 Across)\n"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("Down"), std::string::npos) << r.err;
}

// Without a fill, OUT holds the grid exactly as it was (never the search's
// last letters), and the reason goes to stderr.
TEST_F(CommandLine, NoFillExitsWithOneAndWritesTheGridAsItWas)
{
    const std::string out = Path("out.qzl");
    Spit(Path("four.txt"), "ABCD / four letters\n");
    const std::string in = WriteRow("in.qzl", "ZZZZZ", nullptr, nullptr, "ZQQQQ");
    const struct {
        const char* method;
        const char* reason;
    } cases[] = {{"smart", "1 Across"}, {"easy", "first slot"}};
    for (const auto& c : cases) {
        fs::remove(out);
        const Outcome r = Quillory({"fill", in, "--method", c.method, "--seed", "1", "--dict", Path("four.txt"),
                                    "-o", out});
        EXPECT_EQ(r.code, ExitNoFill) << c.method << r.err;
        EXPECT_NE(r.err.find("no fill of"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.method << ": " << r.err;
        EXPECT_NE(r.err.find("holds the grid as it was"), std::string::npos) << r.err;
        const Read got = ReadQzl("out.qzl");
        EXPECT_EQ(TopRow(*got.g), "ZZZZZ") << c.method;
        EXPECT_EQ(Line(*got.g, 0, 1), "ZQQQQ") << c.method;
    }
}

// Easy, Normal and Hard replace fixed letters: the output no longer marks
// them fixed, and the command says so. Smart keeps them marked.
TEST_F(CommandLine, ClassicFillsClearTheFixedMarksAndSaySo)
{
    const std::string dict = Path("dic.txt");
    const std::string kept = Path("kept.qzl");
    ASSERT_EQ(Quillory({"fill", WriteRow("in.qzl", "H    ", nullptr, nullptr, "     "), "--method", "smart",
                        "--seed", "1", "--keep-letters", "--dict", dict, "-o", kept}).code, 0);
    ASSERT_TRUE(ReadQzl("kept.qzl").g->IsFixed(0, 0));
    for (const char* method : {"easy", "hard"}) {
        const Outcome r = Quillory({"fill", kept, "--method", method, "--seed", "2", "--dict", dict, "-o",
                                    Path("out.qzl")});
        ASSERT_EQ(r.code, 0) << method << r.err;
        EXPECT_NE(r.err.find("1 fixed letter was replaced"), std::string::npos) << r.err;
        const Read got = ReadQzl("out.qzl");
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y)
                EXPECT_FALSE(got.g->IsFixed(x, y)) << method << " " << x << "," << y;
    }
}

// Without --dict, fill takes the first dic.txt of the working folder, the
// user's data folder and the installed list; with none, it names them all.
// The top row and the left column cross in the corner: every word but
// QUEEN leaves the column a word (QUEEN cannot stand twice).
TEST_F(CommandLine, WordsListsTheSlotsCandidatesWithTheirMarks)
{
    Spit(Path("words.txt"), "HELLO;60\nWORLD;55\nHOUSE;50\nWATER;45\nQUEEN;40\nHAT;90\n");
    const std::string in = WriteRow("in.qzl", "     ", nullptr, nullptr, "     ");
    const std::string dict = Path("words.txt");
    Outcome r = Quillory({"words", in, "--slot", "1 Across", "--dict", dict});
    EXPECT_EQ(r.code, ExitDone) << r.err;
    EXPECT_EQ(r.out, "HELLO 60\nWORLD 55\nHOUSE 50\nWATER 45\nQUEEN 40\n");
    r = Quillory({"words", in, "--slot", "1d", "--viable", "--dict", dict});
    EXPECT_EQ(r.code, ExitDone) << r.err;
    EXPECT_EQ(r.out, "HELLO 60 fills\nWORLD 55 fills\nHOUSE 50 fills\nWATER 45 fills\nQUEEN 40 dead\n");
    r = Quillory({"words", in, "--slot", "1 Across", "--viable", "--limit", "2", "--dict", dict});
    EXPECT_EQ(r.out, "HELLO 60 fills\nWORLD 55 fills\n");

    // No word fits: said, with the pattern, and exit 1.
    r = Quillory({"words", WriteRow("z.qzl", "Z    "), "--slot", "1 Across", "--dict", dict});
    EXPECT_EQ(r.code, ExitNoFill);
    EXPECT_NE(r.err.find("no word of the lists fits 1 Across of '" + Path("z.qzl") + "': Z????"), std::string::npos)
        << r.err;
}

TEST_F(CommandLine, FillWithoutDictSearchesTheUsualPlaces)
{
    // The working folder and XDG_DATA_HOME come back however the test ends.
    struct Restore {
        fs::path cwd = fs::current_path();
        const char* xdg = std::getenv("XDG_DATA_HOME");
        std::string kept = xdg ? xdg : "";
        ~Restore()
        {
            fs::current_path(cwd);
            if (xdg)
                setenv("XDG_DATA_HOME", kept.c_str(), 1);
            else
                unsetenv("XDG_DATA_HOME");
        }
    } restore;
    fs::create_directories(Path("work"));
    fs::current_path(Path("work"));
    setenv("XDG_DATA_HOME", Path("data").c_str(), 1);
    const std::string in = WriteRow("in.qzl", "     ");
    const auto fill = [&] { return Quillory({"fill", in, "--method", "smart", "--seed", "1", "-o", Path("out.qzl")}); };

    const Outcome none = fill();
    EXPECT_EQ(none.code, ExitBadInput);
    for (const std::string& place : {Path("work/dic.txt"), Path("data/Quillory/dic.txt")})
        EXPECT_NE(none.err.find("\n  " + place), std::string::npos) << none.err;
    EXPECT_NE(none.err.find("share/quillory/dic.txt"), std::string::npos) << none.err;

    // The user's list, then one in the working folder, which comes first.
    fs::create_directories(Path("data/Quillory"));
    Spit(Path("data/Quillory/dic.txt"), "HOUSE / a home\n");
    ASSERT_EQ(fill().code, 0);
    EXPECT_EQ(TopRow(*ReadQzl("out.qzl").g), "HOUSE");
    Spit(Path("work/dic.txt"), "WATER / a drink\n");
    ASSERT_EQ(fill().code, 0);
    EXPECT_EQ(TopRow(*ReadQzl("out.qzl").g), "WATER");
}

} // namespace
} // namespace quill

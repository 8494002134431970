/*
 * Runs the export, fill and words commands without opening a window, and checks whether a start
 * with windows can work at all. RunCommandLine finds the first argument in the Commands table and
 * calls that method of Command, which parses its arguments, loads a Puzzle, does its work, and
 * writes results to one stream and messages to the other. Fill and Words search only after
 * LoadLists has put the word lists into words_. A failure is reported where it is found, so
 * callers just pass on the false or the exit code. IsCommandLineRun tells the two kinds of start
 * apart, and CheckWindowStart handles the one with windows.
 */
#include "cli/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>
#include <ostream>
#include <string>
#include <vector>

#include "assist/FillAssist.h"
#include "checks/GivenEntries.h"
#include "dictionary/DefinitionClue.h"
#include "dictionary/DictionaryPath.h"
#include "dictionary/PatternIndex.h"
#include "dictionary/Dictionary.h"
#include "dictionary/LoadedWords.h"
#include "dictionary/WordList.h"
#include "files/FileFormats.h"
#include "files/Puzzle.h"
#include "files/QzlFormat.h"
#include "files/TextExport.h"
#include "filler/FillJob.h"
#include "filler/FillMethods.h"
#include "filler/FillReport.h"
#include "grid/Grid.h"

namespace quill {

namespace {

// The formats named come from the format table.
std::string Usage()
{
    // The extension lists and the --method choices are put together from the tables, so a new
    // format or method shows up there by itself. The paragraphs describing each option are fixed
    // text and have to be edited by hand.
    return std::string(
    "usage: quillory [FILE...]\n"
    "       quillory export IN --to OUT [--solution]\n"
    "       quillory fill IN --method " + FillMethodNames("|", "|") + " --seed N [--keep-letters]\n"
    "                        [--threads N] [--dict PATH]... [--min-score N] -o OUT\n"
    "       quillory words IN --slot SLOT [--viable] [--limit N] [--dict PATH]...\n"
    "                        [--min-score N]\n"
    "       quillory --help\n"
    "\n"
    "Without a command, quillory starts its windows and opens each FILE in\n"
    "a window of its own.\n"
    "\n"
    "export   reads IN (" + ExtensionList(FormatUse::Open) + ") and writes OUT in the format its\n"
    "         extension names: " + ExtensionList(FormatUse::Write) + ".\n"
    "         The grid is written blank unless --solution is given (.qzl\n"
    "         always keeps the letters; a PDF then gets a solution page).\n"
    "fill     reads IN, fills it and writes OUT (.qzl, or any export format).\n"
    "  --method M       easy, normal, hard (classic fills that wipe every\n"
    "                   letter) or smart (keeps fixed letters)\n"
    "  --seed N         seed of the dictionary shuffle, 0 to 4294967295\n"
    "  --keep-letters   keep every letter of IN (smart only)\n"
    "  --threads N      searches smart runs at once, 1 to 256 (default: one\n"
    "                   per hardware thread); with 1 a seed repeats its fill\n"
    "  --dict PATH      a word list; may be repeated, the first list holding\n"
    "                   a word gives its score. Lines are 'WORD / definition',\n"
    "                   'WORD;SCORE' (0 to 100) or a word alone (score 50).\n"
    "                   Default: the personal list, then the first scored.txt\n"
    "                   and the first dic.txt found in the working directory,\n"
    "                   in $XDG_DATA_HOME/Quillory or ~/.local/share/Quillory,\n"
    "                   then in ../share/quillory from the program's folder\n"
    "  --min-score N    smart uses no word scored below N (0 to 100, default 30)\n"
    "  -o OUT           the file to write\n"
    "An entry without a clue gets its word's definition as clue after a fill.\n"
    "words    lists the words of the lists that fit a slot of IN, one a line\n"
    "         with its score, best first.\n"
    "  --slot SLOT      the slot, e.g. '17 Across', '4 Down', '17A' or '4d'\n"
    "  --viable         mark each word: ok (every crossing keeps words) or\n"
    "                   dead (some crossing loses every word, listed last);\n"
    "                   the first 10 ok words are tried for a full fill of\n"
    "                   the rest, a second each: fills, nofill or open\n"
    "  --limit N        print the first N words only\n"
    "  --dict, --min-score  as for fill\n"
    "\n"
    "Exit status: 0 done, 1 no fill found (words: no word fits the slot),\n"
    "2 bad arguments, unreadable input or unwritable output.\n"
    "No display is needed for export, fill and words.\n");
}

// What the commands read and write: the grid (large, so on the heap), how
// the working file shows it, its properties and its clues.
struct Puzzle {
    std::unique_ptr<Grid> G = std::make_unique<Grid>();
    ViewOptions View;
    PuzzleInfo Info;
    ClueSet Clues;
};

// Holds what one run of a command shares: the two streams, the picture writer and the loaded
// words. The int methods return the process exit code; the bool methods have already printed the
// reason when they return false, so a caller must not report it again.
class Command {
public:
    // pictures may be empty; CheckOutput then refuses the formats that only it can write. The
    // streams are kept by reference and must outlive the command.
    Command(std::ostream& out, std::ostream& err, PictureWriter pictures)
        : out_(out), err_(err), pictures_(std::move(pictures))
    {
    }

    // For mistakes in the arguments: adds the hint to --help, which BadFile leaves out. Both
    // return ExitBadInput, so a command can report and leave in one return statement.
    int BadArgument(const std::string& message)
    {
        err_ << "quillory: " << message << "\nRun 'quillory --help' for usage.\n";
        return ExitBadInput;
    }
    int BadFile(const std::string& message)
    {
        err_ << "quillory: " << message << "\n";
        return ExitBadInput;
    }
    void Warn(const std::string& message) { err_ << "quillory: warning: " << message << "\n"; }
    // Clues drafted from definitions go out as they are, but not unseen.
    void WarnDrafts(const std::string& path, const Puzzle& p)
    {
        // A path whose format is unknown counts as not a working format, so its drafts are warned
        // about as well.
        const FileFormat* format = FormatOfPath(path);
        if (const int n = p.Clues.DraftCount(); n > 0 && !(format && format->Working))
            Warn("'" + path + "': " + std::to_string(n) + (n == 1 ? " clue is a draft" : " clues are drafts")
                 + " made from the dictionary's definitions");
    }

    // Fills p from the file. On false p may be partly filled and should be dropped.
    bool Load(const std::string& path, Puzzle& p);
    // Refuses an output it cannot write before any work is done.
    bool CheckOutput(const std::string& path);
    // With solution false the grid is meant to go out blank; Fill passes true, since its letters
    // are the result.
    bool Save(const std::string& path, const Puzzle& p, bool solution);

    int Export(const std::vector<std::string>& args);
    int Fill(const std::vector<std::string>& args);
    int Words(const std::vector<std::string>& args);
    // Puts the lists in use, or the default ones when none is named;
    // ExitDone, or the exit code of the failure reported.
    int LoadLists(std::vector<std::string> dicts, int minScore, LoadReport* legacy);

    std::ostream& out_;
    std::ostream& err_;
    // Called by Save for the formats marked Picture, and writes the file itself.
    PictureWriter pictures_;
    // The words in use of this command, loaded by LoadLists.
    std::unique_ptr<LoadedWords> words_ = std::make_unique<LoadedWords>();
};

// Far above any grid with its clues; keeps a wrong argument from filling memory.
constexpr std::uintmax_t MaxInputBytes = 64u << 20;

// On false why holds the reason, without the path, which the caller adds. An empty file is no
// failure here: it gives no bytes, and the format's reader has to judge that.
bool ReadWhole(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& why)
{
    std::error_code ec;
    // On some platforms a folder can be opened as a stream and fails only when read, so it is
    // ruled out first to give a clear reason.
    if (std::filesystem::is_directory(path, ec)) {
        why = "it is a folder";
        return false;
    }
    // The limit is 64 << 20, or 67108864 bytes, and a file of exactly that size still passes. When
    // the size cannot be found ec is set and the test is skipped, so that the open below gives the
    // real reason, such as a missing file.
    if (const std::uintmax_t size = std::filesystem::file_size(path, ec); !ec && size > MaxInputBytes) {
        why = "it is " + std::to_string(size) + " bytes, more than any crossword file";
        return false;
    }
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        why = std::strerror(errno);
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    // Reaching the end of the file sets other state bits in normal use, so only bad() is taken as
    // a failed read.
    if (f.bad()) {
        why = "read error";
        return false;
    }
    return true;
}

// Through a temporary file beside the target, so that a failed write
// leaves an existing file as it was.
bool WriteWhole(const std::string& path, const void* data, std::size_t size, std::string& why)
{
    // The suffix is added to the whole path, which keeps the temporary file in the target's
    // folder: out.qzl is written as out.qzl.part. A rename within one folder does not have to
    // cross file systems.
    const std::string part = path + ".part";
    {
        // trunc drops whatever an earlier, interrupted run left under this name. If the open fails
        // there is nothing to remove.
        std::ofstream f(part, std::ios::binary | std::ios::trunc);
        if (!f) {
            why = std::strerror(errno);
            return false;
        }
        f.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        // Closing flushes the buffer, and a full disk may show up only then. The stream is
        // therefore tested after close and not after write; testing earlier could let a cut-off
        // file replace a good one.
        f.close();
        if (!f) {
            why = "write error";
            std::remove(part.c_str());
            return false;
        }
    }
    // The target changes only at this step, once the new content is complete. If the rename fails
    // the temporary file is removed, so no stray .part file stays behind.
    if (std::rename(part.c_str(), path.c_str()) != 0) {
        why = std::strerror(errno);
        std::remove(part.c_str());
        return false;
    }
    return true;
}

// The grid's entries, numbered afresh, with the clues of the set.
std::vector<Entry> CluedEntries(const Puzzle& p)
{
    // The entries are worked out from the grid at each call and the clues matched to them by Give,
    // so the result is a copy and p stays unchanged.
    std::vector<Entry> entries = Entries(*p.G);
    p.Clues.Give(entries);
    return entries;
}

// Reads the bytes before looking at the extension, so a missing file is reported as such even when
// its name has an extension that cannot be read.
bool Command::Load(const std::string& path, Puzzle& p)
{
    std::vector<std::uint8_t> bytes;
    std::string why;
    if (!ReadWhole(path, bytes, why)) {
        BadFile("cannot read '" + path + "': " + why);
        return false;
    }
    const FileFormat* format = FormatOfPath(path);
    if (!format || !format->Read) {
        BadFile("cannot read '" + path + "': not a " + ExtensionList(FormatUse::Open) + " file");
        return false;
    }
    std::vector<std::string> warnings;
    const ReadResult r = format->Read(bytes.data(), bytes.size(), *p.G, p.View, p.Info, p.Clues, warnings);
    // Warnings are printed before the result is tested, since they may help to explain a failed
    // read too.
    for (const std::string& w : warnings)
        Warn("'" + path + "': " + w);
    if (!r.ok()) {
        BadFile("cannot read '" + path + "': " + r.Message);
        return false;
    }
    return true;
}

// There are three outcomes: a format with a Write function, or a picture format with a writer at
// hand, passes; a picture format without a writer is a file error that names the other formats;
// anything else is an argument error. A format that can only be read ends in the last case.
bool Command::CheckOutput(const std::string& path)
{
    const FileFormat* format = FormatOfPath(path);
    if (format && (format->Write || (format->Picture && pictures_)))
        return true;
    if (format && format->Picture) {
        std::vector<const FileFormat*> files;
        for (const FileFormat* f : FormatsFor(FormatUse::Write))
            if (f->Write)
                files.push_back(f);
        BadFile("cannot write '" + path + "': pictures (" + ExtensionList(FormatUse::Picture)
                + ") need the program's renderer; use " + ExtensionList(files));
        return false;
    }
    BadArgument("cannot write '" + path + "': its extension names no format (" + ExtensionList(FormatUse::Write)
                + ")");
    return false;
}

// Formats marked Picture go to the picture writer, the others are turned into bytes in memory and
// then handed to WriteWhole, so that a failure while building them leaves the target untouched.
bool Command::Save(const std::string& path, const Puzzle& p, bool solution)
{
    // Fill and Export have made this check before, but repeating it here guarantees that format is
    // not null below.
    if (!CheckOutput(path))
        return false;
    const FileFormat* format = FormatOfPath(path);
    std::string why;
    if (format->Picture) {
        // The picture writer takes finished entries instead of the clue set. Its reason is printed
        // as it stands, so it has to name the file itself; only an empty reason gets the general
        // message with the path.
        if (!pictures_(path, *p.G, p.View, p.Info, CluedEntries(p), solution, why)) {
            BadFile(why.empty() ? "cannot write '" + path + "'" : why);
            return false;
        }
        return true;
    }
    std::vector<std::string> warnings;
    const std::vector<std::uint8_t> bytes = format->Write(*p.G, p.View, p.Info, p.Clues, solution, warnings);
    for (const std::string& w : warnings)
        Warn("'" + path + "': " + w);
    const bool written = WriteWhole(path, bytes.data(), bytes.size(), why);
    if (!written)
        BadFile("cannot write '" + path + "': " + why);
    return written;
}

bool IsHelp(const std::string& a) { return a == "--help" || a == "-h"; }

// Options and the input may come in any order, and a repeated --to overrides the earlier one. An
// argument starting with '-' is taken for an option, so such a file has to be named with a folder
// in front, as in ./-grid.qzl.
int Command::Export(const std::vector<std::string>& args)
{
    std::string in, to;
    bool solution = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--to") {
            if (i + 1 >= args.size())
                return BadArgument("--to needs a file name");
            // The step forward takes the value out of the loop, so a value is not looked at again
            // as an option or an input file.
            to = args[++i];
        } else if (a == "--solution") {
            solution = true;
        } else if (!a.empty() && a[0] == '-') {
            return BadArgument("export: unknown option '" + a + "'");
        } else if (in.empty()) {
            in = a;
        } else {
            return BadArgument("export: more than one input file: '" + in + "' and '" + a + "'");
        }
    }
    if (in.empty())
        return BadArgument("export: no input file");
    if (to.empty())
        return BadArgument("export: no output file (--to OUT)");
    // A bad output name is reported before the input is read.
    if (!CheckOutput(to))
        return ExitBadInput;
    Puzzle p;
    if (!Load(in, p))
        return ExitBadInput;
    if (!Save(to, p, solution))
        return ExitBadInput;
    // Comes after the save, so the warning concerns a file that really was written.
    WarnDrafts(to, p);
    return ExitDone;
}

// Takes dicts by value because an empty one is filled with the default paths. The first list that
// fails ends the loading, and the command must stop on any result other than ExitDone. legacy may
// be null, as Words passes it.
int Command::LoadLists(std::vector<std::string> dicts, int minScore, LoadReport* legacy)
{
    if (dicts.empty()) {
        dicts = DefaultListPaths();
        if (dicts.empty()) {
            std::string text = DictionaryNotFound(FindDictionary().Places);
            // The text follows "quillory: " in the message, so its first letter is made small. The
            // cast to unsigned char is needed because tolower is undefined for negative char
            // values.
            text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
            return BadFile(text + "\nName one with --dict PATH.");
        }
    }
    // The sources keep the order of the command line, which matters because the first list holding
    // a word gives its score.
    std::vector<ListSource> sources;
    for (const std::string& d : dicts)
        sources.push_back({d, true, DefaultListScore});
    words_->MinimumScore = minScore;
    for (const ListLoad& l : words_->LoadLists(sources, legacy)) {
        if (!l.Error.empty())
            return BadFile("cannot read dictionary '" + l.Path + "': " + l.Error);
        const ListReport& r = l.Report;
        if (r.Skipped > 0)
            Warn("dictionary '" + l.Path + "': " + std::to_string(r.Skipped)
                 + (r.Skipped == 1 ? " entry" : " entries") + " skipped, as a grid holds the letters A to Z only; line "
                 + std::to_string(r.FirstSkippedLine) + ": \"" + r.FirstSkipped + "\"");
        if (r.BadScores > 0)
            Warn("dictionary '" + l.Path + "': " + std::to_string(r.BadScores)
                 + (r.BadScores == 1 ? " line" : " lines") + " skipped, the score is not 0 to 100; line "
                 + std::to_string(r.FirstBadScoreLine) + ": \"" + r.FirstBadScore + "\"");
        if (r.LeftOut > 0)
            Warn("dictionary '" + l.Path + "': " + std::to_string(r.LeftOut) + " entries past the first "
                 + std::to_string(MaxListEntries) + " left out");
        // Tested after the warnings, so a list that is empty because its lines were skipped has
        // told why before it is refused. One empty list stops the command even if others hold
        // words.
        if (r.Entries == 0)
            return BadFile("dictionary '" + l.Path + "' holds no words");
    }
    return ExitDone;
}

// Also reads the thread count, the scores and the limit; those callers narrow the range further.
// Only digits are taken, so "+5", "-1" and " 7" fail, and seed is left as it was on failure.
bool ParseSeed(const std::string& text, std::uint32_t& seed)
{
    // Ten digits are enough for 4294967295, and at most 9999999999 fits easily in v, so the sum
    // below cannot overflow. Leading zeros count towards the length: "00000000001" has eleven
    // characters and is refused.
    if (text.empty() || text.size() > 10)
        return false;
    unsigned long long v = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + static_cast<unsigned>(c - '0');
    }
    // Catches the values that have ten digits but do not fit: 4294967295 passes, 4294967296 does
    // not.
    if (v > 4294967295ULL)
        return false;
    seed = static_cast<std::uint32_t>(v);
    return true;
}

// Arguments, then the output name, then the input, then the lists: the cheap checks come first, so
// that a mistake does not cost a load or a search. A grid the method refuses leaves OUT unwritten,
// while a search without success writes the grid back to OUT.
int Command::Fill(const std::vector<std::string>& args)
{
    std::string in, outPath, methodName;
    std::vector<std::string> dicts;
    int minScore = DefaultMinimumScore;
    std::uint32_t seed = 0;
    bool haveSeed = false, keepLetters = false, haveThreads = false;
    int threads = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // One test for the options with a value lets the branches below use args[++i] without
        // checking again. A new option with a value has to be added here too, or its branch could
        // read past the end.
        const bool valued = a == "--method" || a == "--seed" || a == "--dict" || a == "--min-score" || a == "-o"
            || a == "--output" || a == "--threads";
        if (valued && i + 1 >= args.size())
            return BadArgument(a + " needs a value");
        if (a == "--method") {
            methodName = args[++i];
        } else if (a == "--seed") {
            // After the step args[i] is the value and no longer the option, which is why the
            // message quotes args[i].
            if (!ParseSeed(args[++i], seed))
                return BadArgument("seed '" + args[i] + "' is not a number from 0 to 4294967295");
            haveSeed = true;
        } else if (a == "--threads") {
            std::uint32_t n = 0;
            if (!ParseSeed(args[++i], n) || n < 1 || n > 256)
                return BadArgument("fill: threads '" + args[i] + "' is not a number from 1 to 256");
            threads = static_cast<int>(n);
            haveThreads = true;
        } else if (a == "--dict") {
            dicts.push_back(args[++i]);
        } else if (a == "--min-score") {
            std::uint32_t v = 0;
            if (!ParseSeed(args[++i], v) || v > MaxWordScore)
                return BadArgument("minimum score '" + args[i] + "' is not a number from 0 to 100");
            minScore = static_cast<int>(v);
        } else if (a == "-o" || a == "--output") {
            outPath = args[++i];
        } else if (a == "--keep-letters") {
            keepLetters = true;
        } else if (!a.empty() && a[0] == '-') {
            return BadArgument("fill: unknown option '" + a + "'");
        } else if (in.empty()) {
            in = a;
        } else {
            return BadArgument("fill: more than one input file: '" + in + "' and '" + a + "'");
        }
    }
    const FillMethod* chosen = FindFillMethod(methodName);
    // The 0 for an unknown method is not used for a fill: both a missing and an unknown name
    // return below, before method is compared with anything.
    const std::int32_t method = chosen ? chosen->Id : 0;
    if (in.empty())
        return BadArgument("fill: no input file");
    if (methodName.empty())
        return BadArgument("fill: no method (--method " + FillMethodNames() + ")");
    if (!chosen)
        return BadArgument("fill: method '" + methodName + "' is not " + FillMethodNames());
    if (!haveSeed)
        return BadArgument("fill: no seed (--seed N)");
    if (outPath.empty())
        return BadArgument("fill: no output file (-o OUT)");
    if (keepLetters && method != MethodSmart)
        return BadArgument("fill: --keep-letters needs --method smart (the other methods wipe every letter)");
    if (haveThreads && method != MethodSmart)
        return BadArgument("fill: --threads needs --method smart (the other methods search on one thread)");
    if (!CheckOutput(outPath))
        return ExitBadInput;

    Puzzle p;
    if (!Load(in, p))
        return ExitBadInput;
    // A reference into p, so assigning the filled grid to g later is what makes Save write it.
    Grid& g = *p.G;
    // Letters become fixed cells, which smart keeps. This has to happen before the job is built
    // from g; cells holding 0 or Blank stay open to the search.
    if (keepLetters)
        for (int x = 0; x < g.ColCount; ++x)
            for (int y = 0; y < g.RowCount; ++y)
                if (g.Letters[x][y] != 0 && g.Letters[x][y] != Blank)
                    g.Fixed[x][y] = 1;

    LoadReport report;
    if (const int code = LoadLists(dicts, minScore, &report); code != ExitDone)
        return code;
    // Concerns the methods other than smart, which use only the first WordCount words; smart
    // searches the lists themselves, so the warning would mislead there.
    if (method != MethodSmart && report.LinesLeftOut > 0)
        Warn("easy, normal and hard use the first " + std::to_string(words_->WordCount) + " words; "
             + std::to_string(report.LinesLeftOut) + " left out");

    // Asked before the search and before anything is written. It ends with ExitNoFill and not
    // ExitBadInput, since the file was read well and only this method cannot fill it.
    if (const std::string why = RebusRefusal(g, method); !why.empty()) {
        err_ << "quillory: no fill of '" << in << "': " << why << "\n";
        return ExitNoFill;
    }
    // Threads stays 0 when --threads was not given, which leaves the number to the job.
    FillJobOptions options{method, seed};
    options.Threads = threads;
    FillJob job(g, JobWords::From(*words_), options);
    const FillResult r = job.Run();
    // Anything but Yes ends here, and the message depends on why: NoStart means there was nothing
    // to fill, the rest name the method and seed so that the run can be repeated.
    if (r.Outcome != FillOutcome::Yes) {
        // OUT gets the grid as it was, so that what it holds never reads
        // like a result.
        std::string why;
        if (r.Outcome == FillOutcome::NoStart)
            why = "'" + in + "' has nothing to fill: no slot of two or more open cells"
                + (method == MethodSmart ? " without a fixed letter in every cell" : "");
        else
            why = "no fill of '" + in + "' with method " + methodName + " and seed " + std::to_string(seed)
                + (r.Reason.empty() ? "" : ": " + r.Reason);
        // The hint about low scores is given for a plain No from smart only, as the minimum score
        // has no part in the other methods.
        if (r.Outcome == FillOutcome::No && method == MethodSmart)
            if (const std::string note = words_->BelowMinimumNote(); !note.empty())
                why += " " + note + " (--min-score N lets lower scores in)";
        err_ << "quillory: " << why << "\n";
        // The reason is already printed, so a failed save only adds its own message; the exit code
        // is then ExitBadInput and no longer ExitNoFill.
        if (!Save(outPath, p, true))
            return ExitBadInput;
        err_ << "quillory: '" << outPath << "' holds the grid as it was\n";
        return ExitNoFill;
    }
    // The job's result replaces the loaded grid only now, after success, so the branch above could
    // still save the grid without any letters from the search.
    g = job.Work();
    if (method != MethodSmart) {
        // The letters the user fixed have been replaced: they are theirs no more.
        if (const int fixed = CountFixed(g); fixed > 0) {
            ClearFixedMarks(g);
            err_ << "quillory: " << methodName << " refills every cell: the " << fixed << " fixed letter"
                 << (fixed == 1 ? " was" : "s were") << " replaced and no longer marked fixed\n";
        }
    }
    g.Number();

    // Clues stay where cells and answer are unchanged; the rest get a draft
    // from the word's definition.
    ClueSet clues;
    // The loop changes a temporary list of entries and collects them in a new set. p.Clues has to
    // stay whole until the loop ends, because each step looks up old clues in it.
    for (Entry& e : Entries(g)) {
        if (const std::string* kept = p.Clues.Find(e); kept && !kept->empty()) {
            e.Clue = *kept;
            // A clue that was a draft in IN stays one when kept, so it still counts in the warning
            // after the save.
            e.Draft = p.Clues.IsDraft(e);
        } else {
            // The definition comes from a word list of unknown encoding, so it is passed through
            // ValidUtf8 before it becomes clue text. The lookup is handed over as a function,
            // which ties DraftClue to no particular set of lists.
            e.Clue = ValidUtf8(DraftClue(e.Answer, [this](std::string_view w) { return words_->DefinitionOf(w); }));
            e.Draft = true;
        }
        // A word without a definition can leave the clue empty; it is then not added, so the set
        // holds no blank clues and the draft count stays right.
        if (!e.Clue.empty())
            clues.Add(e);
    }
    p.Clues = std::move(clues);

    if (!Save(outPath, p, true))
        return ExitBadInput;
    WarnDrafts(outPath, p);
    // The summary goes to the result stream only after the save has worked, so a script that sees
    // "filled" can count on the file.
    out_ << "filled '" << in << "' (method " << methodName << ", seed " << seed << ") into '" << outPath
         << "': " << DescribeFill(Summarise(r, g, job.Seconds(), &words_->Lists)) << "\n";
    const LoadedWords& lists = *words_;
    // Entries as kept, before words met in several forms or lists count once.
    std::int64_t entries = 0;
    // Adds up the lists one by one, so a word in two lists counts twice here but once in Size():
    // lists of 3 and 2 entries sharing one word print "4 distinct of 5".
    for (std::int32_t i = 0; i < lists.Lists.ListCount(); ++i)
        entries += lists.Lists.List(i).Size();
    out_ << "words: " << lists.Lists.Size() << " distinct of " << entries << " entries kept in "
         << lists.Lists.ListCount() << (lists.Lists.ListCount() == 1 ? " list" : " lists");
    if (method == MethodSmart)
        out_ << ", " << lists.Lists.CountAtLeast(lists.MinimumScore) << " of 2 to 40 letters scored "
             << lists.MinimumScore << " or more for smart";
    else
        out_ << ", the first " << words_->WordCount << " for " << methodName;
    out_ << "\n";
    // Given entries stood without the lists' say: the user should know.
    const std::string given = DescribeGivenEntries(GivenEntriesToName(g, LoadedWordLookup(*words_)));
    // Puts the program's name before each line of the text. For "a\nb" the first turn prints "a"
    // and goes on at 2, the second finds no newline, so min gives the length 3, prints "b" and
    // ends at 4. An empty text prints nothing, and a final newline adds no empty line.
    for (std::size_t from = 0; from < given.size();) {
        const std::size_t end = std::min(given.find('\n', from), given.size());
        err_ << "quillory: " << given.substr(from, end - from) << "\n";
        from = end + 1;
    }
    return ExitDone;
}

// Prints the words for one slot and writes no file. The slot's name can only be resolved against
// the loaded grid, so a wrong name is reported after the load but before the lists are read.
int Command::Words(const std::vector<std::string>& args)
{
    std::string in, slotName;
    std::vector<std::string> dicts;
    int minScore = DefaultMinimumScore;
    bool viable = false, haveSlot = false;
    std::uint32_t limit = 0;
    bool haveLimit = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool valued = a == "--slot" || a == "--limit" || a == "--dict" || a == "--min-score";
        if (valued && i + 1 >= args.size())
            return BadArgument(a + " needs a value");
        if (a == "--slot") {
            slotName = args[++i];
            // A flag of its own lets an empty --slot value reach SlotByName and get its message,
            // instead of being reported as a missing option.
            haveSlot = true;
        } else if (a == "--limit") {
            // A limit of 0 is refused, which leaves 0 free to mean "no limit" in the call to
            // MarkViability.
            if (!ParseSeed(args[++i], limit) || limit < 1)
                return BadArgument("words: limit '" + args[i] + "' is not a number from 1 to 4294967295");
            haveLimit = true;
        } else if (a == "--dict") {
            dicts.push_back(args[++i]);
        } else if (a == "--min-score") {
            std::uint32_t v = 0;
            if (!ParseSeed(args[++i], v) || v > MaxWordScore)
                return BadArgument("minimum score '" + args[i] + "' is not a number from 0 to 100");
            minScore = static_cast<int>(v);
        } else if (a == "--viable") {
            viable = true;
        } else if (!a.empty() && a[0] == '-') {
            return BadArgument("words: unknown option '" + a + "'");
        } else if (in.empty()) {
            in = a;
        } else {
            return BadArgument("words: more than one input file: '" + in + "' and '" + a + "'");
        }
    }
    if (in.empty())
        return BadArgument("words: no input file");
    if (!haveSlot)
        return BadArgument("words: no slot (--slot '17 Across')");

    Puzzle p;
    if (!Load(in, p))
        return ExitBadInput;
    std::string why;
    const std::optional<AssistSlot> slot = SlotByName(*p.G, slotName, why);
    if (!slot)
        return BadFile("'" + in + "': " + why);
    if (const int code = LoadLists(dicts, minScore, nullptr); code != ExitDone)
        return code;

    const PatternIndex& words = words_->FillWords();
    std::vector<Candidate> candidates = Candidates(*p.G, *slot, words, words_->Lists);
    // Ends with ExitNoFill, so a script can tell "no word fits" from a bad slot or file. The
    // pattern is printed to show which letters the words had to match.
    if (candidates.empty()) {
        err_ << "quillory: no word of the lists fits " << slot->Name() << " of '" << in << "': " << slot->Pattern
             << "\n";
        return ExitNoFill;
    }
    // The marks are worked out on the candidate list itself before the limit is applied, because
    // dead words are listed last and the first N can differ from the N best by score.
    if (viable) {
        SmartProbe probe(*p.G, words);
        // The first N in the end are the first N that keep: no need to mark the rest.
        MarkViability(probe, *slot, candidates, haveLimit ? limit : 0);
        // Tries for a full fill: ten words, a second each.
        TryFills(*p.G, *slot, words, candidates, 10, 1.0, nullptr);
    }
    // The limit is capped at the number of candidates: --limit 10 with 3 words prints 3.
    const std::size_t shown = haveLimit ? std::min<std::size_t>(limit, candidates.size()) : candidates.size();
    for (std::size_t i = 0; i < shown; ++i) {
        out_ << candidates[i].Word << " " << candidates[i].Score;
        // The mark is a third column and appears only with --viable, so the plain output keeps two
        // columns.
        if (viable)
            out_ << " " << MarkName(candidates[i].Mark);
        out_ << "\n";
    }
    return ExitDone;
}

} // namespace

namespace {

// Every command, once: dispatch, --help's check and the messages read it.
struct CommandRow {
    const char* Name;
    // A pointer to a method of Command with the common signature; RunCommandLine calls it on its
    // own Command object, so a new command must take the arguments after its name and return an
    // exit code.
    int (Command::*Run)(const std::vector<std::string>&);
};
// The order of the rows is the order in which messages list the commands. A new row makes a
// command known everywhere except in the text of Usage, which has to be extended separately.
constexpr CommandRow Commands[] = {
    {"export", &Command::Export},
    {"fill", &Command::Fill},
    {"words", &Command::Words},
};

} // namespace

// The names are collected from the table at the first call and kept, so the reference stays valid
// until the program ends.
const std::vector<std::string>& CommandNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const CommandRow& row : Commands)
            n.push_back(row.Name);
        return n;
    }();
    return names;
}

namespace {

// Joins the names with commas, giving "export, fill, words"; the separator is left out while the
// list is still empty.
std::string CommandList()
{
    std::string list;
    for (const std::string& name : CommandNames())
        list += (list.empty() ? "" : ", ") + name;
    return list;
}

std::string UnknownCommand(const std::string& word)
{
    return "unknown command '" + word + "' (commands: " + CommandList() + "; see --help)";
}

// Compares the whole word with case, so "Fill" is no command.
bool IsCommand(const std::string& word)
{
    for (const std::string& name : CommandNames())
        if (word == name)
            return true;
    return false;
}

// Qt's own options that take a value: their value is no file.
bool TakesValue(const std::string& option)
{
    // Listed with one dash; the loop accepts a second one as well. A spelling such as "-style=x"
    // does not match, so the argument after it is not swallowed and still counts as a file.
    static const char* const options[] = {"-platform", "-platformpluginpath", "-platformtheme", "-plugin",
                                          "-display", "-style", "-stylesheet", "-session", "-geometry",
                                          "-qwindowgeometry", "-title", "-qwindowtitle", "-qwindowicon",
                                          "-name", "-dialogs", "-fontengine"};
    for (const char* o : options)
        if (option == o || option == std::string("-") + o)
            return true;
    return false;
}

// A first argument without a dot or a slash that names no file reads as a
// mistyped command; a missing "grid.qzl" is left to the windows to report.
bool LooksLikeCommand(const std::string& word)
{
    // A dot or slash marks a file name: "exprot" goes on to the test below, while "grid.qzl" and
    // "../grid" are files even when they do not exist.
    if (word.empty() || word.find_first_of("./") != std::string::npos)
        return false;
    // The overload with ec does not throw; if the lookup fails, exists gives false and the word is
    // taken for a command.
    std::error_code ec;
    return !std::filesystem::exists(word, ec);
}

// Whether Qt can show windows on one of the platforms named ("" for its
// default, a ';'-separated list to try in turn, options after ':').
bool HasDisplay(const std::string& platforms, bool displayOption, const EnvironmentReader& env)
{
    // A variable that is set but empty counts as not set.
    auto set = [&env](const char* name) {
        const char* v = env(name);
        return v != nullptr && *v != '\0';
    };
    // The display option names an X11 display, so it stands in for DISPLAY but says nothing about
    // Wayland.
    const bool x11 = displayOption || set("DISPLAY");
    const bool wayland = set("WAYLAND_DISPLAY");
    if (platforms.empty())
        return x11 || wayland;
    std::size_t from = 0;
    // The <= lets the loop see an empty last item, as after "xcb;", which then counts as no
    // platform. The step past the end of the last item makes from larger than the size and ends
    // the loop.
    while (from <= platforms.size()) {
        std::size_t end = platforms.find(';', from);
        if (end == std::string::npos)
            end = platforms.size();
        const std::string item = platforms.substr(from, end - from);
        const std::string name = item.substr(0, item.find(':'));
        // xcb needs an X11 display and names starting with "wayland" a Wayland one; any other
        // name, such as "offscreen", is taken to need neither. With only DISPLAY set,
        // "wayland;xcb" fails on its first item and passes on the second.
        if (name == "xcb" ? x11 : name.rfind("wayland", 0) == 0 ? wayland : !name.empty())
            return true;
        from = end + 1;
    }
    return false;
}

} // namespace

// Looks at the first argument alone, so "grid.qzl --help" counts as a start with windows and
// "--help grid.qzl" as a command line run.
bool IsCommandLineRun(int argc, const char* const* argv)
{
    if (argc < 2)
        return false;
    const std::string first = argv[1];
    return IsCommand(first) || IsHelp(first);
}

// Returns -1 when the windows can start, otherwise the exit code, with the reason already written
// to err. It goes over the arguments by itself and changes nothing in argv.
int CheckWindowStart(int argc, const char* const* argv, const EnvironmentReader& env, std::ostream& err)
{
    std::string platform;
    bool platformOption = false, displayOption = false, anyFile = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (!a.empty() && a[0] == '-') {
            // The value is stepped over so that, for instance, the "xcb" after -platform is not
            // taken for a mistyped command. An option that comes last without its value is simply
            // passed by.
            if (TakesValue(a) && i + 1 < argc) {
                const std::string value = argv[++i];
                if (a == "-platform" || a == "--platform") {
                    platform = value;
                    platformOption = true;
                }
                displayOption = displayOption || a == "-display" || a == "--display";
            }
            continue;
        }
        // Only the first argument that is no option is tested; once one has passed as a file,
        // later ones are left to the windows even if they look like commands.
        if (!anyFile && LooksLikeCommand(a)) {
            err << "quillory: " << UnknownCommand(a) << "\n";
            return ExitBadInput;
        }
        anyFile = true;
    }
    // The option on the command line wins over the environment variable. If neither is given,
    // platform stays empty and HasDisplay judges by the displays alone.
    if (!platformOption)
        if (const char* p = env("QT_QPA_PLATFORM"))
            platform = p;
    if (HasDisplay(platform, displayOption, env))
        return -1;
    err << "quillory: a display is needed to open windows" << (anyFile ? " on the files named" : "")
        << ", and there is none ("
        << (platform.empty() ? std::string("DISPLAY and WAYLAND_DISPLAY are not set")
                             : "the platform '" + platform + "' has no display to show them on")
        << ").\n"
        << "These commands run without one: " << CommandList() << "; see --help.\n";
    return ExitBadInput;
}

// Expects the program's name in argv[0] and the command in argv[1]. Call it when IsCommandLineRun
// says so; other words end as an unknown command.
int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                   PictureWriter pictures)
{
    Command c(out, err, std::move(pictures));
    // Has to come before args is built: with argc below 2, argv + 2 would lie past argv + argc and
    // the range would be invalid.
    if (argc < 2)
        return c.BadArgument("no command");
    std::vector<std::string> args(argv + 2, argv + argc);
    const std::string command = argv[1];
    // Help is looked for in all the arguments before a command runs, so "fill in.qzl --help"
    // prints the usage and writes nothing. This holds even where --help stands as an option's
    // value or follows an unknown command.
    for (const std::string& a : args)
        if (IsHelp(a)) {
            out << Usage();
            return ExitDone;
        }
    if (IsHelp(command)) {
        out << Usage();
        return ExitDone;
    }
    for (const CommandRow& row : Commands)
        if (command == row.Name)
            return (c.*row.Run)(args);
    err << "quillory: " << UnknownCommand(command) << "\n";
    return ExitBadInput;
}

} // namespace quill

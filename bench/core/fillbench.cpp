// One fill run without windows, as the fill command makes it, with a fixed
// shuffle seed: the outcome, the count of variants, the starting slot, the
// time the search took, and the grid it left.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "dictionary/LoadedWords.h"
#include "dictionary/Dictionary.h"
#include "files/QzlFormat.h"
#include "filler/FillJob.h"

namespace {

using namespace quill;

// Fail prints this text to stderr after its message, and --help prints it alone to stdout. The
// ranges quoted here are typed again in the ParseInt calls in main, so change both together.
const char Usage[] =
    "usage: fillbench --dict PATH --method M --seed S [--threads N] [--limit SECONDS]\n"
    "                 [--first-restart N] [--steps N] [--keep-letters] GRID.qzl\n"
    "  --dict PATH        dictionary file, one 'word / definition' a line\n"
    "  --method M         1 Easy, 2 Normal, 3 Hard (look-ahead depth), 4 Smart\n"
    "  --seed S           seed of the dictionary shuffle (0 to 4294967295)\n"
    "  --threads N        searches Smart runs at once, 1 to 256 (default: one per\n"
    "                     hardware thread); with 1 a seed repeats its fill\n"
    "  --first-restart N  Smart's failures before its first restart (default:\n"
    "                     its own); for tuning\n"
    "  --steps N          stop each Smart search after N steps: with --threads 1\n"
    "                     the same on any load; for tuning\n"
    "  --limit SECONDS    stop the search once it has run that long; the\n"
    "                     result is then 'stopped' (checked once a second)\n"
    "  --keep-letters     mark every letter of the grid file fixed: Smart keeps\n"
    "                     them (Easy, Normal and Hard wipe every letter)\n";

// Returns 2 so that main can end with `return Fail(...)`. Bad arguments and unreadable files share
// that status, while a run that finds no fill still exits with 0.
int Fail(const std::string& message)
{
    std::fprintf(stderr, "fillbench: %s\n%s", message.c_str(), Usage);
    return 2;
}

// Accepts the text only if strtoll used all of it: "12x" leaves end at the x and fails, and an
// empty text fails on its first character. value is written even when the result is false.
bool ParseInt(const char* text, long long low, long long high, long long& value)
{
    // strtoll sets errno on overflow but does not clear it on success, so an old error would
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    value = std::strtoll(text, &end, 10);
    return *text && !*end && errno == 0 && value >= low && value <= high;
}

// Appends the file to bytes. On false, errno still tells the cause, which main puts in its
// message, and bytes may hold the part read before the error.
bool ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    std::uint8_t buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes.insert(bytes.end(), buf, buf + n);
    // fread gives 0 both at the end of the file and on an error; only ferror tells them apart.
    const bool failed = std::ferror(f) != 0;
    // fclose may change errno, so the value is kept across it.
    const int err = errno;
    std::fclose(f);
    errno = err;
    return !failed;
}

// Ends the search once the deadline has passed; the search asks at its
// refreshes, at most once a second.
class Deadline : public ProgressServices {
public:
    // The time runs from construction, so main makes this object after the dictionary is loaded
    // and loading does not use up the limit. The cast turns fractional seconds into whole clock
    // ticks.
    explicit Deadline(double seconds)
        : end_(std::chrono::steady_clock::now()
               + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds)))
    {
    }
    // Only sets the stop state; the search itself has to notice it and return, so a run can last
    // somewhat longer than the limit.
    void DispatchPending(FillState& s) override
    {
        if (std::chrono::steady_clock::now() >= end_)
            s.StopState = StopPressed;
    }

private:
    std::chrono::steady_clock::time_point end_;
};

} // namespace

int main(int argc, char** argv)
{
    const auto loaded = std::make_unique<LoadedWords>();
    std::string dict, gridPath;
    // For threads, firstRestart and maxSteps 0 means not given, since their parsers refuse
    // anything below 1. Seed 0 is valid, so the seed needs its own flag.
    long long method = 0, seed = 0, threads = 0, firstRestart = 0, maxSteps = 0;
    double limit = 0;
    bool haveMethod = false, haveSeed = false, haveLimit = false, keepLetters = false;

    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Every option that takes a value must be listed here: the branches below read argv[++i]
        // unchecked, and as the last argument an unlisted one would read the null pointer that
        // ends argv.
        const bool option = arg == "--dict" || arg == "--method" || arg == "--seed" || arg == "--limit"
            || arg == "--threads" || arg == "--first-restart" || arg == "--steps";
        if (option && i + 1 >= argc)
            return Fail(arg + " needs a value");
        if (arg == "--dict") {
            dict = argv[++i];
        } else if (arg == "--method") {
            if (!ParseInt(argv[++i], 1, MethodSmart, method))
                return Fail("method '" + std::string(argv[i]) + "' is not 1, 2, 3 or 4");
            haveMethod = true;
        } else if (arg == "--seed") {
            if (!ParseInt(argv[++i], 0, 4294967295LL, seed))
                return Fail("seed '" + std::string(argv[i]) + "' is not a number from 0 to 4294967295");
            haveSeed = true;
        } else if (arg == "--threads") {
            if (!ParseInt(argv[++i], 1, 256, threads))
                return Fail("threads '" + std::string(argv[i]) + "' is not a number from 1 to 256");
        } else if (arg == "--first-restart") {
            if (!ParseInt(argv[++i], 1, 1000000000, firstRestart))
                return Fail("first restart '" + std::string(argv[i]) + "' is not a number from 1 to 1000000000");
        } else if (arg == "--steps") {
            if (!ParseInt(argv[++i], 1, 1000000000000LL, maxSteps))
                return Fail("steps '" + std::string(argv[i]) + "' is not a number from 1 to 1000000000000");
        } else if (arg == "--limit") {
            char* end = nullptr;
            const char* text = argv[++i];
            limit = std::strtod(text, &end);
            // Written as !(limit > 0) so that NaN, which fails every comparison, is refused along
            // with zero and negatives. The upper bound also refuses infinity and keeps the tick
            // count in range: at nanosecond ticks 1e9 seconds is 1e18, and 64 bits hold about
            // 9.2e18.
            if (!*text || *end || !(limit > 0) || limit > 1e9)
                return Fail("limit '" + std::string(text) + "' is not a positive number of seconds (at most 1e9)");
            haveLimit = true;
        } else if (arg == "--keep-letters") {
            keepLetters = true;
        } else if (arg == "-h" || arg == "--help") {
            std::fputs(Usage, stdout);
            return 0;
        } else if (!arg.empty() && arg[0] == '-') {
            return Fail("unknown option '" + arg + "'");
        } else if (gridPath.empty()) {
            gridPath = arg;
        } else {
            return Fail("more than one grid file: '" + gridPath + "' and '" + arg + "'");
        }
    }
    if (dict.empty())
        return Fail("no dictionary (--dict PATH)");
    if (!haveMethod)
        return Fail("no method (--method 1, 2, 3 or 4)");
    if (!haveSeed)
        return Fail("no seed (--seed S)");
    if (gridPath.empty())
        return Fail("no grid file");

    std::vector<std::uint8_t> bytes;
    if (!ReadFile(gridPath, bytes))
        return Fail("cannot read grid file '" + gridPath + "': " + std::strerror(errno));
    auto grid = std::make_unique<Grid>();
    const ReadResult read = ReadCrossword(*grid, bytes.data(), bytes.size());
    if (!read.ok())
        return Fail("grid file '" + gridPath + "': " + read.Message);

    // 0 is a block and Blank an open cell, so neither gets fixed. This must come before the job is
    // made from the grid.
    if (keepLetters)
        for (int x = 0; x < grid->ColCount; ++x)
            for (int y = 0; y < grid->RowCount; ++y)
                grid->Fixed[x][y] = grid->Letters[x][y] != 0 && grid->Letters[x][y] != Blank;

    try {
        // A dictionary that is too long only gives a warning and the fill goes on with what
        // fitted; a failed read throws and ends the run.
        const LoadReport report = loaded->LoadFrom(dict);
        if (report.LinesLeftOut > 0)
            std::fprintf(stderr, "fillbench: dictionary '%s': %d lines left out, the dictionary is full\n",
                         dict.c_str(), static_cast<int>(report.LinesLeftOut));
    } catch (const DictionaryError& e) {
        return Fail("cannot read dictionary '" + dict + "': " + e.what());
    }

    // Stays null without --limit, and Run is then given a null pointer.
    std::unique_ptr<Deadline> deadline;
    if (haveLimit)
        deadline = std::make_unique<Deadline>(limit);
    // The parsed ranges make these casts lossless: the seed's top value is the largest 32-bit
    // unsigned number, and a first restart of at most 1000000000 fits an int. Steps can reach
    // 1000000000000 and need 64 bits.
    FillJobOptions options{static_cast<std::int32_t>(method), static_cast<std::uint32_t>(seed)};
    options.Threads = static_cast<int>(threads);
    options.FirstRestart = static_cast<int>(firstRestart);
    options.MaxSteps = static_cast<std::uint64_t>(maxSteps);
    FillJob job(*grid, JobWords::From((*loaded)), options);
    const FillResult r = job.Run(deadline.get());
    *grid = job.Work();

    const char* result = "none";
    switch (r.Outcome) {
    case FillOutcome::Yes: result = "yes"; break;
    case FillOutcome::No: result = "no"; break;
    case FillOutcome::NoStart: result = "none"; break;
    case FillOutcome::Stopped: result = "stopped"; break;
    }
    if (r.StopState == StopTooDeep)
        std::fprintf(stderr, "fillbench: the chain of crossing slots is too deep for the search\n");
    // Results go to stdout and warnings to stderr, so a script can read these lines undisturbed.
    std::printf("result: %s\n", result);
    std::printf("variants: %d\n", static_cast<int>(r.Variants));
    if (r.Start.Found)
        std::printf("start: %d %d %s\n", r.Start.X, r.Start.Y, r.Start.Across ? "across" : "down");
    else
        std::printf("start: none\n");
    std::printf("seconds: %.3f\n", r.Seconds);
    if (!r.Reason.empty())
        std::printf("reason: %s\n", r.Reason.c_str());
    std::printf("grid:\n");
    // Letters is indexed column first, so y is the outer loop to print by rows. A row holding S, a
    // block and an open cell prints as "S#.".
    for (int y = 0; y < grid->RowCount; ++y) {
        std::string row;
        for (int x = 0; x < grid->ColCount; ++x) {
            const std::uint8_t c = grid->Letters[x][y];
            row += c == 0 ? '#' : c == Blank ? '.' : static_cast<char>(c);
        }
        std::printf("%s\n", row.c_str());
    }
    return 0;
}

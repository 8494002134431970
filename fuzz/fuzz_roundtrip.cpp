// What a save promises: a file read and written once is written again to
// the same bytes, and what the writer made reads back cleanly. The format
// follows the content: the .qzl magic, the .puz magic at offset 2, else
// .ipuz. A foreign file comes back through the same foreign format.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "files/IpuzFormat.h"
#include "files/PuzFormat.h"
#include "files/QzlFormat.h"
#include "fuzz/FuzzSupport.h"

using namespace quill;

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Qzl {
    std::unique_ptr<Grid> g = std::make_unique<Grid>();
    ViewOptions view;
    PuzzleInfo info;
    ClueSet clues;
};

bool ReadQzl(const Bytes& b, Qzl& q)
{
    return ReadCrossword(*q.g, b.data(), b.size(), {}, &q.info, &q.clues, &q.view).ok();
}

Bytes WriteQzl(const Qzl& q)
{
    return WriteCrossword(*q.g, q.view, &q.info, &q.clues);
}

void RoundTripQzl(const std::uint8_t* data, std::size_t size)
{
    Qzl first;
    if (!ReadQzl(Bytes(data, data + size), first))
        return;
    const Bytes once = WriteQzl(first);
    Qzl second;
    FUZZ_CHECK(ReadQzl(once, second), "the written .qzl does not read back");
    const Bytes twice = WriteQzl(second);
    FUZZ_CHECK(once == twice, ".qzl written twice differs (%zu and %zu bytes)", once.size(), twice.size());
    FUZZ_CHECK(first.info == second.info, "the properties changed");
    FUZZ_CHECK(first.clues.Clues.size() >= second.clues.Clues.size(), "clues appeared");
}

struct Foreign {
    std::unique_ptr<Grid> g = std::make_unique<Grid>();
    PuzzleInfo info;
    std::vector<Entry> entries;
    std::vector<std::string> warnings;
};

bool SameEntries(const std::vector<Entry>& a, const std::vector<Entry>& b)
{
    return a == b;
}

void RoundTripPuz(const std::uint8_t* data, std::size_t size)
{
    Foreign first;
    if (!ReadPuz(data, size, *first.g, first.info, first.entries, first.warnings).ok())
        return;
    std::vector<std::string> lost;
    const Bytes once = WritePuz(*first.g, first.info, first.entries, true, &lost);
    FUZZ_CHECK(lost.empty(), "text read from a .puz does not fit its code page: %s", lost[0].c_str());
    Foreign second;
    const ReadResult r = ReadPuz(once.data(), once.size(), *second.g, second.info, second.entries, second.warnings);
    FUZZ_CHECK(r.ok(), "the written .puz does not read back: %s", r.Message.c_str());
    FUZZ_CHECK(second.warnings.empty(), "the written .puz reads with a warning: %s", second.warnings[0].c_str());
    FUZZ_CHECK(first.info == second.info, "the properties changed");
    FUZZ_CHECK(SameEntries(first.entries, second.entries), "the entries or clues changed");
    const Bytes twice = WritePuz(*second.g, second.info, second.entries, true);
    FUZZ_CHECK(once == twice, ".puz written twice differs (%zu and %zu bytes)", once.size(), twice.size());
}

void RoundTripIpuz(const std::uint8_t* data, std::size_t size)
{
    Foreign first;
    if (!ReadIpuz(std::string(reinterpret_cast<const char*>(data), size), *first.g, first.info, first.entries,
                  first.warnings)
             .ok())
        return;
    const std::string once = WriteIpuz(*first.g, first.info, first.entries, true);
    Foreign second;
    const ReadResult r = ReadIpuz(once, *second.g, second.info, second.entries, second.warnings);
    FUZZ_CHECK(r.ok(), "the written .ipuz does not read back: %s", r.Message.c_str());
    FUZZ_CHECK(second.warnings.empty(), "the written .ipuz reads with a warning: %s", second.warnings[0].c_str());
    FUZZ_CHECK(first.info == second.info, "the properties changed");
    FUZZ_CHECK(SameEntries(first.entries, second.entries), "the entries or clues changed");
    const std::string twice = WriteIpuz(*second.g, second.info, second.entries, true);
    FUZZ_CHECK(once == twice, ".ipuz written twice differs (%zu and %zu bytes)", once.size(), twice.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size >= sizeof QzlMagic - 1 && std::memcmp(data, QzlMagic, sizeof QzlMagic - 1) == 0)
        RoundTripQzl(data, size);
    else if (size >= 14 && std::memcmp(data + 2, "ACROSS&DOWN", 12) == 0)
        RoundTripPuz(data, size);
    else
        RoundTripIpuz(data, size);
    return 0;
}

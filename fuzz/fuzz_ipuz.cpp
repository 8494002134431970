// The .ipuz importer as Open uses it (ReadForeign, then numbering and clues).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "files/IpuzFormat.h"
#include "fuzz/ImportCheck.h"

using namespace quill;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto g = std::make_unique<Grid>();
    PuzzleInfo info;
    std::vector<Entry> entries;
    std::vector<std::string> warnings;
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckImported(ReadIpuz(text, *g, info, entries, warnings), *g, info, entries, false);
    return 0;
}

// The .puz importer as Open uses it (ReadForeign, then numbering and clues).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "files/PuzFormat.h"
#include "fuzz/ImportCheck.h"

using namespace quill;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto g = std::make_unique<Grid>();
    PuzzleInfo info;
    std::vector<Entry> entries;
    std::vector<std::string> warnings;
    CheckImported(ReadPuz(data, size, *g, info, entries, warnings), *g, info, entries, true);
    return 0;
}

// The clipboard forms a paste reads from other programs: the text form and
// the private form with fixed marks. Whatever reads must write back as it
// was read, and paste into a grid without leaving it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "grid/CellBlock.h"

using namespace quill;

namespace {

void CheckBlock(const CellBlock& b)
{
    FUZZ_CHECK(b.Width() >= 1 && b.Width() <= MaxSide && b.Height() >= 1 && b.Height() <= MaxSide,
               "block of %d x %d", b.Width(), b.Height());
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) {
            const std::uint8_t c = b.Letter(x, y);
            FUZZ_CHECK(c == 0 || c == Blank || c > ' ', "cell %d, %d holds byte %d", x, y, c);
            FUZZ_CHECK(!b.IsFixed(x, y) || (c != 0 && c != Blank), "fixed mark on a cell without a letter");
        }
}

void Paste(const CellBlock& b, int x, int y)
{
    const auto g = std::make_unique<Grid>();
    g->ColCount = 17;
    g->RowCount = 17;
    b.PasteInto(*g, x, y);
    g->Number();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    // The first byte picks the form and where the paste lands.
    const std::uint8_t pick = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const int x = (pick >> 1) % 20 - 2, y = (pick >> 4) % 20 - 2;
    if (pick & 1) {
        const auto b = CellBlock::FromBytes(bytes);
        if (!b)
            return 0;
        CheckBlock(*b);
        const std::string once = b->ToBytes();
        const auto again = CellBlock::FromBytes(once);
        FUZZ_CHECK(again && *again == *b, "the private form does not read back");
        FUZZ_CHECK(again->ToBytes() == once, "the private form writes other bytes");
        Paste(*b, x, y);
    } else {
        const auto b = CellBlock::FromText(bytes);
        if (!b)
            return 0;
        CheckBlock(*b);
        const std::string once = b->ToText();
        const auto again = CellBlock::FromText(once);
        FUZZ_CHECK(again && *again == *b, "the text form does not read back");
        FUZZ_CHECK(again->ToText() == once, "the text form writes other text");
        Paste(*b, x, y);
    }
    return 0;
}

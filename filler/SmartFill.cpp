#include "filler/SmartFill.h"

namespace quill {

SmartResult SmartFill(Grid&, std::uint32_t, const FillRegion*)
{
    return {};
}

} // namespace quill

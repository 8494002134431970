#include "filler/FillMethods.h"

#include <iterator>

namespace quill {

const FillMethod* FindFillMethod(std::int32_t id)
{
    for (const FillMethod& m : FillMethods)
        if (m.Id == id)
            return &m;
    return nullptr;
}

const FillMethod* FindFillMethod(std::string_view name)
{
    for (const FillMethod& m : FillMethods)
        if (name == m.Name)
            return &m;
    return nullptr;
}

bool IsSmartMethod(std::int32_t id)
{
    const FillMethod* m = FindFillMethod(id);
    return m && m->Search == FillSearch::Smart;
}

std::string FillMethodNames(std::string_view between, std::string_view last)
{
    std::string text;
    const std::size_t n = std::size(FillMethods);
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0)
            text += i + 1 == n ? last : between;
        text += FillMethods[i].Name;
    }
    return text;
}

} // namespace quill

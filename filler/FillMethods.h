// The fill methods, one row each. The command line's --method, the Fill
// menu, the progress window's buttons and the fill's reports are all built
// from this table; a new method is one more row (and its icon, named after
// it, on the window side).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "filler/FillState.h"

namespace quill {

// What a method runs.
enum class FillSearch {
    Classic,  // refills every cell, looking ahead as deep as the method's id
    Smart,    // the constraint search: keeps fixed letters, fills a region
};

struct FillMethod {
    std::int32_t Id;    // what the fill's state holds
    const char* Name;   // the command line's and the action's: "easy"
    const char* Shown;  // what the windows and the reports say: "Easy"
    FillSearch Search;
};

// In the order the menu and the progress window show them.
inline constexpr FillMethod FillMethods[] = {
    {MethodEasy, "easy", "Easy", FillSearch::Classic},
    {MethodNormal, "normal", "Normal", FillSearch::Classic},
    {MethodHard, "hard", "Hard", FillSearch::Classic},
    {MethodSmart, "smart", "Smart", FillSearch::Smart},
};

// Null when no method has the id or the name.
const FillMethod* FindFillMethod(std::int32_t id);
const FillMethod* FindFillMethod(std::string_view name);
// Whether the id is Smart's search.
bool IsSmartMethod(std::int32_t id);
// The names joined: "easy, normal, hard or smart" by default.
std::string FillMethodNames(std::string_view between = ", ", std::string_view last = " or ");

} // namespace quill

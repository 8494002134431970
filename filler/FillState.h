// The state shared by the filler's parts: method, stop request, step
// count, refresh timestamps, coverage counts, and the progress services.
#pragma once

#include <cstdint>

namespace quill {

extern std::int32_t Method;        // 1 Easy, 2 Normal, 3 Hard: look-ahead depth
extern std::int32_t StopState;     // 0 none, 1 Stop, 2 Restart, 3 chain too deep
extern std::int32_t VariantCount;  // search steps in this run
extern double LastTickLook;        // clock of the look-ahead's last refresh
extern double LastTickFill;        // clock of the placement's last refresh
extern std::uint8_t Cover[101][101];

constexpr std::int32_t StopNone = 0;
constexpr std::int32_t StopPressed = 1;
constexpr std::int32_t RestartPressed = 2;
constexpr std::int32_t StopTooDeep = 3;  // the search ran out of frames

constexpr double OneSecond = 1.0 / 86400.0;

// How the search reports progress. Headless, ShowCount and DispatchPending
// do nothing and the clock is the system clock in days.
class ProgressServices {
public:
    virtual ~ProgressServices() = default;
    virtual double Clock();                   // days, increasing across midnight
    virtual void ShowCount(std::int32_t) {}
    virtual void DispatchPending() {}
};

// Never null; the progress window installs its own.
extern ProgressServices* Progress;
void SetProgressServices(ProgressServices* services);  // null restores headless

// True when the clock has moved more than a second past the timestamp.
inline bool RefreshDue(double now, double last) { return now - last > OneSecond; }

// One search step. The count is shown to the user and may run past the
// 32-bit range on a long fill: it wraps instead of overflowing.
inline void CountVariant()
{
    VariantCount = static_cast<std::int32_t>(static_cast<std::uint32_t>(VariantCount) + 1u);
}

} // namespace quill

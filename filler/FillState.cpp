#include "filler/FillState.h"

#include <chrono>

namespace quill {

std::int32_t Method = 3;
std::int32_t StopState = 0;
std::int32_t VariantCount = 0;
double LastTickLook = 0;
double LastTickFill = 0;
std::uint8_t Cover[101][101] = {};

double ProgressServices::Clock()
{
    // Days since the epoch: readings keep increasing across midnight.
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since).count() / 86400.0;
}

namespace {
ProgressServices Headless;
}

ProgressServices* Progress = &Headless;

void SetProgressServices(ProgressServices* services) { Progress = services ? services : &Headless; }

} // namespace quill

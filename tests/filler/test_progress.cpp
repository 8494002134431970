#include <ctime>
#include <limits>

#include "FillerSupport.h"

namespace quill::testing {
namespace {

using ProgressTest = FillerTest;

const Picture Frame = {
    ".....",
    ".#.#.",
    ".....",
    ".#.#.",
    ".....",
};

enum class Call { FillH, FillV, LookH0, LookV2 };

bool Make(Call call, Grid& g)
{
    switch (call) {
    case Call::FillH: return FillH(S(), g, 0, 0);
    case Call::FillV: return FillV(S(), g, 0, 0);
    case Call::LookH0: return LookAheadH(S(), g, 0, 0, 0);
    case Call::LookV2: return LookAheadV(S(), g, 0, 0, 2);
    }
    return false;
}

TEST_F(ProgressTest, AStopRequestEndsEveryCallAtOnceAfterItCountedItself)
{
    for (Call call : {Call::FillH, Call::FillV, Call::LookH0, Call::LookV2}) {
        for (std::int32_t request : {StopPressed, RestartPressed}) {
            SCOPED_TRACE(static_cast<int>(call) * 10 + request);
            Fresh();
            auto g = MakeGrid(Frame);
            LoadWords({"abcde", "aaaaa"});
            S().StopState = request;
            // The count is shown to the user: past the top it wraps.
            S().VariantCount = std::numeric_limits<std::int32_t>::max();
            EXPECT_FALSE(Make(call, *g));
            EXPECT_EQ(S().VariantCount, std::numeric_limits<std::int32_t>::min());
            EXPECT_EQ(S().StopState, request);
            EXPECT_EQ(Show(*g), Frame);
            EXPECT_EQ(ShowCover(*g), Picture(5, "00000"));
            EXPECT_EQ(UsedCount("abcde") + UsedCount("aaaaa"), 0);
        }
    }
}

TEST_F(ProgressTest, RefreshesOnceASecondBeforeTheStopTest)
{
    struct Case {
        const char* name;
        Call call;
        double step;  // how far the clock moves between readings
        int readings;
        std::vector<std::int32_t> shown;
    };
    const Case cases[] = {
        {"FillH counts, then reads the clock", Call::FillH, 2 * OneSecond, 1, {1}},
        {"FillV reads the clock, then counts", Call::FillV, 2 * OneSecond, 1, {0}},
        {"the look-ahead refreshes before it counts", Call::LookV2, 2 * OneSecond, 1, {0}},
        {"at depth 0 the clock is not read", Call::LookH0, 2 * OneSecond, 0, {}},
        {"exactly one second is not enough", Call::FillH, OneSecond, 1, {}},
        {"exactly one second, look-ahead", Call::LookV2, OneSecond, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        auto g = MakeGrid(Frame);
        ScriptedProgress progress;
        progress.Step = c.step;
        S().SetProgress(&progress);
        S().LastTickFill = S().LastTickLook = 0;
        S().StopState = StopPressed;

        EXPECT_FALSE(Make(c.call, *g));

        EXPECT_EQ(progress.Readings, c.readings);
        EXPECT_EQ(progress.Shown, c.shown);
        EXPECT_EQ(progress.Dispatches, static_cast<int>(c.shown.size()));
        const double refreshedAt = c.shown.empty() ? 0 : progress.Now;
        EXPECT_EQ(c.call == Call::FillH || c.call == Call::FillV ? S().LastTickFill : S().LastTickLook, refreshedAt);
    }
}

TEST_F(ProgressTest, StopOrRestartPressedDuringARunEndsIt)
{
    for (std::int32_t request : {StopPressed, RestartPressed}) {
        Fresh();
        auto g = MakeGrid(Frame);
        LoadWords({"abcde", "aaaaa", "bbbbb", "ccccc", "ddddd", "eeeee"});
        ScriptedProgress progress;
        progress.Step = 2 * OneSecond;
        progress.OnDispatch = [&] { S().StopState = request; };
        S().SetProgress(&progress);

        const FillResult result = FillOnce(S(), *g, 7);
        EXPECT_EQ(result.Outcome, FillOutcome::Stopped);
        EXPECT_EQ(S().StopState, request);
        EXPECT_EQ(S().VariantCount, 1);
        EXPECT_EQ(progress.Dispatches, 1);
    }
}

TEST_F(ProgressTest, TheClockCountsDaysSinceTheEpoch)
{
    // Not the time of day: readings keep increasing across midnight.
    ProgressServices headless;
    EXPECT_NEAR(headless.Clock(), static_cast<double>(std::time(nullptr)) / 86400.0, 2 * OneSecond);
}

} // namespace
} // namespace quill::testing

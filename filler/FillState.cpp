#include "filler/FillState.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <utility>

#include "filler/SearchFrames.h"

namespace quill {

double ProgressServices::Clock()
{
    // Days since the epoch: readings keep increasing across midnight.
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since).count() / 86400.0;
}

FillState::FillState(JobWords words, ProgressServices* progress)
    : Words(std::move(words)), Used(static_cast<std::size_t>(Words.Count()) + 1, 0), levelLimit_(MaxFillLevels)
{
    SetProgress(progress);
}

FillState::~FillState() = default;

void FillState::SetProgress(ProgressServices* services) { progress_ = services ? services : &headless_; }

void FillState::SetFillLevelLimit(int levels)
{
    levelLimit_ = std::clamp(levels, 0, MaxFillLevels);
    if (frames_)
        frames_->LevelLimit = levelLimit_;
}

int FillState::FillLevelLimit() const { return levelLimit_; }

int FillState::DeepestFillLevel() const { return frames_ ? frames_->Deepest : 0; }

SearchFrames& FillState::Frames()
{
    if (!frames_) {
        frames_ = std::make_unique<SearchFrames>();
        frames_->LevelLimit = levelLimit_;
    }
    return *frames_;
}

void FillState::Reset()
{
    VariantCount = 0;
    LastTickLook = LastTickFill = progress_->Clock();
    StopState = StopNone;
    std::fill(Used.begin(), Used.end(), 0);
    // A search that an exception cut short has not given its levels back.
    if (frames_) {
        frames_->FillLevel = 0;
        frames_->Deepest = 0;
        frames_->LookLevel = 0;
        frames_->Top = 0;
    }
}

} // namespace quill

// The words in use of a windowless test. Each test gets its own, made at
// its first use, as the frame and the command line each own theirs.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "dictionary/LoadedWords.h"

namespace quill::testing {

inline LoadedWords& TestWords()
{
    static const ::testing::TestInfo* owner = nullptr;
    static std::unique_ptr<LoadedWords> words;
    const ::testing::TestInfo* now = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!words || now != owner) {
        words = std::make_unique<LoadedWords>();
        owner = now;
    }
    return *words;
}

} // namespace quill::testing

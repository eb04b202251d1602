// Runs the text engine over a text in memory, through real files, as run
// control does: the input stream on one file, the output on another.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "config/settings.h"
#include "text/engine.h"

namespace zobrik::test {

struct CleanResult {
    std::string output;
    bool changed = false;
    int16_t stop_code = 0;
};

// Cleans `input` with the current settings and rules.
CleanResult clean_text(const std::string& input, const RuleList& rules = {});

// Puts the settings and lists back to their built-in values around each
// test, and makes a run that ends throw instead of leaving the test.
class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
};

struct RunEnded {
    int code;
};

}  // namespace zobrik::test

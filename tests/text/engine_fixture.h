// Runs the text engine over a text in memory with the settings the test
// gives it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "text/engine.h"
#include "text/engine_settings.h"
#include "text/file_cleaner.h"

namespace zobrik::test {

struct CleanResult {
    std::string output;
    bool changed = false;
    Outcome outcome = Outcome::Unchanged;
};

// Cleans `input` with clean_bytes: the host that asks no one.
CleanResult clean_text(const EngineSettings& settings, const std::string& input,
                       const RuleList& rules = {});

// A host whose answers the test gives; unset answers are the defaults.
class ScriptedHost : public Host {
  public:
    std::function<PollAnswer()> on_poll;
    std::function<TooLongAnswer(uint16_t&)> on_too_long;
    PollAnswer poll() override { return on_poll ? on_poll() : PollAnswer::GoOn; }
    TooLongAnswer too_long_line(uint16_t& size) override {
        return on_too_long ? on_too_long(size) : TooLongAnswer::Skip;
    }
};

// Cleans `input` with clean over memory, asking `host`.
CleanResult clean_text(const EngineSettings& settings, Host& host, const std::string& input,
                       const RuleList& rules = {}, CleanerTuning tuning = {});

// Every test starts from the built-in settings, which it changes as it needs.
class EngineTest : public ::testing::Test {
  protected:
    EngineSettings settings_;
};

}  // namespace zobrik::test

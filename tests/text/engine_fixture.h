// Runs the text engine over a text in memory with the engine's slice of the
// current settings (the globals that the tests set).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "config/settings.h"
#include "text/engine.h"
#include "text/file_cleaner.h"

namespace zobrik::test {

struct CleanResult {
    std::string output;
    bool changed = false;
    Outcome outcome = Outcome::Unchanged;
};

// The engine's settings as the globals stand.
EngineSettings current_engine_settings();

// Cleans `input` with clean_bytes: the host that asks no one.
CleanResult clean_text(const std::string& input, const RuleList& rules = {});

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
CleanResult clean_text(Host& host, const std::string& input, const RuleList& rules = {},
                       CleanerTuning tuning = {});

// Puts the settings and lists back to their built-in values around each
// test, and makes a run that ends throw instead of leaving the test.
class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace zobrik::test

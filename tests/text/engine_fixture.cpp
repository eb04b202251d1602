#include "text/engine_fixture.h"

#include "run/engine_glue.h"
#include "run/run_end.h"

namespace zobrik::test {

namespace {
[[noreturn]] void throw_run_ended(int code) {
    throw RunEnded{code};
}
}  // namespace

EngineSettings current_engine_settings() {
    return engine_settings_from_globals();
}

CleanResult clean_text(const std::string& input, const RuleList& rules) {
    CleanedBytes cleaned = clean_bytes(input, current_engine_settings(), rules);
    return CleanResult{std::move(cleaned.bytes), cleaned.report.file_changed,
                       cleaned.report.outcome};
}

CleanResult clean_text(Host& host, const std::string& input, const RuleList& rules,
                       CleanerTuning tuning) {
    const EngineSettings settings = current_engine_settings();
    CleanResult result;
    TextReader in(input);
    TextWriter out(result.output);
    FileCleaner cleaner(in, out, settings, rules, host, tuning);
    Result<CleanReport> report = cleaner.clean_file();
    EXPECT_TRUE(report.ok()) << "memory does not fail";
    if (report) {
        result.changed = report->file_changed;
        result.outcome = report->outcome;
    }
    return result;
}

void EngineTest::SetUp() {
    reset_settings();
    set_end_run_hook(throw_run_ended);
}

void EngineTest::TearDown() {
    reset_settings();
    set_end_run_hook(nullptr);
}

}  // namespace zobrik::test

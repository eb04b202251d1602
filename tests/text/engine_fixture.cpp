/*
 * Runs the engine over a string in memory and packs the bytes, the changed flag and the outcome
 * into one CleanResult. One overload goes through clean_bytes and asks no host; the other drives a
 * FileCleaner with the test's own host and tuning.
 */
#include "text/engine_fixture.h"

namespace zobrik::test {

CleanResult clean_text(const EngineSettings& settings, const std::string& input,
                       const RuleList& rules) {
    CleanedBytes cleaned = clean_bytes(input, settings, rules);
    return CleanResult{std::move(cleaned.bytes), cleaned.report.file_changed,
                       cleaned.report.outcome};
}

CleanResult clean_text(const EngineSettings& settings, Host& host, const std::string& input,
                       const RuleList& rules, CleanerTuning tuning) {
    CleanResult result;
    TextReader in(input);
    TextWriter out(result.output);
    FileCleaner cleaner(in, out, settings, rules, host, tuning);
    Result<CleanReport> report = cleaner.clean_file();
    EXPECT_TRUE(report.ok()) << "memory does not fail";
    // After a failure changed and outcome keep their defaults, and the expectation above fails the
    // test.
    if (report) {
        result.changed = report->file_changed;
        result.outcome = report->outcome;
    }
    return result;
}

}  // namespace zobrik::test

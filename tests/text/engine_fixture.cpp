#include "text/engine_fixture.h"

#include "config/settings.h"

namespace zobrik::test {

EngineSettings current_engine_settings() {
    EngineSettings engine;
    engine.MaxLineLength = settings.MaxLineLength;
    engine.MinWrapStartLength = settings.MinWrapStartLength;
    engine.MaxAdjacentBlankLines = settings.MaxAdjacentBlankLines;
    engine.ArraySize = settings.ArraySize;
    engine.MinHangingIndent = settings.MinHangingIndent;
    engine.TwoSpaceTest = settings.TwoSpaceTest != 0;
    engine.FullLine = settings.FullLine != 0;
    engine.justify = settings.justify != 0;
    engine.par_leaders = text_lists.par_leaders;
    engine.one_space_words = text_lists.one_space_words;
    engine.at_start = text_lists.at_start;
    engine.at_end = text_lists.at_end;
    engine.Numbers = text_lists.Numbers != 0;
    engine.FTComments = text_lists.FTComments != 0;
    return engine;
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
}

void EngineTest::TearDown() {
    reset_settings();
}

}  // namespace zobrik::test

#include "text/engine_fixture.h"

#include "run/run_end.h"
#include "support/scoped_temp_dir.h"

namespace zobrik::test {

namespace {
[[noreturn]] void throw_run_ended(int code) {
    throw RunEnded{code};
}
}  // namespace

CleanResult clean_text(const std::string& input, const RuleList& rules) {
    ScopedTempDir dir;
    const std::string in_path = dir.file("in.txt");
    const std::string out_path = dir.file("out.txt");
    write_file(in_path, input);
    allocate_line_arrays(settings.justify ? 3 : 2);
    EXPECT_TRUE(work_file.input_stream.open_read(in_path));
    EXPECT_TRUE(work_file.output_stream.open_write(out_path, 0600));
    work_file.file_changed = false;
    CleanResult result;
    try {
        clean_file(rules, result.stop_code);
    } catch (...) {
        work_file.input_stream.close();
        work_file.output_stream.close();
        throw;
    }
    work_file.input_stream.close();
    EXPECT_TRUE(work_file.output_stream.close());
    result.changed = work_file.file_changed;
    result.output = read_file(out_path);
    return result;
}

void EngineTest::SetUp() {
    reset_settings();
    engine_hooks = EngineHooks{};
    set_end_run_hook(throw_run_ended);
}

void EngineTest::TearDown() {
    reset_settings();
    engine_hooks = EngineHooks{};
    set_end_run_hook(nullptr);
}

}  // namespace zobrik::test

// Runs the text engine over one file, the way run control does, with the
// built-in settings plus the quote leader and a few noise rules of a typical
// service.  For the benchmark and for trying the engine by hand.
//
//   zobrik_engine_driver INPUT OUTPUT     (exit status 0 changed, 1 unchanged, 2 error)
#include <cstdio>

#include "config/settings.h"
#include "text/engine.h"
#include "text/noise_rules.h"

int main(int argc, char** argv) {
    using namespace zobrik;
    if (argc != 3) {
        std::fprintf(stderr, "usage: zobrik_engine_driver INPUT OUTPUT\n");
        return 2;
    }
    text_lists.par_leaders = {">"};
    text_lists.one_space_words = {"Mr.", "Dr.", "e.g.", "i.e."};
    RuleList rules;
    for (const char* value :
         {"More?;1;0;0", "Press <CR> for more", "Time left:;1", "Enter choice or ? for help:"})
        rules.add(*parse_rule_text(value, ";", "; \t"));
    settings.FullLine = 0;

    allocate_line_arrays(settings.justify ? 3 : 2);
    if (!work_file.input_stream.open_read(argv[1])) {
        std::perror(argv[1]);
        return 2;
    }
    if (!work_file.output_stream.open_write(argv[2], 0644)) {
        std::perror(argv[2]);
        return 2;
    }
    int16_t stop_code = 0;
    engine_hooks.too_long_line = [] {
        std::fprintf(stderr, "zobrik_engine_driver: a line is too long for the arrays; skipped\n");
        return static_cast<int>(kTooLongSkip);
    };
    clean_file(rules, stop_code);
    work_file.input_stream.close();
    if (!work_file.output_stream.close()) {
        std::perror(argv[2]);
        return 2;
    }
    return work_file.file_changed ? 0 : 1;
}

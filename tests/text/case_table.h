// Tables of whole-text engine cases: each input is cleaned with clean_bytes
// and an EngineSettings value of the case's own, and must come out as given.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/engine.h"

namespace zobrik::test {

struct TextCase {
    const char* name;
    std::string input;
    std::string expected;
    // Whether the engine is to report a change: by default, when the
    // output differs from the input.
    int changed = -1;
};

// Cleans every case; a case whose output is its input must also report no
// change, and one whose output differs must report a change, unless the
// case says otherwise.
inline void expect_cases(const std::vector<TextCase>& cases, const EngineSettings& engine = {},
                         const RuleList& rules = {}) {
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CleanedBytes cleaned = clean_bytes(c.input, engine, rules);
        EXPECT_EQ(cleaned.bytes, c.expected);
        const bool changed = c.changed < 0 ? c.expected != c.input : c.changed == 1;
        EXPECT_EQ(cleaned.report.file_changed, changed);
    }
}

// Lines of a text, without their line ends.
inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    while (start < text.size()) {
        std::string::size_type end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace zobrik::test

// The engine's reader and writer over memory, over a pipe and over a handle
// that hands out one byte at a time; read and write errors as failures.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include "text/engine_fixture.h"

namespace zobrik::test {
namespace {

using Lines = std::vector<std::string>;

// A handle over bytes in memory that gives at most `step` bytes a read, and
// fails with `read_error` once they are all read (0: the end) or with
// `write_error` on the first write.
class ScriptedHandle final : public FileHandle {
  public:
    explicit ScriptedHandle(std::string bytes, std::size_t step = 1)
        : bytes_(std::move(bytes)), step_(step) {}
    int read_error = 0;
    int write_error = 0;
    std::string written;

    IoCount read(char* buffer, std::size_t size) override {
        if (position_ == bytes_.size() && read_error != 0) return {0, read_error};
        const std::size_t n = std::min({size, step_, bytes_.size() - position_});
        std::memcpy(buffer, bytes_.data() + position_, n);
        position_ += n;
        return {n, 0};
    }
    IoCount write(const char* data, std::size_t size) override {
        if (write_error != 0) return {0, write_error};
        written.append(data, size);
        return {size, 0};
    }
    int sync() override { return 0; }
    int close() override { return 0; }
    const std::string& path() const override { return path_; }

  private:
    std::string bytes_;
    std::size_t step_;
    std::size_t position_ = 0;
    std::string path_ = "scripted";
};

struct ReadOut {
    Lines lines;
    bool saw_nul = false;
    LineEnding first_line_end = LineEnding::Lf;
};

ReadOut read_all(TextReader& reader, std::size_t max_chars) {
    ReadOut out;
    std::string line;
    while (reader.get_line(line, max_chars))
        out.lines.push_back(line);
    EXPECT_TRUE(reader.at_end());
    EXPECT_EQ(reader.error(), 0);
    out.saw_nul = reader.saw_nul();
    out.first_line_end = reader.first_line_end();
    return out;
}

// The same bytes through a pipe, written by another thread.
ReadOut read_through_pipe(const std::string& bytes, std::size_t max_chars) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    std::thread writer([&] {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t put = ::write(fds[1], bytes.data() + done, bytes.size() - done);
            if (put <= 0) break;
            done += static_cast<std::size_t>(put);
        }
        ::close(fds[1]);
    });
    PosixFile file(fds[0], "pipe", failing_device_policy());
    TextReader reader(file);
    ReadOut out = read_all(reader, max_chars);
    writer.join();
    return out;
}

TEST(TextReader, EverySourceDeliversTheSameLines) {
    const std::size_t block = 64 * 1024;
    const std::string long_x(block - 1, 'x');
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t max_chars;
        Lines lines;
        bool nul;
        LineEnding first;
    };
    const Case cases[] = {
        {"CR LF pairs", "a\r\nb\nc\rd\r\n", 100, {"a\n", "b\n", "c\rd\n"}, false, LineEnding::CrLf},
        {"LF first", "a\nb\r\n", 100, {"a\n", "b\n"}, false, LineEnding::Lf},
        {"CR CR LF", "a\r\r\n", 100, {"a\r\n"}, false, LineEnding::CrLf},
        {"last line without end", "a\nlast", 100, {"a\n", "last"}, false, LineEnding::Lf},
        {"lone CR at the end", "tail\r", 100, {"tail\r"}, false, LineEnding::Lf},
        {"Ctrl-Z ends the text", "a\nb\x1A\x1A", 100, {"a\n", "b"}, false, LineEnding::Lf},
        {"Ctrl-Z first", "\x1A", 100, {}, false, LineEnding::Lf},
        {"text after a Ctrl-Z", "a\nb\x1A" "c\n", 100, {"a\n", "b"}, true, LineEnding::Lf},
        {"Ctrl-Z first, then text", "\x1A" "all gone\n", 100, {}, true, LineEnding::Lf},
        {"NUL after a Ctrl-Z", std::string("a\n\x1A\0", 4), 100, {"a\n"}, true, LineEnding::Lf},
        {"text after Ctrl-Z bytes in the next block",
         "a\n\x1A" + std::string(70000, '\x1A') + "x", 100, {"a\n"}, true, LineEnding::Lf},
        {"Ctrl-Z bytes up to the end past a block", "a\n\x1A" + std::string(70000, '\x1A'), 100,
         {"a\n"}, false, LineEnding::Lf},
        {"empty", "", 100, {}, false, LineEnding::Lf},
        {"NUL", std::string("a\nb\0c\n", 6) + std::string(1, '\0'), 100, {"a\n", std::string("b\0c\n", 4),
                                                           std::string(1, '\0')},
         true, LineEnding::Lf},
        {"limit counts a pair as one", "abcd\r\nx\n", 5, {"abcd\n", "x\n"}, false,
         LineEnding::CrLf},
        {"limit cuts a line", "abcde\nx\n", 5, {"abcde", "\n", "x\n"}, false, LineEnding::Lf},
        {"pair split between blocks", long_x + "\r\nnext\r\n", 200 * 1024,
         {long_x + "\n", "next\n"}, false, LineEnding::CrLf},
    };
    for (const Case& c : cases) {
        TextReader memory(c.bytes);
        ScriptedHandle bytewise_handle(c.bytes, 1);
        TextReader bytewise(bytewise_handle);
        const ReadOut outs[] = {read_all(memory, c.max_chars), read_all(bytewise, c.max_chars),
                                read_through_pipe(c.bytes, c.max_chars)};
        const char* const sources[] = {"memory", "one byte a read", "pipe"};
        for (int s = 0; s < 3; ++s) {
            EXPECT_EQ(outs[s].lines, c.lines) << c.name << " from " << sources[s];
            EXPECT_EQ(outs[s].saw_nul, c.nul) << c.name << " from " << sources[s];
            EXPECT_EQ(outs[s].first_line_end, c.first) << c.name << " from " << sources[s];
        }
    }
}

TEST(TextWriter, LineEndsAreTheTextsOwnOnEveryTarget) {
    struct Case {
        LineEnding line_end;
        std::string expected;
    };
    for (const Case& c : {Case{LineEnding::Lf, "one\ntwo\n\nthree"},
                          Case{LineEnding::CrLf, "one\r\ntwo\r\n\r\nthree"}}) {
        std::string memory;
        TextWriter to_memory(memory);
        ScriptedHandle handle("");
        TextWriter to_handle(handle);
        for (TextWriter* writer : {&to_memory, &to_handle}) {
            writer->set_line_end(c.line_end);
            EXPECT_TRUE(writer->write_line("one\n"));
            EXPECT_TRUE(writer->write("two\n\n"));
            EXPECT_TRUE(writer->write_line("three"));
            EXPECT_EQ(writer->flush(), 0);
        }
        EXPECT_EQ(memory, c.expected);
        EXPECT_EQ(handle.written, c.expected);
    }
}

// Read and write errors end the run with code 3 and today's texts; an error
// after which the user chose "Exit program" shows nothing more.
TEST(EngineFailures, ReadAndWriteErrorsComeBackAsFailures) {
    struct Case {
        const char* name;
        int read_error, write_error;
        const char* message;
        int error_number;
    };
    // More than one block of the writer's buffer, so that a write fails
    // while the engine works.
    std::string text;
    for (int i = 0; i < 8000; ++i)
        text += "some short words\n";
    for (const Case& c :
         {Case{"read", EIO, 0, "Error reading input file:\n%s", EIO},
          Case{"write", 0, ENOSPC, "Error writing output file:\n%s", ENOSPC},
          Case{"read, Exit program chosen", ECANCELED, 0, "", 0},
          Case{"write, Exit program chosen", 0, ECANCELED, "", 0}}) {
        ScriptedHandle input(text, 4096);
        input.read_error = c.read_error;
        ScriptedHandle output("");
        output.write_error = c.write_error;
        TextReader reader(input);
        TextWriter writer(output);
        EngineSettings settings;
        Host host;
        Result<CleanReport> report = clean(reader, writer, settings, {}, host);
        ASSERT_FALSE(report.ok()) << c.name;
        EXPECT_EQ(report.failure().exit_code, kExitFileError) << c.name;
        EXPECT_EQ(std::string(report.failure().message.view()), c.message) << c.name;
        const std::string reason =
            c.error_number != 0 ? std::string(std::strerror(c.error_number)) + "\n" : "";
        EXPECT_EQ(report.failure().argument, reason) << c.name;
    }
}

TEST(EngineFailures, TheLongLineCountReportsAReadError) {
    ScriptedHandle input("a\n", 1);
    input.read_error = EIO;
    TextReader reader(input);
    Result<LongLineCount> count = count_long_lines(reader, EngineSettings{});
    ASSERT_FALSE(count.ok());
    EXPECT_EQ(count.failure().exit_code, kExitFileError);
}

TEST(LongLineCount, CountsWideLinesAndLinesTooLongForTheArrays) {
    EngineSettings settings;
    settings.MaxLineLength = 10;
    settings.ArraySize = 40;
    struct Case {
        std::string text;
        uint64_t count, first_line;
    };
    const std::string wide(11, 'w');
    std::string many;  // line numbers go on past 65535
    for (int i = 0; i < 70000; ++i)
        many += "s\n";
    for (const Case& c : {Case{"short\n" + wide + "\nok\n" + wide + "\n", 2, 2},
                          Case{"short\nshort\n", 0, 0},
                          Case{wide + "\n" + std::string(50, 'x') + "\n" + wide + "\n", 3, 1},
                          Case{std::string(50, 'x') + "\nshort\n" + wide + "\n", 2, 1},
                          Case{"short\n" + std::string(9000, 'x') + "\nshort\n" + wide, 2, 2},
                          Case{"short\n" + std::string(50, 'x'), 1, 2},
                          Case{"short\n" + std::string(50, 'x') + "\n" + wide + "\n" +
                                   std::string(50, 'y') + "\n",
                               3, 2},
                          Case{std::string(50, 'x') + "\n" + std::string(1, '\0') + "\n", 0, 0},
                          Case{wide + "\n" + std::string(1, '\0') + "\n", 0, 0},
                          Case{many + wide + "\n", 1, 70001}}) {
        TextReader reader(c.text);
        Result<LongLineCount> count = count_long_lines(reader, settings);
        ASSERT_TRUE(count.ok());
        EXPECT_EQ(count->count, c.count) << c.text.substr(0, 80);
        EXPECT_EQ(count->first_line, c.first_line) << c.text.substr(0, 80);
    }
}

}  // namespace
}  // namespace zobrik::test

// The engine's reader and writer over memory, over a pipe and over a handle
// that hands out one byte at a time; read and write errors as failures.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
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

// What a LineReader hands out over a whole text: each current line with its
// width and look-ahead, and how the text ended.
struct Handed {
    Lines lines, nexts;
    std::vector<Count16> widths;
    ReadEnd end = ReadEnd::EndOfFile;
    uint64_t line_number = 0;
    LineEnding first_line_end = LineEnding::Lf;
};

Handed hand_out(TextReader& in, const EngineSettings& settings) {
    LineReader reader(in, settings, nullptr);
    Handed out;
    std::string_view line, next;
    Count16 width = 0;
    while (reader.read_line(line, width, next, out.end)) {
        out.lines.emplace_back(line);
        out.nexts.emplace_back(next);
        out.widths.push_back(width);
    }
    out.line_number = reader.line_number();
    out.first_line_end = in.first_line_end();
    return out;
}

// Lines of a file are tidied where they lie in the block; lines of memory,
// which may not be written, in copies: both give the same lines.
TEST(LineReader, LinesAreTidiedAlikeInTheBlockAndInCopies) {
    struct Case {
        const char* name;
        std::string bytes;
        Lines lines;
    };
    const Case cases[] = {
        {"trailing blanks before a CR LF", "  a \t \r\nb\r\n", {"  a\n", "b\n"}},
        {"trailing blanks before a LF", "a  \nb\t\n", {"a\n", "b\n"}},
        {"leading CRs", "\r\rb \r\n\r\r\n", {"b\n", "\n"}},
        {"lines of blanks only", " \t \r\n \nx\n", {"\n", "\n", "x\n"}},
        {"a CR before the pair stays", "x\r\r\n", {"x\r\n"}},
        {"signature separators", "-- \r\n\r-- \n--  \n- \n", {"-- \n", "-- \n", "--\n", "-\n"}},
        {"last line without its end", "a\ntail  ", {"a\n", "tail\n"}},
        {"separator without its end", "a\n-- ", {"a\n", "-- \n"}},
    };
    EngineSettings settings;
    for (const Case& c : cases) {
        TextReader memory(c.bytes);
        ScriptedHandle handle(c.bytes, c.bytes.size());
        TextReader file(handle);
        const Handed from_memory = hand_out(memory, settings);
        const Handed from_file = hand_out(file, settings);
        EXPECT_EQ(from_memory.lines, c.lines) << c.name << " from memory";
        EXPECT_EQ(from_file.lines, c.lines) << c.name << " from a file";
        EXPECT_EQ(from_file.nexts, from_memory.nexts) << c.name;
        EXPECT_EQ(from_file.widths, from_memory.widths) << c.name;
    }
}

// Around the end of a block a line is copied out of it before the block is
// read again: a pair split between blocks, a current line whose look-ahead
// refills the block, lines at the array limit.  A file read in whole blocks
// or in small pieces hands out what memory does.
TEST(LineReader, LinesAroundABlockEndComeOutAsFromMemory) {
    constexpr std::size_t kBlock = 64 * 1024;
    // A text whose first kBlock - tail bytes are short lines, then `tail`.
    auto up_to_block_end = [](std::size_t before_end, const std::string& rest) {
        std::string text;
        while (text.size() + 40 < kBlock - before_end)
            text += "short words on a line \r\n";
        text += std::string(kBlock - before_end - text.size() - 2, 'y') + "\r\n";
        return text + rest;
    };
    struct Case {
        const char* name;
        std::string bytes;
        uint16_t array_size;
        bool nul_or_tail;  // seen at the block that holds it: whole blocks only
    };
    const std::string x38(38, 'x'), x39(39, 'x');
    const Case cases[] = {
        {"pair split between blocks", up_to_block_end(8, "current\r\nlong  \r\nnext\r\n"), 1024,
         false},
        {"line ends with the block", up_to_block_end(0, "after\r\nmore \r\n"), 1024, false},
        {"look-ahead runs past the block end",
         up_to_block_end(12, "kept line\r\nacross the end\r\nlast\r\n"), 1024, false},
        {"blanks at the block end, the pair after it", up_to_block_end(7, "ab  \t  \r\nz\r\n"),
         1024, false},
        {"leading CRs across the block end", up_to_block_end(2, "\r\r\r\rcr\r\n-- \r\n"), 1024,
         false},
        {"last line without its end after a block", up_to_block_end(4, "end \t"), 1024, false},
        {"NUL in the next block", up_to_block_end(3, std::string("a\r\nb\0\r\n", 6)), 1024,
         true},
        {"text after a Ctrl-Z in the next block", up_to_block_end(3, "a\r\nb\x1A" "c\r\n"), 1024,
         true},
        {"Ctrl-Z ends the text in the next block", up_to_block_end(3, "a\r\nb\x1A\x1A"), 1024,
         false},
        {"limit: LF line just fits", "a\n" + x38 + "\nb\n", 40, false},
        {"limit: CR LF line just fits", "a\r\n" + x38 + "\r\nb\r\n", 40, false},
        {"limit: LF line one too long", "a\nb\n" + x39 + "\nb\n", 40, false},
        {"limit: CR LF line one too long", "a\r\nb\r\n" + x39 + "\r\nb\r\n", 40, false},
        {"limit: long line across the block end", up_to_block_end(5, x39 + "zz\r\n"), 40, false},
    };
    for (const Case& c : cases) {
        EngineSettings settings;
        settings.ArraySize = c.array_size;
        TextReader memory(c.bytes);
        const Handed expected = hand_out(memory, settings);
        ASSERT_FALSE(expected.lines.empty()) << c.name;
        for (const std::size_t step : {kBlock, std::size_t{1000}, std::size_t{7}}) {
            if (c.nul_or_tail && step != kBlock) continue;
            ScriptedHandle handle(c.bytes, step);
            TextReader file(handle);
            const Handed got = hand_out(file, settings);
            EXPECT_EQ(got.lines, expected.lines) << c.name << ", reads of " << step;
            EXPECT_EQ(got.nexts, expected.nexts) << c.name << ", reads of " << step;
            EXPECT_EQ(got.widths, expected.widths) << c.name << ", reads of " << step;
            EXPECT_EQ(got.end, expected.end) << c.name << ", reads of " << step;
            EXPECT_EQ(got.line_number, expected.line_number) << c.name << ", reads of " << step;
            EXPECT_EQ(got.first_line_end, expected.first_line_end) << c.name;
        }
    }
}

// The whole engine over a file of several blocks: the lines it joins,
// fills and writes as they stand are views into the block, and its output
// is the one from memory.
TEST(LineReader, AFileOfSeveralBlocksCleansAsInMemory) {
    std::string text;
    for (int i = 0; text.size() < 200000; ++i) {
        const std::string n = std::to_string(i);
        text += "A paragraph line " + n + " that goes on with some more words  \r\n";
        text += "and its second line, quite a bit longer than the first one is, " + n + ".\r\n";
        text += i % 3 == 0 ? "\r\n\r\n" : "> quoted " + n + " \r\n";
        if (i % 7 == 0) text += "-- \r\n\rsigned " + n + "\t\r\n";
        if (i % 5 == 0) text += "    indented " + n + "   \r\n";
    }
    EngineSettings settings;
    const CleanedBytes expected = clean_bytes(text, settings, {});
    for (const std::size_t step : {std::size_t{64 * 1024}, std::size_t{999}}) {
        ScriptedHandle input(text, step);
        std::string output;
        TextReader reader(input);
        TextWriter writer(output);
        Host host;
        Result<CleanReport> report = clean(reader, writer, settings, {}, host);
        ASSERT_TRUE(report.ok()) << step;
        EXPECT_EQ(report->outcome, expected.report.outcome) << step;
        EXPECT_TRUE(output == expected.bytes) << "reads of " << step;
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

// A line written straight into the buffer's free room (reserve_line, then
// commit_line) comes out as write_line would write it, whatever room is left
// when it comes: lines of every length from none to past the copy's largest
// block, over several buffers, so that every length meets the buffer's end,
// and a line longer than the whole buffer, which only write_line takes.
TEST(TextWriter, ReservedLinesComeOutWhereverTheBufferEnds) {
    struct Case {
        LineEnding line_end;
        const char* ending;
    };
    for (const Case& c : {Case{LineEnding::Lf, "\n"}, Case{LineEnding::CrLf, "\r\n"}}) {
        ScriptedHandle handle("");
        TextWriter writer(handle);
        writer.set_line_end(c.line_end);
        std::string expected;
        std::size_t reserved = 0;
        for (int i = 0; i < 3000; ++i) {
            const std::size_t size = static_cast<std::size_t>(i * 7 % 141);
            std::string body(size, ' ');
            for (std::size_t k = 0; k < size; ++k)
                body[k] = static_cast<char>('a' + (i + static_cast<int>(k)) % 26);
            if (i == 1500) body.assign(100 * 1000, 'L');
            expected += body + c.ending;
            if (char* to = writer.reserve_line(body.size())) {
                copy_exact(to, body.data(), body.size());
                writer.commit_line(body.size());
                ++reserved;
            } else {
                EXPECT_EQ(i, 1500) << "only the line longer than the buffer";
                EXPECT_TRUE(writer.write_line(body + "\n"));
            }
        }
        EXPECT_EQ(reserved, 2999u);
        EXPECT_EQ(writer.flush(), 0);
        EXPECT_TRUE(handle.written == expected) << static_cast<int>(c.line_end);
    }
}

// A write that fails while room is made for a line leaves nothing reserved,
// and every later line, reserved or written, fails with the same error.
TEST(TextWriter, AWriteErrorWhileRoomIsMadeEndsTheWriting) {
    ScriptedHandle handle("");
    handle.write_error = ENOSPC;
    TextWriter writer(handle);
    const std::string body = "a line of some forty bytes, give or take";
    int reserved = 0;
    while (char* to = writer.reserve_line(body.size())) {
        copy_exact(to, body.data(), body.size());
        writer.commit_line(body.size());
        ASSERT_LT(++reserved, 10000) << "the buffer must fill and be written";
    }
    EXPECT_GT(reserved, 0);
    EXPECT_EQ(writer.error(), ENOSPC);
    EXPECT_EQ(writer.reserve_line(0), nullptr);
    EXPECT_FALSE(writer.write_line(body + "\n"));
    EXPECT_EQ(writer.flush(), ENOSPC);
    EXPECT_TRUE(handle.written.empty());
}

// Over memory there is no buffer to reserve in: write_line appends.
TEST(TextWriter, MemoryTakesLinesOnlyThroughWriteLine) {
    std::string memory;
    TextWriter writer(memory);
    writer.set_line_end(LineEnding::CrLf);
    EXPECT_EQ(writer.reserve_line(3), nullptr);
    EXPECT_TRUE(writer.write_line("one\n"));
    EXPECT_EQ(memory, "one\r\n");
}

// The filled line takes words in sixteen-byte blocks where the text they
// come from can be read that far: pieces of every length that end at, or
// just before, the end of a text held in a buffer of its own size (so that
// the sanitizer build sees any read past it), into a line that grows many
// times, give the bytes a string would hold.
TEST(OutputLine, PiecesNearTheEndOfTheirTextAreCopiedWhole) {
    constexpr std::size_t kTextSize = 64;
    std::unique_ptr<char[]> text(new char[kTextSize]);
    for (std::size_t i = 0; i < kTextSize; ++i)
        text[i] = static_cast<char>('A' + i % 50);
    const char* const text_end = text.get() + kTextSize;
    OutputLine line;
    std::string expected;
    for (std::size_t length = 0; length <= 40; ++length) {
        for (const std::size_t after : {0, 1, 15, 16, 17, 23}) {
            const std::string_view piece(text_end - after - length, length);
            line.append_from(piece, text_end);
            line.push_back(' ');
            expected.append(piece);
            expected.push_back(' ');
            ASSERT_EQ(std::string_view(line), expected) << length << " " << after;
        }
        // A word moved down to the next line leaves its start behind.
        line.shrink(line.size() - 3);
        expected.resize(expected.size() - 3);
    }
    line.assign(4, '>');
    EXPECT_EQ(std::string_view(line), ">>>>");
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

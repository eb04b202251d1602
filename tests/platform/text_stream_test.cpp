// Text-mode streams: line ends, the end-of-text mark, NUL bytes, the fgets
// limit, and blocks that split a CR LF pair.
#include <gtest/gtest.h>

#include <vector>

#include "platform/text_stream.h"
#include "support/scoped_temp_dir.h"

namespace zobrik::test {
namespace {

// Writes the bytes to a file and reads them back line by line. A caller that wants to ask the
// stream afterwards what it noted passes its own as keep, and may pass the same one again for
// another file.
std::vector<std::string> read_lines(const std::string& bytes, std::size_t max_chars,
                                    TextStream* keep = nullptr) {
    // Declared before the local stream so that it is destroyed after it.
    ScopedTempDir dir;
    write_file(dir.file("in"), bytes);
    TextStream local;
    TextStream& stream = keep ? *keep : local;
    EXPECT_TRUE(stream.open_read(dir.file("in")));
    std::vector<std::string> lines;
    std::string line;
    while (stream.get_line(line, max_chars))
        lines.push_back(line);
    return lines;
}

using Lines = std::vector<std::string>;

TEST(TextStreamRead, LineEndsAndMarks) {
    // Only a CR directly before an LF belongs to the line end. The one inside "c\rd" is text, as
    // are the first of two CRs and a CR at the end of the file below.
    EXPECT_EQ(read_lines("a\r\nb\nc\rd\r\n", 100), (Lines{"a\n", "b\n", "c\rd\n"}));
    EXPECT_EQ(read_lines("a\r\r\n", 100), (Lines{"a\r\n"}));
    EXPECT_EQ(read_lines("tail\r", 100), (Lines{"tail\r"}));
    // The text ends at the 0x1A byte, and the "b" before it still comes as a line without a line
    // end.
    EXPECT_EQ(read_lines("a\nb\x1A"
                         "c\n",
                         100),
              (Lines{"a\n", "b"}));
    EXPECT_EQ(read_lines("\x1A"
                         "all gone\n",
                         100),
              (Lines{}));
    EXPECT_EQ(read_lines("", 100), (Lines{}));
}

TEST(TextStreamRead, LimitCountsACrLfPairAsOneCharacter) {
    // Four characters and the line end fill a limit of five.
    EXPECT_EQ(read_lines("abcd\r\nx\n", 5), (Lines{"abcd\n", "x\n"}));
    EXPECT_EQ(read_lines("abcd\nx\n", 5), (Lines{"abcd\n", "x\n"}));
    // Five characters do not: the line comes in pieces.
    EXPECT_EQ(read_lines("abcde\nx\n", 5), (Lines{"abcde", "\n", "x\n"}));
    // The limit is used up before the pair is reached, so the pair comes next as a line of its
    // own, not as a stray CR.
    EXPECT_EQ(read_lines("abcde\r\n", 5), (Lines{"abcde", "\n"}));
}

TEST(TextStreamRead, PairsSplitBetweenBlocksStayPairs) {
    const std::size_t block = 64 * 1024;
    // With blocks of 65536 bytes, the CR is the last byte of the first block, then the pair ends
    // that block, then the pair begins the second one.
    for (std::size_t cr_at : {block - 1, block - 2, block}) {
        std::string bytes(cr_at, 'x');
        bytes += "\r\nnext\r\n";
        TextStream stream;
        Lines lines = read_lines(bytes, 200 * 1024, &stream);
        ASSERT_EQ(lines.size(), 2u) << cr_at;
        EXPECT_EQ(lines[0], std::string(cr_at, 'x') + "\n") << cr_at;
        EXPECT_EQ(lines[1], "next\n");
        EXPECT_EQ(stream.first_line_end(), LineEnd::CrLf);
        // The same with a limit that the line fills exactly.
        lines = read_lines(bytes, cr_at + 1);
        EXPECT_EQ(lines[0], std::string(cr_at, 'x') + "\n") << cr_at;
    }
}

TEST(TextStreamRead, NotesTheFirstLineEndAndNulBytes) {
    TextStream stream;
    read_lines("a\nb\r\n", 100, &stream);
    EXPECT_EQ(stream.first_line_end(), LineEnd::Lf);
    EXPECT_FALSE(stream.saw_nul());
    // The length is given because the NUL would otherwise cut the string short. Opening the same
    // stream again starts its notes afresh: the first line end changes from LF to CR LF.
    read_lines(std::string("a\r\nb\0c\n", 7), 100, &stream);
    EXPECT_EQ(stream.first_line_end(), LineEnd::CrLf);
    EXPECT_TRUE(stream.saw_nul());
    // The NUL lies behind the end-of-text mark, so it does not count.
    read_lines(std::string("a\n\x1A\0", 4), 100, &stream);
    EXPECT_FALSE(stream.saw_nul());
}

TEST(TextStreamWrite, WritesTheChosenLineEnd) {
    ScopedTempDir dir;
    for (LineEnd end : {LineEnd::Lf, LineEnd::CrLf}) {
        TextStream out;
        ASSERT_TRUE(out.open_write(dir.file("out"), 0600));
        out.set_line_end(end);
        std::string big(100000, 'y');
        big += '\n';
        // Both line ends in a single write have to be converted, not just the last.
        EXPECT_TRUE(out.write("one\ntwo\n"));
        EXPECT_TRUE(out.write(big));
        EXPECT_TRUE(out.close(true));
        const std::string nl = end == LineEnd::CrLf ? "\r\n" : "\n";
        EXPECT_EQ(read_file(dir.file("out")),
                  "one" + nl + "two" + nl + std::string(100000, 'y') + nl);
    }
}

// Linux lets /dev/full be opened but fails writes to it for lack of space.
TEST(TextStreamWrite, ReportsAFailedWrite) {
    TextStream out;
    ASSERT_TRUE(out.open_write("/dev/full", 0600));
    // The result is not checked here, because the failure may show in this call or only at the
    // close. The close has to report it either way, and the error number has to outlast it.
    out.write(std::string(200000, 'z'));
    EXPECT_FALSE(out.close());
    EXPECT_NE(out.error_number(), 0);
}

}  // namespace
}  // namespace zobrik::test

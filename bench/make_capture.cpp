// Writes a synthetic capture file of about the given number of megabytes to
// standard output: long unwrapped paragraphs, hard-wrapped text, quoted
// replies, numbered message headers, noise prompts, lists, tables, all with
// CR LF line ends, as a session log saved from an on-line service looks.
//
//   make_capture MEGABYTES [SEED]
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

// Besides plain words the pool holds abbreviations with full stops and words with hyphens, so a
// full stop or a hyphen in the output does not always end a sentence or break a word.
const char* const kWords[] = {"the",
                              "message",
                              "board",
                              "system",
                              "file",
                              "upload",
                              "download",
                              "modem",
                              "baud",
                              "sysop",
                              "forum",
                              "thread",
                              "reply",
                              "quoted",
                              "library",
                              "archive",
                              "reading",
                              "writing",
                              "because",
                              "however",
                              "which",
                              "would",
                              "could",
                              "should",
                              "about",
                              "there",
                              "their",
                              "other",
                              "program",
                              "version",
                              "update",
                              "e.g.",
                              "Mr.",
                              "Dr.",
                              "U.S.",
                              "well-known",
                              "state-of-the-art",
                              "connection",
                              "terminal",
                              "settings",
                              "protocol",
                              "transfer",
                              "zmodem",
                              "kermit",
                              "capture",
                              "session",
                              "online"};
// Taken from the array, so a word added above can be drawn at once; it also changes what a given
// seed produces.
constexpr int kWordCount = sizeof kWords / sizeof kWords[0];

// Each block method builds its text from pick() and sentence() and sends it out through line(),
// which keeps the byte count that write() stops on.
class Capture {
  public:
    explicit Capture(unsigned seed) : random_(seed) {}

    // The target is tested only between blocks, so the last block is finished whole and the output
    // may run past the target. A target of 0 writes nothing.
    void write(std::size_t target) {
        while (written_ < target) {
            // Ten equal chances: long paragraphs and plain wrapped ones get two each, the other
            // kinds one each. The default is reached only by 9.
            switch (pick(0, 9)) {
                case 0:
                case 1:
                    long_paragraph();
                    break;
                case 2:
                case 3:
                    wrapped_paragraph("", 72);
                    break;
                case 4:
                    quoted_reply();
                    break;
                case 5:
                    message_header();
                    break;
                case 6:
                    noise();
                    break;
                case 7:
                    list();
                    break;
                case 8:
                    table();
                    break;
                default:
                    wrapped_paragraph("    ", 70);
                    break;
            }
            line("");
        }
    }

  private:
    // Both ends are included. Every call advances the one generator, so adding, removing or
    // reordering calls changes all the output that follows for the same seed. The distribution's
    // algorithm is left to the library, so another standard library may give other text.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    std::string sentence() {
        std::string text;
        const int words = pick(6, 18);
        for (int i = 0; i < words; ++i) {
            if (i) text += ' ';
            std::string word = kWords[pick(0, kWordCount - 1)];
            // The cast is needed because toupper is undefined for negative char values.
            if (i == 0)
                word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
            text += word;
        }
        text += pick(0, 5) == 0 ? "?" : ".";
        return text;
    }

    // All output must pass through here, or written_ falls behind what was really written. The 2
    // added is the CR LF.
    void line(const std::string& text) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fwrite("\r\n", 1, 2, stdout);
        written_ += text.size() + 2;
    }

    void long_paragraph() {
        // Long, but within the reader's default line array of 1024 bytes.
        std::string text = sentence();
        const int sentences = pick(2, 8);
        for (int i = 1; i < sentences; ++i) {
            std::string next = sentence();
            // Tested before the sentence is added, with 1 for the joining space, so the line never
            // passes 1000 bytes. The first sentence needs no test: 18 words of at most 16 letters,
            // 17 spaces and the end mark make 306.
            if (text.size() + 1 + next.size() > 1000) break;
            text += ' ';
            text += next;
        }
        line(text);
    }

    // Fills lines greedily, word by word, and runs on across sentences. The indent opens every
    // line and counts towards the width.
    void wrapped_paragraph(const std::string& indent, std::size_t width) {
        std::string text = indent;
        const int sentences = pick(2, 8);
        for (int s = 0; s < sentences; ++s) {
            std::string words = sentence();
            std::size_t start = 0;
            while (start < words.size()) {
                std::size_t end = words.find(' ', start);
                if (end == std::string::npos) end = words.size();
                std::string word = words.substr(start, end - start);
                // With width 72 and 66 characters in hand, a word of 5 fits (66 + 5 + 1 = 72) and
                // one of 6 starts a new line. The second test keeps a word too wide for any line
                // from sending out a line of indent alone.
                if (text.size() + word.size() + 1 > width && text.size() > indent.size()) {
                    line(text);
                    text = indent;
                }
                // No space goes before the first word, as the indent already ends where the text
                // begins.
                if (text.size() > indent.size()) text += ' ';
                text += word;
                start = end + 1;
            }
        }
        if (text.size() > indent.size()) line(text);
    }

    void quoted_reply() {
        line("In a message to All, Sysop wrote:");
        line("");
        wrapped_paragraph("> ", 70);
        line("");
        long_paragraph();
    }

    void message_header() {
        std::string header = std::to_string(pick(1, 99999));
        header += ": Re: ";
        header += sentence();
        line(header);
        std::string from = "  From: Sysop ";
        from += std::to_string(pick(1, 500));
        line(from);
        std::string date = "  Date: 12-25-94 ";
        // Hours and minutes start at 10, so both have two digits without padding.
        date += std::to_string(pick(10, 23));
        date += ':';
        date += std::to_string(pick(10, 59));
        line(date);
    }

    void noise() {
        static const char* const prompts[] = {"More? (Y/N/NS)", "Press <CR> for more !",
                                              "Time left: 42 minutes",
                                              "Enter choice or ? for help:"};
        line("");
        // The range must match the number of prompts above.
        line(prompts[pick(0, 3)]);
    }

    void list() {
        const int items = pick(2, 6);
        for (int i = 0; i < items; ++i) {
            std::string item = "* ";
            item += sentence();
            line(item);
            // About half the items get a second line, indented by two to stand under the item's
            // text.
            if (pick(0, 1)) {
                std::string more = "  ";
                more += sentence();
                line(more);
            }
        }
        line("");
        line("TERM");
        for (int i = 0; i < 2; ++i) {
            std::string definition(16, ' ');
            definition += sentence();
            line(definition);
        }
    }

    // The bars must stand at columns 0, 11, 22 and 33, under the "+" signs of the border.
    void table() {
        line("+----------+----------+----------+");
        const int rows = pick(2, 6);
        for (int i = 0; i < rows; ++i) {
            std::string row = "| ";
            row += kWords[pick(0, kWordCount - 1)];
            // resize both pads and cuts: "modem" gets blanks up to column 11, while
            // "state-of-the-art" is cut to "state-of-".
            row.resize(11, ' ');
            row += "| ";
            row += std::to_string(pick(1, 99999));
            row.resize(22, ' ');
            row += "| x        |";
            line(row);
        }
        line("+----------+----------+----------+");
    }

    std::mt19937 random_;
    std::size_t written_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_capture MEGABYTES [SEED]\n");
        return 2;
    }
    // Read as a floating-point number, so 0.5 gives 524288 bytes.
    const double megabytes = std::atof(argv[1]);
    // Without a seed the fixed default makes repeated runs of the same build write the same bytes.
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1994;
    Capture capture(seed);
    capture.write(static_cast<std::size_t>(megabytes * 1024 * 1024));
    return 0;
}

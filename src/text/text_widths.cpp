/*
 * Judges whether a text is valid UTF-8 with at least one character beyond ASCII, which picks
 * between counting by columns and by bytes, and counts the columns of a UTF-8 line. The scan
 * decodes byte by byte and keeps a half-read character between feeds, so blocks may be cut
 * anywhere; its verdict holds only once the whole text is fed. The file readers pass the same
 * blocks to an optional survey, so one read serves both.
 */
#include "text/text_widths.h"

#include <utf8proc.h>

#include <memory>

#include "platform/byte_scan.h"
#include "text/engine.h"
#include "text/pieces.h"

namespace zobrik {

void WidthScan::feed(std::string_view bytes) {
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (valid_ && p < end) {
        if (follow_ == 0) {
            // Runs of ASCII, the bulk of most texts, are passed over whole.
            p = find_high_byte_far(p, end);
            if (p == end) break;
            const unsigned char c = static_cast<unsigned char>(*p++);
            // C0 and C1 could only begin overlong forms and F5 upward would pass U+10FFFF, so they
            // fail here, as does a continuation byte with no lead.
            if (c >= 0xC2 && c <= 0xDF) {
                follow_ = 1;
                code_ = c & 0x1Fu;
                least_ = 0x80;
            } else if (c >= 0xE0 && c <= 0xEF) {
                follow_ = 2;
                code_ = c & 0x0Fu;
                least_ = 0x800;
            } else if (c >= 0xF0 && c <= 0xF4) {
                follow_ = 3;
                code_ = c & 0x07u;
                least_ = 0x10000;
            } else {
                valid_ = false;
            }
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(*p++);
        if ((c & 0xC0u) != 0x80u) {
            valid_ = false;
            break;
        }
        // E2 82 AC: the lead leaves 0x02, 82 makes it 0x82, AC makes it 0x20AC, which clears the
        // three-byte least of 0x800.
        code_ = code_ << 6 | (c & 0x3Fu);
        if (--follow_ > 0) continue;
        // Overlong forms, surrogates and code points past U+10FFFF.
        if (code_ < least_ || (code_ >= 0xD800 && code_ <= 0xDFFF) || code_ > 0x10FFFF)
            valid_ = false;
        multi_byte_ = true;
    }
}

TextWidths WidthScan::widths() const {
    // A text that stops inside a character still has follow_ above 0 and counts as bytes, as pure
    // ASCII does.
    return valid_ && multi_byte_ && follow_ == 0 ? TextWidths::Columns : TextWidths::Bytes;
}

TextWidths text_widths(std::string_view text) {
    WidthScan scan;
    scan.feed(text);
    return scan.widths();
}

Result<TextWidths> file_text_widths(FileHandle& file, PieceSurvey* survey) {
    constexpr std::size_t kBlock = 64 * 1024;
    const std::unique_ptr<char[]> block(new char[kBlock]);  // left unfilled: read fills it
    WidthScan scan;
    for (;;) {
        const IoCount got = file.read(block.get(), kBlock);
        if (got.error != 0) return read_failure(got.error);
        if (got.bytes == 0) break;
        scan.feed(std::string_view(block.get(), got.bytes));
        if (survey) survey->feed(std::string_view(block.get(), got.bytes));
    }
    return scan.widths();
}

Result<std::optional<TextWidths>> file_text_widths(FileSystem& fs, const std::string& path,
                                                   PieceSurvey* survey) {
    int error = 0;
    const std::unique_ptr<FileHandle> scan = fs.open_read(path, error);
    // A file that cannot be opened gives an empty optional, its errno dropped; only a failed read
    // is a failure.
    if (!scan) return std::optional<TextWidths>{};
    Result<TextWidths> widths = file_text_widths(*scan, survey);
    (void)scan->close();
    if (!widths) return std::move(widths).failure();
    return std::optional<TextWidths>{*widths};
}

WidthsMeasure file_widths_measure(FileSystem& fs, std::string path) {
    // Holds `fs` by reference, so the file system must outlive the function; each call reads the
    // file anew.
    return [&fs, path = std::move(path)]() -> Result<TextWidths> {
        Result<std::optional<TextWidths>> widths = file_text_widths(fs, path);
        if (!widths) return std::move(widths).failure();
        return widths->value_or(TextWidths::Bytes);
    };
}

std::size_t utf8_columns(std::string_view text) {
    const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(text.size());
    std::size_t width = 0;
    while (left > 0) {
        if (*p < 0x80) {
            // Moves to the next multiple of 8: from column 5 to 8, from 8 to 16.
            width = *p == '\t' ? width / 8 * 8 + 8 : width + 1;
            ++p;
            --left;
            continue;
        }
        utf8proc_int32_t code = 0;
        const utf8proc_ssize_t length = utf8proc_iterate(p, left, &code);
        if (length <= 0) {
            // Not reached in a text that was scanned; a stray byte takes a column.
            ++width;
            ++p;
            --left;
            continue;
        }
        // Combining marks add 0 and wide East Asian characters 2.
        width += static_cast<std::size_t>(utf8proc_charwidth(code));
        p += length;
        left -= length;
    }
    return width;
}

}  // namespace zobrik

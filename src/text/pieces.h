// One big text cleaned on several threads.  The text is cut into pieces at
// line starts, after a blank line where one is near.  A helper cleans each
// piece with a cleaner of its own that begins some lines before the piece
// (its lead-in), so that it arrives at the piece's first line in the state
// that the cleaning of the whole text has there; its text is taken only
// when that is so, checked against the state in which the piece before
// ended.  Where it is not so, the cleaner of the piece before, which ended
// in the right state, cleans the piece again.  The new text is the same,
// byte for byte, as the cleaning of the whole text by one cleaner.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/failure.h"
#include "platform/file_handle.h"
#include "text/engine.h"

namespace zobrik {

// What a read through the whole of a text tells beside its widths: its size,
// and whether its lines are all ones that a piece can take.  A NUL byte or a
// Ctrl-Z, which the reader judges by where they lie in the file, and a line
// too long for the arrays, which asks a question, are not.
class PieceSurvey {
  public:
    // `longest_line`: the most bytes a line may take, its line end included.
    explicit PieceSurvey(std::size_t longest_line) : longest_(longest_line) {}
    void feed(std::string_view bytes);
    bool lines_fit() const { return fits_ && since_line_end_ <= longest_; }
    uint64_t bytes() const { return bytes_; }

  private:
    std::size_t longest_;
    uint64_t bytes_ = 0;
    std::size_t since_line_end_ = 0;  // bytes of the line not yet ended
    bool fits_ = true;
};

struct PieceSizes {
    std::size_t piece = 128 * 1024;  // bytes of text a helper takes at a time
    std::size_t lead_in = 8 * 1024;   // bytes a helper cleans before its piece
};

// How the pieces went: taken as their helpers cleaned them, or cleaned
// again from the state of the piece before.
struct PieceCounts {
    std::size_t taken = 0;
    std::size_t cleaned_again = 0;
};

// The most bytes a line of a text cleaned in pieces may take with these
// settings, its line end included.
std::size_t longest_piece_line(const EngineSettings& settings);

// Below this size a text is cleaned on one thread: its pieces would be few.
inline constexpr uint64_t kPiecesFrom = 4 * 1024 * 1024;
// More helpers than this made one text no faster (the reading and writing
// on the calling thread set the pace), only bigger in memory.
inline constexpr unsigned kMostPieceHelpers = 8;

// The helpers that clean the surveyed text in pieces when `jobs` threads
// are allowed; 1 when it is cleaned on one thread (a text too small, or
// one whose lines do not let it be cut).
inline unsigned piece_helpers(const PieceSurvey& survey, unsigned jobs) {
    if (jobs < 2 || survey.bytes() < kPiecesFrom || !survey.lines_fit()) return 1;
    return jobs < kMostPieceHelpers ? jobs : kMostPieceHelpers;
}

// Cleans the text of `in` into `out` as clean does, on `helpers` threads.
// The text must be one whose survey says its lines fit.  The host is polled
// (poll_now) by the calling thread while it waits, every few milliseconds;
// it is asked nothing else.
Result<CleanReport> clean_in_pieces(FileHandle& in, TextWriter& out,
                                    const EngineSettings& engine_settings, const RuleList& rules,
                                    Host& host, TextWidths widths, unsigned helpers,
                                    PieceSizes sizes = {}, PieceCounts* counts = nullptr);

// The same for a text in memory.
Result<CleanReport> clean_in_pieces(std::string_view text, TextWriter& out,
                                    const EngineSettings& engine_settings, const RuleList& rules,
                                    Host& host, TextWidths widths, unsigned helpers);

}  // namespace zobrik

// The key decoder on any bytes.  The input is pieces (a length byte, then
// the bytes), each followed by a pause in typing and then a "z" typed on its
// own.  Checked: a pause ends every sequence, so the events of the whole
// stream are those of each piece decoded alone, and every "z" after a pause
// comes through as its key; no event is made of nothing; a piece of plain
// printable characters gives one key for each; without escape sequences
// (input that is not a terminal) every byte is one key.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_input.h"
#include "platform/key_decoder.h"

namespace zobrik::fuzz {
namespace {

std::string event_text(const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::kKey:
            return "key " + std::to_string(event.key.scan) + "/" +
                   std::to_string(event.key.character) + "/" + std::to_string(event.key.shift);
        case InputEvent::kMouse:
            return "mouse " + std::to_string(event.mouse.row) + "," +
                   std::to_string(event.mouse.column) + " " + std::to_string(event.mouse.action) +
                   " " + std::to_string(event.mouse.button);
        case InputEvent::kIgnored:
            return "ignored";
        case InputEvent::kEnd:
            return "end";
        case InputEvent::kNothing:
            break;
    }
    return "nothing";
}

// Every event up to the end of the input; the pauses' empty reads are left out.
// `most` is the length of the script (bytes and pauses): every read takes
// one of them.
std::vector<std::string> decode_all(ScriptedBytes& bytes, bool plain, std::size_t most) {
    KeyDecoder decoder;
    std::vector<std::string> events;
    for (std::size_t n = 0; n <= most + 1; ++n) {
        const InputEvent event = decoder.next(bytes, 0, plain);
        if (event.kind == InputEvent::kEnd) return events;
        if (event.kind == InputEvent::kNothing) continue;
        if (event.kind == InputEvent::kMouse)
            FUZZ_CHECK(event.mouse.row >= 0 && event.mouse.column >= 0,
                       "a mouse report off the screen: " + event_text(event));
        events.push_back(event_text(event));
    }
    property_failed("the decoder never reached the end", std::to_string(most) + " reads");
}

std::string all_of(const std::vector<std::string>& events) {
    std::string text;
    for (const std::string& event : events)
        text += event + "; ";
    return text;
}

}  // namespace
}  // namespace zobrik::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace zobrik;
    using namespace zobrik::fuzz;
    Input input(data, size);
    std::vector<std::string> pieces;
    while (!input.empty())
        pieces.emplace_back(input.take(input.byte()));

    const std::string z_key = event_text(InputEvent{InputEvent::kKey, key_for_byte('z'), {}});
    ScriptedBytes whole;
    std::vector<std::string> expected;
    std::size_t bytes = 0;
    for (const std::string& piece : pieces) {
        whole.add(piece);
        whole.add("z");
        bytes += piece.size() + 3;  // and the two pauses
        ScriptedBytes alone(piece);
        const std::vector<std::string> events = decode_all(alone, false, piece.size() + 1);
        FUZZ_CHECK(events.size() <= piece.size(), "more events than bytes: " + shown(piece));
        if (piece.find_first_not_of(
                " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
                "abcdefghijklmnopqrstuvwxyz{|}~") == std::string::npos) {
            FUZZ_CHECK(events.size() == piece.size(), "a typed character lost: " + shown(piece));
            for (std::size_t i = 0; i < piece.size(); ++i)
                FUZZ_CHECK(events[i] == event_text(InputEvent{InputEvent::kKey,
                                                              key_for_byte(static_cast<uint8_t>(piece[i])), {}}),
                           "character " + shown(piece.substr(i, 1)) + " came as " + events[i]);
        }
        expected.insert(expected.end(), events.begin(), events.end());
        expected.push_back(z_key);

        ScriptedBytes plain(piece);
        const std::vector<std::string> plain_events = decode_all(plain, true, piece.size() + 1);
        FUZZ_CHECK(plain_events.size() == piece.size(),
                   "a byte lost without escape sequences: " + shown(piece));
    }
    const std::vector<std::string> events = decode_all(whole, false, bytes);
    FUZZ_CHECK(events == expected, "a pause did not part the keys:\n" + all_of(events) +
                                       "\nnot\n" + all_of(expected));
    return 0;
}

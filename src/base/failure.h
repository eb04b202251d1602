// Errors as values: the one error convention of the program.
//
// A function that can fail in a way that ends the run returns a Result<T>
// (or a Status, for no value).  A failure carries the exit code and what
// the user is to be told: one of the program's own message texts, the
// argument that takes its "%s", and the system's reason where an
// operation failed.  Failures rise unchanged to run_program, which shows
// the message, runs the run's clean-up once and returns the exit code; no
// code below it ends the process.
//
// A failure without a message is an ending the user chose (Stop, Exit
// program, nothing entered): nothing more is shown.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "base/exit_codes.h"
#include "base/message.h"

namespace zobrik {

struct Failure {
    int exit_code = kExitDone;
    Message message;       // empty: the user's own choice, nothing to show
    std::string argument;  // the text of the message's "%s"
    bool centre = false;   // the argument is centred under the message
    std::string reason;    // the system's reason ("Permission denied"), or empty

    // An ending the user chose: no message.
    static Failure ending(int exit_code) { return Failure{exit_code, {}, {}, false, {}}; }
};

// A value or the failure that prevented it.
template <typename T>
class [[nodiscard]] Result {
  public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}            // NOLINT
    Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}  // NOLINT

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    const Failure& failure() const& { return std::get<1>(state_); }
    Failure&& failure() && { return std::get<1>(std::move(state_)); }

  private:
    std::variant<T, Failure> state_;
};

// Success, or the failure.
template <>
class [[nodiscard]] Result<void> {
  public:
    Result() = default;
    Result(Failure failure) : failure_(std::move(failure)) {}  // NOLINT

    bool ok() const { return !failure_.has_value(); }
    explicit operator bool() const { return ok(); }

    const Failure& failure() const& { return *failure_; }
    Failure&& failure() && { return std::move(*failure_); }

  private:
    std::optional<Failure> failure_;
};

using Status = Result<void>;

// Ends the run from inside a key wait that cannot hand a value up (Ctrl+C
// answered "Stop" while another question waits for its key).  Caught only
// at the top of the run, which shows and ends it as any other failure.
struct RunStopped {
    Failure failure;
};

}  // namespace zobrik

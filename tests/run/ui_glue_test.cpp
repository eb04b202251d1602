// The process's one Ui: the bridge from the streams' and the file system's
// device-error hook to the run's policy, and the fatal error of the layers
// that do not yet hand their failure up.
#include "run/ui_glue.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "dialogs/fatal_error.h"
#include "platform/device_errors.h"
#include "platform/front_end.h"
#include "platform/text_stream.h"
#include "run/run_end.h"

namespace zobrik {
namespace {

struct Ended {
    int code;
};

[[noreturn]] void throw_end(int code) {
    throw Ended{code};
}

// A policy with a fixed answer that notes what it was asked.
struct FixedPolicy final : DeviceErrorPolicy {
    DeviceAnswer answer = DeviceAnswer::Retry;
    int asked = 0;
    int error_number = 0;
    bool writing = false;
    std::string path;
    DeviceAnswer on_device_error(int error, bool write, const std::string& where) override {
        ++asked;
        error_number = error;
        writing = write;
        path = where;
        return answer;
    }
};

class DeviceErrorBridge : public ::testing::Test {
  protected:
    void SetUp() override {
        start_ui(make_plain_console());  // plugs the bridge in
        saved_ = &installed_device_policy();
        install_device_policy(&policy_);
        set_end_run_hook(throw_end);
        set_exit_cleanup(nullptr);
    }
    void TearDown() override {
        set_exit_cleanup(nullptr);
        set_end_run_hook(nullptr);
        install_device_policy(saved_);
    }
    static bool ask(int error_number, bool writing, const std::string& path) {
        DeviceErrorHandler handler = device_error_handler();
        EXPECT_NE(handler, nullptr);
        return handler ? handler(error_number, writing, path) : false;
    }
    FixedPolicy policy_;
    DeviceErrorPolicy* saved_ = nullptr;
};

TEST_F(DeviceErrorBridge, RetryRepeatsAndFailFails) {
    struct Case {
        DeviceAnswer answer;
        bool repeat;
    };
    for (const Case& c : {Case{DeviceAnswer::Retry, true}, Case{DeviceAnswer::Fail, false}}) {
        policy_.answer = c.answer;
        EXPECT_EQ(ask(EIO, true, "/mnt/out.txt"), c.repeat);
    }
    EXPECT_EQ(policy_.asked, 2);
    EXPECT_EQ(policy_.error_number, EIO);
    EXPECT_TRUE(policy_.writing);
    EXPECT_EQ(policy_.path, "/mnt/out.txt");
}

TEST_F(DeviceErrorBridge, ExitProgramEndsTheRunWithCodeThree) {
    policy_.answer = DeviceAnswer::ExitProgram;
    try {
        ask(EROFS, true, "/");
        FAIL() << "Exit program let the call go on";
    } catch (const Ended& ended) {
        EXPECT_EQ(ended.code, 3);
    }
    EXPECT_EQ(policy_.asked, 1);
}

// Inside the exit clean-up the run is ending already: the call fails and the
// clean-up goes on with what it can still do.
TEST_F(DeviceErrorBridge, InTheCleanUpExitProgramLetsTheCallFail) {
    policy_.answer = DeviceAnswer::ExitProgram;
    static int repeated = -1;
    repeated = -1;
    set_exit_cleanup([] { repeated = device_error_handler()(EIO, false, "/") ? 1 : 0; });
    try {
        end_run(0);
    } catch (const Ended& ended) {
        EXPECT_EQ(ended.code, 0) << "the run ends as it was ending";
    }
    EXPECT_EQ(repeated, 0);
}

// Without a terminal the message goes to standard output, and the run then
// prints no summary.
TEST(TransitionalFatalError, ShowsTheMessageAndDropsTheSummary) {
    start_ui(make_plain_console());
    std::string output;
    process_console().capture(&output);
    set_exit_cleanup(nullptr);
    EXPECT_FALSE(fatal_error_shown());
    fatal_error("Could not open input file:\n%s", "A.TXT", false);
    process_console().capture(nullptr);
    EXPECT_TRUE(fatal_error_shown());
    EXPECT_EQ(output, "\n\n\t\t Unrecoverable Error \n Could not open input file:\nA.TXT");
    set_exit_cleanup(nullptr);
}

}  // namespace
}  // namespace zobrik

#pragma once
// Tests that need a display run themselves again under xvfb-run: the parent
// starts a child of the same test program with only that test selected and
// checks its exit code. Without xvfb-run the test is skipped.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "PngFile.h"

inline bool HaveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// xvfb-run -a picks a free display number, but two starting at the same
// moment can pick the same one: tests running in parallel take turns.
inline std::string XvfbRun() {
    static const bool haveFlock = std::system("command -v flock >/dev/null 2>&1") == 0;
    return haveFlock ? "flock -o /tmp/emberline-xvfb-tests.lock xvfb-run -a" : "xvfb-run -a";
}
inline bool InsideXvfb() { return std::getenv("EMBERLINE_DRAW_TEST_CHILD") != nullptr; }

// Runs one test of this program in a child under xvfb-run; returns its exit
// code, or -2 when the child did not actually run and pass that one test.
inline int RunSelfUnderXvfb(const std::string& testName) {
    char self[4096] = {};
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return -1;
    // The child runs where the parent was started, so relative paths mean the same.
    const std::string log = TestPngPath("xvfb-child.log");
    const std::string cmd = "EMBERLINE_DRAW_TEST_CHILD=1 " + XvfbRun() + " -s '-screen 0 1920x1080x24' '" +
                            std::string(self) + "' --gtest_filter='" + testName + "' >" + log + " 2>&1";
    const int status = std::system(cmd.c_str());
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::stringstream text;
    text << std::ifstream(log).rdbuf();
    if (code == 0 && text.str().find("[  PASSED  ] 1 test.") == std::string::npos) return -2;
    return code;
}

// First line of a test body: in the parent, runs the test under xvfb-run and returns.
#define RUN_UNDER_XVFB()                                                                                  \
    do {                                                                                                  \
        if (!InsideXvfb()) {                                                                              \
            if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";                                 \
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();                   \
            const int code = RunSelfUnderXvfb(std::string(info->test_suite_name()) + "." + info->name()); \
            EXPECT_EQ(code, 0) << "see " << TestPngPath("xvfb-child.log");                                \
            return;                                                                                       \
        }                                                                                                 \
    } while (0)

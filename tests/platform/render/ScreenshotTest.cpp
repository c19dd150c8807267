// The real game on a virtual display: `--screenshot FILE` in a window under
// xvfb-run, the console's `screenshot FILE` in a headless run, the clear
// error when no GL context can be had at all, and a clean close.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PngFile.h"
#include "XvfbChild.h"
#include "support/RunGame.h"

namespace {

int Shell(const std::string& cmd) {
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Game() { return std::string("'") + EMBERLINE_BINARY + "'"; }
// Beside this file (not from __FILE__: a compiler cache may turn it into a
// path relative to the build directory, which the tests do not run in).
std::string Fixtures() { return std::string(EMBERLINE_TEST_DIR) + "/fixtures"; }

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
        store = TestPngPath("store.db");
    }
    std::string store;
};

TEST_F(ScreenshotTest, ScreenshotOptionWritesTheMenuSceneAtWindowSize) {
    const std::string png = TestPngPath("menu.png");
    std::remove(png.c_str());
    const int code = Shell(XvfbRun() + " " + Game() + " --screenshot '" + png +
                           "' --frames 5 --scene MenuScene --store '" + store + "' 2>/dev/null");
    ASSERT_EQ(code, 0);
    PngFile file;
    ASSERT_TRUE(file.Load(png));
    EXPECT_EQ(file.width, 1280);
    EXPECT_EQ(file.height, 720);
}

TEST_F(ScreenshotTest, TheWindowOpensAtTheSizeTheStoreRemembersUnlessItIsAbsurd) {
    struct Case {
        int width, height, wantWidth, wantHeight;
    };
    const Case cases[] = {{1000, 600, 1000, 600}, {5, 5, 1280, 720}, {100000, 600, 1280, 720}};
    for (const Case& c : cases) {
        for (const char* suffix : {"", "-wal", "-shm", ".key"}) std::remove((store + suffix).c_str());
        ASSERT_EQ(Shell("printf 'store set WindowWidth " + std::to_string(c.width) + "\\nstore set WindowHeight " +
                        std::to_string(c.height) + "\\n' | " + Game() + " --headless --no-status --store '" + store +
                        "' --script - >/dev/null 2>&1"),
                  0);
        const std::string png = TestPngPath("remembered.png");
        std::remove(png.c_str());
        ASSERT_EQ(Shell(XvfbRun() + " -s '-screen 0 1920x1080x24' " + Game() + " --screenshot '" + png +
                        "' --frames 3 --scene MenuScene --store '" + store + "' 2>/dev/null"),
                  0);
        PngFile file;
        ASSERT_TRUE(file.Load(png));
        EXPECT_EQ(file.width, c.wantWidth) << c.width << "x" << c.height;
        EXPECT_EQ(file.height, c.wantHeight) << c.width << "x" << c.height;
    }
}

TEST_F(ScreenshotTest, ScreenshotOfALitSceneShowsItsObjects) {
    // The same command on a small scene with a camera, a light and meshes.
    const std::string png = TestPngPath("fixture.png");
    std::remove(png.c_str());
    const int code = Shell("EMBERLINE_ASSETS='" + Fixtures() + "' " + XvfbRun() + " " + Game() + " --screenshot '" +
                           png + "' --frames 5 --scene MenuScene --store '" + store + "' 2>/dev/null");
    ASSERT_EQ(code, 0);
    PngFile file;
    ASSERT_TRUE(file.Load(png));
    ASSERT_EQ(file.width, 1280);
    ASSERT_EQ(file.height, 720);
    EXPECT_FALSE(file.AllOneColour());
    const PngFile::Rgb crate = file.Pixel(640, 360 + 30);
    EXPECT_GT(crate.r, 2 * crate.g) << "the red crate in the middle";
    const PngFile::Rgb sky = file.Pixel(640, 10);
    EXPECT_GT(sky.b, sky.r) << "sky above";
}

TEST_F(ScreenshotTest, HeadlessRunsDrawThroughAHiddenWindow) {
    // The console command, and --screenshot after headless frames; both at the headless screen size.
    const std::string byConsole = TestPngPath("console.png"), byOption = TestPngPath("headless.png");
    std::remove(byConsole.c_str());
    std::remove(byOption.c_str());
    const std::string script = TestPngPath("script.txt");
    std::ofstream(script) << "frames 3\nscreenshot " << byConsole << "\nframes 1\n";
    const std::string out = TestPngPath("answers.txt");
    ASSERT_EQ(
        Shell("EMBERLINE_ASSETS='" + Fixtures() + "' " + XvfbRun() + " " + Game() +
              " --headless --no-status --store '" + store + "' --script '" + script + "' >'" + out + "' 2>/dev/null"),
        0);
    std::ifstream answers(out);
    std::string frames, shot, after;
    std::getline(answers, frames);
    std::getline(answers, shot);
    std::getline(answers, after);
    const platform::Json a = platform::Json::parse(shot, nullptr, false);
    EXPECT_EQ(a.value("ok", false), true) << shot;
    EXPECT_EQ(a.value("width", 0), 1920);
    EXPECT_EQ(a.value("height", 0), 1080);
    EXPECT_EQ(platform::Json::parse(after, nullptr, false).value("ok", false), true) << "the run goes on: " << after;

    ASSERT_EQ(Shell("EMBERLINE_ASSETS='" + Fixtures() + "' " + XvfbRun() + " " + Game() +
                    " --headless --no-status --frames 3 " + "--store '" + store + "' --screenshot '" + byOption +
                    "' 2>/dev/null"),
              0);
    for (const std::string& path : {byConsole, byOption}) {
        PngFile file;
        ASSERT_TRUE(file.Load(path)) << path;
        EXPECT_EQ(file.width, 1920) << path;
        EXPECT_EQ(file.height, 1080) << path;
        EXPECT_FALSE(file.AllOneColour()) << path;
    }
}

TEST_F(ScreenshotTest, APictureRightAfterAnObjectWasDestroyedDrawsWhatIsLeft) {
    // The crate removes itself at the end of the first frame; the picture taken
    // after it must not draw it (that frame's lists still named it).
    const std::string png = TestPngPath("after-destroy.png");
    std::remove(png.c_str());
    const std::string script = TestPngPath("destroy.txt");
    std::ofstream(script) << "frames 1\nfind Crate\nscreenshot " << png << "\nframes 1\n";
    const std::string out = TestPngPath("destroy-answers.txt");
    ASSERT_EQ(Shell("EMBERLINE_ASSETS='" + Fixtures() + "' " + XvfbRun() + " " + Game() +
                    " --headless --no-status --scene DestroyScene --store '" + store + "' --script '" + script +
                    "' >'" + out + "' 2>/dev/null"),
              0);
    std::ifstream answers(out);
    std::vector<platform::Json> lines;
    for (std::string line; std::getline(answers, line);) lines.push_back(platform::Json::parse(line, nullptr, false));
    ASSERT_EQ(lines.size(), 4u) << "every command answered";
    EXPECT_EQ(lines[1].value("found", true), false) << "the crate is gone";
    EXPECT_EQ(lines[2].value("ok", false), true) << lines[2].dump();
    PngFile file;
    ASSERT_TRUE(file.Load(png));
    const PngFile::Rgb middle = file.Pixel(960, 540 + 40);
    EXPECT_FALSE(middle.r > 2 * middle.g) << "no red crate drawn";
}

TEST_F(ScreenshotTest, TheGameWindowClosesCleanly) {
    // The window runs in real time until asked to close; SDL turns SIGTERM into the same close request.
    const std::string script = TestPngPath("close.sh"), log = TestPngPath("close.log");
    std::ofstream(script) << Game() << " --store '" << store << "' 2>'" << log
                          << "' &\n"
                          // Close once the window is up (a loaded machine takes its time), at most 60 s on.
                          << "p=$!\ni=0\nwhile ! grep -q 'window ' '" << log << "' && [ $i -lt 600 ]; do "
                          << "sleep 0.1; i=$((i+1)); done\nsleep 0.5\nkill -TERM $p\nwait $p\n";
    EXPECT_EQ(Shell(XvfbRun() + " sh '" + script + "'"), 0);
    std::stringstream text;
    text << std::ifstream(log).rdbuf();
    EXPECT_NE(text.str().find("window 1280x720"), std::string::npos) << "it ran in a window: " << text.str();
}

TEST(ScreenshotWithoutGlTest, AnswersAClearErrorAndKeepsRunning) {
    // SDL's dummy video driver has no GL at all: no window, hidden or not, can open.
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    const std::string png = TestPngPath("never.png");
    const GameRun run = RunGame("--store '" + TestPngPath("store-nodisplay.db") + "'",
                                "screenshot " + png + "\nscreenshot\nframes 1\n");
    ASSERT_EQ(run.answers.size(), 3u) << run.stdoutText;
    EXPECT_EQ(run.answers[0].value("ok", true), false);
    EXPECT_EQ(run.answers[0].value("error", ""), "no renderer in this run: start with a window or under xvfb-run");
    EXPECT_EQ(run.answers[1].value("error", ""), "usage: screenshot FILE");
    EXPECT_EQ(run.answers[2].value("ok", false), true);
    EXPECT_EQ(run.exitCode, 0);
    std::ifstream none(png);
    EXPECT_FALSE(none.good());
    ::unsetenv("SDL_VIDEODRIVER");
}

}  // namespace

/*
 * Runs the game twice from scripted commands: the first run asks where a button lies, and the
 * second taps that point and checks that the scene has changed.
 */
#include <gtest/gtest.h>

#include "support/RunGame.h"

using platform::Json;

// `rect` tells where a widget is without touching it; a tap there is a press.
class WidgetRectTest : public GameRunTest {
protected:
    WidgetRectTest() : GameRunTest("widgetrect.db") {}
};

TEST_F(WidgetRectTest, ATapAtTheReportedCentreClicksTheButtonAndUnknownNamesFail) {
    GameRun first = RunGame(Args(), "frames 80\nrect ButtonStart\nrect NoSuchWidget\nquit\n");
    ASSERT_EQ(first.exitCode, 0) << first.stdoutText;
    const Json& r = Answer(first, 1);
    ASSERT_EQ(r["ok"], true) << first.stdoutText;
    EXPECT_EQ(r["visible"], true);
    EXPECT_GT(r["width"].get<float>(), 0.0f);
    EXPECT_GT(r["height"].get<float>(), 0.0f);
    EXPECT_EQ(Answer(first, 2)["ok"], false);

    const float x = r["x"].get<float>(), y = r["y"].get<float>();
    // Answers are numbered by command from 0, so the tap is 1 and the scene query 3. The tap
    // relies on both runs laying the button out alike, hence the same 80 frames first.
    GameRun second =
        RunGame(Args(), "frames 80\ntap " + std::to_string(x) + " " + std::to_string(y) + "\nseconds 2\nscene\nquit\n");
    ASSERT_EQ(second.exitCode, 0);
    EXPECT_EQ(Answer(second, 1)["clicked"], true) << second.stdoutText;
    EXPECT_EQ(Answer(second, 3)["scene"], "GameScene") << second.stdoutText;
}

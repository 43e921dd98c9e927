// SIGTERM, SIGINT and SIGHUP end the program through its normal shutdown:
// exit code 0, and the GUI writes its layout file on the way out.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstring>
#include <filesystem>

#include "MazeFixture.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

class SignalTest : public MazeFixture, public testing::WithParamInterface<int> {};

TEST_P(SignalTest, EndsThroughTheNormalShutdown) {
    const std::string ini = session.workDir() + "/imgui.ini";
    // The GUI also saves its layout a few seconds after start-up; let that
    // happen and remove the file, so that only the shutdown can write it again.
    waitUntil([&] { return fs::exists(ini); }, Millis(15000), Millis(100));
    sleepFor(Millis(200));
    fs::remove(ini);

    ASSERT_EQ(::kill(session.pid(), GetParam()), 0);
    EXPECT_EQ(session.waitExit(Millis(20000)), 0) << "stderr: " << session.stderrText();
    ASSERT_TRUE(fs::exists(ini)) << "the layout file was not written";
    EXPECT_NE(readFile(ini).find("[Window][Configuration]"), std::string::npos) << readFile(ini);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalTest, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const testing::TestParamInfo<int>& p) { return std::string(sigabbrev_np(p.param)); });

}  // namespace
}  // namespace e2e

// The program itself under AddressSanitizer and UndefinedBehaviorSanitizer
// (in the sanitizer build; a plain run elsewhere): generate, the three exports,
// then the two ways out, the "Exit" item and SIGTERM. Every orderly exit must
// return 0, which a sanitizer report would turn into a failure.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>

#include "MazeFixture.h"

namespace e2e {
namespace {

enum class Ending { ExitItem, Sigterm };

class SanitizerSmokeTest : public MazeFixture, public testing::WithParamInterface<Ending> {
protected:
    void SetUp() override {
        // The driver's and the X libraries' lifetime allocations are not ours.
        if (std::getenv("LSAN_OPTIONS") == nullptr)
            ::setenv("LSAN_OPTIONS", "suppressions=" MAZE_LSAN_SUPPRESSIONS ":print_suppressions=0", 1);
        MazeFixture::SetUp();
    }
};

TEST_P(SanitizerSmokeTest, GenerateExportAndLeaveCleanly) {
    press(Control::Generate, shot());
    shot("generated");
    const MenuItem exports[] = {MenuItem::ExportWithGui, MenuItem::ExportWithoutGui, MenuItem::ExportRawMaze};
    for (std::size_t i = 0; i < 3; ++i) {
        chooseMenuItem(session, exports[i]);
        ASSERT_TRUE(waitUntil([&] { return session.exportedFiles().size() == i + 1; }, Millis(20000)))
            << "export " << i << " did not appear; stderr: " << session.stderrText();
    }

    if (GetParam() == Ending::ExitItem)
        chooseMenuItem(session, MenuItem::Exit);
    else
        ASSERT_EQ(::kill(session.pid(), SIGTERM), 0);
    EXPECT_EQ(session.waitExit(Millis(120000)), 0) << "stderr: " << session.stderrText();
    EXPECT_EQ(session.stderrText().find("Sanitizer"), std::string::npos) << session.stderrText();
    EXPECT_EQ(session.stderrText().find("runtime error"), std::string::npos) << session.stderrText();
}

INSTANTIATE_TEST_SUITE_P(Endings, SanitizerSmokeTest, testing::Values(Ending::ExitItem, Ending::Sigterm),
                         [](const testing::TestParamInfo<Ending>& p) {
                             return std::string(p.param == Ending::ExitItem ? "ExitItem" : "Sigterm");
                         });

}  // namespace
}  // namespace e2e

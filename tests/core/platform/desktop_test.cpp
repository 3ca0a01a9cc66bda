#include "platform/desktop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/temp_folder.h"

namespace pm {
namespace {

TEST(SpawnDetached, RunsTheProgramWithItsArgumentsUntouchedByAnyShell) {
    test::TempFolder dir;
    // A target full of shell syntax must arrive as one argument and run nothing else.
    const std::string name = "a b;$(touch injected)|'\"*.txt";
    ASSERT_TRUE(SpawnDetached("touch", {(dir / name).string()}));
    for (int i = 0; i < 200 && !std::filesystem::exists(dir / name); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists(dir / name));
    EXPECT_FALSE(std::filesystem::exists("injected"));
    EXPECT_FALSE(std::filesystem::exists(dir / "injected"));
}

TEST(SpawnDetached, SaysWhenTheProgramCannotStart) { EXPECT_FALSE(SpawnDetached("/nonexistent/program", {"x"})); }

}  // namespace
}  // namespace pm

/*
 * Checks which addresses UrlOpener hands to xdg-open and that each arrives unchanged. A script of
 * that name is put first on the PATH and writes its arguments to a file, which the tests wait for
 * and compare. The last test goes through the world's application, which filters addresses before
 * it calls the opener.
 */
#include "engine/platform/url_opener.h"

#include "window_fixture.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

// A stand-in handler on the PATH that writes each argument it gets on a line of its own.
class FakeHandler : public ::testing::Test {
protected:
    void SetUp() override {
        // The script writes to a ".part" file and renames it when done, so a waiting test cannot
        // read half of the arguments.
        const std::filesystem::path script = folder.Write(
            "bin/xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                (folder.root() / "args.txt").string() + ".part\"\nmv \"" +
                                (folder.root() / "args.txt").string() + ".part\" \"" +
                                (folder.root() / "args.txt").string() + "\"\n");
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        const char* path = std::getenv("PATH");
        // Copied into a string, because the setenv below may invalidate the pointer from getenv.
        savedPath = path != nullptr ? path : "";
        setenv("PATH", ((folder.root() / "bin").string() + ":" + savedPath).c_str(), 1);
    }
    void TearDown() override { setenv("PATH", savedPath.c_str(), 1); }

    std::string WaitForArguments() const {
        const auto file = folder.root() / "args.txt";
        // Waits at most 200 * 10 ms, about two seconds. If the file does not appear, the result is
        // an empty string and the comparison fails instead of hanging.
        for (int i = 0; i < 200 && !std::filesystem::exists(file); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    platform_test::TempFolder folder;
    std::string savedPath;
};

TEST_F(FakeHandler, TheAddressIsOneArgumentAndNoShellSeesIt) {
    engine::UrlOpener opener;
    // The characters &, (, ), * and # mean something to a shell, so the address would not arrive
    // whole if one read it.
    const std::string url = "https://example.com/a?x=1&touch=(pwned)*#!top";
    ASSERT_TRUE(opener.Open(url));
    EXPECT_EQ(WaitForArguments(), url + "\n");
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    opener.Reap();
}

TEST_F(FakeHandler, AnythingButAWebAddressNeverReachesTheHandler) {
    engine::UrlOpener opener;
    // The first address has no host and the second holds a semicolon and a space. Both are refused
    // with false.
    EXPECT_FALSE(opener.Open("http:///etc/passwd"));
    EXPECT_FALSE(opener.Open("https://example.com/;touch pwned"));
    ASSERT_TRUE(opener.Open("https://example.com/"));
    EXPECT_EQ(WaitForArguments(), "https://example.com/\n"); // the handler's only start
    opener.Reap();
}

TEST_F(FakeHandler, ApplicationRefusesOtherSchemesBeforeTheHandler) {
    engine::World world;
    engine::UrlOpener opener;
    world.application.SetWebAddressOpener([&](const std::string& url) { opener.Open(url); });
    world.application.OpenWebAddress("file:///etc/passwd");
    // The error comes from the application, which refuses the file address. The plain http one
    // that follows is passed on.
    EXPECT_EQ(world.log.CountOf(engine::LogLevel::Error), 1);
    world.application.OpenWebAddress("http://example.com/");
    EXPECT_EQ(WaitForArguments(), "http://example.com/\n");
}

} // namespace

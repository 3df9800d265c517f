#include "menu_world.h"

#include "engine/platform/url_opener.h"
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <unistd.h>

using menus_test::MenuWorld;

namespace {

// The credits page's web-address button, opened through the desktop's handler as the window
// does, with a stand-in handler first on the PATH that writes each argument it gets on a line.
class WebAddressButton : public ::testing::Test {
protected:
    void SetUp() override {
        // A file left by an earlier run under the same process id would pass for the handler's
        // output.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "bin");
        const std::filesystem::path handler = folder / "bin" / "xdg-open";
        // The script writes to a .part file and renames it at the end, so arguments.txt appears
        // complete and a poll can't read half of it.
        std::ofstream(handler) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                               << arguments.string() << ".part\"\nmv \"" << arguments.string()
                               << ".part\" \"" << arguments.string() << "\"\n";
        std::filesystem::permissions(handler, std::filesystem::perms::owner_all);
        // getenv gives null for an unset variable, and a std::string can't be built from null.
        const char* path = std::getenv("PATH");
        savedPath = path != nullptr ? path : "";
        setenv("PATH", ((folder / "bin").string() + ":" + savedPath).c_str(), 1);
        menu.world().application.SetWebAddressOpener(
            [this](const std::string& url) { opener.Open(url); });
        menu.Click("TitlePage/Credits");
        menu.Step();
    }
    void TearDown() override {
        setenv("PATH", savedPath.c_str(), 1);
        std::filesystem::remove_all(folder);
    }

    void ClickWebsiteWith(const std::string& url) {
        // Only the first binding's argument is replaced; at(0) throws if the button has no
        // binding.
        menu.Get<engine::Button>("CreditsPage/Website").onClick.bindings.at(0).argument = url;
        menu.Click("CreditsPage/Website");
    }
    // What the handler was given, once it has written it; empty when it never ran.
    std::string HandlerArguments(int waitMilliseconds) const {
        // Stops as soon as the file exists, so the full wait is spent only when nothing is
        // written: 300 ms is thirty sleeps of 10 ms. A missing file leaves the stream unopened,
        // which reads as an empty string.
        for (int waited = 0; waited < waitMilliseconds && !std::filesystem::exists(arguments);
             waited += 10) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ifstream in(arguments);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The process id keeps test programs that run side by side apart. This must stay declared
    // before arguments, whose initialiser reads it.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("menus-web-" + std::to_string(getpid()));
    const std::filesystem::path arguments = folder / "arguments.txt";
    std::string savedPath;
    MenuWorld menu{"MainMenu"};
    engine::UrlOpener opener;
};

TEST_F(WebAddressButton, PassesTheAddressAsOneArgumentThatNoShellSees) {
    // Characters a shell would act on that an address may still hold.
    const std::string url = "https://example.org/a?x=1&touch=(pwned)*!y#top";
    ClickWebsiteWith(url);
    // The script ends each argument with a line break, so an address split in two would give two
    // lines.
    EXPECT_EQ(HandlerArguments(2000), url + "\n");
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_EQ(menu.world().log.CountOf(engine::LogLevel::Error), 0);
}

TEST_F(WebAddressButton, RefusesEveryOtherSchemeWithOneLineAndNeverStartsTheHandler) {
    // Some have another scheme or none; others start with http or https but lack the slashes or
    // hold a space, a line break or shell characters.
    const std::vector<std::string> refused{"file:///etc/passwd",
                                           "javascript:alert(1)",
                                           "ftp://example.org/",
                                           "https:example.org",
                                           "",
                                           "http://example.org/\nrm -rf x",
                                           "https://example.org/a b",
                                           "https://example.org/a?x=1;touch${IFS}pwned`id`|cat"};
    for (const std::string& url : refused) {
        ClickWebsiteWith(url);
    }
    EXPECT_EQ(menu.world().log.CountOf(engine::LogLevel::Error), static_cast<int>(refused.size()));
    // A handler started by mistake would need time to write, so the check waits before it trusts
    // the absence.
    EXPECT_EQ(HandlerArguments(300), "");
}

} // namespace

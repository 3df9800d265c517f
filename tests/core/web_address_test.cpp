#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Only http and https addresses with a sound host reach the opener; anything else is an error
// line and never leaves the application.
TEST(WebAddress, OnlyHttpAddressesWithASoundHostAndPlainCharactersReachTheOpener) {
    const std::vector<std::string> accepted = {
        "http://example.com",
        "https://example.com/",
        "HTTPS://Example.COM/Path",
        "http://localhost",
        "https://sub.example-site.co.uk/a%20b%C3%A9",
        "http://example.com:8080/a/b?x=1&y=2#top",
        "https://example.com?q=1",
        "https://example.com#part",
        "https://example.com/(a)*!~+,=@:_.-",
        "http://127.0.0.1/",
        "http://[::1]:3000/",
        "http://[2001:db8::1]/x",
        "http://1.example/",
    };
    const std::vector<std::string> refused = {
        "",
        "example.com",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://example.com/",
        "http:/example.com",
        "http://",
        "http:///etc/passwd",
        "https://:80/",
        "http://?x",
        "http://example.com:/",
        "http://example.com:0/",
        "http://example.com:65536/",
        "http://example.com:8a/",
        "http://user:secret@example.com/",
        "http://@example.com/",
        "http://-example.com/",
        "http://example-.com/",
        "http://exa_mple.com/",
        "http://example..com/",
        "http://.example.com/",
        "http://" + std::string(64, 'a') + ".com/",
        "http://256.1.1.1/",
        "http://1.2.3/",
        "http://[::1/",
        "http://[zz::1]/",
        "http://[::1]x/",
        "http://example.com/a b",
        "http://exa mple.com/",
        "http://example.com/a\tb",
        "http://example.com/\n",
        "http://example.com/\x7f",
        "http://example.com/\xc3\xa9",
        std::string("http://example.com/a\0b", 22),
        "http://example.com/;id",
        "http://example.com;id/",
        "http://example.com/|id",
        "http://example.com/`id`",
        "http://example.com/$(id)",
        "http://example.com/<x>",
        "http://example.com/\"",
        "http://example.com/'",
        "http://example.com/a\\b",
        "http://example.com/{x}",
        "http://example.com/^",
        "http://example.com/%zz",
        "http://example.com/%4",
    };

    engine::World world;
    std::vector<std::string> opened;
    world.application.SetWebAddressOpener([&](const std::string& url) { opened.push_back(url); });
    for (const std::string& url : accepted) {
        world.application.OpenWebAddress(url);
    }
    EXPECT_EQ(opened, accepted);
    EXPECT_EQ(world.log.CountOf(engine::LogLevel::Error), 0);

    opened.clear();
    for (const std::string& url : refused) {
        const int errors = world.log.CountOf(engine::LogLevel::Error);
        world.application.OpenWebAddress(url);
        EXPECT_EQ(world.log.CountOf(engine::LogLevel::Error), errors + 1) << url;
    }
    EXPECT_EQ(opened, std::vector<std::string>{});
}

} // namespace

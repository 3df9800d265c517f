#include "engine/core/world.h"
#include "engine/prefs/atomic_file.h"
#include "engine/prefs/preferences.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <tuple>
#include <unistd.h>

namespace {

using engine::Preferences;

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class Prefs : public ::testing::Test {
protected:
    Prefs() {
        folder = std::filesystem::temp_directory_path() /
                 ("prefs-test-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        file = folder / "prefs.json";
    }
    ~Prefs() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
    std::filesystem::path file;
    engine::World world;
};

TEST_F(Prefs, EachKeyHoldsOneKindAndOtherKindsReadAsDefaults) {
    Preferences store(world, {});
    store.WriteInt("level", 3);
    store.WriteFloat("volume", 0.5f);
    store.WriteString("name", "Bo");
    EXPECT_EQ(store.ReadInt("level"), 3);
    EXPECT_FLOAT_EQ(store.ReadFloat("volume"), 0.5f);
    EXPECT_EQ(store.ReadString("name"), "Bo");

    EXPECT_EQ(store.ReadFloat("level"), 0.0f);
    EXPECT_EQ(store.ReadString("level"), "");
    EXPECT_EQ(store.ReadInt("name"), 0);
    EXPECT_EQ(store.ReadInt("missing"), 0);
    EXPECT_EQ(store.ReadInt("missing", 9), 9);

    store.WriteString("level", "high"); // a key changes kind when set with another
    EXPECT_EQ(store.ReadInt("level"), 0);
    EXPECT_EQ(store.ReadString("level"), "high");

    store.Erase("level");
    EXPECT_FALSE(store.Has("level"));
    EXPECT_TRUE(store.Has("name"));
    store.EraseAll();
    EXPECT_FALSE(store.Has("name"));
}

TEST_F(Prefs, SavedValuesReadBackInANewStore) {
    {
        Preferences store(world, folder / "deeper" / "prefs.json");
        store.WriteInt("coins", -4);
        store.WriteFloat("speed", 0.1f);
        store.WriteString("empty", "");
        ASSERT_TRUE(store.Save());
    }
    Preferences again(world, folder / "deeper" / "prefs.json");
    EXPECT_EQ(again.ReadInt("coins"), -4);
    EXPECT_EQ(again.ReadFloat("speed"), 0.1f);
    EXPECT_TRUE(again.Has("empty"));
    EXPECT_EQ(again.ReadInt("speed"), 0);
    EXPECT_EQ(world.log.lines().size(), 0u);
}

TEST_F(Prefs, ADamagedFileIsMovedAsideWithAWarningAndTheStoreStartsEmpty) {
    for (const char* damaged : {"{\"ints\": {\"a\": 1", "[1, 2]", R"({"ints": {"a": "x"}})",
                                R"({"ints": {"a": 1}, "strings": {"a": "b"}})"}) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "prefs.json.damaged-1") << "older";
        std::ofstream(file) << damaged;
        engine::World fresh;
        Preferences store(fresh, file);
        EXPECT_FALSE(store.Has("a")) << damaged;
        EXPECT_EQ(fresh.log.CountOf(engine::LogLevel::Warning), 1) << damaged;
        EXPECT_FALSE(std::filesystem::exists(file)) << damaged;
        EXPECT_EQ(ReadText(folder / "prefs.json.damaged-1"), "older"); // never overwritten
        EXPECT_EQ(ReadText(folder / "prefs.json.damaged-2"), damaged);
        store.WriteInt("b", 2);
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(Preferences(fresh, file).ReadInt("b"), 2);
    }
}

TEST_F(Prefs, ASaveInterruptedBeforeTheRenameLeavesThePreviousFile) {
    {
        Preferences store(world, file);
        store.WriteInt("coins", 1);
        ASSERT_TRUE(store.Save());
    }
    const std::string previous = ReadText(file);

    {
        // The new text is on disk, but the program stops before the rename.
        engine::AtomicFileWrite write(file);
        write.Write(R"({"ints": {"coins": 2}})");
        EXPECT_EQ(ReadText(file), previous);
        EXPECT_EQ(Preferences(world, file).ReadInt("coins"), 1);
    }
    EXPECT_FALSE(std::filesystem::exists(engine::AtomicFileWrite::TemporaryPathOf(file)));

    // A save that cannot write its temporary file fails before the rename, too.
    std::filesystem::create_directory(engine::AtomicFileWrite::TemporaryPathOf(file));
    Preferences store(world, file);
    store.WriteInt("coins", 3);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(world.log.Contains("could not save the preferences"));
    EXPECT_EQ(ReadText(file), previous);
    EXPECT_EQ(store.ReadInt("coins"), 3); // kept in memory for the next try
    std::filesystem::remove(engine::AtomicFileWrite::TemporaryPathOf(file));
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(Preferences(world, file).ReadInt("coins"), 3);
}

TEST(PrefsLocation, UsesTheUsersDataFolder) {
    const char* data = std::getenv("XDG_DATA_HOME");
    const std::string saved = data != nullptr ? data : "";
    const char* home = std::getenv("HOME");
    const std::string savedHome = home != nullptr ? home : "";
    ::setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(engine::DefaultPreferencesFile("g"),
              std::filesystem::path("/data/home/g/prefs.json"));
    ::setenv("XDG_DATA_HOME", "relative", 1); // not absolute: ignored
    ::setenv("HOME", "/home/u", 1);
    EXPECT_EQ(engine::DefaultPreferencesFile("g"),
              std::filesystem::path("/home/u/.local/share/g/prefs.json"));
    for (const auto& [name, value, was] : {std::tuple{"XDG_DATA_HOME", saved, data != nullptr},
                                           std::tuple{"HOME", savedHome, home != nullptr}}) {
        if (was) {
            ::setenv(name, value.c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
}

} // namespace

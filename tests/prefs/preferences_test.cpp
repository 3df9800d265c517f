/*
 * Checks the preferences store against real files: values of each kind, the trip to disk and back,
 * damaged, oversized or misplaced files, interrupted and competing saves, and the default
 * location. The fixture gives each test an empty folder and a world whose log receives the store's
 * complaints. The tests therefore judge a load or save by three things together: the values read,
 * the lines logged and the file names left in the folder.
 */
#include "engine/core/file_text.h"
#include "engine/core/world.h"
#include "engine/prefs/atomic_file.h"
#include "engine/prefs/preferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

using engine::Preferences;

// A file that cannot be opened gives an empty text, the same as an empty file does.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class Prefs : public ::testing::Test {
protected:
    Prefs() {
        // The process id keeps test programs running side by side apart, and the test name does
        // the same for tests within one program. A folder left over under the same name is cleared
        // first.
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
    // GoogleTest builds a new fixture for each test, so the log starts empty and its lines can be
    // counted.
    engine::World world;
};

TEST_F(Prefs, EachKeyHoldsOneKindAndOtherKindsReadAsDefaults) {
    // This store is never saved, so the test is about values in memory only.
    Preferences store(world, {});
    store.WriteInt("level", 3);
    store.WriteFloat("volume", 0.5f);
    store.WriteString("name", "Bo");
    EXPECT_EQ(store.ReadInt("level"), 3);
    EXPECT_FLOAT_EQ(store.ReadFloat("volume"), 0.5f);
    EXPECT_EQ(store.ReadString("name"), "Bo");

    // Nothing is converted between kinds: the whole number 3 reads as the default 0.0f, not as
    // 3.0f.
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
        // The folder "deeper" does not exist yet, so Save has to create it.
        Preferences store(world, folder / "deeper" / "prefs.json");
        store.WriteInt("coins", -4);
        store.WriteFloat("speed", 0.1f);
        store.WriteString("empty", "");
        ASSERT_TRUE(store.Save());
    }
    Preferences again(world, folder / "deeper" / "prefs.json");
    EXPECT_EQ(again.ReadInt("coins"), -4);
    // Compared exactly, because the text on disk must carry enough digits to give back the very
    // same float.
    EXPECT_EQ(again.ReadFloat("speed"), 0.1f);
    // ReadString gives an empty text for a missing key too, so only Has can show that the empty
    // value was saved.
    EXPECT_TRUE(again.Has("empty"));
    EXPECT_EQ(again.ReadInt("speed"), 0);
    // Opening a store whose file does not exist yet is normal and logs nothing.
    EXPECT_EQ(world.log.lines().size(), 0u);
}

TEST_F(Prefs, ADamagedFileIsMovedAsideWithAWarningAndTheStoreStartsEmpty) {
    // In order: text that breaks off, a list where an object belongs, a value of the wrong type,
    // and one key held under two kinds. The last two are valid JSON, so parsing alone does not
    // reveal them.
    for (const char* damaged : {"{\"ints\": {\"a\": 1", "[1, 2]", R"({"ints": {"a": "x"}})",
                                R"({"ints": {"a": 1}, "strings": {"a": "b"}})"}) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // Takes the first name for a file moved aside, so the store has to go on to damaged-2.
        std::ofstream(folder / "prefs.json.damaged-1") << "older";
        std::ofstream(file) << damaged;
        // A world for each case keeps the warning count at one.
        engine::World fresh;
        Preferences store(fresh, file);
        EXPECT_FALSE(store.Has("a")) << damaged;
        EXPECT_EQ(fresh.log.CountOf(engine::LogLevel::Warning), 1) << damaged;
        EXPECT_FALSE(std::filesystem::exists(file)) << damaged;
        EXPECT_EQ(ReadText(folder / "prefs.json.damaged-1"), "older"); // never overwritten
        EXPECT_EQ(ReadText(folder / "prefs.json.damaged-2"), damaged);
        store.WriteInt("b", 2);
        EXPECT_TRUE(store.Save());
        // With the damaged file out of the way, the original name is free for a normal save.
        EXPECT_EQ(Preferences(fresh, file).ReadInt("b"), 2);
    }
}

// The names in a folder, so a test sees every file a save left behind.
std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory is listed in no fixed order, so the names are sorted to compare with a plain
    // list.
    std::sort(names.begin(), names.end());
    return names;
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
        // Nothing completes this write: leaving the block destroys the writer, and the temporary
        // file has to go with it.
        write.Write(R"({"ints": {"coins": 2}})");
        EXPECT_EQ(ReadText(file), previous);
        // While the new text waits in its temporary file, another reader still gets the old value
        // 1.
        EXPECT_EQ(Preferences(world, file).ReadInt("coins"), 1);
    }
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"prefs.json"}); // no temporary left

    // A save that cannot write its temporary file (here: beyond the largest file this process
    // may write) fails before the rename, too.
    Preferences store(world, file);
    // The 4096 characters cannot fit under the limit of 1024 bytes set below.
    store.WriteString("coins", std::string(4096, 'x'));
    rlimit usual{};
    ::getrlimit(RLIMIT_FSIZE, &usual);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. When it is
    // ignored, the write returns an error that Save can report.
    const auto usualHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = usual;
    // Only the soft limit is lowered; with the hard limit untouched, the process may raise it
    // again afterwards.
    small.rlim_cur = 1024;
    ::setrlimit(RLIMIT_FSIZE, &small);
    // The result is kept and checked only after the limit and the handler are back, so the checks
    // themselves run under the usual conditions.
    const bool wrote = store.Save();
    ::setrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, usualHandler);
    EXPECT_FALSE(wrote);
    EXPECT_TRUE(world.log.Contains("could not save the preferences"));
    EXPECT_EQ(ReadText(file), previous);
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"prefs.json"});
    EXPECT_EQ(store.ReadString("coins").size(), 4096u); // kept in memory for the next try
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(Preferences(world, file).ReadString("coins").size(), 4096u);
}

TEST_F(Prefs, AFolderInPlaceOfTheFileIsRefusedAndLeftAsItIs) {
    // The folder takes the very name the store expects for its file.
    std::filesystem::create_directory(file);
    std::ofstream(file / "mine.txt") << "kept";
    Preferences store(world, file);
    EXPECT_TRUE(world.log.Contains(file.string() +
                                   " is refused (expected a plain file, not a folder); left it"));
    // Unlike a damaged file, the folder must not be moved aside.
    EXPECT_FALSE(world.log.Contains("damaged"));
    EXPECT_TRUE(std::filesystem::is_directory(file));
    EXPECT_EQ(ReadText(file / "mine.txt"), "kept");

    store.WriteInt("a", 1);
    EXPECT_FALSE(store.Save()); // a folder is never replaced
    EXPECT_EQ(ReadText(file / "mine.txt"), "kept");
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"prefs.json"});
}

// Two programs saving the same file: each save replaces the file whole, the last one wins,
// and neither ever fails because of the other.
TEST_F(Prefs, ConcurrentSavesOfOneFileAllSucceedAndLeaveAValidFile) {
    constexpr int kSaves = 200;
    // Each saver has its own world and store, so the threads share nothing but the file. Each
    // failure count belongs to one thread and is read only after the join, so no lock is needed.
    auto saver = [this](const std::string& key, int& failures) {
        engine::World own;
        Preferences store(own, file);
        for (int i = 1; i <= kSaves; ++i) {
            store.WriteInt(key, i);
            failures += store.Save() ? 0 : 1;
        }
    };
    int failuresA = 0;
    int failuresB = 0;
    std::thread a(saver, "a", std::ref(failuresA));
    std::thread b(saver, "b", std::ref(failuresB));
    a.join();
    b.join();
    EXPECT_EQ(failuresA, 0);
    EXPECT_EQ(failuresB, 0);
    engine::World reader;
    Preferences last(reader, file);
    EXPECT_EQ(reader.log.lines().size(), 0u) << ReadText(file);
    // Each saver finishes with the value 200, so whichever save came last holds 200 under its own
    // key. The other key may be older or absent, since a save writes one store's values and does
    // not merge the two.
    EXPECT_TRUE(last.ReadInt("a") == kSaves || last.ReadInt("b") == kSaves);
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"prefs.json"});
}

TEST_F(Prefs, AFileAboveTheSizeLimitIsMovedAsideUnread) {
    std::ofstream(file) << R"({"ints": {"a": 1}})";
    // Growing the file fills it with zero bytes up to one byte over the limit, 67108865 in all.
    // The message checked below shows that the size was the reason, not the content.
    std::filesystem::resize_file(file, engine::kDefaultFileSizeLimit + 1); // sparse: no disk
    Preferences store(world, file);
    EXPECT_FALSE(store.Has("a"));
    EXPECT_TRUE(world.log.Contains("expected a file of at most 64 MiB"));
    EXPECT_EQ(std::filesystem::file_size(folder / "prefs.json.damaged-1"),
              engine::kDefaultFileSizeLimit + 1);
}

TEST(PrefsLocation, UsesTheUsersDataFolder) {
    const char* data = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer that getenv returned.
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
    // The flag tells a variable that was unset from one that was empty, which the saved text alone
    // cannot. The checks above do not stop the test on failure, so this restoring still runs.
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

/*
 * Checks the size limit on the files that a scene load reads. The fixture writes a scene that uses
 * one template and one asset, so a single load needs all three files, and the table picks which of
 * them is too large. The load must then be refused with that file's path in the message. A last
 * test loads a folder in place of a file.
 */
#include "scene_files.h"

#include "engine/core/file_text.h"
#include "engine/scene/scene_error.h"
#include "engine/scene/scene_manager.h"

namespace scene_test {
namespace {

struct LargeFile {
    const char* what;
    const char* file; // made larger than the limit
};

void PrintTo(const LargeFile& large, std::ostream* out) {
    *out << large.what;
}

const LargeFile kLargeFiles[] = {
    {"scene", "scenes/User.scene.json"},
    {"template", "templates/Bolt.template.json"},
    {"asset", "input/Keys.json"},
};

class FileLimits : public SceneFiles, public ::testing::WithParamInterface<LargeFile> {
protected:
    FileLimits() {
        Install();
        Write("templates/Bolt.template.json", R"({"template": "Bolt", "object": {"name": "B"}})");
        Write("input/Keys.json", R"({"kind": "InputSettings"})");
        Write("scenes/User.scene.json", R"({"objects": [{"name": "User", "components": [
            {"type": "testkit.TestSampler", "spawn": {"template": "Bolt"},
             "asset": {"asset": "input/Keys"}}]}]})");
    }
    std::string Refusal() {
        try {
            engine::SceneManager::Of(world).LoadFileNow(root() / "scenes" / "User.scene.json");
            return "";
        } catch (const engine::SceneError& error) {
            return error.what();
        }
    }
};

TEST_P(FileLimits, AFileAboveTheLimitIsRefusedUnread) {
    const std::filesystem::path large = root() / GetParam().file;
    // The added bytes read as zeros, which are not valid JSON, so a complaint about the size shows
    // that the length is checked before the content is parsed.
    std::filesystem::resize_file(large, engine::kDefaultFileSizeLimit + 1); // sparse: no disk
    const std::string message = Refusal();
    EXPECT_NE(message.find(large.string() + ": /: expected a file of at most 64 MiB"),
              std::string::npos)
        << message;
    EXPECT_NE(message.find(std::to_string(engine::kDefaultFileSizeLimit + 1) + " bytes"),
              std::string::npos)
        << message;
}

TEST_P(FileLimits, TheLimitIsASetting) {
    // The file in question becomes the largest, and only it is above the limit.
    std::ofstream(root() / GetParam().file, std::ios::app) << std::string(1000, ' ');
    const std::uintmax_t usual = engine::FileSizeLimit();
    // The appended spaces are on disk by now, because the temporary stream closed at the end of
    // its statement. A limit one byte below the file's size is enough to refuse it.
    engine::SetFileSizeLimit(std::filesystem::file_size(root() / GetParam().file) - 1);
    const std::string message = Refusal();
    // The limit is set by a free function and not per world, so it is put back before anything
    // else loads.
    engine::SetFileSizeLimit(usual);
    EXPECT_NE(message.find((root() / GetParam().file).string() + ": /: expected a file of at most"),
              std::string::npos)
        << message;
    // The same files load under the usual limit, so the size was the reason for the refusal;
    // trailing spaces leave the JSON valid.
    EXPECT_EQ(Refusal(), "");
}

INSTANTIATE_TEST_SUITE_P(Table, FileLimits, ::testing::ValuesIn(kLargeFiles),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(SceneFiles, OnlyPlainFilesAreRead) {
    // The plain fixture is used here, without a subclass whose constructor calls Install.
    Install();
    std::filesystem::create_directories(root() / "scenes" / "Folder.scene.json");
    try {
        engine::SceneManager::Of(world).LoadFileNow(root() / "scenes" / "Folder.scene.json");
        FAIL() << "a folder was read as a scene";
    } catch (const engine::SceneError& error) {
        EXPECT_NE(std::string(error.what()).find("expected a plain file"), std::string::npos)
            << error.what();
    }
}

} // namespace
} // namespace scene_test

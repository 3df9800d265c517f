// libFuzzer target: any bytes as the preferences file are either read or moved aside with a
// warning, and the values read are saved and read back unchanged; anything else aborts.
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// A folder of this run's own, emptied before every input and removed at exit.
class ScratchFolder {
public:
    ScratchFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("preferences-fuzz-" + std::to_string(::getpid()))) {}
    ~ScratchFolder() { std::filesystem::remove_all(path_); }

    const std::filesystem::path& Emptied() {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        return path_;
    }

private:
    std::filesystem::path path_;
};

void Require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ScratchFolder scratch;
    const std::filesystem::path file = scratch.Emptied() / "prefs.json";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    engine::World world;
    engine::Preferences read(world, file);
    const bool damaged = world.log.CountOf(engine::LogLevel::Warning) != 0;
    Require(damaged != std::filesystem::exists(file)); // a damaged file is moved aside
    Require(!damaged || read.ToJson() == engine::Preferences(world, {}).ToJson());

    read.WriteInt("fuzz.saved", 1); // something changed, so Save writes
    Require(read.Save());
    engine::World again;
    const engine::Preferences reread(again, file);
    Require(again.log.lines().empty() && reread.ToJson() == read.ToJson());
    return 0;
}

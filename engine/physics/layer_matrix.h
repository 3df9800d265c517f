#pragma once

#include <array>
#include <cstdint>

namespace engine::physics_detail {

// Which pairs of layers are kept apart.
class LayerMatrix {
public:
    void Set(int a, int b, bool ignore);
    bool Ignored(int a, int b) const {
        return a >= 0 && a < 32 && b >= 0 && b < 32 && (ignored_[a] >> b & 1u) != 0;
    }
    // Counts the calls to Set, so a result worked out from the matrix can be kept until it
    // changes.
    std::uint64_t changes() const { return changes_; }

private:
    std::array<std::uint32_t, 32> ignored_{};
    std::uint64_t changes_ = 0;
};

} // namespace engine::physics_detail

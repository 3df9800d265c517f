#pragma once

#include "engine/core/transform.h"

#include <optional>

// What setting a world turn on a transform left there. The own turn that a world turn gives
// follows from that turn and the parent's alone, so the same world turn again, under an
// unchanged parent and with the own turn untouched since, would set nothing: a caller that
// sets one turn frame after frame can skip working it out. Inline: billboards ask every frame.
class KeptTurn {
public:
    // Whether the transform still stands as it did right after the latest Keep.
    bool Holds(const engine::Transform& transform) const {
        return left_.has_value() &&
               engine::SameBits(left_->localRotation, transform.localRotation()) &&
               engine::SameBits(left_->parentRotation, ParentRotationOf(transform));
    }
    // Call right after setting the world turn.
    void Keep(const engine::Transform& transform) {
        left_ = Left{ParentRotationOf(transform), transform.localRotation()};
    }

private:
    struct Left {
        engine::Quaternion parentRotation;
        engine::Quaternion localRotation;
    };

    // Without a parent the world turn is the own turn: any fixed stand-in will do.
    static engine::Quaternion ParentRotationOf(const engine::Transform& transform) {
        const engine::Transform* parent = transform.parent();
        return parent != nullptr ? parent->rotation() : engine::Quaternion::Identity();
    }

    std::optional<Left> left_;
};

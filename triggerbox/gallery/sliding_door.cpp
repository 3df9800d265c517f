/*
 * Moves a door toward the height set by the latest open call, and keeps a text board's line and
 * running points. The door's open calls only set openedBy; OnFrame does the moving, measured from
 * the local position that OnBegin recorded. Both board methods end in Show, which writes to the
 * TextLabel on the board's object.
 */
#include "triggerbox/gallery/sliding_door.h"

#include "engine/core/world.h"
#include "engine/render/text_label.h"

namespace Quillon::Demo {

void SlidingDoor::Describe(engine::TypeBuilder<SlidingDoor>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("lift", &SlidingDoor::lift);
    t.Field("speed", &SlidingDoor::speed);
    t.Private("closedAt", &SlidingDoor::closedAt);
    t.Private("openedBy", &SlidingDoor::openedBy);
    t.Method("Open", &SlidingDoor::Open);
    t.Method("OpenBy", &SlidingDoor::OpenBy);
}

void SlidingDoor::OnBegin() {
    closedAt = transform().localPosition();
}

void SlidingDoor::OnFrame() {
    const engine::Vector3 goal = closedAt + engine::Vector3{0.0f, openedBy, 0.0f};
    // A step is at most speed × frame time, so the default lift of 3 at speed 2 takes 1.5 seconds.
    transform().SetLocalPosition(
        engine::MoveTowards(transform().localPosition(), goal, speed * world().clock.frameTime()));
}

void SlidingDoor::Open() {
    OpenBy(lift);
}

void SlidingDoor::OpenBy(float height) {
    // Counts from closedAt, not from the present height: OpenBy(3) twice still ends 3 up, and
    // OpenBy(0) brings the door back down.
    openedBy = height;
}

void MessageBoard::Describe(engine::TypeBuilder<MessageBoard>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("prefix", &MessageBoard::prefix);
    t.Field("points", &MessageBoard::points);
    t.Method("Write", &MessageBoard::Write);
    t.Method("Add", &MessageBoard::Add);
}

void MessageBoard::Write(std::string text) {
    Show(text);
}

void MessageBoard::Add(int more) {
    points += more;
    Show(prefix + std::to_string(points));
}

void MessageBoard::Show(const std::string& text) {
    engine::Ref<engine::TextLabel>(Get<engine::TextLabel>())->text = text;
}

} // namespace Quillon::Demo

/*
 * Rebuilds the screen text each frame from the label and the integer stored under the key, keeping
 * no copy of the number; the object needs an engine::Text of its own.
 */
#include "triggerbox/gallery/pref_counter_text.h"

#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/text.h"

namespace Quillon::Demo {

void PrefCounterText::Describe(engine::TypeBuilder<PrefCounterText>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("key", &PrefCounterText::key);
    t.Field("label", &PrefCounterText::label);
}

void PrefCounterText::OnFrame() {
    engine::Ref<engine::Text> text = Get<engine::Text>();
    text->text = label + std::to_string(engine::Preferences::Of(world()).ReadInt(key));
}

} // namespace Quillon::Demo

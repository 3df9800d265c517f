#pragma once

#include <string_view>

namespace engine {

// Whether an address is safe to hand to the desktop's browser: http or https, a host name or an
// IP literal with an optional port, and only the plain characters of an address after it (no
// spaces, control characters, quotes or shell metacharacters; anything else percent-encoded).
bool IsWebAddress(std::string_view url);

} // namespace engine

#pragma once

#include "triggerbox/component/quillon_component.h"

#include <string>

namespace Quillon::Component {

// Loads a scene (in place of the loaded ones or next to them, at once or in the background),
// or unloads one in the background.
class LoadLevelResponse : public ResponseComponent {
public:
    enum class ResponseType : std::int32_t { LoadScene = 0, UnloadScene = 1 };

    static void Describe(engine::TypeBuilder<LoadLevelResponse>& t);

    ResponseType responseType = ResponseType::LoadScene;
    std::string loadLevelName;
    bool async = false;
    bool additive = false;

    bool ExecuteAction() override;
};

} // namespace Quillon::Component

template <> struct engine::EnumNames<Quillon::Component::LoadLevelResponse::ResponseType> {
    using E = Quillon::Component::LoadLevelResponse::ResponseType;
    static constexpr std::array entries{EnumEntry<E>{E::LoadScene, "LoadScene"},
                                        EnumEntry<E>{E::UnloadScene, "UnloadScene"}};
};

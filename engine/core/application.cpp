#include "engine/core/application.h"

#include "engine/core/log.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

bool IsWebAddress(const std::string& url) {
    std::string scheme = url.substr(0, url.find(':'));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool webScheme = scheme == "http" || scheme == "https";
    const bool hasHost =
        url.size() > scheme.size() + 3 && url.compare(scheme.size(), 3, "://") == 0;
    const bool printable =
        std::all_of(url.begin(), url.end(), [](unsigned char c) { return std::isgraph(c) != 0; });
    return webScheme && hasHost && printable;
}

} // namespace

void Application::OpenWebAddress(const std::string& url) {
    if (!IsWebAddress(url)) {
        log_.Error("refused to open '" + url + "': only http and https addresses are opened");
        return;
    }
    if (opener_) {
        opener_(url);
    } else {
        log_.Info("open address " + url);
    }
}

} // namespace engine

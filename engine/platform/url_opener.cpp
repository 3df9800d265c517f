/*
 * Starts one handler process per accepted address and keeps its process id until waitpid collects
 * it. Open adds to that list; Reap, which the destructor also runs, shrinks it.
 */
#include "engine/platform/url_opener.h"

#include "engine/core/web_address.h"

#include <algorithm>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace engine {

namespace {

constexpr const char* kHandler = "xdg-open";

} // namespace

UrlOpener::~UrlOpener() {
    Reap();
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsWebAddress(url)) {
        return false;
    }
    std::string program = kHandler;
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, kHandler, nullptr, nullptr, argv, environ) != 0) {
        return false;
    }
    children_.push_back(child);
    return true;
}

void UrlOpener::Reap() {
    // With WNOHANG a result of 0 means the child still runs and stays listed; its id or -1 drops
    // the entry.
    std::erase_if(children_, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}

} // namespace engine

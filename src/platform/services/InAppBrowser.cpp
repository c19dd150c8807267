#include "platform/services/InAppBrowser.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

void InAppBrowser::Raise(const std::vector<Handler>& handlers) {
    // A handler may add another: run a copy of the ones there when the event came.
    const std::vector<Handler> now = handlers;  // NOLINT(performance-unnecessary-copy-initialization): on purpose
    for (const Handler& h : now)
        if (h) h();
}

EMBERLINE_REGISTER(InAppBrowser, platform::Behaviour) {
    t.Property("url", &InAppBrowser::url)
        .Method("Load", &InAppBrowser::Load)
        .Method("FinishLoading", &InAppBrowser::FinishLoading)
        .Method("Close", &InAppBrowser::Close)
        .Method("PressBack", &InAppBrowser::PressBack);
}

}  // namespace platform

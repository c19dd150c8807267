/*
 * Holds the one ad bridge in a function-local static that is never left null; replacing it
 * destroys the old one, so don't keep references from Current.
 */
#include "platform/services/AdBridge.h"

namespace platform {
namespace {
std::unique_ptr<AdBridge>& Slot() {
    static std::unique_ptr<AdBridge> bridge = std::make_unique<DesktopAdBridge>();
    return bridge;
}
}  // namespace

AdBridge& AdBridge::Current() { return *Slot(); }

void AdBridge::SetCurrent(std::unique_ptr<AdBridge> bridge) {
    Slot() = bridge ? std::move(bridge) : std::make_unique<DesktopAdBridge>();
}

}  // namespace platform

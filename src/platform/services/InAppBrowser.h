#pragma once
// The in-app browser: a component that shows a web page over the game and
// raises three events (the page finished loading, the browser was closed,
// the back button was pressed). The desktop backend draws no page: Load
// records the address, and the events are raised by the console or a test
// (`call InAppBrowser.FinishLoading`, `Close`, `PressBack`), as the phone's
// browser would raise them.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

namespace platform {

class InAppBrowser : public Behaviour {
public:
    using Handler = std::function<void()>;

    // Handlers run in the order they were added, on the frame loop.
    void AddFinishedLoading(Handler h) { finishedLoading_.push_back(std::move(h)); }
    void AddClosed(Handler h) { closed_.push_back(std::move(h)); }
    void AddBackButton(Handler h) { backButton_.push_back(std::move(h)); }
    size_t finishedLoadingCount() const { return finishedLoading_.size(); }
    size_t closedCount() const { return closed_.size(); }
    size_t backButtonCount() const { return backButton_.size(); }

    void Load(const std::string& url) { url_ = url; }  // the desktop shows nothing
    const std::string& url() const { return url_; }

    // The events, as the browser raises them.
    void FinishLoading() { Raise(finishedLoading_); }
    void Close() { Raise(closed_); }
    void PressBack() { Raise(backButton_); }

private:
    static void Raise(const std::vector<Handler>& handlers);
    std::vector<Handler> finishedLoading_;
    std::vector<Handler> closed_;
    std::vector<Handler> backButton_;
    std::string url_;
};

}  // namespace platform

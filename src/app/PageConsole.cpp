// The automation console in the browser: the page (or a browser test over
// the DevTools protocol) runs one command with
//   Module.ccall('emberline_console', 'string', ['string'], ['scene'])
// and gets its JSON answer line. Commands that run frames run them at once,
// between the page's own frames. Only the web build has it.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <memory>
#include <string>

#include "app/Console.h"
#include "platform/core/FrameLoop.h"

namespace {
constexpr float kFrameSeconds = 1.0f / 60.0f;
std::string gAnswer;
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* emberline_console(const char* line) {
    static std::unique_ptr<app::Console> console;
    if (!console) {
        app::Console::RegisterBuiltins();
        console =
            std::make_unique<app::Console>([] { platform::FrameLoop::Instance().Step(kFrameSeconds); }, kFrameSeconds);
    }
    const platform::Json answer = console->Execute(line ? line : "");
    gAnswer = answer.is_null() ? "" : answer.dump(-1, ' ', false, platform::Json::error_handler_t::replace);
    return gAnswer.c_str();
}
#endif

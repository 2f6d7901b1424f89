/*
 * Routes a dialog request to whoever can answer it: the installed responder first, then the SDL
 * message box if the main window is visible, and otherwise an immediate dismissal. The result
 * comes back through the callback, which may run before Show returns. ScriptedDialog matches
 * answers and requests arriving in either order, keeping early answers in a queue and one early
 * request as a waiting callback.
 */
#include "engine/platform/Dialog.h"

#include <SDL.h>

#include "engine/app/TerminationSignals.h"
#include "engine/core/Log.h"
#include "engine/platform/Window.h"

namespace engine {

namespace {
std::shared_ptr<DialogResponder>& ResponderSlot() {
    static std::shared_ptr<DialogResponder> responder;
    return responder;
}
}  // namespace

void Dialog::SetResponder(std::shared_ptr<DialogResponder> responder) {
    ResponderSlot() = std::move(responder);
}

const std::shared_ptr<DialogResponder>& Dialog::responder() {
    return ResponderSlot();
}

void Dialog::Show(const DialogRequest& request, std::function<void(DialogResult)> done) {
    // An empty callback is left unwrapped, because the wrapper would look callable and then call
    // nothing.
    if (request.decline.empty() && done) {
        // No decline button: whatever answers cannot decline.
        done = [inner = std::move(done)](DialogResult r) {
            inner(r == DialogResult::Decline ? DialogResult::Dismiss : r);
        };
    }
    // The local shared pointer keeps the responder alive during the call, even if the callback
    // installs another.
    if (auto r = ResponderSlot()) {
        r->Show(request, std::move(done));
        return;
    }
    Window* w = Window::main();
    if (w && !w->headless()) {
        MessageBoxDialog().Show(request, std::move(done));
        return;
    }
    Log::Info("No dialog can be shown without a window; \"{}\" counts as dismissed", request.title);
    if (done) done(DialogResult::Dismiss);
}

bool ScriptedDialog::Answer(DialogResult result) {
    if (!waiting_) return false;
    // The callback is taken out before it runs, so it may show a new dialog that becomes the
    // waiting one.
    auto done = std::move(waiting_);
    // A moved-from std::function has no specified content, and waiting() depends on it being
    // empty.
    waiting_ = nullptr;
    if (done) done(result);
    return true;
}

void ScriptedDialog::Deliver(DialogResult result) {
    // Counted whether the answer is used now or queued. After ExpectAnswers(1), one early Deliver
    // leaves 0 expected and 1 queued: the next request takes it, and the one after is dismissed.
    if (limited_ && expected_ > 0) --expected_;
    if (!Answer(result)) queued_.push_back(result);
}

void ScriptedDialog::ExpectAnswers(int count) {
    limited_ = true;
    expected_ = count > 0 ? count : 0;
}

void ScriptedDialog::Show(const DialogRequest& request, std::function<void(DialogResult)> done) {
    requests_.push_back(request);
    if (!queued_.empty()) {
        const DialogResult r = queued_.front();
        // Removed before the callback runs, so a dialog shown from inside it gets the next answer,
        // not the same one.
        queued_.erase(queued_.begin());
        if (done) done(r);
        return;
    }
    // Checked after the queue, since answers already delivered still count when no more are
    // expected.
    if (limited_ && expected_ == 0) {
        Log::Info("No scripted answer is left for the dialog \"{}\"; it counts as dismissed", request.title);
        if (done) done(DialogResult::Dismiss);
        return;
    }
    // A newer request replaces one still waiting, which counts as dismissed.
    if (waiting_) Answer(DialogResult::Dismiss);
    waiting_ = std::move(done);
}

void MessageBoxDialog::Show(const DialogRequest& request, std::function<void(DialogResult)> done) {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, request.accept.c_str()},
        {0, 0, request.decline.c_str()},
    };
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_INFORMATION;
    data.window = Window::main() ? Window::main()->sdlWindow() : nullptr;
    data.title = request.title.c_str();
    data.message = request.message.c_str();
    // A count of 1 hides the decline button, which therefore has to stay last in the array.
    data.numbuttons = request.decline.empty() ? 1 : 2;
    data.buttons = buttons;
    // Stays at -1 when the box is closed without a button, which matches neither id and leaves the
    // result at Dismiss.
    int pressed = -1;
    DialogResult result = DialogResult::Dismiss;
    // The box blocks this thread until it is answered; a termination signal meanwhile is
    // handled by the signal thread.
    TerminationSignals::EnterModal();
    const int shown = SDL_ShowMessageBox(&data, &pressed);
    TerminationSignals::LeaveModal();
    if (shown != 0)
        Log::Warning("The dialog cannot be shown: {}", SDL_GetError());
    else if (pressed == 1)
        result = DialogResult::Accept;
    else if (pressed == 0)
        result = DialogResult::Decline;
    if (done) done(result);
}

}  // namespace engine

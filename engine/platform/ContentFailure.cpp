/*
 * Logs each report of broken content and shows the first one in a dialog whose answer quits the
 * current application. A flag shared by the three methods remembers that first report until Reset
 * clears it.
 */
#include "engine/platform/ContentFailure.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/Dialog.h"

namespace engine {
namespace {
bool& ReportedSlot() {
    static bool reported = false;
    return reported;
}
}  // namespace

void ContentFailure::Report(const std::string& file, const std::string& why) {
    Log::Error("The game cannot run: its file {} is broken ({})", file, why);
    if (ReportedSlot()) return;
    // Set before the dialog opens, so a report made while it is up only reaches the log.
    ReportedSlot() = true;
    DialogRequest request;
    request.title = "The game cannot start";
    request.message = "The game's file " + file + " is broken (" + why +
                      ").\nInstalling the game again should mend it. Your saved progress is not touched.";
    request.accept = "Quit";
    // Both buttons quit: the callback ignores which answer it gets.
    request.decline = "Quit";
    Dialog::Show(request, [](DialogResult) {
        if (Application* app = Application::current()) app->Quit(ExitCode);
    });
}

bool ContentFailure::reported() {
    return ReportedSlot();
}

void ContentFailure::Reset() {
    ReportedSlot() = false;
}

}  // namespace engine

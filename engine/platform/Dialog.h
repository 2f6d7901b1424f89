#pragma once
// A modal dialog with two choices, standing in for the phone's native popup. With a visible
// window it is an SDL message box; headless runs and tests install a responder (for example
// ScriptedDialog) that answers instead. Without either, the dialog counts as dismissed.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class DialogResult { Accept, Decline, Dismiss };

struct DialogRequest {
    std::string title;
    std::string message;
    std::string accept;
    // Empty: the dialog has no decline button, and a decline answer counts as dismissed.
    std::string decline;
};

class DialogResponder {
public:
    virtual ~DialogResponder() = default;
    // Calls done exactly once, now or later, on the main thread.
    virtual void Show(const DialogRequest& request, std::function<void(DialogResult)> done) = 0;
};

class Dialog {
public:
    static void Show(const DialogRequest& request, std::function<void(DialogResult)> done);
    // nullptr: the SDL message box when a window is visible, otherwise dismiss.
    static void SetResponder(std::shared_ptr<DialogResponder> responder);
    static const std::shared_ptr<DialogResponder>& responder();
};

// Answers from a queue of results in order; when the queue is empty a request waits until
// Answer() is called. After ExpectAnswers(n) only n more answers are coming (a headless run's
// script): a request that finds the queue empty and none coming counts as dismissed at once.
class ScriptedDialog : public DialogResponder {
public:
    void Queue(DialogResult result) { queued_.push_back(result); }
    // Ends the waiting request; false when none waits.
    bool Answer(DialogResult result);
    // One of the expected answers: ends the waiting request, or is kept for the next one.
    void Deliver(DialogResult result);
    void ExpectAnswers(int count);
    bool waiting() const { return static_cast<bool>(waiting_); }
    const std::vector<DialogRequest>& requests() const { return requests_; }

    void Show(const DialogRequest& request, std::function<void(DialogResult)> done) override;

private:
    std::vector<DialogResult> queued_;
    std::vector<DialogRequest> requests_;
    std::function<void(DialogResult)> waiting_;
    bool limited_ = false;
    int expected_ = 0;
};

// The SDL message box: blocks until a button is pressed or the box is closed.
class MessageBoxDialog : public DialogResponder {
public:
    void Show(const DialogRequest& request, std::function<void(DialogResult)> done) override;
};

}  // namespace engine

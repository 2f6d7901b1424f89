/*
 * Checks how Dialog::Show passes a request to a responder and how its callback gets the result,
 * with a ScriptedDialog in the player's place. Answers are queued beforehand, given to a waiting
 * dialog with Answer, or sent with Deliver against a count set by ExpectAnswers. The responder
 * outlives a single Show, so a test that installs one sets it back to null at its end. Callbacks
 * write into optionals, where an empty one means that no answer has come yet.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/Dialog.h"

using engine::Dialog;
using engine::DialogResult;
using engine::ScriptedDialog;

TEST(Dialog, ScriptedResponderAnswersFromItsQueueThenWaits) {
    auto scripted = std::make_shared<ScriptedDialog>();
    Dialog::SetResponder(scripted);
    scripted->Queue(DialogResult::Decline);
    std::optional<DialogResult> got;
    // With an answer queued, the callback has already run when Show returns, so the result can be
    // checked on the next line.
    Dialog::Show({"T", "M", "Yes", "No"}, [&](DialogResult r) { got = r; });
    EXPECT_EQ(got, DialogResult::Decline);

    got.reset();
    Dialog::Show({"T2", "M2", "Yes", "No"}, [&](DialogResult r) { got = r; });
    EXPECT_FALSE(got.has_value());
    EXPECT_TRUE(scripted->waiting());
    EXPECT_TRUE(scripted->Answer(DialogResult::Accept));
    EXPECT_EQ(got, DialogResult::Accept);
    // The request was answered above, so nothing is waiting and Answer returns false.
    EXPECT_FALSE(scripted->Answer(DialogResult::Accept));
    ASSERT_EQ(scripted->requests().size(), 2u);
    EXPECT_EQ(scripted->requests()[1].title, "T2");
    EXPECT_EQ(scripted->requests()[1].decline, "No");

    // A newer request ends a waiting one as dismissed.
    std::optional<DialogResult> first, second;
    Dialog::Show({"A", "", "y", "n"}, [&](DialogResult r) { first = r; });
    Dialog::Show({"B", "", "y", "n"}, [&](DialogResult r) { second = r; });
    EXPECT_EQ(first, DialogResult::Dismiss);
    EXPECT_FALSE(second.has_value());
    scripted->Answer(DialogResult::Decline);
    EXPECT_EQ(second, DialogResult::Decline);
    Dialog::SetResponder(nullptr);
}

TEST(Dialog, WithoutWindowOrResponderItIsDismissed) {
    Dialog::SetResponder(nullptr);
    engine::LogCapture log;
    std::optional<DialogResult> got;
    Dialog::Show({"Consent", "m", "a", "d"}, [&](DialogResult r) { got = r; });
    EXPECT_EQ(got, DialogResult::Dismiss);
    EXPECT_TRUE(log.Contains("Consent"));
}

TEST(Dialog, ExpectedAnswersAreKeptForTheNextDialogAndNoneLeftDismisses) {
    auto scripted = std::make_shared<ScriptedDialog>();
    Dialog::SetResponder(scripted);
    // Two answers are announced. The early Decline and the later Accept use them up, so the third
    // dialog has nothing to wait for.
    scripted->ExpectAnswers(2);
    // An answer before any dialog waits for the next one.
    scripted->Deliver(DialogResult::Decline);
    std::optional<DialogResult> got;
    Dialog::Show({"Consent", "", "Allow", "Deny"}, [&](DialogResult r) { got = r; });
    EXPECT_EQ(got, DialogResult::Decline);

    // One answer still to come: the dialog waits for it.
    got.reset();
    Dialog::Show({"Update", "", "Yes", "No"}, [&](DialogResult r) { got = r; });
    EXPECT_FALSE(got.has_value());
    scripted->Deliver(DialogResult::Accept);
    EXPECT_EQ(got, DialogResult::Accept);

    // No answer left: dismissed at once, with a log line.
    engine::LogCapture log;
    got.reset();
    Dialog::Show({"Late", "", "Yes", "No"}, [&](DialogResult r) { got = r; });
    EXPECT_EQ(got, DialogResult::Dismiss);
    EXPECT_TRUE(log.Contains("\"Late\"; it counts as dismissed"));
    Dialog::SetResponder(nullptr);
}

TEST(Dialog, ADialogWithoutADeclineButtonCannotBeDeclined) {
    auto scripted = std::make_shared<ScriptedDialog>();
    Dialog::SetResponder(scripted);
    // Both requests below leave the decline text empty. The first uses up this Decline but reports
    // Dismiss, and the second then gets the Accept.
    scripted->Queue(DialogResult::Decline);
    scripted->Queue(DialogResult::Accept);
    std::optional<DialogResult> got;
    Dialog::Show({"Forced", "", "Update", ""}, [&](DialogResult r) { got = r; });
    EXPECT_EQ(got, DialogResult::Dismiss);
    Dialog::Show({"Forced", "", "Update", ""}, [&](DialogResult r) { got = r; });
    EXPECT_EQ(got, DialogResult::Accept);
    Dialog::SetResponder(nullptr);
}

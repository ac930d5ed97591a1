/*
 * Checks that guardedConnect links a signal to a member slot that takes fewer arguments than the
 * signal sends, catches what the slot throws and shows it in an error box, and drops the
 * connection once the receiver is destroyed. Handlers is the receiver: it counts the calls that
 * finish and keeps the last checked flag. The error boxes go through AppTest's scripted dialogs,
 * which need an answer queued for each box before the box appears.
 */
#include "platform/errors.h"
#include "tests/support/apptest.h"

#include <QAction>
#include <gtest/gtest.h>

namespace {

class Handlers final : public QObject
{
public:
    void noArguments() { ++calls; }
    void checkedState(bool checked) { lastChecked = checked; ++calls; }
    void failing() { throw IoError(QStringLiteral("Súbor x sa nepodarilo zapísať")); }
    // A std::runtime_error rather than IoError; its what() text is what the box shows, as the
    // second expected box confirms.
    void failingElsewhere() { throw std::runtime_error("bad_alloc"); }

    int calls = 0;
    bool lastChecked = false;
};

using SlotGuard = AppTest;

TEST_F(SlotGuard, PassesTheArgumentsTheSlotTakes)
{
    QAction action;
    action.setCheckable(true);
    Handlers handlers;
    guardedConnect(&action, &QAction::triggered, &handlers, &Handlers::noArguments);
    guardedConnect(&action, &QAction::triggered, &handlers, &Handlers::checkedState);
    action.trigger();
    EXPECT_EQ(handlers.calls, 2);
    // The action is checkable and starts unchecked, so trigger() toggles it to checked and sends
    // true to checkedState.
    EXPECT_TRUE(handlers.lastChecked);
}

TEST_F(SlotGuard, ErrorLeavingTheSlotIsShownInTheErrorBoxAndGoesNoFurther)
{
    QAction action;
    Handlers handlers;
    guardedConnect(&action, &QAction::triggered, &handlers, &Handlers::failing);
    guardedConnect(&action, &QAction::triggered, &handlers, &Handlers::failingElsewhere);
    guardedConnect(&action, &QAction::triggered, &handlers, &Handlers::noArguments);
    // Each of the two throwing slots raises one box, so two Ok answers are queued before the
    // trigger.
    dialogs().answer(dialogs::Button::Ok);
    dialogs().answer(dialogs::Button::Ok);

    EXPECT_NO_THROW(action.trigger());

    EXPECT_EQ(dialogs().messages(), (QList<dialogs::Message>{errorBox(QStringLiteral("Súbor x sa nepodarilo zapísať")),
                                                             errorBox(QStringLiteral("bad_alloc"))}));
    // Only noArguments counts a call; the two throwing slots stop before any counting.
    EXPECT_EQ(handlers.calls, 1) << "the next slot still runs";
}

TEST_F(SlotGuard, ConnectionEndsWithTheReceiver)
{
    QAction action;
    auto handlers = std::make_unique<Handlers>();
    guardedConnect(&action, &QAction::triggered, handlers.get(), &Handlers::failing);
    handlers.reset();
    action.trigger(); // no box: the scripted dialogs fail on an unexpected one
    EXPECT_TRUE(dialogs().messages().isEmpty());
}

} // namespace

// state_test.cpp — observable values: notification on every set, order,
// re-entrant set and subscribe, and a subscriber that throws.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "state/state_bool.h"
#include "state/state_float.h"
#include "state/state_int.h"
#include "state/state_string.h"

using namespace orvalume::state;

// Each state type keeps its own value type; the string case stores both a non-ASCII value and an
// empty string exactly as given.
TEST(State, ConstructGetSetForEveryType) {
    StateInt i(5);
    StateFloat f(0.25);
    StateBool b(false);
    StateString s(std::string("héllo"));
    EXPECT_EQ(i.get(), 5);
    EXPECT_DOUBLE_EQ(f.get(), 0.25);
    EXPECT_FALSE(b.get());
    EXPECT_EQ(s.get(), "héllo");
    i.set(-7);
    f.set(1.5);
    b.set(true);
    s.set("");
    EXPECT_EQ(i.get(), -7);
    EXPECT_DOUBLE_EQ(f.get(), 1.5);
    EXPECT_TRUE(b.get());
    EXPECT_EQ(s.get(), "");
}

TEST(State, SubscribersRunInOrderOnEverySetEvenWithoutChange) {
    StateInt state(1);
    std::vector<std::string> calls;
    state.subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    state.subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    EXPECT_TRUE(calls.empty());  // subscribing does not notify
    state.set(1);                // unchanged value: notifies anyway
    state.set(2);
    // Each set is one whole round in subscription order, so the rounds do not interleave: a1, b1,
    // then a2, b2.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2", "b2"}));
}

TEST(State, StringSubscriberSeesTheStoredString) {
    StateString state(std::string("x"));
    const std::string* seen = nullptr;
    state.subscribe([&](const std::string& v) { seen = &v; });
    state.set("new text");
    // The subscriber gets a reference to the stored string itself, since the address it saw equals
    // the one get returns.
    EXPECT_EQ(seen, &state.get());
    EXPECT_EQ(*seen, "new text");
}

// A subscriber that throws for a negative value sits between two recording ones, so the test can
// see which of them ran.
TEST(State, ThrowingSubscriberKeepsValueAndStopsTheRound) {
    StateFloat state(0.0);
    std::vector<double> first, last;
    state.subscribe([&](double v) { first.push_back(v); });
    state.subscribe([&](double v) {
        if (v < 0) throw std::runtime_error("negative");
    });
    state.subscribe([&](double v) { last.push_back(v); });
    EXPECT_THROW(
        {
            try {
                state.set(-1.0);
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "negative");
                throw;
            }
        },
        std::runtime_error);
    // The value is already stored when the subscribers run, so the throw does not roll it back.
    EXPECT_DOUBLE_EQ(state.get(), -1.0);
    EXPECT_EQ(first, std::vector<double>{-1.0});
    // The third subscriber never ran, because the exception ends the round where it is thrown.
    EXPECT_TRUE(last.empty());
    state.set(2.0);  // the state stays usable; the next round is whole
    EXPECT_EQ(first, (std::vector<double>{-1.0, 2.0}));
    EXPECT_EQ(last, std::vector<double>{2.0});
}

TEST(State, NestedSetNotifiesFullyAndLaterSubscribersSeeTheNewerValue) {
    StateInt state(0);
    std::vector<std::string> calls;
    state.subscribe([&](int v) {
        calls.push_back("a" + std::to_string(v));
        if (v == 1) state.set(2);
    });
    state.subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    state.set(1);
    // Traced: set(1) calls a with 1, and a calls set(2), whose nested round runs a2 and b2 in
    // full; the outer round then calls b with the newer value, giving a second b2.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a2", "b2", "b2"}));
    EXPECT_EQ(state.get(), 2);
}

TEST(State, SubscribeDuringNotificationWaitsForTheNextSet) {
    struct Context {
        StateBool state{false};
        std::vector<std::string> calls;
        bool added = false;
    } context;
    // One pointer of captures: small enough to live inside the std::function
    // itself, so moving the subscriber list under it would free it mid-call.
    Context* ctx = &context;
    ctx->state.subscribe([ctx](bool v) {
        ctx->calls.push_back(std::string("a") + (v ? "1" : "0"));
        if (ctx->added) return;
        ctx->added = true;
        // Enough newcomers to make the list grow while this entry runs.
        for (int k = 0; k < 64; ++k) {
            ctx->state.subscribe([ctx, k](bool) {
                if (k == 0) ctx->calls.push_back("new");
            });
        }
        // Reaching this line shows the running lambda and its capture survived the list growing
        // under it.
        ctx->calls.push_back("a-still-alive");
    });
    ctx->state.subscribe([ctx](bool v) { ctx->calls.push_back(std::string("b") + (v ? "1" : "0")); });
    ctx->state.set(true);
    EXPECT_EQ(ctx->calls, (std::vector<std::string>{"a1", "a-still-alive", "b1"}));
    ctx->calls.clear();
    ctx->state.set(false);
    // The 64 subscribers added during the first round were skipped in it; the second set calls
    // them after a and b, and only k == 0 records "new".
    EXPECT_EQ(ctx->calls, (std::vector<std::string>{"a0", "b0", "new"}));
}

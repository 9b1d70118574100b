/*
 * Registers methods and tagged lambdas with a Delegate, raises it and compares the log that the
 * callbacks write. One test covers order, duplicates and removal, the other covers changes made
 * while a raise is running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Delegate.h"

namespace furrow {
namespace {

struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void On(int v) { log->push_back(name + std::to_string(v)); }
};

TEST(DelegateTest, RemoveTakesTheLastEqualRegistrationAndDuplicatesRunTwice) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    Delegate<int> d;
    d.Add(&a, &Listener::On);
    d.Add(&b, &Listener::On);
    d.Add(&a, &Listener::On);
    d.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a1"}));
    log.clear();
    // From a, b, a this takes one a and then b, so a single a is left for the next raise.
    d.Remove(&a, &Listener::On);
    d.Remove(&b, &Listener::On);
    d.Remove(&b, &Listener::On);  // absent: no change
    d.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a2"}));
}

TEST(DelegateTest, ChangesDuringARaiseAffectOnlyLaterRaises) {
    std::vector<std::string> log;
    Delegate<> d;
    Listener late{&log, "late"};
    // Kept in a variable because the lambda needs the same key again to remove itself.
    auto selfRemoving = DelegateKey::Tagged(&log, 1);
    d.Add(selfRemoving, [&] {
        log.push_back("first");
        d.Remove(selfRemoving);
        d.Add(DelegateKey::Tagged(&log, 2), [&] { log.push_back("added"); });
    });
    d.Add(DelegateKey::Tagged(&log, 3), [&] { log.push_back("second"); });
    d.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    log.clear();
    d.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"second", "added"}));
}

}  // namespace
}  // namespace furrow

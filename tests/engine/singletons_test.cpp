#include <gtest/gtest.h>

#include <string>

#include "engine/Singletons.h"

namespace {

std::string g_order;
void ResetA() {
    g_order += 'a';
}
void ResetB() {
    g_order += 'b';
}
void ResetC() {
    g_order += 'c';
}

// Newest first, each kind once, and a kind made again counts as the newest: a manager made later may
// lean on one made before it.
TEST(Resets, RunNewestFirstOncePerKind) {
    for (engine::ResetFn fn : {&ResetA, &ResetB, &ResetC, &ResetA, &ResetC}) engine::RegisterReset(fn);
    g_order.clear();
    engine::ResetAll();
    EXPECT_EQ(g_order, "cab");
    engine::RegisterReset(&ResetB);
    g_order.clear();
    engine::ResetAll();
    EXPECT_EQ(g_order, "bca");
}

}  // namespace

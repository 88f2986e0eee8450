#pragma once
// The kill test's game for the merge mode: in the merge scene it buys energy with coins in the energy shop, the
// coin shop's daily items and deals with coins and its flash sales through the store, the choose-one offer's
// pack through the store, and the bag's slots with coins, each through its popup as a player's taps do, until
// it is killed.

#include <string>

namespace lb::dev {

// Lines on standard output as the offers' game writes them: "loaded C E S I", then for each action
// "start KIND C E S I" (what the player should hold once it is through) and "done C E S I". C is the player's
// coins, E the merge energy held plus what bought packs not yet claimed owe, S the bag's slots and I the items in
// the storage plus those bought packs owe. KIND "setup" prepares the next purchase and moves no coins.
int RunMergeWorker(const std::string& saves, unsigned seed, bool fullDisk, int actions);

}  // namespace lb::dev

#pragma once
// The kill test's game for the offers: it buys the special offer, the piggy bank and the mystery gift's boxes
// through the store, claims the gift's free boxes and buys the magic challenge's lives with coins, saving as the
// game does, until it is killed.

#include <memory>
#include <string>

namespace lb {
class Host;
}

namespace lb::dev {

// The game a kill test kills: headless, without pixels, over the save folder, dying with the test that started it,
// run through the first frames that load the player. Null (and a line on standard error) when it does not start.
std::unique_ptr<Host> StartKilledGame(const std::string& saves);

// Lines on standard output: "loaded W L" once the game has started and taken what the store still held, then for
// each action "start KIND W L" (what the player should hold once it is through) and "done W L" (what they hold).
// W is the player's coins plus the coins the offers' records still owe them (a bought piggy not yet broken, a
// bought gift box not yet claimed, gift purchases that matched no box); L the magic challenge's lives. KIND
// "setup" prepares the next purchase and moves no coins.
int RunOfferWorker(const std::string& saves, unsigned seed, bool fullDisk, int actions);

}  // namespace lb::dev

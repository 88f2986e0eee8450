/*
 * Looks up what features registered for a slot, tag or purchase, unwrapping the registry's pointer
 * into the stored function so that an unfilled entry comes back as a null the caller must test.
 */
#include "lobby/LobbyFeatures.h"

namespace lb {

LobbyChainCheck::Check LobbyChainCheck::For(ChainSlot slot) {
    const Check* check = Registered<LobbyChainCheck, ChainSlot, Check>::Find(slot, "entry-chain slot");
    return check ? *check : nullptr;
}

// Returned as stored, since a builder carries two functions and not one.
const LobbyHudBuilder* LobbyHudButton::For(MainButtonTag tag) {
    return Registered<LobbyHudButton, MainButtonTag, LobbyHudBuilder>::Find(tag, "HUD button of tag");
}

LobbyTapHandler::Action LobbyTapHandler::For(MainButtonTag tag) {
    const Action* action = Registered<LobbyTapHandler, MainButtonTag, Action>::Find(tag, "tap handler of tag");
    return action ? *action : nullptr;
}

LobbyPurchaseResult::Show LobbyPurchaseResult::For(PurchaseFollowUp kind) {
    const Show* show = Registered<LobbyPurchaseResult, PurchaseFollowUp, Show>::Find(kind, "purchase follow-up");
    return show ? *show : nullptr;
}

}  // namespace lb

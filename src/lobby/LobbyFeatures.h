#pragma once
// What a feature plugs into the lobby from its own folder, so that adding one edits no lobby file: a check in
// its named slot of the entry chain, the builder of its HUD button, and the handler of its button's tap. Each
// registers itself at namespace scope, as components and scenes do:
//
//   // in merge/lobby/MergeLobby.cpp
//   const LobbyChainCheck kMergeGuide(ChainSlot::MergeGuide, [](MainScene& scene) { return ...; });
//   const LobbyHudButton kMergeButton(MainButtonTag::Merge, [](MainLayer&, World& world) -> VTButton* {
//       return MergeButton::Create(world);
//   });
//   const LobbyTapHandler kMergeTap(MainButtonTag::Merge, [](MainScene& scene) { scene.ReplaceMergeScene(); });
//
// The chain keeps its fixed order and the HUD its columns, places and scenes (docs/lobby.md); a slot or tag
// has one registration. A second one is reported when it is asked for, except that a `Replacing` one (a
// test's, for its own run) answers in place of the feature's.

#include "data/MainButtonTag.h"
#include "framework/core/Registered.h"

namespace lb {

class IAPTransaction;
class MainLayer;
class MainScene;
class VTButton;
class World;

// The entry chain's checks that features fill, numbered by their place in the chain. The base answers false for
// a slot nobody fills; in the magic-challenge scene the treasure-quest, collect-event, race, super-rainbow and
// sticker slots answer false whatever is registered.
enum class ChainSlot : int {
    MergeGuide = 6,
    TreasureQuest1 = 10,  // the treasure quest's result
    TreasureChallenge = 13,
    MagicChallenge = 14,
    CollectionEvent = 15,
    TreasureQuest2 = 16,  // the treasure quest's daily information
    RaceChallenge = 17,
    SuperRainbow = 18,
    StickerEvent = 19,
    PiggyBank = 24,
    HolidaySale = 25,
    MysterGift = 26,
    SpecialOffer = 27,
};

// A feature's check in its slot of the entry chain: true when it has shown something that resumes or ends the
// chain (ShowChainAlert, or DelayCheckAutoPopup / AutoPopupDidFinished of its own), false to let the next check run.
class LobbyChainCheck {
  public:
    using Check = bool (*)(MainScene& scene);
    LobbyChainCheck(ChainSlot slot, Check check, Registration kind = Registration::Only) : _entry(slot, check, kind) {}

    static Check For(ChainSlot slot);

  private:
    Registered<LobbyChainCheck, ChainSlot, Check> _entry;
};

// The builder of a feature's HUD button. The HUD asks it at its set-up in the button's place (MainLayer.cpp's
// table: column, order and scenes), only while its scene has that button; it answers null while the feature does
// not run. A side column's button must be a MainButtonBase. The HUD parents it, binds its tap to the tag and
// lists it; `retire`, when given, is asked whenever the HUD shows again (purchase null) and after each purchase:
// true hides the button of an ended or bought feature and re-stacks the column.
struct LobbyHudBuilder {
    using Build = VTButton* (*)(MainLayer& hud, World& world);
    using Retire = bool (*)(VTButton& button, const IAPTransaction* purchase);
    Build build = nullptr;
    Retire retire = nullptr;
};

class LobbyHudButton {
  public:
    LobbyHudButton(MainButtonTag tag, LobbyHudBuilder::Build build, LobbyHudBuilder::Retire retire = nullptr,
                   Registration kind = Registration::Only)
        : _entry(tag, LobbyHudBuilder{build, retire}, kind) {}

    // Null when no feature builds the tag's button.
    static const LobbyHudBuilder* For(MainButtonTag tag);

  private:
    Registered<LobbyHudButton, MainButtonTag, LobbyHudBuilder> _entry;
};

// What a tap on a feature's HUD button does, in every lobby scene that passes the tag on to the base dispatch.
// Taps while a lobby popup is open never reach it.
class LobbyTapHandler {
  public:
    using Action = void (*)(MainScene& scene);
    LobbyTapHandler(MainButtonTag tag, Action action, Registration kind = Registration::Only)
        : _entry(tag, action, kind) {}

    static Action For(MainButtonTag tag);

  private:
    Registered<LobbyTapHandler, MainButtonTag, Action> _entry;
};

// A feature's own follow-up of a purchase completed in a lobby (a bought piggy breaks open and pays, a gift box
// goes on to its popup), asked in this order before the lobby's ordinary purchase result: true when it has shown
// what the purchase leads to, so that the ordinary result is not shown as well.
enum class PurchaseFollowUp : int { PiggyBank = 1, MysterGift = 2, HolidaySale = 3 };

class LobbyPurchaseResult {
  public:
    using Show = bool (*)(MainScene& scene, const IAPTransaction& transaction);
    LobbyPurchaseResult(PurchaseFollowUp kind, Show show, Registration registration = Registration::Only)
        : _entry(kind, show, registration) {}

    static Show For(PurchaseFollowUp kind);

  private:
    Registered<LobbyPurchaseResult, PurchaseFollowUp, Show> _entry;
};

}  // namespace lb

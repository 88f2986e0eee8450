// What the special offer plugs into the lobby: its button in the right column while an offer runs (the HUD's
// set-up is where a due offer starts), the tap that opens its popup, and its entry-chain check, which opens
// the popup by itself once per offer.

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "events/challenges/offers/SpecialOfferData.h"
#include "events/challenges/offers/lobby/OfferLobby.h"
#include "events/challenges/offers/lobby/SpecialOfferAlert.h"
#include "framework/ui/PopupPictures.h"
#include "lobby/LobbyFeatures.h"
#include "lobby/MainScene.h"

namespace lb {
namespace {

bool OfferRuns() {
    events::SpecialOfferData* offer = offer_lobby::SpecialOffer();
    const events::EventContext* context = offer_lobby::Context();
    return offer && context && offer->IsActive(*context);
}

// The lobby's purchase handler settles what the popup bought.
SpecialOfferAlert* OpenOffer(MainScene& scene) {
    SpecialOfferAlert* alert = SpecialOfferAlert::Create(scene.GetWorld());
    if (alert) {
        alert->OnPurchaseCompleted.Add(&scene,
                                       [&scene](const IAPTransactionPtr& t) { scene.OnPurchaseCompleted(t.get()); });
    }
    return alert;
}

VTButton* BuildOfferButton(MainLayer&, World& world) {
    events::SpecialOfferData* offer = offer_lobby::SpecialOffer();
    const events::EventContext* context = offer_lobby::Context();
    UserData* user = offer_lobby::Player();
    if (!offer || !context || !user) {
        return nullptr;
    }
    offer->CheckActiveOffer(*context, user->CurrentLevelID());
    SpecialOfferButton* button = offer->IsActive(*context) ? SpecialOfferButton::Create(world) : nullptr;
    if (button) {
        // The offer's popup opens from it without loading its pictures or shaping its texts.
        button->GetObject().GetOrAdd<PopupPictures>().HoldPopup(SpecialOfferAlert::kAddress,
                                                                {SpecialOfferAlert::kAtlas});
        offer_lobby::WarmPopup(world, [](World& w) -> VTAlertBase* { return SpecialOfferAlert::Create(w); });
    }
    return button;
}

bool OfferEnded(VTButton&, const IAPTransaction*) {
    return !OfferRuns();
}

void ShowOffer(MainScene& scene) {
    if (OfferRuns()) {
        scene.ShowGameAlert(OpenOffer(scene), true);
    }
}

// Check 27: once per offer; bought through it, the chain ends with its result, otherwise it goes on.
bool CheckSpecialOffer(MainScene& scene) {
    events::SpecialOfferData* offer = offer_lobby::SpecialOffer();
    const events::EventContext* context = offer_lobby::Context();
    if (!offer || !context || !offer->ShouldAutoPopup(*context)) {
        return false;
    }
    SpecialOfferAlert* alert = OpenOffer(scene);
    if (!alert) {
        return false;
    }
    offer->DidAutoPopup(*context);
    DataManager::SaveUserData();
    return offer_lobby::ShowAutoOffer(scene, alert);
}

const LobbyHudButton kOfferButton(MainButtonTag::SpecialOffer, BuildOfferButton, OfferEnded);
const LobbyTapHandler kOfferTap(MainButtonTag::SpecialOffer, ShowOffer);
const LobbyChainCheck kOfferCheck(ChainSlot::SpecialOffer, CheckSpecialOffer);

}  // namespace
}  // namespace lb

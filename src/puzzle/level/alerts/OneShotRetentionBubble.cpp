/*
 * Builds the warning bubble that shows what a player stands to lose and picks its icons and text
 * from the list of retention types. Create checks that the prefab carries the component, then Init
 * stores the attempt and finds the coin and star icons. ShowBubble does the visible work and
 * splits on whether OneShot is in the list: rewards with counts on one side, event icons on the
 * other. The attempt's record supplies the counts.
 */
#include "puzzle/level/alerts/OneShotRetentionBubble.h"

#include <algorithm>
#include <string>

#include "engine/core/Diagnostics.h"
#include "engine/template/ComponentRegistry.h"
#include "events/collect/CollectEventData.h"
#include "framework/ui/VTImage.h"
#include "puzzle/level/hud/LevelUi.h"
#include "puzzle/model/level/GameData.h"

namespace lb {

namespace {

bool Holds(const std::vector<RentionType>& types, RentionType type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

}  // namespace

VTText* OneShotRewardIcon::Label() const {
    // Looked up on first use and kept; while the label is not found, each call searches again.
    if (!_label) {
        Object* label = GetObject().Find(kLabelPath);
        _label = Handle<VTText>(label ? label->Get<VTText>() : nullptr);
    }
    return _label.Get();
}

void OneShotRewardIcon::Init(int count) {
    if (VTText* label = Label()) {
        label->GetObject().SetActive(true);
        label->SetTextString(std::to_string(count));
    }
}

OneShotRetentionBubble* OneShotRetentionBubble::Create(const std::vector<RentionType>& types,
                                                       const events::CollectionData* collection,
                                                       std::shared_ptr<lb::GameData> gameData, Object* parent) {
    Object* built = level_ui::Build(kAddress, parent);
    auto* bubble = built ? built->Get<OneShotRetentionBubble>() : nullptr;
    if (!bubble) {
        // An object without the component is reported and destroyed, since the caller gets only
        // null and could not remove it from the parent.
        if (built) {
            Diagnostics::Report(ProblemKind::MissingAsset, kAddress, "no warning bubble is built there");
            built->Destroy();
        }
        return nullptr;
    }
    bubble->Init(types, collection, std::move(gameData));
    return bubble;
}

void OneShotRetentionBubble::Init(const std::vector<RentionType>& types, const events::CollectionData* collection,
                                  std::shared_ptr<lb::GameData> gameData) {
    // The base Init comes first, and ShowBubble later reads the types and the collection from the
    // base's fields.
    RetentionBubble::Init(types, collection, false);
    _gamedata = std::move(gameData);
    Object& self = GetObject();
    _starsIcon = Handle<OneShotRewardIcon>(level_ui::Find<OneShotRewardIcon>(self, kStarsIcon));
    _coinIcon = Handle<OneShotRewardIcon>(level_ui::Find<OneShotRewardIcon>(self, kCoinIcon));
    // The stars stand beside the coins in the row.
    if (Object* stars = _starsIcon ? &_starsIcon->GetObject() : nullptr; stars && _coinIcon) {
        stars->SetSiblingIndex(_coinIcon->GetObject().SiblingIndex() + 1);
    }
}

void OneShotRetentionBubble::ShowReward(OneShotRewardIcon* icon, int count) {
    if (!icon) {
        return;
    }
    icon->GetObject().SetActive(true);
    icon->Init(count);
}

void OneShotRetentionBubble::ShowBubble() {
    PopIn();
    const bool oneShot = Holds(_rentionTypes, RentionType::OneShot);
    if (oneShot) {
        // Without a game record both icons still appear, with a count of 0.
        ShowReward(_coinIcon.Get(), _gamedata ? _gamedata->CoinReward().Count() : 0);
        ShowReward(_starsIcon.Get(), _gamedata ? _gamedata->StarReward().Count() : 0);
        // A collection icon needs both the type in the list and the collection's data; with the
        // data missing the icon is left out and the text does not change.
        if (_collectionData && Holds(_rentionTypes, RentionType::Collection)) {
            ShowEventIcon(RentionType::Collection);
        }
        if (Holds(_rentionTypes, RentionType::SuperRainbow)) {
            ShowEventIcon(RentionType::SuperRainbow);
        }
    } else {
        // The fixed list sets the order, race before treasure, whatever order the types came in.
        // Other types get no icon on this side.
        for (RentionType type : {RentionType::RaceChallenge, RentionType::TreasureQuest}) {
            if (Holds(_rentionTypes, type)) {
                ShowEventIcon(type);
            }
        }
    }
    // A one-shot bubble uses the single-index text however many types it holds. Otherwise two or
    // more types join the first two indexes: 3 and 5 give RetentionBubble.Info_3_5, while a single
    // type with index 3 gives RetentionBubble.Info_3. A third type does not affect the key, and
    // each pair that can occur needs its own text.
    if (_rentionTypes.size() < 2 || oneShot) {
        SetText("RetentionBubble.Info_" + std::to_string(GetInfoIndex(0)));
    } else {
        SetText("RetentionBubble.Info_" + std::to_string(GetInfoIndex(0)) + "_" + std::to_string(GetInfoIndex(1)));
    }
}

namespace {
const ComponentRegistrar<OneShotRewardIcon> kOneShotRewardIcon("OneShotRewardIcon",
                                                               [](ComponentFields<OneShotRewardIcon>&) {});
const ComponentRegistrar<OneShotRetentionBubble> kOneShotRetentionBubble("OneShotRetentionBubble",
                                                                         [](ComponentFields<OneShotRetentionBubble>&) {
                                                                         });
}  // namespace

}  // namespace lb

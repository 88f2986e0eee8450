/*
 * Fills and shows the bubbles that warn what leaving a level would cost. Create builds the
 * template under a parent and runs Init, which stores the entries and hides every icon; ShowBubble
 * then pops the bubble in, turns on the icons of its entries and last sets a text chosen from
 * them. The general bubble picks its text by numbers, the first-try one through a key made from
 * its whole list. Both share the icon helpers and the copied collection data.
 */
#include "puzzle/level/alerts/RetentionBubble.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "engine/core/Diagnostics.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutGroup.h"
#include "events/collect/CERetentionIcon.h"
#include "events/collect/CollectEventData.h"
#include "events/quest/TreasureQuestData.h"
#include "framework/animation/AnimationExtensions.h"
#include "framework/sound/SoundManager.h"
#include "framework/text/CommonUtil.h"
#include "framework/ui/VTImage.h"
#include "puzzle/level/alerts/LevelPopupPanels.h"
#include "puzzle/level/hud/LevelUi.h"
#include "puzzle/model/level/GameData.h"

namespace lb {
namespace {

// Each of these two numbers has the next one reserved: GetInfoIndex adds one for a full
// collection, giving 42 for bowknots and 44 for airplanes.
constexpr int kBowknotInfo = 41;
constexpr int kAirplaneInfo = 43;
constexpr float kDismissSeconds = 0.2f;

constexpr const char* kCollectIcon = "Icons/CollectIcon";
constexpr const char* kRainbowIcon = "Icons/RainbowIcon";
constexpr const char* kRaceIcon = "Icons/RaceIcon";
constexpr const char* kQuestIcon = "Icons/QuestIcon";
constexpr const char* kCoinIcon = "Icons/CoinIcon";
constexpr const char* kTulipIcon = "Icons/TulipIcon";
constexpr const char* kEnergyIcon = "Icons/EnergyIcon";
constexpr const char* kStarsIcon = "Icons/StarsIcon";  // the single-attempt bubble's own
// Init hides the icons by this list and ShownIcons reports by it, so an icon missing here would
// keep its template state and never appear in the record.
constexpr const char* kAllIcons[] = {kCollectIcon, kRainbowIcon, kRaceIcon,   kQuestIcon,
                                     kCoinIcon,    kTulipIcon,   kEnergyIcon, kStarsIcon};

// When the template builds but lacks the wanted component, the object is destroyed again, so no
// stray node stays under the parent. When nothing was built, null is passed on without a report
// from here.
template <class T>
T* BuildBubble(const char* address, Object* parent) {
    Object* built = level_ui::Build(address, parent);
    T* bubble = built ? built->Get<T>() : nullptr;
    if (!bubble && built) {
        Diagnostics::Report(ProblemKind::MissingAsset, address, "no warning bubble is built there");
        built->Destroy();
    }
    return bubble;
}

// The level being played is the one after those passed: two passed gives 3. Without a user, quest
// or round it falls back to 1.
int QuestLevel() {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    events::TreasureQuestData* quest = user ? user->TreasureQuestData() : nullptr;
    events::TreasureQuestRound* round = quest ? quest->QuestRound() : nullptr;
    return round ? round->LevelPassed() + 1 : 1;
}

}  // namespace

RetentionBubble* RetentionBubble::Create(const std::vector<RentionType>& types,
                                         const events::CollectionData* collection, bool collectionFull,
                                         Object* parent) {
    auto* bubble = BuildBubble<RetentionBubble>(kAddress, parent);
    if (bubble) {
        bubble->Init(types, collection, collectionFull);
    }
    return bubble;
}

// Puts the bubble into a blank state, so it has to run before ShowBubble. The entries and the
// collection are copied, which lets the caller change its own list afterwards.
void RetentionBubble::Init(const std::vector<RentionType>& types, const events::CollectionData* collection,
                           bool collectionFull) {
    _rentionTypes = types;
    _collectionData = collection ? std::optional<events::CollectionData>(*collection) : std::nullopt;
    _collectionFull = collectionFull;
    _textKey.clear();
    for (const char* icon : kAllIcons) {
        level_ui::SetActive(GetObject(), icon, false);
    }
    // The bar is built at run time and is not in the icon list, so hiding the icons would not
    // remove one left by an earlier showing.
    if (Object* bar = _collectProgress.Get()) {
        bar->Destroy();
    }
    _collectProgress = {};
}

// False covers three cases: no maker is set, the bubble has no icon row, or the maker built
// nothing. ShowBubble then falls back to the ordinary items icon.
bool RetentionBubble::ShowCollectProgress() {
    RetentionCollectBar::Make make = RetentionCollectBar::Maker();
    Object* row = GetObject().Find("Icons");
    Object* bar = make && row ? make(*row) : nullptr;
    if (!bar) {
        return false;
    }
    _collectProgress = Handle<Object>(bar);
    return true;
}

// Counts only items of the collection's own type and applies the doubling: 5 items show as 10 when
// CollectionDouble is set. The Multiple factor is not applied here.
int RetentionBubble::CollectedCount() const {
    if (!_collectionData) {
        return 0;
    }
    const int count = _collectionData->GetCollectionCount(_collectionData->CollectionType);
    return _collectionData->CollectionDouble ? 2 * count : count;
}

// A position outside the list gives 0. Bowknots listed beside another entry give 41, even when the
// collection is full; alone and full they give 42, since the extra one needs a list of exactly one
// entry.
int RetentionBubble::GetInfoIndex(int position) const {
    if (position < 0 || position >= static_cast<int>(_rentionTypes.size())) {
        return 0;
    }
    const RentionType type = _rentionTypes[static_cast<std::size_t>(position)];
    if (type != RentionType::Collection) {
        return static_cast<int>(type);
    }
    int index = 0;
    if (_collectionData && _collectionData->CollectionType == events::CollectEventType::Bowknot) {
        index = kBowknotInfo;
    } else if (_collectionData && _collectionData->CollectionType == events::CollectEventType::Airplane) {
        index = kAirplaneInfo;
    }
    return _collectionFull && _rentionTypes.size() == 1 ? index + 1 : index;
}

void RetentionBubble::PopIn() {
    GetObject().SetActive(true);
    AnimationExtensions::ShowAction(*this);
    SoundManager::PlayEffect(SoundEffect::RetentionBubbleShow);
}

// Call this after the icons have been switched on, because the row is laid out here and not again
// later.
void RetentionBubble::SetText(const std::string& key) {
    // The icons shown by now line up in their row.
    if (auto* row = level_ui::Find<HorizontalLayout>(GetObject(), "Icons")) {
        row->Rebuild();
    }
    // The key is stored rather than the finished text, so TextKey tells which message was picked
    // whatever its wording.
    _textKey = key;
    std::string text = level_ui::Text(key);
    CommonUtil::TextStringHighLight(text, kHighLightColor);
    level_ui::SetText(GetObject(), "Text", text);
}

void RetentionBubble::ShowIcon(const char* name, const std::string& count) {
    level_ui::SetActive(GetObject(), name, true);
    if (Object* label = GetObject().Find(std::string(name) + "/Count")) {
        // With no count the label is switched off, so the template's own text does not show beside
        // the icon.
        label->SetActive(!count.empty());
        if (!count.empty()) {
            level_ui::SetText(GetObject(), std::string(name) + "/Count", count);
        }
    }
}

std::vector<std::string> RetentionBubble::ShownIcons() const {
    std::vector<std::string> shown;
    for (const char* icon : kAllIcons) {
        if (Object* o = GetObject().Find(icon); o && o->ActiveSelf()) {
            // Cuts the row's prefix from the path, so "Icons/RaceIcon" is recorded as "RaceIcon".
            shown.emplace_back(std::string(icon).substr(std::string("Icons/").size()));
        }
    }
    return shown;
}

void RetentionBubble::ShowEventIcon(RentionType type) {
    switch (type) {
        case RentionType::SuperRainbow:
            ShowIcon(kRainbowIcon);
            break;
        case RentionType::TreasureQuest:
            // The level being played of the quest's seven, as "3|7".
            ShowIcon(kQuestIcon,
                     std::to_string(QuestLevel()) + "|" + std::to_string(events::TreasureQuestCfg::kTotalLevelNum));
            break;
        case RentionType::Collection:
            level_ui::SetActive(GetObject(), kCollectIcon, true);
            // The items icon takes its picture and number through its own component instead of the
            // Count label that ShowIcon uses. Without collection data it is shown as the template
            // left it.
            if (auto* icon = level_ui::Find<CERetentionIcon>(GetObject(), kCollectIcon); icon && _collectionData) {
                icon->Init(_collectionData->CollectionType, CollectedCount());
            }
            break;
        case RentionType::RaceChallenge:
            ShowIcon(kRaceIcon);
            break;
        default:
            break;
    }
}

// Icons come from the first two entries at most, and the text key from the same entries in list
// order, so swapping two entries selects another key. Bowknots alone use
// "RetentionBubble.Info_41". An empty list still pops the bubble in, but sets no text.
void RetentionBubble::ShowBubble() {
    PopIn();
    const std::size_t shown = std::min<std::size_t>(_rentionTypes.size(), kShownEntries);
    for (std::size_t i = 0; i < shown; ++i) {
        // Items that alone would complete the event's rank show as its bar filling up.
        const bool fullBar = _rentionTypes[i] == RentionType::Collection && _rentionTypes.size() == 1 &&
                             _collectionFull && ShowCollectProgress();
        if (!fullBar) {
            ShowEventIcon(_rentionTypes[i]);
        }
    }
    if (_rentionTypes.size() > 1) {
        SetText("RetentionBubble.Info_" + std::to_string(GetInfoIndex(0)) + "_" + std::to_string(GetInfoIndex(1)));
    } else if (!_rentionTypes.empty()) {
        SetText("RetentionBubble.Info_" + std::to_string(GetInfoIndex(0)));
    }
}

// Shrinks the bubble and then only deactivates it; destroying it is left to the owner. The
// callback holds a handle and tests it, since the object may be gone before the tween ends.
void RetentionBubble::DismissBubble() {
    Handle<Object> self(&GetObject());
    ScaleTo(self, 0.0f, kDismissSeconds).Ease(Ease::InBack).RealTime().Then(this, [self] {
        if (self) {
            self->SetActive(false);
        }
    });
}

FirstTryRetentionBubble* FirstTryRetentionBubble::Create(const std::vector<RentionType>& types,
                                                         const events::CollectionData* collection,
                                                         std::shared_ptr<lb::GameData> gameData, Object* parent) {
    auto* bubble = BuildBubble<FirstTryRetentionBubble>(kAddress, parent);
    if (bubble) {
        bubble->Init(types, collection, std::move(gameData));
    }
    return bubble;
}

void FirstTryRetentionBubble::Init(const std::vector<RentionType>& types, const events::CollectionData* collection,
                                   std::shared_ptr<lb::GameData> gameData) {
    // The full flag is fixed to false, as this bubble shows items by their icon and never by the
    // bar.
    RetentionBubble::Init(types, collection, false);
    _gameData = std::move(gameData);
}

// Unlike the base version this walks the whole list with no limit of two. Rewards of the level are
// handled here, and entries of running events go to ShowEventIcon.
void FirstTryRetentionBubble::ShowBubble() {
    PopIn();
    // Both factors apply to the energy count only and are 1 without a collection. An energy reward
    // of 3 with Multiple 2 and doubling on shows "x12".
    const int multiple = _collectionData ? _collectionData->Multiple : 1;
    const int doubled = _collectionData && _collectionData->CollectionDouble ? 2 : 1;
    for (RentionType type : _rentionTypes) {
        switch (type) {
            case RentionType::BrokenRoom: {
                // The tulip reward's count wins when there is one; otherwise the level's own tulip
                // number is shown, and 0 without game data. The reference keeps the temporary
                // optional alive until the end of this block.
                const auto& tulips = _gameData ? _gameData->TulipReward() : std::optional<Reward>{};
                ShowIcon(kTulipIcon, "x" + std::to_string(tulips ? tulips->Count()
                                                                 : (_gameData ? _gameData->GetLevelTulips() : 0)));
                break;
            }
            case RentionType::Coin:
                ShowIcon(kCoinIcon, "x" + std::to_string(_gameData ? _gameData->CoinReward().Count() : 0));
                break;
            case RentionType::MergeEnergy:
                ShowIcon(kEnergyIcon, "x" + std::to_string(multiple * doubled *
                                                           (_gameData ? _gameData->EnergyReward().Count() : 0)));
                break;
            default:
                ShowEventIcon(type);
                break;
        }
    }
    SetText(FirstTryRetentionKey(_rentionTypes));
}

namespace {
// No fields are bound for either bubble: they look up their icons, labels and row by path when
// they need them.
const ComponentRegistrar<RetentionBubble> kRetentionBubble("RetentionBubble", [](ComponentFields<RetentionBubble>&) {});
const ComponentRegistrar<FirstTryRetentionBubble> kFirstTryRetentionBubble(
    "FirstTryRetentionBubble", [](ComponentFields<FirstTryRetentionBubble>&) {});
}  // namespace

}  // namespace lb

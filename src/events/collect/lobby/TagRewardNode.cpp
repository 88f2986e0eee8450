/*
 * Builds a tag showing either a reward or a chest and lays out its parts. Both create functions
 * build the template and then hand the node to the matching Reload, which first runs Init so that
 * the atlas and the plate image are in hand. The reward path lets the base class fill the node,
 * then picks plate, text and marks, and ends in UpdatedLanguage, which works out the positions.
 * The chest path hides everything but the icon and does no layout. The stored chest number tells
 * the two states apart when the language changes later.
 */
#include "events/collect/lobby/TagRewardNode.h"

#include "economy/views/SpriteInPlace.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Label.h"
#include "framework/localization/VTLanguage.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/VTImage.h"

namespace lb {
namespace {

// The widest the infinity, the count and the unit mark stand together on the long plate.
constexpr float kSignRowWidth = 120.0f;

// Accepts null, so callers can pass a part that the template may not have.
void Show(Object* object, bool on) {
    if (object) {
        object->SetActive(on);
    }
}

void Rest(Object* object) {
    if (object) {
        object->SetLocalScale2D(glm::vec2(1.0f));
    }
}

// Moves a part along the row only; its height on the plate stays as it was.
void PlaceX(Object& object, float x) {
    object.SetAnchoredPosition({x, object.AnchoredPosition().y});
}

// These kinds carry their count in minutes, which is why Reload turns it into hours or minutes for
// them.
bool IsTimedTag(RewardType type) {
    return type == RewardType::UnlimitedLives || type == RewardType::UnlimitedBooster_1 ||
           type == RewardType::UnlimitedBooster_2 || type == RewardType::UnlimitedBooster_3 ||
           type == RewardType::DoubleReward;
}

}  // namespace

TagRewardNode* TagRewardNode::CreateTagRewardNode(World& world, const RewardPtr& reward) {
    return BuildFromTemplate<TagRewardNode>(world, nullptr, kAddress, {kAtlas},
                                            [&](TagRewardNode& node) { node.Reload(reward, true); });
}

TagRewardNode* TagRewardNode::CreateTagRewardNode(World& world, int chestID) {
    return BuildFromTemplate<TagRewardNode>(world, nullptr, kAddress, {kAtlas},
                                            [&](TagRewardNode& node) { node.Reload(chestID); });
}

// Runs again on each Reload, so each step below is guarded to take effect once.
void TagRewardNode::Init() {
    RewardNode::Init();
    // The flag takes the result of the load: a failed load leaves it down and the next Init tries
    // again, while a held atlas is not loaded twice.
    if (!_holdsAtlas && Assets::HasInstance()) {
        _holdsAtlas = Assets::Instance().Atlases().Load(kAtlas);
    }
    if (!_countBg) {
        Object* bg = GetObject().Find("CountBg");
        _countBg = Handle<VTImage>(bg ? bg->Get<VTImage>() : nullptr);
    }
}

void TagRewardNode::OnDestroy() {
    // Gives back the one load that Init made, and nothing if no load succeeded.
    if (_holdsAtlas && Assets::HasInstance()) {
        Assets::Instance().Atlases().Unload(kAtlas);
        _holdsAtlas = false;
    }
    RewardNode::OnDestroy();
}

void TagRewardNode::Reload(int chestID) {
    Init();
    // A number above zero makes UpdatedLanguage leave the row alone, since a reward shown earlier
    // may still be stored in the base class.
    _chestID = chestID;
    Show(_countBg ? &_countBg->GetObject() : nullptr, false);
    Show(Unlimited(), false);
    Show(CountLabel() ? &CountLabel()->GetObject() : nullptr, false);
    Show(HourLabel() ? &HourLabel()->GetObject() : nullptr, false);
    Show(MinuteLabel() ? &MinuteLabel()->GetObject() : nullptr, false);
    if (Icon()) {
        SetSpriteInPlace(*Icon(), IconPrefixString() + "Chest" + std::to_string(chestID));
    }
}

void TagRewardNode::Reload(const RewardPtr& reward, bool) {
    Init();
    // A null reward leaves the node showing what it showed before.
    if (!reward) {
        return;
    }
    // Cleared before the base reload and the layout below, which would otherwise still take the
    // node for a chest.
    _chestID = 0;
    RewardNode::Reload(reward, true);
    VTText* count = CountLabel();
    Show(_countBg ? &_countBg->GetObject() : nullptr, true);
    // A node shown again for another reward starts from its resting layout.
    Rest(Unlimited());
    Rest(HourLabel() ? &HourLabel()->GetObject() : nullptr);
    Rest(MinuteLabel() ? &MinuteLabel()->GetObject() : nullptr);
    if (count) {
        count->GetObject().SetActive(true);
        // Only x returns to the middle; the height set in the template is kept.
        count->GetObject().SetLocalPosition2D({0.0f, count->GetObject().LocalPosition2D().y});
        count->GetObject().SetLocalScale2D(glm::vec2(1.0f));
    }
    std::string bg = kShortBg;
    std::string text;
    const RewardType type = reward->Type();
    const int n = reward->Count();
    if (type == RewardType::Coins) {
        text = std::to_string(n);
        // From 10000 coins up both the plate and the icon change; 9999 keeps the short plate and
        // the icon set by the base class.
        if (n >= kBigCoins) {
            bg = kLongBg;
            if (Icon()) {
                SetSpriteInPlace(*Icon(), IconPrefixString() + "GrandPrize");
            }
        }
    } else if (IsTimedTag(type)) {
        bg = kLongBg;
        // Whole hours only: 150 minutes shows 2 with the hour mark, while 45 shows 45 with the
        // minute mark.
        text = std::to_string(n >= kMinutesPerHour ? n / kMinutesPerHour : n);
        // Unlimited lives go without the infinity sign; the other timed kinds show it before the
        // time.
        Show(Unlimited(), type != RewardType::UnlimitedLives);
        Show(HourLabel() ? &HourLabel()->GetObject() : nullptr, n >= kMinutesPerHour);
        Show(MinuteLabel() ? &MinuteLabel()->GetObject() : nullptr, n < kMinutesPerHour);
    } else {
        // Lives, boosters and every other kind (stars, tulips, extra moves, merge items): a count of its own,
        // never what the node showed before.
        text = "x " + std::to_string(n);
        Show(Unlimited(), false);
        Show(HourLabel() ? &HourLabel()->GetObject() : nullptr, false);
        Show(MinuteLabel() ? &MinuteLabel()->GetObject() : nullptr, false);
    }
    if (count) {
        count->SetTextString(text);
    }
    if (_countBg) {
        SetSpriteInPlace(*_countBg, bg);
    }
    // Comes last because the layout measures the text just set and looks at whether the infinity
    // is active.
    UpdatedLanguage();
}

void TagRewardNode::UpdatedLanguage() {
    // The count and its hour or minute mark side by side (mirrored in Arabic), as every reward node lays them;
    // an unlimited booster or a double reward puts its infinity before them, and the three shrink together when
    // they would be wider than the plate holds.
    RewardNode::UpdatedLanguage();
    const RewardPtr& reward = GetReward();
    Object* sign = Unlimited();
    // Only a reward with a visible infinity needs the three-part row; in all other cases the base
    // layout stands.
    if (!reward || _chestID > 0 || !sign || !sign->ActiveSelf() || !CountLabel()) {
        return;
    }
    // Uses the same hour limit as Reload, so the mark measured here is the one shown.
    VTText* mark = reward->Count() >= kMinutesPerHour ? HourLabel() : MinuteLabel();
    if (!mark) {
        return;
    }
    Object& count = CountLabel()->GetObject();
    Object& unit = mark->GetObject();
    const float ws = sign->Size().x;
    const float wc = CountLabel()->Text().PreferredSize().x;
    const float wt = mark->Text().PreferredSize().x;
    const float offset = CountOffset();
    // Fits the box of the mark to its text; a width of zero leaves the box as it is.
    if (wt > 0.0f) {
        unit.SetSizeDelta({wt, unit.SizeDelta().y});
    }
    float total = ws + wc + wt + 2.0f * offset;
    float a = 1.0f;
    // Only the parts shrink. The two gaps keep their size, so the total is rebuilt from scaled
    // widths plus unscaled gaps.
    if (total > kSignRowWidth) {
        a = kSignRowWidth / total;
        total = a * (ws + wc + wt) + 2.0f * offset;
    }
    for (Object* part : {sign, &count, &unit}) {
        part->SetLocalScale2D(glm::vec2(a));
    }
    // Parts are placed by their centres in a row centred on zero. With widths 40, 20 and 30 and a
    // gap of 5 the total is 100, so the infinity stands at -30, the count at 5 and the mark at 35.
    // In Arabic the signs flip and the row runs from right to left.
    const float b = total / 2.0f;
    const float m = VTLanguageManager::CurrentGameLanguage() == VTLanguageType::Arabic ? -1.0f : 1.0f;
    PlaceX(*sign, m * (a * ws / 2.0f - b));
    PlaceX(unit, m * (b - a * wt / 2.0f));
    PlaceX(count, m * (b - a * wt - offset - a * wc / 2.0f));
}

std::string TagRewardNode::CountText() const {
    return CountLabel() ? CountLabel()->TextString() : std::string();
}

// Reads back the sprite really drawn, and gives an empty string if the plate or its sprite is
// missing.
std::string TagRewardNode::BgSprite() const {
    return _countBg && _countBg->Image().Sprite() ? _countBg->Image().Sprite()->name : std::string();
}

std::string TagRewardNode::IconSprite() const {
    return Icon() && Icon()->Image().Sprite() ? Icon()->Image().Sprite()->name : std::string();
}

bool TagRewardNode::IsCountShown() const {
    return CountLabel() && CountLabel()->GetObject().ActiveSelf();
}

namespace {
const ComponentRegistrar<TagRewardNode> kTagRewardNode("TagRewardNode", [](ComponentFields<TagRewardNode>& f) {
    f.Field("iconPrefix", &TagRewardNode::SetIconPrefixString);
});
}  // namespace

}  // namespace lb

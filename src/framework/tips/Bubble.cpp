/*
 * Builds tooltip bubbles from templates, fills them with a text, a row of entries or both, and
 * fits the background around the content. The Create functions instantiate a template and run
 * Init; the Show functions then bind the child they need on first use, fill it and mostly go
 * through SizeForRow or SizeForText to Rebuild, which places row and text by looking at which of
 * them is active. ShowAction and HideAction fade and scale the whole object, and both first kill
 * the tweens still running on it.
 */
#include "framework/tips/Bubble.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/core/Diagnostics.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutGroup.h"
#include "framework/labels/VTLabel.h"

namespace lb {
namespace {

// A plain pointer that nothing here deletes: whoever registers a factory keeps it alive and resets
// this before the factory goes.
constinit RewardNodeFactory* g_rewardNodes = nullptr;

constexpr float kRowBaseWidth = 150.0f;
constexpr float kRowEntryWidth = 100.0f;
constexpr float kMCRowBaseWidth = 100.0f;
constexpr float kMCRowEntryWidth = 120.0f;
constexpr float kMCRewardScale = 0.55f;
constexpr float kShowFade = 0.2f;
constexpr float kShowScale = 0.3f;
constexpr float kHideFade = 0.15f;
constexpr float kHideScale = 0.25f;
constexpr const char* kMultiplyIcon = "LevelTag-MultiplyTarget-Icon";

// The handle is empty both when the child is absent and when it lacks the component, so callers
// need a single check.
template <class T>
Handle<T> Bind(Object& root, const char* path) {
    Object* child = root.Find(path);
    T* found = child ? child->Get<T>() : nullptr;
    return Handle<T>(found);
}

// The fallback reward picture: the reward's icon and its count.
VTNode* PlainRewardNode(const Reward& reward, Object& parent) {
    VTNode& node = VTNode::Create("Reward", &parent);
    node.GetObject().EnsureRect();
    // The same 100 units that ShowReward counts for each entry of the row.
    node.SetWidth(kRowEntryWidth);
    node.SetHeight(kRowEntryWidth);
    // Quietly without a picture: the economy's own reward nodes replace this one.
    std::string icon = "Reward-Icon-" + std::to_string(static_cast<int>(reward.Type()));
    // Only the icon is optional. The count below is added either way, so five of a reward still
    // read "x5".
    if (SpritePtr sprite = Assets::HasInstance() ? Assets::Instance().Atlases().TryFind(icon) : nullptr) {
        VTImage::Create("Icon", &node.GetObject()).SetSprite(sprite);
    }
    VTUILabel& count = VTUILabel::Create("Kit-Digit-White-", "Count", &node.GetObject());
    count.SetScale(0.5f);
    count.SetAnchoredPosition({20.0f, -30.0f});
    count.SetText("x" + std::to_string(reward.Count()));
    return &node;
}

}  // namespace

RewardNodeFactory* RewardNodeFactory::Instance() {
    return g_rewardNodes;
}

void RewardNodeFactory::SetInstance(RewardNodeFactory* factory) {
    g_rewardNodes = factory;
}

Bubble* Bubble::Create(int mark, Object* parent) {
    return CreateFrom(kBubbleAddress, mark, parent);
}

Bubble* Bubble::CreateLevelTagBubble(int mark, Object* parent) {
    return CreateFrom(kLevelTagBubbleAddress, mark, parent);
}

Bubble* Bubble::CreateSEBubble(int mark, Object* parent) {
    return CreateFrom(kSEBubbleAddress, mark, parent);
}

// Gives null when the loader or the world is absent, the template fails to build, or the built
// object has no Bubble. In the last case the new object is destroyed, or it would stay in the
// world with no owner.
Bubble* Bubble::CreateFrom(const char* address, int mark, Object* parent) {
    Object* object = TemplateLoader::HasInstance() && World::InstanceOrNull()
                         ? TemplateLoader::Instance().Instantiate(address, World::Instance(), parent)
                         : nullptr;
    Bubble* bubble = object ? object->Get<Bubble>() : nullptr;
    if (!bubble) {
        // A template that did not build has been reported by the loader.
        if (object) {
            Diagnostics::Report(ProblemKind::BadContent, address, "Bubble, the template has no Bubble");
            object->Destroy();
        }
        return nullptr;
    }
    bubble->Init(mark);
    return bubble;
}

// Binds only handles that are still empty. A missing Bg or Arrow is reported but does not stop the
// bubble, so code that uses either must check it first.
void Bubble::Init(int mark) {
    Object& root = GetObject();
    if (!_bg) {
        _bg = Bind<VTImage>(root, "Bg");
    }
    if (!_arrow) {
        _arrow = Bind<VTImage>(root, "Arrow");
    }
    if (!_bg || !_arrow) {
        Diagnostics::Report(ProblemKind::BadContent, root.Name(), "Bubble needs the children Bg and Arrow");
    }
    _mark = mark;
}

// Points the handles at the clone's own children; otherwise a clone would fill and resize the
// bubble it was copied from. A new handle member needs a line here as well.
void Bubble::OnCloned(const CloneMap& map) {
    map.Remap(_bg);
    map.Remap(_arrow);
    map.Remap(_text);
    map.Remap(_rewardsFrame);
    map.Remap(_doubleTargetObject);
}

// Switching the row on does more than show it: SizeForText and Rebuild take an active Frame as the
// sign that they must leave room for a row.
bool Bubble::BindRow() {
    if (!_rewardsFrame) {
        _rewardsFrame = Bind<VTImage>(GetObject(), "Frame");
    }
    if (!_rewardsFrame) {
        Diagnostics::Report(ProblemKind::BadContent, GetObject().Name(), "Bubble has no reward row Frame");
        return false;
    }
    _rewardsFrame->SetActive(true);
    return true;
}

// The counterpart of BindRow: an active Text makes SizeForRow and Rebuild reserve height for it.
bool Bubble::BindText() {
    if (!_text) {
        _text = Bind<VTLocalizedText>(GetObject(), "Text");
    }
    if (!_text) {
        Diagnostics::Report(ProblemKind::BadContent, GetObject().Name(), "Bubble has no Text");
        return false;
    }
    _text->SetActive(true);
    return true;
}

// A null list leaves the bubble as it is, while an empty one still shows a row of the base width.
void Bubble::ShowReward(const std::vector<Reward>* rewards) {
    if (!rewards || !BindRow()) {
        return;
    }
    for (const Reward& reward : *rewards) {
        RewardNodeFactory* factory = RewardNodeFactory::Instance();
        if (factory) {
            factory->CreateSmall(reward, _rewardsFrame->GetObject());
        } else {
            PlainRewardNode(reward, _rewardsFrame->GetObject());
        }
    }
    // Three rewards make 150 + 3 * 100 = 450; SizeForRow asks for a background 45 wider, 495.
    SizeForRow(kRowBaseWidth + kRowEntryWidth * static_cast<float>(rewards->size()));
}

// Unlike ShowReward, this takes the factory's full nodes, scales them down, and sets the
// background directly instead of through Rebuild, so here the background can shrink as well as
// grow.
void Bubble::ShowMCReward(const std::vector<Reward>* rewards) {
    if (!rewards || !BindRow()) {
        return;
    }
    Object& row = _rewardsFrame->GetObject();
    if (auto* layout = row.Get<HorizontalLayout>()) {
        // Only the top changes; the other sides go back as they were read.
        Padding padding = layout->GetPadding();
        padding.top = -30.0f;
        layout->SetPadding(padding);
    }
    for (const Reward& reward : *rewards) {
        RewardNodeFactory* factory = RewardNodeFactory::Instance();
        VTNode* node = factory ? factory->Create(reward, row) : PlainRewardNode(reward, row);
        if (node) {
            node->SetScale(kMCRewardScale);
        }
    }
    // Two rewards give 100 + 2 * 120 = 340, and a background of 385.
    _rewardsFrame->SetWidth(kMCRowBaseWidth + kMCRowEntryWidth * static_cast<float>(rewards->size()));
    // Adds to the height the row already has, one more reason to fill a row only once.
    _rewardsFrame->SetHeight(_rewardsFrame->Height() + 25.0f);
    if (_bg) {
        _bg->SetWidth(_rewardsFrame->Width() + widthOffset);
        _bg->SetHeight(_rewardsFrame->Height() + heightOffset);
    }
    PlaceArrowOnTop();
}

// Clones the template's DoubleRewardObject for each goal and skips none, which takes no width
// either: none, Airplane and Energy make two entries and a row of 150 + 2 * 100 = 350.
void Bubble::ShowMultiplyRewards(const std::vector<EventTargetType>& targets, int multiply) {
    if (!BindRow()) {
        return;
    }
    if (!_doubleTargetObject) {
        _doubleTargetObject = Bind<VTNode>(GetObject(), "DoubleRewardObject");
    }
    int entries = 0;
    for (EventTargetType target : targets) {
        if (target == EventTargetType::none) {
            continue;
        }
        ++entries;
        if (!_doubleTargetObject) {
            Diagnostics::Report(ProblemKind::BadContent, GetObject().Name(), "Bubble has no DoubleRewardObject");
            continue;
        }
        Object& entry = _doubleTargetObject->GetObject().Clone(&_rewardsFrame->GetObject());
        // Makes the entry visible whatever state the prototype is in.
        entry.SetActive(true);
        std::string count = "x " + std::to_string(multiply);
        if (Object* label = entry.Find("Label")) {
            // Templates may letter the label with VTLabel or VTText; either one gets, for example,
            // "x 2".
            if (auto* lettered = label->Get<VTLabel>()) {
                lettered->SetText(count);
            } else if (auto* text = label->Get<VTText>()) {
                text->SetTextString(count);
            }
        }
        // The goal's number ends the picture name: Airplane gives LevelTag-MultiplyTarget-Icon2.
        if (Object* icon = entry.Find("Icon"); icon && icon->Get<VTImage>()) {
            icon->Get<VTImage>()->SetAtlasName(kMultiplyIcon + std::to_string(static_cast<int>(target)));
        }
    }
    SizeForRow(kRowBaseWidth + kRowEntryWidth * static_cast<float>(entries));
}

void Bubble::ShowInfoWithKey(std::string_view localizedKey, LocalizedFileTag localizedFileTag) {
    if (!BindText()) {
        return;
    }
    _text->SetLocalizedFileTag(localizedFileTag);
    _text->SetLocalizedKey(localizedKey);
    SizeForText(false);
}

void Bubble::ShowInfoWithText(std::string_view text) {
    if (!BindText()) {
        return;
    }
    _text->SetText(text);
    SizeForText(false);
}

void Bubble::ShowSEInfo(int lockedStickers) {
    if (!BindText()) {
        return;
    }
    if (lockedStickers > 0) {
        _text->SetLocalizedFormat("StickerOfLove.info_3", LocalizedFileTag::Game, lockedStickers);
    } else {
        _text->SetLocalized("StickerOfLove.info_4", LocalizedFileTag::Game);
    }
    SizeForText(true);
    if (_arrow && _bg) {
        // This bubble's arrow sits at the lower edge, which is why SizeForText leaves it alone for
        // isSE. A text 200 wide on a background 100 high puts it at x = 112.5 - 49 = 63.5 and y =
        // -46.
        _arrow->SetAnchoredPosition({(_text->Width() + 25.0f) / 2.0f - 49.0f, -_bg->Height() / 2.0f + 4.0f});
    }
}

void Bubble::SizeForRow(float rowWidth) {
    _rewardsFrame->SetWidth(rowWidth);
    float textHeight = _text && _text->Active() ? _text->Height() : 0.0f;
    Rebuild(rowWidth + widthOffset, _rewardsFrame->Height() + heightOffset + textHeight, false);
    PlaceArrowOnTop();
}

void Bubble::SizeForText(bool isSE) {
    // Must come first, as the sizes read below are those of the fitted text.
    _text->RebuildLayout();
    float rowHeight = _rewardsFrame && _rewardsFrame->Active() ? _rewardsFrame->Height() : 0.0f;
    // A text of 200 by 40 without a row asks for 200 + 45 - 20 = 225 by 40 + 30 = 70.
    Rebuild(_text->Width() + widthOffset - 20.0f, _text->Height() + heightOffset + rowHeight, isSE);
    if (!isSE) {
        PlaceArrowOnTop();
    }
}

// Call it once the background has its final height: 100 puts the arrow at 52.
void Bubble::PlaceArrowOnTop() {
    if (_arrow && _bg) {
        _arrow->SetAnchoredPositionY(_bg->Height() / 2.0f + 2.0f);
    }
}

// The size asked for is a minimum: a background 300 wide stays so when 225 is requested. Row and
// text are therefore placed by the background's actual size, not by the arguments.
void Bubble::Rebuild(float bgWidth, float bgHeight, bool isSE) {
    if (!_bg) {
        return;
    }
    if (bgWidth >= _bg->Width()) {
        _bg->SetWidth(bgWidth);
    }
    if (bgHeight >= _bg->Height()) {
        _bg->SetHeight(bgHeight);
    }
    bool hasRow = _rewardsFrame && _rewardsFrame->Active();
    bool hasText = _text && _text->Active();
    if (hasRow) {
        _rewardsFrame->SetWidth(_bg->Width() - widthOffset + 20.0f);
        // With both present, the row goes to the bottom and the text to the top, each 15 inside
        // the edge. On a height of 200, a row of 100 lands at -35 and a text of 40 at 65.
        _rewardsFrame->SetAnchoredPositionY(hasText ? -(_bg->Height() - _rewardsFrame->Height()) / 2.0f + 15.0f : 5.0f);
    }
    if (hasText) {
        if (!isSE) {
            // The paper reaches past the background, so the text may run to its edge, but its box never cuts the
            // fitted line.
            _text->SetWidth(std::max(_bg->Width() - widthOffset, _text->Width()));
        }
        _text->SetAnchoredPositionY(hasRow ? (_bg->Height() - _text->Height()) / 2.0f - 15.0f : 10.0f);
    }
}

void Bubble::KillActions() {
    KillTweens(&GetObject());
}

void Bubble::ShowAction() {
    // A hide still running would go on shrinking the bubble and then switch it off or destroy it.
    KillActions();
    SetScale(0.0f);
    SetOpacity(0.0f);
    Handle<Object> self(&GetObject());
    FadeTo(self, 1.0f, kShowFade).Ease(Ease::OutSine).RealTime();
    ScaleTo(self, 1.0f, kShowScale).Ease(Ease::OutBack).RealTime();
    // Comes after scale and opacity are set to 0, so the bubble does not flash at full size.
    SetActive(true);
}

void Bubble::HideAction(bool destory) {
    KillActions();
    Handle<Object> self(&GetObject());
    FadeTo(self, 0.0f, kHideFade).Ease(Ease::OutSine).RealTime();
    // The end hangs on the scale tween because it is the longer one, 0.25 s against 0.15 s for the
    // fade.
    ScaleTo(self, 0.0f, kHideScale).Ease(Ease::OutSine).RealTime().OnComplete(this, [self, destory] {
        if (destory) {
            self->Destroy();
        } else {
            self->SetActive(false);
        }
    });
}

namespace {
// Lets templates name Bubble as a component; it takes no fields from them.
const ComponentRegistrar<Bubble> kBubble("Bubble", [](ComponentFields<Bubble>&) {});
}  // namespace

}  // namespace lb

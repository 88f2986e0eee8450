/*
 * Turns the step names the rules send into skeleton clips and container tweens for the yo-yo, the
 * kite and the clouds. The PlayClip methods are the way in, and steps they do not handle go on to
 * ElementAnimatedNode. The yo-yo runs a skeleton clip beside one tween on its container; _move
 * holds that tween and is killed before another starts, so two never pull at the same scale or
 * position. Its digits are rebuilt from the record at each step that changes or hides the number.
 * RunHop has to come before RunLand, because the landing squash reads the direction the hop
 * stored. The kite and the clouds share one flag that picks between their resting and their eager
 * clips.
 */
#include "puzzle/play/view/elements/kinds/MoverNodes.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "engine/skeleton/Skeleton.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteImage.h"
#include "puzzle/model/elements/kinds/PathElements.h"
#include "puzzle/play/view/elements/ElementSprites.h"

namespace lb {

namespace {

const ElementViewRegistrar<ElementYoYoNode> kYoYoView(ElementType::YoYo);
const ElementViewRegistrar<ElementKiteNode> kKiteView(ElementType::Kite);
const ElementViewRegistrar<ElementCloudsNode> kCloudsView(ElementType::Clouds);

constexpr float kDigitWidth = 0.28f;
constexpr float kDigitScale = 0.8f;
constexpr glm::vec2 kNumberAt{0.0f, -0.03f};
constexpr int kMaxDigits = 2;
constexpr float kCollectPop = 1.12f;
constexpr float kCollectPopSeconds = 0.08f;
constexpr float kCollectBackSeconds = 0.14f;
constexpr float kHopHeight = 0.45f;
constexpr float kHopDip = -0.1f;
constexpr float kLandSeconds = 0.4f;
constexpr float kExitWait = 0.13f;
constexpr float kExitSeconds = 0.5f;

// Where a yo-yo leaves the board to, by the way it flies (positive y is up the screen).
glm::vec2 ExitOffset(TileDirection direction) {
    // A diagonal exit covers this distance on both axes, so it is about 11.3 units long where a
    // straight one is 8, and runs faster in the same kExitSeconds.
    const float d = ElementYoYoNode::kExitDistance;
    switch (direction) {
        case TileDirection::Up:
            return {0.0f, d};
        case TileDirection::Down:
            return {0.0f, -d};
        case TileDirection::Left:
            return {-d, 0.0f};
        case TileDirection::Right:
            return {d, 0.0f};
        case TileDirection::UpLeft:
            return {-d, d};
        case TileDirection::UpRight:
            return {d, d};
        case TileDirection::DownLeft:
            return {-d, -d};
        case TileDirection::DownRight:
            return {d, -d};
        default:
            return {0.0f, 0.0f};
    }
}

bool FliesUpOrDown(TileDirection direction) {
    return direction == TileDirection::Up || direction == TileDirection::Down;
}

}  // namespace

// Yo-yo.

int ElementYoYoNode::DirectionIndex(TileDirection direction) {
    // The number ends the skin name. Left has no case of its own: it shares 3 with None and other
    // values, so a record without a direction still names a skin.
    switch (direction) {
        case TileDirection::Up:
            return 1;
        case TileDirection::Down:
            return 2;
        case TileDirection::Right:
            return 4;
        case TileDirection::UpLeft:
            return 5;
        case TileDirection::UpRight:
            return 6;
        case TileDirection::DownLeft:
            return 7;
        case TileDirection::DownRight:
            return 8;
        default:
            return 3;
    }
}

std::string ElementYoYoNode::SkinName(ElementColor color, TileDirection direction) {
    static constexpr const char* kColours[] = {"Red", "Green", "Yellow", "Blue", "Purple", "Orange"};
    // Colours count from 1, the table from 0: colour 4 flying Up gives "Blue_1". A colour outside
    // 1 to 6 is drawn as Red.
    const int c = static_cast<int>(color);
    return fmt::format("{}_{}", c >= 1 && c <= 6 ? kColours[c - 1] : kColours[0], DirectionIndex(direction));
}

void ElementYoYoNode::UpdateSkin() {
    const auto* yoyo = dynamic_cast<const ElementYoYo*>(_elementData.get());
    if (SkeletonAnimation* skeleton = GetSkeletonAnimation(); skeleton && yoyo) {
        skeleton->SetSkin(SkinName(yoyo->ElementColor(), yoyo->YoYoDirection()));
    }
}

void ElementYoYoNode::Idle() {
    UpdateSkin();
    PlayAnimation(_collecting ? "Idle_2" : "Idle_1", true);
}

void ElementYoYoNode::InitElementNode() {
    // A pooled view may come back with its container shifted or squashed by a tween that was cut
    // short. The tween is killed first, or it could go on writing over the reset position and
    // scale below.
    _move.Kill();
    _numberHidden = false;
    _collecting = false;
    _flightDirection = TileDirection::None;
    ElementAnimatedNode::InitElementNode();
    Container().SetLocalPosition2D({0.0f, 0.0f});
    Container().SetLocalScale2D({1.0f, 1.0f});
    UpdateNumber();
}

void ElementYoYoNode::OnRecycle() {
    _move.Kill();
    ElementAnimatedNode::OnRecycle();
}

int ElementYoYoNode::ShownNumber() const {
    const auto* yoyo = dynamic_cast<const ElementYoYo*>(_elementData.get());
    // Hidden and zero are different answers: -1 draws no digits, while a count of 0 or less draws
    // a "0".
    return _numberHidden || !yoyo ? -1 : std::max(0, yoyo->DisplayCount());
}

void ElementYoYoNode::UpdateNumber() {
    for (const Handle<Object>& digit : _digits) {
        if (Object* d = digit.Get()) {
            d->DestroyNow();
        }
    }
    _digits.clear();
    const int number = ShownNumber();
    if (number < 0) {
        return;
    }
    // Two digits are the most that fit, so a count of 120 shows as "99".
    std::string text = std::to_string(number);
    if (text.size() > static_cast<std::size_t>(kMaxDigits)) {
        text = std::string(kMaxDigits, '9');
    }
    // Centres the row on kNumberAt: one digit sits at offset 0, two at -0.14 and +0.14.
    const float left = -0.5f * kDigitWidth * static_cast<float>(text.size() - 1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        Object& digit = Container().AddChild("Number");
        digit.Add<SpriteRenderer>().SetSprite(ElementSprites::Find(std::string("Blinds-Digit-") + text[i]));
        digit.SetLocalScale2D({kDigitScale, kDigitScale});
        digit.SetLocalPosition2D(kNumberAt + glm::vec2(left + kDigitWidth * static_cast<float>(i), 0.0f));
        _digits.emplace_back(&digit);
    }
}

void ElementYoYoNode::PlayClip(std::string_view clip) {
    if (clip == "Collect") {
        // Only the first piece starts the eager idle; doing it for each piece would restart the
        // loop every time. The number and the pop below run for every piece.
        if (!_collecting) {
            _collecting = true;  // the first piece since it landed: it jiggles from now on
            Idle();
        }
        UpdateNumber();
        _move.Kill();
        Handle<Object> c = &Container();
        _move = Sequence(&GetObject())
                    .Append(ScaleTo(c, kCollectPop, kCollectPopSeconds).Ease(Ease::OutSine))
                    .Append(ScaleTo(c, 1.0f, kCollectBackSeconds).Ease(Ease::InOutSine));
    } else if (clip == "StartMove") {
        RunHop();
    } else if (clip == "Land") {
        RunLand();
    } else if (clip == "Disappear") {
        RunExit();
    } else {
        ElementAnimatedNode::PlayClip(clip);
    }
}

// The hop before a flight: squash, spring up, dip and settle (the flight itself moves the view).
void ElementYoYoNode::RunHop() {
    if (const auto* yoyo = dynamic_cast<const ElementYoYo*>(_elementData.get())) {
        _flightDirection = yoyo->YoYoDirection();
    }
    // The flag has to be set before UpdateNumber, which then only removes the digits. The number
    // stays hidden until the landing or a new binding.
    _numberHidden = true;
    UpdateNumber();
    PlayAnimation("StartMove");
    QueueAnimation("Moving", true);
    _move.Kill();
    Handle<Object> c = &Container();
    // The four steps add up to 0.067 + 0.133 + 0.134 + 0.166 = 0.5 seconds, which is
    // kMovePrepareSeconds, so a change to one step needs an opposite change in another. Each Join
    // runs beside the Append before it and shares its length.
    _move = Sequence(&GetObject())
                .Append(ScaleTo(c, glm::vec2(1.1f, 0.9f), 0.067f).Ease(Ease::InSine))
                .Append(ScaleTo(c, glm::vec2(0.9f, 1.1f), 0.133f).Ease(Ease::OutSine))
                .Join(MoveTo(c, {0.0f, kHopHeight}, 0.133f).Ease(Ease::OutSine))
                .Append(ScaleTo(c, glm::vec2(1.1f, 0.9f), 0.134f).Ease(Ease::InOutSine))
                .Join(MoveTo(c, {0.0f, kHopDip}, 0.134f).Ease(Ease::InOutSine))
                .Append(ScaleTo(c, glm::vec2(1.0f, 1.0f), 0.166f).Ease(Ease::InOutSine))
                .Join(MoveTo(c, {0.0f, 0.0f}, 0.166f).Ease(Ease::InOutSine));
}

// Landing on a turning point: a squash across the way it came, then the new number.
void ElementYoYoNode::RunLand() {
    // The record already faces its next leg: the squash follows the way it flew, kept from the hop.
    const bool upDown = FliesUpOrDown(_flightDirection);
    // Vertical flights land wide and flat, the rest land narrow and tall, diagonals among them;
    // the second step overshoots the other way by half as much.
    const glm::vec2 first = upDown ? glm::vec2(1.1f, 0.9f) : glm::vec2(0.9f, 1.1f);
    const glm::vec2 second = upDown ? glm::vec2(0.95f, 1.05f) : glm::vec2(1.05f, 0.95f);
    // Both flags are cleared before the number is drawn, since ShownNumber would still answer -1
    // otherwise.
    _numberHidden = false;
    _collecting = false;
    UpdateNumber();
    UpdateSkin();
    PlayAnimation("EndMove");
    QueueAnimation("Idle_1", true);
    _move.Kill();
    Handle<Object> c = &Container();
    // The shares 0.25, 0.335 and 0.415 add up to 1, so the landing lasts kLandSeconds whatever its
    // value.
    _move = Sequence(&GetObject())
                .Append(ScaleTo(c, first, kLandSeconds * 0.25f).Ease(Ease::OutSine))
                .Append(ScaleTo(c, second, kLandSeconds * 0.335f).Ease(Ease::InOutSine))
                .Append(ScaleTo(c, glm::vec2(1.0f, 1.0f), kLandSeconds * 0.415f).Ease(Ease::InOutSine));
}

// The last leg: a small hop, then off the board the way it flew, fading.
void ElementYoYoNode::RunExit() {
    const auto* yoyo = dynamic_cast<const ElementYoYo*>(_elementData.get());
    // Here the direction comes from the record, not from the hop. Without a direction the offset
    // is zero and the yo-yo fades where it stands.
    const glm::vec2 offset = ExitOffset(yoyo ? yoyo->YoYoDirection() : TileDirection::None);
    _numberHidden = true;
    UpdateNumber();
    PlayAnimation("Disappear");
    _move.Kill();
    Handle<Object> c = &Container();
    // The exit takes 0.13 + 0.067 + 0.133 + 0.5 = 0.83 seconds. The fade spans the whole flight,
    // while the scale settles in its first 0.15 seconds.
    _move = Sequence(&GetObject())
                .AppendInterval(kExitWait)
                .Append(ScaleTo(c, glm::vec2(1.1f, 0.9f), 0.067f).Ease(Ease::InSine))
                .Append(ScaleTo(c, glm::vec2(0.9f, 1.1f), 0.133f).Ease(Ease::OutSine))
                .Append(MoveTo(c, offset, kExitSeconds).Ease(Ease::InOutSine))
                .Join(ScaleTo(c, glm::vec2(1.0f, 1.0f), 0.15f).Ease(Ease::InOutSine))
                .Join(FadeTo(c, 0.0f, kExitSeconds).Ease(Ease::InSine));
}

// Kite and clouds.

void ElementTravellerNode::InitElementNode() {
    _activated = false;
    ElementAnimatedNode::InitElementNode();
}

void ElementTravellerNode::Idle() {
    PlayAnimation(_activated ? "Idle_2" : "Idle_1", true);
}

void ElementTravellerNode::PlayClip(std::string_view clip) {
    // The three steps need a skeleton; without one even they go to the base class. Past this check
    // the last branch below can only be "Collect".
    if (!HasSkeleton() || (clip != "Activate" && clip != "Reset" && clip != "Collect")) {
        ElementAnimatedNode::PlayClip(clip);
        return;
    }
    if (clip == "Activate") {
        Activate();
    } else if (clip == "Reset") {
        ResetAnimation();
    } else {
        UpdateCollectSprite();
    }
}

void ElementTravellerNode::Activate() {
    // The clip is picked before the flag is set, so the first tug plays Activate_1 and later ones
    // Activate_2 until a reset. Both lead into Idle_2.
    PlayAnimation(_activated ? "Activate_2" : "Activate_1");
    _activated = true;
    QueueAnimation("Idle_2", true);
}

void ElementTravellerNode::ResetAnimation() {
    // Clearing the flag makes the next tug a first one again. "Collect" ends up here too, through
    // UpdateCollectSprite.
    _activated = false;
    PlayAnimation("Reset");
    QueueAnimation("Idle_1", true);
}

}  // namespace lb

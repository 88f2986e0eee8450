#include "puzzle/play/view/elements/kinds/MoverNodes.h"

#include <algorithm>
#include <string>

#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteImage.h"
#include "puzzle/model/elements/kinds/PathElements.h"
#include "puzzle/play/view/elements/ElementSprites.h"

namespace lb {

namespace {

const ElementViewRegistrar<ElementYoYoNode> kYoYoView(ElementType::YoYo);
const ElementViewRegistrar<ElementKiteNode> kKiteView(ElementType::Kite);
const ElementViewRegistrar<ElementCatHouseNode> kCatHouseView(ElementType::CatHouse);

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
constexpr float kSwayDegrees = 9.0f;
constexpr float kSwaySeconds = 0.35f;
constexpr float kCatHopHeight = 0.35f;
constexpr float kCatHopSeconds = 0.45f;

// Where a yo-yo leaves the board to, by the way it flies (positive y is up the screen).
glm::vec2 ExitOffset(TileDirection direction) {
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

void ElementYoYoNode::InitElementNode() {
    _move.Kill();
    _numberHidden = false;
    _flightDirection = TileDirection::None;
    ElementPictureNode::InitElementNode();
    Container().SetLocalPosition2D({0.0f, 0.0f});
    Container().SetLocalScale2D({1.0f, 1.0f});
    UpdateNumber();
}

void ElementYoYoNode::OnRecycle() {
    _move.Kill();
    ElementPictureNode::OnRecycle();
}

int ElementYoYoNode::ShownNumber() const {
    const auto* yoyo = dynamic_cast<const ElementYoYo*>(_elementData.get());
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
    std::string text = std::to_string(number);
    if (text.size() > static_cast<std::size_t>(kMaxDigits)) {
        text = std::string(kMaxDigits, '9');
    }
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
        ElementPictureNode::PlayClip(clip);
    }
}

// The hop before a flight: squash, spring up, dip and settle (the flight itself moves the view).
void ElementYoYoNode::RunHop() {
    if (const auto* yoyo = dynamic_cast<const ElementYoYo*>(_elementData.get())) {
        _flightDirection = yoyo->YoYoDirection();
    }
    _numberHidden = true;
    UpdateNumber();
    _move.Kill();
    Handle<Object> c = &Container();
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
    const glm::vec2 first = upDown ? glm::vec2(1.1f, 0.9f) : glm::vec2(0.9f, 1.1f);
    const glm::vec2 second = upDown ? glm::vec2(0.95f, 1.05f) : glm::vec2(1.05f, 0.95f);
    _numberHidden = false;
    UpdateElementSprite();
    UpdateNumber();
    _move.Kill();
    Handle<Object> c = &Container();
    _move = Sequence(&GetObject())
                .Append(ScaleTo(c, first, kLandSeconds * 0.25f).Ease(Ease::OutSine))
                .Append(ScaleTo(c, second, kLandSeconds * 0.335f).Ease(Ease::InOutSine))
                .Append(ScaleTo(c, glm::vec2(1.0f, 1.0f), kLandSeconds * 0.415f).Ease(Ease::InOutSine));
}

// The last leg: a small hop, then off the board the way it flew, fading.
void ElementYoYoNode::RunExit() {
    const auto* yoyo = dynamic_cast<const ElementYoYo*>(_elementData.get());
    const glm::vec2 offset = ExitOffset(yoyo ? yoyo->YoYoDirection() : TileDirection::None);
    _numberHidden = true;
    UpdateNumber();
    _move.Kill();
    Handle<Object> c = &Container();
    _move = Sequence(&GetObject())
                .AppendInterval(kExitWait)
                .Append(ScaleTo(c, glm::vec2(1.1f, 0.9f), 0.067f).Ease(Ease::InSine))
                .Append(ScaleTo(c, glm::vec2(0.9f, 1.1f), 0.133f).Ease(Ease::OutSine))
                .Append(MoveTo(c, offset, kExitSeconds).Ease(Ease::InOutSine))
                .Join(ScaleTo(c, glm::vec2(1.0f, 1.0f), 0.15f).Ease(Ease::InOutSine))
                .Join(FadeTo(c, 0.0f, kExitSeconds).Ease(Ease::InSine));
}

// Kite.

void ElementKiteNode::InitElementNode() {
    _sway.Kill();
    ElementPictureNode::InitElementNode();
    Container().SetRotation(0.0f);
}

void ElementKiteNode::OnRecycle() {
    _sway.Kill();
    ElementPictureNode::OnRecycle();
}

// Hit, it sways in the wind until it has flown its steps.
void ElementKiteNode::PlayClip(std::string_view clip) {
    if (clip == "Activate") {
        ElementPictureNode::PlayClip(clip);
        if (!_sway.IsActive()) {
            Handle<Object> c = &Container();
            c->SetRotation(-kSwayDegrees);
            _sway = RotateTo(c, kSwayDegrees, kSwaySeconds).Ease(Ease::InOutSine).Loops(-1, LoopType::Yoyo);
        }
    } else if (clip == "Reset") {
        _sway.Kill();
        Container().SetRotation(0.0f);
    } else {
        ElementPictureNode::PlayClip(clip);
    }
}

// Cat house.

void ElementCatHouseNode::PlayClip(std::string_view clip) {
    if (clip != "CatShow") {
        ElementPictureNode::PlayClip(clip);
        return;
    }
    // The jumping cat lands on the roof: the house shows it with a hop.
    UpdateElementSprite();
    Handle<Object> c = &Container();
    Sequence(&GetObject())
        .Append(MoveTo(c, {0.0f, kCatHopHeight}, kCatHopSeconds * 0.4f).Ease(Ease::OutSine))
        .Join(ScaleTo(c, glm::vec2(0.92f, 1.1f), kCatHopSeconds * 0.4f).Ease(Ease::OutSine))
        .Append(MoveTo(c, {0.0f, 0.0f}, kCatHopSeconds * 0.35f).Ease(Ease::InSine))
        .Join(ScaleTo(c, glm::vec2(1.1f, 0.92f), kCatHopSeconds * 0.35f).Ease(Ease::InSine))
        .Append(ScaleTo(c, glm::vec2(1.0f, 1.0f), kCatHopSeconds * 0.25f).Ease(Ease::OutBack));
}

}  // namespace lb

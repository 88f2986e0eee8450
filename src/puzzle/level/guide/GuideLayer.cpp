/*
 * Puts up the shade, holes, text box, hand, arrow and skip button that tutorial steps use, and
 * keeps the one reference to the guide atlas that they draw from. Init() looks the widgets up once
 * and keeps handles; the later calls test the handle and do nothing when the widget is absent. A
 * step usually cuts holes or lifts a control, and ClearMask() undoes both. EndGuide() closes the
 * tutorial once, telling the listeners before it gives the atlas back.
 */
#include "puzzle/level/guide/GuideLayer.h"

#include "engine/assets/Assets.h"
#include "engine/core/Diagnostics.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteImage.h"
#include "framework/ui/VTButton.h"
#include "framework/ui/VTDeviceUtil.h"
#include "puzzle/level/hud/LevelUi.h"

namespace lb {

// True means a reference was taken, and each true answer has to be matched by one Unload(). With
// no asset system or no such atlas it answers false and nothing is owed.
bool GuideLayer::PreloadAtlas(const char* atlas) {
    return Assets::HasInstance() && Assets::Instance().Exists(atlas) && Assets::Instance().Atlases().Load(atlas);
}

Object* GuideLayer::BuildTemplate(const char* name, Object* parent, bool& atlasLoaded) {
    atlasLoaded = PreloadAtlas(kAtlas);
    Object* built = level_ui::Build(kAddress, parent);
    if (!built) {
        if (atlasLoaded) {
            Assets::Instance().Atlases().Unload(kAtlas);
        }
        // The reference has been returned, so the caller must not adopt it and unload it a second
        // time.
        atlasLoaded = false;
        return nullptr;
    }
    built->SetName(name);
    return built;
}

GuideLayer* GuideLayer::Create(Object* parent) {
    GuideLayer* layer = BuildLayer<GuideLayer>("GuideLayer", parent);
    if (layer) {
        layer->Init();
    }
    return layer;
}

void GuideLayer::Init() {
    Object& root = GetObject();
    root.EnsureRect();
    // The height is fixed at 1080 units; the width follows the device.
    root.SetSizeDelta({VTDeviceUtil::GetFitWinWidth(), 1080.0f});
    _maskLayer = Handle<VTNode>(level_ui::Find<VTNode>(root, "MaskLayer"));
    _shadow = Handle<VTImage>(level_ui::Find<VTImage>(root, "MaskLayer/Shadow"));
    _topUIPanel = Handle<VTNode>(level_ui::Find<VTNode>(root, "TopUI"));
    _skipButton = Handle<VTButton>(level_ui::Find<VTButton>(root, "TopUI/SkipButton"));
    if (VTButton* skip = _skipButton.Get()) {
        // Moves the button in from its anchor by half its width, the margin and the screen's safe
        // edge: a width of 120 and an edge of 40 give x = -60 - 50 - 40 = -150.
        skip->SetAnchoredPositionX(-(skip->Width() * 0.5f) - kSkipMargin - VTDeviceUtil::GetSafeHorizontalEdge());
        skip->SetActive(false);
    }
    _container = Handle<VTNode>(level_ui::Find<VTNode>(root, "Container"));
    if (VTNode* container = _container.Get()) {
        _guideContent = Handle<GuideContent>(GuideContent::Create(&container->GetObject()));
        if (GuideContent* content = _guideContent.Get()) {
            // First among its siblings, so the hand and the arrow are drawn over the text box.
            content->GetObject().SetAsFirstSibling();
            content->HiddenAction(false);
        }
        _guideHand = Handle<GuideHand>(level_ui::Find<GuideHand>(container->GetObject(), "GuideHand"));
        _guideArrow = Handle<GuideArrow>(level_ui::Find<GuideArrow>(container->GetObject(), "GuideArrow"));
    }
    if (_guideHand) {
        _guideHand->SetActive(false);
    }
    if (_guideArrow) {
        _guideArrow->SetActive(false);
    }
    // Does nothing when BuildLayer() has already handed over the atlas reference; otherwise it
    // takes one here.
    LoadResources();
}

// EndGuide() is virtual, so a subclass's own ending runs here too.
void GuideLayer::GiveUp(const char* reason) {
    Diagnostics::Log(LogLevel::Info, reason);
    EndGuide();
}

void GuideLayer::EndGuide() {
    if (_ended) {
        return;
    }
    // Set before the event, so a listener that calls EndGuide() again returns at once instead of
    // raising it twice.
    _ended = true;
    OnDidEndGuide.Raise();
    UnloadResources();
}

void GuideLayer::LoadResources() {
    if (_resourcesLoaded || !Assets::HasInstance()) {
        return;
    }
    _resourcesLoaded = PreloadAtlas(kAtlas);
}

void GuideLayer::UnloadResources() {
    if (!_resourcesLoaded) {
        return;
    }
    // Cleared first, so a repeated call cannot give back a reference the layer no longer has.
    _resourcesLoaded = false;
    if (Assets::HasInstance()) {
        Assets::Instance().Atlases().Unload(kAtlas);
    }
}

// The hole must already be a child of the shade: this changes its order among its siblings but not
// its parent. Its picture stops catching touches, since it is there to cut the shade.
void GuideLayer::AddMask(Object& hole) {
    hole.SetName("Mask");
    if (auto* image = hole.Get<SpriteImage>()) {
        image->SetRaycastTarget(false);
    }
    hole.Add<ShadeHole>();
    hole.SetAsFirstSibling();
    _masks.emplace_back(&hole);
}

// The rectangle is taken in the shade's local space, not in screen or container units.
Object* GuideLayer::AddMaskRectAt(const GuideRect& rect) {
    if (!_shadow) {
        return nullptr;
    }
    VTImage& hole = VTImage::Create("Mask", &_shadow->GetObject());
    hole.Image();  // a plain quad: without a graphic the hole would cut nothing
    hole.GetObject().SetSizeDelta({rect.Width, rect.Height});
    hole.GetObject().SetLocalPosition2D({rect.X, rect.Y});
    AddMask(hole.GetObject());
    return &hole.GetObject();
}

void GuideLayer::ClearMask() {
    for (const Handle<Object>& mask : _masks) {
        if (Object* object = mask.Get()) {
            object->Destroy();
            // Gone from the drawing at once, though the object itself goes at the end of the frame.
            object->SetActive(false);
        }
    }
    _masks.clear();
    // A lifted control goes back together with the holes, so a step that needs both clears first
    // and lifts afterwards.
    PutBackControl();
}

// One control is lifted at a time.
void GuideLayer::LiftControl(Object& control) {
    if (!_container) {
        return;
    }
    // Must run before the parent is noted. If the same control is lifted twice, it is first
    // returned to its own parent; otherwise the container would be recorded as the place to go
    // back to.
    PutBackControl();
    _liftedParent = Handle<Object>(control.Parent());
    // Read before SetParent(), which changes the control's place among siblings.
    _liftedIndex = control.SiblingIndex();
    _lifted = Handle<Object>(&control);
    control.SetParent(&_container->GetObject(), true);
    control.SetAsLastSibling();
    if (_guideArrow) {
        _guideArrow->GetObject().SetAsLastSibling();
    }
}

void GuideLayer::PutBackControl() {
    // If either the control or its old parent is gone there is nothing to restore, and the record
    // is simply dropped.
    if (_lifted && _liftedParent) {
        _lifted->SetParent(_liftedParent.Get(), true);
        // The index counts among the old parent's children, so it is set after the control is back
        // under that parent.
        _lifted->SetSiblingIndex(_liftedIndex);
    }
    _lifted = Handle<Object>();
    _liftedParent = Handle<Object>();
}

// Goes through world space, so the control may stand under a different parent. Without a container
// the answer is zero.
glm::vec2 GuideLayer::InContainer(const Object& control) const {
    return _container ? _container->GetObject().WorldToLocal(control.WorldPosition()) : glm::vec2(0.0f);
}

void GuideLayer::PointArrowAt(const Object& control, glm::vec2 offset) {
    if (_container) {
        // Rotation 0 makes the arrow bob up and down along the y axis.
        ShowArrow(InContainer(control) + offset, 0.0f);
    }
}

float GuideLayer::ShadowOpacity() const {
    return _shadow ? _shadow->GetOpacityGroup().Alpha() : 0.0f;
}

void GuideLayer::ShowShadowLayer(bool animated) {
    if (!_shadow) {
        return;
    }
    // A fade still running in the other direction would go on writing the opacity over the new
    // value.
    _shadowFade.Kill();
    OpacityGroup& group = _shadow->GetOpacityGroup();
    if (!animated) {
        group.SetAlpha(kShadowOpacity);
        return;
    }
    // An animated show starts from clear even if the shade is already up, so calling it on a
    // visible shade makes it blink.
    group.SetAlpha(0.0f);
    _shadowFade = FadeTo(Handle<Object>(&_shadow->GetObject()), kShadowOpacity, kShadowFadeSeconds).Ease(Ease::Linear);
}

void GuideLayer::HiddenShadowLayer(bool animated) {
    if (!_shadow) {
        return;
    }
    _shadowFade.Kill();
    OpacityGroup& group = _shadow->GetOpacityGroup();
    if (!animated) {
        group.SetAlpha(0.0f);
        return;
    }
    // Starts from full shade whatever the opacity was: an animated hide of a shade that is already
    // clear would flash it up first. Only the opacity changes; the node stays active.
    group.SetAlpha(kShadowOpacity);
    _shadowFade = FadeTo(Handle<Object>(&_shadow->GetObject()), 0.0f, kShadowFadeSeconds).Ease(Ease::Linear);
}

void GuideLayer::ShowGuideContent(bool animated) {
    if (GuideContent* content = _guideContent.Get()) {
        content->ShowAction(animated);
    }
}

void GuideLayer::HiddenGuideContent(bool animated) {
    if (GuideContent* content = _guideContent.Get()) {
        content->HiddenAction(animated);
    }
}

void GuideLayer::UpdateGuideContent(std::string_view key, bool animated) {
    if (GuideContent* content = _guideContent.Get()) {
        content->UpdateContent(key, animated, LocalizedFileTag::Guide);
    }
}

void GuideLayer::UpdateGuideContent(std::string_view key, glm::vec2 position, bool animated) {
    if (GuideContent* content = _guideContent.Get()) {
        // The position is local to the container, and the box jumps there before the new text is
        // set.
        content->GetObject().SetLocalPosition2D(position);
    }
    UpdateGuideContent(key, animated);
}

void GuideLayer::UpdateGuideContentRole(GuideContent::GuideRole role) {
    if (GuideContent* content = _guideContent.Get()) {
        content->UpdateGuideRole(role);
    }
}

void GuideLayer::ShowHandMove(glm::vec2 from, glm::vec2 to) {
    if (GuideHand* hand = _guideHand.Get()) {
        hand->ShowHandMove(from, to);
    }
}

void GuideLayer::ShowHandClick(glm::vec2 position) {
    if (GuideHand* hand = _guideHand.Get()) {
        hand->ShowHandClick(position);
    }
}

void GuideLayer::ShowHandDoubleClick(glm::vec2 position) {
    if (GuideHand* hand = _guideHand.Get()) {
        hand->ShowHandDoubleClick(position);
    }
}

void GuideLayer::HiddenHand() {
    if (GuideHand* hand = _guideHand.Get()) {
        hand->HiddenHand();
    }
}

void GuideLayer::ShowArrow(glm::vec2 position, float rotation) {
    if (GuideArrow* arrow = _guideArrow.Get()) {
        arrow->ShowAction(position, rotation);
    }
}

void GuideLayer::HiddenArrow() {
    if (GuideArrow* arrow = _guideArrow.Get()) {
        arrow->HiddenAction();
    }
}

void GuideLayer::SetSkipButtonShow(bool show) {
    if (VTButton* skip = _skipButton.Get()) {
        skip->SetActive(show);
    }
}

bool GuideLayer::IsSkipButtonShown() const {
    return _skipButton && _skipButton->GetObject().ActiveSelf();
}

}  // namespace lb

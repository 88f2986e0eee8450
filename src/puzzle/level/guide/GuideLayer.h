#pragma once
// The base of every tutorial layer: a full-screen shade with holes where the player is to look, a text box,
// a pointing hand, a bobbing arrow and a skip button. It shows and hides these; its subclasses decide the
// steps and which touches get through.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "framework/assets/AddressableRes.h"
#include "framework/ui/VTNode.h"
#include "puzzle/level/guide/GuideWidgets.h"
#include "puzzle/model/level/GuideCfg.h"

namespace lb {

class VTButton;

class GuideLayer : public VTNode {
  public:
    static constexpr const char* kAddress = AddressableRes::CommonPrefab_GuideLayer;
    static constexpr const char* kAtlas = AddressableRes::CommonSpriteAtlas_Guide;
    static constexpr float kShadowOpacity = 0.7f;
    static constexpr float kShadowFadeSeconds = 0.5f;
    static constexpr float kSkipMargin = 50.0f;

    static GuideLayer* Create(Object* parent);

    virtual void Init();
    virtual void StartGuide() {}
    // Tells the listeners once; the listener destroys the layer.
    virtual void EndGuide();
    virtual void LoadResources();
    virtual void UnloadResources();
    virtual void ClearMask();

    // The control raised above the shade, or none.
    Object* LiftedControl() const { return _lifted.Get(); }

    // The hole, or none without a shade.
    Object* AddMaskRectAt(const GuideRect& rect);
    void ShowShadowLayer(bool animated);
    void HiddenShadowLayer(bool animated);
    void ShowGuideContent(bool animated);
    void HiddenGuideContent(bool animated);
    void UpdateGuideContent(std::string_view key, bool animated);
    void UpdateGuideContent(std::string_view key, glm::vec2 position, bool animated);
    void UpdateGuideContentRole(GuideContent::GuideRole role);
    void ShowHandMove(glm::vec2 from, glm::vec2 to);
    void ShowHandClick(glm::vec2 position);
    void ShowHandDoubleClick(glm::vec2 position);
    void HiddenHand();
    void ShowArrow(glm::vec2 position, float rotation);
    void HiddenArrow();
    void SetSkipButtonShow(bool show);

    bool IsEnded() const { return _ended; }
    std::size_t MaskCount() const { return _masks.size(); }
    const std::vector<Handle<Object>>& Masks() const { return _masks; }
    float ShadowOpacity() const;
    GuideContent* GetGuideContent() const { return _guideContent.Get(); }
    GuideHand* GetGuideHand() const { return _guideHand.Get(); }
    GuideArrow* GetGuideArrow() const { return _guideArrow.Get(); }
    VTButton* GetSkipButton() const { return _skipButton.Get(); }
    bool IsSkipButtonShown() const;

    Event<const Touch&> OnDidTouchBegan;
    Event<const Touch&> OnDidTouchMoved;
    Event<const Touch&> OnDidTouchEnded;
    Event<> OnDidEndGuide;

  protected:
    // Loads the guide atlas before the template is built (its sprites are looked up then); the layer
    // built after it takes over that reference.
    static bool PreloadAtlas(const char* atlas);
    void AdoptGuideAtlas(bool loaded) { _resourcesLoaded = loaded; }
    // Builds the guide template under `parent` as a `Layer` named `name`, which takes over the guide atlas
    // loaded for it; none, holding nothing, when the template does not build. The caller inits the layer.
    template <class Layer>
    static Layer* BuildLayer(const char* name, Object* parent) {
        bool loaded = false;
        Object* built = BuildTemplate(name, parent, loaded);
        if (built == nullptr) {
            return nullptr;
        }
        Layer& layer = built->Add<Layer>();
        static_cast<GuideLayer&>(layer).AdoptGuideAtlas(loaded);
        return &layer;
    }
    // Ends the tutorial when what a step points at is not there, saying why in the log.
    void GiveUp(const char* reason);
    // Puts a hole object under the shade, drawn first, and keeps it in the list.
    void AddMask(Object& hole);
    // Raises a control above the shade, keeping its place on screen, under the arrow; ClearMask puts it back
    // where it was among its own siblings.
    void LiftControl(Object& control);
    void PutBackControl();
    // The arrow `offset` container units from where the control stands.
    void PointArrowAt(const Object& control, glm::vec2 offset);
    glm::vec2 InContainer(const Object& control) const;

    Handle<VTNode> _maskLayer;
    Handle<VTImage> _shadow;
    Handle<VTNode> _container;
    Handle<VTNode> _topUIPanel;
    Handle<GuideContent> _guideContent;
    Handle<VTButton> _skipButton;
    Handle<GuideHand> _guideHand;
    Handle<GuideArrow> _guideArrow;
    std::vector<Handle<Object>> _masks;
    TweenRef _shadowFade;
    Handle<Object> _lifted;
    Handle<Object> _liftedParent;
    int _liftedIndex = 0;
    bool _resourcesLoaded = false;
    bool _ended = false;

  private:
    // The template built and named, with the guide atlas loaded for it (`atlasLoaded`); none when it does not
    // build, and then the atlas is given back.
    static Object* BuildTemplate(const char* name, Object* parent, bool& atlasLoaded);
};

}  // namespace lb

#pragma once
// The pieces every tutorial shows: the text box with the speaking character, the pointing hand and the
// bobbing arrow. Each runs at most one animation of its own and stops it when hidden or destroyed.
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/tween/Tween.h"
#include "framework/assets/AddressableRes.h"
#include "framework/localization/LocalizedConstant.h"
#include "framework/ui/VTImage.h"
#include "framework/ui/VTNode.h"

namespace lb {

class GuideContent : public VTNode {
  public:
    enum class GuideRole : int { None = 0, Common = 1, OneShot = 2, Merge = 3 };

    static constexpr const char* kAddress = AddressableRes::CommonPrefab_GuideContent;
    static constexpr const char* kArabicAddress = AddressableRes::CommonPrefab_GuideContentArabic;
    static constexpr const char* kOneShotAddress = AddressableRes::CommonPrefab_OneShotGuideContent;
    static constexpr const char* kOneShotArabicAddress = AddressableRes::CommonPrefab_OneShotGuideContentArabic;
    static constexpr const char* kHighLightColor = "#0ac400ff";
    static constexpr float kPrintSeconds = 1.0f;
    static constexpr float kFadeSeconds = 0.4f;

    static GuideContent* Create(Object* parent = nullptr);
    static GuideContent* CreateOneShot(Object* parent = nullptr);
    static const char* RoleSprite(GuideRole role);

    void Init();
    void UpdateGuideRole(GuideRole role);
    void UpdateContent(std::string_view contentKey, bool animated, LocalizedFileTag tag);
    bool TextPrinting() const { return _textPrintAction.IsActive(); }
    void StopTextPrinting();
    void ShowAction(bool animated);
    void HiddenAction(bool animated);
    const std::string& ContentKey() const { return _contentKey; }
    const std::string& Content() const { return _content; }
    void OnDestroy() override;

  private:
    static GuideContent* Build(const char* address, Object* parent);
    void SetVisibleCharacters(int count);

    std::string _contentKey;
    std::string _content;
    LocalizedFileTag _currentTag = LocalizedFileTag::None;
    Handle<VTText> _contentText;
    Handle<VTImage> _guideRole;
    TweenRef _textPrintAction;
    float _printed = 0.0f;
};

class GuideHand : public VTImage {
  public:
    static constexpr const char* kAddress = AddressableRes::CommonPrefab_GuideHand;
    static constexpr glm::vec2 kOffset{25.0f, -40.0f};

    static GuideHand* Create(Object* parent = nullptr);
    void Init() {}
    void ShowHandMove(glm::vec2 fromPosition, glm::vec2 toPosition);
    void ShowHandClick(glm::vec2 position);
    void ShowHandDoubleClick(glm::vec2 position);
    void HiddenHand();
    bool IsAnimating() const { return _handSequence.IsActive(); }
    void OnDestroy() override;

  private:
    void Begin(glm::vec2 target);

    TweenRef _handSequence;
};

class GuideArrow : public VTNode {
  public:
    static constexpr const char* kAddress = AddressableRes::CommonPrefab_GuideArrow;

    static GuideArrow* Create(Object* parent = nullptr);
    void Init() {}
    void ShowAction(glm::vec2 targetPos, float rotation);
    void HiddenAction();
    void StopAllActions() override;
    float Amplitude() const { return _amplitude; }
    void SetAmplitude(float amplitude) { _amplitude = amplitude; }
    float Time() const { return _time; }
    void SetTime(float seconds) { _time = seconds; }

  private:
    TweenRef _arrowSequence;
    float _amplitude = 15.0f;
    float _time = 0.75f;
};

}  // namespace lb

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
    static constexpr float kColumnPadding = 24.0f;
    static constexpr float kColumnSide = 28.0f;
    // The words' size in a column: larger as the column is wider, between the design's floor and 36.
    static constexpr float kColumnTextMin = 30.0f;
    static constexpr float kColumnTextMax = 36.0f;
    static constexpr float kColumnTextPerWidth = 0.075f;
    static constexpr float kColumnRoleInset = 12.0f;    // how far the speaker's picture leans out past the side
    static constexpr float kColumnRoleOverlap = 28.0f;  // how far it stands down into the bubble

    static GuideContent* Create(Object* parent = nullptr);
    static GuideContent* CreateOneShot(Object* parent = nullptr);
    static const char* RoleSprite(GuideRole role);

    void Init();
    void UpdateGuideRole(GuideRole role);
    void UpdateContent(std::string_view contentKey, bool animated, LocalizedFileTag tag);
    // Shows `text` under the key, as a text of the key's file would be shown.
    void UpdateContentText(std::string_view contentKey, std::string text, bool animated, LocalizedFileTag tag);
    bool TextPrinting() const { return _textPrintAction.IsActive(); }
    void StopTextPrinting();
    void ShowAction(bool animated);
    void HiddenAction(bool animated);
    const std::string& ContentKey() const { return _contentKey; }
    const std::string& Content() const { return _content; }
    // Beside a board that leaves no room under it: a column `width` wide whose bubble takes the lines its words
    // wrap to, the speaker standing on its top corner at the reading side. `StandAsBubble` brings back the
    // template's low bubble.
    void StandAsColumn(float width);
    void StandAsBubble();
    bool IsColumn() const { return _column; }
    void OnDestroy() override;

  private:
    static GuideContent* Build(const char* address, Object* parent);
    void SetVisibleCharacters(int count);

    // The template's low bubble, kept to stand as it again.
    struct BubbleShape {
        glm::vec2 size{0.0f};
        glm::vec2 textMin{0.0f};
        glm::vec2 textMax{0.0f};
        glm::vec2 roleAnchor{0.0f};
        glm::vec2 rolePosition{0.0f};
        float textSize = 0.0f;
    };
    BubbleShape _bubble;
    bool _column = false;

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

#pragma once
// The piggy bank's screens: the piggy's own popup with its bar, discount and buy button (PBMainAlert, with its
// button PBMainButton and the tip PBBuyTip), the popup that breaks a bought piggy and pays its coins
// (PBRewardAlert), the short popup after a won level that drops the level's coins into it (PBSaveCoinsAlert),
// and its button in the lobby's right column (PiggyBankButton).

#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "events/challenges/offers/lobby/OfferPurchaseAlert.h"
#include "framework/assets/AddressableRes.h"
#include "framework/pools/PrefabFile.h"
#include "framework/ui/HelpAlert.h"
#include "framework/ui/VTButton.h"
#include "lobby/MainButtons.h"

namespace lb {

class DiscountNode;
class Skeleton;
class Slider;
class VTText;
class World;
namespace events {
class PiggyBankData;
enum class PiggyBankState;
}  // namespace events

// The bar's fill for `coins` saved: the minimum sits in the middle, the capacity at the end. A row whose
// capacity is not above its minimum (or whose minimum is 0) fills by what it can, never past the ends.
float PiggyProgress(int coins, int minCoins, int maxCoins);

class PBMainButton final : public VTButton {
  public:
    void Init();
    void UpdatePrice(const std::string& text);
    void SetPurchasable();
    void SetUnpurchasable();
    void SetIsNewPig();
    bool IsPriceShown() const;
    bool IsOkShown() const;

  private:
    // The green look or the dimmed one, and which of the three texts shows.
    void Show(bool enabled, bool ok, bool price, bool disabledPrice);
    Handle<Object> _okLabel;
    Handle<VTText> _priceLabel;
    Handle<VTText> _priceLabelDisable;
    Handle<Object> _image;
    Handle<Object> _disabledImage;
};

class PBBuyTip final : public VTNode {
  public:
    void Init(int minCoins);
    void ShowAction();
    void HiddenAction();
    bool IsShown() const { return _shown; }

  private:
    bool _shown = false;
};

class PBMainAlert final : public OfferPurchaseAlert {
  public:
    static constexpr const char* kAddress = AlertPrefabAddress(AlertType::PBMainAlert);
    static constexpr const char* kAtlas = AddressableRes::SpriteAtlas_PBMainAlert;

    static PBMainAlert* Create(events::PiggyBankState state);
    static PBMainAlert* Create(World& world, events::PiggyBankState state);

    void BuyAction();
    void HelpButtonAction();
    void ShowTipAction();
    void OnAlertClickedInside() override;
    void LoadResources() override;

    events::PiggyBankState State() const { return _state; }
    float Progress() const;
    PBMainButton* MainButton() const { return _mainButton.Get(); }
    PBBuyTip* BuyTip() const { return _buyTip.Get(); }
    const IAPProductPtr& Product() const { return _product; }

  protected:
    void HandlePricesCompleted() override;

  private:
    void Init(events::PiggyBankState state);

    events::PiggyBankState _state{};
    IAPProductPtr _product;
    Handle<Slider> _bar;
    Handle<PBMainButton> _mainButton;
    Handle<PBBuyTip> _buyTip;
};

class PBRewardAlert final : public VTAlertBase {
  public:
    static constexpr const char* kAddress = AddressableRes::AlertPrefab_PBReward;
    static constexpr const char* kAtlas = AddressableRes::SpriteAtlas_PBMainAlert;
    static constexpr float kShadow = 0.9f;
    static constexpr float kTitleAt = 2.05f;
    static constexpr float kCoinsAt = 2.167f;
    // The show's steps, each after the one before: its sound, the breaking sound, then the tap accepted (2.567 s
    // from the start).
    static constexpr float kShowSound = 0.1f;
    static constexpr float kOpenSound = 1.2f;
    static constexpr float kShownAfterOpen = 1.267f;
    static constexpr float kShownAt = kShowSound + kOpenSound + kShownAfterOpen;
    static constexpr float kDismissSeconds = 0.35f;

    static PBRewardAlert* Create();
    static PBRewardAlert* Create(World& world);

    float AlertShadowOpacity() const override { return kShadow; }
    void LoadResources() override;
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;
    void OnAlertClicked() override;

    // The coins paid, where they leave from and the popup's scale; raised once, by the tap that pays them.
    Event<const RewardPtr&, glm::vec2, float> OnCollectCoinAction;
    int ShownCoins() const { return _coins; }

  private:
    void Init();

    int _coins = 0;
    bool _paid = false;
    Handle<Skeleton> _piggyBankAnimation;
    Handle<Object> _shine;
    Handle<Object> _title;
    Handle<Object> _tapToContinue;
    Handle<Object> _coinsCount;
};

class PBSaveCoinsAlert final : public VTAlertBase {
  public:
    static constexpr const char* kAddress = AlertPrefabAddress(AlertType::PBSaveCoins);
    static constexpr const char* kAtlas = AddressableRes::SpriteAtlas_PBMainAlert;
    static constexpr float kCountSeconds = 0.7f;
    static constexpr float kCloseAt = 1.0f;

    // Puts the level's coins times the piggy's factor into it (saved at once) and shows them going in.
    static PBSaveCoinsAlert* Create(World& world, int coins);
    // Whether a won level of this kind saves into the piggy: a main or one-shot level that is no coins level,
    // while a piggy runs unbought and not full.
    static bool IsDue(int levelType, bool coinsLevel);

    void LoadResources() override;
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;

    int AddCoins() const { return _addCoins; }
    int CoinsBefore() const { return _coinsBefore; }

  private:
    void Init(int coins);

    int _addCoins = 0;
    int _coinsBefore = 0;
    int _coinsAfter = 0;
    Handle<Skeleton> _piggyBankAnimation;
    Handle<Object> _shine;
    Handle<Object> _bubble;
    Handle<VTText> _count;
    Handle<Object> _addLabel;
};

class PBHelpAlert final : public HelpAlert {
  public:
    static constexpr const char* kAddress = AddressableRes::AlertPrefab_PBHelp;
    static constexpr float kShadow = 0.9f;
    // Four tips and four arrows take longer to come in than the base's three: input waits for the last arrow.
    static constexpr float kShowSeconds = 1.65f;
    static constexpr float kTapToContinueAt = 1.0f;
    static constexpr float kLastArrowAt = 1.05f;

    static PBHelpAlert* Create();
    static PBHelpAlert* Create(World& world);
    void Init() override;
    float AlertShadowOpacity() const override { return kShadow; }
    // The tips one after another with the arrows between them, the last arrow leading back to the first tip.
    void PlayShowAnimation(AlertAnimation animation) override;

  private:
    Handle<VTLocalizedText> _tipTitle4;
    Handle<Object> _tipNode4;
    Handle<Object> _arrow3;
    Handle<Object> _arrow4;
};

class PiggyBankButton final : public MainButtonBase {
  public:
    static constexpr const char* kAddress = AddressableRes::Prefab_PiggyBankButton;
    static PiggyBankButton* Create(World& world);
    void Init() override;
    bool IsBubbleShown() const;
    bool IsFullShown() const;
    std::string CoinsText() const;

  private:
    Handle<Object> _coinsBubble;
    Handle<VTText> _coinsLabel;
    Handle<Object> _fullText;
};

}  // namespace lb

/*
 * Launches a staggered burst of coin images and tells the caller how long the burst lasts. Each
 * coin gets its own real-time sequence that waits, shows it, moves and scales it, hides it and
 * destroys it.
 */
#include "economy/views/CoinFlight.h"

#include <string>

#include "engine/scene/Object.h"
#include "framework/animation/AnimationPools.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/VTImage.h"

namespace lb::coin_flight {

// One segment bent by two control points: from (0, 0) to (100, 200) they are (70, 0) and (100,
// 140).
std::vector<PathSegment> Path(glm::vec2 s, glm::vec2 t) {
    return {{t, {s.x + kTurn * (t.x - s.x), s.y}, {t.x, s.y + kTurn * (t.y - s.y)}}};
}

float Fly(const Tracked* owner, Object& parent, glm::vec2 from, glm::vec2 to, float startScale, float endScale,
          std::string_view sprite) {
    AnimationCurvePools* curves = AnimationCurvePools::Instance();
    CurvePtr curve = curves ? curves->CollectRewardCurve : nullptr;
    SoundManager::PlayEffect(SoundEffect::CoinsFly);
    for (int i = 0; i < kCoins; ++i) {
        VTImage& coin = VTImage::CreateWithAtlasName(std::string(sprite), "FlyingCoin", &parent);
        Object& o = coin.GetObject();
        o.SetSizeDelta(glm::vec2(kCoinSize));
        o.SetWorldPosition(from);
        o.SetLocalScale2D(glm::vec2(startScale));
        o.SetActive(false);
        // The steps hold a handle and test it, because the coin can be destroyed with its parent
        // in mid-flight.
        Handle<Object> h(&o);
        TweenBuilder path = PathTo(h, Path(from, to), kSeconds, true);
        path = curve ? path.Ease(curve) : path.Ease(Ease::InOutSine);
        Sequence(owner)
            .AppendInterval(static_cast<float>(i) * kStagger)
            .Then([h] {
                if (h) {
                    h->SetActive(true);
                }
            })
            .Append(path)
            .Join(ScaleTo(h, endScale, kSeconds).Ease(Ease::InOutSine))
            .Then([h] {
                SoundManager::PlayEffect(SoundEffect::Coins, false, true);
                if (h) {
                    h->SetActive(false);
                }
            })
            .AppendInterval(kLinger)
            .Then([h] {
                if (h) {
                    h->Destroy();
                }
            })
            .RealTime();
    }
    // The last coin starts after 4 * 0.05 s and flies 0.5 s, so this is 0.7 s. The linger before
    // destruction is left out, as the coin is already hidden then.
    return static_cast<float>(kCoins - 1) * kStagger + kSeconds;
}

}  // namespace lb::coin_flight

/*
 * Fills the album's rows from the event record and plays what happens to them while the album is
 * open. A collector picks its set by index, hands each slot its sticker id, shown count and
 * unlocked flag, lays the row out and dresses the box. From then on slots and boxes keep their own
 * state, and callers change it: UpdateCount brings won copies in, Use takes one away, Unlock and
 * Collected move the box between lit and veiled. Child parts are looked up once in Bind, which has
 * to come before anything touches them; a part the template lacks stays an empty handle and is
 * stepped over.
 */
#include "events/sticker/lobby/SEAlbumRows.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/config/DataConfig.h"
#include "economy/views/SpriteInPlace.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "events/EventConfigs.h"
#include "events/sticker/StickerEventCfg.h"
#include "events/sticker/StickerEventData.h"
#include "framework/animation/AnimationExtensions.h"
#include "framework/animation/AnimationPools.h"
#include "framework/core/VTScheduler.h"
#include "framework/labels/VTLabel.h"
#include "framework/localization/VTLocalizedNodes.h"
#include "framework/skeleton/VTSkeleton.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/VTRawImageWebp.h"

namespace lb {
namespace {

constexpr float kWobble1 = 6.0f;
constexpr float kWobble2 = -5.0f;
constexpr float kWobbleSeconds1 = 0.134f;
constexpr float kWobbleSeconds2 = 0.166f;
constexpr float kWobbleSeconds3 = 0.1f;

// Gives an empty handle both when nothing stands at the path and when the object there has no T,
// so callers need a single test.
template <class T>
Handle<T> Part(Object& root, std::string_view path) {
    Object* found = root.Find(path);
    return Handle<T>(found ? found->Get<T>() : nullptr);
}

// Null when the curve pools have no instance; ShowInAlert then leaves its fades on their default
// ease.
CurvePtr ShowOpacityCurve() {
    AnimationCurvePools* curves = AnimationCurvePools::Instance();
    return curves ? curves->AlertShowOpacity : nullptr;
}

}  // namespace

std::string SESticker::PictureAddress(int stickerID, int form) {
    return fmt::format("Webp/StickerSeries1/{}_{}.bytes", stickerID, form);
}

// The lock is tested first, so a locked sticker shows form 2 whatever its count. Unlocked, 3
// copies give 1 and 0 copies give 0.
int SESticker::FormOf(int count, bool isUnlocked) {
    return !isUnlocked ? 2 : count <= 0 ? 0 : 1;
}

std::vector<std::string> SESticker::AlbumPictures(const events::StickerEventData& data) {
    DataConfig* config = DataConfig::Instance();
    const events::StickerEventCfg* series =
        config ? config->GetEventConfigs().GetStickerEventCfg(data.EventID()) : nullptr;
    std::vector<std::string> pictures;
    if (!series) {
        return pictures;
    }
    // Drops ids outside 1 to kStickerCount and addresses already listed. With 13 stickers in 3
    // forms the list cannot pass 39 entries, so a linear search is enough.
    const auto add = [&pictures](int id, int form) {
        std::string picture = PictureAddress(id, form);
        if (id >= 1 && id <= kStickerCount && std::find(pictures.begin(), pictures.end(), picture) == pictures.end()) {
            pictures.push_back(std::move(picture));
        }
    };
    // These are the same counts and unlocked flags the collector's Init passes to its slots, so
    // the addresses match those ShowForm will ask for. A change to one has to be made in the
    // other.
    const auto shown = data.GetDisplayStickers();
    for (const events::StickerRewardCfg& set : series->RewardCfgs()) {
        for (const int id : set.Stickers) {
            auto it = shown.find(id);
            add(id, FormOf(it != shown.end() ? it->second : 0, data.IsStickerUnlocked(id)));
        }
    }
    // Stickers won since the album was last open arrive in hand once it has shown.
    for (const auto& [id, count] : data.TempStickers()) {
        // If sticker 5 opens as locked while a copy of it is arriving, the list holds both of its
        // forms: 5_2 for the opening and 5_1 for the arrival.
        if (count > 0) {
            add(id, 1);
        }
    }
    return pictures;
}

void SESticker::Bind() {
    if (_bound) {
        return;
    }
    _bound = true;
    Object& self = GetObject();
    _lockedIcon = Part<VTRawImageWebp>(self, "LockedIcon");
    _unlockedIcon = Part<VTRawImageWebp>(self, "UnlockedIcon");
    _activeIcon = Part<VTRawImageWebp>(self, "ActiveIcon");
    _countLabel = Part<VTUILabel>(self, "CountLabel");
}

// An index outside 1 to kStickerCount returns before anything is bound or shown, so the slot keeps
// the look it had.
void SESticker::Init(int index, int count, bool isUnlocked) {
    if (index < 1 || index > kStickerCount) {
        return;
    }
    Bind();
    _index = index;
    _count = count;
    _isUnlocked = isUnlocked;
    // Both calls read the fields set above: ShowForm builds the picture's address from _index, and
    // ShowCount tests _isUnlocked and _count.
    ShowForm(FormOf(count, isUnlocked));
    ShowCount();
}

void SESticker::ShowForm(int form) {
    // A form's picture is decoded when it first shows: most slots show one form for the whole visit, and the
    // album opens within its frames only when it decodes its thirteen stickers once, not thrice.
    VTRawImageWebp* shown = form == 0 ? _unlockedIcon.Get() : form == 1 ? _activeIcon.Get() : _lockedIcon.Get();
    // Loaded before the icons are switched below, so the icon that turns on already carries its
    // picture. Without a valid index there is no address to load.
    if (shown && _index >= 1) {
        shown->ReloadWebpTextureSync(PictureAddress(_index, form));
    }
    if (_unlockedIcon) {
        _unlockedIcon->GetObject().SetActive(form == 0);
    }
    if (_activeIcon) {
        _activeIcon->GetObject().SetActive(form == 1);
    }
    if (_lockedIcon) {
        _lockedIcon->GetObject().SetActive(form == 2);
    }
}

void SESticker::ShowCount() {
    if (!_countLabel) {
        return;
    }
    // A single copy shows no number: a count of 1 hides the label, 2 shows "x2".
    const bool shown = _isUnlocked && _count >= 2;
    _countLabel->GetObject().SetActive(shown);
    if (shown) {
        _countLabel->SetText(fmt::format("x{}", _count));
    }
}

// Read from the icons' active flags rather than from _count, so it reports what the slot really
// shows.
int SESticker::ShownForm() const {
    if (_activeIcon && _activeIcon->GetObject().ActiveSelf()) {
        return 1;
    }
    if (_unlockedIcon && _unlockedIcon->GetObject().ActiveSelf()) {
        return 0;
    }
    if (_lockedIcon && _lockedIcon->GetObject().ActiveSelf()) {
        return 2;
    }
    return -1;
}

bool SESticker::IsCountShown() const {
    return _countLabel && _countLabel->GetObject().ActiveSelf();
}

std::string SESticker::CountText() const {
    return _countLabel ? _countLabel->Text() : std::string();
}

// Going from 2 copies to 1 keeps the in-hand picture and hides the number; going from 1 to 0
// switches to the spent picture.
void SESticker::Use() {
    _count -= 1;
    if (_count <= 0) {
        ShowForm(0);
    }
    ShowCount();
}

// `count` is the new total, not the number of copies arriving: a slot holding 1 and given 3 ends
// at 3 and shows "x3". A total no higher than the one held does nothing at all, with no sound and
// no callback.
float SESticker::UpdateCount(int count, bool isNew, const std::function<void(VTRawImageWebp&)>& onUnlockNew) {
    if (_count >= count) {
        return 0.0f;
    }
    Bind();
    if (isNew && _activeIcon) {
        _isUnlocked = true;
        // A copy of the sticker flies to the album's bar; it starts unseen where the sticker stands.
        Object& copy = _activeIcon->GetObject().Clone(&GetObject());
        // The icon being copied is off if the slot showed another form, since ShowForm(1) runs
        // further down, so the copy is switched on by hand.
        copy.SetActive(true);
        copy.SetLocalPosition2D(_activeIcon->GetObject().LocalPosition2D());
        if (auto* picture = copy.Get<VTRawImageWebp>()) {
            picture->SetOpacity(0.0f);
            // The copy loads its own picture; the active icon may not have decoded one before
            // ShowForm(1) below.
            picture->ReloadWebpTextureSync(PictureAddress(_index, 1));
        }
        // The timer holds a handle, not the reference, because the copy may be destroyed before
        // the delay is over.
        Handle<Object> flying(&copy);
        Timers().After(this, kNewFlightDelay, [flying, onUnlockNew] {
            auto* picture = flying ? flying->Get<VTRawImageWebp>() : nullptr;
            if (picture && onUnlockNew) {
                onUnlockNew(*picture);
            }
        });
    }
    // The state is final from here, while the animations still play. A second call with the same
    // total returns at the top.
    _count = count;
    _isUnlocked = true;
    ShowForm(1);
    if (_activeIcon) {
        Handle<Object> icon(&_activeIcon->GetObject());
        // The pop is measured from the icon's own scale: a rest of 0.8 peaks at 1.04 and comes
        // back to 0.8.
        const float rest = icon->LocalScale().x;
        Sequence(this)
            .Append(ScaleTo(icon, rest * kPopScale, kPopSeconds).Ease(Ease::OutSine))
            .Append(ScaleTo(icon, rest, kPopSeconds).Ease(Ease::InOutSine));
        // A second sequence, so the wobble runs along with the pop. Its 0.134, 0.166 and 0.1
        // seconds add up to 0.4, the same as the two halves of the pop, and it ends upright.
        Sequence(this)
            .Append(RotateTo(icon, kWobble1, kWobbleSeconds1).Ease(Ease::OutSine))
            .Append(RotateTo(icon, kWobble2, kWobbleSeconds2).Ease(Ease::InOutSine))
            .Append(RotateTo(icon, 0.0f, kWobbleSeconds3).Ease(Ease::InOutSine));
    }
    // Until this fires the label keeps its old text.
    Timers().After(this, kCountDelay, [this] {
        ShowCount();
        if (IsCountShown()) {
            Handle<Object> label(&_countLabel->GetObject());
            const float rest = label->LocalScale().x;
            // The label starts at one and a half times its size and shrinks to rest, so the new
            // number lands instead of swelling.
            label->SetLocalScale2D(glm::vec2(rest * kCountPopScale));
            ScaleTo(label, rest, kPopSeconds).Ease(Ease::InOutSine);
        }
    });
    SoundManager::PlayEffect(SoundEffect::SEStickerCollect);
    return 0.0f;
}

void SEBox::Bind() {
    if (_bound) {
        return;
    }
    _bound = true;
    Object& self = GetObject();
    _boxAnimation = Part<VTSkeletonGraphic>(self, "BoxAnimation");
    _shineAnimation = Handle<Object>(self.Find("Shine"));
    _shadow = Handle<Object>(self.Find("Shadow"));
}

// Sets the closed look only: idle loop, shine off, veil opaque. It leaves _isUnlocked alone;
// opening is a separate call to Unlock made after it.
void SEBox::Init(int setID) {
    Bind();
    if (_boxAnimation) {
        _boxAnimation->SetSkin(fmt::format("Box_{}", setID));
        _boxAnimation->SetAnimation("Idle", true);
    }
    if (_shineAnimation) {
        _shineAnimation->SetActive(false);
    }
    if (_shadow) {
        _shadow->SetActive(true);
        FadeTo(_shadow, 1.0f, 0.0f);
    }
}

// Changes only which sprite the veil carries. Whether the veil is seen is decided by the fades in
// Init, Unlock, Collected and ShowInAlert.
void SEBox::ShowClaimed(bool claimed) {
    Bind();
    if (VTImage* veil = _shadow ? _shadow->Get<VTImage>() : nullptr) {
        SetSpriteInPlace(*veil, claimed ? kClaimedVeil : kLockedVeil);
    }
}

std::string SEBox::VeilSprite() const {
    const VTImage* veil = _shadow ? _shadow->Get<VTImage>() : nullptr;
    const SpritePtr& sprite = veil ? veil->Image().Sprite() : nullptr;
    return sprite ? sprite->name : std::string();
}

// Repeated calls do nothing until Collected clears the flag, so _unlocks counts real openings. The
// flag turns at once, while the shine and the veil wait kUnlockDelay.
void SEBox::Unlock() {
    if (_isUnlocked) {
        return;
    }
    _isUnlocked = true;
    ++_unlocks;
    if (auto* shine = _shineAnimation ? _shineAnimation->Get<VTNode>() : nullptr) {
        _shineAnimation->SetActive(true);
        AnimationExtensions::DelayShowAction(*shine, kUnlockDelay);
    }
    if (auto* shadow = _shadow ? _shadow->Get<VTNode>() : nullptr) {
        AnimationExtensions::DelayDismissAction(*shadow, kUnlockDelay);
    }
}

void SEBox::Collected() {
    // Cleared so that the same box can be unlocked again later. The tick is put on before the veil
    // fades back in, so the padlock is not seen on the way.
    _isUnlocked = false;
    ShowClaimed(true);
    if (_shineAnimation) {
        FadeTo(_shineAnimation, 0.0f, kCollectedSeconds).Ease(Ease::InSine).RealTime();
    }
    if (_shadow) {
        _shadow->SetActive(true);
        FadeTo(_shadow, 1.0f, kCollectedSeconds).Ease(Ease::InSine).RealTime();
    }
}

void SEBox::ShowInAlert() {
    Bind();
    CurvePtr curve = ShowOpacityCurve();
    for (const Handle<Object>& part :
         {Handle<Object>(_boxAnimation ? &_boxAnimation->GetObject() : nullptr), _shadow}) {
        if (!part) {
            continue;
        }
        FadeTo(part, 0.0f, 0.0f);
        // An opened box ends with its veil at 0; fading it to 1 like the rest would cover a box
        // that can be opened.
        auto tween = FadeTo(part, part == _shadow && _isUnlocked ? 0.0f : 1.0f, kShowSeconds).RealTime();
        if (curve) {
            tween.Ease(curve);
        }
    }
}

void SEBox::DismissInAlert() {
    for (const Handle<Object>& part :
         {Handle<Object>(_boxAnimation ? &_boxAnimation->GetObject() : nullptr), _shadow}) {
        if (part) {
            FadeTo(part, 0.0f, kDismissSeconds).Ease(Ease::InSine).RealTime();
        }
    }
}

void SEStickerCollector::Bind() {
    if (_bound) {
        return;
    }
    _bound = true;
    Object& self = GetObject();
    // The order of the names is the order of _stickers, and Init pairs slots with the set's
    // stickers by position.
    for (const char* name : {"Sticker1", "Sticker2", "Sticker3"}) {
        Handle<SESticker> slot = Part<SESticker>(self, name);
        if (slot) {
            _stickers.push_back(slot);
        }
    }
    _plus1 = Handle<Object>(self.Find("Plus1"));
    _plus2 = Handle<Object>(self.Find("Plus2"));
    _equal = Handle<Object>(self.Find("Equal"));
    _box = Part<SEBox>(self, "Box");
    // The template draws the row as it reads in English; the places are kept so a row read from the right can
    // stand them on the other side of its middle.
    if (_equal) {
        _equalPos = _equal->LocalPosition2D();
    }
    if (_box) {
        _boxPos = _box->GetObject().LocalPosition2D();
    }
}

// _index has to be set before this runs, as it picks both the set and the box's skin. Without a
// record, a series or a set of that index the row is left as the template drew it.
void SEStickerCollector::Init(events::StickerEventData* data) {
    Bind();
    _stickerEventData = data;
    if (!data) {
        return;
    }
    DataConfig* config = DataConfig::Instance();
    const events::StickerEventCfg* series =
        config ? config->GetEventConfigs().GetStickerEventCfg(data->EventID()) : nullptr;
    const events::StickerRewardCfg* set = series ? series->GetRewardCfg(_index) : nullptr;
    if (!set) {
        return;
    }
    const auto shown = data->GetDisplayStickers();
    const std::size_t n = set->Stickers.size();
    // The recipe reads as the language does: in Arabic the first sticker at the right and the box at the left.
    const float along = VTMirrorForArabic::Along();
    // Only x is turned: with a factor of -1 the first slot stands at 371 instead of -371.
    const auto place = [along](Object& part, glm::vec2 at) { part.SetLocalPosition2D({at.x * along, at.y}); };
    // A set of one would leave no gap to spread its slots over; it stands in the first place.
    const float step = n > 1 ? StickerDistance / static_cast<float>(n - 1) : 0.0f;
    // Three stickers step by 498 / 2 = 249 and stand at -371, -122 and 127; two step by 498 and
    // stand at -371 and 127. The last slot thus ends at the same place before the equal sign.
    for (std::size_t i = 0; i < n && i < _stickers.size(); ++i) {
        SESticker* slot = _stickers[i].Get();
        if (!slot) {
            continue;
        }
        const int id = set->Stickers[i];
        slot->GetObject().SetActive(true);
        auto it = shown.find(id);
        slot->Init(id, it != shown.end() ? it->second : 0, data->IsStickerUnlocked(id));
        place(slot->GetObject(), {step * static_cast<float>(i) + StickerOriPos, 0.0f});
    }
    // A two-sticker row leaves its third slot out.
    for (std::size_t i = n; i < _stickers.size(); ++i) {
        if (_stickers[i]) {
            _stickers[i]->GetObject().SetActive(false);
        }
    }
    // The first plus has two places, -240 in the narrow gap of three stickers and -115 in the wide
    // gap of two.
    if (n >= 3) {
        if (_plus1) {
            place(*_plus1, {PlusPos2, 0.0f});
        }
        if (_plus2) {
            _plus2->SetActive(true);
            place(*_plus2, {PlusPos3, 0.0f});
        }
    } else {
        if (_plus1) {
            place(*_plus1, {PlusPos1, 0.0f});
        }
        if (_plus2) {
            _plus2->SetActive(false);
        }
    }
    if (_equal) {
        // Placed from the position kept in Bind, not the current one, so a second Init does not
        // mirror a place already mirrored.
        place(*_equal, _equalPos);
    }
    if (SEBox* box = _box.Get()) {
        place(box->GetObject(), _boxPos);
        // Init makes the veil opaque and Unlock takes it away, so Unlock has to come last.
        box->Init(_index);
        const std::vector<int>& claimed = data->CollectedRewards();
        box->ShowClaimed(std::find(claimed.begin(), claimed.end(), _index) != claimed.end());
        if (data->IsDisplayRewardAvailable(_index)) {
            box->Unlock();
        }
    }
}

void SEStickerCollector::Use() {
    for (const Handle<SESticker>& slot : _stickers) {
        // The third slot of a two-sticker row is inactive and gives up no copy.
        if (slot && slot->GetObject().ActiveSelf()) {
            slot->Use();
        }
    }
}

namespace {

const ComponentRegistrar<SESticker> kSESticker("SESticker");
const ComponentRegistrar<SEBox> kSEBox("SEBox");
const ComponentRegistrar<SEStickerCollector> kSEStickerCollector("SEStickerCollector",
                                                                 [](ComponentFields<SEStickerCollector>& f) {
                                                                     // The template's "index" field reaches the row
                                                                     // through SetIndex.
                                                                     f.Field("index", &SEStickerCollector::SetIndex);
                                                                 });

}  // namespace
}  // namespace lb

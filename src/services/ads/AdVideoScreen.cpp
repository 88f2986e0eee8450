/*
 * Builds the ad view from its template and runs it through one cycle. Present takes the atlas,
 * stops game time and sound, and starts a repeating timer whose Tick poses the film and counts
 * down. The end of the count, a skip or a lost view all lead to Finish, which restores time and
 * sound before it calls the owner's callbacks. While _playing is set, _heldTimeScale and
 * _heldMusic hold what has to be restored.
 */
#include "services/ads/AdVideoScreen.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/audio/Audio.h"
#include "engine/core/Diagnostics.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "engine/ui/Toggle.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/ui/AlertPieces.h"
#include "framework/ui/VTNode.h"

namespace lb {

namespace {

// At this speed a three-second film turns the rays by 72 degrees.
constexpr float kRaysDegreesPerSecond = 24.0f;
constexpr float kBobHertz = 1.6f;
constexpr float kBobScale = 0.06f;
constexpr float kTwinkleHertz = 2.3f;

// The screen's root: the skip button's action goes to the screen that plays.
class AdVideoScreenView final : public VTNode {
  public:
    // Kept as a handle rather than a pointer, so a tap that arrives after the screen object is
    // gone does nothing.
    void Bind(AdVideoScreen* screen) { _screen = Handle<AdVideoScreen>(screen); }
    void SkipAction() {
        if (AdVideoScreen* screen = _screen.Get()) {
            screen->Skip();
        }
    }

  private:
    Handle<AdVideoScreen> _screen;
};

const ComponentRegistrar<AdVideoScreenView> kAdVideoScreenView("AdVideoScreenView",
                                                               [](ComponentFields<AdVideoScreenView>& f) {
                                                                   f.Operation("SkipAction",
                                                                               &AdVideoScreenView::SkipAction);
                                                               });

void SetText(Object& root, const char* path, const std::string& text) {
    Object* child = root.Find(path);
    if (VTText* label = child ? child->Get<VTText>() : nullptr) {
        label->SetTextString(text);
    }
}

}  // namespace

// Destroyed in mid-ad, the screen gives back time and sound but calls no callback, so the owner
// hears neither a reward nor a close.
AdVideoScreen::~AdVideoScreen() {
    _timer.Stop();
    if (_view) {
        _view->Destroy();
    }
    if (_playing) {
        _world.SetTimeScale(_heldTimeScale);
        if (Audio::HasInstance()) {
            Audio::Instance().ResumeEffects();
            if (_heldMusic) {
                Audio::Instance().ResumeMusic();
            }
        }
    }
}

// The canvas is looked up by name and reused for later ads, being persistent. One that is already
// dying is passed over, since a view placed under it would go with it.
Object& AdVideoScreen::Canvas() {
    if (Object* found = _world.Find(kCanvasName, true); found && !found->IsDying()) {
        return *found;
    }
    Object& canvas = _world.CreateObject(kCanvasName);
    canvas.SetPersistent(true);
    auto& root = canvas.Add<lb::Canvas>();
    root.SetOverlay(true);
    root.SetOrder(kCanvasOrder);
    return canvas;
}

bool AdVideoScreen::Present(AdFormat format, AdShowCallbacks callbacks) {
    if (_playing || !TemplateLoader::HasInstance()) {
        return false;
    }
    if (Assets::HasInstance()) {
        Assets::Instance().Atlases().Load(kAtlas);
    }
    Object* view = TemplateLoader::Instance().Instantiate(kAddress, _world, &Canvas());
    if (!view) {
        // A failed build must return the atlas taken above, because Finish will not run for an ad
        // that did not start.
        Diagnostics::Report(ProblemKind::MissingAsset, kAddress, "the ad screen cannot be built");
        if (Assets::HasInstance()) {
            Assets::Instance().Atlases().Unload(kAtlas);
        }
        return false;
    }
    _view = Handle<Object>(view);
    if (auto* root = view->Get<AdVideoScreenView>()) {
        root->Bind(this);
    }
    // Any format other than Video gets the break title and a close label on the same button, and
    // Finish pays no reward for it.
    const bool video = format == AdFormat::Video;
    const auto text = [](const char* key) {
        return VTLocalizedText::GetLocalizedString(key, LocalizedFileTag::Common);
    };
    SetText(*view, "Screen/TitleLabel", text(video ? kRewardTitleKey : kBreakTitleKey));
    SetText(*view, "NoteLabel", text(kNoteKey));
    SetText(*view, "Skip/ButtonTitle", text(video ? kSkipKey : kCloseKey));

    _format = format;
    _callbacks = std::move(callbacks);
    _playing = true;
    _length = video ? kVideoSeconds : kInterstitialSeconds;
    _remaining = _length;
    // Read before the scale is set to zero; the other way round, Finish would restore a stopped
    // game.
    _heldTimeScale = _world.TimeScale();
    _world.SetTimeScale(0.0f);
    if (Audio::HasInstance()) {
        // Music that was already paused before the ad stays paused after it; effects are resumed
        // in either case.
        _heldMusic = !Audio::Instance().MusicPaused();
        Audio::Instance().PauseMusic();
        Audio::Instance().PauseEffects();
    }
    // Poses the first frame at once, so the view does not show the template's raw state until the
    // timer first fires.
    Tick();
    // Must run on the real clock: game time was just set to zero, and a timer on it would not
    // advance the film.
    _timer = _world.Timers().Every(
        this, kTickSeconds, [this] { Tick(); }, kRepeatForever, Clock::Real);
    if (_callbacks.opened) {
        _callbacks.opened();
    }
    return true;
}

void AdVideoScreen::Tick() {
    if (!_playing) {
        return;
    }
    Object* view = _view.Get();
    // Something else destroyed the view. Closing unwatched still restores time and sound and
    // reports the close.
    if (!view) {
        Finish(false);
        return;
    }
    const float elapsed = _length - _remaining;
    if (Object* rays = view->Find("Screen/Rays")) {
        rays->SetRotation(-kRaysDegreesPerSecond * elapsed);
    }
    if (Object* clapper = view->Find("Screen/Clapper")) {
        // The scale swings between 0.94 and 1.06 at 1.6 Hz. The tilt below uses pi instead of two
        // pi, so it rocks by 4 degrees at half that rate.
        const float bob = 1.0f + kBobScale * std::sin(elapsed * kBobHertz * 6.2831853f);
        clapper->SetLocalScale2D({bob, bob});
        clapper->SetRotation(4.0f * std::sin(elapsed * kBobHertz * 3.14159265f));
    }
    for (const char* path : {"Screen/StarLeft", "Screen/StarRight"}) {
        if (Object* star = view->Find(path)) {
            // Index 11 is the letter after "Screen/Star", L or R. Its character code shifts the
            // phase, so the two stars do not twinkle in step. Renaming the paths changes this.
            const float twinkle = 0.8f + 0.2f * std::sin(elapsed * kTwinkleHertz * 6.2831853f + path[11]);
            star->SetLocalScale2D({twinkle, twinkle});
        }
    }
    if (Object* bar = view->Find("Screen/Progress")) {
        if (auto* slider = bar->Get<Slider>()) {
            slider->SetValueSilently(elapsed / _length);
        }
    }
    // Rounds up, so 2.5 s left shows 3. The small subtraction absorbs float error: 2.0001 shows 2,
    // not 3.
    SetText(*view, "CountBadge/CountLabel", fmt::format("{}", static_cast<int>(std::ceil(_remaining - 1e-3f))));
    // Tested after drawing, so the last frame shows a full bar and a count of 0 before the view
    // closes.
    if (_remaining <= 0.0f) {
        Finish(true);
        return;
    }
    // Time is counted in fixed steps, not measured. The clamp at zero keeps the elapsed time from
    // passing the length, and so the bar from passing 1.
    _remaining = std::max(0.0f, _remaining - kTickSeconds);
}

void AdVideoScreen::Finish(bool watched) {
    if (!_playing) {
        return;
    }
    // Cleared first, so that a second Finish, such as a skip during the clean-up, returns at the
    // guard and cannot pay or close twice.
    _playing = false;
    _timer.Stop();
    if (_view) {
        _view->Destroy();
    }
    _view = {};
    if (Assets::HasInstance()) {
        Assets::Instance().Atlases().Unload(kAtlas);
    }
    _world.SetTimeScale(_heldTimeScale);
    if (Audio::HasInstance()) {
        Audio::Instance().ResumeEffects();
        if (_heldMusic) {
            Audio::Instance().ResumeMusic();
        }
    }
    // The callbacks are moved to a local and the member is emptied before any is called, so a
    // callback may start the next ad through Present without its new callbacks being overwritten
    // here.
    AdShowCallbacks callbacks = std::move(_callbacks);
    _callbacks = {};
    // The reward comes before the close, as a real network reports a watched video.
    if (watched && _format == AdFormat::Video && callbacks.rewarded) {
        callbacks.rewarded();
    }
    if (callbacks.closed) {
        callbacks.closed();
    }
}

}  // namespace lb

/*
 * Shows the tulip help page, whose parts pop in one by one. Init adds a third arrow and a picture
 * in the game's language to what HelpAlert sets up, and PlayShowAnimation then uses both in a
 * fixed sequence before it lets taps through. Init must therefore run before the animation, or
 * these two handles are still empty.
 */
#include "rooms/broken/TulipHelpAlert.h"

#include <string>

#include "engine/template/ComponentRegistry.h"
#include "framework/localization/VTLanguage.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/UiSound.h"
#include "framework/ui/VTRawImageWebp.h"
#include "rooms/alerts/RoomAlerts.h"

namespace lb {
namespace {

constexpr const char* kKitAtlas = "ui/Kit.png";

// Finds a named child of the alert's container and returns its component of type T. A missing
// container, child or component gives an empty handle, so callers test the handle and not the
// steps.
template <class T>
Handle<T> Part(const VTAlertBase& alert, const char* name) {
    Object* container = alert.Container() != nullptr ? &alert.Container()->GetObject() : nullptr;
    Object* child = container != nullptr ? container->Find(name) : nullptr;
    T* component = child != nullptr ? child->Get<T>() : nullptr;
    return component != nullptr ? Handle<T>(component) : Handle<T>();
}

}  // namespace

TulipHelpAlert* TulipHelpAlert::Create() {
    return BuildAlert<TulipHelpAlert>(kAddress, {kKitAtlas, kRoomAlertsAtlas},
                                      [](TulipHelpAlert& alert) { alert.Init(); });
}

void TulipHelpAlert::LoadResources() {
    LoadSpriteAtlas(kKitAtlas);
    LoadSpriteAtlas(kRoomAlertsAtlas);
}

void TulipHelpAlert::Init() {
    HelpAlert::Init();
    Object* container = Container() != nullptr ? &Container()->GetObject() : nullptr;
    _arrow3 = Handle<Object>(container != nullptr ? container->Find("Arrow_3") : nullptr);
    _letsgo = Part<VTRawImageWebp>(*this, "Let'sGo");
    if (_letsgo) {
        // The file name is the language code: a code of "en" loads
        // "Webp/TulipHelp/LetsGo/en.bytes". A new game language needs a picture under its own
        // code.
        _letsgo->ReloadWebpTextureSync(std::string(kLetsGoPictures) + "/" +
                                       VTLanguage::GetCode(VTLanguageManager::CurrentGameLanguage()) + ".bytes");
    }
    // A tap anywhere closes it once it has appeared, outside as inside.
    AlertOptions().TouchOutsideClose = false;
}

// The requested animation is ignored, as this page has its own entrance.
void TulipHelpAlert::PlayShowAnimation(AlertAnimation /*animation*/) {
    if (!AlertOptions().Mute) {
        UiSound::Play(SoundEffect::AlertShow);
    }
    BeginEntrance();
    ShowTexts();
    // The tips lie on a loop: each part comes in from the way the loop runs.
    Pop(_tipNode1, 0.0f, {0.0f, 0.0f});
    // The delay grows by 0.15 from part to part, so the seventh part starts at 0.9. A part added
    // to the sequence shifts those after it.
    Pop(_arrow1, 0.15f, {-25.0f, 50.0f});
    Pop(_tipNode2, 0.3f, {-150.0f, 250.0f});
    Pop(_arrow2, 0.45f, {50.0f, 0.0f});
    Pop(_tipNode3, 0.6f, {200.0f, -50.0f});
    Pop(_arrow3, 0.75f, {-50.0f, -50.0f});
    // Pop takes an object handle, so the picture's object is wrapped here, or an empty handle if
    // Init found no picture.
    Pop(Handle<Object>(_letsgo ? &_letsgo->GetObject() : nullptr), 0.9f, {0.0f, 0.0f});
    // kShownAfter is 1.5, which leaves 0.6 after the last part starts. Raise it if the sequence
    // gets longer, or taps could arrive before the page has fully appeared.
    AcceptInputAfter(kShownAfter);
}

namespace {

// ScaleCurve is inherited, and registering it under this name lets the template set it.
const ComponentRegistrar<TulipHelpAlert> kTulipHelpAlert("TulipHelpAlert", [](ComponentFields<TulipHelpAlert>& f) {
    f.Field("ScaleCurve", &TulipHelpAlert::ScaleCurve);
});

}  // namespace
}  // namespace lb

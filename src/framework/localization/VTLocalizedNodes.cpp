/*
 * Makes components follow the game language by listening for the language event while enabled and
 * reloading once on enable, which picks up a change missed while disabled. The image, webp and
 * position components remember the language they last loaded and skip a reload for the same one,
 * while the mirror component compares its state with the wanted one. Per-language numbers arrive
 * as template text and pass through one shared parser into maps keyed by language. The registrars
 * at the end tie template field names to the setters.
 */
#include "framework/localization/VTLocalizedNodes.h"

#include <charconv>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/core/Diagnostics.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/LayoutGroup.h"
#include "framework/core/VTEventCenter.h"
#include "framework/localization/VTLanguage.h"

namespace lb {
namespace {

// Searches the default languages rather than the manager's current list, so what a template may
// name does not depend on what is offered at run time. The comparison is exact: "ko" does not
// match "Ko".
VTLanguageType LanguageOfCode(std::string_view code) {
    for (VTLanguageType language : VTLanguage::DefaultSupportLanguages()) {
        if (VTLanguage::GetCode(language) == code) {
            return language;
        }
    }
    return VTLanguageType::None;
}

// "Code:value,Code:value"; entries with an unknown code or an unreadable value are reported and skipped.
template <class T>
void ParseEntries(std::string_view entries, std::map<VTLanguageType, T>& out, std::string_view where) {
    // For "Ko:42,Th:40" the first comma is at 5, giving the entry "Ko:42" and a new start of 6;
    // the second search finds none and takes the rest. A trailing comma leaves start at the end
    // and adds no entry, but an empty entry between two commas is reported.
    std::size_t start = 0;
    while (start < entries.size()) {
        std::size_t end = entries.find(',', start);
        if (end == std::string_view::npos) {
            end = entries.size();
        }
        const std::string_view entry = entries.substr(start, end - start);
        // Moved on before the checks, so that the `continue` for a bad entry cannot loop on it
        // forever.
        start = end + 1;
        const std::size_t colon = entry.find(':');
        const VTLanguageType language =
            colon == std::string_view::npos ? VTLanguageType::None : LanguageOfCode(entry.substr(0, colon));
        T value{};
        const std::string_view number = colon == std::string_view::npos ? std::string_view{} : entry.substr(colon + 1);
        const auto parsed = std::from_chars(number.data(), number.data() + number.size(), value);
        // The whole text after the colon must be a number: std::from_chars stops at the first
        // character it cannot use, so "42px" parses 42 and is refused by the pointer test. A space
        // before the number is refused as well, since std::from_chars skips none.
        if (language == VTLanguageType::None || parsed.ec != std::errc() ||
            parsed.ptr != number.data() + number.size()) {
            Diagnostics::Report(ProblemKind::BadContent, std::string(where),
                                "bad language entry '" + std::string(entry) + "'");
            continue;
        }
        // The map is not cleared first: a code given twice keeps its last value, and a second call
        // adds to the entries already there.
        out[language] = value;
    }
}

SpritePtr LoadPicture(const std::string& address) {
    // An absent picture is an expected outcome while ReloadImage tries its candidates, so it gives
    // null without a report.
    if (!Assets::HasInstance() || !Assets::Instance().Exists(address)) {
        return nullptr;
    }
    TexturePtr texture = Assets::Instance().LoadTexture(address);
    return texture ? WholeTextureSprite(std::move(texture), address) : nullptr;
}

SpritePtr AtlasSprite(const std::string& name) {
    return Assets::HasInstance() ? Assets::Instance().Atlases().TryFind(name) : nullptr;
}

}  // namespace

void VTLocalizedTextOptions::SetFontSizes(std::string_view entries) {
    ParseEntries(entries, _localizedFontSize, "VTLocalizedTextOptions");
}

void VTLocalizedTextOptions::SetLineSpacings(std::string_view entries) {
    ParseEntries(entries, _localizedLineSpacing, "VTLocalizedTextOptions");
}

void VTLocalizedImage::SetLocalizedAtlas(std::string_view atlas) {
    // The same name causes no reload, unlike SetLocalizedWebp, which loads again.
    if (atlas == _localizedAtlas) {
        return;
    }
    _localizedAtlas = std::string(atlas);
    ReloadImage();
}

void VTLocalizedImage::Reload() {
    const VTLanguageType language = VTLanguageManager::CurrentGameLanguage();
    // None means nothing has been loaded yet, so the first call goes through.
    if (_currentLanguageType != VTLanguageType::None && _currentLanguageType == language) {
        return;
    }
    // Noted before loading, so a picture that was not found is not tried again on the next enable,
    // only after a language change, a new atlas name or a direct ReloadImage.
    _currentLanguageType = language;
    ReloadImage();
}

// With the atlas "ui/title" in French the order is the picture "ui/title/Fr.png", the atlas sprite
// "ui/title-Fr", the picture "ui/title-En.png" and the sprite "ui/title-En"; the first hit wins.
// An empty atlas name leaves the present sprite alone.
void VTLocalizedImage::ReloadImage() {
    if (_localizedAtlas.empty()) {
        return;
    }
    const std::string code = VTLanguage::GetCode(VTLanguageManager::CurrentGameLanguage());
    const std::string first = _localizedAtlas + "/" + code + ".png";
    SpritePtr sprite = LoadPicture(first);
    if (!sprite) {
        sprite = AtlasSprite(_localizedAtlas + "-" + code);
    }
    if (!sprite) {
        sprite = LoadPicture(_localizedAtlas + "-En.png");
    }
    if (!sprite) {
        sprite = AtlasSprite(_localizedAtlas + "-En");
    }
    if (!sprite) {
        // Reached when all four tries fail. The report names the first address, and the sprite
        // shown before stays.
        Diagnostics::Report(ProblemKind::MissingAsset, first,
                            "VTLocalizedImage Error, did not find localizedFile for key: " + first);
        return;
    }
    SetSprite(std::move(sprite));
}

void VTLocalizedImage::OnEnable() {
    if (auto* events = VTEventCenter::Instance()) {
        // The listener is known by this object and method, so OnDisable must pass the same pair to
        // take it off.
        events->AddListener(kLanguageChangedEvent, this, &VTLocalizedImage::Reload);
    }
    // The event does not reach a disabled node, so the language is compared here; if it is
    // unchanged, this costs no load.
    Reload();
}

void VTLocalizedImage::OnDisable() {
    if (auto* events = VTEventCenter::Instance()) {
        events->RemoveListener(kLanguageChangedEvent, this, &VTLocalizedImage::Reload);
    }
}

void VTLocalizedWebp::SetLocalizedWebp(std::string_view address) {
    _localizedWebp = std::string(address);
    ReloadWebp();
}

void VTLocalizedWebp::ReloadWebp() {
    // Without a base address nothing is requested, and what is shown stays.
    if (!_localizedWebp.empty()) {
        ReloadWebpTexture(_localizedWebp + "/" + VTLanguage::GetCode(VTLanguageManager::CurrentGameLanguage()) +
                          ".bytes");
    }
}

void VTLocalizedWebp::Reload() {
    const VTLanguageType language = VTLanguageManager::CurrentGameLanguage();
    if (_currentLanguageType != VTLanguageType::None && _currentLanguageType == language) {
        return;
    }
    _currentLanguageType = language;
    ReloadWebp();
}

void VTLocalizedWebp::OnEnable() {
    if (auto* events = VTEventCenter::Instance()) {
        events->AddListener(kLanguageChangedEvent, this, &VTLocalizedWebp::Reload);
    }
    Reload();
}

void VTLocalizedWebp::OnDisable() {
    if (auto* events = VTEventCenter::Instance()) {
        events->RemoveListener(kLanguageChangedEvent, this, &VTLocalizedWebp::Reload);
    }
}

// Fills the map without moving the node; the values take effect when Reload runs for a new
// language.
void VTLocalizedPosition::SetPositionsX(std::string_view entries) {
    ParseEntries(entries, _positionXDic, "VTLocalizedPosition");
}

void VTLocalizedPosition::SetPositionsY(std::string_view entries) {
    ParseEntries(entries, _positionYDic, "VTLocalizedPosition");
}

void VTLocalizedPosition::Reload() {
    const VTLanguageType language = VTLanguageManager::CurrentGameLanguage();
    if (_currentLanguageType != VTLanguageType::None && _currentLanguageType == language) {
        return;
    }
    _currentLanguageType = language;
    const auto x = _positionXDic.find(language);
    const auto y = _positionYDic.find(language);
    // The default position applies when the language has neither an x nor a y entry.
    if (x == _positionXDic.end() && y == _positionYDic.end()) {
        SetPosition2D(_defaultPos);
        return;
    }
    // Starts from the node's present place, so an axis without an entry keeps its value: with only
    // x given as 40, a node at (10, 5) goes to (40, 5).
    glm::vec2 at = Position2D();
    if (x != _positionXDic.end()) {
        at.x = x->second;
    }
    if (y != _positionYDic.end()) {
        at.y = y->second;
    }
    SetPosition2D(at);
}

void VTLocalizedPosition::OnEnable() {
    if (auto* events = VTEventCenter::Instance()) {
        events->AddListener(kLanguageChangedEvent, this, &VTLocalizedPosition::Reload);
    }
    Reload();
}

void VTLocalizedPosition::OnDisable() {
    if (auto* events = VTEventCenter::Instance()) {
        events->RemoveListener(kLanguageChangedEvent, this, &VTLocalizedPosition::Reload);
    }
}

void VTMirrorForArabic::Reload() {
    const bool wanted = VTLanguageManager::CurrentGameLanguage() == VTLanguageType::Arabic;
    // Swap toggles, so it may run only when the state really changes; a second run for the same
    // language would undo the first.
    if (wanted != _mirrored) {
        Swap();
        _mirrored = wanted;
    }
}

void VTMirrorForArabic::SetFlip(bool flip) {
    // Brings a mirrored node in line with the new flag, so that the next Swap, which reads _flip,
    // undoes exactly what was done. The stored flag is updated afterwards because the test needs
    // the old one.
    if (_mirrored && flip != _flip) {
        FlipNode();
    }
    _flip = flip;
}

void VTMirrorForArabic::FlipNode() {
    Object& node = GetObject();
    glm::vec3 scale = node.LocalScale();
    scale.x = -scale.x;
    node.SetLocalScale(scale);
    // Mirroring reverses the sense of a turn: a picture leaning 30 degrees one way has to lean 30
    // the other way. Negating the scale alone would leave it at the wrong angle.
    node.SetRotation(-node.Rotation());
}

// Each step is its own inverse, so the same call mirrors and restores. That holds as long as the
// flags are the same in both runs.
void VTMirrorForArabic::Swap() {
    Object& node = GetObject();
    if (_flip) {
        FlipNode();
    }
    if (_side) {
        MirrorInParent(node);
    }
    if (!_row) {
        return;
    }
    // A horizontal layout places the children itself, so its direction is reversed instead of
    // moving them by hand.
    if (auto* layout = node.Get<LinearLayout>(); layout != nullptr && layout->IsHorizontal()) {
        layout->SetReversed(!layout->Reversed());
        const int alignment = static_cast<int>(layout->ChildAlignment());
        // Takes the remainder by 3 as the column and mirrors it within its row: 3 becomes 5, 4
        // stays 4 and 5 becomes 3.
        layout->SetChildAlignment(static_cast<Alignment>(alignment - alignment % 3 + (2 - alignment % 3)));
        // Places the children anew with the changed direction and alignment.
        layout->Rebuild();
        return;
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        MirrorInParent(node.Child(i));
    }
}

void VTMirrorForArabic::MirrorInParent(Object& child) {
    if (child.HasRect()) {
        const glm::vec2 min = child.AnchorMin();
        const glm::vec2 max = child.AnchorMax();
        // Minimum and maximum trade places so that the minimum stays the smaller: anchors from 0
        // to 0.25 become 0.75 to 1.
        child.SetAnchors({1.0f - max.x, min.y}, {1.0f - min.x, max.y});
        child.SetPivot({1.0f - child.Pivot().x, child.Pivot().y});
        // The offset is measured from the anchors to the pivot, both mirrored above, so changing
        // its sign completes the reflection: 30 to the right becomes 30 to the left.
        child.SetAnchoredPosition({-child.AnchoredPosition().x, child.AnchoredPosition().y});
    } else {
        // Without a rect there are no anchors or pivot, so the place is reflected about the
        // parent's origin.
        const glm::vec3 at = child.LocalPosition();
        child.SetLocalPosition({-at.x, at.y, at.z});
    }
}

float VTMirrorForArabic::Along() {
    return VTLanguageManager::CurrentGameLanguage() == VTLanguageType::Arabic ? -1.0f : 1.0f;
}

void VTMirrorForArabic::OnEnable() {
    if (auto* events = VTEventCenter::Instance()) {
        events->AddListener(kLanguageChangedEvent, this, &VTMirrorForArabic::Reload);
    }
    Reload();
}

// Leaves the node mirrored if it was; the Reload in OnEnable puts it right if the language has
// changed by then.
void VTMirrorForArabic::OnDisable() {
    if (auto* events = VTEventCenter::Instance()) {
        events->RemoveListener(kLanguageChangedEvent, this, &VTMirrorForArabic::Reload);
    }
}

namespace {

// The strings are the names templates use, so renaming one means changing the templates that carry
// it.
const ComponentRegistrar<VTLocalizedTextOptions> kVTLocalizedTextOptions(
    "VTLocalizedTextOptions", [](ComponentFields<VTLocalizedTextOptions>& f) {
        f.Field("fontSizes", &VTLocalizedTextOptions::SetFontSizes)
            .Field("lineSpacings", &VTLocalizedTextOptions::SetLineSpacings);
    });
const ComponentRegistrar<VTLocalizedImage> kVTLocalizedImage("VTLocalizedImage",
                                                             [](ComponentFields<VTLocalizedImage>& f) {
                                                                 f.Field("atlas", &VTLocalizedImage::SetLocalizedAtlas);
                                                             });
const ComponentRegistrar<VTLocalizedWebp> kVTLocalizedWebp("VTLocalizedWebp", [](ComponentFields<VTLocalizedWebp>& f) {
    f.Field("webp", &VTLocalizedWebp::SetLocalizedWebp);
});
const ComponentRegistrar<VTLocalizedPosition> kVTLocalizedPosition(
    "VTLocalizedPosition", [](ComponentFields<VTLocalizedPosition>& f) {
        f.Field("defaultPos", &VTLocalizedPosition::SetDefaultPosition)
            .Field("x", &VTLocalizedPosition::SetPositionsX)
            .Field("y", &VTLocalizedPosition::SetPositionsY);
    });
const ComponentRegistrar<VTMirrorForArabic> kVTMirrorForArabic("VTMirrorForArabic",
                                                               [](ComponentFields<VTMirrorForArabic>& f) {
                                                                   f.Field("row", &VTMirrorForArabic::SetRow)
                                                                       .Field("flip", &VTMirrorForArabic::SetFlip)
                                                                       .Field("side", &VTMirrorForArabic::SetSide);
                                                               });

}  // namespace

}  // namespace lb

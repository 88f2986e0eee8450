/*
 * Builds and fills the promotion popup. Create has the template instantiated and passes the figure
 * to Init, which looks up the parts by path, loads the pictures and sets the localized texts, with
 * a separate layout for Arabic. The play button's operation hands the featured app to
 * PromoteManager. Parts missing from the template are skipped.
 */
#include "services/promotion/PromoteAlert.h"

#include <glm/vec2.hpp>

#include "engine/core/Diagnostics.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "framework/localization/VTLanguage.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/VTRawImageWebp.h"
#include "services/promotion/PromoteManager.h"

namespace lb {

namespace {

std::string Text(const char* key) {
    return VTLocalizedText::GetLocalizedString(key, LocalizedFileTag::Game);
}

// Gives an empty handle when the root, the child or the component is missing, so callers test the
// result instead of each step.
template <class T>
Handle<T> Part(Object* root, const char* path) {
    Object* child = root ? root->Find(path) : nullptr;
    T* component = child ? child->Get<T>() : nullptr;
    return component ? Handle<T>(component) : Handle<T>();
}

}  // namespace

// Figure 2, for example, gives "Webp/PromoteAlert/figure_2.bytes".
std::string PromoteAlert::FigureAddress(int32_t figureID) {
    return "Webp/PromoteAlert/figure_" + std::to_string(figureID) + ".bytes";
}

PromoteAlert* PromoteAlert::Create(World& world, int32_t figureID) {
    return BuildAlert<PromoteAlert>(world, kAddress, {}, [&](auto& alert) { alert.Init(figureID); });
}

void PromoteAlert::Init(int32_t figureID) {
    VTAlertBase::Init();
    _figureID = figureID;
    Object* container = Container() ? &Container()->GetObject() : nullptr;
    _info = Part<VTText>(container, "Info");
    _arabicInfo = Part<VTText>(container, "ArabicInfo");
    _figure = Part<VTRawImageWebp>(container, "Figure");
    _bg = Part<VTRawImageWebp>(container, "Bg");
    if (VTText* title = Part<VTText>(container, "TitlePlate/TitleLabel").Get()) {
        title->SetTextString(Text("Promote.title"));
    }
    if (VTText* play = Part<VTText>(container, "PlayNowButton/ButtonTitle").Get()) {
        play->SetTextString(Text("Promote.play"));
    }
    if (_figure) {
        _figure->ReloadWebpTextureSync(FigureAddress(figureID));
    }
    if (_bg) {
        _bg->ReloadWebpTextureSync(kBackground);
    }
    if (!_info) {
        return;
    }
    if (VTLanguageManager::CurrentGameLanguage() == VTLanguageType::Arabic) {
        // Right-to-left text keeps the two parts on lines of their own.
        _info->SetTextString(VTLocalizedText::FormatText(Text("Promote.info1"), ""));
        // The raise is added to the current position, so the flag keeps a repeated Init from
        // lifting the text by another 24 units.
        if (!_isArabicLaidOut) {
            _isArabicLaidOut = true;
            Object& info = _info->GetObject();
            info.SetLocalPosition2D(info.LocalPosition2D() + glm::vec2(0.0f, kArabicRaise));
        }
        if (_arabicInfo) {
            _arabicInfo->SetTextString(Text("Promote.info2"));
            _arabicInfo->GetObject().SetActive(true);
        }
        return;
    }
    // The invitation is wrapped in a size tag of 56 and inserted into the first text, so both
    // parts share one label and the Arabic one is hidden.
    const std::string invitation = "<size=" + std::to_string(kInvitationSize) + ">" + Text("Promote.info2") + "</size>";
    _info->SetTextString(VTLocalizedText::FormatText(Text("Promote.info1"), invitation));
    if (_arabicInfo) {
        _arabicInfo->GetObject().SetActive(false);
    }
}

// Does nothing unless both the manager and the host's app access are registered.
void PromoteAlert::PlayNowAction() {
    PromoteManager* manager = PromoteManager::Instance();
    PromoteApps* apps = PromoteApps::Instance();
    if (manager && apps) {
        PromoteManager::PlayNow(manager->PlumBookPromoteItem(), *apps);
    }
}

namespace {

// Registers during static initialization. The strings are independent of the C++ names, so
// renaming a method does not change the name it is registered under.
const ComponentRegistrar<PromoteAlert> kPromoteAlert("PromoteAlert", [](ComponentFields<PromoteAlert>& f) {
    f.Field("type", &PromoteAlert::SetType)
        .Operation("PlayNowAction", &PromoteAlert::PlayNowAction)
        .Operation("CloseButtonAction", &PromoteAlert::CloseButtonAction);
});

}  // namespace
}  // namespace lb

/*
 * Builds one interface popup in a world of its own, above a few kit pieces laid out as a room, and
 * then ticks and draws that world frame by frame. MakePopupScene creates the scene and runs its
 * Build, which loads the kit atlas, starts the player and language, lays out canvas, room and
 * popup layer in that order, and then branches on the kind of popup. A failed Build leaves a
 * message in `error` and the caller gets null. The dialog host and the skeleton library are
 * process-wide instances borrowed from the scene's members, so they have to be withdrawn before
 * those members die.
 */
#include "gallery/PopupScene.h"

#include "gallery/GalleryPlayer.h"
#include "gallery/SceneWorld.h"

#include "app/AppServices.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/scene/World.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/template/TemplateLoader.h"
#include "engine/ui/SpriteImage.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/scenes/GameSceneManager.h"
#include "framework/text/CommonUtil.h"
#include "framework/ui/AlertPieces.h"
#include "framework/ui/HelpAlert.h"
#include "framework/ui/SystemDialogLayer.h"

namespace lb::dev {
namespace {

constexpr const char* kKit = "ui/Kit.png";
constexpr const char* kHelpPage = "Alert/Kit/HelpPage.prefab";

class PopupScene final : public FrameScene {
  public:
    explicit PopupScene(TextureStore& textures) : _scene(textures) {}
    ~PopupScene() override {
        // The objects go first, while the members they may use are still alive. Members are
        // destroyed in reverse order, so left to itself the world inside `_scene` would outlast
        // `_dialogs`, `_skeletons` and `_player`.
        _world.DestroyAll();
        // Withdrawn only if it is still this scene's library: one installed by another scene since
        // then must stay, while a pointer to `_skeletons` would dangle.
        if (SkeletonLibrary::HasInstance() && &SkeletonLibrary::Instance() == &_skeletons) {
            SkeletonLibrary::SetInstance(nullptr);
        }
    }

    bool Build(glm::vec2 screen, std::string* error, GalleryPopup popup, const std::string& language) {
        // Tested before anything is registered or created, so a missing atlas leaves nothing half
        // built.
        if (!_assets.Atlases().Load(kKit)) {
            *error = "the kit atlas is not baked";
            return false;
        }
        _scene.Register();
        // Has to precede the text lookups below, which take no language argument of their own.
        _player.Start(_scene, language);
        _world.Screen().SetScreenSize(screen);
        Object& ui = _world.CreateObject("ui");
        ui.Add<Canvas>();
        // Added to the canvas before the popup layer, so the layer, a later sibling, is drawn over
        // it.
        Room(ui);
        VTNode& layer = ui.AddChild("Popups").Add<VTNode>();
        layer.GetObject().EnsureRect();
        layer.GetObject().Stretch();
        // The host is installed only around Show and withdrawn at once; `_dialogs` itself is a
        // member and lives on for the frames to come. The answer callback is empty, as nobody
        // presses a button here.
        if (popup == GalleryPopup::SystemDialog) {
            SystemDialogHost::SetInstance(&_dialogs);
            const std::string coins = VTLocalizedText::GetLocalizedStringFormat(
                "CoinsStore.coinsProduct", LocalizedFileTag::Game, CommonUtil::NumberFormatting(1200));
            StoreQuestion(coins + " ($0.99)", [](bool) {})->Show();
            SystemDialogHost::SetInstance(nullptr);
            return true;
        }
        // Unlike the dialog host, the skeleton library stays installed after Build, because the
        // held screen is still being drawn in later frames. The destructor takes it out.
        if (popup == GalleryPopup::LoadingLevel || popup == GalleryPopup::LoadingMerge) {
            // The screen as a switch shows it, held: a hard level's picture and tip, or the merge garden's card.
            SkeletonLibrary::SetInstance(&_skeletons);
            std::shared_ptr<SceneParam> param;
            if (popup == GalleryPopup::LoadingMerge) {
                param = std::make_shared<SceneParamMerge>(MainSource::Room);
            } else {
                param = std::make_shared<SceneParamPuzzle>(101, 0, SceneParam::kHardDifficulty);
            }
            LoadingScene::Instance().Hold(std::move(param));
            return true;
        }
        if (popup == GalleryPopup::Help) {
            return ShowHelpPage(layer, error);
        }
        // Reached by Reconfirm, the one kind without a branch above. A new GalleryPopup value
        // would also end up here until it gets its own branch.
        ReconfirmAlert* alert = ReconfirmAlert::Create(_world);
        if (!alert) {
            *error = "the confirmation popup did not build";
            return false;
        }
        // The texts of one of the game's questions, in the language drawn.
        const auto merge = [](const char* key) {
            return VTLocalizedText::GetLocalizedString(key, LocalizedFileTag::Merge);
        };
        alert->SetTexts(merge("Merge.BubbleReconfirm.title"), merge("Merge.BubbleReconfirm.info"),
                        merge("Merge.BubbleReconfirm.yes"), merge("Merge.BubbleReconfirm.no"));
        alert->ShowInNode(&layer);
        return true;
    }

    // The world's time moves only by the seconds passed in here, so the number of frames drawn
    // decides how far a popup's animation has got.
    double Frame(double realSeconds, DrawList& list) override {
        _world.Tick(static_cast<float>(realSeconds));
        list.clearColor = {0.99f, 0.91f, 0.81f, 1.0f};
        _world.Draw(list);
        return 0.0;
    }

  private:
    // The kit's help page with the texts and pictures a feature would give it.
    bool ShowHelpPage(VTNode& layer, std::string* error) {
        // Created without a parent and filled in first; ShowInNode attaches it to the layer once
        // its texts and pictures are set.
        Object* page = TemplateLoader::Instance().Instantiate(kHelpPage, _world, nullptr);
        // A page that cannot be instantiated and one without a HelpAlert both end as null, and so
        // give the same error.
        HelpAlert* help = page != nullptr ? page->Get<HelpAlert>() : nullptr;
        if (help == nullptr) {
            *error = "the help page did not build";
            return false;
        }
        help->Init();
        Object& sheet = help->Container()->GetObject();
        // The stars' help page's texts, in the language drawn.
        const std::pair<const char*, const char*> texts[] = {
            {"Title", "StarHelp.title"},      {"Info", "StarHelp.info"},        {"TipTitle_1", "StarHelp.tip_1"},
            {"TipTitle_2", "StarHelp.tip_2"}, {"TipTitle_3", "StarHelp.tip_3"}, {"TapToContinue", nullptr}};
        // A null key marks the one label whose text comes from the common strings instead of the
        // game's. A node without a VTText is passed over, but each named node has to exist in the
        // page.
        for (const auto& [name, key] : texts) {
            if (auto* label = sheet.Find(name)->Get<VTText>()) {
                label->SetTextString(
                    key ? VTLocalizedText::GetLocalizedString(key, LocalizedFileTag::Game)
                        : VTLocalizedText::GetLocalizedString("Common.TapToContinue", LocalizedFileTag::Common));
            }
        }
        const std::pair<const char*, const char*> pictures[] = {{"TipNode_1/Picture", "Kit-Icon-Gift"},
                                                                {"TipNode_2/Picture", "Kit-Icon-Star"},
                                                                {"TipNode_3/Picture", "Kit-Icon-Coin"}};
        for (const auto& [path, sprite] : pictures) {
            sheet.Find(path)->Get<VTImage>()->SetAtlasName(sprite);
        }
        help->ShowInNode(&layer);
        return true;
    }

    // A few kit pieces where a room would be, so that the shade has something to dim.
    void Room(Object& ui) {
        // The sprite's name also serves as the object's name, so the two counters share one.
        // Sliced drawing stretches the middle of a sprite and keeps its corners, which lets a
        // piece take whatever size is given.
        auto piece = [&](const char* sprite, glm::vec2 at, glm::vec2 size) {
            Object& o = ui.AddChild(sprite);
            o.EnsureRect();
            o.SetSizeDelta(size);
            o.SetAnchoredPosition(at);
            auto& image = o.Add<SpriteImage>();
            image.SetSprite(_assets.Atlases().Find(sprite));
            image.SetType(ImageType::Sliced);
        };
        piece("Kit-Panel-Inset", {0, -380}, {2400, 320});
        piece("Kit-Counter", {-700, 470}, {290, 96});
        piece("Kit-Counter", {-330, 470}, {290, 96});
        piece("Kit-SquareButton-Blue", {860, 460}, {120, 120});
        piece("Kit-Button-Green", {700, -420}, {360, 130});
    }

    // Declared first because members are initialised in this order: `_world` and `_assets` are
    // references into it, and `_dialogs` is built from `_world`.
    SceneWorld _scene;
    GalleryPlayer _player;
    SkeletonLibrary _skeletons;
    World& _world = _scene.world;
    Assets& _assets = _scene.assets;
    SystemDialogLayer _dialogs{_world};
};

}  // namespace

std::unique_ptr<FrameScene> MakePopupScene(TextureStore& textures, glm::vec2 screen, std::string* error,
                                           GalleryPopup popup, const std::string& language) {
    auto scene = std::make_unique<PopupScene>(textures);
    if (!scene->Build(screen, error, popup, language)) {
        return nullptr;
    }
    return scene;
}

}  // namespace lb::dev

// Gallery entry "merge_board": the merge board's own views, drawn by the real renderer at 1920x1080, over a
// board that shows every kind of item once: sources ready and recharging, boxes locked, unlocking and open,
// products along their chains, greyed and sealed items, bubbles and the storage. "board" is the board at
// rest; "merge" catches the shine of a merge and a drop in flight, "merge_settled" the board after them.

#include <cstdio>
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/scene/World.h"
#include "engine/skeleton/SkeletonData.h"
#include "framework/random/VTRandom.h"
#include "gallery/SceneHost.h"
#include "gallery/SceneWorld.h"
#include "merge/board/ItemNode.h"
#include "merge/board/ItemPools.h"
#include "merge/board/MergeBoardLayers.h"
#include "merge/board/MergeTilePageLayer.h"
#include "merge/core/board/MergeTilePage.h"
#include "merge/core/config/MergeConfig.h"
#include "merge/core/save/MergeData.h"
#include "merge/core/save/MergeSaveFiles.h"
#include "mergeart/MergeArt.h"

namespace lb::dev {
namespace {

using merge::MergeTilePageLayer;

// Row by row; the storage stands at (6, 0). {now} is replaced by the time the board is built.
constexpr const char* kShowcase[merge::MergeTileConstant::MaxRow] = {
    "1001#1=4,1001#1=6,1001#1=8,1002#1=3,1003#1=5,1004#1=4,1005#1=3,1006#1=2,1007#1=4",
    "5001#1=1,5001#1=3,5001#1=5,5001#1=7,5001#1=10,5002#1=2,5002#1=4,5002#1=8,5003#1=6",
    "5004#1=2,5004#1=5,5004#1=9,5005#1=3,5005#1=6,5006#1=4,5007#1=5,5008#1=7,5009#1=9",
    "502#1=1,502#1=3#a=1:{begin}|3:0,503#1=2,504#1=1,501#1=2,101#1=2,101#1=5,102#1=3,102#1=5",
    "5003#1=2#2=1,5003#1=2,1002#1=2#2=1,5001#1=4#3=1,5009#1=3#3=1,5007#1=8,1001#1=5#b=1:{begin}|2:0,5005#1=9,5006#1=10",
    "5001#1=2#2=2,5002#1=3#2=2,5005#1=1#2=2,5008#1=2,5008#1=4,5004#1=7,5003#1=9,5002#1=6,5001#1=8",
    ",5001#1=2#2=2,5001#1=6#2=1,5001#1=6,5006#1=1,5007#1=2,5009#1=6,5004#1=10,5003#1=10",
};

std::string ShowcaseBoard(double now) {
    std::string text;
    char begin[32];
    std::snprintf(begin, sizeof begin, "%.0f", now - 200);
    for (int row = 0; row < merge::MergeTileConstant::MaxRow; ++row) {
        std::string line = kShowcase[row];
        for (std::size_t at; (at = line.find("{begin}")) != std::string::npos;) {
            line.replace(at, 7, begin);
        }
        text += (row ? "-" : "") + line;
    }
    return text;
}

class MergeBoardScene final : public FrameScene {
  public:
    explicit MergeBoardScene(TextureStore& textures) : _scene(textures) {}
    ~MergeBoardScene() override {
        _scene.world.DestroyAll();
        if (SkeletonLibrary::HasInstance() && &SkeletonLibrary::Instance() == &_skeletons) {
            SkeletonLibrary::SetInstance(nullptr);
        }
        VTRandomSource::SetInstance(nullptr);
    }
    MergeBoardScene(const MergeBoardScene&) = delete;
    MergeBoardScene& operator=(const MergeBoardScene&) = delete;

    bool Build(glm::vec2 screen, std::string* error) {
        _scene.Register();
        SkeletonLibrary::SetInstance(&_skeletons);
        VTRandomSource::SetInstance(&_random);
        _scene.world.Screen().SetScreenSize(screen);
        for (const char* atlas : {mergeart::kTileAtlas, mergeart::kItemsAtlas}) {
            if (!Assets::Instance().Atlases().Load(atlas)) {
                *error = std::string("no atlas ") + atlas;
                return false;
            }
        }
        auto config = std::make_shared<const merge::MergeConfig>(
            [](const std::string& address) { return Assets::Instance().LoadText(address); });
        merge::MergeServices services;
        services.config = config;
        auto time = std::make_shared<merge::GameMergeTime>();
        services.time = time;
        services.writeSave = [](const IVTCoding&) { return true; };
        services.saveExists = [] { return true; };
        _merge = std::make_shared<merge::MergeData>();
        _merge->Attach(std::move(services));
        merge::MergeTilePage& page = _merge->GetMergeTilePage();
        page.ClearItems();
        page.Parse(*config, ShowcaseBoard(time->Now()));
        _layer = &MergeTilePageLayer::Create();
        _layer->Init(_merge);
        return true;
    }

    double Frame(double realSeconds, DrawList& list) override {
        _scene.world.Tick(static_cast<float>(realSeconds));
        list.clearColor = {0.56f, 0.64f, 0.85f, 1.0f};
        _scene.world.Draw(list);
        return 0.0;
    }

    MergeTilePageLayer& Layer() { return *_layer; }

  private:
    SceneWorld _scene;
    SkeletonLibrary _skeletons;
    VTRandomSource _random{7};  // the drops the same in every picture
    std::shared_ptr<merge::MergeData> _merge;
    Handle<MergeTilePageLayer> _layer;
};

// Two ice creams of level 2 merge, one of them greyed; the ready oven in the corner drops.
void MergeAndDrop(MergeTilePageLayer& layer) {
    auto at = [&layer](int row, int col) { return layer.GetTilePositionToWorldPosition(row, col); };
    layer.OnTouchBegan(at(4, 1));
    layer.OnTouchMoved(at(4, 0));
    layer.OnTouchEnded(at(4, 0));
    for (int tap = 0; tap < 2; ++tap) {
        layer.OnTouchBegan(at(0, 0));
        layer.OnTouchEnded(at(0, 0));
    }
}

void DrawMergeBoard(GalleryContext& context) {
    const glm::vec2 screen(1920, 1080);
    auto shoot = [&](const std::string& name, int frames, void (*play)(MergeTilePageLayer&)) {
        ShootScene(context, screen, "gallery merge_board", name, frames,
                   [&](TextureStore& textures, std::string* error) -> std::unique_ptr<FrameScene> {
                       auto scene = std::make_unique<MergeBoardScene>(textures);
                       if (!scene->Build(screen, error)) {
                           return nullptr;
                       }
                       if (play) {
                           play(scene->Layer());
                       }
                       return scene;
                   });
    };
    shoot("board", 90, nullptr);
    shoot("merge", 12, MergeAndDrop);
    shoot("merge_settled", 90, MergeAndDrop);
}

const GalleryRegistrar kMergeBoard("merge_board", DrawMergeBoard);

}  // namespace
}  // namespace lb::dev

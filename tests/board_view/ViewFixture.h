#pragma once
// A board with its views for the view tests.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/scene/DrawOrder.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/World.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/template/TemplateLoader.h"
#include "puzzle/play/view/BoardView.h"
#include "puzzle/play/view/elements/ElementNode.h"
#include "puzzle_controller/BoardFixture.h"

namespace lb::test {

// Where the pictures of `node` and what hangs under it fall in the world's drawing: the first and the last, by
// their index from the bottom; (-1, -1) when none is drawn.
inline std::pair<int, int> DrawnAt(World& world, const Object* node) {
    world.Order().Build(world);
    const auto& items = world.Order().Items();
    std::pair<int, int> at{-1, -1};
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        for (const Object* o = &items[i].graphic->GetObject(); o; o = o->Parent()) {
            if (o == node) {
                at = {at.first < 0 ? i : at.first, i};
                break;
            }
        }
    }
    return at;
}

// A board with its views, drawn from the baked board atlas (a missing sprite fails the test).
class KindsFixture : public BoardFixture {
  public:
    explicit KindsFixture(const std::vector<std::vector<std::string>>& rows) : KindsFixture(CellsLevelJson(rows)) {}
    explicit KindsFixture(const std::string& level) : KindsFixture(level, {}) {}
    // With skeletons from `skeletonSource` in place of the baked ones.
    KindsFixture(const std::string& level, SkeletonLibrary::Source skeletonSource)
        : BoardFixture(level, 7), skeletons(std::move(skeletonSource)) {
        Assets::SetInstance(&assets);
        SkeletonLibrary::SetInstance(&skeletons);
        TemplateLoader::SetInstance(&loader);  // the templates of the board's pooled effects
        view = &board->GetObject().Add<BoardView>();
        view->Init();
        Run(0.05f);
    }
    ~KindsFixture() {
        scoped.world.DestroyAll();
        TemplateLoader::SetInstance(nullptr);
        SkeletonLibrary::SetInstance(nullptr);
        Assets::SetInstance(nullptr);
    }

    ElementNode& Node(int row, int col) const {
        ElementNode* node = view->GetElementNodeAt(row, col);
        EXPECT_NE(node, nullptr) << row << "," << col;
        return *node;
    }
    // The rules lower the record, then ask the view to show the hit.
    void Hit(int row, int col, int levelAfter, bool clearAll = false, bool collected = false) {
        ElementDataPtr e = page->GetElementAt(row, col);
        int before = static_cast<int>(e->ElementLevel());
        e->SetElementLevel(static_cast<ElementLevel>(levelAfter));
        view->PlayObstacleHit(*e, before, clearAll, collected);
    }
    // The pooled effects now playing in a container of the animation layer (none before its first effect).
    std::vector<AnimationNode*> Playing(AnimationOrder order) const {
        std::vector<AnimationNode*> nodes;
        if (Object* container = view->Animations()->Container(order)) {
            for (std::size_t i = 0; i < container->ChildCount(); ++i) {
                if (auto* node = container->Child(i).Get<AnimationNode>()) {
                    nodes.push_back(node);
                }
            }
        }
        return nodes;
    }
    int Peels() const {
        int n = 0;
        Object& layer = view->AnimationLayerObject();
        for (std::size_t i = 0; i < layer.ChildCount(); ++i) {
            n += layer.Child(i).Name() == "LayerPeel" ? 1 : 0;
        }
        return n;
    }

    Assets assets{AssetsSettings{Assets::DefaultRoots(), nullptr}};
    SkeletonLibrary skeletons;
    TemplateLoader loader;
    BoardView* view = nullptr;
};

// The same, with a look into the animation layer's pooled nodes.
class LayerFixture : public KindsFixture {
  public:
    explicit LayerFixture(const std::vector<std::vector<std::string>>& rows)
        : KindsFixture(rows), layer(view->Animations()) {}

    static SkeletonAnimation* SkeletonOf(AnimationNode& node) {
        Object* child = node.GetObject().Find(AnimationNode::kAnimationChild);
        return child != nullptr ? child->Get<SkeletonAnimation>() : nullptr;
    }

    AnimationLayer* layer = nullptr;
};

}  // namespace lb::test

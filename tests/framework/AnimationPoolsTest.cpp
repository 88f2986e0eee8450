/*
 * Checks the pools that hand out effect nodes, the nodes that play a skeleton and come back when
 * its clip is over, and the shared animation curves. A type leads to a prefab address, the address
 * to a template, and Spawn gives a node that waits under a container named after its type until
 * Recycle keeps or destroys it. The fixture feeds the pools prefabs built in code, while the later
 * tests put a TemplateLoader in place and let the pools find it. Managers and loaders are locals
 * published through SetInstance, so the tests set them before the pools or curves need them and
 * clear them before they go out of scope.
 */
#include <gtest/gtest.h>
#include "engine/core/SourceTree.h"

#include <filesystem>
#include <map>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Diagnostics.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/template/TemplateLoader.h"
#include "framework/animation/AnimationPools.h"
#include "framework/localization/VTLanguage.h"
#include "support/ProblemCounter.h"
#include "support/WorldFixture.h"

namespace lb {
namespace {

// Records what a node asks of its skeleton. With `interface` left false it counts as a world
// skeleton, so PlaySpineAnimation finds it and PlaySpineGraphic does not.
struct FakeSkeleton final : Component, IAnimationSkeleton {
    bool interface = false;
    std::vector<std::string> played;
    std::string skin;
    bool IsInterfaceSkeleton() const override { return interface; }
    void SetSkin(std::string_view s) override { skin = s; }
    void PlayAnimation(std::string_view name, bool) override { played.emplace_back(name); }
    // "Explode" gets a length of its own, so a test can tell that the wait follows the clip played
    // and not the common 1.0.
    float GetAnimationDuration(std::string_view name) const override { return name == "Explode" ? 1.5f : 1.0f; }
};

class AnimationPoolsFixture : public ::testing::Test {
  protected:
    // The loader builds one prefab for each address on first request and returns the same one
    // afterwards, so no asset files are needed.
    AnimationPoolsFixture() {
        pools = AnimationPools::Instance();
        pools->SetTemplateLoader([this](const std::string& address) -> Object* {
            auto found = templates.find(address);
            if (found != templates.end()) {
                return found->second;
            }
            Object& prefab = w.world.CreateObject(address);
            // Switched off because it serves only as a template.
            prefab.SetActive(false);
            // The skeleton must sit in the child of this name, which is where AnimationNode looks
            // for it.
            prefab.AddChild(AnimationNode::kAnimationChild).Add<FakeSkeleton>();
            return templates[address] = &prefab;
        });
    }

    int CountReports(const std::function<void()>& action) { return test::CountProblems(action); }

    test::ScopedWorld w;
    AnimationPools* pools = nullptr;
    // Remembers the prefabs by address; the objects themselves live in the world.
    std::map<std::string, Object*> templates;
};

TEST(AnimationResTest, AddressesSizesAndTitles) {
    EXPECT_EQ(AnimationRes::GetAnimationPrefabFile(AnimationType::ClearNormalElement_1),
              "Animations/ElementNormal/ElementNormal_1.prefab");
    EXPECT_EQ(AnimationRes::GetAnimationPrefabFile(AnimationType::ExplodeRow),
              "Animations/Elements/Effect/ExplodeRow.prefab");
    // Two types may share one prefab file.
    EXPECT_EQ(AnimationRes::GetAnimationPrefabFile(AnimationType::RopeParticle),
              AnimationRes::GetAnimationPrefabFile(AnimationType::Rope));
    EXPECT_EQ(AnimationRes::GetAnimationPrefabFile(AnimationType::RewardTitle_En), "Animations/RewardTitle/En.prefab");
    EXPECT_EQ(AnimationRes::GetAnimationPrefabFile(AnimationType::LevelCompleteTitle_Ar),
              "Animations/LevelCompleteTitle/Ar.prefab");
    EXPECT_EQ(AnimationRes::GetAnimationPrefabFile(AnimationType::StickerShine),
              "Alert/StickerEvent/Animation/StickerShine.prefab");
    // A type without a prefab answers with an empty address. Spawning one gives null, as the pool
    // test shows with MCCrystalBall.
    for (const AnimationType none : {AnimationType::None, AnimationType::MCCrystalBall, AnimationType::OrderFinishTrail,
                                     static_cast<AnimationType>(184)}) {
        EXPECT_EQ(AnimationRes::GetAnimationPrefabFile(none), "");
    }
    // A maximum of 0 means a recycled node is destroyed at once; the localized titles have it,
    // while ordinary effects keep up to 20.
    EXPECT_EQ(AnimationRes::GetAnimationPoolMaxSize(AnimationType::LevelCompleteTitle_De), 0);
    EXPECT_EQ(AnimationRes::GetAnimationPoolMaxSize(AnimationType::RewardTitle_Ar), 0);
    EXPECT_EQ(AnimationRes::GetAnimationPoolMaxSize(AnimationType::VideoSpinProgress), 20);
    EXPECT_EQ(AnimationRes::GetAnimationPoolMaxSize(AnimationType::MergeItemUnlock), 20);
    EXPECT_EQ(AnimationRes::GetName(AnimationType::ExplodeRow), "ExplodeRow");

    VTLanguageManager languages;
    VTLanguageManager::SetInstance(&languages);
    languages.SetSupportLanguages({VTLanguageType::Korean, VTLanguageType::Dutch});
    languages.SetGameLangauge(VTLanguageType::Korean);
    EXPECT_EQ(AnimationRes::GetRewardTitleAnimationType(), AnimationType::RewardTitle_Ko);
    // Dutch is a supported language here, yet its title is the English one: support for a language
    // does not bring a title animation with it.
    languages.SetGameLangauge(VTLanguageType::Dutch);
    EXPECT_EQ(AnimationRes::GetRewardTitleAnimationType(), AnimationType::RewardTitle_En);
    VTLanguageManager::SetInstance(nullptr);
}

TEST_F(AnimationPoolsFixture, SpawnedNodesWaitUnderTheirTypesContainerAndFullPoolsDestroy) {
    EXPECT_EQ(pools->Spawn(AnimationType::None), nullptr);
    EXPECT_EQ(CountReports([&] { EXPECT_EQ(pools->Spawn(AnimationType::MCCrystalBall), nullptr); }), 1);

    std::vector<AnimationNode*> nodes;
    // One more than the pool's maximum of 20, and none is recycled inside the loop, so these are
    // 21 separate nodes. On the way back the first 20 fill the pool and the last, nodes[20], finds
    // it full.
    for (int i = 0; i < 21; ++i) {
        nodes.push_back(pools->Spawn(AnimationType::ExplodeRow));
        ASSERT_NE(nodes.back(), nullptr);
    }
    Object* container = w.world.Find("AnimationPools/ExplodeRow", true);
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(nodes[0]->GetObject().Parent(), container);
    EXPECT_EQ(nodes[0]->Type(), AnimationType::ExplodeRow);
    for (AnimationNode* node : nodes) {
        pools->Recycle(node);
    }
    EXPECT_EQ(pools->PoolOf(AnimationType::ExplodeRow)->Count(), 20);
    // Reading the node after Recycle works because a destroyed object is first marked as dying and
    // is still there to be asked.
    EXPECT_TRUE(nodes[20]->GetObject().IsDying());

    AnimationNode& stranger = w.world.CreateObject("Stranger").Add<AnimationNode>();
    stranger.SetType(AnimationType::ExplodeRow);
    pools->Recycle(&stranger);  // made elsewhere: destroyed, not pooled
    EXPECT_TRUE(stranger.GetObject().IsDying());

    AnimationNode* title = pools->Spawn(AnimationType::RewardTitle_Fr);
    pools->Recycle(title);
    EXPECT_TRUE(title->GetObject().IsDying());  // localized titles are never kept
}

TEST_F(AnimationPoolsFixture, PlayingWithRecycleReturnsTheNodeAfterItsAnimationInGameTime) {
    AnimationNode* node = pools->Spawn(AnimationType::ExplodeBomb);
    Object& layer = w.world.CreateObject("Layer");
    // Moved out of its container, as an effect placed in a scene would be, so its parent tells
    // whether it has been recycled.
    node->GetObject().SetParent(&layer, false);
    EXPECT_EQ(node->GetAnimationDuration(""), 1.0f);
    node->PlaySpineAnimation("Explode", "Blue", false, true);
    auto* skeleton = dynamic_cast<FakeSkeleton*>(node->SkeletonAnimation());
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->played, std::vector<std::string>{"Explode"});
    EXPECT_EQ(skeleton->skin, "Blue");
    EXPECT_EQ(node->GetAnimationDuration("Explode"), 1.5f);

    // With time stopped, 2.0 seconds of frames pass the clip's 1.5 and the node still stays. Once
    // time runs, 1.4 is too short and 1.4 + 0.2 = 1.6 is enough, which puts the return between the
    // two.
    w.world.SetTimeScale(0.0f);
    w.Run(2.0f, 0.1f);
    EXPECT_EQ(node->GetObject().Parent(), &layer);
    w.world.SetTimeScale(1.0f);
    w.Run(1.4f, 0.1f);
    EXPECT_EQ(node->GetObject().Parent(), &layer);
    w.Run(0.2f, 0.1f);
    EXPECT_EQ(node->GetObject().Parent()->Name(), "ExplodeBomb");

    // No interface skeleton on this template: reported, and nothing plays.
    EXPECT_EQ(CountReports([&] { node->PlaySpineGraphic("Explode", "", false, false); }), 1);
}

// Templates carry the engine's skeleton in "Animation": the node plays that one, its clip's own length.
TEST(AnimationNodeTest, PlaysTheEngineSkeletonOfItsAnimationChild) {
    test::ScopedWorld w;
    Object& effect = w.world.CreateObject("Title");
    auto& node = effect.Add<AnimationNode>();
    // The least a skeleton needs here: one bone, a 0.6 second clip without content and an empty
    // skin, since only their names and the length are looked at.
    auto data = std::make_shared<SkeletonData>();
    data->bones.push_back(BoneData{});
    data->clips.push_back(ClipData{"Show", 0.6f, {}});
    data->skins["Gold"] = {};
    auto& skeleton = effect.AddChild(AnimationNode::kAnimationChild).Add<SkeletonGraphic>();
    skeleton.SetData(data);

    node.PlaySpineGraphic("Show", "Gold", false, true);
    EXPECT_EQ(skeleton.CurrentClip(), "Show");
    EXPECT_EQ(skeleton.Skin(), "Gold");
    EXPECT_FLOAT_EQ(node.GetAnimationDuration("Show"), 0.6f);
    EXPECT_EQ(node.SkeletonGraphic(), node.SkeletonGraphic());                                      // looked up once
    // The failed call also leaves the recycling started by PlaySpineGraphic running, as the end of
    // the test shows.
    EXPECT_EQ(test::CountProblems([&] { node.PlaySpineAnimation("Show", "", false, false); }), 1);  // no world one

    // A handle turns false once its object is gone, where a plain pointer could no longer be
    // asked. After 0.5 seconds the 0.6 second clip is still playing; after 0.7 it is over.
    Handle<Object> alive(&effect);
    w.Run(0.5f, 0.1f);
    EXPECT_TRUE(alive);
    w.Run(0.2f, 0.1f);
    EXPECT_FALSE(alive);  // no pool for its type: recycling destroys it
}

// No template loader is set in this test, and the curves must be usable all the same.
TEST(AnimationCurvePoolsTest, CurvesRunFromZeroToOneAndPopsOvershoot) {
    test::ScopedWorld w;
    AnimationCurvePools* curves = AnimationCurvePools::Instance();
    ASSERT_NE(curves, nullptr);
    EXPECT_EQ(AnimationCurvePools::Instance(), curves);
    for (const CurvePtr& curve : {curves->AlertShowScale, curves->AlertDismissOpacity, curves->CollectRewardCurve,
                                  curves->MergeTipMove, curves->ElementPlaneFly}) {
        EXPECT_NEAR(curve->Evaluate(0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(curve->Evaluate(1.0f), 1.0f, 1e-5f);
    }
    // Only the ends are held to 0 and 1; in between, the alert's scale passes its final size and
    // settles back.
    EXPECT_GT(curves->AlertShowScale->Evaluate(0.6f), 1.0f);
}

TEST(AnimationTemplatesTest, PoolsAndCurvesComeFromTheTemplatesWhenThereAreSome) {
    test::ScopedWorld w;
    // Knows a single address and answers nullopt for the rest. The address must match what
    // AnimationRes gives for ExplodeRow, or Spawn finds no template.
    TemplateLoader loader([](std::string_view address) -> std::optional<std::string> {
        if (address == "Animations/Elements/Effect/ExplodeRow.prefab") {
            return R"(<node name="ExplodeRow"><node name="Animation"/><AnimationNode/></node>)";
        }
        return std::nullopt;
    });
    TemplateLoader::SetInstance(&loader);
    AnimationNode* node = AnimationPools::Instance()->Spawn(AnimationType::ExplodeRow);
    ASSERT_NE(node, nullptr);
    EXPECT_NE(node->GetObject().Find("Animation"), nullptr);
    // The template is kept apart from the spawned nodes, under a Templates branch of the pools'
    // object.
    EXPECT_NE(w.world.Find("AnimationPools/Templates/ExplodeRow", true), nullptr);
    EXPECT_EQ(AnimationPools::Instance()->Spawn(AnimationType::ExplodeRow)->GetObject().Parent(),
              node->GetObject().Parent());  // the template is built once and copied
    TemplateLoader::SetInstance(nullptr);

    // The shipped curves.
    Assets assets(AssetsSettings{{std::filesystem::path(::lb::SourceTreeDir()) / "assets"}, nullptr});
    // Assets and loader both have to be in place before the curves are first asked for, because
    // Instance keeps returning the object it made.
    Assets::SetInstance(&assets);
    TemplateLoader shipped;
    TemplateLoader::SetInstance(&shipped);
    AnimationCurvePools* curves = AnimationCurvePools::Instance();
    ASSERT_NE(curves, nullptr);
    EXPECT_TRUE(curves->GetObject().IsPersistent());
    // Asks for the exact overshoot of the shipped curve, 1.08, where the test without templates
    // asks only for more than 1.
    EXPECT_NEAR(curves->AlertShowScale->Evaluate(0.6f), 1.08f, 1e-4f);
    EXPECT_NEAR(curves->MergeTipMove->Evaluate(1.0f), 1.0f, 1e-5f);
    TemplateLoader::SetInstance(nullptr);
    Assets::SetInstance(nullptr);
}

TEST(AnimationTemplatesTest, PreloadBuildsTemplatesOnceAndLeavesMissingOnesToTheirFirstSpawn) {
    test::ScopedWorld w;
    int reads = 0;
    TemplateLoader loader([&reads](std::string_view address) -> std::optional<std::string> {
        if (address == "Animations/Elements/Effect/ExplodeRow.prefab") {
            ++reads;
            return R"(<node name="ExplodeRow"><node name="Animation"/><AnimationNode/></node>)";
        }
        return std::nullopt;
    });
    TemplateLoader::SetInstance(&loader);
    AnimationPools* pools = AnimationPools::Instance();
    // One type without an address, one with a template and one whose template the loader does not
    // have. Preload passes over the first and last without a report.
    const AnimationType types[] = {AnimationType::None, AnimationType::ExplodeRow, AnimationType::ExplodeCol};
    EXPECT_EQ(test::CountProblems([&] { pools->Preload(types); }), 0);
    EXPECT_NE(w.world.Find("AnimationPools/Templates/ExplodeRow", true), nullptr);
    // Compared with later reads, so the test holds that spawning and a second Preload read nothing
    // more, however many reads the first one took.
    const int preloaded = reads;
    EXPECT_NE(pools->Spawn(AnimationType::ExplodeRow), nullptr);
    pools->Preload(types);
    EXPECT_EQ(reads, preloaded);
    // The missing template is reported here, when a node is really wanted, and the caller gets
    // null.
    EXPECT_EQ(test::CountProblems([&] { EXPECT_EQ(pools->Spawn(AnimationType::ExplodeCol), nullptr); }), 1);
    TemplateLoader::SetInstance(nullptr);
}

}  // namespace
}  // namespace lb

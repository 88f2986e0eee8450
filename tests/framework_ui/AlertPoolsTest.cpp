/*
 * Checks how popups are pooled and which template address belongs to each kind. The fixture writes
 * a small popup template and an atlas to disk, then installs a recycler, so a dismissed popup can
 * find its way back to its pool. The pool tests spawn, show and dismiss popups, and follow them
 * through handles and the atlas reference count. The remaining tests need no world: they compare
 * the address tables with fixed values and with the template files found under the asset roots.
 */
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "framework/pools/AlertPools.h"
#include "framework/pools/GameObjectPool.h"
#include "framework_ui/AtlasFixture.h"
#include "support/ProblemCounter.h"

namespace lb {
namespace {

class AlertPoolsTest : public test::AtlasFixture {
  protected:
    AlertPoolsTest() {
        LoadSprites({{"Icon", 10, 10}});
        std::filesystem::create_directories(root / "Tests");
        std::ofstream(root / "Tests/SystemTestAlert.prefab")
            << R"(<node template="Alert/Kit/Popup.prefab" name="SystemTestAlert"><VTAlertBase type="10000"/></node>)";
        // This load holds one atlas reference of its own, which is why the counts below are one
        // higher than the number of popups using it.
        assets.Atlases().Load("ui/Kit.png");
        AlertRecycler::SetInstance(&recycler);
    }
    // The global pointer is cleared in the destructor body, before the `recycler` member it points
    // to is destroyed.
    ~AlertPoolsTest() override { AlertRecycler::SetInstance(nullptr); }

    VTAlertBase* SpawnShown() {
        Object* object = AlertPools::Instance()->Spawn(AlertType::SystemTest);
        // ASSERT macros need a function that returns void, so a failed spawn is recorded here and
        // null is returned for the caller to check.
        EXPECT_NE(object, nullptr);
        auto* alert = object ? object->Get<VTAlertBase>() : nullptr;
        if (alert) {
            alert->Init();
            alert->LoadSpriteAtlas(kAtlas);
            alert->ShowInNode(ui.Get<VTNode>());
        }
        return alert;
    }

    AlertPoolsRecycler recycler;
};

TEST_F(AlertPoolsTest, OneIdlePopupPerKindAndTheSecondIsReleased) {
    VTAlertBase* first = SpawnShown();
    VTAlertBase* second = SpawnShown();
    ASSERT_TRUE(first && second);
    ASSERT_NE(first, second);
    // One reference from the fixture and one for each of the two shown popups.
    EXPECT_EQ(assets.Atlases().References(kAtlas), 3);
    Frames(30);
    Handle<VTAlertBase> firstHandle(first), secondHandle(second);
    // The order of dismissal decides who survives: the first popup takes the single idle place,
    // and the second finds it occupied and is destroyed.
    first->Dismiss();
    Frames(30);
    second->Dismiss();
    Frames(30);
    ASSERT_TRUE(firstHandle);
    EXPECT_FALSE(secondHandle);
    // The idle one keeps its atlases for its next use; the destroyed one gave its reference back.
    EXPECT_EQ(assets.Atlases().References(kAtlas), 2);
    EXPECT_FALSE(first->GetObject().ActiveInHierarchy());
    EXPECT_EQ(AlertPools::Instance()->PoolOf(AlertType::SystemTest)->Count(), 1);

    Object* again = AlertPools::Instance()->Spawn(AlertType::SystemTest);
    // Getting the same object back proves that the idle popup is reused and no new one is built.
    EXPECT_EQ(again, &first->GetObject());
}

TEST_F(AlertPoolsTest, APopupThePoolDidNotGiveOutIsRefused) {
    VTAlertBase* pooled = SpawnShown();
    ASSERT_TRUE(pooled);
    // The copy comes from the same template but straight from the loader. It has the right kind,
    // and is refused because the pool never handed it out.
    Object* copy = TemplateLoader::Instance().Instantiate("Tests/SystemTestAlert.prefab", w.world, &ui);
    auto* stranger = copy->Get<VTAlertBase>();
    EXPECT_FALSE(AlertPools::Instance()->Recycle(stranger));
    EXPECT_FALSE(AlertPools::Instance()->Recycle(nullptr));
}

TEST_F(AlertPoolsTest, AKindWithoutTemplateGivesNothingAndIsTriedAgain) {
    // Pooled, but no template is packaged yet.
    EXPECT_EQ(
        test::CountProblems([] { EXPECT_EQ(AlertPools::Instance()->Spawn(AlertType::GameSuccessOneShot), nullptr); }),
        1);
    EXPECT_EQ(
        test::CountProblems([] { EXPECT_EQ(AlertPools::Instance()->Spawn(AlertType::GameSuccessOneShot), nullptr); }),
        1);
    // Each failed spawn reported one problem, so the failure is not remembered, and no empty pool
    // is left behind either.
    EXPECT_EQ(AlertPools::Instance()->PoolOf(AlertType::GameSuccessOneShot), nullptr);
    // None yields nothing without a report, whereas a value such as 7 that the table does not know
    // counts as a problem.
    EXPECT_EQ(test::CountProblems([] { EXPECT_EQ(AlertPools::Instance()->Spawn(AlertType::None), nullptr); }), 0);
    EXPECT_EQ(test::CountProblems([] { EXPECT_EQ(AlertPools::Instance()->Spawn(static_cast<AlertType>(7)), nullptr); }),
              1);
}

TEST(PrefabFileTest, TablesByKind) {
    EXPECT_EQ(PrefabFile::GetAlertPrefabFile(AlertType::GameStartHard),
              "Alert/GameStartAlert/GameStartAlertHard.prefab");
    EXPECT_EQ(PrefabFile::GetAlertPrefabFile(AlertType::LivesShop), "Alert/LifeShopAlert.prefab");
    EXPECT_EQ(PrefabFile::GetAlertPrefabFile(static_cast<AlertType>(15)), "");
    EXPECT_TRUE(PrefabFile::IsPooledAlert(AlertType::PBSaveCoins));
    EXPECT_FALSE(PrefabFile::IsPooledAlert(AlertType::PBMainAlert));
    struct Case {
        int type, color, effect;
        const char* address;
    } elements[] = {
        {0, 0, 0, ""},
        {0, 6, 0, "GameScene/Elements/Normal/ElementNormal_6.prefab"},
        {1, 0, 1, "GameScene/Elements/Effect/ElementEffectPlane.prefab"},
        {1, 0, 6, ""},
        {2, 0, 0, "GameScene/Elements/ElementBook.prefab"},
        {4, 0, 0, "GameScene/Elements/ElementRingBox_1.prefab"},
        {11, 0, 0, "GameScene/Elements/ElementFireTruckNode.prefab"},
        {43, 0, 0, "GameScene/Elements/ElementRabbits.prefab"},
        {44, 0, 0, ""},
        {500, 0, 0, "GameScene/Elements/ElementBrokenRoomLog.prefab"},
        {-1, 0, 0, ""},
    };
    for (const auto& c : elements) {
        EXPECT_EQ(PrefabFile::GetElementPrefabFile(c.type, c.color, c.effect), c.address) << c.type;
    }
    EXPECT_EQ(PrefabFile::GetItemPrefabFile(5), "Merge/StorageItemNode.prefab");
    EXPECT_EQ(PrefabFile::GetItemPrefabFile(0), "");
}

// A popup template that is packaged lies at the address its kind gives, not in some other folder.
TEST(PrefabFileTest, PackagedPopupTemplatesLieAtTheirTableAddress) {
    std::map<std::string, std::vector<std::string>> packaged;  // file name -> addresses
    for (const std::filesystem::path& root : Assets::DefaultRoots()) {
        // Iterating over a directory that does not exist would throw, so absent roots are skipped.
        if (!std::filesystem::is_directory(root)) {
            continue;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (entry.path().extension() == ".prefab") {
                // Addresses are stored relative to their root and with forward slashes, the form
                // the table uses, so they compare equal on any platform.
                packaged[entry.path().filename().string()].push_back(
                    std::filesystem::relative(entry.path(), root).generic_string());
            }
        }
    }
    int listed = 0;
    for (int value = 1; value <= 10000; ++value) {
        const std::string address = PrefabFile::GetAlertPrefabFile(static_cast<AlertType>(value));
        if (address.empty()) {
            continue;
        }
        ++listed;
        const std::string name = std::filesystem::path(address).filename().string();
        // A template that is not packaged gets an empty list from `operator[]` and passes. Only a
        // file that exists under the same name at another address fails.
        for (const std::string& found : packaged[name]) {
            EXPECT_EQ(found, address) << "the template of " << PrefabFile::AlertTypeName(static_cast<AlertType>(value));
        }
    }
    // The number of kinds with an address is fixed here, so adding or removing one means changing
    // this count too.
    EXPECT_EQ(listed, 37);
    // If no templates were found the loop above would compare nothing and still pass. One known
    // file must turn up to show that the search worked.
    EXPECT_FALSE(packaged["GameSuccessAlert.prefab"].empty());
}

}  // namespace
}  // namespace lb

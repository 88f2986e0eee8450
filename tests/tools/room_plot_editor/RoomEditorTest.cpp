// The room layout editor headless in the real tools: a room and a broken room opened from the room list, slots
// built with their animations and star particles, particle markers placed, and the export; and the editing
// layer's views and slot building on a small room of its own.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "rooms/model/RoomData.h"
#include "rooms/model/StoryCfg.h"
#include "rooms/scene/BuildingLayer.h"
#include "tools/ToolsFixture.h"
#include "tools/kit/ToolScenes.h"
#include "tools/room_plot_editor/room/EditBrokenRoomLayer.h"
#include "tools/room_plot_editor/room/EditRoomLayer.h"
#include "tools/room_plot_editor/room/RoomEditorScene.h"
#include "tools/room_plot_editor/room/RoomTemplates.h"

namespace lb::RoomEditor {
namespace {

// The tests open the tools' own scenes, call the handlers behind the buttons or tap through the
// driver, let time pass with Wait, and read the exported file back. A scene pointer is good only
// until another scene is opened, so a test that opens a second one fetches its pointer anew.
class RoomEditor : public LevelEditor::ToolsFixture {
  protected:
    EditRoomScene* Open(const char* scene, int building, int room) {
        auto param = std::make_shared<RoomEditorParam>();
        (*param)["BuildingID"] = building;
        (*param)["RoomID"] = room;
        tools::OpenToolScene(scene, param);
        // The scene is looked up after half a second has run, which gives it time to open and
        // build its room. The result is null if it is not there, so callers assert on it first.
        Wait(0.5);
        return Find<EditRoomScene>(scene);
    }
    nlohmann::json Exported(const std::string& path) {
        auto text = Files().Read("/save" + path);
        // An EXPECT lets the helper go on, which it must, since it has a value to return. A
        // missing file then gives a null document next to the recorded failure.
        EXPECT_TRUE(text.has_value()) << path;
        return text ? nlohmann::json::parse(*text) : nlohmann::json();
    }
    void Run(const std::string& line) { ASSERT_TRUE(_driver->RunLine(line)) << line; }
    static int OptionOf(DropDown& list, const std::string& name) {
        const auto& options = list.Options();
        // Looking options up by name keeps the tests free of the order of the lists. An unknown
        // name is not reported: it gives the number of options, one past the last index.
        return static_cast<int>(std::find(options.begin(), options.end(), name) - options.begin());
    }
};

TEST_F(RoomEditor, TheListOpensEveryRoomByItsTwoPartName) {
    tools::LoadToolScene(RoomListScene::kSceneName, nullptr);
    Wait(1.0);
    auto* list = Find<RoomListScene>(RoomListScene::kSceneName);
    ASSERT_NE(list, nullptr);
    EXPECT_NE(World::Instance().Find("RoomList/Rooms/Viewport/Content/Room_6_5"), nullptr);
    EXPECT_NE(World::Instance().Find("RoomList/Rooms/Viewport/Content/BrokenRoom_1_1"), nullptr);
    // A room's button carries "building_room". Three parts or none must be ignored, so the list
    // has to be still open after both calls; only "3_2" leads on to the editor.
    list->RoomButtonAction("3_12_1");
    list->RoomButtonAction("");
    Wait(0.3);
    ASSERT_NE(Find<RoomListScene>(RoomListScene::kSceneName), nullptr);
    list->RoomButtonAction("3_2");
    Wait(0.5);
    auto* editor = Find<EditRoomScene>(EditRoomScene::kSceneName);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->BuildingID, 3);
    EXPECT_EQ(editor->RoomID, 2);
    ASSERT_NE(editor->RoomLayer(), nullptr);
    EXPECT_TRUE(editor->RoomLayer()->IsInited());
    EXPECT_EQ(editor->RoomLayer()->GetObject().Name(), "Room_3_2");
}

TEST_F(RoomEditor, ARoomSlotIsBuiltWithItsAnimationItsStarsAndExported) {
    EditRoomScene* editor = Open(EditRoomScene::kSceneName, 2, 1);
    ASSERT_NE(editor, nullptr);
    EditRoomLayer& layer = *editor->RoomLayer();
    EXPECT_FALSE(editor->BuildPanelShown());
    editor->ShowBuildSkin();
    ASSERT_TRUE(editor->BuildPanelShown());
    // Slots 100 and 101 get no button; the first slot is chosen.
    std::vector<std::string> labels;
    for (EditSlotButton* button : editor->SlotButtons()) {
        labels.push_back(button->Text());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}));
    ASSERT_NE(editor->SelectedSlot(), nullptr);
    EXPECT_EQ(editor->SelectedSlot()->SlotID(), 1);
    EXPECT_FALSE(editor->EditedNodes().empty());

    // A particle: marker "1", made a medium star, dragged.
    editor->ParticlesList()->SetValue(1);
    EXPECT_TRUE(editor->AddParticleButton()->ActiveSelf());
    editor->AddParticle();
    Wait(0.1);
    ASSERT_EQ(layer.Markers().size(), 1u);
    // Markers are keyed by the particle's Idx, which starts at 0, while the label counts from 1:
    // key 0 shows "1", and the export further down writes Idx 0.
    EditSlotParticle* marker = layer.Markers().at(0).Get();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetObject().Find("Idx")->GetInChildren<Label>(true)->Text(), "1");
    DropDown* type = marker->GetObject().Find("Type")->Get<DropDown>();
    // The drop-down counts from 0 and the stored type does not: choice 1 is Star_M, exported as 2.
    type->SetValue(1);
    EXPECT_EQ(marker->ParticleCfg()->Type, SlotParticleType::Star_M);
    EXPECT_EQ(marker->GetObject().SizeDelta(), EditSlotParticle::kMedium);
    // One event object serves for the whole drag: pressed at the marker's place, then moved half a
    // unit right and a quarter down. A new particle lies at zero, so any other position shows that
    // the drag reached the configuration.
    PointerEvent press;
    press.world = marker->GetObject().WorldPosition();
    marker->OnPointerDown(press);
    marker->OnBeginDrag(press);
    press.world += glm::vec2(0.5f, -0.25f);
    marker->OnDrag(press);
    marker->OnEndDrag(press);
    EXPECT_NE(marker->ParticleCfg()->Position, glm::vec2(0.0f));

    // Swing, then skin 2: the stars come when the swing ends and go two seconds later.
    editor->BuildTypeList()->SetValue(OptionOf(*editor->BuildTypeList(), "Swing"));
    // Choosing a build type plays it at once, stars included. The wait lets that run end, so the
    // effects counted below belong to the skin chosen next.
    Wait(3.0);
    EditSkinButton* skin2 = nullptr;
    for (EditSkinButton* button : editor->SkinButtons()) {
        if (button->SkinID == 2) {
            skin2 = button;
        }
    }
    ASSERT_NE(skin2, nullptr);
    EXPECT_EQ(skin2->Text(), "1-2");
    editor->BuildSkinButtonAction(skin2);
    EXPECT_EQ(layer.GetEditSlotSkinID(1), 2);
    // The times add up from the click: none at 0.8 s, one at 1.0 s, still one at 2.7 s, none at
    // 3.1 s. A start between 0.8 and 1.0 and a life of two seconds end between 2.8 and 3.0, inside
    // the last step.
    Wait(0.8);
    EXPECT_EQ(layer.PlayingEffects(), 0);
    Wait(0.2);
    EXPECT_EQ(layer.PlayingEffects(), 1);
    Wait(1.7);
    EXPECT_EQ(layer.PlayingEffects(), 1);
    Wait(0.4);
    EXPECT_EQ(layer.PlayingEffects(), 0);

    editor->ShowRandomSkin();
    // The random view hides the container of the markers, and returning to the build view has to
    // show it again.
    EXPECT_FALSE(World::Instance().Find("RoomEditor/Room_2_1/Particles")->ActiveSelf());
    editor->ShowBuildSkin();
    EXPECT_TRUE(World::Instance().Find("RoomEditor/Room_2_1/Particles")->ActiveSelf());
    editor->BuildSkinButtonAction(skin2);
    editor->ExportButtonAction();
    const nlohmann::json doc = Exported("/RoomEditor/RoomEditorCfg_1_2_1.json");
    const nlohmann::json& skin = doc["SkinItemCfgs"]["1"]["2"];
    ASSERT_EQ(skin.size(), 1u);
    // Items are found by slot, then skin. The build type is exported as its number: Swing is 4
    // here, and Grow is 5 in the broken room's test.
    EXPECT_EQ(skin[0]["Aniamtion"]["BuildType"], 4);
    ASSERT_EQ(doc["Particles"]["1"].size(), 1u);
    EXPECT_EQ(doc["Particles"]["1"][0]["Idx"], 0);
    EXPECT_EQ(doc["Particles"]["1"][0]["Type"], 2);
    // Every task's place, though the markers' container is hidden.
    EXPECT_EQ(doc["TaskPosCfgs"].size(),
              StoryConfig::Instance()->GetRoomCfg(StoryBuildingType::Main, 2, 1)->TaskCfgs.size());
    // Slot 100 has no button and cannot be chosen, but its picture still belongs in the layout.
    EXPECT_EQ(doc["SkinItemCfgs"]["100"].size(), 1u);
}

TEST_F(RoomEditor, ABrokenPictureBuildsAfterItsDelayAndExportsItsWholeAnimation) {
    EditRoomScene* editor = Open(EditRoomScene::kBrokenSceneName, 1, 1);
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->BrokenLayer(), nullptr);
    EditBrokenRoomLayer& layer = *editor->BrokenLayer();
    editor->ShowBuildSkin();
    ASSERT_NE(editor->SelectedSlot(), nullptr);
    // Slot 1's pictures, one skin button each, by skin.
    std::vector<std::string> labels;
    for (EditSkinButton* button : editor->SkinButtons()) {
        // The editor may hold skin buttons that are switched off, so only active ones count. Here
        // they are labelled by the skin alone, not "1-2" as in a main room.
        if (button->GetObject().ActiveSelf()) {
            labels.push_back(button->Text());
        }
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"0", "1", "2"}));
    EditSkinButton* skin1 = editor->SkinButtons()[1];
    editor->BuildSkinButtonAction(skin1);
    ASSERT_NE(editor->EditedPicture(), nullptr);
    EXPECT_EQ(editor->EditedPicture()->SkinID(), 1);
    editor->ParticlesList()->SetValue(1);
    editor->AddParticle();
    // The text is set and the end of the editing is called by hand, so no tap or key is involved.
    // The typed way is tested further down.
    editor->DelayInput()->SetText("0.4");
    editor->EndDelayEdit("0.4");
    Wait(3.0);
    editor->BuildTypeList()->SetValue(OptionOf(*editor->BuildTypeList(), "Grow"));
    // The star is due at 0.4 + 0.66 = 1.06 s, between the checks at 1.0 s and 1.1 s. Were the
    // delay ignored, it would come at 0.66 s and the first check would fail.
    Wait(1.0);
    EXPECT_EQ(layer.PlayingEffects(), 0);
    Wait(0.1);
    EXPECT_EQ(layer.PlayingEffects(), 1);  // 0.4 s + 0.66 s

    editor->ExportButtonAction();
    // The first number in the name is the kind of building, 4 for broken rooms and 1 for main
    // ones; building and room follow.
    const nlohmann::json doc = Exported("/BrokenRoomEditor/RoomEditorCfg_4_1_1.json");
    const nlohmann::json& item = doc["SkinItemCfgs"]["1"]["1"][0];
    EXPECT_EQ(item["Aniamtion"]["BuildType"], 5);
    EXPECT_FLOAT_EQ(item["Aniamtion"]["BuildDelay"].get<float>(), 0.4f);
    EXPECT_EQ(item["ZOrder"], 0);
    // A picture the designer left alone is written as the room plays it.
    EXPECT_EQ(doc["SkinItemCfgs"]["2"]["0"][0]["Aniamtion"],
              nlohmann::json::parse(R"({"AniType": 0, "BuildType": 1, "SkinDisappearType": 3})"));
}

// As a designer works: the delay typed into its field and, without Enter, the build list chosen next. The
// delay is the picture's before its build plays and is exported.
TEST_F(RoomEditor, ATypedDelayCountsWhenTheDesignerGoesOnWithoutEnter) {
    Run("tap TestMain/Navigation/房间列表");
    Wait(1.5);
    Run("tap RoomList/Rooms/Viewport/Content/BrokenRoom_1_1");
    Wait(1.0);
    auto* editor = Find<EditRoomScene>(EditRoomScene::kBrokenSceneName);
    ASSERT_NE(editor, nullptr);
    Run("tap BrokenRoomEditor/TopUI/Build");
    Wait(0.2);
    editor->BuildSkinButtonAction(editor->SkinButtons()[1]);
    editor->ParticlesList()->SetValue(1);
    editor->AddParticle();
    // Adding the particle and picking the skin may still have effects running; they must be over
    // before the timing below is measured.
    Wait(3.0);
    Run("tap BrokenRoomEditor/BuildButtons/BuildAnimation/AniDelay/Input");
    Run("type 0.4");  // over the "0" the field shows
    EXPECT_EQ(editor->DelayInput()->Text(), "0.4");
    // Tapping another control is what ends the editing. The delay has to be stored by then, since
    // the next tap chooses Grow and starts the build that uses it.
    Run("tap BrokenRoomEditor/BuildButtons/BuildAnimation/BuildType");
    Run("tap BrokenRoomEditor/BuildButtons/BuildAnimation/BuildType/List/Option5");  // Grow
    ASSERT_NE(editor->EditedPicture(), nullptr);
    EXPECT_FLOAT_EQ(editor->EditedPicture()->EditSkinItemCfg()->AniamtionCfg.BuildDelay, 0.4f);
    Wait(1.0);
    EXPECT_EQ(editor->BrokenLayer()->PlayingEffects(), 0);
    Wait(0.1);
    EXPECT_EQ(editor->BrokenLayer()->PlayingEffects(), 1);  // 0.4 s + 0.66 s

    // Typed again and exported at once: the export holds what was typed.
    Run("tap BrokenRoomEditor/BuildButtons/BuildAnimation/AniDelay/Input");
    // This time the field shows "0.4", which is kept, and the 5 is added behind it, giving "0.45".
    // The first time the shown "0" was typed over.
    Run("type 5");
    Run("tap BrokenRoomEditor/TopUI/Export");
    EXPECT_EQ(editor->DelayInput()->Text(), "0.45");
    const nlohmann::json doc = Exported("/BrokenRoomEditor/RoomEditorCfg_4_1_1.json");
    EXPECT_FLOAT_EQ(doc["SkinItemCfgs"]["1"]["1"][0]["Aniamtion"]["BuildDelay"].get<float>(), 0.45f);
    EXPECT_EQ(doc["SkinItemCfgs"]["1"]["1"][0]["ZOrder"], 0);
    // Written as typed, not as the float's exact value.
    const std::string text = *Files().Read("/save/BrokenRoomEditor/RoomEditorCfg_4_1_1.json");
    const std::size_t delay = text.find("\"BuildDelay\": 0.45");
    ASSERT_NE(delay, std::string::npos) << text;
    // The searched text is 18 characters long, so this is the character right after 0.45. It must
    // end the value: a comma or a line break, not a further digit.
    EXPECT_NE(std::string_view(",\n").find(text[delay + 18]), std::string_view::npos) << text;
}

// What the editor exports, put beside the room's configuration, is the room the game builds: the moved picture
// stands where it was dropped, the slot builds with its new animation and star, a slot set to no build animation
// builds without one, a slot left alone builds as before, the task button is where its marker was; a room
// without a layout is as configured.
TEST_F(RoomEditor, AnExportedLayoutBesideTheConfigurationPlacesTheGamesRoom) {
    EditRoomScene* editor = Open(EditRoomScene::kSceneName, 2, 1);
    ASSERT_NE(editor, nullptr);
    EditRoomLayer& layer = *editor->RoomLayer();
    ASSERT_FALSE(layer.GetLayer(0)->GetSkinItemNodes(1).empty());
    EditSkinItemNode& moved = *layer.GetLayer(0)->GetSkinItemNodes(1)[0];
    const glm::vec2 shipped = moved.Position2D();
    // The fractions are deliberate: the live picture keeps them, while the game's room, read from
    // the export, gets whole numbers, as the checks at the end show.
    moved.SetPosition2D(shipped + glm::vec2(37.6f, -21.2f));
    Object* marker = World::Instance().Find("RoomEditor/Room_2_1/Tasks/2");
    ASSERT_NE(marker, nullptr);
    marker->SetLocalPosition2D({-333.0f, 222.0f});
    editor->ShowBuildSkin();
    editor->ParticlesList()->SetValue(1);
    editor->AddParticle();
    // A build chosen over one still playing, and the export while it plays: both start from the picture's rest.
    editor->BuildTypeList()->SetValue(OptionOf(*editor->BuildTypeList(), "Jump"));
    // A tenth of a second leaves Jump under way when Swing is chosen. If Swing took the picture as
    // it stands at that moment for its rest, the wrong place or scale would end up in the export.
    Wait(0.1);
    editor->BuildTypeList()->SetValue(OptionOf(*editor->BuildTypeList(), "Swing"));
    Wait(0.1);
    // Slot 2 shows the build the room plays and is set to none; slot 3 is left alone.
    for (EditSlotButton* button : editor->SlotButtons()) {
        if (button->SlotID() == 2) {
            editor->BuildSlotButtonAction(button);
        }
    }
    // The list must first show what slot 2 plays, so that setting it to None is a real change and
    // not the value it had anyway.
    EXPECT_EQ(editor->BuildTypeList()->Value(), OptionOf(*editor->BuildTypeList(), "Grow"));
    editor->BuildTypeList()->SetValue(OptionOf(*editor->BuildTypeList(), "None"));
    editor->ExportButtonAction();
    const std::optional<std::string> exported = Files().Read("/save/RoomEditor/RoomEditorCfg_1_2_1.json");
    ASSERT_TRUE(exported.has_value());
    const nlohmann::json picture = nlohmann::json::parse(*exported)["SkinItemCfgs"]["1"]["0"][0];
    // A scale is written only when the picture has one of its own. Finding it here would mean that
    // the export had caught the picture in the middle of its build.
    EXPECT_FALSE(picture.contains("Scale")) << picture;
    // Every other picture, moved between layers by the views, stands exactly where the room has it.
    const auto configured = StoryConfig::Instance()->GetRoomCfg(StoryBuildingType::Main, 2, 1);
    int compared = 0;
    const nlohmann::json document = nlohmann::json::parse(*exported);
    for (const auto& [slotKey, skins] : document["SkinItemCfgs"].items()) {
        for (const auto& [skinKey, items] : skins.items()) {
            for (const nlohmann::json& item : items) {
                // Slot 1's look in skin 0 is the one that was moved, so it is left out of the
                // comparison.
                if (slotKey == "1" && skinKey == "0") {
                    continue;
                }
                const auto skin = configured->GetSlotCfg(std::stoi(slotKey))->GetSkinCfg(std::stoi(skinKey));
                for (const auto& cfg : skin->SkinItemCfgs) {
                    if (cfg->Idx == item["Idx"]) {
                        // Positions are compared as text, "x,y" in fmt's shortest form, so even a
                        // tiny drift from moving a picture between layers and back would show.
                        EXPECT_EQ(item["Pos"], fmt::format("{},{}", cfg->Position.x, cfg->Position.y))
                            << slotKey << "/" << skinKey;
                        ++compared;
                    }
                }
            }
        }
    }
    // An item whose Idx finds no partner is passed over without a failure. This count makes sure
    // that the loops really compared something.
    EXPECT_GT(compared, 30);
    Wait(1.5);
    // Once the build has ended, the live picture is back where it was dropped, fractions included.
    EXPECT_NEAR(moved.PositionX(), shipped.x + 37.6f, 1e-3f);
    EXPECT_NEAR(moved.PositionY(), shipped.y - 21.2f, 1e-3f);
    EXPECT_FLOAT_EQ(moved.ScaleX(), 1.0f);

    const std::string layoutAddress = "Configs/Buildings/RoomEditor/RoomEditorCfg_1_2_1.json";
    auto configWith = [&](bool layout) {
        // The configuration gets its own reader: the layout's address is answered with the export
        // or with nothing, and other paths go to the real assets. The flag is captured by value
        // because it is a parameter that ends with configWith, whereas the reader may be called
        // later.
        return std::make_unique<StoryConfig>([&, layout](std::string_view path) -> std::optional<std::string> {
            if (path == layoutAddress) {
                return layout ? exported : std::nullopt;
            }
            return Assets::Instance().Exists(path) ? Assets::Instance().LoadText(path) : std::nullopt;
        });
    };
    // roomOf installs a configuration that it owns and that ends with the call, so the running one
    // is remembered here and put back before roomOf returns.
    StoryConfig* running = StoryConfig::Instance();
    // The room scene's pictures, which the tools never load.
    const std::vector<std::string> atlases = {"MainScene/MainLayer.png", "MainScene/BuildingLayer/BuildingLayer.png",
                                              "Common/Reward.png"};
    for (const std::string& atlas : atlases) {
        Assets::Instance().Atlases().Load(atlas);
    }
    // Plain values are copied out, because the room and the configuration they come from are gone
    // when roomOf returns.
    struct Placed {
        glm::vec2 picture{0.0f}, task{0.0f};
        SkinBuildType built = SkinBuildType::None, still = SkinBuildType::None, kept = SkinBuildType::None;
        std::size_t stars = 0;
    };
    auto roomOf = [&](bool layout) {
        std::unique_ptr<StoryConfig> config = configWith(layout);
        // The configuration is installed before the room's data and layer are made, so that both
        // are built from it and not from the running one.
        StoryConfig::SetInstance(config.get());
        Placed placed;
        auto room = std::make_shared<RoomData>(RoomKey{StoryBuildingType::Main, 2, 1});
        if (BuildingLayer* game = BuildingLayer::Create(room, &World::Instance().CreateObject("GameRoom"))) {
            const auto* pictures = game->SkinItems(1);
            if (pictures != nullptr && !pictures->empty() && (*pictures)[0]) {
                placed.picture = (*pictures)[0]->Position2D();
            }
            if (auto task = room->GetTaskData(2)) {
                placed.task = game->GetTaskPosition(task);
            }
            // The layer hangs under the "GameRoom" object made above, so destroying the parent
            // takes both away at once, and the second call starts without a room of the first.
            game->GetObject().Parent()->DestroyNow();
        }
        auto cfg = config->GetRoomCfg(StoryBuildingType::Main, 2, 1);
        // The type was chosen for slot 1 without picking a skin, and skin 2, which this test never
        // opens, has to carry it as well.
        placed.built = cfg->GetSlotCfg(1)->GetSkinCfg(2)->SkinItemCfgs[0]->AniamtionCfg.BuildType;
        placed.stars = cfg->GetSlotCfg(1)->BuildParticles.size();
        placed.still = cfg->GetSlotCfg(2)->GetSkinCfg(0)->SkinItemCfgs[0]->AniamtionCfg.BuildType;
        placed.kept = cfg->GetSlotCfg(3)->GetSkinCfg(0)->SkinItemCfgs[0]->AniamtionCfg.BuildType;
        StoryConfig::SetInstance(running);
        return placed;
    };
    const Placed before = roomOf(false);
    const Placed after = roomOf(true);
    for (const std::string& atlas : atlases) {
        Assets::Instance().Atlases().Unload(atlas);
    }
    EXPECT_EQ(before.picture, shipped);
    // Reading the layout cuts the fraction off towards zero and does not round.
    EXPECT_EQ(after.picture, glm::vec2(std::trunc(shipped.x + 37.6f), std::trunc(shipped.y - 21.2f)));
    EXPECT_EQ(after.task, glm::vec2(-333.0f, 222.0f));
    EXPECT_NE(before.task, after.task);
    EXPECT_EQ(after.built, SkinBuildType::Swing);
    EXPECT_NE(before.built, SkinBuildType::Swing);
    EXPECT_EQ(after.stars, 1u);
    // The values from before are checked too: slot 2 really had Grow, so None can only have come
    // from the layout, and slot 3 shows that the others kept theirs.
    EXPECT_EQ(before.still, SkinBuildType::Grow);
    EXPECT_EQ(after.still, SkinBuildType::None);
    EXPECT_EQ(before.kept, SkinBuildType::Grow);
    EXPECT_EQ(after.kept, SkinBuildType::Grow);
}

TEST_F(RoomEditor, ASkeletonPictureNamesItsAnimationsFromItsSkeleton) {
    EditRoomScene* editor = Open(EditRoomScene::kBrokenSceneName, 1, 2);
    ASSERT_NE(editor, nullptr);
    editor->ShowBuildSkin();
    for (EditSlotButton* button : editor->SlotButtons()) {
        if (button->SlotID() == 8) {
            editor->BuildSlotButtonAction(button);
        }
    }
    ASSERT_NE(editor->EditedPicture(), nullptr);
    EXPECT_NE(editor->EditedPicture()->SkeletonGraphic(), nullptr);
    // The picture opens as the room plays it: a skeleton, idle on "Idle", shown with "Shoot".
    EXPECT_EQ(editor->AniTypeList()->Value(), OptionOf(*editor->AniTypeList(), "Spine"));
    DropDown& names = *editor->SpineNameList();
    ASSERT_TRUE(names.GetObject().ActiveInHierarchy());
    EXPECT_EQ(names.Options(), (std::vector<std::string>{"None", "Idle", "Shoot"}));
    // "None" takes place 0 in the list, so the skeleton's own animations start at 1: "Idle" is 1
    // and "Shoot" is 2.
    EXPECT_EQ(names.Value(), 1);
    names.SetValue(0);  // no idle animation
    // One list of names serves two settings, and the timing list says which of them it shows and
    // changes. Going over to Show must bring up "Shoot" and leave the idle name just set to None
    // alone.
    editor->SpineTimingList()->SetValue(OptionOf(*editor->SpineTimingList(), "Show"));
    EXPECT_EQ(names.Value(), 2);
    names.SetValue(1);
    editor->SpineTimingList()->SetValue(OptionOf(*editor->SpineTimingList(), "Idle"));
    // Back on Idle, the list shows the None chosen before, not the name set for Show in between.
    EXPECT_EQ(names.Value(), 0);
    editor->IdleList()->SetValue(OptionOf(*editor->IdleList(), "Float2"));
    editor->DisappearList()->SetValue(OptionOf(*editor->DisappearList(), "Cover"));
    editor->ExportButtonAction();
    const nlohmann::json item = Exported("/BrokenRoomEditor/RoomEditorCfg_4_1_2.json")["SkinItemCfgs"]["8"]["0"][0];
    // The chosen show name is written, while the idle name set to None leaves no key at all;
    // comparing the whole object proves both.
    EXPECT_EQ(item["Aniamtion"], nlohmann::json::parse(R"({"AniType": 1, "BuildType": 4, "ShowSpineName": "Idle",
        "SkinDisappearType": 2, "SkinIdleType": 2})"));

    // A still picture of the room shows no skeleton names.
    for (EditSlotButton* button : editor->SlotButtons()) {
        if (button->SlotID() == 1) {
            editor->BuildSlotButtonAction(button);
        }
    }
    ASSERT_NE(editor->EditedPicture(), nullptr);
    // The list of names is hidden when the picture has no skeleton, even though the picture edited
    // just before had one.
    EXPECT_FALSE(editor->SpineNameList()->GetObject().ActiveSelf());
}

TEST_F(RoomEditor, LeavingWhileABuildOrAStarIsPendingEndsThemWithTheRoom) {
    EditRoomScene* editor = Open(EditRoomScene::kSceneName, 2, 1);
    ASSERT_NE(editor, nullptr);
    editor->ShowBuildSkin();
    editor->ParticlesList()->SetValue(1);
    editor->AddParticle();
    editor->AddParticle();
    editor->BuildTypeList()->SetValue(OptionOf(*editor->BuildTypeList(), "Jump"));
    editor->RoomLayer()->Markers().at(1)->GetObject().Find("Type")->Get<DropDown>()->SetValue(2);
    // The scene is left a moment after the build and the second star were started, while both
    // still have steps to come.
    Wait(0.3);
    editor->BackAction();
    // The wait itself is the test: a timer or effect that outlived the room would fire now and
    // reach destroyed objects.
    Wait(3.0);  // the star effects and the build's particles would have come and gone here
    EXPECT_NE(Find<RoomListScene>(RoomListScene::kSceneName), nullptr);
}

TEST_F(RoomEditor, HandlersWithoutARoomOrASlotChangeNothing) {
    // There is no room 9_9, so the scene opens without a layer and with a message. Every handler
    // below then has to do without the layer.
    EditRoomScene* editor = Open(EditRoomScene::kSceneName, 9, 9);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->RoomLayer(), nullptr);
    EXPECT_FALSE(editor->LastMessage().empty());
    editor->ShowBuildSkin();
    editor->AddParticle();
    editor->SetSkinBuildType();
    editor->ExportButtonAction();
    EXPECT_FALSE(Has("/RoomEditor/RoomEditorCfg_1_9_9.json"));

    editor = Open(EditRoomScene::kSceneName, 2, 1);
    ASSERT_NE(editor, nullptr);
    editor->ShowSkins(1);  // no slot chosen outside the build view
    editor->AddParticle();
    editor->DeleteParticle(nullptr);
    // The list itself can still be changed without a slot; the handler behind it has to answer
    // with a message and store nothing.
    editor->BuildTypeList()->SetValue(2);
    EXPECT_EQ(editor->LastMessage(), "先选择一个槽位");
    // The configuration is checked as well as the message: a particle added without a chosen slot
    // must not end up in the first one.
    EXPECT_TRUE(editor->RoomLayer()->RoomCfg().GetSlotCfg(1)->BuildParticles.empty());
}

// A room of its own: slot 5 with two pictures in skins 2 and 3, slot 6 in skin 1, the background and the dirt.
Object& MakeRoom(const std::string& name, int missingSkin = -1) {
    // The room's numbers come from its name, so "Room_7_3" is building 7, room 3. The objects are
    // only put together here: the caller runs Init and destroys the room. A skin passed as
    // missingSkin gets no layer; -1 leaves none out.
    Object& room = World::Instance().CreateObject(name);
    room.Add<EditRoomLayer>();
    room.AddChild("CustomSkin").Add<EditSkinLayer>();
    // The outer index is the skin. A name is a slot, or a slot and an index: "5_2" is slot 5,
    // index 2.
    const std::vector<std::vector<std::string>> pictures = {
        {"100", "5", "6", "101", "101_1"}, {"6"}, {"-", "5_1", "5_2"}, {"5_1", "5_2"}};
    for (int skin = 0; skin < 4; ++skin) {
        if (skin == missingSkin) {
            continue;
        }
        Object& skinLayer = room.AddChild("Skin_" + std::to_string(skin));
        skinLayer.Add<EditSkinLayer>();
        for (const std::string& picture : pictures[skin]) {
            Object& object = skinLayer.AddChild(picture);
            // "-" is a plain child without a picture. It takes the first place in its layer, so
            // "5_1" behind it stands at place 1, which lets a test tell the place from a mere
            // count of pictures.
            if (picture != "-") {
                object.Add<EditSkinItemNode>();
            }
        }
    }
    room.AddChild("Tasks");
    return room;
}

class RoomLayerViews : public LevelEditor::ToolsFixture {
  protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        Object& room = MakeRoom("Room_7_3");
        _room = Handle<Object>(&room);
        _layer = Handle<EditRoomLayer>(room.Get<EditRoomLayer>());
        // If Init fails in SetUp, googletest skips the test's body but still runs TearDown, so the
        // room is destroyed either way.
        ASSERT_TRUE(_layer->Init());
    }
    void TearDown() override {
        // A test may destroy the room itself. The handle is then empty and nothing is destroyed
        // twice. This comes before the base class takes its part down.
        if (_room) {
            _room->DestroyNow();
        }
        ToolsFixture::TearDown();
    }
    std::vector<std::string> Shown(int skin) {
        std::vector<std::string> names;
        for (EditSkinItemNode* node : _layer->GetLayer(skin)->GetAllSkinItemNodes()) {
            // A picture counts only if its layer is switched on as well, so a hidden layer gives
            // an empty list however many pictures it holds. The names are sorted because moving
            // pictures between layers can change their order.
            if (node->GetObject().ActiveInHierarchy()) {
                names.push_back(node->GetObject().Name());
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    Handle<Object> _room;
    Handle<EditRoomLayer> _layer;
};

TEST_F(RoomLayerViews, PicturesBindByTheirNamesAndViewsNeverMix) {
    EditRoomLayer& layer = *_layer;
    EXPECT_EQ(layer.BuildingID, 7);
    EXPECT_EQ(layer.RoomID, 3);
    const std::vector<EditSkinItemNode*> five = layer.GetLayer(2)->GetSkinItemNodes(5);
    ASSERT_EQ(five.size(), 2u);
    EXPECT_EQ(five[0]->Idx, 1);
    EXPECT_EQ(five[1]->Idx, 2);
    EXPECT_EQ(five[0]->ZOrder, 1);  // the place among the layer's children
    EXPECT_EQ(five[1]->ZOrder, 2);
    EXPECT_EQ(five[0]->EditSkinItemCfg()->ZOrder, 1);
    // This picture stands second in its layer and still gets 0, so its place among the children is
    // not what counts here.
    EXPECT_EQ(layer.GetLayer(0)->GetSkinItemNodes(5)[0]->ZOrder, 0);
    EXPECT_EQ(Shown(0), (std::vector<std::string>{"100", "101", "101_1", "5", "6"}));
    // Skin 1 does hold a picture, "6"; the list is empty because after Init only skin 0 is shown.
    EXPECT_TRUE(Shown(1).empty());

    layer.ShowEditBuildSkin();
    // The build view works on a layer of its own and takes the pictures of skin 0 into it, without
    // those of slot 101.
    EXPECT_EQ(Shown(EditRoomLayer::EditSkinID), (std::vector<std::string>{"100", "5", "6"}));
    layer.BuildSlotSkin(5, 3);
    layer.BuildSlotSkin(5, 2);
    // Pictures are moved, not copied. When skin 2 takes the place of skin 3, both pictures of skin
    // 3 must go home to their layer, or later views and the export would find them in the wrong
    // one.
    EXPECT_EQ(layer.GetLayer(3)->GetSkinItemNodes(5).size(), 2u);
    EXPECT_EQ(layer.GetEditSlotSkinID(5), 2);
    EXPECT_EQ(layer.GetLayer(0)->GetSkinItemNodes(5).size(), 1u);  // the old look went back to its layer
    // Skin 2's pictures are exported once, under skin 2.
    const nlohmann::json doc = nlohmann::json::parse(layer.LayoutText());
    EXPECT_EQ(doc["SkinItemCfgs"]["5"]["2"].size(), 2u);
    EXPECT_EQ(doc["SkinItemCfgs"]["5"]["0"].size(), 1u);
    EXPECT_EQ(doc["SkinItemCfgs"]["5"]["3"].size(), 2u);

    layer.ShowSkins(2);
    // Going over to a skin's view first gives everything in the build layer back; a picture left
    // there would be missing from the view.
    EXPECT_TRUE(layer.GetLayer(EditRoomLayer::EditSkinID)->GetAllSkinItemNodes().empty());
    EXPECT_EQ(Shown(2), (std::vector<std::string>{"5_1", "5_2"}));
    layer.ShowCleanSkin();
    EXPECT_EQ(Shown(0), (std::vector<std::string>{"100", "5", "6"}));
    // The choice is random, so one try could pass by luck. On each try the background must be the
    // single picture of skin 0, and slot 101 must have none.
    for (int i = 0; i < 8; ++i) {
        layer.ShowRandomSkin();
        const std::vector<EditSkinItemNode*> background = layer.GetSkinItemNodes(100);
        ASSERT_EQ(background.size(), 1u);
        EXPECT_EQ(background[0]->SkinID(), 0);
        EXPECT_TRUE(layer.GetSkinItemNodes(101).empty());
    }
}

TEST_F(RoomLayerViews, MarkersFollowTheSlotsParticlesAndFreedIndexesComeBack) {
    EditRoomLayer& layer = *_layer;
    Object& marker = World::Instance().CreateObject("Marker");
    marker.Add<EditSlotParticle>();
    // The layer gets an object to make its markers from. It stands outside the room, so the test
    // destroys it at the end.
    layer.SetEditSlotParticle(&marker);
    layer.ReloadParticles(5);
    for (int i = 0; i < 3; ++i) {
        layer.AddParticle(5);
    }
    ASSERT_EQ(layer.Markers().size(), 3u);
    layer.DeleteParticle(5, layer.Markers().at(1).Get());
    layer.AddParticle(5);
    // With 0, 1 and 2 in use and 1 deleted, the next particle takes 1 and not 3. It is still added
    // at the end of the list, so the order of the list is not the order of the indexes.
    EXPECT_EQ(layer.RoomCfg().GetSlotCfg(5)->BuildParticles.back()->Idx, 1);
    ASSERT_TRUE(layer.Markers().count(1));
    layer.ReloadParticles(6);
    // Slot 6 has no particles, so loading it must clear the markers of slot 5 away.
    EXPECT_TRUE(layer.Markers().empty());
    marker.DestroyNow();
}

TEST_F(RoomLayerViews, AnExportedLayoutPackagedWithTheGamePlacesThePicturesAsExported) {
    EditSkinItemNode& moved = *_layer->GetLayer(2)->GetSkinItemNodes(5)[0];
    // Both values differ from what a picture has by default, a pivot of 0.5 and whole coordinates,
    // so the checks below cannot pass on an untouched picture.
    moved.SetPivot({0.0f, 1.0f});
    moved.SetPosition2D({120.4f, -33.9f});
    // mkdtemp writes the directory's name over the X characters, so this has to be an array that
    // can be changed, not a pointer to a literal.
    char pattern[] = "/tmp/roomlayout-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path root = pattern;
    std::filesystem::create_directories(root / "Configs/Buildings/RoomEditor");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the assets read it. The text is taken while the first room still exists.
    std::ofstream(root / "Configs/Buildings/RoomEditor/RoomEditorCfg_1_7_3.json") << _layer->LayoutText();
    Assets packaged(AssetsSettings{{root}, nullptr});
    Assets& game = Assets::Instance();
    Assets::SetInstance(&packaged);
    _room->DestroyNow();
    // The name must be the same as before, since the layout's file is found by building and room.
    Object& again = MakeRoom("Room_7_3");
    // The result is only stored here. An assertion at this point would leave the test with the
    // local assets still installed and the directory still on the disk.
    const bool inited = again.Get<EditRoomLayer>()->Init();
    Assets::SetInstance(&game);
    std::filesystem::remove_all(root);
    ASSERT_TRUE(inited);
    EditSkinItemNode& placed = *again.Get<EditRoomLayer>()->GetLayer(2)->GetSkinItemNodes(5)[0];
    // The fraction is cut off towards zero on both sides: 120.4 becomes 120 and -33.9 becomes -33,
    // not -34.
    EXPECT_EQ(placed.Position2D(), glm::vec2(120.0f, -33.0f));
    EXPECT_EQ(placed.Pivot(), glm::vec2(0.0f, 1.0f));
    EXPECT_EQ(again.Get<EditRoomLayer>()->GetLayer(2)->GetSkinItemNodes(5)[1]->Pivot(), glm::vec2(0.5f));
    again.DestroyNow();
}

TEST_F(RoomLayerViews, ATemplateWithoutALayerIsToldAndLeftAsItIs) {
    Object& room = MakeRoom("Room_7_4", 2);
    EditRoomLayer& layer = *room.Get<EditRoomLayer>();
    EXPECT_FALSE(layer.Init());
    EXPECT_NE(layer.LastError().find("Skin_2"), std::string::npos);
    // After a failed Init the layer counts as not ready, and the calls below must return without
    // moving a picture.
    EXPECT_FALSE(layer.IsInited());
    layer.ShowEditBuildSkin();
    layer.BuildSlotSkin(5, 3);
    layer.PlayBuildAnimation(5);
    // Skin_3 still has its two pictures, so BuildSlotSkin did not take them, and no container for
    // particles was added to the room.
    EXPECT_EQ(room.Find("Skin_3")->ChildCount(), 2u);
    EXPECT_EQ(room.Find("CustomSkin")->ChildCount(), 0u);
    EXPECT_EQ(room.Find("Particles"), nullptr);
    room.DestroyNow();
}

TEST_F(RoomEditor, EveryRoomOfTheStoryHasATemplateWithItsPicturesAndTasks) {
    Object& holder = World::Instance().CreateObject("Templates");
    Assets::Instance().Atlases().Load("BrokenRoom/BuildingLayer.png");  // the skeletons' pictures
    for (const bool broken : {false, true}) {
        const std::vector<std::string> names = RoomTemplateNames(broken);
        std::size_t rooms = 0;
        for (const auto& building :
             StoryConfig::Instance()
                 ->GetStoryBuildingCfg(broken ? StoryBuildingType::Broken : StoryBuildingType::Main)
                 ->BuildingCfgs) {
            rooms += building->RoomIDs.size();
        }
        // Equal counts alone would also hold for two empty lists, hence the lower bounds that
        // follow.
        EXPECT_EQ(names.size(), rooms);
        EXPECT_GE(names.size(), broken ? 4u : 18u);
        for (const std::string& name : names) {
            // Each template is built under the one holder, so a single destroy at the end removes
            // them all.
            Object* room = BuildRoomTemplate(name, holder);
            ASSERT_NE(room, nullptr) << name;
            EXPECT_GT(room->Find("Skin_0")->ChildCount(), 1u) << name;
            EXPECT_GT(room->Find("Tasks")->ChildCount(), 0u) << name;
            EXPECT_NE(room->Find("CustomSkin"), nullptr) << name;
        }
    }
    EXPECT_EQ(BuildRoomTemplate("Room_9_9", holder), nullptr);
    // As in the room list, a name of three parts is no room, even though it begins with one that
    // exists.
    EXPECT_EQ(BuildRoomTemplate("Room_2_1_1", holder), nullptr);
    holder.DestroyNow();
    // The atlas is unloaded only after the rooms whose skeletons use it have been destroyed.
    Assets::Instance().Atlases().Unload("BrokenRoom/BuildingLayer.png");
}

}  // namespace
}  // namespace lb::RoomEditor

#pragma once
// A broken room's surroundings for the mini-games: the lobby's canvas and popup container on the headless
// platform with the shipped configuration, the room canvas, and a host that records the room's answers.
#include <memory>
#include <vector>

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "lobby/LobbyFixture.h"
#include "rooms/ContentFixture.h"
#include "rooms/minigame/BrokenActivity.h"
#include "rooms/minigame/MiniGames.h"
#include "rooms/model/RoomData.h"
#include "rooms/model/StoryCfg.h"

namespace lb::test {

class MiniGameFixture : public LobbyFixture {
  protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        SkeletonLibrary::SetInstance(&skeletons);
        Object& building = w.world.CreateObject("BuildingCanvas");
        building.Add<Canvas>();
        building.Add<VTNode>();
        buildingCanvas = Handle<Object>(&building);
        assets.Atlases().Load("BrokenRoom/BuildingLayer.png");
        story = std::make_unique<StoryConfig>(ShippedText);
        StoryConfig::SetInstance(story.get());
    }
    // A stand-in for the kitchen's extinguisher item, standing in the room at the bottom left.
    Object& Extinguisher() {
        Object& item = buildingCanvas->AddChild("0_8");
        item.EnsureRect();
        item.SetSizeDelta({150, 250});
        item.SetLocalPosition2D({-460, -320});
        item.SetLocalScale2D(glm::vec2(0.83f));
        item.Add<SkeletonGraphic>().SetDataAddress("Spine/BrokenRoom/Extinguisher.skeleton");
        return item;
    }
    // Touches at world points, a frame apart.
    void Press(glm::vec2 world) {
        w.world.GetInput().PointerDown(0, Px(world * kCanvasUnitsPerWorldUnit));
        Frames(1);
    }
    void MoveTo(glm::vec2 world) {
        w.world.GetInput().PointerMove(0, Px(world * kCanvasUnitsPerWorldUnit));
        Frames(1);
    }
    void Release(glm::vec2 world) {
        w.world.GetInput().PointerUp(0, Px(world * kCanvasUnitsPerWorldUnit));
        Frames(2);
    }
    void TearDown() override {
        w.world.DestroyAll();
        SkeletonLibrary::SetInstance(nullptr);
        StoryConfig::SetInstance(nullptr);
        LobbyFixture::TearDown();
    }
    Object* UiRoot() { return w.world.Find("UICanvas", true); }
    Object* Alerts() { return w.world.Find("UICanvas/GameAlert", true); }
    MiniGameHost Host() {
        MiniGameHost host;
        host.uiRoot = UiRoot();
        host.buildingCanvas = buildingCanvas.Get();
        host.alertContainer = Alerts();
        host.buildingLayerScale = 0.83f;
        return host;
    }
    // Starts a game and counts its ends.
    BrokenActivity* Start(TaskType type, MiniGameHost host) {
        BrokenActivity* game = CreateMiniGame(type, host);
        if (game) {
            game->OnActivityEnd.Add(&game->GetObject(), [this] { ++ends; });
            game->StartGame();
        }
        return game;
    }

    // A broken room's task for the games that need one.
    MiniGameHost HostFor(int room, int task) {
        MiniGameHost host = Host();
        host.room = std::make_shared<RoomData>(RoomKey{StoryBuildingType::Broken, 1, room});
        host.task = host.room->GetTaskData(task);
        return host;
    }

    SkeletonLibrary skeletons;
    std::unique_ptr<StoryConfig> story;
    Handle<Object> buildingCanvas;
    int ends = 0;
};

}  // namespace lb::test

#pragma once
// A broken room's surroundings for the mini-games: the lobby's canvas and popup container on the headless
// platform with the shipped configuration, the room canvas, and a host that records the room's answers.
#include <memory>
#include <vector>

#include "engine/skeleton/SkeletonData.h"
#include "lobby/LobbyFixture.h"
#include "rooms/minigame/BrokenActivity.h"
#include "rooms/minigame/MiniGames.h"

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
    }
    void TearDown() override {
        w.world.DestroyAll();
        SkeletonLibrary::SetInstance(nullptr);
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

    SkeletonLibrary skeletons;
    Handle<Object> buildingCanvas;
    int ends = 0;
};

}  // namespace lb::test

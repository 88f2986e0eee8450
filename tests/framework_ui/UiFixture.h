/*
 * Gives interface tests a live world that they drive by hand. The touch helpers turn a canvas
 * point into screen pixels, pass it to the world's input and tick frames, so a test can check the
 * outcome right after the call. Sounds end up in a counter that is installed as the shared UiSound
 * while the fixture lives.
 */
#pragma once
// A 1920x1080 world with an interface canvas, touches by canvas point, and a sound player that counts.

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/input/Input.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/SpriteImage.h"
#include "framework/ui/UiSound.h"
#include "framework/ui/VTNode.h"
#include "support/WorldFixture.h"

namespace lb::test {

class CountingSound final : public UiSound {
  public:
    std::map<SoundEffect, int> plays;

  protected:
    void Start(SoundEffect effect, bool, float) override { ++plays[effect]; }
};

inline SpritePtr TestSprite(glm::vec2 size) {
    auto frame = std::make_shared<SpriteFrame>();
    frame->name = "Test";
    frame->pixelRect = {0, 0, size.x, size.y};
    return frame;
}

class UiFixture : public ::testing::Test {
  protected:
    UiFixture() {
        w.world.Screen().SetScreenSize({1920, 1080});
        ui.Add<Canvas>();
        UiSound::SetInstance(&sound);
        ui.Add<VTNode>();
    }
    // The shared pointer is cleared here because sound is destroyed right after this body, before
    // w, which is declared first and so goes last.
    ~UiFixture() override { UiSound::SetInstance(nullptr); }

    // Canvas points start at the screen centre with y up, pixels at the top left with y down:
    // (-60, 100) becomes (900, 440).
    static glm::vec2 Px(glm::vec2 canvas) { return {960 + canvas.x, 540 - canvas.y}; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            w.world.Tick(1.0f / 60.0f);
        }
    }
    void Down(glm::vec2 at) {
        w.world.GetInput().PointerDown(0, Px(at));
        Frames(1);
    }
    void Move(glm::vec2 at) {
        w.world.GetInput().PointerMove(0, Px(at));
        Frames(1);
    }
    void Up(glm::vec2 at) {
        // A finger reports one move before its release is seen.
        w.world.GetInput().PointerUp(0, Px(at));
        Frames(2);
    }
    void Tap(glm::vec2 at) {
        Down(at);
        Up(at);
    }
    void Back() {
        w.world.GetInput().KeyDown(Key::Back);
        Frames(1);
    }
    // A child with a picture that touches can land on.
    static Object& Box(Object& parent, const char* name, glm::vec2 size, glm::vec2 at = {0, 0}) {
        Object& o = parent.AddChild(name);
        o.EnsureRect();
        o.SetSizeDelta(size);
        o.SetAnchoredPosition(at);
        o.Add<SpriteImage>();
        return o;
    }

    // Must stay declared before ui, whose initialiser creates an object in this world.
    ScopedWorld w;
    Object& ui = w.world.CreateObject("ui");
    CountingSound sound;
};

}  // namespace lb::test

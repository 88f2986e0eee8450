#include "app/Host.h"
#include "engine/text/TextDraw.h"
#include "engine/text/TextShaper.h"
#include "platform/ScreenState.h"

namespace lb {
namespace {

// Stands in for the game until the start-up registers it: the title on the game's colours.
class TitleApp final : public HostApp {
  public:
    explicit TitleApp(Host& host) : _host(&host) {}

    void Frame(double realSeconds, DrawList& list) override {
        glm::vec2 size = _host->Services().screen->Size();
        list.clearColor = {0.38f, 0.77f, 1.0f, 1.0f};
        float scale = size.y / 1080.0f;
        if (scale != _scale) {
            _scale = scale;
            TextStyle style;
            style.size = 120.0f;
            style.box = {1600.0f, 300.0f};
            style.anchor = TextAnchor::MiddleCenter;
            style.outline = {true, {0.79f, 0.44f, 0.03f, 1.0f}, {0.0f, 0.0f}, 8.0f};
            style.shadow = {true, {0.0f, 0.0f, 0.0f, 0.35f}, {0.0f, -10.0f}, 0.0f};
            _host->Services().text->Shape("LoftBook", style, scale, _layout);
        }
        TextDrawParams params;
        params.toScreen = glm::mat3(scale, 0.0f, 0.0f, 0.0f, -scale, 0.0f, size.x / 2.0f, size.y / 2.0f, 1.0f);
        AppendText(_layout, params, list);
    }

  private:
    Host* _host;
    TextLayout _layout;
    float _scale = 0.0f;
};

}  // namespace

std::unique_ptr<HostApp> CreateGameApp(Host& host) {
    return std::make_unique<TitleApp>(host);
}

}  // namespace lb

#pragma once
// "PlotList", the entry to the plot editor: buildings down the left, the chosen building's rooms along the top,
// the chosen room's plots as a grid of buttons; a plot opens in "PlotEditor". The list also makes new buildings,
// rooms and plots (in memory until a plot is first saved), deletes a saved plot from its room's workbook,
// re-reads the workbooks and goes back to the test hub. Everything comes from the plot store.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "framework/assets/VTResLoader.h"
#include "framework/scenes/GameSceneManager.h"
#include "tools/kit/ToolsScroll.h"
#include "tools/room_plot_editor/plot/EditPlotCfg.h"

namespace lb {

class Label;
class TextInput;
class Toggle;
class ToggleGroup;
class World;

namespace PlotEditor {

// A building's or a room's toggle; its label is white while on, grey while off, and switching it on raises
// `DidSelected` with its number.
class PlotListToggle : public Component {
  public:
    Event<int> DidSelected;
    void Init(int number, std::string label, ToggleGroup& group);
    int Number() const { return _number; }
    Toggle* GetToggle() const;
    std::string Text() const;

  private:
    void IsOnChange(bool on);
    int _number = 0;
};

class BuildingListToggle final : public PlotListToggle {
  public:
    // "婚礼" ... "小镇" for buildings 1 to 8, "未命名" for any other.
    static std::string GetBuildingName(int building);
    static std::string Label(int building) { return "场景(" + GetBuildingName(building) + ")"; }
};

class RoomListToggle final : public PlotListToggle {
  public:
    static std::string Label(int room) { return "房间" + std::to_string(room); }
};

// One plot: "对话<id>", "(空)" for a plot not yet in its workbook; the plot last edited in the marked colour.
class PlotListItemButton final : public Component {
  public:
    static constexpr glm::vec2 kSize{330.0f, 70.0f};
    static constexpr glm::vec4 kMarked{220.0f / 255.0f, 240.0f / 255.0f, 86.0f / 255.0f, 1.0f};

    static PlotListItemButton& Create(Object& parent, EditPlotCfgPtr plot);
    void Reload(EditPlotCfgPtr plot);
    void UpdateLastEditItem();
    const EditPlotCfgPtr& PlotCfg() const { return _plot; }
    std::string Text() const;
    glm::vec4 TextColour() const;
    static std::string TitleOf(const EditPlotCfg& plot);

    Event<EditPlotCfgPtr> OnSelectedPlot;

  private:
    void Clicked();
    EditPlotCfgPtr _plot;
};

// One room's plots in a scrolled grid.
class PlotListTableLayer final : public Component {
  public:
    static constexpr int kColumns = 5;
    static constexpr float kSpacing = 16.0f;

    void Init(int building, int room);
    void ShowLastEditPlot(int plotID);
    void AddNewPlot();
    // Rebuilds the buttons from the store, as after a deletion.
    void ReloadListItem();
    int PlotCount() const { return _plotCount; }
    const std::vector<Handle<PlotListItemButton>>& Items() const { return _items; }

  private:
    void CreateListItem();
    PlotListItemButton& AddButton(EditPlotCfgPtr plot);
    void Open(EditPlotCfgPtr plot);

    int _building = 0;
    int _room = 0;
    int _plotCount = 0;
    tools::Scroll _scroll;
    std::vector<Handle<PlotListItemButton>> _items;
};

class PlotListLayer final : public Component {
  public:
    void Init(EditPlotCfgPtr plot);
    void Reload();
    void BackAction();
    void NewBuildingAction() { CreateNewBuilding(); }
    void NewRoomAction() { CreateNewRoom(); }
    void NewPlotAction() { CreateNewPlot(); }
    void DeletePlotAction() { DeletePlot(); }
    void ReloadAction();
    void CreateNewBuilding();
    void CreateNewRoom();
    void CreateNewPlot();
    void DeletePlot();

    int Building() const { return _building; }
    int Room() const { return _room; }
    int DeleteNumber() const { return _deleteNumber; }
    const std::vector<Handle<BuildingListToggle>>& BuildingToggles() const { return _buildingToggles; }
    const std::vector<Handle<RoomListToggle>>& RoomToggles() const { return _roomToggles; }
    PlotListTableLayer* Table(int building, int room) const;
    PlotListTableLayer* CurrentTable() const { return Table(_building, _room); }
    TextInput* DeleteInput() const { return _deleteInput.Get(); }

  private:
    friend class PlotListScene;
    void DidSelectedBuilding(int building);
    void DidSelectedRoom(int room);
    void UpdatePlotListTableLayer();
    void ReloadRooms();
    BuildingListToggle& AddBuildingToggle(int building);
    RoomListToggle& AddRoomToggle(int room);
    void ShowLastEditPlot(const EditPlotCfg& plot);
    void EndDeleteEdit(const std::string& text);
    void HideCurrentTable();

    int _building = 0;
    int _room = 0;
    int _deleteNumber = 0;
    Handle<TextInput> _deleteInput;
    tools::Scroll _buildings;
    tools::Scroll _rooms;
    Handle<ToggleGroup> _buildingGroup;
    Handle<ToggleGroup> _roomGroup;
    Handle<Object> _tableHolder;
    std::vector<Handle<BuildingListToggle>> _buildingToggles;
    std::vector<Handle<RoomListToggle>> _roomToggles;
    std::map<std::string, Handle<PlotListTableLayer>> _tables;
};

class PlotListScene final : public VTSceneBase {
  public:
    static constexpr const char* kSceneName = "PlotList";
    static constexpr const char* kEditorScene = "PlotEditor";
    static constexpr const char* kHubScene = "TestMain";

    static void Build(World& world);
    void AwakeWithData(std::shared_ptr<SceneParam> data) override;
    void OnStart() override;
    void OnDestroy() override;
    PlotListLayer* Layer() const { return _layer.Get(); }

  private:
    void Lay();

    EditPlotCfgPtr _plot;
    bool _isInited = false;
    Handle<PlotListLayer> _layer;
    VTResLoader _resLoader;
};

}  // namespace PlotEditor
}  // namespace lb

#pragma once
// The step editor's stage and text list, and the preview that plays an edited plot.
// - EditPlotLayer shows what the designer composes: the plot player's portraits and dialogue box, following the
//   menu's choices of role, talk mark and face; it changes no plot.
// - EditTextLayer lists every step's dialogue in the game language, one EditText row per step.
// - PlotPreviewLayer is the game's plot player reading its steps and texts from an edited plot; at its end, or
//   on skip, the step editor opens again on the same plot.

#include <array>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "rooms/plot/PlotLayer.h"
#include "tools/kit/ToolsScroll.h"
#include "tools/room_plot_editor/plot/EditPlotCfg.h"

namespace lb {

class Label;
class TextInput;

namespace PlotEditor {

class EditPlotLayer final : public VTNode {
  public:
    static constexpr const char* kAddress = "PlotEditor/EditPlotLayer.prefab";

    // The stage built from its template under the parent; null without the template.
    static EditPlotLayer* Create(Object& parent);

    void Init(EditPlotCfgPtr plot);
    void UpdateRole(RoleDirection direction, int index, int roleID);
    void UpdateTalk(RoleDirection direction, int index);
    void UpdateFace(RoleDirection direction, int index, int faceID);
    PlotRoleNode* GetRole(RoleDirection direction, int index) const;
    void SetActiveRole(RoleDirection direction, int index);
    void SetRoleFace(int faceID, RoleDirection direction, int index);
    void ActivePlotCall();
    void StartPlot();
    // The stage does not follow the step list, modes, texts or events.
    void UpdatePlotPage(int) {}
    void UpdateMode(bool) {}
    void UpdateContent(int) {}
    void UpdateEvent(int) {}

    float FitScale() const { return _fitScale; }
    PlotContentNode* Content() const { return _content.Get(); }

  private:
    EditPlotCfgPtr _plot;
    int _stepNumber = 1;
    std::array<Handle<PlotRoleNode>, 4> _roles;  // left 1, left 2, right 1, right 2
    Handle<PlotContentNode> _content;
    Handle<VTNode> _blackLayer;
    Handle<VTText> _blackText;
    Handle<PlotCallNode> _call;
    float _fitScale = 1.0f;
    glm::vec2 _size{0.0f};
};

// One step's row in the text list: "<speaker>:" and the step's dialogue in the game language.
class EditText final : public Component {
  public:
    void Init(const EditPlotStepCfg& step);
    int Step() const { return _step; }
    std::string Title() const;
    TextInput* Input() const { return _input.Get(); }

  private:
    friend class EditTextLayer;
    int _step = 0;
    Handle<Label> _label;
    Handle<TextInput> _input;
};

class EditTextLayer final : public Component {
  public:
    static constexpr float kRowHeight = 90.0f;

    // Builds the layer's panel under the parent, hidden.
    static EditTextLayer& Create(Object& parent);
    void Show(const EditPlotCfgPtr& plot, int step);
    void CloseAction();
    void EndEdit(int step) { OnEndEdit.Raise(step); }
    const std::vector<Handle<EditText>>& Rows() const { return _rows; }

    Event<int> OnEndEdit;

  private:
    tools::Scroll _scroll;
    std::vector<Handle<EditText>> _rows;
};

class PlotPreviewLayer final : public PlotLayer {
  public:
    static constexpr const char* kAddress = "PlotEditor/PlotPreviewLayer.prefab";

    // The preview built from its template under the parent and set up for the plot; null without the template.
    static PlotPreviewLayer* Create(EditPlotCfgPtr plot, Object* parent);
    // The room picture a plot plays over.
    static std::string RoomPicture(const EditPlotCfg& plot);

    void Init(EditPlotCfgPtr plot);
    std::string GetContentText() const override;
    void UpdateStepCfgs() override;
    void PlotDidFinished() override;
    void SkipAction() override;
    const std::string& RoomPictureAddress() const { return _roomPicture; }

  private:
    void BackToEditor();
    EditPlotCfgPtr _editPlot;
    std::string _roomPicture;
    bool _leaving = false;
};

}  // namespace PlotEditor
}  // namespace lb

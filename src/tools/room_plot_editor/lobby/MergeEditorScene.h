#pragma once
// The merge editor's scene and board layer: the merge garden's own, under names of their own. No scene name
// leads here.

#include <memory>
#include <utility>

#include "merge/board/ItemNode.h"
#include "merge/board/MergeTilePageLayer.h"
#include "merge/lobby/MergeScene.h"

namespace lb::MergeEditor {

// The merge garden under the editor's name; no scene name leads here.
class MergeEditorScene final : public merge::MergeScene {
  public:
    void AwakeWithData(std::shared_ptr<SceneParam> data) override { merge::MergeScene::AwakeWithData(std::move(data)); }
    void TestCreateCfgString() {}
};

class EditMergeTilePageLayer final : public merge::MergeTilePageLayer {
  public:
    EditMergeTilePageLayer();
    ~EditMergeTilePageLayer() override;
};

}  // namespace lb::MergeEditor

#pragma once
// The play screen's two tool buttons: the hand, which uncovers tiles, and the hammer, which marks
// them empty. The chosen tool lives in the puzzle logic (CurrHand 1 or 2) and carries over from
// level to level; the buttons only follow it. The chosen tool is lit while no line is dragged, the
// other one lights under the pointer and a press on it chooses it, during play only.
//
// Bound by the screen file:
//   "Tools" (TToolsPanel) holding "Tool_Hand" and "Tool_Hammer" (THand / THammer, or any
//   THandTool), each with the TUIImage children "Picked" and "Hover".
#include <array>

#include "engine/scene/gameobject.h"
#include "engine/ui/uiimage.h"

namespace eg {

class THandTool : public TGameObject {
public:
    Ref<TUIImage> Picked;
    Ref<TUIImage> Hover;
    // 0 the hand, 1 the hammer: the logic's CurrHand for this tool is ToolIndex + 1.
    int ToolIndex = 0;

    const ClassInfo* GetClass() const override;
    Ref<TGameObject> Instantiate() override;

    int OnSetup() override;
    int OnUpdate() override;
    int OnPrepare() override;

    // 1 while no press on the board is in progress and no line is held.
    virtual int isNoAction();
};

class THand : public THandTool {
public:
    const ClassInfo* GetClass() const override;
    Ref<TGameObject> Instantiate() override;
};

class THammer : public THandTool {
public:
    const ClassInfo* GetClass() const override;
    Ref<TGameObject> Instantiate() override;
};

class TToolsPanel : public TGameObject {
public:
    // [0] "Tool_Hand", [1] "Tool_Hammer".
    std::array<Ref<THandTool>, 2> Tools{};

    const ClassInfo* GetClass() const override;
    Ref<TGameObject> Instantiate() override;

    int OnSetup() override;
};

void RegisterToolsPanelClasses();

}  // namespace eg

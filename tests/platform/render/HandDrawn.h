#pragma once
// Hands the renderer a draw list of its own each frame, after the interface toolkit has drawn.
#include "platform/Engine.h"
#include "platform/UiDrawList.h"

namespace mf::test {

class HandDrawn : public EngineService {
public:
    HandDrawn(Engine& engine, UiDrawList& list) : engine_(engine), list_(list) { engine_.AddService(*this); }
    ~HandDrawn() override { engine_.RemoveService(*this); }
    void PrepareDraw() override { engine_.uiDrawList() = list_; }

private:
    Engine& engine_;
    UiDrawList& list_;
};

}  // namespace mf::test

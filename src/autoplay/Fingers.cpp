/*
 * Turns what the automatic player wants into input: axes and sprint go in under the Script source,
 * presses as pointer events of two separate finger ids. Each finger's last point is kept, because
 * the Up event must carry a position too. A tap spans two calls: Tap sends the Down, and the next
 * BeginFrame sends the Up.
 */
#include "autoplay/Fingers.h"

#include <glm/common.hpp>

#include "platform/Input.h"

namespace mf {

void Fingers::Stick(glm::vec2 push) {
    push = glm::clamp(push, glm::vec2(-1.0f), glm::vec2(1.0f));
    input_.SetAxis(InputSource::Script, "Horizontal", push.x);
    input_.SetAxis(InputSource::Script, "Vertical", push.y);
}

void Fingers::Sprint(bool down) {
    if (down == sprint_) return;
    sprint_ = down;
    input_.SetButton(InputSource::Script, "Sprint", down);
}

void Fingers::Drag(glm::vec2 units) {
    if (units.x != 0.0f) input_.AddFrameAxis("Mouse X", units.x);
    if (units.y != 0.0f) input_.AddFrameAxis("Mouse Y", units.y);
}

void Fingers::BeginFrame() {
    if (!tapDown_) return;
    input_.PushPointer({PointerEvent::Type::Up, kTapFinger, tapAt_});
    tapDown_ = false;
}

void Fingers::Tap(glm::vec2 at) {
    // A tap asked for while one is down is dropped, not queued.
    if (tapDown_) return;  // the last tap lifts first
    input_.PushPointer({PointerEvent::Type::Down, kTapFinger, at});
    tapDown_ = true;
    tapAt_ = at;
}

void Fingers::Hold(glm::vec2 at) {
    if (holding_) {
        if (at != holdAt_) input_.PushPointer({PointerEvent::Type::Move, kHoldFinger, at});
    } else {
        input_.PushPointer({PointerEvent::Type::Down, kHoldFinger, at});
        holding_ = true;
    }
    holdAt_ = at;
}

void Fingers::Release() {
    if (!holding_) return;
    input_.PushPointer({PointerEvent::Type::Up, kHoldFinger, holdAt_});
    holding_ = false;
}

void Fingers::LetGo() {
    Stick(glm::vec2(0.0f));
    Sprint(false);
    Release();
    // Lifts a tap that is still down now, without waiting for the next frame.
    BeginFrame();
}

}  // namespace mf

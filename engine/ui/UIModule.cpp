/*
 * Ties Input's pointer test to the module's lifetime and runs the UI step of a frame.
 */
#include "engine/ui/UIModule.h"

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine {

UIModule::UIModule() {
    Input::SetPointerOverUITest([](int finger) { return EventSystem::IsPointerOverUI(finger); });
}

UIModule::~UIModule() {
    Input::SetPointerOverUITest(nullptr);
}

void UIModule::UIEvents() {
    // Layout goes first so that the event system works on this frame's positions.
    Canvas::RebuildAll();
    if (EventSystem* es = EventSystem::current()) es->Process();
}

}  // namespace engine

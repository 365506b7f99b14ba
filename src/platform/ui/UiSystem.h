#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Service.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Ref.h"
#include "platform/ui/ScreenInsets.h"

namespace platform {

class Button;
class Canvas;
class Component;
class Engine;
class Input;
class SceneObject;

// The UI's event system (an engine service, right after Input). Each frame that it can matter on (a
// press, a press held on a click target, an exit handler active), once the input is polled, it finds
// the topmost element under the pointer that takes the pointer: an enabled Image or Text with
// raycastTarget, in an active object, under no CanvasGroup that lets the pointer through; canvases by
// sortingOrder and then creation order, and within a canvas the hierarchy's draw order (later on top).
//   - A press on such an element is the UI's: Input::ClaimPointer keeps it from steering the game.
//   - A press and a release over the same element is a click, delivered to the PointerClickHandler
//     components (Button, Toggle, ...) of the nearest object from the element up that has one, unless a
//     CanvasGroup above it is not interactable.
//   - When the pointer stops being over an object (the element under it or one of its ancestors), that
//     object's PointerExitHandler components hear of it.
// Any element that takes the pointer blocks what lies under it, so a panel's background keeps presses
// from the board: give decorations raycastTarget false. Layout and hit testing need no window: without
// one the screen is kHeadlessScreen pixels, and tests press buttons by position or by name.
class UiSystem : public Service {
public:
    static constexpr Vec2 kHeadlessScreen{540, 960};

    explicit UiSystem(Engine& engine) : engine_(engine) {}

    void SetScreenSize(Vec2 pixels) { screen_ = pixels; }  // the window's drawable size; tests any size
    Vec2 ScreenSize() const { return screen_; }
    static Vec2 ScreenSizeOf(const Engine& engine);        // the UI system's, or kHeadlessScreen without one
    static float ScreenAspectOf(const Engine& engine);     // its width over its height; 0 without a height
    void SetSafeArea(const ScreenInsets& pixels) { safeArea_ = pixels; }  // the window's; none by default
    const ScreenInsets& SafeAreaInsets() const { return safeArea_; }
    static ScreenInsets SafeAreaOf(const Engine& engine);  // the UI system's, or none without one

    void Add(Canvas& canvas);           // by Canvas while enabled
    void Remove(const Canvas& canvas);
    std::vector<Canvas*> CanvasesInDrawOrder() const;  // root canvases, bottom first

    // Hit testing, in window pixels with the origin at the bottom left.
    SceneObject* ElementAt(Vec2 screenPixel) const;      // topmost element taking the pointer; null for none
    bool TapReaches(Vec2 screenPixel, const SceneObject& object) const;  // that element is the object or in it
    bool IsPointerOverElement() const;                   // this frame's pointer
    bool IsPressed(const SceneObject& object) const;     // held down on it, pointer still over it

    // Finding and pressing by name: "Canvas/Menu/Play" is a path from a root object; a bare name is the
    // first active object of that name (for FindButton: that has a Button).
    SceneObject* FindObject(std::string_view pathOrName) const;
    Button* FindButton(std::string_view pathOrName) const;
    SceneObject* ClickAt(Vec2 screenPixel);              // a press and a release there, now; the clicked object
    bool ClickButton(std::string_view pathOrName);       // a click at its centre reached that button and it is interactable

    void BeginFrame() override;

private:
    struct Hit {
        SceneObject* object = nullptr;
        bool interactable = false;
    };
    Hit HitAt(Vec2 screenPixel) const;
    static SceneObject* ClickTargetOf(const Hit& hit);
    static void DeliverClick(SceneObject& target);
    void UpdateHover(const Hit& hit);
    void Press(const Hit& hit, Input& input);
    void Release(const Hit& hit);
    bool ExitHeard();

    Engine& engine_;
    Vec2 screen_ = kHeadlessScreen;
    ScreenInsets safeArea_;
    std::vector<Canvas*> canvases_;
    std::vector<Ref<SceneObject>> hovered_;  // the element under the pointer and its ancestors
    Ref<SceneObject> pressTarget_;           // where the held press would click
    bool pressOverTarget_ = false;
    std::vector<const Component*> exitHandlers_;  // this engine's PointerExitHandler components
    unsigned exitHandlersSeen_ = ~0u;              // PointerExitHandler::Changes() when they were found
};

}  // namespace platform

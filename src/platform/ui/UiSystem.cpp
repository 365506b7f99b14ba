/*
 * Turns the pointer into click and exit calls on UI objects, and answers questions about the
 * screen, the canvases and objects by name. BeginFrame looks up the topmost element under the
 * pointer at most once and passes that hit through hover, press and release, in that order. A
 * press stores its click target in pressTarget_, and the release clicks it if the same target is
 * still under the pointer. ClickAt and ClickButton go through the same hit test without a pointer.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerClickHandler.h"
#include "platform/ui/PointerExitHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTree.h"

namespace platform {

namespace {

// A disabled image does not end the test: an enabled text on the same object can still take the
// pointer.
bool TakesPointer(const SceneObject& object) {
    const auto* image = object.GetComponent<Image>();
    if (image && image->Enabled() && image->raycastTarget) return true;
    const auto* text = object.GetComponent<Text>();
    return text && text->Enabled() && text->raycastTarget;
}

template <class Handler>
bool HasHandler(const SceneObject& object) {
    for (const auto& c : object.Components())
        if (c->Is<Handler>() && c->IsActiveAndEnabled() && !c->IsDestroyed()) return true;
    return false;
}

// Handlers can destroy objects: take handles first, then call the ones still alive.
template <class Handler>
void CallHandlers(const SceneObject& object, void (Handler::*call)()) {
    std::vector<Ref<Component>> targets;
    for (const auto& c : object.Components())
        if (c->Is<Handler>() && c->IsActiveAndEnabled()) targets.emplace_back(c.get());
    // Activity is asked again here because an earlier handler in the list may have switched a
    // later one off. The cast goes sideways from Component to the handler interface, which
    // Is<Handler>() has already confirmed.
    for (const Ref<Component>& target : targets)
        if (Component* c = target.Get(); c && c->IsActiveAndEnabled()) (dynamic_cast<Handler*>(c)->*call)();
}

// The object comes first and its root last; null gives an empty chain. Handles are kept because
// the chain outlives the frame, and its objects may not.
std::vector<Ref<SceneObject>> ChainFrom(SceneObject* object) {
    std::vector<Ref<SceneObject>> chain;
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->Parent()) chain.emplace_back(t->gameObject());
    return chain;
}

bool IsLive(const SceneObject& object) { return !object.IsPendingDestroy() && object.ActiveInHierarchy(); }

}  // namespace

Vec2 UiSystem::ScreenSizeOf(const Engine& engine) {
    const UiSystem* ui = engine.Find<UiSystem>();
    return ui ? ui->ScreenSize() : kHeadlessScreen;
}

float UiSystem::ScreenAspectOf(const Engine& engine) {
    const Vec2 screen = ScreenSizeOf(engine);
    // A height of zero gives 0 instead of a division by zero, so callers must be ready for an
    // aspect of 0.
    return screen.y > 0.0f ? screen.x / screen.y : 0.0f;
}

ScreenInsets UiSystem::SafeAreaOf(const Engine& engine) {
    const UiSystem* ui = engine.Find<UiSystem>();
    return ui ? ui->SafeAreaInsets() : ScreenInsets{};
}

void UiSystem::Add(Canvas& canvas) {
    // The list holds plain pointers, so a canvas must be removed before it dies. Adding one twice
    // has no effect.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void UiSystem::Remove(const Canvas& canvas) { std::erase(canvases_, &canvas); }

std::vector<Canvas*> UiSystem::CanvasesInDrawOrder() const {
    std::vector<Canvas*> roots;
    for (Canvas* c : canvases_)
        if (c->IsRootCanvas()) roots.push_back(c);
    // std::sort does not keep the order of equals, so canvases with the same sortingOrder are
    // settled by creation, the later one on top.
    std::sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->CreationIndex() < b->CreationIndex();
    });
    return roots;
}

UiSystem::Hit UiSystem::HitAt(const Vec2 screenPixel) const {
    Hit hit;
    const std::vector<Canvas*> canvases = CanvasesInDrawOrder();
    UiTree::FindTopmost(canvases, screen_, safeArea_, [&](const UiTree::Node& node) {
        // Returning false lets the search go on to what lies beneath: a label with raycastTarget
        // off does not block the button image under it.
        if (!node.screenRect.Contains(screenPixel) || !TakesPointer(node.object)) return false;
        hit = {&node.object, node.interactable};
        return true;
    });
    return hit;
}

SceneObject* UiSystem::ElementAt(const Vec2 screenPixel) const { return HitAt(screenPixel).object; }

bool UiSystem::IsPointerOverElement() const {
    const Input* input = engine_.Find<Input>();
    return input && ElementAt(input->Frame().pointerPosition);
}

SceneObject* UiSystem::ClickTargetOf(const Hit& hit) {
    // An element that is not interactable stops the click here, and no ancestor gets it instead.
    if (!hit.interactable) return nullptr;
    for (Transform* t = hit.object ? &hit.object->transform() : nullptr; t; t = t->Parent())
        if (HasHandler<PointerClickHandler>(t->gameObject())) return &t->gameObject();
    return nullptr;
}

void UiSystem::DeliverClick(SceneObject& target) { CallHandlers(target, &PointerClickHandler::OnPointerClick); }

bool UiSystem::IsPressed(const SceneObject& object) const {
    // pressOverTarget_ is renewed by BeginFrame, so this turns false while a held pointer is
    // dragged off the target and true again when it returns.
    return pressOverTarget_ && pressTarget_.Get() == &object;
}

// Whether a PointerExitHandler of this engine is active and enabled: only then does hovering count. The
// engine's handlers are found again whenever one is made or goes.
bool UiSystem::ExitHeard() {
    if (exitHandlersSeen_ != PointerExitHandler::Changes()) {
        exitHandlersSeen_ = PointerExitHandler::Changes();
        exitHandlers_.clear();
        // The handler list spans engines, so those of other engines are left out.
        for (const PointerExitHandler* h = PointerExitHandler::First(); h; h = h->Next())
            if (const auto* c = dynamic_cast<const Component*>(h); c && &c->engine() == &engine_) exitHandlers_.push_back(c);
    }
    return std::any_of(exitHandlers_.begin(), exitHandlers_.end(), [](const Component* c) { return c->IsActiveAndEnabled(); });
}

// The pointer's element is looked for only on a frame where it can make a difference: a press (the UI
// may take it), a press held on a click target (the release may click it, IsPressed may change), or while
// some object could hear of the pointer leaving it. Otherwise nothing is hovered.
void UiSystem::BeginFrame() {
    Input* input = engine_.Find<Input>();
    if (!input) return;
    const InputFrame& frame = input->Frame();
    const bool hoverHeard = ExitHeard();
    if (!frame.pointerPressed && !pressTarget_ && !hoverHeard) {
        // Forgets the chain without exit calls, so a handler enabled later hears nothing about an
        // old hover.
        hovered_.clear();
        pressOverTarget_ = false;
        return;
    }
    const Hit hit = HitAt(frame.pointerPosition);
    if (hoverHeard)
        UpdateHover(hit);
    else
        hovered_.clear();
    // Press comes before Release so that a tap that starts and ends within one frame still clicks.
    if (frame.pointerPressed) Press(hit, *input);
    if (frame.pointerReleased) Release(hit);
    // The first test matters: without it, no press and no click target would compare equal as two
    // nulls.
    pressOverTarget_ = pressTarget_ && ClickTargetOf(hit) == pressTarget_.Get();
}

void UiSystem::UpdateHover(const Hit& hit) {
    std::vector<Ref<SceneObject>> left = std::move(hovered_);
    // The new chain is stored before handlers run. Moving from a button to a label in the same
    // panel leaves the panel in both chains, so only the button hears an exit.
    hovered_ = ChainFrom(hit.object);
    std::erase_if(left, [&](const Ref<SceneObject>& o) {
        return !o || std::find(hovered_.begin(), hovered_.end(), o) != hovered_.end();
    });
    for (const Ref<SceneObject>& object : left)  // innermost first
        if (SceneObject* o = object.Get(); o && IsLive(*o)) CallHandlers(*o, &PointerExitHandler::OnPointerExit);
}

void UiSystem::Press(const Hit& hit, Input& input) {
    // Claimed for whatever was hit, even without a click target, so a plain panel also keeps the
    // press to itself.
    if (hit.object) input.ClaimPointer();
    pressTarget_ = ClickTargetOf(hit);
}

void UiSystem::Release(const Hit& hit) {
    SceneObject* target = pressTarget_.Get();
    // Cleared before the click goes out, so a handler that asks IsPressed already gets false.
    pressTarget_.Reset();
    if (target && IsLive(*target) && ClickTargetOf(hit) == target) DeliverClick(*target);
}

SceneObject* UiSystem::ClickAt(const Vec2 screenPixel) {
    SceneObject* target = ClickTargetOf(HitAt(screenPixel));
    if (target) DeliverClick(*target);
    return target;
}

// Counts a hit on the object or on a descendant; unlike ClickTargetOf it ignores handlers and
// interactable.
bool UiSystem::TapReaches(const Vec2 screenPixel, const SceneObject& object) const {
    const SceneObject* hit = ElementAt(screenPixel);
    for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->Parent())
        if (&t->gameObject() == &object) return true;
    return false;
}

SceneObject* UiSystem::FindObject(const std::string_view pathOrName) const {
    // "Menu/Panel/Play" looks for "Panel/Play" under roots named "Menu", trying the next root of
    // that name if one lacks it. Without a slash, the first live object of that name is taken.
    const std::size_t slash = pathOrName.find('/');
    if (slash == std::string_view::npos) {
        for (const auto& object : engine_.Objects())
            if (IsLive(*object) && object->Name() == pathOrName) return object.get();
        return nullptr;
    }
    const std::string_view rootName = pathOrName.substr(0, slash);
    const std::string rest(pathOrName.substr(slash + 1));
    for (SceneObject* root : engine_.RootObjects()) {
        if (root->Name() != rootName) continue;
        if (Transform* found = root->transform().Find(rest)) return &found->gameObject();
    }
    return nullptr;
}

Button* UiSystem::FindButton(const std::string_view pathOrName) const {
    if (pathOrName.find('/') != std::string_view::npos) {
        SceneObject* object = FindObject(pathOrName);
        return object ? object->GetComponent<Button>() : nullptr;
    }
    // Does not reuse FindObject, which stops at the first match: a label named "Play" must not
    // hide a button of the same name.
    for (const auto& object : engine_.Objects())
        if (IsLive(*object) && object->Name() == pathOrName)
            if (Button* button = object->GetComponent<Button>()) return button;
    return nullptr;
}

bool UiSystem::ClickButton(const std::string_view pathOrName) {
    Button* button = FindButton(pathOrName);
    const RectTransform* element = button ? button->GetComponent<RectTransform>() : nullptr;
    if (!element) return false;
    const Ref<Button> handle(button);
    const SceneObject* const object = &button->gameObject();  // destroys wait for the frame's end
    // The click goes to whatever lies at the button's centre, so if something covers it, that
    // element's handler runs and the result is false.
    const bool reached = ClickAt(element->ScreenCentre()) == object;
    // Read through the handle because the click may have removed the button; interactable is its
    // value after the click.
    const Button* alive = handle.Get();
    return reached && alive && alive->interactable;
}

}  // namespace platform

#include "engine/ui/ui_system.h"

#include "engine/core/stable_sort.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

#include <algorithm>
#include <span>

namespace engine {

namespace {

// An object's components after its transform, which comes first and is never a canvas, a
// graphic or an outline: layout looks through these for every rectangle it places.
std::span<const std::unique_ptr<Component>> AddedComponents(const SceneObject& object) {
    return std::span(object.components()).subspan(1);
}

} // namespace

UiSystem::UiSystem(World& world)
    : world_(world), rectType_(TypeInfoOf<UiRect>()), canvasType_(TypeInfoOf<Canvas>()),
      graphicType_(TypeInfoOf<Graphic>()), imageType_(TypeInfoOf<Image>()),
      textType_(TypeInfoOf<Text>()), outlineType_(TypeInfoOf<Outline>()),
      groupType_(TypeInfoOf<CanvasGroup>()), router_(world) {
    // Canvases that went live before the system was added.
    for (Canvas* canvas : world.FindComponents<Canvas>(true)) {
        if (canvas->object().isLive()) {
            Register(*canvas);
        }
    }
}

UiSystem& UiSystem::Of(World& world) {
    UiSystem* ui = world.GetSystem<UiSystem>();
    if (ui == nullptr) {
        throw EngineError("this world has no screen-interface system");
    }
    return *ui;
}

void UiSystem::Register(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) {
        canvases_.emplace_back(canvas);
        hitsCurrent_ = false;
        MarkLayoutStale();
    }
}

void UiSystem::Unregister(Canvas& canvas) {
    std::erase_if(canvases_, [&canvas](const Ref<Canvas>& known) {
        return known.Get() == nullptr || known.Get() == &canvas;
    });
    hitsCurrent_ = false;
    MarkLayoutStale();
}

// A callback that feeds a pointer while one is being routed waits its turn in the queue.
void UiSystem::Feed(const PointerInput& input) {
    if (routing_) {
        queue_.push_back(input);
        return;
    }
    routing_ = true;
    router_.Handle(input, [this](Vector2 at) { return HitTest(at); });
    routing_ = false;
}

void UiSystem::DeliverPointerEvents() {
    router_.BeginFrame();
    MarkLayoutStale(); // pointers hit the places as the frame begins, changes between frames in
    std::vector<PointerInput>& inputs = inputSteps_;
    inputs.clear();
    if (const InputSystem* input = world_.GetSystem<InputSystem>()) {
        for (const PointerState& pointer : input->pointers()) {
            const PointerStage last =
                pointer.releasedThisFrame ? PointerStage::Up : PointerStage::Move;
            if (pointer.pressedThisFrame) {
                inputs.push_back({pointer.id, PointerStage::Down, pointer.position});
            }
            if (!pointer.pressedThisFrame || pointer.releasedThisFrame) {
                inputs.push_back({pointer.id, last, pointer.position});
            }
        }
    }
    routing_ = true;
    for (const PointerInput& input : inputs) {
        router_.Handle(input, [this](Vector2 at) { return HitTest(at); });
    }
    // By index: a callback may queue more.
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        const PointerInput input = queue_[i];
        router_.Handle(input, [this](Vector2 at) { return HitTest(at); });
    }
    queue_.clear();
    routing_ = false;
}

// The frame's changes are in: the next ask for the lists lays the screen out again.
void UiSystem::Draw() {
    MarkLayoutStale();
    RunImmediatePass();
}

const std::vector<UiDrawItem>& UiSystem::drawList() const {
    EnsureLayout(true);
    return drawList_;
}

void UiSystem::RunImmediatePass() {
    gui_.BeginPass(router_.GuiPointers(static_cast<float>(world_.application.screenHeight)));
    world_.RunImmediateUi();
}

bool UiSystem::IsRootCanvas(const Canvas& canvas) const {
    for (const Transform* at = canvas.transform().parent(); at != nullptr; at = at->parent()) {
        if (at->object().Get(canvasType_) != nullptr) {
            return false;
        }
    }
    return true;
}

void UiSystem::RefreshLayout() {
    LayOutCanvases(true);
}

void UiSystem::MarkLayoutStale() {
    hitsChecked_ = false;
    drawListCurrent_ = false;
}

// Pointers need only what they can hit, so a pass for them leaves the draw list out.
void UiSystem::EnsureLayout(bool drawing) const {
    if (drawing) {
        if (!drawListCurrent_) {
            LayOutCanvases(true);
        }
        return;
    }
    if (!hitsChecked_ && !HitsStillHold()) {
        LayOutCanvases(false);
    }
    hitsChecked_ = true;
}

void UiSystem::FindRootCanvases(std::vector<RootCanvas>& roots) const {
    roots.clear();
    for (const Ref<Canvas>& known : canvases_) {
        Canvas* canvas = known.Get();
        if (canvas != nullptr && canvas->enabledInTree() && canvas->mode != CanvasMode::InWorld &&
            IsRootCanvas(*canvas)) {
            const Transform* parent = canvas->transform().parent();
            roots.push_back(
                {canvas, canvas->order,
                 parent != nullptr ? ScreenFrame::Of(parent->worldMatrix()) : ScreenFrame{}});
        }
    }
    StableSort(roots, [](const RootCanvas& a, const RootCanvas& b) { return a.order < b.order; });
}

// The order of a canvas is a plain setting, and a root canvas may sit on an object that is
// not on the screen: those are compared, everything else is on the world's count.
bool UiSystem::HitsStillHold() const {
    const Application& application = world_.application;
    if (!hitsCurrent_ || !hitsKeepable_ || laidOutAtChange_ != world_.screenChanges() ||
        laidOutWidth_ != application.screenWidth || laidOutHeight_ != application.screenHeight) {
        return false;
    }
    FindRootCanvases(rootsNow_);
    const auto same = [](const RootCanvas& a, const RootCanvas& b) {
        return a.canvas == b.canvas && a.order == b.order && SameBits(a.parentFrame, b.parentFrame);
    };
    return std::equal(rootsNow_.begin(), rootsNow_.end(), roots_.begin(), roots_.end(), same);
}

void UiSystem::LayOutCanvases(bool drawing) const {
    hitsCurrent_ = true;
    hitsChecked_ = true;
    hitsKeepable_ = true;
    laidOutAtChange_ = world_.screenChanges();
    laidOutWidth_ = world_.application.screenWidth;
    laidOutHeight_ = world_.application.screenHeight;
    if (drawing) {
        drawListCurrent_ = true;
        drawList_.clear();
    }
    hitTargets_.clear();
    FindRootCanvases(roots_);
    for (const RootCanvas& root : roots_) {
        LayOut(root.canvas->transform(), root.parentFrame, Rect{}, {root.order, drawing}, true);
    }
}

// Top down, so each rectangle is placed once from its parent's, already placed.
void UiSystem::LayOut(Transform& node, const ScreenFrame& parentFrame, const Rect& parentRect,
                      const LayoutPass& pass, bool isRoot) const {
    // Nothing counts the changes of an object that is not a screen rectangle, even switched off.
    const bool isRectangle = node.type().IsA(rectType_);
    if (!isRectangle) {
        hitsKeepable_ = false;
    }
    const SceneObject& object = node.object();
    if (!object.active()) {
        return;
    }
    // One look at each component finds the graphics to draw, or a switched-off inner canvas
    // that hides the branch. Behaviours are neither, and no graphic is a canvas.
    graphics_.clear();
    LayoutPass branch = pass;
    for (const auto& component : AddedComponents(object)) {
        const TypeInfo& type = component->type();
        if (type.isBehaviour) {
            continue;
        }
        if (type.IsA(groupType_)) {
            branch.alpha *= static_cast<const CanvasGroup&>(*component).alpha;
        } else if (type.IsA(graphicType_)) {
            const auto& graphic = static_cast<const Graphic&>(*component);
            if (graphic.enabled()) {
                graphics_.push_back(&graphic);
            }
        } else if (!isRoot && type.IsA(canvasType_) &&
                   !static_cast<const Canvas&>(*component).enabled()) {
            return;
        }
    }

    Rect rect;
    Vector2 local(node.Transform::localPosition());
    if (isRectangle) {
        const auto& rectangle = static_cast<const UiRect&>(node);
        const UiRect::Placement placement =
            isRoot ? rectangle.Place() : rectangle.PlaceIn(parentRect);
        rect = placement.rect;
        local = placement.pivotInParent;
    }
    const ScreenFrame frame = parentFrame.Child(local, node.localRotation(), node.localScale());

    // Before the children, which reuse the list.
    for (const Graphic* graphic : graphics_) {
        Emit(*graphic, frame.BoundsOf(rect), branch);
    }
    for (Transform* child : node.children()) {
        LayOut(*child, frame, rect, branch, false);
    }
}

void UiSystem::Emit(const Graphic& graphic, const Rect& screenRect, const LayoutPass& pass) const {
    SceneObject& object = graphic.object();
    if (graphic.takesPointer()) {
        hitTargets_.push_back({screenRect, object});
    }
    if (!pass.drawing) {
        return;
    }
    UiDrawItem& item = drawList_.emplace_back();
    item.object = object;
    item.screenRect = screenRect;
    item.color = graphic.color * graphic.tint();
    item.color.a *= pass.alpha;
    item.order = pass.order;
    // Type descriptions rather than dynamic casts: this runs for every graphic every frame.
    if (graphic.type().IsA(imageType_)) {
        const auto* image = static_cast<const Image*>(&graphic);
        item.kind = UiDrawKind::Image;
        item.sprite = image->sprite;
        item.imageType = image->type;
        item.fillAmount = image->fillAmount;
    } else if (graphic.type().IsA(textType_)) {
        const auto* text = static_cast<const Text*>(&graphic);
        item.kind = UiDrawKind::Text;
        item.text = text->text;
        item.font = text->font;
        item.fontSize = text->fontSize;
        item.alignment = text->alignment;
        item.widthOverflow = text->widthOverflow;
        item.heightOverflow = text->heightOverflow;
        item.lineSpacing = text->lineSpacing;
    }
    for (const auto& component : AddedComponents(object)) {
        if (!component->type().isBehaviour && component->type().IsA(outlineType_)) {
            const auto& outline = static_cast<const Outline&>(*component);
            if (outline.enabled()) {
                item.outlined = true;
                item.outlineColor = outline.color;
                item.outlineColor.a *= pass.alpha;
                item.outlineDistance = outline.offset;
                break;
            }
        }
    }
}

SceneObject* UiSystem::HitTest(Vector2 screenPosition) const {
    EnsureLayout(false);
    for (auto target = hitTargets_.rbegin(); target != hitTargets_.rend(); ++target) {
        if (target->rect.Contains(screenPosition)) {
            if (SceneObject* object = target->object.Get()) {
                return object;
            }
        }
    }
    return nullptr;
}

void RegisterUiTypes(TypeRegistry& types) {
    types.Register<UiRect>();
    types.Register<Canvas>();
    types.Register<CanvasGroup>();
    types.Register<Image>();
    types.Register<Text>();
    types.Register<Outline>();
    types.Register<Pressable>();
    types.Register<Button>();
}

} // namespace engine

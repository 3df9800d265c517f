// The debug overlay:
//   setup, Handle        the ImGui context over the window; its key and the input it keeps
//   RecordFrame, Draw    frame times; the overlay's windows in turn
//   DrawFrameWindow      frame times and the gizmo switch
//   DrawObjectTree       every loaded scene's objects, to select one
//   DrawInspector        the selected object's components, their fields to edit, their methods
//   DrawLog              the latest log lines

#include "engine/overlay/debug_overlay.h"

#include "engine/core/field_edit.h"
#include "engine/core/world.h"
#include "engine/gl/imgui_gles_renderer.h"
#include "engine/platform/platform.h"
#include "engine/render/render_system.h"

#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>

namespace engine {

namespace {

constexpr std::size_t kShownLogLines = 300;
// About 16.67 ms, the time one frame may take at 60 fps.
constexpr float kFrameBudgetMs = 1000.0f / 60.0f;
constexpr float kGraphHeight = 80.0f;         // pixels
constexpr std::size_t kEditBufferSize = 1024; // characters of a value typed in

// References as the state dump writes them: object paths and asset names.
class InspectorWriter final : public FieldWriter {
public:
    // Null becomes JSON null. A component is written as its object's path followed by its type
    // name in parentheses, which tells apart several components of one object.
    nlohmann::json WriteRef(const Entity* target) override {
        if (target == nullptr) {
            return nullptr;
        }
        if (const auto* asset = dynamic_cast<const Asset*>(target)) {
            return "asset " + asset->name;
        }
        if (const auto* component = dynamic_cast<const Component*>(target)) {
            return component->object().Path() + " (" + component->type().name + ")";
        }
        if (const auto* object = dynamic_cast<const SceneObject*>(target)) {
            return object->Path();
        }
        return "?";
    }
};

// The bar's upper end, when the field is drawn as one now.
std::optional<float> BarMaximum(const World& world, const Component& component,
                                const FieldInfo<Component>& field, InspectorWriter& writer) {
    // Bars are declared by field name in the component's type. No value here means that
    // DrawFieldEditor falls back to a plain number field, as it does for a play-only bar while the
    // world is being edited.
    const auto bar = component.type().bars.find(field.name);
    if (bar == component.type().bars.end() || (bar->second.onlyWhilePlaying && world.editing)) {
        return std::nullopt;
    }
    const FieldInfo<Component>* maxField = component.type().FindField(bar->second.maxField);
    if (maxField == nullptr) {
        return std::nullopt;
    }
    // The upper end is read from another field of the same component each time the bar is drawn,
    // so it follows changes to that field.
    const nlohmann::json maximum = maxField->write(component, writer);
    if (!maximum.is_number()) {
        return std::nullopt;
    }
    return maximum.get<float>();
}

// Looks for the word anywhere in the kind, so a longer kind that contains "reference" counts too.
bool HoldsReferences(const FieldInfo<Component>& field) {
    return field.kind.find("reference") != std::string::npos;
}

// A checkbox, a number field, a bar, or the value's JSON to edit and enter; references are
// only shown.
void DrawFieldEditor(World& world, Component& component, const FieldInfo<Component>& field,
                     InspectorWriter& writer) {
    // The kind and the JSON type must both fit for a special widget. A field of kind "int" that is
    // not written as a number, for example, falls through to the text editor below.
    const nlohmann::json value = field.write(component, writer);
    if (field.kind == "bool" && value.is_boolean()) {
        bool on = value.get<bool>();
        // ImGui hides a label from "##" on but still uses it as the id. The same label works for
        // all fields because DrawInspector pushes the component and field name as ids around it.
        if (ImGui::Checkbox("##value", &on)) {
            EditField(world, component, field, on);
        }
        return;
    }
    if (field.kind == "int" && value.is_number()) {
        int number = value.get<int>();
        if (ImGui::InputInt("##value", &number, 1, 10, ImGuiInputTextFlags_EnterReturnsTrue)) {
            EditField(world, component, field, number);
        }
        return;
    }
    if (field.kind == "float" && value.is_number()) {
        float number = value.get<float>();
        const std::optional<float> maximum = BarMaximum(world, component, field, writer);
        // The slider reports changes while it is dragged, from 0 to the maximum, whereas the
        // number field waits for Enter so that half-typed values are not applied.
        const bool changed = maximum
                                 ? ImGui::SliderFloat("##value", &number, 0.0f, *maximum, "%.3f")
                                 : ImGui::InputFloat("##value", &number, 0.0f, 0.0f, "%.3f",
                                                     ImGuiInputTextFlags_EnterReturnsTrue);
        if (changed) {
            EditField(world, component, field, number);
        }
        return;
    }
    const std::string text = value.dump();
    // InspectorWriter turns references into descriptive text, which is not offered for editing as
    // a value.
    if (HoldsReferences(field)) {
        ImGui::TextWrapped("%s", text.c_str());
        return;
    }
    std::array<char, kEditBufferSize> buffer{};
    // Copies at most 1023 bytes. string::copy adds no terminator; the zeroed buffer provides it.
    text.copy(buffer.data(), buffer.size() - 1);
    if (ImGui::InputText("##value", buffer.data(), buffer.size(),
                         ImGuiInputTextFlags_EnterReturnsTrue)) {
        // What is not JSON is taken as a text, so a string needs no quotes.
        const nlohmann::json parsed = nlohmann::json::parse(buffer.data(), nullptr, false);
        // Typing 12 enters a number and true a boolean, while hello fails to parse and becomes the
        // string "hello". To enter the text 12, type it with quotes. Parsing is told not to throw,
        // so bad input comes back as discarded.
        const nlohmann::json entered =
            parsed.is_discarded() ? nlohmann::json(buffer.data()) : parsed;
        EditField(world, component, field, entered);
    }
}

// Buttons for the methods that take nothing, such as a wall's UpdateStyle.
void DrawMethods(World& world, Component& component) {
    bool first = true;
    for (const MethodInfo& method : component.type().methods) {
        if (!method.argumentKind.empty()) {
            continue;
        }
        // Joins a button to the one before it. Skipped methods do not clear first, so the first
        // button drawn always starts its own line.
        if (!first) {
            ImGui::SameLine();
        }
        first = false;
        if (ImGui::SmallButton(method.name.c_str())) {
            world.Guard(component, method.name.c_str(),
                        [&] { method.invoke(component, MessageArg{}); });
        }
    }
}

// The component's run-time state, as the state dump shows it, one entry a line.
void DrawState(const nlohmann::json& state) {
    ImGui::Separator();
    ImGui::TextDisabled("state");
    for (const auto& [key, value] : state.items()) {
        ImGui::TextColored({0.6f, 1.0f, 0.7f, 1.0f}, "%s", key.c_str());
        ImGui::SameLine(160);
        // The text is passed as an argument to "%s", never as the format, so a percent sign in a
        // value is printed as it is.
        ImGui::TextWrapped("%s", value.dump().c_str());
    }
}

ImVec4 ColourOf(LogLevel level) {
    switch (level) {
    case LogLevel::Error:
        return {1.0f, 0.45f, 0.4f, 1.0f};
    case LogLevel::Warning:
        return {1.0f, 0.85f, 0.35f, 1.0f};
    default:
        return {0.85f, 0.85f, 0.85f, 1.0f};
    }
}

} // namespace

// The ImGui context has to exist before the style, the SDL backend and the renderer are set up, as
// ImGui calls work on the current context.
DebugOverlay::DebugOverlay(Window& window) {
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr; // leave no files behind
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window.sdlWindow(), window.glContext());
    renderer_ = std::make_unique<ImGuiGlesRenderer>();
}

DebugOverlay::~DebugOverlay() {
    // Released by hand because members are destroyed after this body has run, when the context
    // would already be gone. The teardown reverses the constructor's order, and the SDL backend
    // also needs the context while it shuts down.
    renderer_.reset();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context_);
}

// Returns true when the overlay keeps the event. The toggle key is tested before visibility, since
// it must also open a hidden overlay; key repeats are excluded so that holding it down does not
// flip the overlay back and forth.
bool DebugOverlay::Handle(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN && event.key.repeat == 0 &&
        event.key.keysym.scancode == kToggleKey) {
        Toggle();
        return true;
    }
    if (!visible_) {
        return false;
    }
    // ImGui sees the event even if the result is false, so it can track the mouse and keys outside
    // its windows as well.
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
        return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
        return io.WantCaptureKeyboard;
    default:
        return false;
    }
}

void DebugOverlay::RecordFrame(float seconds) {
    // A ring buffer: nextFrame_ is the slot to write, and once the buffer is full it is also the
    // oldest entry. 0.02 seconds is stored as 20 ms.
    frameMilliseconds_[static_cast<std::size_t>(nextFrame_)] = seconds * 1000.0f;
    nextFrame_ = (nextFrame_ + 1) % kFrameHistory;
    // Stops growing at kFrameHistory, so the average is divided by the number of slots actually
    // filled.
    recordedFrames_ = std::min(recordedFrames_ + 1, kFrameHistory);
}

void DebugOverlay::Draw(World& world) {
    if (!visible_) {
        return;
    }
    // The backend's NewFrame must come before ImGui's, and the draw data is ready only after
    // ImGui::Render. Returning before this point while hidden leaves no frame half begun.
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    DrawFrameWindow(world);
    DrawObjectTree(world);
    DrawInspector(world);
    DrawLog(world);
    ImGui::Render();
    renderer_->Render(*ImGui::GetDrawData());
}

// The windows sit along the top and the left edge, clear of the sticks in the lower corners.
void DebugOverlay::DrawFrameWindow(World& world) {
    // FirstUseEver applies the position once and then lets the user move the window. No ini file
    // is kept, so each run starts from this layout.
    ImGui::SetNextWindowPos({10, 10}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({420, 180}, ImGuiCond_FirstUseEver);
    ImGui::Begin("Frame");
    float total = 0.0f;
    float longest = 0.0f;
    // Runs over the whole buffer, so slots not yet recorded must hold zero for the average to be
    // right. An average of 20 ms is shown as 1000 / 20 = 50 fps.
    for (const float ms : frameMilliseconds_) {
        total += ms;
        longest = std::max(longest, ms);
    }
    const float average = recordedFrames_ > 0 ? total / static_cast<float>(recordedFrames_) : 0.0f;
    ImGui::Text("frame %d   %.2f ms (%.1f fps)", world.clock.frameCount(), average,
                average > 0.0f ? 1000.0f / average : 0.0f);
    ImGui::Text("longest %.2f ms of the last %d frames", longest, recordedFrames_);
    // At least two budgets, about 33.3 ms, so the budget line is at most halfway up and always
    // inside the graph. With a longest frame of 50 ms the line drops to a third of the height.
    const float top = std::max(longest, 2.0f * kFrameBudgetMs);
    // Passing nextFrame_ as the offset starts the plot at the oldest entry of a full ring and ends
    // it at the newest.
    ImGui::PlotLines("##frames", frameMilliseconds_.data(), kFrameHistory, nextFrame_, nullptr,
                     0.0f, top, {ImGui::GetContentRegionAvail().x, kGraphHeight});
    // The budget of a 60 fps frame across the graph, so a glance tells whether frames fit it.
    const ImVec2 low = ImGui::GetItemRectMin();
    const ImVec2 high = ImGui::GetItemRectMax();
    // Screen y grows downwards, so the height is measured up from the bottom edge: at a top of
    // 33.3 ms the line lies 40 of the 80 pixels above it.
    const float y = high.y - (high.y - low.y) * (kFrameBudgetMs / top);
    ImGui::GetWindowDrawList()->AddLine({low.x, y}, {high.x, y}, IM_COL32(255, 200, 60, 220));
    ImGui::GetWindowDrawList()->AddText({low.x + 4, y - ImGui::GetTextLineHeight()},
                                        IM_COL32(255, 200, 60, 220), "16.7 ms");
    RenderSystem& render = RenderSystem::Of(world);
    ImGui::Checkbox("Gizmos", &render.gizmosEnabled);
    ImGui::SameLine();
    // The checkbox writes straight to the world's flag, which also decides whether play-only bars
    // are drawn in the inspector.
    ImGui::Checkbox("Editing (F10; Ctrl+S saves)", &world.editing);
    ImGui::End();
}

void DebugOverlay::DrawObjectTree(World& world) {
    ImGui::SetNextWindowPos({10, 200}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({340, 270}, ImGuiCond_FirstUseEver);
    ImGui::Begin("Objects");
    for (const auto& scene : world.scenes()) {
        if (ImGui::TreeNodeEx(scene->name().c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
            for (SceneObject* root : scene->roots()) {
                DrawObjectNode(root->transform());
            }
            ImGui::TreePop();
        }
    }
    ImGui::End();
}

void DebugOverlay::DrawObjectNode(Transform& transform) {
    SceneObject& object = transform.object();
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow;
    if (transform.childCount() == 0) {
        flags |= ImGuiTreeNodeFlags_Leaf;
    }
    if (selected_.Get() == &object) {
        flags |= ImGuiTreeNodeFlags_Selected;
    }
    // Greys out objects that are inactive themselves or through the tree. The push and the pop
    // below test the same condition, which keeps ImGui's colour stack balanced.
    if (!object.activeInTree()) {
        ImGui::PushStyleColor(ImGuiCol_Text, ImVec4{0.55f, 0.55f, 0.55f, 1.0f});
    }
    // The object's address serves as the id, so siblings with the same name remain separate nodes.
    const bool open = ImGui::TreeNodeEx(&object, flags, "%s", object.name.c_str());
    if (!object.activeInTree()) {
        ImGui::PopStyleColor();
    }
    // Refers to the item drawn last, so it must stay ahead of the recursion; after the children it
    // would test one of them.
    if (ImGui::IsItemClicked()) {
        selected_ = Ref<SceneObject>(object);
    }
    if (open) {
        for (int i = 0; i < transform.childCount(); ++i) {
            DrawObjectNode(*transform.Child(i));
        }
        ImGui::TreePop();
    }
}

void DebugOverlay::DrawInspector(World& world) {
    // 430 is the window's width of 420 plus a margin of 10: on a screen 1280 wide it spans 850 to
    // 1270.
    ImGui::SetNextWindowPos({static_cast<float>(world.application.screenWidth) - 430.0f, 10},
                            ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({420, 460}, ImGuiCond_FirstUseEver);
    ImGui::Begin("Inspector");
    SceneObject* object = selected_.Get();
    if (object == nullptr) {
        ImGui::TextUnformatted("Select an object in the tree.");
        // Begin needs its End on this early path too.
        ImGui::End();
        return;
    }
    ImGui::Text("%s", object->Path().c_str());
    ImGui::Text("tag %s   layer %d   %s", object->tag.c_str(), object->layer(),
                object->activeInTree() ? "active" : "inactive");
    InspectorWriter writer;
    for (Component* component : object->GetAll<Component>()) {
        // Keeps the widgets of two components of the same type apart, as their headers and field
        // names would otherwise give equal ids.
        ImGui::PushID(component);
        if (ImGui::CollapsingHeader(component->type().name.c_str(),
                                    ImGuiTreeNodeFlags_DefaultOpen)) {
            for (const auto& field : component->type().fields) {
                ImGui::PushID(field.name.c_str());
                ImGui::TextColored(field.isPublic ? ImVec4{0.6f, 0.8f, 1.0f, 1.0f}
                                                  : ImVec4{0.7f, 0.7f, 0.7f, 1.0f},
                                   "%s", field.name.c_str());
                ImGui::SameLine(160);
                ImGui::SetNextItemWidth(-1);
                DrawFieldEditor(world, *component, field, writer);
                ImGui::PopID();
            }
            DrawMethods(world, *component);
            // State is optional for a type, so it is tested before it is called.
            if (component->type().state) {
                DrawState(component->type().state(*component, writer));
            }
        }
        ImGui::PopID();
    }
    ImGui::End();
}

void DebugOverlay::DrawLog(World& world) {
    ImGui::SetNextWindowPos({440, 10}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({400, 180}, ImGuiCond_FirstUseEver);
    ImGui::Begin("Log");
    const auto& lines = world.log.lines();
    const std::size_t first = lines.size() > kShownLogLines ? lines.size() - kShownLogLines : 0;
    for (std::size_t i = first; i < lines.size(); ++i) {
        ImGui::TextColored(ColourOf(lines[i].level), "[%d] %s", lines[i].frame,
                           lines[i].text.c_str());
    }
    // Follows new lines only while the view is already at the bottom, so scrolling up to read is
    // not undone by the next frame.
    if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) {
        ImGui::SetScrollHereY(1.0f);
    }
    ImGui::End();
}

} // namespace engine

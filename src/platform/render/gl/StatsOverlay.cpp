#include "platform/render/gl/StatsOverlay.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include "platform/render/gl/ShaderSources.h"
#include "platform/window/Window.h"

namespace gb {

StatsOverlay::StatsOverlay(Window& window, const std::function<void()>& addFonts) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // Dear ImGui would otherwise write imgui.ini into whatever the working directory is.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForOpenGL(window.sdlWindow(), window.glContext());
  ImGui_ImplOpenGL3_Init(kBuildGlslVersion);
  if (addFonts) addFonts();
  // The back end would build its shaders and font atlas inside the first frame; on a software
  // rasteriser that is half a second, which the first frame's time (and the fixed steps the next
  // frame then owes) should not carry.
  ImGui_ImplOpenGL3_CreateDeviceObjects();
}

StatsOverlay::~StatsOverlay() {
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

void StatsOverlay::ProcessEvent(const SDL_Event& event) { ImGui_ImplSDL2_ProcessEvent(&event); }

void StatsOverlay::Draw(float frameSeconds, const std::function<void()>& drawMore, const PictureRect& picture,
                        glm::ivec2 pixels) {
  _samples[_next] = frameSeconds;
  _next = (_next + 1) % kSamples;
  if (_count < kSamples) ++_count;
  float sum = 0;
  for (std::size_t i = 0; i < _count; ++i) sum += _samples[i];
  float average = _count ? sum / static_cast<float>(_count) : 0.0f;

  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  // The back end sizes the display to the whole window; the interface covers the picture only,
  // so Dear ImGui's display becomes the picture and its mouse moves to the picture's corner.
  ImGuiIO& io = ImGui::GetIO();
  const ImVec2 window = io.DisplaySize;
  ImVec2 offset(0, 0);
  if (picture.size.x > 0 && picture.size.y > 0 && pixels.x > 0 && pixels.y > 0 && window.x > 0 && window.y > 0) {
    const ImVec2 scale(static_cast<float>(pixels.x) / window.x, static_cast<float>(pixels.y) / window.y);
    // Dear ImGui's points have their origin at the top-left corner, y down.
    offset = ImVec2(static_cast<float>(picture.origin.x) / scale.x,
                    static_cast<float>(pixels.y - picture.origin.y - picture.size.y) / scale.y);
    io.DisplaySize = ImVec2(static_cast<float>(picture.size.x) / scale.x, static_cast<float>(picture.size.y) / scale.y);
    if (ImGui::IsMousePosValid(&io.MousePos)) io.MousePos = ImVec2(io.MousePos.x - offset.x, io.MousePos.y - offset.y);
  }
  ImGui::NewFrame();
  if (_visible) {
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.6f);
    constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs |
                                        ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings |
                                        ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    if (ImGui::Begin("stats", nullptr, kFlags)) {
      ImGui::Text("frame %.2f ms", static_cast<double>(average * 1000.0f));
      ImGui::Text("%.0f fps", average > 0 ? static_cast<double>(1.0f / average) : 0.0);
    }
    ImGui::End();
  }
  if (drawMore) drawMore();
  ImGui::Render();
  // Drawn over the whole window, shifted so that the interface's corner is the picture's.
  ImDrawData* data = ImGui::GetDrawData();
  data->DisplayPos = ImVec2(data->DisplayPos.x - offset.x, data->DisplayPos.y - offset.y);
  data->DisplaySize = window;
  ImGui_ImplOpenGL3_RenderDrawData(data);
}

}  // namespace gb

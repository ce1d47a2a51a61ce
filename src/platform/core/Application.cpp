#include "platform/core/Application.h"

#include <algorithm>

namespace gb {
namespace {

int g_targetFrameRate = -1;
int g_vSyncCount = 1;

}  // namespace

int Application::targetFrameRate() { return g_targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { g_targetFrameRate = std::max(framesPerSecond, -1); }

int Application::vSyncCount() { return g_vSyncCount; }
void Application::SetVSyncCount(int count) { g_vSyncCount = std::clamp(count, 0, 4); }

void Application::ResetSettings() {
  g_targetFrameRate = -1;
  g_vSyncCount = 1;
}

}  // namespace gb

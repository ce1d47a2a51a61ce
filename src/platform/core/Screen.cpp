#include "platform/core/Screen.h"

#include <algorithm>

namespace gb {
namespace {

glm::ivec2 g_size = Screen::kDefaultSize;

}  // namespace

int Screen::width() { return g_size.x; }
int Screen::height() { return g_size.y; }
glm::ivec2 Screen::size() { return g_size; }
void Screen::SetSize(glm::ivec2 pixels) { g_size = {std::max(pixels.x, 1), std::max(pixels.y, 1)}; }

}  // namespace gb

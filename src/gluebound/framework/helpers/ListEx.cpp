#include "gluebound/framework/helpers/ListEx.h"

#include "platform/context/Platform.h"
#include "platform/core/Engine.h"

namespace gluebound {

std::size_t ListEx::Draw(std::size_t minInclusive, std::size_t maxExclusive) {
  // Lists in the game are far below 2^31 elements, the limit of the generator's int range.
  return static_cast<std::size_t>(gb::Engine::Current().platform().random().Range(
      static_cast<int>(minInclusive), static_cast<int>(maxExclusive)));
}

}  // namespace gluebound

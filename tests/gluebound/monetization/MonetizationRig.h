#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace gluebound {

/// Adds T to a new object with its Awake held back until `setup` has filled in the scene fields,
/// as a scene load does.
template <typename T, typename Setup>
T* AddConfigured(gb::Engine& engine, const std::string& name, Setup setup) {
  gb::GameObject* object = engine.CreateGameObject(name);
  object->SetActive(false);
  T* component = object->AddComponent<T>();
  setup(*component);
  object->SetActive(true);
  return component;
}

}  // namespace gluebound

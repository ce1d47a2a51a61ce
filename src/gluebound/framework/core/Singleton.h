#pragma once

#include <mutex>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace gluebound {

/// The scene-wide instance of a component type T (`class HyperCore : public Singleton<HyperCore>`).
///
/// `Instance()` returns the instance taken earlier in the current engine; otherwise the first active
/// T in the loaded scenes of the current engine; otherwise a new object "<T's registered type name> (Singleton)"
/// carrying a new T, kept across scene loads. The instance is held weakly, so once its object is
/// destroyed (or its engine is gone) the next request looks again instead of answering with a
/// dead object.
///
/// A T created here runs its `Awake` after it has become the instance, so an `Awake` that asks
/// for `Instance()` gets itself rather than a second copy. The lookup and creation run under a
/// per-type lock: a first request from two threads yields one instance (the engine itself is
/// main-thread only; the lock is the one place that guards against a stray helper thread).
template <typename T>
class Singleton : public gb::Component {
public:
  static T* Instance() {
    std::lock_guard<std::recursive_mutex> guard(m_Lock);
    gb::Engine& engine = gb::Engine::Current();
    if (T* instance = m_Instance.Get(); instance && &instance->gameObject().engine() == &engine) return instance;
    if (T* found = engine.FindObjectOfType<T>()) {
      m_Instance = found;
      return found;
    }
    gb::GameObject* object = engine.CreateGameObject("Singleton");
    // Inactive while it is put together: Awake waits until the instance is known.
    object->SetActive(false);
    T* created = object->AddComponent<T>();
    m_Instance = created;
    object->SetName(created->TypeName() + " (Singleton)");
    engine.DontDestroyOnLoad(object);
    object->SetActive(true);
    return created;
  }

  /// Forgets the instance; the next `Instance()` looks for one again.
  static void Init() {
    std::lock_guard<std::recursive_mutex> guard(m_Lock);
    m_Instance = nullptr;
  }

protected:
  Singleton() = default;

private:
  // Recursive: the Awake of a T made inside Instance() may itself ask for Instance().
  static inline std::recursive_mutex m_Lock;
  static inline gb::Ref<T> m_Instance;
};

}  // namespace gluebound

#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

// A few registered types for tests that load scenes, templates and assets, or walk field tables.
// Registered as "TestAsset", "TestNote", "TestItem", "TestTarget" and "TestFields".
namespace gb::test {

/// A data asset that may name another one.
class TestAsset : public Asset {
public:
  float Number = 0;
  std::string Label;
  TestAsset* Other = nullptr;
};

/// A data asset of an unrelated type, for "asset of the wrong type".
class TestNote : public Asset {
public:
  std::string Text;
};

/// A plain record, used as a list item.
struct TestItem {
  std::string Name;
  int Count = 0;
  Ref<GameObject> Target;
};

enum class TestMode { Off = 0, On = 1, Auto = 2 };

/// A component to point references at.
class TestTarget : public Component {
public:
  int Value = 0;
};

/// One field of each kind, and a record of the hooks it saw.
class TestFields : public Component {
public:
  bool Flag = false;
  int Count = 0;          // registered with the range 0..100
  float Speed = 1.0f;
  double Precise = 0;
  std::string Label;
  TestMode Mode = TestMode::Off;
  glm::vec3 Offset{0.0f};
  glm::quat Turn{1, 0, 0, 0};
  Color Tint;
  Ref<GameObject> Target;
  Ref<TestTarget> Buddy;
  TestAsset* Config = nullptr;
  std::vector<TestItem> Items;
  int Scratch = 0;  // run-time state (kNotInScene)

  int awakeCount = 0, enableCount = 0, startCount = 0, updateCount = 0;
  bool targetSetInAwake = false;  // references are resolved before Awake
  static inline int awakesEver = 0;  // over every instance, to see that a failed load woke nobody

  void Awake() override {
    ++awakeCount;
    ++awakesEver;
    targetSetInAwake = static_cast<bool>(Target);
  }
  void OnEnable() override { ++enableCount; }
  void Start() override { ++startCount; }
  void Update() override { ++updateCount; }
};

}  // namespace gb::test

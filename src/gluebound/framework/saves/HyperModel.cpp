/*
 * Registers the base model type with its Id field and gives the inspector buttons their bodies:
 * those that save or load log the path from SaveMeEx::GetSavePath, then hand the object to
 * SaveMeEx, while the id button overwrites Id with a new random GUID.
 */
#include "gluebound/framework/saves/HyperModel.h"

#include <cstdint>
#include <random>

#include "gluebound/framework/saves/SaveMeEx.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {

const bool registered = gb::RegisterType<HyperModel>("HyperModel").Field("Id", &HyperModel::Id);

}  // namespace

void HyperModel::GenerateIdButton() { Id = NewGuid(); }

void HyperModel::ResetButton() { Reset(); }

void HyperModel::SaveToFile() {
  gb::Log::Info("Saving scriptable object to " + SaveMeEx::GetSavePath(*this).string());
  SaveMeEx::SaveMe(*this);
}

// Writes every registered field, Id included; LoadFromFile takes the extra ones back only when the
// model's IsSavedDeep returns true.
void HyperModel::SaveToFileEx() {
  gb::Log::Info("Saving scriptable object to " + SaveMeEx::GetSavePath(*this).string());
  SaveMeEx::SaveMeDeep(*this);
}

void HyperModel::LoadFromFile() {
  gb::Log::Info("Loading scriptable object from " + SaveMeEx::GetSavePath(*this).string());
  SaveMeEx::LoadMe(*this);
}

void HyperModel::PrintPath() const { gb::Log::Info("Object path: " + SaveMeEx::GetSavePath(*this).string()); }

std::string HyperModel::NewGuid() {
  // Authoring-time ids must not repeat across machines, so this draws from the system's entropy
  // rather than the game's seeded (repeatable) random source.
  static std::random_device device;
  // The standard allows no 8-bit result type here, so values are drawn as unsigned and narrowed.
  std::uniform_int_distribution<unsigned> byte(0, 255);
  std::uint8_t b[16];
  for (auto& x : b) x = static_cast<std::uint8_t>(byte(device));
  b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
  b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (int i = 0; i < 16; ++i) {
    // Hyphens before these bytes give groups of 4, 2, 2, 2 and 6 bytes, two digits each.
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += kHex[b[i] >> 4];
    text += kHex[b[i] & 0xF];
  }
  return text;
}

}  // namespace gluebound

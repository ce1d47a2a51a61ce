/*
 * Names an item type for messages; an unknown value is formatted into a per-thread string that the
 * thread's next such call overwrites.
 */
#include "gluebound/shop/ItemType.h"

#include <string>

namespace gluebound {

const char* ToString(ItemType type) {
  switch (type) {
    case ItemType::Tape:
      return "Tape";
    case ItemType::Gun:
      return "Gun";
  }
  thread_local std::string other;
  other = "ItemType(" + std::to_string(static_cast<long long>(type)) + ")";
  return other.c_str();
}

}  // namespace gluebound

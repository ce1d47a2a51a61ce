/*
 * Numbers objects from 1 and marks their shared life token dead on destruction.
 */
#include "platform/core/Object.h"

namespace gb {
namespace {
int g_nextInstanceId = 1;
}

Object::Object() : _instanceId(g_nextInstanceId++), _life(std::make_shared<LifeToken>()) {}

Object::~Object() { _life->alive = false; }

}  // namespace gb

#include "gluebound/framework/input/InputSnapshot.h"

#include "platform/reflect/TypeRegistry.h"

namespace gluebound {
namespace {

// Recordings keep positions as {"x", "y", "z"} objects rather than the [x, y, z] lists of scene
// files, so the snapshot's position goes through this record.
struct SnapshotPosition {
  float x = 0, y = 0, z = 0;
};

const bool positionRegistered = gb::RegisterType<SnapshotPosition>("InputSnapshotPosition")
                                    .Field("x", &SnapshotPosition::x)
                                    .Field("y", &SnapshotPosition::y)
                                    .Field("z", &SnapshotPosition::z);

const bool registered =
    gb::RegisterType<InputSnapshot>("InputSnapshot")
        .Field("time", &InputSnapshot::time)
        .Field("inputHeldDown", &InputSnapshot::inputHeldDown)
        .Field("inputUp", &InputSnapshot::inputUp)
        .Field("inputDown", &InputSnapshot::inputDown)
        .Property<SnapshotPosition>(
            "inputPosition",
            [](const InputSnapshot& s) { return SnapshotPosition{s.inputPosition.x, s.inputPosition.y, s.inputPosition.z}; },
            [](InputSnapshot& s, SnapshotPosition p) { s.inputPosition = {p.x, p.y, p.z}; });

}  // namespace
}  // namespace gluebound

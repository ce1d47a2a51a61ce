/*
 * Registers the tape's tuning fields under their property names and repairs values the sheet could
 * not be built or drawn with. Correct checks fields in a fixed order, mostly through Mend, which
 * logs and replaces one value at a time. ThrowSpeed and Thickness are not fields: they read DVR on
 * every call and clamp the result.
 */
#include "gluebound/tape/TapeConfig.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "gluebound/framework/remote/DVR.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {

// The largest finite float, used as a bound for fields with no tighter limit on that side.
constexpr double kBig = std::numeric_limits<float>::max();

// These ranges are looser than what the sheet needs: VertexOffset may be negative here, and it is
// Correct that insists on a positive one.
const bool registered =
    gb::RegisterType<TapeConfig>("TapeConfig")
        .Field("NeighbourIterations", &TapeConfig::_neighbourIterations, 0, 100)
        .Field("NodeColliderSize", &TapeConfig::_nodeColliderSize, 0, kBig)
        .Field("Bias", &TapeConfig::_bias, -kBig, kBig)
        .Field("VertexOffset", &TapeConfig::_vertexOffset, -kBig, kBig)
        .Field("MaxWidth", &TapeConfig::_maxWidth, -kBig, kBig)
        .Field("Force", &TapeConfig::_force, -kBig, kBig)
        .Field("CollisionMask", &TapeConfig::_collisionMask)
        .Field("WaitToFreezeTime", &TapeConfig::_waitToFreezeTime, 0, kBig)
        .Field("DestroyOnUnVisibleTime", &TapeConfig::_destroyOnUnVisibleTime, 0, kBig)
        .Field("MaxAliveTime", &TapeConfig::_maxAliveTime, 0, kBig)
        .Field("MinJointDist", &TapeConfig::_minJointDist, 0, kBig)
        .Field("MaxJointDist", &TapeConfig::_maxJointDist, 0, kBig)
        .Field("Spring", &TapeConfig::_spring, 0, kBig)
        .Field("Damper", &TapeConfig::_damper, 0, kBig)
        .Field("ProcessDelay", &TapeConfig::_processDelay, 0, kBig)
        .Field("MaxStretch", &TapeConfig::_maxStretch, 0, kBig)
        .Field("MaxStretchDynamicObstacle", &TapeConfig::_maxStretchDynamicObstacle, 0, kBig)
        .Field("MaxStretchingOverSize", &TapeConfig::_maxStretchingOverSize, -kBig, kBig)
        .Field("StretchingDecayFactor", &TapeConfig::_stretchingDecayFactor, -kBig, kBig)
        .Field("MaxStretchingColorBlend", &TapeConfig::_maxStretchingColorBlend, 0, 1)
        .Field("MaxStretchingShake", &TapeConfig::_maxStretchingShake, 0, kBig);

// A value the sheet cannot be built or drawn with: logged and replaced.
bool Mend(const TapeConfig& config, const char* field, float& value, bool bad, float replacement) {
  if (!bad) return false;
  // Logged before the assignment, so the message shows the old value.
  gb::Log::Warning("TapeConfig " + config.name() + ": " + field + " " + std::to_string(value) + " replaced by " +
                   std::to_string(replacement));
  value = replacement;
  return true;
}

}  // namespace

// A remote value of 1.5 gives 1, and 0 gives 0.1, so a thrown tape always moves.
float TapeConfig::ThrowSpeed() const { return std::clamp(static_cast<float>(DVR::TAPE_SPEED()), 0.1f, 1.0f); }

float TapeConfig::Thickness() const { return std::clamp(static_cast<float>(DVR::TAPE_WIDTH()), 0.8f, 2.5f); }

bool TapeConfig::Correct() {
  bool changed = false;
  // Writing !(x > 0) instead of x <= 0 also catches NaN; infinity needs the isfinite test. The
  // spacing is mended first because the third check falls back on it: spacing 10 with MaxWidth 8
  // raises MaxWidth to 10.
  changed |= Mend(*this, "VertexOffset", _vertexOffset, !(_vertexOffset > 0) || !std::isfinite(_vertexOffset), 0.3f);
  changed |= Mend(*this, "MaxWidth", _maxWidth, !(_maxWidth > 0) || !std::isfinite(_maxWidth), 8.0f);
  // The clamp of a length into [VertexOffset, MaxWidth] needs the range the right way round.
  changed |= Mend(*this, "MaxWidth", _maxWidth, _maxWidth < _vertexOffset, _vertexOffset);
  // A spring's rest length is clamped into [MinJointDist, MaxJointDist]: a range the wrong way
  // round is refused whole, since neither end can be trusted.
  if (!(_minJointDist <= _maxJointDist) || !std::isfinite(_maxJointDist)) {
    // Also reached when either end is NaN, since the comparison is then false, or when the maximum
    // is infinite. A range of 2 to 1 becomes 0.2 to 1.
    gb::Log::Warning("TapeConfig " + name() + ": MinJointDist " + std::to_string(_minJointDist) +
                     " is not at most MaxJointDist " + std::to_string(_maxJointDist) + "; both replaced by " +
                     std::to_string(kDefaultMinJointDist) + " and " + std::to_string(kDefaultMaxJointDist));
    _minJointDist = kDefaultMinJointDist;
    _maxJointDist = kDefaultMaxJointDist;
    changed = true;
  }
  // Only zero and non-finite values are refused; a negative factor passes. The field's own default
  // is 0, so an asset that leaves it out is mended to 1 and Correct returns true.
  changed |= Mend(*this, "StretchingDecayFactor", _stretchingDecayFactor,
                  _stretchingDecayFactor == 0 || !std::isfinite(_stretchingDecayFactor), 1.0f);
  // TapeClothMesh divides the over-drag by this cap for the stretch, shake and grey blend.
  changed |= Mend(*this, "MaxStretchingOverSize", _maxStretchingOverSize,
                  !(_maxStretchingOverSize > 0) || !std::isfinite(_maxStretchingOverSize), 1.1f);
  return changed;
}

}  // namespace gluebound

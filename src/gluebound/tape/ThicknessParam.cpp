/*
 * Scales the thickness of the tape on the same object once, at Start, if the level has its extra
 * tape reward; without a level or a tape nothing changes.
 */
#include "gluebound/tape/ThicknessParam.h"

#include "gluebound/level/LevelController.h"
#include "gluebound/tape/Tape.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<ThicknessParam>("ThicknessParam")
                            .Field("extraThicknessMul", &ThicknessParam::extraThicknessMul, 0.01, 100.0);
}  // namespace

void ThicknessParam::Start() {
  const LevelController* level = engine().FindObjectOfType<LevelController>();
  if (!level || !level->hasExtraTapeReward) return;
  // Multiplied rather than assigned, so a factor already set is kept: 1.5 with the default 1.4
  // gives 2.1.
  if (Tape* tape = gameObject().GetComponent<Tape>()) tape->ThicknessFactor *= extraThicknessMul;
}

}  // namespace gluebound

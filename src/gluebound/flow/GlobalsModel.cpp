/*
 * Exposes the economy constants by name to the type registry, each with a lower and an upper
 * limit.
 */
#include "gluebound/flow/GlobalsModel.h"

#include <limits>

#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {

// A double holds 2147483647 exactly; a float would round it up.
constexpr double kIntMaxAsField = std::numeric_limits<int>::max();

const bool registered =
    gb::RegisterType<GlobalsModel>("GlobalsModel")
        .Field("TapeUnlockPrice", &GlobalsModel::TapeUnlockPrice, 0, kIntMaxAsField)
        .Field("TapeUnlockRewardedDiscount", &GlobalsModel::TapeUnlockRewardedDiscount, 0, 100)
        .Field("WinMul", &GlobalsModel::WinMul, 0, kIntMaxAsField);

}  // namespace

}  // namespace gluebound

#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/reflect/FieldCodec.h"

namespace gb {

struct TypeInfo;

/// Sets one field of `object` (which is of the registered `type`) from a value written in a
/// scene, template or data-asset file. Throws FieldError when the type has no such field, when
/// the field is run-time state (kNotInScene), when a number lies outside the field's range, when
/// a file reference leaves the asset root (`AssetReferenceProblem`), or when the value does not
/// fit (the codec's message).
void SetFieldFromFile(const TypeInfo& type, void* object, const std::string& field, const nlohmann::json& value,
                      FieldReadContext& context);

}  // namespace gb

/*
 * Vets a value from a file against the field's marks, range and reference kind before the field's
 * own `set` converts and stores it. A failed check throws before the object is touched.
 */
#include "platform/reflect/FieldFromFile.h"

#include <sstream>

#include "platform/core/Asset.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {
namespace {

std::string Number(double d) {
  std::ostringstream out;
  out << d;
  return out.str();
}

}  // namespace

void SetFieldFromFile(const TypeInfo& type, void* object, const std::string& field, const nlohmann::json& value,
                      FieldReadContext& context) {
  const FieldInfo* info = type.FindField(field);
  if (!info) throw FieldError(type.name + " has no field '" + field + "'");
  if (info->Has(kNotInScene)) throw FieldError("run-time state; files may not set it");
  // Both bounds are inclusive and either may be absent: with only a minimum of 0, -1 is refused as
  // outside "[0, ]". Other kinds of value pass on to the codec.
  if (value.is_number() && (info->min || info->max)) {
    double d = value.get<double>();
    if ((info->min && d < *info->min) || (info->max && d > *info->max))
      throw FieldError("expected a value in [" + (info->min ? Number(*info->min) : "") + ", " +
                       (info->max ? Number(*info->max) : "") + "], got " + detail::JsonKind(value));
  }
  if (info->reference && info->reference->isFile && value.is_string()) {
    if (std::string problem = AssetReferenceProblem(value.get<std::string>()); !problem.empty())
      throw FieldError(problem);
  }
  try {
    info->set(object, value, context);
  } catch (const FieldError&) {
    // FieldError is itself a std::exception, so this handler must come first to pass the codec's
    // exception on unchanged.
    throw;
  } catch (const std::exception& e) {
    // A setter or a library call below the codec; still a defect of this value.
    throw FieldError(e.what());
  }
}

}  // namespace gb

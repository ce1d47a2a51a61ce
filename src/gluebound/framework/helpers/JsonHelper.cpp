#include "gluebound/framework/helpers/JsonHelper.h"

#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

nlohmann::ordered_json JsonHelper::RecordToJson(std::type_index type, const void* record) {
  const gb::TypeInfo* info = gb::TypeRegistry::Instance().FindByTypeId(type);
  if (!info) throw gb::FieldError(std::string("record type ") + type.name() + " is not registered");
  gb::FieldWriteContext context;
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  // Values are plain JSON; parsed again they keep the order of any record inside them too.
  for (const gb::FieldInfo* field : info->AllFields())
    out[field->name] = nlohmann::ordered_json::parse(field->get(record, context).dump());
  return out;
}

}  // namespace gluebound

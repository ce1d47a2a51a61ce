/*
 * Fills a placeholder in the object's own text once, in `Start`, with the value that `Property`
 * leads to from `Object`. A text value goes in as it stands, an object by its name.
 */
#include "gluebound/effects/TextReflect.h"

#include "platform/core/Asset.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/reflect/ReadableProperty.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/UiText.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<TextReflect>("TextReflect")
                            .Field("Tag", &TextReflect::Tag)
                            .Field("Object", &TextReflect::Object)
                            .Field("Property", &TextReflect::Property);

// An object shown as it is (an empty path) reads as its name.
std::string ObjectText(const gb::Object& object) {
  if (auto* asset = dynamic_cast<const gb::Asset*>(&object)) return asset->name();
  if (auto* scene = dynamic_cast<const gb::GameObject*>(&object)) return scene->name();
  if (auto* component = dynamic_cast<const gb::Component*>(&object)) return component->name();
  // For other kinds of object the tag is replaced by nothing.
  return {};
}

void ReplaceAll(std::string& text, const std::string& tag, const std::string& value) {
  // The search resumes behind the inserted value, so a value that contains the tag is not expanded
  // again: tag "X" and value "XX" turn "aX" into "aXX". An empty tag would be found without end,
  // so the caller must rule it out.
  for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + value.size()))
    text.replace(at, tag.size(), value);
}
}  // namespace

void TextReflect::Start() {
  const gb::PathRead read = gb::ReadPropertyPath(Object, Property);
  if (!read.pathCorrect) {
    gb::Log::Error("Properties path is not correct");
    return;
  }
  // A correct path may still lead to no value; the tag then stays in the text.
  if (!read.value.exists()) return;
  auto* text = gameObject().GetComponent<gb::UiText>();
  // An empty tag occurs everywhere and nowhere: there is nothing to replace.
  if (!text || Tag.empty()) return;
  ReplaceAll(text->text, Tag, read.value.text ? *read.value.text : ObjectText(*read.value.object));
}

}  // namespace gluebound

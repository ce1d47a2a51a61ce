/*
 * Builds the text of scene file errors from the parts of a location that are known.
 */
#include "platform/scene/SceneFileError.h"

namespace gb {

std::string FileLocation::Describe(const std::string& what) const {
  std::string out = file;
  std::string place;
  // A file "a.json" with only the field "tag" gives "a.json: field 'tag': ..."; an empty location
  // gives `what` alone.
  auto add = [&place](const std::string& part) { place += (place.empty() ? "" : ", ") + part; };
  if (!objectId.empty()) add("object '" + objectId + "'" + (objectName.empty() ? "" : " (" + objectName + ")"));
  if (!component.empty()) add("component " + component);
  if (!field.empty()) add("field '" + field + "'");
  if (!place.empty()) out += (out.empty() ? "" : ": ") + place;
  return out + (out.empty() ? "" : ": ") + what;
}

}  // namespace gb

#pragma once

#include <stdexcept>
#include <string>

namespace gb {

/// Where in a scene, template or data-asset file a defect sits. Empty parts are left out of the
/// message, so a syntax error names only the file and a bad value names file, object and field.
struct FileLocation {
  std::string file;
  std::string objectId;
  std::string objectName;
  std::string component;  ///< registered type name
  std::string field;

  /// "<file>: object '<id>' (<name>), component <Type>, field '<field>': <what>"
  std::string Describe(const std::string& what) const;
};

/// A defective scene, template or data-asset file. Thrown inside the loaders and turned into the
/// one error message that a failed load reports.
class SceneFileError : public std::runtime_error {
public:
  explicit SceneFileError(const std::string& message) : std::runtime_error(message) {}
  SceneFileError(const FileLocation& where, const std::string& what) : std::runtime_error(where.Describe(what)) {}
};

}  // namespace gb

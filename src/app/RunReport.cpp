#include "app/RunReport.h"

#include <fstream>

namespace gluebound {

nlohmann::json& RunReport::Section(const std::string& name) {
  nlohmann::json& section = _doc[name];
  if (!section.is_object()) section = nlohmann::json::object();
  return section;
}

bool RunReport::WriteTo(const std::string& path, std::string& error) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "report " + path + ": cannot be opened for writing";
    return false;
  }
  out << _doc.dump(2) << '\n';
  out.flush();
  if (!out) {
    error = "report " + path + ": writing failed";
    return false;
  }
  return true;
}

}  // namespace gluebound
